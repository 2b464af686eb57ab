// The chart tab of a dose assessment, through a stand-in builder of atmospheric individual doses: the
// nuclide and pathway breakdowns, the chart CSV file, the bitmap and the printout.
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFile>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "fake_viewer_data.h"
#include "gui_test_application.h"
#include "pdf_file_dialogs.h"
#include "recording_user_messages.h"
#include "results_viewer_form.h"
#include "velta_db/blob_helpers.h"

namespace velta::viewers {
namespace {

// Doses [microSv]: pathways Ingestion and Inhalation with a total column; nuclides Cs-137, Sr-90 and
// I-131 with a total row. I-131 gives 0.5 % of the total and goes into "Other".
class DoseBuilder : public ResultsTableBuilder {
 public:
  SelectorFill fillSelectors(ViewerData&, int) const override {
    return {{Selector::Age, {true, "", {"Infant", "Adult"}}},
            {Selector::Stack, {true, "", {"Stack 1", "Sum of stacks"}}},
            {Selector::Time, {true, "", {"1 year", "50 years"}}},
            {Selector::Receptor, {true, "", {"Farm"}}}};
  }
  TableRead read(ViewerData&, int, const ResultsSelection& s) const override {
    // The stand-in's stored text for a teenager is damaged.
    if (s.age == "Teen") throw db::DamagedResultText("a word where a dose is due");
    TableRead r;
    r.ok = s.age == "Adult" || s.age == "Infant";
    r.columnHeadings = {"Ingestion", "Inhalation", "Total"};
    r.rowHeadings = {"Cs-137", "Sr-90", "I-131", "Total"};
    r.data = {{60, 20, 0.5, 80.5}, {10, 9.5, 0, 19.5}, {70, 29.5, 0.5, 100}};
    return r;
  }
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems&,
                                                  const ResultsSelection&) const override {
    return {};
  }
};

class ResultsChartTest : public ::testing::Test {
 protected:
  ResultsChartTest() : messagesInstalled(messages), dialogsInstalled(dialogs) {
    ui::guiTestApplication();
    dialogs.pdfFile = folder.filePath("chart.pdf");
    previous = registerResultsTableBuilder(11, std::make_shared<DoseBuilder>());
    data->run.Type_Name = "Individual Dose";
    data->run.Type_Env = "Atmosphere";
    data->site = "Coastal";
  }
  ~ResultsChartTest() override { registerResultsTableBuilder(11, previous); }

  std::shared_ptr<const ResultsTableBuilder> previous;
  std::shared_ptr<testing::FakeViewerData> data = std::make_shared<testing::FakeViewerData>();
  ui::RecordingUserMessages messages;
  testing::PdfFileDialogs dialogs;
  ui::ScopedUserMessages messagesInstalled;
  ui::ScopedFileDialogs dialogsInstalled;
  QTemporaryDir folder;
};

TEST_F(ResultsChartTest, BreakdownsAndExports) {
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  EXPECT_EQ(viewer.giAssessmentTypeID, 11);
  EXPECT_TRUE(viewer.pagResultsViewer->isTabVisible(viewer.pagResultsViewer->indexOf(viewer.tabViewChart)));
  EXPECT_FALSE(viewer.pagResultsViewer->isTabVisible(viewer.pagResultsViewer->indexOf(viewer.tabViewMET)));
  viewer.selectorList(Selector::Age)->setCurrentIndex(1);
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewChart);  // draws the nuclide breakdown

  ASSERT_EQ(viewer.pieChartSeries->count(), 3);
  EXPECT_EQ(viewer.pieChartSeries->slices()[0]->label(), "70 %");
  EXPECT_EQ(viewer.pieChartSeries->slices()[2]->value(), 0.5);
  EXPECT_TRUE(viewer.chartTitle().contains("Radionuclide Breakdown"));
  EXPECT_TRUE(viewer.chartTitle().contains("Nuclides that each contribute &lt;1% of total dose") ||
              viewer.chartTitle().contains("Nuclides that each contribute <1% of total dose"));
  EXPECT_TRUE(viewer.btnSaveChartCSV->isEnabled());

  const QString csv = folder.filePath("chart.csv");
  dialogs.scriptFiles({csv});
  viewer.btnSaveChartCSVClick();
  const QByteArray expected =
      "VELTA Chart CSV file\r\n\r\nAssessment Name:Stack A\r\nDescription: Routine plume\r\n"
      "Last updated: 09/12/2025 12:00\r\n\r\n"
      "VELTA version: 2.0.1.0, Database version: 2.0 Test database\r\nRadionuclide Breakdown\r\n"
      "Site: Coastal   Discharge: Atmosphere   Dose Type: Individual Dose   Age Group: Adult\r\n"
      "Receptor Point: Farm   Stack: Stack 1   Integration Time: 1 year   Total Dose(microSv): 1.00E+02\r\n"
      "\r\n\r\n\r\n\r\nRadionuclide,Dose(microSv)\r\nCs-137, 7.00000000000000E+0001\r\n"
      "Sr-90, 2.95000000000000E+0001\r\n";  // the "Other" slice is not listed
  EXPECT_EQ(testing::readAll(csv), expected);

