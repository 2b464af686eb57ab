// The upgrades of an older database, run from the same scripts that build the delivered file, with the
// database to itself.
#include "schema_upgrade.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "failed_commits.h"
#include "single_user.h"
#include "upgrade_guard.h"
#include "upgrade_mark.h"
#include "upgrade_scripts.h"
#include "user_messages.h"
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

// What the user reads when the upgrade stopped: what happened, the state the database is in and what to
// do.
std::string upgradeFailure(const std::string& what, const std::string& state) {
  return std::string(UPGRADE_NEEDED) + " " + what + "\r\n" + state;
}

// The engine's text of a failure, as the user can act on it (a damaged file says so and names gfix).
std::string cause(const DbError& error) {
  return readableDatabaseText(error.driverText());
}

const char* const LEFT_AS_IT_WAS =
    "The database was left as it was before the upgrade, and is online: an earlier version can still use "
    "it. Mend the cause (free room on the disk, if it is full) and open the database again to upgrade it.";

const char* const STEPS_BEFORE_KEPT =
    "The step that failed was undone and the database is online; the steps before it are kept, and the "
    "next open of this version goes on from there. Mend the cause and open the database again.";

const char* const LEFT_UNFINISHED =
    "The database is left shut down with the upgrade unfinished, as a program stopped during its upgrade "
    "leaves it: the next open of this version undoes the unfinished upgrade and upgrades it again. Mend the "
    "cause (free room on the disk) and open the database again; if that fails too, use a backup copy of "
    "the database.";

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

// An upgrade of as many runs as this takes about a second [runs]: its window shows at once.
constexpr long long RUNS_OF_A_LONG_UPGRADE = 20000;

// The database, online, made ready to be shut down by the upgrade, through an attachment beside any others.
// False when the database is not online any more (another user's upgrade has it); GuardRefused, before
// anything is changed, when the upgrade could not guard itself (databaseFile: on the embedded engine).
bool readyToShutDown(UpgradeAttachment& alone, const std::optional<std::string>& databaseFile) {
  if (!alone.attach(SingleUserAttachment::Mode::Online)) return false;
  if (alone->count(SHUTDOWN_MODE) != 0) {
    alone.leave();
    return false;
  }
  if (databaseFile) {
    refuseAnotherFreeze(*alone, *databaseFile);
    if (!thawLeftOnline(alone, *databaseFile)) return false;
  }
  alone.leave();
  return true;
}

// What the user reads when an open found the mark of an upgrade on an online database that needs no
// upgrade, and removed it.
const char* const MARK_REMOVED_TEXT =
    "This database still carried the mark of an interrupted VELTA upgrade (UPGRADE_UNDER_WAY), with the "
    "database online and upgraded; the mark was removed, and nothing else was changed.";

// What the user reads when the mark of an upgrade could not be removed from an online database.
std::string markLeftText(const DbError& error) {
  return "The mark of VELTA's upgrade (UPGRADE_UNDER_WAY) could not be removed from the database:\r\n" +
         cause(error) +
         "\r\nThe database is online; there the mark turns nobody away, and the next open of this version "
         "removes it.";
}

// The mark removed from the online database, through an attachment of its own (which rolls back all of
// a removal that fails, also at its commit); a failure is told, and the next open removes it. True when
// this call removed a mark; nothing to do when another user's open removed it meanwhile.
bool removeMark(const Login& login, const std::optional<std::string>& file) {
  try {
    UpgradeAttachment online(login, file);
    // Not online (another program took the database over from the upgrade): the mark stays with it.
    if (!online.attach(SingleUserAttachment::Mode::Online) || online->count(SHUTDOWN_MODE) != 0 ||
        online->count(MARK_PRESENT) == 0)
      return false;
    try {
      online->run(dropMarkStatements());
      return true;
    } catch (const DbError&) {
      if (online->count(MARK_PRESENT) != 0) throw;
    }
  } catch (const DbError& error) {
    ui::userMessages().showWarning(QString::fromStdString(markLeftText(error)));
  }
  return false;
}

