// Test support of the atmospheric dose recipes: recipes made as the factory makes them, and their
// calculators stepped as a run steps them, on top of an assessment fixture.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "assess_atmos_recipes.h"
#include "gui_test_application.h"
#include "program_state.h"
#include "recipe_factory.h"
#include "recording_host.h"

namespace velta::atmos::testing {

template <typename Fixture>
class RecipeStepping : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ui::guiTestApplication();
    CurrentProjectID = GLOBAL_PROJECT;
  }
  void TearDown() override {
    CurrentProjectID = NO_PROJECT;
    Fixture::TearDown();
  }

  // A recipe made as the factory makes it: constructor, then BlankCalculators.
  template <typename Recipe>
  std::unique_ptr<Recipe> make(int type, bool forLoad = false) {
    RecipeFactory factory;
    registerAssessAtmosRecipes(factory);
    RecipeFactory::Outcome outcome;
    std::unique_ptr<TRecipe> recipe(factory.create(type, forLoad, &host, outcome));
    EXPECT_EQ(outcome, RecipeFactory::Outcome::Created);
    auto* made = dynamic_cast<Recipe*>(recipe.release());
    EXPECT_NE(made, nullptr);
    return std::unique_ptr<Recipe>(made);
  }

  // Steps the calculators of a recipe whose inputs are set, as a run does after the last requester.
  bool runCalculators(TRecipe& recipe) {
    recipe.BlankCalculators();
    recipe.Mode = 2;
    recipe.Index = recipe.NumRequestors;
    manager.saved = false;
    recipe.Next();
    return manager.saved;
  }

  velta::testing::RecordingManager manager;
  velta::testing::RecordingHost host{&manager};
};

}  // namespace velta::atmos::testing
