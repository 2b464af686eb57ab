// What the steps before the individual dose gather: discharges and nuclide values, receptor habits, the
// met data, the plume tables and the other supporting runs' results. Index letters give the element
// order: n discharged nuclide, s stack, a age group, r receptor, f food, t output time, i plume distance,
// c category, k sector, h release height.
#pragma once

#include "velta_types.h"

namespace velta::atmos {

struct TDischargeInfo {
  TStringArray DischargedNuclides;  // [n], the head of each nuclide's chain
  TStringArray VirevDaughters, VirevParents;
  TStringArray DepositedNuclides;
  TStringArray AgrimoDaughters, AgrimoParents;
  TStringArray AerolDaughters, AerolParents;
  TStringArray CloudNuclides;  // discharged nuclides, then plume daughters not already listed
  TTwoDimStringArray IndiDischargedNuclides;  // [j][s]: nuclide j of stack s's own list
  TTwoDimDoubleArray IndiDischarges;          // [j][s] [Bq/y]
  TTwoDimDoubleArray copyIndiDischarges;
  TIntArray Stack_Nuclide_Count;  // [s]
  TIntArray StackHeightIndicies;  // [s], from 1, into StackHeights
  TIntArray StackHeights;         // distinct release heights [m], in order of first appearance
  TDoubleArray Stack_Distances, Stack_Bearings;  // [s] [m], [degrees]
  TDoubleArray Discharges, copyDischarges;       // [n] collective: stack 0's rate of each nuclide [Bq/y]
  // Variable types: the yearly discharges [n][s][y] [Bq/y] with the name of the tab entry each came from
  // (empty where the tab holds none); the dose programs then run with unit discharges.
  TThreeDimStringArray VariIndDischargedNuclides;
  TThreeDimDynArray variIndiDischarges, copyVariIndiDischarges;
  int year_count = 0;
  TTwoDimDoubleArray DC_Inh, DC_Inh_Daughters, DC_Inh_Aerol;  // [a][n] [Sv/Bq]
  TTwoDimDoubleArray DC_Ing, DC_Ing_Virev, DC_Ing_Agrimo;     // [a][n] [Sv/Bq]
  TDoubleArray DepositedD_DecayRate, AgrimoD_DecayRate;
  TDoubleArray Cloud_Beta;  // per entry of CloudNuclides
  TDoubleArray MilkProdDep, MilkProdDau;
  TBoolArray Spec_Act_Nuc;     // [n]
  TTwoDimDoubleArray Dep_Beta;  // [t][deposited nuclide]
};

struct TReceptorInfo {
  TDoubleArray Receptor_Distances, Receptor_Bearings;  // [r]
  TDoubleArray InhalationRate;                         // [a] [m3/y]
  TDoubleArray Delay;                                  // [f] [days]
  TTwoDimDoubleArray Occupancy;                        // [a][r] [h/y]
  TTwoDimDoubleArray IndoorFrac, CloudLF, DepositedLF, CloudBetaLF, DepBetaLF, InhaleLF;  // [a][r]
  TThreeDimDynArray IngestionRate;  // [a][f][r], rate x local fraction
  TStringArray FoodPath;            // food codes [f]
  TStringArray NonFoodPath;         // pathway codes of the selected non-food pathways
};

struct TMetData {
  TTwoDimDoubleArray Met_Values;  // [c][k] frequency of each category in each sector
  double MetStartAngle = 0;       // [degrees]
};

struct TVirevData {
  // Per unit discharge [i][c][n][h] and [i][c][plume daughter][h].
  TFourDimDynArray AirConc_I, DepRate_I, ClGammaRate_I;
  TFourDimDynArray AirConcDau_I, DepRateDau_I, ClGammaRateDau_I;
  TDoubleArray Distances;  // [i] [m]
};

// Results of the deposited-gamma, resuspension and food-chain runs at the output times.
struct TSupportingResults {
  TTwoDimDoubleArray Terrad;     // [t][deposited nuclide]
  TTwoDimDoubleArray Aerol;      // [t][deposited nuclide]
  TTwoDimDoubleArray AerolDau;   // [t][resuspension daughter entry]
  TThreeDimDynArray FoodContam;  // [f][t][deposited nuclide]
  TThreeDimDynArray FoodContamDau;  // [f][t][food-chain daughter entry]
};

}  // namespace velta::atmos
