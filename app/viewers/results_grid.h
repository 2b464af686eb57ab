// The results viewer's grid: a view of one results table whose cells are read from the table as they are
// drawn, not held as an object each, so that a table of hundreds of thousands of rows or columns takes
// little more memory than its numbers and shows at once; or, in the table's place, one cell that says why
// there is none.
#pragma once

#include <QString>
#include <QTableView>
#include <memory>

#include "results_table.h"

namespace velta::viewers {

class ResultsGridModel;

class ResultsGrid : public QTableView {
 public:
  ResultsGrid();
  // The table: its title cell in the 10-point title font; the caption and heading rows and the first
  // column bold and blue; under a third row from the bottom reading "HEALTH DETRIMENT" the last three rows
  // red; every cell at the top left of its place.
  void showTable(std::shared_ptr<const ResultsTable> table);
  // One cell holding the text.
  void showMessage(const QString& text);
  // The table shown; nullptr while a message stands in its place.
  const ResultsTable* table() const;

  int rowCount() const;
  int columnCount() const;
  QString text(int row, int column) const;
  // The rows of the table from the heading row on as high as their contents: a row with a line end in its
  // heading as its lines, every other row as a row of one line, measured once instead of each row's cells
  // being laid out in turn.
  void fitRowsToContents();

 private:
  ResultsGridModel* model_;
};

// The grid's text, tabs between cells and a CR between rows, as Ctrl+C copies it.
QString GridText(const QTableView& grid);

}  // namespace velta::viewers
