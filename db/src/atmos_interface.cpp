// Facades of the atmospheric dose assessment family.
#include "velta_db/atmos_interface.h"

#include "velta_db/atmos_queries.h"
#include "velta_db/facade_patterns.h"
#include "velta_db/nuclide_queries.h"
#include "velta_db/run_lists_queries.h"

namespace velta::db {
namespace {

// Names map to ids in the same order; the first name the lookup answers with -1 stops the pass,
// leaving ids partly filled, and returns false.
bool idsOf(const NuclideIdLookup& lookup, const TStringArray& names, TIntArray& ids) {
  ids.clear();
  for (const auto& name : names) {
    const int id = lookup(name);
    if (id == -1) return false;
    ids.push_back(id);
  }
  return true;
}

// The seven lists as nuclide ids, read with one statement; False when any name is not exactly one nuclide.
bool nuclideIds(VeltaQuery& query, const AtmosNuclideNames& names, AtmosNuclideIds& ids) {
  // && stops at the first list that fails, so the lists after it are not converted and keep what
  // they held.
  const NuclideIdLookup lookup(
      query, {&names.Discharged, &names.VirevDaughters, &names.VirevParents, &names.AgrimoDaughters,
              &names.AgrimoParents, &names.AerolDaughters, &names.AerolParents});
  return idsOf(lookup, names.Discharged, ids.Discharged) &&
         idsOf(lookup, names.VirevDaughters, ids.VirevDaughters) &&
         idsOf(lookup, names.VirevParents, ids.VirevParents) &&
         idsOf(lookup, names.AgrimoDaughters, ids.AgrimoDaughters) &&
         idsOf(lookup, names.AgrimoParents, ids.AgrimoParents) &&
         idsOf(lookup, names.AerolDaughters, ids.AerolDaughters) &&
         idsOf(lookup, names.AerolParents, ids.AerolParents);
}

}  // namespace

// The value GetFoodNameInternal returns is ignored: an unmatched code gives whatever it left in
// name, which starts empty, while "Error" is the value given to the facade in place of a result.
std::string GetFoodName(const std::string& FoodCode) {
  return readingFacade(std::string("Error"), [&](VeltaQuery& q) {
    std::string name;
    GetFoodNameInternal(q, FoodCode, name);
    return name;
  });
}

// The facade's fallback here is an empty string, the same value name starts with, so a caller
// cannot tell a failed read from an unknown name.
std::string GetFoodCode(const std::string& FoodName) {
  return readingFacade(std::string(), [&](VeltaQuery& q) {
    std::string code;
    GetFoodCodeInternal(q, FoodName, code);
    return code;
  });
}

// This and the following readers pass false to the facade and otherwise return exactly what their
// Internal function returns.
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

bool GetAtmosPathways(TStringArray& Names, TStringArray& Codes, TIntArray& IsExternal,
                      TIntArray& IsInhalation, TIntArray& IsIngestion, TTwoDimStringArray& RequiredModels) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetAtmosPathwaysInternal(q, Names, Codes, IsExternal, IsInhalation, IsIngestion, RequiredModels);
  });
}

bool GetVirevMetFiles(const std::string& SiteName, int VirevRunID, TMetFiles& Files) {
  return readingFacade(
      false, [&](VeltaQuery& q) { return GetVirevMetFilesInternal(q, SiteName, VirevRunID, Files); });
}

bool GetPopulationGrids(const std::string& SiteName, TIntArray& IDs, TStringArray& Names) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetPopulationGridsInternal(q, SiteName, IDs, Names); });
}

bool GetFoodDelays(bool Individual, TStringArray& Codes, TDoubleArray& Delays) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetFoodDelaysInternal(q, Individual, Codes, Delays); });
}

bool GetGridDistances(int RunID, TDoubleArray& Distances) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetGridDistancesInternal(q, RunID, Distances); });
}

bool GetCollectiveGrids(int PopGridID, CollectiveGrids& Grids) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetCollectiveGridsInternal(q, PopGridID, Grids); });
}

