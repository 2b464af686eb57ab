// Both viewers on a plume run stored in a copy of the bundled database, read through the facades.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QtCharts/QPieSeries>
#include <functional>

#include "atmos_samples.h"
#include "damaged_stored_text.h"
#include "data_list_form.h"
#include "database_fixture.h"
#include "database_viewer_data.h"
#include "grid_utilities.h"
#include "gui_test_application.h"
#include "input_table_builders.h"
#include "input_viewer_form.h"
#include "pdf_file_dialogs.h"
#include "results_viewer_form.h"
#include "table_title_check.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/atmos_queries.h"
#include "velta_db/catalogue.h"
#include "velta_db/run_lists_queries.h"
#include "velta_db/run_type_queries.h"
#include "velta_db/virev_interface.h"
#include "viewer_maker.h"
#include "viewer_text.h"

namespace velta::viewers {
namespace {

class ViewersDatabaseTest : public db::testing::OpenDatabaseTest {
 protected:
  ViewersDatabaseTest() : dialogsInstalled(dialogs) {
    ui::guiTestApplication();
    dialogs.pdfFile = folder.filePath("print.pdf");
  }

  // Cs-137 discharged at 2E+10 Bq/y with Ba-137m, two distances, one release height of 30 m, the eight
  // categories; air concentration per unit discharge = (category + 1) x 1E-12 at the first distance
  // and a tenth of it at the second, so the table values are 2E-2 x (category + 1) and 2E-3 x (...).
  int storePlumeRun() {
    db::VirevRunRecord r;
    r.RoughnessID = 3;
    r.SchemeID = 1;
    r.Distances = {100.0, 1000.0};
    r.Heights = {30.0};
    r.Categories = {1, 2, 3, 4, 5, 6, 7, 8};
    r.WindSpeeds = {1, 2, 5, 5, 3, 2, 5, 5};
    r.MixingDepths = {1300, 900, 850, 800, 400, 100, 850, 800};
    r.Discharged = {"Cs-137"};
    r.Daughters = {"Ba-137m"};
    r.Parents = {"Cs-137"};
    r.DischargeRates = {2e10};
    r.DepVels = {0.001};
    r.Washouts = {1e-4};
    r.DaughterDepVels = {0.001};
    r.DaughterWashouts = {1e-4};
    TFourDimDynArray a(2, TThreeDimDynArray(2, TTwoDimDoubleArray(8, TDoubleArray(1))));
    for (int n = 0; n < 2; ++n)
      for (int d = 0; d < 2; ++d)
        for (int c = 0; c < 8; ++c) a[n][d][c][0] = (c + 1) * 1e-12 / (d == 0 ? 1 : 10);
    r.AirConc = a;
    r.DepRate = a;
    r.CloudGamma = a;
    int amtId = -1;
    EXPECT_TRUE(
        db::CreateRunAndStore(amtId, "Stack A", "Routine", 1, 2, db::testing::PROGRAM_VERSION,
                              [&](db::VeltaQuery& q, int id) { return db::StoreNamedVirevRun(q, id, r); }));
    return amtId;
  }

  // An atmospheric assessment saved as one whole, as its recipe does: run, output times, met data
  // file, food delays, and for a collective one its grid, release height and discharges, then the doses.
  int storeAtmosAssessment(int type) {
    const bool variable = type == 41 || type == 42, individual = type == 11 || type == 41;
    const int foodChain = makeRun("Food chain for " + std::to_string(type), variable ? 33 : 3);
    int amtId = -1;
    EXPECT_TRUE(db::CreateRunAndStore(
        amtId, "Assessment " + std::to_string(type), "Routine", 1, type, db::testing::PROGRAM_VERSION,
        [&](db::VeltaQuery& q, int id) {
          if (!db::StoreModelLinkInternal(q, id, foodChain) ||
              !db::StoreOutputTimesInternal(q, {1, 50}, id) || !db::StoreMetFileInternal(q, id, 1) ||
              !db::StoreAtmosFoodDelaysInternal(q, id, individual, {"MLK"}, {individual ? 1.5 : 2.0}))
            return false;
          if (individual) {
            const auto s = db::testing::MakeIndiSample(variable);
            return variable ? db::StoreNamedAtmosVarIndiDose(q, id, s.nuclides, s.run)
                            : db::StoreNamedAtmosIndiDose(q, id, s.nuclides, s.run);
          }
          if (!db::StorePopulationGridInternal(q, id, 1) || !db::StoreReleaseHeightInternal(q, id, 30))
            return false;
          for (const auto& [name, rate] : {std::pair<const char*, double>{"Cs-137", 1e10}, {"Sr-90", 3e9}}) {
            q.clear();
            q.add("insert into amt_nuclides (amt_id, nuclide_id, discharge_rate, is_discharged)");
            q.add(" select :Amt_ID, nuclide_id, :Rate, 1 from nuclide where name = :Name");
            q.setParam("Amt_ID", id);
            q.setParam("Rate", rate);
            q.setParam("Name", std::string(name));
            if (q.execute() != 1) return false;
          }
          const auto s = db::testing::MakeCollSample(variable);
          return variable ? db::StoreNamedAtmosVarCollDose(q, id, s.nuclides, s.run)
                          : db::StoreNamedAtmosCollDose(q, id, s.nuclides, s.run);
        }));
    return amtId;
  }

