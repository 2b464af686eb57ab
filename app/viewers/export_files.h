// Texts of the viewers' export files: the table CSV file (results table, meteorological table, input
// table) and the chart CSV file. Lines end with CR LF.
#pragma once

#include <string>
#include <vector>

#include "velta_types.h"

namespace velta::viewers {

// What heads every export: the run and the two version labels as the viewer shows them.
struct ExportHeader {
  std::string veltaLabel;     // "VELTA version: " and the run's program version
  std::string databaseLabel;  // "Database version: ", the version and its description
  std::string name;
  std::string description;
  std::string dateText;  // "dd/mm/yyyy hh:mm"
};

// "VELTA Table CSV file", the header lines, an empty line, then the table lines as given (the last
// one without a line end).
std::string TableCsvFileText(const ExportHeader& Header, const TStringArray& TableLines);

// One chart slice as exported.
struct ChartRow {
  std::string label;
  double value = 0;
};
// "VELTA Chart CSV file", the header lines, the six title lines, two empty lines, the heading line
// ("Radionuclide" or "Pathway", "," and the dose unit found in the title), then one line per slice with
// the value in the fixed 23-character scientific form.
std::string ChartCsvFileText(const ExportHeader& Header, const TStringArray& TitleLines, bool ByNuclide,
                             const std::vector<ChartRow>& Rows);

// " d.ddddddddddddddE+dddd" (a blank or minus sign first): 23 characters.
std::string ChartValueText(double value);

// The input viewer's lines: every cell of a row, from column 0 to the last, joined by ", " as it
// stands.
std::string JoinCells(const TStringArray& Cells);
// The met table's lines: every cell of a row joined by ", ", a cell holding a comma quoted, so that each
// line has one field per grid column (the plume title in its first cell always holds a comma).
std::string JoinCellsAsFields(const TStringArray& Cells);

}  // namespace velta::viewers
