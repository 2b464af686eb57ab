// The guard of an upgrade of a database that the embedded engine holds. The engine does the physical part
// of a structural step (a new index's pages, a dropped table's freed pages) while it commits, before the
// commit counts: a program killed in between, or a commit that fails on a full disk, leaves the physical
// part without its definition, which no later statement can mend (a table whose every insert then stops
// the engine, a table without pages). So the upgrade runs with the database file frozen: the engine
// writes every change to a file of its own beside the database (the difference file,
// "<database>.upgrade-step") and merges it into the database once every step has committed. A program
// killed before the merge, or a step that fails, leaves the frozen database and that file; the changes
// are thrown away (the engine's tool marks the database as no longer frozen), which leaves the database
// as it was before the upgrade, and the upgrade runs again.
//
// The guard is found from the database itself: its backup state and the difference file it names (an
// upgrade's name ends in ".upgrade-step", whatever folder or path the database was reached by). A file
// frozen by an upgrade and moved or copied elsewhere names the difference file of its old place; that
// file is never removed from here, nor is a file it names that cannot be opened looked for. A difference
// file that its administrator named (for incremental backups) is kept in the upgrade's mark
// (upgrade_mark.h) and given back at the end; a database that its administrator's backup has frozen is
// not upgraded at all.
//
// While the file is frozen nothing of the database itself is written, so the engine need not force each
// page to the disk: the upgrade turns forced writes off for its length. The merge writes the database
// itself, so forced writes are on again before it begins: a power cut during the merge leaves pages on
// the disk before the engine notes the merge done. A program killed while they are off leaves them off;
// the next upgrade knows that from the difference file's name and turns them on.
//
// On a server the engine belongs to the server, which finishes a commit it has begun whatever becomes of
// the program: nothing is guarded there.
#pragma once

#include <optional>
#include <string>

#include "single_user.h"

namespace velta::db {

// The upgrade's attachment that has the database to itself, attached again (taking the database over)
// where the engine takes a setting only as a program attaches, or left for work on the file.
class UpgradeAttachment {
 public:
  // file: the database file the embedded engine opens (nothing on a server).
  UpgradeAttachment(Login login, std::optional<std::string> file)
      : login_(std::move(login)), file_(std::move(file)) {}
  // An upgrade stopped by a failure that nothing foresaw leaves the database as a kill would: shut down
  // and marked as the upgrade's, for the next open to finish (never online with the mark saying the
  // upgrade shut it down).
  ~UpgradeAttachment() { leave(); }
  UpgradeAttachment(const UpgradeAttachment&) = delete;
  UpgradeAttachment& operator=(const UpgradeAttachment&) = delete;

  // False when the engine refuses (another program has the file open or has taken it meanwhile; or,
  // taking over, the database is online or shut down by its administrator): refusal() says which. A file
  // that another process holds for a moment (an attachment that the mark refuses) is waited for briefly.
  bool attach(SingleUserAttachment::Mode mode, std::optional<bool> forcedWrites = std::nullopt);
  SingleUserRefused::Reason refusal() const { return refusal_; }

  // Detaches and leaves the database shut down.
  void leave();
  bool attached() const { return alone_.has_value(); }
  // Detaches and brings the database online; nothing when the attachment was lost to another program.
  void end();

  // The attachment; DbError when it was lost to another program.
  SingleUserAttachment& operator*();
  SingleUserAttachment* operator->() { return &**this; }

 private:
  Login login_;
  std::optional<std::string> file_;
  std::optional<SingleUserAttachment> alone_;
  SingleUserRefused::Reason refusal_ = SingleUserRefused::Reason::OthersAttached;
};

// The database file that the embedded engine opens for a database name, with every link in its path
// followed; nothing for a server database.
std::optional<std::string> guardedFile(const std::string& databaseName);

// The upgrade's difference file of the database file: a name of its own beside the database, so that a
// frozen database is known to be an upgrade's and never its administrator's backup.
std::string differenceFileOf(const std::string& databaseFile);

// The guard could not be set: the database is left as it was, and the text says why.
class GuardRefused : public DbError {
 public:
  using DbError::DbError;
};

// Undoes what a killed upgrade left of its guard: the changes of a frozen database thrown away (the
// database as before the upgrade), a merge that was begun finished, forced writes on and the difference
// file its administrator had named given back. The mark says that the upgrade shut the database down
// before the upgrade's difference file stops saying so (an earlier build froze it without a mark). False when
// another program took the database meanwhile; DbError when the engine or its tool fails.
bool undoLeftGuard(UpgradeAttachment& alone, const std::string& databaseFile);

// The frozen changes of a killed upgrade thrown away from a database that was brought online since (by
// its administrator): the engine shuts no frozen database down. False when another program has the file
// open.
bool thawLeftOnline(UpgradeAttachment& alone, const std::string& databaseFile);

// GuardRefused when the database is frozen, but not by an upgrade: its administrator's backup froze it.
void refuseAnotherFreeze(SingleUserAttachment& attached, const std::string& databaseFile);

// What the upgrade's guard needs to end: whether forced writes were on before it.
struct Guard {
  bool forcedWrites = true;
};

// Freezes the database for the upgrade, with the upgrade's own difference file in place of any its
// administrator had named. Nothing when another program took the database meanwhile; GuardRefused (the
// database as it was) when it cannot be frozen: its administrator's backup froze it, or the difference
// file cannot be made (a full disk, a folder that takes no file).
std::optional<Guard> freeze(UpgradeAttachment& alone, const std::string& databaseFile);

// Merges the upgrade into the database with forced writes on, gives forced writes and its administrator's
// difference file back and ends the guard. False when another program took the database meanwhile (its
// open ends the guard). GuardRefused when the disk has not the room the merge may take, or the changes
// cannot be forced to the disk before it: nothing was merged (the caller throws the changes away). A merge
// that fails raises DbError and leaves the database shut down and merging: the next upgrade finishes it.
bool unfreeze(UpgradeAttachment& alone, const std::string& databaseFile, const Guard& guard);

// Throws the frozen changes away (a step failed): the database as before the upgrade, its settings given
// back. False when another program took the database meanwhile (its open throws them away).
bool discard(UpgradeAttachment& alone, const std::string& databaseFile, const Guard& guard);

}  // namespace velta::db
