// Every calculation type the program builds, made and deleted in turn through the recipe factory, for a
// new calculation and for a stored run, on a copy of the bundled database.
#include <gtest/gtest.h>

#include <memory>

#include "installed_recipes.h"
#include "installed_recipes_test_fixture.h"
#include "recipe.h"
#include "recipe_factory.h"
#include "recipe_setup_form.h"

namespace velta {
namespace {

using EveryCalculationTest = velta::testing::InstalledRecipesTest;

TEST_F(EveryCalculationTest, EachTypeIsMadeAndDeletedInTurn) {
  RecipeFactory factory;
  registerInstalledRecipes(factory);
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& row : factory.rows())
      for (const bool forLoad : {false, true}) {
        if (!(forLoad ? row.load : row.make)) continue;
        SCOPED_TRACE(std::string(row.className) + (forLoad ? " (stored run)" : " (new)"));
        RecipeFactory::Outcome outcome;
        std::unique_ptr<TRecipe> recipe(factory.create(row.runType, forLoad, &host, outcome));
        ASSERT_NE(recipe, nullptr);
        EXPECT_EQ(outcome, RecipeFactory::Outcome::Created);
        EXPECT_FALSE(recipe->RecipeComps.empty());
      }
}

// All at once, without a window, then deleted newest first.
TEST_F(EveryCalculationTest, AllTypesAliveAtOnceWithoutAWindow) {
  RecipeFactory factory;
  registerInstalledRecipes(factory);
  std::vector<std::unique_ptr<TRecipe>> recipes;
  for (const auto& row : factory.rows())
    for (const bool forLoad : {false, true}) {
      if (!(forLoad ? row.load : row.make)) continue;
      RecipeFactory::Outcome outcome;
      recipes.emplace_back(factory.create(row.runType, forLoad, nullptr, outcome));
      ASSERT_NE(recipes.back(), nullptr) << row.className;
    }
  while (!recipes.empty()) recipes.pop_back();
}

// The set-up window of each new calculation, as the calculation manager opens it, all open at once and
// closed in turn.
TEST_F(EveryCalculationTest, EachTypesSetUpWindowOpensAndCloses) {
  registerInstalledRecipes(recipeFactory());
  std::vector<std::unique_ptr<TfrmRecipeSetUp>> windows;
  for (const auto& row : recipeFactory().rows()) {
    if (!row.make) continue;
    SCOPED_TRACE(row.className);
    windows.emplace_back(TfrmRecipeSetUp::Make(nullptr, &manager, row.runType, 0));
    ASSERT_TRUE(windows.back()->Implemented());
    windows.back()->show();
  }
  while (!windows.empty()) windows.erase(windows.begin());
}

}  // namespace
}  // namespace velta
