// Columns of the results table sized by dragging their borders with the mouse, on a marine compartment run
// of eleven output times (a table of twelve columns) in a copy of the bundled database: whatever the user
// drags, the frozen first column leaves room for the values, every border can be taken hold of again, a
// smaller window keeps it so, and a printout holds every value of the table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QTemporaryDir>

#include "database_viewer_data.h"
#include "gui_test_application.h"
#include "mouse_drag.h"
#include "pdf_file_dialogs.h"
#include "pdf_words.h"
#include "pelago_runs.h"
#include "results_viewer_form.h"

namespace velta::viewers {
namespace {

class SizedColumnsTest : public db::testing::OpenDatabaseTest {
 protected:
  SizedColumnsTest() : dialogsInstalled(dialogs) {
    ui::guiTestApplication();
    dialogs.pdfFile = folder.filePath(QStringLiteral("table.pdf"));
    viewer = std::make_unique<TfrmResultsViewer>(testing::StorePelagoRun(1, 11),
                                                 std::make_shared<DatabaseViewerData>());
    viewer->resize(1200, 800);
    viewer->show();
    // Fish in the Irish Sea: the members' column and eleven output times.
    viewer->selectorList(Selector::First)->setCurrentIndex(1);
    viewer->selectorList(Selector::Second)->setCurrentIndex(1);
    viewer->SwitchOutput();
    frozen = grid().findChild<QTableView*>(QStringLiteral("frozenFirstColumn"));
  }
  ~SizedColumnsTest() override { viewer->close(); }

  ResultsGrid& grid() { return *viewer->sgdResultsTable; }
  int middleOfHeadingRow() { return grid().rowViewportPosition(2) + grid().rowHeight(2) / 2; }
  int widestValueColumn() {
    int widest = 0;
    for (int c = 1; c < grid().columnCount(); ++c) widest = std::max(widest, grid().columnWidth(c));
    return widest;
  }
  // The first column's border dragged on the frozen column by the mouse, to the width given.
  void dragFirstColumnTo(int width) {
    grid().horizontalScrollBar()->setValue(0);
    const QPoint border(frozen->width() - 1, middleOfHeadingRow());
    testing::dragWithMouse(*frozen->viewport(), border, border + QPoint(width - grid().columnWidth(0), 0));
  }

  // The frozen first column leaves the view room for the widest value column, and its border, and each
  // value column's, can be taken hold of.
  void expectEveryBorderReachable() {
    EXPECT_LE(grid().columnWidth(0) + widestValueColumn(), grid().viewport()->width());
    EXPECT_EQ(frozen->width(), grid().columnWidth(0));
    const QPoint frozenBorder(frozen->width() - 1, middleOfHeadingRow());
    testing::hoverAt(*frozen->viewport(), frozenBorder);
    EXPECT_EQ(frozen->viewport()->cursor().shape(), Qt::SplitHCursor);
    for (int c = 1; c < grid().columnCount(); ++c)
      EXPECT_TRUE(testing::reachBorder(grid(), c, 2, frozen->width())) << "column " << c;
  }

  // Printed to a PDF file, each value of the table stands on the paper whole, once.
  void expectEveryValuePrinted() {
    dialogs.scriptPrinter({true});
    viewer->btnPrintTableClick();
    const auto pages = testing::readPdfWords(dialogs.pdfFile);
    ASSERT_FALSE(pages.empty());
    int values = 0;
    for (int r = 3; r < grid().rowCount(); ++r)
      for (int c = 1; c < grid().columnCount(); ++c) {
        const QString value = grid().text(r, c);
        if (value.isEmpty()) continue;
        ++values;
        int inTable = 0;
        for (int row = 3; row < grid().rowCount(); ++row)
          for (int column = 1; column < grid().columnCount(); ++column)
            inTable += grid().text(row, column) == value;
        EXPECT_EQ(testing::countOf(pages, value), inTable) << value.toStdString();
      }
    EXPECT_EQ(values, 2 * 11);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
  }

  testing::PdfFileDialogs dialogs;
  ui::ScopedFileDialogs dialogsInstalled;
  QTemporaryDir folder;
  std::unique_ptr<TfrmResultsViewer> viewer;
  QTableView* frozen = nullptr;
};

TEST_F(SizedColumnsTest, AFirstColumnDraggedWiderThanTheViewLeavesRoomForTheValues) {
  ASSERT_EQ(grid().columnCount(), 12);
  ASSERT_NE(frozen, nullptr);
  const int fitted = grid().columnWidth(0);
  for (const int wanted : {1100, 1500}) {
    SCOPED_TRACE(wanted);
    dragFirstColumnTo(wanted);
    EXPECT_GT(grid().columnWidth(0), fitted);
    expectEveryBorderReachable();
    expectEveryValuePrinted();
    // Dragged back from where it is now.
    const int before = grid().columnWidth(0);
    dragFirstColumnTo(before - 200);
    EXPECT_EQ(grid().columnWidth(0), before - 200);
  }
}

TEST_F(SizedColumnsTest, AValueColumnDraggedToTheLeastWidthIsPrintedWhole) {
  const QPoint border = testing::reachBorder(grid(), 1, 2, frozen->width()).value_or(QPoint());
  ASSERT_FALSE(border.isNull());
  testing::dragWithMouse(*grid().viewport(), border, border - QPoint(grid().columnWidth(1) + 50, 0));
  EXPECT_EQ(grid().columnWidth(1), grid().horizontalHeader()->minimumSectionSize());
  expectEveryValuePrinted();
}

TEST_F(SizedColumnsTest, AValueColumnDraggedWiderThanTheViewStaysBesideTheFirst) {
  const QPoint border = testing::reachBorder(grid(), 5, 2, frozen->width()).value_or(QPoint());
  ASSERT_FALSE(border.isNull());
  testing::dragWithMouse(*grid().viewport(), border, border + QPoint(3000, 0));
  EXPECT_EQ(grid().columnWidth(5), grid().viewport()->width() - grid().columnWidth(0));
  expectEveryBorderReachable();
  expectEveryValuePrinted();
}

// A window made smaller narrows a wide first column with the view, and made larger again gives it back.
TEST_F(SizedColumnsTest, ASmallerWindowNarrowsTheFirstColumnAndALargerOneGivesItBack) {
  dragFirstColumnTo(700);
  ASSERT_EQ(grid().columnWidth(0), 700);
  viewer->resize(800, 800);
  QCoreApplication::processEvents();
  EXPECT_LT(grid().columnWidth(0), 700);
  expectEveryBorderReachable();
  viewer->resize(1200, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid().columnWidth(0), 700);
  // A width given anew is the one kept.
  dragFirstColumnTo(650);
  viewer->resize(800, 800);
  QCoreApplication::processEvents();
  viewer->resize(1200, 800);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid().columnWidth(0), 650);
}

}  // namespace
}  // namespace velta::viewers
