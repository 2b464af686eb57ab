// Output times of millions of years, up to the forms' 1E+8 years (3.65E+10 d, beyond a 32-bit count of
// days), against closed forms: Bateman's solution for a long-lived parent with a short-lived daughter
// (reference_problems.h), and a source that stops after one year, whose amount has decayed to nothing
// while its time integral has reached the whole input over the decay constant.
//
// Tolerances: a relative 1e-3 as in the other solver tests (the integrator works to 1e-4). The integrator's
// absolute tolerance applies to amounts scaled by the first source or inventory of at least 1000 (here the
// parent's 1e6 atoms): an amount that has all but decayed is held to within a millionth of that scale.
#include <gtest/gtest.h>

#include <cmath>

#include "call_file_text.h"
#include "compsim_core.h"
#include "reference_problems.h"

namespace velta::compsim {
namespace {

using velta::integrator::testing::bateman;

constexpr double DAYS_PER_YEAR = 365.0;
constexpr double RELATIVE = 1e-3;
const double LN2 = std::log(2.0);

// Output times [y] of a million years and more, across 2^31 days (about 5.9E+6 y), to the
// forms' largest, 1E+8 y.
constexpr double LONG_TIMES[] = {1e6, 3e6, 5.9e6, 1e7, 1e8};

// Slot v (1 amount, 2 time integral) of member n in output compartment 1 at the report time t [d].
double valueAt(const CompsimSolution& s, const CompsimInput& in, int v, int n, double t) {
  for (std::size_t m = 0; m < s.NewTimes.size(); ++m) {
    if (s.NewTimes[m] != t) continue;
    const auto at = (m * in.scalars.NoOut * in.scalars.NoChain + (n - 1)) * 2 + (v - 1);
    if (at < s.OutVal.size()) return s.OutVal[at];
  }
  ADD_FAILURE() << "no result at " << t << " d";
  return NAN;
}

CompsimSolution solved(const CompsimInput& in) {
  auto s = solveCompsim(in);
  EXPECT_EQ(s.status, COMPSIM_SUCCESS) << s.message;
  return s;
}

// One compartment, no source: 1e6 atoms of a parent of half-life 2E+6 y decaying into a daughter of
// half-life 30 d, which decays out of the chain. Over millions of years the daughter stays in secular
// equilibrium, λ2·N2 = λ1·N1·λ2/(λ2 − λ1); at 1E+8 y (50 half-lives) both have gone.
TEST(LongOutputTimes, LongLivedParentWithAShortLivedDaughterFollowsBateman) {
  const double n0 = 1e6;
  const std::vector<double> lambda = {LN2 / (2e6 * DAYS_PER_YEAR), LN2 / 30.0};  // [1/d]
  for (const double years : LONG_TIMES) {
    SCOPED_TRACE(std::to_string(years) + " y");
    const double t = years * DAYS_PER_YEAR;
    CompsimInput in;
    in.scalars.NoYearsDisch = 1;
    in.scalars.NoComp = 1;
    in.scalars.OutOption = 3;
    in.Decay = lambda;
    in.InpInitInv = {n0, 0};
    in.OutTime = {t};
    in.OutComp = {1};
    testing::setCounts(in);
    const auto s = solved(in);
    const double floor = 1e-6 * n0;  // [atoms] see the tolerances above
    for (int n = 1; n <= 2; ++n) {
      const double amount = bateman(lambda, n - 1, n0, t);
      EXPECT_NEAR(valueAt(s, in, 1, n, t), amount, RELATIVE * amount + floor) << "member " << n;
    }
    // ∫N1 = N0·(1 − e^(−λ1 t))/λ1; the daughter's from the balance of atoms N0 = N1 + N2 + λ2·∫N2 (all that
    // has left the chain left by the daughter's decay).
    const double parentIntegral = n0 * -std::expm1(-lambda[0] * t) / lambda[0];
    const double daughterIntegral = (n0 - bateman(lambda, 0, n0, t) - bateman(lambda, 1, n0, t)) / lambda[1];
    EXPECT_NEAR(valueAt(s, in, 2, 1, t), parentIntegral, RELATIVE * parentIntegral);
    EXPECT_NEAR(valueAt(s, in, 2, 2, t), daughterIntegral, RELATIVE * daughterIntegral);
  }
}

// A source of 5 atoms/d for the first year into a member of decay 0.01 /d: long after, nothing is left
// and the time integral is the whole input over the decay constant, 5·365/0.01 = 182500 atom·d.
TEST(LongOutputTimes, ADecayedSystemHoldsNothingAndItsWholeIntegral) {
  const double source = 5, lambda = 0.01;
  for (const double years : LONG_TIMES) {
    SCOPED_TRACE(std::to_string(years) + " y");
    const double t = years * DAYS_PER_YEAR;
    CompsimInput in;
    in.scalars.NoYearsDisch = 1;
    in.scalars.NoComp = 1;
    in.scalars.OutOption = 3;
    in.Decay = {lambda};
    in.NucSou = {1};
    in.CompSou = {1};
    in.ChgSouTime = {DAYS_PER_YEAR};
    in.InpSou = {source, 0};
    in.InpInitInv = {0};
    in.OutTime = {DAYS_PER_YEAR, t};
    in.OutComp = {1};
    testing::setCounts(in);
    const auto s = solved(in);
    EXPECT_NEAR(valueAt(s, in, 1, 1, t), 0.0, 1e-6);
    const double whole = source * DAYS_PER_YEAR / lambda;
    EXPECT_NEAR(valueAt(s, in, 2, 1, t), whole, RELATIVE * whole);
  }
}

}  // namespace
}  // namespace velta::compsim
