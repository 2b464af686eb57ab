// The atmospheric dose recipes with yearly discharges.
#include "atmos_var_recipes.h"

namespace velta::atmos {
namespace {

// The dose step, the last component, becomes the variable form's.
template <typename Calculator>
void replaceDoseStep(TRecipe& recipe) {
  TRecipeComp*& last = recipe.RecipeComps.back();
  delete last;
  last = new Calculator(&recipe);
}

}  // namespace

void TAtmosVarIndiDose::BlankCalculators() {
  TAtmosIndiDose::BlankCalculators();
  replaceDoseStep<TCalcAtmosVarIndiDose>(*this);
}

void TAtmosVarCollDose::BlankCalculators() {
  TAtmosCollDose::BlankCalculators();
  replaceDoseStep<TCalcAtmosVarCollDose>(*this);
}

}  // namespace velta::atmos
