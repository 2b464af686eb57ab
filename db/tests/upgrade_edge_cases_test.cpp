// Where an administrator's shutdown is taken over after all, or a mark left on an online database turns a
// client away: an administrator brought the upgrade's own shutdown online by hand, and the mark still says
// that the upgrade shut the database down; and the minute at the end of an upgrade, which runs on the
// clock of the engine that reads it.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QProcessEnvironment>
#include <filesystem>
#include <string>

#include "database_fixture.h"
#include "single_user.h"
#include "temp_database.h"
#include "upgrade_mark.h"
#include "upgrade_reads.h"
#include "velta_db/database_connection.h"
#include "velta_types.h"

namespace velta::db {
namespace {

using namespace velta::db::testing;
using velta::testing::TempDatabase;
namespace fs = std::filesystem;

const QStringList SHUT_DOWN_ALONE = {QStringLiteral("-shut"), QStringLiteral("single"),
                                     QStringLiteral("-force"), QStringLiteral("0")};

// The upgrade killed with the database shut down and marked, brought online by its administrator's gfix.
void broughtOnlineByHand(const fs::path& file) {
  placeUpgradesMark(file);
  ASSERT_EQ(gfix(file, SHUT_DOWN_ALONE).first, 0);
  ASSERT_EQ(gfix(file, {QStringLiteral("-online")}).first, 0);
}

// What this version's next open leaves: online, its freeze ended, and nothing of the upgrade's left.
void expectEndedByTheNextOpen(const fs::path& file) {
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages recording(messages);
  ASSERT_NO_THROW(OpenDatabase(file.string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(CloseDatabase());
  EXPECT_EQ(countOf(file, "select mon$shutdown_mode from mon$database"), 0);
  EXPECT_EQ(countOf(file, "select mon$backup_state from mon$database"), 0);
  EXPECT_EQ(countOf(file, MARK_PRESENT), 0);
  EXPECT_EQ(countOf(file, "select count(*) from rdb$files"), 0);
}

class BroughtOnlineByHand : public ::testing::Test {
 protected:
  void TearDown() override { CloseDatabase(); }
  TempDatabase database;
};

// His own single-user shutdown after that is one the mark says the upgrade made: his plain client is
// refused inside it with the upgrade's text, and this version's next open takes it over.
TEST_F(BroughtOnlineByHand, HisOwnSingleUserShutdownIsTakenOverByTheNextOpen) {
  broughtOnlineByHand(database.path());
  ASSERT_EQ(gfix(database.path(), SHUT_DOWN_ALONE).first, 0);
  EXPECT_NE(plainClientRefusal(database.path().string(), 900001).find(UPGRADE_MARK), std::string::npos);
  EXPECT_EQ(readAsTheUpgrade(database.path(), SHUT_DOWN_BY_AN_UPGRADE), 1);

  expectEndedByTheNextOpen(database.path());
  EXPECT_EQ(countOf(database.path(), "select count(*) from projects where project_id = 900001"), 0);
}

// With the upgrade's difference file still named, his full backup freezes the file with it, and the mark
// keeps it frozen; the next open throws the freeze away.
TEST_F(BroughtOnlineByHand, WithTheUpgradesDifferenceFileNamedHisBackupLeavesTheFileFrozen) {
  broughtOnlineByHand(database.path());
  runStatements(database.path(), {"alter database add difference file '" + database.path().string() +
                                  UPGRADE_DIFFERENCE_SUFFIX + "'"});
  const auto backup = database.path().string() + ".nbk";
  engineTool(QStringLiteral("nbackup"),
             {QStringLiteral("-U"), QStringLiteral("SYSDBA"), QStringLiteral("-B"), QStringLiteral("0"),
              QString::fromStdString(database.path().string()), QString::fromStdString(backup)});
  EXPECT_EQ(readAsTheUpgrade(database.path(), FROZEN_BY_AN_UPGRADE), 1);
  EXPECT_NE(plainClientRefusal(database.path().string(), 900001).find(UPGRADE_MARK), std::string::npos);

  expectEndedByTheNextOpen(database.path());
  fs::remove(backup);
}

// The upgrade's last minute, set on the clock of the engine in its program, as the mark's trigger reads it
// in a plain client's engine: a client whose clock is two hours ahead finds the minute over, one whose
// clock is two hours behind is turned away for two hours more.
TEST(TheUpgradesLastMinute, RunsOnTheClockOfTheEngineThatReadsIt) {
  struct Case {
    const char* name;
    const char* zone;  // of the plain client, against the upgrade's UTC
    bool refused;
  };
  const Case cases[] = {
      {"a clock ahead", "UTC-2", false},
      {"a clock behind", "UTC+2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDatabase database;
    runStatements(database.path(), {placeMarkStatements()[0]});
    const std::string deadline = QDateTime::currentDateTimeUtc()
                                     .addSecs(60)
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                     .toStdString();
    for (const auto& statement : comingOnlineStatements(deadline))
      runStatements(database.path(), {statement});
    ASSERT_EQ(gfix(database.path(), SHUT_DOWN_ALONE).first, 0);

    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QString::fromLatin1(c.zone));
    const std::string refusal = plainClientRefusal(database.path().string(), 900001, environment);
    EXPECT_EQ(refusal.find(UPGRADE_MARK) != std::string::npos, c.refused) << refusal;
    EXPECT_EQ(refusal.empty(), !c.refused) << refusal;
  }
}

}  // namespace
}  // namespace velta::db
