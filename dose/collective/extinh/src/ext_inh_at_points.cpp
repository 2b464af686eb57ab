// External and inhalation quantities of one nuclide at the rings, weighted and summed into bands.
#include "ext_inh_at_points.h"

#include <cmath>

#include "col_major_array.h"
#include "coldose_status.h"
#include "plume_at_rings.h"

namespace velta::dose::collective {
namespace {

// The calculation's constants as it defines them: a year of 31 500 000 s and single-precision factors,
// widened to double exactly as they are.
constexpr double SECONDS_PER_YEAR = 31500000.0;                 // [s/y] as used here, not 31536000
constexpr double HALF_YEAR_SECONDS = 157499.99647960067;        // 31500000 x 0.005 in single precision
constexpr double CENTI_YEAR_SECONDS = 314999.99295920134;       // 31500000 x 0.01 in single precision
constexpr double DECAY_THRESHOLD = static_cast<double>(1e-4f);  // [1/y]
constexpr double CLOUD_BETA_FACTOR = static_cast<double>(0.01f);

// Deposited beta from deposition rate dep and model value beta, decayed over the year with constant lambda
// [1/y]; below the threshold the limit of the same expression for small lambda (G(lambda)/lambda -> 1/2).
double depositedBeta(double lambda, double beta, double dep) {
  if (lambda > DECAY_THRESHOLD) {
    const double g = (1.0 - 1.0 / lambda) + std::exp(-lambda) / lambda;
    return g * (beta * CENTI_YEAR_SECONDS * dep) / lambda;
  }
  return dep * (HALF_YEAR_SECONDS * beta);
}

}  // namespace

std::int32_t extInhAtPoints(const ExtInhGrid& grid, ExtInhNuclide& nuclide, ExtInhWork& work,
                            std::vector<double>& result) {
  result.assign(static_cast<std::size_t>(grid.ntim) * grid.npath * grid.nband, 0.0);
  PlumeReach reach;
  std::int32_t status = findPlumeReach(nuclide.air.data(), grid.ndists, grid.ncat, grid.dospt, grid.npts,
                                       grid.ringDistance, reach);
  if (status != COLDOSE_OK) return status;

  const auto toRings = [&](const std::vector<double>& table, bool skipWhenFirstZero,
                           std::vector<double>& out) {
    return interpolateToRings(table.data(), grid.ndists, grid.ncat, grid.dospt, grid.ringDistance, grid.npts,
                              reach, skipWhenFirstZero, out);
  };
  if ((status = toRings(nuclide.air, false, work.ac)) != COLDOSE_OK) return status;
  if ((status = toRings(nuclide.deposition, true, work.dp)) != COLDOSE_OK) return status;
  if ((status = toRings(nuclide.cloudGamma, true, work.cg)) != COLDOSE_OK) return status;

  const ColMajorArray<const double, 2> ac(work.ac.data(), {grid.npts, grid.ncat});
  const ColMajorArray<const double, 2> dp(work.dp.data(), {grid.npts, grid.ncat});
  const ColMajorArray<const double, 2> cg(work.cg.data(), {grid.npts, grid.ncat});
  const ColMajorArray<const double, 2> freq(grid.freq, {grid.ncat, grid.nsect});
  const ColMajorArray<const double, 2> pop(grid.pop, {grid.nsect, grid.npts});
  const ColMajorArray<double, 3> out(result.data(), {grid.ntim, grid.npath, grid.nband});

  const double d = nuclide.doseCoefficient;
  const double cloudBeta = nuclide.cloudBeta * CLOUD_BETA_FACTOR;
  const double inhalation = nuclide.radon ? d : d * grid.inhrate;
  const double resuspensionInhalation = d * grid.inhrate;

  // V(p, c, t) of one position; rings beyond the usable range have zero tables and add nothing.
  const auto value = [&](int position, int p, int c, int t) -> double {
    switch (position) {
      case 1:
        return cg(p, c);
      case 2:
        return ac(p, c) * cloudBeta;
      case 3:
        return ac(p, c) * inhalation;
      case 4:
        return nuclide.depositedGamma[t - 1] * dp(p, c);
      case 5:
        return depositedBeta(nuclide.lambda, nuclide.depositedBeta[t - 1], dp(p, c));
      case 6:
        return resuspensionInhalation * nuclide.resuspension[t - 1] * dp(p, c) / SECONDS_PER_YEAR;
      default:
        return 0.0;
    }
  };

  const int positions = grid.npath < 6 ? grid.npath : 6;
  for (int position = 1; position <= positions; ++position) {
    for (int s = 1; s <= grid.nsect; ++s) {
      const int first = grid.firstRing[s - 1] > 1 ? grid.firstRing[s - 1] : 1;
      const int last = grid.lastRing[s - 1] < grid.npts ? grid.lastRing[s - 1] : grid.npts;
      for (int t = 1; t <= grid.ntim; ++t) {
        for (int p = first; p <= last; ++p) {
          if (!ringHasBand(grid.pitemBand, p, grid.npts, grid.nband)) continue;
          double w = 0.0;
          for (int c = 1; c <= grid.ncat; ++c) w += value(position, p, c, t) * freq(c, s);
          out(t, position, grid.pitemBand[p - 1]) += w * pop(s, p);
        }
      }
    }
  }
  return COLDOSE_OK;
}

}  // namespace velta::dose::collective
