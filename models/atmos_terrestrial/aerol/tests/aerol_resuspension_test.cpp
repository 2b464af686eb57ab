// The resuspension closed forms against independent references: tabulated exponential integrals
// (Abramowitz and Stegun, table 5.1) and the defining integrals over the deposit age evaluated by
// Simpson's rule; the discharge times and yearly increments of the variable run by hand.
#include "aerol_resuspension.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace velta::models {
namespace {

// The resuspension weight [1/d] of a deposit of age s [d].
double weight(double s) {
  return s < 1 ? 1.2e-6 : 1.2e-6 / s + 1e-9;
}

// 31536000 x 86400 x the integral from 0 to T of activity(s) K(s): Simpson's rule on [0, 1] and, in the
// variable u = ln s, on [1, T], where the integrand is smooth.
double defined(const std::function<double(double)>& activity, double T) {
  const int n = 20000;
  auto simpson = [n](const std::function<double(double)>& f, double a, double b) {
    const double h = (b - a) / n;
    double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f(a + i * h);
    return sum * h / 3;
  };
  const double early = simpson([&](double s) { return activity(s) * weight(s); }, 0, 1);
  const double late = simpson([&](double u) { return activity(std::exp(u)) * weight(std::exp(u)) * std::exp(u); },
                              0, std::log(T));
  return 31536000.0 * 86400.0 * (early + late);
}

TEST(AerolResuspension, ExpIntegralPlusLnFollowsTheTable) {
  struct Row {
    double x, e1;
  } rows[] = {{0.5, 0.5597735947761608}, {1.0, 0.2193839343955203}, {1.0 + 1e-9, 0.2193839343955203},
              {2.0, 0.04890051070806112}, {5.0, 0.001148295591275326}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.x);
    EXPECT_NEAR(ExpIntegralPlusLn(row.x), row.e1 + std::log(row.x), 3e-7);
  }
  EXPECT_NEAR(ExpIntegralPlusLn(0), -0.57721566, 1e-12);  // Euler's constant, negated
  EXPECT_EQ(ExpIntegralPlusLn(-1), 0.0);
}

TEST(AerolResuspension, ResuspensionIntegralEqualsItsDefinition) {
  const double cs137 = std::log(2.0) / (30.17 * 365);  // [1/d]
  struct Row {
    const char* name;
    double lambda, T;
  } rows[] = {{"Cs-137 one year", cs137, 365}, {"Cs-137 fifty years", cs137, 18250},
              {"short-lived", 0.1, 730}, {"stable", 0.0, 365}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const double expected = defined([&](double s) { return std::exp(-row.lambda * s); }, row.T);
    EXPECT_NEAR(ResuspensionIntegral(row.lambda, row.T), expected, 1e-6 * expected);
  }
}

TEST(AerolResuspension, SlowDaughterEqualsItsBatemanIntegral) {
  struct Row {
    const char* name;
    double lp, ld, T;
  } rows[] = {{"Sr-90 to Y-90", std::log(2.0) / (28.79 * 365), std::log(2.0) / 2.67, 3650},
              {"slow daughter", 0.01, 0.002, 730},
              {"equal rates", 0.003, 0.003, 1095},
              {"nearly equal rates", 0.003, 0.003 * (1 + 1e-12), 1095}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto daughter = [&](double s) {
      if (std::fabs(row.ld - row.lp) < 1e-9 * row.ld) return row.ld * s * std::exp(-row.ld * s);
      return row.ld / (row.ld - row.lp) * (std::exp(-row.lp * s) - std::exp(-row.ld * s));
    };
    const double expected = defined(daughter, row.T);
    EXPECT_NEAR(DaughterResuspensionIntegral(row.lp, row.ld, row.T), expected, 1e-5 * expected);
  }
  EXPECT_EQ(DaughterResuspensionIntegral(0.0, 0.0, 365), 0.0);
}

AerolChain chain(bool parentDeposits, bool fastDaughterDeposits) {
  AerolChain c;
  c.names = {"P", "F", "", "S"};
  c.lambda = {0.001, 0.05, 0, 0.002};
  c.deposits = {parentDeposits, fastDaughterDeposits, false, true};
  return c;
}

