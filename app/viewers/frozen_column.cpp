// The frozen first column of a table.
#include "frozen_column.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace velta::viewers {

FrozenFirstColumn::FrozenFirstColumn(QTableView& table) : QObject(&table), table_(table) {
  frozen_ = new QTableView(&table);
  frozen_->setObjectName(QStringLiteral("frozenFirstColumn"));
  frozen_->setModel(table.model());
  frozen_->setSelectionModel(table.selectionModel());
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen_->setSelectionBehavior(table.selectionBehavior());
  frozen_->setShowGrid(table.showGrid());
  frozen_->setWordWrap(table.wordWrap());
  frozen_->setFrameShape(QFrame::NoFrame);
  frozen_->horizontalHeader()->hide();
  frozen_->verticalHeader()->hide();
  holdHeaders();
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollMode(table.verticalScrollMode());
  table.viewport()->stackUnder(frozen_);

  connect(table.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
    if (column != 0 || !tableAlive()) return;
    frozen_->setColumnWidth(0, width);
    place();
  });
  connect(table.verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
    if (!tableAlive()) return;
    holdHeaders();
    frozen_->setRowHidden(row, table_.isRowHidden(row));
    frozen_->setRowHeight(row, height);
  });
  connect(table.verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, table.verticalScrollBar(),
          &QAbstractSlider::setValue);
  QAbstractItemModel* model = table.model();
  for (auto signal : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::rowsInserted})
    connect(model, signal, this, [this] { sync(); });
  connect(model, &QAbstractItemModel::modelReset, this, [this] { sync(); });
  table.installEventFilter(this);
  sync();
}

bool FrozenFirstColumn::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &table_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) place();
  return QObject::eventFilter(watched, event);
}

bool FrozenFirstColumn::tableAlive() const {
  // While the table is destroyed, its model and headers go as its children and report a reset on the way:
  // by then the object is a table no longer and must not be asked for widths.
  return qobject_cast<const QTableView*>(&table_) != nullptr;
}

void FrozenFirstColumn::holdHeaders() {
  for (QHeaderView* header : {frozen_->horizontalHeader(), frozen_->verticalHeader()})
    if (header->updatesEnabled()) header->setUpdatesEnabled(false);
}

void FrozenFirstColumn::sync() {
  if (!tableAlive()) return;
  holdHeaders();
  const QAbstractItemModel* model = table_.model();
  for (int column = 1; column < model->columnCount(); ++column) frozen_->setColumnHidden(column, true);
  frozen_->setColumnHidden(0, false);
  frozen_->setColumnWidth(0, table_.columnWidth(0));
  for (int row = 0; row < model->rowCount(); ++row) {
    frozen_->setRowHidden(row, table_.isRowHidden(row));  // a title row read above the table
    frozen_->setRowHeight(row, table_.rowHeight(row));
  }
  place();
}

void FrozenFirstColumn::place() {
  if (!tableAlive()) return;
  const int frame = table_.frameWidth();
  const int left = frame + (table_.verticalHeader()->isVisible() ? table_.verticalHeader()->width() : 0);
  const int top = frame + (table_.horizontalHeader()->isVisible() ? table_.horizontalHeader()->height() : 0);
  frozen_->setGeometry(left, top, table_.columnWidth(0), table_.viewport()->height());
}

}  // namespace velta::viewers
