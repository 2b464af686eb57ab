// VIREV through its entry point: concentrations, deposition, decay, washout and depletion against hand
// formulas, closed-form daughter ingrowth, cloud-gamma dose, layout of the outputs, and every status.
#include <gtest/gtest.h>

#include <cmath>

#include "plume_case.h"

namespace {

using velta::virev::testing::PlumeCase;

constexpr double PI = 3.14159265358979323846;
constexpr double SECONDS_PER_DAY = 86400.0;

// The sector-averaged reflected Gaussian plume at ground level, Q/(π u σy σz) exp(−H²/2σz²) spread over the
// circle 2πx (σy cancels), for Q = 1 Bq/s.
double groundLevel(double u, double sigmaZ, double h, double x) {
  return 2.0 * std::exp(-h * h / (2 * sigmaZ * sigmaZ)) / (2 * PI * std::sqrt(2 * PI) * u * sigmaZ * x);
}

// The default case: Pasquill D (depth 0.06 x + 8 = 68 m at 1000 m), 30 m, U = 4 m/s.
const double SIGMA_D_1000 = 68.0 / 2.15;
// Tolerance of comparisons with the textbook forms: the model's single-precision constants.
constexpr double CONSTANTS = 2e-6;

TEST(VirevEntry, AirConcentrationDecayDryAndWetDeposition) {
  PlumeCase p;
  p.addDischarged("Co-60", 0.0, 0.005, 0.0);  // dry deposition only
  p.addDischarged("Xe-133", 4.0, 0.0, 0.0);   // decays 4 per day
  ASSERT_EQ(p.call(), VIREV_SUCCESS);
  const double v = groundLevel(4.0, SIGMA_D_1000, 30.0, 1000.0);
  EXPECT_NEAR(p.at(p.AIRCONC, 1), v, CONSTANTS * v);
  EXPECT_EQ(p.at(p.DEPRATE, 1), 0.0);
  // Dry deposition rate = deposition velocity × air concentration.
  EXPECT_DOUBLE_EQ(p.at(p.DEPRATE, 2), 0.005 * p.at(p.AIRCONC, 2));
  EXPECT_LT(p.at(p.AIRCONC, 2), p.at(p.AIRCONC, 1));  // depleted on the way
  const double travel = 1000.0 / 4.0;
  EXPECT_NEAR(p.at(p.AIRCONC, 3), v * std::exp(-4.0 / SECONDS_PER_DAY * travel), CONSTANTS * v);
  EXPECT_EQ(p.at(p.FINDOSE, 1), 0.0);  // no gamma lines anywhere

  // Rain: washout removes activity over the whole travel time and deposits S·Λ / (2π x U).
  PlumeCase wet;
  wet.DischWash = {1e-4};
  wet.IRAIN = {1};
  ASSERT_EQ(wet.call(), VIREV_SUCCESS);
  const double airborne = std::exp(-1e-4 * travel);
  EXPECT_NEAR(wet.at(wet.AIRCONC, 1), v * airborne, CONSTANTS * v);
  const double washedOut = airborne * 1e-4 / (2 * PI * 1000.0 * 4.0);
  EXPECT_NEAR(wet.at(wet.DEPRATE, 1), washedOut, CONSTANTS * washedOut);
}

TEST(VirevEntry, DepletionAccumulatesOverTheDistanceSteps) {
  // Doury poor diffusion (σz = √(0.2 x/U)), U = 1 m/s, ground-level release, distances 1000 and 2000 m. The
  // ratio of a depositing to a non-depositing nuclide falls from distance 1 to 2 by the source-depletion
  // factor exp(−(vd/U) √(2/π) ∫ exp(−H²/2σz²)/σz dx) over [1000, 2000] (Simpson, 20000 intervals).
  PlumeCase p;
  p.HITE = {1.0};
  p.IKAT = {14};
  p.WIND = {1.0};
  p.NDISTS = 2;
  p.DOSPT = {1000.0, 2000.0};
  p.DSTMAX = {3000001.0};
  p.addDischarged("Ru-106", 0.0, 0.01, 0.0);
  ASSERT_EQ(p.call(), VIREV_SUCCESS);
  auto integrand = [](double s) {
    const double sigma = std::sqrt(0.2 * s);
    return std::exp(-1.0 / (2 * sigma * sigma)) / sigma;
  };
  const int n = 20000;
  const double step = 1000.0 / n;
  double simpson = integrand(1000.0) + integrand(2000.0);
  for (int i = 1; i < n; ++i) simpson += (i % 2 ? 4 : 2) * integrand(1000.0 + i * step);
  simpson *= step / 3;
  const double expected = std::exp(-0.01 * std::sqrt(2 / PI) * simpson);
  const double ratio1 = p.at(p.AIRCONC, 2, 1) / p.at(p.AIRCONC, 1, 1);
  const double ratio2 = p.at(p.AIRCONC, 2, 2) / p.at(p.AIRCONC, 1, 2);
  EXPECT_NEAR(ratio2 / ratio1, expected, 1e-7);
}

TEST(VirevEntry, AnalyticIngrowthIsTheTwoMemberBatemanSolution) {
  // Parent 2 per day, daughter 10 per day, branching 0.5, both without deposition (the closed-form kind).
  // Per unit parent activity released, the daughter has B λd/(λd − λp) (e^(−λp t) − e^(−λd t)).
  const double lp = 2.0 / SECONDS_PER_DAY, ld = 10.0 / SECONDS_PER_DAY, t = 1000.0 / 4.0;
  PlumeCase p;
  p.DischDec = {2.0};
  p.addDaughter("Rh-106", "Cs-137", 10.0, 0.5, 0.0, 0.0);
  p.addDaughter("Same", "Cs-137", 2.0, 1.0, 0.0, 0.0);  // equal decay constants: the limit B λ t e^(−λt)
  ASSERT_EQ(p.call(), VIREV_SUCCESS);
  const double v = groundLevel(4.0, SIGMA_D_1000, 30.0, 1000.0);
  const double bateman = 0.5 * ld / (ld - lp) * (std::exp(-lp * t) - std::exp(-ld * t));
  EXPECT_NEAR(p.at(p.AIRCONC, 2), v * bateman, CONSTANTS * v * bateman);
  const double limit = lp * t * std::exp(-lp * t);
  EXPECT_NEAR(p.at(p.AIRCONC, 3), v * limit, CONSTANTS * v * limit);

  // Raining: removal constants a = λp + Λp and b = λd + Λd replace the decay constants in the same form.
  PlumeCase wet = p;
  wet.IRAIN = {1};
  wet.DischWash = {2e-4};
  wet.DaughWash = {1e-4, 2e-4};
  ASSERT_EQ(wet.call(), VIREV_SUCCESS);
  const double a = lp + 2e-4, b = ld + 1e-4;
  const double wetBateman = 0.5 * ld * (std::exp(-a * t) - std::exp(-b * t)) / (b - a);
  EXPECT_NEAR(wet.at(wet.AIRCONC, 2), v * wetBateman, CONSTANTS * v * wetBateman);
  const double wetLimit = lp * t * std::exp(-a * t);
  EXPECT_NEAR(wet.at(wet.AIRCONC, 3), v * wetLimit, CONSTANTS * v * wetLimit);
}

TEST(VirevEntry, SemiInfiniteCloudGammaOfOneLine) {
  // One energy group: G = E(1) · V · 1.95e-6 · F(1); a line at the group energy takes G, a line below the
  // group lies on the straight line through zero. Dose = G(line) · S · intensity.
  PlumeCase p;
  p.FTODS = {2.0};
  p.addDischarged("Ar-41", 0.0, 0.0, 0.0);
  p.setSingleLines({0.5, 0.3}, {0.85, 0.99});
  ASSERT_EQ(p.call(), VIREV_SUCCESS);
  const double v = groundLevel(4.0, SIGMA_D_1000, 30.0, 1000.0);
  const double g = 0.5 * v * 1.95e-6 * 2.0;
  EXPECT_NEAR(p.at(p.FINDOSE, 1), g * 0.85, 1e-6 * g);
  EXPECT_NEAR(p.at(p.FINDOSE, 2), g * 0.3 / 0.5 * 0.99, 1e-6 * g);
}

TEST(VirevEntry, FiniteCloudWithShortMeanFreePathApproachesTheHalfSpaceLimit) {
  // Group 2 with μ = 1 per m around a ground-level plume whose σz is 31 m: within the 5 mean free paths the
  // integration covers, the concentration is nearly that at the receptor, so the fluence per unit release
  // is V · ∫0^5 B(μr) e^(−μr) dr / 2 (half space) with B = 1 + a μr: V/2 ((1 − e^−5) + a (1 − 6 e^−5)).
  // Tolerance 2 %: the concentration a few metres from the receptor is a little lower than at it (a dense
  // quadrature of the same field gives 98.5 % of the limit), and the 5-point rules add a few tenths of 1 %.
  PlumeCase p;
  p.HITE = {1.0};
  p.NTable = 2;
  p.AENGY = {0.1, 1.0};
  p.DPERFL = {1.0, 3.0};
  p.ZAMUS = {0.01, 1.0};
  p.PAR1 = {0.0, 0.5};
  p.PAR2 = {0.0, 0.0};
  p.FTODS = {1.0, 2.0};
  p.NGAMMA = {1};
  p.ENEGY = {1.0, 0.0};
  p.BRANCH = {0.9, 0.0};
  ASSERT_EQ(p.call(), VIREV_SUCCESS);
  const double sigma = 68.0 / 2.15;
  const double v = groundLevel(4.0, sigma, 1.0, 1000.0);
  const double fluence = v / 2 * ((1 - std::exp(-5.0)) + 0.5 * (1 - 6 * std::exp(-5.0)));
  const double expected = 2.0 * fluence * 31500000.0 * 3.0 * 0.9;
  EXPECT_NEAR(p.at(p.FINDOSE, 1), expected, 0.02 * expected);
}

// The finite-cloud fluence integral written out for a dense quadrature, independently of the library:
//   I = (1/4π) ∫0^π/2 sinθ dθ ∫0^π 2 dφ ∫0^L B(μr) e^(−μr) V(d, r cosθ) dr,  B(x) = 1 + a x e^(b x),
// with d = √(ρ² + X² − 2Xρ cos φ), ρ = r sinθ, L = 5/μ, and V the reflected Gaussian of the vertical
// factor (no lid within reach): V = [e^(−(z−H)²/2σ²) + e^(−(z+H)²/2σ²)] / (15.7496 U d σ), σ = depth/2.15,
// depth 0.05 d + 20 (Pasquill D, 1000 < d ≤ 4000 m). The constants are the model's single-precision ones.
struct FiniteCloudField {
  double mu, a, b;            // [1/m], build-up coefficients
  double x = 2000.0;          // receptor distance [m]
  double h = 3.0, u = 4.0;    // release height [m], wind speed [m/s]

