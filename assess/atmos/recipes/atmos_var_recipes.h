// The atmospheric dose recipes with yearly discharges: individual dose (type 41) and collective dose (42). Their requesters stand
// where the constant forms' do; the dose step runs with unit discharges at the elapsed times and combines
// the yearly discharges, and the Save stores the yearly discharges with the run.
#pragma once

#include "atmos_calculators.h"
#include "atmos_recipes.h"

namespace velta::atmos {

// The last calculator of type 41.
class TCalcAtmosVarIndiDose : public TCalcAtmosStep {
 public:
  explicit TCalcAtmosVarIndiDose(TRecipe* AOwner)
      : TCalcAtmosStep(AOwner, TAtmosStep::IndiDose, "Calculating individual doses from yearly discharges") {}
};

class TAtmosVarIndiDose : public TAtmosIndiDose {
 public:
  TAtmosVarIndiDose(RecipeHost* AOwner, int TypeID) : TAtmosIndiDose(AOwner, TypeID) {}
  void BlankCalculators() override;
};

// The last calculator of type 42.
class TCalcAtmosVarCollDose : public TCalcAtmosStep {
 public:
  explicit TCalcAtmosVarCollDose(TRecipe* AOwner)
      : TCalcAtmosStep(AOwner, TAtmosStep::CollDose, "Calculating collective doses from yearly discharges") {}
};

class TAtmosVarCollDose : public TAtmosCollDose {
 public:
  TAtmosVarCollDose(RecipeHost* AOwner, int TypeID) : TAtmosCollDose(AOwner, TypeID) {}
  void BlankCalculators() override;
};

}  // namespace velta::atmos
