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

// ---- Store of a finished run and its result text ----------------------------------------------------

// What a finished food-chain run stores. Element-indexed arrays follow ElementIDs; results are
// [food][chain][member 0..3][result time], per unit deposition rate, an empty series for a member without
// results; chains hold the nuclide_id of the discharged nuclide, deposited daughters 1 and 2 and the slow
// daughter (-1 when absent).
struct AgrimoRunRecord {
  TAgrimoPlantModels Plants;    // only the used ones are stored
  TAgrimoAnimalModels Animals;  // only the used ones are stored
  TDoubleArray OutputTimes;     // [y]
  TIntArray ElementIDs;
  TIntArray ElementMobility;              // 0 immobile, 1 semi-mobile, 2 mobile, -1 none
  TTwoDimDoubleArray ConcRatios;          // [element][plant model]
  TTwoDimDoubleArray AnimalTransFactors;  // [element][animal product]
  TTwoDimDoubleArray ElementParameters;   // [element][bio_hl_meat, bio_hl_liver, fraction_inh_ing]
  TStringArray AnimalProducts;            // names, in the order of the transfer-factor columns
  double Deposition = 1.0;                // [Bq/m2/s]
  TFourDimDynArray Results;
  TStringArray Foods;
  TTwoDimDoubleArray ResultTimes;  // [food][result time] [d]
  TTwoDimIntArray Chains;          // [chain][4]
  TStringArray OtherNuclides;      // specific-activity nuclides
  TTwoDimDoubleArray OtherRatios;  // [other nuclide][food] [(Bq/kg)/(Bq/m3)]
  // Variable form only.
  int EvxTypeFlag = 0;
  int YearsDischarge = 1;
  TDoubleArray DischargeTimes;  // [d]
};

// The result text of a run (lines ending in CR LF, reals in the general form of 15 digits). A member of
// a chain that has no series for a food is written as one -1 per time, which the readers give back as an
// empty series. Throws std::invalid_argument when the record's shapes do not fit.
std::string AgrimoResultText(int RunID, const AgrimoRunRecord& Run, bool Variable);

// Stores a finished run whose amt and agrimo_amt rows exist: plants, animals and their intakes, output
// times, elements, transfer factors, concentration ratios, nuclides, the run row and the result text.
// False at the first statement that does not write its one row, at a negative transfer factor or
// concentration ratio, or at an unknown other nuclide; the caller's transaction then rolls back.
bool StoreAgrimoRunInternal(VeltaQuery& query, int RunID, const AgrimoRunRecord& Run);
bool StoreVarAgrimoRunInternal(VeltaQuery& query, int RunID, const AgrimoRunRecord& Run);

// What a result text holds.
struct AgrimoResultContent {
  TTwoDimIntArray Chains;
  TStringArray OtherNuclides;
  TIntArray OutputTimes;                              // whole years: each time read rounded up
  int YearsDischarge = 0;                             // variable form
  TDoubleArray DischargeTimes, SecondDischargeTimes;  // variable form [d]
  TStringArray Foods;
  TFourDimDynArray Results;   // [food][chain][member][time]
  TTwoDimDoubleArray Ratios;  // [food][other nuclide]
};

// Reads a result text file and deletes it, however the read ends. A text of another run or a damaged
// text (cut short, something else where a number is due, counts that ask for more values than it holds,
// values after its last) raises DamagedResultText.
bool ReadAgrimoResultFile(const std::string& File, int RunID, AgrimoResultContent& Content);
bool ReadVarAgrimoResultFile(const std::string& File, int RunID, AgrimoResultContent& Content);

// ---- Readers of a stored run's results -------------------------------------------------------------

// The foods as the user picks them: the products of the run's animals, "Pasture (<animal>)" per animal,
// then each plant other than pasture and "Soil (<plant>)". Always True.
bool ReadAgrimoFoodsInternal(VeltaQuery& query, int RunID, TStringArray& Foods);
// The viewer's table of one food (a list entry of ReadAgrimoFoods): row names, values [time][row]
// scaled by the deposition rate, the run's output times and its deposition rate. False when the text is
// not the run's or the food is not in it.
bool ReadAgrimoForViewerInternal(VeltaQuery& query, int RunID, const std::string& Food, TStringArray& Rows,
                                 TIntArray& Times, TTwoDimDoubleArray& Values, double& Deposition,
                                 const std::string& WorkFolder);
bool ReadVarAgrimoForViewerInternal(VeltaQuery& query, int RunID, const std::string& Food, TStringArray& Rows,
                                    TIntArray& Times, int& YearsDischarge, bool& IsIndividual,
                                    TDoubleArray& DischargeTimes, TTwoDimDoubleArray& Values,
                                    double& Deposition, const std::string& WorkFolder);
// Food concentrations per unit deposition [food code][time][nuclide] for an assessment's deposited
// nuclides and food-chain daughters. False, with a message naming it, when a requested food, time or
// nuclide is not in the run.
bool ReadAgrimoForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Deposited,
                                 const TStringArray& Daughters, TThreeDimDynArray& FoodConc,
                                 TThreeDimDynArray& DaughterFoodConc, const TIntArray& Times,
                                 const TStringArray& FoodCodes, const std::string& WorkFolder);
bool ReadVarAgrimoForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Deposited,
                                    const TStringArray& Daughters, TThreeDimDynArray& FoodConc,
                                    TThreeDimDynArray& DaughterFoodConc, int& YearsDischarge,
                                    TDoubleArray& DischargeTimes, const TInt64Array& Times,
                                    const TStringArray& FoodCodes, const std::string& WorkFolder);

}  // namespace velta::db
