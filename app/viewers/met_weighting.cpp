// Weighting plume results by the frequencies of a meteorological data file.
#include "met_weighting.h"

#include <cmath>

#include "number_format.h"
#include "results_titles.h"
#include "viewer_text.h"

namespace velta::viewers {

int SectorCount(double StartAngle) {
  if (!(StartAngle > 0)) return 0;
  return static_cast<int>(std::lround(180.0 / StartAngle));
}

std::string MetFileItem(int MetID, const std::string& Description, double StartAngle) {
  return std::to_string(MetID) + ":  " + Description + "   (" + std::to_string(SectorCount(StartAngle)) +
         " Sectors)";
}

int MetIDOfItem(const std::string& Item) {
  const auto colon = Item.find(':');
  if (colon == std::string::npos) return -1;
  const auto id = format::parseInteger(Item.substr(0, colon));
  return id ? static_cast<int>(*id) : -1;
}

double WeightedSectorValue(const TTwoDimDoubleArray& PlumeData, const TTwoDimDoubleArray& Frequencies,
                           std::size_t Row, int Sector, int Sectors) {
  double sum = 0;
  for (std::size_t c = 0; c < PlumeData.size() && c < Frequencies.size(); ++c) {
    const double value = Row < PlumeData[c].size() ? PlumeData[c][Row] : 0.0;
    const double frequency =
        Sector - 1 < static_cast<int>(Frequencies[c].size()) ? Frequencies[c][Sector - 1] : 0.0;
    sum += value * frequency;
  }
  return Sectors * sum;
}

MetWeightedTable MetCaptionRows(const std::string& Title, const std::string& SchemeItem) {
  MetWeightedTable table;
  table.rows = {{Title, ""}, {"MET Scheme : " + SchemeItem, ""}, {"Distance(m)", " Sector "}};
  return table;
}

MetWeightedTable WeightByMetData(const std::string& Title, const std::string& SchemeItem,
                                 const TStringArray& RowHeadings, const TTwoDimDoubleArray& PlumeData,
                                 const TTwoDimDoubleArray& Frequencies, int Sectors) {
  MetWeightedTable table = MetCaptionRows(Title, SchemeItem);
  if (Sectors < 1) {
    table.error = "The met data file has no sectors.";
    return table;
  }
  const std::size_t columns = static_cast<std::size_t>(Sectors) + 1;
  for (auto& row : table.rows) row.resize(columns);
  TStringArray numbers(columns);
  for (int s = 1; s <= Sectors; ++s) numbers[s] = std::to_string(s);
  table.rows.push_back(std::move(numbers));
  if (Frequencies.size() != PlumeData.size()) {
    table.error = "The met data file has " + std::to_string(Frequencies.size()) +
                  " stability categories, the plume run " + std::to_string(PlumeData.size()) + ".";
    return table;
  }
  for (std::size_t r = 0; r < RowHeadings.size(); ++r) {
    TStringArray row(columns);
    row[0] = RowHeadings[r];
    if (!RowHeadings[r].empty() && !containsNoCase(RowHeadings[r], "Bq/y"))
      for (int s = 1; s <= Sectors; ++s)
        row[s] =
            format::formatPattern(WeightedSectorValue(PlumeData, Frequencies, r, s, Sectors), "0.00E+00");
    table.rows.push_back(std::move(row));
  }
  return table;
}

std::string MetTabTitle(int Variant, const std::string& Nuclide, const std::string& Height,
                        double Discharge) {
  ResultsSelection selection;
  selection.second = Nuclide;
  selection.stack = Height;
  return BuildTableTitle(2, Variant, selection, Discharge);
}

}  // namespace velta::viewers
