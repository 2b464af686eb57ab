// The recipes of the atmospheric dose assessments, registered with the program's recipe factory at start.
#pragma once

#include "recipe_factory.h"

namespace velta {

// Atmospheric individual dose (run type 11), collective dose (12) and their forms with yearly discharges
// (41, 42).
void registerAssessAtmosRecipes(RecipeFactory& factory);

}  // namespace velta
