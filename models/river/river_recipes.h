// The recipes of the river models and the river individual dose, registered with the program's recipe
// factory at start.
#pragma once

#include "recipe_factory.h"

namespace velta {

// River screening (6), dynamic river (14), river individual dose (13 new, 19 stored).
void registerRiverRecipes(RecipeFactory& factory);

}  // namespace velta
