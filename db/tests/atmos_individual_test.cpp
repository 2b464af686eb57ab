// Individual dose assessments on a copy of the bundled database: stored through the facades, read back
// for the viewer and for re-opening; refused stores leave nothing; the result text's own layout.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "atmos_samples.h"
#include "database_fixture.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/atmos_queries.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/catalogue.h"
#include "velta_db/data_module.h"

namespace velta::db {
namespace {

using testing::IndiDose;
using testing::IndiSample;
using testing::MakeIndiSample;
using testing::OpenDatabaseTest;

class AtmosIndividualTest : public OpenDatabaseTest {
 protected:
  // An assessment run linked to a food-chain model run of its kind (type 3 or 33) when foodChain.
  int assessment(bool variable, bool foodChain = true) {
    const std::string n = std::to_string(++made_);
    const int run = makeRun((variable ? "var indi " : "indi ") + n, variable ? 41 : 11);
    if (foodChain) {
      const int food = makeRun("food chain " + n, variable ? 33 : 3);
      exec("insert into amt_models (amt_id, amt_type_id, model_id, model_type_id) values (" +
           std::to_string(run) + ", " + (variable ? "41, " : "11, ") + std::to_string(food) +
           (variable ? ", 33)" : ", 3)"));
    }
    return run;
  }
  long long rows(const std::string& table, int run) {
    return count("select count(*) from " + table + " where amt_id = " + std::to_string(run));
  }
  struct Table {
    bool ok = false;
    TStringArray rows, columns;
    TTwoDimDoubleArray values;
  };
  Table view(int run, bool variable, int time, const std::string& age, const std::string& receptor,
             const std::string& stack) {
    Table t;
    const auto read = variable ? ReadAtmosVarIndiDoseForViewer : ReadAtmosIndiDoseForViewer;
    t.ok = read(run, t.rows, t.columns, time, age, receptor, stack, t.values, work.path().toStdString());
    return t;
  }
  QTemporaryDir work;

 private:
  int made_ = 0;
};

TEST_F(AtmosIndividualTest, StoredRowsOfTheConstantForm) {
  const int run = assessment(false);
  const IndiSample s = MakeIndiSample(false);
  ASSERT_TRUE(StoreAtmosIndiDose(run, s.nuclides, s.run));
  EXPECT_EQ(rows("atmos_amt_receptor", run), 2);
  EXPECT_EQ(rows("atmos_amt_stack", run), 2);
  EXPECT_EQ(rows("amt_ages", run), 2);
  EXPECT_EQ(rows("amt_nuclides", run), 2);
  EXPECT_EQ(rows("atmos_amt_stack_discharges", run), 3);  // West discharges Sr-90 only
  EXPECT_EQ(rows("atmos_amt_occ_loc", run), 3);           // Village/Infant is not considered
  EXPECT_EQ(rows("atmos_amt_ingestion_pathways", run), 2);
  EXPECT_EQ(rows("amt_output", run), 1);
  EXPECT_EQ(count("select site_id from atmos_amt where amt_id = " + std::to_string(run)), 1);
  // Occupancy keeps its fraction; the release height too.
  EXPECT_EQ(count("select count(*) from atmos_amt_occ_loc where occupancy = 8760.5 and amt_id = " +
                  std::to_string(run)),
            1);
  EXPECT_EQ(count("select count(*) from atmos_amt_stack where release_height = 60.5 and amt_id = " +
                  std::to_string(run)),
            1);
}

// Expected values come from IndiDose with the indices of the selection, worked out by hand: Adult is
// age position 1, Village receptor 1, 50 years time 1, East stack slot 1; milk is text column P + 0.
TEST_F(AtmosIndividualTest, ViewerTableOfOneStackReceptorAgeAndTime) {
  const int run = assessment(false);
  const IndiSample s = MakeIndiSample(false);
  ASSERT_TRUE(StoreAtmosIndiDose(run, s.nuclides, s.run));
  const Table t = view(run, false, 50, "Adult", "Village", "East");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.columns, (TStringArray{"Inhalation", "Resuspension", "Cow milk", "Total"}));
  EXPECT_EQ(t.rows, (TStringArray{"Cs-137 (1.00E+10 Bq/y)", "Ba-137m (Cs-137)(FD)", "Sr-90 (3.00E+9 Bq/y)",
                                  "Y-90 (Sr-90)(SD)", "Total"}));
  ASSERT_EQ(t.values.size(), 4u);
  const auto near = [](double a, double b) { return std::abs(a - b) <= 5e-4 * std::abs(b); };
  EXPECT_TRUE(near(t.values[0][0], IndiDose(0, 1, 1, 0, 0, 1, 1)));  // Cs-137 inhalation
  EXPECT_TRUE(near(t.values[2][0], IndiDose(0, 1, 1, 0, 2, 1, 1)));  // Cs-137 milk
  EXPECT_TRUE(near(t.values[1][1], IndiDose(1, 1, 1, 0, 1, 1, 1)));  // Ba-137m resuspension
  EXPECT_EQ(t.values[0][3], 0.0);                                    // Y-90 has no inhalation dose
  EXPECT_TRUE(near(t.values[1][3], IndiDose(3, 1, 1, 0, 0, 1, 1)));  // Y-90 resuspension
  EXPECT_TRUE(near(t.values[2][3], IndiDose(2, 1, 1, 0, 0, 1, 1)));  // Y-90 milk
  double grand = 0;
  for (std::size_t c = 0; c < 3; ++c) {
    double column = 0;
    for (std::size_t r = 0; r < 4; ++r) column += t.values[c][r];
    EXPECT_NEAR(t.values[c][4], column, 1e-12 * std::abs(column));
    grand += column;
  }
  EXPECT_NEAR(t.values[3][4], grand, 1e-12 * grand);

