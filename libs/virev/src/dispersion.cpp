// Plume depth, vertical factor and depletion integral. The decimal constants of the formulas are the
// published tables' single-precision values widened to double (they decide results at interval ends).
#include "dispersion.h"

#include <algorithm>
#include <cmath>

#include "gauss_legendre.h"

namespace velta::virev {

namespace {

constexpr double f(float value) {
  return static_cast<double>(value);
}

constexpr double DEPTH_PER_SIGMA = f(2.15f);     // plume depth / σz
constexpr double MIXING_DISTANCE = 1e10;         // beyond it the plume fills the mixing layer [m]
constexpr double REFLECTION_EXPONENT_GAP = 5.0;  // reflections further down the exponent are dropped
constexpr double REFLECTION_RELATIVE_CUTOFF = f(0.01f);
constexpr double NO_REFLECTION_EXPONENT = 100.0;
constexpr double VERTICAL_CONSTANT = f(15.7496f);  // 2π·√(2π)
constexpr double DEPLETION_CONSTANT = f(7.8748f);  // π·√(2π)

// Roughness function of the Hosker formulas; the closed band around z0 = 0.1 m gives 1.
double roughnessFunction(double x, const DispersionCoefficients& c) {
  const double offset = c.z0 - f(0.1f);
  const double tolerance = f(1e-5f);
  if (offset < -tolerance) return std::log(c.c1 * std::pow(x, c.d1) / (1.0 + c.c2 * std::pow(x, c.d2)));
  if (offset > tolerance)
    return std::log(c.c1 * std::pow(x, c.d1) * (1.0 + 1.0 / (c.c2 * std::pow(x, c.d2))));
  return 1.0;
}

double pasquillDepth(double x, int code) {
  switch (code) {
    case 2:
      if (x <= 1400) return f(0.23f) * x;
      if (x <= 2000) return f(0.275f) * x - 55;
      if (x <= 10000) return f(0.3125f) * x - 130;
      return 3000;
    case 3:
      if (x <= 1000) return f(0.14f) * x;
      if (x <= 29500) return f(0.1f) * x + 50;
      return 3000;
    case 4:
      if (x <= 300) return f(0.09f) * x;
      if (x <= 1000) return f(0.06f) * x + 8;
      if (x <= 4000) return f(0.05f) * x + 20;
      if (x <= 15000) return f(0.04f) * x + 60;
      if (x <= 100000) return f(0.02725f) * x + 275;
      return 3000;
    case 5:
      if (x <= 200) return f(0.07f) * x;
      if (x <= 1000) return f(0.04f) * x + 6;
      if (x <= 4000) return f(0.02f) * x + 26;
      if (x <= 15000) return f(0.01f) * x + 70;
      if (x <= 70000) return f(0.003f) * x + 180;
      if (x <= 100000) return f(0.001f) * x + 310;
      return 410;
    case 6:
      if (x <= 300) return f(0.04f) * x;
      if (x <= 1000) return f(0.025f) * x + 5;
      if (x <= 2000) return f(0.017f) * x + 13;
      if (x <= 5000) return f(0.0093f) * x + f(28.4f);
      if (x <= 10000) return f(0.005f) * x + 50;
      if (x <= 50000) return f(0.0017f) * x + 93;
      if (x <= 100000) return f(0.0005f) * x + 150;
      return 200;
    default:  // code 1, and any code outside 1 … 14
      if (x <= 200) return f(0.31f) * x;
      if (x <= 700) return x * (f(0.0007f) * x + f(0.175f));
      if (x <= 1700) return f(0.001f) * x * x;
      return 3000;
  }
}

}  // namespace

double correctedReleaseHeight(double height) {
  return std::max(std::fabs(height), 1.0);
}

double windSpeedFactor(double height, double ucor) {
  if (height < 0) return 2.0;
  const double corrected = correctedReleaseHeight(height);
  if (corrected <= 10) return 1.0;
  return std::min(2.0, std::pow(f(0.1f) * corrected, ucor));
}

double plumeDepth(double x, int code, double windSpeed, const DispersionCoefficients& c) {
  if (code >= 7 && code <= 12) {
    const int k = code - 6;
    const double g = c.a1[k - 1] * std::pow(x, c.b1[k - 1]) / (1.0 + c.a2[k - 1] * std::pow(x, c.b2[k - 1]));
    return DEPTH_PER_SIGMA * roughnessFunction(x, c) * g;
  }
  if (code == 13) {
    const double t = x / windSpeed;  // travel time [s]
    if (t < 240) return DEPTH_PER_SIGMA * std::pow(f(0.42f) * t, f(0.814f));
    if (t < 3280) return DEPTH_PER_SIGMA * std::pow(1.0 * t, f(0.685f));
    return DEPTH_PER_SIGMA * std::pow(20.0 * t, 0.5);
  }
  if (code == 14) return DEPTH_PER_SIGMA * std::pow(f(0.2f) * (x / windSpeed), 0.5);
  return pasquillDepth(x, code);
}

double Dispersion::verticalFactor(double x, double z) const {
  const double lid = category_.mixingDepth;
  const double u = category_.windSpeed;
  const double h = releaseHeight_;
  if (lid <= z) return 0.0;
  if (x > MIXING_DISTANCE) return 0.5 / (PI_SINGLE * u * lid * x);

  const double sigma = depth(x) / DEPTH_PER_SIGMA;
  auto q = [sigma](double s) { return 0.5 * (s / sigma) * (s / sigma); };
  const double a0 = q(z - h);
  double sum = std::exp(-a0);
  if (z == 0) {
    sum = 2 * sum;
  } else {
    const double b = q(z + h);
    if (b - a0 <= REFLECTION_EXPONENT_GAP) sum += std::exp(-b);
  }
  // Images in the mixing lid, pair by pair, until they no longer add.
  for (int n = 1; a0 <= NO_REFLECTION_EXPONENT; ++n) {
    const double m = 2.0 * n * lid;
    const double c = q(m - z - h);
    if (c - a0 > REFLECTION_EXPONENT_GAP) break;
    double term = std::exp(-c);
    if (term / sum < REFLECTION_RELATIVE_CUTOFF) break;
    const double d = q(m - z + h);
    if (d - c < REFLECTION_EXPONENT_GAP) term += std::exp(-d);
    if (z == 0) {
      term = 2 * term;
    } else {
      const double e = q(z + h + m);
      if (e - c < REFLECTION_EXPONENT_GAP) term += std::exp(-e);
      const double g = q(m + z - h);
      if (g - c < REFLECTION_EXPONENT_GAP) term += std::exp(-g);
    }
    sum += term;
  }
  return sum / (VERTICAL_CONSTANT * u * x * sigma);
}

double Dispersion::depletionExponent(double x0, double x) const {
  const double u = category_.windSpeed;
  const GaussRule& rule = gaussLegendreRule(5);
  const double half = (x - x0) / 2;
  const double middle = (x + x0) / 2;
  double integral = 0.0;
  for (int k = 0; k < rule.points; ++k) {
    const double s = middle + rule.nodes[k] * half;
    integral += rule.weights[k] * half * (DEPLETION_CONSTANT * s * u * verticalFactor(s, 0.0));
  }
  return -integral * std::sqrt(2.0 / PI_SINGLE) / u;
}

}  // namespace velta::virev
