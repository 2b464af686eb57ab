// The steps before the individual dose: the recipe's stacks, receptors and pathways, and the stored
// supporting runs, turned into the arrays the dose call takes. A reader that fails gives the problem's
// text (empty when all went well); the calculation must then stop, so that no dose is computed from
// arrays the read left behind.
#pragma once

#include <string>

#include "atmos_pathways.h"
#include "indi_dose_inputs.h"
#include "receptors.h"
#include "stacks.h"
#include "velta_db/atmos_dose_records.h"

namespace velta::atmos {

// Discharged nuclides with their daughters, stack discharges and heights, and the nuclide values and
// dose coefficients for the receptors' age groups, at timeCount output times. EndPoint is the recipe's
// end point (the chain rules follow its family). Values the database does not hold (-1) become 0.
TDischargeInfo GatherIndiDischargeInfo(const TStacks& Stacks, const THabitData& Habits,
                                       const TAtmosPathways& Pathways, int EndPoint, int timeCount);

// The same for a collective assessment: the adult age group and the discharges of the first stack, each
// discharged nuclide's rate or 0 when that stack does not discharge it [Bq/y].
TDischargeInfo GatherCollDischargeInfo(const TStacks& Stacks, int EndPoint, int timeCount);

// Receptor positions, habits by age group and receptor, the selected non-food pathway codes and, when
// the food-chain model is used, the eaten foods with their codes, scaled rates and delays [days].
TReceptorInfo GatherReceptorInfo(const TReceptors& Receptors, const TAtmosPathways& Pathways,
                                 const TStringArray& trdCodes, const TDoubleArray& trdDelays);

// The seven nuclide lists of an assessment as the database stores them.
db::AtmosNuclideNames AssessmentNuclideNames(const TDischargeInfo& Discharges);

// The category frequencies by sector of the chosen met data file.
std::string ReadMetData(int MetID, TMetData& Met);

// The plume tables of the stored plume run at the stacks' release heights.
std::string ReadIndiVirevData(int PlumeRunID, const TDischargeInfo& Discharges, TVirevData& Plume);

// The deposited-gamma, resuspension and food-chain results of the chosen runs at the output times (the
// food-chain run's at the receptors' foods); models that are not used are left empty (the dose call
// passes zeros for them). Values a run does not hold become 0.
std::string ReadIndiSupportingRuns(const TStacks& Stacks, const TAtmosPathways& Pathways,
                                   const TDischargeInfo& Discharges, const TReceptorInfo& Receptors,
                                   const TIntArray& Times, TSupportingResults& Results);

// Food concentrations a food-chain run does not hold (-1, the database has warned of each): a daughter
// missing at the first time counts as missing at every time of that food and, when the food is milk, of
// the milk products as well; what is missing then contributes nothing (0). Foods are the codes of the
// first index of the two tables.
void ZeroBlankedConcs(TSupportingResults& Results, const TStringArray& Foods);

}  // namespace velta::atmos
