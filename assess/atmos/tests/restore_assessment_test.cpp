// Re-opening stored atmospheric assessments: an individual and a collective assessment stored through
// their Save and restored into new recipes as they were stored; the pathway selection read back from the
// stored doses; a run of another type refused.
#include "restore_assessment.h"

#include <gtest/gtest.h>

#include "indi_assessment_fixture.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/catalogue.h"
#include "velta_db/run_lists_queries.h"
#include "velta_db/run_type_queries.h"

namespace velta::atmos {
namespace {

using testing::DISCHARGE;

// The base fixture supplies setUp, storePlumeRun and makeRun, which each test uses to build a
// recipe linked to a stored plume run.
class RestoreAssessmentTest : public testing::IndiAssessmentFixture {
 protected:
  // Two stacks, two receptors with their own habits, inhalation only, one output time, food delays.
  int storeIndividual(TAtmosIndiAssessment& a) {
    // Builds a two-stack, two-receptor recipe, calculates it and saves it. Returns the saved run's
    // id, which is positive when the store succeeded.
    setUp(a, storePlumeRun());
    TStacks& s = a.recipeStacks;
    s.Add();
    s.SetName(1, "North stack");
    s.SetDistance(1, 50);
    s.SetBearing(1, 90);
    s.SetHeight(1, 30);
    s.GetDischargeObject(1).AddDischarge("Cs-137", 2 * DISCHARGE);
    TReceptors& r = a.recipeReceptors;
    r.Add();
    r.SetName(1, "Farm");
    r.SetDistance(1, 2000);
    // The farm shares the first receptor's bearing, so it differs only in name and distance.
    r.SetBearing(1, r.GetBearing(0));
    THabitData& h = r.HabitData();
    // 8000 differs from the adult default of 8100, so a restore that fell back to the default
    // would fail.
    h.SetInhalationRate(0, 8000);
    h.SetOccupancyData(1, 0, TimeAtReceptor, 5000);
    h.SetOccupancyData(1, 0, FractionIndoors, 0.7);
    h.SetOccupancyData(0, 2, CloudGammaLF, 0.3);
    // A user-defined rate and fraction are set here, but with no food-chain run linked they are
    // not stored. The restore test expects every food unused.
    h.SetIngRate(1, 1, 0, 123.5);
    h.SetIngRateType(1, 1, 0, TIngRateType::UserDefined);
    h.SetRateFraction(1, 1, 0, 0.5);
    // Called with true, it fills the codes and delays used by the individual form. The first delay
    // is then changed, so the restored list is compared with what was stored rather than only with
    // what the database gives.
    EXPECT_TRUE(db::GetFoodDelays(true, a.trdCodes, a.trdDelays));
    EXPECT_FALSE(a.trdDelays.empty());
    if (!a.trdDelays.empty()) a.trdDelays[0] = 12.5;
    TAtmosIndiCalculation calc;
    std::string warning, problem;
    // The calculation must report no problem before anything is saved. The warning is not checked.
    EXPECT_EQ(CalculateAtmosIndiDose(a, calc, warning), "");
    // A failed save returns zero or less, and problem then explains why.
    const int saved = SaveAtmosIndiDose(a, calc, "restored", "", 1, db::testing::PROGRAM_VERSION, problem);
    EXPECT_GT(saved, 0) << problem;
    return saved;
  }
};

TEST_F(RestoreAssessmentTest, AStoredIndividualAssessmentComesBackAsItWasStored) {
  TAtmosIndiAssessment a;
  const int saved = storeIndividual(a);
  ASSERT_GT(saved, 0);

  TAtmosIndiAssessment b;
  std::string problem;
  // On failure this returns false with the reason in problem, which the assertion prints.
  ASSERT_TRUE(RestoreIndiSupportingModels(saved, b, problem)) << problem;
  EXPECT_EQ(b.NoYearsDischarge(), 1);
  // The yearly tabs are sized to the two stacks even for a single discharge year.
  EXPECT_EQ(b.VariableStackDis.size(), 2u);  // the tabs follow the stacks
  EXPECT_EQ(b.recipeStacks.Site(), "Example Inland Site");
  EXPECT_EQ(b.recipeStacks.ModelIDList(), a.recipeStacks.ModelIDList());
  EXPECT_EQ(b.recipeStacks.MetID(), 1);
  EXPECT_EQ(b.recipeTimes, a.recipeTimes);
  EXPECT_TRUE(b.recipePathways.GetModelTypeUsed(TAtmosModel::Virev));
  // Only the plume run was linked, so no food-chain model is in use after restoring.
  EXPECT_FALSE(b.recipePathways.GetModelTypeUsed(TAtmosModel::Agrimo));

  const TStacks &s = a.recipeStacks, &t = b.recipeStacks;
  ASSERT_EQ(t.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(s.GetName(i));
    EXPECT_EQ(t.GetName(i), s.GetName(i));
    EXPECT_EQ(t.GetDistance(i), s.GetDistance(i));
    EXPECT_EQ(t.GetBearing(i), s.GetBearing(i));
    EXPECT_EQ(t.GetHeight(i), s.GetHeight(i));
    // All() compares each stack's whole discharge list, not only its first nuclide.
    EXPECT_EQ(t.GetDischargeObject(i).All(), s.GetDischargeObject(i).All());
  }

  const TReceptors &r = a.recipeReceptors, &q = b.recipeReceptors;
  ASSERT_EQ(q.Count(), 2);
  const THabitData &h = r.HabitData(), &g = q.HabitData();
  // FromLoad marks the habit data as restored, not freshly defaulted.
  EXPECT_TRUE(g.FromLoad());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(q.GetName(i), r.GetName(i));
    EXPECT_EQ(q.GetDistance(i), r.GetDistance(i));
    EXPECT_EQ(q.GetBearing(i), r.GetBearing(i));
    for (int ag = 0; ag < h.AgeCount(); ++ag) {
      SCOPED_TRACE(r.GetName(i) + ", " + h.GetAge(ag));
      EXPECT_EQ(g.GetInhalationRate(ag), h.GetInhalationRate(ag));
      // Every occupancy value is compared, for each receptor and age.
      for (int k = 0; k < OCCUPANCY_VALUES; ++k)
        EXPECT_EQ(g.GetOccupancyData(i, ag, k), h.GetOccupancyData(i, ag, k));
      // Without a food-chain run no eating habits are stored: nothing is eaten when restored.
      EXPECT_FALSE(g.GetRecordUsed(i, ag));
      for (int f = 0; f < g.FoodCount(); ++f) EXPECT_FALSE(g.GetIngestedFlag(i, ag, f));
    }
  }