  viewer.speDrawChartClick(false);
  ASSERT_EQ(viewer.pieChartSeries->count(), 2);
  EXPECT_TRUE(viewer.chartTitle().contains("Pathway Breakdown"));

  const QString bmp = folder.filePath("chart.bmp");
  dialogs.scriptFiles({bmp});
  viewer.btnSaveChartBMPClick();
  EXPECT_TRUE(testing::readAll(bmp).startsWith("BM"));
  dialogs.scriptPrinter({true});
  viewer.btnPrintChartClick();
  EXPECT_TRUE(testing::readAll(dialogs.pdfFile).startsWith("%PDF"));
}

// A damaged stored text is told once, where the chart would be, as the table tells it: no box, no
// slices of the chart drawn before, no exports of them.
TEST_F(ResultsChartTest, ADamagedStoredTextIsToldInThePlaceOfTheChart) {
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  viewer.selectorList(Selector::Age)->setCurrentIndex(1);
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewChart);
  ASSERT_EQ(viewer.pieChartSeries->count(), 3);
  ASSERT_TRUE(viewer.btnSaveChartCSV->isEnabled());
  messages.clear();

  viewer.selectorList(Selector::Age)->setItemText(1, "Teen");
  viewer.pagResultsViewerChange();
  EXPECT_EQ(viewer.chartTitle(), "The stored results of this run are damaged: a word where a dose is due");
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(viewer.pieChartSeries->count(), 0);
  for (const QPushButton* exportButton :
       {viewer.btnSaveChartCSV, viewer.btnSaveChartBMP, viewer.btnPrintChart})
    EXPECT_FALSE(exportButton->isEnabled()) << exportButton->objectName().toStdString();
  // Nothing of the earlier chart can be saved by a call that bypasses the disabled button.
  const QString csv = folder.filePath("stale.csv");
  dialogs.scriptFiles({csv});
  viewer.btnSaveChartCSVClick();
  EXPECT_FALSE(QFile::exists(csv));

  // The table tells the same words.
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewTable);
  EXPECT_EQ(viewer.sgdResultsTable->text(0, 0), viewer.chartTitle());
}

// Every slice, the thinnest too, shows its share as its mark; the legend gives each slice's name and value.
TEST_F(ResultsChartTest, EverySliceIsMarkedWithItsShare) {
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  viewer.selectorList(Selector::Age)->setCurrentIndex(1);
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewChart);
  const struct {
    bool byNuclide;
    std::vector<std::pair<QString, QString>> slices;  // mark, legend
  } cases[] = {
      {false, {{"80.5 %", "Ingestion  8.05E+1"}, {"19.5 %", "Inhalation  1.95E+1"}}},
      {true, {{"70 %", "Cs-137  7.00E+1"}, {"29.5 %", "Sr-90  2.95E+1"}, {"0.5 %", "Other  5.00E-1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.byNuclide ? "by nuclide" : "by pathway");
    viewer.speDrawChartClick(c.byNuclide);
    ASSERT_EQ(viewer.pieChartSeries->count(), static_cast<int>(c.slices.size()));
    const auto markers = viewer.chtPieChart->chart()->legend()->markers(viewer.pieChartSeries);
    ASSERT_EQ(markers.size(), viewer.pieChartSeries->count());
    for (std::size_t i = 0; i < c.slices.size(); ++i) {
      const QPieSlice* slice = viewer.pieChartSeries->slices()[static_cast<int>(i)];
      EXPECT_TRUE(slice->isLabelVisible()) << i;
      EXPECT_EQ(slice->label(), c.slices[i].first);
      EXPECT_EQ(markers[static_cast<int>(i)]->label(), c.slices[i].second);
    }
  }
}

TEST_F(ResultsChartTest, NoDosesGiveAMessageAndNoExports) {
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  viewer.selectorList(Selector::Age)->setItemText(0, "Child");  // the stand-in reads nothing for a child
  viewer.speDrawChartClick(true);
  EXPECT_EQ(viewer.chartTitle(), "Can't draw chart. Can't extract doses from database");
  EXPECT_FALSE(viewer.btnSaveChartCSV->isEnabled());
  EXPECT_EQ(viewer.pieChartSeries->count(), 0);
}

}  // namespace
}  // namespace velta::viewers
