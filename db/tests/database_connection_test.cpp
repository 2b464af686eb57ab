// Opening and closing the database: version checks against real files, a missing and a locked file.
#include "velta_db/database_connection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <filesystem>

#include "database_fixture.h"
#include "temp_database.h"
#include "velta_db/catalogue.h"
#include "velta_db/data_module.h"
#include "velta_db/save_conflict.h"
#include "velta_db/user_data_interface.h"
#include "velta_types.h"
#include "wait_windows.h"

namespace velta::db {
namespace {

using velta::testing::TempDatabase;
using namespace velta::db::testing;

class DatabaseConnection : public ::testing::Test {
 protected:
  void TearDown() override { CloseDatabase(); }

  // The copy's one version_info row set to the given schema version and minimum program version.
  void setVersionRow(const std::string& version, int major, int minor, int release, int build) {
    runStatements(database.path(), {"update version_info set version = '" + version +
                                    "', minimum_exe_major = " + std::to_string(major) +
                                    ", minimum_exe_minor = " + std::to_string(minor) +
                                    ", minimum_exe_release = " + std::to_string(release) +
                                    ", minimum_exe_build = " + std::to_string(build)});
  }

  TempDatabase database;
};

struct VersionCase {
  const char* name;
  const char* databaseVersion;
  std::array<int, 4> minimumProgram;
  const char* programVersion;
  int requiredMajor;
  int requiredMinor;
  const char* error;  // nullptr: the open succeeds
};

const VersionCase VERSION_CASES[] = {
    {"three parts, same major and minor", "2.0.7", {2, 0, 0, 0}, "2.0.1.0", 2, 0, nullptr},
    {"two parts", "2.0", {2, 0, 0, 0}, "2.0.1.0", 2, 0, "Database version number error."},
    {"four parts", "2.0.1.1", {2, 0, 0, 0}, "2.0.1.0", 2, 0, "Database version number error."},
    {"blank separates parts", "2.0 7", {2, 0, 0, 0}, "2.0.1.0", 2, 0, nullptr},
    {"older major",
     "1.9.5",
     {0, 0, 0, 0},
     "2.0.1.0",
     2,
     0,
     "The database that you picked is too old,version must be >= 2.0.0 (this database 1.9.5)"},
    {"higher major, lower minor", "3.0.1", {0, 0, 0, 0}, "2.0.1.0", 2, 5, nullptr},
    {"same major, lower minor",
     "2.4.9",
     {0, 0, 0, 0},
     "2.0.1.0",
     2,
     5,
     "The database that you picked is too old,version must be >= 2.5.0 (this database 2.4.9)"},
    {"third part never compared", "2.5.x", {0, 0, 0, 0}, "2.0.1.0", 2, 5, nullptr},
    {"minor not a number",
     "2.x.1",
     {0, 0, 0, 0},
     "2.0.1.0",
     2,
     0,
     "The database that you picked seems to be too old, version must be > 2.0"},
    {"program part not a number",
     "2.0.1",
     {0, 0, 0, 0},
     "2.0.a.0",
     2,
     0,
     "The database that you picked seems to be too old, version must be > 2.0"},
    {"program build missing",
     "2.0.1",
     {0, 0, 0, 0},
     "2.0.1",
     2,
     0,
     "The database that you picked seems to be too old, version must be > 2.0"},
    {"program newer in release", "2.0.1", {1, 2, 9, 9}, "1.3.0.0", 2, 0, nullptr},
    {"program equal to the minimum", "2.0.1", {1, 2, 3, 4}, "1.2.3.4", 2, 0, nullptr},
    {"program older in build",
     "2.0.1",
     {1, 2, 3, 5},
     "1.2.3.4",
     2,
     0,
     "VELTA executable too old for this database\r\n(Database requires version >= 1.2.3.5.)"},
    {"program older in major",
     "2.0.1",
     {3, 1, 0, 12},
     "2.9.9.9",
     2,
     0,
     "VELTA executable too old for this database\r\n(Database requires version >= 3.1.0.12.)"},
};

TEST_F(DatabaseConnection, VersionChecksAgainstTheVersionRow) {
  for (const auto& c : VERSION_CASES) {
    SCOPED_TRACE(c.name);
    setVersionRow(c.databaseVersion, c.minimumProgram[0], c.minimumProgram[1], c.minimumProgram[2],
                  c.minimumProgram[3]);
    if (c.error == nullptr) {
      EXPECT_TRUE(OpenDatabase(database.path().string(), c.programVersion, c.requiredMajor, c.requiredMinor));
      EXPECT_TRUE(IsConnected());
    } else {
      try {
        OpenDatabase(database.path().string(), c.programVersion, c.requiredMajor, c.requiredMinor);
        ADD_FAILURE() << "the open succeeded";
      } catch (const EVersion& error) {
        EXPECT_EQ(std::string(error.what()), c.error);
      }
      EXPECT_FALSE(IsConnected());
    }
    EXPECT_TRUE(CloseDatabase());
  }
}

TEST_F(DatabaseConnection, TheDeliveredDatabaseOpensForThisProgram) {
  EXPECT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(IsConnected());
  auto& query = SharedQuery();
  query.setSql("select count(*) from version_info");
  query.open();
  EXPECT_EQ(query.asInteger(std::size_t{0}), 1);
}

TEST_F(DatabaseConnection, ADatabaseOfAnEarlierVersionIsUpgradedWhenOpened) {
  makeEarlierVersion(database.path());
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(SchemaUpgradedOnOpen());
  auto& query = SharedQuery();
  query.setSql("select version, minimum_exe_minor from version_info");
  query.open();
  EXPECT_EQ(query.asString("version"), "2.1.1");
  EXPECT_EQ(query.asInteger("minimum_exe_minor"), 1);  // programs before 2.1 may no longer open it
  // The sequences start above what the file holds: key_pool's counters and the stored rows.
  query.setSql("select project_id, amt_id from key_pool");
  query.open();
  EXPECT_EQ(query.asInteger("project_id"), 4);
  EXPECT_EQ(query.asInteger("amt_id"), 9);
  int site = 0;
  std::string code;
  ASSERT_TRUE(NextSiteId(site));
  ASSERT_TRUE(NextUserSiteCode(code));
  EXPECT_EQ(site, 41);
  EXPECT_EQ(code, "X05");
  EXPECT_EQ(CreateProject("New project", ""), 5);
  EXPECT_TRUE(CloseDatabase());
  // Opened again, nothing more is done to it.
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_FALSE(SchemaUpgradedOnOpen());
  EXPECT_EQ(CreateProject("New PROJECT", ""), -1);  // the name compared upper-cased
  EXPECT_EQ(CreateProject("Newer project", ""), 6);
}

// An earlier database may hold names that are repeated (compared upper-cased): two projects, two sites,
// two runs of one type in one project. The upgrade keeps them all and the database opens and works; the
// first of each name is guarded from then on, the later ones stay as they were.
TEST_F(DatabaseConnection, AnEarlierDatabaseHoldingRepeatedNamesIsUpgradedKeepingThem) {
  makeEarlierVersion(database.path());
  addRepeatedNames(database.path());
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(SchemaUpgradedOnOpen());
  EXPECT_EQ(countOf(database.path(), "select count(*) from projects where upper(name) = 'OLD PROJECT'"), 2);
  EXPECT_EQ(countOf(database.path(), "select count(*) from sites where upper(trim(name)) = 'OLD SITE'"), 2);
  EXPECT_EQ(countOf(database.path(), "select count(*) from amt where upper(name) = 'OLD RUN'"), 3);
  // Only the later row of each repeated name is left outside the guard; a run of another type is no
  // repetition.
  EXPECT_EQ(
      countOf(database.path(), "select count(*) from projects where name_repeated = 1 and project_id = 4"),
      1);
  EXPECT_EQ(countOf(database.path(), "select count(*) from sites where name_repeated = 1 and site_id = 41"),
            1);
  EXPECT_EQ(countOf(database.path(), "select count(*) from amt where name_repeated = 1"), 1);
  EXPECT_EQ(countOf(database.path(), "select count(*) from amt where name_repeated = 1 and amt_id = 7"), 1);

  // It works: new names are stored, the repeated ones are refused by the program's checks, and the
  // database itself refuses another row of a guarded name that passes no check.
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages recording(messages);
  EXPECT_EQ(CreateProject("Another project", ""), 5);
  EXPECT_EQ(CreateProject("old project", ""), -1);
  int run = 0;
  EXPECT_TRUE(CreateRun(run, "New run", "", 3, 2, PROGRAM_VERSION));
  EXPECT_FALSE(CreateRun(run, "old run", "", 3, 2, PROGRAM_VERSION));
  EXPECT_EQ(messages.texts(), QStringList{"A run with this name already exists."});
  struct Insert {
    const char* name;
    const char* statement;
  };
  for (const auto& c :
       {Insert{"project", "insert into projects (project_id, name) values (90, 'Old Project')"},
        Insert{"site", "insert into sites (site_id, name, code) values (90, 'OLD SITE', 'X90')"},
        Insert{"run",
               "insert into amt (amt_id, name, amt_type_id, project_id) values "
               "(90, 'old RUN', 2, 3)"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(runStatements(database.path(), {c.statement}), std::runtime_error);
  }
  // The same name of a run in another project is no repetition.
  EXPECT_TRUE(CreateRun(run, "Old run", "", 1, 2, PROGRAM_VERSION));

  // A repeated row given a new name is guarded again under it: the database itself refuses another row
  // of that name.
  EXPECT_TRUE(RenameRun(7, "Renamed run", "renamed"));
  EXPECT_TRUE(UpdateProject(false, "Renamed project", 4));
  EXPECT_EQ(countOf(database.path(), "select count(*) from amt where name_repeated = 1"), 0);
  EXPECT_EQ(countOf(database.path(), "select count(*) from projects where name_repeated = 1"), 0);
  for (const auto& c :
       {Insert{"renamed project", "insert into projects (project_id, name) values (91, 'RENAMED project')"},
        Insert{"renamed run",
               "insert into amt (amt_id, name, amt_type_id, project_id) values (91, 'renamed RUN', 2, 3)"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(runStatements(database.path(), {c.statement}), std::runtime_error);
  }
}

// An upgrade that lasts longer than about a second shows a window saying that the database is being
// upgraded (100,000 runs, projects and sites take several seconds); an upgrade of that many runs shows it
// at once, before its first step: before it freezes the file with its difference file.
TEST_F(DatabaseConnection, ALongUpgradeShowsAWindowSayingSo) {
  makeEarlierVersion(database.path());
  addManyRows(database.path(), 100000);
  const std::filesystem::path differenceFile = database.path().string() + ".upgrade-step";
  bool frozenWhenFirstShown = true;
  WaitWindows windows(
      [&](QProgressDialog&) { frozenWhenFirstShown = std::filesystem::exists(differenceFile); });
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(SchemaUpgradedOnOpen());
  EXPECT_EQ(windows.seen(),
            (QStringList{"Upgrading the database",
                         "VELTA is upgrading this database to schema 2.1.1, which this version needs "
                         "before the database can be used. This is done once; please wait."}));
  EXPECT_FALSE(frozenWhenFirstShown) << "the window showed only once the upgrade had begun its steps";
  // Gone with the upgrade.
  for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

// A database of schema 2.1.0 may hold rows above its sequences (an earlier program that had it open
// during an earlier upgrade went on taking maximum + 1): the upgrade sets every sequence from its table,
// and new identifiers follow the stored ones.
TEST_F(DatabaseConnection, AnUpgradeSetsEverySequenceFromTheHighestIdentifierItsTableHolds) {
  makeSchemaTwoOneZero(database.path());
  runStatements(database.path(),
                {"insert into projects (project_id, name) values (gen_id(project_id_seq, 0) + 3, 'Above')",
                 "insert into amt (amt_id, name, amt_type_id, complete)"
                 " values (gen_id(amt_id_seq, 0) + 5, 'Above', 2, 1)",
                 "insert into sites (site_id, name, code, country_id, is_coastal, user_supplied)"
                 " values (gen_id(site_id_seq, 0) + 2, 'Above', 'X90', 36, 0, 1)"});
  const auto count = [&](const std::string& select) { return countOf(database.path(), select); };
  ASSERT_EQ(sequencesBehindTheirTables(count),
            (std::vector<std::string>{"project_id_seq", "amt_id_seq", "site_id_seq", "site_code_seq"}));
  const long long aboveProject = count("select max(project_id) from projects");

  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(SchemaUpgradedOnOpen());
  EXPECT_EQ(sequencesBehindTheirTables(count), std::vector<std::string>{});
  EXPECT_EQ(CreateProject("After the upgrade", ""), aboveProject + 1);
  std::string code;
  ASSERT_TRUE(NextUserSiteCode(code));
  EXPECT_EQ(code, "X91");
}

TEST_F(DatabaseConnection, AnEarlierDatabaseThatCannotBeUpgradedIsRefusedAndLeftAsItWas) {
  makeEarlierVersion(database.path());
  // An upgrade the database refuses (here: an object the upgrade creates already exists).
  runStatements(database.path(), {"create sequence met_id_seq"});
  try {
    OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0);
    ADD_FAILURE() << "opened";
  } catch (const EVersion& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("must be upgraded to schema 2.1.1"), std::string::npos) << message;
    EXPECT_NE(message.find("MET_ID_SEQ"), std::string::npos) << message;
  }
  EXPECT_FALSE(IsConnected());
  EXPECT_EQ(countOf(database.path(), "select count(*) from version_info where version = '2.0.1'"), 1);
  EXPECT_EQ(countOf(database.path(), "select amt_id from key_pool"), 9);
  EXPECT_EQ(
      countOf(database.path(), "select count(*) from rdb$generators where rdb$generator_name = 'AMT_ID_SEQ'"),
      0);
  // The upgrade had the database to itself; it is back online for everyone, with every page write forced
  // to the disk again and nothing of its guard left.
  EXPECT_EQ(countOf(database.path(), "select mon$shutdown_mode from mon$database"), 0);
  EXPECT_EQ(countOf(database.path(), "select mon$forced_writes from mon$database"), 1);
  EXPECT_EQ(countOf(database.path(), "select count(*) from rdb$files"), 0);
  EXPECT_FALSE(std::filesystem::exists(database.path().string() + ".upgrade-step"));
}

// gfix on the test's copy: "" when it worked, else what it printed.
std::string gfixFailure(const std::filesystem::path& file, const QStringList& arguments) {
  const auto [code, printed] = gfix(file, arguments);
  return code == 0 ? std::string() : printed + " (gfix failed)";
}

const QStringList SHUT_DOWN_ALONE = {QStringLiteral("-shut"), QStringLiteral("single"),
                                     QStringLiteral("-force"), QStringLiteral("0")};

// A program killed during its upgrade leaves the database shut down to single-user mode with nobody
// attached, carrying the upgrade's mark: the next open takes it over at once (it never waits for it as for
// another program's, which would show the wait's window), finishes the upgrade where
// there is one to finish, brings the database back online and removes the mark. An upgrade of an earlier
// build of this version placed no mark, but froze the database with its own difference file: that too.
TEST_F(DatabaseConnection, AShutdownThatAnUpgradeLeftIsTakenOverAtOnce) {
  struct Case {
    const char* name;
    bool earlier;  // killed before its first step (else: killed as it was bringing the database online)
    bool frozenByAnEarlierBuild;
  };
  for (const auto& c : {Case{"earlier database", true, false}, Case{"upgraded database", false, false},
                        Case{"frozen by an earlier build, without the mark", true, true}}) {
    SCOPED_TRACE(c.name);
    TempDatabase copy;
    if (c.earlier) makeEarlierVersion(copy.path());
    if (!c.frozenByAnEarlierBuild) placeUpgradesMark(copy.path());
    ASSERT_EQ(gfixFailure(copy.path(), SHUT_DOWN_ALONE), "");
    // Frozen as the earlier build froze it, once it had the database to itself.
    if (c.frozenByAnEarlierBuild) {
      runStatements(copy.path(),
                    {"alter database add difference file '" + copy.path().string() + ".upgrade-step'"});
      runStatements(copy.path(), {"alter database begin backup"});
    }
    const WaitWindows windows;
    ASSERT_TRUE(OpenDatabase(copy.path().string(), PROGRAM_VERSION, 2, 0));
    EXPECT_FALSE(windows.sawTextStarting(HELD_WINDOW_TEXT)) << windows.seen().join(' ').toStdString();
    EXPECT_EQ(SchemaUpgradedOnOpen(), c.earlier);
    EXPECT_EQ(CreateProject("After the takeover", ""), c.earlier ? 5 : 2);
    EXPECT_TRUE(CloseDatabase());
    const auto count = [&](const std::string& select) { return countOf(copy.path(), select); };
    EXPECT_EQ(count("select mon$shutdown_mode from mon$database"), 0);
    EXPECT_EQ(count("select mon$backup_state from mon$database"), 0);
    EXPECT_EQ(count("select count(*) from rdb$files"), 0);
    EXPECT_EQ(count("select count(*) from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY'"), 0);
    EXPECT_EQ(count("select count(*) from version_info where version = '2.1.1'"), 1);
  }
}

// A difference file that its administrator named for incremental backups is kept while the upgrade uses
// its own, and given back; a database that his backup has frozen is not upgraded at all (the upgrade
// could not throw its changes away without his), is left as it was, and the user reads why.
TEST_F(DatabaseConnection, AnAdministratorsDifferenceFileIsGivenBackAndHisFreezeLeftAlone) {
  makeEarlierVersion(database.path());
  const std::string administrators = database.path().string() + ".delta";
  runStatements(database.path(), {"alter database add difference file '" + administrators + "'"});
  runStatements(database.path(), {"alter database begin backup"});
  try {
    OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0);
    ADD_FAILURE() << "opened";
  } catch (const EVersion& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("its administrator's backup has frozen the database (nbackup -L): end that backup "
                           "first (nbackup -N "),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("The database was left as it was before the upgrade, and is online"),
              std::string::npos)
        << message;
  }
  const auto count = [&](const std::string& select) { return countOf(database.path(), select); };
  EXPECT_EQ(count("select mon$backup_state from mon$database"), 1);
  EXPECT_EQ(count("select mon$shutdown_mode from mon$database"), 0);
  EXPECT_EQ(count("select count(*) from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY'"), 0);
  EXPECT_EQ(count("select count(*) from version_info where version = '2.0.1'"), 1);

  runStatements(database.path(), {"alter database end backup"});
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(SchemaUpgradedOnOpen());
  EXPECT_TRUE(CloseDatabase());
  EXPECT_EQ(count("select count(*) from rdb$files where rdb$file_name = '" + administrators + "'"), 1);
  EXPECT_EQ(count("select count(*) from rdb$files"), 1);
  EXPECT_FALSE(std::filesystem::exists(database.path().string() + ".upgrade-step"));
}

// An earlier version's upgrade could stop before it set the sequences (a database at 2.1.1 with
// sequences at 0): any open moves them forward to the stored rows, so that new rows never take a stored
// identifier.
TEST_F(DatabaseConnection, SequencesBehindTheirTablesAreSetByTheNextOpen) {
  runStatements(database.path(),
                {"insert into projects (project_id, name) values (gen_id(project_id_seq, 0) + 3, 'Above')",
                 "insert into sites (site_id, name, code, country_id, is_coastal, user_supplied)"
                 " values (gen_id(site_id_seq, 0) + 2, 'Above', 'X90', 36, 0, 1)"});
  const auto count = [&](const std::string& select) { return countOf(database.path(), select); };
  ASSERT_EQ(sequencesBehindTheirTables(count),
            (std::vector<std::string>{"project_id_seq", "site_id_seq", "site_code_seq"}));
  const long long aboveProject = count("select max(project_id) from projects");
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_FALSE(SchemaUpgradedOnOpen());
  EXPECT_EQ(CreateProject("After the open", ""), aboveProject + 1);
  std::string code;
  ASSERT_TRUE(NextUserSiteCode(code));
  EXPECT_EQ(code, "X91");
  EXPECT_TRUE(CloseDatabase());
  EXPECT_EQ(sequencesBehindTheirTables(count), std::vector<std::string>{});
}

TEST_F(DatabaseConnection, AMissingFileIsNotFoundAndLeavesTheLayerClosed) {
  const auto missing = (database.folder() / "no such file.fdb").string();
  try {
    OpenDatabase(missing, PROGRAM_VERSION, 2, 0);
    ADD_FAILURE() << "the open succeeded";
  } catch (const EFileNotFound& error) {
    EXPECT_EQ(std::string(error.what()), "Couldn't find file " + missing);
  }
  EXPECT_FALSE(IsConnected());
  EXPECT_TRUE(CloseDatabase());
  EXPECT_FALSE(IsConnected());
  // after a failed open a good file opens
  EXPECT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(IsConnected());
}

TEST_F(DatabaseConnection, AFileThatIsNotADatabaseFailsWithTheDriversMessage) {
  const auto bogus = database.folder() / "bogus.fdb";
  {
    std::FILE* f = std::fopen(bogus.c_str(), "w");
    std::fputs("not a database", f);
    std::fclose(f);
  }
  EXPECT_THROW(OpenDatabase(bogus.string(), PROGRAM_VERSION, 2, 0), DbError);
  EXPECT_FALSE(IsConnected());
}

TEST_F(DatabaseConnection, AServerPathIsNotTestedAsAFileAndReportsTheNetworkFailure) {
  try {
    OpenDatabase("no-such-host.invalid:/srv/VELTA.fdb", PROGRAM_VERSION, 2, 0);
    ADD_FAILURE() << "the open succeeded";
  } catch (const DbError& error) {
    EXPECT_NE(std::string(error.what()).find("network"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(IsConnected());
}

TEST_F(DatabaseConnection, AFileThatAnotherProcessHoldsIsLocked) {
  FileHolder holder(database.path());
  ASSERT_TRUE(holder.holding()) << "isql-fb could not open the database file";
  try {
    OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0);
    ADD_FAILURE() << "the open succeeded";
  } catch (const EFileLocked& error) {
    EXPECT_EQ(std::string(error.what()), "Could not connect to database, VELTA may already running");
  }
  EXPECT_FALSE(IsConnected());
}

TEST_F(DatabaseConnection, CloseTwiceAndFacadeAccessAfterClosing) {
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_TRUE(CloseDatabase());
  EXPECT_FALSE(IsConnected());
  EXPECT_TRUE(CloseDatabase());
  EXPECT_FALSE(IsConnected());
  EXPECT_THROW(SharedQuery(), DbError);
}

// Firebird's monitoring row of the running transaction: isolation 2 is read committed with record
// versions; the lock time-out is in seconds (-1 waits for ever).
TEST_F(DatabaseConnection, EveryTransactionReadsCommittedRowsAndWaitsAtMostTheLockTimeOut) {
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  auto& query = SharedQuery();
  const auto expectBounded = [&](const char* where) {
    SCOPED_TRACE(where);
    query.setSql(
        "select mon$isolation_mode, mon$lock_timeout, mon$read_only from mon$transactions"
        " where mon$transaction_id = current_transaction");
    query.open();
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.asInteger(std::size_t{0}), 2);
    EXPECT_EQ(query.asInteger(std::size_t{1}), LOCK_TIMEOUT_SECONDS);
    EXPECT_EQ(query.asInteger(std::size_t{2}), 0);
    query.close();
  };
  expectBounded("a statement outside the explicit transaction");
  BeginTransaction();
  expectBounded("the explicit transaction of a writing facade");
  RollbackTransaction();
}

TEST_F(DatabaseConnection, OneTransactionAtATime) {
  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  EXPECT_FALSE(TransactionInProgress());
  BeginTransaction();
  EXPECT_TRUE(TransactionInProgress());
  EXPECT_THROW(BeginTransaction(), DbError);
  auto& query = SharedQuery();
  query.setSql("update version_info set version = :version");
  query.setParam("Version", std::string("9.9.9"));
  EXPECT_EQ(query.execute(), 1);
  RollbackTransaction();
  EXPECT_FALSE(TransactionInProgress());
  query.setSql("select version from version_info");
  query.open();
  EXPECT_EQ(query.asString("VERSION"), "2.1.1");
  // closing with a transaction open rolls it back
  BeginTransaction();
  query.setSql("update version_info set version = '7.7.7'");
  query.execute();
  EXPECT_TRUE(CloseDatabase());
  EXPECT_EQ(countOf(database.path(), "select count(*) from version_info where version = '7.7.7'"), 0);
}

}  // namespace
}  // namespace velta::db
