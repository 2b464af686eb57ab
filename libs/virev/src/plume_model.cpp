// The driver: set-up of nuclides and gamma lines, then per release height and category - units that share
// nothing but the set-up, run on several threads - the ingrowth table and the distance loop that writes
// concentrations, deposition rates and cloud-gamma doses into the unit's own slots.
#include "plume_model.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "block_views.h"
#include "cloud_gamma.h"
#include "dispersion.h"
#include "group_interpolation.h"
#include "ingrowth.h"
#include "plume_nuclides.h"
#include "virev.h"

namespace velta::virev {

namespace {

using arrays::ColMajorView;
using arrays::VectorView;
using arrays::View4;

constexpr int MAX_THREADS = 8;  // units of one call run on at most this many threads

DispersionCoefficients dispersionCoefficients(const VirevArguments& a) {
  DispersionCoefficients c;
  if (*a.NCAT > 0)
    for (int k = 0; k < 6; ++k) {
      c.a1[k] = a.A1[k];
      c.a2[k] = a.A2[k];
      c.b1[k] = a.B1[k];
      c.b2[k] = a.B2[k];
    }
  c.c1 = *a.C1;
  c.c2 = *a.C2;
  c.d1 = *a.D1;
  c.d2 = *a.D2;
  c.z0 = *a.Z0;
  return c;
}

// Airborne release rate S of nuclide i at distance index d and category c [Bq/s].
double airborneRate(const PlumeNuclide& n, int d, int c, double x, const Category& category, double depletion,
                    IngrowthTable& ingrowth) {
  const double t = x / category.windSpeed;  // travel time [s]
  switch (n.kind) {
    case IngrowthKind::Numerical:
      return n.releaseRate * ingrowth(n.ordinal, d, c);
    case IngrowthKind::Analytic:
      return analyticDaughterRate(n, t, depletion, category.raining);
    case IngrowthKind::None:
      break;
  }
  double rate = n.releaseRate * depletion * std::exp(-n.decayConstant * t);
  if (category.raining) rate *= std::exp(-n.washout * t);
  return rate;
}

// What every unit of one call reads: the set-up, the argument block's views and the outputs.
struct CallSetUp {
  const VirevArguments& a;
  const PlumeNuclides& nuclides;
  const GroupTables& groups;
  VectorView<const double> distinctEnergies;
  DispersionCoefficients coefficients;
  View4<double> airConcentration, depositionRate, cloudDose;
};

// One release height h and category c: the plume, the ingrowth of the numerical daughters and, distance by
// distance, the depletion, concentrations, deposition rates and cloud-gamma doses; writes the slots (·, ·, c,
// h) only. The arithmetic and its order are those of a single-threaded pass. Gives the status.
int runUnit(const CallSetUp& s, int h, int c) {
  const VirevArguments& a = s.a;
  const PlumeNuclides& nuclides = s.nuclides;
  const int ntable = *a.NTable, ndists = *a.NDISTS, nn = *a.NumDisch + *a.NumDaugh;
  const int lineEnergies = s.distinctEnergies.size();
  const double height = a.HITE[h - 1];
  const double releaseHeight = correctedReleaseHeight(height);
  const double windFactor = windSpeedFactor(height, *a.UCOR);
  const std::vector<Dispersion> categories{Dispersion(
      s.coefficients, Category{a.WIND[c - 1] * windFactor, a.IKAT[c - 1], a.HLID[c - 1], a.IRAIN[c - 1] == 1},
      releaseHeight)};
  const Dispersion& plume = categories.front();
  const Category& category = plume.category();

  IngrowthTable ingrowth;  // of this category alone: its index 1
  ingrowth.reset(nuclides.daughterCount, ndists, 1);
  if (nuclides.anyNumerical)
    if (const int status = fillIngrowthTable(nuclides, categories, a.DOSPT, ndists, ingrowth);
        status != VIREV_SUCCESS)
      return status;

  const VectorView<const double> distance(a.DOSPT, ndists);
  std::vector<double> depletionStore(nn, 1.0), airStore(nn), depositionStore(nn), doseStore(nn),
      rateStore(nn);
  const VectorView<double> depletion(depletionStore.data(), nn), air(airStore.data(), nn),
      deposition(depositionStore.data(), nn), dose(doseStore.data(), nn), rate(rateStore.data(), nn);
  std::vector<double> groupFactorStore(ntable), lineDoseStore(lineEnergies);

  for (int d = 1; d <= ndists; ++d) {
    const double x = distance(d);
    const double x0 = d == 1 ? releaseHeight : std::max(releaseHeight, distance(d - 1));
    for (auto* store : {&airStore, &depositionStore, &doseStore, &rateStore})
      std::fill(store->begin(), store->end(), 0.0);

    if (x > releaseHeight) {
      const double exponent = plume.depletionExponent(x0, x);
      for (int i = 1; i <= nn; ++i) {
        const PlumeNuclide& n = nuclides(i);
        if (n.kind != IngrowthKind::Numerical && n.depositionVelocity != 0)
          depletion(i) *= std::exp(n.depositionVelocity * exponent);
      }
    }

    const double factor = plume.verticalFactor(x, 0.0);
    for (int i = 1; i <= nn; ++i) {
      const PlumeNuclide& n = nuclides(i);
      if (n.lastDistance < d) continue;
      rate(i) = airborneRate(n, d, 1, x, category, depletion(i), ingrowth);
      air(i) = factor * rate(i);
      deposition(i) = factor * rate(i) * n.depositionVelocity;
      if (category.raining) deposition(i) += rate(i) * n.washout / (2.0 * PI_SINGLE * x * category.windSpeed);
    }

    if (nuclides.anyLines) {
      const VectorView<double> groupFactors(groupFactorStore.data(), ntable);
      if (const int status = cloudGammaGroupFactors(plume, x, s.groups, groupFactors);
          status != VIREV_SUCCESS)
        return status;
      const ColMajorView<double> lineDose(lineDoseStore.data(), lineEnergies, 1, lineEnergies);
      if (const int status = interpolateGroupTable(
              s.groups.energy, ColMajorView<const double>(groupFactorStore.data(), ntable, 1, ntable),
              s.distinctEnergies, lineDose);
          status != VIREV_SUCCESS)
        return status;
      for (int i = 1; i <= nn; ++i) {
        const PlumeNuclide& n = nuclides(i);
        for (int j = 1; j <= n.lineCount; ++j)
          dose(i) += lineDose(n.lineEnergyIndex[j - 1], 1) * rate(i) * n.lineIntensity[j - 1];
      }
    }

    for (int i = 1; i <= nn; ++i) {
      s.airConcentration(i, d, c, h) = air(i);
      s.depositionRate(i, d, c, h) = deposition(i);
      s.cloudDose(i, d, c, h) = dose(i);
    }
  }
  return VIREV_SUCCESS;
}

// Runs every unit, each on whichever thread takes it first; each status goes to the unit's own slot.
void runUnits(int units, const std::function<int(int)>& run, std::vector<int>& status) {
  status.assign(units, VIREV_SUCCESS);
  std::atomic<int> next{0};
  const auto worker = [&] {
    for (int u = next++; u < units; u = next++) {
      try {
        status[u] = run(u);
      } catch (...) {
        status[u] = VIREV_INTERNAL_FAILURE;
      }
    }
  };
  const int threads = std::min<int>(
      units, std::clamp<int>(static_cast<int>(std::thread::hardware_concurrency()), 1, MAX_THREADS));
  std::vector<std::thread> helpers;
  try {
    for (int t = 1; t < threads; ++t) helpers.emplace_back(worker);
  } catch (...) {
    // fewer helpers: the units left run on the threads there are
  }
  worker();
  for (auto& helper : helpers) helper.join();
}

}  // namespace

int runPlumeModel(const VirevArguments& a) {
  const int ntable = *a.NTable, nhite = *a.NHITE, ndists = *a.NDISTS, ncat = *a.NCAT;
  const int nn = *a.NumDisch + *a.NumDaugh;

  PlumeNuclides nuclides;
  if (const int status = setUpNuclides(a, nuclides); status != VIREV_SUCCESS) return status;
  const int lineEnergies = static_cast<int>(nuclides.distinctEnergies.size());
  const VectorView<const double> distinctEnergies(nuclides.distinctEnergies.data(), lineEnergies);

  const GroupTables groups{
      VectorView<const double>(a.AENGY, ntable), VectorView<const double>(a.DPERFL, ntable),
      VectorView<const double>(a.ZAMUS, ntable), VectorView<const double>(a.PAR1, ntable),
      VectorView<const double>(a.PAR2, ntable),  VectorView<const double>(a.FTODS, ntable)};
  // The organ factors at the line energies: this also refuses line energies above the groups (status 10)
  // and a factor table without a usable group (status 9), before anything is written.
  static_assert(ORGAN_COUNT == 1, "the group factors of the argument block serve the effective dose only");
  std::vector<double> lineFactorStore(static_cast<size_t>(lineEnergies), 0.0);
  const ColMajorView<double> lineFactors(lineFactorStore.data(), lineEnergies, ORGAN_COUNT, lineEnergies);
  if (const int status =
          interpolateGroupTable(groups.energy, ColMajorView<const double>(a.FTODS, ntable, 1, ntable),
                                distinctEnergies, lineFactors);
      status != VIREV_SUCCESS)
    return status;

  const CallSetUp setUp{a,
                        nuclides,
                        groups,
                        distinctEnergies,
                        dispersionCoefficients(a),
                        View4<double>(a.AIRCONC, nn, ndists, ncat, nhite),
                        View4<double>(a.DEPRATE, nn, ndists, ncat, nhite),
                        View4<double>(a.FINDOSE, nn, ndists, ncat, nhite)};
  std::vector<int> status;
  runUnits(
      nhite * ncat, [&](int u) { return runUnit(setUp, u / ncat + 1, u % ncat + 1); }, status);
  // The first failure in the order of a single pass: heights, then categories.
  for (const int s : status)
    if (s != VIREV_SUCCESS) return s;
  return VIREV_SUCCESS;
}

}  // namespace velta::virev
