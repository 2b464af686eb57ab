// The database to one program alone, with the engine's single-user mode. An upgrade changes tables that
// other programs may be using, so its attachment shuts the database down to single-user mode as it
// attaches: the engine refuses that while any other program has the file open, and afterwards refuses
// every other attachment ("database ... shutdown") until the upgrade ends and brings the database back
// online. The program's opens wait meanwhile, and never work in a database that is shut down, so that
// the end of an upgrade finds the database free to bring online.
//
// A program killed during its upgrade leaves the database shut down: the engine rolls back the step it
// was running, and "gfix -online <database>" (the text the open then shows) brings it back online.
#pragma once

#include <ibase.h>

#include <QSqlDatabase>
#include <string>
#include <vector>

#include "velta_db/database_connection.h"  // SHUTDOWN_WAIT_SECONDS
#include "velta_db/velta_query.h"

namespace velta::db {

// How long the end of an upgrade goes on trying to bring the database back online while an attachment
// that came in between holds it [s].
inline constexpr int ONLINE_WAIT_SECONDS = 30;

// Who logs in to which database: as the program's own connection does.
struct Login {
  std::string database;
  std::string user;
  std::string password;
};

// A pause of a random time between minimumMs and maximumMs before trying again, so that users who meet
// at one moment do not meet again and again.
void pauseBeforeTryingAgain(int minimumMs, int maximumMs);

// The text shown for a database that stays shut down, naming the command that brings it online.
std::string shutDownText(const std::string& database);

// Opens the connection once the database is online: while the engine refuses it as shut down (or it
// opens in a database that is shut down), it waits and tries again, up to SHUTDOWN_WAIT_SECONDS; then
// DbError with shutDownText. Any other failure: DbError with the engine's text.
void openWhenOnline(QSqlDatabase& database);

// The database could not be taken to itself: another program has it open (how many is not known here),
// or it is shut down already (another user's upgrade).
class SingleUserRefused : public DbError {
 public:
  enum class Reason { OthersAttached, ShutDown };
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
  // Attaches and shuts the database down to single-user mode. SingleUserRefused when another program
  // has the file open or it is shut down already; DbError for any other failure.
  explicit SingleUserAttachment(Login login);
  ~SingleUserAttachment();
  SingleUserAttachment(const SingleUserAttachment&) = delete;
  SingleUserAttachment& operator=(const SingleUserAttachment&) = delete;

  // The first column of the first row of a select, as a whole number.
  long long count(const std::string& select);

  // The statements in one transaction, committed when every one succeeds; a select does its work as its
  // row is fetched. A failure rolls the transaction back and raises DbError with the engine's text.
  void run(const std::vector<std::string>& statements);

  // Detaches and brings the database back online, trying again for up to ONLINE_WAIT_SECONDS while an
  // attachment that came in between holds it; DbError with shutDownText when it stays shut down.
  void end();

 private:
  // Work(transaction) in one transaction of the attachment, committed when it returns; rolled back and
  // passed on when it throws; DbError with the engine's text when the commit fails.
  template <typename Work>
  auto inTransaction(Work&& work);

  Login login_;
  isc_db_handle attachment_ = 0;
};

}  // namespace velta::db
