// Gathering the individual dose's inputs from the recipe's data and the bundled database copy.
#include <gtest/gtest.h>

#include "database_fixture.h"
#include "coll_assessment.h"
#include "indi_assessment.h"
#include "input_gathering.h"

namespace velta::atmos {
namespace {

using db::testing::OpenDatabaseTest;

class InputGatheringTest : public OpenDatabaseTest {
 protected:
  static int pathwayOf(const TAtmosPathways& p, const std::string& code) {
    for (int i = 0; i < p.PathwayCount(); ++i)
      if (p.GetPathwayCode(i) == code) return i;
    return -1;
  }
  static int foodOf(const THabitData& h, const std::string& name) {
    for (int f = 0; f < h.FoodCount(); ++f)
      if (h.GetFood(f) == name) return f;
    return -1;
  }
};

TEST_F(InputGatheringTest, NuclidesDaughtersAndStacks) {
  TStacks stacks;
  stacks.Add();
  stacks.Add();
  const int heights[] = {10, 30, 10};
  for (int s = 0; s < 3; ++s) {
    if (s > 0) stacks.SetName(s, "Stack " + std::to_string(s + 1));
    stacks.SetHeight(s, heights[s]);
  }
  for (const char* n : {"Sr-90", "Kr-85", "I-131"}) stacks.GetDischargeObject(0).AddDischarge(n, 2e9);
  stacks.GetDischargeObject(2).AddDischarge("Sr-90", 5e8);
  TReceptors receptors;
  TAtmosPathways pathways;
  pathways.AddModel("Virev model");

  const TDischargeInfo d = GatherIndiDischargeInfo(stacks, receptors.HabitData(), pathways, 11, 2);
  EXPECT_EQ(d.DischargedNuclides, (TStringArray{"I-131", "Kr-85", "Sr-90"}));
  EXPECT_EQ(d.StackHeights, (TIntArray{10, 30}));
  EXPECT_EQ(d.StackHeightIndicies, (TIntArray{1, 2, 1}));
  EXPECT_EQ(d.Stack_Nuclide_Count, (TIntArray{3, 0, 1}));
  // [nuclide j of the stack's own list][stack]
  EXPECT_EQ(d.IndiDischargedNuclides[0][2], "Sr-90");
  EXPECT_EQ(d.IndiDischarges[0][2], 5e8);
  EXPECT_EQ(d.IndiDischarges[2][0], 2e9);
  EXPECT_EQ(d.IndiDischargedNuclides[1][1], "");

  // Plume daughters with their parents; the slow daughter goes to the food-chain and resuspension lists.
  EXPECT_EQ(d.VirevDaughters, (TStringArray{"Xe-131m", "Y-90"}));
  EXPECT_EQ(d.VirevParents, (TStringArray{"I-131", "Sr-90"}));
  EXPECT_EQ(d.AgrimoParents, (TStringArray{"I-131"}));
  EXPECT_EQ(d.AerolDaughters, d.AgrimoDaughters);
  // A noble gas does not deposit; a plume daughter only with a deposition velocity.
  EXPECT_EQ(d.DepositedNuclides, (TStringArray{"I-131", "Sr-90", "Y-90"}));
  EXPECT_EQ(d.CloudNuclides, (TStringArray{"I-131", "Kr-85", "Sr-90", "Xe-131m", "Y-90"}));

  // Three age groups; Kr-85 has no inhalation coefficient in the database: 0, not -1.
  ASSERT_EQ(d.DC_Inh.size(), 3u);
  EXPECT_GT(d.DC_Inh[0][0], 0);
  EXPECT_EQ(d.DC_Inh[0][1], 0);
  EXPECT_GT(d.DC_Ing[0][2], 0);
  ASSERT_EQ(d.Dep_Beta.size(), 2u);
  EXPECT_EQ(d.Dep_Beta[0].size(), d.DepositedNuclides.size());
  for (const auto* v : {&d.DepositedD_DecayRate, &d.MilkProdDep, &d.Cloud_Beta})
    for (double x : *v) EXPECT_GE(x, 0);

  // Ingestion not selected: its coefficients contribute nothing.
  pathways.SetPathwaySelected(pathwayOf(pathways, "ING"), false);
  const TDischargeInfo notEating = GatherIndiDischargeInfo(stacks, receptors.HabitData(), pathways, 11, 1);
  EXPECT_EQ(notEating.DC_Ing[0], (TDoubleArray{0, 0, 0}));
  EXPECT_EQ(notEating.DC_Ing_Virev[1], (TDoubleArray{0, 0}));
}

// Rn-222 discharged to air has no inhalation coefficient in the bundled database: its inhalation
// contributes nothing, and the user is told so once for each age group.
TEST_F(InputGatheringTest, ANobleGasWithoutCoefficientsIsWarnedOf) {
  TStacks stacks;
  stacks.GetDischargeObject(0).AddDischarge("Rn-222", 1e9);
  TReceptors receptors;
  TAtmosPathways pathways;
  pathways.AddModel("Virev model");
  messages.clear();
  const TDischargeInfo d = GatherIndiDischargeInfo(stacks, receptors.HabitData(), pathways, 11, 1);
  ASSERT_EQ(d.DischargedNuclides, TStringArray{"Rn-222"});
  ASSERT_EQ(d.DC_Inh.size(), 3u);
  const QStringList shown = messages.texts();
  for (std::size_t a = 0; a < 3; ++a) {
    const std::string age = receptors.HabitData().GetAge(static_cast<int>(a));
    SCOPED_TRACE(age);
    EXPECT_EQ(d.DC_Inh[a][0], 0.0);
    const QString text = QString::fromStdString("No " + QString::fromStdString(age).toLower().toStdString() +
                                                " inhalation dose coefficient found for Rn-222.");
    EXPECT_EQ(shown.count(text), 1) << shown.join(" | ").toStdString();
  }
}

TEST_F(InputGatheringTest, ReceptorHabitsPathwaysAndFoods) {
  TReceptors receptors;
  receptors.Add();
  receptors.SetName(1, "Farm");
  receptors.SetDistance(1, 800);
  receptors.SetBearing(1, 45);
  THabitData& h = receptors.HabitData();
  h.SetOccupancyData(1, 2, TimeAtReceptor, 2000);
  h.SetOccupancyData(1, 2, InhalationLF, 0.7);
  for (int r = 0; r < 2; ++r)
    for (int a = 0; a < h.AgeCount(); ++a)
      for (int f = 0; f < h.FoodCount(); ++f) h.SetIngestedFlag(r, a, f, false);
  const int grain = foodOf(h, "Grain"), milk = foodOf(h, "Cow milk");
  ASSERT_GE(grain, 0);
  ASSERT_GE(milk, 0);
  h.SetIngestedFlag(1, 0, grain, true);
  h.SetIngRate(1, 0, grain, 40);
  h.SetRateFraction(1, 0, grain, 0.5);
  h.SetIngestedFlag(0, 1, milk, true);
  h.SetRecordUsed(0, 1, false);  // eaten, but the age group is not assessed there: milk is not used

  TAtmosPathways pathways;
  pathways.SetPathwaySelected(pathwayOf(pathways, "CLB"), false);
  pathways.AddModel("Virev model");

  const TReceptorInfo without = GatherReceptorInfo(receptors, pathways, {}, {});
  EXPECT_EQ(without.NonFoodPath, (TStringArray{"INH", "CLG", "DPG", "DPB", "RES"}));
  EXPECT_TRUE(without.FoodPath.empty());  // no food-chain run chosen
  EXPECT_EQ(without.Receptor_Distances, (TDoubleArray{100, 800}));
  EXPECT_EQ(without.Receptor_Bearings, (TDoubleArray{0, 45}));
  EXPECT_EQ(without.Occupancy[2][1], 2000);  // [age][receptor]
  EXPECT_EQ(without.InhaleLF[2][1], 0.7);
  EXPECT_EQ(without.InhalationRate[0], h.GetInhalationRate(0));

  pathways.AddModel("Agrimo model");
  const TReceptorInfo with = GatherReceptorInfo(receptors, pathways, {"GVG", "GRN"}, {3, 45});
  EXPECT_EQ(with.FoodPath, (TStringArray{"GRN"}));
  EXPECT_EQ(with.Delay, (TDoubleArray{45}));
  ASSERT_EQ(with.IngestionRate.size(), 3u);
  EXPECT_EQ(with.IngestionRate[0][0][1], 20);  // 40 x 0.5, at the farm
  EXPECT_EQ(with.IngestionRate[0][0][0], 0);
}

TEST_F(InputGatheringTest, UnreadableSupportingRunsStopTheCalculation) {
  TStacks stacks;
  stacks.GetDischargeObject(0).AddDischarge("Cs-137", 1e9);
  TReceptors receptors;
  TAtmosPathways pathways;
  pathways.AddModel("Virev model");
  const TDischargeInfo d = GatherIndiDischargeInfo(stacks, receptors.HabitData(), pathways, 11, 1);
  const TReceptorInfo r = GatherReceptorInfo(receptors, pathways, {}, {});

  TVirevData plume;
  EXPECT_EQ(ReadIndiVirevData(0, d, plume), "A problem occured when reading Virev results.");
  const int emptyRun = makeRun("no results", 2);
  EXPECT_EQ(ReadIndiVirevData(emptyRun, d, plume), "A problem occured when reading Virev results.");
  TMetData met;
  EXPECT_EQ(ReadMetData(-1, met), "A problem occured when reading the meteorological data.");
  EXPECT_EQ(ReadMetData(1, met), "");
  EXPECT_FALSE(met.Met_Values.empty());

  TSupportingResults results;
  EXPECT_EQ(ReadIndiSupportingRuns(stacks, pathways, d, r, {1}, results), "");
  const struct {
    const char* model;
    const char* problem;
    int typeId;
  } rows[] = {
      {"Terrad model", "A problem occured when reading Terrad results.", 5},  // no run chosen
      {"Agrimo model", "A problem occured when reading Agrimo results.", 3},
      {"Aerol model", "A problem occured when reading Aerol results.", 4},
  };
  TReceptorInfo eating = r;
  eating.FoodPath = {"GRN"};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.model);
    TAtmosPathways chosen;
    chosen.AddModel("Virev model");
    chosen.AddModel(row.model);
    EXPECT_EQ(ReadIndiSupportingRuns(stacks, chosen, d, eating, {1}, results), row.problem);
    // A chosen run whose results were never stored fails the same way.
    TStacks withRun;
    withRun.SetModelID(row.model, makeRun(std::string("empty ") + row.model, row.typeId));
    EXPECT_EQ(ReadIndiSupportingRuns(withRun, chosen, d, eating, {1}, results), row.problem);
  }
}

