// The database to one program alone, with the engine's single-user mode. An upgrade changes tables that
// other programs may be using, so its attachment shuts the database down to single-user mode as it
// attaches: the engine refuses that while any other program has the file open, and afterwards refuses
// every other attachment ("database ... shutdown") until the upgrade ends and brings the database back
// online. The program's opens wait meanwhile, and never work in a database that another upgrade is using.
//
// A program killed during its upgrade leaves the database shut down with nobody attached, carrying the
// upgrade's mark, which says the upgrade shut it down (upgrade_mark.h). Single-user mode lets one
// attachment in, and only while no other has the database, so an attachment that gets in knows that
// nobody is using it: where the mark says so, it takes the database over, finishes what the upgrade left
// undone and brings it back online. Any other shutdown is its administrator's (or cannot be told from
// his), and is never taken over. Every attachment of the upgrade skips the database's triggers, so that
// the mark's trigger lets it in.
#pragma once

#include <ibase.h>

#include <QSqlDatabase>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "velta_db/database_connection.h"  // SHUTDOWN_WAIT_SECONDS
#include "velta_db/velta_query.h"

namespace velta::db {

// How long the end of an upgrade goes on trying to bring the database back online while an attachment
// that came in between holds it [s].
inline constexpr int ONLINE_WAIT_SECONDS = 30;

// The shutdown mode of the database an attachment works in (mon$shutdown_mode: 0 online, 1 multi-user,
// 2 single-user, 3 full).
inline constexpr const char* SHUTDOWN_MODE = "select mon$shutdown_mode from mon$database";

// Who logs in to which database: as the program's own connection does.
struct Login {
  std::string database;
  std::string user;
  std::string password;
};

// The first column of the select's first row, as a number, read on the open connection; DbError when the
// select fails or gives no row.
long long firstCount(QSqlDatabase& database, const char* select);

// A random time between minimumMs and maximumMs to pause before trying again, so that users who meet at
// one moment do not meet again and again.
std::chrono::milliseconds randomPause(int minimumMs, int maximumMs);

// Who logs in, as the open connection does.
Login loginOf(const QSqlDatabase& database);

// What an open saw of a database that stays shut down.
enum class ShutdownSeen {
  Held,                  // refused: another program has it to itself, or it is shut down fully
  SingleUserUnattended,  // single-user mode with nobody attached, and nothing says an upgrade shut it down
  ByItsAdministrator,    // multi-user mode: only an administrator shuts a database down so
};

// The text shown for a database that stays shut down, as it was seen, naming the command that brings it
// online and the login it needs.
std::string shutDownText(const std::string& database, ShutdownSeen seen = ShutdownSeen::Held);

// shutDownText for the database as an attachment of its own finds it now.
std::string shutDownTextAsFound(const Login& login);

// The text of the window of a wait for a database that another program has to itself.
inline constexpr const char* HELD_TEXT =
    "Another program has the database to itself: another user's VELTA upgrading it, or its administrator's "
    "work. It opens as soon as that program lets it go.";

// What the user reads who cancels a wait for a database that another program has to itself.
inline constexpr const char* WAIT_CANCELLED_TEXT =
    "The database was not opened: another program has it to itself (another user's VELTA upgrading it, or "
    "its administrator's work). Open it again later.";

// What an open found.
enum class OpenedDatabase {
  Online,  // the connection is open on the database, online
  // The connection is closed: an upgrade that no longer runs left the database (its mark refused the
  // connection, or the file of its frozen changes is gone), and the open takes it over to finish it.
  UpgradeUnfinished,
};

// True once a wait of an open that began at start has lasted its bound [s] (never for unbounded waits).
bool waitedOut(OpenWaits waits, std::chrono::steady_clock::time_point start, int boundSeconds);

// Opens the connection. While the engine refuses it as shut down (another program has it to itself, or
// its administrator shut it down in any mode), it waits with a window that says so and tries again, up to
// SHUTDOWN_WAIT_SECONDS (or as waits says): then DbError with shutDownText; EVersion when the user cancels
// the wait. A mark of an earlier build that turns the connection away from an online database is removed
// first. Any other failure: DbError with the engine's text.
OpenedDatabase openWhenOnline(QSqlDatabase& database, OpenWaits waits);

// The database could not be taken to itself: another program has it open (how many is not known here),
// it is shut down already (another user's upgrade, or its administrator), it is online (nothing to take
// over), or its shutdown is no upgrade's (its administrator's, in any mode).
class SingleUserRefused : public DbError {
 public:
  enum class Reason { OthersAttached, ShutDown, Online, NotAnUpgrades };
  SingleUserRefused(Reason reason, const std::string& driverText) : DbError(driverText), reason_(reason) {}
  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

// An attachment that has the database to itself, through the client library (the Qt connection cannot
// ask for single-user mode). Ended by end() or, without it, by the destructor: either way the database
// is brought back online.
class SingleUserAttachment {
 public:
  enum class Mode {
    ShutDown,  // shuts the database down to single-user mode as it attaches
    TakeOver,  // attaches to a database an upgrade left shut down to single-user mode
    Online,    // attaches to an online database beside any others (to place or remove the mark)
  };

  // Attaches, as the mode says, and sets whether every page write is forced to the disk when asked (the
  // engine takes that setting only as a program attaches). SingleUserRefused when another program has the
  // file open or it is shut down already (ShutDown); or, for TakeOver, another program has taken it, it is
  // online, or nothing says an upgrade shut it down; DbError for any other failure.
  SingleUserAttachment(Login login, Mode mode, std::optional<bool> forcedWrites = std::nullopt);
  ~SingleUserAttachment();
  SingleUserAttachment(const SingleUserAttachment&) = delete;
  SingleUserAttachment& operator=(const SingleUserAttachment&) = delete;

  // The first column of the first row of a select, as a whole number.
  long long count(const std::string& select);
  // The first column of the first row of a select, as a text.
  std::string text(const std::string& select);

  // The statements in one transaction, committed when every one succeeds; a select does its work as its
  // row is fetched. afterEach is called after each statement (the upgrade's window answers events
  // there). A failure rolls the transaction back and raises DbError with the engine's text.
  void run(const std::vector<std::string>& statements, const std::function<void()>& afterEach = {});

  // Detaches and leaves the database shut down, for work on the file that needs no program attached.
  void leave();

  // Detaches and brings the database back online, trying again for up to ONLINE_WAIT_SECONDS while an
  // attachment that came in between holds it; DbError with shutDownText when it stays shut down. A
  // database that another user's open brought online meanwhile is online: done.
  void end();

 private:
  // Work(transaction) in one transaction of the attachment, committed when it returns; rolled back and
  // passed on when it throws; DbError with the engine's text when the commit fails.
  template <typename Work>
  auto inTransaction(Work&& work);
  // Whether the database is online, seen through an attachment of its own.
  bool isOnline() const;

  Login login_;
  isc_db_handle attachment_ = 0;
  bool shutDown_ = true;  // ended by bringing the database online (not an Online attachment)
};

}  // namespace velta::db
