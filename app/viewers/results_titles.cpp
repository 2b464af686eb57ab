// Title templates and heading captions of the results table.
#include "results_titles.h"

#include <map>
#include <utility>

#include "number_format.h"
#include "viewer_text.h"

namespace velta::viewers {
namespace {

const std::map<std::pair<int, int>, std::string>& templates() {
  static const std::map<std::pair<int, int>, std::string> table = {
      {{1, 1}, "%comp activity concentrations in %media %marunit"},
      {{1, 2}, "Activity concentrations in %media for all compartments %marunit"},
      {{31, 1}, "%comp activity concentrations in %media %marunit"},
      {{31, 2}, "Activity concentrations in %media for all compartments %marunit"},
      {{2, 1},
       "Activity concentrations in air (Bq/m3) for %nuc for a discharge of %disch Bq/y, release height "
       "%height m"},
      {{2, 2},
       "Deposition rates (Bq/m2/s) for %nuc for a discharge of %disch Bq/y, release height %height m"},
      {{2, 3}, "Cloud gamma dose (Sv/y) for %nuc for a discharge of %disch Bq/y, release height %height m"},
      {{3, 1}, "Activity concentrations (Bq/kg) in %food for continuous deposition rate of %dep Bq/m2/s"},
      {{4, 1},
       "Time integrated resuspended activity concentration in air (Bq s/m3) for deposition rate over one "
       "year  of "
       "%dep Bq/m2/s"},
      {{5, 1},
       "Integrated activity concentrations in soil layers (Bq d/m2) for deposition rate over one year  of "
       "%dep "
       "Bq/m2/s"},
      {{5, 2},
       "Activity concentrations in soil layers (Bq/m2) for deposition rate over one year  of %dep Bq/m2/s"},
      {{5, 3},
       "Dose rate (%organ) 1 m above the ground (%gunit/hr) for deposition rate over one year  of %dep "
       "Bq/m2/s"},
      {{5, 4},
       "Integrated dose (%organ) 1 m above the ground (%gunit) for deposition rate over one year  of %dep "
       "Bq/m2/s"},
      {{6, 1}, "Activity concentrations in river water, sediments and fish from a continuous discharge"},
      {{7, 1}, "Integrated activity concentrations in soil layers (Bq d/m2) read from file"},
      {{7, 2}, "Activity concentrations in soil layers (Bq/m2) read from file"},
      {{7, 3},
       "Dose rate (%organ) 1 m above the ground (%gunit/hr) for activity concentrations read from file"},
      {{7, 4},
       "Integrated dose (%organ) 1 m above the ground (%gunit) for activity concentrations read from file"},
      {{9, 1}, "Individual doses (microSv) due to marine discharges. Age: %age Time: %time"},
      {{10, 1}, "Collective doses (manSv) due to marine discharges. Population: %pop Truncation Time: %time"},
      {{11, 1},
       "Individual doses (microSv) due to atmospheric discharges. Age: %age Time: %time from: %stack at: "
       "%receptor"},
      {{12, 1},
       "Collective doses (manSv) due to atmospheric discharges. Population: %region Truncation Time: %time"},
      {{14, 1},
       "Activity concentrations in %media %rivunit for %nuc based on a continuous discharge rate of %disch "
       "Bq/y"},
      {{14, 2}, "Activity concentrations in %media %rivunit for all discharged nuclides"},
      {{19, 1}, "Individual doses (microSv) due to riverine discharges. Age: %age Time: %time in %section"},
      {{21, 1}, "Collective doses (manSv) due to riverine discharges. Time: %time in %section"},
      {{23, 1}, "Activity concentrations (Bq/kg) in %food for spray irrigation rate of %dep Bq/m2/s"},
      {{23, 2}, "Activity concentrations (Bq/kg) in %food for water intake rate of %dep Bq/s"},
      {{33, 1}, "Activity concentrations (Bq/kg) in %food from a deposition of %dep Bq/m2/s in year 1"},
      {{34, 1},
       "Time integrated resuspended activity concentration in air (Bq s/m3) from a deposition of %dep "
       "Bq/m2/s in "
       "year 1"},
      {{35, 1},
       "Integrated activity concentrations in soil layers (Bq d/m2) from a deposition of %dep Bq/m2/s in "
       "year 1"},
      {{35, 2}, "Activity concentrations in soil layers (Bq/m2) from a deposition of %dep Bq/m2/s in year 1"},
      {{35, 3},
       "Dose rate (%organ) 1 m above the ground (%gunit/hr) from a deposition of %dep Bq/m2/s in year 1"},
      {{35, 4},
       "Annual dose (%organ) 1 m above the ground (%gunit) from a deposition of %dep Bq/m2/s in year 1"},
      {{39, 1}, "Individual doses (microSv) due to history of marine discharges. Age: %age Time: %time"},
      {{40, 1},
       "Collective doses (manSv) due to history of marine discharges. Population: %pop Truncation Time: "
       "%time"},
      {{41, 1},
       "Individual doses (microSv) due to history of atmospheric discharges. Age: %age Time: %time from: "
       "%stack at: "
       "%receptor"},
      {{42, 1},
       "Collective doses (manSv) due to history of atmospheric discharges. Population: %region Truncation "
       "Time: "
       "%time"},
  };
  return table;
}

std::string riverUnit(const std::string& medium) {
  return medium == "Fish" || medium == "Bed sediment" || medium == "Suspended sediment" ? "(Bq/kg)"
                                                                                        : "(Bq/m3)";
}

// A medium that matches no rule gets no unit rather than the bare placeholder.
std::string marineUnit(const std::string& medium) {
  const std::string lower = toLower(medium);
  for (const char* solid :
       {"fish", "molluscs", "crustaceans", "seaweed", "suspended sediment", "seabed sediment"})
    if (lower.find(solid) != std::string::npos) return "(Bq/kg)";
  if (lower.find("seawater") != std::string::npos) return "(Bq/l)";
  return {};
}

}  // namespace

std::string TitleTemplate(int RunType, int Variant) {
  const auto found = templates().find({RunType, Variant});
  return found == templates().end() ? std::string() : found->second;
}

std::string BuildTableTitle(int RunType, int Variant, const ResultsSelection& s, double Value) {
  std::string title = TitleTemplate(RunType, Variant);
  if (RunType == 2 && s.second == "All") {
    const auto at = title.find("%nuc");
    if (at != std::string::npos) title.erase(at);
    title += "all discharged nuclides, release height " + s.stack + " m.";
  }
  const std::string value = format::formatPattern(Value, "0.00E+0");
  replaceFirst(title, "%nuc", s.second);
  replaceFirst(title, "%age", s.age);
  replaceFirst(title, "%pop", s.population);
  if (title.find("%time") != std::string::npos) {
    if (s.time.empty()) {
      const auto at = title.find("Time:");
      if (at != std::string::npos) title.erase(at, 11);  // "Time: %time"
      replaceFirst(title, "%time", "");
    } else {
      replaceFirst(title, "%time", s.time);
    }
  }
  replaceFirst(title, "%media", toLower(s.first));
  replaceFirst(title, "%food", s.first);
  replaceFirst(title, "%dep", value);
  replaceFirst(title, "%organ", s.third);
  replaceFirst(title, "%disch", value);
  replaceFirst(title, "%comp", s.second);
  replaceFirst(title, "%stack", s.stack);
  replaceFirst(title, "%receptor", s.receptor);
  replaceFirst(title, "%rivunit", riverUnit(s.first));
  replaceFirst(title, "%marunit", marineUnit(s.first));
  replaceFirst(title, "%height", s.stack);
  if (RunType == 12 || RunType == 42) replaceFirst(title, "%region", s.region);
  replaceFirst(title, "%gunit", containsNoCase(s.third, "air") ? "Gy" : "Sv");
  replaceFirst(title, "%section", s.riverSection == "All" ? "all river sections" : s.riverSection);
  return title;
}

HeadingCaptions TableHeadingCaptions(int RunType) {
  switch (RunType) {
    case 2:
      return {"Distance (m)", "Stability category"};
    case 6:
      return {"Radionuclide", "Concentration type"};
    case 9:
    case 10:
    case 11:
    case 12:
    case 19:
    case 21:
    case 39:
    case 40:
    case 41:
    case 42:
      return {"Radionuclide", "Pathway"};
    case 14:
      return {"River section", "Time (y)"};
    default:
      return {"Radionuclide", "Time (y)"};
  }
}

}  // namespace velta::viewers
