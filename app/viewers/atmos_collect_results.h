// The selection behind the second selector of an atmospheric collective assessment (types 12 and 42):
// the first pass of the plume by distance band, or global circulation by region. It fills the list,
// remembers the band and the region the user chose so that switching between the two keeps both, and
// builds the population caption that the title and the chart quote.
#pragma once

#include <string>

#include "results_table_builders.h"
#include "viewer_data.h"

namespace velta::viewers {

// The first selector's two items.
inline constexpr const char* FIRST_PASS_ONLY = "First pass only";
inline constexpr const char* GLOBAL_CIRCULATION_ONLY = "Global circulation only";
// The last distance band item: the sum over all bands.
inline constexpr const char* TOTAL_BAND = "Total";

enum class TAtmosCollectPathTypes { FirstPass, Global };

class TAtmosCollectResults {
 public:
  // Paths is the first selector's text: "Global circulation only" shows regions, anything else bands.
  TAtmosCollectResults(int AssessID, const std::string& GridName, const std::string& Paths);

  // The distance bands of the assessment's population grid ("%.0f m", then "Total"), with the
  // remembered band chosen (the first item when none is remembered yet, which is then remembered).
  SelectorContents SetupFirst(ViewerData& data);
  // The regions of the atmospheric environment, with the remembered region chosen likewise.
  SelectorContents SetupGlobal(ViewerData& data);
  // The pathway breakdown of the chart is offered for distance bands only.
  bool PathwayChartEnabled() const { return Selected == TAtmosCollectPathTypes::FirstPass; }

  // Remembers the chosen item and builds the population caption.
  void SetPopulation(const std::string& PopData);
  const std::string& GetPopulation() const { return Population; }
  const std::string& Distance() const { return AtmosColSelectedDist; }

  int Assessment;
  std::string Population;
  std::string Grid;
  std::string AtmosColSelectedDist;    // "%.0f m" item or "Total"; empty until chosen
  std::string AtmosColSelectedRegion;  // empty until chosen
  TAtmosCollectPathTypes Selected = TAtmosCollectPathTypes::FirstPass;
  TDoubleArray Distances;  // ring distances of the population grid [m], ascending
};

// The distance a band item stands for [m] ("1000 m" gives 1000), -1 for "Total" or a text that is not
// a band.
double BandDistanceOfItem(const std::string& Item);

}  // namespace velta::viewers
