// The results table built from a reader's outputs: the title, caption rows, headings and cells shown
// in the viewer's grid, and the same table as CSV lines.
#pragma once

#include <string>
#include <vector>

#include "results_titles.h"
#include "velta_types.h"

namespace velta::viewers {

enum class RowStyle { TwoNameColumns, WithDeposition, OneNameColumn };

// How the rows of a run type are written (two name columns, name with deposition, one name column).
RowStyle ResultsRowStyle(int RunType, int Variant, const ResultsSelection& Selection);

// Grid layout: row 0 the title, row 1 the captions, row 2 the column headings from column 1, rows 3…
// the row headings in column 0 and the values. The values stay numbers: a cell's text and the CSV lines
// are written when asked for, so that a table of many rows or columns holds little more than its numbers.
struct ResultsTable {
  std::string title;
  HeadingCaptions captions;
  TStringArray columnHeadings;
  TStringArray rowHeadings;
  TTwoDimDoubleArray data;  // [column][row]; a missing column or row entry counts as the missing value
  RowStyle style = RowStyle::OneNameColumn;  // how a row's names are written in its CSV line
  double value = 0;                          // the deposition rate or discharge that the title quotes

  int gridRowCount() const { return static_cast<int>(rowHeadings.size()) + 3; }
  int gridColumnCount() const { return static_cast<int>(columnHeadings.size()) + 1; }
  // Text of grid cell (col, row) in the layout above; a missing value is an empty cell.
  std::string gridText(int col, int row) const;
  // The text of the value of a row and a column (both from 0), empty for the missing value.
  std::string cellText(std::size_t row, std::size_t column) const;
  // The title, the caption line, the heading line and one line per row.
  TStringArray csvLines() const;
};

// Data is indexed [column][row]; a missing column or row entry counts as the missing value. Value is
// the deposition rate or discharge that the title quotes.
ResultsTable FillResultsTable(int RunType, int Variant, const ResultsSelection& Selection,
                              TStringArray ColumnHeadings, TStringArray RowHeadings, TTwoDimDoubleArray Data,
                              double Value);

// Output times as whole-number column headings.
TStringArray TimeHeadings(const TIntArray& Times);

}  // namespace velta::viewers