  double vertical(double d, double z) const {
    const double sigma = (0.05 * d + 20.0) / static_cast<double>(2.15f);
    const double q1 = (z - h) / sigma, q2 = (z + h) / sigma;
    return (std::exp(-0.5 * q1 * q1) + std::exp(-0.5 * q2 * q2)) /
           (static_cast<double>(15.7496f) * u * d * sigma);
  }

  // Composite Simpson's rule on n intervals per coordinate.
  double fluence(int n) const {
    const auto simpson = [n](double lo, double hi, auto&& f) {
      const double step = (hi - lo) / n;
      double sum = f(lo) + f(hi);
      for (int k = 1; k < n; ++k) sum += (k % 2 ? 4.0 : 2.0) * f(lo + k * step);
      return sum * step / 3.0;
    };
    const double reach = 5.0 / mu;
    const double angles = simpson(0.0, PI / 2, [&](double theta) {
      return std::sin(theta) * simpson(0.0, PI, [&](double phi) {
               return 2.0 * simpson(0.0, reach, [&](double r) {
                        const double rho = r * std::sin(theta);
                        const double d = std::sqrt(rho * rho + x * x - 2 * x * rho * std::cos(phi));
                        const double buildUp = 1 + a * mu * r * std::exp(b * mu * r);
                        return buildUp * std::exp(-mu * r) * vertical(d, r * std::cos(theta));
                      });
             });
    });
    return static_cast<double>(0.079577f) * angles;
  }
};

// μ other than 1 and a build-up that grows with distance: the attenuation, the radial reach and the
// build-up are all taken in mean free paths μr. Dense quadrature (Simpson, 96³ points) against the
// library's 5 × 5 × 5 Gauss–Legendre rules; 1e-4 covers the 5-point rule on e^(−x) over 5 mean free
// paths (about 2e-5) and the single-precision nodes. Evaluating B at r instead of μr changes the dose by
// more than 10 % in both rows.
TEST(VirevEntry, FiniteCloudAgainstADenseQuadratureOfItsIntegral) {
  struct Row {
    const char* name;
    FiniteCloudField field;
  };
  const Row rows[] = {
      {"mu 2 per m, linear and exponential build-up", {2.0, 0.5, 0.1}},
      {"mu 0.4 per m, strong build-up", {0.4, 1.2, 0.3}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto& f = row.field;
    PlumeCase p;
    p.HITE = {f.h};
    p.DOSPT = {f.x};
    p.NTable = 2;
    p.AENGY = {0.1, 1.0};
    p.DPERFL = {1.0, 3.0};
    p.ZAMUS = {0.01, f.mu};
    p.PAR1 = {0.0, f.a};
    p.PAR2 = {0.0, f.b};
    p.FTODS = {1.0, 2.0};
    p.NGAMMA = {1};
    p.ENEGY = {1.0, 0.0};
    p.BRANCH = {0.9, 0.0};
    ASSERT_EQ(p.call(), VIREV_SUCCESS);
    const double expected = 2.0 * f.fluence(96) * 31500000.0 * 3.0 * 0.9;
    EXPECT_NEAR(p.at(p.FINDOSE, 1), expected, 1e-4 * expected);
  }
}

TEST(VirevEntry, OutputLayoutHeightsAndMaximumDistance) {
  // Two nuclides, three distances, two categories, two heights: element (i, d, c, h) at
  // i + NN((d − 1) + NDISTS((c − 1) + NCAT (h − 1))). The second nuclide stops at 1500 m.
  PlumeCase p;
  p.addDischarged("I-131", 0.0, 0.0, 0.0);
  p.DSTMAX = {3000001.0, 1500.0};
  p.NDISTS = 3;
  p.DOSPT = {500.0, 1000.0, 2000.0};
  p.NCAT = 2;
  p.WIND = {4.0, 2.0};
  p.IKAT = {4, 4};
  p.HLID = {1.0e6, 1.0e6};
  p.IRAIN = {0, 0};
  p.NHITE = 2;
  p.HITE = {60.0, 30.0};
  ASSERT_EQ(p.call(), VIREV_SUCCESS);
  const double v = groundLevel(2.0, SIGMA_D_1000, 30.0, 1000.0);
  EXPECT_NEAR(p.at(p.AIRCONC, 1, 2, 2, 2), v, CONSTANTS * v);
  EXPECT_NEAR(p.AIRCONC[0 + 2 * (1 + 3 * (1 + 2 * 1))], v, CONSTANTS * v);
  EXPECT_GT(p.at(p.AIRCONC, 2, 2, 1, 1), 0.0);
  EXPECT_EQ(p.at(p.AIRCONC, 2, 3, 1, 1), 0.0);  // beyond its maximum distance
  EXPECT_EQ(p.at(p.DEPRATE, 2, 3, 2, 2), 0.0);

  // A maximum distance at the first distance: nothing anywhere.
  PlumeCase shortRange = p;
  shortRange.DSTMAX = {3000001.0, 500.0};
  ASSERT_EQ(shortRange.call(), VIREV_SUCCESS);
  for (int d = 1; d <= 3; ++d)
    for (int c = 1; c <= 2; ++c)
      for (int h = 1; h <= 2; ++h) {
        EXPECT_EQ(shortRange.at(shortRange.AIRCONC, 2, d, c, h), 0.0);
        EXPECT_EQ(shortRange.at(shortRange.DEPRATE, 2, d, c, h), 0.0);
        EXPECT_EQ(shortRange.at(shortRange.FINDOSE, 2, d, c, h), 0.0);
      }

  // The second height alone gives the same values: nothing of the first height carries over.
  PlumeCase single = p;
  single.NHITE = 1;
  single.HITE = {30.0};
  ASSERT_EQ(single.call(), VIREV_SUCCESS);
  for (int i = 1; i <= 2; ++i)
    for (int d = 1; d <= 3; ++d)
      for (int c = 1; c <= 2; ++c)
        EXPECT_EQ(p.at(p.AIRCONC, i, d, c, 2), single.at(single.AIRCONC, i, d, c, 1));
}

TEST(VirevEntry, NegativeHeightDoublesTheWindSpeed) {
  PlumeCase down, doubled;
  down.HITE = {-40.0};
  doubled.HITE = {40.0};
  doubled.WIND = {8.0};
  ASSERT_EQ(down.call(), VIREV_SUCCESS);
  ASSERT_EQ(doubled.call(), VIREV_SUCCESS);
  EXPECT_EQ(down.AIRCONC, doubled.AIRCONC);
}

TEST(VirevEntry, NoReleaseHeightTouchesNothing) {
  PlumeCase p;
  p.NHITE = 0;
  p.sizeOutputs();
  p.AIRCONC.assign(4, -7.0);
  EXPECT_EQ(p.call(false), -99);
  EXPECT_EQ(p.AIRCONC, std::vector<double>(4, -7.0));
}

TEST(VirevEntry, EveryStatusForItsBadInput) {
  struct Case {
    const char* name;
    void (*spoil)(PlumeCase&);
    int expected;
  };
  const Case cases[] = {
      {"151 nuclides",
       [](PlumeCase& p) {
         for (int i = 0; i < 150; ++i) p.addDischarged("N" + std::to_string(i), 0.0, 0.0, 0.0);
       },
       VIREV_TOO_MANY_NUCLIDES},
      {"parent not among the nuclides",
       [](PlumeCase& p) { p.addDaughter("Ba-137m", "Cs-134", 1.0, 1.0, 0.0, 0.0); }, VIREV_PARENT_NOT_FOUND},
      {"daughter listed before its parent daughter",
       [](PlumeCase& p) {
         p.addDaughter("Y-90", "Sr-90", 1.0, 1.0, 0.0, 0.0);
         p.addDaughter("Sr-90", "Cs-137", 1.0, 1.0, 0.0, 0.0);
       },
       VIREV_PARENT_NOT_FOUND},
      {"effective-dose factors zero in every group", [](PlumeCase& p) { p.FTODS = {0.0}; },
       VIREV_NO_GROUP_ROW},
      {"no energy group", [](PlumeCase& p) { p.NTable = 0; }, VIREV_NO_GROUP_ROW},
      {"line 2 % above the highest group",
       [](PlumeCase& p) {
         p.NGAMMA = {1};
         p.ENEGY = {0.51};
         p.BRANCH = {1.0};
       },
       VIREV_ENERGY_ABOVE_GROUPS},
      {"no mixing layer under a narrow plume at 100 m with gamma lines",
       [](PlumeCase& p) {
         p.HITE = {100.0};
         p.HLID = {0.0};
         p.IKAT = {6};
         p.NGAMMA = {1};
         p.ENEGY = {0.5};
         p.BRANCH = {1.0};
         p.NTable = 2;
         p.AENGY = {0.5, 1.0};
         p.DPERFL = p.ZAMUS = p.PAR1 = p.PAR2 = p.FTODS = {1.0, 1.0};
         p.ENEGY = {0.5, 0.0};
         p.BRANCH = {1.0, 0.0};
       },
       VIREV_LIMITS_REVERSED},
      {"51 distances",
       [](PlumeCase& p) {
         p.NDISTS = 51;
         p.DOSPT.clear();
         for (int d = 1; d <= 51; ++d) p.DOSPT.push_back(100.0 * d);
       },
       VIREV_BEYOND_CAPACITY},
      {"11 categories",
       [](PlumeCase& p) {
         p.NCAT = 11;
         p.WIND.assign(11, 4.0);
         p.IKAT.assign(11, 4);
         p.HLID.assign(11, 1e6);
         p.IRAIN.assign(11, 0);
       },
       VIREV_BEYOND_CAPACITY},
      {"13 energy groups", [](PlumeCase& p) { p.NTable = 13; }, VIREV_BEYOND_CAPACITY},
      {"more lines than groups", [](PlumeCase& p) { p.NGAMMA = {2}; }, VIREV_BEYOND_CAPACITY},
      {"negative number of daughters", [](PlumeCase& p) { p.NumDaugh = -1; }, VIREV_BEYOND_CAPACITY},
      {"distances missing", [](PlumeCase& p) { p.DOSPT.clear(); }, VIREV_MISSING_ARGUMENT},
      {"wind speeds missing", [](PlumeCase& p) { p.WIND.clear(); }, VIREV_MISSING_ARGUMENT},
      {"daughter names missing",
       [](PlumeCase& p) {
         p.addDaughter("Ba-137m", "Cs-137", 1.0, 1.0, 0.0, 0.0);
         p.ParentNuc.clear();
       },
       VIREV_MISSING_ARGUMENT},
      {"zero wind speed", [](PlumeCase& p) { p.WIND = {0.0}; }, VIREV_VALUE_REFUSED},
      {"zero distance", [](PlumeCase& p) { p.DOSPT = {0.0}; }, VIREV_VALUE_REFUSED},
      {"distances not ascending",
       [](PlumeCase& p) {
         p.NDISTS = 2;
         p.DOSPT = {1000.0, 500.0};
       },
       VIREV_VALUE_REFUSED},
      {"missing decay constant passed as -1", [](PlumeCase& p) { p.DischDec = {-1.0}; }, VIREV_VALUE_REFUSED},
      {"missing branching ratio passed as -1",
       [](PlumeCase& p) { p.addDaughter("Ba-137m", "Cs-137", 1.0, -1.0, 0.0, 0.0); }, VIREV_VALUE_REFUSED},
      {"missing deposition velocity passed as -1", [](PlumeCase& p) { p.DischVG = {-1.0}; },
       VIREV_VALUE_REFUSED},
      {"negative washout", [](PlumeCase& p) { p.DischWash = {-1e-4}; }, VIREV_VALUE_REFUSED},
      // A NaN mixing-layer depth left the loop over the images in the lid without an exit.
      {"mixing layer depth NaN", [](PlumeCase& p) { p.HLID = {NAN}; }, VIREV_VALUE_REFUSED},
      {"infinite discharge", [](PlumeCase& p) { p.Discharge = {INFINITY}; }, VIREV_VALUE_REFUSED},
      {"roughness length NaN", [](PlumeCase& p) { p.Z0 = NAN; }, VIREV_VALUE_REFUSED},
      {"release height NaN", [](PlumeCase& p) { p.HITE = {NAN}; }, VIREV_VALUE_REFUSED},
      {"line intensity NaN",
       [](PlumeCase& p) {
         p.NGAMMA = {1};
         p.ENEGY = {0.5};
         p.BRANCH = {NAN};
       },
       VIREV_VALUE_REFUSED},
      {"group table value infinite", [](PlumeCase& p) { p.ZAMUS = {INFINITY}; }, VIREV_VALUE_REFUSED},
      {"group energies not ascending",
       [](PlumeCase& p) {
         p.NTable = 2;
         p.AENGY = {1.0, 0.5};
         p.DPERFL = p.ZAMUS = p.PAR1 = p.PAR2 = p.FTODS = {1.0, 1.0};
         p.ENEGY = {0.0, 0.0};
         p.BRANCH = {0.0, 0.0};
       },
       VIREV_VALUE_REFUSED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlumeCase p;
    c.spoil(p);
    EXPECT_EQ(p.call(), c.expected);
    // Every input check comes before any output; the model's own stops come after the set-up.
    if (c.expected != VIREV_LIMITS_REVERSED) {
      EXPECT_EQ(p.AIRCONC, std::vector<double>(p.AIRCONC.size(), -7.0));
    }
  }
  // A null status address: nothing can be reported, and nothing is done.
  PlumeCase p;
  p.sizeOutputs();
  VIREV(&p.NTable, p.AENGY.data(), p.DPERFL.data(), p.ZAMUS.data(), p.PAR1.data(), p.PAR2.data(),
        p.FTODS.data(), p.HITE.data(), &p.NHITE, &p.NDISTS, p.DOSPT.data(), &p.Z0, &p.UCOR, &p.NCAT,
        p.A1.data(), p.A2.data(), p.B1.data(), p.B2.data(), &p.C1, &p.C2, &p.D1, &p.D2, p.DSTMAX.data(),
        p.Discharge.data(), p.DischNuc.data(), nullptr, nullptr, p.NGAMMA.data(), p.ENEGY.data(),
        p.BRANCH.data(), p.DischDec.data(), nullptr, nullptr, p.DischVG.data(), nullptr, p.DischWash.data(),
        nullptr, &p.NumDisch, &p.NumDaugh, p.WIND.data(), p.IKAT.data(), p.HLID.data(), p.IRAIN.data(),
        p.AIRCONC.data(), p.DEPRATE.data(), p.FINDOSE.data(), nullptr);
  EXPECT_EQ(p.AIRCONC, std::vector<double>(1, -7.0));
  EXPECT_STREQ(velta::virev::virevStatus(VIREV_BEYOND_CAPACITY)->name, "VIREV_BEYOND_CAPACITY");
}

}  // namespace
