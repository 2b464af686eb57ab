// Registration of the river model runs and the river individual dose.
#include "river_recipes.h"

#include "river_dose_run.h"
#include "river_model_run.h"

namespace velta {

void registerRiverRecipes(RecipeFactory& factory) {
  factory.registerRecipe(models::RIVER_SCREENING_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new models::TRiverScreening(owner, typeId);
  });
  factory.registerRecipe(models::RIVER_DYNAMIC_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new models::TRiverDynamic(owner, typeId);
  });
  for (int type : {models::RIVER_DOSE_TYPE, models::RIVER_DOSE_STORED_TYPE})
    factory.registerRecipe(type, [](RecipeHost* owner, int typeId) -> TRecipe* {
      return new models::TRiverEvx(owner, typeId);
    });
}

}  // namespace velta
