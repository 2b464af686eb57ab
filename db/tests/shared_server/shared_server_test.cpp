// Several users on one Firebird server at once: separate processes saving plume runs, adding sites and
// creating projects through the real database layer never collide and leave a sound database; a Save that
// meets a row another user's transaction holds gives up after the lock time-out, with the message, and
// stores nothing.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <map>
#include <memory>
#include <set>

#include "test_server.h"
#include "velta_db/save_conflict.h"

namespace velta::db::testing {
namespace {

class SharedServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new TestServer(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server->running()) << server->failure(); }

  static TestServer* server;
};

TestServer* SharedServer::server = nullptr;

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
    const auto outcome = TestServer::finish(*saver, 300000);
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
    const auto outcome = TestServer::finish(*saver, 60000);
    holder.rollback();

    ASSERT_EQ(outcome.exitCode, 2) << outcome.lines.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(outcome.lines.isEmpty());
    EXPECT_TRUE(
        outcome.lines.last().startsWith(QStringLiteral("failed Another user is saving to this database;")))
        << outcome.lines.last().toStdString();
    EXPECT_TRUE(outcome.lines.last().contains(QStringLiteral("update conflicts with concurrent update")))
        << outcome.lines.last().toStdString();
    // It waited for the other user (the lock time-out, twice: the Save is tried once more) and then gave up.
    // The engine looks at waiting locks once a second, so a wait can end up to a second before its time-out.
    EXPECT_GE(outcome.seconds, 2.0 * (LOCK_TIMEOUT_SECONDS - 1.0));
    EXPECT_LT(outcome.seconds, 2.0 * LOCK_TIMEOUT_SECONDS + 10.0);
  }
  QSqlDatabase::removeDatabase(holderName);
  EXPECT_EQ(server->count(
                "select count(*) from projects where name = 'held project' and description = 'as it was'"),
            1);
}

}  // namespace
}  // namespace velta::db::testing
