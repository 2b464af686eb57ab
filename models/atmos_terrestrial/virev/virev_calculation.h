// The plume run's calculation without windows: the nuclide data and meteorological parameters gathered
// from the database, checked against what the plume library can take, flattened into its argument block,
// the VIREV call, and the results reshaped to [nuclide][distance][category][release height].
//
// Every function that can refuse returns the list of problems (texts for the user); empty means done.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "calculation_problems.h"
#include "model_nuclides.h"
#include "velta_types.h"

namespace velta::models {

// Per-nuclide data of the library call; nuclide order: discharged nuclides, then daughters.
struct VirevNuclideData {
  TStringArray DischargedNucs, DaughterNucs, ParentNucs;
  TDoubleArray Discharges;                // 1.0 each: results are per unit discharge [Bq/y]
  TDoubleArray Decay_Dis, Decay_Dau;      // [1/d]
  TDoubleArray DepVel_Dis, DepVel_Dau;    // [m/s]
  TDoubleArray Washout_Dis, Washout_Dau;  // [1/s]
  TDoubleArray BranchRatio;               // per daughter, from its parent
  TDoubleArray Energy, Attenuation, Param_A, Param_B, KD, EA;  // the gamma energy groups
  TDoubleArray MaxDistances;                                   // 3000001.0 [m] each
  TTwoDimDoubleArray NucEnergy, NucIntensity;  // [nuclide][line], rows of at least NTable entries
  TIntArray EnergyCount;                       // lines per nuclide
};

// Meteorological parameters of the library call, one entry per category of the chosen scheme.
struct VirevMetParameters {
  TIntArray CategoryID;
  TIntArray HardwiredDLL_IKAT;  // dispersion-formula code
  TStringArray CategoryName;
  TDoubleArray WindSpeed;    // [m/s]
  TDoubleArray MixingDepth;  // [m]
  TIntArray IsRaining;
  TDoubleArray HoskerA, HoskerB, HoskerC, HoskerD;  // one per dry category
  double HoskerF = 0, HoskerG = 0, HoskerH = 0, HoskerI = 0;
  double RoughCoeff = 0;  // roughness index of the class
};

// The library's results per unit discharge, each [nuclide][distance][category][release height].
struct VirevResults {
  TFourDimDynArray calcAirConc;     // [Bq/m3]
  TFourDimDynArray calcDepRate;     // [Bq/m2/s]
  TFourDimDynArray calcCloudGamma;  // [Sv/y]
};

// Number of gamma energy groups the library's group tables take.
inline constexpr int VIREV_ENERGY_GROUPS = 12;

// Nuclide data of the run's nuclides from the database. Refuses a missing deposition velocity, washout
// coefficient, decay rate or branch ratio, and a gamma table without 12 groups, naming what is missing.
Problems GatherVirevNuclideData(const TModelNuclides& Nuclides, VirevNuclideData& Data);

// Dispersion-formula codes of a scheme by its exact name for the given number of categories; empty
// when the scheme is none of "Pasquill", "Hosker - Smith" (8 categories) and "Doury" (9 categories).
TIntArray DispersionFormulaCodes(const std::string& SchemeName, std::size_t Categories);

// Rain categories take the values of the dry ones they follow: with 8 categories entries 6, 7 from
// 2, 3; with 9 categories entries 6, 7, 8 from 0, 1, 2.
void FillRainCategories(TDoubleArray& Values);

// Met parameters of the chosen scheme and roughness class with the user's wind speeds and mixing
// depths (all categories of the scheme).
Problems GatherVirevMetParameters(int SchemeID, const std::string& SchemeName, int RoughnessID,
                                  const TDoubleArray& WindSpeeds, const TDoubleArray& MixingDepths,
                                  VirevMetParameters& Met);

// What the library cannot take, found before the call: distances and heights (counts, order, limits),
// mixing depths below the largest release height, nuclide and category counts.
Problems CheckVirevCall(const VirevNuclideData& Data, const VirevMetParameters& Met,
                        const TDoubleArray& Distances, const TDoubleArray& Heights);

// The 47 arguments of VIREV, flat and column-major, outputs zeroed.
struct VirevArgumentBlock {
  int NTable = 0, NHITE = 0, NDISTS = 0, NCAT = 0, NumDisch = 0, NumDaugh = 0, ifail = 0;
  double Z0 = 0, UCOR = 0, C1 = 0, C2 = 0, D1 = 0, D2 = 0;
  TDoubleArray AENGY, DPERFL, ZAMUS, PAR1, PAR2, FTODS, HITE, DOSPT, A1, A2, B1, B2, DSTMAX, Discharge;
  TIntArray DischNuc, DaughNuc, ParentNuc, NGAMMA;
  TDoubleArray ENEGY, BRANCH, DischDec, DaughDec, DaughBRAT, DischVG, DaughVG, DischWash, DaughWash;
  TDoubleArray WIND, HLID;
  TIntArray IKAT, IRAIN;
  TDoubleArray AIRCONC, DEPRATE, FINDOSE;
};

VirevArgumentBlock BuildVirevArguments(const VirevNuclideData& Data, const VirevMetParameters& Met,
                                       const TDoubleArray& Distances, const TDoubleArray& Heights, double Z0);

// Calls VIREV once with the block (status in block.ifail) and, on success, reshapes the outputs.
int CallVirev(VirevArgumentBlock& Block, VirevResults& Results);

// The text of a non-zero status: "Virev iFail = " and the code.
std::string VirevFailureText(int ifail);

// The debug listing "virev_call.csv" of an argument block (lines ending in CR LF).
void WriteVirevCallListing(const std::filesystem::path& File, const VirevArgumentBlock& Block);

}  // namespace velta::models
