// A database built by an earlier version is brought up to this program's schema when it is opened:
// schema 2.1.0 takes new identifiers from sequences instead of key_pool and maximum + 1, and schema 2.1.1
// keeps the names of projects, sites and runs unique in the database itself.
//
// An upgrade changes tables that other programs may be using, so it runs with the database to itself
// (single_user.h): only while no other program has the file open, and every other attachment is refused
// until it ends. Several users of this version who open an earlier database at the same moment each
// step aside for a moment while another has it open: one of them takes it to itself and upgrades it, the
// others wait for it and find it upgraded. A program that keeps the file open (an earlier version still
// working on it) makes the open give up after UPGRADE_WAIT_SECONDS, with the file left as it was.
//
// An upgrade is a list of steps, each one transaction that the database shows it holds, and each shaped so
// that a commit cut short leaves it undone. A program killed at any moment leaves the database shut down
// with some steps done; the next open takes it over, runs the steps still missing and brings it online.
#pragma once

#include <QSqlDatabase>
#include <string>
#include <vector>

#include "single_user.h"

namespace velta::db {

// How long an open waits for the other programs that have the file open to close it before it gives
// up the upgrade [s].
inline constexpr int UPGRADE_WAIT_SECONDS = 10;

// How long an upgrade runs before its window tells the user that the database is being upgraded [ms].
inline constexpr int UPGRADE_WINDOW_AFTER_MS = 1000;

// The statements of an upgrade script, in order: each ends in the terminator at the end of a line, ";"
// or the one that a line "SET TERM <terminator> <old terminator>" names for the lines after it (blocks
// that hold statements of their own); lines that begin with "--" are comments.
std::vector<std::string> scriptStatements(const std::string& script);

// True when the open database still lacks a step of this program's schema.
bool needsSchemaUpgrade(QSqlDatabase& database);

// The attachments of other programs to the open database (the engine's own are not counted).
long long otherAttachments(QSqlDatabase& database);

// Brings the database up to this program's schema with the database to itself, once no other program has
// it open (closing and opening the connection again while it waits); returns true when this call ran a
// step, false when another user's open did so meanwhile. found is what the connection's open found: open
// on an online database, or closed on a database that an upgrade which no longer runs left unfinished,
// which is taken over at once (and waited for, like any shutdown, while another program has it to
// itself). Each missing step runs in one transaction, and the sequences are set from their tables'
// highest identifiers last. A failure raises EVersion saying what happened, the state the database is
// left in and what to do: on the embedded engine the upgrade's changes are thrown away (the database as
// it was before it); on a server the failed step is rolled back and the steps before it stay (the next
// open goes on from there). Other programs still having the file open after UPGRADE_WAIT_SECONDS (or as
// waits says): EVersion naming how many, and the file is left as it was. The database is online again
// afterwards, and the connection open, but where the message says otherwise.
bool upgradeSchemaAlone(QSqlDatabase& database, OpenedDatabase found, OpenWaits waits);

// Removes the mark of an upgrade (upgrade_mark.h) that the open database, online and up to date, still
// carries (a program killed after its upgrade brought the database online, or a removal that failed),
// and says so; a failure is told, and the next open tries again.
void removeLeftMark(QSqlDatabase& database);

// Moves every identifier sequence that stands behind the highest identifier its table holds forward to
// it, on the open connection (another user saving meanwhile does no harm: a sequence only moves forward).
// Nothing to do on most opens: one select finds that out.
void setSequencesBehindTheirTables(QSqlDatabase& database);

}  // namespace velta::db