  // West discharges Sr-90 only; a name no stack bears gives the sums over all stacks (slot 0).
  const Table west = view(run, false, 50, "Adult", "Village", "West");
  ASSERT_TRUE(west.ok);
  EXPECT_EQ(west.rows, (TStringArray{"Sr-90 (4.00E+9 Bq/y)", "Y-90 (Sr-90)(SD)", "Total"}));
  const Table all = view(run, false, 1, "Adult", "Farm", "All stacks");
  ASSERT_TRUE(all.ok);
  EXPECT_EQ(all.rows.front(), "Cs-137 (1.00E+10 Bq/y)");
  EXPECT_EQ(all.rows[2], "Sr-90 (7.00E+9 Bq/y)");
  EXPECT_TRUE(near(all.values[0][0], IndiDose(0, 0, 1, 0, 0, 0, 0)));
  // Farm/Adult eats nothing: its pathways only.
  EXPECT_EQ(all.columns, (TStringArray{"Inhalation", "Resuspension", "Total"}));
  // A pair without occupancy row has no pathway columns; without ingestion no food columns either.
  const Table none = view(run, false, 50, "Infant", "Village", "East");
  ASSERT_TRUE(none.ok);
  EXPECT_EQ(none.columns, TStringArray{"Total"});
}

TEST_F(AtmosIndividualTest, ViewerRefusesWhatTheRunDoesNotHold) {
  const int run = assessment(false);
  const IndiSample s = MakeIndiSample(false);
  ASSERT_TRUE(StoreAtmosIndiDose(run, s.nuclides, s.run));
  struct Case {
    const char* name;
    int time;
    const char* age;
    const char* receptor;
  } cases[] = {{"output time", 10, "Adult", "Farm"},
               {"age group not in the run", 50, "Child", "Farm"},
               {"no such receptor", 50, "Adult", "Town"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Table t = view(run, false, c.time, c.age, c.receptor, "East");
    EXPECT_FALSE(t.ok);
    EXPECT_TRUE(t.columns.empty());
  }
  EXPECT_FALSE(view(run, true, 50, "Adult", "Farm", "East").ok);  // the variable reader of a type 11 run
  EXPECT_TRUE(QDir(work.path()).isEmpty());                       // work files removed
}

TEST_F(AtmosIndividualTest, MissingDoseStaysInItsCellAndOutOfTheTotals) {
  const int run = assessment(false);
  IndiSample s = MakeIndiSample(false);
  s.run.Doses[1][1][0][0][1][1] = -1;  // East, Adult, Cs-137, inhalation, 50 y, Village
  ASSERT_TRUE(StoreAtmosIndiDose(run, s.nuclides, s.run));
  const Table t = view(run, false, 50, "Adult", "Village", "East");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.values[0][0], -1.0);
  double rest = 0;
  for (std::size_t r = 1; r < 4; ++r) rest += t.values[0][r];
  EXPECT_NEAR(t.values[0][4], rest, 1e-12 * rest);
}

TEST_F(AtmosIndividualTest, WithoutFoodChainRunNoIngestionAndNoFoodColumns) {
  const int run = assessment(false, false);
  const IndiSample s = MakeIndiSample(false);
  ASSERT_TRUE(StoreAtmosIndiDose(run, s.nuclides, s.run));
  EXPECT_EQ(rows("atmos_amt_ingestion_pathways", run), 0);
  const Table t = view(run, false, 50, "Adult", "Village", "East");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.columns, (TStringArray{"Inhalation", "Resuspension", "Total"}));
}

