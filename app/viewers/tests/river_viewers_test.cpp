// The results viewer on river runs and river dose assessments: the tables of screening and dynamic
// runs stored in a copy of the bundled database, the individual dose table and chart by age group,
// time and section, and the collective assessment that has selectors but no table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPieSeries>
#include <QPushButton>
#include <functional>

#include "damaged_stored_text.h"
#include "database_fixture.h"
#include "database_viewer_data.h"
#include "fake_viewer_data.h"
#include "gui_test_application.h"
#include "input_table_builders.h"
#include "results_viewer_form.h"
#include "river_results_builder.h"
#include "river_samples.h"
#include "table_title_check.h"
#include "velta_db/catalogue.h"
#include "velta_db/river_queries.h"

namespace velta::viewers {
namespace {

constexpr int SR90 = 22, CS137 = 55, STRONTIUM = 38, CAESIUM = 23;

QString cell(const ResultsGrid& grid, int row, int col) {
  return grid.text(row, col);
}

// The grid row whose first cell reads Text, or -1.
int rowOf(const ResultsGrid& grid, const QString& Text) {
  for (int r = 0; r < grid.rowCount(); ++r)
    if (cell(grid, r, 0) == Text) return r;
  return -1;
}

int columnOf(const ResultsGrid& grid, const QString& Text) {
  for (int c = 1; c < grid.columnCount(); ++c)
    if (cell(grid, 2, c) == Text) return c;
  return -1;
}

void choose(TfrmResultsViewer& viewer, Selector s, const QString& text) {
  QComboBox* list = viewer.selectorList(s);
  const int index = list->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  list->setCurrentIndex(index);
}

TEST(RiverSectionItems, SectionNumberFromTheLastTwoCharacters) {
  const std::pair<const char*, int> cases[] = {
      {"River section 3", 3}, {"River section 12", 12}, {"All", -1}, {"", -1}, {"River section", -1}};
  for (const auto& [item, section] : cases) EXPECT_EQ(RiverSectionOfItem(item), section) << item;
}

class RiverViewersTest : public db::testing::OpenDatabaseTest {
 protected:
  RiverViewersTest() { ui::guiTestApplication(); }

  // Two sections, two nuclides, output times 1 and 10 years; each value tells its medium, nuclide n,
  // section s and time t: medium × (1 + n + 10 s + 100 t) per Bq/y.
  int storeDynamic() {
    const auto r = db::testing::sampleRiverDynamicRun({1, 10});
    int id = -1;
    EXPECT_TRUE(db::CreateRunAndStore(id, "dynamic", "", 1, 14, db::testing::PROGRAM_VERSION,
                                      [&](db::VeltaQuery& q, int amt) { return db::StoreRiverDynamicRunInternal(q, amt, r); }));
    return id;
  }

  // The simple screening model (flow rate and suspended sediment load only) of Cs-137.
  int storeScreening() {
    db::RiverScreeningRunRecord r;
    r.Inputs.NuclideIDs = {CS137};
    r.Inputs.DischargeRates = {2e9};
    r.Inputs.ElementIDs = {CAESIUM};
    r.Inputs.Kds = {2000};
    r.Inputs.KPrimes = {0};
    r.Inputs.FishCFs = {2000};
    r.FlowRate = 1;
    r.SSL = 1e-5;
    r.Unfiltered = {1.5e-8};
    r.Filtered = {1.4e-8};
    r.BedSediment = {1.3e-8};
    r.Fish = {1.2e-8};
    int amtId = -1;
    EXPECT_TRUE(db::CreateRunAndStore(amtId, "screen", "", 1, 6, db::testing::PROGRAM_VERSION,
                                      [&](db::VeltaQuery& q, int amt) { return db::StoreRiverScreeningRunInternal(q, amt, r); }));
    return amtId;
  }

