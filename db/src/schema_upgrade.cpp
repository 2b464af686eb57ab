// The upgrades of an older database, run from the same scripts that build the delivered file, with the
// database to itself.
#include "schema_upgrade.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <array>
#include <chrono>
#include <optional>

#include "single_user.h"
#include "upgrade_scripts.h"
#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {
namespace {

// One step of the schema: its script, and a count of the system tables that is 0 while the step is
// missing.
struct UpgradeStep {
  const char* script;
  const char* presence;
};

constexpr std::array<UpgradeStep, 3> UPGRADE_STEPS = {{
    {SEQUENCE_UPGRADE_SCRIPT, "select count(*) from rdb$generators where rdb$generator_name = 'AMT_ID_SEQ'"},
    {NAME_COLUMNS_UPGRADE_SCRIPT,
     "select count(*) from rdb$relation_fields where rdb$relation_name = 'AMT' and "
     "rdb$field_name = 'NAME_REPEATED'"},
    {UNIQUE_NAMES_UPGRADE_SCRIPT, "select count(*) from rdb$indices where rdb$index_name = 'UQ_AMT_NAME'"},
}};

// How long an open that met another program steps aside before it looks again [ms]: a random time, so
// that users who opened the file at the same moment do not meet again and again.
constexpr int STEP_ASIDE_MIN_MS = 150;
constexpr int STEP_ASIDE_MAX_MS = 600;

const char* const UPGRADE_NEEDED =
    "This database was built by an earlier version of VELTA and must be upgraded to schema 2.1.1 (new "
    "identifiers from sequences, and names of projects, sites and runs that the database keeps unique, so "
    "that several users can save at once) before it can be used.";

std::string trimmedLine(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

std::string upgradeFailure(const std::string& cause) {
  return std::string(UPGRADE_NEEDED) +
         " The upgrade failed and the step that failed left the database "
         "unchanged:\r\n" +
         readableDatabaseText(cause) +  // a damaged file says so and names gfix
         "\r\nClose every other program that has this database open and open it again, or rebuild it "
         "with this version's database/build_db.sh.";
}

std::string othersOpenText(long long others) {
  const std::string count = std::to_string(others);
  return std::string(UPGRADE_NEEDED) + " The upgrade needs the database to itself, but " +
         (others == 1 ? "1 other program has it open" : count + " other programs have it open") +
         " (an earlier version of VELTA, or another user).\r\nClose the other programs first, then open "
         "the database again. The database is unchanged.";
}

long long firstCount(QSqlDatabase& database, const char* select) {
  QSqlQuery query(database);
  if (!query.exec(QString::fromLatin1(select)) || !query.next())
    throw DbError(query.lastError().text().toStdString());
  return query.value(0).toLongLong();
}

bool stepMissing(QSqlDatabase& database, const UpgradeStep& step) {
  return firstCount(database, step.presence) == 0;
}

// The missing steps, each in one transaction, and then the sequences set from their tables, on an
// attachment that has the database to itself. Nothing when the database could not be taken to itself
// (another program came in meanwhile, or another user's upgrade has begun); otherwise whether any step
// was missing. A step that fails is rolled back and EVersion names its cause. The database is online
// again in every case, or the message says how to bring it online.
std::optional<bool> upgradeInSingleUserMode(const Login& login) {
  std::optional<SingleUserAttachment> alone;
  try {
    alone.emplace(login);
  } catch (const SingleUserRefused&) {
    return std::nullopt;
  }
  bool upgraded = false;
  try {
    for (const auto& step : UPGRADE_STEPS) {
      if (alone->count(step.presence) != 0) continue;
      alone->run(scriptStatements(step.script));
      upgraded = true;
    }
    if (upgraded) alone->run(scriptStatements(SEQUENCE_VALUES_UPGRADE_SCRIPT));
  } catch (const DbError& error) {
    std::string online;
    try {
      alone->end();
    } catch (const DbError& stillShutDown) {
      online = std::string("\r\n") + stillShutDown.what();
    }
    throw EVersion(upgradeFailure(error.driverText()) + online);
  }
  alone->end();  // a database that stays shut down: DbError with the command that brings it online
  return upgraded;
}

}  // namespace

std::vector<std::string> scriptStatements(const std::string& script) {
  std::vector<std::string> statements;
  std::string statement;
  std::size_t start = 0;
  while (start <= script.size()) {
    auto end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    const std::string line = trimmedLine(script.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.rfind("--", 0) == 0) continue;
    if (!statement.empty()) statement += "\n";
    statement += line;
    if (line.back() == ';') {
      statement.pop_back();
      statements.push_back(statement);
      statement.clear();
    }
  }
  if (!trimmedLine(statement).empty()) statements.push_back(statement);
  return statements;
}

bool needsSchemaUpgrade(QSqlDatabase& database) {
  for (const auto& step : UPGRADE_STEPS)
    if (stepMissing(database, step)) return true;
  return false;
}

long long otherAttachments(QSqlDatabase& database) {
  // A statement of its own, so that the monitoring tables are read afresh.
  return firstCount(database,
                    "select count(*) from mon$attachments where mon$attachment_id <> current_connection and "
                    "mon$system_flag = 0");
}

bool upgradeSchemaAlone(QSqlDatabase& database) {
  using Clock = std::chrono::steady_clock;
  const auto giveUp = Clock::now() + std::chrono::seconds(UPGRADE_WAIT_SECONDS);
  const Login login{database.databaseName().toStdString(), database.userName().toStdString(),
                    database.password().toStdString()};
  for (;;) {
    if (!needsSchemaUpgrade(database)) return false;  // another user's open upgraded it meanwhile
    const long long others = otherAttachments(database);
    if (others == 0) {
      // The upgrade's own attachment takes the database to itself, so this one goes first.
      database.close();
      const auto upgraded = upgradeInSingleUserMode(login);
      if (upgraded) {
        openWhenOnline(database);
        return *upgraded;
      }
    } else if (Clock::now() >= giveUp) {
      throw EVersion(othersOpenText(others));
    } else {
      // Closed while it waits, so that another user opening the file at this moment finds it alone.
      database.close();
    }
    pauseBeforeTryingAgain(STEP_ASIDE_MIN_MS, STEP_ASIDE_MAX_MS);
    openWhenOnline(database);
  }
}

}  // namespace velta::db
