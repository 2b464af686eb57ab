// The data module: the one connection, the shared query object and the transaction slot.
#include "velta_db/database_connection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "bounded_transactions.h"
#include "database_path.h"
#include "failed_commits.h"
#include "file_in_use.h"
#include "installation_settings.h"
#include "prepared_statements.h"
#include "schema_upgrade.h"
#include "single_user.h"
#include "velta_db/data_module.h"
#include "velta_types.h"
#include "version_check.h"

namespace velta::db {
namespace {

// The Qt SQL name of the one connection.
const QString CONNECTION_NAME = QStringLiteral("TEST");

struct DataModule {
  VeltaQuery query{CONNECTION_NAME};
  bool transactionOpen = false;  // the transaction slot
};

std::unique_ptr<DataModule> DataModule1;
bool DatabaseConnected = false;
bool UpgradedOnOpen = false;  // the last open brought the file up to this program's schema

// The installation's folder of the running program, where the settings file lies beside it.
std::filesystem::path programFolder() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : exe.parent_path();
}

void releaseConnection() {
  endStatementReuse();
  DataModule1.reset();
  {
    QSqlDatabase database = QSqlDatabase::database(CONNECTION_NAME, false);
    if (database.isValid()) {
      if (database.isOpen()) database.close();
    }
  }
  if (QSqlDatabase::contains(CONNECTION_NAME)) QSqlDatabase::removeDatabase(CONNECTION_NAME);
  DatabaseConnected = false;
}

void openAndCheck(const std::string& path, const std::string& programVersion, int requiredMajor,
                  int requiredMinor, OpenWaits waits) {
  useBoundedTransactions();
  DataModule1 = std::make_unique<DataModule>();

  // A database on a server cannot be tested as a file here.
  if (!namesServerDatabase(path) && !std::filesystem::exists(std::filesystem::path(path))) {
    throw EFileNotFound("Couldn't find file " + path);
  }

  QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), CONNECTION_NAME);
  if (!database.isValid()) throw DbError("The Firebird driver of Qt SQL (QIBASE) is not installed");
  database.setDatabaseName(QString::fromStdString(path));
  database.setUserName(QStringLiteral("sysdba"));
  database.setPassword(QString::fromStdString(installationSettings(programFolder()).databasePassword));
  // Texts travel as UTF-8; the driver speaks SQL dialect 3 and reads blobs whole.
  database.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
  // A database that another program has to itself is waited for; one that an upgrade which no longer
  // runs left unfinished is taken over and finished before anything is read (its mark refused the
  // connection meanwhile).
  const OpenedDatabase found = openWhenOnline(database, waits);
  if (found == OpenedDatabase::UpgradeUnfinished) UpgradedOnOpen = upgradeSchemaAlone(database, found, waits);
  DatabaseConnected = true;

  auto& query = DataModule1->query;
  query.setSql("select version from version_info;");
  query.open();
  const std::string versionText = query.eof() ? std::string() : query.asString(std::size_t{0});
  query.close();
  checkDatabaseVersion(versionText, requiredMajor, requiredMinor);

  // A database built by an earlier version takes its new identifiers from key_pool and maximum + 1 and
  // leaves names to the program's checks alone; this program needs its identifier sequences and the
  // names the database keeps unique, so it upgrades the file first (or refuses it).
  if (needsSchemaUpgrade(database))
    UpgradedOnOpen = upgradeSchemaAlone(database, OpenedDatabase::Online, waits) || UpgradedOnOpen;
  removeLeftMark(database);
  // New identifiers must follow the stored ones, also where an earlier version's upgrade stopped before
  // it set the sequences.
  setSequencesBehindTheirTables(database);

  const auto program = programVersionNumbers(programVersion, requiredMajor, requiredMinor);

  query.setSql(
      "select minimum_exe_major, minimum_exe_minor, minimum_exe_release, minimum_exe_build from "
      "version_info;");
  query.open();
  std::array<int, 4> minimum{};
  if (!query.eof()) {
    for (std::size_t i = 0; i < 4; ++i) minimum[i] = query.asInteger(i);
  }
  query.close();
  checkProgramVersion(program, minimum);
}

}  // namespace

