// River individual dose assessments on a copy of the bundled database: the dose text, the store with
// habits and model link, the inputs read back, the viewer's dose tables and the river constants.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "database_fixture.h"
#include "velta_db/catalogue.h"
#include "velta_db/river_interface.h"
#include "velta_db/river_queries.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;

// Database nuclide ids; the dose text lists them in the order given, so a record with Cs-137 first
// writes "2 55 22".
constexpr int SR90 = 22, CS137 = 55;

// Builds one age group's habit in one section: occupancy 300 only when an external pathway is
// chosen, and rates of 20 and 600 only for the ingestion chosen. Every other field keeps its
// TRiverHabit default.
TRiverHabit habit(bool beta, bool gamma, bool fish, bool water) {
  TRiverHabit h;
  h.IsUsed = true;
  h.ExternalBeta = beta;
  h.ExternalGamma = gamma;
  // The condition is (beta || gamma); the conditional operator binds looser than ||.
  h.Occupancy = beta || gamma ? 300 : 0;
  h.FishIng = fish;
  h.FishIngRate = fish ? 20 : 0;
  h.WaterIng = water;
  h.WaterIngRate = water ? 600 : 0;
  return h;
}

class RiverEvalorQueriesTest : public OpenDatabaseTest {
 protected:
  // Viewer readers are handed this folder under the copied database for the result text they
  // unpack.
  std::string workFolder() const { return (database.folder() / "temp").string(); }

  // A model run of the given type to link to (only its amt row and, when dynamic, its section row).
  int modelRun(int type, int sections = 1) {
    // Any type other than 6 gets the dynamic name, and the readback test checks the screening
    // name. Only type 14 gets a river_amt_dynamic row, which is where ReadRiverEvalorInputs later
    // finds the section count, 2 for modelRun(14, 2).
    const int id = makeRun(type == 6 ? "screening model" : "dynamic model", type);
    if (type == 14)
      exec("insert into river_amt_dynamic (amt_id, section_count, sed_dens, water_treatment) values (" +
           std::to_string(id) + ", " + std::to_string(sections) + ", 2.6, 2)");
    return id;
  }

  // Stores the record as a run of amt type 19; the readback test finds it in amt_models under that
  // type.
  int store(const RiverEvalorRunRecord& record) {
    int id = -1;
    EXPECT_TRUE(CreateRunAndStore(id, "dose", "", 1, 19, testing::PROGRAM_VERSION, [&](VeltaQuery& q, int amt) {
      return StoreRiverEvalorRunInternal(q, amt, record);
    }));
    return id;
  }

  // Screening assessment of Cs-137 and Sr-90 in which adult and child eat fish, only the adult drinks.
  RiverEvalorRunRecord screeningAssessment(int model) {
    // The record's habits are indexed [section][age slot] with the adult in slot 0, while
    // ReadRiverEvalorInputs returns them as [age_id - 1][section].
    RiverEvalorRunRecord r;
    r.IsScreening = true;
    r.ModelID = model;
    r.NuclideIDs = {CS137, SR90};
    r.DischargeRates = {1e9, 2e9};
    r.Habits = {{habit(false, false, true, true), habit(false, false, true, false), TRiverHabit{}}};
    // One row per nuclide and one column per age slot; -1 marks the slot without fish. The child's
    // Cs-137 and Sr-90 fish doses (2.5e-6 + 4.5e-6) are what the viewer sums in its Total column.
    r.FishScr = {{1.5e-6, 2.5e-6, -1}, {3.5e-6, 4.5e-6, -1}};
    // Only the adult slot has a water dose, so the viewer's drinking water row is all -1 for the
    // child.
    r.WaterScr = {{1e-7, -1, -1}, {2e-7, -1, -1}};
    return r;
  }

  // Dynamic assessment, 2 sections, 2 nuclides, 3 times; beta only for the adult in section 2.
  RiverEvalorRunRecord dynamicAssessment(int model) {
    RiverEvalorRunRecord r;
    r.IsScreening = false;
    r.ModelID = model;
    r.NuclideIDs = {CS137, SR90};
    r.DischargeRates = {1e9, 2e9};
    r.OutputTimes = {1, 5, 10};
    r.Habits = {{TRiverHabit{}, TRiverHabit{}, TRiverHabit{}}, {habit(true, false, false, false), TRiverHabit{}, TRiverHabit{}}};
    // Indexed [nuclide][age slot][section][time], 2 × 3 × 2 × 3, all -1 except the adult in
    // section 2. There Cs-137 gets 1e-6, 2e-6 and 3e-6 and Sr-90 twice that, so the third time's
    // total is 3e-6 + 6e-6.
    r.BetaDyn.assign(2, TThreeDimDynArray(3, TTwoDimDoubleArray(2, TDoubleArray(3, -1))));
    for (int n = 0; n < 2; ++n)
      for (int t = 0; t < 3; ++t) r.BetaDyn[n][0][1][t] = (n + 1) * 1e-6 * (t + 1);
    return r;
  }
};

