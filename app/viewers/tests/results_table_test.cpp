// Results table titles, heading captions, the three row styles of the CSV lines, run identification
// and the plume table builder with its "Save All" selections.
#include "results_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_fields.h"
#include "fake_viewer_data.h"
#include "plume_results_builder.h"
#include "results_table_builders.h"
#include "run_identification.h"

namespace velta::viewers {
namespace {

TEST(ResultsTitles, PlaceholdersFilledFromTheSelectors) {
  struct Case {
    const char* name;
    int type, variant;
    ResultsSelection selection;
    double value;
    std::string expected;
  };
  // With "All" as the second selector the title reads "for all discharged nuclides" and ends with
  // a full stop. A named nuclide instead brings in the discharge value and the title has no full
  // stop.
  ResultsSelection plumeAll;
  plumeAll.second = "All";
  plumeAll.stack = "10";
  ResultsSelection plumeOne;
  plumeOne.second = "Cs-137";
  plumeOne.stack = "30";
  ResultsSelection marineCollective;
  marineCollective.population = "UK";
  marineCollective.time = "50 years";
  ResultsSelection noTime;
  noTime.age = "Adult";
  // A medium with no known unit is written in lower case and followed by a space, with no
  // bracketed unit.
  ResultsSelection unknownMedium;
  unknownMedium.first = "Gadolinium";
  unknownMedium.second = "Local";
  ResultsSelection seawater;
  seawater.first = "Filtered Seawater";
  seawater.second = "Local";
  ResultsSelection airKerma;
  airKerma.third = "Air kerma";
  ResultsSelection fish;
  fish.first = "Fish";
  ResultsSelection allSections;
  allSections.age = "Infant";
  allSections.time = "1 year";
  allSections.riverSection = "All";
  const Case cases[] = {
      {"plume, all nuclides", 2, 1, plumeAll, 1e10,
       "Activity concentrations in air (Bq/m3) for all discharged nuclides, release height 10 m."},
      {"plume, one nuclide", 2, 2, plumeOne, 1.23456789e10,
       "Deposition rates (Bq/m2/s) for Cs-137 for a discharge of 1.23E+10 Bq/y, release height 30 m"},
      {"marine collective", 10, 1, marineCollective, 0,
       "Collective doses (manSv) due to marine discharges. Population: UK Truncation Time: 50 years"},
      {"no output time drops the time part", 9, 1, noTime, 0,
       "Individual doses (microSv) due to marine discharges. Age: Adult "},
      {"medium without unit leaves no placeholder", 1, 1, unknownMedium, 0,
       "Local activity concentrations in gadolinium "},
      {"seawater in Bq/l", 1, 1, seawater, 0, "Local activity concentrations in filtered seawater (Bq/l)"},
      {"air kerma in Gy", 5, 3, airKerma, 1e-3,
       "Dose rate (Air kerma) 1 m above the ground (Gy/hr) for deposition rate over one year  of 1.00E-3 "
       "Bq/m2/s"},
      {"river fish in Bq/kg", 14, 2, fish, 0,
       "Activity concentrations in fish (Bq/kg) for all discharged nuclides"},
      {"all river sections", 19, 1, allSections, 0,
       "Individual doses (microSv) due to riverine discharges. Age: Infant Time: 1 year in all river "
       "sections"},
      {"missing variant", 6, 2, {}, 0, ""},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE puts the case name into any failure message, so a failing title can be told
    // apart from the other nine.
    SCOPED_TRACE(c.name);
    // The value is printed in scientific notation with two decimals: 1.23456789e10 gives 1.23E+10
    // and 1e-3 gives 1.00E-3. A type and variant with no title, such as 6 and 2, gives an empty
    // string.
    EXPECT_EQ(BuildTableTitle(c.type, c.variant, c.selection, c.value), c.expected);
  }
}

// Type 2 gives rows with one name, type 3 gives deposition rows, and types 9, 11 and 19 give rows
// with two names. A value of exactly -1 is missing and prints as an empty field.
TEST(ResultsTable, CsvRowsOfTheThreeStyles) {
  struct Case {
    const char* name;
    int type, variant;
    std::string heading;
    TDoubleArray values;
    std::string expected;
  };
  const Case cases[] = {
      {"two names: discharge in the second column, -1 as a bare comma",
       9,
       1,
       "Cs-137 (1.00E+10 Bq/y)",
       {1500, -1},
       "Cs-137,(1.00E+10 Bq/y),1.50E+03,,"},
      {"two names: total (any case)", 9, 1, "TOTAL", {2, 3}, "TOTAL, :,2.00E+00,3.00E+00,"},
      {"two names: a daughter in the second column",
       11,
       1,
       "Ba-137m (Cs-137)",
       {2, 3},
       "Ba-137m,(Cs-137),2.00E+00,3.00E+00,"},
      {"two names: a pathway row without bracket keeps an empty second field",
       19,
       1,
       "External gamma",
       {1, 2},
       "External gamma,,1.00E+00,2.00E+00,"},
      {"deposition: plain food row", 3, 1, "Cs-137", {4, 5}, "Cs-137, (2.00E-03 Bq/m2/s),4.00E+00,5.00E+00,"},
      {"deposition: bracketed row", 3, 1, "Ba-137m (Cs-137)", {4, 5}, "Ba-137m,(Cs-137),4.00E+00,5.00E+00,"},
      {"deposition: SAM ratios stays whole", 3, 1, "Sam Ratios", {4, 5}, "Sam Ratios,,4.00E+00,5.00E+00,"},
      {"one name: just below -1 is a value",
       2,
       1,
       "1.00e+02",
       {-1.0000001, 0},
       "1.00e+02,-1.00E+00,0.00E+00,"},
      {"one name: a caption row of missing values",
       2,
       1,
       "Cs-137 (1.00E+10 Bq/y)",
       {-1, -1},
       "Cs-137 (1.00E+10 Bq/y),,,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResultsSelection selection;
    selection.first = "Leafy vegetables";
    // Each inner vector holds a single value, so the table has one row of values under the two
    // value columns "1" and "2".
    const TTwoDimDoubleArray data{{c.values[0]}, {c.values[1]}};
    // The last argument, 2e-3, is the value that the plain deposition row prints as "(2.00E-03
    // Bq/m2/s)".
    const auto table = FillResultsTable(c.type, c.variant, selection, {"1", "2"}, {c.heading}, data, 2e-3);
    // The four lines are the title, the caption, the column headings and the single row of values.
    ASSERT_EQ(table.csvLines().size(), 4u);
    EXPECT_EQ(table.csvLines()[3], c.expected);
    // Every value stands in the field of its column heading, and the row ends with a comma.
    const auto headings = testing::csvFields(table.csvLines()[2]);
    const auto row = testing::csvFields(table.csvLines()[3]);
    // The row has one field more than the headings because it ends with a comma.
    ASSERT_EQ(row.size(), headings.size() + 1);
    for (std::size_t column = 0; column < 2; ++column) {
      // The value columns are always the last two headings, and each heading carries a leading
      // space.
      const std::size_t at = headings.size() - 2 + column;
      EXPECT_EQ(headings[at], " " + std::to_string(column + 1));
      EXPECT_EQ(row[at], table.cellText(0, column));
    }
    EXPECT_EQ(row.back(), "");
  }
}

TEST(ResultsTable, GridAndHeadingLinesOfAPlumeTable) {
  ResultsSelection selection;
  selection.first = "Act concs in air (Bq/m3)";
  selection.second = "Cs-137";
  selection.stack = "10";
  // Both values of the first row are -1, so that row becomes a caption row of empty cells. The
  // second row holds the real values.
  const TTwoDimDoubleArray data{{-1, 2.5e-7}, {-1, 3e-8}};
  const auto table =
      FillResultsTable(2, 1, selection, {"A", "B"}, {"Cs-137 (1.00E+10 Bq/y)", "1.00e+02"}, data, 1e10);
  // The title line is the title as it stands.
  EXPECT_EQ(table.csvLines()[0],
            "Activity concentrations in air (Bq/m3) for Cs-137 for a discharge of 1.00E+10 Bq/y, release "
            "height 10 m");
  EXPECT_EQ(table.csvLines()[1], "Distance (m),Stability category");
  EXPECT_EQ(table.csvLines()[2], "  , A, B");
  EXPECT_EQ(table.csvLines()[3], "Cs-137 (1.00E+10 Bq/y),,,");  // two missing values
  EXPECT_EQ(table.csvLines()[4], "1.00e+02,2.50E-07,3.00E-08,");
  // Five grid rows are the title, the caption, the headings and the two data rows. Three columns
  // are the name column and the two value columns.
  EXPECT_EQ(table.gridRowCount(), 5);
  EXPECT_EQ(table.gridColumnCount(), 3);
  // gridText takes the column first and the row second, so (0, 1) is the first cell of the caption
  // row.
  EXPECT_EQ(table.gridText(0, 1), "Distance (m)");
  EXPECT_EQ(table.gridText(1, 1), "Stability category");
  EXPECT_EQ(table.gridText(2, 2), "B");
  EXPECT_EQ(table.gridText(1, 3), "");  // the missing value -1 is an empty cell
  EXPECT_EQ(table.gridText(1, 4), "2.50E-07");

  // In the two-name style, a "Total" row gets " :" as its second field, and the caption line names
  // both name columns.
  const auto twoNames = FillResultsTable(9, 1, {}, {"Ingestion"}, {"Total"}, {{1}}, 0);
  EXPECT_EQ(twoNames.csvLines()[1], "Radionuclide, ,Pathway");
  EXPECT_EQ(twoNames.csvLines()[2], ",  , Ingestion");
  EXPECT_EQ(twoNames.csvLines()[3], "Total, :,1.00E+00,");
}

// The run's type and environment names decide the type when they are recognised: "Individual Dose"
// with "River" gives 19 even though 5 is stored. Names that are not recognised keep the stored
// type, as 35 does here.
TEST(RunIdentification, NamesOverrideTheStoredType) {
  EXPECT_EQ(ResultsViewerRunType(5, "Individual Dose", "River"), 19);
  EXPECT_EQ(ResultsViewerRunType(35, "Something else", "Atmosphere"), 35);
  EXPECT_EQ(ResultsViewerRunType(0, "Virev", ""), 2);
  // The results viewer does not recognise "Varaible Agrimo" and returns the stored 0, while the
  // input viewer maps the same name to 33.
  EXPECT_EQ(ResultsViewerRunType(0, "Varaible Agrimo", ""), 0);
  EXPECT_EQ(InputViewerRunType(0, "Varaible Agrimo", ""), 33);
  EXPECT_EQ(InputViewerRunType(0, "Variable Terrad", ""), 35);
  EXPECT_TRUE(ResultsSelectorsFor(35).third);
  EXPECT_FALSE(ResultsSelectorsFor(99).known);
  // The chart tab belongs to type 11 and not to type 2. The met tab belongs to type 2 and not to
  // type 3.
  EXPECT_FALSE(HasChartTab(2));
  EXPECT_TRUE(HasChartTab(11));
  EXPECT_TRUE(HasMetTab(2));
  EXPECT_FALSE(HasMetTab(3));
  EXPECT_TRUE(IsIndividualAssessment("Variable Individual Dose"));
  EXPECT_FALSE(IsIndividualAssessment("Collective Dose"));
}

TEST(ResultsTable, OutputTimeItems) {
  // One year is written in the singular and other counts in the plural. Parsing an empty item
  // returns -1.
  EXPECT_EQ(OutputTimeItem(1), "1 year");
  EXPECT_EQ(OutputTimeItem(50), "50 years");
  EXPECT_EQ(OutputTimeOfItem("50 years"), 50);
  EXPECT_EQ(OutputTimeOfItem(""), -1);
}

TEST(PlumeResultsBuilder, SelectorsTableAndSaveAll) {
  testing::FakeViewerData data;
  // The builder is looked up by run type, and a type with no registered builder, such as 77, gives
  // nullptr.
  const ResultsTableBuilder* builder = resultsTableBuilder(2);
  ASSERT_NE(builder, nullptr);
  EXPECT_EQ(resultsTableBuilder(77), nullptr);

  auto fill = builder->fillSelectors(data, 7);
  EXPECT_EQ(fill[Selector::Stack].items, (TStringArray{"10", "30"}));
  EXPECT_EQ(fill[Selector::Stack].caption, " Select release height (m) ");
  // The radionuclide list ends with "All" after every nuclide, daughters included.
  EXPECT_EQ(fill[Selector::Second].items, (TStringArray{"Cs-137", "Ba-137m (Cs-137)", "All"}));
  EXPECT_EQ(fill[Selector::First].items.size(), 3u);

  ResultsSelection selection;
  selection.first = PLUME_RESULT_TYPES[1];
  selection.second = "Cs-137";
  selection.stack = "30";
  // PLUME_RESULT_TYPES[1] is read as variant 2.
  const auto built = BuildResultsTable(*builder, data, 7, 2, selection);
  ASSERT_TRUE(built.ok);
  EXPECT_EQ(built.read.variant, 2);
  EXPECT_EQ(built.table.columnHeadings, (TStringArray{"A", "B"}));
  EXPECT_EQ(built.table.csvLines()[6], "1.00e+03,6.00E+01,1.20E+02,");  // 30 x (category) x (distance 2)

  // A withdrawn height selector reads nothing.
  selection.stack.clear();
  // The read counter is reset so the next line can prove that an empty height selector stops the
  // build before any read.
  data.virevReads = 0;
  EXPECT_FALSE(BuildResultsTable(*builder, data, 7, 2, selection).ok);
  EXPECT_EQ(data.virevReads, 0);

  SelectorItems items;
  items[static_cast<int>(Selector::First)] = fill[Selector::First].items;
  items[static_cast<int>(Selector::Second)] = fill[Selector::Second].items;
  items[static_cast<int>(Selector::Stack)] = fill[Selector::Stack].items;
  // SaveAllTables goes through the listed selector items and leaves the selection at its last
  // combination, which is returned in saved.last.
  const auto saved = SaveAllTables(*builder, data, 7, 2, items, selection);
  ASSERT_TRUE(saved.ok);
  // 3 result types x 2 heights, each of 3 + 5 lines and an empty line.
  EXPECT_EQ(saved.lines.size(), 6u * 9u);
  EXPECT_EQ(saved.last.second, "All");
  EXPECT_EQ(saved.last.stack, "30");
  EXPECT_EQ(saved.lines[8], "");

  // A single failed read makes the whole save fail.
  data.virevReadFails = true;
  EXPECT_FALSE(SaveAllTables(*builder, data, 7, 2, items, selection).ok);
}

// The fake's table: 2 pathway columns and 2 nuclide rows, values time x (column + 1) x (row + 1).
TEST(AtmosIndiResultsBuilder, SelectorsTableAndSaveAllOfBothForms) {
  // Type 41 is built in the same way as type 11 but as the variable form, which the fake records
  // in lastVariable.
  for (const int type : {11, 41}) {
    SCOPED_TRACE(type);
    testing::FakeViewerData data;
    // These output times become the time items "1 year" and "50 years".
    data.outputTimes = {1, 50};
    const ResultsTableBuilder* builder = resultsTableBuilder(type);
    ASSERT_NE(builder, nullptr);
    auto fill = builder->fillSelectors(data, 7);
    EXPECT_EQ(fill[Selector::Age].items, (TStringArray{"Infant", "Adult"}));
    // Besides each stack, the stack list offers "Sum of stacks".
    EXPECT_EQ(fill[Selector::Stack].items, (TStringArray{"East", "West", "Sum of stacks"}));
    EXPECT_EQ(fill[Selector::Receptor].items, TStringArray{"Farm"});

    ResultsSelection selection;
    selection.age = "Adult";
    selection.stack = "Sum of stacks";
    selection.receptor = "Farm";
    selection.time = "50 years";
    const auto built = BuildResultsTable(*builder, data, 7, type, selection);
    ASSERT_TRUE(built.ok);
    EXPECT_EQ(data.lastStack, "Sum of stacks");
    EXPECT_EQ(data.lastAge, "Adult");
    EXPECT_EQ(data.lastVariable, type == 41);
    // The builder adds a "Total" column after the fake's two pathway columns.
    EXPECT_EQ(built.table.columnHeadings, (TStringArray{"Inhalation", "Cow milk", "Total"}));
    // For time 50, column 1 and row 1 the value is 50 x (1 + 1) x (1 + 1) = 200.
    EXPECT_EQ(built.table.data[1][1], 200.0);  // 50 x 2 x 2

    SelectorItems items;
    items[static_cast<int>(Selector::Age)] = fill[Selector::Age].items;
    items[static_cast<int>(Selector::Stack)] = fill[Selector::Stack].items;
    items[static_cast<int>(Selector::Receptor)] = fill[Selector::Receptor].items;
    items[static_cast<int>(Selector::Time)] = {"1 year", "50 years"};
    const auto saved = SaveAllTables(*builder, data, 7, type, items, selection);
    ASSERT_TRUE(saved.ok);
    // 2 ages x 3 stacks x 2 times x 1 receptor, the last one left selected.
    const std::size_t perTable = built.table.csvLines().size() + 1;
    EXPECT_EQ(saved.lines.size(), 12 * perTable);
    EXPECT_EQ(saved.last.age, "Adult");
    EXPECT_EQ(saved.last.stack, "Sum of stacks");
    EXPECT_EQ(saved.last.time, "50 years");

    selection.time.clear();  // a withdrawn time selector reads nothing
    data.lastStack.clear();
    // The stack is cleared first, so an empty lastStack afterwards shows that no read happened.
    EXPECT_FALSE(BuildResultsTable(*builder, data, 7, type, selection).ok);
    EXPECT_TRUE(data.lastStack.empty());
  }
}

}  // namespace
}  // namespace velta::viewers
