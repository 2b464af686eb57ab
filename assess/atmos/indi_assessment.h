// An atmospheric individual dose assessment without its windows: the inputs a recipe holds, every step
// from the stored supporting runs to the doses, and the Save as one transaction.
#pragma once

#include <string>

#include "assessment_inputs.h"
#include "atmos_pathways.h"
#include "atmos_steps.h"
#include "indi_dose_binding.h"
#include "input_gathering.h"
#include "receptors.h"
#include "stacks.h"
#include "velta_db/atmos_dose_records.h"

namespace velta::atmos {

// Type 11, or 41 with yearly discharges.
struct TAtmosIndiAssessment : TAtmosDoseInputs {
  explicit TAtmosIndiAssessment(int EndPoint = 11) : TAtmosDoseInputs(EndPoint) {}
  TReceptors recipeReceptors;
  TAtmosPathways recipePathways;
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

// The steps in the order the individual recipe's calculators run them.
inline constexpr TAtmosStep ATMOS_INDI_STEPS[] = {
    TAtmosStep::DischargeInfo, TAtmosStep::ReceptorInfo,  TAtmosStep::TerradData, TAtmosStep::AerolData,
    TAtmosStep::AgrimoData,    TAtmosStep::ReadGridFiles, TAtmosStep::VirevData,  TAtmosStep::IndiDose};

// Runs one step on what the earlier steps left in Calc (a variable assessment sets its elapsed times in
// the first step and combines the yearly discharges in the last). Gives the problem that stops the
// calculation (empty when the step succeeded); Warning receives the receptor-distance message of a
// completed dose call, if any. A step that is not one of the individual steps gives a problem.
std::string RunAtmosIndiStep(TAtmosStep Step, TAtmosIndiAssessment& Assessment, TAtmosIndiCalculation& Calc,
                             std::string& Warning);

// Runs the steps in order (a variable assessment first sets its elapsed times, runs the dose library with
// unit discharges at them and combines the yearly discharges) and writes the debug listing of the doses
// when that switch is on. Gives the problem that stopped the calculation (empty when the doses are
// complete); Warning receives the receptor-distance message of a completed call, if any.
std::string CalculateAtmosIndiDose(TAtmosIndiAssessment& Assessment, TAtmosIndiCalculation& Calc,
                                   std::string& Warning);

// The stored form of a finished assessment.
db::AtmosIndiDoseRecord IndiDoseRecord(const TAtmosIndiAssessment& Assessment, const TAtmosIndiCalculation& Calc);

// Stores the run (with its yearly discharges for type 41), its supporting-run links, output times, met file, food delays and doses in one
// transaction: all of it or nothing. Gives the new run's id, or -1 with Problem set.
int SaveAtmosIndiDose(const TAtmosIndiAssessment& Assessment, const TAtmosIndiCalculation& Calc,
                      const std::string& RunName, const std::string& Description, int ProjectID,
                      const std::string& VersionText, std::string& Problem);

}  // namespace velta::atmos
