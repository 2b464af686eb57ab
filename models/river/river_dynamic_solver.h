// The dynamic river model's solver runs: one COMPSIMGX run per nuclide in a run folder of its own under
// "debug", the time integrals turned into concentrations per unit discharge.
#pragma once

#include <functional>
#include <string>

#include "hidden_process.h"
#include "river_calculations.h"

namespace velta::models {

struct RiverDynamicInputs {
  TStringArray NuclideNames;
  TRiverSections Sections;
  double Density = 0;  // bed sediment [t/m3]
  RiverNuclideCoefficients Coefficients;
  TDoubleArray TreatmentFactors;  // per nuclide
  TDoubleArray OutputTimes;       // [y], ascending
};

// Runs the solver for every nuclide in order. The first failure ends the run: the text to show comes
// back (empty on success) and Concs must not be used then. Status receives the progress captions; the
// solvers' console output collects in the memo.
std::string RunRiverDynamicModel(const RiverDynamicInputs& Inputs, process::RunMemo& Memo, RiverDynamicConcs& Concs,
                                 const std::function<void(const std::string&)>& Status = {});

}  // namespace velta::models