bool OpenDatabase(const std::string& path, const std::string& programVersion, int requiredMajor,
                  int requiredMinor) {
  return OpenDatabaseWithWaits(path, programVersion, requiredMajor, requiredMinor, OpenWaits::Bounded);
}

bool OpenDatabaseWithWaits(const std::string& path, const std::string& programVersion, int requiredMajor,
                           int requiredMinor, OpenWaits waits) {
  if (DataModule1) CloseDatabase();
  UpgradedOnOpen = false;
  try {
    openAndCheck(path, programVersion, requiredMajor, requiredMinor, waits);
  } catch (const DbError& error) {
    releaseConnection();
    if (fileInUse(error.driverText()))
      throw EFileLocked("Could not connect to database, VELTA may already running");
    throw;
  } catch (...) {
    releaseConnection();
    throw;
  }
  return true;
}

bool IsConnected() {
  return DatabaseConnected;
}

bool SchemaUpgradedOnOpen() {
  return UpgradedOnOpen;
}

bool CloseDatabase() {
  if (!DataModule1 && !DatabaseConnected) return true;
  try {
    if (DataModule1) {
      DataModule1->query.close();
      endStatementReuse();
      if (DataModule1->transactionOpen) {
        QSqlDatabase::database(CONNECTION_NAME, false).rollback();
        DataModule1->transactionOpen = false;
      }
    }
    releaseConnection();
    return true;
  } catch (...) {
    DataModule1.reset();
    DatabaseConnected = false;
    return false;
  }
}

VeltaQuery& SharedQuery() {
  if (!DataModule1 || !DatabaseConnected) throw DbError("no database is open");
  return DataModule1->query;
}

QSqlDatabase Connection() {
  if (!DataModule1 || !DatabaseConnected) throw DbError("no database is open");
  return QSqlDatabase::database(CONNECTION_NAME, false);
}

VeltaQuery NewQuery() {
  if (!DataModule1 || !DatabaseConnected) throw DbError("no database is open");
  return VeltaQuery(CONNECTION_NAME);
}

void BeginTransaction(UndoLog undo) {
  if (!DataModule1 || !DatabaseConnected) throw DbError("no database is open");
  if (DataModule1->transactionOpen) throw DbError("a transaction is already in progress");
  QSqlDatabase database = QSqlDatabase::database(CONNECTION_NAME, false);
  std::optional<WithoutUndoLog> withoutUndoLog;
  if (undo == UndoLog::Off) withoutUndoLog.emplace();
  if (!database.transaction()) throw DbError(database.lastError().text().toStdString());
  DataModule1->transactionOpen = true;
  beginStatementReuse();
}

void CommitTransaction() {
  if (!DataModule1 || !DataModule1->transactionOpen) throw DbError("no transaction is in progress");
  DataModule1->transactionOpen = false;  // the slot is empty whatever the commit says
  endStatementReuse();
  QSqlDatabase database = QSqlDatabase::database(CONNECTION_NAME, false);
  commitOrRaise(database);
}

void RollbackTransaction() {
  if (!DataModule1 || !DataModule1->transactionOpen) return;
  DataModule1->transactionOpen = false;
  endStatementReuse();
  QSqlDatabase database = QSqlDatabase::database(CONNECTION_NAME, false);
  if (!database.rollback()) throw DbError(database.lastError().text().toStdString());
}

bool TransactionInProgress() {
  return DataModule1 && DataModule1->transactionOpen;
}

void AbandonTransaction() {
  try {
    RollbackTransaction();
  } catch (...) {
    // the slot is empty already; the failure that made the caller abandon it is the one that counts
  }
}

}  // namespace velta::db
