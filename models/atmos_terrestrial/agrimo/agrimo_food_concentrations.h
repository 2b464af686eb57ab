// Concentrations in foods from the results of one food-chain solver run (one plant model, or the pasture
// with one animal, for one chain of one or two members). Results are indexed
// [kind][member][position][time]: kind 0 the inventory of an output compartment at a report time
// [Bq/m2 per unit deposition rate], kind 1 its time integral; position p is the p-th entry (from 0) of the
// run's output-compartment list (for the pasture, compartment p + 1). Tables are [member][time]; entries
// a routine does not write are 0.
#pragma once

#include <string>

#include "arrays.h"

namespace velta::models {

inline constexpr double YEAR_END_DAY = 364.9;  // [d] the report time just before the year's end

// 1-based positions of the first time equal to the harvest day (I1) and to 364.9 (I2); 0 when absent.
struct HarvestIndexes {
  int I1 = 0;
  int I2 = 0;
};
HarvestIndexes FindHarvestIndexes(const TDoubleArray& Times, int HarvestDay);

// What the crop routines share.
struct CropInputs {
  int HarvestDay = 0;      // [d]
  double Keep = 1;         // fraction kept after preparation: 1 - PrepLoss
  double SoilDensity = 0;  // [g/cm3]
  double SoilDepth = 0;    // [cm]
  double Yield = 0;        // [kg/km2]
  bool IsVariable = false;
  int EvxTypeFlag = 0;
  bool WithSoil = true;  // also compute the soil under the crop
};

// The soil under a crop, from position 0 (the crop's soil compartment). I2 must be at least 1.
void SoilConcentrations(int N, int I2, const TDoubleArray& Times, const TFourDimDynArray& Results,
                        double SoilDensity, double SoilDepth, bool IsVariable, int EvxTypeFlag,
                        TTwoDimDoubleArray& Soil);

// The crop routines refuse (False, tables untouched) output times without the harvest day or 364.9.
bool GreenVegConcentrations(int N, const CropInputs& In, const TDoubleArray& Times,
                            const TFourDimDynArray& Results, TTwoDimDoubleArray& Food,
                            TTwoDimDoubleArray& Soil);
bool GrainConcentrations(int N, const CropInputs& In, const TDoubleArray& Times,
                         const TFourDimDynArray& Results, TTwoDimDoubleArray& Food, TTwoDimDoubleArray& Soil);
bool RootVegConcentrations(int N, const CropInputs& In, const TDoubleArray& Times,
                           const TFourDimDynArray& Results, TTwoDimDoubleArray& Food,
                           TTwoDimDoubleArray& Soil);
// Fruit sums the output compartments after the first; it first scales position 3 of both kinds by the
// keep fraction in Results itself.
bool FruitConcentrations(int N, const CropInputs& In, const TDoubleArray& Times,
                         const TIntArray& OutputCompartments, TFourDimDynArray& Results,
                         TTwoDimDoubleArray& Food, TTwoDimDoubleArray& Soil);

// Pasture grass: the inventories of compartments 6 to 10, 12 and 13 [Bq/m2], and per yield.
void PastureConcentrations(double PastureYield, int N, const TFourDimDynArray& Results,
                           TTwoDimDoubleArray& Totals, TTwoDimDoubleArray& Concentrations);

struct AnimalInputs {
  double CarcassForElement = 0;  // [kg] the fitted or transuranic carcass mass of the first member's element
  double GrazingDens = 0;        // [1/km2]
  double PastureYield = 0;
  double MassLiver = 0, MassCarcass = 0;  // [kg]
  double MilkProduction = 0;              // [l/d], cow only
  TDoubleArray Rate14To17, Rate21To17;    // per member [1/d], cow only
  std::string Nuclide;                    // the first member: its first two characters give the family
};

void CowProductConcentrations(const AnimalInputs& In, int N, const TFourDimDynArray& Results,
                              TTwoDimDoubleArray& Liver, TTwoDimDoubleArray& Meat, TTwoDimDoubleArray& Milk,
                              TTwoDimDoubleArray& PastureTotals, TTwoDimDoubleArray& PastureConc);
void SheepProductConcentrations(const AnimalInputs& In, int N, const TFourDimDynArray& Results,
                                TTwoDimDoubleArray& Meat, TTwoDimDoubleArray& Liver,
                                TTwoDimDoubleArray& PastureTotals, TTwoDimDoubleArray& PastureConc);

}  // namespace velta::models
