// Projects and runs through the facades: identifiers, name rules, family rows, deletion and the
// transaction around each writing facade.
#include "velta_db/catalogue.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "database_fixture.h"
#include "date_time.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/catalogue_queries.h"
#include "velta_db/data_module.h"
#include "velta_db/facade_patterns.h"
#include "velta_db/general_functions.h"
#include "velta_db/run_types.h"
#include "velta_db/site_names.h"

namespace velta::db {
namespace {

using namespace velta::db::testing;
using Kind = ui::RecordingUserMessages::Kind;

TEST(FacadesWithoutDatabase, GiveTheirNotConnectedResultAndTouchNothing) {
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages installed(messages);
  ASSERT_FALSE(IsConnected());
  // 77 is a marker: the failed CreateRun must leave the identifier it was passed unchanged.
  int amtId = 77;
  TProjects projects;
  TAssessments runs;
  TAssessment run;
  TStringArray names;
  int typeId = 5;
  std::string caption = "kept";
  EXPECT_EQ(CreateProject("P", "D"), -1);
  EXPECT_FALSE(CreateRun(amtId, "R", "D", 1, 2, PROGRAM_VERSION));
  EXPECT_EQ(amtId, 77);
  EXPECT_FALSE(TransactionInProgress());
  EXPECT_FALSE(GetProjects(projects));
  EXPECT_FALSE(GetProjectRuns(0, 0, 0, runs));
  EXPECT_FALSE(GetAssessment(1, run));
  EXPECT_FALSE(RunNameIsFree("R", 1, 2));
  EXPECT_FALSE(RenameRun(1, "R", "D"));
  EXPECT_FALSE(UpdateProject(true, "D", 2));
  EXPECT_FALSE(DeleteRun(1));
  EXPECT_FALSE(DeleteProject(2));
  EXPECT_EQ(GetRunTypeID("Virev model"), -1);
  EXPECT_FALSE(ResolveRunType(51, 2, typeId));
  EXPECT_FALSE(GetRunTypeCaption(51, 2, caption));
  EXPECT_FALSE(StoreModelLink(1, 2));
  EXPECT_FALSE(GetSiteNames(names));
  EXPECT_FALSE(SiteInDatabase("Anywhere"));
  // Every facade failed quietly: not one message was recorded for the user.
  EXPECT_TRUE(messages.entries().empty());
}

class Catalogue : public OpenDatabaseTest {};

// key_pool shows the last identifiers the sequences handed out.
TEST_F(Catalogue, KeyPoolHandsOutConsecutiveIdentifiers) {
  const int first = CreateProject("First", "one");
  const int second = CreateProject("Second", "two");
  EXPECT_EQ(second, first + 1);
  // count returns the first column of the first row. Here that is the last project identifier
  // key_pool handed out, which equals the second project's id.
  EXPECT_EQ(count("select project_id from key_pool"), second);

  const int run1 = makeRun("Run one", 2);
  const int run2 = makeRun("Run two", 2);
  EXPECT_EQ(run2, run1 + 1);
  EXPECT_EQ(count("select amt_id from key_pool"), run2);
  EXPECT_FALSE(TransactionInProgress());
}

TEST_F(Catalogue, ProjectNamesAreStoredTrimmedAndUnique) {
  const int id = CreateProject("  Alpha ", " described ");
  // The global project is already in the table before any create, so GetProjects returns two
  // projects after this one is added.
  ASSERT_GT(id, 1);
  EXPECT_EQ(CreateProject("Alpha  ", "again"), -1);
  // The refused duplicate left key_pool where the first create put it, so no identifier was taken.
  EXPECT_EQ(count("select project_id from key_pool"), id);  // the refused create wrote nothing
  TProjects projects;
  ASSERT_TRUE(GetProjects(projects));
  ASSERT_EQ(projects.size(), 2u);
  EXPECT_EQ(projects[0].ID, GLOBAL_PROJECT_ID);
  EXPECT_EQ(projects[1].Name, "Alpha");
  EXPECT_EQ(projects[1].Description, "described");
  EXPECT_GT(projects[1].Date_Created, 0.0);
}

TEST_F(Catalogue, UpdateProjectNeverTouchesTheGlobalProjectNorDuplicatesAName) {
  const int alpha = CreateProject("Alpha", "a");
  CreateProject("Beta", "b");
  // The first argument picks the field: false renames the project, true changes its description.
  // The global project refuses both, and it cannot be deleted either.
  EXPECT_FALSE(UpdateProject(false, "Other", GLOBAL_PROJECT_ID));
  EXPECT_EQ(messages.texts(), QStringList{"Cannot change Global Project."});
  EXPECT_EQ(messages.count(Kind::Information), 1);
  EXPECT_FALSE(DeleteProject(GLOBAL_PROJECT_ID));

  // A name another project holds is refused. The name " Gamma " is stored trimmed, as the count on
  // "Gamma" shows.
  EXPECT_FALSE(UpdateProject(false, "Beta", alpha));
  EXPECT_TRUE(UpdateProject(false, " Gamma ", alpha));
  EXPECT_TRUE(UpdateProject(true, "new words", alpha));
  EXPECT_EQ(count("select count(*) from projects where name = 'Gamma' and description = 'new words'"), 1);
  // Updating a project id that does not exist gives false.
  EXPECT_FALSE(UpdateProject(true, "nobody", 999));
}

TEST_F(Catalogue, RunNamesAreUniquePerTypeAcrossTheProjectAndTheGlobalProject) {
  const int project = CreateProject("Work", "");
  // The clashing run sits in the global project, yet it still blocks the same name and type in
  // project Work.
  makeRun("Plume A", 2, GLOBAL_PROJECT_ID);
  struct Case {
    const char* name;
    const char* runName;
    int typeId;
    bool created;
  };
  const Case cases[] = {
      {"same name and type as a global run", "Plume A", 2, false},
      {"same name followed by a blank", "Plume A ", 2, false},
      {"same name between a zero-width space and a word joiner", "\u200BPlume A\u2060", 2, false},
      {"same name followed by a no-break space and a byte-order mark", "Plume A\u00A0\uFEFF", 2, false},
      {"same name followed by U+0001", "Plume A\x01", 2, false},
      {"same name between a C1 control and a delete", "\u0085Plume A\x7f", 2, false},
      {"same name in capitals", "PLUME A", 2, false},
      {"same name, another type", "Plume A", 3, true},
      {"another name", "Plume B", 2, true},
      {"another name after a zero-width space", "\u200BPlume D", 2, true},
      {"another name between controls", "\x1bPlume E\t\x01", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // Each case gets a fresh identifier, since CreateRun writes the new run's id into it.
    int amtId = -1;
    // Names are compared after dropping blanks, zero-width and format characters, byte-order marks
    // and control characters at either end, and without regard to case. Only a different name or a
    // different type is created.
    EXPECT_EQ(CreateRun(amtId, c.runName, "", project, c.typeId, PROGRAM_VERSION), c.created);
    EXPECT_EQ(messages.texts(),
              c.created ? QStringList{} : QStringList{"A run with this name already exists."});
  }
  // Each of these differs from an existing run, "Plume A" or "Plume B", only in case or in
  // characters that the name comparison ignores.
  EXPECT_FALSE(RunNameIsFree("PLUME A", project, 2));
  EXPECT_FALSE(RunNameIsFree("plume b ", project, 2));
  EXPECT_FALSE(RunNameIsFree("Plume B\u200B", project, 2));
  EXPECT_FALSE(RunNameIsFree("Plume B\x01", project, 2));
  EXPECT_EQ(count("select count(*) from amt where name = 'Plume D'"), 1);  // stored without it
  EXPECT_EQ(count("select count(*) from amt where name = 'Plume E'"), 1);
  EXPECT_TRUE(RunNameIsFree("Plume C", project, 2));
  // The same name and type are free in a project that has no such run, as long as the global
  // project does not hold it either.
  EXPECT_TRUE(RunNameIsFree("Plume B", CreateProject("Elsewhere", ""), 2));  // B belongs to project Work
}

TEST_F(Catalogue, ARunKeepsTheTimeItWasStored) {
  // The program writes the date only; the database adds the time of day, which the run reads back.
  const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
  const int amtId = makeRun("Timed", 2, GLOBAL_PROJECT_ID);
  const QDateTime after = QDateTime::currentDateTime().addSecs(2);
  TAssessment run;
  ASSERT_TRUE(GetAssessment(amtId, run));
  const auto stamp = [](const QDateTime& t) {
    // The date part counts whole days and the time part adds a fraction of a day. For example,
    // 06:00:00 adds 0.25.
    return encodeDate(t.date().year(), t.date().month(), t.date().day()) +
           encodeTime(t.time().hour(), t.time().minute(), t.time().second());
  };
  EXPECT_GE(run.Date_Changed, stamp(before));
  EXPECT_LE(run.Date_Changed, stamp(after));
}

TEST_F(Catalogue, ANameHoldingQuotesOrSqlIsPlainData) {
  const std::string projectName = "O'Brien'); delete from amt_types; --";
  const int project = CreateProject(projectName, "x' or '1'='1");
  ASSERT_GT(project, 1);
  TProjects projects;
  ASSERT_TRUE(GetProjects(projects));
  EXPECT_EQ(projects.back().Name, projectName);
  EXPECT_EQ(projects.back().Description, "x' or '1'='1");

  const std::string runName = "a' or '1'='1";
  const int amtId = makeRun(runName, 2, project);
  EXPECT_FALSE(RunNameIsFree(runName, project, 2));
  EXPECT_TRUE(RunNameIsFree("b' or '1'='1", project, 2));
  TAssessment run;
  ASSERT_TRUE(GetAssessment(amtId, run));
  EXPECT_EQ(run.Name, runName);
  // The amt_types rows are still there, so the delete inside the project name was stored as text
  // and never run.
  EXPECT_GT(count("select count(*) from amt_types"), 10);
}

TEST_F(Catalogue, EveryFamilyGetsItsFamilyRowAndDeleteRunRemovesExactlyTheRunsRows) {
  const int project = CreateProject("Families", "");
  const int nuclide = testNuclide("Tst-1");
  struct Case {
    const char* name;
    int typeId;
    // The family table each type must get a row in when it is created.
    const char* familyTable;  // nullptr: marine, whose row the marine stores write
  };
  const Case cases[] = {
      {"marine compartment", 1, nullptr},
      {"variable marine compartment", 31, nullptr},
      {"marine individual dose", 9, nullptr},
      {"marine collective dose", 10, nullptr},
      {"variable marine individual", 39, nullptr},
      {"variable marine collective", 40, nullptr},
      {"plume", 2, "virev_amt"},
      {"food chain", 3, "agrimo_amt"},
      {"variable food chain", 33, "agrimo_amt"},
      {"resuspension", 4, "aerol_amt"},
      {"variable resuspension", 34, "aerol_amt"},
      {"deposited gamma", 5, "terrad_amt"},
      {"deposited gamma from file", 7, "terrad_amt"},
      {"variable deposited gamma", 35, "terrad_amt"},
      {"river screening", 6, "river_amt"},
      {"river dose end point", 13, "river_amt"},
      {"dynamic river", 14, "river_amt"},
      {"river dose", 19, "river_amt"},
      {"atmospheric individual dose", 11, "atmos_amt"},
      {"atmospheric collective dose", 12, "atmos_amt"},
      {"variable atmospheric individual", 41, "atmos_amt"},
      {"variable atmospheric collective", 42, "atmos_amt"},
  };

  // A run of the same project, with rows in the same tables, that must survive every deletion
  // below.
  const int bystander = makeRun("Bystander", 2, project);
  addRunNuclide(bystander, nuclide, 1, 1.0);
  exec("insert into amt_times (amt_id, output_time) values (" + std::to_string(bystander) + ", 1)");

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int amtId = makeRun(std::string("Run ") + c.name, c.typeId, project);
    const std::string id = std::to_string(amtId);
    if (c.familyTable) {
      EXPECT_EQ(count(std::string("select count(*) from ") + c.familyTable + " where amt_id = " + id), 1);
    }
    EXPECT_EQ(count("select count(*) from amt_projects where amt_id = " + id +
                    " and project_id = " + std::to_string(project)),
              1);
    addRunNuclide(amtId, nuclide, 1, 2.0);
    exec("insert into amt_times (amt_id, output_time) values (" + id + ", 1)");
    exec("insert into amt_output (amt_id, output) values (" + id + ", 'text')");
    // Types 31 and 39 to 42 also get a variable-discharge row, so that DeleteRun must clear that
    // table for them too.
    if (c.typeId == 31 || c.typeId >= 39) {
      exec("insert into amt_variable_discharges (amt_id, nuclide_id, year_number, discharge_rate) values (" +
           id + ", " + std::to_string(nuclide) + ", 1, 5)");
    }

    EXPECT_TRUE(DeleteRun(amtId));
    // After DeleteRun, none of the run's rows may remain in any of these tables.
    for (const char* table :
         {"amt", "amt_projects", "amt_nuclides", "amt_times", "amt_output", "amt_variable_discharges"}) {
      EXPECT_EQ(count(std::string("select count(*) from ") + table + " where amt_id = " + id), 0) << table;
    }
    if (c.familyTable) {
      EXPECT_EQ(count(std::string("select count(*) from ") + c.familyTable + " where amt_id = " + id), 0);
    }
  }
  const std::string other = std::to_string(bystander);
  EXPECT_EQ(count("select count(*) from amt where amt_id = " + other), 1);
  EXPECT_EQ(count("select count(*) from virev_amt where amt_id = " + other), 1);
  EXPECT_EQ(count("select count(*) from amt_nuclides where amt_id = " + other), 1);
  EXPECT_EQ(count("select count(*) from amt_times where amt_id = " + other), 1);
  // No case produced a message for the user.
  EXPECT_TRUE(messages.entries().empty());
}

TEST_F(Catalogue, ATypeOutsideTheFamiliesIsNeitherCreatedNorDeleted) {
  int amtId = -1;
  // Type 51 is in no family. The create fails, and the amt row it began is rolled back with it.
  EXPECT_FALSE(CreateRun(amtId, "End point", "", GLOBAL_PROJECT_ID, 51, PROGRAM_VERSION));
  EXPECT_EQ(count("select count(*) from amt"), 0);  // rolled back
  // The stray run is inserted directly, and DeleteRun leaves it in place.
  exec("insert into amt (amt_id, name, amt_type_id) values (9500, 'Stray', 51)");
  EXPECT_FALSE(DeleteRun(9500));
  EXPECT_EQ(count("select count(*) from amt where amt_id = 9500"), 1);
}

TEST_F(Catalogue, DeleteRunRefusesAUsedModelRunAndAMissingRun) {
  const int model = makeRun("Plume", 2);
  const int assessment = makeRun("Dose", 11);
  // From here the assessment depends on the model run, so the model cannot be deleted alone.
  ASSERT_TRUE(StoreModelLink(assessment, model));

  EXPECT_FALSE(DeleteRun(model));
  EXPECT_EQ(messages.texts(), QStringList{"Model used in Assessment."});
  EXPECT_EQ(messages.count(Kind::Information), 1);
  EXPECT_EQ(count("select count(*) from amt where amt_id = " + std::to_string(model)), 1);
  EXPECT_FALSE(TransactionInProgress());

  // Deleting the assessment takes its amt_models rows with it, which frees the model run.
  EXPECT_TRUE(DeleteRun(assessment));  // its own amt_models rows go with it, freeing the model run
  EXPECT_TRUE(DeleteRun(model));

  messages.clear();
  EXPECT_FALSE(DeleteRun(model));
  // A run that no longer exists fails inside the database layer, and that layer's text reaches the
  // user as a plain Message.
  EXPECT_EQ(messages.texts(), QStringList{"field [0] is null"});
  EXPECT_EQ(messages.count(Kind::Message), 1);
}

TEST_F(Catalogue, DeleteProjectRollsBackWholeWhenAnotherProjectUsesItsModelRun) {
  const int models = CreateProject("Models", "");
  const int doses = CreateProject("Doses", "");
  const int plume = makeRun("Plume", 2, models);
  const int ownDose = makeRun("Own dose", 11, models);
  ASSERT_TRUE(StoreModelLink(ownDose, plume));
  const int foreignDose = makeRun("Foreign dose", 11, doses);
  ASSERT_TRUE(StoreModelLink(foreignDose, plume));

  EXPECT_FALSE(DeleteProject(models));
  EXPECT_EQ(messages.texts(), QStringList{"Model used in Assessment."});
  // Closing the database and counting straight from the file shows that the refused project
  // deletion left every row it had begun to delete.
  CloseDatabase();  // what the file holds afterwards
  EXPECT_EQ(
      countOf(database.path(), "select count(*) from projects where project_id = " + std::to_string(models)),
      1);
  EXPECT_EQ(countOf(database.path(), "select count(*) from amt where amt_id in (" + std::to_string(plume) +
                                         "," + std::to_string(ownDose) + ")"),
            2);
  EXPECT_EQ(
      countOf(database.path(), "select count(*) from atmos_amt where amt_id = " + std::to_string(ownDose)),
      1);

  ASSERT_TRUE(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
  // Deleting Doses first removes the foreign assessment and its link, so Models can then be
  // deleted.
  EXPECT_TRUE(DeleteProject(doses));
  EXPECT_TRUE(DeleteProject(models));
  EXPECT_EQ(count("select count(*) from amt"), 0);
  // Only the global project remains.
  EXPECT_EQ(count("select count(*) from projects"), 1);
}

// Whether a name is free is decided by the database's own upper-casing, in the check the windows make
// before a run and in the store and the renaming that follow, so they never disagree: "MASS" and "maß"
// are two names for it (its upper-casing keeps the sharp s), "É" and "é" one.
TEST_F(Catalogue, RunNamesCompareByTheDatabasesUpperCaseInTheCheckTheStoreAndTheRenaming) {
  const struct {
    const char* name;
    const char* stored;
    const char* asked;
    bool free;
  } cases[] = {
      {"sharp s, then capitals", "maß", "MASS", true},
      {"capitals, then sharp s", "MASS", "maß", true},
      {"the same sharp s in capitals", "maß", "MAß", false},
      {"an accented letter in capitals", "été", "ÉTÉ", false},
      {"ASCII in another case", "Plume", "pLUME", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One project where a run is stored under the asked name, one where another run is renamed to it.
    const int storing = CreateProject(std::string("Store ") + c.name, "");
    const int renaming = CreateProject(std::string("Rename ") + c.name, "");
    // Both projects get a run under the stored name, so both later checks meet the same clash.
    for (const int project : {storing, renaming}) {
      int stored = -1;
      ASSERT_TRUE(CreateRun(stored, c.stored, "", project, 2, PROGRAM_VERSION));
    }
    // The free-name check, the create and the rename in the other project must all reach the same
    // verdict.
    const bool free = RunNameIsFree(c.asked, storing, 2);
    EXPECT_EQ(free, c.free);
    EXPECT_EQ(RunNameIsFree(c.asked, renaming, 2), free);
    int created = -1;
    EXPECT_EQ(CreateRun(created, c.asked, "", storing, 2, PROGRAM_VERSION), free);
    const int renamed = makeRun(std::string("Other ") + c.name, 2, renaming);
    // The rename succeeds exactly when RunNameIsFree said the name was free.
    EXPECT_EQ(RenameRun(renamed, c.asked, ""), free);
  }
}

TEST_F(Catalogue, RenameRunTrimsAndRefusesANameItsTypeAlreadyHas) {
  const int a = makeRun("First", 2);
  makeRun("Second", 2);
  const int other = makeRun("Third", 3);
  // The zero-width space, the word joiner and the blanks are stripped from the name, and the
  // description is trimmed.
  EXPECT_TRUE(RenameRun(a, "\u200B Renamed \u2060", " new description "));
  TAssessment run;
  ASSERT_TRUE(GetAssessment(a, run));
  EXPECT_EQ(run.Name, "Renamed");
  EXPECT_EQ(run.Description, "new description");
  // After the zero-width space is stripped and case is ignored, this is "Second", which another
  // type-2 run already holds.
  EXPECT_FALSE(RenameRun(a, "second\u200B", "x"));
  EXPECT_EQ(messages.texts(), QStringList{"A run with this name already exists."});
  EXPECT_TRUE(RenameRun(other, "Second", "another type may share it"));
  // A run id that does not exist cannot be renamed.
  EXPECT_FALSE(RenameRun(9999, "Nobody", ""));
}

TEST_F(Catalogue, GetAssessmentReadsTheRunHeader) {
  const int amtId = makeRun("Header", 2);
  TAssessment run;
  ASSERT_TRUE(GetAssessment(amtId, run));
  const QDate today = QDate::currentDate();
  EXPECT_EQ(run.ID, amtId);
  EXPECT_EQ(run.TypeID, 2);
  EXPECT_EQ(run.Name, "Header");
  EXPECT_EQ(run.ExeVersion, PROGRAM_VERSION);
  EXPECT_EQ(run.Type_Name, "Virev");
  EXPECT_EQ(run.Type_Env, "Atmosphere");
  EXPECT_EQ(std::floor(run.Date_Changed), encodeDate(today.year(), today.month(), today.day()));

  // With no time of day stored, Date_Changed is the date alone: midnight.
  exec("update amt set time_changed = null where amt_id = " + std::to_string(amtId));
  ASSERT_TRUE(GetAssessment(amtId, run));
  EXPECT_EQ(run.Date_Changed, encodeDate(today.year(), today.month(), today.day()));  // no time: midnight
  exec("update amt set time_changed = '06:00:00' where amt_id = " + std::to_string(amtId));
  ASSERT_TRUE(GetAssessment(amtId, run));
  // 06:00 is a quarter of a day, so the value is the date plus 0.25.
  EXPECT_DOUBLE_EQ(run.Date_Changed, encodeDate(today.year(), today.month(), today.day()) + 0.25);

  // A failed read leaves the record it was given unchanged.
  TAssessment untouched;
  untouched.Name = "kept";
  EXPECT_FALSE(GetAssessment(9999, untouched));
  EXPECT_EQ(untouched.Name, "kept");
}

TEST_F(Catalogue, GetProjectRunsListsTheRunsOfATreeLeaf) {
  const int project = CreateProject("Listing", "");
  const int globalPlume = makeRun("Global plume", 2, GLOBAL_PROJECT_ID);
  const int plume = makeRun("Plume", 2, project);
  const int food = makeRun("Food", 3, project);
  const int dose = makeRun("Dose", 11, project);
  const int river = makeRun("River dose", 19, project);
  struct Case {
    const char* name;
    int projectId, endPoint, method;
    std::vector<int> ids;
  };
  // End point 51 with method 2 lists the type-2 runs; end points 11 and 13 with method 1 list type
  // 11 and type 19. Zero for the project, end point or method widens the list. Expected ids are
  // given in creation order.
  const std::vector<Case> cases = {
      {"model end point lists its method", project, 51, 2, {plume}},
      {"assessment end point lists itself", project, 11, 1, {dose}},
      {"river dose end point lists stored river doses", project, 13, 1, {river}},
      {"global project's own runs", GLOBAL_PROJECT_ID, 51, 2, {globalPlume}},
      {"every project, every type", 0, 0, 0, {globalPlume, plume, food, dose, river}},
      {"one project, every type", project, 0, 0, {plume, food, dose, river}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAssessments runs;
    // GetProjectRuns returns true exactly when it lists at least one run.
    EXPECT_EQ(GetProjectRuns(c.projectId, c.endPoint, c.method, runs), !c.ids.empty());
    std::vector<int> ids;
    for (const auto& run : runs) ids.push_back(run.ID);
    EXPECT_EQ(ids, c.ids);
  }
  TAssessments none;
  EXPECT_FALSE(GetProjectRuns(CreateProject("Empty", ""), 0, 0, none));
}

TEST_F(Catalogue, ATransactionFacadeThatMeetsAnExceptionRollsBackAndPassesItOn) {
  const auto before = count("select amt_id from key_pool");
  // The function creates a run and then runs a query that fails. The facade rolls back and lets
  // the DbError through.
  EXPECT_THROW(transactionFacade([](VeltaQuery& query) -> bool {
                 int amtId = -1;
                 CreateRunInternal(query, amtId, "Doomed", "", GLOBAL_PROJECT_ID, 2, PROGRAM_VERSION);
                 query.setSql("select no_such_column from amt");
                 query.open();
                 return true;
               }),
               DbError);
  EXPECT_FALSE(TransactionInProgress());
  // The identifier the rolled-back create took stays unused; nothing of the run remains.
  EXPECT_EQ(count("select amt_id from key_pool"), before + 1);
  EXPECT_EQ(count("select count(*) from amt where name = 'Doomed'"), 0);
  // before + 1 was used by the rolled-back run, so the next run gets before + 2.
  EXPECT_EQ(makeRun("Doomed", 2), before + 2);  // the next create works
}

TEST_F(Catalogue, ASaveIsAllOrNothing) {
  const auto counter = count("select amt_id from key_pool");
  // Builds a store function that inserts a time row and then reports success or failure.
  const auto storeTimes = [](bool succeed) {
    return [succeed](VeltaQuery& query, int amtId) {
      query.setSql("insert into amt_times (amt_id, output_time) values (:amt_id, 1)");
      query.setParam("amt_id", amtId);
      query.execute();
      return succeed;
    };
  };
  int amtId = -1;
  // A store that returns false rolls back the whole Save, including the amt row and the family
  // row.
  EXPECT_FALSE(
      CreateRunAndStore(amtId, "Failed store", "", GLOBAL_PROJECT_ID, 2, PROGRAM_VERSION, storeTimes(false)));
  // A store that throws also rolls back, and the exception reaches the caller.
  EXPECT_THROW(CreateRunAndStore(amtId, "Raising store", "", GLOBAL_PROJECT_ID, 2, PROGRAM_VERSION,
                                 [](VeltaQuery&, int) -> bool { throw DbError("disk full"); }),
               DbError);
  EXPECT_FALSE(TransactionInProgress());
  EXPECT_EQ(count("select count(*) from amt"), 0);
  EXPECT_EQ(count("select count(*) from amt_times"), 0);

  ASSERT_TRUE(
      CreateRunAndStore(amtId, "Stored", "", GLOBAL_PROJECT_ID, 2, PROGRAM_VERSION, storeTimes(true)));
  // The failed Save and the raising Save each used an identifier before rolling back, so this run
  // gets counter + 3.
  EXPECT_EQ(amtId, counter + 3);  // the two Saves that stored nothing left their identifiers unused
  EXPECT_EQ(count("select count(*) from amt_times where amt_id = " + std::to_string(amtId)), 1);
  EXPECT_EQ(count("select count(*) from virev_amt where amt_id = " + std::to_string(amtId)), 1);
}

// Another user's transaction holding a row that a Save needs shows as an update conflict or a lock
// time-out: the Save is rolled back and tried once more in a new transaction; a second conflict leaves
// nothing stored and tells the user.
TEST_F(Catalogue, ASaveThatMeetsAnotherUsersTransactionIsTriedOnceMoreThenGivesUp) {
  const auto storeMeeting = [](int conflicts) {
    // met persists across attempts of the same Save. With 1, the first attempt throws the conflict
    // and the retry succeeds. With 2, both attempts throw.
    return [conflicts, met = 0](VeltaQuery& query, int amtId) mutable {
      query.setSql("insert into amt_times (amt_id, output_time) values (:amt_id, 1)");
      query.setParam("amt_id", amtId);
      query.execute();
      if (met++ < conflicts)
        throw DbError(
            "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 7");
      return true;
    };
  };
  int amtId = -1;
  ASSERT_TRUE(
      CreateRunAndStore(amtId, "Second try", "", GLOBAL_PROJECT_ID, 2, PROGRAM_VERSION, storeMeeting(1)));
  EXPECT_EQ(count("select count(*) from amt where name = 'Second try'"), 1);
  // Only the retry's time row remains; the first attempt's row went with its rollback.
  EXPECT_EQ(count("select count(*) from amt_times"), 1);

  try {
    CreateRunAndStore(amtId, "Never", "", GLOBAL_PROJECT_ID, 2, PROGRAM_VERSION, storeMeeting(2));
    ADD_FAILURE() << "stored";
  } catch (const SaveConflict& conflict) {
    // SaveConflict carries the user text, then "\r\n", then the engine's original message.
    EXPECT_EQ(std::string(conflict.what()),
              "Another user is saving to this database; the run was not saved. Try again.\r\n"
              "deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 7");
  }
  EXPECT_FALSE(TransactionInProgress());
  EXPECT_EQ(count("select count(*) from amt where name = 'Never'"), 0);
  EXPECT_EQ(count("select count(*) from amt_times"), 1);

  // Any other failure is not tried again.
  int calls = 0;
  // A foreign-key violation is not a concurrency conflict, so the function runs only once.
  EXPECT_THROW(transactionFacade([&](VeltaQuery&) -> bool {
                 ++calls;
                 throw DbError("violation of FOREIGN KEY constraint");
               }),
               DbError);
  EXPECT_EQ(calls, 1);
  const struct {
    const char* message;
    bool conflict;
  } cases[] = {{"deadlock\nupdate conflicts with concurrent update", true},
               {"lock time-out on wait transaction\nObject in use", true},
               {"lock conflict on no wait transaction", true},
               {"violation of PRIMARY or UNIQUE KEY constraint", false},
               {"Unable to complete network request to host", false}};
  // Update conflicts and lock conflicts or time-outs count as concurrency conflicts. Key
  // violations and network failures do not.
  for (const auto& c : cases) EXPECT_EQ(isConcurrencyConflict(c.message), c.conflict) << c.message;
}

// A Save whose run could not be linked to its project, twice: the project was deleted by another user
// (here before the Save began) and the user is told so; or it is still stored (the engine reports the
// same failure while another user's deletion of it is still open, and that deletion may yet be rolled
// back) and the user is told to try again. Nothing of the run is stored either way.
TEST_F(Catalogue, ASaveThatCannotLinkItsRunToItsProjectSaysDeletedOnlyWhenTheProjectIsGone) {
  const std::string missingProject =
      "violation of FOREIGN KEY constraint \"FK_AMT_PROJECTS_PROJECT\" on table \"AMT_PROJECTS\"";
  struct Case {
    const char* name;
    bool deleted;
    std::string told;
  };
  const Case cases[] = {
      {"deleted", true, PROJECT_DELETED_TEXT},
      {"still stored", false,
       "Another user is saving to this database; the run was not saved. Try again.\r\n" + missingProject},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new project for each case, deleted before the Save in the "deleted" case.
    const int project = CreateProject(std::string("Link ") + c.name, "");
    if (c.deleted) {
      ASSERT_TRUE(DeleteProject(project));
    }
    int calls = 0;
    int amtId = -1;
    try {
      // The store always throws the foreign-key failure, so no Save here can succeed.
      CreateRunAndStore(amtId, "Orphan", "", project, 2, PROGRAM_VERSION, [&](VeltaQuery&, int) -> bool {
        ++calls;
        throw DbError(missingProject);  // as the engine reports it for a project still being deleted
      });
      ADD_FAILURE() << "stored";
    } catch (const DbError& error) {
      EXPECT_EQ(std::string(error.what()), c.told);
    }
    // A deleted project fails the run's own rows first; a stored one reaches the store, twice.
    EXPECT_EQ(calls, c.deleted ? 0 : 2);
    EXPECT_FALSE(TransactionInProgress());
    EXPECT_EQ(count("select count(*) from amt where name = 'Orphan'"), 0);
    // No virev_amt row was left behind without its amt row.
    EXPECT_EQ(count("select count(*) from virev_amt v where not exists (select 1 from amt a where a.amt_id = "
                    "v.amt_id)"),
              0);
  }
}

// Within a Save a statement is prepared once and run again with new parameters: the attachment keeps one
// statement for the loop's insert until the transaction ends.
TEST_F(Catalogue, AStatementInASavesLoopIsPreparedOnce) {
  const auto statementsOfTheLoop = [](VeltaQuery& query) {
    // The database's monitoring table is asked how many statements on this connection start with
    // the loop's insert text.
    query.setSql(
        "select count(*) from mon$statements where mon$attachment_id = current_connection"
        " and mon$sql_text starting with 'insert into amt_times'");
    query.open();
    const int n = query.asInteger(std::size_t{0});
    query.close();
    return n;
  };
  int kept = -1;
  int amtId = -1;
  ASSERT_TRUE(CreateRunAndStore(
      amtId, "Times", "", GLOBAL_PROJECT_ID, 2, PROGRAM_VERSION, [&](VeltaQuery& query, int id) {
        for (int t = 1; t <= 50; ++t) {
          query.setSql("insert into amt_times (amt_id, output_time) values (:a, :t)");
          query.setParam("a", id);
          query.setParam("t", t);
          // execute returns the number of rows it changed. Anything other than one row ends the
          // store with false, which rolls the Save back.
          if (query.execute() != 1) return false;
        }
        kept = statementsOfTheLoop(query);
        return true;
      }));
  // Fifty inserts with fresh parameters left just one prepared statement on the connection.
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(count("select count(*) from amt_times where amt_id = " + std::to_string(amtId)), 50);
}

}  // namespace
}  // namespace velta::db
