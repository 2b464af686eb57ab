// The steps before the individual dose: the recipe's stacks, receptors and pathways, and the stored
// supporting runs, turned into the arrays the dose call takes. A reader that fails gives the problem's
// text (empty when all went well); the calculation must then stop, so that no dose is computed from
// arrays the read left behind.
#pragma once

#include <string>

#include "assessment_inputs.h"
#include "atmos_pathways.h"
#include "indi_dose_inputs.h"
#include "receptors.h"
#include "stacks.h"
#include "velta_db/atmos_dose_records.h"
#include "velta_db/blob_helpers.h"

namespace velta::atmos {

// Discharged nuclides with their daughters, stack discharges and heights, and the nuclide values and
// dose coefficients for the receptors' age groups, at timeCount output times. EndPoint is the recipe's
// end point (the chain rules follow its family). Values the database does not hold (-1) become 0.
TDischargeInfo GatherIndiDischargeInfo(const TStacks& Stacks, const THabitData& Habits,
                                       const TAtmosPathways& Pathways, int EndPoint, int timeCount);

// The same for a collective assessment: the adult age group and the discharges of the first stack, each
// discharged nuclide's rate or 0 when that stack does not discharge it [Bq/y].
TDischargeInfo GatherCollDischargeInfo(const TStacks& Stacks, int EndPoint, int timeCount);

// The variable forms (after SetVariableTimes): as above at the elapsed times, with every stack (the first
// only for a collective assessment) discharging every discharged nuclide at 1 Bq/y and the yearly
// discharges of the stacks' tabs in variIndiDischarges. A tab entry fills the row of the discharged nuclide
// of exactly its trimmed name (the last such entry of a year's tab wins); a collective nuclide the stack does
// not list keeps 0.
TDischargeInfo GatherVarIndiDischargeInfo(const TAtmosDoseInputs& Inputs, const THabitData& Habits,
                                          const TAtmosPathways& Pathways);
TDischargeInfo GatherVarCollDischargeInfo(const TAtmosDoseInputs& Inputs);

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

// The elapsed times of a variable assessment (TAtmosDoseInputs): its supporting runs are the variable
// runs, read at those times.
struct TElapsedTimes {
  const TTwoDimInt64Array& AmtToTimes;
  const TInt64Array& AmtNTimes;
};

// The deposited-gamma, resuspension and food-chain results of the chosen runs at the output times (the
// food-chain run's at the receptors' foods), or with Elapsed those of the variable runs at the elapsed
// times; models that are not used are left empty (the dose call passes zeros for them). Values a run
// does not hold become 0.
std::string ReadIndiSupportingRuns(const TStacks& Stacks, const TAtmosPathways& Pathways,
                                   const TDischargeInfo& Discharges, const TReceptorInfo& Receptors,
                                   const TIntArray& Times, TSupportingResults& Results,
                                   const TElapsedTimes* Elapsed = nullptr);
// The deposited-gamma and resuspension results of the chosen run (RunID > 0) at Times, or with Elapsed of
// the variable run at the elapsed times.
std::string ReadTerradResults(int RunID, const TDischargeInfo& Discharges, const TIntArray& Times,
                              const TElapsedTimes* Elapsed, TSupportingResults& Results);
std::string ReadAerolResults(int RunID, const TDischargeInfo& Discharges, const TIntArray& Times,
                             const TElapsedTimes* Elapsed, TSupportingResults& Results);
// The food-chain run's concentrations of Foods, missing ones blanked (ZeroBlankedConcs).
std::string ReadAgrimoResults(int RunID, const TDischargeInfo& Discharges, const TStringArray& Foods,
                              const TIntArray& Times, const TElapsedTimes* Elapsed,
                              TSupportingResults& Results);
// Problem when the read of a supporting run is False or finds the run's stored text damaged: either way
// the step stops with its plain message.
template <typename Read>
std::string ReadOrProblem(const std::string& Problem, Read&& read) {
  try {
    return read() ? std::string() : Problem;
  } catch (const db::DamagedResultText&) {
    return Problem;
  }
}

// "Terrad model", or "Variable Terrad model" with Variable.
std::string SupportingModelType(const std::string& Model, bool Variable);

// Food concentrations a food-chain run does not hold (-1, the database has warned of each): a daughter
// missing at the first time counts as missing at every time of that food and, when the food is milk, of
// the milk products as well; what is missing then contributes nothing (0). Foods are the codes of the
// first index of the two tables.
void ZeroBlankedConcs(TSupportingResults& Results, const TStringArray& Foods);

}  // namespace velta::atmos
