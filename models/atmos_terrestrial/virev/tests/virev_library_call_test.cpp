// The plume library call through the real library: a hand-computed Gaussian plume value, the layout of
// names and results, a refused status, the checks made before the call and the debug listing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "virev_calculation.h"

namespace velta::models {
namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double SECONDS_PER_YEAR = 31536000.0;  // the library's release-rate year

// One nuclide without deposition, decay or gamma lines; twelve groups like the reference table.
VirevNuclideData quietNuclides(const TStringArray& names) {
  VirevNuclideData d;
  d.DischargedNucs = names;
  const auto n = names.size();
  d.Discharges.assign(n, 1.0);
  d.Decay_Dis.assign(n, 0.0);
  d.DepVel_Dis.assign(n, 0.0);
  d.Washout_Dis.assign(n, 0.0);
  d.Energy = {0.02, 0.03, 0.05, 0.1, 0.2, 0.3, 0.5, 0.8, 1.0, 1.5, 2.0, 3.0};
  d.Attenuation.assign(12, 0.01);
  d.Param_A.assign(12, 1.0);
  d.Param_B.assign(12, 0.05);
  d.KD.assign(12, 1e-16);
  d.EA.assign(12, 1.0);
  d.MaxDistances.assign(n, 3000001.0);
  d.NucEnergy.assign(n, TDoubleArray(12, 0.0));
  d.NucIntensity.assign(n, TDoubleArray(12, 0.0));
  d.EnergyCount.assign(n, 0);
  return d;
}

// Pasquill: eight categories; D (position 3) and its rain twin (position 7) at 4 m/s; no wind-speed
// height correction (roughness index 0).
VirevMetParameters pasquill() {
  VirevMetParameters m;
  m.CategoryID = {1, 2, 3, 4, 5, 6, 7, 8};
  m.CategoryName = {"A", "B", "C", "D", "E", "F", "C Rain", "D Rain"};
  m.HardwiredDLL_IKAT = DispersionFormulaCodes("Pasquill", 8);
  m.WindSpeed = {1, 2, 5, 4, 3, 2, 5, 4};
  m.MixingDepth = {1300, 900, 850, 800, 400, 100, 850, 800};
  m.IsRaining = {0, 0, 0, 0, 0, 0, 1, 1};
  m.HoskerA = {0.112, 0.13, 0.112, 0.098, 0.0609, 0.0638};
  m.HoskerB = {1.06, 0.95, 0.92, 0.889, 0.895, 0.783};
  m.HoskerC = {0.000538, 0.000652, 0.000905, 0.00135, 0.00196, 0.00136};
  m.HoskerD = {0.815, 0.75, 0.718, 0.688, 0.684, 0.672};
  m.HoskerF = 2.73;
  m.RoughCoeff = 0.0;
  return m;
}

TEST(VirevLibraryCall, GroundLevelConcentrationIsTheSectorAveragedGaussianPlume) {
  const auto nuclides = quietNuclides({"Kr-85"});
  const auto met = pasquill();
  const TDoubleArray distances{500, 1000, 2000, 5000, 10000}, heights{30};
  ASSERT_TRUE(CheckVirevCall(nuclides, met, distances, heights).empty());
  auto block = BuildVirevArguments(nuclides, met, distances, heights, 0.1);
  VirevResults results;
  ASSERT_EQ(CallVirev(block, results), 0);

  // Reference: long-term sector-averaged Gaussian plume with ground reflection (Clarke, NRPB-R91),
  // C = 2 Q exp(−H²/2σz²) / (√(2π) σz u 2π x), with Pasquill D's plume depth 0.06 x + 8 = 68 m at 1000 m
  // and σz = depth / 2.15; Q = 1 Bq/y = 1/31536000 Bq/s. The lid at 800 m adds nothing (its image lies
  // 24 σz away). Relative tolerance 2e-6: the library holds its constants in single precision.
  const double sigmaZ = 68.0 / 2.15, u = 4.0, h = 30.0, x = 1000.0;
  const double expected = 2.0 * std::exp(-h * h / (2 * sigmaZ * sigmaZ)) /
                          (std::sqrt(2 * PI) * sigmaZ * u * 2 * PI * x) / SECONDS_PER_YEAR;
  ASSERT_EQ(results.calcAirConc.size(), 1u);
  ASSERT_EQ(results.calcAirConc[0].size(), 5u);
  ASSERT_EQ(results.calcAirConc[0][1].size(), 8u);
  EXPECT_NEAR(results.calcAirConc[0][1][3][0], expected, 2e-6 * expected);
  // The rain twin of D without washout has the same air concentration, and nothing deposits or shines.
  EXPECT_NEAR(results.calcAirConc[0][1][7][0], expected, 2e-6 * expected);
  EXPECT_EQ(results.calcDepRate[0][1][3][0], 0.0);
  EXPECT_EQ(results.calcCloudGamma[0][1][3][0], 0.0);
}

TEST(VirevLibraryCall, NamesAndResultsKeepTheirPlaces) {
  auto nuclides = quietNuclides({"I-131", "Cs-137abcd"});
  nuclides.DepVel_Dis = {0.0, 0.01};  // the second nuclide deposits: its values differ from the first
  const auto met = pasquill();
  const TDoubleArray distances{200, 500, 1000, 2000, 5000}, heights{10};
  auto block = BuildVirevArguments(nuclides, met, distances, heights, 0.1);
  // Five characters get three blanks; a longer name is cut after eight.
  EXPECT_EQ(TIntArray(block.DischNuc.begin(), block.DischNuc.begin() + 8),
            (TIntArray{'I', '-', '1', '3', '1', 32, 32, 32}));
  EXPECT_EQ(TIntArray(block.DischNuc.begin() + 8, block.DischNuc.end()),
            (TIntArray{'C', 's', '-', '1', '3', '7', 'a', 'b'}));
  EXPECT_TRUE(block.DaughNuc.empty());
  ASSERT_EQ(block.AIRCONC.size(), 80u);  // 2 × 5 × 8 × 1
  VirevResults results;
  ASSERT_EQ(CallVirev(block, results), 0);
  // Flat element 1 + 2 × (4 + 5 × 7) is nuclide 1, distance 4, category 7, height 0.
  EXPECT_EQ(results.calcDepRate[1][4][7][0], block.DEPRATE[1 + 2 * (4 + 5 * 7)]);
  EXPECT_GT(results.calcDepRate[1][4][7][0], 0.0);
  EXPECT_EQ(results.calcDepRate[0][4][7][0], 0.0);
}

TEST(VirevLibraryCall, RefusedStatusLeavesNoResults) {
  const auto nuclides = quietNuclides({"Kr-85"});
  const auto met = pasquill();
  // Distances out of order reach the library only past the checks; it answers with its status.
  auto block = BuildVirevArguments(nuclides, met, {1000, 500, 2000, 3000, 4000}, {30}, 0.1);
  VirevResults results;
  EXPECT_EQ(CallVirev(block, results), 16);
  EXPECT_TRUE(results.calcAirConc.empty());
  EXPECT_EQ(VirevFailureText(block.ifail), "Virev iFail = 16");
}

TEST(VirevLibraryCall, ChecksBeforeTheCall) {
  const auto nuclides = quietNuclides({"Kr-85"});
  TDoubleArray tooMany(51);
  for (std::size_t k = 0; k < tooMany.size(); ++k) tooMany[k] = 100.0 * (k + 1);
  auto lowLid = pasquill();
  lowLid.MixingDepth[5] = 50;
  struct Case {
    const char* name;
    VirevMetParameters met;
    TDoubleArray distances, heights;
    std::size_t problems;
  };
  const Case cases[] = {
      {"accepted", pasquill(), {100, 200, 300, 400, 500}, {30}, 0},
      {"51 distances", pasquill(), tooMany, {30}, 1},
      {"50 distances", pasquill(), TDoubleArray(tooMany.begin(), tooMany.end() - 1), {30}, 0},
      {"F's mixing layer below the release height", lowLid, {100, 200, 300, 400, 500}, {30, 60}, 1},
      {"no release height", pasquill(), {100, 200, 300, 400, 500}, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckVirevCall(nuclides, c.met, c.distances, c.heights).size(), c.problems);
  }
}

TEST(VirevLibraryCall, DebugListingWritesEveryBlock) {
  const auto block = BuildVirevArguments(quietNuclides({"Kr-85"}), pasquill(), {100, 200}, {30}, 0.1);
  const auto file = std::filesystem::temp_directory_path() / "plumerun_virev_call.csv";
  WriteVirevCallListing(file, block);
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(file);
  const auto s = text.str();
  EXPECT_NE(s.find("NHITE_DB,1.000000E+000\r\n"), std::string::npos);
  EXPECT_NE(s.find("\r\nVELTA_HITE_DB, 1\r\nVELTA_HITE_DB[0], 3.000000E+001\r\n"), std::string::npos);
  EXPECT_NE(s.find("VELTA_IKAT_DB[3], 4\r\n"), std::string::npos);
  EXPECT_NE(s.find("VELTAFLAT_FINDOSE, 16\r\n"), std::string::npos);  // 1 × 2 × 8 × 1, zero before the call
}

}  // namespace
}  // namespace velta::models
