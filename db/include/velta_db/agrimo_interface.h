// Facades of the food-chain model family (query routines in agrimo_queries.h). Not connected: False and
// the outputs untouched.
#pragma once

#include <string>

#include "velta_db/agrimo_queries.h"
#include "velta_types.h"

namespace velta::db {

// ---- Reference data --------------------------------------------------------------------------------
bool GetAgrimoDefaults(TAgrimoAnimalModels& Animals, TAgrimoPlantModels& Plants, TStringArray& Products);
bool GetPlantConcRatios(int ElementID, TDoubleArray& Ratios);
bool GetAnimalTransFactors(int ElementID, TDoubleArray& Factors);
bool GetPlantTransRate(int PlantID, int CompFrom, int CompTo, double& Immobile, double& SemiMobile,
                       double& Mobile);
bool GetAnimalModelRates(int ElementID, const std::string& Animal, TAnimalRC& Rates, bool& IsComputedModel);
bool CountAnimalModels(int ElementID1, int ElementID2, const std::string& Animal);

// ---- Readers of a stored run's inputs ---------------------------------------------------------------
bool ReadAgrimoAnimalsAndPlants(int RunID, TAgrimoAnimalModels& Animals, TAgrimoPlantModels& Plants);
bool ReadAgrimoConcRatios(int RunID, TStringArray& Plants, TStringArray& Elements, TDoubleArray& Ratios);
bool ReadAgrimoTransferFactors(int RunID, TStringArray& Products, TStringArray& Elements,
                               TDoubleArray& Factors);
bool ReadAgrimoElements(int RunID, TIntArray& ElementIDs, TStringArray& Names, TDoubleArray& BioHLMeat,
                        TDoubleArray& BioHLLiver, TStringArray& TranslocationTypes, TDoubleArray& FracInhIng);

// ---- Store and result readers -----------------------------------------------------------------------
// The stores in the one transaction, committed only when they succeed.
bool StoreAgrimoRun(int RunID, const AgrimoRunRecord& Run);
bool StoreVarAgrimoRun(int RunID, const AgrimoRunRecord& Run);
bool ReadAgrimoFoods(int RunID, TStringArray& Foods);
bool ReadAgrimoForViewer(int RunID, const std::string& Food, TStringArray& Rows, TIntArray& Times,
                         TTwoDimDoubleArray& Values, double& Deposition, const std::string& WorkFolder);
bool ReadVarAgrimoForViewer(int RunID, const std::string& Food, TStringArray& Rows, TIntArray& Times,
                            int& YearsDischarge, bool& IsIndividual, TDoubleArray& DischargeTimes,
                            TTwoDimDoubleArray& Values, double& Deposition, const std::string& WorkFolder);
bool ReadAgrimoForEvalor(int RunID, const TStringArray& Deposited, const TStringArray& Daughters,
                         TThreeDimDynArray& FoodConc, TThreeDimDynArray& DaughterFoodConc,
                         const TIntArray& Times, const TStringArray& FoodCodes,
                         const std::string& WorkFolder);
bool ReadVarAgrimoForEvalor(int RunID, const TStringArray& Deposited, const TStringArray& Daughters,
                            TThreeDimDynArray& FoodConc, TThreeDimDynArray& DaughterFoodConc,
                            int& YearsDischarge, TDoubleArray& DischargeTimes, const TInt64Array& Times,
                            const TStringArray& FoodCodes, const std::string& WorkFolder);
}  // namespace velta::db
