// The results grid over its table model.
#include "results_grid.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QFont>
#include <QHeaderView>

#include "viewer_widgets.h"

namespace velta::viewers {

// The cells of a results table, or of a message, as the grid draws them.
class ResultsGridModel : public QAbstractTableModel {
 public:
  explicit ResultsGridModel(QObject* parent) : QAbstractTableModel(parent) {}

  void show(std::shared_ptr<const ResultsTable> table, const QFont& font) {
    beginResetModel();
    table_ = std::move(table);
    message_.clear();
    bold_ = font;
    bold_.setBold(true);
    title_ = bold_;
    title_.setPointSize(10);
    const int rows = table_->gridRowCount();
    detriment_ = rows >= 6 && table_->gridText(0, rows - 3) == "HEALTH DETRIMENT";
    endResetModel();
  }
  void show(const QString& message) {
    beginResetModel();
    table_.reset();
    message_ = message;
    endResetModel();
  }
  const ResultsTable* table() const { return table_.get(); }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : table_ ? table_->gridRowCount() : 1;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : table_ ? table_->gridColumnCount() : 1;
  }
  Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsSelectable | Qt::ItemIsEnabled; }

  QVariant data(const QModelIndex& index, int role) const override {
    const int r = index.row(), c = index.column();
    if (!table_) return role == Qt::DisplayRole && r == 0 && c == 0 ? QVariant(message_) : QVariant();
    const bool heading = r <= 2 || c == 0;
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return qs(table_->gridText(c, r));
      case Qt::FontRole:
        if (r == 0 && c == 0) return title_;
        return heading ? QVariant(bold_) : QVariant();
      case Qt::ForegroundRole:
        if (detriment_ && r >= table_->gridRowCount() - 3) return QBrush(Qt::red);
        return heading ? QVariant(QBrush(Qt::blue)) : QVariant();
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
      default:
        return {};
    }
  }

 private:
  std::shared_ptr<const ResultsTable> table_;
  QString message_;
  QFont bold_, title_;
  bool detriment_ = false;
};

ResultsGrid::ResultsGrid() : model_(new ResultsGridModel(this)) {
  setModel(model_);
}

void ResultsGrid::showTable(std::shared_ptr<const ResultsTable> table) {
  model_->show(std::move(table), font());
}

void ResultsGrid::showMessage(const QString& text) {
  model_->show(text);
}

const ResultsTable* ResultsGrid::table() const {
  return model_->table();
}

int ResultsGrid::rowCount() const {
  return model_->rowCount();
}

int ResultsGrid::columnCount() const {
  return model_->columnCount();
}

QString ResultsGrid::text(int row, int column) const {
  return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

void ResultsGrid::fitRowsToContents() {
  const ResultsTable* shown = table();
  if (shown == nullptr) return;
  const int rows = rowCount();
  // Only a heading can hold a line end: the values are numbers, and the title and caption rows (0 and 1)
  // are sized by the viewer itself.
  const auto manyLines = [&](int row) {
    if (row >= 3) return shown->gridText(0, row).find('\n') != std::string::npos;
    for (const auto& heading : shown->columnHeadings)
      if (heading.find('\n') != std::string::npos) return true;
    return false;
  };
  int oneLine = -1;
  for (int row = 2; row < rows && oneLine < 0; ++row)
    if (!manyLines(row)) oneLine = sizeHintForRow(row);
  if (oneLine >= 0) verticalHeader()->setDefaultSectionSize(oneLine);
  for (int row = 2; row < rows; ++row)
    if (manyLines(row)) resizeRowToContents(row);
}

QString GridText(const QTableView& grid) {
  const QAbstractItemModel* model = grid.model();
  QString text;
  for (int r = 0; r < model->rowCount(); ++r) {
    if (r > 0) text += '\r';
    for (int c = 0; c < model->columnCount(); ++c) {
      if (c > 0) text += '\t';
      text += model->index(r, c).data(Qt::DisplayRole).toString();
    }
  }
  return text;
}

}  // namespace velta::viewers
