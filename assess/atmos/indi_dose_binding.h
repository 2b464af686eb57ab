// The individual dose of an atmospheric assessment: the gathered inputs handed to ATMINDMAIN in one call
// and its four dose arrays taken back [µSv].
#pragma once

#include <string>

#include "atmos_pathways.h"
#include "indi_dose_inputs.h"

namespace velta::atmos {

struct TIndiDoses {
  TSixDimDynArray Doses;     // [s][a][n][p][t][r]; slot 0 the sum over stacks, slot s stack s
  TSixDimDynArray Doses_P;   // [s][a][plume daughter][p][t][r]
  TSixDimDynArray Doses_F;   // [s][a][food-chain daughter][f][t][r]
  TFiveDimDynArray Doses_R;  // [s][a][resuspension daughter][t][r]
};

struct TIndiDoseCall {
  const TDischargeInfo& discharges;
  const TReceptorInfo& receptors;
  const TMetData& met;
  const TVirevData& plume;
  const TSupportingResults& supporting;  // arrays of models not chosen are passed as zeros
  const TAtmosPathways& pathways;        // which supporting models are chosen
  const TIntArray& recipeTimes;          // [years]
};

// Calls ATMINDMAIN once and gives its status. For 0, 21 and 22 Doses holds the results (Doses_R zeros
// when no resuspension run is chosen); for any other status Doses is left as it was. Throws
// std::invalid_argument when a gathered array is shorter than its counts.
int CalcAtmosIndiDose(const TIndiDoseCall& call, TIndiDoses& Doses);

// The message for a status: empty for 0; the receptor-distance warnings for 21 and 22; the stop
// message otherwise.
std::string IndiDoseStatusMessage(int iFail);
// True when the status gives doses.
inline bool IndiDoseStatusGivesResults(int iFail) {
  return iFail == 0 || iFail == 21 || iFail == 22;
}

}  // namespace velta::atmos