// The steps that are missing, each in one transaction, and then the sequences set from their tables.
bool runMissingSteps(UpgradeAttachment& alone, ui::WaitNotice& window) {
  const auto answerEvents = [&window] { window.poll(); };
  bool ran = false;
  for (const auto& step : SCHEMA_STEPS) {
    if (alone->count(step.done) != 0) continue;
    answerEvents();
    alone->run(scriptStatements(step.script), answerEvents);
    ran = true;
  }
  if (alone->count(SEQUENCES_BEHIND) != 0) {
    answerEvents();
    alone->run(scriptStatements(SEQUENCE_VALUES_UPGRADE_SCRIPT), answerEvents);
    ran = true;
  }
  return ran;
}

const char* const LEFT_MARKED =
    "The database is left shut down by the upgrade, with its mark: the next open of this version takes it "
    "over, finishes or undoes the upgrade and brings it online. Mend the cause (free room on the disk, if it "
    "is full) and open the database again.";

// What the user reads when the guard could not be ended once every step was done, as the upgrade leaves
// the database: shut down with its mark, and the changes still in the difference file (the merge cut
// short, or not begun: the upgrade lost its attachment before it), or written into the database.
std::string guardLeftText(const std::string& file, const DbError& error) {
  const std::string changes = differenceFileOf(file);
  if (!std::filesystem::exists(changes))
    return upgradeFailure(
        "Every step of the upgrade was done and written into the database, but the database's settings "
        "could not be given back:\r\n" +
            cause(error),
        LEFT_MARKED);
  return upgradeFailure(
      "Every step of the upgrade was done, but writing its changes into the database failed:\r\n" +
          cause(error),
      "The database is left shut down by the upgrade, with its mark, and its changes in " + changes +
          " beside it; do not move or delete that file. Free room on the disk and open the database again "
          "with this version, which finishes writing them, or throws them away and upgrades the database "
          "again where the writing had not begun.");
}

// The upgrade's end, whatever it did: while the database is still shut down the mark stops saying that
// the upgrade shut it down (so that no shutdown of its administrator's is ever taken for the upgrade's)
// and turns programs away only for the moment it takes to bring the database online; then the database
// comes online and the mark goes. what: the failure that ends the upgrade ("" when it
// succeeded). When the mark cannot be changed the database stays shut down by the upgrade, and EVersion
// says so; so it does when a failure came after the upgrade had lost its attachment (left to work on the
// file, and refused when it attached again), which leaves the database shut down by the upgrade with its
// mark, for the next open to take over.
void endUpgrade(UpgradeAttachment& alone, const Login& login, const std::optional<std::string>& file,
                const std::string& what) {
  if (!alone.attached() && !what.empty())
    throw EVersion(upgradeFailure(what +
                                      "\r\nThe upgrade had lost its attachment to the database (another "
                                      "program took the database over, or the engine refused to attach the "
                                      "upgrade again), so it could not bring the database online.",
                                  LEFT_MARKED));
  if (alone.attached()) {
    try {
      alone->run(comingOnlineStatements(alone->text(COMING_ONLINE_DEADLINE)));
    } catch (const DbError& error) {
      alone.leave();
      throw EVersion(upgradeFailure((what.empty() ? "Every step of the upgrade was done, but its mark"
                                                  : what + "\r\nThe upgrade's mark") +
                                        " could not be changed before the database came online:\r\n" +
                                        cause(error),
                                    LEFT_MARKED));
    }
  }
  alone.end();  // a database that stays shut down: DbError with the command that brings it online
  removeMark(login, file);
}

std::string guardRefusedText(const GuardRefused& refused) {
  return "The upgrade holds its changes in a file of its own beside the database until every step is done, "
         "and it could not: " +
         std::string(refused.what()) + ".";
}

