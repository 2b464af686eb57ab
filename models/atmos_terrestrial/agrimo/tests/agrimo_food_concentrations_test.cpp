// Food concentrations from solver results, with result tables whose every entry is a known product
// r[kind][member][position][time] = (kind + 1)(member + 1)(position + 1)(time + 1), so that each expected
// value is worked out by hand from the routine's formula.
#include "agrimo_food_concentrations.h"

#include <gtest/gtest.h>

namespace velta::models {
namespace {

TFourDimDynArray results(int members, int positions, int times) {
  TFourDimDynArray r(2);
  for (int k = 0; k < 2; ++k) {
    r[k].resize(members);
    for (int i = 0; i < members; ++i) {
      r[k][i].resize(positions);
      for (int p = 0; p < positions; ++p)
        for (int t = 0; t < times; ++t) r[k][i][p].push_back((k + 1.0) * (i + 1) * (p + 1) * (t + 1));
    }
  }
  return r;
}

const TDoubleArray TIMES{120, 364.9, 365, 730};

CropInputs crop(bool variable, int evx) {
  CropInputs in;
  in.HarvestDay = 120;
  in.Keep = 0.8;
  in.Yield = 2;
  in.SoilDensity = 1e-3;  // with 0.1 cm: D = 1e-3·1000·0.001·1e6 = 1000
  in.SoilDepth = 0.1;
  in.IsVariable = variable;
  in.EvxTypeFlag = evx;
  return in;
}

TEST(AgrimoFoodConcentrations, HarvestIndexes) {
  EXPECT_EQ(FindHarvestIndexes(TIMES, 120).I1, 1);
  EXPECT_EQ(FindHarvestIndexes(TIMES, 120).I2, 2);
  EXPECT_EQ(FindHarvestIndexes(TIMES, 150).I1, 0);
  EXPECT_EQ(FindHarvestIndexes({120, 365}, 120).I2, 0);
}

// Green vegetables: F = r3 + r4 + 0.8 (r1 + r2) = 13 (kind + 1)(time + 1) for member 0. S = F(0, 120 d)/2
// = 6.5; T = F(1, 364.9 d)/(2·365) = 52/730; V(365 d) = 78/730, V(730 d) = 104/730.
TEST(AgrimoFoodConcentrations, YearEndRuleOfCrops) {
  const double S = 6.5, T = 52.0 / 730, V3 = 78.0 / 730, V4 = 104.0 / 730;
  struct Row {
    const char* name;
    bool variable;
    int evx;
    TDoubleArray food;
  };
  const Row rows[] = {
      {"fixed discharge", false, 1, {0, 0, V3 - T + S, V4 - T + S}},
      {"variable, individual", true, 1, {0, 0, S, V4}},
      {"variable, collective", true, 0, {0, 0, V3 - T + S, V4 - T + S}},
  };
  const auto r = results(1, 5, 4);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TTwoDimDoubleArray food, soil;
    ASSERT_TRUE(GreenVegConcentrations(4, crop(row.variable, row.evx), TIMES, r, food, soil));
    ASSERT_EQ(food.size(), 1u);
    ASSERT_EQ(food[0].size(), 4u);
    for (std::size_t t = 0; t < 4; ++t) EXPECT_NEAR(food[0][t], row.food[t], 1e-12) << t;
  }
}

// Soil, D = 1000: S = r[0][0][0][1]/D = 0.002. Fixed run from the integrals (kind 1): T = 4/365000,
// V = 6/365000 and 8/365000; variable from the inventories: T = 2/365000, V = 3/365000, 4/365000, and the
// soil keeps V - T + S at 365 d also for an individual assessment.
TEST(AgrimoFoodConcentrations, SoilUnderTheCrop) {
  const double S = 0.002, y = 365000;
  struct Row {
    const char* name;
    bool variable;
    int evx;
    TDoubleArray soil;
  };
  const Row rows[] = {
      {"fixed", false, 0, {0, S, 6 / y - 4 / y + S, 8 / y - 4 / y + S, 0}},
      {"variable, individual", true, 1, {0, S, 3 / y - 2 / y + S, 4 / y, 0}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TTwoDimDoubleArray food, soil;
    ASSERT_TRUE(GrainConcentrations(4, crop(row.variable, row.evx), TIMES, results(1, 7, 4), food, soil));
    ASSERT_EQ(soil[0].size(), 5u);
    for (std::size_t t = 0; t < 5; ++t) EXPECT_NEAR(soil[0][t], row.soil[t], 1e-15) << t;
  }
}

TEST(AgrimoFoodConcentrations, CropSumsAndTwoMembers) {
  // Grain: r3 + r4 + 0.8 (r5 + r6) = 4 + 5 + 0.8·13 = 19.4 per unit; root vegetables: 0.8 (r4 + r5) = 8.8.
  struct Row {
    const char* name;
    int positions;
    double perUnit;
  };
  const Row rows[] = {{"grain", 7, 19.4}, {"root vegetables", 6, 8.8}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TTwoDimDoubleArray food, soil;
    const auto r = results(2, row.positions, 4);
    const bool ok = row.positions == 7 ? GrainConcentrations(4, crop(false, 0), TIMES, r, food, soil)
                                       : RootVegConcentrations(4, crop(false, 0), TIMES, r, food, soil);
    ASSERT_TRUE(ok);
    ASSERT_EQ(food.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const double f = row.perUnit * (i + 1);
      const double S = f * 1 / 2, T = f * 2 * 2 / 730, V = f * 2 * 4 / 730;
      EXPECT_NEAR(food[static_cast<std::size_t>(i)][3], V - T + S, 1e-12) << i;
    }
  }
}

TEST(AgrimoFoodConcentrations, FruitScalesItsFourthPositionInPlace) {
  auto r = results(1, 5, 4);
  TTwoDimDoubleArray food, soil;
  // Output compartments 1 to 5: positions 1 to 4 summed after position 3 is scaled by 0.8:
  // 2 + 3 + 0.8·4 + 5 = 13.2 per unit.
  ASSERT_TRUE(FruitConcentrations(4, crop(false, 0), TIMES, {1, 2, 3, 4, 5}, r, food, soil));
  EXPECT_NEAR(r[1][0][3][2], 0.8 * 4 * 2 * 3, 1e-12);
  const double f = 13.2, S = f / 2, T = f * 4 / 730, V = f * 2 * 3 / 730;
  EXPECT_NEAR(food[0][2], V - T + S, 1e-12);
  EXPECT_EQ(soil.size(), 1u);
}

TEST(AgrimoFoodConcentrations, CropsRefuseTimesWithoutTheHarvestDay) {
  TTwoDimDoubleArray food{{7}}, soil;
  auto in = crop(false, 0);
  in.HarvestDay = 150;
  EXPECT_FALSE(GreenVegConcentrations(4, in, TIMES, results(1, 5, 4), food, soil));
  EXPECT_EQ(food, TTwoDimDoubleArray{{7}});
  EXPECT_FALSE(GrainConcentrations(2, crop(false, 0), {120, 365}, results(1, 7, 2), food, soil));
}

// Pasture: positions 5-9, 11, 12 (not 10): 6+7+8+9+10+12+13 = 65 per unit.
TEST(AgrimoFoodConcentrations, PastureAndAnimalProductsPerElementFamily) {
  const auto r = results(2, 21, 2);
  TTwoDimDoubleArray totals, conc;
  PastureConcentrations(5, 2, r, totals, conc);
  EXPECT_DOUBLE_EQ(totals[1][1], 65.0 * 2 * 2);
  EXPECT_DOUBLE_EQ(conc[1][1], 65.0 * 4 / 5);

  AnimalInputs in;
  in.CarcassForElement = 3;
  in.GrazingDens = 2;
  in.PastureYield = 5;
  in.MassLiver = 7;
  in.MassCarcass = 11;
  in.MilkProduction = 13;
  in.Rate14To17 = {0.5, 0.25};
  in.Rate21To17 = {0.1, 0.2};
  // v(p) = (p + 1) at member 0, time 0; member 1 doubles it.
  struct Row {
    const char* nuclide;
    double meat, liver, milk;  // member 1, time 0
  };
  const double m = 2;  // member 1
  const Row rows[] = {
      {"Sr-90", m * 18 / (2 * 3), m * 18 / (2 * 3), m * 17 * 4.0 / (2 * 13)},
      {"Cs-137", m * (18 + 19) / (2 * 3), m * (18 + 19) / (2 * 3), m * 17 * 4.0 / (2 * 13)},
      {"I-131", m * (18 + 19) / (2 * 3), m * (18 + 19) / (2 * 3), m * 17 * 4.0 / (2 * 13)},
      {"Pu-239", m * 18 / (2 * 11), m * 19 / (2 * 7), m * 17 / (2 * 13)},
      {"Co-60", m * 18 / (2 * 11), m * 19 / (2 * 7), m * (14 * 0.25 + 21 * 0.2) / (2 * 13)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.nuclide);
    in.Nuclide = row.nuclide;
    TTwoDimDoubleArray liver, meat, milk;
    CowProductConcentrations(in, 2, r, liver, meat, milk, totals, conc);
    ASSERT_EQ(meat.size(), 2u);
    EXPECT_DOUBLE_EQ(meat[1][0], row.meat);
    EXPECT_DOUBLE_EQ(liver[1][0], row.liver);
    EXPECT_DOUBLE_EQ(milk[1][0], row.milk);
    EXPECT_DOUBLE_EQ(conc[0][0], 65.0 / 5);
  }
  const Row sheep[] = {
      {"Sr-90", m * 16 / (2 * 3), m * 16 / (2 * 3), 0},
      {"Cs-137", m * (16 + 17) / (2 * 3), m * (16 + 17) / (2 * 3), 0},
      {"Am-241", m * 16 / (2 * 11), m * 17 / (2 * 7), 0},
  };
  for (const auto& row : sheep) {
    SCOPED_TRACE(std::string("sheep ") + row.nuclide);
    in.Nuclide = row.nuclide;
    TTwoDimDoubleArray liver, meat;
    SheepProductConcentrations(in, 2, r, meat, liver, totals, conc);
    EXPECT_DOUBLE_EQ(meat[1][0], row.meat);
    EXPECT_DOUBLE_EQ(liver[1][0], row.liver);
  }
}

}  // namespace
}  // namespace velta::models
