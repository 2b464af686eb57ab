// The yearly combination of unit doses against hand-worked cases: the elapsed times, the plume pathways
// and H-3/C-14 (the year ending at the output time only), every other pathway (the sum over the years
// begun), the daughters' parent discharges, the stack sum and the collective rule (always the sum).
#include <gtest/gtest.h>

#include "assessment_inputs.h"
#include "variable_doses.h"

namespace velta::atmos {
namespace {

TEST(VariableTimes, ElapsedTimesPerYearAndTheirDistinctList) {
  const struct {
    TIntArray times;
    int years;
    TTwoDimInt64Array toTimes;
    TInt64Array distinct;
  } rows[] = {
      {{1, 5}, 2, {{1, 5}, {0, 4}}, {1, 4, 5}},
      {{1, 10}, 1, {{1, 10}}, {1, 10}},
      {{2}, 3, {{2}, {1}, {0}}, {1, 2}},
      {{10, 3}, 2, {{10, 3}, {9, 2}}, {2, 3, 9, 10}},  // ascending whatever the order of the output times
  };
  for (const auto& row : rows) {
    TTwoDimInt64Array toTimes;
    TInt64Array distinct;
    VariableTimes(row.times, row.years, toTimes, distinct);
    EXPECT_EQ(toTimes, row.toTimes);
    EXPECT_EQ(distinct, row.distinct);
  }
}

TEST(VariableTimes, DischargeYears) {
  EXPECT_TRUE(InDischargeYears(1, 2));
  EXPECT_TRUE(InDischargeYears(2.005, 2));
  EXPECT_FALSE(InDischargeYears(3, 2));
  EXPECT_FALSE(InDischargeYears(1.5, 2));
  EXPECT_FALSE(InDischargeYears(0, 2));
}

// A table [slot][age][row][pathway][time][receptor] of one stack, one age, one receptor whose unit dose at
// elapsed time e is Values[row][pathway][e]; slot 0 holds nonsense the combination must replace.
TSixDimDynArray unitTable(const std::vector<TTwoDimDoubleArray>& values) {
  TSixDimDynArray t(2, TFiveDimDynArray(1));
  for (const auto& row : values) {
    TThreeDimDynArray byPathway;
    for (const auto& byTime : row) {
      TTwoDimDoubleArray cells;
      for (double v : byTime) cells.push_back({v});
      byPathway.push_back(cells);
    }
    t[1][0].push_back(byPathway);
    t[0][0].push_back(byPathway);
  }
  for (auto& row : t[0][0])
    for (auto& p : row)
      for (auto& c : p) c[0] = -99;
  return t;
}

TEST(CombineYearlyDoses, PlumePathwaysTakeTheLatestYearOtherPathwaysSum) {
  // One year of discharge, output times 1 and 10: the programs ran at elapsed times 1 and 10.
  TTwoDimInt64Array toTimes;
  TInt64Array distinct;
  const TIntArray times{1, 10};
  VariableTimes(times, 1, toTimes, distinct);
  const TYearlyTimes T{times, toTimes, distinct};
  // Inhalation and deposited gamma; unit doses 2 (elapsed 1) and 7 (elapsed 10); 3 Bq/y in year 1.
  const TSixDimDynArray unit = unitTable({{{2, 7}, {2, 7}}});
  const TThreeDimDynArray D{{{3}}};
  const TSixDimDynArray R = CombineYearlyDoses(unit, D, {"Cs-137"}, {"INH", "DPG"}, T);
  EXPECT_EQ(R[1][0][0][0][0][0], 6.0);   // inhalation at time 1: 2 x 3
  EXPECT_EQ(R[1][0][0][0][1][0], 0.0);   // after the discharge years
  EXPECT_EQ(R[1][0][0][1][0][0], 6.0);   // deposited gamma at time 1
  EXPECT_EQ(R[1][0][0][1][1][0], 21.0);  // at time 10: the unit dose at elapsed 10 x 3
  EXPECT_EQ(R[0], R[1]);                 // one stack: slot 0 is that stack

  // Three years, output time 2: a food pathway sums year 1 at elapsed 2 and year 2 at elapsed 1; H-3
  // takes year 2 only, on every pathway; case does not matter for the name or the code.
  const TIntArray two{2};
  VariableTimes(two, 3, toTimes, distinct);
  ASSERT_EQ(distinct, (TInt64Array{1, 2}));
  const TYearlyTimes T2{two, toTimes, distinct};
  const TSixDimDynArray food = unitTable({{{5, 11}, {5, 11}}, {{5, 11}, {5, 11}}});
  const TThreeDimDynArray yearly{{{10, 100, 1000}}, {{10, 100, 1000}}};
  const TSixDimDynArray F = CombineYearlyDoses(food, yearly, {"Cs-137", "h-3"}, {"GRN", "clg"}, T2);
  EXPECT_EQ(F[1][0][0][0][0][0], 11 * 10 + 5 * 100);  // Cs-137, food
  EXPECT_EQ(F[1][0][0][1][0][0], 5 * 100);            // Cs-137, cloud gamma: year 2 at elapsed 1
  EXPECT_EQ(F[1][0][1][0][0][0], 5 * 100);            // H-3, food
  EXPECT_EQ(F[1][0][1][1][0][0], 5 * 100);

  // No rows to combine: the table stands as it was.
  EXPECT_EQ(CombineYearlyDoses(unit, {}, {}, {"INH"}, T), unit);
}

TEST(CombineYearlyDoses, SlotZeroIsTheSumOfTheStacks) {
  const TIntArray times{1, 2};
  TTwoDimInt64Array toTimes;
  TInt64Array distinct;
  VariableTimes(times, 2, toTimes, distinct);
  // Two stacks, one age, one row, one food pathway, two receptors; unit dose 1 at elapsed 1, 4 at 2.
  const auto cells = [](double a, double b) { return TTwoDimDoubleArray{{a, a}, {b, b}}; };
  TSixDimDynArray unit(3, TFiveDimDynArray(1, TFourDimDynArray(1, TThreeDimDynArray(1, cells(1, 4)))));
  const TThreeDimDynArray D{{{1, 2}, {10, 20}}};  // stack 1: 1 then 2 Bq/y; stack 2: 10 then 20
  const TSixDimDynArray R = CombineYearlyDoses(unit, D, {"Sr-90"}, {"GRN"}, {times, toTimes, distinct});
  EXPECT_EQ(R[1][0][0][0][1][1], 4 * 1 + 1 * 2);
  EXPECT_EQ(R[2][0][0][0][1][0], 4 * 10 + 1 * 20);
  EXPECT_EQ(R[0][0][0][0][1][0], 6 + 60);
  EXPECT_EQ(R[0][0][0][0][0][1], 1 + 10);
}

TEST(ParentDischarges, DaughtersInheritTheirParentsYearlyDischarges) {
  // Two nuclides, one stack, two years; I-131 is not discharged in year 2.
  const TThreeDimDynArray D{{{5, 0}}, {{7, 8}}};
  const TThreeDimStringArray names{{{"I-131", ""}}, {{"Sr-90", "Sr-90"}}};
  const TThreeDimDynArray P = ParentDischarges(D, names, {"Sr-90", "I-131", "Cs-137"});
  EXPECT_EQ(P, (TThreeDimDynArray{{{7, 8}}, {{5, 0}}, {{0, 0}}}));
}

TEST(CombineYearlyAerolDoses, AlwaysSums) {
  const TIntArray times{1, 5};
  TTwoDimInt64Array toTimes;
  TInt64Array distinct;
  VariableTimes(times, 2, toTimes, distinct);  // elapsed 1, 4, 5
  // [slot][age][daughter][elapsed][receptor]
  TFiveDimDynArray unit(2, TFourDimDynArray(1, TThreeDimDynArray(1, TTwoDimDoubleArray{{1}, {3}, {5}})));
  const TFiveDimDynArray R = CombineYearlyAerolDoses(unit, {{{2, 10}}}, {times, toTimes, distinct});
  EXPECT_EQ(R[1][0][0][0][0], 2.0);
  EXPECT_EQ(R[1][0][0][1][0], 5 * 2 + 3 * 10);
  EXPECT_EQ(R[0], R[1]);
}

TEST(CombineYearlyCollDoses, EveryPathwaySumsTheYearsBegun) {
  // Two years, output times 1 and 5: time 5 takes year 1 at elapsed 5 and year 2 at elapsed 4, on the
  // plume's own pathways too (unlike the individual rule).
  const TIntArray times{1, 5};
  TTwoDimInt64Array toTimes;
  TInt64Array distinct;
  VariableTimes(times, 2, toTimes, distinct);
  const TYearlyTimes T{times, toTimes, distinct};
  // [nuclide][pathway][band][elapsed 1, 4, 5]
  const TFourDimDynArray unit{{{{1, 3, 5}, {2, 4, 6}}, {{7, 7, 7}, {7, 7, 7}}}};
  const TFourDimDynArray R = CombineYearlyCollDoses(unit, {{2, 10}}, T);
  EXPECT_EQ(R[0][0][0], (TDoubleArray{2, 5 * 2 + 3 * 10}));
  EXPECT_EQ(R[0][0][1], (TDoubleArray{4, 6 * 2 + 4 * 10}));
  EXPECT_EQ(R[0][1][0], (TDoubleArray{14, 7 * 12}));
  const TThreeDimDynArray dre{{{1, 3, 5}}};
  EXPECT_EQ(CombineYearlyCollDoses(dre, {{2, 10}}, T), (TThreeDimDynArray{{{2, 40}}}));
  EXPECT_EQ(CombineYearlyCollDoses(dre, {}, T), dre);  // no discharges listed: unchanged
}

}  // namespace
}  // namespace velta::atmos
