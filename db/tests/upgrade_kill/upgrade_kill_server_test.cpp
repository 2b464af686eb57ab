// An upgrade of an earlier database on a Firebird server, its program killed at any moment: after each
// call it makes to the database client library and a moment into each commit. The server finishes or
// rolls back what the program began. A plain client (another program) that tries to store a project
// before this version opens it again is refused while the upgrade is unfinished, or what it stored is
// kept. The next open must take the database over and finish the upgrade by itself, keep every row,
// leave it online with every sequence at or above its table's highest identifier and without the
// upgrade's mark, and saves and new sites must work at once. A kill in the moments when nothing tells the
// upgrade's shutdown from its administrator's (leftBy) leaves it to him: once he has brought it online,
// the next open does the same. The kills of each kind are shared among parts that ctest runs side by side.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "hang_guard.h"
#include "kill_plan.h"
#include "test_server.h"

namespace velta::db::testing {
namespace {

namespace fs = std::filesystem;

// Moments into each commit [µs]: the program's end reaches the server while it commits.
const std::vector<long> COMMIT_MOMENTS_US = {1000, 10000};

// The commits of an upgrade from schema 2.0 that no lookup makes: its six steps and the sequences.
constexpr std::size_t STEP_COMMITS = 7;

// How many killed programs run at once, each on a database of its own.
constexpr std::size_t AT_ONCE = 4;

// The parts that share the kills of each kind.
constexpr int PARTS = 4;

class UpgradeKilledOnAServer : public ServerSuite<::testing::TestWithParam<std::tuple<Moments, int>>> {
 protected:
  // The program on a database of the server, started as the kill says (or traced).
  static QProcess* start(const fs::path& file, const QStringList& arguments,
                         const QProcessEnvironment& environment) {
    return startOpener(QStringList{QString::fromStdString(server->databaseName(file))} + arguments,
                       environment);
  }
};

QString finished(QProcess& program) {
  program.waitForFinished(velta::testing::HANG_GUARD_MS);
  return QString::fromUtf8(program.readAll()).trimmed();
}

TEST_P(UpgradeKilledOnAServer, TheNextOpenFinishesItByItselfAndKeepsEveryRow) {
  const auto [moments, part] = GetParam();
  // Names of their own for each kind of kill and part: the server of the suite holds the databases of all.
  const std::string kind =
      (moments == Moments::AfterEachCall ? "after call " : "inside commit ") + std::to_string(part);
  const fs::path made = server->addDatabase("earlier " + kind + ".fdb");
  makeEarlier(made, Earlier::TwoZero);
  std::vector<long long> before;
  for (const auto& select : KEPT_ROWS) before.push_back(countOf(made, select));
  // Copies of the earlier database beside it, none of them opened by the server yet.
  const auto copyOf = [&](const std::string& name) {
    const fs::path copy = made.parent_path() / (kind + " " + name + ".fdb");
    fs::copy_file(made, copy);
    return copy;
  };

  const fs::path traced = copyOf("traced");
  const fs::path trace = made.parent_path() / (kind + " calls.txt");
  {
    std::unique_ptr<QProcess> opener(start(traced, {QStringLiteral("open")}, tracing(trace)));
    ASSERT_EQ(finished(*opener), QStringLiteral("opened 2.1.1 upgraded"));
  }
  const auto calls = tracedCalls(trace);
  const auto every = killsOf(calls, moments, COMMIT_MOMENTS_US);
  ASSERT_GE(every.size(), moments == Moments::AfterEachCall ? 30 : STEP_COMMITS * COMMIT_MOMENTS_US.size());
  const auto kills = partOf(every, part, PARTS);

  for (std::size_t first = 0; first < kills.size(); first += AT_ONCE) {
    const std::size_t last = std::min(kills.size(), first + AT_ONCE);
    std::vector<fs::path> files;
    std::vector<std::unique_ptr<QProcess>> killed;
    for (std::size_t k = first; k < last; ++k) {
      files.push_back(copyOf("killed " + std::to_string(k)));
      killed.emplace_back(start(files.back(), {QStringLiteral("open")}, killing(kills[k])));
    }
    for (std::size_t k = first; k < last; ++k) {
      SCOPED_TRACE(kills[k].name());
      const fs::path& file = files[k - first];
      const QString printed = finished(*killed[k - first]);
      EXPECT_TRUE(killed[k - first]->exitCode() == KILLED || killed[k - first]->exitCode() == 0)
          << printed.toStdString();
      const bool plainClientStored =
          plainClientRefusal(server->databaseName(file), PLAIN_CLIENTS_PROJECT, server->loginEnvironment())
              .empty();
      const Left left = leftBy(calls, kills[k]);
      const bool untold = shutDownUntold(server->databaseName(file), server->loginEnvironment());
      if (left != Left::Either) {
        EXPECT_EQ(untold, left == Left::AnUntoldShutdown);
      }
      if (untold) {
        EXPECT_TRUE(server->bringOnline(file));
      }

      std::unique_ptr<QProcess> next(
          start(file, {QStringLiteral("open")}, QProcessEnvironment::systemEnvironment()));
      const QString opened = finished(*next);
      EXPECT_TRUE(opened.startsWith(QStringLiteral("opened 2.1.1 "))) << opened.toStdString();
      const auto count = [&](const std::string& select) { return server->count(select, file); };
      EXPECT_EQ(count("select mon$shutdown_mode from mon$database"), 0);
      EXPECT_EQ(count("select count(*) from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY'"), 0);
      for (std::size_t i = 0; i < KEPT_ROWS.size(); ++i)
        EXPECT_EQ(count(KEPT_ROWS[i]), before[i]) << KEPT_ROWS[i];
      EXPECT_EQ(
          count("select count(*) from projects where project_id = " + std::to_string(PLAIN_CLIENTS_PROJECT)),
          plainClientStored ? 1 : 0);
      EXPECT_EQ(sequencesBehindTheirTables(count), std::vector<std::string>{});
      EXPECT_EQ(count("select count(*) from key_pool where project_id >= 4 and amt_id >= 9"), 1);
      EXPECT_EQ(count("select count(*) from amt where name_repeated = 1 and amt_id = 7"), 1);
      for (const QStringList& save :
           {QStringList{QStringLiteral("projects"), QStringLiteral("1"), QStringLiteral("k")},
            QStringList{QStringLiteral("sites"), QStringLiteral("1"), QStringLiteral("k")},
            QStringList{QStringLiteral("runs"), QStringLiteral("1"), QStringLiteral("k"),
                        QStringLiteral("3")}}) {
        std::unique_ptr<QProcess> saver(start(file, save, QProcessEnvironment::systemEnvironment()));
        const QString saved = finished(*saver);
        EXPECT_EQ(saver->exitCode(), 0)
            << save.join(QLatin1Char(' ')).toStdString() << ": " << saved.toStdString();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, UpgradeKilledOnAServer,
                         ::testing::Combine(::testing::Values(Moments::AfterEachCall,
                                                              Moments::InsideEachCommit),
                                            ::testing::Range(0, PARTS)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == Moments::AfterEachCall
                                                  ? "AfterEachCall"
                                                  : "InsideEachCommit") +
                                  "Part" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace velta::db::testing
