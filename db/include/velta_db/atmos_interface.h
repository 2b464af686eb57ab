// Facades of the atmospheric dose assessment family (query routines in atmos_queries.h). Not
// connected: False, an empty result, or "Error" for GetFoodName. Readers begin no transaction.
#pragma once

#include <string>

#include "velta_db/atmos_dose_records.h"
#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// ---- Reference data --------------------------------------------------------------------------------
std::string GetFoodName(const std::string& FoodCode);
std::string GetFoodCode(const std::string& FoodName);
bool GetStackNames(int RunID, TStringArray& Names);
bool GetReceptorNames(int RunID, TStringArray& Names);
bool GetOccupancyDefaults(double& Occupancy, double& FractionIndoors, double& CG, double& DG, double& CldBeta,
                          double& DepBeta, double& LocInh);
bool GetAtmosPathways(TStringArray& Names, TStringArray& Codes, TIntArray& IsExternal,
                      TIntArray& IsInhalation, TIntArray& IsIngestion, TTwoDimStringArray& RequiredModels);
bool GetVirevMetFiles(const std::string& SiteName, int VirevRunID, TMetFiles& Files);
bool GetPopulationGrids(const std::string& SiteName, TIntArray& IDs, TStringArray& Names);
bool GetFoodDelays(bool Individual, TStringArray& Codes, TDoubleArray& Delays);
bool GetGridDistances(int RunID, TDoubleArray& Distances);

// ---- Grids of a collective assessment --------------------------------------------------------------
bool GetCollectiveGrids(int PopGridID, CollectiveGrids& Grids);

// ---- Stores of a Save ------------------------------------------------------------------------------
// The small stores commit each statement by itself; the food delays and the dose stores run in the one
// transaction and leave nothing when they fail. A Save that wants all of it or nothing runs the
// query routines (atmos_queries.h) and StoreNamedAtmos… inside CreateRunAndStore (catalogue.h).
bool StoreMetFile(int RunID, int MetID);
bool StoreReleaseHeight(int RunID, int ReleaseHeight);
bool StorePopulationGrid(int RunID, int PopGridID);
bool StoreAtmosFoodDelays(int RunID, bool Individual, const TStringArray& FoodCodes,
                          const TDoubleArray& Delays);

// Turns the nuclide names into ids and stores the individual assessment on the given query object,
// inside the caller's transaction. False without writing when a name is unknown.
bool StoreNamedAtmosIndiDose(VeltaQuery& query, int RunID, const AtmosNuclideNames& Nuclides,
                             const AtmosIndiDoseRecord& Run);
bool StoreNamedAtmosVarIndiDose(VeltaQuery& query, int RunID, const AtmosNuclideNames& Nuclides,
                                const AtmosIndiDoseRecord& Run);
bool StoreAtmosIndiDose(int RunID, const AtmosNuclideNames& Nuclides, const AtmosIndiDoseRecord& Run);
bool StoreAtmosVarIndiDose(int RunID, const AtmosNuclideNames& Nuclides, const AtmosIndiDoseRecord& Run);

bool StoreNamedAtmosCollDose(VeltaQuery& query, int RunID, const AtmosNuclideNames& Nuclides,
                             const AtmosCollDoseRecord& Run);
bool StoreNamedAtmosVarCollDose(VeltaQuery& query, int RunID, const AtmosNuclideNames& Nuclides,
                                const AtmosCollDoseRecord& Run);
bool StoreAtmosCollDose(int RunID, const AtmosNuclideNames& Nuclides, const AtmosCollDoseRecord& Run);
bool StoreAtmosVarCollDose(int RunID, const AtmosNuclideNames& Nuclides, const AtmosCollDoseRecord& Run);

// ---- Inputs of stored assessments -------------------------------------------------------------------
bool ReadAtmosIndiInputs(int RunID, std::string& SiteName, TModelSummaries& Models, TChimneyStacks& Stacks,
                         int& MetID, std::string& MetDescription, TChimneyStacks& Receptors,
                         TAtmosHabitRecords& Habits, TDoubleArray& InhalationRates, TStringArray& FoodNames);
bool ReadAtmosCollInputs(int RunID, std::string& SiteName, TModelSummaries& Models, int& MetID,
                         std::string& MetDescription, int& ReleaseHeight, std::string& PopulationGrid,
                         TDischarges& Discharges, THabitRecord& Occupancy);
bool ReadAtmosVarDischarges(int RunID, TVariableStackDischarges& Discharges);
bool ReadAtmosFoodDelays(int RunID, bool Individual, TStringArray& FoodCodes, TDoubleArray& Delays);

// ---- Results for the viewer --------------------------------------------------------------------------
bool ReadAtmosIndiDoseForViewer(int RunID, TStringArray& RowCaptions, TStringArray& ColCaptions,
                                int OutputTime, const std::string& AgeName, const std::string& ReceptorName,
                                const std::string& StackName, TTwoDimDoubleArray& Values,
                                const std::string& WorkFolder);
bool ReadAtmosVarIndiDoseForViewer(int RunID, TStringArray& RowCaptions, TStringArray& ColCaptions,
                                   int OutputTime, const std::string& AgeName,
                                   const std::string& ReceptorName, const std::string& StackName,
                                   TTwoDimDoubleArray& Values, const std::string& WorkFolder);

// The column labels are the run's pathway names (GetRunPathways) followed by its foods and "Total".
bool ReadAtmosCollDoseForViewer(int RunID, TStringArray& RowLabels, TStringArray& ColLabels,
                                int TruncationTime, double Band, TTwoDimDoubleArray& Values,
                                const std::string& WorkFolder);
bool ReadGlobalCirculationForViewer(int RunID, TStringArray& RowLabels, TStringArray& ColLabels,
                                    int TruncationTime, const std::string& Region,
                                    TTwoDimDoubleArray& Values);

}  // namespace velta::db
