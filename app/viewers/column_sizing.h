// Column sizing of a grid without a header: the user drags a column's right border in the grid's fixed
// rows to widen or narrow the column, within what the view can show.
#pragma once

#include <QObject>
#include <QPoint>
#include <initializer_list>
#include <vector>

class QMouseEvent;
class QTableView;
class QWidget;

namespace velta::viewers {

// Watches the table's viewport, and those of views laid over its left edge that show its first column
// (a frozen first column): a press within GRIP pixels of a column's right border in one of the fixed rows
// begins sizing that column of the table instead of selecting a row; moving sets its width, never below
// the narrowest the table's columns may be nor beyond what the view can show, and releasing ends it. Over
// such a border the cursor is the sizing cursor. Presses anywhere else reach the views as before.
//
// What the view can show: a column no wider than the view; with a frozen first column, that column
// leaves room beside it for the widest other column (up to half the view), and another column no wider
// than the room the frozen one leaves. The table scrolls sideways by pixels, so that every border can be
// brought into the view; when the view grows smaller the frozen first column narrows with it, and gets
// back the width it had as the view grows again, until a width is given to it anew. Owned by the table.
class ColumnSizing : public QObject {
 public:
  static constexpr int GRIP = 3;  // [px] either side of a border

  ColumnSizing(QTableView& table, int fixedRows, std::initializer_list<QTableView*> overlays = {});
  // Narrows a frozen first column that leaves no room for the others in the view as it is now, after
  // the table's widths were fitted to a new table.
  void keepInView();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool frozen() const { return views_.size() > 1; }
  // The view whose viewport is watched, or nullptr.
  QTableView* viewOf(QObject* viewport) const;
  // The column whose right border is within GRIP of the point of the view's viewport, in the fixed rows;
  // -1 where there is none.
  int borderAt(const QTableView& view, QPoint at) const;
  // [px] the widest the column may be shown.
  int widestShown(int column) const;
  void showSizingCursor(QWidget* viewport, bool sizing);
  bool sizeMouse(QObject* watched, QEvent* event);

  QTableView& table_;
  int fixedRows_;
  std::vector<QTableView*> views_;  // the table first, then the views over it
  int sizing_ = -1;                 // the column being sized
  double pressedAt_ = 0;            // [px] the press's horizontal place on the screen
  int widthAtPress_ = 0;            // [px]
  int widestAtPress_ = 0;           // [px] the widest the column may be shown
  int givenBack_ = 0;               // [px] the frozen first column's width before the view narrowed it
  bool keeping_ = false;            // while the column is narrowed or widened for the view
};

}  // namespace velta::viewers
