// Query routines of the atmospheric dose assessment family: reference data and grids, the stores of
// finished individual and collective assessments with their result texts, and the readers of stored
// assessments for re-opening and for the viewers. Each takes the shared query object and is called by
// the facade of the same name without "Internal" (atmos_interface.h). Database errors pass to the
// caller; the routines never begin or end a transaction, so a Save can run several of them in one.
#pragma once

#include <string>

#include "velta_db/atmos_dose_records.h"
#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// ---- Reference data --------------------------------------------------------------------------------

// The name of the food with that code; "Error" unless exactly one food has it.
void GetFoodNameInternal(VeltaQuery& query, const std::string& FoodCode, std::string& FoodName);
// The code of the first food of that name (trimmed); empty when there is none.
void GetFoodCodeInternal(VeltaQuery& query, const std::string& FoodName, std::string& FoodCode);
// The run's stack (receptor) names by number; False, names untouched, when there is none.
bool GetStackNamesInternal(VeltaQuery& query, int RunID, TStringArray& Names);
bool GetReceptorNamesInternal(VeltaQuery& query, int RunID, TStringArray& Names);
// Default occupancy [h/y], fraction indoors and the cloud-gamma, deposited-gamma, cloud-beta,
// deposited-beta and inhalation location factors; False, values untouched, without a row.
bool GetOccupancyDefaultsInternal(VeltaQuery& query, double& Occupancy, double& FractionIndoors, double& CG,
                                  double& DG, double& CldBeta, double& DepBeta, double& LocInh);
// The exposure pathways by id with the names of the model run types each needs, then "Ingestion"
// ("ING", needing "Virev model" and "Agrimo model"); models by their screen names. False, outputs untouched, when the table is empty.
bool GetAtmosPathwaysInternal(VeltaQuery& query, TStringArray& Names, TStringArray& Codes,
                              TIntArray& IsExternal, TIntArray& IsInhalation, TIntArray& IsIngestion,
                              TTwoDimStringArray& RequiredModels);
// The met data files of the plume run's meteorological scheme, by met_id. With a site name, only the
// files whose start angle is half a sector of the site's population grids (180 / sectors [degrees]);
// a site without grids or sectors filters nothing. Always True.
bool GetVirevMetFilesInternal(VeltaQuery& query, const std::string& SiteName, int VirevRunID, TMetFiles& Files);
// The population grids of the site that may be offered (placeholders left out). Always True.
bool GetPopulationGridsInternal(VeltaQuery& query, const std::string& SiteName, TIntArray& IDs,
                                TStringArray& Names);
// Food codes with their default delays [d] in fortran_order: every food for the individual
// assessment, the collective foods otherwise. Always True.
bool GetFoodDelaysInternal(VeltaQuery& query, bool Individual, TStringArray& Codes, TDoubleArray& Delays);
// The ring distances [m] of the population grid of a collective assessment, ascending. Always True.
bool GetGridDistancesInternal(VeltaQuery& query, int RunID, TDoubleArray& Distances);

// ---- Grids of a collective assessment --------------------------------------------------------------

// The population grid and the food-production grids of its site on the same sectors and rings. Rows
// whose sector or ring lies beyond the population grid's highest numbers have no cell and are passed
// over. False, grids untouched, when the population grid does not exist.
bool GetCollectiveGridsInternal(VeltaQuery& query, int PopGridID, CollectiveGrids& Grids);

}  // namespace velta::db
