// The mark that an upgrade of this version leaves in the database while it has the database shut down,
// kept across a kill: an exception and a trigger on every new attachment, both named UPGRADE_UNDER_WAY,
// and the trigger's description, which says that the upgrade shut the database down. The upgrade places
// the mark with that description as soon as its attachment has shut the database down to single-user mode,
// takes the description away while the database is still shut down (the trigger turning programs away for
// a moment longer, until the upgrade's own attachment has brought the database online), and removes the
// mark once the database is online again.
//
// A database shut down to single-user mode with nobody attached is taken over by the next open of this
// version only when the mark says the upgrade shut it down, or the database is frozen with the upgrade's
// difference file: an administrator's shutdown is never lifted. A kill in the moments between the shutdown
// and the mark's commit, or between taking the description away and bringing the database online, leaves a
// shutdown that cannot be told from an administrator's: it is waited for and left to him, as his own is.
//
// The trigger refuses an attachment that does not skip the database's triggers (which only its owner and
// SYSDBA may ask for, as the upgrade's own attachments do) only in the upgrade's own states: the single-user
// shutdown that the mark says is the upgrade's, or a freeze with the upgrade's difference file named
// (upgrade_guard.h). There an earlier program, or any other client, that would get in after a kill through
// the one attachment single-user mode allows stores nothing into an unfinished upgrade. Everywhere else the
// mark stops nobody: a mark left on an online database (a kill after the database came online, or a removal
// that failed) lets in every client and every administrator's tool, backup and shutdown, and the next open
// of this version removes it.
//
// The mark also keeps what the upgrade must give back: the difference file its administrator had named
// (for incremental backups), which the upgrade's guard replaces with its own for its length.
#pragma once

#include <string>
#include <vector>

namespace velta::db {

// The name of the mark's exception and trigger.
inline constexpr const char* UPGRADE_MARK = "UPGRADE_UNDER_WAY";

// 1 when the database carries the mark (of this version or an earlier build), 0 when not.
extern const char* const MARK_PRESENT;

// The end of the name of the upgrade's difference file (upgrade_guard.h), whatever its folder.
inline constexpr const char* UPGRADE_DIFFERENCE_SUFFIX = ".upgrade-step";

// 1 when a single-user shutdown of the database is an upgrade's: the mark says the upgrade shut it down,
// or the database names the upgrade's difference file (an upgrade of an earlier build of this version,
// which placed no mark, froze it so).
extern const char* const SHUT_DOWN_BY_AN_UPGRADE;

// 1 when the database is frozen (or merging) with the upgrade's difference file named: the mark's trigger
// refuses attachments there whether the database is shut down or not.
extern const char* const FROZEN_BY_AN_UPGRADE;

// 1 when the database carries the mark of an earlier build, whose trigger refused attachments while the
// database was shut down or frozen, whoever did it.
extern const char* const EARLIER_BUILDS_MARK_PRESENT;

// The statements that place the mark, in one transaction, whether the database carries a mark already or
// not: an earlier build's, whose trigger refused attachments while the database was shut down or frozen
// whoever did it, is brought up to date. Whether the mark says the upgrade shut the database down stays
// as it was (an earlier build's says nothing).
std::vector<std::string> placeMarkStatements();
// placeMarkStatements, and the mark says that the upgrade shut the database down.
std::vector<std::string> markShutDownStatements();
// The deadline until which the mark turns programs away while the upgrade brings the database online, on
// the engine's clock: a minute from now, twice as long as the upgrade goes on trying (ONLINE_WAIT_SECONDS).
extern const char* const COMING_ONLINE_DEADLINE;
// The statements, in one transaction, with which the upgrade readies the mark before the database comes
// online: it no longer says that the upgrade shut the database down (no open takes this shutdown over),
// and its trigger turns programs away from the single-user shutdown only until the deadline, so that none
// takes the one attachment the shutdown allows before the upgrade's own attachment brings the database
// online. Left on an online database, such a mark turns nobody away.
std::vector<std::string> comingOnlineStatements(const std::string& deadline);
// The statements that remove the mark, in one transaction.
std::vector<std::string> dropMarkStatements();

// The statement that keeps the administrator's difference file in the mark, and the select that gives it
// back ('' when the administrator had named none).
std::string keepDifferenceFileStatement(const std::string& administratorsFile);
extern const char* const KEPT_DIFFERENCE_FILE;

// True when the engine's text is the mark's refusal of an attachment.
bool refusedByMark(const std::string& engineText);

// True when the engine's text says that it could not open the upgrade's difference file: a database frozen
// by an upgrade that was moved or copied without it, or whose file was deleted.
bool upgradeDifferenceFileMissing(const std::string& engineText);

}  // namespace velta::db
