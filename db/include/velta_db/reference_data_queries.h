// Query routines of the reference tables the dose assessments read: age groups and inhalation rates,
// foods and ingestion rates per environment, countries, dose-coefficient tables, risk factors and the
// default output times. Each takes the shared query object first and is called by the facade of the
// same name without "Internal" (reference_data.h). Database errors pass to the caller.
#pragma once

#include <string>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// Age groups by name: "Adult", "Child", "Infant".
bool GetAgesInternal(VeltaQuery& query, TStringArray& Ages);
bool GetInhalationRatesInternal(VeltaQuery& query, TStringArray& Ages, TDoubleArray& Rates);  // [m3/y]
// Environment "atmos", "marine" or "river" (the food table's prefix); any other text gives False.
bool GetFoodsInternal(VeltaQuery& query, const std::string& Environment, TStringArray& Foods);
// Environment "Atmospheric", "River" or "Marine": Rates[age][food] for the three age groups by name and
// the foods that hold rates, by name. False for another environment, no rows, or age blocks that do
// not hold the same foods.
bool GetIngestionRatesInternal(VeltaQuery& query, const std::string& Environment, TStringArray& Ages,
                               TStringArray& Foods, TIngestionRates& Rates);
// Environment "atmospheric" or "marine" picks the countries shown for it, any other text all of them;
// "World" first, then the other groups, then the countries, each by name.
void GetCountriesInternal(VeltaQuery& query, TCountries& Countries, const std::string& Environment);
void GetCountryInternal(VeltaQuery& query, const std::string& Name, TCountry& Country);
// Table[age][nuclide] of ingestion (or inhalation) coefficients [Sv/Bq]; a value not held is -1, with
// one warning for that age and nuclide. Always True.
bool GetDoseCoefficientTableInternal(VeltaQuery& query, const TStringArray& Ages, bool IsIngestion,
                                     const TStringArray& Nuclides, TTwoDimDoubleArray& Table);
// Risk factors [1/Sv]: the row "All" and the other row.
bool GetRiskFactorsInternal(VeltaQuery& query, double& Other, double& All);
bool GetDefaultOutputTimesInternal(VeltaQuery& query, TDoubleArray& Times);  // [y], ascending

}  // namespace velta::db