  testing::PdfFileDialogs dialogs;
  ui::ScopedFileDialogs dialogsInstalled;
  QTemporaryDir folder;
};

// The table of Adult, Village, East at 50 years, the sum of stacks, the chart by nuclide and by
// pathway, and "Save All" with its 2 ages x 3 stacks x 2 times x 2 receptors tables.
// The title above the table says what it shows, its unit included, whole at a laptop's size.
TEST_F(ViewersDatabaseTest, TitlesShowWholeWithTheirUnit) {
  testing::expectTitlesShownWhole({
      {[&] { return storePlumeRun(); }, "(Bq/m3)", "02_plume"},
      {[&] { return storeAtmosAssessment(11); }, "(microSv)", "11_atmospheric_individual_dose"},
      {[&] { return storeAtmosAssessment(12); }, "(manSv)", "12_atmospheric_collective_dose"},
      {[&] { return storeAtmosAssessment(41); }, "(microSv)", "41_variable_atmospheric_individual_dose"},
      {[&] { return storeAtmosAssessment(42); }, "(manSv)", "42_variable_atmospheric_collective_dose"},
  });
}

TEST_F(ViewersDatabaseTest, ResultsTableChartAndSaveAllOfStoredIndividualAssessments) {
  for (const int type : {11, 41}) {
    SCOPED_TRACE(type);
    const int amtId = storeAtmosAssessment(type);
    TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
    ASSERT_TRUE(viewer.FormShow());
    const QComboBox& stacks = *viewer.selectorList(Selector::Stack);
    ASSERT_EQ(stacks.count(), 3);
    EXPECT_EQ(stacks.itemText(2), "Sum of stacks");
    EXPECT_EQ(viewer.selectorList(Selector::Receptor)->itemText(1), "Village");
    viewer.selectorList(Selector::Age)->setCurrentText("Adult");
    viewer.selectorList(Selector::Receptor)->setCurrentText("Village");
    viewer.selectorList(Selector::Time)->setCurrentText("50 years");
    viewer.pagResultsViewerChange();
    const ResultsGrid& grid = *viewer.sgdResultsTable;
    ASSERT_GE(grid.rowCount(), 7);
    EXPECT_EQ(grid.text(2, 1), "Inhalation");
    EXPECT_EQ(grid.text(2, 3), "Cow milk");
    EXPECT_EQ(grid.text(3, 0), type == 11 ? "Cs-137 (1.00E+10 Bq/y)" : "Cs-137 (Variable Bq/y)");
    EXPECT_EQ(grid.text(3, 1),
              QString::fromStdString(ResultValueText(db::testing::IndiDose(0, 1, 1, 0, 0, 1, 1))));

    viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewChart);
    EXPECT_GE(viewer.pieChartSeries->count(), 2);
    EXPECT_TRUE(viewer.btnSaveChartCSV->isEnabled());
    viewer.speDrawChartClick(false);
    EXPECT_TRUE(viewer.chartTitle().contains("Pathway Breakdown"));
    EXPECT_EQ(viewer.pieChartSeries->count(), 3);  // inhalation, resuspension, milk

    dialogs.scriptFiles({folder.filePath("all.csv")});
    viewer.btnSaveAllClick();
    int tables = 0;
    for (const auto& line : testing::readAll(folder.filePath("all.csv")).split('\n'))
      if (line.startsWith("Individual doses")) ++tables;
    EXPECT_EQ(tables, 24);
  }
}

// Key cells of each input table, rows worked out from the section sizes: models caption at 4, the
// food-chain run at 5, the met data file at 7 and 8, the sections after it from 10.
TEST_F(ViewersDatabaseTest, InputTablesOfStoredAtmosphericAssessments) {
  DatabaseViewerData data;
  for (const int type : {11, 12, 41, 42}) {
    SCOPED_TRACE(type);
    const bool variable = type == 41 || type == 42;
    const int amtId = storeAtmosAssessment(type);
    TAssessment run;
    ASSERT_TRUE(data.GetAssessment(amtId, run));
    InputTable table;
    std::string label;
    ASSERT_TRUE(BuildInputTable(data, run, type, table, label));
    EXPECT_EQ(table.cell(0, 1), "Example Inland Site");
    EXPECT_EQ(table.cell(0, 2), "Output times (y)");
    EXPECT_EQ(table.cell(2, 2), "50");
    EXPECT_EQ(table.cell(3, 5), variable ? "Variable Agrimo model" : "Agrimo model");
    EXPECT_EQ(table.cell(0, 7), "Met ID");
    EXPECT_EQ(table.cell(1, 8), "Example site, Pasquill categories, 12 sectors");
    const auto csv = table.CsvLines();
    std::string all;
    for (const auto& line : csv) all += line + "\n";
    if (type == 11 || type == 41) {
      EXPECT_EQ(table.cell(1, 12), "West");
      EXPECT_NE(all.find("Individual delays, Food Type"), std::string::npos);
      EXPECT_NE(all.find("Cow milk, 1.5"), std::string::npos);
      EXPECT_NE(all.find("Ingestion"), std::string::npos);
    } else {
      EXPECT_EQ(table.cell(1, 10), "30");
      EXPECT_EQ(table.cell(1, 12), "Example Inland Site population");
      EXPECT_EQ(table.cell(1, 15), "2.50E+00");
      EXPECT_NE(all.find("Collective delays, Food Type"), std::string::npos);
    }
    if (type == 41 || type == 42) {
      EXPECT_NE(all.find("Stack: 1, Year: 2"), std::string::npos);
    }
    if (type == 12) {
      EXPECT_EQ(table.cell(1, 18), "Sr-90");
    }
  }
}

// Each atmospheric assessment opens in both viewers with a table: the first results table (the
// collective one at its ring of 500 m) and the input table, under the run's own type.
TEST_F(ViewersDatabaseTest, EveryAtmosphericAssessmentOpensInBothViewers) {
  for (const int type : {11, 12, 41, 42}) {
    SCOPED_TRACE(type);
    const int amtId = storeAtmosAssessment(type);
    TfrmResultsViewer results(amtId, std::make_shared<DatabaseViewerData>());
    ASSERT_TRUE(results.FormShow());
    EXPECT_EQ(results.giAssessmentTypeID, type);
    ASSERT_GE(results.tableCsvLines().size(), 4u);
    EXPECT_EQ(results.tableCsvLines()[1], "Radionuclide, ,Pathway");
    EXPECT_EQ(results.tableCsvLines()[3].rfind("Cs-137,(", 0), 0u) << results.tableCsvLines()[3];
    TfrmInputViewer inputs(amtId, std::make_shared<DatabaseViewerData>());
    ASSERT_TRUE(inputs.FormShow());
    EXPECT_EQ(inputs.giAssessmentTypeID, type);
    EXPECT_GT(inputs.sgdInputs->rowCount(), 10);
  }
  EXPECT_TRUE(messages.entries().empty());
}

// A stored text cut at a line end in its middle, or holding a word where a number is due, is told as
// damaged, not as "No results for this selection": the plume text, which must also be the run's own, and
// the four atmospheric dose texts, which also must end after their last block. A deleted text is told as
// missing.
TEST_F(ViewersDatabaseTest, ADamagedStoredTextIsToldAsDamaged) {
  const struct {
    const char* name;
    std::function<int()> store;
    bool endChecked;  // the text must end after its last block
  } cases[] = {
      {"plume run", [&] { return storePlumeRun(); }, false},
      {"individual dose", [&] { return storeAtmosAssessment(11); }, true},
      {"collective dose", [&] { return storeAtmosAssessment(12); }, true},
      {"variable individual dose", [&] { return storeAtmosAssessment(41); }, true},
      {"variable collective dose", [&] { return storeAtmosAssessment(42); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const testing::Damage*> damages{&testing::cutAtALineEnd, &testing::aWordForANumber};
    damages.push_back(c.endChecked ? &testing::aValueAfterTheEnd : &testing::anotherRunsId);
    const int amtId = c.store();
    testing::expectEachDamageToldAsDamaged(amtId, damages, messages);
    testing::expectAMissingTextToldAsMissing(amtId, messages);
  }
}

TEST_F(ViewersDatabaseTest, ResultsTableAndExportOfAStoredPlumeRun) {
  const int amtId = storePlumeRun();
  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow());
  EXPECT_EQ(viewer.selectorList(Selector::Stack)->currentText(), "30");
  const QComboBox& nuclides = *viewer.selectorList(Selector::Second);
  ASSERT_GE(nuclides.count(), 2);
  EXPECT_EQ(nuclides.itemText(0), "Cs-137");
  EXPECT_EQ(nuclides.itemText(nuclides.count() - 1), "All");

  const ResultsGrid& grid = *viewer.sgdResultsTable;
  EXPECT_EQ(grid.text(0, 0),
            "Activity concentrations in air (Bq/m3) for Cs-137 for a discharge of 2.00E+10 Bq/y, release "
            "height 30 m");
  ASSERT_EQ(grid.columnCount(), 9);  // the distances column and eight categories
  EXPECT_EQ(grid.text(2, 1), "A");
  // 2E+10 Bq/y x 1E-12 x (category + 1), four significant digits in the stored text.
  int firstDistanceRow = -1;
  for (int r = 3; r < grid.rowCount(); ++r)
    if (grid.text(r, 0) == "1.00e+02") firstDistanceRow = r;
  ASSERT_GT(firstDistanceRow, 0);
  EXPECT_EQ(grid.text(firstDistanceRow, 1), "2.00E-02");
  EXPECT_EQ(grid.text(firstDistanceRow, 8), "1.60E-01");
  EXPECT_EQ(grid.text(firstDistanceRow + 1, 8), "1.60E-02");

  const QString file = folder.filePath("table.csv");
  dialogs.scriptFiles({file});
  viewer.btnSaveTableCSVClick();
  const QList<QByteArray> lines = testing::readAll(file).split('\n');
  ASSERT_GE(lines.size(), 13);
  EXPECT_EQ(lines[0], "VELTA Table CSV file\r");
  EXPECT_EQ(lines[2], "VELTA version: 2.1.0.0\r");
  EXPECT_EQ(lines[5], "Assessment Name: Stack A\r");
  EXPECT_EQ(lines[10], "Distance (m),Stability category\r");
  EXPECT_EQ(lines[11], "  , A, B, C, D, E, F, C Rain, D Rain\r");
  EXPECT_TRUE(
      lines.contains("1.00e+02,2.00E-02,4.00E-02,6.00E-02,8.00E-02,1.00E-01,1.20E-01,1.40E-01,1.60E-01,\r"));

  dialogs.scriptPrinter({true});
  viewer.btnPrintTableClick();
  EXPECT_GT(testing::readAll(dialogs.pdfFile).size(), 1000);

  // The met tab lists the data files of the run's scheme with their sector counts.
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewMET);
  ASSERT_GT(viewer.cbxMetData->count(), 0);
  EXPECT_TRUE(viewer.cbxMetData->itemText(0).endsWith(" Sectors)"));
  EXPECT_EQ(viewer.sgdVirevMET->item(2, 0)->text(), "Distance(m)");
}

// The met tab weights the plume table by a met data file read from the database. The file's rows are
// the test's own: two sectors (start angle 90 degrees), every category 0.05 in sector 1, only D Rain
// (the eighth) 0.1 in sector 2, so the missing sector-2 rows count as 0. By hand, value = sectors x sum
// over categories of plume value x frequency, with plume values 2E-2 x (category + 1) at 100 m:
// sector 1 = 2 x 0.05 x 2E-2 x 36 = 7.2E-2, sector 2 = 2 x 0.1 x 1.6E-1 = 3.2E-2; a tenth at 1000 m.
TEST_F(ViewersDatabaseTest, MetTabWeightsByTheFrequenciesOfTheDatabase) {
  const int amtId = storePlumeRun();
  exec(
      "insert into met_data_files (met_id, scheme_id, description, start_angle) values "
      "(950, 1, 'Two-sector file', 90)");
  for (int category = 1; category <= 8; ++category)
    exec(
        "insert into met_data_frequencies (met_id, scheme_id, category_id, sector_number, frequency) "
        "values (950, 1, " +
        std::to_string(category) + ", 1, 0.05)");
  exec(
      "insert into met_data_frequencies (met_id, scheme_id, category_id, sector_number, frequency) "
      "values (950, 1, 8, 2, 0.1)");

  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow());
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewMET);
  const int item = viewer.cbxMetData->findText("950:  Two-sector file   (2 Sectors)");
  ASSERT_GE(item, 0);
  viewer.cbxMetData->setCurrentIndex(item);
  viewer.cbMetDataOnChange();

  const QTableWidget& met = *viewer.sgdVirevMET;
  ASSERT_EQ(met.columnCount(), 2 + 1);  // column 0 and the two sectors
  int firstDistanceRow = -1;
  for (int r = 4; r < met.rowCount(); ++r)
    if (met.item(r, 0) && met.item(r, 0)->text() == "1.00e+02") firstDistanceRow = r;
  ASSERT_GT(firstDistanceRow, 0);
  ASSERT_LT(firstDistanceRow + 1, met.rowCount());
  EXPECT_EQ(met.item(firstDistanceRow, 1)->text(), "7.20E-02");
  EXPECT_EQ(met.item(firstDistanceRow, 2)->text(), "3.20E-02");
  EXPECT_EQ(met.item(firstDistanceRow + 1, 1)->text(), "7.20E-03");
  EXPECT_EQ(met.item(firstDistanceRow + 1, 2)->text(), "3.20E-03");
}