// The single-row stores go through readingFacade and report a refused statement as false;
// StoreAtmosFoodDelays, which writes one row per food, goes through transactionFacade instead.
bool StoreMetFile(int RunID, int MetID) {
  return readingFacade(false, [&](VeltaQuery& q) { return StoreMetFileInternal(q, RunID, MetID); });
}

bool StoreReleaseHeight(int RunID, int ReleaseHeight) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return StoreReleaseHeightInternal(q, RunID, ReleaseHeight); });
}

bool StorePopulationGrid(int RunID, int PopGridID) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return StorePopulationGridInternal(q, RunID, PopGridID); });
}

bool StoreAtmosFoodDelays(int RunID, bool Individual, const TStringArray& FoodCodes,
                          const TDoubleArray& Delays) {
  // Runs the two-pass store of StoreAtmosFoodDelaysInternal, whose failed inserts can throw,
  // inside transactionFacade.
  return transactionFacade(
      [&](VeltaQuery& q) { return StoreAtmosFoodDelaysInternal(q, RunID, Individual, FoodCodes, Delays); });
}

// Names are converted to ids before anything is written; if any name fails, the Internal store is
// never called. It takes the caller's query so it can run inside the caller's transaction, as
// StoreAtmosIndiDose does.
bool StoreNamedAtmosIndiDose(VeltaQuery& query, int RunID, const AtmosNuclideNames& Nuclides,
                             const AtmosIndiDoseRecord& Run) {
  AtmosNuclideIds ids;
  return nuclideIds(query, Nuclides, ids) && StoreAtmosIndiDoseInternal(query, RunID, ids, Run);
}

// Same as StoreNamedAtmosIndiDose, but for the variable-discharge store.
bool StoreNamedAtmosVarIndiDose(VeltaQuery& query, int RunID, const AtmosNuclideNames& Nuclides,
                                const AtmosIndiDoseRecord& Run) {
  AtmosNuclideIds ids;
  return nuclideIds(query, Nuclides, ids) && StoreAtmosVarIndiDoseInternal(query, RunID, ids, Run);
}

// Wraps the name conversion and the store in one transactionFacade call.
bool StoreAtmosIndiDose(int RunID, const AtmosNuclideNames& Nuclides, const AtmosIndiDoseRecord& Run) {
  return transactionFacade([&](VeltaQuery& q) { return StoreNamedAtmosIndiDose(q, RunID, Nuclides, Run); });
}

bool StoreAtmosVarIndiDose(int RunID, const AtmosNuclideNames& Nuclides, const AtmosIndiDoseRecord& Run) {
  return transactionFacade(
      [&](VeltaQuery& q) { return StoreNamedAtmosVarIndiDose(q, RunID, Nuclides, Run); });
}

// Collective counterpart of StoreNamedAtmosIndiDose: ids first, then the store, stopping at the
// first name that fails.
bool StoreNamedAtmosCollDose(VeltaQuery& query, int RunID, const AtmosNuclideNames& Nuclides,
                             const AtmosCollDoseRecord& Run) {
  AtmosNuclideIds ids;
  return nuclideIds(query, Nuclides, ids) && StoreAtmosCollDoseInternal(query, RunID, ids, Run);
}

bool StoreNamedAtmosVarCollDose(VeltaQuery& query, int RunID, const AtmosNuclideNames& Nuclides,
                                const AtmosCollDoseRecord& Run) {
  AtmosNuclideIds ids;
  return nuclideIds(query, Nuclides, ids) && StoreAtmosVarCollDoseInternal(query, RunID, ids, Run);
}

// Like StoreAtmosIndiDose, runs both steps in one transactionFacade call.
bool StoreAtmosCollDose(int RunID, const AtmosNuclideNames& Nuclides, const AtmosCollDoseRecord& Run) {
  return transactionFacade([&](VeltaQuery& q) { return StoreNamedAtmosCollDose(q, RunID, Nuclides, Run); });
}