TEST_F(AtmosIndividualTest, RefusedStoresWriteNothing) {
  struct Case {
    const char* name;
    void (*spoil)(IndiSample&);
  } cases[] = {
      {"unknown age group", [](IndiSample& s) { s.run.AgeGroups[1] = "Elder"; }},
      {"unknown site", [](IndiSample& s) { s.run.SiteName = "Nowhere"; }},
      {"unknown pathway", [](IndiSample& s) { s.run.Pathways[0] = "Swimming"; }},
      {"unknown food", [](IndiSample& s) { s.run.Foods[1] = "Bread"; }},
      {"unknown stack nuclide", [](IndiSample& s) { s.run.StackNuclides[1][0] = "Xx-1"; }},
      {"unknown discharged nuclide", [](IndiSample& s) { s.nuclides.Discharged[0] = "Xx-1"; }},
      {"dose array too small", [](IndiSample& s) { s.run.Doses_R[2][1][0].pop_back(); }},
      {"habits of too few receptors", [](IndiSample& s) { s.run.CG.pop_back(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int run = assessment(false);
    IndiSample s = MakeIndiSample(false);
    c.spoil(s);
    EXPECT_FALSE(StoreAtmosIndiDose(run, s.nuclides, s.run));
    for (const char* table : {"atmos_amt_receptor", "atmos_amt_stack", "amt_ages", "amt_nuclides",
                              "atmos_amt_occ_loc", "amt_output"})
      EXPECT_EQ(rows(table, run), 0) << table;
  }
}

// A whole Save: run, met data file and dose store in one transaction. A store that refuses (an unknown
// age group) or fails part-way with a database error (the same receptors twice break the key) leaves
// no run and no row behind.
TEST_F(AtmosIndividualTest, SaveThatFailsPartWayLeavesNothing) {
  const long long runsBefore = count("select count(*) from amt");
  for (const bool raises : {false, true}) {
    SCOPED_TRACE(raises);
    IndiSample s = MakeIndiSample(false);
    if (!raises) s.run.AgeGroups[0] = "Elder";
    int amtId = -1;
    const auto save = [&] {
      return CreateRunAndStore(amtId, "whole save", "", 1, 11, testing::PROGRAM_VERSION,
                               [&](VeltaQuery& q, int id) {
                                 if (!StoreMetFileInternal(q, id, 1)) return false;
                                 if (!StoreNamedAtmosIndiDose(q, id, s.nuclides, s.run)) return false;
                                 return StoreNamedAtmosIndiDose(q, id, s.nuclides, s.run);
                               });
    };
    if (raises)
      EXPECT_THROW(save(), DbError);
    else
      EXPECT_FALSE(save());
    EXPECT_EQ(count("select count(*) from amt"), runsBefore);
    EXPECT_EQ(count("select count(*) from amt_met_files"), 0);
    EXPECT_EQ(count("select count(*) from atmos_amt_receptor"), 0);
  }
}

TEST_F(AtmosIndividualTest, VariableFormWithAFinalYearWithoutDischarges) {
  const int run = assessment(true);
  const IndiSample s = MakeIndiSample(true);
  ASSERT_TRUE(StoreAtmosVarIndiDose(run, s.nuclides, s.run));
  EXPECT_EQ(rows("amt_variable_discharges", run), 5);
  EXPECT_EQ(rows("atmos_amt_stack_discharges", run), 4);  // every nuclide from every stack, rate 1
  EXPECT_EQ(count("select count(*) from atmos_amt_stack_discharges where discharge_rate = 1 and amt_id = " +
                  std::to_string(run)),
            4);
  EXPECT_EQ(count("select years_discharge from atmos_amt where amt_id = " + std::to_string(run)), 3);
  const Table t = view(run, true, 50, "Adult", "Village", "West");
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.rows, (TStringArray{"Cs-137 (Variable Bq/y)", "Ba-137m (Cs-137)(FD)", "Sr-90 (Variable Bq/y)",
                                  "Y-90 (Sr-90)(SD)", "Total"}));
  EXPECT_NEAR(t.values[0][0], IndiDose(0, 2, 1, 0, 0, 1, 1), 5e-4 * IndiDose(0, 2, 1, 0, 0, 1, 1));

  TVariableStackDischarges yearly;
  ASSERT_TRUE(ReadAtmosVarDischarges(run, yearly));
  ASSERT_EQ(yearly.size(), 2u);
  ASSERT_EQ(yearly[0].size(), 3u);
  EXPECT_EQ(yearly[0][0], (TDischarges{{"Sr-90", 3e9}, {"Cs-137", 1e10}}));  // by nuclide id
  EXPECT_EQ(yearly[1][1], (TDischarges{{"Sr-90", 5e9}}));
  EXPECT_TRUE(yearly[1][2].empty());
}

TEST_F(AtmosIndividualTest, TruncatedOrOverlongResultTextIsRefused) {
  for (const bool overlong : {false, true}) {
    SCOPED_TRACE(overlong);
    const int run = assessment(false);
    const IndiSample s = MakeIndiSample(false);
    ASSERT_TRUE(StoreAtmosIndiDose(run, s.nuclides, s.run));
    // Rewrite the blob: cut inside the last block, or add a token after it.
    std::string text;
    {
      QTemporaryDir dir;
      std::string file = dir.path().toStdString();
      ASSERT_TRUE(ExtractRunOutput(SharedQuery(), run, file));
      std::ifstream in(file, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Cut at a line end, the text lacks values; cut inside a number, it would read another number.
    const auto cutAt = text.rfind("\r\n", text.size() - 30);
    text = overlong ? text + " 1.000e+00\r\n" : text.substr(0, cutAt + 2);
    exec("delete from amt_output where amt_id = " + std::to_string(run));
    ASSERT_TRUE(StoreTextAsRunOutput(SharedQuery(), run, text));
    EXPECT_THROW(view(run, false, 50, "Adult", "Village", "East"), DamagedResultText);
    if (overlong) continue;
    exec("delete from amt_output where amt_id = " + std::to_string(run));
    ASSERT_TRUE(
        StoreTextAsRunOutput(SharedQuery(), run, text.substr(0, text.find_last_of("0123456789") + 1)));
    EXPECT_THROW(view(run, false, 50, "Adult", "Village", "East"), DamagedResultText);
  }
}

// A text that names another run than the one it is stored with, by another id on its first line or as
// the next run's whole text, is damaged and says whose results it holds, never shown as this run's.
TEST_F(AtmosIndividualTest, ATextOfAnotherRunIsToldAsDamaged) {
  const int run = assessment(false), next = assessment(false);
  const IndiSample s = MakeIndiSample(false);
  ASSERT_TRUE(StoreAtmosIndiDose(run, s.nuclides, s.run));
  ASSERT_TRUE(StoreAtmosIndiDose(next, s.nuclides, s.run));
  ASSERT_TRUE(view(run, false, 50, "Adult", "Village", "East").ok);
  expectTextsOfAnotherRunToldAsDamaged(run, next, [&] { view(run, false, 50, "Adult", "Village", "East"); });
}

TEST_F(AtmosIndividualTest, ResultTextLayoutLines) {
  IndiDoseLists lists;
  lists.RunID = 7;
  lists.PathwayIds = {1, 6};
  lists.AgeIds = {3};
  lists.Receptors = 1;
  lists.StackSlots = 2;
  lists.PathwaysOf = {{}};  // no occupancy row
  lists.FoodsOf = {{}};
  lists.Nuclides.Discharged = {5};
  lists.StackIds = {{5}};
  IndiDoseBlocks blocks;
  blocks.Doses.assign(2, TFiveDimDynArray(1, TFourDimDynArray(1, TThreeDimDynArray(2))));
  const std::string text = IndiDoseText(lists, blocks);
  // No output times: "0"; no foods: "0 "; pathway line "0" although pathways are listed; the dose
  // blocks hold no lines, only their closing empty lines.
  EXPECT_EQ(
      text,
      "7\r\n0\r\n0 \r\n2 1 6 \r\n1 3 \r\n1\r\n2\r\n0\r\n0\r\n1 5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n 5\r\n"
      "\r\n\r\n\r\n");
  std::istringstream in(text);
  IndiDoseLists back;
  IndiDoseBlocks backBlocks;
  ASSERT_TRUE(ReadIndiDoseText(in, 0, back, backBlocks));
  EXPECT_EQ(back.PathwayIds, lists.PathwayIds);
  EXPECT_EQ(back.StackIds, lists.StackIds);
}

TEST_F(AtmosIndividualTest, InputsReadBackForReopening) {
  const int run = assessment(false);
  ASSERT_TRUE(StoreMetFile(run, 1));
  const IndiSample s = MakeIndiSample(false);
  ASSERT_TRUE(StoreAtmosIndiDose(run, s.nuclides, s.run));
  std::string site, metText;
  TModelSummaries models;
  TChimneyStacks stacks, receptors;
  int metId = 0;
  TAtmosHabitRecords habits;
  TDoubleArray inhalation;
  TStringArray foods;
  ASSERT_TRUE(
      ReadAtmosIndiInputs(run, site, models, stacks, metId, metText, receptors, habits, inhalation, foods));
  EXPECT_EQ(site, "Example Inland Site");
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].ModelType, "Agrimo model");
  EXPECT_EQ(metId, 1);
  ASSERT_EQ(stacks.size(), 2u);
  EXPECT_EQ(stacks[1].Name, "West");
  EXPECT_EQ(stacks[1].ReleaseHeight, 60.5);
  EXPECT_EQ(stacks[1].Discharges, (TDischarges{{"Sr-90", 4e9}}));
  ASSERT_EQ(receptors.size(), 2u);
  EXPECT_EQ(receptors[1].Bearing, 180.0);
  EXPECT_EQ(inhalation, (TDoubleArray{1900, 0, 8100}));  // Child is not in the run
  EXPECT_EQ(foods.size(), 10u);
  ASSERT_EQ(habits.size(), 3u);
  EXPECT_EQ(habits[0][0].TimeAtX, 8760.5);  // kept as stored, fraction and all
  EXPECT_TRUE(habits[0][0].Is_Used);
  EXPECT_EQ(habits[0][0].IngestionData[0].Rate, 100.0);
  EXPECT_EQ(habits[0][0].IngestionData[0].Rate_Type, TIngRateType::UserDefined);
  EXPECT_EQ(habits[2][1].IngestionData[0].Rate_Type, TIngRateType::Critical);  // 240 is Adult milk's critical
  EXPECT_EQ(habits[2][1].IngestionData[0].Local_Fraction, 0.5);
  EXPECT_FALSE(habits[2][1].IngestionData[7].Include);  // grain: a local fraction of 0 stored no row
  EXPECT_EQ(habits[2][1].IngestionData[7].Local_Fraction, 1.0);
  EXPECT_FALSE(habits[1][0].Is_Used);  // Child
  EXPECT_EQ(habits[2][0].TimeAtX, 0.0);
  EXPECT_FALSE(habits[2][0].Is_Used);  // occupancy 0 is a row, but no food

  EXPECT_FALSE(ReadAtmosIndiInputs(makeRun("plume", 2), site, models, stacks, metId, metText, receptors,
                                   habits, inhalation, foods));
}

TEST_F(AtmosIndividualTest, FoodDelaysStoredAndReadBack) {
  const int run = assessment(false);
  EXPECT_FALSE(StoreAtmosFoodDelays(run, true, {"MLK", "XXX"}, {1, 2}));
  EXPECT_EQ(rows("atmos_amt_food", run), 0);
  ASSERT_TRUE(StoreAtmosFoodDelays(run, true, {"GRN", "MLK"}, {30, 1.5}));
  ASSERT_TRUE(StoreAtmosFoodDelays(run, false, {"CMT"}, {20}));
  TStringArray codes;
  TDoubleArray delays;
  ASSERT_TRUE(ReadAtmosFoodDelays(run, true, codes, delays));
  EXPECT_EQ(codes, (TStringArray{"MLK", "GRN"}));  // fortran_order
  EXPECT_EQ(delays, (TDoubleArray{1.5, 30}));
  ASSERT_TRUE(ReadAtmosFoodDelays(run, false, codes, delays));
  EXPECT_EQ(codes, TStringArray{"CMT"});
}

}  // namespace
}  // namespace velta::db
