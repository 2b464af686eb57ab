// The engine's single-user mode: the attachment of an upgrade that has the database to itself, and opens
// that wait while a database is shut down.
#include "single_user.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>
#include <thread>

#include "upgrade_mark.h"
#include "velta_types.h"
#include "wait_notice.h"

namespace velta::db {
namespace {

using Clock = std::chrono::steady_clock;

// The engine's messages in the status vector, one per line.
std::string statusText(const ISC_STATUS* status) {
  std::string text;
  char line[1024];
  const ISC_STATUS* next = status;
  while (fb_interpret(line, sizeof line, &next) > 0) {
    if (!text.empty()) text += "\n";
    text += line;
  }
  return text;
}

bool failed(const ISC_STATUS* status) {
  return status[0] == 1 && status[1] != 0;
}

// The connection's parameters: who logs in, texts in UTF-8 (as the Qt connection), and the shutdown or
// online request.
class ParameterBlock {
 public:
  explicit ParameterBlock(const Login& login) {
    bytes_.push_back(isc_dpb_version1);
    text(isc_dpb_user_name, login.user);
    text(isc_dpb_password, login.password);
    text(isc_dpb_lc_ctype, "UTF8");
  }
  // Single-user mode as the attachment begins; refused at once (delay 0) while others are attached.
  void shutDownToSingleUser() {
    byte(isc_dpb_shutdown, isc_dpb_shut_attachment | isc_dpb_shut_single);
    bytes_.push_back(static_cast<char>(isc_dpb_shutdown_delay));
    bytes_.push_back(2);
    bytes_.push_back(0);  // the delay [s], two bytes, low byte first
    bytes_.push_back(0);
  }
  void bringOnline() { byte(isc_dpb_online, isc_dpb_shut_normal); }
  void forceWrites(bool on) { byte(isc_dpb_force_write, on ? 1 : 0); }
  // The mark's trigger (upgrade_mark.h) is not run for this attachment (its owner and SYSDBA may ask).
  void skipDatabaseTriggers() { byte(isc_dpb_no_db_triggers, 1); }

  short length() const { return static_cast<short>(bytes_.size()); }
  const char* data() const { return bytes_.data(); }

