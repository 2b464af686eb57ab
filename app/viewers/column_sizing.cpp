// Dragging a column's border in a grid's fixed rows.
#include "column_sizing.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>
#include <cstdlib>

namespace velta::viewers {

ColumnSizing::ColumnSizing(QTableView& table, int fixedRows, std::initializer_list<QTableView*> overlays)
    : QObject(&table), table_(table), fixedRows_(fixedRows) {
  views_.push_back(&table);
  views_.insert(views_.end(), overlays.begin(), overlays.end());
  for (QTableView* view : views_) {
    view->viewport()->setMouseTracking(true);  // the cursor changes over a border before any press
    view->viewport()->installEventFilter(this);
  }
  // Scrolled by whole columns, a column wider than the view would show its right border at no place,
  // and columns scrolled under a frozen first column would be passed by in steps of their widths.
  table.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table.installEventFilter(this);  // shown
  connect(table.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
    if (column == 0 && !keeping_) givenBack_ = 0;  // a width given anew
  });
}

void ColumnSizing::keepInView() {
  // A hidden view has no size of its own yet: its widths are kept in view when it is shown.
  if (!frozen() || !table_.isVisible() || table_.model() == nullptr || table_.model()->columnCount() == 0)
    return;
  const int width = table_.columnWidth(0);
  const int wanted = std::max(width, givenBack_);
  const int shown = std::min(wanted, widestShown(0));
  givenBack_ = shown < wanted ? wanted : 0;
  if (shown == width) return;
  const QScopedValueRollback<bool> keeping(keeping_, true);
  table_.setColumnWidth(0, shown);
}

int ColumnSizing::widestShown(int column) const {
  const int view = table_.viewport()->width();
  const int least = table_.horizontalHeader()->minimumSectionSize();
  if (!frozen()) return std::max(least, view);
  if (column > 0) return std::max(least, view - table_.columnWidth(0));
  int widestOther = 0;
  for (int c = 1; c < table_.model()->columnCount(); ++c)
    if (!table_.isColumnHidden(c)) widestOther = std::max(widestOther, table_.columnWidth(c));
  return std::max(least, view - std::min(widestOther, view / 2));
}

QTableView* ColumnSizing::viewOf(QObject* viewport) const {
  for (QTableView* view : views_)
    if (view->viewport() == viewport) return view;
  return nullptr;
}

int ColumnSizing::borderAt(const QTableView& view, QPoint at) const {
  // The fixed rows end at the bottom of the lowest of them shown (a hidden title row takes no room); once
  // scrolled away they hold no border.
  int fixedBottom = 0;
  const int rows = std::min(fixedRows_, view.model() ? view.model()->rowCount() : 0);
  for (int row = 0; row < rows; ++row)
    if (!view.isRowHidden(row))
      fixedBottom = std::max(fixedBottom, view.rowViewportPosition(row) + view.rowHeight(row));
  if (at.y() < 0 || at.y() >= fixedBottom) return -1;
  // A border within GRIP belongs to a column that covers a point within GRIP.
  int nearest = -1, distance = GRIP + 1;
  for (const int x : {at.x() - GRIP, at.x(), at.x() + GRIP}) {
    const int column = view.columnAt(x);
    if (column < 0) continue;
    const int right = view.columnViewportPosition(column) + view.columnWidth(column);
    if (std::abs(at.x() - right) < distance) {
      distance = std::abs(at.x() - right);
      nearest = column;
    }
  }
  return nearest;
}

void ColumnSizing::showSizingCursor(QWidget* viewport, bool sizing) {
  if (sizing)
    viewport->setCursor(Qt::SplitHCursor);
  else if (viewport->testAttribute(Qt::WA_SetCursor))
    viewport->unsetCursor();
}

bool ColumnSizing::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if ((watched == &table_ && type == QEvent::Show) ||
      (watched == table_.viewport() && type == QEvent::Resize))
    keepInView();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return QObject::eventFilter(watched, event);
  return sizeMouse(watched, event) || QObject::eventFilter(watched, event);
}

bool ColumnSizing::sizeMouse(QObject* watched, QEvent* event) {
  const auto type = event->type();
  QTableView* view = viewOf(watched);
  if (view == nullptr) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint at = mouse->position().toPoint();

  if (sizing_ >= 0) {  // every event of the drag is the sizing's
    if (type == QEvent::MouseMove) {
      const int moved = static_cast<int>(mouse->globalPosition().x() - pressedAt_);
      table_.setColumnWidth(
          sizing_,
          std::clamp(widthAtPress_ + moved, table_.horizontalHeader()->minimumSectionSize(), widestAtPress_));
    } else if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
      sizing_ = -1;
      showSizingCursor(view->viewport(), borderAt(*view, at) >= 0);
    }
    return true;
  }
  const int border = borderAt(*view, at);
  if (type == QEvent::MouseMove && mouse->buttons() == Qt::NoButton) {
    showSizingCursor(view->viewport(), border >= 0);
    return false;
  }
  if (border < 0 || mouse->button() != Qt::LeftButton) return false;
  if (type == QEvent::MouseButtonPress) {
    sizing_ = border;
    pressedAt_ = mouse->globalPosition().x();
    widthAtPress_ = table_.columnWidth(border);
    widestAtPress_ = widestShown(border);
  }
  return true;  // a press or double click on a border selects nothing
}

}  // namespace velta::viewers
