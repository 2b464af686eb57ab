// The results viewer of collective atmospheric assessments stored in a copy of the bundled database:
// tables by distance band and by region, the band and region kept across switches, titles, the pie
// chart, the CSV exports and "Save All".
#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPieSeries>
#include <QTemporaryDir>
#include <QToolButton>

#include "database_fixture.h"
#include "database_viewer_data.h"
#include "gui_test_application.h"
#include "pdf_file_dialogs.h"
#include "results_viewer_form.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/nuclides.h"
#include "velta_db/run_lists.h"

namespace velta::viewers {
namespace {

// The twelve rings of the bundled grid "Example Inland Site population" [m].
const TDoubleArray RINGS{500, 1000, 2000, 5000, 1e4, 2e4, 5e4, 1e5, 2e5, 5e5, 1e6, 3e6};
const QString GRID = QStringLiteral("Example Inland Site population");

class AtmosCollViewersTest : public db::testing::OpenDatabaseTest {
 protected:
  AtmosCollViewersTest() : dialogsInstalled(dialogs) {
    ui::guiTestApplication();
    dialogs.pdfFile = folder.filePath("print.pdf");
  }

  // Cs-137 at 1E+10 Bq/y with Ba-137m through the plume, H-3 at 2E+12 Bq/y; no foods. Doses [manSv]
  // at 1 year, all others 0:
  //   ring 500 m:  Cs-137 cloud gamma 1E-3 and inhalation 5E-3, Ba-137m cloud gamma 3.95E-3, H-3
  //                inhalation 5E-5 (0.5 % of the 1E-2 of the band);
  //   ring 1000 m: Cs-137 inhalation 2E-3.
  // At 50 years only Cs-137 inhalation at 500 m, 9E-3.
  int storeCollective(int type) {
    db::AtmosNuclideNames n;
    n.Discharged = {"Cs-137", "H-3"};
    n.VirevDaughters = {"Ba-137m"};
    n.VirevParents = {"Cs-137"};
    db::AtmosCollDoseRecord r;
    r.TruncationTimes = {1, 50};
    r.Bands = RINGS;
    r.Occupancy = {8760, 0.9, 0.2, 0.1, 0.0, 0.05, 1.0, false, {}};
    const auto zeros = [](std::size_t nuclides) {
      return TFourDimDynArray(
          nuclides, TThreeDimDynArray(db::COLLECTIVE_PATHWAYS, TTwoDimDoubleArray(RINGS.size(), TDoubleArray(2))));
    };
    r.TotalDoses = zeros(2);
    r.FirstDaughterDoses = zeros(1);
    constexpr int CLG = 0, INH = 2;
    r.TotalDoses[0][CLG][0][0] = 1e-3;
    r.TotalDoses[0][INH][0][0] = 5e-3;
    r.TotalDoses[0][INH][1][0] = 2e-3;
    r.TotalDoses[0][INH][0][1] = 9e-3;
    r.TotalDoses[1][INH][0][0] = 5e-5;
    r.FirstDaughterDoses[0][CLG][0][0] = 3.95e-3;
    if (type == 42) {
      r.YearsOfDischarge = 1;
      r.YearlyNuclides = {{{"Cs-137"}}, {{"H-3"}}};
      r.YearlyRates = {{{1e10}}, {{2e12}}};
    }
    const int amtId = makeRun("Collective " + std::to_string(type), type);
    addRunNuclide(amtId, db::GetNuclideID("Cs-137"), 1, 1e10);
    addRunNuclide(amtId, db::GetNuclideID("H-3"), 1, 2e12);
    EXPECT_TRUE(db::StoreOutputTimes({1, 50}, amtId));
    EXPECT_TRUE(db::StorePopulationGrid(amtId, 1));
    EXPECT_TRUE(type == 42 ? db::StoreAtmosVarCollDose(amtId, n, r) : db::StoreAtmosCollDose(amtId, n, r));
    return amtId;
  }

  static int rowOf(const ResultsGrid& grid, const QString& heading) {
    for (int r = 3; r < grid.rowCount(); ++r)
      if (grid.text(r, 0) == heading) return r;
    return -1;
  }
  static QString cell(const ResultsGrid& grid, const QString& row, int column) {
    const int r = rowOf(grid, row);
    return r < 0 || column >= grid.columnCount() ? QStringLiteral("<no row ") + row + ">"
                                                 : grid.text(r, column);
  }
  static void choose(TfrmResultsViewer& viewer, Selector s, const QString& item) {
    QComboBox* list = viewer.selectorList(s);
    ASSERT_GE(list->findText(item), 0) << item.toStdString();
    list->setCurrentText(item);
    if (s == Selector::First) {
      viewer.cboTableConstraint1Select();
    } else {
      viewer.pagResultsViewerChange();
    }
  }

