// ATMINDMAIN through its exported entry: hand-computed doses in microsieverts, the dose layout with distinct
// extents, and every status code.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "individual_dose_case.h"

namespace {

using namespace velta::dose;
using velta::dose::testing::IndividualDoseCase;

// Agreement to 1e-12 relative: the hand values multiply in another order than the library.
#define EXPECT_CLOSE(actual, expected) EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected))

// One stack at the site origin and one receptor 1000 m away at bearing 135 (sector 2 of four from 0); two
// categories; plume tables at 100, 1000 and 10000 m (the receptor takes the 1000 m row).
IndividualDoseCase oneStackCase() {
  IndividualDoseCase c;
  c.stackDistances = {0};
  c.stackBearings = {0};
  c.receptorDistances = {1000};
  c.receptorBearings = {135};
  c.nsect = 4;
  c.ncat = 2;
  // Frequencies (category, sector); sector 2 holds 0.10 and 0.15, i.e. 0.4 and 0.6 once scaled by nsect.
  c.metValues = {0.05, 0.10, 0.10, 0.15, 0.15, 0.10, 0.20, 0.15};
  c.distances = {100, 1000, 10000};
  c.discharged = {"Cs-137"};
  c.depNuclides = {"Cs-137"};
  c.stackNuclides = {{"Cs-137"}};
  c.stackDischarges = {{1e9}};
  c.airConc = {4e-6, 1e-6, 1e-8, 2e-6, 5e-7, 1e-9};
  c.depRate = {8e-9, 2e-9, 2e-11, 6e-9, 1.5e-9, 3e-12};
  c.clGamma = {3e-15, 1e-15, 1e-17, 1e-15, 4e-16, 1e-18};
  return c;
}

TEST(Atmindmain, OneStackOneReceptorOneNuclideInMicrosieverts) {
  IndividualDoseCase c = oneStackCase();
  c.nonFoodPath = {"INH", "CLG"};
  c.foodPath = {"GRN"};
  c.foodContam = {50};
  c.inhalationRate = {0.9};
  c.dcInh = {5e-9};
  c.dcIng = {1.3e-8};
  c.ingestionRate = {100};
  const std::vector<double> metOnEntry = {0.05, 0.10, 0.10, 0.15, 0.15, 0.10, 0.20, 0.15};
  ASSERT_EQ(c.run(), 0);
  // By hand, with sector weights 0.4 and 0.6 and discharge 1e9:
  //   air at the receptor 0.4·1e-6 + 0.6·5e-7 = 7e-7 → INH 7e-7·1e9·0.9·5e-9 Sv = 3.15 µSv
  //   cloud gamma 0.4·1e-15 + 0.6·4e-16 = 6.4e-16 → 6.4e-16·1e9 Sv = 0.64 µSv
  //   deposition 0.4·2e-9 + 0.6·1.5e-9 = 1.7e-9 → grain 1.7e-9·1e9·50·1.3e-8·100 Sv = 110.5 µSv
  const double expected[] = {3.15, 0.64, 110.5};
  for (int p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_CLOSE(c.dose(1, 1, 1, p, 1, 1), expected[p - 1]);
    EXPECT_EQ(c.dose(0, 1, 1, p, 1, 1), c.dose(1, 1, 1, p, 1, 1));  // one stack: slot 0 equals slot 1
  }
  EXPECT_EQ(c.metValues, metOnEntry);  // the caller's frequencies are not scaled
  // A second call with the same arrays gives the same doses.
  const std::vector<double> first = c.doses;
  ASSERT_EQ(c.run(), 0);
  EXPECT_EQ(c.doses, first);
}

TEST(Atmindmain, EachDoseOnItsOwnSlotAgeNuclidePathwayTimeAndReceptor) {
  // Extents: 3 slots (2 stacks), 4 ages, 5 nuclides, 6 pathways (3 non-food, 3 food), 7 times, 8 receptors.
  // Each index carries its own factor, so dose(s, a, n, p, t, r) = Q(n, s)·n·D0·P(p)·t·(a·r/8) and any
  // transposition of the layout breaks the product.
  IndividualDoseCase c = oneStackCase();
  c.stackDistances = {0, 0};
  c.stackBearings = {0, 0};
  c.receptorDistances.assign(8, 1000);
  c.receptorBearings = {100, 110, 120, 130, 140, 150, 160, 170};  // all in sector 2
  c.nage = 4;
  c.ntim = 7;
  c.discharged = {"H-3", "C-14", "Co-60", "Sr-90", "Cs-137"};
  c.depNuclides = c.discharged;
  c.stackNuclides = {c.discharged, c.discharged};
  auto q = [](int n, int s) { return (n + 10.0 * s) * 1e6; };  // [Bq per year]
  c.stackDischarges = {{q(1, 1), q(2, 1), q(3, 1), q(4, 1), q(5, 1)},
                       {q(1, 2), q(2, 2), q(3, 2), q(4, 2), q(5, 2)}};
  const std::vector<double> air = c.airConc, dep = c.depRate;
  c.airConc.clear();
  c.depRate.clear();
  c.clGamma.clear();
  for (int n = 1; n <= 5; ++n)
    for (int k = 0; k < 6; ++k) {
      c.airConc.push_back(air[k]);
      c.depRate.push_back(n * dep[k]);  // deposition n times the base table
      c.clGamma.push_back(0.0);
    }
  c.nonFoodPath = {"DPG", "DPB", "RES"};
  c.foodPath = {"GRN", "LVG", "FRT"};
  for (int n = 1; n <= 5; ++n)
    for (int t = 1; t <= 7; ++t) {
      c.terrad.push_back(2.0 * t);
      c.depBeta.push_back(0.5 * t);
      c.aerol.push_back(3e7 * t);
      for (int f = 1; f <= 3; ++f) c.foodContam.push_back(10.0 * f * t);
    }
  // Occupancy and consumption both a·r/8 (factor a·r/8 with nothing indoors).
  for (int r = 1; r <= 8; ++r)
    for (int a = 1; a <= 4; ++a) c.occupancy.push_back(8760.0 * a * r / 8);
  for (int r = 1; r <= 8; ++r)
    for (int f = 1; f <= 3; ++f)
      for (int a = 1; a <= 4; ++a) c.ingestionRate.push_back(a * r / 8.0);
  c.dcIng.assign(4 * 5, 1e-8);
  c.dcInh.assign(4 * 5, 1e-8);
  ASSERT_EQ(c.run(), 0);

  const double d0 = 0.4 * 2e-9 + 0.6 * 1.5e-9;  // base deposition at the receptors, sector-weighted
  const double pathwayFactor[] = {2.0,  0.5 * 157499.99647960067, 3e7 / 31500000.0 * 1e-8, 10e-8, 20e-8,
                                  30e-8};
  for (int r = 1; r <= 8; ++r)
    for (int t = 1; t <= 7; ++t)
      for (int p = 1; p <= 6; ++p)
        for (int n = 1; n <= 5; ++n)
          for (int a = 1; a <= 4; ++a)
            for (int s = 0; s <= 2; ++s) {
              const double discharge = s == 0 ? q(n, 1) + q(n, 2) : q(n, s);
              const double expected = discharge * n * d0 * pathwayFactor[p - 1] * t * (a * r / 8.0) * 1e6;
              ASSERT_NEAR(c.dose(s, a, n, p, t, r), expected, 1e-12 * expected)
                  << "s " << s << " a " << a << " n " << n << " p " << p << " t " << t << " r " << r;
            }
}

// An element of a flat dose array, first index fastest; an index outside its extent fails the test.
double element(const std::vector<double>& values, std::initializer_list<int> index,
               std::initializer_list<int> extent) {
  std::size_t at = 0, stride = 1;
  auto e = extent.begin();
  for (auto i = index.begin(); i != index.end(); ++i, ++e) {
    if (*i < 0 || *i >= *e) {
      ADD_FAILURE() << "index " << *i << " outside 0 … " << *e - 1;
      return NAN;
    }
    at += static_cast<std::size_t>(*i) * stride;
    stride *= static_cast<std::size_t>(*e);
  }
  if (at >= values.size()) {
    ADD_FAILURE() << "element " << at << " beyond " << values.size() << " values";
    return NAN;
  }
  return values[at];
}

// Two discharged nuclides, a plume daughter, a food-chain daughter and a resuspension daughter, with the
// food-chain, deposited-gamma and resuspension lists each in an order of its own; every dose output read.
// One stack, one receptor at 1000 m (plume row 2, sector weights 0.4 and 0.6), one age, one time; with
// occupancy 8760 h and nothing indoors every location factor is 1. Sector-weighted row-2 values:
//   Cs-137 (1e9 Bq/y):  air 7e-7, deposition 1.7e-9, cloud gamma 6.4e-16
//   Sr-90  (2e9 Bq/y):  air 1.4e-6, deposition 2.7e-9, cloud gamma 3.8e-16
//   Ba-137m (plume daughter of Cs-137): air 4.8e-7, deposition 7.8e-10, cloud gamma 1.4e-15
// Lists: food chain (Sr-90, Cs-137) with 40 and 50; deposited gamma (Ba-137m, Cs-137) with 3 and 7;
// resuspension (Sr-90, Cs-137) with 6.3e7 and 3.15e7 (÷ 3.15e7: 2 and 1). Food-chain daughter of Cs-137:
// food value 20; resuspension daughter of Sr-90: 9.45e7 (3). Doses in µSv (Sv × 1e6):
//   INH   air × Q × 0.9 × DC_Inh        RES  deposition × series/3.15e7 × Q × 0.9 × DC_Inh
//   DPG   deposition × terrad × Q       CLG  cloud gamma × Q       GRN  deposition × food × Q × DC_Ing × 100
IndividualDoseCase daughtersCase() {
  IndividualDoseCase c = oneStackCase();
  c.discharged = {"Cs-137", "Sr-90"};
  c.stackNuclides = {{"Cs-137", "Sr-90"}};
  c.stackDischarges = {{1e9, 2e9}};
  // (distance, category, nuclide): Cs-137 as in oneStackCase, then Sr-90.
  c.airConc = {4e-6, 1e-6, 1e-8, 2e-6, 5e-7, 1e-9, 3e-6, 2e-6, 1e-7, 1.5e-6, 1e-6, 5e-8};
  c.depRate = {8e-9, 2e-9, 2e-11, 6e-9, 1.5e-9, 3e-12, 5e-9, 3e-9, 1e-10, 4e-9, 2.5e-9, 1e-11};
  c.clGamma = {3e-15, 1e-15, 1e-17, 1e-15, 4e-16, 1e-18, 2e-15, 5e-16, 1e-17, 1e-15, 3e-16, 1e-18};
  c.virevDaughters = {"Ba-137m"};
  c.virevParents = {"Cs-137"};
  c.airConcDau = {2e-6, 6e-7, 1e-8, 1e-6, 4e-7, 1e-9};
  c.depRateDau = {3e-9, 9e-10, 1e-11, 2e-9, 7e-10, 1e-12};
  c.clGammaDau = {5e-15, 2e-15, 1e-17, 3e-15, 1e-15, 1e-18};
  c.agrimoParents = {"Cs-137"};
  c.aerolParents = {"Sr-90"};
  c.depNuclides = {"Sr-90", "Cs-137"};
  c.depGammaNuclides = {"Ba-137m", "Cs-137"};
  c.depResuspensionNuclides = {"Sr-90", "Cs-137"};
  c.foodContam = {40, 50};
  c.foodContamDau = {20};
  c.terrad = {3.0, 7.0};
  c.aerol = {6.3e7, 3.15e7};
  c.aerolDau = {9.45e7};
  c.nonFoodPath = {"INH", "DPG", "RES", "CLG"};
  c.foodPath = {"GRN"};
  c.inhalationRate = {0.9};
  c.ingestionRate = {100};
  c.dcInh = {5e-9, 1.6e-7};
  c.dcIng = {1.3e-8, 2.8e-8};
  c.dcInhDaughters = {2e-10};
  c.dcIngVirev = {3e-10};
  c.dcInhAerol = {4e-8};
  c.dcIngAgrimo = {6e-9};
  return c;
}

TEST(Atmindmain, DaughtersAndSeparateModelListsInEveryDoseOutput) {
  IndividualDoseCase c = daughtersCase();
  ASSERT_EQ(c.run(), 0);
  const struct {
    const char* name;
    double expected[5];  // INH, DPG, RES, CLG, GRN
  } nuclides[] = {
      {"Cs-137", {3.15, 1.19e7, 7.65e-3, 0.64, 110.5}},
      {"Sr-90", {403.2, 0.0, 1.5552, 0.76, 604.8}},  // not in the deposited-gamma list
  };
  for (int n = 1; n <= 2; ++n)
    for (int p = 1; p <= 5; ++p)
      for (int s = 0; s <= 1; ++s) {  // one stack: slot 0 equals slot 1
        SCOPED_TRACE(std::string(nuclides[n - 1].name) + " pathway " + std::to_string(p) + " slot " +
                     std::to_string(s));
        EXPECT_CLOSE(c.dose(s, 1, n, p, 1, 1), nuclides[n - 1].expected[p - 1]);
      }
  // Plume daughter: its own air, deposition and cloud gamma, the deposited-gamma value at its own list
  // position (3), no resuspension value and no food-chain position (no food dose).
  const double plumeDaughter[] = {0.0864, 2.34e6, 0.0, 1.4, 0.0};
  const auto doseP = [&](int s, int p) { return element(c.dosesP, {s, 0, 0, p - 1, 0, 0}, {2, 1, 1, 5, 1, 1}); };
  for (int p = 1; p <= 5; ++p)
    for (int s = 0; s <= 1; ++s) {
      SCOPED_TRACE("plume daughter pathway " + std::to_string(p) + " slot " + std::to_string(s));
      EXPECT_CLOSE(doseP(s, p), plumeDaughter[p - 1]);
    }
  for (int s = 0; s <= 1; ++s) {
    SCOPED_TRACE("slot " + std::to_string(s));
    // Food-chain daughter: the parent's deposition 1.7e-9 × 20 × 1e9 × 6e-9 × 100 Sv.
    EXPECT_CLOSE(element(c.dosesF, {s, 0, 0, 0, 0, 0}, {2, 1, 1, 1, 1, 1}), 20.4);
    // Resuspension daughter: the parent's deposition 2.7e-9 × 3 × 2e9 × 0.9 × 4e-8 Sv.
    EXPECT_CLOSE(element(c.dosesR, {s, 0, 0, 0, 0}, {2, 1, 1, 1, 1}), 0.5832);
  }
}

TEST(Atmindmain, WarningsLeaveCompleteResults) {
  {
    SCOPED_TRACE("a receptor 50 m from the stack: 21, placed at 100 m (the first plume row)");
    IndividualDoseCase c = oneStackCase();
    c.receptorDistances = {50};
    c.nonFoodPath = {"INH"};
    c.dcInh = {1e-9};
    EXPECT_EQ(c.run(), INDOSE_RAISED_TO_100M);
    EXPECT_CLOSE(c.dose(1, 1, 1, 1, 1, 1), (0.4 * 4e-6 + 0.6 * 2e-6) * 1e9 * 1e-9 * 1e6);
  }
  {
    SCOPED_TRACE("a receptor nearer than the first plume distance: 22");
    IndividualDoseCase c = oneStackCase();
    c.distances = {200, 1000, 10000};
    c.receptorDistances = {150};
    c.nonFoodPath = {"INH"};
    c.dcInh = {1e-9};
    EXPECT_EQ(c.run(), INDOSE_RAISED_TO_FIRST_PLUME);
    EXPECT_CLOSE(c.dose(0, 1, 1, 1, 1, 1), (0.4 * 4e-6 + 0.6 * 2e-6) * 1e9 * 1e-9 * 1e6);
  }
  {
    SCOPED_TRACE("21 from the geometry, then 22 from the plume: the last warning stands");
    IndividualDoseCase c = oneStackCase();
    c.distances = {200, 1000, 10000};
    c.receptorDistances = {150, 20};
    c.receptorBearings = {135, 135};
    c.nonFoodPath = {"INH"};
    EXPECT_EQ(c.run(), INDOSE_RAISED_TO_FIRST_PLUME);
  }
}

TEST(Atmindmain, OneSectorHoldsEveryReceptor) {
  IndividualDoseCase c = oneStackCase();
  c.nsect = 1;
  c.metValues = {0.4, 0.6};
  c.receptorDistances = {1000, 1000};
  c.receptorBearings = {135, 300};
  c.nonFoodPath = {"INH"};
  c.dcInh = {1e-9};
  ASSERT_EQ(c.run(), 0);
  EXPECT_CLOSE(c.dose(1, 1, 1, 1, 1, 1), 7e-7 * 1e9 * 1e-9 * 1e6);
  EXPECT_CLOSE(c.dose(1, 1, 1, 1, 1, 2), 7e-7 * 1e9 * 1e-9 * 1e6);
}

TEST(Atmindmain, NoStackGivesZeroDoses) {
  IndividualDoseCase c = oneStackCase();
  c.stackDistances.clear();
  c.stackBearings.clear();
  c.stackNuclides.clear();
  c.stackDischarges.clear();
  c.nonFoodPath = {"INH"};
  c.dcInh = {1e-9};
  EXPECT_EQ(c.run(), 0);
  for (double d : c.doses) EXPECT_EQ(d, 0.0);
}

TEST(Atmindmain, NoReceptorsIsCompleteAndEmpty) {
  IndividualDoseCase c = oneStackCase();
  c.receptorDistances.clear();
  c.receptorBearings.clear();
  c.nonFoodPath = {"INH"};
  c.foodPath = {"GRN"};
  EXPECT_EQ(c.run(), 0);
  EXPECT_TRUE(c.doses.empty());
}

TEST(Atmindmain, EveryStackFoodStepStartsFromTheCallersFoodValues) {
  // Two stacks at the same place with the same discharge: decayed food values must be equal for both.
  IndividualDoseCase c = oneStackCase();
  c.stackDistances = {0, 0};
  c.stackBearings = {0, 0};
  c.stackNuclides = {{"Cs-137"}, {"Cs-137"}};
  c.stackDischarges = {{1e9}, {1e9}};
  c.foodPath = {"MLK"};
  c.delay = {2};
  c.depositedDecayRate = {0.1};
  c.foodContam = {50};
  c.dcIng = {1e-8};
  c.ingestionRate = {10};
  ASSERT_EQ(c.run(), 0);
  const double expected = 1.7e-9 * 1e9 * 50 * std::exp(-0.2) * 1e-8 * 10 * 1e6;
  EXPECT_CLOSE(c.dose(1, 1, 1, 1, 1, 1), expected);
  EXPECT_CLOSE(c.dose(2, 1, 1, 1, 1, 1), expected);
  EXPECT_CLOSE(c.dose(0, 1, 1, 1, 1, 1), 2 * expected);
}

TEST(Atmindmain, StacksAtDifferentReleaseHeightsUseTheirOwnTables) {
  IndividualDoseCase c = oneStackCase();
  c.stackDistances = {0, 0};
  c.stackBearings = {0, 0};
  c.stackNuclides = {{"Cs-137"}, {"Cs-137"}};
  c.stackDischarges = {{1e9}, {1e9}};
  c.nhite = 2;
  c.stackHeightIndices = {2, 1};
  const std::vector<double> low = c.airConc;
  for (double v : low) c.airConc.push_back(3 * v);  // height 2: three times the air concentration
  c.depRate.insert(c.depRate.end(), c.depRate.begin(), c.depRate.end());
  c.clGamma.insert(c.clGamma.end(), c.clGamma.begin(), c.clGamma.end());
  c.nonFoodPath = {"INH"};
  c.dcInh = {1e-9};
  ASSERT_EQ(c.run(), 0);
  EXPECT_CLOSE(c.dose(1, 1, 1, 1, 1, 1), 3 * 7e-7 * 1e9 * 1e-9 * 1e6);
  EXPECT_CLOSE(c.dose(2, 1, 1, 1, 1, 1), 7e-7 * 1e9 * 1e-9 * 1e6);
}

TEST(Atmindmain, StopCodesLeaveTheDosesAsPassed) {
  struct Row {
    const char* name;
    std::int32_t status;
    void (*change)(IndividualDoseCase&);
  };
  const Row rows[] = {
      {"receptor beyond the usable plume", INDOSE_NO_REACHABLE_RECEPTOR,
       [](IndividualDoseCase& c) { c.receptorDistances = {50000}; }},
      {"the second stack's receptor beyond the usable plume", INDOSE_NO_REACHABLE_RECEPTOR,
       [](IndividualDoseCase& c) {
         c.stackDistances = {0, 60000};
         c.stackBearings = {0, 0};
         c.stackNuclides = {{"Cs-137"}, {"Cs-137"}};
         c.stackDischarges = {{1e9}, {1e9}};
       }},
      {"no air concentration above 1e-35", INDOSE_NO_AIR_CONCENTRATION,
       [](IndividualDoseCase& c) { c.airConc.assign(6, 0.0); }},
      {"a receptor distance that is not a number", INDOSE_VALUE_NOT_FINITE,
       [](IndividualDoseCase& c) { c.receptorDistances = {std::numeric_limits<double>::quiet_NaN()}; }},
      {"an inhalation coefficient that is not a number", INDOSE_VALUE_NOT_FINITE,
       [](IndividualDoseCase& c) { c.dcInh = {std::numeric_limits<double>::quiet_NaN()}; }},
      {"an infinite discharge", INDOSE_VALUE_NOT_FINITE,
       [](IndividualDoseCase& c) { c.stackDischarges = {{std::numeric_limits<double>::infinity()}}; }},
      {"an air concentration that is not a number", INDOSE_VALUE_NOT_FINITE,
       [](IndividualDoseCase& c) { c.airConc[0] = std::numeric_limits<double>::quiet_NaN(); }},
      {"an infinite occupancy", INDOSE_VALUE_NOT_FINITE,
       [](IndividualDoseCase& c) { c.occupancy = {std::numeric_limits<double>::infinity()}; }},
      {"a negative count", INDOSE_NEGATIVE_COUNT, [](IndividualDoseCase& c) { c.ntim = -1; }},
      {"no sectors", INDOSE_NO_SECTORS, [](IndividualDoseCase& c) { c.nsect = 0; }},
      {"a stack listing more nuclides than are discharged", INDOSE_STACK_LIST_BEYOND_CAPACITY,
       [](IndividualDoseCase& c) {
         c.stackNuclides = {{"Cs-137", "Cs-137"}};
         c.stackDischarges = {{1, 1}};
       }},
      {"a stack nuclide that is not discharged", INDOSE_STACK_NUCLIDE_NOT_DISCHARGED,
       [](IndividualDoseCase& c) { c.stackNuclides = {{"Cs-134"}}; }},
      {"a release height beyond the tables", INDOSE_RELEASE_HEIGHT_OUT_OF_RANGE,
       [](IndividualDoseCase& c) { c.stackHeightIndices = {2}; }},
      {"a discharged nuclide listed twice", INDOSE_DUPLICATE_NUCLIDE,
       [](IndividualDoseCase& c) {
         c.discharged = {"Cs-137", "Cs-137"};
         c.specActNuc = {0, 0};
         c.airConc.insert(c.airConc.end(), c.airConc.begin(), c.airConc.end());
         c.depRate.insert(c.depRate.end(), c.depRate.begin(), c.depRate.end());
         c.clGamma.insert(c.clGamma.end(), c.clGamma.begin(), c.clGamma.end());
       }},
      {"three plume daughters of one parent", INDOSE_TOO_MANY_PLUME_DAUGHTERS,
       [](IndividualDoseCase& c) {
         c.virevDaughters = {"Ba-137m", "X1", "X2"};
         c.virevParents = {"Cs-137", "Cs-137", "Cs-137"};
         c.airConcDau.assign(18, 1e-9);
       }},
      {"food-chain and deposited-beta lists differ", INDOSE_DEPOSITED_LISTS_DIFFER,
       [](IndividualDoseCase& c) { c.depBetaNuclides = {"Sr-90"}; }},
      {"a specific-activity flag of 2", INDOSE_BAD_FLAG, [](IndividualDoseCase& c) { c.specActNuc = {2}; }},
      {"plume distances not ascending", INDOSE_BAD_PLUME_DISTANCES,
       [](IndividualDoseCase& c) {
         c.distances = {100, 50, 10000};
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    IndividualDoseCase c = oneStackCase();
    c.nonFoodPath = {"INH"};
    c.foodPath = {"GRN"};
    row.change(c);
    EXPECT_EQ(c.run(), row.status);
    for (double d : c.doses) ASSERT_EQ(d, IndividualDoseCase::UNTOUCHED);
  }
}

TEST(Atmindmain, MissingArguments) {
  // Every argument null: the status is set to 0 on entry, then to the missing-array code.
  std::int32_t iFail = 7;
  ATMINDMAIN(&iFail, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
             nullptr);
  EXPECT_EQ(iFail, INDOSE_MISSING_ARRAY);
}

}  // namespace
