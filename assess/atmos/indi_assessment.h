// An atmospheric individual dose assessment without its windows: the inputs a recipe holds, every step
// from the stored supporting runs to the doses, and the Save as one transaction.
#pragma once

#include <string>

#include "atmos_pathways.h"
#include "indi_dose_binding.h"
#include "input_gathering.h"
#include "receptors.h"
#include "stacks.h"
#include "velta_db/atmos_dose_records.h"

namespace velta::atmos {

struct TAtmosIndiAssessment {
  explicit TAtmosIndiAssessment(int EndPoint = 11) : EndPoint(EndPoint), recipeStacks(EndPoint) {}
  int EndPoint;  // the run type stored
  TStacks recipeStacks;
  TReceptors recipeReceptors;
  TAtmosPathways recipePathways;
  TIntArray recipeTimes;  // [years]
  TStringArray trdCodes;  // food codes of the delays
  TDoubleArray trdDelays;  // [days]
};

// What the steps gathered and the doses they gave.
struct TAtmosIndiCalculation {
  TDischargeInfo discharges;
  TReceptorInfo receptors;
  TMetData met;
  TVirevData plume;
  TSupportingResults supporting;
  TIndiDoses doses;
  int status = -1;  // of the dose call; -1 before it ran
};

// Runs the steps in order. Gives the problem that stopped the calculation (empty when the doses are
// complete); Warning receives the receptor-distance message of a completed call, if any.
std::string CalculateAtmosIndiDose(const TAtmosIndiAssessment& Assessment, TAtmosIndiCalculation& Calc,
                                   std::string& Warning);

// The stored form of a finished assessment.
db::AtmosIndiDoseRecord IndiDoseRecord(const TAtmosIndiAssessment& Assessment, const TAtmosIndiCalculation& Calc);

// Stores the run (constant discharges), its supporting-run links, output times, met file, food delays and doses in one
// transaction: all of it or nothing. Gives the new run's id, or -1 with Problem set.
int SaveAtmosIndiDose(const TAtmosIndiAssessment& Assessment, const TAtmosIndiCalculation& Calc,
                      const std::string& RunName, const std::string& Description, int ProjectID,
                      const std::string& VersionText, std::string& Problem);

}  // namespace velta::atmos
