// Facades of the reference data.
#include "velta_db/reference_data.h"

#include "velta_db/facade_patterns.h"
#include "velta_db/reference_data_queries.h"

namespace velta::db {

bool GetAges(TStringArray& Ages) {
  return readingFacade(false, [&](VeltaQuery& query) { return GetAgesInternal(query, Ages); });
}

bool GetInhalationRates(TStringArray& Ages, TDoubleArray& Rates) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return GetInhalationRatesInternal(query, Ages, Rates); });
}

bool GetAtmosFoods(TStringArray& Foods) {
  return readingFacade(false, [&](VeltaQuery& query) { return GetFoodsInternal(query, "atmos", Foods); });
}

bool GetIngestionRates(const std::string& Environment, TStringArray& Ages, TStringArray& Foods,
                       TIngestionRates& Rates) {
  return readingFacade(false, [&](VeltaQuery& query) {
    return GetIngestionRatesInternal(query, Environment, Ages, Foods, Rates);
  });
}

bool GetCountries(TCountries& Countries, const std::string& Environment) {
  return readingFacade(false, [&](VeltaQuery& query) {
    GetCountriesInternal(query, Countries, Environment);
    return true;
  });
}

bool GetIngestionDoseCoefficients(const TStringArray& Ages, const TStringArray& Nuclides,
                                  TTwoDimDoubleArray& Table) {
  return readingFacade(false, [&](VeltaQuery& query) {
    return GetDoseCoefficientTableInternal(query, Ages, true, Nuclides, Table);
  });
}

bool GetInhalationDoseCoefficients(const TStringArray& Ages, const TStringArray& Nuclides,
                                   TTwoDimDoubleArray& Table) {
  return readingFacade(false, [&](VeltaQuery& query) {
    return GetDoseCoefficientTableInternal(query, Ages, false, Nuclides, Table);
  });
}

bool GetRiskFactors(double& Other, double& All) {
  return readingFacade(false, [&](VeltaQuery& query) { return GetRiskFactorsInternal(query, Other, All); });
}

bool GetDefaultOutputTimes(TDoubleArray& Times) {
  return readingFacade(false, [&](VeltaQuery& query) { return GetDefaultOutputTimesInternal(query, Times); });
}

}  // namespace velta::db
