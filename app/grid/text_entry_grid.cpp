// The grid whose Tab skips its labels.
#include "text_entry_grid.h"

#include <QKeyEvent>

namespace velta {

TextEntryGrid::TextEntryGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {}

bool TextEntryGrid::takesText(const QModelIndex& index) const {
  if (!index.isValid() || editTriggers() == NoEditTriggers) return false;
  if (isRowHidden(index.row()) || isColumnHidden(index.column())) return false;
  const Qt::ItemFlags flags = index.flags();
  return flags.testFlag(Qt::ItemIsEnabled) && flags.testFlag(Qt::ItemIsEditable);
}

QModelIndex TextEntryGrid::textCellAfter(const QModelIndex& from, bool forwards) const {
  const int columns = columnCount();
  const int cells = rowCount() * columns;
  if (cells == 0) return {};
  // Without a current cell the first (or last) cell is the first one looked at.
  const int start = from.isValid() ? from.row() * columns + from.column() : (forwards ? cells - 1 : 0);
  for (int step = 1; step <= cells; ++step) {
    const int cell = ((start + (forwards ? step : -step)) % cells + cells) % cells;
    const QModelIndex index = model()->index(cell / columns, cell % columns);
    if (takesText(index)) return index;
  }
  return {};
}

QModelIndex TextEntryGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  if (cursorAction == MoveNext || cursorAction == MovePrevious) {
    const QModelIndex next = textCellAfter(currentIndex(), cursorAction == MoveNext);
    if (next.isValid()) return next;
  }
  return QTableWidget::moveCursor(cursorAction, modifiers);
}

void TextEntryGrid::keyPressEvent(QKeyEvent* event) {
  const QModelIndex current = currentIndex();
  const bool typed = !event->text().isEmpty() && event->text().front().isPrint() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (typed && current.isValid() && !takesText(current)) {
    // The text belongs to what the label names: the cell of its row that takes text, else the next one.
    QModelIndex target;
    for (int column = 0; column < columnCount() && !target.isValid(); ++column) {
      const QModelIndex cell = model()->index(current.row(), column);
      if (takesText(cell)) target = cell;
    }
    if (!target.isValid()) target = textCellAfter(current, true);
    if (target.isValid()) {
      setCurrentIndex(target);
      if (edit(target, AnyKeyPressed, event)) return;
    }
  }
  QTableWidget::keyPressEvent(event);
}

}  // namespace velta