  // A dynamic model run of two sections to link to, and an assessment in which the adult of section 2
  // has one pathway (external beta) and the adult of section 1 none (only the child eats fish there).
  int storeDoseAssessment() {
    const int model = makeRun("dynamic model", 14);
    exec("insert into river_amt_dynamic (amt_id, section_count, sed_dens, water_treatment) values (" +
         std::to_string(model) + ", 2, 2.6, 2)");
    db::RiverEvalorRunRecord r;
    r.IsScreening = false;
    r.ModelID = model;
    r.NuclideIDs = {CS137, SR90};
    r.DischargeRates = {1e9, 2e9};
    r.OutputTimes = {1, 5, 10};
    TRiverHabit beta;
    beta.IsUsed = beta.ExternalBeta = true;
    beta.Occupancy = 300;
    TRiverHabit fish;
    fish.IsUsed = fish.FishIng = true;
    fish.FishIngRate = 20;
    r.Habits = {{TRiverHabit{}, fish, TRiverHabit{}}, {beta, TRiverHabit{}, TRiverHabit{}}};
    r.BetaDyn.assign(2, TThreeDimDynArray(3, TTwoDimDoubleArray(2, TDoubleArray(3, -1))));
    r.FishDyn = r.BetaDyn;
    for (int n = 0; n < 2; ++n)
      for (int t = 0; t < 3; ++t) {
        r.BetaDyn[n][0][1][t] = (n + 1) * 1e-6 * (t + 1);
        r.FishDyn[n][1][0][t] = 1e-7;
      }
    int amtId = -1;
    EXPECT_TRUE(db::CreateRunAndStore(amtId, "dose", "", 1, 19, db::testing::PROGRAM_VERSION,
                                      [&](db::VeltaQuery& q, int amt) { return db::StoreRiverEvalorRunInternal(q, amt, r); }));
    return amtId;
  }
};

// A run whose stored text was deleted is told as missing, not as "No results for this selection".
TEST_F(RiverViewersTest, AMissingStoredTextIsToldAsMissing) {
  const std::pair<const char*, std::function<int()>> runs[] = {
      {"screening", [&] { return storeScreening(); }},
      {"dynamic", [&] { return storeDynamic(); }},
      {"dose", [&] { return storeDoseAssessment(); }}};
  for (const auto& [name, store] : runs) {
    SCOPED_TRACE(name);
    testing::expectAMissingTextToldAsMissing(store(), messages);
  }
}

// A dose text of no river sections is damaged at its count, told once, instead of read as valid and shown
// as empty tables each with a box that its time is out of range.
TEST_F(RiverViewersTest, ADoseTextOfNoSectionsIsToldAsDamaged) {
  const int amtId = storeDoseAssessment();
  testing::replaceStoredText(amtId, "dynamic\r\n1 1 1 1 \r\n0\r\n1 55 \r\n1 1 \r\n");
  testing::expectTheViewerToTellTheResultsDamaged(amtId, messages, "it has no river sections.");
}

// The title above the table says what it shows, its unit included, whole at a laptop's size.
TEST_F(RiverViewersTest, TitlesShowWholeWithTheirUnit) {
  testing::expectTitlesShownWhole({
      {[&] { return storeScreening(); }, "(Bq/m3)", "06_river_screening"},
      {[&] { return storeDynamic(); }, "(Bq/m3)", "14_river_dynamic"},
      {[&] { return storeDoseAssessment(); }, "(microSv)", "19_river_individual_dose"},
  });
}

TEST_F(RiverViewersTest, ScreeningRunTableOfMediaByNuclide) {
  const int amtId = storeScreening();
  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
  const ResultsGrid& grid = *viewer.sgdResultsTable;
  EXPECT_EQ(cell(grid, 0, 0), "Activity concentrations in river water, sediments and fish from a continuous discharge");
  const int row = rowOf(grid, "Cs-137 (2.00E+9 Bq/y)");
  const int fish = columnOf(grid, "Fish (Bq/kg)");
  ASSERT_GE(row, 0);
  ASSERT_GE(fish, 0);
  EXPECT_NEAR(cell(grid, row, fish).toDouble(), 1.2e-8 * 2e9, 0.24);  // per Bq/y times the discharge
}

TEST_F(RiverViewersTest, DynamicRunTablesByMediumAndNuclideAndSaveAll) {
  const int amtId = storeDynamic();
  auto data = std::make_shared<DatabaseViewerData>();
  TfrmResultsViewer viewer(amtId, data);
  ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(viewer.selectorList(Selector::First)->count(), 5);
  EXPECT_EQ(viewer.selectorList(Selector::Second)->itemText(viewer.selectorList(Selector::Second)->count() - 1), "All");
  choose(viewer, Selector::First, "Fish");
  choose(viewer, Selector::Second, "Cs-137");
  viewer.SwitchOutput();
  const ResultsGrid& grid = *viewer.sgdResultsTable;
  EXPECT_TRUE(cell(grid, 0, 0).startsWith("Activity concentrations in ")) << cell(grid, 0, 0).toStdString();
  EXPECT_TRUE(cell(grid, 0, 0).contains("1.00E+9")) << cell(grid, 0, 0).toStdString();
  // Columns are the output times, rows the sections: fish, Cs-137, section 2, 10 years.
  const int row = rowOf(grid, "Section 2"), col = columnOf(grid, "10");
  ASSERT_GE(row, 0);
  ASSERT_GE(col, 0);
  EXPECT_NEAR(cell(grid, row, col).toDouble(), 4e-9 * 111 * 1e9, 4.44);

  // "All": every nuclide under each section, titled for all discharged nuclides.
  choose(viewer, Selector::Second, "All");
  viewer.SwitchOutput();
  EXPECT_TRUE(cell(grid, 0, 0).contains("for all discharged nuclides")) << cell(grid, 0, 0).toStdString();
  EXPECT_GE(rowOf(grid, "Sr-90 (2.00E+9 Bq/y)"), 0);

  SelectorItems items;
  for (Selector s : {Selector::First, Selector::Second})
    for (int k = 0; k < viewer.selectorList(s)->count(); ++k)
      items[static_cast<int>(s)].push_back(viewer.selectorList(s)->itemText(k).toStdString());
  const auto saved = SaveAllTables(*resultsTableBuilder(14), *data, amtId, 14, items, {});
  ASSERT_TRUE(saved.ok);
  int titles = 0, blanks = 0, split = 0;
  for (const auto& line : saved.lines) {
    if (line.find("for all discharged nuclides") != std::string::npos) ++titles;
    if (line.empty()) ++blanks;
    // The nuclide and its rate in two name columns.
    if (line.rfind("Sr-90,(2.00E+9 Bq/y),", 0) == 0) ++split;
  }
  EXPECT_EQ(titles, 5);
  EXPECT_EQ(blanks, 5);
  EXPECT_EQ(split, 5 * 2);  // one row per section in each table
  EXPECT_EQ(saved.last.first, "Treated water");
  EXPECT_EQ(saved.last.second, "All");
}

TEST_F(RiverViewersTest, IndividualDoseTableAndChartBySection) {
  const int amtId = storeDoseAssessment();
  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
  const QComboBox& sections = *viewer.selectorList(Selector::RiverSection);
  ASSERT_EQ(sections.count(), 3);
  EXPECT_EQ(sections.itemText(1), "River section 2");
  EXPECT_EQ(sections.itemText(2), "All");
  choose(viewer, Selector::Age, "Adult");
  choose(viewer, Selector::Time, "10 years");
  choose(viewer, Selector::RiverSection, "River section 2");
  viewer.SwitchOutput();
  const ResultsGrid& grid = *viewer.sgdResultsTable;
  EXPECT_EQ(cell(grid, 0, 0),
            "Individual doses (microSv) due to riverine discharges. Age: Adult Time: 10 years in River section 2");
  const int row = rowOf(grid, "Sr-90 (2.00E+9 Bq/y)"), col = columnOf(grid, "External beta from sediment");
  ASSERT_GE(row, 0);
  ASSERT_GE(col, 0);
  EXPECT_NEAR(cell(grid, row, col).toDouble(), 6e-6, 1e-8);

  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewChart);
  // The chart of one section: beta is the only pathway, Cs-137 3e-6 and Sr-90 6e-6.
  viewer.speDrawChartClick(true);
  ASSERT_EQ(viewer.pieChartSeries->count(), 2);
  EXPECT_NEAR(viewer.pieChartSeries->slices()[0]->value(), 6e-6, 1e-12);
  EXPECT_NEAR(viewer.pieChartSeries->slices()[1]->value(), 3e-6, 1e-12);
  EXPECT_TRUE(viewer.chartTitle().contains("River Section: River section 2"));
  viewer.speDrawChartClick(false);
  ASSERT_EQ(viewer.pieChartSeries->count(), 1);
  EXPECT_NEAR(viewer.pieChartSeries->slices()[0]->value(), 9e-6, 1e-12);
  EXPECT_TRUE(viewer.btnSaveChartCSV->isEnabled());

