// A whole individual dose assessment on stored plume, food-chain, deposited-gamma and resuspension runs,
// every pathway selected: one 30 m stack, one receptor 1000 m away in the middle of the first sector of
// met file 1, Cs-137 (with Ba-137m) at 1E9 Bq/y, output time 1 y. Each pathway's dose of Cs-137 is
// worked by hand from the database's own reference values, then stored and read back for the viewer.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "indi_assessment_fixture.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/nuclides.h"
#include "velta_db/reference_data.h"

namespace velta::atmos {
namespace {

using namespace velta::atmos::testing;

// Per unit discharge at 1000 m, the same in every category: air [(Bq/m3)/(Bq/y)], deposition
// [(Bq/m2/s)/(Bq/y)] and cloud gamma [(Sv/y)/(Bq/y)]. The runs' own deposition rate (2) must not matter.
constexpr double AIR = AIR_AT_1000_M, DEPOSITION = 1e-9, CLOUD_GAMMA = 3e-14, RUN_DEPOSITION_RATE = 2.0;
constexpr double MILK_FRACTION = 0.5;  // local fraction of the cow milk eaten

// The reference values the hand computation takes from the database, for Cs-137 and the receptor in
// the middle of the first sector of met file 1.
struct ReferenceValues {
  ReferenceValues() {
    TTwoDimDoubleArray frequencies;
    double start = 0;
    db::GetMetFrequencies(frequencies, start, 1);
    for (const auto& category : frequencies) W += category[0] * frequencies[0].size();
    complete = db::GetInhalationRates(ages, breathing);
    db::GetInhalationDoseCoefficients(ages, {"Cs-137"}, inhaled);
    db::GetIngestionDoseCoefficients(ages, {"Cs-137"}, ingested);
    const auto one = [this](bool (*get)(const TStringArray&, TDoubleArray&)) {
      TDoubleArray v;
      complete = get({"Cs-137"}, v) && v.size() == 1 && v[0] > 0 && complete;
      return v.empty() ? 0.0 : v[0];
    };
    lambda = one(db::GetDecayRates), cloudBeta = one(db::GetCloudBetaCFValues);
    skinBeta = one(db::GetSkinBetaCFValues), milkProducts = one(db::GetMilkProdFactors);
    complete = db::GetOccupancyDefaults(occupancy, indoors, cgLF, dgLF, cldBetaLF, depBetaLF, inhLF) && complete;
    complete = db::GetAtmosFoods(foods) && complete;
    TStringArray rateAges = ages, rateFoods = foods;
    complete = db::GetIngestionRates("Atmospheric", rateAges, rateFoods, rates) && complete;
    complete = db::GetFoodDelays(true, codes, delays) && complete;
  }
  double delayOf(const std::string& code) const {  // [d]
    return delays.at(std::find(codes.begin(), codes.end(), code) - codes.begin());
  }
  double rateOf(std::size_t ag, const std::string& food) const {  // critical [kg/y]
    return rates.at(ag).at(std::find(foods.begin(), foods.end(), food) - foods.begin()).Critical;
  }

  bool complete = false;
  double W = 0;  // the receptor's sector weight
  TStringArray ages, foods, codes;
  TDoubleArray breathing, delays;  // [m3/y], [d]
  TTwoDimDoubleArray inhaled, ingested;  // [a][0] [Sv/Bq]
  double lambda = 0, cloudBeta = 0, skinBeta = 0, milkProducts = 0;  // [1/d], …
  double occupancy = 0, indoors = 0, cgLF = 0, dgLF = 0, cldBetaLF = 0, depBetaLF = 0, inhLF = 0;
  TIngestionRates rates;
};

class IndiSupportingRunsTest : public IndiAssessmentFixture {
 protected:
  // Air 4e-6, 1e-6 and 1e-8 at 100, 1000 and 10,000 m; deposition 1e-3 and cloud gamma 3e-8 times the
  // air; Ba-137m's own values 1e-12 times its parent's.
  int storeDepositingPlumeRun() {
    db::VirevRunRecord r = CsPlumeRecord({100, 1000, 10000});
    const TDoubleArray air = {4e-6, AIR, 1e-8};
    for (std::size_t n = 0; n < 2; ++n)
      for (std::size_t d = 0; d < air.size(); ++d)
        for (std::size_t c = 0; c < r.Categories.size(); ++c) {
          const double scale = n == 0 ? 1.0 : 1e-12;
          r.AirConc[n][d][c][0] = scale * air[d];
          r.DepRate[n][d][c][0] = scale * air[d] * (DEPOSITION / AIR);
          r.CloudGamma[n][d][c][0] = scale * air[d] * (CLOUD_GAMMA / AIR);
        }
    return StorePlumeRecord(r, "depositing plume");
  }

