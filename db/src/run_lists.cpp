// Facades of a run's shared lists.
#include "velta_db/run_lists.h"

#include "velta_db/facade_patterns.h"
#include "velta_db/run_lists_queries.h"

namespace velta::db {

bool StoreRunDischarges(int AmtID, const TStringArray& Nuclides, const TDoubleArray& Rates) {
  if (!IsConnected()) return false;
  return transactionFacade(
      [&](VeltaQuery& query) { return StoreRunDischargesInternal(query, AmtID, Nuclides, Rates); });
}

bool GetRunDischarges(int AmtID, TStringArray& Names, TDoubleArray& Rates, TIntArray& NumDaughters) {
  return readingFacade(false, [&](VeltaQuery& query) {
    GetRunDischargesInternal(query, AmtID, Names, Rates, NumDaughters);
    return true;
  });
}

TStringArray GetDischargedNuclides(int AmtID) {
  return readingFacade(TStringArray(),
                       [&](VeltaQuery& query) { return GetDischargedNuclidesInternal(query, AmtID); });
}

bool StoreOutputTimes(const TIntArray& Times, int AmtID) {
  return transactionFacade([&](VeltaQuery& query) { return StoreOutputTimesInternal(query, Times, AmtID); });
}

bool GetRunOutputTimes(TIntArray& Times, int AmtID) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return GetRunOutputTimesInternal(query, Times, AmtID); });
}

bool ReadRunOutputTimes(int AmtID, TIntArray& Times) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return ReadRunOutputTimesInternal(query, AmtID, Times); });
}

bool StoreRunCountries(const TStringArray& Countries, int AmtID) {
  return transactionFacade(
      [&](VeltaQuery& query) { return StoreRunCountriesInternal(query, Countries, AmtID); });
}

bool GetRunCountries(int AmtID, TStringArray& Countries) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return GetRunCountriesInternal(query, AmtID, Countries); });
}

bool GetRunFoods(int AmtID, TStringArray& Foods) {
  return readingFacade(false, [&](VeltaQuery& query) { return GetRunFoodsInternal(query, AmtID, Foods); });
}

bool GetRunAges(TStringArray& Ages, int AmtID) {
  return readingFacade(false, [&](VeltaQuery& query) { return GetRunAgesInternal(query, Ages, AmtID); });
}

bool GetRunPathways(int AmtID, TStringArray& Pathways) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return GetRunPathwaysInternal(query, AmtID, Pathways); });
}

bool GetRunSiteName(std::string& SiteName, int AmtID) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return GetRunSiteNameInternal(query, SiteName, AmtID); });
}

bool GetYearsOfDischarge(int AmtID, int& Years) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return GetYearsOfDischargeInternal(query, AmtID, Years); });
}

}  // namespace velta::db
