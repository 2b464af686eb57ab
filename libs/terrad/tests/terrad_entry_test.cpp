// TERRAD2VELTA through its entry: plane-source doses against the exponential-integral closed forms, the
// grouping of slices into boxes, and the refusal of every inconsistent block.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "terrad.h"

namespace {

using velta::terrad::TerradArguments;
using velta::terrad::TerradCheck;

// E1(u) = −Ei(−u), from the standard library's exponential integral (an independent implementation).
double e1(double u) {
  return -std::expint(-u);
}
// An antiderivative of E1: d/du [u E1(u) − e^(−u)] = E1(u).
double e1Antiderivative(double u) {
  return u * e1(u) - std::exp(-u);
}

// One chain of one member above a soil column of one element ("oxygen", Z = 8) in one energy group.
// The air is material 1, the soil material 2; mu = 100 · density · xsect, so the densities below give the
// linear attenuation coefficients directly with xsect = 0.01 cm2/g.
struct OneGroupColumn {
  int Nset = 1, mdaut = 1, Nbox = 1, norg = 1, Nmat = 2, Nnair = 1, ntim = 1, nelem = 1, nns = 2, nenergy = 1;
  double hh = 1.0;
  std::vector<int> Ndaut{1};
  std::vector<double> Depth{0.0, 0.001};
  std::vector<int> Material{2};
  std::vector<double> Densty{0.5, 0.0};  // mu(air) = 0.5 per m, mu(soil) = 0 per m
  std::vector<int> Nel{1, 1};
  std::vector<int> Nz{8, 8};
  std::vector<double> Pc{1.0, 1.0};
  std::vector<int> ngz{8};
  std::vector<double> xsect{0.01};
  std::vector<double> bbdist{0.0, 20.0};
  std::vector<double> build{1.0, 1.0};  // no build-up
  std::vector<double> hcf{2.0e-6};
  std::vector<double> nuclide_en{0.8};
  std::vector<double> user_conc{1000.0};
  std::vector<double> user_integ{5000.0};
  std::vector<double> dose{-7.0};  // sentinels show whether the library wrote
  std::vector<double> rate{-7.0};

  void setSoilMu(double mu) { Densty[1] = mu; }
  void setAirMu(double mu) { Densty[0] = mu; }

