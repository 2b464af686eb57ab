// The mouse on a grid's viewport as a user moves it: a hover, a drag with the left button, and the
// search for a column's border that the user scrolls to.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace velta::viewers::testing {

inline void sendMouse(QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

// The mouse moved over the widget with no button down.
inline void hoverAt(QWidget& widget, QPoint at) {
  sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

// Pressed at from, moved to to in two steps and released there; the widget that took the press gets
// every event of the drag, as it does on the screen.
inline void dragWithMouse(QWidget& widget, QPoint from, QPoint to) {
  sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Where in the table's viewport the user takes hold of the column's right border in the row: the table is
// scrolled sideways, place by place, until the border lies in view right of the first coveredLeft pixels
// (a frozen column over them) and the cursor there is the sizing cursor; nothing where no place shows it.
inline std::optional<QPoint> reachBorder(QTableView& table, int column, int row, int coveredLeft = 0) {
  QCoreApplication::processEvents();  // the table takes its new widths' scroll range when events run
  QScrollBar& scroll = *table.horizontalScrollBar();
  QWidget& viewport = *table.viewport();
  for (int place = scroll.minimum(); place <= scroll.maximum(); ++place) {
    scroll.setValue(place);
    const int border = table.columnViewportPosition(column) + table.columnWidth(column);
    const QPoint at(std::min(border, viewport.width() - 1),
                    table.rowViewportPosition(row) + table.rowHeight(row) / 2);
    if (at.x() <= coveredLeft || border - at.x() > 1) continue;
    hoverAt(viewport, at);
    if (viewport.cursor().shape() == Qt::SplitHCursor) return at;
  }
  return std::nullopt;
}

}  // namespace velta::viewers::testing
