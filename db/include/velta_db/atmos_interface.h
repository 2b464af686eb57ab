// Facades of the atmospheric dose assessment family (query routines in atmos_queries.h). Not
// connected: False, an empty result, or "Error" for GetFoodName. Readers begin no transaction.
#pragma once

#include <string>

#include "velta_db/atmos_dose_records.h"
#include "velta_types.h"

namespace velta::db {

// ---- Reference data --------------------------------------------------------------------------------
std::string GetFoodName(const std::string& FoodCode);
std::string GetFoodCode(const std::string& FoodName);
bool GetStackNames(int RunID, TStringArray& Names);
bool GetReceptorNames(int RunID, TStringArray& Names);
bool GetOccupancyDefaults(double& Occupancy, double& FractionIndoors, double& CG, double& DG, double& CldBeta,
                          double& DepBeta, double& LocInh);
bool GetAtmosPathways(TStringArray& Names, TStringArray& Codes, TIntArray& IsExternal, TIntArray& IsInhalation,
                      TIntArray& IsIngestion, TTwoDimStringArray& RequiredModels);
bool GetVirevMetFiles(const std::string& SiteName, int VirevRunID, TMetFiles& Files);
bool GetPopulationGrids(const std::string& SiteName, TIntArray& IDs, TStringArray& Names);
bool GetFoodDelays(bool Individual, TStringArray& Codes, TDoubleArray& Delays);
bool GetGridDistances(int RunID, TDoubleArray& Distances);

// ---- Grids of a collective assessment --------------------------------------------------------------
bool GetCollectiveGrids(int PopGridID, CollectiveGrids& Grids);

}  // namespace velta::db