  // The fixture's assessment with the three supporting runs chosen, every pathway selected, the
  // database's individual food delays and half the cow milk grown locally.
  void setUpEveryPathway(TAtmosIndiAssessment& a) {
    setUp(a, storeDepositingPlumeRun());
    a.recipeStacks.SetModelID("Agrimo model", StoreFoodChainRun());
    a.recipeStacks.SetModelID("Terrad model", StoreDepositedGammaRun(RUN_DEPOSITION_RATE));
    a.recipeStacks.SetModelID("Aerol model", StoreResuspensionRun(RUN_DEPOSITION_RATE));
    for (const char* model : {"Agrimo model", "Terrad model", "Aerol model"}) a.recipePathways.AddModel(model);
    for (int p = 0; p < a.recipePathways.PathwayCount(); ++p) a.recipePathways.SetPathwaySelected(p, true);
    ASSERT_TRUE(db::GetFoodDelays(true, a.trdCodes, a.trdDelays));
    THabitData& h = a.recipeReceptors.HabitData();
    for (int ag = 0; ag < h.AgeCount(); ++ag) h.SetRateFraction(0, ag, food(h, "Cow milk"), MILK_FRACTION);
  }

  static std::string pathwayName(const TAtmosPathways& pathways, const std::string& code) {
    for (int p = 0; p < pathways.PathwayCount(); ++p)
      if (pathways.GetPathwayCode(p) == code) return pathways.GetPathwayName(p);
    return {};
  }