TEST(AerolResuspension, MembersThatDoNotDepositGiveZeros) {
  const TDoubleArray times{365, 730};
  const auto results = AerolResults({chain(true, false), chain(false, true)}, times);
  // A fast daughter that does not deposit is zero, the slow daughter of a depositing nuclide keeps its
  // values; the slow daughter of a nuclide that does not deposit has nothing to grow from.
  EXPECT_EQ(results[0][1], (TDoubleArray{0, 0}));
  EXPECT_EQ(results[0][2], (TDoubleArray{0, 0}));
  EXPECT_DOUBLE_EQ(results[0][3][1], DaughterResuspensionIntegral(0.001, 0.002, 730));
  EXPECT_DOUBLE_EQ(results[0][0][0], ResuspensionIntegral(0.001, 365));
  EXPECT_EQ(results[1][0], (TDoubleArray{0, 0}));
  EXPECT_EQ(results[1][3], (TDoubleArray{0, 0}));
  EXPECT_DOUBLE_EQ(results[1][1][0], ResuspensionIntegral(0.05, 365));
}

TEST(AerolResuspension, DischargeTimes) {
  struct Row {
    TDoubleArray output;
    int years;
    TDoubleArray expected;
  } rows[] = {{{365}, 1, {365}},
              {{365, 730}, 2, {365, 730}},
              {{730, 1825}, 3, {365, 730, 1095, 1460, 1825}}};
  for (const auto& row : rows) EXPECT_EQ(BuildDischargeTimes(row.output, row.years), row.expected);
}

TEST(AerolResuspension, IndividualAssessmentTakesYearlyIncrements) {
  const std::vector<AerolChain> chains{chain(true, true)};
  // One time: the variable result is the fixed one.
  EXPECT_EQ(VarAerolResults(chains, {365}, true), AerolResults(chains, {365}));
  const auto increments = VarAerolResults(chains, {365, 730}, true);
  EXPECT_DOUBLE_EQ(increments[0][0][0], ResuspensionIntegral(0.001, 365));
  EXPECT_DOUBLE_EQ(increments[0][0][1], ResuspensionIntegral(0.001, 730) - ResuspensionIntegral(0.001, 365));
  EXPECT_DOUBLE_EQ(increments[0][3][1], DaughterResuspensionIntegral(0.001, 0.002, 730) -
                                            DaughterResuspensionIntegral(0.001, 0.002, 365));
  // A collective assessment keeps the full values.
  EXPECT_EQ(VarAerolResults(chains, {365, 730}, false), AerolResults(chains, {365, 730}));
  // Times that are not a year apart take the value a year earlier from the closed form.
  const auto apart = VarAerolResults(chains, {365, 1095}, true);
  EXPECT_DOUBLE_EQ(apart[0][0][1], ResuspensionIntegral(0.001, 1095) - ResuspensionIntegral(0.001, 730));

  // A member whose deposit has saturated adds nothing from then on.
  AerolChain fast = chain(true, true);
  fast.lambda[0] = 50;
  const auto saturated = VarAerolResults({fast}, {365, 730, 1095, 1460}, true);
  bool stopped = false;
  for (std::size_t k = 1; k < 4; ++k) {
    EXPECT_LE(saturated[0][0][k], 1e-12 * saturated[0][0][0]);
    if (stopped) {
      EXPECT_EQ(saturated[0][0][k], 0.0);
    }
    stopped = stopped || saturated[0][0][k] == 0.0;
  }
  EXPECT_TRUE(stopped);
}

TEST(AerolResuspension, Listing) {
  const auto file = std::filesystem::temp_directory_path() / "aerol_listing_test.txt";
  AerolChain c;
  c.names = {"Cs-137", "Ba-137m", "", ""};
  WriteAerolListing(file, {365, 730}, {c}, {{{1234.5, -0.5}, {2, 3}, {0, 0}, {0, 0}}});
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text,
            "          3.650E+002    7.300E+002    \n"
            "Cs-137    1.235E+003    -5.000E-001   \n"
            "Ba-137m   2.000E+000    3.000E+000    \n");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace velta::models
