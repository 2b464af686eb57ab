// The food-chain calculators in a recipe with a stand-in manager: a step that succeeds reports to the
// manager, one that fails shows its problems and does not, so the calculation stops and nothing is saved.
#include "agrimo_calculators.h"

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "exchange_test_support.h"
#include "gui_test_application.h"
#include "installation_paths.h"
#include "program_state.h"
#include "run_folder.h"

namespace velta::models {
namespace {

namespace fs = std::filesystem;

class CountingManager : public CalcManagerLink {
 public:
  void CheckUp(QObject*) override { ++reports; }
  void FinishUp(QObject*) override {}
  void DeleteRecipes() override {}
  void NameChanged(QWidget*, const QString&, const QString&) override {}
  int reports = 0;
};

class FakeHost : public RecipeHost {
 public:
  void UpdateStatus(const QString& Caption) override { statuses << Caption; }
  void SetProgress(int, int, int) override {}
  void ColourButtons() override {}
  void EnableButtons() override {}
  void ShowSetUpNormal() override {}
  void PassFinished() override {}
  void RecipeIdle() override {}
  QString RunName() const override { return {}; }
  QString RunDescription() const override { return {}; }
  CalcManagerLink* Manager() const override { return const_cast<CountingManager*>(&manager); }
  CountingManager manager;
  QStringList statuses;
};

class FoodChainRecipe : public TRecipe, public AgrimoRunInputs {
 public:
  explicit FoodChainRecipe(FakeHost* host) : TRecipe(host, AGRIMO_RUN_TYPE), data(AGRIMO_RUN_TYPE) {}
  void Save() override {}
  TAgrimoData& agrimoData() override { return data; }
  AgrimoRunSettings agrimoSettings() const override {
    AgrimoRunSettings s;
    s.OutputYears = {1};
    return s;
  }
  TAgrimoData data;
};

class AgrimoCalculatorsTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    const fs::path program = fs::path(std::getenv("VELTA_BUILD_DIR")) / "VELTA" / "bin" / "COMPSIMGX";
    if (!fs::exists(program)) GTEST_SKIP() << "COMPSIMGX is not part of this build";
    fs::create_symlink(program, installation.root() / "bin" / "COMPSIMGX");
    recipe.data.AddNuclide("Co-60");
    for (auto& p : recipe.data.PlantModels) p.IsUsed = p.Name == "Grain" || p.Name == "Pasture";
  }
  void TearDown() override { DebugModelFiles = false; }

  testing::TempInstallation installation;
  FakeHost host;
  FoodChainRecipe recipe{&host};
};

TEST_F(AgrimoCalculatorsTest, BothStepsReportWhenTheySucceed) {
  DebugModelFiles = true;
  TCalcRateConstants rates(&recipe, recipe);
  rates.Activate();
  EXPECT_TRUE(rates.Done);
  EXPECT_EQ(host.manager.reports, 1);
  EXPECT_TRUE(host.statuses.contains("Calculating rate constants (PST)"));
  EXPECT_TRUE(fs::exists(debugFolder("agrimo") / "rateconst.txt"));

  TCalcModelRuns runs(&recipe, recipe);
  runs.Activate();
  EXPECT_TRUE(runs.Done);
  EXPECT_EQ(host.manager.reports, 2);
  EXPECT_EQ(runs.Results.Food.size(), 2u + 4u + 3u);
  EXPECT_EQ(runs.Results.SolverRuns, 3);
  EXPECT_TRUE(host.statuses.contains("Grain : Co-60"));
  // With the one output time of 1 year the grain's yearly reset at day 365 falls after the last
  // interval: the solver's warning is shown once, after the step, and does not stop it.
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_EQ(messages.count(ui::RecordingUserMessages::Kind::Warning), 1);
  EXPECT_TRUE(messages.texts()[0].contains("set-to-zero")) << messages.texts()[0].toStdString();
}

TEST_F(AgrimoCalculatorsTest, AFailingStepShowsItsProblemsAndDoesNotReport) {
  recipe.data.AnimalTransFactors[0] = {0.01, 0.02, 0.0625, 0.03, 0.04};
  recipe.data.AnimalModels[0].MilkProduction = 16;  // milk fraction 1: nothing left for the loss
  TCalcRateConstants rates(&recipe, recipe);
  rates.Activate();
  EXPECT_FALSE(rates.Done);
  EXPECT_EQ(host.manager.reports, 0);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts()[0].startsWith(ANIMAL_FRACTIONS_TEXT));

  messages.clear();
  recipe.data.AnimalTransFactors[0] = {0.01, 0.02, 0.005, 0.03, 0.04};
  rates.Activate();
  ASSERT_EQ(host.manager.reports, 1);
  TCalcModelRuns runs(&recipe, recipe);
  runs.Runner = [](process::ProgressMemo& m) {
    auto run = runAgrimoSolver(m);
    fs::remove(runFolder("agrimo") / "compsim_output.txt");
    return run;
  };
  runs.Activate();
  EXPECT_FALSE(runs.Done);
  EXPECT_EQ(host.manager.reports, 1);
  EXPECT_TRUE(runs.Results.Food.empty());
  EXPECT_TRUE(runs.Results.CompsimResults.empty());
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts()[0].startsWith("COMPSIM result:"));
}

}  // namespace
}  // namespace velta::models
