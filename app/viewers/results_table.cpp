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
  return col > 0 ? cellText(static_cast<std::size_t>(r), static_cast<std::size_t>(col - 1)) : std::string();
}

std::string ResultsTable::cellText(std::size_t row, std::size_t column) const {
  if (column >= columnHeadings.size()) return {};
  return ResultValueText(column < data.size() && row < data[column].size() ? data[column][row] : -1.0);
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

TStringArray ResultsTable::csvLines() const {
  const bool twoNames = style != RowStyle::OneNameColumn;
  TStringArray lines;
  lines.reserve(rowHeadings.size() + 3);
  lines.push_back(title);
  lines.push_back(captions.rowCaption + (twoNames ? ", ," : ",") + captions.columnCaption);
  std::string headingLine = twoNames ? ",  " : "  ";
  for (const auto& heading : columnHeadings) headingLine += ", " + heading;
  lines.push_back(std::move(headingLine));
  for (std::size_t r = 0; r < rowHeadings.size(); ++r) {
    std::string line = nameFields(style, rowHeadings[r], value);
    // every value, the missing one too, is followed by a comma
    for (std::size_t c = 0; c < columnHeadings.size(); ++c) line += cellText(r, c) + ",";
    lines.push_back(std::move(line));
  }
  return lines;
}

ResultsTable FillResultsTable(int RunType, int Variant, const ResultsSelection& Selection,
                              TStringArray ColumnHeadings, TStringArray RowHeadings, TTwoDimDoubleArray Data,
                              double Value) {
  ResultsTable table;
  table.title = BuildTableTitle(RunType, Variant, Selection, Value);
  table.captions = TableHeadingCaptions(RunType);
  table.columnHeadings = std::move(ColumnHeadings);
  table.rowHeadings = std::move(RowHeadings);
  table.data = std::move(Data);
  table.style = ResultsRowStyle(RunType, Variant, Selection);
  table.value = Value;
  return table;
}

TStringArray TimeHeadings(const TIntArray& Times) {
  TStringArray headings;
  for (int t : Times) headings.push_back(std::to_string(t));
  return headings;
}

}  // namespace velta::viewers
