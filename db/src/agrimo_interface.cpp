// Facades of the food-chain model family.
#include "velta_db/agrimo_interface.h"

#include "velta_db/agrimo_queries.h"
#include "velta_db/facade_patterns.h"

namespace velta::db {

bool GetAgrimoDefaults(TAgrimoAnimalModels& Animals, TAgrimoPlantModels& Plants, TStringArray& Products) {
  return readingFacade(
      false, [&](VeltaQuery& q) { return GetAgrimoDefaultsInternal(q, Animals, Plants, Products); });
}

bool GetPlantConcRatios(int ElementID, TDoubleArray& Ratios) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetPlantConcRatiosInternal(q, ElementID, Ratios); });
}

bool GetAnimalTransFactors(int ElementID, TDoubleArray& Factors) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetAnimalTransFactorsInternal(q, ElementID, Factors); });
}

bool GetPlantTransRate(int PlantID, int CompFrom, int CompTo, double& Immobile, double& SemiMobile,
                       double& Mobile) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetPlantTransRateInternal(q, PlantID, CompFrom, CompTo, Immobile, SemiMobile, Mobile);
  });
}

bool GetAnimalModelRates(int ElementID, const std::string& Animal, TAnimalRC& Rates, bool& IsComputedModel) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetAnimalModelRatesInternal(q, ElementID, Animal, Rates, IsComputedModel);
  });
}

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

}  // namespace velta::db
