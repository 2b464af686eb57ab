// The limits the discharge forms of the atmospheric runs hold their values to, written once so that
// the forms and the loaders of input files refuse the same values with the same reason. Each gives the
// empty text when its form takes the value, else the message that form shows.
#pragma once

#include <string>

namespace velta::models {

// Plume discharge rate [Bq/y]: from 1E-30 to 1E+30, bounds included.
std::string PlumeDischargeRateProblem(double rate);
// Plume deposition velocity [m/s] and washout coefficient [1/s]: from 0 to 10, bounds included.
std::string PlumeParameterProblem(double value);
// Food-chain deposition rate [Bq/m2/s]: strictly between 1E-30 and 1E+30.
std::string AgrimoDepositionRateProblem(double rate);
// Deposited-gamma and resuspension deposition rate [Bq/m2/s]: from 1E-30, below 1E+30.
std::string DepositionRateProblem(double rate);

}  // namespace velta::models
