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
  EXPECT_EQ(lines[400].substr(lines[400].size() - 7), ", far, ");
}

TEST(InputTable, CsvAndClipboardTexts) {
  InputTable table;
  table.set(0, 0, "Virev Model, Stack A");
  table.setRow(2, 0, {"Nuclides", "1.00E+10"});
  const auto lines = table.CsvLines();
  EXPECT_EQ(lines[0], "\"Virev Model, Stack A\", , ");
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
  EXPECT_FALSE(BuildInputTable(data, data.run, 9, other, label));
}

}  // namespace
}  // namespace velta::viewers
