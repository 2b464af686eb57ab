// The food-chain solver step with the build's COMPSIMGX in a temporary installation and a copy of the
// bundled database. The concentrations of a green-vegetable run reduced to one compartment (constant
// source into the plant surface, one loss rate, decay) are checked against the closed-form solution and
// its Bateman form for an ingrowing daughter; the failures end the step with problems and nothing to save.
#include "agrimo_model_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "database_fixture.h"
#include "exchange_test_support.h"
#include "gui_test_application.h"
#include "installation_paths.h"
#include "run_folder.h"
#include "velta_db/nuclides.h"

namespace velta::models {
namespace {

namespace fs = std::filesystem;

constexpr double LOSS = 0.01;                      // [1/d] from the plant surface (compartment 2)
constexpr double STRENGTH = 0.5;                   // fraction of the deposition entering compartment 2
constexpr double SOURCE = STRENGTH * 86400 * 1e6;  // [Bq/km2/d] per unit deposition rate
constexpr double KEEP = 0.8;                       // 1 - preparation loss 0.2
constexpr double YIELD = 2e6;                      // [kg/km2]

class AgrimoModelRunsTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    const char* build = std::getenv("VELTA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const fs::path program = fs::path(build) / "VELTA" / "bin" / "COMPSIMGX";
    if (!fs::exists(program)) GTEST_SKIP() << "COMPSIMGX is not part of this build";
    fs::create_symlink(program, installation.root() / "bin" / "COMPSIMGX");
  }

  // Only green vegetables, its rate constants built and then reduced to the one compartment 2: no
  // transfer but the loss 2→2, a constant source in every period, no yearly reset.
  TAgrimoData& oneCompartmentData(std::initializer_list<const char*> nuclides) {
    data_ = std::make_unique<TAgrimoData>(AGRIMO_RUN_TYPE);
    for (const char* n : nuclides) data_->AddNuclide(n);
    for (auto& p : data_->PlantModels) p.IsUsed = p.Name == "Green vegetables";
    for (auto& a : data_->AnimalModels) a.IsUsed = false;
    EXPECT_TRUE(BuildRateConstants(*data_).empty());
    const std::size_t k = 0;
    EXPECT_EQ(data_->PlantModels[k].Name, "Green vegetables");
    for (auto& r : data_->ElementDep[k])
      for (auto& period : r.Rates) std::fill(period.begin(), period.end(), 0.0);
    for (auto& r : data_->ElementIndep[k])
      r.Rate = (r.CompFrom == 2 && r.CompTo == 2) ? TDoubleArray{LOSS, LOSS, LOSS} : TDoubleArray{0, 0, 0};
    for (auto& source : data_->Sources[k])
      for (auto& period : source) period.Strength = period.Compartment == 2 ? STRENGTH : 0.0;
    data_->ResetComp[k].Compartments.clear();
    return *data_;
  }

  static AgrimoRunSettings settings() {
    AgrimoRunSettings s;
    s.OutputYears = {1, 2};
    return s;
  }

  static double decayOf(const std::string& nuclide) {
    TDoubleArray rates;
    db::GetDecayRates({nuclide}, rates);
    return rates.at(0);
  }

