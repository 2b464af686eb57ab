// The pie chart of a dose breakdown: slices by radionuclide or by pathway, the "Other" slice of small
// shares, and the chart's title lines.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "velta_types.h"

namespace velta::viewers {

struct PieSlice {
  std::string label;
  double value = 0;  // dose [microSv] or [manSv]
};

struct PieChartData {
  double total = 0;              // bottom-right value of the table
  std::vector<PieSlice> slices;  // largest first, "Other" last when present
  bool hasOther = false;
};

// Data is [column][row], pathways as columns and radionuclides as rows, each with a last total column
// and row. By nuclide: the last column of every row but the last; by pathway: the last row of every
// column but the last. A value below 1 % of the total goes into "Other"; a value not above 0 is left out.
PieChartData BuildPieSlices(const TTwoDimDoubleArray& Data, const TStringArray& RowHeadings,
                            const TStringArray& ColumnHeadings, bool ByNuclide);

// What the chart title says about the run and the selection.
struct ChartTitleInputs {
  std::string veltaLabel, databaseLabel;
  bool byNuclide = true;
  bool siteShown = false;
  std::string site;
  std::string assessmentType;  // environment label ("Atmosphere", "Marine", "River")
  std::string doseType;        // dose-type label
  std::string population, regionText, age, receptor, stack, riverSection, time;
  bool atmosphericCollective = false;  // types 12 and 42 add the region to the population
};

// The six title lines.
TStringArray ChartTitleLines(const ChartTitleInputs& Inputs, double Total);

// Title lines as shown in a chart MaxWidth wide: a line wider than that is broken before one of its
// "   " field separators, or between words when it has none, as often as needed; Width measures a text in
// the same unit. A field wider than MaxWidth on its own stays whole.
TStringArray FitTitleLines(const TStringArray& Lines, const std::function<double(const std::string&)>& Width,
                           double MaxWidth);

// The foot note when there is an "Other" slice.
std::string ChartFootNote(bool ByNuclide);

}  // namespace velta::viewers
