// The results viewer on marine dose assessments stored in a copy of the bundled database: the table of
// an individual assessment by age group and time, and "Save All" of a collective assessment from one
// read of every block.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPieSeries>

#include "damaged_stored_text.h"
#include "database_fixture.h"
#include "database_viewer_data.h"
#include "gui_test_application.h"
#include "input_viewer_form.h"
#include "results_viewer_form.h"
#include "table_title_check.h"
#include "velta_db/marine_dose_interface.h"
#include "velta_db/run_lists_queries.h"
#include "velta_db/run_type_queries.h"

namespace velta::viewers {
namespace {

// Counts the calls of the one bulk reader.
class CountingViewerData : public DatabaseViewerData {
 public:
  bool ReadMarineCollectDoseByPathway(int AmtID, const TStringArray& Groups, const TIntArray& Times,
                                      TStringArray& Pathways, TFourDimDynArray& Values,
                                      TThreeDimStringArray& Captions) override {
    ++bulkReads;
    return DatabaseViewerData::ReadMarineCollectDoseByPathway(AmtID, Groups, Times, Pathways, Values,
                                                              Captions);
  }
  bool ReadMarineCollectDoseForViewer(int AmtID, int Time, const std::string& Group, TStringArray& Pathways,
                                      TStringArray& Captions, TTwoDimDoubleArray& Values) override {
    ++singleReads;
    return DatabaseViewerData::ReadMarineCollectDoseForViewer(AmtID, Time, Group, Pathways, Captions, Values);
  }
  int bulkReads = 0, singleReads = 0;
};

class MarineDoseViewersTest : public db::testing::OpenDatabaseTest {
 protected:
  MarineDoseViewersTest() {
    ui::guiTestApplication();
    pelago = makeRun("pelago run", 1);
    exec("insert into marine_amt (amt_id, amt_type_id, site_id, model_id) values (" + std::to_string(pelago) +
         ", 1, 2, 1)");
  }

  int store(const std::string& type, const std::function<bool(db::VeltaQuery&, int)>& rest) {
    int amtId = -1;
    EXPECT_TRUE(db::CreateMarineRunAndStore(amtId, "assessment", "", db::testing::PROGRAM_VERSION, pelago, 1,
                                            type, [&](db::VeltaQuery& q, int id) {
                                              return db::StoreModelLinkInternal(q, id, pelago) &&
                                                     db::StoreOutputTimesInternal(q, {1, 10}, id) &&
                                                     rest(q, id);
                                            }));
    return amtId;
  }

  // Co-60 at 1E+9 Bq/y: fish for adults and infants and beach occupancy for adults, at 1 and 10 years;
  // the variable form discharges it in two years.
  int storeIndividual(const std::string& type = "Marine individual dose") {
    db::MarineIndividDoseRecord r;
    r.Compartment = "Irish Sea";
    r.Discharge = {{"Co-60", 1e9, {}, {}}};
    r.Times = {1, 10};
    r.Ingestion = {{"fish", "Adult", 100, 0.9, 0.1, true}, {"fish", "Infant", 5, 0.9, 0.1, true}};
    r.IngestionDoses = {{{{"Co-60", 1e-5, {}, {}}}, {{"Co-60", 2e-5, {}, {}}}},
                        {{{"Co-60", 3e-5, {}, {}}}, {{"Co-60", 4e-5, {}, {}}}}};
    r.External = {{"External gamma from beaches", "Adult", 500, 0, true}};
    r.ExternalDoses = {{{{"Co-60", 5e-3, {}, {}}}, {{"Co-60", 6e-3, {}, {}}}}};
    return store(type, [&](db::VeltaQuery& q, int id) {
      return db::StoreMarineIndividDoseInternal(q, id, r) && storeYearlyDischarges(type, q, id);
    });
  }
  // Co-60 at 1E+9 Bq/y for the world and France at 1 and 10 years, dose (pathway + 1) x 1E-6 x
  // (1 + 10 group + 100 time).
  int storeCollective(const std::string& type = "Marine collective dose") {
    db::MarineCollectDoseRecord r;
    r.Discharge = {{"Co-60", 1e9, {}, {}}};
    r.Groups = {"World", "France"};
    r.Times = {1, 10};
    r.Doses.assign(5, std::vector<db::MarineDoseSeries>(2, db::MarineDoseSeries(2)));
    for (std::size_t q = 0; q < 5; ++q)
      for (std::size_t g = 0; g < 2; ++g)
        for (std::size_t k = 0; k < 2; ++k)
          r.Doses[q][g][k] = {{"Co-60", (q + 1) * 1e-6 * (1 + g * 10 + k * 100), {}, {}}};
    return store(type, [&](db::VeltaQuery& q, int id) {
      return db::StoreRunCountriesInternal(q, r.Groups, id) && db::StoreMarineCollectDoseInternal(q, id, r) &&
             storeYearlyDischarges(type, q, id);
    });
  }
  // Assessments of a discharge history link to a variable compartment run, of two years here.
  void useVariablePelagoRun() {
    pelago = makeRun("variable pelago run", 31);
    exec("insert into marine_amt (amt_id, amt_type_id, site_id, model_id, years_discharge) values (" +
         std::to_string(pelago) + ", 31, 2, 1, 2)");
  }
  static bool storeYearlyDischarges(const std::string& type, db::VeltaQuery& q, int id) {
    return type.rfind("Variable", 0) != 0 ||
           db::StoreVariableDischargesInternal(q, id, {{{"Co-60", 1e9}}, {{"Co-60", 5e8}}});
  }