TEST_F(RiverEvalorQueriesTest, ScreeningDoseTextHasFlagsAndOneLinePerNuclide) {
  RiverEvalorRunRecord r = screeningAssessment(1);
  // With the adult no longer drinking, fish is the only pathway any habit uses. The flag line, in
  // the habit's order beta, gamma, fish, water, reads "0 0 1 0", and only the fish lines follow,
  // -1 written as -1.00E+0.
  r.Habits[0][0] = habit(false, false, true, false);
  r.Habits[0][1] = habit(false, false, true, false);
  const auto text = RiverEvalorText(r);
  EXPECT_EQ(text, "screening\r\n0 0 1 0 \r\n1\r\n2 55 22 \r\n1.50E-6 2.50E-6 -1.00E+0 \r\n3.50E-6 4.50E-6 -1.00E+0 \r\n");
}

TEST_F(RiverEvalorQueriesTest, DynamicDoseTextWritesMissingHabitsAsMinusOne) {
  const auto text = RiverEvalorText(dynamicAssessment(1));
  // The marker is the time count and the three times; its 11 characters are skipped so that the
  // text starts at the beta block.
  const std::string beta = text.substr(text.find("3 1 5 10 \r\n") + 11);
  // Section 1: three age slots of two lines of "-1 -1 -1 "; section 2: the adult's doses, then -1 lines.
  EXPECT_EQ(beta.substr(0, 12 * 3), "-1 -1 -1 \r\n-1 -1 -1 \r\n-1 -1 -1 \r\n-1 ");
  EXPECT_NE(beta.find("1.00E-6 2.00E-6 3.00E-6 \r\n2.00E-6 4.00E-6 6.00E-6 \r\n"), std::string::npos);
  // 12 line ends from here to the end: 2 sections × 3 age slots × 2 nuclides, so nothing with a
  // line end follows the beta block.
  EXPECT_EQ(std::count(beta.begin(), beta.end(), '\n'), 2 * 3 * 2);
}

TEST_F(RiverEvalorQueriesTest, StoredScreeningAssessmentReadsBack) {
  // A type 6 run, so no section row is written for it.
  const int model = modelRun(6);
  const int run = store(screeningAssessment(model));
  EXPECT_EQ(count("select count(*) from amt_models where amt_id = " + std::to_string(run) +
                  " and amt_type_id = 19 and model_type_id = 6 and model_id = " + std::to_string(model)),
            1);
  int sections = 0;
  TRiverHabits habits;
  TModelSummaries models;
  ASSERT_TRUE(ReadRiverEvalorInputs(run, sections, habits, models));
  EXPECT_EQ(sections, 1);
  ASSERT_EQ(habits.size(), 3u);
  // By age_id - 1: the adult (age_id 3) at index 2, the infant (no row) at index 0.
  EXPECT_TRUE(habits[2][0].IsUsed);
  EXPECT_TRUE(habits[2][0].FishIng);
  EXPECT_EQ(habits[2][0].WaterIngRate, 600);
  EXPECT_FALSE(habits[0][0].IsUsed);
  // An age group without a stored habit reads back with occupancy -1 as well as unused.
  EXPECT_EQ(habits[0][0].Occupancy, -1);
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].ID, model);
  EXPECT_EQ(models[0].Name, "screening model");

  TStringArray captions;
  ASSERT_TRUE(ReadRiverEvalorSections(run, captions));
  EXPECT_EQ(captions, (TStringArray{"River section 1"}));
}

TEST_F(RiverEvalorQueriesTest, OneSectionViewLeavesOutPathwaysTheAgeGroupLacks) {
  const int run = store(screeningAssessment(modelRun(6)));
  bool none = true;
  TTwoDimDoubleArray values;
  TStringArray rows, columns;
  // Any time index is accepted for a screening assessment.
  ASSERT_TRUE(ReadRiverEvalorForViewer(run, workFolder(), true, none, values, rows, columns, 1, 7, "Child"));
  EXPECT_FALSE(none);
  // Rows are the pathways; row 2 is fish, row 3 drinking water and row 4 the total.
  EXPECT_EQ(rows.front(), "External beta from sediment");
  EXPECT_EQ(columns, (TStringArray{"Cs-137 (1.00E+9 Bq/y)", "Sr-90 (2.00E+9 Bq/y)", "Total"}));
  EXPECT_EQ(values[3], (TDoubleArray{-1, -1, -1}));  // the child drinks no river water
  EXPECT_DOUBLE_EQ(values[2][2], 2.5e-6 + 4.5e-6);
  EXPECT_DOUBLE_EQ(values[4][2], 2.5e-6 + 4.5e-6);

  ASSERT_TRUE(ReadRiverEvalorForViewer(run, workFolder(), false, none, values, rows, columns, 1, 0, "Adult"));
  EXPECT_EQ(rows[3], "Drinking water");
  // The adult's Cs-137 total adds fish 1.5e-6 and water 1e-7.
  EXPECT_DOUBLE_EQ(values[4][0], 1.5e-6 + 1e-7);

  ASSERT_TRUE(ReadRiverEvalorForViewer(run, workFolder(), false, none, values, rows, columns, 1, 0, "Infant"));
  // The infant has no habit, so the table is replaced by one message row and a single -1.
  EXPECT_TRUE(none);
  EXPECT_EQ(rows, (TStringArray{"No pathways selected for this age/section combination."}));
  EXPECT_EQ(values, (TTwoDimDoubleArray{{-1}}));
}

