// The one connection to the one database file: opening with its two version checks, the connected
// state that every facade tests, and closing.
#pragma once

#include <string>

namespace velta::db {

// How long an open waits for a database that is shut down to come back online [s]; another user's
// upgrade takes a few seconds.
inline constexpr int SHUTDOWN_WAIT_SECONDS = 30;

// How long an open waits for other programs: for a database that is shut down to come back online, and
// before an upgrade for the other programs that have the file open to close it.
enum class OpenWaits {
  Bounded,  // the program's: up to SHUTDOWN_WAIT_SECONDS and UPGRADE_WAIT_SECONDS, then it gives up
  // Until they are done or the user cancels: for tests whose other programs (an upgrade, users stepping
  // aside for each other) may take any time on a loaded machine.
  Unbounded,
};

// Opens the database file at path (a plain file for the embedded engine, or "host:/path" on a server)
// and checks that the database is at least requiredMajor.requiredMinor and that the program's version
// programVersion ("major.minor.release.build") is at least the database's minimum program version.
// Returns true; every failure raises and leaves the layer not connected:
//   EFileNotFound  "Couldn't find file " + path
//   EVersion       the version messages
//   EFileLocked    "Could not connect to database, VELTA may already running"
//   DbError        any other failure of the connection or a query, with the driver's message.
// An open while connected closes the open database first. A database built by an earlier version is
// upgraded to this program's schema first, with the database to itself (see schema_upgrade.h). A
// database shut down (by another user's upgrade, or its administrator) is waited for up to
// SHUTDOWN_WAIT_SECONDS; then DbError names the command that brings it back online.
bool OpenDatabase(const std::string& path, const std::string& programVersion, int requiredMajor,
                  int requiredMinor);
// OpenDatabase, its waits for other programs as waits says.
bool OpenDatabaseWithWaits(const std::string& path, const std::string& programVersion, int requiredMajor,
                           int requiredMinor, OpenWaits waits);

// True exactly while a database is open.
bool IsConnected();

// True when the last OpenDatabase upgraded the file to this program's schema (false when it was up to
// date, or another user's open upgraded it).
bool SchemaUpgradedOnOpen();

// True while the one program-wide transaction is open.
bool TransactionInProgress();

// Rolls back the program-wide transaction when one is open, so that a user action that failed leaves
// nothing half-stored. Never raises.
void AbandonTransaction();

// Closes everything that OpenDatabase created. True when it finished or there was nothing to close,
// false when closing failed (the layer is then not connected either). Never raises.
bool CloseDatabase();

}  // namespace velta::db
