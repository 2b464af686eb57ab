// The input viewer on a plume run held by a stand-in: labels, grid, CSV export, copy and printing.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>

#include "clipboard_text.h"
#include "fake_viewer_data.h"
#include "gui_test_application.h"
#include "input_viewer_form.h"
#include "mouse_drag.h"
#include "pdf_file_dialogs.h"
#include "recording_user_messages.h"

namespace velta::viewers {
namespace {

class InputViewerTest : public ::testing::Test {
 protected:
  InputViewerTest() : messagesInstalled(messages), dialogsInstalled(dialogs) {
    ui::guiTestApplication();
    dialogs.pdfFile = folder.filePath("inputs.pdf");
  }
  std::shared_ptr<testing::FakeViewerData> data = std::make_shared<testing::FakeViewerData>();
  ui::RecordingUserMessages messages;
  testing::PdfFileDialogs dialogs;
  ui::ScopedUserMessages messagesInstalled;
  ui::ScopedFileDialogs dialogsInstalled;
  QTemporaryDir folder;
};

TEST_F(InputViewerTest, GridExportCopyAndPrint) {
  data->site = "Coastal";
  TfrmInputViewer viewer(7, data);
  ASSERT_TRUE(viewer.FormShow());
  EXPECT_EQ(viewer.lblAssessDoseType->text(), "Virev Model");
  EXPECT_EQ(viewer.lblAssessSite->text(), "Coastal");
  EXPECT_EQ(viewer.lblVelta->text(), "VELTA Version: 2.0.1.0");
  ASSERT_EQ(viewer.sgdInputs->rowCount(), viewer.table().rowCount());
  EXPECT_EQ(viewer.sgdInputs->item(0, 0)->text(), "Virev Model, Stack A, 09/12/2025 12:00");
  EXPECT_EQ(viewer.sgdInputs->item(15, 3)->text(), "-");  // a missing mixing depth
  // The window takes the table's size, so nothing scrolls unless the screen is too small for it.
  viewer.show();
  const QSize screen = viewer.screen()->availableGeometry().size();
  EXPECT_LE(viewer.width(), std::min(screen.width(), 1600));
  EXPECT_LE(viewer.height(), screen.height());
  EXPECT_TRUE(!viewer.sgdInputs->verticalScrollBar()->isVisible() || viewer.height() >= screen.height() - 48);
  EXPECT_TRUE(!viewer.sgdInputs->horizontalScrollBar()->isVisible() || viewer.width() >= screen.width() - 16);
  viewer.hide();

  const QString file = folder.filePath("inputs.csv");
  dialogs.scriptFiles({file});
  viewer.btnSaveCSVClick();
  const QList<QByteArray> lines = testing::readAll(file).split('\n');
  ASSERT_GT(lines.size(), 12);
  EXPECT_EQ(lines[0], "VELTA Table CSV file\r");
  // Every grid row, from column 0 to the last (empty) column, cells joined by ", " as they stand.
  ASSERT_EQ(viewer.sgdInputs->columnCount(), 5);
  EXPECT_EQ(lines[9], "Virev Model, Stack A, 09/12/2025 12:00, , , , \r");
  EXPECT_EQ(lines[11],
            "Nuclides, Discharge rate (Bq/y), Deposition velocity (m/s), Washout coefficient (1/s), \r");
  EXPECT_EQ(lines.size(), 9 + viewer.sgdInputs->rowCount());
  EXPECT_EQ(messages.texts().back(), "File saved: " + file);

  QKeyEvent shiftCopy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  ui::setClipboardText("before");
  QApplication::sendEvent(viewer.sgdInputs, &shiftCopy);
  EXPECT_EQ(ui::clipboardText(), "before");
  QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
  QApplication::sendEvent(viewer.sgdInputs, &copy);
  EXPECT_TRUE(ui::clipboardText().startsWith("Virev Model, Stack A, 09/12/2025 12:00\t\t"));

  dialogs.scriptPrinter({true});
  viewer.btnPrintTableClick();
  EXPECT_TRUE(testing::readAll(dialogs.pdfFile).startsWith("%PDF"));
}

// A column is sized by dragging its right border in the two fixed rows; further down the border is no
// handle and the press selects its row.
TEST_F(InputViewerTest, AColumnBorderDraggedInTheFixedRowsSizesTheColumn) {
  TfrmInputViewer viewer(7, data);
  viewer.show();
  QTableWidget& grid = *viewer.sgdInputs;
  ASSERT_GT(grid.columnCount(), 2);
  const auto pointAt = [&grid](int column, int row) {
    return QPoint(grid.columnViewportPosition(column) + grid.columnWidth(column),
                  grid.rowViewportPosition(row) + grid.rowHeight(row) / 2);
  };
  const int fitted = grid.columnWidth(1);
  const struct {
    const char* name;
    int row, by, width;
  } drags[] = {
      {"in the title row, wider", 0, 40, fitted + 40},
      {"in the second fixed row, back", 1, -40, fitted},
      {"in a row of values: no handle", 5, 40, fitted},
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.name);
    const QPoint border = pointAt(1, d.row);
    testing::dragWithMouse(*grid.viewport(), border, border + QPoint(d.by, 0));
    EXPECT_EQ(grid.columnWidth(1), d.width);
    EXPECT_EQ(grid.selectionModel()->isRowSelected(d.row, {}), d.row >= 2);
  }
  viewer.close();
}

// A column dragged wider than the view is kept within it, and every border can be taken hold of again,
// also after the window is made smaller.
TEST_F(InputViewerTest, AColumnDraggedWiderThanTheViewKeepsEveryBorderWithinReach) {
  TfrmInputViewer viewer(7, data);
  viewer.resize(741, 503);
  viewer.show();
  QTableWidget& grid = *viewer.sgdInputs;
  const auto border = testing::reachBorder(grid, 1, 1);
  ASSERT_TRUE(border);
  testing::dragWithMouse(*grid.viewport(), *border, *border + QPoint(3000, 0));
  EXPECT_EQ(grid.columnWidth(1), grid.viewport()->width());
  for (const int width : {741, 500}) {
    SCOPED_TRACE(width);
    viewer.resize(width, 503);
    QCoreApplication::processEvents();
    for (int c = 0; c < grid.columnCount(); ++c)
      EXPECT_TRUE(testing::reachBorder(grid, c, 1)) << "column " << c;
  }
  viewer.close();
}

TEST_F(InputViewerTest, RunsThatCannotBeShown) {
  // Every input type has its builder now: a river individual dose whose inputs cannot be read still
  // opens, with its label and nothing below the nuclide section.
  data->run.Type_Name = "Individual Dose";
  data->run.Type_Env = "River";
  TfrmInputViewer unreadable(7, data);
  EXPECT_TRUE(unreadable.FormShow());
  EXPECT_EQ(unreadable.lblAssessDoseType->text(), "River Individual Dose");
  data->run.Type_Name = "Unknown";
  data->run.TypeID = 77;
  TfrmInputViewer unknown(7, data);
  EXPECT_FALSE(unknown.FormShow());
  EXPECT_EQ(messages.texts().back(), "Unable to find chosen assessment type.\r\nCan't show Inputs Viewer.");
}

}  // namespace
}  // namespace velta::viewers
