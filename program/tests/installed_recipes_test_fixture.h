// Test support: a copy of the bundled database, the staged installation as the program's folder, the
// global project open and a recording set-up window host; the global recipe factory is emptied after.
#pragma once

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "gui_test_application.h"
#include "installation_paths.h"
#include "program_state.h"
#include "recipe_factory.h"
#include "recording_host.h"

namespace velta::testing {

class InstalledRecipesTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    setProgramBinFolder(stagedInstallation() / "bin");
    CurrentProjectID = GLOBAL_PROJECT;
  }
  void TearDown() override {
    recipeFactory().clearMakers();
    CurrentProjectID = NO_PROJECT;
  }
  RecordingManager manager;
  RecordingHost host{&manager};
};

}  // namespace velta::testing