  testing::PdfFileDialogs dialogs;
  ui::ScopedFileDialogs dialogsInstalled;
  QTemporaryDir folder;
};

TEST_F(AtmosCollViewersTest, TablesByBandAndRegionWithTheChoicesKept) {
  for (const int type : {12, 42}) {
    SCOPED_TRACE(type);
    const QString cs137 = type == 12 ? "Cs-137 (1.00E+10 Bq/y)" : "Cs-137 (Variable Bq/y)";
    const QString h3 = type == 12 ? "H-3 (2.00E+12 Bq/y)" : "H-3 (Variable Bq/y)";
    const std::string titleStart = type == 12 ? "Collective doses (manSv) due to atmospheric discharges. Population: "
                                              : "Collective doses (manSv) due to history of atmospheric discharges. "
                                                "Population: ";
    TfrmResultsViewer viewer(storeCollective(type), std::make_shared<DatabaseViewerData>());
    ASSERT_TRUE(viewer.FormShow());
    ASSERT_NE(viewer.AtmosCollect, nullptr);
    const QComboBox& first = *viewer.selectorList(Selector::First);
    const QComboBox& second = *viewer.selectorList(Selector::Second);
    EXPECT_EQ(viewer.selectorGroup(Selector::Time)->title(),
              type == 42 ? "Select Output Time" : "Select Integration Time");
    EXPECT_EQ(viewer.selectorGroup(Selector::First)->title(), " First pass or global ");
    EXPECT_EQ(first.currentText(), "First pass only");
    EXPECT_EQ(first.itemText(1), "Global circulation only");
    EXPECT_EQ(viewer.selectorGroup(Selector::Second)->title(), " Select distance band ");
    ASSERT_EQ(second.count(), 13);
    EXPECT_EQ(second.itemText(3), "5000 m");
    EXPECT_EQ(second.itemText(11), "3000000 m");
    EXPECT_EQ(second.itemText(12), "Total");
    EXPECT_EQ(second.currentText(), "500 m");

    // Ring 500 m at 1 year: the columns in the collective order, one row per nuclide and daughter.
    const ResultsGrid& grid = *viewer.sgdResultsTable;
    EXPECT_EQ(grid.text(0, 0).toStdString(),
              titleStart + GRID.toStdString() + " Distance band: 0-500 m Truncation Time: 1 year");
    const QStringList columns{"Cloud gamma", "Cloud beta",     "Inhalation", "Deposited gamma",
                              "Deposited beta", "Resuspension", "Total"};
    ASSERT_EQ(grid.columnCount(), 8);
    for (int c = 0; c < columns.size(); ++c) EXPECT_EQ(grid.text(2, c + 1), columns[c]);
    EXPECT_EQ(grid.rowCount(), 3 + 4);
    EXPECT_EQ(cell(grid, cs137, 1), "1.00E-03");
    EXPECT_EQ(cell(grid, cs137, 3), "5.00E-03");
    EXPECT_EQ(cell(grid, cs137, 7), "6.00E-03");
    EXPECT_EQ(cell(grid, "Ba-137m (Cs-137)(FD)", 1), "3.95E-03");
    EXPECT_EQ(cell(grid, h3, 3), "5.00E-05");
    EXPECT_EQ(cell(grid, "Total", 1), "4.95E-03");
    EXPECT_EQ(cell(grid, "Total", 3), "5.05E-03");
    EXPECT_EQ(cell(grid, "Total", 7), "1.00E-02");

    choose(viewer, Selector::Second, "1000 m");
    EXPECT_EQ(grid.text(0, 0).toStdString(),
              titleStart + GRID.toStdString() + " Distance band: 500-1000 m Truncation Time: 1 year");
    EXPECT_EQ(cell(grid, cs137, 3), "2.00E-03");
    EXPECT_EQ(cell(grid, "Total", 7), "2.00E-03");
    choose(viewer, Selector::Time, "50 years");
    EXPECT_EQ(cell(grid, "Total", 7), "0.00E+00");
    choose(viewer, Selector::Second, "Total");  // the sum over every ring
    EXPECT_EQ(grid.text(0, 0).toStdString(),
              titleStart + GRID.toStdString() + " Distance band: Total Truncation Time: 50 years");
    EXPECT_EQ(cell(grid, cs137, 3), "9.00E-03");
    choose(viewer, Selector::Time, "1 year");
    EXPECT_EQ(cell(grid, cs137, 3), "7.00E-03");
    EXPECT_EQ(cell(grid, "Total", 7), "1.20E-02");

    // Global circulation by region: World first. H-3 in the World at 1 year from the bundled
    // dose per unit discharge, 7.99556E-17 manSv per Bq/y: 2E+12 x 7.99556E-17 = 1.60E-04.
    choose(viewer, Selector::First, "Global circulation only");
    EXPECT_EQ(viewer.selectorGroup(Selector::Second)->title(), " Select region ");
    EXPECT_EQ(second.currentText(), "World");
    EXPECT_GE(second.findText("France"), 1);
    EXPECT_FALSE(viewer.speDrawPathwayChart->isEnabled());
    EXPECT_EQ(grid.text(0, 0).toStdString(), titleStart + "World Truncation Time: 1 year");
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.text(2, 1), "Global circulation");
    EXPECT_EQ(cell(grid, h3, 1), "1.60E-04");
    EXPECT_EQ(cell(grid, cs137, 1), "0.00E+00");
    EXPECT_EQ(cell(grid, "Total", 1), "1.60E-04");
    choose(viewer, Selector::Second, "France");
    EXPECT_EQ(grid.text(0, 0).toStdString(), titleStart + "France Truncation Time: 1 year");

    // Back and forth: the band and the region chosen last come back.
    choose(viewer, Selector::First, "First pass only");
    EXPECT_EQ(viewer.selectorGroup(Selector::Second)->title(), " Select distance band ");
    EXPECT_EQ(second.currentText(), "Total");
    EXPECT_TRUE(viewer.speDrawPathwayChart->isEnabled());
    EXPECT_EQ(cell(grid, "Total", 7), "1.20E-02");
    choose(viewer, Selector::First, "Global circulation only");
    EXPECT_EQ(second.currentText(), "France");
  }
}

// The chart of ring 500 m at 1 year: by nuclide Cs-137 6E-3, Ba-137m 3.95E-3 and H-3's 0.5 % in
// "Other"; by pathway inhalation 5.05E-3 and cloud gamma 4.95E-3. With regions only the nuclides.
TEST_F(AtmosCollViewersTest, ChartByNuclideAndPathwayAndItsCsv) {
  TfrmResultsViewer viewer(storeCollective(12), std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow());
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewChart);
  const QPieSeries& pie = *viewer.pieChartSeries;
  ASSERT_EQ(pie.count(), 3);
  const double expected[] = {6e-3, 3.95e-3, 5e-5};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(pie.slices()[i]->value(), expected[i], 1e-12);
  EXPECT_EQ(pie.slices()[0]->label(), "60 %");
  const QString title = viewer.chartTitle();
  EXPECT_TRUE(title.contains("Radionuclide Breakdown"));
  EXPECT_TRUE(title.contains("Dose Type: Atmospheric collective dose   Population:  " + GRID + " Distance band: 0-500 m"));
  EXPECT_TRUE(title.contains("Integration Time: 1 year   Total Dose(manSv): 1.00E-02"));
  // Shown as rich text: the foot note's "<1%" must not open a tag.
  EXPECT_TRUE(title.contains("Nuclides that each contribute &lt;1% of total dose are included in 'Other' Category"));

