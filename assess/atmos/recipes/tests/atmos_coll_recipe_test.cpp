// The atmospheric collective dose recipe: components by position, the supporting-models rules of a
// collective assessment, a pass through the collective-dose program saved as one run and re-opened in
// the set-up window, and every requester button of the window opening its form.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "atmos_calculators.h"
#include "atmos_recipes.h"
#include "atmos_requesters.h"
#include "atmos_var_recipes.h"
#include "coll_assessment_fixture.h"
#include "recipe_setup_form.h"
#include "recipe_stepping.h"
#include "stack_discharges_form.h"

namespace velta::atmos {
namespace {

using namespace velta::atmos::testing;

class AtmosCollRecipeTest : public RecipeStepping<CollAssessmentFixture> {};

TEST_F(AtmosCollRecipeTest, CollectiveRecipeHoldsItsComponentsByPosition) {
  auto recipe = make<TAtmosCollDose>(ATMOS_COLL_TYPE);
  ASSERT_EQ(recipe->NumRequestors, 6);
  ASSERT_EQ(recipe->RecipeCompCount, 15);
  ASSERT_EQ(recipe->RecipeComps.size(), 15u);
  const std::vector<TComponentAt> positions = {
      {typeid(TReqAtmosConcentration), "Supporting Models"},
      {typeid(TReqAtmosStackDischarges), "Stack Discharges"},
      {typeid(TReqAtmosPopulations), "Exposure population"},
      {typeid(TReqDelays), "Delay Times"},
      {typeid(TReqAtmosOccupancy), "Occupancy && Inhalation rates"},
      {typeid(TReqAtmosMET), "Met data"},
      {typeid(TCalcDischargeInfo), nullptr},
      {typeid(TCalcReadGridFiles), nullptr},
      {typeid(TCalcVirevData), nullptr},
      {typeid(TCalcAgrimoData), nullptr},
      {typeid(TCalcRiskFactor), nullptr},
      {typeid(TCalcTerradData), nullptr},
      {typeid(TCalcAerolData), nullptr},
      {typeid(TCalcCollOccLoc), nullptr},
      {typeid(TCalcAtmosCollDose), nullptr},
  };
  ExpectComponents(*recipe, positions);
}

TEST_F(AtmosCollRecipeTest, CollectiveNeedsEveryModelAndDropsAGridOfAnotherSite) {
  auto recipe = make<TAtmosCollDose>(ATMOS_COLL_TYPE);
  recipe->recipeStacks().SetSite("Example Inland Site");
  recipe->Populations().ID = 1;
  auto* populations = static_cast<TRequester*>(recipe->RecipeComps[COLL_POSITIONS.Populations]);
  populations->ButtonColour = REQUESTER_ACCEPTED;

  TStacks chosen(ATMOS_COLL_TYPE);
  chosen.SetModelID("Virev model", makeRun("plume", 2));
  TSupportingModelsChoice choice{"Example Coastal Site", &chosen, {1}, 30, 1};
  EXPECT_FALSE(AcceptSupportingModels(*recipe, choice));
  EXPECT_EQ(messages.texts().join("|"),
            "An instance of all models must be chosen for atmospheric collective dose calculations.");
  EXPECT_EQ(recipe->Populations().ID, 1);

  for (int m = 1; m < chosen.Modelcount(); ++m)
    chosen.SetModelID(chosen.GetModelTypeName(m), makeRun("run " + std::to_string(m), chosen.GetModelTypeID(m)));
  messages.clear();
  EXPECT_TRUE(AcceptSupportingModels(*recipe, choice));
  // The grid belonged to the other site: it is dropped and its requester asks for attention.
  EXPECT_EQ(messages.texts().join("|"), "Exposure population previously selected is no longer compatible.");
  EXPECT_EQ(recipe->Populations().ID, -1);
  EXPECT_EQ(populations->ButtonColour, REQUESTER_PENDING);
  // The release height chosen with the plume run is the first stack's.
  EXPECT_EQ(recipe->recipeStacks().GetHeight(0), 30);
  EXPECT_EQ(recipe->Release_Height, "30");
  EXPECT_EQ(recipe->recipeStacks().Site(), "Example Coastal Site");
}

TEST_F(AtmosCollRecipeTest, AssessmentRunsThroughTheProgramIsSavedAndReopens) {
  auto recipe = make<TAtmosCollDose>(ATMOS_COLL_TYPE);
  TTwoDimDoubleArray frequencies;
  setUp(recipe->Assessment, frequencies);
  ASSERT_TRUE(runCalculators(*recipe)) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(host.status, "Run Complete");
  EXPECT_TRUE(host.statuses.contains("Calculating collective doses"));
  const int stored = recipe->AmtID;
  EXPECT_EQ(count("select amt_type_id from amt where amt_id = " + std::to_string(stored)), ATMOS_COLL_TYPE);
  // The stored inhalation dose is the program's: the grid summed by hand.
  const double expected = handWorkedInhalationPerBq(recipe->Assessment, frequencies) * DISCHARGE;
  ASSERT_FALSE(recipe->Calc->calcTDoses.empty());
  double inhalation = 0;
  for (const auto& byTime : recipe->Calc->calcTDoses[0][2]) inhalation += byTime[0];
  EXPECT_NEAR(inhalation, expected, 1e-3 * expected);

  // A pass whose grid cannot be read stops at that step with nothing more stored, and says so: its
  // warnings (Ba-137m, the plume's daughter, has no dose coefficients of its own) are those of a
  // calculation that stopped, and the window's status no longer names the step as if it still ran.
  const long long runs = count("select count(*) from amt");
  recipe->Populations().ID = 999;
  messages.clear();
  EXPECT_FALSE(runCalculators(*recipe));
  EXPECT_EQ(
      messages.texts(),
      (QStringList{"A problem occured when reading the population grid.",
                   "The calculation stopped and nothing was saved. These warnings came before it stopped:\n"
                   "No adult ingestion dose coefficient found for Ba-137m.\n"
                   "No adult inhalation dose coefficient found for Ba-137m."}));
  EXPECT_EQ(host.status, "Calculation stopped: nothing was saved");
  EXPECT_EQ(count("select count(*) from amt"), runs);

  registerAssessAtmosRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Load(stored, nullptr, &manager));
  ASSERT_TRUE(window->Implemented()) << messages.texts().join(" | ").toStdString();
  auto* loaded = dynamic_cast<TAtmosCollDose*>(window->Recipe);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->recipeStacks().GetModelID("Virev model"), recipe->recipeStacks().GetModelID("Virev model"));
  EXPECT_EQ(loaded->recipeStacks().GetHeight(0), 30);
  EXPECT_EQ(loaded->Release_Height, "30");
  EXPECT_EQ(loaded->recipeStacks().GetDischargeObject(0).GetDischargeRate(0), DISCHARGE);
  EXPECT_EQ(loaded->Populations().ID, 1);
  EXPECT_EQ(loaded->recipeTimes(), TIntArray{1});
  EXPECT_EQ(loaded->recipeStacks().MetID(), 1);
}

