// Distance bands and regions of an atmospheric collective assessment's results.
#include "atmos_collect_results.h"

#include <algorithm>
#include <cmath>

#include "number_format.h"

namespace velta::viewers {
namespace {

std::string bandItem(double distance) {
  return format::formatFixed(distance, 0) + " m";
}

// The list with the remembered item chosen; with nothing remembered the first item is chosen and
// remembered. A remembered item the list no longer holds leaves the list without a choice.
void chooseRemembered(SelectorContents& list, std::string& remembered) {
  if (remembered.empty() && !list.items.empty()) remembered = list.items.front();
  list.chosen = remembered;
}

}  // namespace

TAtmosCollectResults::TAtmosCollectResults(int AssessID, const std::string& GridName, const std::string& Paths)
    : Assessment(AssessID), Grid(GridName) {
  if (Paths == GLOBAL_CIRCULATION_ONLY) Selected = TAtmosCollectPathTypes::Global;
}

SelectorContents TAtmosCollectResults::SetupFirst(ViewerData& data) {
  Selected = TAtmosCollectPathTypes::FirstPass;
  SelectorContents bands;
  bands.caption = " Select distance band ";
  Distances.clear();
  bands.ok = data.GetGridDistances(Assessment, Distances);
  std::sort(Distances.begin(), Distances.end());
  for (double d : Distances) bands.items.push_back(bandItem(d));
  bands.items.push_back(TOTAL_BAND);
  chooseRemembered(bands, AtmosColSelectedDist);
  return bands;
}

SelectorContents TAtmosCollectResults::SetupGlobal(ViewerData& data) {
  Selected = TAtmosCollectPathTypes::Global;
  SelectorContents regions;
  regions.caption = " Select region ";
  regions.ok = data.GetAtmosRegions(regions.items);
  chooseRemembered(regions, AtmosColSelectedRegion);
  return regions;
}

void TAtmosCollectResults::SetPopulation(const std::string& PopData) {
  if (Selected == TAtmosCollectPathTypes::Global) {
    AtmosColSelectedRegion = PopData;
    Population = PopData;
    return;
  }
  AtmosColSelectedDist = PopData;
  std::string band = PopData;
  if (PopData != TOTAL_BAND) {
    // The band runs from the ring before the chosen one (0 for the first ring) to the chosen ring. The
    // item shows the ring rounded to whole metres, so the ring is found by that rounding.
    const double upper = BandDistanceOfItem(PopData);
    const auto ring = std::find_if(Distances.begin(), Distances.end(),
                                   [&](double d) { return upper >= 0 && std::nearbyint(d) == upper; });
    if (ring != Distances.end()) {
      const double lower = ring == Distances.begin() ? 0.0 : *(ring - 1);
      band = format::formatFixed(lower, 0) + "-" + format::formatFixed(*ring, 0) + " m";
    }
  }
  Population = Grid + " Distance band: " + band;
}

double BandDistanceOfItem(const std::string& Item) {
  const auto m = Item.find('m');
  if (Item == TOTAL_BAND || m == std::string::npos || m < 2) return -1;
  const auto value = format::parseReal(Item.substr(0, m - 1));
  return value ? *value : -1;
}

}  // namespace velta::viewers