  const QString csv = folder.filePath("chart.csv");
  dialogs.scriptFiles({csv});
  viewer.btnSaveChartCSVClick();
  const QByteArray text = testing::readAll(csv);
  EXPECT_TRUE(text.contains("\r\nRadionuclide,Dose(manSv)\r\nCs-137 (1.00E+10 Bq/y), 6.00000000000000E-0003\r\n"
                            "Ba-137m (Cs-137)(FD), 3.95000000000000E-0003\r\n"))
      << text.toStdString();
  EXPECT_FALSE(text.contains("\r\nOther,"));  // the small shares are not listed

  viewer.speDrawChartClick(false);
  ASSERT_EQ(pie.count(), 2);
  EXPECT_NEAR(pie.slices()[0]->value(), 5.05e-3, 1e-12);
  EXPECT_NEAR(pie.slices()[1]->value(), 4.95e-3, 1e-12);
  dialogs.scriptFiles({csv});
  viewer.btnSaveChartCSVClick();
  EXPECT_TRUE(testing::readAll(csv).contains(
      "\r\nPathway,Dose(manSv)\r\nInhalation, 5.05000000000000E-0003\r\nCloud gamma, 4.95000000000000E-0003\r\n"));

  // Regions: the pathway breakdown is withdrawn and the chart shows the nuclides of the region.
  viewer.selectorList(Selector::First)->setCurrentText("Global circulation only");
  viewer.cboTableConstraint1Select();
  EXPECT_FALSE(viewer.speDrawPathwayChart->isEnabled());
  EXPECT_TRUE(viewer.speDrawNuclideChart->isChecked());
  ASSERT_EQ(pie.count(), 1);
  EXPECT_NEAR(pie.slices()[0]->value(), 2e12 * 7.99556e-17, 1e-9 * 2e12 * 7.99556e-17);
  EXPECT_TRUE(viewer.chartTitle().contains("Population:  World"));
  viewer.selectorList(Selector::First)->setCurrentText("First pass only");
  viewer.cboTableConstraint1Select();
  EXPECT_TRUE(viewer.speDrawPathwayChart->isEnabled());
}

