// Test support of the atmospheric dose recipes: recipes made as the factory makes them, and their
// calculators stepped as a run steps them, on top of an assessment fixture.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "assess_atmos_recipes.h"
#include "factory_recipe.h"
#include "gui_test_application.h"
#include "program_state.h"
#include "recipe_factory.h"
#include "recipe_setup_form.h"
#include "recording_host.h"

namespace velta::atmos::testing {

// What a recipe holds at one position: the component's class and, for a requester, its button caption.
struct TComponentAt {
  const std::type_info& type;
  const char* caption;  // requesters only
};

inline void ExpectComponents(const TRecipe& recipe, const std::vector<TComponentAt>& positions) {
  ASSERT_EQ(recipe.RecipeComps.size(), positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(typeid(*recipe.RecipeComps[i]), positions[i].type);
    if (positions[i].caption) {
      EXPECT_EQ(static_cast<TRequester*>(recipe.RecipeComps[i])->TypeName, positions[i].caption);
    }
  }
}

// Each requester button of the window opens its requester's form.
inline void ExpectEveryButtonOpensItsForm(TfrmRecipeSetUp& window) {
  TRecipe& recipe = *window.Recipe;
  for (int row = 0; row < recipe.NumRequestors; ++row) {
    auto* requester = static_cast<TRequester*>(recipe.RecipeComps[row]);
    SCOPED_TRACE(requester->TypeName.toStdString());
    window.reqButtonClicked(row);
    ASSERT_NE(requester->Form, nullptr);
    EXPECT_TRUE(requester->Form->isVisible());
    requester->Form->close();
  }
}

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
    return velta::testing::MakeRecipe<Recipe>(registerAssessAtmosRecipes, type, forLoad, &host);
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