 private:
  void text(char tag, const std::string& value) {
    if (value.size() > 255) throw DbError("a login text is longer than 255 bytes");
    bytes_.push_back(tag);
    bytes_.push_back(static_cast<char>(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
  }
  void byte(char tag, int value) {
    bytes_.push_back(tag);
    bytes_.push_back(1);
    bytes_.push_back(static_cast<char>(value));
  }
  std::vector<char> bytes_;
};

// Attaches with the parameters; 0 and the status filled when the engine refuses.
isc_db_handle attach(const Login& login, const ParameterBlock& parameters, ISC_STATUS* status) {
  isc_db_handle handle = 0;
  if (login.database.size() > 0x7fff) throw DbError("the database name is too long");
  isc_attach_database(status, static_cast<short>(login.database.size()), login.database.c_str(), &handle,
                      parameters.length(), parameters.data());
  return failed(status) ? 0 : handle;
}

void detach(isc_db_handle& handle) {
  if (handle == 0) return;
  ISC_STATUS_ARRAY status{};
  isc_detach_database(status, &handle);
  handle = 0;
}

// An output row of a statement: one buffer per column, as the engine describes it; the first column
// read as a whole number when asked for.
class OutputRow {
 public:
  explicit OutputRow(int columns) { resize(columns); }

  XSQLDA* area() { return reinterpret_cast<XSQLDA*>(area_.data()); }

  // Fits the row to the columns described; true when it had to grow (the statement is described again).
  bool fit() {
    if (area()->sqld <= area()->sqln) return false;
    resize(area()->sqld);
    return true;
  }

  // How the first column is read: the engine converts the value.
  enum class First { AsDescribed, WholeNumber, Text };

  void bind(First first) {
    buffers_.assign(static_cast<std::size_t>(area()->sqld), {});
    indicators_.assign(buffers_.size(), 0);
    for (std::size_t i = 0; i < buffers_.size(); ++i) {
      XSQLVAR& column = area()->sqlvar[i];
      if (i == 0 && first == First::WholeNumber) {
        column.sqltype = SQL_INT64 | 1;
        column.sqllen = sizeof(ISC_INT64);
        column.sqlscale = 0;
      } else if (i == 0 && first == First::Text) {
        column.sqltype = SQL_VARYING | 1;
        column.sqllen = TEXT_BYTES;
        column.sqlsubtype = 0;
      }
      // A text of varying length carries its length in two bytes before it.
      buffers_[i].resize(static_cast<std::size_t>(column.sqllen) + 2 + sizeof(ISC_INT64));
      column.sqldata = buffers_[i].data();
      column.sqlind = &indicators_[i];
    }
  }

  long long firstWholeNumber() const {
    if (buffers_.empty() || indicators_[0] < 0) return 0;
    ISC_INT64 value = 0;
    std::memcpy(&value, buffers_[0].data(), sizeof value);
    return value;
  }

  std::string firstText() const {
    if (buffers_.empty() || indicators_[0] < 0) return {};
    unsigned short length = 0;
    std::memcpy(&length, buffers_[0].data(), sizeof length);
    return std::string(buffers_[0].data() + sizeof length, std::min<std::size_t>(length, TEXT_BYTES));
  }

 private:
  // The longest text read [bytes]: a file name, as the catalogue keeps it, fits.
  static constexpr short TEXT_BYTES = 4000;

  void resize(int columns) {
    area_.assign(XSQLDA_LENGTH(columns), 0);
    area()->version = SQLDA_VERSION1;
    area()->sqln = static_cast<ISC_SHORT>(columns);
  }
  std::vector<char> area_;
  std::vector<std::vector<char>> buffers_;
  std::vector<short> indicators_;
};

// Runs one statement in the transaction; a select's first row is fetched, and its first column read as
// asked into the row.
void runStatement(isc_db_handle& attachment, isc_tr_handle& transaction, const std::string& sql,
                  OutputRow& row, OutputRow::First first) {
  ISC_STATUS_ARRAY status{};
  isc_stmt_handle statement = 0;
  const auto free = [&] {
    ISC_STATUS_ARRAY ignored{};
    if (statement != 0) isc_dsql_free_statement(ignored, &statement, DSQL_drop);
  };
  const auto fail = [&] {
    const std::string text = statusText(status);
    free();
    throw DbError(text);
  };
  if (isc_dsql_allocate_statement(status, &attachment, &statement)) fail();
  if (isc_dsql_prepare(status, &transaction, &statement, 0, sql.c_str(), SQL_DIALECT_V6, row.area())) fail();
  if (row.fit() && isc_dsql_describe(status, &statement, SQL_DIALECT_V6, row.area())) fail();
  row.bind(first);
  if (isc_dsql_execute(status, &transaction, &statement, SQL_DIALECT_V6, nullptr)) fail();
  if (row.area()->sqld > 0) {
    const ISC_STATUS fetched = isc_dsql_fetch(status, &statement, SQL_DIALECT_V6, row.area());
    if (fetched == 100) {
      free();
      throw DbError("the statement gave no row: " + sql);
    }
    if (fetched != 0) fail();
  }
  free();
}

// The engine's refusal of an attachment to a database that is shut down ("database <file> shutdown", also
// "... shutdown in progress"); a lost connection ("connection shutdown") is none.
bool refusedAsShutDown(const std::string& message) {
  static const QRegularExpression refusal(QStringLiteral("\\bdatabase .+ shutdown\\b"));
  return refusal.match(QString::fromStdString(message)).hasMatch();
}

// The engine's shutdown modes (SHUTDOWN_MODE) this file tells apart.
constexpr int ONLINE = 0;
constexpr int MULTI_USER = 1;
constexpr int SINGLE_USER = 2;

}  // namespace

long long firstCount(QSqlDatabase& database, const char* select) {
  QSqlQuery query(database);
  if (!query.exec(QString::fromLatin1(select)) || !query.next())
    throw DbError(query.lastError().text().toStdString());
  return query.value(0).toLongLong();
}

std::chrono::milliseconds randomPause(int minimumMs, int maximumMs) {
  static std::minstd_rand random(std::random_device{}());
  std::uniform_int_distribution<int> pause(minimumMs, maximumMs);
  return std::chrono::milliseconds(pause(random));
}

Login loginOf(const QSqlDatabase& database) {
  return {database.databaseName().toStdString(), database.userName().toStdString(),
          database.password().toStdString()};
}

std::string shutDownText(const std::string& database, ShutdownSeen seen) {
  const std::string online = "ISC_USER=SYSDBA ISC_PASSWORD=<password> gfix -online " + database +
                             "\r\nlogged in as SYSDBA with the database's password (the database_password "
                             "setting in velta.conf beside the program).";
  switch (seen) {
    case ShutdownSeen::SingleUserUnattended:
      return "The database is shut down for maintenance to single-user mode, and no program has it open: "
             "its administrator shut it down, or a VELTA upgrade was stopped just as it shut the database "
             "down or brought it back online, which cannot be told apart. Open it again later. The "
             "database's administrator brings it back online with\r\n" +
             online + " The next open of this version then finishes an upgrade that was stopped.";
    case ShutdownSeen::ByItsAdministrator:
      return "The database is shut down for maintenance: its administrator shut it down. Open it again "
             "later. When no program has it open, the database's administrator brings it back online "
             "with\r\n" +
             online;
    case ShutdownSeen::Held:
      break;
  }
  return "The database is shut down for maintenance: another program has had it to itself for " +
         std::to_string(SHUTDOWN_WAIT_SECONDS) +
         " s, or its administrator shut it down. Open it again later. When no program has it open, the "
         "database's administrator brings it back online with\r\n" +
         online;
}

std::string shutDownTextAsFound(const Login& login) {
  ShutdownSeen seen = ShutdownSeen::Held;
  try {
    SingleUserAttachment look(login, SingleUserAttachment::Mode::Online);
    const long long mode = look.count(SHUTDOWN_MODE);
    if (mode == SINGLE_USER) seen = ShutdownSeen::SingleUserUnattended;
    if (mode == MULTI_USER) seen = ShutdownSeen::ByItsAdministrator;
  } catch (const DbError&) {
    // refused: another program has it, or it is shut down fully
  }
  return shutDownText(login.database, seen);
}

namespace {

// A mark of an earlier build may have turned the connection away from an online database: that build's
// trigger refused every attachment while the database was frozen (its administrator's backup) or shut
// down, whoever did it. An online database that no upgrade has frozen holds no upgrade of anyone's, so
// such a mark is brought up to date, which lets everyone in there; the open then removes it, or an
// upgrade uses it. False when the database is not so (an upgrade's freeze, or shut down meanwhile) or the
// mark is this build's (another user's upgrade refused the connection a moment ago): the mark stays.
bool earlierBuildsMarkUpdated(const Login& login) {
  std::optional<SingleUserAttachment> look;
  try {
    look.emplace(login, SingleUserAttachment::Mode::Online);
    if (look->count(SHUTDOWN_MODE) != ONLINE || look->count(FROZEN_BY_AN_UPGRADE) != 0 ||
        look->count(EARLIER_BUILDS_MARK_PRESENT) == 0)
      return false;
  } catch (const DbError&) {
    return false;  // shut down meanwhile: another user's upgrade has it
  }
  try {
    look->run(placeMarkStatements());
  } catch (const DbError& error) {
    // Brought up to date or removed by another user's open at the same moment.
    if (look->count(EARLIER_BUILDS_MARK_PRESENT) == 0) return true;
    throw DbError(error.driverText(),
                  "The database is online, but it carries the mark of a VELTA upgrade that was interrupted, "
                  "which turns every program away while the database is frozen or shut down, and the mark "
                  "could not be changed:\r\n" +
                      readableDatabaseText(error.driverText()) +
                      "\r\nThe database is unchanged. Open it again once the cause is mended.");
  }
  return true;
}

}  // namespace

bool waitedOut(OpenWaits waits, Clock::time_point start, int boundSeconds) {
  return waits == OpenWaits::Bounded && Clock::now() >= start + std::chrono::seconds(boundSeconds);
}

OpenedDatabase openWhenOnline(QSqlDatabase& database, OpenWaits waits) {
  const auto start = Clock::now();
  std::optional<ui::WaitNotice> notice;
  bool earlierMarkUpdated = false;
  for (;;) {
    if (database.open()) {
      const long long mode = firstCount(database, SHUTDOWN_MODE);
      if (mode == ONLINE) return OpenedDatabase::Online;
      // Let in beside the shutdown: single-user mode with nobody else attached, whose mark's trigger did
      // not run (an upgrade of an earlier build, which froze it but placed no mark), or a shutdown that
      // nothing says an upgrade made (its administrator's), which is waited for like a refusal and never
      // taken over.
      const bool upgrades = mode == SINGLE_USER && firstCount(database, SHUT_DOWN_BY_AN_UPGRADE) != 0;
      database.close();
      if (upgrades) return OpenedDatabase::UpgradeUnfinished;
    } else {
      const auto error = database.lastError();
      const std::string message = (error.databaseText() + "\n" + error.driverText()).toStdString();
      if (refusedByMark(message) && !earlierMarkUpdated && earlierBuildsMarkUpdated(loginOf(database))) {
        earlierMarkUpdated = true;
        continue;
      }
      if (refusedByMark(message) || upgradeDifferenceFileMissing(message))
        return OpenedDatabase::UpgradeUnfinished;
      if (!refusedAsShutDown(message)) throw DbError(message);
    }
    if (waitedOut(waits, start, SHUTDOWN_WAIT_SECONDS)) throw DbError(shutDownTextAsFound(loginOf(database)));
    if (!notice)
      notice.emplace(QStringLiteral("VELTA"), QString::fromLatin1(HELD_TEXT), ui::WaitNotice::Cancel::Offered,
                     std::chrono::milliseconds(0));
    if (!notice->waitFor(randomPause(200, 600))) throw EVersion(WAIT_CANCELLED_TEXT);
  }
}

SingleUserAttachment::SingleUserAttachment(Login login, Mode mode, std::optional<bool> forcedWrites)
    : login_(std::move(login)), shutDown_(mode != Mode::Online) {
  ParameterBlock parameters(login_);
  parameters.skipDatabaseTriggers();
  if (mode == Mode::ShutDown) parameters.shutDownToSingleUser();
  if (forcedWrites) parameters.forceWrites(*forcedWrites);

  ISC_STATUS_ARRAY status{};
  attachment_ = attach(login_, parameters, status);
  if (attachment_ == 0) {
    const std::string text = statusText(status);
    // "database shutdown unsuccessful": others are attached; "database ... shutdown": it is shut down and
    // another program holds it, or its administrator shut it down fully.
    if (status[1] == isc_shutfail) throw SingleUserRefused(SingleUserRefused::Reason::OthersAttached, text);
    // "Target shutdown mode is invalid": shut down already, to another mode or by another program.
    if (status[1] == isc_shutdown || status[1] == isc_shutinprog || status[1] == isc_bad_shutdown_mode)
      throw SingleUserRefused(SingleUserRefused::Reason::ShutDown, text);
    throw DbError(text);
  }
  if (mode != Mode::TakeOver) return;
  // A database taken over must still be shut down to single-user mode by an upgrade: otherwise another
  // program's open brought it online meanwhile (and others may come in), or it is its administrator's, or
  // nothing tells it from his.
  const long long shutdown = count(SHUTDOWN_MODE);
  const bool upgrades = shutdown == SINGLE_USER && count(SHUT_DOWN_BY_AN_UPGRADE) != 0;
  if (upgrades) return;
  detach(attachment_);
  if (shutdown == ONLINE)
    throw SingleUserRefused(SingleUserRefused::Reason::Online, "the database is online");
  throw SingleUserRefused(SingleUserRefused::Reason::NotAnUpgrades,
                          "nothing says that an upgrade shut the database down");
}

SingleUserAttachment::~SingleUserAttachment() {
  try {
    end();
  } catch (...) {
    // the failure that ended the upgrade early is the one the caller reports
  }
}

template <typename Work>
auto SingleUserAttachment::inTransaction(Work&& work) {
  if (attachment_ == 0) throw DbError("the upgrade's attachment has ended");
  ISC_STATUS_ARRAY status{};
  isc_tr_handle transaction = 0;
  // Started without parameters: the program's own (read committed, bounded waits).
  if (isc_start_transaction(status, &transaction, 1, &attachment_, 0, nullptr))
    throw DbError(statusText(status));
  const auto rollBack = [&] {
    ISC_STATUS_ARRAY ignored{};
    isc_rollback_transaction(ignored, &transaction);
  };
  try {
    auto result = work(transaction);
    // A commit that fails rolls its transaction back (failed_commits.h).
    if (isc_commit_transaction(status, &transaction)) throw DbError(statusText(status));
    return result;
  } catch (...) {
    if (transaction != 0) rollBack();
    throw;
  }
}

long long SingleUserAttachment::count(const std::string& select) {
  return inTransaction([&](isc_tr_handle& transaction) {
    OutputRow row(1);
    runStatement(attachment_, transaction, select, row, OutputRow::First::WholeNumber);
    return row.firstWholeNumber();
  });
}

std::string SingleUserAttachment::text(const std::string& select) {
  return inTransaction([&](isc_tr_handle& transaction) {
    OutputRow row(1);
    runStatement(attachment_, transaction, select, row, OutputRow::First::Text);
    return row.firstText();
  });
}

void SingleUserAttachment::run(const std::vector<std::string>& statements,
                               const std::function<void()>& afterEach) {
  inTransaction([&](isc_tr_handle& transaction) {
    for (const auto& statement : statements) {
      OutputRow row(1);
      runStatement(attachment_, transaction, statement, row, OutputRow::First::AsDescribed);
      if (afterEach) afterEach();
    }
    return true;
  });
}

void SingleUserAttachment::leave() {
  detach(attachment_);
}

bool SingleUserAttachment::isOnline() const {
  try {
    SingleUserAttachment online(login_, Mode::Online);
    return online.count(SHUTDOWN_MODE) == ONLINE;
  } catch (const DbError&) {
    return false;  // not known: not online
  }
}

void SingleUserAttachment::end() {
  if (attachment_ == 0) return;
  detach(attachment_);
  if (!shutDown_) return;
  ParameterBlock parameters(login_);
  parameters.skipDatabaseTriggers();
  parameters.bringOnline();
  const auto giveUp = Clock::now() + std::chrono::seconds(ONLINE_WAIT_SECONDS);
  for (;;) {
    ISC_STATUS_ARRAY status{};
    isc_db_handle online = attach(login_, parameters, status);
    if (online != 0) {
      detach(online);
      return;
    }
    // Online already: another user's open found the upgrade done in between and brought it online.
    if (status[1] == isc_bad_shutdown_mode && isOnline()) return;
    // Another attachment came in between and holds the one place single-user mode allows: one of this
    // program's opens, which finds the upgrade done and brings the database online itself, or an older
    // program's, which the mark refuses.
    if (status[1] != isc_shutdown || Clock::now() >= giveUp)
      throw DbError(statusText(status), shutDownText(login_.database));
    std::this_thread::sleep_for(randomPause(50, 200));
  }
}

}  // namespace velta::db
