// Facades of the reference data (see reference_data_queries.h). Not connected: False and nothing read.
// Site names: site_names.h.
#pragma once

#include <string>

#include "velta_types.h"

namespace velta::db {

bool GetAges(TStringArray& Ages);
bool GetInhalationRates(TStringArray& Ages, TDoubleArray& Rates);
bool GetAtmosFoods(TStringArray& Foods);
bool GetIngestionRates(const std::string& Environment, TStringArray& Ages, TStringArray& Foods,
                       TIngestionRates& Rates);
// True whenever a database is open, whatever was found.
bool GetCountries(TCountries& Countries, const std::string& Environment);
// GetDoseCoefficientTableInternal in one reading transaction.
bool GetIngestionDoseCoefficients(const TStringArray& Ages, const TStringArray& Nuclides,
                                  TTwoDimDoubleArray& Table);
bool GetInhalationDoseCoefficients(const TStringArray& Ages, const TStringArray& Nuclides,
                                   TTwoDimDoubleArray& Table);
bool GetRiskFactors(double& Other, double& All);
bool GetDefaultOutputTimes(TDoubleArray& Times);

}  // namespace velta::db
