// The dynamic river model through the real compartment solver program of this build: against the
// screening model's closed form, and a run whose solver fails.
#include "river_dynamic_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "bridge_status.h"
#include "installation_paths.h"

namespace velta::models {
namespace {

namespace fs = std::filesystem;

RiverDynamicInputs oneSection(double kd, double kprime) {
  RiverDynamicInputs in;
  in.NuclideNames = {"Cs-137"};
  in.Sections = {{50, 1e-4, 5e-5, 5000, 2, 50, 0.1}};  // WCV, BSV, SSL, Length, Depth, Width, SedDepth
  in.Density = 2.6;
  in.Coefficients.KD_ByNuc = {kd};
  in.Coefficients.KPrime_ByNuc = {kprime};
  in.Coefficients.FishCF_ByNuc = {2000};
  in.Coefficients.DecayRate = {0.0230};  // [1/y] Cs-137
  in.TreatmentFactors = {0.5};
  in.OutputTimes = {2, 50};
  return in;
}

TEST(RiverDynamicSolver, OneSectionWithoutBedSedimentMatchesTheScreeningModel) {
  const char* build = std::getenv("VELTA_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  setProgramBinFolder(fs::path(build) / "VELTA" / "bin");
  fs::create_directories(programFolder() / "debug");

  for (double kd : {0.0, 1000.0}) {
    SCOPED_TRACE(kd);
    const auto in = oneSection(kd, 0.0);
    process::ProgressMemo memo;
    RiverDynamicConcs concs;
    ASSERT_EQ(RunRiverDynamicModel(in, memo, concs), "");
    // Screening: U = 1/(Q c), F = U/(1 + SSL Kd). The pulse of 1 Bq has left the river long before
    // two years (residence time L W D/(Q c) ~ 3e-4 y), and the call file keeps 4 digits of each rate.
    RiverScreeningConcs screening;
    CalcRiverScreeningConcs({0, 50, 5e-5}, {kd}, {2000}, {0.0230}, screening);
    for (int t : {0, 1}) {
      EXPECT_NEAR(concs.FiltConc[0][0][t] / screening.FiltConc[0], 1.0, 2e-3);
      EXPECT_NEAR(concs.FishConc[0][0][t] / screening.FishConc[0], 1.0, 2e-3);
      EXPECT_DOUBLE_EQ(concs.TreatConc[0][0][t], 0.5 * concs.FiltConc[0][0][t]);
      EXPECT_EQ(concs.SedConc[0][0][t], 0);  // K prime 0: nothing reaches the bed
    }
    if (kd == 0) {
      EXPECT_EQ(concs.SuspConc[0][0][0], 0);
    }
  }

  // Two sections with bed transfer: the bed of section 2 receives activity only through section 1.
  auto two = oneSection(1000, 0.01);
  two.Sections.push_back(two.Sections[0]);
  process::ProgressMemo memo;
  RiverDynamicConcs concs;
  ASSERT_EQ(RunRiverDynamicModel(two, memo, concs), "");
  EXPECT_GT(concs.SedConc[0][0][1], 0);
  EXPECT_GT(concs.SedConc[0][1][1], 0);
  EXPECT_GT(concs.FiltConc[0][0][0], concs.FiltConc[0][1][0]);  // part settles out in section 1

  // A solver that fails (a negative decay constant is refused) stops the run with its status.
  auto broken = oneSection(0, 0);
  broken.Coefficients.DecayRate = {-1};
  const auto failure = RunRiverDynamicModel(broken, memo, concs);
  EXPECT_EQ(failure.rfind("iFail=", 0), 0u) << failure;
  // Each run works in a folder of its own, gone when the run ends.
  for (const auto& entry : fs::directory_iterator(programFolder() / "debug"))
    EXPECT_NE(entry.path().filename().string().rfind("river-" + std::to_string(::getpid()) + "-", 0), 0u);
}

}  // namespace
}  // namespace velta::models
