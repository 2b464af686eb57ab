// The upgrades of an older database, run from the same scripts that build the delivered file, with the
// database to itself.
#include "schema_upgrade.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <array>
#include <chrono>
#include <optional>
#include <thread>

#include "single_user.h"
#include "upgrade_guard.h"
#include "upgrade_scripts.h"
#include "velta_db/velta_query.h"
#include "velta_types.h"
#include "wait_notice.h"

namespace velta::db {
namespace {

// One step of the schema: its script, a select that gives 1 once the database holds the step and 0
// while it is missing, and whether it changes the structure of the database (guarded on the embedded
// engine: upgrade_guard.h).
struct UpgradeStep {
  const char* script;
  const char* done;
  bool structural;
};

// Done once the unique indexes exist: filling their columns runs again until then.
constexpr const char* UNIQUE_NAMES_DONE =
    "select count(*) from rdb$indices where rdb$index_name = 'UQ_AMT_NAME'";

constexpr std::array<UpgradeStep, 6> SCHEMA_STEPS = {{
    // The ten sequences come in one transaction: all of them, or the step is missing.
    {SEQUENCES_UPGRADE_SCRIPT,
     "select count(*) / 10 from rdb$generators where rdb$generator_name in ('PROJECT_ID_SEQ', 'AMT_ID_SEQ', "
     "'SITE_ID_SEQ', 'SITE_CODE_SEQ', 'COMPARTMENT_ID_SEQ', 'POP_GRID_ID_SEQ', 'AGRIMO_GRID_ID_SEQ', "
     "'SECTOR_SET_ID_SEQ', 'DISTANCE_SET_ID_SEQ', 'MET_ID_SEQ')",
     true},
    // Done once key_pool is no table: a view, or (between this step and the next) nothing.
    {KEY_POOL_TABLE_UPGRADE_SCRIPT,
     "select count(*) from rdb$database where not exists (select 1 from rdb$relations where "
     "rdb$relation_name = 'KEY_POOL' and rdb$view_blr is null)",
     true},
    {KEY_POOL_VIEW_UPGRADE_SCRIPT,
     "select count(*) from rdb$relations where rdb$relation_name = 'KEY_POOL' and rdb$view_blr is not null",
     true},
    {NAME_COLUMNS_UPGRADE_SCRIPT,
     "select count(*) from rdb$relation_fields where rdb$relation_name = 'AMT' and "
     "rdb$field_name = 'NAME_REPEATED'",
     true},
    {NAME_MARKS_UPGRADE_SCRIPT, UNIQUE_NAMES_DONE, false},
    {UNIQUE_NAMES_UPGRADE_SCRIPT, UNIQUE_NAMES_DONE, true},
}};

// 1 while the last step (SEQUENCE_VALUES_UPGRADE_SCRIPT) has something to do: a sequence stands behind
// the highest identifier its table holds, or the schema version does not yet name 2.1.1. Every open asks,
// so each table is asked for a row above its sequence, which its primary key finds at once.
constexpr const char* SEQUENCES_BEHIND =
    "select count(*) from rdb$database where exists (select 1 from version_info where version = '2.1.0')"
    " or exists (select 1 from projects where project_id > gen_id(project_id_seq, 0))"
    " or exists (select 1 from amt where amt_id > gen_id(amt_id_seq, 0))"
    " or exists (select 1 from sites where site_id > gen_id(site_id_seq, 0))"
    " or exists (select 1 from sites where trim(code) similar to 'X[0-9][0-9]'"
    " and cast(substring(trim(code) from 2) as integer) + 1 > gen_id(site_code_seq, 0))"
    " or exists (select 1 from marine_compartment where compartment_id > gen_id(compartment_id_seq, 0))"
    " or exists (select 1 from pop_grids where pop_grid_id > gen_id(pop_grid_id_seq, 0))"
    " or exists (select 1 from agrimo_grids where grid_id > gen_id(agrimo_grid_id_seq, 0))"
    " or exists (select 1 from pop_grid_sector_sets where sector_set_id > gen_id(sector_set_id_seq, 0))"
    " or exists (select 1 from pop_grid_distance_sets where distance_set_id > gen_id(distance_set_id_seq, 0))"
    " or exists (select 1 from met_data_files where met_id > gen_id(met_id_seq, 0))";

// How long an open that met another program steps aside before it looks again [ms]: a random time, so
// that users who opened the file at the same moment do not meet again and again.
constexpr int STEP_ASIDE_MIN_MS = 150;
constexpr int STEP_ASIDE_MAX_MS = 600;

const char* const UPGRADING_TEXT =
    "VELTA is upgrading this database to schema 2.1.1, which this version needs before the database can "
    "be used. This is done once; please wait.";

const char* const OTHERS_OPEN_WAIT_TEXT =
    "This database must be upgraded to schema 2.1.1 before it can be used, and the upgrade needs the "
    "database to itself: waiting for the other programs that have it open to close it.";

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

// Whether the database lacks a step or has a sequence behind its table.
bool workLeft(SingleUserAttachment& alone) {
  for (const auto& step : SCHEMA_STEPS)
    if (alone.count(step.done) == 0) return true;
  return alone.count(SEQUENCES_BEHIND) != 0;  // the sequences exist once no step is missing
}

// The missing steps, each in one transaction, and then the sequences set from their tables, on an
// attachment that has the database to itself (shutting it down, or taking over a database that an
// upgrade no longer running left shut down), guarded on the embedded engine (upgrade_guard.h). Nothing
// when the database could not be had alone (another program came in meanwhile, or another user's upgrade
// has begun); otherwise whether any step ran. A step that fails is rolled back and EVersion names its
// cause. The database is online again in every case, or the message says how to bring it online. An
// upgrade that lasts shows a window that says so.
std::optional<bool> upgradeInSingleUserMode(const Login& login, SingleUserAttachment::Mode mode) {
  UpgradeAttachment alone(login);
  if (!alone.attach(mode)) return std::nullopt;
  ui::WaitNotice window(QStringLiteral("Upgrading the database"), QString::fromLatin1(UPGRADING_TEXT),
                        ui::WaitNotice::Cancel::NotOffered,
                        std::chrono::milliseconds(UPGRADE_WINDOW_AFTER_MS));
  const auto answerEvents = [&window] { window.poll(); };
  const auto file = guardedFile(login.database);
  bool upgraded = false;
  bool frozen = false;
  bool forcedWrites = true;
  try {
    if (file && !undoLeftGuard(alone, *file)) return std::nullopt;
    if (file && workLeft(*alone)) {
      const Freeze freezing = freeze(alone, *file, forcedWrites);
      if (freezing == Freeze::Lost) return std::nullopt;
      frozen = freezing == Freeze::Frozen;
    }
    for (const auto& step : SCHEMA_STEPS) {
      if (alone->count(step.done) != 0) continue;
      alone->run(scriptStatements(step.script), answerEvents);
      upgraded = true;
    }
    if (alone->count(SEQUENCES_BEHIND) != 0) {
      alone->run(scriptStatements(SEQUENCE_VALUES_UPGRADE_SCRIPT), answerEvents);
      upgraded = true;
    }
    if (frozen) {
      frozen = false;
      // Taken meanwhile by another program's open, which ends the guard and brings the database online.
      if (!unfreeze(alone, *file, forcedWrites)) return upgraded;
    }
  } catch (const DbError& error) {
    std::string online;
    try {
      // A step that failed was rolled back: the steps before it are merged, so that no program works on a
      // frozen database whose changes the next upgrade would throw away.
      if (frozen && !unfreeze(alone, *file, forcedWrites)) throw EVersion(upgradeFailure(error.driverText()));
      alone->end();
    } catch (const DbError& notEnded) {
      // Left shut down: a database still frozen must not take other programs' work, which the next
      // upgrade would throw away with the frozen changes.
      alone.leave();
      online = std::string("\r\n") + notEnded.what();
    }
    throw EVersion(upgradeFailure(error.driverText()) + online);
  }
  alone->end();  // a database that stays shut down: DbError with the command that brings it online
  return upgraded;
}

}  // namespace

std::vector<std::string> scriptStatements(const std::string& script) {
  static const std::string SET_TERM = "SET TERM ";
  std::vector<std::string> statements;
  std::string statement;
  std::string terminator = ";";
  std::size_t start = 0;
  while (start <= script.size()) {
    auto end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    const std::string line = trimmedLine(script.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.rfind("--", 0) == 0) continue;
    if (statement.empty() && line.rfind(SET_TERM, 0) == 0) {
      // "SET TERM ^ ;": the interactive tool's command for the terminator that follows it.
      const auto to = line.find(' ', SET_TERM.size());
      terminator = line.substr(SET_TERM.size(), to - SET_TERM.size());
      continue;
    }
    if (!statement.empty()) statement += "\n";
    statement += line;
    if (line.size() >= terminator.size() &&
        line.compare(line.size() - terminator.size(), terminator.size(), terminator) == 0) {
      statement.resize(statement.size() - terminator.size());
      statements.push_back(statement);
      statement.clear();
    }
  }
  if (!trimmedLine(statement).empty()) statements.push_back(statement);
  return statements;
}

bool needsSchemaUpgrade(QSqlDatabase& database) {
  for (const auto& step : SCHEMA_STEPS)
    if (firstCount(database, step.done) == 0) return true;
  return false;
}

long long otherAttachments(QSqlDatabase& database) {
  // A statement of its own, so that the monitoring tables are read afresh.
  return firstCount(database,
                    "select count(*) from mon$attachments where mon$attachment_id <> current_connection and "
                    "mon$system_flag = 0");
}

bool upgradeSchemaAlone(QSqlDatabase& database, OpenedDatabase found) {
  using Clock = std::chrono::steady_clock;
  const auto giveUp = Clock::now() + std::chrono::seconds(UPGRADE_WAIT_SECONDS);
  const Login login{database.databaseName().toStdString(), database.userName().toStdString(),
                    database.password().toStdString()};
  std::optional<ui::WaitNotice> waiting;
  bool ranStep = false;
  for (;;) {
    // Left shut down with nobody else attached: the upgrade that shut it down no longer runs, so this open
    // takes the database over and finishes it.
    const bool takeOver = found == OpenedDatabase::LeftShutDown;
    // Done, or another user's open upgraded it.
    if (!takeOver && !needsSchemaUpgrade(database)) return ranStep;
    const long long others = takeOver ? 0 : otherAttachments(database);
    // Closed either way: the upgrade's own attachment must be the only one, and while this open waits
    // another user opening the file at this moment must find it alone.
    database.close();
    if (others == 0) {
      const auto mode =
          takeOver ? SingleUserAttachment::Mode::TakeOver : SingleUserAttachment::Mode::ShutDown;
      if (const auto pass = upgradeInSingleUserMode(login, mode)) {
        ranStep = ranStep || *pass;
        found = openWhenOnline(database);
        continue;
      }
    } else {
      if (Clock::now() >= giveUp) throw EVersion(othersOpenText(others));
      if (!waiting)
        waiting.emplace(QStringLiteral("VELTA"), QString::fromLatin1(OTHERS_OPEN_WAIT_TEXT),
                        ui::WaitNotice::Cancel::Offered, std::chrono::milliseconds(UPGRADE_WINDOW_AFTER_MS));
      if (!waiting->poll()) throw EVersion(othersOpenText(others));
    }
    // A cancel during the pause is answered on the next round, with the count read again.
    const auto pause = randomPause(STEP_ASIDE_MIN_MS, STEP_ASIDE_MAX_MS);
    if (waiting)
      waiting->waitFor(pause);
    else
      std::this_thread::sleep_for(pause);
    found = openWhenOnline(database);
  }
}

void setSequencesBehindTheirTables(QSqlDatabase& database) {
  if (firstCount(database, SEQUENCES_BEHIND) == 0) return;
  if (!database.transaction()) throw DbError(database.lastError().text().toStdString());
  for (const auto& statement : scriptStatements(SEQUENCE_VALUES_UPGRADE_SCRIPT)) {
    QSqlQuery query(database);
    // A select moves its sequence as its row is fetched.
    if (!query.exec(QString::fromStdString(statement)) || (query.isSelect() && !query.next())) {
      const std::string message = query.lastError().text().toStdString();
      database.rollback();
      throw DbError(message);
    }
  }
  if (!database.commit()) {
    const std::string message = database.lastError().text().toStdString();
    database.rollback();
    throw DbError(message);
  }
}

}  // namespace velta::db
