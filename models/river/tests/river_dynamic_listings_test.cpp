// The dynamic river run's debug listings, read back line by line.
#include "river_dynamic_listings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <fstream>

namespace velta::models {
namespace {

std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line without CR LF: " << line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(RiverDynamicListings, ConcentrationsAndParametersInTheirLayouts) {
  RiverDynamicInputs in;
  in.NuclideNames = {"Cs-137"};
  // WCV 10 m3/s through 10 m × 1 m: 3.1536e7 m/y; BSV 0.001 m3/s through 10 m × 0.1 m: 3.1536e4 m/y.
  in.Sections = {TRiverSection{10.0, 0.001, 0.05, 1000.0, 1.0, 10.0, 0.1}};
  in.Density = 2.6;
  in.Coefficients.KD_ByNuc = {1000.0};
  in.Coefficients.KPrime_ByNuc = {0.002};
  in.Coefficients.FishCF_ByNuc = {3000.0};
  in.Coefficients.DecayRate = {0.023};
  in.TreatmentFactors = {0.5};
  in.OutputTimes = {1.0, 50.0};
  RiverDynamicConcs concs;
  SizeRiverDynamicConcs(concs, 1, 1, 2);
  concs.FiltConc[0][0] = {1.5e-3, 2.25e-2};
  concs.TreatConc[0][0] = {7.5e-4, 0.0};

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto where = std::filesystem::path(folder.path().toStdString()) / "debug" / "river";
  WriteRiverDynamicListings(where, in, 2, concs);

  const auto results = linesOf(where / "dynamic_results.txt");
  ASSERT_GE(results.size(), 9u);
  EXPECT_EQ(results[0], "**************");
  EXPECT_EQ(results[1], "Filtered water");
  EXPECT_EQ(results[4], "Nuclide: Cs-137");
  EXPECT_EQ(results[6], "            Section 1       ");
  EXPECT_EQ(results[7], "1           1.5000e-03      ");
  EXPECT_EQ(results[8], "50          2.2500e-02      ");
  const auto treated = std::find(results.begin(), results.end(), "Treated water");
  ASSERT_NE(treated, results.end());
  EXPECT_EQ(*(treated + 6), "1           7.5000e-04      ");

  const auto params = linesOf(where / "dynamic_params.txt");
  ASSERT_GE(params.size(), 5u);
  EXPECT_EQ(params[1], "River characteristics");
  EXPECT_EQ(params[6], "Section 1      3.1536e+07     3.1536e+04     5.0000e-02     1.0000e+03     "
                       "1.0000e+01     1.0000e+00     1.0000e-01     ");
  EXPECT_NE(std::find(params.begin(), params.end(), "Sediment density: 2.6000e+00  "), params.end());
  EXPECT_NE(std::find(params.begin(), params.end(), "Water treatment: Slow sand filtration"), params.end());
  EXPECT_NE(std::find(params.begin(), params.end(),
                      "Cs-137         1.0000e+03     2.0000e-03     3.0000e+03     5.0000e-01     2.3000e-02     "),
            params.end());
  // Seven transfers of the one section: the first names the nuclide, dissolved 1 to suspended 2 at
  // Kd × SSL × seconds of a year = 1000 × 0.05 × 3.1536e7.
  const auto rates = std::find(params.begin(), params.end(), "Transfer rates");
  ASSERT_NE(rates, params.end());
  EXPECT_EQ(*(rates + 4), "Cs-137         1       2       1.5768e+09     ");
  EXPECT_EQ(params.end() - (rates + 4), 7);
}

}  // namespace
}  // namespace velta::models
