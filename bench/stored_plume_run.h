// A plume run computed through the windowless plume calculation and stored with its result text in one
// transaction, for the benchmarks of whole runs that need one.
#pragma once

#include <string>

#include "program_version.h"
#include "velta_db/catalogue.h"
#include "velta_db/virev_interface.h"
#include "virev_calculation.h"

namespace velta::bench {

// One run computed from its inputs and stored; gives the new run's id (-1 on failure).
inline int computeAndStorePlumeRun(const models::TModelNuclides& nuclides, int schemeId, const std::string& schemeName,
                                    int roughnessId, double z0, const TDoubleArray& wind, const TDoubleArray& mixing,
                                    const TDoubleArray& distances, const TDoubleArray& heights, const std::string& name) {
  models::VirevNuclideData data;
  models::VirevMetParameters met;
  if (!models::GatherVirevNuclideData(nuclides, data).empty()) return -1;
  if (!models::GatherVirevMetParameters(schemeId, schemeName, roughnessId, wind, mixing, met).empty())
    return -1;
  if (!models::CheckVirevCall(data, met, distances, heights).empty()) return -1;
  auto block = models::BuildVirevArguments(data, met, distances, heights, z0);
  models::VirevResults results;
  if (models::CallVirev(block, results) != 0) return -1;
  db::VirevRunRecord record{roughnessId,
                            schemeId,
                            distances,
                            heights,
                            met.CategoryID,
                            met.WindSpeed,
                            met.MixingDepth,
                            data.DischargedNucs,
                            data.DaughterNucs,
                            data.ParentNucs,
                            models::TModelNuclides::GetDischargeRates(nuclides),
                            data.DepVel_Dis,
                            data.Washout_Dis,
                            data.DepVel_Dau,
                            data.Washout_Dau,
                            results.calcAirConc,
                            results.calcDepRate,
                            results.calcCloudGamma};
  int amtId = -1;
  const bool stored =
      db::CreateRunAndStore(amtId, name, "", 1, 2, ProgramVersionText(),
                            [&](db::VeltaQuery& q, int id) { return db::StoreNamedVirevRun(q, id, record); });
  return stored ? amtId : -1;
}

}  // namespace velta::bench
