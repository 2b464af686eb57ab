// Query routines of the food-chain model family: its reference data (defaults, concentration ratios,
// transfer factors, plant translocation rates, animal compartment models) and the readers of a stored
// run's inputs. Each takes the shared query object and is called by the facade of the same name without
// "Internal" (agrimo_interface.h). Database errors pass to the caller; no routine writes.
#pragma once

#include <string>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// ---- Reference data --------------------------------------------------------------------------------

// The two default animals (ids 1 and 2) with their intake rates, every plant by plant_id with the one
// soil density, and the animal product names by product_id. Always True.
bool GetAgrimoDefaultsInternal(VeltaQuery& query, TAgrimoAnimalModels& Animals, TAgrimoPlantModels& Plants,
                               TStringArray& Products);
// Ratios indexed by plant_id - 1, sized to the largest plant_id, -1 where the element has no row.
// False when the element has no row at all.
bool GetPlantConcRatiosInternal(VeltaQuery& query, int ElementID, TDoubleArray& Ratios);
// Factors indexed by product_id - 1, as the ratios.
bool GetAnimalTransFactorsInternal(VeltaQuery& query, int ElementID, TDoubleArray& Factors);
// The immobile, semi-mobile and mobile translocation rates [1/d] of a plant between two compartments.
// False, outputs untouched, unless exactly three rows exist.
bool GetPlantTransRateInternal(VeltaQuery& query, int PlantID, int CompFrom, int CompTo, double& Immobile,
                               double& SemiMobile, double& Mobile);
// The stored rates of the animal's model for the element, and whether it is one of the parametric
// models 5 and 10 that the rate-constant step computes itself. True when a rate was read.
bool GetAnimalModelRatesInternal(VeltaQuery& query, int ElementID, const std::string& Animal,
                                 TAnimalRC& Rates, bool& IsComputedModel);
// True when the two elements are served by exactly one model of the animal.
bool CountAnimalModelsInternal(VeltaQuery& query, int ElementID1, int ElementID2, const std::string& Animal);

// ---- Readers of a stored run's inputs ---------------------------------------------------------------

// The run's animals (with reference intakes replaced by the run's own, where it holds exactly one) and
// plants, each by id. Always True.
bool ReadAgrimoAnimalsAndPlantsInternal(VeltaQuery& query, int RunID, TAgrimoAnimalModels& Animals,
                                        TAgrimoPlantModels& Plants);
// Parallel lists by plant_id, then element name. False (lists empty) when the run has no row.
bool ReadAgrimoConcRatiosInternal(VeltaQuery& query, int RunID, TStringArray& Plants, TStringArray& Elements,
                                  TDoubleArray& Ratios);
// Parallel lists by product_id, then element name.
bool ReadAgrimoTransferFactorsInternal(VeltaQuery& query, int RunID, TStringArray& Products,
                                       TStringArray& Elements, TDoubleArray& Factors);
// The run's element values by element name; empty columns read as 0 or an empty text.
bool ReadAgrimoElementsInternal(VeltaQuery& query, int RunID, TIntArray& ElementIDs, TStringArray& Names,
                                TDoubleArray& BioHLMeat, TDoubleArray& BioHLLiver,
                                TStringArray& TranslocationTypes, TDoubleArray& FracInhIng);

}  // namespace velta::db