  int pelago = 0;
};

// A stored text cut at a line end in its middle, or holding a word where a number is due, is told as
// damaged, not as "No results for this selection".
TEST_F(MarineDoseViewersTest, ADamagedStoredTextIsToldAsDamaged) {
  for (const bool individual : {true, false}) {
    SCOPED_TRACE(individual ? "individual" : "collective");
    testing::expectEachDamageToldAsDamaged(individual ? storeIndividual() : storeCollective(),
                                           {&testing::cutAtALineEnd, &testing::aWordForANumber}, messages);
  }
}

// An individual text of 5000 blocks headed with a pathway that is not the assessment's is damaged: the
// viewer tells it in one message in the reader's words, not one per block, and closes.
TEST_F(MarineDoseViewersTest, BlocksOfAnotherPathwayAreToldInOneMessage) {
  const int amtId = storeIndividual();
  const std::string id = std::to_string(amtId);
  exec("delete from marine_amt_external_pathways where amt_id = " + id);
  exec("delete from marine_amt_ingestion_pathways where amt_id = " + id + " and age_id <> 3");
  std::string times = "5000", blocks;
  for (int t = 1; t <= 5000; ++t) {
    times += " " + std::to_string(t);
    blocks += "seaweed Adult\r\n 1.000E-05\r\n";
  }
  testing::replaceStoredText(amtId, id + "\r\nCo-60\r\n" + times + "\r\n" + blocks);
  messages.clear();
  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  EXPECT_FALSE(viewer.FormShow());
  EXPECT_EQ(messages.texts(), QStringList{"There has been an error reading fish data."});
}

// The title above the table says what it shows, its unit included, whole at a laptop's size.
TEST_F(MarineDoseViewersTest, TitlesShowWholeWithTheirUnit) {
  testing::expectTitlesShownWhole({
      {[&] { return storeIndividual(); }, "(microSv)", "09_marine_individual_dose"},
      {[&] { return storeCollective(); }, "(manSv)", "10_marine_collective_dose"},
      {[&] {
         useVariablePelagoRun();
         return storeIndividual("Variable Marine Individual Dose");
       },
       "(microSv)", "39_variable_marine_individual_dose"},
      {[&] { return storeCollective("Variable Marine Collective Dose"); }, "(manSv)",
       "40_variable_marine_collective_dose"},
  });
}

TEST_F(MarineDoseViewersTest, IndividualTableByAgeAndTime) {
  const int amtId = storeIndividual();
  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
  const QComboBox& ages = *viewer.selectorList(Selector::Age);
  const int adult = ages.findText("Adult");
  ASSERT_GE(adult, 0);
  viewer.selectorList(Selector::Age)->setCurrentIndex(adult);
  viewer.selectorList(Selector::Time)
      ->setCurrentIndex(viewer.selectorList(Selector::Time)->findText("10 years"));
  viewer.SwitchOutput();
  const ResultsGrid& grid = *viewer.sgdResultsTable;
  EXPECT_EQ(grid.text(0, 0).toStdString(),
            "Individual doses (microSv) due to marine discharges. Age: Adult Time: 10 years");
  // Find the Co-60 row and the pathway columns by their headings.
  int row = -1, fish = -1, beach = -1, total = -1;
  for (int r0 = 0; r0 < grid.rowCount(); ++r0)
    for (int c = 0; c < grid.columnCount(); ++c) {
      const QString text = grid.text(r0, c);
      if (text == "Co-60 (1.00E+9 Bq/y)") row = r0;
      if (text == "fish") fish = c;
      if (text == "External gamma from beaches") beach = c;
      if (text == "Total" && c > 0) total = c;
    }
  ASSERT_GE(row, 0);
  ASSERT_GE(fish, 0);
  ASSERT_GE(beach, 0);
  ASSERT_GE(total, 0);
  EXPECT_DOUBLE_EQ(grid.text(row, fish).toDouble(), 2e-5);
  EXPECT_DOUBLE_EQ(grid.text(row, beach).toDouble(), 6e-3);
  EXPECT_NEAR(grid.text(row, total).toDouble(), 6.02e-3, 1e-5);

  // The chart's pathway breakdown: the beach dose, and fish (0.3 % of the total) in "Other".
  ASSERT_TRUE(viewer.pagResultsViewer->isTabVisible(viewer.pagResultsViewer->indexOf(viewer.tabViewChart)));
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewChart);
  viewer.speDrawChartClick(false);
  EXPECT_TRUE(viewer.chartTitle().contains("Pathway Breakdown"));
  ASSERT_EQ(viewer.pieChartSeries->count(), 2);
  EXPECT_NEAR(viewer.pieChartSeries->slices()[0]->value(), 6e-3, 1e-9);
  EXPECT_NEAR(viewer.pieChartSeries->slices()[1]->value(), 2e-5, 1e-12);
}

TEST_F(MarineDoseViewersTest, CollectiveSaveAllFromOneRead) {
  const int amtId = storeCollective();
  const auto* builder = resultsTableBuilder(10);
  ASSERT_NE(builder, nullptr);
  CountingViewerData data;
  SelectorItems items;
  items[static_cast<int>(Selector::Population)] = {"World", "France"};
  items[static_cast<int>(Selector::Time)] = {"1 year", "10 years"};
  const auto saved = SaveAllTables(*builder, data, amtId, 10, items, {});
  ASSERT_TRUE(saved.ok);
  EXPECT_EQ(data.bulkReads, 1);
  EXPECT_EQ(data.singleReads, 0);
  EXPECT_EQ(std::count(saved.lines.begin(), saved.lines.end(), std::string()), 4);
  EXPECT_EQ(saved.last.population, "France");
  EXPECT_EQ(saved.last.time, "10 years");

  // A single table afterwards reads its own block again.
  ResultsSelection one;
  one.population = "France";
  one.time = "1 year";
  const auto built = BuildResultsTable(*builder, data, amtId, 10, one);
  ASSERT_TRUE(built.ok);
  EXPECT_EQ(data.singleReads, 1);
  EXPECT_EQ(built.table.columnHeadings.back(), "Total");
  EXPECT_DOUBLE_EQ(built.table.data[4][0], 5e-6 * 11);  // global circulation, France, year 1
}

TEST_F(MarineDoseViewersTest, InputTablesOfIndividualAndVariableCollective) {
  db::MarineIndividDoseRecord r;
  r.Compartment = "Irish Sea";
  r.Discharge = {{"Co-60", 1e9, {}, {}}};
  r.Times = {1, 10};
  r.Ingestion = {{"fish", "Adult", 100, 0.1, 0.9, true}};
  r.IngestionDoses = {{{{"Co-60", 1e-5, {}, {}}}, {{"Co-60", 2e-5, {}, {}}}}};
  r.Seaspray = {{"Child", 5000, 1000, 100, "Irish Sea", true, false}};
  r.SeasprayDoses = {{{{"Co-60", 0, {}, {}}}, {{"Co-60", 0, {}, {}}}}};
  const int indi = store("Marine individual dose", [&](db::VeltaQuery& q, int id) {
    return db::StoreMarineIndividDoseInternal(q, id, r);
  });
  TfrmInputViewer viewer(indi, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
  const InputTable& table = viewer.table();
  const auto rowOf = [&](const InputTable& t, const std::string& text) {
    for (int row = 0; row < t.rowCount(); ++row)
      if (t.cell(0, row) == text) return row;
    return -1;
  };
  EXPECT_EQ(table.cell(0, 0).rfind("Marine individual dose, assessment", 0), 0u);
  EXPECT_EQ(table.cell(0, 1), "Example Coastal Site");
  EXPECT_EQ(table.cell(3, 1), "Irish Sea");
  const int models = rowOf(table, "Models used");
  ASSERT_GT(models, 0);
  EXPECT_EQ(table.cell(2, models + 1), "pelago run");
  const int nuclides = rowOf(table, "Nuclides");
  ASSERT_GT(nuclides, 0);
  EXPECT_EQ(table.cell(0, nuclides + 1), "Co-60");
  EXPECT_EQ(table.cell(1, nuclides + 1), "-");
  const int ingestion = rowOf(table, "Ingestion pathways");
  ASSERT_GT(ingestion, 0);
  EXPECT_EQ(table.cell(1, ingestion + 1), "fish");
  const int spray = rowOf(table, "Inhalation of seaspray");
  ASSERT_GT(spray, 0);
  EXPECT_EQ(table.cell(5, spray + 1), "Irish Sea");
  EXPECT_EQ(rowOf(table, "External pathways"), -1);  // no external pathway stored

  // A variable collective assessment of a variable compartment run with two years of discharge.
  useVariablePelagoRun();
  db::MarineCollectDoseRecord c;
  c.Discharge = {{"Co-60", 1, {}, {}}};
  c.Groups = {"World"};
  c.Times = {1, 10};
  c.Doses.assign(5, std::vector<db::MarineDoseSeries>(1, db::MarineDoseSeries(2, {{"Co-60", 0, {}, {}}})));
  const int coll = store("Variable Marine Collective Dose", [&](db::VeltaQuery& q, int id) {
    return db::StoreRunCountriesInternal(q, c.Groups, id) && db::StoreBeachOccupancyInternal(q, id, 0.25) &&
           db::StoreMarineCollectDoseInternal(q, id, c) &&
           db::StoreVariableDischargesInternal(q, id, {{{"Co-60", 3e9}}, {{"Co-60", -1}}});
  });
  TfrmInputViewer collViewer(coll, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(collViewer.FormShow()) << messages.texts().join(" | ").toStdString();
  const InputTable& t = collViewer.table();
  EXPECT_EQ(t.cell(0, 0).rfind("Marine Collective dose from discharge history", 0), 0u);
  const int year1 = rowOf(t, "year 1");
  ASSERT_GT(year1, 0);
  EXPECT_EQ(t.cell(3, year1 + 1), "3.00E+09");
  const int year2 = rowOf(t, "year 2");
  ASSERT_GT(year2, year1);
  EXPECT_EQ(t.cell(3, year2 + 1), "-1.00E+00");  // a missing rate is shown as the number it is
  const int populations = rowOf(t, "Populations:");
  ASSERT_GT(populations, 0);
  EXPECT_EQ(t.cell(1, populations), "World");
  const int beach = rowOf(t, "Beach occupancy near the site");
  ASSERT_GT(beach, 0);
  EXPECT_EQ(t.cell(1, beach), "2.50E-01 man h/y/m");
}

}  // namespace
}  // namespace velta::viewers
