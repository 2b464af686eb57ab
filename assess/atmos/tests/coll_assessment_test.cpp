// A collective dose assessment on a stored plume run and the delivered population grid, through the
// collective-dose program: inhalation summed over the grid by hand, risks, the radon rule and the
// failures that stop the calculation.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "coll_assessment_fixture.h"
#include "coll_assessment.h"
#include "input_gathering.h"
#include "installation_paths.h"
#include "number_format.h"
#include "program_state.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/nuclides.h"
#include "velta_db/reference_data.h"

namespace velta::atmos {
namespace {

namespace fs = std::filesystem;
using namespace velta::atmos::testing;

class CollAssessmentTest : public CollAssessmentFixture {};

TEST_F(CollAssessmentTest, InhalationOverTheGridRisksAndStatus) {
  TAtmosCollAssessment a;
  TTwoDimDoubleArray frequencies;
  setUp(a, frequencies);
  TAtmosCollCalculation calc;
  ASSERT_EQ(calculate(a, calc), "");
  EXPECT_EQ(calc.status, 0);

  const double expected = handWorkedInhalationPerBq(a, frequencies) * DISCHARGE;
  db::CollectiveGrids grids;
  ASSERT_TRUE(db::GetCollectiveGrids(1, grids));

  ASSERT_EQ(calc.calcTDoses.size(), 1u);
  ASSERT_EQ(calc.calcTDoses[0].size(), 6u);  // the six non-food positions, no food
  const std::size_t bands = grids.RingDistances.size();
  ASSERT_EQ(calc.calcTDoses[0][2].size(), bands);
  double inhalation = 0, total = 0;
  for (std::size_t b = 0; b < bands; ++b) inhalation += calc.calcTDoses[0][2][b][0];
  for (const auto& pathway : calc.calcTDoses[0])
    for (const auto& band : pathway) total += band[0];
  for (const auto& daughter : calc.calcTDosesDpl)
    for (const auto& pathway : daughter)
      for (const auto& band : pathway) total += band[0];
  EXPECT_NEAR(inhalation, expected, 1e-6 * expected);

  // Each risk is the total collective dose at the time times its factor.
  double other = 0, all = 0;
  db::GetRiskFactors(other, all);
  ASSERT_EQ(calc.calcRisks.size(), 1u);
  EXPECT_NEAR(calc.calcRisks[0][0], total * other, 1e-6 * total * other);
  EXPECT_NEAR(calc.calcRisks[0][1], total * all, 1e-6 * total * all);
}

// The whole assessment stored in one transaction and read back through the viewer's reader: the columns
// are labelled in the program's pathway order, the values are the calculation's.
TEST_F(CollAssessmentTest, SavedAndReadBackThroughTheViewer) {
  TAtmosCollAssessment a;
  TTwoDimDoubleArray frequencies;
  setUp(a, frequencies);
  a.recipeStacks.Add();  // the release height stored is the first stack's
  a.recipeStacks.SetHeight(1, 45);
  TAtmosCollCalculation calc;
  std::string problem;
  ASSERT_EQ(calculate(a, calc), "");
  const long long before = count("select count(*) from amt");
  const int saved = SaveAtmosCollDose(a, calc, "collective", "stored", 1, db::testing::PROGRAM_VERSION, problem);
  ASSERT_GT(saved, 0) << problem;
  EXPECT_EQ(count("select count(*) from amt"), before + 1);
  const std::string run = std::to_string(saved);
  EXPECT_EQ(count("select count(*) from amt where amt_type_id = 12 and amt_id = " + run), 1);
  EXPECT_EQ(count("select count(*) from amt_met_files where met_id = 1 and amt_id = " + run), 1);
  EXPECT_EQ(count("select count(*) from amt_output where amt_id = " + run), 1);
  EXPECT_EQ(count("select count(*) from amt_models where amt_id = " + run), 1);
  EXPECT_EQ(count("select count(*) from atmos_amt where pop_grid_id = 1 and coll_release_height = 30 and amt_id = " +
                  run),
            1);

  QTemporaryDir work;
  TStringArray rows, columns;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(db::ReadAtmosCollDoseForViewer(saved, rows, columns, 1, -1, values, work.path().toStdString()));
  EXPECT_EQ(columns, (TStringArray{"Cloud gamma", "Cloud beta", "Inhalation", "Deposited gamma", "Deposited beta",
                                   "Resuspension", "Total"}));
  ASSERT_EQ(rows, (TStringArray{"Cs-137 (1.00E+9 Bq/y)", "Ba-137m (Cs-137)(FD)", "Total"}));
  for (std::size_t p = 0; p < 6; ++p) {
    SCOPED_TRACE(columns[p]);
    double nuclide = 0, daughter = 0;
    for (const auto& band : calc.calcTDoses[0][p]) nuclide += band[0];
    for (const auto& band : calc.calcTDosesDpl[0][p]) daughter += band[0];
    EXPECT_NEAR(values[p][0], nuclide, 1e-3 * std::abs(nuclide));  // the stored text keeps four digits
    EXPECT_NEAR(values[p][1], daughter, 1e-3 * std::abs(daughter));
  }
  EXPECT_GT(values[2][0], 0.0);  // inhalation of the plume, the only pathway of this plume run

  // One band: the ring of the grid read back alone.
  const double ring = calc.grids.RingDistances[3];
  ASSERT_TRUE(db::ReadAtmosCollDoseForViewer(saved, rows, columns, 1, ring, values, work.path().toStdString()));
  EXPECT_NEAR(values[2][0], calc.calcTDoses[0][2][3][0], 1e-3 * calc.calcTDoses[0][2][3][0]);
}

// A step the database refuses names itself, and nothing of the run remains.
TEST_F(CollAssessmentTest, RefusedStoreLeavesNoRun) {
  TAtmosCollAssessment a;
  TTwoDimDoubleArray frequencies;
  setUp(a, frequencies);
  TAtmosCollCalculation calc;
  ASSERT_EQ(calculate(a, calc), "");
  const struct {
    const char* name;
    void (*spoil)(TAtmosCollAssessment&, TAtmosCollCalculation&);
    const char* problem;
  } rows[] = {
      {"food delay of no food", [](TAtmosCollAssessment& a, TAtmosCollCalculation&) { a.trdCodes = {"XXX"}, a.trdDelays = {1}; },
       "An error occured while storing the delay times"},
      {"population grid that does not exist", [](TAtmosCollAssessment& a, TAtmosCollCalculation&) { a.Populations.ID = 99999; },
       "An error occured while storing the population grid."},
      {"discharge of no nuclide",
       [](TAtmosCollAssessment&, TAtmosCollCalculation& c) { c.discharges.DischargedNuclides = {"Xx-999"}; },
       "An error occured while storing the discharge information."},
      {"doses smaller than the lists say", [](TAtmosCollAssessment&, TAtmosCollCalculation& c) { c.calcTDoses.clear(); },
       "An error occured while storing the doses."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TAtmosCollAssessment spoilt;
    setUp(spoilt, frequencies);
    TAtmosCollCalculation c = calc;
    row.spoil(spoilt, c);
    const long long before = count("select count(*) from amt");
    std::string problem;
    EXPECT_EQ(SaveAtmosCollDose(spoilt, c, row.name, "", 1, db::testing::PROGRAM_VERSION, problem), -1);
    EXPECT_EQ(problem, row.problem);
    EXPECT_EQ(count("select count(*) from amt"), before);
  }
}

// Food pathways from a stored food-chain run on the site's production grids. By hand, for each food: the
// adult ingestion coefficient x the run's concentration decayed over the food's delay x the deposition x
// the amount produced in every cell weighted by its sector's category frequencies times the number of
// sectors x the discharge, every input at the call file's four digits.
TEST_F(CollAssessmentTest, FoodPathwaysFromAStoredFoodChainRun) {
  TAtmosCollAssessment a;
  TTwoDimDoubleArray frequencies;
  setUp(a, frequencies, DEPOSITION);
  a.recipeStacks.SetModelID("Agrimo model", StoreFoodChainRun());
  ASSERT_TRUE(db::GetFoodDelays(false, a.trdCodes, a.trdDelays));
  TAtmosCollCalculation calc;
  std::string problem;
  ASSERT_EQ(calculate(a, calc), "");
  ASSERT_EQ(calc.Foods, a.trdCodes);
  const std::size_t foods = a.trdCodes.size();
  ASSERT_EQ(calc.calcTDoses[0].size(), 6 + foods);

  db::CollectiveGrids grids;
  ASSERT_TRUE(db::GetCollectiveGrids(1, grids));
  const std::size_t sectors = grids.Populations.size();
  TTwoDimDoubleArray coefficient;
  db::GetIngestionDoseCoefficients({"Adult"}, {"Cs-137"}, coefficient);
  TDoubleArray decay;
  db::GetDecayRates({"Cs-137"}, decay);
  const auto byHand = [&](const std::string& code, double concentration) {
    const std::size_t f = std::find(a.trdCodes.begin(), a.trdCodes.end(), code) - a.trdCodes.begin();
    const std::size_t g = std::find(grids.FoodCodes.begin(), grids.FoodCodes.end(), code) - grids.FoodCodes.begin();
    EXPECT_LT(g, grids.FoodCodes.size()) << code;
    double weightedAmount = 0;
    for (std::size_t k = 0; k < sectors && g < grids.FoodCodes.size(); ++k) {
      double weight = 0;
      for (const auto& category : frequencies) weight += digits4(category[k]) * sectors;
      for (const auto& ring : grids.ProductionAmounts[k]) weightedAmount += digits4(ring[g]) * weight;
    }
    return digits4(coefficient[0][0]) * concentration * std::exp(-digits4(decay[0]) * digits4(a.trdDelays[f])) *
           DEPOSITION * weightedAmount * DISCHARGE;
  };
  const auto computed = [&](const std::string& code) {
    const std::size_t f = std::find(a.trdCodes.begin(), a.trdCodes.end(), code) - a.trdCodes.begin();
    double sum = 0;
    for (const auto& band : calc.calcTDoses[0][6 + f]) sum += band[0];
    return sum;
  };
  for (const auto& [code, concentration] : {std::pair{"MLK", MILK}, std::pair{"GRN", GRAIN}}) {
    SCOPED_TRACE(code);
    const double expected = byHand(code, concentration);
    ASSERT_GT(expected, 0.0);
    EXPECT_NEAR(computed(code), expected, 1e-6 * expected);
  }
  EXPECT_EQ(computed("CMT"), 0.0);  // a food the run does not hold contributes nothing

  // Stored with its food columns.
  const int saved = SaveAtmosCollDose(a, calc, "with foods", "", 1, db::testing::PROGRAM_VERSION, problem);
  ASSERT_GT(saved, 0) << problem;
  QTemporaryDir work;
  TStringArray rows, columns;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(db::ReadAtmosCollDoseForViewer(saved, rows, columns, 1, -1, values, work.path().toStdString()));
  ASSERT_EQ(columns.size(), 6 + foods + 1);
  EXPECT_EQ(columns[6], db::GetFoodName(a.trdCodes[0]));
  const std::size_t milk = 6 + (std::find(a.trdCodes.begin(), a.trdCodes.end(), "MLK") - a.trdCodes.begin());
  EXPECT_NEAR(values[milk][0], computed("MLK"), 1e-3 * computed("MLK"));
}

// Concentrations the food-chain run does not hold: a daughter missing in milk at the first time is
// missing in milk and milk products at every time; anything else missing counts as 0.
TEST(ZeroBlankedConcs, MissingFoodConcentrationsContributeNothing) {
  TSupportingResults r;
  r.FoodContam = {{{-1.0, 4.0}}, {{6.0, 6.0}}, {{-1.0, 2.0}}};  // [f][t=1][n]
  //                MLK                 MPR                  GRN       [f][t][d], two times, one daughter
  r.FoodContamDau = {{{-1.0}, {5.0}}, {{7.0}, {7.0}}, {{3.0}, {-1.0}}};
  ZeroBlankedConcs(r, {"MLK", "MPR", "GRN"});
  EXPECT_EQ(r.FoodContamDau, (TThreeDimDynArray{{{0.0}, {0.0}}, {{0.0}, {0.0}}, {{3.0}, {0.0}}}));
  EXPECT_EQ(r.FoodContam, (TThreeDimDynArray{{{0.0, 4.0}}, {{6.0, 6.0}}, {{0.0, 2.0}}}));
}

TEST_F(CollAssessmentTest, VariableDischargesSumEveryYearBegun) {
  // Two years (1E9 then 3E9 Bq/y), output times 1 and 5: the program runs per unit discharge at the
  // elapsed times 1, 4 and 5; at time 5 the collective dose sums year 1 at elapsed 5 and year 2 at
  // elapsed 4, inhalation of the plume included (the air concentration does not change with time).
  TAtmosCollAssessment a(42);
  TTwoDimDoubleArray frequencies;
  setUp(a, frequencies);
  a.recipeTimes = {1, 5};
  a.setYearsDischarge(2);
  a.SetVariableStackArraySize();
  a.VariableStackDis[0][0]->AddDischarge("Cs-137", DISCHARGE);
  a.VariableStackDis[0][1]->AddDischarge("Cs-137", 3 * DISCHARGE);
  TAtmosCollCalculation calc;
  ASSERT_EQ(calculate(a, calc), "");
  EXPECT_EQ(a.AmtNTimes, (TInt64Array{1, 4, 5}));
  EXPECT_EQ(calc.discharges.Discharges, (TDoubleArray{1.0}));
  ASSERT_EQ(calc.calcRisks.size(), 3u);  // the program's own times
  const double perBq = handWorkedInhalationPerBq(a, frequencies);
  const double expected[] = {perBq * DISCHARGE, perBq * 4 * DISCHARGE};
  for (int t = 0; t < 2; ++t) {
    SCOPED_TRACE(a.recipeTimes[t]);
    double inhalation = 0;
    for (const auto& band : calc.calcTDoses[0][2]) {
      ASSERT_EQ(band.size(), 2u);
      inhalation += band[t];
    }
    EXPECT_NEAR(inhalation, expected[t], 1e-6 * expected[t]);
  }

  // Stored with its yearly discharges; the run's own discharge is the unit one.
  std::string problem;
  const int saved = SaveAtmosCollDose(a, calc, "variable collective", "", 1, db::testing::PROGRAM_VERSION, problem);
  ASSERT_GT(saved, 0) << problem;
  const std::string run = std::to_string(saved);
  EXPECT_EQ(count("select count(*) from amt where amt_type_id = 42 and amt_id = " + run), 1);
  EXPECT_EQ(count("select years_discharge from atmos_amt where amt_id = " + run), 2);
  TVariableStackDischarges yearly;
  ASSERT_TRUE(db::ReadAtmosVarDischarges(saved, yearly));
  EXPECT_EQ(yearly, (TVariableStackDischarges{{{{"Cs-137", DISCHARGE}}, {{"Cs-137", 3 * DISCHARGE}}}}));
}

// In the debug mode the dose tables are listed: one line per nuclide, band and time under "Main results:".
// A listing that cannot be written gives a warning and the calculation completes.
TEST_F(CollAssessmentTest, DebugListingAndAListingThatCannotBeWritten) {
  TAtmosCollAssessment a;
  TTwoDimDoubleArray frequencies;
  setUp(a, frequencies);
  DebugResultFiles = true;
  TAtmosCollCalculation calc;
  const std::string result = calculate(a, calc);
  DebugResultFiles = false;
  ASSERT_EQ(result, "");
  const fs::path listing = root_ / "debug" / "atmos" / "atmos_assescol_res.txt";
  std::ifstream in(listing, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::size_t bands = calc.grids.RingDistances.size();
  ASSERT_GT(lines.size(), bands + 1);
  EXPECT_EQ(lines[0], "Main results:\r");
  EXPECT_EQ(lines[bands + 1], "\r");  // Cs-137 at one time: one line per band
  EXPECT_EQ(lines[bands + 2], "Virev daughters:\r");
  const std::string ring3 = lines[1 + 3];
  std::string expected;
  for (std::size_t p = 0; p < 6; ++p) expected += format::formatPattern(calc.calcTDoses[0][p][3][0], "0.00E+0") + "  ";
  EXPECT_EQ(ring3, expected + "\r");
  const QStringList written = messages.texts();  // the database layer's notes on missing values

  fs::remove(listing);
  fs::create_directory(listing);  // a folder in the listing's place: the file cannot be opened
  DebugResultFiles = true;
  messages.clear();
  messages.scriptAnswers({ui::DialogResult::Ok});
  const std::string second = calculate(a, calc);
  DebugResultFiles = false;
  EXPECT_EQ(second, "");
  EXPECT_FALSE(calc.calcTDoses.empty());
  ASSERT_EQ(messages.texts().size(), written.size() + 1);
  EXPECT_TRUE(messages.texts().back().contains("atmos_assescol_res.txt"));
  for (const QString& text : written) EXPECT_FALSE(text.contains("debug listing"));
}

TEST_F(CollAssessmentTest, FailuresStopTheCalculation) {
  const struct {
    const char* name;
    void (*spoil)(TAtmosCollAssessment&);
    const char* problem;
  } rows[] = {
      {"no population grid", [](TAtmosCollAssessment& a) { a.Populations.ID = -1; },
       "A problem occured when reading the population grid."},
      {"no plume run", [](TAtmosCollAssessment& a) { a.recipeStacks.SetModelID("Virev model", 0); },
       "A problem occured when reading Virev results."},
      {"food-chain run without results",
       [](TAtmosCollAssessment& a) {
         a.recipeStacks.SetModelID("Agrimo model", a.recipeStacks.GetModelID("Virev model"));
         a.trdCodes = {"MLK"}, a.trdDelays = {2};
       },
       "A problem occured when reading Agrimo results."},
      {"deposited-gamma run without results",
       [](TAtmosCollAssessment& a) { a.recipeStacks.SetModelID("Terrad model", a.recipeStacks.GetModelID("Virev model")); },
       "A problem occured when reading Terrad results."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TAtmosCollAssessment a;
    TTwoDimDoubleArray frequencies;
    setUp(a, frequencies);
    messages.scriptAnswers({ui::DialogResult::Ok, ui::DialogResult::Ok});
    row.spoil(a);
    TAtmosCollCalculation calc;
    EXPECT_EQ(calculate(a, calc), row.problem);
    EXPECT_TRUE(calc.calcTDoses.empty());
  }
}

TEST(CollRadonRule, OnlyPlumeInhalationOfNamesWithRnIsDivided) {
  const auto table = [] { return TFourDimDynArray(3, TThreeDimDynArray(7, TTwoDimDoubleArray(2, TDoubleArray(1, 8.0)))); };
  TFourDimDynArray t = table();
  ASSERT_TRUE(CorrectRadonCollDoses(t, {"Rn-222", "RN-220", "Cs-137"}, 4.0));
  EXPECT_EQ(t[0][2][1][0], 2.0);  // Rn-222: inhalation of the plume divided in every band
  EXPECT_EQ(t[0][3][1][0], 8.0);  // other positions kept
  EXPECT_EQ(t[1][2][0][0], 8.0);  // upper-case "RN": the program already left out the breathing rate
  EXPECT_EQ(t[2][2][0][0], 8.0);
  TFourDimDynArray zero = table();
  EXPECT_FALSE(CorrectRadonCollDoses(zero, {"Rn-222", "Cs-137", "H-3"}, 0.0));  // no division by 0
  EXPECT_EQ(zero, table());
  EXPECT_TRUE(CorrectRadonCollDoses(zero, {"Cs-137", "H-3", "C-14"}, 0.0));  // nothing to divide
}

TEST(CollStatusMessages, ByStatus) {
  EXPECT_EQ(CollDoseStatusMessage(0), "");
  EXPECT_EQ(CollDoseStatusMessage(17), "Error in dose calculation, aborting on\r\niFail = 17");
  EXPECT_NE(CollDoseStatusMessage(5).find("\r\n     0.5 - 3000 km for EU,\r\n     1 - 1500 km for UK.\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace velta::atmos
