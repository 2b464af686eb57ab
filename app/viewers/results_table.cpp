// Filling the results table and its CSV lines in the three row styles.
#include "results_table.h"

#include "number_format.h"
#include "viewer_text.h"

namespace velta::viewers {

RowStyle ResultsRowStyle(int RunType, int Variant, const ResultsSelection& Selection) {
  switch (RunType) {
    case 1:
    case 6:
    case 9:
    case 10:
    case 11:
    case 12:
    case 19:
    case 21:
    case 31:
    case 39:
    case 40:
    case 41:
    case 42:
      return RowStyle::TwoNameColumns;
    case 14:
      return Variant == 2 ? RowStyle::TwoNameColumns : RowStyle::OneNameColumn;
    case 3:
    case 4:
    case 23:
    case 33:
    case 34:
      return RowStyle::WithDeposition;
    case 5:
    case 7:
    case 35:
      return Selection.first == "Soil concentrations" ? RowStyle::WithDeposition : RowStyle::OneNameColumn;
    default:
      return RowStyle::OneNameColumn;
  }
}

std::string ResultsTable::gridText(int col, int row) const {
  if (row == 0) return col == 0 ? title : std::string();
  if (row == 1) return col == 0 ? captions.rowCaption : col == 1 ? captions.columnCaption : std::string();
  if (row == 2)
    return col >= 1 && col <= static_cast<int>(columnHeadings.size()) ? columnHeadings[col - 1] : "";
  const int r = row - 3;
  if (r < 0 || r >= static_cast<int>(rowHeadings.size())) return {};
  if (col == 0) return rowHeadings[r];
  return col - 1 < static_cast<int>(cells[r].size()) ? cells[r][col - 1] : std::string();
}

namespace {

// The name part of a row line, followed by ",". A heading without a part to split off still gives its
// row as many name fields as the heading line has (the second one empty), so that every value of the
// file stands under its own column heading.
std::string nameFields(RowStyle style, const std::string& heading, double value) {
  if (style == RowStyle::OneNameColumn) return heading + ",";
  if (style == RowStyle::TwoNameColumns && equalsNoCase(heading, "Total")) return heading + ", :,";
  if (style == RowStyle::WithDeposition && heading.find('(') == std::string::npos &&
      !containsNoCase(heading, "SAM ratios"))
    return heading + ", (" + format::formatPattern(value, "0.00E+00") + " Bq/m2/s),";
  std::string name = heading;
  if (!replaceFirst(name, " (", ",(")) name += ",";
  return name + ",";
}

}  // namespace

ResultsTable FillResultsTable(int RunType, int Variant, const ResultsSelection& Selection,
                              const TStringArray& ColumnHeadings, const TStringArray& RowHeadings,
                              const TTwoDimDoubleArray& Data, double Value) {
  ResultsTable table;
  table.title = BuildTableTitle(RunType, Variant, Selection, Value);
  table.captions = TableHeadingCaptions(RunType);
  table.columnHeadings = ColumnHeadings;
  table.rowHeadings = RowHeadings;
  const RowStyle style = ResultsRowStyle(RunType, Variant, Selection);
  const bool twoNames = style != RowStyle::OneNameColumn;

  table.csvLines.push_back(table.title);
  table.csvLines.push_back(table.captions.rowCaption + (twoNames ? ", ," : ",") +
                           table.captions.columnCaption);
  std::string headingLine = twoNames ? ",  " : "  ";
  for (const auto& heading : ColumnHeadings) headingLine += ", " + heading;
  table.csvLines.push_back(headingLine);

  for (std::size_t r = 0; r < RowHeadings.size(); ++r) {
    std::string line = nameFields(style, RowHeadings[r], Value);
    TStringArray rowCells;
    for (std::size_t c = 0; c < ColumnHeadings.size(); ++c) {
      const double v = c < Data.size() && r < Data[c].size() ? Data[c][r] : -1.0;
      const std::string text = ResultValueText(v);
      rowCells.push_back(text);
      line += text + ",";  // every value, the missing one too, is followed by a comma
    }
    table.cells.push_back(std::move(rowCells));
    table.csvLines.push_back(std::move(line));
  }
  return table;
}

TStringArray TimeHeadings(const TIntArray& Times) {
  TStringArray headings;
  for (int t : Times) headings.push_back(std::to_string(t));
  return headings;
}

}  // namespace velta::viewers
