// The guard of an upgrade step that changes the structure of a database that the embedded engine holds.
// The engine does the physical part of such a step (a new index's pages, a dropped table's freed pages)
// while it commits, before the commit counts: a program killed in between leaves the physical part
// without its definition, which no later statement can mend (a table whose every insert then stops the
// engine). So the step runs with the database file frozen: the engine writes its changes to a file of
// their own beside the database (the difference file) and merges them into the database once the step
// has committed. A program killed before the merge leaves the frozen database and that file behind; the
// next upgrade throws the file away, which leaves the database as it was before the step, and runs the
// step again.
//
// On a server the engine belongs to the server, which finishes a commit it has begun whatever becomes of
// the program: nothing is guarded there.
#pragma once

#include <optional>
#include <string>

#include "single_user.h"

namespace velta::db {

// The difference file of a guarded step of the database file: a name of its own beside the database,
// so that a frozen database is known to be this program's and never an administrator's backup.
std::string differenceFileOf(const std::string& databaseFile);

// The database file that the embedded engine opens for a database name; nothing for a server database.
std::optional<std::string> guardedFile(const std::string& databaseName);

// What a killed upgrade left of a guard, seen on the upgrade's attachment.
enum class LeftGuard {
  None,     // nothing
  Frozen,   // the database frozen with this program's difference file: the step must be thrown away
  Unfrozen  // the database merged, but its difference file still named: only the name is left to drop
};
LeftGuard leftGuard(SingleUserAttachment& alone, const std::string& databaseFile);

// Throws the frozen step away: the database file as it was before the step, and the difference file
// gone. No program may be attached. DbError when the engine's tool fails.
void discardFrozenStep(const std::string& databaseFile);

// Drops the difference file's name from the database (the last act of a guard).
void dropDifferenceFile(SingleUserAttachment& alone);

// Freezes the database for a step; false when it cannot be frozen (its folder cannot take the difference
// file, or it is frozen already by its administrator's backup): the step then runs unguarded.
bool freeze(SingleUserAttachment& alone, const std::string& databaseFile);

// Merges the committed step into the database and ends the guard.
void unfreeze(SingleUserAttachment& alone);

}  // namespace velta::db
