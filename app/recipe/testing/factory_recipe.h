// A recipe made as the set-up window makes it: a factory holding one room's recipes builds the type
// (constructor, then BlankCalculators). Null, with a test failure, when the type is not made or is
// not a Recipe.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "recipe_factory.h"

namespace velta::testing {

template <typename Recipe>
std::unique_ptr<Recipe> MakeRecipe(void (*registerRecipes)(RecipeFactory&), int type, bool forLoad,
                                   RecipeHost* host) {
  RecipeFactory factory;
  registerRecipes(factory);
  RecipeFactory::Outcome outcome;
  std::unique_ptr<TRecipe> recipe(factory.create(type, forLoad, host, outcome));
  EXPECT_EQ(outcome, RecipeFactory::Outcome::Created);
  auto* made = dynamic_cast<Recipe*>(recipe.get());
  EXPECT_NE(made, nullptr);
  if (made == nullptr) return nullptr;
  recipe.release();
  return std::unique_ptr<Recipe>(made);
}

}  // namespace velta::testing
