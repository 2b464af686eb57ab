// The first column of a table kept in view while the table scrolls sideways.
#pragma once

#include <QObject>

class QTableView;

namespace velta::viewers {

// A second view over the table's left edge shows the first column of the same model and scrolls up and
// down with the table; the table's own first column slides underneath it. Owned by the table.
class FrozenFirstColumn : public QObject {
 public:
  explicit FrozenFirstColumn(QTableView& table);
  QTableView* view() const { return frozen_; }
  // Takes the table's widths, row heights and hidden rows again, after rows are hidden or shown (the
  // table tells of neither).
  void sync();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool tableAlive() const;
  void place();  // over the table's viewport, as wide as its first column
  // The hidden headers are never drawn: without updates a row's new height or a column hidden is only
  // recorded, instead of each of the table's rows and columns making the header find every place anew.
  // The view turns its row header's updates on again whenever it lays its items out, so they are turned
  // off before each change.
  void holdHeaders();
  QTableView& table_;
  QTableView* frozen_;
};

}  // namespace velta::viewers
