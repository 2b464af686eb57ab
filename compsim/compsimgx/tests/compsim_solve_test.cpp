// Whole runs of the solver against closed forms: decay with a source (inventory and integral), a parent
// and daughter moving between two compartments (Bateman), conversion from activity, per-interval integrals
// over a rate change, inventory additions and set-to-zero events; and the inputs refused.
//
// Tolerances: the integrator works to a relative and absolute tolerance of 1e-4 (transformed to about
// 2e-4 inside); its error estimate is local, so the results are compared at a relative 1e-3, loose enough
// for the accumulated error and tight enough to catch a wrong rate, period or event (all change the
// values by more than 1 %).
#include <gtest/gtest.h>

#include <cmath>

#include "call_file_text.h"
#include "compsim_core.h"

namespace velta::compsim {
namespace {

constexpr double RELATIVE = 1e-3;

#define EXPECT_CLOSE(actual, expected) EXPECT_NEAR(actual, expected, RELATIVE* std::fabs(expected) + 1e-12)

// Slot v of member n in output compartment o at report time m; a failed run has none, which fails the
// test instead of reading past the results.
double outVal(const CompsimSolution& s, const CompsimInput& in, int v, int n, int o, int m) {
  const auto& c = in.scalars;
  const auto at = ((static_cast<std::size_t>(m - 1) * c.NoOut + (o - 1)) * c.NoChain + (n - 1)) * 2 + (v - 1);
  if (at >= s.OutVal.size()) {
    ADD_FAILURE() << "no result (" << v << ", " << n << ", " << o << ", " << m << "): " << s.OutVal.size()
                  << " values";
    return NAN;
  }
  return s.OutVal[at];
}

// Report time m (from 1), with the same guard.
double reportTime(const CompsimSolution& s, int m) {
  if (m < 1 || static_cast<std::size_t>(m) > s.NewTimes.size()) {
    ADD_FAILURE() << "no report time " << m << ": " << s.NewTimes.size() << " times";
    return NAN;
  }
  return s.NewTimes[static_cast<std::size_t>(m - 1)];
}

CompsimSolution solved(const CompsimInput& in) {
  auto solution = solveCompsim(in);
  EXPECT_EQ(solution.status, COMPSIM_SUCCESS) << solution.message;
  return solution;
}

// N' = S − λN: N(t) = S/λ + (N0 − S/λ)·e^(−λt), ∫0^t N = S·t/λ + (N0 − S/λ)(1 − e^(−λt))/λ.
TEST(CompsimSolve, DecayWithAConstantSource) {
  const auto in = testing::decaySystem();  // λ 0.01, S 5, N0 200, times 10, 100, 300
  const auto s = solved(in);
  ASSERT_EQ(s.NewTimes, (std::vector<double>{10, 100, 300}));
  const double lambda = 0.01, source = 5, n0 = 200, equilibrium = source / lambda;
  for (int m = 1; m <= 3; ++m) {
    const double t = reportTime(s, m);
    SCOPED_TRACE(t);
    const double inventory = equilibrium + (n0 - equilibrium) * std::exp(-lambda * t);
    const double integral = source * t / lambda + (n0 - equilibrium) * (1 - std::exp(-lambda * t)) / lambda;
    EXPECT_CLOSE(outVal(s, in, 1, 1, 1, m), inventory);
    EXPECT_CLOSE(outVal(s, in, 2, 1, 1, m), integral);
  }
  EXPECT_EQ(s.NoOutVal, 2);
  EXPECT_EQ(s.iNeg, 0);
}

// OutOption 2 reports the time integrals alone, in slot 1; slot 2 stays 0.
TEST(CompsimSolve, TimeIntegralsOnly) {
  auto in = testing::decaySystem();
  in.scalars.OutOption = 2;
  const auto s = solved(in);
  EXPECT_EQ(s.NoOutVal, 1);
  const double lambda = 0.01, source = 5, n0 = 200, equilibrium = source / lambda;
  for (int m = 1; m <= 3; ++m) {
    const double t = reportTime(s, m);
    SCOPED_TRACE(t);
    EXPECT_CLOSE(outVal(s, in, 1, 1, 1, m),
                 source * t / lambda + (n0 - equilibrium) * (1 - std::exp(-lambda * t)) / lambda);
    EXPECT_EQ(outVal(s, in, 2, 1, 1, m), 0.0);
  }
}

// Parent (λ1) and daughter (λ2) both move from compartment 1 to 2 at k; N0 parent atoms in compartment 1.
// Parent: P1 = N0·e^(−(k+λ1)t), P1 + P2 = N0·e^(−λ1 t). Daughter (Bateman with both rates shifted by k in
// compartment 1): D1 = N0·λ1/(λ2−λ1)·(e^(−(k+λ1)t) − e^(−(k+λ2)t)), D1 + D2 = N0·λ1/(λ2−λ1)(e^(−λ1 t) −
// e^(−λ2 t)).
struct Bateman {
  double n0 = 1e6, lambda1 = 0.05, lambda2 = 0.01, k = 0.02;
  double p1(double t) const { return n0 * std::exp(-(k + lambda1) * t); }
  double p2(double t) const { return n0 * std::exp(-lambda1 * t) - p1(t); }
  double d1(double t) const {
    return n0 * lambda1 / (lambda2 - lambda1) * (std::exp(-(k + lambda1) * t) - std::exp(-(k + lambda2) * t));
  }
  double d2(double t) const {
    return n0 * lambda1 / (lambda2 - lambda1) * (std::exp(-lambda1 * t) - std::exp(-lambda2 * t)) - d1(t);
  }
};

CompsimInput batemanSystem(const Bateman& b, int conv) {
  CompsimInput in;
  in.scalars.NoYearsDisch = 1;
  in.scalars.NoComp = 2;
  in.scalars.OutOption = 1;
  in.scalars.Conv = conv;
  in.Decay = {b.lambda1, b.lambda2};
  in.CompFrom = {1};
  in.CompTo = {2};
  in.InpTranRate = {b.k, b.k};
  // States: parent comp 1, parent comp 2, daughter comp 1, daughter comp 2.
  in.InpInitInv = {conv == 1 ? b.n0 * b.lambda1 : b.n0, 0, 0, 0};
  // The absolute tolerance applies to the scaled amounts (here per 1e6 atoms): times at which every
  // member still holds more than 1 % of the start keep the comparison relative.
  in.OutTime = {5, 30, 60};
  in.OutComp = {1, 2};
  testing::setCounts(in);
  return in;
}

TEST(CompsimSolve, TwoMemberChainMovingBetweenCompartments) {
  const Bateman b;
  const auto in = batemanSystem(b, 0);
  const auto s = solved(in);
  for (int m = 1; m <= 3; ++m) {
    const double t = reportTime(s, m);
    SCOPED_TRACE(t);
    EXPECT_CLOSE(outVal(s, in, 1, 1, 1, m), b.p1(t));
    EXPECT_CLOSE(outVal(s, in, 1, 1, 2, m), b.p2(t));
    EXPECT_CLOSE(outVal(s, in, 1, 2, 1, m), b.d1(t));
    EXPECT_CLOSE(outVal(s, in, 1, 2, 2, m), b.d2(t));
    EXPECT_EQ(outVal(s, in, 2, 1, 1, m), 0.0);  // OutOption 1: slot 2 stays 0
  }
}

// The same chain given and reported as activity (Conv 1): activity = λ·atoms, 5e4 Bq parent at the start.
TEST(CompsimSolve, ConversionToActivity) {
  const Bateman b;
  const auto in = batemanSystem(b, 1);
  const auto s = solved(in);
  for (int m = 1; m <= 3; ++m) {
    const double t = reportTime(s, m);
    SCOPED_TRACE(t);
    EXPECT_CLOSE(outVal(s, in, 1, 1, 1, m), b.lambda1 * b.p1(t));
    EXPECT_CLOSE(outVal(s, in, 1, 2, 2, m), b.lambda2 * b.d2(t));
  }
}

// One compartment losing k1 = 0.01 /d until day 200, then k2 = 0.03 /d, with decay λ = 0.001 /d;
// N(t) = N0·e^(−(k1+λ)t) before 200. Report times 100 and 300.
CompsimInput rateChangeSystem(int evxTypeFlag) {
  CompsimInput in;
  in.scalars.EvxTypeFlag = evxTypeFlag;
  in.scalars.NoYearsDisch = 1;
  in.scalars.NoComp = 1;
  in.scalars.OutOption = 3;
  in.Decay = {0.001};
  in.ChgTranTime = {200};
  in.CompFrom = {1};
  in.CompTo = {1};
  in.InpTranRate = {0.01, 0.03};
  in.InpInitInv = {500};
  in.OutTime = {100, 300};
  in.OutComp = {1};
  testing::setCounts(in);
  return in;
}

TEST(CompsimSolve, TimeIntegralsFromTheStartAndPerInterval) {
  const double n0 = 500, a = 0.011, b = 0.031;  // loss rates before and after day 200 [1/d]
  const auto n = [&](double t) {
    return t <= 200 ? n0 * std::exp(-a * t) : n0 * std::exp(-200 * a - b * (t - 200));
  };
  const double upTo100 = n0 * (1 - std::exp(-100 * a)) / a;
  const double from100To200 = (n(100) - n(200)) / a;
  const double from200To300 = (n(200) - n(300)) / b;

  auto in = rateChangeSystem(0);
  auto s = solved(in);
  EXPECT_CLOSE(outVal(s, in, 1, 1, 1, 2), n(300));
  EXPECT_CLOSE(outVal(s, in, 2, 1, 1, 1), upTo100);
  EXPECT_CLOSE(outVal(s, in, 2, 1, 1, 2), upTo100 + from100To200 + from200To300);

  // EvxTypeFlag 1: each integral covers the grid interval that ends at its time; the change at 200 bounds
  // one, so the value at 300 covers 200 … 300 only.
  in = rateChangeSystem(1);
  s = solved(in);
  EXPECT_CLOSE(outVal(s, in, 1, 1, 1, 2), n(300));
  EXPECT_CLOSE(outVal(s, in, 2, 1, 1, 1), upTo100);
  EXPECT_CLOSE(outVal(s, in, 2, 1, 1, 2), from200To300);
}

// Additions at the start time and at day 50, decay λ = 0.02 /d, no source; worked by hand:
// N(40) = (100 + 30)·e^(−0.8); N(100) = N(50⁻)·e^(−1) + 60·e^(−1), N(50⁻) = 130·e^(−1).
TEST(CompsimSolve, InventoryAdditions) {
  CompsimInput in;
  in.scalars.NoYearsDisch = 1;
  in.scalars.NoComp = 1;
  in.scalars.OutOption = 1;
  in.Decay = {0.02};
  in.ChgInvTime = {0, 50};
  in.InpInitInv = {100, 30, 60};  // row 1 at the start, rows 2 and 3 added at 0 and 50
  in.OutTime = {40, 100};
  in.OutComp = {1};
  testing::setCounts(in);
  const auto s = solved(in);
  EXPECT_CLOSE(outVal(s, in, 1, 1, 1, 1), 130 * std::exp(-0.8));
  EXPECT_CLOSE(outVal(s, in, 1, 1, 1, 2), 130 * std::exp(-2.0) + 60 * std::exp(-1.0));
}

// Sources S1 = 4 into compartment 1 and S2 = 6 into 2, λ = 0.01 /d, nothing at the start. Event day 100
// empties compartment 2 at the grid time 100; event day 120 has no grid time in its day and empties
// compartment 1 at the next grid time, 150. Reported at p < last: the state after the events.
TEST(CompsimSolve, SetToZeroEvents) {
  CompsimInput in;
  in.scalars.NoYearsDisch = 1;
  in.scalars.NoComp = 2;
  in.scalars.OutOption = 1;
  in.scalars.SetInvToZero = 1;
  in.Decay = {0.01};
  in.NucSou = {1, 1};
  in.CompSou = {1, 2};
  in.InpSou = {4, 6};
  in.InpInitInv = {0, 0};
  in.OutTime = {100, 150, 200};
  in.OutComp = {1, 2};
  in.ToDi_ChgInvTime1 = {100, 120, 0};
  in.ToDi_ChgInvTime2 = {2, 1, 0};
  testing::setCounts(in);
  const auto s = solved(in);
  const auto grown = [](double source, double t) { return source / 0.01 * (1 - std::exp(-0.01 * t)); };
  EXPECT_CLOSE(outVal(s, in, 1, 1, 1, 1), grown(4, 100));
  EXPECT_EQ(outVal(s, in, 1, 1, 2, 1), 0.0);
  EXPECT_EQ(outVal(s, in, 1, 1, 1, 2), 0.0);
  EXPECT_CLOSE(outVal(s, in, 1, 1, 2, 2), grown(6, 50));
  EXPECT_CLOSE(outVal(s, in, 1, 1, 1, 3), grown(4, 50));
  EXPECT_CLOSE(outVal(s, in, 1, 1, 2, 3), grown(6, 100));
  EXPECT_EQ(s.iNeg, 1);  // the zeros were cut
  EXPECT_TRUE(s.warnings.empty());

  // An event after the last interval's start never fires: a warning says so.
  in.ToDi_ChgInvTime1 = {100, 250, 0};
  EXPECT_EQ(solved(in).warnings.size(), 1u);
}

// A grid of one time (the report time is the start): the initial inventory with the addition due then.
TEST(CompsimSolve, SingleGridTime) {
  CompsimInput in;
  in.scalars.NoYearsDisch = 1;
  in.scalars.NoComp = 1;
  in.scalars.OutOption = 3;
  in.scalars.InitTime = 10;
  in.Decay = {0.1};
  in.ChgInvTime = {10};
  in.InpInitInv = {100, 25};
  in.OutTime = {10};
  in.OutComp = {1};
  testing::setCounts(in);
  const auto s = solved(in);
  ASSERT_EQ(s.grid.size(), 1u);
  EXPECT_EQ(outVal(s, in, 1, 1, 1, 1), 125.0);
  EXPECT_EQ(outVal(s, in, 2, 1, 1, 1), 0.0);
}

// A cascade of 40 compartments, each passing on k = 0.1 /d to the next, decay λ = 0.001 /d, N0 in the
// first: compartment j holds N0·e^(−λt)·e^(−kt)·(kt)^(j−1)/(j−1)! (Bateman with equal rates). Inventories
// only: the narrow band of this system is handed to the integrator as a banded Jacobian.
TEST(CompsimSolve, BandedCascadeInventoriesOnly) {
  constexpr int compartments = 40;
  const double k = 0.1, lambda = 0.001, n0 = 1e6;
  CompsimInput in;
  in.scalars.NoComp = compartments;
  in.scalars.OutOption = 1;
  in.Decay = {lambda};
  for (int c = 1; c < compartments; ++c) {
    in.CompFrom.push_back(c);
    in.CompTo.push_back(c + 1);
    in.InpTranRate.push_back(k);
  }
  in.InpInitInv.assign(compartments, 0.0);
  in.InpInitInv[0] = n0;
  in.OutTime = {10, 30};
  in.OutComp = {1, 3, 5};
  testing::setCounts(in);
  CompsimVariant inventoriesOnly;
  inventoriesOnly.timeIntegrals = false;
  inventoriesOnly.reportTimes = ReportTimeRule::OutputTimes;
  const auto s = solveCompsim(in, inventoriesOnly);
  ASSERT_EQ(s.status, COMPSIM_SUCCESS) << s.message;
  for (int m = 1; m <= 2; ++m) {
    const double t = reportTime(s, m);
    for (int o = 1; o <= 3; ++o) {
      const int j = in.OutComp[o - 1];
      const double expected =
          n0 * std::exp(-(lambda + k) * t) * std::pow(k * t, j - 1) / std::tgamma(static_cast<double>(j));
      EXPECT_CLOSE(outVal(s, in, 1, 1, o, m), expected) << "t " << t << " compartment " << j;
    }
  }
}

// Output times the result file does not carry as such are named with the reason.
TEST(CompsimSolve, WarningsSayWhyAnOutputTimeIsNotReported) {
  auto in = testing::decaySystem();
  in.OutTime = {-32768, 0.5, 10};
  testing::setCounts(in);
  const auto s = solved(in);
  ASSERT_EQ(s.warnings.size(), 2u);
  EXPECT_NE(s.warnings[0].find("before the start of the discharge"), std::string::npos) << s.warnings[0];
  EXPECT_NE(s.warnings[1].find("within one day of 0"), std::string::npos) << s.warnings[1];
}

TEST(CompsimSolve, InputsRefused) {
  struct Case {
    const char* name;
    void (*change)(CompsimInput&);
    int status;
  } cases[] = {
      {"states beyond capacity",
       [](CompsimInput& in) {
         in.scalars.NoComp = 101;
         in.InpInitInv.assign(101, 0.0);
       },
       COMPSIM_CAPACITY_EXCEEDED},
      {"sources beyond capacity",
       [](CompsimInput& in) {
         in.NucSou.assign(101, 1);
         in.CompSou.assign(101, 1);
         in.InpSou.assign(101, 1.0);
         testing::setCounts(in);
       },
       COMPSIM_CAPACITY_EXCEEDED},
      {"Conv 2", [](CompsimInput& in) { in.scalars.Conv = 2; }, COMPSIM_INVALID_INPUT},
      {"Conv 1 with a stable member",
       [](CompsimInput& in) {
         in.scalars.Conv = 1;
         in.Decay = {0.0};
       },
       COMPSIM_INVALID_INPUT},
      {"OutOption 4", [](CompsimInput& in) { in.scalars.OutOption = 4; }, COMPSIM_INVALID_INPUT},
      {"output compartment 0", [](CompsimInput& in) { in.OutComp = {0}; }, COMPSIM_INVALID_INPUT},
      {"source in compartment 2 of 1", [](CompsimInput& in) { in.CompSou = {2}; }, COMPSIM_INVALID_INPUT},
      {"source of member 2 of 1", [](CompsimInput& in) { in.NucSou = {2}; }, COMPSIM_INVALID_INPUT},
      {"change times descending",
       [](CompsimInput& in) {
         in.ChgSouTime = {200, 100};
         in.InpSou = {1, 2, 3};
         testing::setCounts(in);
       },
       COMPSIM_TIMES_NOT_ASCENDING},
      // 5,000,000 years of discharge give as many report times: each would stop the integrator.
      {"report times beyond capacity",
       [](CompsimInput& in) {
         in.scalars.NoYearsDisch = 4999999;
         in.OutTime = {2.0e9};
         testing::setCounts(in);
       },
       COMPSIM_CAPACITY_EXCEEDED},
      {"source change before the start",
       [](CompsimInput& in) {
         in.ChgSouTime = {-1};
         in.InpSou = {1, 2};
         testing::setCounts(in);
       },
       COMPSIM_TIMES_BEFORE_START},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = testing::decaySystem();
    c.change(in);
    const auto s = solveCompsim(in);
    EXPECT_EQ(s.status, c.status) << s.message;
    EXPECT_FALSE(s.message.empty());
  }
}

}  // namespace
}  // namespace velta::compsim