TEST_F(InputGatheringTest, VariableDischargesMatchTheTabEntriesByExactName) {
  // Two stacks discharging Kr-85 and Kr-85m; two years. A Kr-85 entry fills only the Kr-85 row (never
  // Kr-85m, whose name contains it); blanks around a name do not matter; Kr-85m is not discharged from
  // stack 2 in year 2, so its name there stays empty.
  TAtmosIndiAssessment a(41);
  a.recipeStacks.Add();
  a.recipeStacks.SetName(1, "Stack 2");
  for (int s = 0; s < 2; ++s)
    for (const char* n : {"Kr-85", "Kr-85m"}) a.recipeStacks.GetDischargeObject(s).AddDischarge(n, 1.0);
  a.recipeTimes = {1, 3};
  a.setYearsDischarge(2);
  a.SetVariableStackArraySize();
  a.VariableStackDis[0][0]->AddDischarge("Kr-85", 5e9);
  a.VariableStackDis[0][0]->AddDischarge("Kr-85m", 7e9);
  a.VariableStackDis[0][1]->AddDischarge("Kr-85", 6e9);
  a.VariableStackDis[1][1]->AddDischarge(" Kr-85 ", 8e9);
  a.SetVariableTimes();

  const TDischargeInfo d = GatherVarIndiDischargeInfo(a, a.recipeReceptors.HabitData(), a.recipePathways);
  ASSERT_EQ(d.DischargedNuclides, (TStringArray{"Kr-85", "Kr-85m"}));
  EXPECT_EQ(d.year_count, 2);
  // [nuclide][stack][year]
  EXPECT_EQ(d.variIndiDischarges, (TThreeDimDynArray{{{5e9, 6e9}, {0, 8e9}}, {{7e9, 0}, {0, 0}}}));
  EXPECT_EQ(d.VariIndDischargedNuclides,
            (TThreeDimStringArray{{{"Kr-85", "Kr-85"}, {"", "Kr-85"}}, {{"Kr-85m", ""}, {"", ""}}}));
  EXPECT_EQ(d.copyVariIndiDischarges, d.variIndiDischarges);
  // The library runs per unit discharge of every nuclide from every stack, at the elapsed times.
  EXPECT_EQ(d.IndiDischarges, (TTwoDimDoubleArray{{1, 1}, {1, 1}}));
  EXPECT_EQ(d.IndiDischargedNuclides, (TTwoDimStringArray{{"Kr-85", "Kr-85"}, {"Kr-85m", "Kr-85m"}}));
  EXPECT_EQ(d.Stack_Nuclide_Count, (TIntArray{2, 2}));
  EXPECT_EQ(a.AmtNTimes, (TInt64Array{1, 2, 3}));
  EXPECT_EQ(d.Dep_Beta.size(), 3u);

  // The collective form takes the first stack's tabs, and unit discharges for the nuclides it lists.
  TAtmosCollAssessment c(42);
  c.recipeStacks.GetDischargeObject(0).AddDischarge("Kr-85", 1.0);
  c.recipeStacks.GetDischargeObject(0).AddDischarge("Kr-85m", 1.0);
  c.recipeTimes = {1};
  c.SetVariableStackArraySize();
  c.VariableStackDis[0][0]->AddDischarge("Kr-85", 4e9);
  c.SetVariableTimes();
  const TDischargeInfo cd = GatherVarCollDischargeInfo(c);
  EXPECT_EQ(cd.variIndiDischarges, (TThreeDimDynArray{{{4e9}}, {{0}}}));
  EXPECT_EQ(cd.Discharges, (TDoubleArray{1, 1}));
}

}  // namespace
}  // namespace velta::atmos