  // The selection comes back in a separate step, read from the stored doses, and must match what
  // the recipe had when saved.
  RestoreIndiPathways(saved, b);
  for (int p = 0; p < b.recipePathways.PathwayCount(); ++p) {
    SCOPED_TRACE(b.recipePathways.GetPathwayName(p));
    EXPECT_EQ(b.recipePathways.GetPathwaySelected(p), a.recipePathways.GetPathwaySelected(p));
  }

  TStringArray codes;
  TDoubleArray delays;
  // true asks for the individual form's delays, matching the GetFoodDelays call in
  // storeIndividual.
  RestoreFoodDelays(saved, true, codes, delays);
  EXPECT_EQ(codes, a.trdCodes);
  EXPECT_EQ(delays, a.trdDelays);
}

TEST_F(RestoreAssessmentTest, ARunOfAnotherTypeIsRefusedAndLeavesTheRecipeAsItWas) {
  TAtmosIndiAssessment a;
  const int saved = storeIndividual(a);
  ASSERT_GT(saved, 0);
  // The plume run's id is read back from the stacks' model list.
  const int plume = a.recipeStacks.GetModelID("Virev model");
  // Three refusals: the stored individual assessment into a recipe of end point 41, a bare plume
  // run, and an id with no run. Each must fail with the same text and leave the site empty and no
  // Virev id set.
  struct Row {
    const char* name;
    int run;
    int endPoint;
  } const rows[] = {{"an individual assessment into a variable recipe", saved, 41},
                    {"a plume run", plume, 11},
                    {"no run", 999999, 11}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TAtmosIndiAssessment b(row.endPoint);
    std::string problem;
    EXPECT_FALSE(RestoreIndiSupportingModels(row.run, b, problem));
    EXPECT_NE(problem.find("is not an atmospheric individual dose assessment"), std::string::npos) << problem;
    EXPECT_EQ(b.recipeStacks.Site(), "");
    EXPECT_EQ(b.recipeStacks.GetModelID("Virev model"), 0);
  }
  TAtmosCollAssessment c;
  std::string problem;
  // The collective restore refuses an individual run, and RestorePopulations returns -1 for it.
  EXPECT_FALSE(RestoreCollSupportingModels(saved, c, problem));
  EXPECT_NE(problem.find("is not an atmospheric collective dose assessment"), std::string::npos);
  EXPECT_EQ(RestorePopulations(saved, c), -1);
}

// The eating habits are stored only with a food-chain run; the pathway selection comes back from the
// stored doses, "Ingestion" when some food's dose is not zero. The assessment is stored as the Save
// stores it, with a food-chain run linked and food columns added to its doses.
TEST_F(RestoreAssessmentTest, EatingHabitsAndTheIngestionPathwayComeBackWithAFoodChainRun) {
  // One plume run serves both passes.
  const int plume = storePlumeRun();
  // The first pass gives milk a dose of 0.25. The second gives every food zero, so ingestion must
  // come back unselected.
  for (const double milkDose : {0.25, 0.0}) {
    SCOPED_TRACE(milkDose);
    TAtmosIndiAssessment a;
    setUp(a, plume);
    THabitData& h = a.recipeReceptors.HabitData();
    ASSERT_GE(h.AgeCount(), 2);
    // Receptor 0 gets a user-defined rate for age 1 and food 0, and age 0 stops eating food 1.
    // Both must survive the round trip.
    h.SetIngRate(0, 1, 0, 123.5);
    h.SetIngRateType(0, 1, 0, TIngRateType::UserDefined);
    h.SetRateFraction(0, 1, 0, 0.5);
    h.SetIngestedFlag(0, 0, 1, false);
    TAtmosIndiCalculation calc;
    std::string warning;
    ASSERT_EQ(CalculateAtmosIndiDose(a, calc, warning), "");
    // The record is built as the Save builds it. Food columns are then added by hand, since no
    // food-chain calculation ran.
    db::AtmosIndiDoseRecord record = IndiDoseRecord(a, calc);
    const auto milk = std::find(record.Foods.begin(), record.Foods.end(), "Cow milk") - record.Foods.begin();
    ASSERT_LT(milk, static_cast<long>(record.Foods.size()));
    // For every dose entry in both lists, one zero table of output times x 1 is appended per food.
    // Only milk in Doses, at the first time, gets milkDose. Doses_P stays all zero.
    for (auto* doses : {&record.Doses, &record.Doses_P})
      for (auto& slot : *doses)
        for (auto& age : slot)
          for (auto& entry : age) {
            const TTwoDimDoubleArray none(a.recipeTimes.size(), TDoubleArray(1, 0.0));
            for (std::size_t f = 0; f < record.Foods.size(); ++f) {
              entry.push_back(none);
              if (doses == &record.Doses && static_cast<long>(f) == milk) entry.back()[0][0] = milkDose;
            }
          }
    // An empty run of type 3 is linked beside the plume run. Having it linked is what makes Agrimo
    // count as used after restoring.
    const int foodChain = makeRun("food chain " + std::to_string(milkDose), 3);
    int saved = -1;
    // The lambda runs with the query and the new run's id. Its stores are chained with &&, so the
    // first failing store stops the rest and fails the assertion.
    ASSERT_TRUE(db::CreateRunAndStore(
        saved, "with foods " + std::to_string(milkDose), "", 1, 11, db::testing::PROGRAM_VERSION,
        [&](db::VeltaQuery& q, int id) {
          return db::StoreModelLinkInternal(q, id, plume) && db::StoreModelLinkInternal(q, id, foodChain) &&
                 db::StoreOutputTimesInternal(q, a.recipeTimes, id) &&
                 db::StoreNamedAtmosIndiDose(q, id, AssessmentNuclideNames(calc.discharges), record);
        }));

    TAtmosIndiAssessment b;
    std::string problem;
    ASSERT_TRUE(RestoreIndiSupportingModels(saved, b, problem)) << problem;
    EXPECT_TRUE(b.recipePathways.GetModelTypeUsed(TAtmosModel::Agrimo));
    const THabitData& g = b.recipeReceptors.HabitData();
    for (int ag = 0; ag < h.AgeCount(); ++ag) {
      SCOPED_TRACE(h.GetAge(ag));
      // Foods not eaten come back reset to Critical, rate 0, fraction 1 and not included, so the
      // expected record is reset the same way.
      THabitRecord expected = h.Record(0, ag);
      for (auto& food : expected.IngestionData)
        if (!food.Include)
          food = {TIngRateType::Critical, 0.0, 1.0, false};  // a food not eaten is not stored
      EXPECT_EQ(g.Record(0, ag), expected);  // occupancy, factors, every food with its rate type
    }
    EXPECT_EQ(g.GetIngRateType(0, 1, 0), TIngRateType::UserDefined);
    EXPECT_FALSE(g.GetIngestedFlag(0, 0, 1));

    RestoreIndiPathways(saved, b);
    for (int p = 0; p < b.recipePathways.PathwayCount(); ++p) {
      const std::string code = b.recipePathways.GetPathwayCode(p);
      SCOPED_TRACE(code);
      // Inhalation is always selected. Ingestion is selected only in the pass where milk's dose is
      // not zero.
      EXPECT_EQ(b.recipePathways.GetPathwaySelected(p), code == "INH" || (code == "ING" && milkDose != 0));
    }
  }
}

// A collective assessment stored through its Save with doses of zero (the program's results are not what
// is restored), restored into a new recipe.
TEST_F(RestoreAssessmentTest, AStoredCollectiveAssessmentComesBackAsItWasStored) {
  TAtmosCollAssessment a;
  TStacks& s = a.recipeStacks;
  s.SetSite("Example Inland Site");
  s.SetModelID("Virev model", storePlumeRun());
  s.SetMetID(1);
  s.SetHeight(0, 30);
  s.GetDischargeObject(0).AddDischarge("Cs-137", DISCHARGE);
  a.Populations.ID = 1;
  a.recipeTimes = {1};
  ASSERT_TRUE(db::GetFoodDelays(false, a.trdCodes, a.trdDelays));
  THabitData& h = a.recipeColReceptor.HabitData();
  // The adult age is found by name, not assumed to sit at a fixed index.
  int adult = 0;
  while (adult < h.AgeCount() && h.GetAge(adult) != "Adult") ++adult;
  ASSERT_LT(adult, h.AgeCount());
  h.SetOccupancyData(0, adult, TimeAtReceptor, 6000);
  h.SetOccupancyData(0, adult, InhalationLF, 0.6);

  TAtmosCollCalculation c;
  // The calculation's arrays are sized from the gathered discharge info, so its nuclide and
  // daughter counts set the first dimension of each dose array.
  c.discharges = GatherCollDischargeInfo(s, 12, 1);
  ASSERT_TRUE(db::GetCollectiveGrids(1, c.grids));
  const std::size_t bands = c.grids.RingDistances.size();
  // Builds zero doses shaped [entry][column][ring band][1], with the band count taken from the
  // site's grid rings.
  const auto zeros = [&](std::size_t entries, std::size_t columns) {
    return TFourDimDynArray(entries,
                            TThreeDimDynArray(columns, TTwoDimDoubleArray(bands, TDoubleArray(1, 0.0))));
  };
  c.calcTDoses = zeros(c.discharges.DischargedNuclides.size(), 6);
  c.calcTDosesDpl = zeros(c.discharges.VirevDaughters.size(), 6);
  // Food-chain daughters get no columns. Resuspension daughters have no column dimension at all,
  // only bands.
  c.calcTDosesDfm = zeros(c.discharges.AgrimoDaughters.size(), 0);
  c.calcTDosesDre.assign(c.discharges.AerolDaughters.size(), TTwoDimDoubleArray(bands, TDoubleArray(1, 0.0)));
  THabitRecord& o = c.occupancy;  // as the collective occupancy step takes it
  // The comma operator chains these assignments. Each field takes the adult's occupancy value read
  // just above.
  o.CG = h.GetOccupancyData(0, adult, CloudGammaLF), o.DG = h.GetOccupancyData(0, adult, DepGammaLF);
  o.TimeAtX = h.GetOccupancyData(0, adult, TimeAtReceptor),
  o.FractionIndoors = h.GetOccupancyData(0, adult, FractionIndoors);
  o.CldBeta = h.GetOccupancyData(0, adult, CloudBetaLF), o.DepBeta = h.GetOccupancyData(0, adult, DepBetaLF);
  o.LocInh = h.GetOccupancyData(0, adult, InhalationLF);
  std::string problem;
  const int saved = SaveAtmosCollDose(a, c, "collective", "", 1, db::testing::PROGRAM_VERSION, problem);
  ASSERT_GT(saved, 0) << problem;

  TAtmosCollAssessment b;
  ASSERT_TRUE(RestoreCollSupportingModels(saved, b, problem)) << problem;
  EXPECT_EQ(b.NoYearsDischarge(), 1);
  EXPECT_EQ(b.recipeStacks.Site(), s.Site());
  EXPECT_EQ(b.recipeStacks.ModelIDList(), s.ModelIDList());
  EXPECT_EQ(b.recipeStacks.MetID(), 1);
  EXPECT_EQ(b.recipeStacks.GetHeight(0), 30);
  EXPECT_EQ(b.recipeStacks.GetDischargeObject(0).All(), s.GetDischargeObject(0).All());
  EXPECT_EQ(b.recipeTimes, a.recipeTimes);
  // Every occupancy value of the adult age must come back unchanged.
  for (int k = 0; k < OCCUPANCY_VALUES; ++k)
    EXPECT_EQ(b.recipeColReceptor.HabitData().GetOccupancyData(0, adult, k), h.GetOccupancyData(0, adult, k))
        << k;

  TStringArray codes;
  TDoubleArray delays;
  // false asks for the collective delays, matching the call that set them.
  RestoreFoodDelays(saved, false, codes, delays);
  EXPECT_EQ(codes, a.trdCodes);
  EXPECT_EQ(delays, a.trdDelays);
  // The population grid stays at -1 until RestorePopulations, which returns its row in the site's
  // grid list.
  EXPECT_EQ(b.Populations.ID, -1);
  const int row = RestorePopulations(saved, b);
  TIntArray ids;
  TStringArray names;
  // The returned row indexes the ids listed for the site, where it must find id 1.
  ASSERT_TRUE(db::GetPopulationGrids(s.Site(), ids, names));
  ASSERT_GE(row, 0);
  EXPECT_EQ(ids[row], 1);
  EXPECT_EQ(b.Populations, (TPopulationGrid{TPopulationGridType::Other, 1}));

  // An individual recipe refuses it.
  TAtmosIndiAssessment i;
  // The individual form refuses a collective run, just as the collective form refused an
  // individual one.
  EXPECT_FALSE(RestoreIndiSupportingModels(saved, i, problem));
}

// A variable assessment comes back with its years and yearly discharges; its pathways are read from the
// variable results.
TEST_F(RestoreAssessmentTest, AStoredVariableAssessmentComesBackWithItsYearlyDischarges) {
  TAtmosIndiAssessment a(41);
  setUp(a, storePlumeRun());
  // Three output times and two discharge years. The single stack discharges DISCHARGE in the first
  // year and three times that in the second.
  a.recipeTimes = {1, 2, 3};
  a.setYearsDischarge(2);
  a.SetVariableStackArraySize();
  a.VariableStackDis[0][0]->AddDischarge("Cs-137", DISCHARGE);
  a.VariableStackDis[0][1]->AddDischarge("Cs-137", 3 * DISCHARGE);
  TAtmosIndiCalculation calc;
  std::string warning, problem;
  ASSERT_EQ(CalculateAtmosIndiDose(a, calc, warning), "");
  const int saved = SaveAtmosIndiDose(a, calc, "variable", "", 1, db::testing::PROGRAM_VERSION, problem);
  ASSERT_GT(saved, 0) << problem;

  TAtmosIndiAssessment b(41);
  // This restores the year count and times, but the yearly discharges come back only through
  // RestoreYearlyDischarges.
  ASSERT_TRUE(RestoreIndiSupportingModels(saved, b, problem)) << problem;
  EXPECT_EQ(b.NoYearsDischarge(), 2);
  EXPECT_EQ(b.recipeTimes, a.recipeTimes);
  RestoreYearlyDischarges(saved, b);
  // One stack, with one tab per year.
  ASSERT_EQ(b.VariableStackDis.size(), 1u);
  ASSERT_EQ(b.VariableStackDis[0].size(), 2u);
  EXPECT_EQ(b.VariableStackDis[0][0]->propertyDischarges(), (TDischarges{{"Cs-137", DISCHARGE}}));
  EXPECT_EQ(b.VariableStackDis[0][1]->propertyDischarges(), (TDischarges{{"Cs-137", 3 * DISCHARGE}}));
  EXPECT_TRUE(
      b.VariableStackDis[0][1]->getUnSelectedNuclides().empty());  // Cs-137 is all the plume run holds

  RestoreIndiPathways(saved, b);
  // For the variable assessment, inhalation is the only pathway that comes back selected.
  for (int p = 0; p < b.recipePathways.PathwayCount(); ++p)
    EXPECT_EQ(b.recipePathways.GetPathwaySelected(p), b.recipePathways.GetPathwayCode(p) == "INH")
        << b.recipePathways.GetPathwayName(p);
}

}  // namespace
}  // namespace velta::atmos
