// The results viewer on a plume run held by a stand-in: selectors, the table of one selection, a failed
// read, the CSV export through scripted dialogs, "Save All", the met tab and printing to a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRect>
#include <QTemporaryDir>

#include "clipboard_text.h"
#include "csv_fields.h"
#include "fake_viewer_data.h"
#include "gui_test_application.h"
#include "mouse_drag.h"
#include "pdf_file_dialogs.h"
#include "recording_user_messages.h"
#include "results_grid.h"
#include "results_viewer_form.h"
#include "velta_db/blob_helpers.h"

namespace velta::viewers {
namespace {

class ResultsViewerTest : public ::testing::Test {
 protected:
  ResultsViewerTest() : messagesInstalled(messages), dialogsInstalled(dialogs) {
    ui::guiTestApplication();
    dialogs.pdfFile = folder.filePath("print.pdf");
  }

  // The text of a cell of either grid, the results table's or the met table's.
  QString cell(const QTableView& grid, int row, int col) {
    return grid.model()->index(row, col).data().toString();
  }

  std::shared_ptr<testing::FakeViewerData> data = std::make_shared<testing::FakeViewerData>();
  ui::RecordingUserMessages messages;
  testing::PdfFileDialogs dialogs;
  ui::ScopedUserMessages messagesInstalled;
  ui::ScopedFileDialogs dialogsInstalled;
  QTemporaryDir folder;
};

TEST_F(ResultsViewerTest, ShowsThePlumeTableOfTheFirstItems) {
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  EXPECT_EQ(viewer.giAssessmentTypeID, 2);
  EXPECT_EQ(viewer.lblAssessmentDoseType->text(), "Virev Model");
  EXPECT_EQ(viewer.lblVelta->text(), "VELTA version: 2.0.1.0");
  EXPECT_EQ(viewer.lblDatabase->text(), "Database version: 2.0 Test database");
  EXPECT_FALSE(viewer.lblLabelSite->isVisibleTo(&viewer));
  EXPECT_TRUE(viewer.selectorList(Selector::Stack)->isEnabled());
  EXPECT_FALSE(viewer.selectorList(Selector::Age)->isEnabled());
  EXPECT_EQ(viewer.selectorGroup(Selector::Second)->title(), " Select radionuclide ");
  EXPECT_EQ(viewer.selectorList(Selector::Second)->count(), 3);
  EXPECT_FALSE(viewer.pagResultsViewer->isTabVisible(viewer.pagResultsViewer->indexOf(viewer.tabViewChart)));
  EXPECT_TRUE(viewer.pagResultsViewer->isTabVisible(viewer.pagResultsViewer->indexOf(viewer.tabViewMET)));

  const ResultsGrid& grid = *viewer.sgdResultsTable;
  ASSERT_EQ(grid.rowCount(), 8);
  ASSERT_EQ(grid.columnCount(), 3);
  EXPECT_EQ(cell(grid, 0, 0),
            "Activity concentrations in air (Bq/m3) for Cs-137 for a discharge of 1.00E+10 Bq/y, release "
            "height 10 m");
  EXPECT_EQ(cell(grid, 1, 0), "Distance (m)");
  EXPECT_EQ(cell(grid, 2, 2), "B");
  EXPECT_EQ(cell(grid, 3, 1), "");          // the caption row's missing values
  EXPECT_EQ(cell(grid, 6, 2), "4.00E+01");  // height 10 x category 2 x distance 2
  EXPECT_TRUE(viewer.btnSaveTableCSV->isEnabled());

  // Ctrl+C copies every cell, a tab between cells and a carriage return between rows.
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(viewer.sgdResultsTable, &copy);
  const QStringList rows = ui::clipboardText().split('\r');
  ASSERT_EQ(rows.size(), 8);
  EXPECT_EQ(rows[2], "\tA\tB");
  EXPECT_EQ(rows[6], "1.00e+03\t2.00E+01\t4.00E+01");
}

// Where the manual places them: the run's header across the top; the selectors below it, in a panel left
// of the tables, "Close Viewer" under them.
TEST_F(ResultsViewerTest, TheSelectorsStandInAPanelLeftOfTheTables) {
  TfrmResultsViewer viewer(7, data);
  viewer.resize(1000, 700);
  viewer.show();  // reads the run as the program shows it
  ASSERT_TRUE(viewer.isVisible());
  const auto placed = [&viewer](const QWidget* widget) {
    return QRect(widget->mapTo(&viewer, QPoint(0, 0)), widget->size());
  };
  const QRect header = placed(viewer.gbxTopPane), tables = placed(viewer.pagResultsViewer);
  const QRect selector = placed(viewer.selectorGroup(Selector::Stack));
  ASSERT_TRUE(viewer.selectorGroup(Selector::Stack)->isVisible());
  EXPECT_GT(selector.top(), header.bottom());
  EXPECT_GT(tables.top(), header.bottom());
  EXPECT_LT(selector.right(), tables.left());
  EXPECT_GT(placed(viewer.btnCloseViewer).top(), selector.bottom());
  EXPECT_LT(placed(viewer.btnCloseViewer).right(), tables.left());
  viewer.close();
}

// A column is sized by dragging its right border in the caption and heading rows, as in any grid of the
// program: the value columns in the table, the first column at the border of its frozen copy, which keeps
// in step. A press on the same border in a row of values selects that row and sizes nothing.
TEST_F(ResultsViewerTest, AColumnBorderDraggedInTheHeadingRowsSizesTheColumn) {
  TfrmResultsViewer viewer(7, data);
  viewer.resize(1000, 700);
  viewer.show();
  ResultsGrid& grid = *viewer.sgdResultsTable;
  ASSERT_EQ(grid.columnCount(), 3);
  auto* frozen = grid.findChild<QTableView*>(QStringLiteral("frozenFirstColumn"));
  ASSERT_NE(frozen, nullptr);
  const auto middleOf = [](const QTableView& view, int row) {
    return view.rowViewportPosition(row) + view.rowHeight(row) / 2;
  };
  const auto borderOf = [](const QTableView& view, int column) {
    return view.columnViewportPosition(column) + view.columnWidth(column);
  };
  const int fitted[] = {grid.columnWidth(0), grid.columnWidth(1), grid.columnWidth(2)};
  const int narrowest = grid.horizontalHeader()->minimumSectionSize();
  ASSERT_LT(narrowest, fitted[2]);
  struct Drag {
    const char* name;
    QTableView* view;  // where the border is taken hold of
    int column, row, by;
    int width;  // of the column afterwards
  } drags[] = {
      {"a value column wider, in the heading row", &grid, 1, 2, 30, fitted[1] + 30},
      {"the same column narrower, in the caption row", &grid, 1, 1, -30, fitted[1]},
      {"past its left border: as narrow as the table's columns may be", &grid, 2, 2, -fitted[2] - 50,
       narrowest},
      {"the first column at its frozen copy's border", frozen, 0, 2, 25, fitted[0] + 25},
      {"the first column on the table's side of that border", &grid, 0, 2, -25, fitted[0]},
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.name);
    const QPoint border(borderOf(*d.view, d.column) - (d.view == frozen ? 1 : 0), middleOf(*d.view, d.row));
    testing::hoverAt(*d.view->viewport(), border);
    EXPECT_EQ(d.view->viewport()->cursor().shape(), Qt::SplitHCursor);
    testing::dragWithMouse(*d.view->viewport(), border, border + QPoint(d.by, 0));
    EXPECT_EQ(grid.columnWidth(d.column), d.width);
    EXPECT_TRUE(grid.selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(frozen->columnWidth(0), grid.columnWidth(0));
    EXPECT_EQ(frozen->width(), grid.columnWidth(0));
  }
  EXPECT_EQ(grid.columnWidth(2), narrowest);

  // In a row of values the border is no handle: the press selects the row.
  const QPoint valueRow(borderOf(grid, 1), middleOf(grid, 4));
  testing::hoverAt(*grid.viewport(), valueRow);
  EXPECT_NE(grid.viewport()->cursor().shape(), Qt::SplitHCursor);
  testing::dragWithMouse(*grid.viewport(), valueRow, valueRow + QPoint(30, 0));
  EXPECT_EQ(grid.columnWidth(1), fitted[1]);
  EXPECT_TRUE(grid.selectionModel()->isRowSelected(4, {}));

  // The next table is fitted anew.
  viewer.SwitchOutput();
  EXPECT_EQ(grid.columnWidth(2), fitted[2]);
  viewer.close();
}

// The grid draws each cell from its table: the title cell in the title font, the caption and heading rows
// and the first column bold and blue, the last three rows red under "HEALTH DETRIMENT", every cell at the
// top left; each row is as high as its contents make it, a row whose heading has two lines higher.
TEST(ResultsGrid, CellsTakeTheirStyleAndRowsTheirHeightFromTheTable) {
  ui::guiTestApplication();
  const TStringArray rows{"Cs-137", "Two\nlines", "HEALTH DETRIMENT", "Fatal", "Non-fatal"};
  const TTwoDimDoubleArray values{{1, -1, 3, 4, 5}, {6, 7, 8, 9, 10}};
  const auto table = std::make_shared<const ResultsTable>(
      FillResultsTable(9, 1, {}, {"Ingestion", "Sea spray"}, rows, values, 0));
  ResultsGrid grid;
  grid.showTable(table);
  ASSERT_EQ(grid.rowCount(), 8);
  ASSERT_EQ(grid.columnCount(), 3);
  EXPECT_EQ(grid.text(4, 1), "");  // the missing value
  EXPECT_EQ(grid.text(3, 2), "6.00E+00");
  const auto font = [&](int row, int column) { return grid.model()->index(row, column).data(Qt::FontRole); };
  const auto colour = [&](int row, int column) {
    return grid.model()->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
  };
  EXPECT_EQ(font(0, 0).value<QFont>().pointSize(), 10);
  EXPECT_TRUE(font(2, 1).value<QFont>().bold());
  EXPECT_TRUE(font(3, 0).value<QFont>().bold());
  EXPECT_FALSE(font(3, 1).isValid());
  EXPECT_EQ(colour(3, 0), QColor(Qt::blue));
  EXPECT_FALSE(grid.model()->index(3, 1).data(Qt::ForegroundRole).isValid());
  EXPECT_EQ(colour(6, 0), QColor(Qt::red));
  EXPECT_EQ(colour(7, 2), QColor(Qt::red));
  EXPECT_EQ(grid.model()->index(3, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignLeft | Qt::AlignTop);

  // Against every row laid out on its own, in a grid of the same table and widths.
  ResultsGrid laidOut;
  laidOut.showTable(table);
  for (ResultsGrid* g : {&grid, &laidOut}) {
    g->resize(600, 400);
    g->resizeColumnsToContents();
  }
  grid.fitRowsToContents();
  laidOut.resizeRowsToContents();
  for (int row = 2; row < grid.rowCount(); ++row)
    EXPECT_EQ(grid.rowHeight(row), laidOut.rowHeight(row)) << row;
  EXPECT_GT(grid.rowHeight(4), grid.rowHeight(3));
}

TEST_F(ResultsViewerTest, FailedReadEmptiesTheTableAndSavesNothing) {
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  data->virevReadFails = true;
  viewer.selectorList(Selector::First)->setCurrentIndex(2);
  viewer.cboTableConstraint1Select();
  EXPECT_EQ(viewer.sgdResultsTable->rowCount(), 1);
  EXPECT_EQ(cell(*viewer.sgdResultsTable, 0, 0), "No results for this selection");
  EXPECT_FALSE(viewer.btnSaveTableCSV->isEnabled());
  EXPECT_FALSE(viewer.btnPrintTable->isEnabled());
  dialogs.scriptFiles({folder.filePath("never.csv")});
  viewer.btnSaveTableCSVClick();
  EXPECT_FALSE(QFile::exists(folder.filePath("never.csv")));
  EXPECT_TRUE(messages.texts().isEmpty());
}

// A stored text its reader cannot follow is told as damaged, never as "No results": in the table when
// another selection is read, in a message that closes the viewer when the first one is.
TEST_F(ResultsViewerTest, ADamagedStoredTextIsToldAsDamaged) {
  const std::string damaged =
      "The stored results of this run are damaged: the text is cut short inside its last value.";
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  data->beforeVirevRead = [] { throw db::DamagedResultText("the text is cut short inside its last value."); };
  viewer.selectorList(Selector::First)->setCurrentIndex(2);
  viewer.cboTableConstraint1Select();
  EXPECT_EQ(viewer.sgdResultsTable->rowCount(), 1);
  EXPECT_EQ(cell(*viewer.sgdResultsTable, 0, 0), QString::fromStdString(damaged));
  EXPECT_FALSE(viewer.btnSaveTableCSV->isEnabled());

  TfrmResultsViewer opened(7, data);
  EXPECT_FALSE(opened.FormShow());
  EXPECT_EQ(messages.texts(), QStringList{QString::fromStdString(damaged)});
}

TEST_F(ResultsViewerTest, TableCsvExportAndSaveAll) {
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  viewer.selectorList(Selector::Second)->setCurrentIndex(2);  // "All"
  viewer.selectorList(Selector::Stack)->setCurrentIndex(1);   // 30 m
  viewer.pagResultsViewerChange();
  const QString file = folder.filePath("table.csv");
  dialogs.scriptFiles({file});
  viewer.btnSaveTableCSVClick();
  ASSERT_EQ(dialogs.requests().back().request.caption, "Save table in CSV format");
  const QByteArray expected =
      "VELTA Table CSV file\r\n\r\nVELTA version: 2.0.1.0\r\nDatabase version: 2.0 Test database\r\n\r\n"
      "Assessment Name: Stack A\r\nDescription: Routine plume\r\nLast updated: 09/12/2025 12:00\r\n\r\n"
      "Activity concentrations in air (Bq/m3) for all discharged nuclides, release height 30 m.\r\n"
      "Distance (m),Stability category\r\n  , A, B\r\nCs-137 (1.00E+10 Bq/y),,,\r\n,,,\r\n"
      "1.00e+02,3.00E+01,6.00E+01,\r\n1.00e+03,6.00E+01,1.20E+02,\r\n,,,";
  EXPECT_EQ(testing::readAll(file), expected);
  EXPECT_EQ(messages.texts().back(), "File saved: " + file);

  const QString all = folder.filePath("all.csv");
  dialogs.scriptFiles({all});
  viewer.btnSaveAllClick();
  const QList<QByteArray> lines = testing::readAll(all).split('\n');
  // Nine header lines, then six tables of eight lines each followed by an empty line (the last one
  // without a line end).
  EXPECT_EQ(lines.size(), 9 + 6 * 9);
  EXPECT_EQ(viewer.selectorList(Selector::First)->currentIndex(), 2);  // left at the last combination
}

TEST_F(ResultsViewerTest, MetTabAndPrinting) {
  TfrmResultsViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  viewer.pagResultsViewer->setCurrentWidget(viewer.tabViewMET);
  ASSERT_EQ(viewer.cbxMetData->count(), 1);
  EXPECT_EQ(viewer.cbxMetData->itemText(0), "4:  Three-sector file   (3 Sectors)");
  // Five plume rows and three sectors: the grid ends with its last sector and its last plume row.
  const QTableWidget& met = *viewer.sgdVirevMET;
  ASSERT_EQ(met.rowCount(), 5 + 4);
  ASSERT_EQ(met.columnCount(), 3 + 1);
  EXPECT_EQ(cell(met, 1, 0), "MET Scheme : 4:  Three-sector file   (3 Sectors)");
  EXPECT_EQ(cell(met, 2, 0), "Distance(m)");
  EXPECT_EQ(cell(met, 2, 1), " Sector ");
  EXPECT_EQ(cell(met, 3, 3), "3");
  // Distance 1 at 10 m: values 10 (A) and 20 (B); sector 1: 3 x (10 x 0.1 + 20 x 0.05) = 6.
  EXPECT_EQ(cell(met, 6, 1), "6.00E+00");
  EXPECT_EQ(cell(met, 4, 1), "");
  EXPECT_EQ(cell(met, 7, 0), "1.00e+03");
  EXPECT_EQ(cell(met, 8, 0), "");  // the plume table's own last row, empty

  // Each CSV line of the met table has exactly as many fields as the grid has columns.
  const QString csv = folder.filePath("met.csv");
  dialogs.scriptFiles({csv});
  viewer.btnVirevMETCSVClick();
  const QList<QByteArray> lines = testing::readAll(csv).split('\n');
  ASSERT_EQ(lines.size(), 9 + met.rowCount());
  for (int i = 9; i < lines.size(); ++i)
    EXPECT_EQ(testing::csvFields(lines[i].toStdString()).size(), static_cast<std::size_t>(met.columnCount()))
        << lines[i].toStdString();
  EXPECT_EQ(lines[9],
            "\"Activity concentrations in air (Bq/m3) for Cs-137 for a discharge of 1.00E+10 Bq/y, release "
            "height 10 m\", , , \r");
  EXPECT_EQ(lines[10], "MET Scheme : 4:  Three-sector file   (3 Sectors), , , \r");
  EXPECT_EQ(lines[11], "Distance(m),  Sector , , \r");
  EXPECT_EQ(lines[12], ", 1, 2, 3\r");
  EXPECT_EQ(lines[13], "Cs-137 (1.00E+10 Bq/y), , , \r");
  EXPECT_EQ(lines[15], "1.00e+02, 6.00E+00, 1.50E+01, 2.10E+01\r");

  dialogs.scriptPrinter({true});
  viewer.btnMETPrintClick();
  EXPECT_GT(testing::readAll(dialogs.pdfFile).size(), 1000);
  QFile::remove(dialogs.pdfFile);
  dialogs.scriptPrinter({true});
  viewer.btnPrintTableClick();
  EXPECT_TRUE(testing::readAll(dialogs.pdfFile).startsWith("%PDF"));
}

TEST_F(ResultsViewerTest, RunsThatCannotBeShown) {
  data->hasRun = false;
  TfrmResultsViewer missing(7, data);
  EXPECT_FALSE(missing.FormShow());
  EXPECT_EQ(messages.texts().back(),
            "Unable to find the chosen assessment in the database.\r\nCan't display Results Viewer.");
  data->hasRun = true;
  data->run.Type_Name = "Individual Dose";
  data->run.Type_Env = "Marine";
  {
    // The marine individual dose (type 9) with its builder taken away for the test.
    const auto kept = registerResultsTableBuilder(9, nullptr);
    TfrmResultsViewer noBuilder(7, data);
    EXPECT_FALSE(noBuilder.FormShow());
    registerResultsTableBuilder(9, kept);
  }
  EXPECT_EQ(messages.texts().back(), "The results of this run type are not available in this version.");
  data->run.Type_Name = "Unknown";
  data->run.TypeID = 77;
  TfrmResultsViewer unknown(7, data);
  EXPECT_FALSE(unknown.FormShow());
  EXPECT_EQ(messages.texts().back(),
            "Unable to find chosen assessment in the database.\r\nCan't show Results Viewer.");
}

}  // namespace
}  // namespace velta::viewers