  static int food(const THabitData& h, const std::string& name) {
    for (int f = 0; f < h.FoodCount(); ++f)
      if (h.GetFood(f) == name) return f;
    ADD_FAILURE() << name << " is not a food";
    return 0;
  }
};

// By hand, per age group a, Cs-137's dose [µSv] on each pathway at the receptor, Q = 1E9 Bq/y:
//   W = Σ_c f(c, sector 1) × nsect, the receptor's sector weight (0.72 for met file 1; every category
//       carries the same plume values)
//   F(LF) = (LF × indoors + 1 − indoors) × occupancy / 8760 h; defaults 8760 h, indoors 0.9 and LF 0.2
//       cloud gamma, 0.1 deposited gamma, 0 cloud and deposited beta, 1 inhalation:
//       F(1) = 1.000685, F(0.2) = 0.280192, F(0.1) = 0.190130, F(0) = 0.100068
//   INH = AIR × W × Q × B(a) × DCinh(a) × F(1) × 1e6
//   CLG = CLOUD_GAMMA × W × Q × F(0.2) × 1e6
//   CLB = AIR × W × Q × 0.01 × cloud-beta factor (1.158e-14) × F(0) × 1e6
//   DPG = DEPOSITION × W × Q × 1e-9 (the run's integrated effective dose at 1 y) × F(0.1) × 1e6
//   DPB = DEPOSITION × W × Q × skin-beta factor (2.618e-14) × 3.15e7 s × 0.01 × M × F(0) × 1e6, with
//         M = (1 − (1 − e^−Λ)/Λ)/Λ = 0.496195 the year's mean deposit per year of deposition,
//         Λ = λ × 365 d = 6.290873e-5 /d × 365 = 0.022962 /y
//   RES = DEPOSITION × W × Q × 1e-3 (the run's value at 1 y) / 3.15e7 s × B(a) × DCinh(a) × F(1) × 1e6
//   food = concentration per unit deposition × e^(−λ × delay) × DEPOSITION × W × Q × rate(a) × local
//          fraction × DCing(a) × 1e6 (no occupancy): MLK 2.5 (Bq/kg)/(Bq/m2/s) × e^(−λ × 1 d) at half the
//          critical rate; MPR the decayed milk × e^(−λ × 30 d) × the milk-product factor of Cs (0.0046) at
//          the critical rate; GRN 40 × e^(−λ × 30 d); the foods the run does not hold give 0.
// For the adult (B = 8100 m3/y, DCinh = 4.6e-9 Sv/Bq, DCing = 1.3e-8 Sv/Bq; 240, 60 and 50 kg/y of milk,
// milk products and grain) that is INH 26845.57, CLG 6.052142, CLB 8.346520e-9, DPG 1.368937e-4,
// DPB 2.948237e-4, RES 8.522405e-10, MLK 2.807823, MPR 6.445817e-3 and GRN 18.68470.
TEST_F(IndiSupportingRunsTest, EveryPathwayAgainstTheHandWorkedDoseStoredAndReadBack) {
  TAtmosIndiAssessment a;
  setUpEveryPathway(a);
  TAtmosIndiCalculation calc;
  std::string warning;
  ASSERT_EQ(CalculateAtmosIndiDose(a, calc, warning), "");
  EXPECT_EQ(warning, "");
  ASSERT_EQ(calc.status, 0);
  ASSERT_EQ(calc.discharges.DischargedNuclides, TStringArray{"Cs-137"});
  EXPECT_EQ(calc.receptors.NonFoodPath, (TStringArray{"INH", "CLG", "CLB", "DPG", "DPB", "RES"}));

  const ReferenceValues ref;
  ASSERT_TRUE(ref.complete);
  const TStringArray& ages = ref.ages;
  const double Q = DISCHARGE, W = ref.W, lambda = ref.lambda;
  const auto F = [&](double LF) { return (LF * ref.indoors + 1 - ref.indoors) * ref.occupancy / 8760.0; };
  const double yearLambda = lambda * 365.0;
  const double meanDeposit = (1 - (1 - std::exp(-yearLambda)) / yearLambda) / yearLambda;
  const double milk = MILK * std::exp(-lambda * ref.delayOf("MLK"));  // per unit deposition, as eaten

  const THabitData& h = a.recipeReceptors.HabitData();
  ASSERT_EQ(h.AgeCount(), static_cast<int>(ages.size()));
  const TStringArray& nonFood = calc.receptors.NonFoodPath;
  const TStringArray& foodPath = calc.receptors.FoodPath;
  ASSERT_EQ(foodPath.size(), ref.foods.size());  // every food eaten by default
  QTemporaryDir work;
  std::string problem;
  const int saved = SaveAtmosIndiDose(a, calc, "every pathway", "hand-worked", 1, db::testing::PROGRAM_VERSION, problem);
  ASSERT_GT(saved, 0) << problem;

  for (std::size_t ag = 0; ag < ages.size(); ++ag) {
    SCOPED_TRACE(ages[ag]);
    ASSERT_EQ(h.GetAge(static_cast<int>(ag)), ages[ag]);
    const double B = ref.breathing[ag], DCinh = ref.inhaled[ag][0], DCing = ref.ingested[ag][0];
    const double atReceptor = W * Q * 1e6;  // the receptor's share of the discharge, in µSv per Sv
    std::map<std::string, double> expected = {
        {"INH", AIR * atReceptor * B * DCinh * F(ref.inhLF)},
        {"CLG", CLOUD_GAMMA * atReceptor * F(ref.cgLF)},
        {"CLB", AIR * atReceptor * 0.01 * ref.cloudBeta * F(ref.cldBetaLF)},
        {"DPG", DEPOSITION * atReceptor * DEPOSITED_GAMMA_1Y * F(ref.dgLF)},
        {"DPB", DEPOSITION * atReceptor * ref.skinBeta * 3.15e7 * 0.01 * meanDeposit * F(ref.depBetaLF)},
        {"RES", DEPOSITION * atReceptor * RESUSPENSION_1Y / 3.15e7 * B * DCinh * F(ref.inhLF)},
        {"MLK", milk * DEPOSITION * atReceptor * ref.rateOf(ag, "Cow milk") * MILK_FRACTION * DCing},
        {"MPR", milk * std::exp(-lambda * ref.delayOf("MPR")) * ref.milkProducts * DEPOSITION * atReceptor *
                    ref.rateOf(ag, "Cow milk products") * DCing},
        {"GRN", GRAIN * std::exp(-lambda * ref.delayOf("GRN")) * DEPOSITION * atReceptor * ref.rateOf(ag, "Grain") *
                    DCing},
    };
    if (ages[ag] == "Adult") {
      // The numbers worked out above, from the delivered reference data (beta factors per year).
      const std::map<std::string, double> adult = {
          {"INH", 26827.2}, {"CLG", 6.048}, {"CLB", 0.2632159}, {"DPG", 1.368e-4}, {"DPB", 9297.560},
          {"RES", 8.516571e-10}, {"MLK", 2.807823}, {"MPR", 6.445817e-3}, {"GRN", 18.68470}};
      for (const auto& [code, dose] : adult) EXPECT_NEAR(expected[code], dose, 1e-6 * dose) << code;
    }
    for (const auto& [code, dose] : expected) EXPECT_GT(dose, 0.0) << code << ": a case that checks nothing";
    for (const auto& code : foodPath)
      if (!expected.count(code)) expected[code] = 0.0;  // a food the run does not hold

    TStringArray rows, columns;
    TTwoDimDoubleArray values;
    ASSERT_TRUE(db::ReadAtmosIndiDoseForViewer(saved, rows, columns, 1, ages[ag], "Receptor 1", "Stack 1", values,
                                               work.path().toStdString()));
    ASSERT_EQ(rows[0], "Cs-137 (1.00E+9 Bq/y)");
    for (std::size_t p = 0; p < nonFood.size() + foodPath.size(); ++p) {
      const bool isFood = p >= nonFood.size();
      const std::string code = isFood ? foodPath[p - nonFood.size()] : nonFood[p];
      SCOPED_TRACE(code);
      ASSERT_TRUE(expected.count(code));
      const double dose = calc.doses.Doses[1][ag][0][p][0][0];
      EXPECT_NEAR(dose, expected[code], 1e-6 * expected[code]);
      EXPECT_EQ(calc.doses.Doses[0][ag][0][p][0][0], dose);  // one stack
      // The viewer's column of that pathway or food keeps the dose to its stored digits.
      const std::string caption = isFood ? db::GetFoodName(code) : pathwayName(a.recipePathways, code);
      const auto column = std::find(columns.begin(), columns.end(), caption) - columns.begin();
      if (expected[code] == 0.0) continue;
      ASSERT_LT(static_cast<std::size_t>(column), columns.size()) << caption;
      EXPECT_NEAR(values[column][0], expected[code], 1e-3 * expected[code]);
    }
  }
}

// Two years of discharges (1E9 then 3E9 Bq/y) and a variable food-chain run whose cow milk holds 2.5
// (Bq/kg)/(Bq/m2/s) one year and 3.5 two years after its discharge began (grain 40 and 60). At output
// time 2 the milk dose sums both years: year 1 seen two years on, year 2 one year on,
//   MLK = (3.5 × 1E9 + 2.5 × 3E9) × e^(−λ × 1 d) × DEPOSITION × W × rate(a) × 0.5 × DCing(a) × 1e6
// (adult: 11E9 × 0.99993709 × 1e-9 × 0.72 × 240 × 0.5 × 1.3e-8 × 1e6 = 12.354423 µSv); inhalation of the
// plume takes the year that ends at the output time alone: AIR × W × 3E9 × B(a) × DCinh(a) × F(1) × 1e6.
TEST_F(IndiSupportingRunsTest, VariableDischargesWithAVariableFoodChainRun) {
  constexpr double MILK_2Y = 3.5, GRAIN_2Y = 60.0;
  db::AgrimoRunRecord r;
  TAgrimoAnimalModels animals;
  db::GetAgrimoDefaults(animals, r.Plants, r.AnimalProducts);
  r.Animals = animals;
  r.OutputTimes = {1, 2};
  r.YearsDischarge = 2;
  r.DischargeTimes = {365, 730};
  r.Chains = {{db::GetNuclideID("Cs-137"), db::GetNuclideID("Ba-137m"), -1, -1}};
  r.Foods = {"Cow Milk", "Grain"};
  r.ResultTimes = {{365, 730}, {365, 730}};
  r.Results = {{{{MILK, MILK_2Y}, {MILK_BA, MILK_BA}, {}, {}}}, {{{GRAIN, GRAIN_2Y}, {GRAIN_BA, GRAIN_BA}, {}, {}}}};
  int foodRun = -1;
  ASSERT_TRUE(db::CreateRunAndStore(foodRun, "variable food chain", "", 1, 33, db::testing::PROGRAM_VERSION,
                                    [&](db::VeltaQuery& q, int amt) { return db::StoreVarAgrimoRunInternal(q, amt, r); }));

  TAtmosIndiAssessment a(41);
  setUp(a, storeDepositingPlumeRun());
  a.recipeStacks.SetModelID("Variable Agrimo model", foodRun);
  a.recipePathways.AddModel("Variable Agrimo model");
  for (int p = 0; p < a.recipePathways.PathwayCount(); ++p)
    a.recipePathways.SetPathwaySelected(p, a.recipePathways.GetPathwayCode(p) == "INH" || a.recipePathways.GetIsIngPath(p));
  ASSERT_TRUE(db::GetFoodDelays(true, a.trdCodes, a.trdDelays));
  THabitData& h = a.recipeReceptors.HabitData();
  for (int ag = 0; ag < h.AgeCount(); ++ag) h.SetRateFraction(0, ag, food(h, "Cow milk"), MILK_FRACTION);
  a.recipeTimes = {2};
  a.setYearsDischarge(2);
  a.SetVariableStackArraySize();
  a.VariableStackDis[0][0]->AddDischarge("Cs-137", DISCHARGE);
  a.VariableStackDis[0][1]->AddDischarge("Cs-137", 3 * DISCHARGE);
  a.recipeStacks.GetDischargeObject(0).SetDischargeRate(0, 1.0);

  TAtmosIndiCalculation calc;
  std::string warning;
  ASSERT_EQ(CalculateAtmosIndiDose(a, calc, warning), "");
  EXPECT_EQ(a.AmtNTimes, (TInt64Array{1, 2}));
  ASSERT_EQ(calc.receptors.NonFoodPath, TStringArray{"INH"});
  const TStringArray& foodPath = calc.receptors.FoodPath;
  const auto at = [&](const std::string& code) {
    return 1 + (std::find(foodPath.begin(), foodPath.end(), code) - foodPath.begin());
  };

  const ReferenceValues ref;
  ASSERT_TRUE(ref.complete);
  const double W = ref.W, F1 = (ref.inhLF * ref.indoors + 1 - ref.indoors) * ref.occupancy / 8760.0;
  for (std::size_t ag = 0; ag < ref.ages.size(); ++ag) {
    SCOPED_TRACE(ref.ages[ag]);
    const double DCing = ref.ingested[ag][0];
    const double bothYears = (MILK_2Y * DISCHARGE + MILK * 3 * DISCHARGE) * std::exp(-ref.lambda * ref.delayOf("MLK"));
    const double milk = bothYears * DEPOSITION * W * ref.rateOf(ag, "Cow milk") * MILK_FRACTION * DCing * 1e6;
    const double grain = (GRAIN_2Y * DISCHARGE + GRAIN * 3 * DISCHARGE) * std::exp(-ref.lambda * ref.delayOf("GRN")) *
                         DEPOSITION * W * ref.rateOf(ag, "Grain") * DCing * 1e6;
    const double inhalation = AIR * W * 3 * DISCHARGE * ref.breathing[ag] * ref.inhaled[ag][0] * F1 * 1e6;
    if (ref.ages[ag] == "Adult") {
      EXPECT_NEAR(milk, 12.354423, 1e-6 * 12.354423);
    }
    const auto& doses = calc.doses.Doses[1][ag][0];  // [p][t][r]
    EXPECT_NEAR(doses[0][0][0], inhalation, 1e-6 * inhalation);
    EXPECT_NEAR(doses[at("MLK")][0][0], milk, 1e-6 * milk);
    EXPECT_NEAR(doses[at("GRN")][0][0], grain, 1e-6 * grain);
    EXPECT_EQ(doses[at("CMT")][0][0], 0.0);
  }

  std::string problem;
  const int saved = SaveAtmosIndiDose(a, calc, "variable foods", "two years", 1, db::testing::PROGRAM_VERSION, problem);
  ASSERT_GT(saved, 0) << problem;
  QTemporaryDir work;
  TStringArray rows, columns;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(db::ReadAtmosVarIndiDoseForViewer(saved, rows, columns, 2, "Adult", "Receptor 1", "Stack 1", values,
                                                work.path().toStdString()));
  const auto milkColumn = std::find(columns.begin(), columns.end(), "Cow milk") - columns.begin();
  ASSERT_LT(static_cast<std::size_t>(milkColumn), columns.size());
  EXPECT_NEAR(values[milkColumn][0], 12.354423, 1e-3 * 12.354423);
}

}  // namespace
}  // namespace velta::atmos
