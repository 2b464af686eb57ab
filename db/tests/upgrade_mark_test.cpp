// An administrator's backups, freezes and shutdowns, with or without the mark of an upgrade left on the
// online database (a program killed after its upgrade brought the database back online, or a removal that
// failed): the mark turns nobody away, and his tools and the clients he lets in work as without it. This
// version's next open removes it and says so, or waits for his shutdown and names the command that ends
// it; it never takes a shutdown of his for an upgrade's. A mark of an earlier build, whose trigger refused
// every attachment while the database was frozen or shut down, is no obstacle to this version's open.
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <string>

#include "database_fixture.h"
#include "temp_database.h"
#include "velta_db/database_connection.h"
#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {
namespace {

using namespace velta::db::testing;
using velta::testing::TempDatabase;

// What this version's open says of a mark it found on an online, upgraded database and removed.
const char* const MARK_REMOVED =
    "This database still carried the mark of an interrupted VELTA upgrade (UPGRADE_UNDER_WAY), with the "
    "database online and upgraded; the mark was removed, and nothing else was changed.";

const char* const MARKS = "select count(*) from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY'";

QString pathOf(const std::filesystem::path& file) {
  return QString::fromStdString(file.string());
}

std::pair<int, std::string> nbackup(const QStringList& arguments) {
  return engineTool(QStringLiteral("nbackup"),
                    QStringList{QStringLiteral("-U"), QStringLiteral("SYSDBA")} + arguments);
}

// Opens the copy with this version and closes it again, with the messages recorded: what the user read.
QStringList opened(const std::filesystem::path& file) {
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages recording(messages);
  EXPECT_TRUE(OpenDatabase(file.string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(CloseDatabase());
  return messages.texts();
}

class MarkLeftOnline : public ::testing::Test {
 protected:
  void TearDown() override { CloseDatabase(); }
  long long count(const std::string& select) { return countOf(database.path(), select); }
  TempDatabase database;
};

// An administrator's full backup freezes the file, copies it and ends the freeze through an attachment of
// its own; a freeze of his own lets a client in meanwhile and is ended by him. This version's open, even
// while his freeze holds, removes the mark and says so.
TEST_F(MarkLeftOnline, AnAdministratorsBackupAndFreezeWorkAsWithoutIt) {
  leaveMarkOnline(database.path());
  const auto backup = database.path().string() + ".nbk";
  const auto full = nbackup(
      {QStringLiteral("-B"), QStringLiteral("0"), pathOf(database.path()), QString::fromStdString(backup)});
  EXPECT_EQ(full.first, 0) << full.second;
  EXPECT_TRUE(std::filesystem::exists(backup));
  EXPECT_FALSE(std::filesystem::exists(database.path().string() + ".delta"));
  EXPECT_EQ(count("select mon$backup_state from mon$database"), 0);
  EXPECT_EQ(plainClientRefusal(database.path().string(), 900001), "");

  const auto lock = nbackup({QStringLiteral("-L"), pathOf(database.path())});
  ASSERT_EQ(lock.first, 0) << lock.second;
  EXPECT_EQ(plainClientRefusal(database.path().string(), 900002), "");
  EXPECT_EQ(opened(database.path()), QStringList{MARK_REMOVED});
  const auto unlock = nbackup({QStringLiteral("-N"), pathOf(database.path())});
  EXPECT_EQ(unlock.first, 0) << unlock.second;
  EXPECT_EQ(count("select mon$backup_state from mon$database"), 0);
  EXPECT_EQ(count(MARKS), 0);
  EXPECT_EQ(count("select count(*) from projects where project_id in (900001, 900002)"), 2);
  std::filesystem::remove(backup);
}

// An earlier build's mark refused every attachment while the database was frozen: this version's open of
// an upgraded database that its administrator's backup has frozen is not refused, and removes the mark;
// his backup then ends as usual.
TEST_F(MarkLeftOnline, AnEarlierBuildsMarkDoesNotTurnThisVersionsOpenAway) {
  leaveEarlierBuildsMark(database.path());
  const auto lock = nbackup({QStringLiteral("-L"), pathOf(database.path())});
  ASSERT_EQ(lock.first, 0) << lock.second;
  EXPECT_EQ(opened(database.path()), QStringList{MARK_REMOVED});
  const auto unlock = nbackup({QStringLiteral("-N"), pathOf(database.path())});
  EXPECT_EQ(unlock.first, 0) << unlock.second;
  EXPECT_EQ(count(MARKS), 0);
  EXPECT_EQ(count("select mon$backup_state from mon$database"), 0);
}

// A mark that cannot be removed (here a procedure of the database's own still raises its exception) is
// told, the database opens all the same, and the next open tries again.
TEST_F(MarkLeftOnline, ARemovalThatFailsIsToldAndTriedAgainByTheNextOpen) {
  leaveMarkOnline(database.path());
  runStatements(database.path(),
                {"create procedure raises_the_mark as begin exception upgrade_under_way; end"});
  const QStringList said = opened(database.path());
  ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
  EXPECT_TRUE(said[0].startsWith(
      "The mark of VELTA's upgrade (UPGRADE_UNDER_WAY) could not be removed from the database:\r\n"))
      << said[0].toStdString();
  EXPECT_TRUE(
      said[0].endsWith("\r\nThe database is online; there the mark turns nobody away, and the next "
                       "open of this version removes it."))
      << said[0].toStdString();
  EXPECT_EQ(count(MARKS), 1);

  runStatements(database.path(), {"drop procedure raises_the_mark"});
  EXPECT_EQ(opened(database.path()), QStringList{MARK_REMOVED});
  EXPECT_EQ(count(MARKS), 0);
}

// An administrator shuts the database down in the mode he chooses and lets his own tools in, a mark of an
// upgrade left in it or not. This version's open waits for his shutdown as for any other, never lifts it
// (also where the database still needs an upgrade, and a mark is there), then says the state it found
// and names the command that brings it online with the login it needs; once he has done so, the open
// goes on, and a mark left goes.
enum class Mark { None, LeftOnline, EarlierBuilds };

struct AdministratorsShutdown {
  const char* name;
  const char* mode;  // gfix -shut's
  bool earlier;      // the database still needs an upgrade
  Mark mark;
  const char* said;  // how the open's message begins
};

class AdministratorsShutdownIsWaitedFor : public ::testing::TestWithParam<AdministratorsShutdown> {
 protected:
  void TearDown() override { CloseDatabase(); }
  TempDatabase database;
};

TEST_P(AdministratorsShutdownIsWaitedFor, NeverLiftedThenTheOpenNamesTheCommandAndItsLogin) {
  const auto& c = GetParam();
  if (c.earlier) makeEarlierVersion(database.path());
  if (c.mark == Mark::LeftOnline) leaveMarkOnline(database.path());
  if (c.mark == Mark::EarlierBuilds) leaveEarlierBuildsMark(database.path());
  const auto [shut, printed] = gfix(database.path(), {QStringLiteral("-shut"), QString::fromLatin1(c.mode),
                                                      QStringLiteral("-force"), QStringLiteral("0")});
  ASSERT_EQ(shut, 0) << printed;
  const bool full = std::string(c.mode) == "full";
  // His own client, as SYSDBA (in single-user mode the one attachment it allows); nobody comes into a
  // full shutdown, and an earlier build's mark turns everybody away.
  const bool plainClient = !full && c.mark != Mark::EarlierBuilds;
  if (plainClient) {
    EXPECT_EQ(plainClientRefusal(database.path().string(), 900001), "");
  }

  const auto began = std::chrono::steady_clock::now();
  try {
    OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0);
    ADD_FAILURE() << "opened";
  } catch (const DbError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind(c.said, 0), 0U) << message;
    EXPECT_NE(
        message.find("\r\nISC_USER=SYSDBA ISC_PASSWORD=<password> gfix -online " + database.path().string() +
                     "\r\nlogged in as SYSDBA with the database's password (the database_password setting "
                     "in velta.conf beside the program)."),
        std::string::npos)
        << message;
  }
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::seconds(SHUTDOWN_WAIT_SECONDS - 1));
  EXPECT_FALSE(IsConnected());
  const auto count = [&](const std::string& select) { return countOf(database.path(), select); };
  // As he left it (a full shutdown moved to single-user mode only to be read here): shut down, and nothing
  // of an upgrade in it but the mark that was there. An earlier build's mark turns the reading away.
  if (full) {
    ASSERT_EQ(gfix(database.path(), {QStringLiteral("-online"), QStringLiteral("single")}).first, 0);
  }
  if (c.mark != Mark::EarlierBuilds) {
    EXPECT_NE(count("select mon$shutdown_mode from mon$database"), 0);
    EXPECT_EQ(count(MARKS), c.mark == Mark::None ? 0 : 1);
    EXPECT_EQ(count("select count(*) from version_info where version = '2.0.1'"), c.earlier ? 1 : 0);
  }