  TerradArguments arguments() {
    return {&Nset,
            &mdaut,
            Ndaut.data(),
            &Nbox,
            &norg,
            Depth.data(),
            &hh,
            Material.data(),
            &Nmat,
            &Nnair,
            Densty.data(),
            Nel.data(),
            Nz.data(),
            Pc.data(),
            &ntim,
            &nelem,
            ngz.data(),
            xsect.data(),
            &nns,
            bbdist.data(),
            build.data(),
            hcf.data(),
            nuclide_en.data(),
            &nenergy,
            user_conc.data(),
            user_integ.data(),
            dose.data(),
            rate.data()};
  }
  void call() {
    TERRAD2VELTA(&Nset, &mdaut, Ndaut.data(), &Nbox, &norg, Depth.data(), &hh, Material.data(), &Nmat, &Nnair,
                 Densty.data(), Nel.data(), Nz.data(), Pc.data(), &ntim, &nelem, ngz.data(), xsect.data(),
                 &nns, bbdist.data(), build.data(), hcf.data(), nuclide_en.data(), &nenergy, user_conc.data(),
                 user_integ.data(), dose.data(), rate.data());
  }
  // hcf per cm2 → per m2 (/10000), times half an isotropic plane source per hour (1800).
  double doseFactor() const { return hcf[0] / 10000.0 * 1800.0; }
};

TEST(TerradDoses, ThinLayerBelowAirIsTheCutOffExponentialIntegral) {
  // A 1 mm layer without attenuation under 1 m of air with mu = 0.5 per m: every depth sees tau = 0.5, and
  // the plane kernel is E1(0.5) − E1(20). Tolerance: nodes and weights held in single precision.
  OneGroupColumn column;
  column.call();
  const double kernel = e1(0.5) - e1(20.0);
  const double expectedRate = 1000.0 * 0.8 * column.doseFactor() * kernel;
  EXPECT_NEAR(column.rate[0], expectedRate, 1e-6 * expectedRate);
  EXPECT_NEAR(column.dose[0], 24.0 * 5000.0 / 1000.0 * expectedRate, 1e-6 * 120.0 * expectedRate);
}

TEST(TerradDoses, AttenuatingLayerIntegratesTheExponentialIntegralOverDepth) {
  // 5 cm of soil with mu = 20 per m (50 slices of 1 mm): the activity per m3 sees tau = 0.5 + 20 z, so
  // the rate is c/L · ∫0^L E1(0.5 + 20 z) dz (E1(20) is 1e-10 of it and dropped within the tolerance).
  OneGroupColumn column;
  column.Depth = {0.0, 0.05};
  column.setSoilMu(20.0);
  column.call();
  const double integral = (e1Antiderivative(0.5 + 20.0 * 0.05) - e1Antiderivative(0.5)) / 20.0;
  const double expectedRate = 1000.0 * 0.8 * column.doseFactor() * integral / 0.05;
  EXPECT_NEAR(column.rate[0], expectedRate, 1e-6 * expectedRate);
}

TEST(TerradDoses, DeeperBoxSeesTheSlicesAboveIt) {
  // Two boxes of the same soil, activity only in the lower one (5 to 10 cm): its top lies behind
  // 0.5 + 20 · 0.05 mean free paths. Same soil, same mu, but a smaller box factor.
  OneGroupColumn column;
  column.Nbox = 2;
  column.Depth = {0.0, 0.05, 0.1};
  column.Material = {2, 2};
  column.setSoilMu(20.0);
  column.user_conc = {0.0, 1000.0};
  column.user_integ = {0.0, 0.0};
  column.call();
  const double integral = (e1Antiderivative(0.5 + 20.0 * 0.1) - e1Antiderivative(0.5 + 20.0 * 0.05)) / 20.0;
  const double expectedRate = 1000.0 * 0.8 * column.doseFactor() * integral / 0.05;
  EXPECT_NEAR(column.rate[0], expectedRate, 1e-6 * expectedRate);
  EXPECT_EQ(column.dose[0], 0.0);
}

TEST(TerradDoses, LinearBuildUpAddsItsExponentialTermAndExtrapolates) {
  // B(x) = 1 + 0.5 x: ∫ B e^(−x)/x from tau to 20 = E1(tau) − E1(20) + 0.5 (e^(−tau) − e^(−20)). The table
  // spans only 1 to 2 mean free paths, so both ends are extrapolated along the same line.
  OneGroupColumn column;
  column.bbdist = {1.0, 2.0};
  column.build = {1.5, 2.0};
  column.call();
  const double kernel = e1(0.5) - e1(20.0) + 0.5 * (std::exp(-0.5) - std::exp(-20.0));
  const double expectedRate = 1000.0 * 0.8 * column.doseFactor() * kernel;
  EXPECT_NEAR(column.rate[0], expectedRate, 1e-6 * expectedRate);
}

TEST(TerradDoses, ReceptorHeightCountsInWholeMetres) {
  OneGroupColumn one, oneNine, two;
  oneNine.hh = 1.9;
  two.hh = 2.0;
  one.call();
  oneNine.call();
  two.call();
  EXPECT_EQ(oneNine.rate[0], one.rate[0]);
  const double expectedTwo = 1000.0 * 0.8 * two.doseFactor() * (e1(1.0) - e1(20.0));
  EXPECT_NEAR(two.rate[0], expectedTwo, 1e-6 * expectedTwo);
}

TEST(TerradDoses, BeyondTwentyMeanFreePathsNothingArrives) {
  OneGroupColumn column;
  column.setAirMu(25.0);
  column.call();
  EXPECT_EQ(column.rate[0], 0.0);
  EXPECT_EQ(column.dose[0], 0.0);
}

TEST(TerradDoses, MembersWithoutGammaIntensityAddNothingAndChainsStaySeparate) {
  // Chain 1 has a second member without photons but with much activity; chain 2 is chain 1's first
  // member at twice the activity. Layout: nuclide_en(chain, member, group), user_conc(chain, box, time,
  // member).
  OneGroupColumn single;
  single.call();
  OneGroupColumn column;
  column.Nset = 2;
  column.mdaut = 2;
  column.Ndaut = {2, 1};
  column.nuclide_en = {0.8, 0.8, 0.0, 0.0};
  column.user_conc = {1000.0, 2000.0, 1.0e9, 0.0};
  column.user_integ = {5000.0, 10000.0, 1.0e9, 0.0};
  column.dose.assign(2, -7.0);
  column.rate.assign(2, -7.0);
  column.call();
  EXPECT_DOUBLE_EQ(column.rate[0], single.rate[0]);
  EXPECT_DOUBLE_EQ(column.rate[1], 2.0 * single.rate[0]);
  EXPECT_DOUBLE_EQ(column.dose[1], 2.0 * single.dose[0]);
}

// Two energy groups, two organs, two times, and a soil of two elements with different mass fractions,
// looked up by atomic number in an attenuation table that lists three elements in another order:
//   mu(m, k) = 100 · density(m) · Σ_e Pc(m, e) · xsect(j(e), k),  j(e) the table row of Nz(m, e).
// Air: nitrogen alone, density 1, xsect 0.005 and 0.002 → 0.5 and 0.2 per m (1 m of it above the soil).
// Soil: density 1.6, O 0.3 and Si 0.7 with xsect (0.1, 0.05) and (0.2, 0.08) → 27.2 and 11.36 per m.
// One 2 cm box: rate(t, o) = c(t)/L · Σ_k en(k) · D(o, k) · ∫0^L [E1(τa(k) + μs(k) z) − E1(20)] dz,
// D(o, k) = hcf(o, k)/10000 · 1800; dose(t, o) the same with 24 · integ(t) for c(t).
TEST(TerradDoses, TwoElementsTwoGroupsTwoOrgansTwoTimes) {
  OneGroupColumn column;
  column.nenergy = 2, column.norg = 2, column.ntim = 2, column.nelem = 3;
  column.Depth = {0.0, 0.02};
  column.Densty = {1.0, 1.6};
  column.Nel = {1, 2};
  column.Nz = {7, 8, 0, 14};   // (material, element): air N; soil O, Si
  column.Pc = {1.0, 0.3, 0.0, 0.7};
  column.ngz = {14, 7, 8};    // the table's own order
  column.xsect = {0.2, 0.005, 0.1, 0.08, 0.002, 0.05};  // (element, group)
  column.build = {1.0, 1.0, 1.0, 1.0};                  // (group, point): no build-up
  column.hcf = {2e-6, 3e-6, 1e-6, 5e-6};                // (organ, group)
  column.nuclide_en = {0.8, 0.3};                       // (chain, member, group)
  column.user_conc = {1000.0, 400.0};                   // (chain, box, time, member)
  column.user_integ = {5000.0, 9000.0};
  column.dose.assign(4, -7.0);
  column.rate.assign(4, -7.0);
  column.call();

  const double L = 0.02, tauAir[] = {0.5, 0.2}, muSoil[] = {27.2, 11.36}, en[] = {0.8, 0.3};
  const double conc[] = {1000.0, 400.0}, integ[] = {5000.0, 9000.0};
  const auto hcf = [&](int o, int k) { return column.hcf[o + 2 * k]; };
  for (int t = 0; t < 2; ++t)
    for (int o = 0; o < 2; ++o) {
      SCOPED_TRACE("time " + std::to_string(t + 1) + " organ " + std::to_string(o + 1));
      double perUnit = 0;  // Σ_k en · D · ∫ kernel dz / L
      for (int k = 0; k < 2; ++k) {
        const double kernel =
            (e1Antiderivative(tauAir[k] + muSoil[k] * L) - e1Antiderivative(tauAir[k])) / muSoil[k] -
            L * e1(20.0);
        perUnit += en[k] * hcf(o, k) / 10000.0 * 1800.0 * kernel / L;
      }
      const double rate = conc[t] * perUnit, dose = 24.0 * integ[t] * perUnit;
      EXPECT_NEAR(column.rate[t + 2 * o], rate, 1e-6 * rate);
      EXPECT_NEAR(column.dose[t + 2 * o], dose, 1e-6 * dose);
    }
}

TEST(TerradDoses, NoBoxesGiveZeroDoses) {
  OneGroupColumn column;
  column.Nbox = 0;
  column.call();
  EXPECT_EQ(column.rate[0], 0.0);
  EXPECT_EQ(column.dose[0], 0.0);
}

TEST(TerradArgumentCheck, EveryInconsistentBlockIsRefusedWithoutWriting) {
  struct Case {
    const char* name;
    void (*spoil)(OneGroupColumn&);
    TerradCheck expected;
  };
  const Case cases[] = {
      {"no chain", [](OneGroupColumn& c) { c.Nset = 0; }, TerradCheck::NothingToCompute},
      {"no output time", [](OneGroupColumn& c) { c.ntim = 0; }, TerradCheck::NothingToCompute},
      {"depths missing", [](OneGroupColumn& c) { c.Depth.clear(); }, TerradCheck::MissingArgument},
      {"activities missing", [](OneGroupColumn& c) { c.user_conc.clear(); }, TerradCheck::MissingArgument},
      {"chain longer than mdaut", [](OneGroupColumn& c) { c.Ndaut = {2}; }, TerradCheck::CountOutOfRange},
      {"no organ", [](OneGroupColumn& c) { c.norg = 0; }, TerradCheck::CountOutOfRange},
      {"31 materials",
       [](OneGroupColumn& c) {
         c.Nmat = 31;
         c.Densty.resize(31, 1.0);
         c.Nel.resize(31, 1);
         c.Nz.resize(31, 8);
         c.Pc.resize(31, 1.0);
       },
       TerradCheck::BeyondCapacity},
      {"13 energy groups",
       [](OneGroupColumn& c) {
         c.nenergy = 13;
         c.xsect.resize(13, 0.01);
         c.build.resize(26, 1.0);
         c.hcf.resize(13, 1.0);
         c.nuclide_en.resize(13, 0.0);
       },
       TerradCheck::BeyondCapacity},
      {"21 build-up points",
       [](OneGroupColumn& c) {
         c.nns = 21;
         c.bbdist.resize(21);
         for (int i = 0; i < 21; ++i) c.bbdist[i] = i;
         c.build.resize(21, 1.0);
       },
       TerradCheck::BeyondCapacity},
      {"column of 7 m needs more than 199 slices",
       [](OneGroupColumn& c) {
         c.Depth = {0.0, 7.0};
       },
       TerradCheck::BeyondCapacity},
      {"box of zero thickness",
       [](OneGroupColumn& c) {
         c.Depth = {0.0, 0.0};
       },
       TerradCheck::DepthsNotAscending},
      {"material beyond Nmat", [](OneGroupColumn& c) { c.Material = {3}; }, TerradCheck::MaterialOutOfRange},
      {"air material 0", [](OneGroupColumn& c) { c.Nnair = 0; }, TerradCheck::MaterialOutOfRange},
      {"more elements than the table",
       [](OneGroupColumn& c) {
         c.Nel = {1, 2};
       },
       TerradCheck::MaterialOutOfRange},
      {"one build-up point",
       [](OneGroupColumn& c) {
         c.nns = 1;
         c.bbdist = {0.0};
         c.build = {1.0};
       },
       TerradCheck::BuildupTableInvalid},
      {"build-up distances descending",
       [](OneGroupColumn& c) {
         c.bbdist = {20.0, 0.0};
       },
       TerradCheck::BuildupTableInvalid},
      // Counts far beyond any assessment's with one-element arrays: refused before the arrays are read.
      {"a billion chains", [](OneGroupColumn& c) { c.Nset = 1000000000; }, TerradCheck::BeyondCapacity},
      {"a billion output times", [](OneGroupColumn& c) { c.ntim = 1000000000; }, TerradCheck::BeyondCapacity},
      {"a billion organs", [](OneGroupColumn& c) { c.norg = 1000000000; }, TerradCheck::BeyondCapacity},
      {"a billion members", [](OneGroupColumn& c) { c.mdaut = 1000000000; }, TerradCheck::BeyondCapacity},
      {"a billion elements", [](OneGroupColumn& c) { c.nelem = 1000000000; }, TerradCheck::BeyondCapacity},
      {"a billion boxes", [](OneGroupColumn& c) { c.Nbox = 1000000000; }, TerradCheck::BeyondCapacity},
      {"activity NaN", [](OneGroupColumn& c) { c.user_conc = {NAN}; }, TerradCheck::ValueOutOfRange},
      {"time integral infinite", [](OneGroupColumn& c) { c.user_integ = {INFINITY}; },
       TerradCheck::ValueOutOfRange},
      {"attenuation coefficient NaN", [](OneGroupColumn& c) { c.xsect = {NAN}; }, TerradCheck::ValueOutOfRange},
      {"mass fraction NaN", [](OneGroupColumn& c) { c.Pc = {1.0, NAN}; }, TerradCheck::ValueOutOfRange},
      {"receptor height infinite", [](OneGroupColumn& c) { c.hh = INFINITY; }, TerradCheck::ValueOutOfRange},
      {"photons per decay NaN", [](OneGroupColumn& c) { c.nuclide_en = {NAN}; }, TerradCheck::ValueOutOfRange},
      {"build-up factor NaN", [](OneGroupColumn& c) { c.build = {1.0, NAN}; }, TerradCheck::ValueOutOfRange},
      {"depth NaN", [](OneGroupColumn& c) { c.Depth = {0.0, NAN}; }, TerradCheck::ValueOutOfRange},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OneGroupColumn column;
    c.spoil(column);
    auto arguments = column.arguments();
    // An emptied array stands for a null address.
    if (column.Depth.empty()) arguments.Depth = nullptr;
    if (column.user_conc.empty()) arguments.user_conc = nullptr;
    EXPECT_EQ(velta::terrad::checkTerradArguments(arguments), c.expected);
    TERRAD2VELTA(arguments.Nset, arguments.mdaut, arguments.Ndaut, arguments.Nbox, arguments.norg,
                 arguments.Depth, arguments.hh, arguments.Material, arguments.Nmat, arguments.Nnair,
                 arguments.Densty, arguments.Nel, arguments.Nz, arguments.Pc, arguments.ntim, arguments.nelem,
                 arguments.ngz, arguments.xsect, arguments.nns, arguments.bbdist, arguments.build,
                 arguments.hcf, arguments.nuclide_en, arguments.nenergy, arguments.user_conc,
                 arguments.user_integ, arguments.dosesum_set, arguments.doseratesum_set);
    EXPECT_EQ(column.dose[0], -7.0);
    EXPECT_EQ(column.rate[0], -7.0);
  }
  OneGroupColumn good;
  EXPECT_EQ(velta::terrad::checkTerradArguments(good.arguments()), TerradCheck::Ok);
  EXPECT_STREQ(velta::terrad::terradCheckRow(TerradCheck::BeyondCapacity).name, "TERRAD_BEYOND_CAPACITY");
}

}  // namespace