// A failure while the database is frozen: the upgrade's changes thrown away, so that the database is as
// it was before the upgrade, and brought online; EVersion says what happened and in which state the
// database is.
[[noreturn]] void throwAway(UpgradeAttachment& alone, const Login& login, const std::string& file,
                            const Guard& guard, const std::string& what) {
  try {
    if (!discard(alone, file, guard)) {
      alone.leave();
      throw EVersion(upgradeFailure(
          what + "\r\nIts changes could not be thrown away: another program had the database file open.",
          LEFT_UNFINISHED));
    }
  } catch (const DbError& error) {
    alone.leave();
    throw EVersion(upgradeFailure(what + "\r\nIts changes could not be thrown away:\r\n" + cause(error),
                                  LEFT_UNFINISHED));
  }
  endUpgrade(alone, login, file, what);
  throw EVersion(upgradeFailure(what, "Its changes were thrown away. " + std::string(LEFT_AS_IT_WAS)));
}

// The database to this open alone: an upgrade left unfinished taken over (a frozen one online shut down
// first), or an online database shut down and marked as the upgrade's at once. False when another program
// has it open or to itself, or its administrator shut it down (or nothing tells the shutdown from his).
bool attachAlone(UpgradeAttachment& alone, OpenedDatabase found, const std::optional<std::string>& file) {
  if (found == OpenedDatabase::UpgradeUnfinished) {
    if (alone.attach(SingleUserAttachment::Mode::TakeOver)) return true;
    if (alone.refusal() != SingleUserRefused::Reason::Online) return false;
  }
  if (!readyToShutDown(alone, file)) return false;
  if (!alone.attach(SingleUserAttachment::Mode::ShutDown)) return false;
  // Until this commits, a kill leaves a shutdown that nothing tells from its administrator's.
  try {
    alone->run(markShutDownStatements());
  } catch (const DbError& error) {
    alone.end();  // nothing says the upgrade shut it down: online again, as it was
    throw EVersion(upgradeFailure("The upgrade failed:\r\n" + cause(error), LEFT_AS_IT_WAS));
  }
  return true;
}

