// The results table's title as a user sees it: the viewer at a laptop's size, and, when VELTA_SHOTS
// names a folder, a picture of the top of its tabs saved there for looking at.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTableView>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database_viewer_data.h"
#include "results_viewer_form.h"

namespace velta::viewers::testing {

// Shows the viewer in a window of 1280 x 800 pixels, as on a laptop screen.
inline void showAtLaptopSize(TfrmResultsViewer& viewer) {
  viewer.resize(1280, 800);
  viewer.show();
  QApplication::processEvents();
}

// The title above the table is the table's title whole, wrapped within the tab, as tall as its lines
// need and clear of the table, whose own title row (which the frozen first column cut short) is hidden;
// the unit is in the title, or, where the title names none (river screening), in the column headings.
inline void expectTitleShownWhole(TfrmResultsViewer& viewer, const char* unit) {
  QApplication::processEvents();
  const QLabel& label = *viewer.lblTableTitle;
  const ResultsGrid& grid = *viewer.sgdResultsTable;
  ASSERT_GE(grid.rowCount(), 3);
  const QString title = grid.text(0, 0);
  EXPECT_FALSE(title.isEmpty());
  EXPECT_TRUE(label.isVisible());
  EXPECT_EQ(label.text(), title);
  EXPECT_GE(label.geometry().left(), 0);
  EXPECT_LE(label.geometry().right(), viewer.tabViewTable->width());
  EXPECT_GE(label.height(), label.heightForWidth(label.width()));
  EXPECT_LE(label.geometry().bottom(), grid.geometry().top());
  EXPECT_TRUE(grid.isRowHidden(0));
  const auto* frozen = grid.findChild<QTableView*>(QStringLiteral("frozenFirstColumn"));
  ASSERT_NE(frozen, nullptr);
  EXPECT_TRUE(frozen->isRowHidden(0));
  bool unitShown = title.contains(QString::fromUtf8(unit));
  for (int c = 1; !unitShown && c < grid.columnCount(); ++c)
    unitShown = grid.text(2, c).contains(QString::fromUtf8(unit));
  EXPECT_TRUE(unitShown) << unit << " in " << title.toStdString();
}

// The tab bar, the title and the first rows of the table, saved as <name>.png.
inline void saveTitleShot(TfrmResultsViewer& viewer, const std::string& name) {
  const QString folder = qEnvironmentVariable("VELTA_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QApplication::processEvents();
  QWidget& tabs = *viewer.pagResultsViewer;
  const QPixmap shot = tabs.grab(QRect(0, 0, tabs.width(), std::min(tabs.height(), 240)));
  EXPECT_TRUE(shot.save(folder + "/" + QString::fromStdString(name) + ".png")) << name;
}

// One stored run of a calculation type, the unit its table must show, and the picture's name.
struct TitleCase {
  std::function<int()> store;
  const char* unit;
  const char* shot;
};

// Each run opened in the results viewer at a laptop's size shows its table's title whole.
inline void expectTitlesShownWhole(const std::vector<TitleCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shot);
    TfrmResultsViewer viewer(c.store(), std::make_shared<DatabaseViewerData>());
    showAtLaptopSize(viewer);
    expectTitleShownWhole(viewer, c.unit);
    saveTitleShot(viewer, c.shot);
  }
}

}  // namespace velta::viewers::testing
