// What the atmospheric dose assessments hand to the database layer and get back from it: the grids of
// a collective assessment, the nuclide lists of an assessment and the finished individual and
// collective assessments to store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "velta_types.h"

namespace velta::db {

// The population grid of a collective assessment with the food-production grids of its site laid out
// on the same sectors and rings. S sectors, D rings, G production grids (in the foods' fortran_order);
// arrays from 0, so sector s and ring r of the tables sit at [s - 1][r - 1].
struct CollectiveGrids {
  TIntArray FirstPopulatedRing, LastPopulatedRing;        // [S]; 1 for a sector without people
  TTwoDimDoubleArray Populations;                         // [S][D]
  TTwoDimIntArray FirstProducingRing, LastProducingRing;  // [S][G]; 1 where nothing is produced
  TThreeDimDynArray ProductionAmounts;                    // [S][D][G] (kg/y)
  TStringArray FoodCodes;                                 // [G]
  TDoubleArray RingDistances;                             // [m], ascending
};

// The seven nuclide lists of an assessment: the discharged nuclides (heads of the decay chains), the
// daughters that come through the plume model, the food-chain model and the resuspension model, each
// with the discharged nuclide it descends from at the same position. The resuspension lists equal the
// food-chain lists. Names in the facades, nuclide_id values in the query routines.
template <typename T>
struct AtmosNuclideLists {
  std::vector<T> Discharged;
  std::vector<T> VirevDaughters, VirevParents;
  std::vector<T> AgrimoDaughters, AgrimoParents;
  std::vector<T> AerolDaughters, AerolParents;
};
using AtmosNuclideNames = AtmosNuclideLists<std::string>;
using AtmosNuclideIds = AtmosNuclideLists<std::int32_t>;

// A finished individual dose assessment. Doses in [uSv], indexed [stack slot][age][nuclide][column]
// [output time][receptor], stack slot 0 the sum over all stacks, a column one of the pathways followed
// by the foods; Doses_F has only food columns and Doses_R is [stack slot][age][daughter][time][receptor].
struct AtmosIndiDoseRecord {
  std::string SiteName;
  TIntArray OutputTimes;  // [y]
  TStringArray ReceptorNames, StackNames;
  TStringArray AgeGroups;                            // age.age names
  TStringArray Foods;                                // atmos_food.name of every food eaten somewhere
  TStringArray Pathways;                             // atmos_pathway.pathway names other than ingestion
  TDoubleArray ReceptorDistances, ReceptorBearings;  // [m], [degrees]
  TDoubleArray StackDistances, StackBearings, StackHeights;  // [m], [degrees], [m]
  TDoubleArray InhalationRates;                              // per age group [m3/y]
  // Habits [receptor][age]; a negative occupancy means the pair is not considered.
  TTwoDimDoubleArray Occupancy;  // [h/y]
  TTwoDimDoubleArray TimeIndoors, CG, DG, CldBeta, DepBeta, LocInh;
  TThreeDimDynArray IngestionRates, LocalFractions;  // [food][receptor][age]; 0 where not eaten
  // The nuclides of each stack [entry][stack]: the constant form lists each stack's own nuclides and
  // then empty names; the variable form lists every discharged nuclide for every stack.
  TTwoDimStringArray StackNuclides;
  TTwoDimDoubleArray StackRates;  // constant form: [entry][stack] [Bq/y]
  // Variable form: [discharged nuclide][stack][year], the name empty where there is no discharge.
  TThreeDimDynArray YearlyRates;  // [Bq/y]
  TThreeDimStringArray YearlyNuclides;
  int YearsOfDischarge = 0;
  TSixDimDynArray Doses, Doses_P, Doses_F;
  TFiveDimDynArray Doses_R;
};

// A finished collective dose assessment. Doses in [manSv], indexed [nuclide][column][band][time]: six
// pathway columns in collective_order, then one per food; the food-chain daughters have food columns
// only, the resuspension daughters are [daughter][band][time].
struct AtmosCollDoseRecord {
  TFourDimDynArray TotalDoses, FirstDaughterDoses, AgrimoDoses;
  TThreeDimDynArray AerolDoses;
  TIntArray TruncationTimes;  // [y]
  TDoubleArray Bands;         // ring distances [m], ascending
  TStringArray FoodCodes;     // atmos_food.food_code of the assessment's foods
  THabitRecord Occupancy;     // of the collective receptor
  // Variable form: [discharged nuclide][stack][year] (one stack), names empty where nothing discharged.
  TThreeDimDynArray YearlyRates;  // [Bq/y]
  TThreeDimStringArray YearlyNuclides;
  int YearsOfDischarge = 0;
};

// The number of pathway columns of a collective assessment's dose arrays.
inline constexpr int COLLECTIVE_PATHWAYS = 6;

}  // namespace velta::db