  testing::TempInstallation installation;
  std::unique_ptr<TAgrimoData> data_;
  process::ProgressMemo memo;
};

// One member with total loss a = LOSS + λ: A(t) = s/a (1 - e^{-at}), ∫A = s/a (t - (1 - e^{-at})/a).
double inventory(double a, double t) {
  return SOURCE / a * (1 - std::exp(-a * t));
}
double integral(double a, double t) {
  return SOURCE / a * (t - (1 - std::exp(-a * t)) / a);
}
// The daughter's activity, fed by the parent's activity through its own decay constant λd (total loss
// b = LOSS + λd): B(t) = c ((1 - e^{-bt})/b - (e^{-at} - e^{-bt})/(b - a)), c = λd s/a, and its integral.
double daughter(double a, double b, double ld, double t) {
  const double c = ld * SOURCE / a;
  return c * ((1 - std::exp(-b * t)) / b - (std::exp(-a * t) - std::exp(-b * t)) / (b - a));
}
double daughterIntegral(double a, double b, double ld, double t) {
  const double c = ld * SOURCE / a;
  return c * ((t - (1 - std::exp(-b * t)) / b) / b -
              ((1 - std::exp(-a * t)) / a - (1 - std::exp(-b * t)) / b) / (b - a));
}

// Green vegetables after the year end: W·(∫(t) - ∫(364.9))/(Y·365) + W·A(120)/Y.
double food(const std::function<double(double)>& inv, const std::function<double(double)>& integ, double t) {
  return KEEP * (integ(t) - integ(364.9)) / (YIELD * 365) + KEEP * inv(120) / YIELD;
}

TEST_F(AgrimoModelRunsTest, OneNuclideAndAChainWithADaughterMatchTheClosedForms) {
  auto& data = oneCompartmentData({"Ba-140", "Co-60"});
  AgrimoFoodResults results;
  const auto problems = RunAgrimoModels(data, settings(), memo, results);
  ASSERT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(results.Food, (TStringArray{"Green vegetables", "Green vegetables (Soil)"}));
  EXPECT_EQ(results.SolverRuns, 3);  // Ba-140 with La-140 ingrowing, La-140 deposited, Co-60
  ASSERT_EQ(results.ResultExtraDischargeTimes.size(), 2u);
  EXPECT_EQ(results.ResultExtraDischargeTimes[0], (TDoubleArray{120, 364.9, 365, 730}));
  EXPECT_EQ(results.DischargeTimes, (TDoubleArray{365, 730}));

  // The call file's precision (4 significant digits, 5 for decay constants) allows 5e-4 relatively.
  const double lBa = decayOf("Ba-140"), lLa = decayOf("La-140"), lCo = decayOf("Co-60");
  const double aBa = LOSS + lBa, aLa = LOSS + lLa, aCo = LOSS + lCo;
  struct Row {
    const char* name;
    std::size_t nuclide, slot;
    std::function<double(double)> inv, integ;
  };
  const Row rows[] = {
      {"Ba-140", 0, 0, [&](double t) { return inventory(aBa, t); },
       [&](double t) { return integral(aBa, t); }},
      {"La-140 deposited", 0, 1, [&](double t) { return inventory(aLa, t); },
       [&](double t) { return integral(aLa, t); }},
      {"La-140 ingrown", 0, 3, [&](double t) { return daughter(aBa, aLa, lLa, t); },
       [&](double t) { return daughterIntegral(aBa, aLa, lLa, t); }},
      {"Co-60", 1, 0, [&](double t) { return inventory(aCo, t); },
       [&](double t) { return integral(aCo, t); }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const auto& series = results.CompsimResults[0][r.nuclide][r.slot];
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0], 0.0);
    EXPECT_EQ(series[1], 0.0);
    for (std::size_t t : {2u, 3u}) {
      const double expected = food(r.inv, r.integ, results.ResultExtraDischargeTimes[0][t]);
      EXPECT_NEAR(series[t], expected, 5e-4 * std::fabs(expected)) << t;
    }
    EXPECT_EQ(results.CompsimResults[1][r.nuclide][r.slot], TDoubleArray(4, 0.0));  // nothing in the soil
  }
  EXPECT_TRUE(results.CompsimResults[0][1][3].empty());  // Co-60 has no slow daughter
  // The exchange files of the last run stay in the run folder.
  EXPECT_TRUE(fs::exists(runFolder("agrimo") / "compsim_call.csv"));
}

// Every plant and both animals with the reference parameters: every series is finite and not negative,
// the cow's caesium meat and liver agree, and a daughter without deposition velocity gets zeros.
TEST_F(AgrimoModelRunsTest, WholeFoodChainWithReferenceParameters) {
  TAgrimoData data(AGRIMO_RUN_TYPE);
  for (const char* n : {"Cs-137", "I-131", "Sr-90"}) data.AddNuclide(n);
  ASSERT_TRUE(BuildRateConstants(data).empty());
  AgrimoFoodResults results;
  const auto problems = RunAgrimoModels(data, settings(), memo, results);
  ASSERT_TRUE(problems.empty()) << problems.front();
  // Per food model: Cs-137 with Ba-137m deposited, I-131 with Xe-131m ingrown (one run) and deposited,
  // Sr-90 with Y-90 deposited: six runs; in the animals Xe-131m shares iodine's model.
  EXPECT_EQ(results.SolverRuns, 6 * 6);
  ASSERT_EQ(results.Food.size(), 15u);
  for (std::size_t f = 0; f < results.Food.size(); ++f) {
    SCOPED_TRACE(results.Food[f]);
    for (std::size_t n = 0; n < 3; ++n)
      for (std::size_t s = 0; s < 4; ++s)
        for (double v : results.CompsimResults[f][n][s])
          EXPECT_TRUE(std::isfinite(v) && v >= 0) << n << s << v;
  }
  const auto& cowLiver = results.CompsimResults[4][0][0];
  ASSERT_EQ(results.Food[4], "Cow Liver");
  EXPECT_EQ(cowLiver, results.CompsimResults[5][0][0]);
  EXPECT_GT(cowLiver.back(), 0.0);
  EXPECT_EQ(results.CompsimResults[5][1][3], TDoubleArray(cowLiver.size(), 0.0));  // Xe-131m: no deposition
  EXPECT_GT(results.CompsimResults[2][2][0].back(), 0.0);                          // Sr-90 in grain
}

