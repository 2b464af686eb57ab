// The calculators of the atmospheric dose recipes: each runs one step of the windowless calculation
// (indi_assessment.h, coll_assessment.h) on its recipe's inputs. A step that fails shows its problem and
// does not report completion, so the pass stops there and nothing is saved.
#pragma once

#include "atmos_steps.h"
#include "recipe.h"

namespace velta::atmos {

class TCalcAtmosStep : public TCalculator {
 public:
  TCalcAtmosStep(TRecipe* AOwner, TAtmosStep Step, const char* Caption);
  TAtmosStep Step() const { return step_; }
  void Activate() override;

 private:
  TAtmosStep step_;
  const char* caption_;
};

// The named steps, by the class each recipe position holds.
#define VELTA_ATMOS_STEP(Name, StepValue, Caption)                                        \
  class Name : public TCalcAtmosStep {                                                  \
   public:                                                                              \
    explicit Name(TRecipe* AOwner) : TCalcAtmosStep(AOwner, StepValue, Caption) {}      \
  };
VELTA_ATMOS_STEP(TCalcDischargeInfo, TAtmosStep::DischargeInfo, "Gathering discharge information")
VELTA_ATMOS_STEP(TCalcReceptorInfo, TAtmosStep::ReceptorInfo, "Gathering receptor information")
VELTA_ATMOS_STEP(TCalcReadGridFiles, TAtmosStep::ReadGridFiles, "Reading grid and MET data")
VELTA_ATMOS_STEP(TCalcVirevData, TAtmosStep::VirevData, "Reading Virev results")
VELTA_ATMOS_STEP(TCalcAgrimoData, TAtmosStep::AgrimoData, "Reading Agrimo results")
VELTA_ATMOS_STEP(TCalcRiskFactor, TAtmosStep::RiskFactor, "Reading risk factors")
VELTA_ATMOS_STEP(TCalcTerradData, TAtmosStep::TerradData, "Reading Terrad results")
VELTA_ATMOS_STEP(TCalcAerolData, TAtmosStep::AerolData, "Reading Aerol results")
VELTA_ATMOS_STEP(TCalcCollOccLoc, TAtmosStep::CollOccLoc, "Gathering occupancy and location factors")
VELTA_ATMOS_STEP(TCalcAtmosIndiDose, TAtmosStep::IndiDose, "Calculating individual doses")
VELTA_ATMOS_STEP(TCalcAtmosCollDose, TAtmosStep::CollDose, "Calculating collective doses")
#undef VELTA_ATMOS_STEP

}  // namespace velta::atmos
