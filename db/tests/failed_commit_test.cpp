// A commit that fails (an I/O error, a full disk, a lost connection; here a commit trigger of the
// database's own that raises an exception) is reported, and leaves no transaction behind: the rows it
// changed are free at once for the program's next save, for another user's, and for an open tried again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "database_fixture.h"
#include "temp_database.h"
#include "velta_db/catalogue.h"
#include "velta_db/database_connection.h"
#include "velta_db/save_conflict.h"
#include "velta_types.h"

namespace velta::db {
namespace {

using namespace velta::db::testing;
using velta::testing::TempDatabase;

// A commit trigger that refuses the commit of a transaction that sees the condition true, while the
// refusal is on. Turning it off changes a table of its own, which no refused transaction holds.
void refuseCommitsWhere(const std::filesystem::path& file, const std::string& condition) {
  runStatements(file, {"create table commit_refusal (refusing integer)",
                       "create exception commit_refused 'The commit was refused'"});
  runStatements(file, {"insert into commit_refusal (refusing) values (1)",
                       "create trigger refuse_commit on transaction commit as begin if (exists (select 1 "
                       "from commit_refusal where refusing = 1) and " +
                           condition + ") then exception commit_refused; end"});
}

void stopRefusing(const std::filesystem::path& file) {
  runStatements(file, {"update commit_refusal set refusing = 0"});
}

const int PROJECT = 900101;
const int RUN = 900102;

struct FailedCommit {
  const char* name;
  std::string condition;  // true in the transaction whose commit fails
  // The save or open whose commit fails, and its later try, which meets the rows it changed.
  std::function<void(const std::filesystem::path&)> failing;
  std::function<void(const std::filesystem::path&)> tryAgain;
  std::string anotherUser;  // a change of another user's to the same rows
  std::string stored;       // 1 once the later try and the other user's change are stored
  std::string before = "select 1 from rdb$database";  // what the database holds beforehand
};

void openDatabase(const std::filesystem::path& file) {
  OpenDatabase(file.string(), PROGRAM_VERSION, 2, 0);
}

const FailedCommit CASES[] = {
    {"a Save in the program's one transaction",
     "exists (select 1 from projects where name = 'Commit refused')",
     [](const std::filesystem::path& file) {
       openDatabase(file);
       UpdateProject(false, "Commit refused", PROJECT);
     },
     [](const std::filesystem::path&) { EXPECT_TRUE(UpdateProject(false, "Saved after", PROJECT)); },
     "update projects set description = 'Another user' where project_id = " + std::to_string(PROJECT),
     "select count(*) from projects where name = 'Saved after' and description = 'Another user'"},
    {"a change that commits by itself", "exists (select 1 from amt where name = 'Commit refused')",
     [](const std::filesystem::path& file) {
       openDatabase(file);
       RenameRun(RUN, "Commit refused", "");
     },
     [](const std::filesystem::path&) { EXPECT_TRUE(RenameRun(RUN, "Renamed after", "")); },
     "update amt set complete = 0 where amt_id = " + std::to_string(RUN),
     "select count(*) from amt where name = 'Renamed after' and complete = 0"},
    {"an open that moves the sequences and the schema version forward",
     "exists (select 1 from version_info where version = '2.1.1')", openDatabase,
     [](const std::filesystem::path& file) { openDatabase(file); },
     "update version_info set description = 'Another user'",
     "select count(*) from version_info where version = '2.1.1' and description = 'Another user'",
     // An earlier version's upgrade that stopped before it named the schema 2.1.1.
     "update version_info set version = '2.1.0'"},
};

TEST(ACommitThatFails, IsReportedAndHoldsNothingForTheNextSaveAnotherUserOrAnOpenTriedAgain) {
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    TempDatabase copy;
    runStatements(copy.path(), {"insert into projects (project_id, name) values (" + std::to_string(PROJECT) +
                                    ", 'Before')",
                                "insert into amt (amt_id, name, amt_type_id, complete) values (" +
                                    std::to_string(RUN) + ", 'Run before', 2, 1)",
                                "insert into amt_projects (amt_id, project_id) values (" +
                                    std::to_string(RUN) + ", " + std::to_string(PROJECT) + ")",
                                c.before});
    refuseCommitsWhere(copy.path(), c.condition);
    ui::RecordingUserMessages messages;
    ui::ScopedUserMessages recording(messages);

    try {
      c.failing(copy.path());
      ADD_FAILURE() << "the refused commit was reported as done";
    } catch (const SaveConflict& conflict) {
      ADD_FAILURE() << "reported as another user's conflict: " << conflict.what();
    } catch (const DbError& error) {
      EXPECT_NE(std::string(error.what()).find("COMMIT_REFUSED"), std::string::npos) << error.what();
    }
    stopRefusing(copy.path());
    // Another user's change of the same rows waits for no transaction of this program's.
    EXPECT_NO_THROW(runStatements(copy.path(), {c.anotherUser}));
    EXPECT_NO_THROW(c.tryAgain(copy.path()));
    EXPECT_TRUE(CloseDatabase());
    EXPECT_EQ(countOf(copy.path(), c.stored), 1);
    EXPECT_EQ(countOf(copy.path(), "select count(*) from projects where name = 'Commit refused'"), 0);
    EXPECT_EQ(countOf(copy.path(), "select count(*) from amt where name = 'Commit refused'"), 0);
  }
}

}  // namespace
}  // namespace velta::db
