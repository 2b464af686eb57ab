// The recipes of the model rooms built into the program, registered with the factory at start.
#pragma once

#include "recipe_factory.h"

namespace velta {

void registerInstalledRecipes(RecipeFactory& factory);

}  // namespace velta