// The missing steps with the database to this open alone (single_user.h), guarded on the embedded engine
// (upgrade_guard.h). Nothing when the database could not be had alone (another program came in
// meanwhile, another user's upgrade has begun, or its administrator shut it down); otherwise whether any
// step ran. A failure raises EVersion saying what happened, the state the database is left in and what to
// do: thrown away on the embedded engine (the database as it was before the upgrade), or, on a server,
// the failed step rolled back and the steps before it kept. The database is online again afterwards, but
// where the message says otherwise. An upgrade that lasts shows a window that says so.
std::optional<bool> upgradeInSingleUserMode(const Login& login, OpenedDatabase found) {
  const auto file = guardedFile(login.database);
  UpgradeAttachment alone(login, file);
  try {
    if (!attachAlone(alone, found, file)) return std::nullopt;
  } catch (const GuardRefused& refused) {
    throw EVersion(upgradeFailure(guardRefusedText(refused), LEFT_AS_IT_WAS));
  }
  bool upgraded = false;
  try {
    if (file && !undoLeftGuard(alone, *file)) return std::nullopt;
  } catch (const DbError& error) {
    alone.leave();
    throw EVersion(
        upgradeFailure("An earlier upgrade of it was interrupted, and it could not be finished or "
                       "undone:\r\n" +
                           cause(error),
                       LEFT_UNFINISHED));
  }
  std::optional<Guard> guard;
  std::optional<ui::WaitNotice> window;
  try {
    if (workLeft(*alone)) {
      const bool manyRuns = alone->count("select count(*) from amt") >= RUNS_OF_A_LONG_UPGRADE;
      window.emplace(QStringLiteral("Upgrading the database"), QString::fromLatin1(UPGRADING_TEXT),
                     ui::WaitNotice::Cancel::NotOffered,
                     std::chrono::milliseconds(manyRuns ? 0 : UPGRADE_WINDOW_AFTER_MS));
      window->poll();
      if (file) {
        guard = freeze(alone, *file);
        if (!guard) return std::nullopt;
      }
      upgraded = runMissingSteps(alone, *window);
      window->poll();
    }
  } catch (const GuardRefused& refused) {
    endUpgrade(alone, login, file, guardRefusedText(refused));
    throw EVersion(upgradeFailure(guardRefusedText(refused), LEFT_AS_IT_WAS));
  } catch (const DbError& error) {
    const std::string what = "The upgrade failed:\r\n" + cause(error);
    if (guard) throwAway(alone, login, *file, *guard, what);
    endUpgrade(alone, login, file, what);
    throw EVersion(upgradeFailure(what, file ? LEFT_AS_IT_WAS : STEPS_BEFORE_KEPT));
  }
  if (guard) {
    try {
      // Taken meanwhile by another program's open, which ends the guard and brings the database online.
      if (!unfreeze(alone, *file, *guard)) return upgraded;
    } catch (const GuardRefused& noRoom) {
      throwAway(alone, login, *file, *guard,
                "Every step of the upgrade was done, but " + std::string(noRoom.what()) + ".");
    } catch (const DbError& error) {
      alone.leave();
      throw EVersion(guardLeftText(*file, error));
    }
  }
  endUpgrade(alone, login, file, "");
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

bool upgradeSchemaAlone(QSqlDatabase& database, OpenedDatabase found, OpenWaits waits) {
  const auto start = std::chrono::steady_clock::now();
  const Login login = loginOf(database);
  std::optional<ui::WaitNotice> waiting;
  const auto wait = [&](const char* text) {
    if (!waiting)
      waiting.emplace(QStringLiteral("VELTA"), QString::fromLatin1(text), ui::WaitNotice::Cancel::Offered,
                      std::chrono::milliseconds(UPGRADE_WINDOW_AFTER_MS));
    return waiting->poll();
  };
  bool ranStep = false;
  for (;;) {
    long long others = 0;
    if (found == OpenedDatabase::Online) {
      // Done, or another user's open upgraded it.
      if (!needsSchemaUpgrade(database)) return ranStep;
      others = otherAttachments(database);
      // Closed either way: the upgrade's own attachment must be the only one, and while this open waits
      // another user opening the file at this moment must find it alone.
      database.close();
    }
    if (others != 0) {
      if (waitedOut(waits, start, UPGRADE_WAIT_SECONDS) || !wait(OTHERS_OPEN_WAIT_TEXT))
        throw EVersion(othersOpenText(others));
    } else if (const auto pass = upgradeInSingleUserMode(login, found)) {
      ranStep = ranStep || *pass;
      found = openWhenOnline(database, waits);
      continue;
    } else if (found == OpenedDatabase::UpgradeUnfinished) {
      // Another program keeps it to itself, or its administrator shut it down meanwhile.
      if (waitedOut(waits, start, SHUTDOWN_WAIT_SECONDS)) throw DbError(shutDownTextAsFound(login));
      if (!wait(HELD_TEXT)) throw EVersion(WAIT_CANCELLED_TEXT);
    }
    // A cancel during the pause is answered on the next round.
    const auto pause = randomPause(STEP_ASIDE_MIN_MS, STEP_ASIDE_MAX_MS);
    if (waiting)
      waiting->waitFor(pause);
    else
      std::this_thread::sleep_for(pause);
    found = openWhenOnline(database, waits);
  }
}

void removeLeftMark(QSqlDatabase& database) {
  if (firstCount(database, MARK_PRESENT) == 0) return;
  const Login login = loginOf(database);
  if (removeMark(login, guardedFile(login.database)))
    ui::userMessages().showInformation(QString::fromLatin1(MARK_REMOVED_TEXT));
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
  commitOrRaise(database);
}

}  // namespace velta::db