// The title as the chart draws it: a chart cuts a title wider than itself short, so the long population
// line is broken and the integration time, the total and the foot note stay in view.
TEST_F(AtmosCollViewersTest, ChartTitleShownWholeAtTheViewersSize) {
  TfrmResultsViewer viewer(storeCollective(12), std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow());
  viewer.resize(1100, 650);
  viewer.show();
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewChart);
  viewer.speDrawChartClick(true);
  QApplication::processEvents();
  const auto drawnTitle = [&] {
    QString text;
    for (QGraphicsItem* item : viewer.chtPieChart->scene()->items())
      if (auto* t = dynamic_cast<QGraphicsTextItem*>(item); t && t->toPlainText().contains("VELTA version"))
        text = t->toPlainText();
    return text;
  };
  for (const int width : {1100, 800}) {
    SCOPED_TRACE(width);
    viewer.resize(width, 650);
    QApplication::processEvents();
    const QString title = drawnTitle();
    EXPECT_TRUE(title.contains("Population:  " + GRID + " Distance band: 0-500 m")) << title.toStdString();
    EXPECT_TRUE(title.contains("Integration Time: 1 year   Total Dose(manSv): 1.00E-02")) << title.toStdString();
    EXPECT_TRUE(title.contains("Nuclides that each contribute <1%")) << title.toStdString();
    EXPECT_TRUE(title.endsWith("Category")) << title.toStdString();
  }
}

// The table CSV of one band, and "Save All": 2 times x 13 bands of the first pass, then every
// atmospheric region at both times.
TEST_F(AtmosCollViewersTest, TableCsvAndSaveAll) {
  TfrmResultsViewer viewer(storeCollective(12), std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow());
  const QString csv = folder.filePath("table.csv");
  dialogs.scriptFiles({csv});
  viewer.btnSaveTableCSVClick();
  const QByteArray table = testing::readAll(csv);
  EXPECT_TRUE(table.contains(
      "\r\nCollective doses (manSv) due to atmospheric discharges. Population: " + GRID.toUtf8() +
      " Distance band: 0-500 m Truncation Time: 1 year\r\n"
      "Radionuclide, ,Pathway\r\n"))
      << table.toStdString();
  EXPECT_TRUE(
      table.contains("\r\nCs-137,(1.00E+10 Bq/y),1.00E-03,0.00E+00,5.00E-03,0.00E+00,0.00E+00,"
                     "0.00E+00,6.00E-03,\r\n"));
  // The total row is named "Total, :", and every row line ends with a comma.
  EXPECT_TRUE(table.contains("\r\nTotal, :,4.95E-03,0.00E+00,5.05E-03,0.00E+00,0.00E+00,0.00E+00,1.00E-02,"));

  const QString all = folder.filePath("all.csv");
  dialogs.scriptFiles({all});
  viewer.btnSaveAllClick();
  const long long regions = count("select count(*) from country where display_atmospheric = 1");
  ASSERT_GT(regions, 1);
  int bands = 0, global = 0;
  for (const auto& line : testing::readAll(all).split('\n')) {
    if (!line.startsWith("Collective doses")) continue;
    ++(line.contains("Distance band: ") ? bands : global);
  }
  EXPECT_EQ(bands, 2 * 13);
  EXPECT_EQ(global, 2 * regions);
  EXPECT_TRUE(testing::readAll(all).contains("Population: " + GRID.toUtf8() +
                                             " Distance band: 2000-5000 m Truncation Time: 50 years"));
  // The selectors are left at the last table written: the last region at 50 years.
  EXPECT_EQ(viewer.selectorList(Selector::First)->currentText(), "Global circulation only");
  EXPECT_EQ(viewer.selectorList(Selector::Time)->currentText(), "50 years");
  EXPECT_EQ(viewer.sgdResultsTable->text(2, 1), "Global circulation");
}

}  // namespace
}  // namespace velta::viewers
