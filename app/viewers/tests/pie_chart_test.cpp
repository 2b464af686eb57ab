// Pie slices of a dose breakdown and the chart title lines.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pie_chart_data.h"
#include "run_identification.h"

namespace velta::viewers {
namespace {

// Two pathways and a total column; four nuclides and a total row. Nuclide totals: 60, 39, 0.5, -1;
// the grand total is 100 (the table's own, not the sum of the rows).
const TTwoDimDoubleArray DATA{{50, 39, 0.5, -1, 89.5}, {10, 0, 0, 0, 10.5}, {60, 39, 0.5, -1, 100}};
const TStringArray NUCLIDES{"Cs-137", "Sr-90", "I-131", "H-3", "Total"};
const TStringArray PATHWAYS{"Ingestion", "Inhalation", "Total"};

TEST(PieChart, NuclideBreakdownWithOther) {
  const auto chart = BuildPieSlices(DATA, NUCLIDES, PATHWAYS, true);
  EXPECT_EQ(chart.total, 100);
  ASSERT_EQ(chart.slices.size(), 3u);
  EXPECT_EQ(chart.slices[0].label, "Cs-137");
  EXPECT_EQ(chart.slices[1].label, "Sr-90");
  EXPECT_EQ(chart.slices[2].label, "Other");  // 0.5 % goes into Other; the negative value nowhere
  EXPECT_EQ(chart.slices[2].value, 0.5);
  EXPECT_TRUE(chart.hasOther);
}

TEST(PieChart, ExactlyOnePercentIsItsOwnSliceAndNoOtherWithoutSmallShares) {
  const TTwoDimDoubleArray data{{1, 99, 100}};
  const auto chart = BuildPieSlices(data, {"a", "b", "Total"}, {"Total"}, true);
  ASSERT_EQ(chart.slices.size(), 2u);
  EXPECT_EQ(chart.slices[0].label, "b");
  EXPECT_EQ(chart.slices[1].label, "a");
  EXPECT_FALSE(chart.hasOther);
}

TEST(PieChart, PathwayBreakdownSortedAndZeroTotalGivesNothing) {
  const auto chart = BuildPieSlices(DATA, NUCLIDES, PATHWAYS, false);
  ASSERT_EQ(chart.slices.size(), 2u);
  EXPECT_EQ(chart.slices[0].label, "Ingestion");
  EXPECT_EQ(chart.slices[0].value, 89.5);
  EXPECT_TRUE(BuildPieSlices({{0, 0}}, {"a", "Total"}, {"Total"}, true).slices.empty());
  EXPECT_TRUE(BuildPieSlices({}, {}, {}, true).slices.empty());
}

TEST(PieChart, TitleLines) {
  ChartTitleInputs in;
  in.veltaLabel = "VELTA version: 2.0.1.0";
  in.databaseLabel = "Database version: 2.0 Test";
  in.siteShown = true;
  in.site = "Coastal";
  in.assessmentType = "Atmosphere";
  in.doseType = "Variable Individual Dose";
  in.age = "Adult";
  in.receptor = "Farm";
  in.stack = "Stack 1";
  in.time = "50 years";
  const auto lines = ChartTitleLines(in, 1.5e-3);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "VELTA version: 2.0.1.0, Database version: 2.0 Test");
  EXPECT_EQ(lines[1], "Radionuclide Breakdown");
  EXPECT_EQ(lines[2],
            "Site: Coastal   Discharge: Atmosphere   Dose Type: Variable Individual Dose   Age Group: Adult");
  EXPECT_EQ(
      lines[3],
      "Receptor Point: Farm   Stack: Stack 1   Integration Time: 50 years   Total Dose(microSv): 1.50E-03");

