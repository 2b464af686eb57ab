// Facades of the food-chain model family.
#include "velta_db/agrimo_interface.h"

#include "velta_db/agrimo_queries.h"
#include "velta_db/facade_patterns.h"

namespace velta::db {

// Passes GetAgrimoDefaultsInternal through readingFacade with false and returns the facade's
// result. That call fills Animals with the rows of animal ids 1 and 2 and their Soil, Pasture and
// Air intakes, Products with every product name, and Plants with every plant.
bool GetAgrimoDefaults(TAgrimoAnimalModels& Animals, TAgrimoPlantModels& Plants, TStringArray& Products) {
  return readingFacade(
      false, [&](VeltaQuery& q) { return GetAgrimoDefaultsInternal(q, Animals, Plants, Products); });
}

// Ratios comes back indexed by plant id - 1 and sized to the largest plant_id, with -1 where the
// element has no ratio. The internal result is false when no plant has one.
bool GetPlantConcRatios(int ElementID, TDoubleArray& Ratios) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetPlantConcRatiosInternal(q, ElementID, Ratios); });
}

// Like GetPlantConcRatios, but indexed by product id - 1 and sized to the largest product_id.
bool GetAnimalTransFactors(int ElementID, TDoubleArray& Factors) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetAnimalTransFactorsInternal(q, ElementID, Factors); });
}

// The internal call gives true only when exactly three translocation rows exist for the plant and
// the compartment pair. Each output is set from the row whose type starts with i, s or m.
bool GetPlantTransRate(int PlantID, int CompFrom, int CompTo, double& Immobile, double& SemiMobile,
                       double& Mobile) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetPlantTransRateInternal(q, PlantID, CompFrom, CompTo, Immobile, SemiMobile, Mobile);
  });
}

// The internal call throws DbError when the element and animal name match more than one model. It
// sets IsComputedModel only for model ids 5 and 10.
bool GetAnimalModelRates(int ElementID, const std::string& Animal, TAnimalRC& Rates, bool& IsComputedModel) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetAnimalModelRatesInternal(q, ElementID, Animal, Rates, IsComputedModel);
  });
}

// True only when the two elements together match exactly one distinct model of the named animal.
bool CountAnimalModels(int ElementID1, int ElementID2, const std::string& Animal) {
  return readingFacade(
      false, [&](VeltaQuery& q) { return CountAnimalModelsInternal(q, ElementID1, ElementID2, Animal); });
}

bool ReadAgrimoAnimalsAndPlants(int RunID, TAgrimoAnimalModels& Animals, TAgrimoPlantModels& Plants) {
  return readingFacade(
      false, [&](VeltaQuery& q) { return ReadAgrimoAnimalsAndPlantsInternal(q, RunID, Animals, Plants); });
}

bool ReadAgrimoConcRatios(int RunID, TStringArray& Plants, TStringArray& Elements, TDoubleArray& Ratios) {
  return readingFacade(
      false, [&](VeltaQuery& q) { return ReadAgrimoConcRatiosInternal(q, RunID, Plants, Elements, Ratios); });
}

bool ReadAgrimoTransferFactors(int RunID, TStringArray& Products, TStringArray& Elements,
                               TDoubleArray& Factors) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAgrimoTransferFactorsInternal(q, RunID, Products, Elements, Factors);
  });
}

bool ReadAgrimoElements(int RunID, TIntArray& ElementIDs, TStringArray& Names, TDoubleArray& BioHLMeat,
                        TDoubleArray& BioHLLiver, TStringArray& TranslocationTypes,
                        TDoubleArray& FracInhIng) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAgrimoElementsInternal(q, RunID, ElementIDs, Names, BioHLMeat, BioHLLiver, TranslocationTypes,
                                      FracInhIng);
  });
}

// The two store calls are the only ones here that go through transactionFacade; every other call
// uses readingFacade with false.
bool StoreAgrimoRun(int RunID, const AgrimoRunRecord& Run) {
  return transactionFacade([&](VeltaQuery& q) { return StoreAgrimoRunInternal(q, RunID, Run); });
}

bool StoreVarAgrimoRun(int RunID, const AgrimoRunRecord& Run) {
  return transactionFacade([&](VeltaQuery& q) { return StoreVarAgrimoRunInternal(q, RunID, Run); });
}

// Foods lists the run's animal products, then "Pasture (animal)" for each animal, then each plant
// other than Pasture followed by its "Soil (plant)". These are the names the viewer calls take as
// Food.
bool ReadAgrimoFoods(int RunID, TStringArray& Foods) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadAgrimoFoodsInternal(q, RunID, Foods); });
}

// Values comes back as [time][row], with the chain members' series scaled by the run's deposition.
// The result is false when the output cannot be extracted or read, when the food is not in it, or
// when the run has other than one agrimo_amt row.
bool ReadAgrimoForViewer(int RunID, const std::string& Food, TStringArray& Rows, TIntArray& Times,
                         TTwoDimDoubleArray& Values, double& Deposition, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAgrimoForViewerInternal(q, RunID, Food, Rows, Times, Values, Deposition, WorkFolder);
  });
}

// Same as ReadAgrimoForViewer, except that the columns are the discharge times. IsIndividual is
// true when the run's evx_type_flag is 1.
bool ReadVarAgrimoForViewer(int RunID, const std::string& Food, TStringArray& Rows, TIntArray& Times,
                            int& YearsDischarge, bool& IsIndividual, TDoubleArray& DischargeTimes,
                            TTwoDimDoubleArray& Values, double& Deposition, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadVarAgrimoForViewerInternal(q, RunID, Food, Rows, Times, YearsDischarge, IsIndividual,
                                          DischargeTimes, Values, Deposition, WorkFolder);
  });
}

// Both outputs come back as [food code][time][nuclide]. A requested time missing from the run, or
// a deposited nuclide found in no chain and no other-nuclide list, shows a message and gives
// false.
bool ReadAgrimoForEvalor(int RunID, const TStringArray& Deposited, const TStringArray& Daughters,
                         TThreeDimDynArray& FoodConc, TThreeDimDynArray& DaughterFoodConc,
                         const TIntArray& Times, const TStringArray& FoodCodes,
                         const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAgrimoForEvalorInternal(q, RunID, Deposited, Daughters, FoodConc, DaughterFoodConc, Times,
                                       FoodCodes, WorkFolder);
  });
}

// Each entry of Times, a whole year, is matched to the first discharge time that rounds to it
// after division by 365. A failed extraction or a failed read shows its own message.
bool ReadVarAgrimoForEvalor(int RunID, const TStringArray& Deposited, const TStringArray& Daughters,
                            TThreeDimDynArray& FoodConc, TThreeDimDynArray& DaughterFoodConc,
                            int& YearsDischarge, TDoubleArray& DischargeTimes, const TInt64Array& Times,
                            const TStringArray& FoodCodes, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadVarAgrimoForEvalorInternal(q, RunID, Deposited, Daughters, FoodConc, DaughterFoodConc,
                                          YearsDischarge, DischargeTimes, Times, FoodCodes, WorkFolder);
  });
}

}  // namespace velta::db