  ASSERT_EQ(gfix(database.path(), {QStringLiteral("-online")}).first, 0);
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages recording(messages);
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_EQ(SchemaUpgradedOnOpen(), c.earlier);
  // An upgrade removes a mark as it ends; an open of an upgraded database says it removed one.
  EXPECT_EQ(messages.texts(), c.mark == Mark::None || c.earlier ? QStringList{} : QStringList{MARK_REMOVED});
  EXPECT_TRUE(CloseDatabase());
  EXPECT_EQ(count(MARKS), 0);
  EXPECT_EQ(count("select mon$shutdown_mode from mon$database"), 0);
  EXPECT_EQ(count("select count(*) from version_info where version = '2.1.1'"), 1);
  EXPECT_EQ(count("select count(*) from projects where project_id = 900001"), plainClient ? 1 : 0);
}

const char* const SINGLE_USER_UNATTENDED =
    "The database is shut down for maintenance to single-user mode, and no program has it open: its "
    "administrator shut it down, or a VELTA upgrade was stopped just as it shut the database down or brought "
    "it back online, which cannot be told apart.";
const char* const BY_ITS_ADMINISTRATOR =
    "The database is shut down for maintenance: its administrator shut it down.";

INSTANTIATE_TEST_SUITE_P(
    EveryKind, AdministratorsShutdownIsWaitedFor,
    ::testing::Values(
        AdministratorsShutdown{"SingleUserEarlier", "single", true, Mark::None, SINGLE_USER_UNATTENDED},
        AdministratorsShutdown{"SingleUser", "single", false, Mark::None, SINGLE_USER_UNATTENDED},
        AdministratorsShutdown{"MultiUser", "multi", false, Mark::None, BY_ITS_ADMINISTRATOR},
        AdministratorsShutdown{"FullEarlier", "full", true, Mark::None,
                               "The database is shut down for maintenance: another program has had it to "
                               "itself for 30 s, or its administrator shut it down."},
        AdministratorsShutdown{"MultiUserMarkLeftOnline", "multi", false, Mark::LeftOnline,
                               BY_ITS_ADMINISTRATOR},
        AdministratorsShutdown{"SingleUserEarlierMarkLeftOnline", "single", true, Mark::LeftOnline,
                               SINGLE_USER_UNATTENDED},
        AdministratorsShutdown{"SingleUserEarlierEarlierBuildsMark", "single", true, Mark::EarlierBuilds,
                               SINGLE_USER_UNATTENDED}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velta::db