  // The adult has no pathway in section 1; "All" sections cannot be charted.
  const std::pair<const char*, const char*> messagesBySection[] = {
      {"River section 1", "No pathways selected for this age/section combination."},
      {"All", "Please select a single river section."}};
  for (const auto& [section, message] : messagesBySection) {
    choose(viewer, Selector::RiverSection, section);
    viewer.speDrawChartClick(true);
    EXPECT_EQ(viewer.chartTitle(), message);
    EXPECT_EQ(viewer.pieChartSeries->count(), 0);
    EXPECT_FALSE(viewer.btnSaveChartCSV->isEnabled());
  }
}

// The row of the input table whose cell in column Col reads Text, or -1.
int inputRow(const InputTable& table, int Col, const std::string& Text) {
  for (int r = 0; r < table.rowCount(); ++r)
    if (table.cell(Col, r) == Text) return r;
  return -1;
}

TEST_F(RiverViewersTest, InputTablesOfScreeningDynamicAndDoseRuns) {
  DatabaseViewerData data;
  const auto build = [&](int amtId, InputTable& table) {
    TAssessment run;
    EXPECT_TRUE(data.GetAssessment(amtId, run));
    std::string label;
    EXPECT_TRUE(BuildInputTable(data, run, run.TypeID, table, label));
    return label;
  };

  // The simple screening model shows only the flow rate and the suspended sediment load.
  InputTable screening;
  EXPECT_EQ(build(storeScreening(), screening), "River Screening Model");
  EXPECT_EQ(screening.cell(0, 2), "Nuclides");
  EXPECT_EQ(screening.cell(1, 3), "2.00E+09");
  const int characteristics = inputRow(screening, 0, "River characteristics");
  ASSERT_GE(characteristics, 0);
  EXPECT_EQ(screening.cell(2, characteristics), "Suspended sediment load (t/m3)");
  EXPECT_EQ(screening.cell(3, characteristics), "");
  EXPECT_EQ(screening.cell(1, characteristics + 1), "1.00E+00");
  const int elements = inputRow(screening, 0, "Element dependent parameters");
  ASSERT_GE(elements, 0);
  EXPECT_EQ(screening.cell(3, elements), "Fish concentration factor (Bq/t per Bq/m3)");
  EXPECT_EQ(screening.cell(2, elements + 1), "2.00E+03");

  // The dynamic model: treatment, its factors, the sections and the element values with K prime.
  InputTable dynamic;
  EXPECT_EQ(build(storeDynamic(), dynamic), "River Dynamic Model");
  const int method = inputRow(dynamic, 0, "Water treatment method");
  ASSERT_GE(method, 0);
  EXPECT_EQ(dynamic.cell(1, method), "Coagulation - Sedimentation - Filtration");
  const int factors = inputRow(dynamic, 0, "Water treatment parameters");
  ASSERT_GE(factors, 0);
  EXPECT_EQ(dynamic.cell(2, factors + 1), "0.5");
  const int sections = inputRow(dynamic, 0, "River section characteristics");
  ASSERT_GE(sections, 0);
  EXPECT_EQ(dynamic.cell(1, sections + 2), "2");
  EXPECT_EQ(dynamic.cell(2, sections + 2), "6.00E+01");  // water flow rate of section 2
  const int dynElements = inputRow(dynamic, 0, "Element dependent parameters");
  ASSERT_GE(dynElements, 0);
  EXPECT_EQ(dynamic.cell(3, dynElements), "Schaeffers sediment Coefficent (1/m)");
  EXPECT_GE(inputRow(dynamic, 0, "Output times (y)"), 0);

  // The dose assessment: models used, discharges and a block of habits per section.
  InputTable dose;
  EXPECT_EQ(build(storeDoseAssessment(), dose), "River Individual Dose");
  EXPECT_EQ(dose.cell(0, 2), "Models used");
  EXPECT_EQ(dose.cell(2, 3), "dynamic model");
  const int habits = inputRow(dose, 0, "Habit information");
  ASSERT_GE(habits, 0);
  EXPECT_EQ(dose.cell(2, habits + 6), "2");  // the second section's block
  const int adult2 = habits + 6 + 2 + 2;     // infant, child, adult
  EXPECT_EQ(dose.cell(1, adult2), "Adult");
  EXPECT_EQ(dose.cell(2, adult2), "Yes");  // external beta
  EXPECT_EQ(dose.cell(4, adult2), "3.00E+02");
  EXPECT_EQ(dose.cell(2, habits + 2 + 2), "Not Used");  // the adult of section 1
}

// The individual dose builder over the stand-in: what each selection passes to the reader.
TEST(RiverIndiBuilder, ReadsChartsAndSaveAllSelections) {
  testing::FakeViewerData data;
  data.outputTimes = {1, 5, 10};
  const RiverIndiResultsBuilder builder;
  ResultsSelection s;
  s.age = "Child";
  s.time = "5 years";
  s.riverSection = "River section 2";
  TableRead r = builder.read(data, 7, s);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(data.lastRiverRead.longCaptions);
  EXPECT_EQ(data.lastRiverRead.section, 2);
  EXPECT_EQ(data.lastRiverRead.timeIndex, 1);
  EXPECT_EQ(data.lastRiverRead.age, "Child");
  // The reader's pathways are the table's columns.
  EXPECT_EQ(r.columnHeadings.front(), "Ingestion of fish");
  EXPECT_EQ(r.rowHeadings.front(), "Cs-137");
  EXPECT_DOUBLE_EQ(r.data[0][0], 3.0);

  r = builder.readChart(data, 7, s);
  EXPECT_FALSE(data.lastRiverRead.longCaptions);
  EXPECT_EQ(r.columnHeadings.front(), "Fish");
  data.noPathwaysSection = 2;
  EXPECT_TRUE(builder.readChart(data, 7, s).noPathways);
  const int reads = data.riverReads;
  s.riverSection = "All";
  EXPECT_FALSE(builder.readChart(data, 7, s).ok);
  EXPECT_EQ(data.riverReads, reads);  // nothing read for every section at once
  builder.read(data, 7, s);
  EXPECT_EQ(data.lastRiverRead.section, -1);

  SelectorItems items;
  items[static_cast<int>(Selector::Age)] = {"Infant", "Adult"};
  items[static_cast<int>(Selector::Time)] = {"1 year", "10 years"};
  items[static_cast<int>(Selector::RiverSection)] = {"River section 1", "River section 2", "All"};
  auto selections = builder.saveAllSelections(items, {});
  ASSERT_EQ(selections.size(), 4u);
  EXPECT_EQ(selections[1].age, "Infant");
  EXPECT_EQ(selections[1].time, "10 years");
  for (const auto& each : selections) EXPECT_EQ(RiverSectionOfItem(each.riverSection), -1);

  // A run on the screening model has no output times: one table of section 1 per age group, read
  // with no time index.
  data.outputTimes.clear();
  items[static_cast<int>(Selector::Time)].clear();
  selections = builder.saveAllSelections(items, {});
  ASSERT_EQ(selections.size(), 2u);
  EXPECT_EQ(selections[0].riverSection, "River section 1");
  builder.read(data, 7, selections[0]);
  EXPECT_EQ(data.lastRiverRead.section, 1);
  EXPECT_EQ(data.lastRiverRead.timeIndex, -1);
}

TEST(RiverCollViewer, SelectorsOverAnEmptyTableAndNothingToSave) {
  ui::guiTestApplication();
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages installed(messages);
  auto data = std::make_shared<testing::FakeViewerData>();
  data->run.TypeID = 21;
  data->run.Type_Name = "Collective Dose";
  data->run.Type_Env = "River";
  data->outputTimes = {1, 50};
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(viewer.selectorList(Selector::Time)->count(), 2);
  EXPECT_EQ(viewer.selectorList(Selector::RiverSection)->itemText(2), "All");
  // No table: the grid holds no values and there is nothing to export.
  EXPECT_EQ(viewer.sgdResultsTable->rowCount(), 1);
  EXPECT_TRUE(viewer.tableCsvLines().empty());
  EXPECT_FALSE(viewer.btnSaveTableCSV->isEnabled());
  viewer.btnSaveAllClick();
  EXPECT_EQ(messages.texts().back(), "Error in saving.");
}

}  // namespace
}  // namespace velta::viewers
