// The pictures of the calculation set-up windows, offscreen on a copy of the bundled database: every
// calculation type the program builds names a picture the staged installation holds, and the window
// shows it.
#include <gtest/gtest.h>

#include <memory>

#include "installed_pictures.h"
#include "installed_recipes.h"
#include "installed_recipes_test_fixture.h"
#include "recipe.h"
#include "recipe_factory.h"
#include "recipe_setup_form.h"

namespace velta {
namespace {

using RecipePicturesTest = velta::testing::InstalledRecipesTest;

TEST_F(RecipePicturesTest, EveryCalculationTypeNamesAnInstalledPicture) {
  RecipeFactory factory;
  registerInstalledRecipes(factory);
  int made = 0;
  for (const auto& row : factory.rows()) {
    if (!row.maker) continue;
    SCOPED_TRACE(row.className);
    RecipeFactory::Outcome outcome;
    std::unique_ptr<TRecipe> recipe(factory.create(row.runType, !row.make, &host, outcome));
    ASSERT_NE(recipe, nullptr);
    const auto picture = installedPicture(recipe->RecipeImage.toStdString());
    ASSERT_FALSE(picture.empty()) << recipe->RecipeImage.toStdString();
    EXPECT_FALSE(loadPicture(picture, QSize(50, 50)).isNull());
    ++made;
  }
  EXPECT_EQ(made, static_cast<int>(factory.rows().size()));  // every listed type is built
}

TEST_F(RecipePicturesTest, SetUpWindowShowsItsRecipesPicture) {
  registerInstalledRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, 51, 2));  // the plume run
  ASSERT_TRUE(window->Implemented());
  EXPECT_TRUE(window->Recipe->RecipeImage.endsWith("atmos.bmp"));
  const QPixmap shown = window->imgRecipeImage->pixmap();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.size(), QSize(50, 50));
  EXPECT_EQ(shown.toImage(), installedPixmap(window->Recipe->RecipeImage, QSize(50, 50)).toImage());
  if (const QString shots = qEnvironmentVariable("VELTA_SHOTS"); !shots.isEmpty()) {
    window->show();
    window->grab().save(shots + "/setup_window.png");
  }
}

}  // namespace
}  // namespace velta