TEST_F(ViewersDatabaseTest, InputTableOfAStoredPlumeRun) {
  const int amtId = storePlumeRun();
  TfrmInputViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow());
  const InputTable& table = viewer.table();
  EXPECT_EQ(table.cell(0, 2), "Nuclides");
  EXPECT_EQ(table.cell(0, 3), "Cs-137");
  EXPECT_EQ(table.cell(1, 3), "2.00E+10");
  int row = 4;
  while (row < table.rowCount() && table.cell(0, row) != "Distances (m)") ++row;
  ASSERT_LT(row, table.rowCount());
  EXPECT_EQ(table.cell(1, row), "1.00E+02");
  EXPECT_EQ(table.cell(2, row), "1.00E+03");
  EXPECT_EQ(table.cell(0, row + 2), "Release heights (m)");
  EXPECT_EQ(table.cell(1, row + 2), "30");
  EXPECT_EQ(table.cell(0, row + 4), "Roughness length (m)");
  EXPECT_EQ(table.cell(0, row + 7), "MET Information");
}

// Viewers opened from the navigation window are listed there; a viewer that closes itself, by its
// button or because it cannot show its run, leaves the list, and closing one from the list leaves the
// others in place.
TEST_F(ViewersDatabaseTest, ViewersInTheNavigationWindowList) {
  const int amtId = storePlumeRun();
  installViewers();
  TfrmDataList list(nullptr, nullptr);
  const auto settle = [] {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  };
  list.CreateNewResultViewer(amtId, "Stack A");
  list.CreateNewInputViewer(amtId, "Stack A");
  list.CreateNewResultViewer(amtId, "Stack A again");
  settle();
  ASSERT_EQ(list.ViewerCount(), 3);

  list.closeViewerButtonClicked(list.sgdResults->cellWidget(0, 1));
  settle();
  ASSERT_EQ(list.ViewerCount(), 2);
  EXPECT_EQ(list.sgdResults->item(1, 0)->text(), "Stack A again");

  auto* input = dynamic_cast<TfrmInputViewer*>(cellObject(*list.sgdResults, 0, 0));
  ASSERT_NE(input, nullptr);
  input->btnCloseViewer->click();
  settle();
  ASSERT_EQ(list.ViewerCount(), 1);
  EXPECT_EQ(list.sgdResults->item(0, 0)->text(), "Stack A again");

  list.CreateNewResultViewer(987654, "Missing");
  settle();
  EXPECT_EQ(list.ViewerCount(), 1);
  EXPECT_EQ(messages.texts().back(),
            "Unable to find the chosen assessment in the database.\r\nCan't display Results Viewer.");
}

}  // namespace
}  // namespace velta::viewers
