// The input viewer's growing table, its value texts and the plume input sections.
#include "input_table.h"

#include <gtest/gtest.h>

#include "fake_viewer_data.h"
#include "input_table_builders.h"
#include "viewer_text.h"

namespace velta::viewers {
namespace {

TEST(InputTable, ValueTexts) {
  EXPECT_EQ(FormatValue(-1), "-");
  EXPECT_EQ(FormatValue(0), "0.00E+00");
  EXPECT_EQ(FormatValue(1500), "1.50E+03");
  EXPECT_EQ(FormatValue(-1.0000001), "-1.00E+00");
  EXPECT_EQ(FormatInteger(-1), "-");
  EXPECT_EQ(FormatInteger(42), "42");
  EXPECT_EQ(BoolToText(true, 1), "Yes");
  EXPECT_EQ(BoolToText(false, 0), "False");
  EXPECT_EQ(BoolToText(true, 2), "true");
}

TEST(InputTable, ExtentGrowsWithContentBeyondAnyFixedSize) {
  InputTable table;
  EXPECT_EQ(table.rowCount(), 6);
  EXPECT_EQ(table.columnCount(), 3);
  table.set(3, 10, "x");
  EXPECT_EQ(table.rowCount(), 15);
  EXPECT_EQ(table.columnCount(), 5);
  table.set(30, 400, "far");  // past 25 columns and 364 rows
  EXPECT_EQ(table.rowCount(), 405);
  EXPECT_EQ(table.columnCount(), 32);
  const auto lines = table.CsvLines();
  ASSERT_EQ(lines.size(), 405u);
  // Every line runs to the last column, which stays empty.
  EXPECT_EQ(lines[400].substr(lines[400].size() - 7), ", far, ");
}

TEST(InputTable, CsvAndClipboardTexts) {
  InputTable table;
  table.set(0, 0, "Virev Model, Stack A");
  table.setRow(2, 0, {"Nuclides", "1.00E+10"});
  const auto lines = table.CsvLines();
  // The cells of columns 0 to the last joined by ", ", texts as they stand.
  EXPECT_EQ(lines[0], "Virev Model, Stack A, , ");
  EXPECT_EQ(lines[1], ", , ");
  EXPECT_EQ(lines[2], "Nuclides, 1.00E+10, ");
  const std::string copy = table.ClipboardText();
  EXPECT_EQ(copy.substr(0, 23), "Virev Model, Stack A\t\t\r");
  EXPECT_EQ(copy.find('\n'), std::string::npos);
  EXPECT_NE(copy.back(), '\r');
}

// Rows counted by hand: caption row, two model rows, a blank row, then the met data file rows.
TEST(InputTable, ModelsUsedWithAndWithoutTheMetDataFile) {
  TModelSummaries models(2);
  models[0] = {17, "Plume A", "", "Virev model", 45000.75, ""};  // 45000 is 15/03/2023
  models[1] = {18, "Food B", "", "Agrimo model", 45001.0, ""};
  for (const bool withMet : {false, true}) {
    SCOPED_TRACE(withMet);
    InputTable table;
    int row = 4;
    const MetFileShown met{3, "Example site"};
    ShowModelsUsed(models, withMet ? &met : nullptr, table, row);
    EXPECT_EQ(table.cell(0, 4), "Models used");
    EXPECT_EQ(table.cell(4, 4), "Date");
    EXPECT_EQ(table.cell(1, 5), "17");
    EXPECT_EQ(table.cell(3, 5), "Virev model");
    EXPECT_EQ(table.cell(4, 5), "15/03/2023");
    EXPECT_EQ(table.cell(2, 6), "Food B");
    EXPECT_EQ(table.cell(0, 7), "");
    EXPECT_EQ(table.cell(0, 8), withMet ? "Met ID" : "");
    EXPECT_EQ(table.cell(1, 8), withMet ? "3" : "");
    EXPECT_EQ(table.cell(1, 9), withMet ? "Example site" : "");
    EXPECT_EQ(row, withMet ? 11 : 8);
  }
}

// An individual assessment in the fake: stacks East (Cs-137, Sr-90) and West (Sr-90), receptors Farm
// and Village; only Infant at Farm eats (milk); Village is considered for nobody.
testing::FakeViewerData atmosIndiData(int type) {
  testing::FakeViewerData data;
  data.run.TypeID = type;
  data.run.Type_Name = type == 11 ? "Atmospheric individual dose" : "Variable atmospheric individual dose";
  auto& in = data.indiInputs;
  in.Site = "Example Inland Site";
  in.Models = {{17, "Plume A", "", "Virev model", 45000.0, ""}};
  in.MetID = 1;
  in.MetDescription = "Example site";
  in.Stacks = {{1, "East", 0, 0, 30, {{"Cs-137", 1e10}, {"Sr-90", 3e9}}}, {2, "West", 50, 270, 60, {{"Sr-90", 4e9}}}};
  in.Receptors = {{1, "Farm", 500, 90, 0, {}}, {2, "Village", 2000, 180, 0, {}}};
  THabitRecord unused;
  unused.IngestionData.assign(2, TIngRecord{TIngRateType::Critical, 0, 1, false});
  in.Habits.assign(3, std::vector<THabitRecord>(2, unused));
  in.Habits[0][0].Is_Used = true;
  in.Habits[0][0].TimeAtX = 8760.5;
  in.Habits[0][0].IngestionData[0] = {TIngRateType::UserDefined, 100, 1, true};
  in.InhalationRates = {1900, 5600, 8100};
  in.FoodNames = {"Cow milk", "Grain"};
  data.varDischarges = {{{{"Cs-137", 1e10}}, {}}};  // one stack, two years, nothing in the second
  return data;
}

// Row numbers worked out by hand from the section sizes: models from row 4 (one model, the met data
// file at rows 7 and 8), stacks from row 10, receptors from 22, occupancy from 26, inhalation rates at
// 41, ingestion from 44, delays at 53.
TEST(AtmosInputs, IndividualAssessmentSections) {
  for (const int type : {11, 41}) {
    SCOPED_TRACE(type);
    auto data = atmosIndiData(type);
    InputTable table;
    std::string label;
    ASSERT_TRUE(BuildInputTable(data, data.run, type, table, label));
    EXPECT_EQ(label, data.run.Type_Name);
    EXPECT_EQ(table.cell(0, 1), "Example Inland Site");
    EXPECT_EQ(table.cell(0, 7), "Met ID");
    EXPECT_EQ(table.cell(1, 8), "Example site");
    EXPECT_EQ(table.cell(0, 10), "Stack");
    EXPECT_EQ(table.cell(4, 12), "6.00E+01");
    if (type == 11) {
      EXPECT_EQ(table.cell(2, 14), "East");
      EXPECT_EQ(table.cell(3, 15), "Sr-90");
      EXPECT_EQ(table.cell(3, 16), "3.00E+09");
      EXPECT_EQ(table.cell(2, 19), "Sr-90");
    } else {
      EXPECT_EQ(table.cell(1, 14), "Year: 1");
      EXPECT_EQ(table.cell(3, 15), "Discharge rate (Bq/y)");
      EXPECT_EQ(table.cell(1, 16), "Ba-137m");
      EXPECT_EQ(table.cell(3, 16), "1.00E+10");
      EXPECT_EQ(table.cell(1, 18), "Year: 2");
      EXPECT_EQ(table.cell(0, 20), "");
    }
    EXPECT_EQ(table.cell(0, 22), "Receptors");
    EXPECT_EQ(table.cell(2, 24), "Village");
    EXPECT_EQ(table.cell(0, 26), "Occupancy");
    EXPECT_EQ(table.cell(1, 31), "Child");
    EXPECT_EQ(table.cell(2, 28), "8.76E+03");
    EXPECT_EQ(table.cell(3, 42), "8.10E+03");
    EXPECT_EQ(table.cell(0, 44), "Ingestion");
    EXPECT_EQ(table.cell(3, 44), "1");
    EXPECT_EQ(table.cell(1, 45), "Food");
    EXPECT_EQ(table.cell(2, 46), "1.00E+02");
    EXPECT_EQ(table.cell(2, 47), "Not Used");
    EXPECT_EQ(table.cell(5, 45), "");  // Child at Farm eats nothing
    EXPECT_EQ(table.cell(9, 50), "Not considered");
    EXPECT_EQ(table.cell(0, 53), "Individual delays");
    EXPECT_EQ(table.cell(2, 54), "1.5");
  }
}

TEST(AtmosInputs, NobodyEatsAndFailingReaders) {
  auto data = atmosIndiData(11);
  data.indiInputs.Habits[0][0].Is_Used = false;
  InputTable table;
  std::string label;
  ASSERT_TRUE(BuildInputTable(data, data.run, 11, table, label));
  EXPECT_EQ(table.cell(0, 44), "");  // no "Ingestion" caption
  EXPECT_EQ(table.cell(1, 45), "Not considered");
  EXPECT_EQ(table.cell(0, 50), "Individual delays");

  data.inputsReadFail = true;
  InputTable failed;
  ASSERT_TRUE(BuildInputTable(data, data.run, 11, failed, label));
  EXPECT_EQ(failed.cell(0, 6), "Individual delays");
  EXPECT_EQ(failed.cell(0, 1), "");
}

TEST(AtmosInputs, CollectiveAssessmentSections) {
  for (const int type : {12, 42}) {
    SCOPED_TRACE(type);
    testing::FakeViewerData data;
    data.run.TypeID = type;
    data.run.Type_Name = "Atmospheric collective dose";
    auto& in = data.collInputs;
    in.Site = "Example Inland Site";
    in.Models = {{17, "Plume A", "", "Virev model", 45000.0, ""}};
    in.MetID = 1;
    in.ReleaseHeight = 30;
    in.PopulationGrid = "Example Inland Site population";
    in.Discharges = {{"Sr-90", 3e9}, {"Cs-137", 1e10}};
    in.Occupancy = {2.5, 0.9, 0.2, 0.1, 0, 0.05, 1, true, {}};
    data.varDischargesFail = true;
    InputTable table;
    std::string label;
    ASSERT_TRUE(BuildInputTable(data, data.run, type, table, label));
    EXPECT_EQ(table.cell(1, 10), "30");
    EXPECT_EQ(table.cell(1, 12), "Example Inland Site population");
    EXPECT_EQ(table.cell(7, 14), "Inhalation location factor");
    EXPECT_EQ(table.cell(1, 15), "2.50E+00");
    if (type == 12) {
      EXPECT_EQ(table.cell(0, 17), "Nuclides discharged");
      EXPECT_EQ(table.cell(1, 19), "Cs-137");
      EXPECT_EQ(table.cell(0, 21), "Collective delays");
      EXPECT_EQ(table.cell(2, 22), "2");
    } else {
      EXPECT_EQ(table.cell(3, 17), "Error");  // the yearly discharges could not be read
    }
  }
}

TEST(PlumeInputs, SectionsOfAStoredRun) {
  testing::FakeViewerData data;
  InputTable table;
  std::string label;
  ASSERT_TRUE(BuildInputTable(data, data.run, 2, table, label));
  EXPECT_EQ(label, "Virev Model");
  EXPECT_EQ(table.cell(0, 0).substr(0, 22), "Virev Model, Stack A, ");
  EXPECT_EQ(table.cell(0, 2), "Nuclides");
  EXPECT_EQ(table.cell(3, 2), "Washout coefficient (1/s)");
  EXPECT_EQ(table.cell(0, 3), "Cs-137");
  EXPECT_EQ(table.cell(1, 3), "1.00E+10");
  EXPECT_EQ(table.cell(0, 4), "Ba-137m (Cs-137)");
  EXPECT_EQ(table.cell(1, 4), "-");
  EXPECT_EQ(table.cell(0, 6), "Distances (m)");
  EXPECT_EQ(table.cell(2, 6), "1.00E+03");
  EXPECT_EQ(table.cell(0, 8), "Release heights (m)");
  EXPECT_EQ(table.cell(2, 8), "30");
  EXPECT_EQ(table.cell(1, 10), "0.3");
  EXPECT_EQ(table.cell(1, 12), "Pasquill");
  EXPECT_EQ(table.cell(0, 13), "MET Information");
  EXPECT_EQ(table.cell(3, 15), "-");  // a missing mixing depth
  EXPECT_EQ(table.rowCount(), 15 + 5);

  InputTable other;
  EXPECT_FALSE(BuildInputTable(data, data.run, 77, other, label));
}

}  // namespace
}  // namespace velta::viewers
