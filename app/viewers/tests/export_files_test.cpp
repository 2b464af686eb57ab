// Export file texts: the table CSV file and the chart CSV file with their exact first lines.
#include "export_files.h"

#include <gtest/gtest.h>

namespace velta::viewers {
namespace {

const ExportHeader HEADER{"VELTA version: 2.0.1.0", "Database version: 2.0 Test database", "Stack A",
                          "Routine", "01/12/2025 12:00"};

TEST(ExportFiles, TableCsvFile) {
  EXPECT_EQ(
      TableCsvFileText(HEADER, {"title", "a,b"}),
      "VELTA Table CSV file\r\n\r\nVELTA version: 2.0.1.0\r\nDatabase version: 2.0 Test database\r\n\r\n"
      "Assessment Name: Stack A\r\nDescription: Routine\r\nLast updated: 01/12/2025 "
      "12:00\r\n\r\ntitle\r\na,b");
}

TEST(ExportFiles, ChartValuesInTheFixedScientificForm) {
  struct Case {
    double value;
    std::string expected;
  };
  for (const Case& c :
       {Case{1.5, " 1.50000000000000E+0000"}, Case{-2.5e-7, "-2.50000000000000E-0007"},
        Case{0, " 0.00000000000000E+0000"}, Case{1.23456789012345678e12, " 1.23456789012346E+0012"}}) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ChartValueText(c.value), c.expected);
    EXPECT_EQ(ChartValueText(c.value).size(), 23u);
  }
}

TEST(ExportFiles, ChartCsvFile) {
  const TStringArray title{"v, d", "Pathway Breakdown",
                           "x",    "   Integration Time: 50 years   Total Dose(manSv): 1.00E+00",
                           "",     ""};
  const std::string text = ChartCsvFileText(HEADER, title, false, {{"Ingestion", 0.75}, {"Other", 0.25}});
  EXPECT_EQ(
      text,
      "VELTA Chart CSV file\r\n\r\nAssessment Name:Stack A\r\nDescription: Routine\r\nLast updated: "
      "01/12/2025 "
      "12:00\r\n\r\nv, d\r\nPathway Breakdown\r\nx\r\n   Integration Time: 50 years   Total Dose(manSv): "
      "1.00E+00\r\n\r\n\r\n\r\n\r\nPathway,Dose(manSv)\r\nIngestion, 7.50000000000000E-0001\r\n");
}

// Every cell of a row, empty ones at its end too, joined by ", ": the input viewer's cells as they
// stand, the met table's cells as fields (quoted where a comma or quote would split them).
TEST(ExportFiles, JoinedCells) {
  const TStringArray cells{"Virev Model, Stack A", "", "say \"hi\"", "x", "", ""};
  EXPECT_EQ(JoinCells(cells), "Virev Model, Stack A, , say \"hi\", x, , ");
  EXPECT_EQ(JoinCellsAsFields(cells), "\"Virev Model, Stack A\", , \"say \"\"hi\"\"\", x, , ");
  EXPECT_EQ(JoinCells({"", "", ""}), ", , ");
  EXPECT_EQ(JoinCells({"Nuclides"}), "Nuclides");
}

}  // namespace
}  // namespace velta::viewers
