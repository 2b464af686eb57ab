// Registration of the marine runs.
#include "marine_recipes.h"

#include "marine_dose_recipes.h"
#include "pelago_run.h"

namespace velta {

void registerMarineRecipes(RecipeFactory& factory) {
  factory.registerRecipe(marine::PELAGO_RUN_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new marine::TPelagoModel(owner, typeId);
  });
  factory.registerRecipe(marine::VAR_PELAGO_RUN_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new marine::TVarPelagoModel(owner, typeId);
  });
  // The dose assessments set their own type: the factory passes -1, the assessment identifier.
  factory.registerRecipe(marine::MARINE_INDIVID_TYPE, [](RecipeHost* owner, int assessmentId) -> TRecipe* {
    return new marine::TMarineIndividDose(owner, assessmentId);
  });
  factory.registerRecipe(marine::MARINE_COLLECT_TYPE, [](RecipeHost* owner, int assessmentId) -> TRecipe* {
    return new marine::TMarineCollectDose(owner, assessmentId);
  });
  factory.registerRecipe(marine::MARINE_VAR_INDIVID_TYPE, [](RecipeHost* owner, int assessmentId) -> TRecipe* {
    return new marine::TMarineVarIndividDose(owner, assessmentId);
  });
  factory.registerRecipe(marine::MARINE_VAR_COLLECT_TYPE, [](RecipeHost* owner, int assessmentId) -> TRecipe* {
    return new marine::TMarineVarCollectDose(owner, assessmentId);
  });
}

}  // namespace velta
