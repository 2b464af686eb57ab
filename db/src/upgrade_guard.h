// The guard of an upgrade of a database that the embedded engine holds. The engine does the physical part
// of a structural step (a new index's pages, a dropped table's freed pages) while it commits, before the
// commit counts: a program killed in between leaves the physical part without its definition, which no
// later statement can mend (a table whose every insert then stops the engine). So the upgrade runs with
// the database file frozen: the engine writes every change to a file of its own beside the database (the
// difference file) and merges it into the database once every step has committed. A program killed
// before the merge leaves the frozen database and that file behind; the next upgrade throws the file
// away, which leaves the database as it was before the upgrade, and runs it again.
//
// While the file is frozen nothing of the database itself is written, so the engine need not force each
// page to the disk: the upgrade turns forced writes off for its length, forces the merged file to the
// disk once, and turns them back on. A program killed meanwhile leaves them off; the next upgrade knows
// that from the difference file's name and turns them on.
//
// On a server the engine belongs to the server, which finishes a commit it has begun whatever becomes of
// the program: nothing is guarded there.
#pragma once

#include <optional>
#include <string>

#include "single_user.h"

namespace velta::db {

// The upgrade's attachment that has the database to itself, attached again (taking the database over)
// where the engine takes a setting only as a program attaches, or leaves it for work on the file.
class UpgradeAttachment {
 public:
  explicit UpgradeAttachment(Login login) : login_(std::move(login)) {}
  // False when the engine refuses (another program has the file open or has taken it meanwhile).
  bool attach(SingleUserAttachment::Mode mode, std::optional<bool> forcedWrites = std::nullopt);
  // Detaches and leaves the database shut down.
  void leave();
  SingleUserAttachment& operator*() { return *alone_; }
  SingleUserAttachment* operator->() { return &*alone_; }

 private:
  Login login_;
  std::optional<SingleUserAttachment> alone_;
};

// The database file that the embedded engine opens for a database name; nothing for a server database.
std::optional<std::string> guardedFile(const std::string& databaseName);

// The difference file of the database file: a name of its own beside the database, so that a frozen
// database is known to be an upgrade's and never its administrator's backup.
std::string differenceFileOf(const std::string& databaseFile);

// Undoes what a killed upgrade left of its guard: the changes of a frozen database thrown away, forced
// writes on and the difference file's name gone. False when another program took the database
// meanwhile; DbError when the engine or its tool fails.
bool undoLeftGuard(UpgradeAttachment& alone, const std::string& databaseFile);

// What freezing gave.
enum class Freeze {
  Frozen,     // frozen, writes not forced; end with unfreeze()
  Unguarded,  // the database cannot be frozen (its folder takes no difference file, or its administrator's
              // backup has frozen it): the upgrade runs as on a server
  Lost        // another program took the database meanwhile
};
// Freezes the database for the upgrade; forcedWrites receives the setting to give back at the end.
Freeze freeze(UpgradeAttachment& alone, const std::string& databaseFile, bool& forcedWrites);

// Merges the upgrade into the database, forces the file to the disk, gives forced writes back and ends
// the guard. False when another program took the database meanwhile (its open ends the guard).
bool unfreeze(UpgradeAttachment& alone, const std::string& databaseFile, bool forcedWrites);

}  // namespace velta::db
