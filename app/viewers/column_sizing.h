// Column sizing of a grid without a header: the user drags a column's right border in the grid's fixed
// rows to widen or narrow the column.
#pragma once

#include <QObject>
#include <QPoint>
#include <initializer_list>
#include <vector>

class QMouseEvent;
class QTableView;
class QWidget;

namespace velta::viewers {

// Watches the table's viewport, and those of views laid over its edge that show some of its columns (a
// frozen first column): a press within GRIP pixels of a column's right border in one of the fixed rows
// begins sizing that column of the table instead of selecting a row; moving sets its width, never below
// the narrowest the table's columns may be, and releasing ends it. Over such a border the cursor is the
// sizing cursor. Presses anywhere else reach the views as before. Owned by the table.
class ColumnSizing : public QObject {
 public:
  static constexpr int GRIP = 3;  // [px] either side of a border

  ColumnSizing(QTableView& table, int fixedRows, std::initializer_list<QTableView*> overlays = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The view whose viewport is watched, or nullptr.
  QTableView* viewOf(QObject* viewport) const;
  // The column whose right border is within GRIP of the point of the view's viewport, in the fixed rows;
  // -1 where there is none.
  int borderAt(const QTableView& view, QPoint at) const;
  void showSizingCursor(QWidget* viewport, bool sizing);

  QTableView& table_;
  int fixedRows_;
  std::vector<QTableView*> views_;  // the table first, then the views over it
  int sizing_ = -1;                 // the column being sized
  double pressedAt_ = 0;            // [px] the press's horizontal place on the screen
  int widthAtPress_ = 0;            // [px]
};

}  // namespace velta::viewers
