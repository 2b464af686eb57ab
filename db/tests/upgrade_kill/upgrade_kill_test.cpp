// An upgrade of an earlier database killed at any moment, as a power cut or a crash would end it: after
// each call the opening program makes to the database client library, and at several moments inside
// the commit of each step. Before this version opens it again, a plain client (another program) tries to
// store a project: it is refused while the upgrade is unfinished, or what it stored is kept. The next
// open must finish the upgrade by itself and keep every row, leaving the database online with every
// sequence at or above its table's highest identifier, the settings of its administrator given back and
// nothing of the upgrade's mark and guard left, and saves and new sites must work at once. A kill in the
// moments when nothing tells the upgrade's shutdown from its administrator's (leftBy) leaves it to him:
// once he has brought it online, the next open does the same. The kills of each kind are shared among
// parts that ctest runs side by side.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "hang_guard.h"
#include "kill_plan.h"
#include "upgraded_checks.h"

namespace velta::db::testing {
namespace {

namespace fs = std::filesystem;

// Times into a commit at which the program is killed [µs]: a commit of a step takes from under a
// millisecond to some tens of milliseconds.
const std::vector<long> COMMIT_MOMENTS_US = {300, 2000, 8000, 30000};

// How many killed programs run at once.
constexpr std::size_t AT_ONCE = 4;

// The parts that share the kills of each kind: each a few minutes on a quiet machine, and far within
// ctest's time-out of it under a load of 40 on 8 processors.
constexpr int PARTS = 8;

class UpgradeKilled : public ::testing::TestWithParam<std::tuple<Earlier, Moments, int>> {};

TEST_P(UpgradeKilled, TheNextOpenFinishesItByItselfAndKeepsEveryRow) {
  const auto [earlier, moments, part] = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path root = folder.path().toStdString();
  const EarlierDatabase made(earlier);
  const auto& before = made.before;

  const auto calls = tracedUpgrade(made.path(), root);
  const auto every = killsOf(calls, moments, COMMIT_MOMENTS_US);
  ASSERT_GT(every.size(), moments == Moments::AfterEachCall ? 30U : 8U);
  const auto kills = partOf(every, part, PARTS);

  // Several killed programs run at once, each on a copy and with lock files of its own; then the next
  // open of each copy, a program of the same lock files as the killed one; then this process's checks.
  for (std::size_t first = 0; first < kills.size(); first += AT_ONCE) {
    const std::size_t last = std::min(kills.size(), first + AT_ONCE);
    const auto copyOf = [&](std::size_t k) { return root / ("killed " + std::to_string(k) + ".fdb"); };
    const auto locksOf = [&](std::size_t k) { return root / ("locks " + std::to_string(k)); };
    std::vector<std::unique_ptr<QProcess>> killed, next;
    std::vector<bool> plainClientStored;
    for (std::size_t k = first; k < last; ++k) {
      fs::copy_file(made.path(), copyOf(k));
      killed.emplace_back(startOpener(opening(copyOf(k)), withLocksIn(killing(kills[k]), locksOf(k))));
    }
    for (std::size_t k = first; k < last; ++k) {
      auto& opener = *killed[k - first];
      SCOPED_TRACE(kills[k].name());
      ASSERT_TRUE(opener.waitForFinished(velta::testing::HANG_GUARD_MS));
      // A kill inside a commit that ended first may find the program done.
      EXPECT_TRUE(opener.exitCode() == KILLED || opener.exitCode() == 0) << opener.readAll().toStdString();
      const auto environment = withLocksIn(QProcessEnvironment::systemEnvironment(), locksOf(k));
      plainClientStored.push_back(
          plainClientRefusal(copyOf(k).string(), PLAIN_CLIENTS_PROJECT, environment).empty());
      const Left left = leftBy(calls, kills[k]);
      const bool untold = shutDownUntold(copyOf(k).string(), environment);
      if (left != Left::Either) {
        EXPECT_EQ(untold, left == Left::AnUntoldShutdown);
      }
      if (untold) {
        EXPECT_EQ(gfix(copyOf(k), {QStringLiteral("-online")}, environment).first, 0);
      }
      next.emplace_back(startOpener(opening(copyOf(k)), environment));
    }
    for (std::size_t k = first; k < last; ++k) {
      auto& opener = *next[k - first];
      SCOPED_TRACE(kills[k].name());
      ASSERT_TRUE(opener.waitForFinished(velta::testing::HANG_GUARD_MS));
      const QString printed = QString::fromUtf8(opener.readAll()).trimmed();
      EXPECT_EQ(opener.exitCode(), 0) << printed.toStdString();
      EXPECT_TRUE(printed.startsWith(QStringLiteral("opened 2.1.1 "))) << printed.toStdString();
      expectFinishedAndWorking(copyOf(k), before, earlier, plainClientStored[k - first]);
      fs::remove(copyOf(k));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMoment, UpgradeKilled,
    ::testing::Combine(::testing::Values(Earlier::TwoZero, Earlier::TwoOneZero),
                       ::testing::Values(Moments::AfterEachCall, Moments::InsideEachCommit),
                       ::testing::Range(0, PARTS)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == Earlier::TwoZero ? "FromSchemaTwoZero"
                                                                     : "FromSchemaTwoOneZero") +
             (std::get<1>(info.param) == Moments::AfterEachCall ? "AfterEachCall" : "InsideEachCommit") +
             "Part" + std::to_string(std::get<2>(info.param));
    });

}  // namespace
}  // namespace velta::db::testing