TEST_F(AtmosCollRecipeTest, SetUpWindowMakesTheAssessmentAndEveryRequesterButtonOpensItsForm) {
  registerAssessAtmosRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, ATMOS_COLL_TYPE, 2));
  ASSERT_TRUE(window->Implemented()) << messages.texts().join(" | ").toStdString();
  EXPECT_FALSE(messages.texts().join("|").contains("not available"));
  auto* recipe = dynamic_cast<TAtmosCollDose*>(window->Recipe);
  ASSERT_NE(recipe, nullptr);
  ExpectEveryButtonOpensItsForm(*window);
}

// Type 42: the requesters of the constant form at the same positions and its own last calculator; made in
// the set-up window with every requester's form (the discharges form with yearly tabs and one stack); a
// pass with two years of discharge through the program stored as one type-42 run and re-opened with its
// years and yearly discharges.
TEST_F(AtmosCollRecipeTest, VariableCollectiveRecipeDiffersInItsDoseStepStoresAndReopensYearlyDischarges) {
  auto constant = make<TAtmosCollDose>(ATMOS_COLL_TYPE);
  auto recipe = make<TAtmosVarCollDose>(ATMOS_VAR_COLL_TYPE);
  ASSERT_EQ(recipe->RecipeComps.size(), constant->RecipeComps.size());
  const std::size_t last = recipe->RecipeComps.size() - 1;
  for (std::size_t i = 0; i < last; ++i)
    EXPECT_EQ(typeid(*recipe->RecipeComps[i]), typeid(*constant->RecipeComps[i])) << i;
  EXPECT_EQ(typeid(*recipe->RecipeComps[last]), typeid(TCalcAtmosVarCollDose));

  registerAssessAtmosRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, ATMOS_VAR_COLL_TYPE, 2));
  ASSERT_TRUE(window->Implemented()) << messages.texts().join(" | ").toStdString();
  EXPECT_FALSE(messages.texts().join("|").contains("not available"));
  auto* made = dynamic_cast<TAtmosVarCollDose*>(window->Recipe);
  ASSERT_NE(made, nullptr);
  ExpectEveryButtonOpensItsForm(*window);
  auto* discharges = static_cast<TRequester*>(made->RecipeComps[COLL_POSITIONS.StackDischarges]);
  auto* form = static_cast<TfrmAtmosStackDischarges*>(discharges->Form);
  EXPECT_TRUE(form->IsVariable());
  EXPECT_TRUE(form->btnOtherStacks->isHidden());
  EXPECT_EQ(form->tabStacks->count(), 1);

  TTwoDimDoubleArray frequencies;
  setUp(recipe->Assessment, frequencies);
  TAtmosDoseInputs& inputs = recipe->Inputs();
  inputs.recipeTimes = {1, 5};
  inputs.setYearsDischarge(2);
  inputs.SetVariableStackArraySize();
  inputs.VariableStackDis[0][0]->AddDischarge("Cs-137", DISCHARGE);
  inputs.VariableStackDis[0][1]->AddDischarge("Cs-137", 3 * DISCHARGE);
  ASSERT_TRUE(runCalculators(*recipe)) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(host.status, "Run Complete");
  EXPECT_TRUE(host.statuses.contains("Calculating collective doses from yearly discharges"));
  const int stored = recipe->AmtID;
  EXPECT_EQ(count("select amt_type_id from amt where amt_id = " + std::to_string(stored)), ATMOS_VAR_COLL_TYPE);
  // At time 5 both years count: the grid summed by hand for 1E9 + 3E9 Bq/y.
  const double expected = handWorkedInhalationPerBq(recipe->Assessment, frequencies) * 4 * DISCHARGE;
  double inhalation = 0;
  for (const auto& byTime : recipe->Calc->calcTDoses[0][2]) inhalation += byTime.at(1);
  EXPECT_NEAR(inhalation, expected, 1e-3 * expected);

  std::unique_ptr<TfrmRecipeSetUp> reopened(TfrmRecipeSetUp::Load(stored, nullptr, &manager));
  ASSERT_TRUE(reopened->Implemented()) << messages.texts().join(" | ").toStdString();
  auto* loaded = dynamic_cast<TAtmosVarCollDose*>(reopened->Recipe);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Inputs().NoYearsDischarge(), 2);
  EXPECT_EQ(loaded->recipeTimes(), (TIntArray{1, 5}));
  ASSERT_EQ(loaded->Inputs().VariableStackDis.size(), 1u);
  ASSERT_EQ(loaded->Inputs().VariableStackDis[0].size(), 2u);
  EXPECT_EQ(loaded->Inputs().VariableStackDis[0][1]->propertyDischarges(), (TDischarges{{"Cs-137", 3 * DISCHARGE}}));
  EXPECT_EQ(typeid(*loaded->RecipeComps.back()), typeid(TCalcAtmosVarCollDose));
}

}  // namespace
}  // namespace velta::atmos
