// The deposited-gamma calculation, windowless: the compartment-solver call of one soil chain, the
// reshaping of its results, and the argument block of the dose library with its call and listing.
//
// A chain is one deposited nuclide with its decay chain in the soil; one discharged nuclide gives up to
// three (itself and its two fast daughters). Solver times are days; every run is for a deposition of
// 1 Bq/m2/s during the first year.
#pragma once

#include <filesystem>
#include <string>

#include "calculation_problems.h"
#include "compsim_call_file.h"
#include "terrad_material.h"
#include "velta_types.h"

namespace velta::models {

struct TerradSoilModel {
  int NumComp = 0;
  TSmallIntArray CompFrom, CompTo;
  TDoubleArray Rates, SrRates;  // [1/d]
};

// The solver call of one chain: the head deposited into the top layer at 86400 Bq/m2/d during the first
// 365 days (no source when it does not deposit), members whose names begin "Sr" moving at the strontium
// rates, inventories and integrals reported for every layer at the output times [d].
TCompsimCall TerradCompsimCall(const TerradSoilModel& model, const TStringArray& chain, const TDoubleArray& decay,
                               bool headDeposits, bool individual, int yearsDischarge,
                               const TDoubleArray& outputTimesDays);

// The chain's decay constants [1/d]; a member without a positive one is refused by name (the solver
// takes none).
Problems ChainDecayRates(const TStringArray& chain, TDoubleArray& decay);

// Appends one chain's solver results OutVal[kind][member][layer][time] (flat, first index fastest) to
// Concentrations[kind][chain][layer][time][member].
void AppendChainResults(const TDoubleArray& flat, int noChain, int noOut, int newntime,
                        TFiveDimDynArray& Concentrations);

// The argument block of the dose library, its inputs as the listing names them (two-dimensional arrays
// [first][second]) and their flat forms.
struct TerradLibraryCall {
  int Nset = 0, mdaut = 0, Nbox = 0, norg = 0, Nmat = 0, Nnair = 1, ntim = 0, nelem = 0, nns = 0, nenergy = 0;
  double hh = 1.0;  // receptor height [m]
  TIntArray Ndaut, Material, Nel, ngz;
  TDoubleArray Depth, Densty, bbdist;
  TTwoDimIntArray Nz;
  TTwoDimDoubleArray Pc, xsect, build, hcf;
  TThreeDimDynArray nuclide_en;
  TFourDimDynArray user_conc, user_integ;  // [chain][box][time][member]
  TStringArray ORGANS, MaterialName;
  // Outputs [chain][time][organ].
  TThreeDimDynArray dosesum_set, doseratesum_set;
};

// Gathers the block: the boundaries of the boxes [m], each box's material by name (entry 0 the air), the
// run's materials, the chains and their layer activities [kind][chain][box][time][member], ntim times.
Problems BuildTerradLibraryCall(const TDoubleArray& depths, const TStringArray& SoilBoxMaterials,
                                const TTerradMaterials& Materials, const TTwoDimStringArray& chains,
                                const TFiveDimDynArray& concentrations, int ntim, TerradLibraryCall& call);
// Checks the block as the library does and calls it; a refused block gives the check's text.
Problems CallTerrad(TerradLibraryCall& call);
// The listing "terrad_dll_params.txt".
void WriteTerradListing(const std::filesystem::path& file, const TerradLibraryCall& call);

}  // namespace velta::models
