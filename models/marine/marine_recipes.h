// The recipes of the marine runs, registered with the program's recipe factory at start.
#pragma once

#include "recipe_factory.h"

namespace velta {

// Marine compartment model runs (run types 1 and 31) and the marine dose assessments (9, 10, 39, 40).
void registerMarineRecipes(RecipeFactory& factory);

}  // namespace velta
