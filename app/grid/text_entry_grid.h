// A grid of labels beside the cells that take the user's text (a name and a description): Tab and
// Shift+Tab move between the cells that take text only, wrapping round as a grid's Tab does, and a key
// typed while a label is current goes into the cell of its row that takes text. A label never receives
// typing that it would drop without a word.
#pragma once

#include <QTableWidget>

namespace velta {

class TextEntryGrid : public QTableWidget {
 public:
  TextEntryGrid(int rows, int columns, QWidget* parent);

  // True when the cell at index can be edited: a label cell cannot.
  bool takesText(const QModelIndex& index) const;

 protected:
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The next (or previous) cell after from, in reading order and round from the end, that takes text;
  // invalid when no cell does.
  QModelIndex textCellAfter(const QModelIndex& from, bool forwards) const;
};

}  // namespace velta
