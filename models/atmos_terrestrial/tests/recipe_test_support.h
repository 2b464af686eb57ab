// Test support of the atmospheric and terrestrial recipes: a fixture that makes recipes as the factory
// does and steps them in run mode on a copy of the bundled database, with the shared windowless manager
// and set-up window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atmos_terrestrial_recipes.h"
#include "database_fixture.h"
#include "factory_recipe.h"
#include "gui_test_application.h"
#include "installation_paths.h"
#include "program_state.h"
#include "recipe.h"
#include "recipe_factory.h"
#include "recording_host.h"
#include "temp_database.h"
#include "xml_document.h"

namespace velta::models::testing {

class RecipeTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    CurrentProjectID = GLOBAL_PROJECT;
    // The solver programs and the run folders of the staged installation.
    setProgramBinFolder(velta::testing::stagedInstallation() / "bin");
  }
  void TearDown() override {
    CurrentProjectID = NO_PROJECT;
    DebugModelFiles = false;
  }

  // A recipe made as the factory makes it (constructor, then BlankCalculators), for a new calculation.
  template <typename Recipe>
  std::unique_ptr<Recipe> newRun(int type) {
    auto run = velta::testing::MakeRecipe<Recipe>(registerAtmosTerrestrialRecipes, type, false, &host);
    if (run) run->AmtModel = type;
    return run;
  }
  // One pass in run mode from the first component, saved under a new name; true when the run was saved.
  bool runPass(TRecipe& run) {
    host.name = QStringLiteral("Test run %1").arg(++passes_);
    return velta::testing::RunPass(run, manager);
  }
  std::unique_ptr<xml::XmlDocument> document(const std::string& text) {
    std::string error;
    auto doc = xml::XmlDocument::loadText(text, error);
    EXPECT_TRUE(doc) << error;
    return doc;
  }
  std::string workFolder() const { return (database.folder() / "temp").string(); }

  velta::testing::RecordingManager manager;
  velta::testing::RecordingHost host{&manager};

 private:
  int passes_ = 0;
};

}  // namespace velta::models::testing
