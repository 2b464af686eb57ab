// Export file texts of the viewers.
#include "export_files.h"

#include "number_format.h"
#include "viewer_text.h"

namespace velta::viewers {
namespace {
constexpr const char* CRLF = "\r\n";
}

std::string TableCsvFileText(const ExportHeader& h, const TStringArray& TableLines) {
  std::string text;
  for (const std::string& line :
       {std::string("VELTA Table CSV file"), std::string(), h.veltaLabel, h.databaseLabel, std::string(),
        "Assessment Name: " + h.name, "Description: " + h.description, "Last updated: " + h.dateText,
        std::string()})
    text += line + CRLF;
  for (std::size_t i = 0; i < TableLines.size(); ++i) {
    text += TableLines[i];
    if (i + 1 < TableLines.size()) text += CRLF;
  }
  return text;
}

std::string ChartValueText(double value) {
  const std::string digits = format::formatPattern(value, "0.00000000000000E+0000");
  return value < 0 || digits.front() == '-' ? digits : " " + digits;
}

std::string ChartCsvFileText(const ExportHeader& h, const TStringArray& TitleLines, bool ByNuclide,
                             const std::vector<ChartRow>& Rows) {
  std::string text;
  for (const std::string& line :
       {std::string("VELTA Chart CSV file"), std::string(), "Assessment Name:" + h.name,
        "Description: " + h.description, "Last updated: " + h.dateText, std::string()})
    text += line + CRLF;
  std::string unit;
  for (const auto& line : TitleLines) {
    text += line + CRLF;
    const auto from = line.find("Dose(");
    if (unit.empty() && from != std::string::npos) {
      const auto to = line.find(')', from);
      if (to != std::string::npos) unit = line.substr(from, to - from + 1);
    }
  }
  text += std::string(CRLF) + CRLF;
  text += std::string(ByNuclide ? "Radionuclide" : "Pathway") + "," + unit + CRLF;
  // The "Other" slice gathers shares too small to list; the file lists the slices it does not hide.
  for (const auto& row : Rows)
    if (row.label.rfind("Other", 0) != 0) text += csvField(row.label) + "," + ChartValueText(row.value) + CRLF;
  return text;
}

namespace {
std::string joined(const TStringArray& Cells, std::string (*field)(std::string_view)) {
  std::string line;
  for (std::size_t i = 0; i < Cells.size(); ++i) {
    if (i > 0) line += ", ";
    line += field(Cells[i]);
  }
  return line;
}
std::string asItStands(std::string_view text) {
  return std::string(text);
}
}  // namespace

std::string JoinCells(const TStringArray& Cells) {
  return joined(Cells, asItStands);
}

std::string JoinCellsAsFields(const TStringArray& Cells) {
  return joined(Cells, csvField);
}

}  // namespace velta::viewers