TEST_F(RiverEvalorQueriesTest, DynamicViewsOfAllSectionsAndTimeIndexChecks) {
  // One amt_times row is stored per output time, 3 here.
  const int run = store(dynamicAssessment(modelRun(14, 2)));
  EXPECT_EQ(count("select count(*) from amt_times where amt_id = " + std::to_string(run)), 3);
  bool none = false;
  TTwoDimDoubleArray values;
  TStringArray rows, columns;
  // Section -1 asks for every section: five columns per section, the section caption at 0 and 5,
  // the nuclides at 6 and 7, Total at 8 and an empty column at 9. Time index 2 is the third time,
  // 10.
  ASSERT_TRUE(ReadRiverEvalorForViewer(run, workFolder(), false, none, values, rows, columns, -1, 2, "Adult"));
  ASSERT_EQ(columns.size(), 2u * 5u);
  EXPECT_EQ(columns[5], "Section 2");
  EXPECT_EQ(columns[8], "Total");
  EXPECT_EQ(values[0][1], -1);                       // no pathway in section 1
  EXPECT_DOUBLE_EQ(values[0][6], 3e-6);              // Cs-137, section 2, third time
  EXPECT_DOUBLE_EQ(values[0][8], 3e-6 + 6e-6);       // block total
  EXPECT_EQ(values[1][6], -1);                       // no gamma
  EXPECT_DOUBLE_EQ(values[4][8], 3e-6 + 6e-6);       // total row
  EXPECT_EQ(values[4][9], -1);                       // the empty column

  // There are only three times (indices 0 to 2), so 3 is refused with the message below.
  EXPECT_FALSE(ReadRiverEvalorForViewer(run, workFolder(), false, none, values, rows, columns, 2, 3, "Adult"));
  EXPECT_EQ(messages.texts().back(), "Invalid time index. (ReadRiverEvalorForViewerInternal)");

  int sections = 0;
  TRiverHabits habits;
  TModelSummaries models;
  ASSERT_TRUE(ReadRiverEvalorInputs(run, sections, habits, models));
  EXPECT_EQ(sections, 2);
  EXPECT_TRUE(habits[2][1].IsUsed);
  EXPECT_TRUE(habits[2][1].ExternalBeta);
  EXPECT_TRUE(habits[2][1].CanUseTreated);
  EXPECT_TRUE(habits[2][1].IsSandFilt);
  EXPECT_FALSE(habits[2][0].IsUsed);
}

TEST_F(RiverEvalorQueriesTest, DosesThatDoNotFitTheHabitsAreRefusedBeforeWriting) {
  auto record = dynamicAssessment(modelRun(14, 2));
  // The beta doses now cover one nuclide while the record names two.
  record.BetaDyn.pop_back();
  const auto before = count("select count(*) from amt");
  int id = -1;
  EXPECT_FALSE(CreateRunAndStore(id, "dose", "", 1, 19, testing::PROGRAM_VERSION, [&](VeltaQuery& q, int amt) {
    return StoreRiverEvalorRunInternal(q, amt, record);
  }));
  // The amt row count is unchanged, so the failed store leaves no run behind.
  EXPECT_EQ(count("select count(*) from amt"), before);
}

TEST_F(RiverEvalorQueriesTest, RiverConstantsNeedTheirRow) {
  double v[6];
  ASSERT_TRUE(GetRiverDefaultOccupancies(v[0], v[1], v[2], v[3], v[4], v[5]));
  // River occupancies come from the river_default_data row; index 0 is 500 and index 5 is 3.
  EXPECT_EQ(v[0], 500);
  EXPECT_EQ(v[5], 3);
  ASSERT_TRUE(GetRiverDefaultData(v[0], v[1], v[2], v[3], v[4]));
  EXPECT_EQ(v[1], 1.5);
  EXPECT_EQ(v[4], 0.01);
  exec("delete from river_default_data");
  // Without the row, both readers fail, and the first output is reset to -1 rather than left at
  // its earlier value.
  EXPECT_FALSE(GetRiverDefaultOccupancies(v[0], v[1], v[2], v[3], v[4], v[5]));
  EXPECT_EQ(v[0], -1);
  EXPECT_FALSE(GetRiverDefaultData(v[0], v[1], v[2], v[3], v[4]));
}

}  // namespace
}  // namespace velta::db