bool StoreAtmosVarCollDose(int RunID, const AtmosNuclideNames& Nuclides, const AtmosCollDoseRecord& Run) {
  return transactionFacade(
      [&](VeltaQuery& q) { return StoreNamedAtmosVarCollDose(q, RunID, Nuclides, Run); });
}

// Read-only, so it goes through readingFacade; any output not reached before a failure keeps what
// it held.
bool ReadAtmosIndiInputs(int RunID, std::string& SiteName, TModelSummaries& Models, TChimneyStacks& Stacks,
                         int& MetID, std::string& MetDescription, TChimneyStacks& Receptors,
                         TAtmosHabitRecords& Habits, TDoubleArray& InhalationRates, TStringArray& FoodNames) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAtmosIndiInputsInternal(q, RunID, SiteName, Models, Stacks, MetID, MetDescription, Receptors,
                                       Habits, InhalationRates, FoodNames);
  });
}

bool ReadAtmosCollInputs(int RunID, std::string& SiteName, TModelSummaries& Models, int& MetID,
                         std::string& MetDescription, int& ReleaseHeight, std::string& PopulationGrid,
                         TDischarges& Discharges, THabitRecord& Occupancy) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAtmosCollInputsInternal(q, RunID, SiteName, Models, MetID, MetDescription, ReleaseHeight,
                                       PopulationGrid, Discharges, Occupancy);
  });
}

// Gives the stacks × years grid built by ReadAtmosVarDischargesInternal, or false when the run's
// years of discharge cannot be read.
bool ReadAtmosVarDischarges(int RunID, TVariableStackDischarges& Discharges) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return ReadAtmosVarDischargesInternal(q, RunID, Discharges); });
}

bool ReadAtmosFoodDelays(int RunID, bool Individual, TStringArray& FoodCodes, TDoubleArray& Delays) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAtmosFoodDelaysInternal(q, RunID, Individual, FoodCodes, Delays);
  });
}

bool ReadAtmosIndiDoseForViewer(int RunID, TStringArray& RowCaptions, TStringArray& ColCaptions,
                                int OutputTime, const std::string& AgeName, const std::string& ReceptorName,
                                const std::string& StackName, TTwoDimDoubleArray& Values,
                                const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAtmosIndiDoseForViewerInternal(q, RunID, RowCaptions, ColCaptions, OutputTime, AgeName,
                                              ReceptorName, StackName, Values, WorkFolder);
  });
}

bool ReadAtmosVarIndiDoseForViewer(int RunID, TStringArray& RowCaptions, TStringArray& ColCaptions,
                                   int OutputTime, const std::string& AgeName,
                                   const std::string& ReceptorName, const std::string& StackName,
                                   TTwoDimDoubleArray& Values, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAtmosVarIndiDoseForViewerInternal(q, RunID, RowCaptions, ColCaptions, OutputTime, AgeName,
                                                 ReceptorName, StackName, Values, WorkFolder);
  });
}

// ColLabels is first set to the run's pathways and then passed on for the dose reader to use and
// rewrite; if the pathways cannot be read, false comes back before any dose is read.
bool ReadAtmosCollDoseForViewer(int RunID, TStringArray& RowLabels, TStringArray& ColLabels,
                                int TruncationTime, double Band, TTwoDimDoubleArray& Values,
                                const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    TStringArray pathways;
    if (!GetRunPathwaysInternal(q, RunID, pathways)) return false;
    ColLabels = pathways;
    return ReadAtmosCollDoseForViewerInternal(q, RunID, RowLabels, ColLabels, TruncationTime, Band, Values,
                                              WorkFolder);
  });
}

// A plain read-only wrapper; its labels and values come entirely from
// ReadGlobalCirculationForViewerInternal.
bool ReadGlobalCirculationForViewer(int RunID, TStringArray& RowLabels, TStringArray& ColLabels,
                                    int TruncationTime, const std::string& Region,
                                    TTwoDimDoubleArray& Values) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadGlobalCirculationForViewerInternal(q, RunID, RowLabels, ColLabels, TruncationTime, Region,
                                                  Values);
  });
}

}  // namespace velta::db
