// An upgrade of an earlier database on a full disk (the embedded default): the files of the database's
// folder may grow by only so much. With no room at all, and with room that runs out half-way through any
// commit of the upgrade (dropping key_pool among them) or before its changes are written into the
// database, the upgrade throws its changes away: the database is as it was before the upgrade and online,
// every row kept, every table readable and the file sound, and the user reads that nothing was changed.
// The next open, once there is room, upgrades it. The rooms are shared among parts that ctest runs side
// by side.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "hang_guard.h"
#include "kill_plan.h"
#include "temp_database.h"
#include "upgraded_checks.h"

namespace velta::db::testing {
namespace {

namespace fs = std::filesystem;

// How many programs run at once, each on a disk of its own.
constexpr std::size_t AT_ONCE = 4;

// The parts that share the rooms.
constexpr int PARTS = 4;

// What must hold of the database after an upgrade that failed on the full disk.
void expectAsBefore(const fs::path& file, const std::vector<long long>& before) {
  const auto count = [&](const std::string& select) { return countOf(file, select); };
  EXPECT_EQ(count("select count(*) from version_info where version = '2.0.1'"), 1);
  EXPECT_EQ(count("select mon$shutdown_mode from mon$database"), 0);
  EXPECT_EQ(count("select mon$backup_state from mon$database"), 0);
  EXPECT_EQ(count("select mon$forced_writes from mon$database"), 1);
  EXPECT_EQ(count("select count(*) from rdb$files"), 0);
  EXPECT_EQ(count("select count(*) from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY'"), 0);
  EXPECT_EQ(count("select count(*) from rdb$relations where rdb$relation_name = 'KEY_POOL' and "
                  "rdb$view_blr is null"),
            1);
  EXPECT_FALSE(fs::exists(file.string() + ".upgrade-step"));
  for (std::size_t i = 0; i < KEPT_ROWS.size(); ++i)
    EXPECT_EQ(count(KEPT_ROWS[i]), before[i]) << KEPT_ROWS[i];
  // No relation is left without its pages: every table reads to its end.
  for (const auto& table : textsOf(file,
                                   "select trim(rdb$relation_name) from rdb$relations where "
                                   "rdb$system_flag = 0 and rdb$view_blr is null"))
    EXPECT_GE(count("select count(*) from " + table), 0) << table;
  EXPECT_EQ(validationErrors(file), "");
}

class UpgradeOnAFullDisk : public ::testing::TestWithParam<int> {};

TEST_P(UpgradeOnAFullDisk, AFailureAnywhereLeavesTheDatabaseAsItWasAndTheNextOpenUpgradesIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path root = fs::weakly_canonical(folder.path().toStdString());
  const EarlierDatabase made(Earlier::TwoZero);
  const auto& before = made.before;

  const auto calls = tracedUpgrade(made.path(), root);
  std::vector<long long> every = {0};
  for (const long long room : roomsInsideEachCommit(calls)) every.push_back(room);
  // Every step done, but not the room to write the changes into the database.
  every.push_back(calls.back().growth + 16384);
  ASSERT_GT(every.size(), 6U);
  const auto rooms = partOf(every, GetParam(), PARTS);

  for (std::size_t first = 0; first < rooms.size(); first += AT_ONCE) {
    const std::size_t last = std::min(rooms.size(), first + AT_ONCE);
    const auto diskOf = [&](std::size_t r) { return root / ("disk " + std::to_string(r)); };
    const auto copyOf = [&](std::size_t r) { return diskOf(r) / "earlier.fdb"; };
    const auto locksOf = [&](std::size_t r) { return root / ("locks " + std::to_string(r)); };
    std::vector<std::unique_ptr<QProcess>> full;
    for (std::size_t r = first; r < last; ++r) {
      fs::create_directories(diskOf(r));
      fs::copy_file(made.path(), copyOf(r));
      full.emplace_back(startOpener(
          opening(copyOf(r)),
          onAFullDisk(withLocksIn(tracing(root / "unused.txt"), locksOf(r)), diskOf(r), rooms[r])));
    }
    for (std::size_t r = first; r < last; ++r) {
      SCOPED_TRACE("room " + std::to_string(rooms[r]) + " bytes");
      auto& opener = *full[r - first];
      ASSERT_TRUE(opener.waitForFinished(velta::testing::HANG_GUARD_MS));
      const std::string printed = QString::fromUtf8(opener.readAll()).trimmed().toStdString();
      EXPECT_EQ(opener.exitCode(), 2) << printed;
      EXPECT_NE(printed.find("The database was left as it was before the upgrade, and is online"),
                std::string::npos)
          << printed;
      expectAsBefore(copyOf(r), before);

      std::unique_ptr<QProcess> withRoom(
          startOpener(opening(copyOf(r)), withLocksIn(QProcessEnvironment::systemEnvironment(), locksOf(r))));
      ASSERT_TRUE(withRoom->waitForFinished(velta::testing::HANG_GUARD_MS));
      EXPECT_EQ(QString::fromUtf8(withRoom->readAll()).trimmed(), QStringLiteral("opened 2.1.1 upgraded"));
      expectFinishedAndWorking(copyOf(r), before, Earlier::TwoZero, false);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRoom, UpgradeOnAFullDisk, ::testing::Range(0, PARTS),
                         [](const auto& info) { return "Part" + std::to_string(info.param); });

}  // namespace
}  // namespace velta::db::testing
