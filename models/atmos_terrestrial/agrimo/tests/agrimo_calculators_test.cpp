// The food-chain calculators stepped in a recipe by the windowless manager: a pass whose steps succeed
// is saved; a step that fails shows its problems and does not report, so the pass stops and nothing is
// saved.
#include "agrimo_calculators.h"

#include <gtest/gtest.h>

#include "recipe_test_support.h"
#include "solver_installation.h"
#include "run_folder.h"

namespace velta::models {
namespace {

namespace fs = std::filesystem;

// Rate constants, then the solver runs, on the recipe's own run data; Save only counts.
class FoodChainRecipe : public TRecipe, public AgrimoRunInputs {
 public:
  explicit FoodChainRecipe(RecipeHost* host) : TRecipe(host, AGRIMO_RUN_TYPE), data(AGRIMO_RUN_TYPE) {}
  void BlankCalculators() override {
    RecipeCompCount = 2;
    TRecipe::BlankCalculators();
    RecipeComps[0] = new TCalcRateConstants(this, *this);
    auto* runs = new TCalcModelRuns(this, *this);
    runs->Runner = runner;
    RecipeComps[1] = runs;
  }
  void Save() override {
    ++saves;
    Done = true;
  }
  TAgrimoData& agrimoData() override { return data; }
  AgrimoRunSettings agrimoSettings() const override {
    AgrimoRunSettings s;
    s.OutputYears = {1};
    return s;
  }
  TCalcModelRuns* modelRuns() const { return dynamic_cast<TCalcModelRuns*>(RecipeComps[1]); }
  TAgrimoData data;
  AgrimoSolverRunner runner = runAgrimoSolver;
  int saves = 0;
};

class AgrimoCalculatorsTest : public testing::RecipeTest {
 protected:
  void SetUp() override {
    RecipeTest::SetUp();
    installation = testing::solverInstallation();
    if (!installation) GTEST_SKIP() << "COMPSIMGX is not part of this build";
    recipe = std::make_unique<FoodChainRecipe>(&host);
    recipe->data.AddNuclide("Co-60");
    for (auto& p : recipe->data.PlantModels) p.IsUsed = p.Name == "Grain" || p.Name == "Pasture";
  }
  void TearDown() override {
    recipe.reset();
    installation.reset();
    RecipeTest::TearDown();
  }
  std::unique_ptr<velta::testing::TempInstallation> installation;
  std::unique_ptr<FoodChainRecipe> recipe;
};

TEST_F(AgrimoCalculatorsTest, APassWhoseStepsSucceedIsSaved) {
  DebugModelFiles = true;
  ASSERT_TRUE(runPass(*recipe));
  EXPECT_EQ(recipe->saves, 1);
  EXPECT_TRUE(host.statuses.contains("Calculating rate constants (PST)"));
  EXPECT_TRUE(host.statuses.contains("Grain : Co-60"));
  EXPECT_TRUE(fs::exists(debugFolder("agrimo") / "rateconst.txt"));
  const auto& results = recipe->modelRuns()->Results;
  EXPECT_EQ(results.Food.size(), 2u + 4u + 3u);
  EXPECT_EQ(results.SolverRuns, 3);
  // With the one output time of 1 year the grain's yearly reset at day 365 falls after the last
  // interval: the solver's warning is shown once, after the step, and does not stop it.
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_EQ(messages.count(ui::RecordingUserMessages::Kind::Warning), 1);
  EXPECT_TRUE(messages.texts()[0].contains("set-to-zero")) << messages.texts()[0].toStdString();
}

TEST_F(AgrimoCalculatorsTest, AFailingStepStopsThePassAndNothingIsSaved) {
  // Milk fraction 16 l/d x 0.0625 d/l = 1: nothing left for the cow's losses.
  recipe->data.AnimalTransFactors[0] = {0.01, 0.02, 0.0625, 0.03, 0.04};
  EXPECT_FALSE(runPass(*recipe));
  EXPECT_EQ(recipe->saves, 0);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts()[0].startsWith(ANIMAL_FRACTIONS_TEXT));

  messages.clear();
  recipe->data.AnimalTransFactors[0] = {0.01, 0.02, 0.005, 0.03, 0.04};
  recipe->runner = [](process::ProgressMemo& m) {
    auto run = runAgrimoSolver(m);
    fs::remove(runFolder("agrimo") / "compsim_output.txt");
    return run;
  };
  EXPECT_FALSE(runPass(*recipe));
  EXPECT_EQ(recipe->saves, 0);
  EXPECT_TRUE(recipe->modelRuns()->Results.Food.empty());
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts()[0].startsWith("COMPSIM result:"));
}

}  // namespace
}  // namespace velta::models
