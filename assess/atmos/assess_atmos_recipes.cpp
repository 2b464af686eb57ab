// Plugs the atmospheric dose recipes into the recipe factory.
#include "assess_atmos_recipes.h"

#include "atmos_recipes.h"
#include "atmos_var_recipes.h"

namespace velta {

namespace {
// Each instantiation gives the factory a callback that builds a new Recipe for the given owner and
// run type and hands it back as a raw pointer.
template <typename Recipe>
RecipeMaker maker() {
  return [](RecipeHost* AOwner, int TypeID) -> TRecipe* { return new Recipe(AOwner, TypeID); };
}
}  // namespace

// Four run types, each tied to its recipe class.
void registerAssessAtmosRecipes(RecipeFactory& factory) {
  factory.registerRecipe(atmos::ATMOS_INDI_TYPE, maker<atmos::TAtmosIndiDose>());
  factory.registerRecipe(atmos::ATMOS_COLL_TYPE, maker<atmos::TAtmosCollDose>());
  factory.registerRecipe(atmos::ATMOS_VAR_INDI_TYPE, maker<atmos::TAtmosVarIndiDose>());
  factory.registerRecipe(atmos::ATMOS_VAR_COLL_TYPE, maker<atmos::TAtmosVarCollDose>());
}

}  // namespace velta
