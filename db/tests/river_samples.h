// A small dynamic river run for tests of the stores, readers and viewers: every concentration is a
// number that names its own indices, so a value read back shows where it came from.
#pragma once

#include "velta_db/river_queries.h"

namespace velta::db::testing {

// Cs-137 (55, caesium 23) and Sr-90 (22, strontium 38) discharged at 1e9 and 2e9 Bq/y; two sections;
// each value tells its medium, nuclide n, section s and time t: medium × (1 + n + 10 s + 100 t) per Bq/y,
// medium 1e-9 filtered, 2e-9 suspended, 3e-9 bed sediment, 4e-9 fish, 5e-9 treated water.
inline RiverDynamicRunRecord sampleRiverDynamicRun(const TDoubleArray& OutputTimes) {
  RiverDynamicRunRecord r;
  r.Inputs.NuclideIDs = {55, 22};
  r.Inputs.DischargeRates = {1e9, 2e9};
  r.Inputs.ElementIDs = {23, 38};
  r.Inputs.Kds = {2000, 1000};
  r.Inputs.KPrimes = {0.05, 0.01};
  r.Inputs.FishCFs = {2000, 60};
  r.Inputs.TreatmentFactors = {0.5, 0.25};
  r.WaterTreatment = 1;
  r.SedimentDensity = 2.6;
  r.Sections = {{50, 1e-4, 5e-5, 5000, 2, 50, 0.1}, {60, 2e-4, 6e-5, 6000, 2.5, 60, 0.2}};
  r.OutputTimes = OutputTimes;
  const auto fill = [&](double medium) {
    TThreeDimDynArray a(2, TTwoDimDoubleArray(2, TDoubleArray(OutputTimes.size())));
    for (int n = 0; n < 2; ++n)
      for (int s = 0; s < 2; ++s)
        for (std::size_t t = 0; t < OutputTimes.size(); ++t) a[n][s][t] = medium * (1 + n + 10 * s + 100.0 * t);
    return a;
  };
  r.Filtered = fill(1e-9);
  r.Suspended = fill(2e-9);
  r.BedSediment = fill(3e-9);
  r.Fish = fill(4e-9);
  r.Treated = fill(5e-9);
  return r;
}

}  // namespace velta::db::testing