TEST_F(AgrimoModelRunsTest, FirstCallAsksForTheHeaderLaterOnesDoNot) {
  auto& data = oneCompartmentData({"Co-60", "Cs-137"});
  AgrimoFoodResults results;
  std::vector<std::string> noOutVal;
  auto runner = [&](process::ProgressMemo& m) {
    std::ifstream in(runFolder("agrimo") / "compsim_call.csv");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("NoOutVal,", 0) == 0) noOutVal.push_back(line.substr(9, 1));
    return runAgrimoSolver(m);
  };
  ASSERT_TRUE(RunAgrimoModels(data, settings(), memo, results, {}, runner).empty());
  EXPECT_EQ(noOutVal, (std::vector<std::string>{"2", "0", "0"}));  // Cs-137 also runs Ba-137m
}

TEST_F(AgrimoModelRunsTest, NoNuclidesMakesNoSolverCallAndNamesEveryFood) {
  TAgrimoData data(AGRIMO_RUN_TYPE);
  ASSERT_TRUE(BuildRateConstants(data).empty());
  AgrimoFoodResults results;
  ASSERT_TRUE(RunAgrimoModels(data, settings(), memo, results).empty());
  EXPECT_EQ(results.SolverRuns, 0);
  EXPECT_EQ(results.Food, (TStringArray{"Green vegetables", "Green vegetables (Soil)", "Grain",
                                        "Grain (Soil)", "Cow Liver", "Cow Meat", "Cow Milk", "Cow (Pasture)",
                                        "Sheep Liver", "Sheep Meat", "Sheep (Pasture)", "Root vegetables",
                                        "Root vegetables (Soil)", "Fruit", "Fruit (Soil)"}));
  ASSERT_EQ(results.ResultExtraDischargeTimes.size(), 15u);
  EXPECT_EQ(results.ResultExtraDischargeTimes[0], (TDoubleArray{120, 364.9, 365, 730}));
  EXPECT_EQ(results.ResultExtraDischargeTimes[4], (TDoubleArray{365, 730}));
  EXPECT_EQ(results.ResultExtraDischargeTimes[13], (TDoubleArray{240, 364.9, 365, 730}));
}

TEST_F(AgrimoModelRunsTest, FailuresEndTheStepWithProblems) {
  struct Row {
    const char* name;
    AgrimoSolverRunner runner;
    std::string problemStart;
    int runs;
  };
  const Row rows[] = {
      {"solver refuses its call file",
       [](process::ProgressMemo& m) {
         std::ofstream(runFolder("agrimo") / "compsim_call.csv", std::ios::trunc) << "not a call file\r\n";
         return runAgrimoSolver(m);
       },
       "COMPSIM failed with status", 1},
      {"stop pressed during a run that ends by itself",
       [](process::ProgressMemo& m) {
         auto run = runAgrimoSolver(m);
         m.requestStop();
         return run;
       },
       "COMPSIM was stopped", 1},
      {"stop pressed before the run",
       [](process::ProgressMemo& m) {
         m.requestStop();
         return runAgrimoSolver(m);
       },
       "COMPSIM was stopped", 1},
      {"result file missing",
       [](process::ProgressMemo& m) {
         auto run = runAgrimoSolver(m);
         fs::remove(runFolder("agrimo") / "compsim_output.txt");
         return run;
       },
       "COMPSIM result:", 1},
      {"solver missing",
       [this](process::ProgressMemo& m) {
         fs::remove(installation.root() / "bin" / "COMPSIMGX");
         return runAgrimoSolver(m);
       },
       "COMPSIM did not start.", 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    memo = process::ProgressMemo{};
    auto& data = oneCompartmentData({"Co-60", "Sr-89"});
    AgrimoFoodResults results;
    const auto problems = RunAgrimoModels(data, settings(), memo, results, {}, r.runner);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(r.problemStart, 0), 0u) << problems[0];
    EXPECT_EQ(results.SolverRuns, r.runs);
  }
}

TEST_F(AgrimoModelRunsTest, MissingDecayRateOrHarvestDayIsRefusedBeforeAnyRun) {
  exec("update nuclide set decay_rate = null where name = 'Y-90'");
  auto& data = oneCompartmentData({"Co-60", "Sr-90"});
  data.PlantModels[0].EndGrowing = 150;
  AgrimoFoodResults results;
  const auto problems = RunAgrimoModels(data, settings(), memo, results);
  EXPECT_EQ(results.SolverRuns, 0);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "Green vegetables: the output times lack the harvest day (150) or day 364.9.");
  EXPECT_NE(problems[1].find("Y-90"), std::string::npos);
}

}  // namespace
}  // namespace velta::models
