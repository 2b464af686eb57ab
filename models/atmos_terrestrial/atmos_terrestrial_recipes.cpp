// Registration of the atmospheric and terrestrial model runs.
#include "atmos_terrestrial_recipes.h"

#include "aerol_run.h"
#include "agrimo_run.h"
#include "terrad_run.h"
#include "virev_run.h"

namespace velta {

void registerAtmosTerrestrialRecipes(RecipeFactory& factory) {
  factory.registerRecipe(models::VIREV_RUN_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new models::TVirevRun(owner, typeId);
  });
  models::registerAerolRecipes(factory);
  models::registerTerradRecipes(factory);
  models::registerAgrimoRecipes(factory);
}

}  // namespace velta
