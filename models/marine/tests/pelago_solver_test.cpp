// The solver step of a marine compartment run: the call of one chain, the run-time estimate, a
// two-compartment system through the real COMPSIMEXE against its closed form, and the concentrations
// per medium against hand-worked values.
#include "pelago_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange_test_support.h"
#include "gui_test_application.h"

namespace velta::marine {
namespace {

namespace fs = std::filesystem;

// A library of one nuclide without daughters (no database needed).
TPelagoNuclides oneNuclide() {
  TNucLibraryNuclide n;
  n.Chain.push_back({1, "Aa-1", 1, "Alpha"});
  TPelagoNuclides nucs(TNucLibrary{n});
  nucs.AddNuclide("Aa-1");
  return nucs;
}

// Regional compartment 1 and the local compartment 2, both reported, no sediment; exchanges [1/d].
PelagoCompartmentList twoCompartments() {
  PelagoCompartmentList c;
  c.CompartmentNames = {"Regional", "Local"};
  c.LocalCompartmentIndex = 1;
  c.SedBoxIndex = {-1, -1};
  c.OutputCompartments = {1, 2};
  c.OutputSedBoxIndex = {-1, -1};
  c.OutputWaterBoxCount = 2;
  return c;
}

TEST(PelagoSolverCall, UnitDischargeIntoTheLocalCompartment) {
  auto nucs = oneNuclide();
  PelagoTransfers t{{2, 1}, {1, 2}, {{0.01}, {0.002}}};
  auto call = BuildPelagoCall(nucs, 0, nucs.GetNuclideIndexes(), twoCompartments(), t, {0.001}, {1, 10}, 1, 1);
  EXPECT_EQ(call.Model, "pelago");
  EXPECT_TRUE(call.SetToZeroCompBlock);
  EXPECT_EQ(call.CompSou, (TIntArray{2}));
  EXPECT_EQ(call.OutTime, (TDoubleArray{365, 3650}));
  EXPECT_EQ(call.NoChgSou, 0);
  EXPECT_EQ(call.InpSou, (TTwoDimDoubleArray{{1.0 / 365}}));
  EXPECT_EQ(call.SetToZeroComp.size(), 2u);
  nucs.SetSourceIsContinuous(false);
  call = BuildPelagoCall(nucs, 0, nucs.GetNuclideIndexes(), twoCompartments(), t, {0.001}, {1, 10}, 1, 3);
  EXPECT_EQ(call.ChgSouTime, (TDoubleArray{365.0}));
  EXPECT_EQ(call.InpSou, (TTwoDimDoubleArray{{1.0 / 365, 0.0}}));
  EXPECT_EQ(call.NoYearsDisch, 3);
  EXPECT_NO_THROW(CompsimCallText(call));
}

TEST(PelagoSolverCall, RunTimeEstimate) {
  struct Case {
    int n, t;
    const char* text;
  };
  const Case cases[] = {{10, 3, "Model may take > 30 minutes to run"},
                        {2, 5, "Model may take 0 minutes to run"},
                        {3, 10, "Model may take 30 minutes to run"},
                        {2, 1, ""}};
  for (const auto& c : cases) EXPECT_EQ(EstimateRunTimeText(c.n, c.t), c.text) << c.n << " " << c.t;
}

TEST(PelagoSolverCall, ChainsBeyondTheSolverAreRefused) {
  TNucLibraryNuclide n;
  n.Chain.push_back({1, "Aa-1", 1, "Alpha"});
  n.Chain.push_back({2, "Bb-2", 2, "Beta"});
  TPelagoNuclides nucs(TNucLibrary{n});
  nucs.AddNuclide("Aa-1");
  EXPECT_TRUE(CheckPelagoCapacity(nucs, 1550).empty());
  EXPECT_EQ(CheckPelagoCapacity(nucs, 1551).size(), 1u);
}

class PelagoSolverRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    const char* build = std::getenv("VELTA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const fs::path program = fs::path(build) / "VELTA" / "bin" / "COMPSIMEXE";
    ASSERT_TRUE(fs::exists(program));
    fs::create_symlink(program, installation.root() / "bin" / "COMPSIMEXE");
    fs::create_directories(installation.root() / "debug" / "pelago");
  }
  testing::TempInstallation installation;
};

TEST_F(PelagoSolverRun, TwoCompartmentsAgreeWithTheClosedForm) {
  // x' = A x + s, x(0) = 0, with x = (regional, local), a = 0.01 /d local to regional, b = 0.002 /d back,
  // decay 0.001 /d and s = (0, 1/365): x(t) = A^-1 (exp(At) - I) s, exp(At) by Sylvester's formula.
  const double a = 0.01, b = 0.002, lambda = 0.001, S = 1.0 / 365;
  auto nucs = oneNuclide();
  PelagoTransfers t{{2, 1}, {1, 2}, {{a}, {b}}};
  const auto call = BuildPelagoCall(nucs, 0, nucs.GetNuclideIndexes(), twoCompartments(), t, {lambda}, {1, 10}, 1, 1);
  process::ProgressMemo memo;
  TThreeDimDynArray inventories;
  std::string problem;
  ASSERT_TRUE(SolvePelagoChain(call, memo, inventories, problem)) << problem;
  ASSERT_EQ(inventories.size(), 1u);
  ASSERT_EQ(inventories[0].size(), 2u);
  ASSERT_EQ(inventories[0][0].size(), 2u);

  const double a11 = -(b + lambda), a12 = a, a21 = b, a22 = -(a + lambda);
  const double tr = a11 + a22, det = a11 * a22 - a12 * a21;
  const double mu1 = (tr + std::sqrt(tr * tr - 4 * det)) / 2, mu2 = (tr - std::sqrt(tr * tr - 4 * det)) / 2;
  for (int k = 0; k < 2; ++k) {
    const double days = k == 0 ? 365 : 3650;
    const double e1 = std::exp(mu1 * days), e2 = std::exp(mu2 * days);
    // (exp(At) - I) s with s = (0, S): the second column of exp(At), minus (0, S).
    const double m12 = (e1 * a12 - e2 * a12) / (mu1 - mu2);
    const double m22 = (e1 * (a22 - mu2) - e2 * (a22 - mu1)) / (mu1 - mu2);
    const double y1 = m12 * S, y2 = (m22 - 1) * S;
    const double x1 = (a22 * y1 - a12 * y2) / det, x2 = (-a21 * y1 + a11 * y2) / det;
    // The call file keeps four significant digits of the source (1/365 as 2.740E-3).
    EXPECT_NEAR(inventories[0][0][k], x1, 1e-3 * x1) << days;
    EXPECT_NEAR(inventories[0][1][k], x2, 1e-3 * x2) << days;
  }
}

TEST(PelagoConcentrations, MediaFromInventoriesByHand) {
  auto nucs = oneNuclide();
  TTwoDimDoubleArray params(6, TDoubleArray{0});
  params[TPelagoNuclides::DeepKD][0] = 1000;
  params[TPelagoNuclides::CoastalKD][0] = 100;
  params[TPelagoNuclides::FishCF][0] = 50;
  params[TPelagoNuclides::SeaweedCF][0] = 7;
  nucs.SetElementDepParamValues(params);

  // Regional compartment 200 m deep (deep Kd), local 199.9 m (coastal Kd) with its upper sediment.
  TPelagoModelData data;
  TPelagoRegionalCompartment r;
  r.Name = "Regional";
  r.Volume = 1e12, r.Depth = 200, r.SSL = 1e-6, r.SedPorosity = 0.5, r.SedimentDensity = 2.5, r.DepthSedUpper = 0.1;
  data.DefaultRegionalCompartments = {r};
  data.RegionalCompartments = {r};
  data.RegionalCompartments[0].Volume = UNSET;
  TPelagoLocalCompartment l;
  l.Name = "Local";
  l.Volume = 1e9, l.Depth = 199.9, l.SSL = 1e-5, l.SedPorosity = 0.6, l.SedimentDensity = 2.0, l.DepthSedUpper = 0.2;
  data.DefaultLocalCompartment = l;
  data.LocalCompartment = l;
  PelagoCompartmentList c = twoCompartments();
  c.OutputCompartments = {1, 2, 3};  // 3: the local compartment's upper sediment
  c.OutputSedBoxIndex = {-1, 2};
  const TFourDimDynArray inventories{{{{2e6, 4e6}, {3e3, 6e3}, {5e2, 1e3}}}};
  db::PelagoMediaFlags wanted{};
  wanted[db::Unfiltered] = wanted[db::Seabed] = wanted[db::Fish] = wanted[db::Seaweed] = wanted[db::Suspended] = true;
  db::PelagoConcentrations out;
  TKDArray kds;
  TCFArray cfs;
  std::vector<std::string> steps;
  const auto record = [&steps](const std::string& text) { steps.push_back(text); };
  ASSERT_TRUE(ProcessConcentrations(data, nucs, c, inventories, wanted, 2, out, kds, cfs, record).empty());
  // Filtered seawater is computed on the way to the biota, though not kept.
  EXPECT_EQ(steps, (std::vector<std::string>{"Calculating activity concentrations in unfiltered seawater.",
                                             "Calculating activity concentrations in filtered seawater.",
                                             "Calculating activity concentrations in bed sediment.",
                                             "Calculating activity concentrations in suspended sediment.",
                                             "Calculating activity concentrations in fish.",
                                             "Calculating activity concentrations in seaweed."}));
  EXPECT_EQ(kds[0].Deep, 1000);
  EXPECT_EQ(cfs[0].fish, 50);
  EXPECT_TRUE(out[db::Filtered].empty());
  EXPECT_TRUE(out[db::Crustaceans].empty());
  // Regional: 2e6 / (1e12 x 1000) = 2e-9 Bq/l; deep Kd: filtered 2e-9 / (1000 x 1e-6 + 1).
  EXPECT_DOUBLE_EQ(out[db::Unfiltered][0][0][0][0], 2e-9);
  EXPECT_DOUBLE_EQ(out[db::Fish][0][0][0][1], 4e-9 / 1.001 * 50);
  EXPECT_DOUBLE_EQ(out[db::Suspended][0][0][0][0], 2e-9 * 1000 / 1.001);
  EXPECT_EQ(out[db::Seabed][0][0][0][0], -1.0);
  // Local: 3e3 / 1e12 = 3e-9; coastal Kd: filtered 3e-9 / 1.001; seabed 5e2 / (1e9 / 199.9 x 0.2 x 2 x 0.4 x 1000).
  EXPECT_DOUBLE_EQ(out[db::Seaweed][0][0][1][0], 3e-9 / 1.001 * 7);
  EXPECT_DOUBLE_EQ(out[db::Seabed][0][0][1][1], 1e3 / (1e9 / 199.9 * 0.2 * 2.0 * 0.4 * 1000));
  // Seabed sediment alone needs no seawater step.
  steps.clear();
  db::PelagoMediaFlags bedOnly{};
  bedOnly[db::Seabed] = true;
  ASSERT_TRUE(ProcessConcentrations(data, nucs, c, inventories, bedOnly, 2, out, kds, cfs, record).empty());
  EXPECT_EQ(steps, (std::vector<std::string>{"Calculating activity concentrations in bed sediment."}));
  EXPECT_DOUBLE_EQ(out[db::Seabed][0][0][1][1], 1e3 / (1e9 / 199.9 * 0.2 * 2.0 * 0.4 * 1000));
  // Results that do not fit the compartments are refused.
  const TFourDimDynArray tooFew{{{{2e6, 4e6}}}};
  EXPECT_FALSE(ProcessConcentrations(data, nucs, c, tooFew, wanted, 2, out, kds, cfs).empty());
}

}  // namespace
}  // namespace velta::marine
