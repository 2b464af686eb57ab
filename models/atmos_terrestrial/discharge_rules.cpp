// Limits of the atmospheric discharge forms.
#include "discharge_rules.h"

#include <cmath>

namespace velta::models {
namespace {

constexpr double LEAST_RATE = 1E-30;
constexpr double GREATEST_RATE = 1E+30;
constexpr const char* DEPOSITION_RANGE =
    "Deposition rate must be between 1.0E-30 Bq/m2/s and 1.0E+30 Bq/m2/s";

}  // namespace

std::string PlumeDischargeRateProblem(double rate) {
  if (rate >= LEAST_RATE && rate <= GREATEST_RATE) return {};
  return "Discharge rate must be between 1E-30 Bq/y and 1E+30 Bq/y";
}

std::string PlumeParameterProblem(double value) {
  if (value >= 0 && value <= 10) return {};
  return "Parameter value must be between 0.0E+00 and 1.0E+01 ";
}

std::string AgrimoDepositionRateProblem(double rate) {
  if (std::isfinite(rate) && rate > LEAST_RATE && rate < GREATEST_RATE) return {};
  return DEPOSITION_RANGE;
}

std::string DepositionRateProblem(double rate) {
  if (std::isfinite(rate) && rate >= LEAST_RATE && rate < GREATEST_RATE) return {};
  return DEPOSITION_RANGE;
}

}  // namespace velta::models
