// What must hold of a database whose upgrade was stopped (killed, or failed on a full disk), and the
// programs that open it.
#include "upgraded_checks.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "database_fixture.h"
#include "hang_guard.h"
#include "recording_user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/user_data_interface.h"

namespace velta::db::testing {

namespace fs = std::filesystem;

EarlierDatabase::EarlierDatabase(Earlier earlier) {
  static QTemporaryDir ownLocks;
  qputenv("FIREBIRD_LOCK", ownLocks.path().toUtf8());
  makeEarlier(made.path(), earlier);
  for (const auto& select : KEPT_ROWS) before.push_back(countOf(made.path(), select));
}

QProcessEnvironment withLocksIn(QProcessEnvironment environment, const fs::path& folder) {
  fs::create_directories(folder);
  environment.insert(QStringLiteral("FIREBIRD_LOCK"), QString::fromStdString(folder.string()));
  return environment;
}

QStringList opening(const fs::path& file) {
  return {QString::fromStdString(file.string()), QStringLiteral("open")};
}

std::vector<Call> tracedUpgrade(const fs::path& earlier, const fs::path& folder) {
  const fs::path copy = folder / "traced" / "traced.fdb";
  const fs::path trace = folder / "calls.txt";
  fs::create_directories(copy.parent_path());
  fs::copy_file(earlier, copy);
  // A disk with room for anything, so that the trace tells how much the upgrade wrote at each call.
  constexpr long long UNLIMITED = 1LL << 40;
  std::unique_ptr<QProcess> opener(startOpener(
      opening(copy),
      onAFullDisk(withLocksIn(tracing(trace), folder / "traced locks"), copy.parent_path(), UNLIMITED)));
  opener->waitForFinished(velta::testing::HANG_GUARD_MS);
  EXPECT_EQ(QString::fromUtf8(opener->readAll()).trimmed(), QStringLiteral("opened 2.1.1 upgraded"));
  return tracedCalls(trace);
}

long long layerCount(const std::string& select) {
  auto query = NewQuery();
  query.setSql(select);
  query.open();
  return query.eof() ? -1 : query.value(std::size_t{0}).toLongLong();
}

// A program killed while the engine was collecting the garbage of a committed step leaves record versions
// half collected, which the validation also counts as errors although no reader ever sees them; the
// sweep first collects them, so that what remains is damage.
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

void expectFinishedAndWorking(const fs::path& file, const std::vector<long long>& before, Earlier earlier,
                              bool plainClientStored) {
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages recording(messages);
  try {
    ASSERT_TRUE(OpenDatabase(file.string(), PROGRAM_VERSION, 2, 0));
  } catch (const std::exception& error) {
    FAIL() << "the open after the upgrade failed: " << error.what();
  }
  EXPECT_FALSE(SchemaUpgradedOnOpen());
  EXPECT_EQ(layerCount("select count(*) from version_info where version = '2.1.1'"), 1);
  EXPECT_EQ(layerCount("select mon$shutdown_mode from mon$database"), 0);
  // Nothing of the upgrade's guard is left: every page write forced to the disk, no difference file.
  EXPECT_EQ(layerCount("select mon$forced_writes from mon$database"), 1);
  EXPECT_EQ(layerCount("select mon$backup_state from mon$database"), 0);
  EXPECT_FALSE(fs::exists(file.string() + ".upgrade-step"));
  EXPECT_EQ(layerCount("select count(*) from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY'"), 0);
  // The difference file its administrator had named is given back.
  EXPECT_EQ(layerCount("select count(*) from rdb$files"), earlier == Earlier::TwoOneZero ? 1 : 0);
  EXPECT_EQ(layerCount(std::string("select count(*) from rdb$files where rdb$file_name = '") +
                       ADMINISTRATORS_DIFFERENCE_FILE + "'"),
            earlier == Earlier::TwoOneZero ? 1 : 0);
  for (std::size_t i = 0; i < KEPT_ROWS.size(); ++i)
    EXPECT_EQ(layerCount(KEPT_ROWS[i]), before[i]) << KEPT_ROWS[i];
  // What another program stored is kept; what it could not store was refused.
  EXPECT_EQ(
      layerCount("select count(*) from projects where project_id = " + std::to_string(PLAIN_CLIENTS_PROJECT)),
      plainClientStored ? 1 : 0);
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

}  // namespace velta::db::testing
