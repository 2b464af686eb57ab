// Several users on one Firebird server at once: separate processes saving plume runs, adding sites and
// creating projects through the real database layer never collide and leave a sound database; a Save that
// meets a row another user's transaction holds gives up after the lock time-out, with the message, and
// stores nothing. Users storing one name at the same moment: one is stored, the others are told. A Save
// while another user deletes its project. An earlier database opened by several users at once, with an
// earlier program still holding it, and with an earlier program attaching during the upgrade. A repeated
// name renamed while another user stores the new name.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "database_fixture.h"
#include "test_server.h"
#include "velta_db/database_connection.h"
#include "velta_db/save_conflict.h"
#include "velta_types.h"
#include "wait_windows.h"

namespace velta::db::testing {
namespace {

using SharedServer = ServerSuite<>;

// The second word of every output line that begins with word.
std::vector<QString> column(const SaverOutcome& outcome, const QString& word, int index = 1) {
  std::vector<QString> values;
  for (const auto& line : outcome.lines) {
    const auto parts = line.split(QLatin1Char(' '));
    if (parts.size() > index && parts[0] == word) values.push_back(parts[index]);
  }
  return values;
}

TEST_F(SharedServer, UsersSavingAtOnceNeverCollideAndLeaveASoundDatabase) {
  constexpr int USERS = 4, RUNS = 50, SITES = 5, PROJECTS = 5;
  std::vector<std::unique_ptr<QProcess>> savers;
  for (int u = 1; u <= USERS; ++u) {
    const QString tag = QStringLiteral("user%1").arg(u);
    savers.emplace_back(server->startSaver({QStringLiteral("runs"), QString::number(RUNS), tag}));
    savers.emplace_back(server->startSaver({QStringLiteral("sites"), QString::number(SITES), tag}));
    savers.emplace_back(server->startSaver({QStringLiteral("projects"), QString::number(PROJECTS), tag}));
  }
  std::vector<QString> runs, sites, codes, projects;
  for (auto& saver : savers) {
    const auto outcome = TestServer::finish(*saver);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.lines.join(QLatin1Char('\n')).toStdString();
    for (const auto& id : column(outcome, QStringLiteral("run"))) runs.push_back(id);
    for (const auto& id : column(outcome, QStringLiteral("site"))) sites.push_back(id);
    for (const auto& code : column(outcome, QStringLiteral("site"), 2)) codes.push_back(code);
    for (const auto& id : column(outcome, QStringLiteral("project"))) projects.push_back(id);
  }
  // Every save committed, and no identifier or site code handed out twice.
  EXPECT_EQ(runs.size(), std::size_t{USERS * RUNS});
  EXPECT_EQ(std::set<QString>(runs.begin(), runs.end()).size(), runs.size());
  EXPECT_EQ(sites.size(), std::size_t{USERS * SITES});
  EXPECT_EQ(std::set<QString>(sites.begin(), sites.end()).size(), sites.size());
  EXPECT_EQ(std::set<QString>(codes.begin(), codes.end()).size(), codes.size());
  EXPECT_EQ(projects.size(), std::size_t{USERS * PROJECTS});
  EXPECT_EQ(std::set<QString>(projects.begin(), projects.end()).size(), projects.size());

  // What the database holds agrees: every run whole (family row, project, result text), every site with
  // its placeholder grid, and key_pool showing the last identifiers handed out.
  EXPECT_EQ(server->count("select count(*) from amt where name like 'user% run %'"), USERS * RUNS);
  EXPECT_EQ(server->count("select count(*) from amt a where a.name like 'user% run %' and ("
                          " not exists (select 1 from virev_amt v where v.amt_id = a.amt_id) or"
                          " not exists (select 1 from amt_projects p where p.amt_id = a.amt_id) or"
                          " not exists (select 1 from amt_output o where o.amt_id = a.amt_id))"),
            0);
  EXPECT_EQ(server->count(
                "select count(*) from sites s where s.name like 'user% site %' and"
                " exists (select 1 from pop_grids g where g.site_id = s.site_id and g.user_supplied = 2)"),
            USERS * SITES);
  EXPECT_EQ(server->count("select count(distinct code) from sites where name like 'user% site %'"),
            USERS * SITES);
  EXPECT_EQ(server->count("select count(*) from projects where name like 'user% project %'"),
            USERS * PROJECTS);
  EXPECT_EQ(server->count("select count(*) from key_pool where amt_id = (select max(amt_id) from amt)"), 1);
  EXPECT_EQ(server->count(
                "select count(*) from key_pool where project_id = (select max(project_id) from projects)"),
            1);

  const auto [exitCode, output] = server->validate();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(output, "");
}

TEST_F(SharedServer, ASaveMeetingARowAnotherUserHoldsGivesUpWithTheMessageAndStoresNothing) {
  const QString holderName = QStringLiteral("holder");
  {
    QSqlDatabase holder = server->connect(holderName);
    QSqlQuery setup(holder);
    ASSERT_TRUE(setup.exec(QStringLiteral(
        "insert into projects (project_id, name, description) values (next value for project_id_seq, "
        "'held project', 'as it was')")));
    // Another user's transaction holds the project's row while the Save runs.
    ASSERT_TRUE(holder.transaction());
    QSqlQuery hold(holder);
    ASSERT_TRUE(hold.exec(
        QStringLiteral("update projects set description = 'being changed' where name = 'held project'")));
    const long long project = server->count("select project_id from projects where name = 'held project'");

    std::unique_ptr<QProcess> saver(
        server->startSaver({QStringLiteral("describe"), QString::number(project), QStringLiteral("mine")}));
    const auto outcome = TestServer::finish(*saver);
    holder.rollback();

    ASSERT_EQ(outcome.exitCode, 2) << outcome.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(outcome.lines.isEmpty());
    EXPECT_TRUE(
        outcome.lines.last().startsWith(QStringLiteral("failed Another user is saving to this database;")))
        << outcome.lines.last().toStdString();
    EXPECT_TRUE(outcome.lines.last().contains(QStringLiteral("update conflicts with concurrent update")))
        << outcome.lines.last().toStdString();
    // It waited for the other user (the lock time-out, twice: the Save is tried once more) and then gave up
    // while the other user still held the row. The engine looks at waiting locks once a second, so a wait
    // can end up to a second before its time-out.
    EXPECT_GE(outcome.seconds, 2.0 * (LOCK_TIMEOUT_SECONDS - 1.0));
  }
  QSqlDatabase::removeDatabase(holderName);
  EXPECT_EQ(server->count(
                "select count(*) from projects where name = 'held project' and description = 'as it was'"),
            1);
}

// A start a little ahead, so that users started one after another (each opening the database first) act
// at the same moment.
long long startAhead() {
  return QDateTime::currentMSecsSinceEpoch() + 3000;
}

QString joined(const SaverOutcome& outcome) {
  return outcome.lines.join(QLatin1Char('\n'));
}

TEST_F(SharedServer, OneNameStoredByFourUsersAtOnceIsStoredOnceAndTheOthersAreTold) {
  constexpr int USERS = 4;
  const QString holderName = QStringLiteral("names project");
  {
    QSqlDatabase connection = server->connect(holderName);
    QSqlQuery setup(connection);
    ASSERT_TRUE(setup.exec(QStringLiteral(
        "insert into projects (project_id, name) values (next value for project_id_seq, 'names')")));
  }
  QSqlDatabase::removeDatabase(holderName);
  const QString project =
      QString::number(server->count("select project_id from projects where name = 'names'"));
  struct Kind {
    const char* mode;
    QStringList extra;       // arguments after the tag
    const char* stored;      // first word of the line of a stored item
    const char* told;        // what the others print
    const char* countNamed;  // the rows of that name (upper-cased) in the database
  };
  const std::vector<Kind> kinds = {
      {"projects",
       {},
       "project",
       "failed project not created",
       "select count(*) from projects where upper(name) = 'SAME PROJECT 1'"},
      {"sites",
       {},
       "site",
       "failed site not stored: Error, name already used",
       "select count(*) from sites where upper(name) = 'SAME SITE 1'"},
      {"runs",
       {project},
       "run",
       "failed run not stored: A run with this name already exists.",
       "select count(*) from amt where upper(name) = 'SAME RUN 1' and amt_type_id = 2"},
  };
  // The same name in four spellings: the database compares them upper-cased, as the program does.
  const QStringList tags = {"same", "SAME", "Same", "sAmE"};
  const long long at = startAhead();
  std::vector<std::vector<std::unique_ptr<QProcess>>> savers(kinds.size());
  for (std::size_t k = 0; k < kinds.size(); ++k)
    for (int u = 0; u < USERS; ++u)
      savers[k].emplace_back(server->startSaver(
          QStringList{kinds[k].mode, QStringLiteral("1"), tags[u]} + kinds[k].extra, {{}, at}));
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    SCOPED_TRACE(kinds[k].mode);
    int stored = 0, told = 0;
    for (auto& saver : savers[k]) {
      const auto outcome = TestServer::finish(*saver);
      ASSERT_FALSE(outcome.lines.isEmpty()) << outcome.exitCode;
      if (outcome.exitCode == 0 && outcome.lines.first().startsWith(QLatin1String(kinds[k].stored) + ' ')) {
        ++stored;
      } else {
        EXPECT_EQ(outcome.exitCode, 2) << joined(outcome).toStdString();
        // A loaded machine may keep the first user's Save open longer than a lock wait, twice: then the
        // other is told to try again, and stores nothing either.
        const QString& last = outcome.lines.last();
        EXPECT_TRUE(last.startsWith(QLatin1String(kinds[k].told)) ||
                    last.startsWith(QStringLiteral("failed Another user is saving to this database;")))
            << last.toStdString();
        ++told;
      }
    }
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(told, USERS - 1);
    EXPECT_EQ(server->count(kinds[k].countNamed), 1);
  }
  // Nothing of the refused runs remains (their family rows and project rows went with them).
  EXPECT_EQ(server->count("select count(*) from virev_amt v where not exists"
                          " (select 1 from amt a where a.amt_id = v.amt_id)"),
            0);
}

// Waits until the saver's statement that begins with the text waits for another attachment's transaction:
// true; false when the saver ended first. It looks through a connection of its own that stays open, so
// that the test answers the wait within one select of the monitoring tables, far within the lock time-out
// that the statement waits for, however long the saver took to get there.
bool waitsForAnotherTransaction(const TestServer& server, QProcess& saver, const std::string& statementStart,
                                const std::filesystem::path& file = {}) {
  const QString watcherName = QStringLiteral("watching the saver");
  const QString select = QString::fromStdString(
      "select count(*) from mon$statements where mon$state = 1 and mon$sql_text starting with '" +
      statementStart + "' and mon$attachment_id <> current_connection");
  bool waits = false;
  {
    QSqlDatabase watcher = server.connect(watcherName, file);
    const QDeadlineTimer hung(velta::testing::HANG_GUARD_MS);
    // waitForFinished also notices the saver's end, which state() alone learns only from the event loop.
    while (!waits && saver.state() != QProcess::NotRunning && !hung.hasExpired()) {
      // A query of its own, in a transaction of its own: the monitoring tables are read afresh.
      QSqlQuery look(watcher);
      waits = look.exec(select) && look.next() && look.value(0).toLongLong() > 0;
      if (!waits) saver.waitForFinished(100);
    }
  }
  QSqlDatabase::removeDatabase(watcherName);
  return waits;
}

// The project a Save stores into is being deleted by another user's transaction: the Save waits for it.
// When the deletion is committed the user is told and nothing is stored; when it is rolled back the run
// is stored in the project. A deletion held open for longer than the Save waits is no deletion: the
// user is told to try again, and trying again once it is rolled back stores the run.
TEST_F(SharedServer, ASaveWhileAnotherUserDeletesTheProjectWaitsAndThenStoresOrTellsTheProjectIsGone) {
  enum class End { Committed, RolledBack, HeldBeyondTheSave };
  struct Case {
    const char* name;
    End end;
  };
  for (const Case c : {Case{"committed", End::Committed}, Case{"rolled back", End::RolledBack},
                       Case{"held beyond the Save", End::HeldBeyondTheSave}}) {
    SCOPED_TRACE(c.name);
    const std::string tag = std::string("held ") + c.name;
    const QString holderName = QStringLiteral("deleting user");
    {
      QSqlDatabase holder = server->connect(holderName);
      QSqlQuery setup(holder);
      ASSERT_TRUE(setup.exec(QString::fromStdString(
          "insert into projects (project_id, name) values (next value for project_id_seq, '" + tag + "')")));
      const long long project = server->count("select project_id from projects where name = '" + tag + "'");
      ASSERT_TRUE(holder.transaction());
      QSqlQuery remove(holder);
      ASSERT_TRUE(remove.exec(QStringLiteral("delete from projects where project_id = %1").arg(project)));

      const QStringList save = {QStringLiteral("runs"), QStringLiteral("1"), QString::fromStdString(tag),
                                QString::number(project)};
      std::unique_ptr<QProcess> saver(server->startSaver(save));
      EXPECT_TRUE(waitsForAnotherTransaction(*server, *saver, "insert into amt_projects"))
          << "the Save did not wait for the deleting transaction";
      const std::string runs =
          "select count(*) from amt a join amt_projects p on p.amt_id = a.amt_id"
          " where a.name = '" +
          tag + " run 1' and p.project_id = " + std::to_string(project);
      const std::string named = "select count(*) from amt where name = '" + tag + " run 1'";
      if (c.end == End::HeldBeyondTheSave) {
        const auto outcome = TestServer::finish(*saver);
        ASSERT_TRUE(holder.rollback());
        EXPECT_EQ(outcome.exitCode, 2) << joined(outcome).toStdString();
        ASSERT_FALSE(outcome.lines.isEmpty());
        EXPECT_TRUE(outcome.lines.last().startsWith(QStringLiteral(
            "failed Another user is saving to this database; the run was not saved. Try again.")))
            << outcome.lines.last().toStdString();
        EXPECT_EQ(server->count(named), 0);
        EXPECT_EQ(server->count("select count(*) from projects where name = '" + tag + "'"), 1);
        std::unique_ptr<QProcess> again(server->startSaver(save));
        const auto tried = TestServer::finish(*again);
        EXPECT_EQ(tried.exitCode, 0) << joined(tried).toStdString();
        EXPECT_EQ(server->count(runs), 1);
      } else {
        EXPECT_TRUE(c.end == End::Committed ? holder.commit() : holder.rollback());
        const auto outcome = TestServer::finish(*saver);
        if (c.end == End::Committed) {
          EXPECT_EQ(outcome.exitCode, 2) << joined(outcome).toStdString();
          EXPECT_EQ(outcome.lines.last(), QStringLiteral("failed ") + PROJECT_DELETED_TEXT);
          EXPECT_EQ(server->count(named), 0);
        } else {
          EXPECT_EQ(outcome.exitCode, 0) << joined(outcome).toStdString();
          EXPECT_EQ(server->count(runs), 1);
        }
      }
    }
    QSqlDatabase::removeDatabase(holderName);
  }
}

// Several users open a database of schema 2.0 at the same moment, in several trials: every one opens it
// (none is refused, or told that the database is shut down, while another brings it online), and one of
// them upgrades it. Their opens wait for each other however long a loaded machine makes their stepping
// aside.
class EarlierDatabaseOpenedAtOnce : public ServerSuite<::testing::TestWithParam<int>> {};

TEST_P(EarlierDatabaseOpenedAtOnce, IsUpgradedOnceAndOpensForAll) {
  constexpr int TRIALS = 3;
  const int users = GetParam();
  for (int trial = 0; trial < TRIALS; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const auto file =
        server->addDatabase("earlier " + std::to_string(users) + " " + std::to_string(trial) + ".fdb");
    makeEarlierVersion(file);
    const long long at = startAhead();
    std::vector<std::unique_ptr<QProcess>> opening;
    for (int u = 0; u < users; ++u)
      opening.emplace_back(server->startSaver({QStringLiteral("open")}, {file, at, OpenWaits::Unbounded}));
    std::map<QString, int> opened;
    for (auto& user : opening) {
      const auto outcome = TestServer::finish(*user);
      EXPECT_EQ(outcome.exitCode, 0) << joined(outcome).toStdString();
      if (!outcome.lines.isEmpty()) ++opened[outcome.lines.last()];
    }
    EXPECT_EQ(opened[QStringLiteral("opened 2.1.1 upgraded")], 1);
    EXPECT_EQ(opened[QStringLiteral("opened 2.1.1 as found")], users - 1);
    // What the earlier version held is kept, and nothing of the upgrade is left.
    EXPECT_EQ(server->count("select count(*) from projects where name = 'Old project'", file), 1);
    EXPECT_EQ(server->count("select amt_id from key_pool", file), 9);
    EXPECT_EQ(server->count("select mon$shutdown_mode from mon$database", file), 0);
    EXPECT_EQ(
        server->count("select count(*) from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY'", file),
        0);
  }
}

INSTANTIATE_TEST_SUITE_P(FiveAndEightUsers, EarlierDatabaseOpenedAtOnce, ::testing::Values(5, 8),
                         [](const auto& info) { return std::to_string(info.param) + "Users"; });

// An earlier program still has a database of schema 2.0 open: the upgrade is refused, naming how many
// programs must close first, and the file stays as it was.
TEST_F(SharedServer, AnUpgradeWhileAnotherProgramHasTheDatabaseOpenIsRefusedAndLeavesItAsItWas) {
  const auto file = server->addDatabase("held earlier.fdb");
  makeEarlierVersion(file);
  const QString olderName = QStringLiteral("older program");
  {
    QSqlDatabase older = server->connect(olderName, file);
    std::unique_ptr<QProcess> user(server->startSaver({QStringLiteral("open")}, {file, 0}));
    const auto outcome = TestServer::finish(*user);
    EXPECT_EQ(outcome.exitCode, 2) << joined(outcome).toStdString();
    ASSERT_FALSE(outcome.lines.isEmpty());
    EXPECT_TRUE(outcome.lines.last().contains(QStringLiteral("but 1 other program has it open")))
        << outcome.lines.last().toStdString();
    EXPECT_TRUE(outcome.lines.last().endsWith(QStringLiteral("The database is unchanged.")))
        << outcome.lines.last().toStdString();
    QSqlQuery version(older);
    ASSERT_TRUE(version.exec(QStringLiteral("select version from version_info")) && version.next());
    EXPECT_EQ(version.value(0).toString().trimmed(), QStringLiteral("2.0.1"));
  }
  QSqlDatabase::removeDatabase(olderName);
  EXPECT_EQ(
      server->count("select count(*) from rdb$generators where rdb$generator_name = 'AMT_ID_SEQ'", file), 0);
  EXPECT_EQ(
      server->count("select count(*) from rdb$relation_fields where rdb$field_name = 'NAME_REPEATED'", file),
      0);
}

// An older program (schema 2.0: it takes run identifiers from key_pool) that tries to attach again and
// again while this version upgrades the database: every attachment during the upgrade is refused with the
// engine's message, so that none of its Saves meets the new schema; this version's open that comes
// meanwhile waits and opens the upgraded database; afterwards no sequence stands below its table and the
// database is online. Both opens wait for the other programs however long a loaded machine makes the
// upgrade, so that what is proven is who gets in, never how long it took.
TEST_F(SharedServer, AnUpgradeHasTheDatabaseToItselfAndSetsEverySequenceFromItsTable) {
  const auto file = server->addDatabase("attached during upgrade.fdb");
  makeEarlierVersion(file);
  // Enough rows that the upgrade takes a few seconds (it sorts them by name and marks the repeated ones,
  // and builds the indexes of their names).
  addManyRows(file, 100000);

  const SaverStart waitingForOthers{file, 0, OpenWaits::Unbounded};
  std::unique_ptr<QProcess> upgrader(server->startSaver({QStringLiteral("open")}, waitingForOthers));
  std::unique_ptr<QProcess> waiting;  // this version's open, started once the upgrade refuses the older one
  int refused = 0, saved = 0;
  QStringList failures;
  const QString olderName = QStringLiteral("older program");
  const QDeadlineTimer hung(velta::testing::HANG_GUARD_MS);
  while (upgrader->state() != QProcess::NotRunning && !hung.hasExpired()) {
    QElapsedTimer attempt;
    attempt.start();
    try {
      QSqlDatabase older = server->connect(olderName, file);
      QSqlQuery version(older);
      if (version.exec(QStringLiteral("select version from version_info")) && version.next() &&
          version.value(0).toString().trimmed() == QStringLiteral("2.0.1")) {
        // The older program's Save: the next identifier from key_pool, and the run.
        QSqlQuery save(older);
        older.transaction();
        const bool stored =
            save.exec(QStringLiteral("update key_pool set amt_id = amt_id + 1")) &&
            save.exec(QStringLiteral("insert into amt (amt_id, name, amt_type_id, complete)"
                                     " select amt_id, 'older ' || amt_id, 2, 1 from key_pool")) &&
            older.commit();
        if (stored) {
          ++saved;
        } else {
          failures << save.lastError().text();
          older.rollback();
        }
      }
    } catch (const std::exception& error) {
      const QString message = QString::fromStdString(error.what());
      // Refused by the engine while the upgrade has the database to itself, or by the upgrade's mark
      // between two of its attachments.
      if (message.contains(QStringLiteral("shutdown")) ||
          message.contains(QStringLiteral("UPGRADE_UNDER_WAY"))) {
        ++refused;
        if (!waiting) waiting.reset(server->startSaver({QStringLiteral("open")}, waitingForOthers));
      } else {
        failures << message;
      }
    }
    QSqlDatabase::removeDatabase(olderName);
    // It tries again after as long as its attempt took (0.1 s at least), so that it holds the database at
    // most half of the time whatever the machine's load, and the upgrade's attachments find it free as
    // often.
    upgrader->waitForFinished(static_cast<int>(std::max<qint64>(100, attempt.elapsed())));
  }
  const auto upgraded = TestServer::finish(*upgrader);
  EXPECT_EQ(upgraded.exitCode, 0) << joined(upgraded).toStdString();
  EXPECT_EQ(upgraded.lines.value(0), QStringLiteral("opened 2.1.1 upgraded"));
  EXPECT_GT(refused, 0) << "no attachment was attempted during the upgrade";
  EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(waiting);
  const auto opened = TestServer::finish(*waiting);
  EXPECT_EQ(opened.exitCode, 0) << joined(opened).toStdString();
  EXPECT_EQ(opened.lines.value(0), QStringLiteral("opened 2.1.1 as found"));
  // What the older program stored before the upgrade is kept, and new identifiers follow it.
  EXPECT_EQ(server->count("select count(*) from amt where name starting with 'older '", file), saved);
  EXPECT_EQ(
      sequencesBehindTheirTables([&](const std::string& select) { return server->count(select, file); }),
      std::vector<std::string>{});
  EXPECT_EQ(server->count("select mon$shutdown_mode from mon$database", file), 0);
}

// While another program really has the database to itself (here a connection of the test's holding the
// one attachment of single-user mode of a database that carries an upgrade's mark, as an upgrade holds
// it), an open waits for it, and after SHUTDOWN_WAIT_SECONDS names the command that brings the database
// online with the login that command needs. An open that waits without a bound waits on beyond that time;
// once the other program has let it go, that open takes the database over (the upgrade that held it left
// it) and brings it online.
TEST_F(SharedServer, ADatabaseAnotherProgramHasToItselfIsWaitedForThenNamesTheCommandAndItsLogin) {
  const auto file = server->addDatabase("held alone.fdb");
  ASSERT_TRUE(server->shutDownAlone(file));
  const QString holderName = QStringLiteral("holder");
  std::unique_ptr<QProcess> waitingOn;
  {
    QSqlDatabase holder = server->connect(holderName, file);
    // Marked as an upgrade marks it, by the one attachment the shutdown lets in.
    for (const auto& statement : UPGRADES_MARK)
      ASSERT_TRUE(QSqlQuery(holder).exec(QString::fromStdString(statement)));
    std::unique_ptr<QProcess> user(server->startSaver({QStringLiteral("open")}, {file, 0}));
    waitingOn.reset(server->startSaver({QStringLiteral("open")}, {file, 0, OpenWaits::Unbounded}));
    const auto outcome = TestServer::finish(*user);
    EXPECT_EQ(outcome.exitCode, 2) << joined(outcome).toStdString();
    EXPECT_GE(outcome.seconds, SHUTDOWN_WAIT_SECONDS - 1);
    const std::string message = outcome.lines.value(outcome.lines.size() - 1).toStdString();
    EXPECT_NE(message.find("failed The database is shut down for maintenance"), std::string::npos) << message;
    // The saver prints each of the message's line ends as two blanks.
    EXPECT_NE(
        message.find("  ISC_USER=SYSDBA ISC_PASSWORD=<password> gfix -online " + server->databaseName(file) +
                     "  logged in as SYSDBA with the database's password (the database_password setting "
                     "in velta.conf beside the program)."),
        std::string::npos)
        << message;
    // Its open began after its process did: a few seconds beyond the bound from then, it still waits.
    const qint64 beyondTheBound = waitingOn->property("started").toLongLong() +
                                  (SHUTDOWN_WAIT_SECONDS + 5) * 1000LL - QDateTime::currentMSecsSinceEpoch();
    if (beyondTheBound > 0) waitingOn->waitForFinished(static_cast<int>(beyondTheBound));
    ASSERT_EQ(waitingOn->state(), QProcess::Running) << joined(TestServer::finish(*waitingOn)).toStdString();
  }
  QSqlDatabase::removeDatabase(holderName);
  const auto outcome = TestServer::finish(*waitingOn);
  EXPECT_EQ(outcome.exitCode, 0) << joined(outcome).toStdString();
  EXPECT_EQ(outcome.lines.value(0), QStringLiteral("opened 2.1.1 as found"));
  EXPECT_EQ(server->count("select mon$shutdown_mode from mon$database", file), 0);
  EXPECT_EQ(
      server->count("select count(*) from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY'", file),
      0);
}

// The wait shows a window that says what the open waits for, and Cancel ends it (before its bound, which
// would end it with the message of a database shut down).
TEST_F(SharedServer, TheWaitForADatabaseAnotherProgramHasToItselfCanBeCancelled) {
  const auto file = server->addDatabase("held and cancelled.fdb");
  ASSERT_TRUE(server->shutDownAlone(file));
  const QString holderName = QStringLiteral("holder");
  {
    QSqlDatabase holder = server->connect(holderName, file);
    const WaitWindows windows([](QProgressDialog& window) { window.cancel(); });
    try {
      OpenDatabase(server->databaseName(file), PROGRAM_VERSION, 2, 0);
      ADD_FAILURE() << "opened";
    } catch (const EVersion& error) {
      EXPECT_EQ(
          std::string(error.what()),
          "The database was not opened: another program has it to itself (another user's VELTA upgrading "
          "it, or its administrator's work). Open it again later.");
    }
    EXPECT_TRUE(windows.sawTextStarting(HELD_WINDOW_TEXT)) << windows.seen().join(' ').toStdString();
    EXPECT_FALSE(IsConnected());
  }
  QSqlDatabase::removeDatabase(holderName);
}

// A project and a run that an upgrade marked as repeating another's name, given a new name while another
// user stores that name: the database decides, and only one of them has it.
TEST_F(SharedServer, ARenamedRepeatedNameIsGuardedWhileAnotherUserStoresIt) {
  const auto file = server->addDatabase("repeated names.fdb");
  makeEarlierVersion(file);
  addRepeatedNames(file);
  {
    std::unique_ptr<QProcess> upgrader(server->startSaver({QStringLiteral("open")}, {file, 0}));
    const auto outcome = TestServer::finish(*upgrader);
    ASSERT_EQ(outcome.exitCode, 0) << joined(outcome).toStdString();
  }
  struct Case {
    const char* name;
    const char* store;       // the other user's row of the new name
    const char* rename;      // the saver's mode
    const char* renamed;     // the repeated row
    const char* countNamed;  // the rows of the new name
  };
  const Case cases[] = {
      {"project",
       "insert into projects (project_id, name) values (next value for project_id_seq, 'Fresh name')",
       "rename-project", "4", "select count(*) from projects where upper(name) = 'FRESH NAME'"},
      {"run",
       "insert into amt (amt_id, name, amt_type_id, complete, project_id)"
       " values (next value for amt_id_seq, 'Fresh name', 2, 1, 3)",
       "rename-run", "7", "select count(*) from amt where upper(name) = 'FRESH NAME'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString otherName = QStringLiteral("other user");
    {
      QSqlDatabase other = server->connect(otherName, file);
      ASSERT_TRUE(other.transaction());
      QSqlQuery store(other);
      ASSERT_TRUE(store.exec(QString::fromLatin1(c.store))) << store.lastError().text().toStdString();
      std::unique_ptr<QProcess> saver(server->startSaver(
          {QString::fromLatin1(c.rename), QString::fromLatin1(c.renamed), QStringLiteral("FRESH name")},
          {file, 0}));
      EXPECT_TRUE(waitsForAnotherTransaction(*server, *saver, "update", file))
          << "the rename did not wait for the other user's name";
      EXPECT_TRUE(other.commit());
      const auto outcome = TestServer::finish(*saver);
      EXPECT_EQ(outcome.exitCode, 2) << joined(outcome).toStdString();
      EXPECT_TRUE(
          outcome.lines.value(outcome.lines.size() - 1).startsWith(QStringLiteral("failed rename refused")))
          << joined(outcome).toStdString();
      EXPECT_EQ(server->count(c.countNamed, file), 1);
    }
    QSqlDatabase::removeDatabase(otherName);
  }
}

}  // namespace
}  // namespace velta::db::testing
