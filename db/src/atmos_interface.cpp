// Facades of the atmospheric dose assessment family.
#include "velta_db/atmos_interface.h"

#include "velta_db/atmos_queries.h"
#include "velta_db/facade_patterns.h"

namespace velta::db {

std::string GetFoodName(const std::string& FoodCode) {
  return readingFacade(std::string("Error"), [&](VeltaQuery& q) {
    std::string name;
    GetFoodNameInternal(q, FoodCode, name);
    return name;
  });
}

std::string GetFoodCode(const std::string& FoodName) {
  return readingFacade(std::string(), [&](VeltaQuery& q) {
    std::string code;
    GetFoodCodeInternal(q, FoodName, code);
    return code;
  });
}

bool GetStackNames(int RunID, TStringArray& Names) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetStackNamesInternal(q, RunID, Names); });
}

bool GetReceptorNames(int RunID, TStringArray& Names) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetReceptorNamesInternal(q, RunID, Names); });
}

bool GetOccupancyDefaults(double& Occupancy, double& FractionIndoors, double& CG, double& DG, double& CldBeta,
                          double& DepBeta, double& LocInh) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetOccupancyDefaultsInternal(q, Occupancy, FractionIndoors, CG, DG, CldBeta, DepBeta, LocInh);
  });
}

bool GetAtmosPathways(TStringArray& Names, TStringArray& Codes, TIntArray& IsExternal, TIntArray& IsInhalation,
                      TIntArray& IsIngestion, TTwoDimStringArray& RequiredModels) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetAtmosPathwaysInternal(q, Names, Codes, IsExternal, IsInhalation, IsIngestion, RequiredModels);
  });
}

bool GetVirevMetFiles(const std::string& SiteName, int VirevRunID, TMetFiles& Files) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetVirevMetFilesInternal(q, SiteName, VirevRunID, Files); });
}

bool GetPopulationGrids(const std::string& SiteName, TIntArray& IDs, TStringArray& Names) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetPopulationGridsInternal(q, SiteName, IDs, Names); });
}

bool GetFoodDelays(bool Individual, TStringArray& Codes, TDoubleArray& Delays) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetFoodDelaysInternal(q, Individual, Codes, Delays); });
}

bool GetGridDistances(int RunID, TDoubleArray& Distances) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetGridDistancesInternal(q, RunID, Distances); });
}

bool GetCollectiveGrids(int PopGridID, CollectiveGrids& Grids) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetCollectiveGridsInternal(q, PopGridID, Grids); });
}

}  // namespace velta::db
