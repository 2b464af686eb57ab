// The resuspension computation of the AEROL run.
#include "aerol_resuspension.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "nuclide_handler.h"
#include "number_format.h"
#include "velta_db/nuclides.h"

namespace velta::models {
namespace {

constexpr double EARLY_WEIGHT = 0.10368;  // 86400 x 1.2E-6: K(s) below one day, per day
constexpr double LATE_WEIGHT = 8.64e-5;   // 86400 x 1E-9: the constant part of K(s) from one day on
constexpr double SAME_RATE = 1e-9;        // relative difference below which two rates are the same

// (1 - exp(-lambda)) / lambda and (exp(-lambda) - exp(-lambda T)) / lambda, with their limits at 0.
double firstDay(double lambda) {
  return lambda == 0 ? 1.0 : -std::expm1(-lambda) / lambda;
}
double afterFirstDay(double lambda, double T) {
  return lambda == 0 ? T - 1.0 : std::exp(-lambda) * -std::expm1(-lambda * (T - 1.0)) / lambda;
}

// The chain members' values over the times, member 3 from member 0.
void chainValues(const AerolChain& chain, const TDoubleArray& times, TTwoDimDoubleArray& out) {
  out.assign(4, TDoubleArray(times.size(), 0.0));
  for (int j = 0; j < 3; ++j) {
    if (chain.names[j].empty() || !chain.deposits[j]) continue;
    for (std::size_t k = 0; k < times.size(); ++k) out[j][k] = ResuspensionIntegral(chain.lambda[j], times[k]);
  }
  // A slow daughter grows only from a deposited parent.
  if (!chain.names[3].empty() && chain.deposits[0])
    for (std::size_t k = 0; k < times.size(); ++k)
      out[3][k] = DaughterResuspensionIntegral(chain.lambda[0], chain.lambda[3], times[k]);
}

std::string leftAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

double ExpIntegralPlusLn(double x) {
  if (x < 0) return 0.0;
  if (x <= 1) {
    const double terms[] = {-0.57721566, 0.99999193 * x, -0.24991055 * std::pow(x, 2.0),
                            0.05519968 * std::pow(x, 3.0), -0.00976004 * std::pow(x, 4.0),
                            0.00107857 * std::pow(x, 5.0)};
    double sum = 0;
    for (double t : terms) sum += t;
    return sum;
  }
  const double n = std::pow(x, -1.0) + 8.5733287401 * std::pow(x, -2.0) + 18.059016973 * std::pow(x, -3.0) +
                   8.6347608925 * std::pow(x, -4.0) + 0.2677737343 * std::pow(x, -5.0);
  const double d = 1.0 + 9.5733223454 * std::pow(x, -1.0) + 25.6329561486 * std::pow(x, -2.0) +
                   21.0996530827 * std::pow(x, -3.0) + 3.9584969228 * std::pow(x, -4.0);
  return std::log(x) + std::exp(-x) * n / d;
}

double ResuspensionIntegral(double lambda, double T) {
  // E1(lambda) - E1(lambda T) = ln T - (g(lambda T) - g(lambda)), which is ln T at lambda = 0.
  const double e1Difference = std::log(T) - std::log(1.0) - (ExpIntegralPlusLn(lambda * T) - ExpIntegralPlusLn(lambda));
  const double early = EARLY_WEIGHT * firstDay(lambda);
  const double late = LATE_WEIGHT * afterFirstDay(lambda, T);
  const double hyperbolic = EARLY_WEIGHT * e1Difference;
  return AEROL_SECONDS_PER_YEAR * (early + late + hyperbolic);
}

double DaughterResuspensionIntegral(double lambdaP, double lambdaD, double T) {
  if (std::fabs(lambdaD - lambdaP) > SAME_RATE * std::max(lambdaD, lambdaP))
    return lambdaD / (lambdaD - lambdaP) * (ResuspensionIntegral(lambdaP, T) - ResuspensionIntegral(lambdaD, T));
  // Equal rates: the daughter of a unit deposit of age s holds lambda s exp(-lambda s).
  const double lambda = lambdaD;
  if (lambda == 0) return 0.0;
  const double e1 = std::exp(-lambda), eT = std::exp(-lambda * T);
  const double early = EARLY_WEIGHT * (-std::expm1(-lambda) - lambda * e1) / lambda;
  const double late = LATE_WEIGHT * (e1 * (1 + lambda) - eT * (1 + lambda * T)) / lambda;
  const double hyperbolic = EARLY_WEIGHT * (e1 - eT);
  return AEROL_SECONDS_PER_YEAR * (early + late + hyperbolic);
}

Problems GatherAerolChains(const TNuclideHandler& nuclides, std::vector<AerolChain>& chains) {
  Problems problems;
  chains.assign(nuclides.Count(), {});
  for (int i = 0; i < nuclides.Count(); ++i)
    for (int j = 0; j < 4; ++j) {
      auto& chain = chains[i];
      chain.names[j] = nuclides.GetNuclideInfo(i, j);
      if (chain.names[j].empty()) continue;
      TDoubleArray rates;
      if (!db::GetDecayRates({chain.names[j]}, rates) || rates.empty() || rates[0] < 0) {
        problems.push_back("There is no decay rate for " + chain.names[j] + ".");
        continue;
      }
      chain.lambda[j] = rates[0];
      chain.deposits[j] = db::HasDepositionVelocity(chain.names[j]);
    }
  return problems;
}

TThreeDimDynArray AerolResults(const std::vector<AerolChain>& chains, const TDoubleArray& timesDays) {
  TThreeDimDynArray results(chains.size());
  for (std::size_t i = 0; i < chains.size(); ++i) chainValues(chains[i], timesDays, results[i]);
  return results;
}

TDoubleArray BuildDischargeTimes(const TDoubleArray& outputTimesDays, int YearsDischarge) {
  TDoubleArray times;
  for (double t : outputTimesDays)
    for (int a = 0; a < YearsDischarge; ++a)
      if (t - 365.0 * a > 0) times.push_back(t - 365.0 * a);
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

TThreeDimDynArray VarAerolResults(const std::vector<AerolChain>& chains, const TDoubleArray& dischargeTimes,
                                  bool individual) {
  TThreeDimDynArray full = AerolResults(chains, dischargeTimes);
  if (!individual) return full;
  TThreeDimDynArray increments = full;
  for (std::size_t i = 0; i < chains.size(); ++i)
    for (int j = 0; j < 4; ++j) {
      const auto value = [&](double T) {
        if (T <= 0) return 0.0;  // no deposit a year before the first discharge time
        return j == 3 ? DaughterResuspensionIntegral(chains[i].lambda[0], chains[i].lambda[3], T)
                      : ResuspensionIntegral(chains[i].lambda[j], T);
      };
      const auto& f = full[i][j];
      if (std::all_of(f.begin(), f.end(), [](double v) { return v == 0; })) continue;
      bool saturated = false;
      for (std::size_t k = 1; k < dischargeTimes.size(); ++k) {
        // The value a year earlier is the previous discharge time's when that lies a year back.
        const bool yearBack = std::fabs(dischargeTimes[k] - (dischargeTimes[k - 1] + 365.0)) < 0.01;
        const double previous = yearBack ? f[k - 1] : value(dischargeTimes[k] - 365.0);
        if (saturated) {
          increments[i][j][k] = 0;
        } else if (previous >= f[k]) {
          increments[i][j][k] = 0;
          saturated = true;
        } else {
          increments[i][j][k] = f[k] - previous;
        }
      }
    }
  return increments;
}

TTwoDimStringArray AerolNuclideNames(const std::vector<AerolChain>& chains) {
  TTwoDimStringArray names;
  for (const auto& chain : chains) names.emplace_back(chain.names.begin(), chain.names.end());
  return names;
}

void WriteAerolListing(const std::filesystem::path& file, const TDoubleArray& times,
                       const std::vector<AerolChain>& chains, const TThreeDimDynArray& values) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot create file \"" + file.string() + "\"");
  const auto field = [](double v) { return leftAligned(format::formatExponent(v, 3, 3), 12) + "  "; };
  out << std::string(10, ' ');
  for (double t : times) out << field(t);
  out << "\n";
  for (std::size_t i = 0; i < chains.size(); ++i)
    for (int j = 0; j < 4; ++j) {
      if (chains[i].names[j].empty()) continue;
      out << leftAligned(chains[i].names[j], 10);
      for (double v : values[i][j]) out << field(v);
      out << "\n";
    }
  if (!out) throw std::runtime_error("Cannot write file \"" + file.string() + "\"");
}

}  // namespace velta::models
