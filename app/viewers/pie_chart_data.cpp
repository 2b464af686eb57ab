// Pie slices and chart title lines.
#include "pie_chart_data.h"

#include <algorithm>

#include "number_format.h"
#include "run_identification.h"

namespace velta::viewers {

PieChartData BuildPieSlices(const TTwoDimDoubleArray& Data, const TStringArray& RowHeadings,
                            const TStringArray& ColumnHeadings, bool ByNuclide) {
  PieChartData chart;
  if (Data.empty() || Data.back().empty()) return chart;
  const std::size_t lastCol = Data.size() - 1;
  const std::size_t lastRow = Data.back().size() - 1;
  chart.total = Data[lastCol][lastRow];
  if (chart.total <= 0) return chart;
  const auto valueAt = [&](std::size_t c, std::size_t r) { return r < Data[c].size() ? Data[c][r] : 0.0; };
  double other = 0;
  const std::size_t count = ByNuclide ? lastRow : lastCol;
  for (std::size_t i = 0; i < count; ++i) {
    const double v = ByNuclide ? valueAt(lastCol, i) : valueAt(i, lastRow);
    if (v <= 0) continue;
    if (v / chart.total * 100.0 >= 1.0) {
      const TStringArray& labels = ByNuclide ? RowHeadings : ColumnHeadings;
      chart.slices.push_back({i < labels.size() ? labels[i] : std::string(), v});
    } else {
      other += v;
    }
  }
  std::stable_sort(chart.slices.begin(), chart.slices.end(),
                   [](const PieSlice& a, const PieSlice& b) { return a.value > b.value; });
  if (other > 0) {
    chart.slices.push_back({"Other", other});
    chart.hasOther = true;
  }
  return chart;
}

TStringArray ChartTitleLines(const ChartTitleInputs& in, double Total) {
  const bool individual = IsIndividualAssessment(in.doseType);
  std::string third;
  if (in.siteShown) third = "Site: " + in.site;
  third += "   Discharge: " + in.assessmentType + "   Dose Type: " + in.doseType;
  if (individual) {
    third += "   Age Group: " + in.age;
  } else {
    third += "   Population: " + in.population;
    if (in.atmosphericCollective) third += " " + in.regionText;
  }
  std::string fourth;
  if (individual && in.assessmentType == "Atmosphere")
    fourth = "Receptor Point: " + in.receptor + "   Stack: " + in.stack;
  if (individual && in.assessmentType == "River") fourth = "River Section: " + in.riverSection;
  fourth += "   Integration Time: " + in.time;
  fourth += (individual ? "   Total Dose(microSv): " : "   Total Dose(manSv): ") +
            format::formatPattern(Total, "0.00E+00");
  return {in.veltaLabel + ", " + in.databaseLabel,
          in.byNuclide ? "Radionuclide Breakdown" : "Pathway Breakdown",
          third,
          fourth,
          "",
          ""};
}

namespace {

// Where a line too wide is best broken: before the last Separator whose head still fits, else before the
// first one; npos when it has none (after its first character).
std::size_t BreakBefore(const std::string& line, const std::string& Separator,
                        const std::function<double(const std::string&)>& Width, double MaxWidth) {
  std::size_t cut = std::string::npos;
  for (std::size_t at = line.find(Separator, 1); at != std::string::npos; at = line.find(Separator, at + 1)) {
    if (Width(line.substr(0, at)) > MaxWidth) return cut != std::string::npos ? cut : at;
    cut = at;
  }
  return cut;
}

}  // namespace

TStringArray FitTitleLines(const TStringArray& Lines, const std::function<double(const std::string&)>& Width,
                           double MaxWidth) {
  static const std::string SEPARATOR = "   ";
  TStringArray shown;
  for (const std::string& line : Lines) {
    const bool fields = line.find(SEPARATOR, 1) != std::string::npos;
    std::string rest = line;
    while (Width(rest) > MaxWidth) {
      if (fields) {
        std::size_t cut = BreakBefore(rest, SEPARATOR, Width, MaxWidth);
        if (cut == std::string::npos) break;
        // Runs of blanks inside a field ("Population:  World") are not separators to break at.
        while (cut + SEPARATOR.size() < rest.size() && rest[cut + SEPARATOR.size()] == ' ') ++cut;
        shown.push_back(rest.substr(0, cut));
        rest = rest.substr(cut);
      } else {
        // Plain text (the foot note, the version line): broken between words, the blank dropped.
        const std::size_t cut = BreakBefore(rest, " ", Width, MaxWidth);
        if (cut == std::string::npos) break;
        shown.push_back(rest.substr(0, cut));
        rest = rest.substr(cut + 1);
      }
    }
    shown.push_back(rest);
  }
  return shown;
}

std::string ChartFootNote(bool ByNuclide) {
  return ByNuclide ? "Nuclides that each contribute <1% of total dose are included in 'Other' Category"
                   : "Pathways that each contribute <1% of total dose are included in 'Other' Category";
}

}  // namespace velta::viewers