  in.doseType = "Collective Dose";
  in.byNuclide = false;
  in.siteShown = false;
  in.population = "UK";
  in.atmosphericCollective = true;
  in.regionText = "0-5 km";
  const auto collective = ChartTitleLines(in, 2);
  EXPECT_EQ(collective[2], "   Discharge: Atmosphere   Dose Type: Collective Dose   Population: UK 0-5 km");
  EXPECT_EQ(collective[3], "   Integration Time: 50 years   Total Dose(manSv): 2.00E+00");
  EXPECT_EQ(ChartFootNote(false),
            "Pathways that each contribute <1% of total dose are included in 'Other' Category");
}

// The dose-type label of a stored assessment is its run type's name: an individual one is titled in
// microsieverts with its age group (and receptor and stack in the air), a collective one in man sieverts.
TEST(PieChart, StoredRunTypeNamesDecideIndividualOrCollective) {
  const std::vector<std::pair<std::string, bool>> labels = {
      {"Marine individual dose", true},
      {"Atmospheric individual dose", true},
      {"River individual dose", true},
      {"Variable Marine Individual Dose", true},
      {"Variable atmospheric individual dose", true},
      {"Individual Dose", true},
      {"Marine collective dose", false},
      {"Atmospheric collective dose", false},
      {"Variable Marine Collective Dose", false},
      {"Variable atmospheric collective dose", false},
      {"Collective Dose", false},
  };
  for (const auto& [label, individual] : labels) EXPECT_EQ(IsIndividualAssessment(label), individual) << label;

  ChartTitleInputs in;
  in.siteShown = true;
  in.site = "Example Inland Site";
  in.assessmentType = "Atmosphere";
  in.doseType = "Atmospheric individual dose";
  in.age = "Adult";
  in.receptor = "Receptor 1";
  in.stack = "Stack 1";
  in.time = "1 year";
  const auto lines = ChartTitleLines(in, 4.86e7);
  EXPECT_EQ(lines[2],
            "Site: Example Inland Site   Discharge: Atmosphere   Dose Type: Atmospheric individual dose   Age Group: "
            "Adult");
  EXPECT_EQ(lines[3],
            "Receptor Point: Receptor 1   Stack: Stack 1   Integration Time: 1 year   Total Dose(microSv): 4.86E+07");
}

// A title line too wide for the chart goes on over more lines, broken before its "   " separators.
TEST(PieChart, TitleLinesBrokenToTheChartWidth) {
  const auto chars = [](const std::string& text) { return static_cast<double>(text.size()); };
  const std::string third = "Site: Example   Discharge: Atmosphere   Population:  Grid 0-500 m";  // 65 characters
  const std::string fourth = "   Integration Time: 1 year   Total Dose(manSv): 1.00E-02";            // 57 characters
  const struct {
    double width;
    TStringArray shown;
  } rows[] = {
      {80, {third, fourth}},
      {50, {"Site: Example   Discharge: Atmosphere", "   Population:  Grid 0-500 m",
            "   Integration Time: 1 year", "   Total Dose(manSv): 1.00E-02"}},
      {30, {"Site: Example", "   Discharge: Atmosphere", "   Population:  Grid 0-500 m", "   Integration Time: 1 year",
            "   Total Dose(manSv): 1.00E-02"}},
      // A field wider than the chart stays whole.
      {10, {"Site: Example", "   Discharge: Atmosphere", "   Population:  Grid 0-500 m", "   Integration Time: 1 year",
            "   Total Dose(manSv): 1.00E-02"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.width);
    EXPECT_EQ(FitTitleLines({third, fourth}, chars, row.width), row.shown);
  }
  // Plain text (the foot note) is broken between words.
  EXPECT_EQ(FitTitleLines({"", "Pathways that each contribute <1%"}, chars, 18),
            (TStringArray{"", "Pathways that each", "contribute <1%"}));
  EXPECT_EQ(FitTitleLines({"Radionuclide"}, chars, 5), (TStringArray{"Radionuclide"}));
}

}  // namespace
}  // namespace velta::viewers
