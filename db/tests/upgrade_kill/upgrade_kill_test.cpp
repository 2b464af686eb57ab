// An upgrade of an earlier database killed at any moment, as a power cut or a crash would end it: after
// each call the opening program makes to the database client library, and at several moments inside
// the commit of each step. The next open must finish the upgrade by itself and keep every row, leaving
// the database online with every sequence at or above its table's highest identifier, and saves and new
// sites must work at once.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "kill_plan.h"
#include "recording_user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/user_data_interface.h"

namespace velta::db::testing {
namespace {

namespace fs = std::filesystem;

// Times into a commit at which the program is killed [µs]: a commit of a step takes from under a
// millisecond to some tens of milliseconds.
const std::vector<long> COMMIT_MOMENTS_US = {300, 2000, 8000, 30000};

// How many killed programs run at once.
constexpr std::size_t AT_ONCE = 4;

// The engine's lock and shared-memory files of a program kept in a folder of its own, apart from those of
// the other tests on the machine (an engine in one process may wait for another process's program).
QProcessEnvironment withLocksIn(QProcessEnvironment environment, const fs::path& folder) {
  fs::create_directories(folder);
  environment.insert(QStringLiteral("FIREBIRD_LOCK"), QString::fromStdString(folder.string()));
  return environment;
}

QStringList opening(const fs::path& file) {
  return {QString::fromStdString(file.string()), QStringLiteral("open")};
}

// The calls of one whole upgrade of a copy of the earlier database.
std::vector<Call> tracedUpgrade(const fs::path& earlier, const fs::path& folder) {
  const fs::path copy = folder / "traced.fdb";
  const fs::path trace = folder / "calls.txt";
  fs::copy_file(earlier, copy);
  std::unique_ptr<QProcess> opener(
      startOpener(opening(copy), withLocksIn(tracing(trace), folder / "traced locks")));
  opener->waitForFinished(120000);
  EXPECT_EQ(QString::fromUtf8(opener->readAll()).trimmed(), QStringLiteral("opened 2.1.1 upgraded"));
  return tracedCalls(trace);
}

long long layerCount(const std::string& select) {
  auto query = NewQuery();
  query.setSql(select);
  query.open();
  return query.eof() ? -1 : query.value(std::size_t{0}).toLongLong();
}

// The engine's validation of the whole file: the complaints that are errors. A program killed while the
// engine was collecting the garbage of a committed step leaves record versions half collected, which the
// validation also counts as errors although no reader ever sees them; the sweep first collects them, so
// that what remains is damage.
std::string validationErrors(const fs::path& file) {
  gfix(file, {QStringLiteral("-sweep")});
  const auto [finished, printed] = gfix(file, {QStringLiteral("-v"), QStringLiteral("-full")});
  if (finished < 0) return printed;
  std::string errors;
  for (const QByteArray& line : QByteArray::fromStdString(printed).split('\n'))
    if (line.contains("error") && !line.contains("Summary of validation errors"))
      errors += line.toStdString();
  return errors;
}

// What must hold once the next open after the kill has finished the upgrade, read and tried through
// the layer.
void expectFinishedAndWorking(const fs::path& file, const std::vector<long long>& before, Earlier earlier) {
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages recording(messages);
  try {
    ASSERT_TRUE(OpenDatabase(file.string(), PROGRAM_VERSION, 2, 0));
  } catch (const std::exception& error) {
    FAIL() << "the open after the next one failed: " << error.what();
  }
  EXPECT_FALSE(SchemaUpgradedOnOpen());
  EXPECT_EQ(layerCount("select count(*) from version_info where version = '2.1.1'"), 1);
  EXPECT_EQ(layerCount("select mon$shutdown_mode from mon$database"), 0);
  // Nothing of the upgrade's guard is left: every page write forced to the disk, no difference file.
  EXPECT_EQ(layerCount("select mon$forced_writes from mon$database"), 1);
  EXPECT_EQ(layerCount("select mon$backup_state from mon$database"), 0);
  EXPECT_EQ(layerCount("select count(*) from rdb$files"), 0);
  EXPECT_FALSE(fs::exists(file.string() + ".upgrade-step"));
  for (std::size_t i = 0; i < KEPT_ROWS.size(); ++i)
    EXPECT_EQ(layerCount(KEPT_ROWS[i]), before[i]) << KEPT_ROWS[i];
  EXPECT_EQ(sequencesBehindTheirTables(layerCount), std::vector<std::string>{});
  // key_pool's counters of the earlier version stood above the stored rows (deleted runs): kept.
  if (earlier == Earlier::TwoZero) {
    EXPECT_EQ(layerCount("select count(*) from key_pool where project_id >= 4 and amt_id >= 9"), 1);
  }
  EXPECT_EQ(layerCount("select count(*) from amt where name_repeated = 1 and amt_id = 7"), 1);

  EXPECT_GT(CreateProject("After the kill", ""), 4);
  int run = 0;
  EXPECT_TRUE(CreateRun(run, "After the kill", "", 3, 2, PROGRAM_VERSION));
  EXPECT_GT(run, earlier == Earlier::TwoZero ? 9 : 7);  // above key_pool's counter, or the stored runs
  TNewSite site;
  site.SiteName = "After the kill";
  site.CountryName = "United Kingdom";
  site.CountryID = GetCountryId(site.CountryName);
  ASSERT_TRUE(NextSiteId(site.SiteID) && NextUserSiteCode(site.SiteCode));
  EXPECT_TRUE(CreateSiteWithDummyPopGrid(site, 1, 1));
  EXPECT_EQ(messages.texts(), QStringList{});
  EXPECT_TRUE(CloseDatabase());
  EXPECT_EQ(validationErrors(file), "");
}

class UpgradeKilled : public ::testing::TestWithParam<std::tuple<Earlier, Moments>> {};

TEST_P(UpgradeKilled, TheNextOpenFinishesItByItselfAndKeepsEveryRow) {
  const auto [earlier, moments] = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const fs::path root = folder.path().toStdString();
  // This process's engine keeps its lock files apart too (it opens every copy after its programs), in a
  // folder that lasts as long as the engine.
  static QTemporaryDir ownLocks;
  qputenv("FIREBIRD_LOCK", ownLocks.path().toUtf8());
  velta::testing::TempDatabase made;
  makeEarlier(made.path(), earlier);
  std::vector<long long> before;
  for (const auto& select : KEPT_ROWS) before.push_back(countOf(made.path(), select));

  const auto kills = killsOf(tracedUpgrade(made.path(), root), moments, COMMIT_MOMENTS_US);
  ASSERT_GT(kills.size(), moments == Moments::AfterEachCall ? 30U : 8U);

  // Several killed programs run at once, each on a copy and with lock files of its own; then the next
  // open of each copy, a program of the same lock files as the killed one; then this process's checks.
  for (std::size_t first = 0; first < kills.size(); first += AT_ONCE) {
    const std::size_t last = std::min(kills.size(), first + AT_ONCE);
    const auto copyOf = [&](std::size_t k) { return root / ("killed " + std::to_string(k) + ".fdb"); };
    const auto locksOf = [&](std::size_t k) { return root / ("locks " + std::to_string(k)); };
    std::vector<std::unique_ptr<QProcess>> killed, next;
    for (std::size_t k = first; k < last; ++k) {
      fs::copy_file(made.path(), copyOf(k));
      killed.emplace_back(startOpener(opening(copyOf(k)), withLocksIn(killing(kills[k]), locksOf(k))));
    }
    for (std::size_t k = first; k < last; ++k) {
      auto& opener = *killed[k - first];
      SCOPED_TRACE(kills[k].name());
      ASSERT_TRUE(opener.waitForFinished(120000));
      // A kill inside a commit that ended first may find the program done.
      EXPECT_TRUE(opener.exitCode() == KILLED || opener.exitCode() == 0) << opener.readAll().toStdString();
      next.emplace_back(
          startOpener(opening(copyOf(k)), withLocksIn(QProcessEnvironment::systemEnvironment(), locksOf(k))));
    }
    for (std::size_t k = first; k < last; ++k) {
      auto& opener = *next[k - first];
      SCOPED_TRACE(kills[k].name());
      ASSERT_TRUE(opener.waitForFinished(120000));
      const QString printed = QString::fromUtf8(opener.readAll()).trimmed();
      EXPECT_EQ(opener.exitCode(), 0) << printed.toStdString();
      EXPECT_TRUE(printed.startsWith(QStringLiteral("opened 2.1.1 "))) << printed.toStdString();
      expectFinishedAndWorking(copyOf(k), before, earlier);
      fs::remove(copyOf(k));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMoment, UpgradeKilled,
    ::testing::Combine(::testing::Values(Earlier::TwoZero, Earlier::TwoOneZero),
                       ::testing::Values(Moments::AfterEachCall, Moments::InsideEachCommit)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == Earlier::TwoZero ? "FromSchemaTwoZero"
                                                                     : "FromSchemaTwoOneZero") +
             (std::get<1>(info.param) == Moments::AfterEachCall ? "AfterEachCall" : "InsideEachCommit");
    });

}  // namespace
}  // namespace velta::db::testing
