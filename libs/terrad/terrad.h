// Deposited-gamma library: external gamma dose and dose rate above soil boxes holding activity.
//
// TERRAD2VELTA takes 28 arguments, all by pointer (scalars included). Arrays are flat, column-major (first
// index fastest), indices from 1 below; the caller allocates every array, outputs included.
//   1 Nset       int                              chains
//   2 mdaut      int                              members of the longest chain
//   3 Ndaut      int[Nset]                        members of each chain (0 … mdaut)
//   4 Nbox       int                              soil boxes
//   5 norg       int                              organs
//   6 Depth      double[Nbox + 1]                 box boundaries from the top [m], strictly ascending
//   7 hh         double                           receptor height [m], ≥ 0; only whole metres count
//   8 Material   int[Nbox]                        material of each box (1 … Nmat)
//   9 Nmat       int                              materials (at most 30)
//  10 Nnair      int                              material of the air (1 … Nmat)
//  11 Densty     double[Nmat]                     density [g/cm3], ≥ 0
//  12 Nel        int[Nmat]                        elements of each material (0 … nelem)
//  13 Nz         int[Nmat, nelem]                 atomic number of element e of material m
//  14 Pc         double[Nmat, nelem]              mass fraction of element e of material m
//  15 ntim       int                              output times
//  16 nelem      int                              elements of the attenuation table
//  17 ngz        int[nelem]                       their atomic numbers
//  18 xsect      double[nelem, nenergy]           mass attenuation coefficients [cm2/g]
//  19 nns        int                              build-up points (2 … 20)
//  20 bbdist     double[nns]                      their optical distances [mean free paths], ascending
//  21 build      double[nenergy, nns]             build-up factors
//  22 hcf        double[norg, nenergy]            dose factor per photon per cm2
//  23 nuclide_en double[Nset, mdaut, nenergy]     photons per decay of member m of chain i in group k
//  24 nenergy    int                              energy groups (1 … 12)
//  25 user_conc  double[Nset, Nbox, ntim, mdaut]  activity per m2 of member m of chain i in box b at time t
//  26 user_integ double[Nset, Nbox, ntim, mdaut]  its time integral up to time t [days]
//  27 dosesum_set     double[Nset, ntim, norg]    out: dose of chain i up to time t for organ o
//  28 doseratesum_set double[Nset, ntim, norg]    out: dose rate of chain i at time t for organ o
//
// The routine has no status argument. It computes only for a consistent block within its capacities; any
// other block is refused and neither output is written. A caller that must tell a refusal from a result
// runs checkTerradArguments on the same block first and stops with a message on anything but Ok.
// Nset < 1 or ntim < 1: nothing to compute, nothing written. Nbox < 1: both outputs are 0.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

void TERRAD2VELTA(const int* Nset, const int* mdaut, const int* Ndaut, const int* Nbox, const int* norg,
                  const double* Depth, const double* hh, const int* Material, const int* Nmat,
                  const int* Nnair, const double* Densty, const int* Nel, const int* Nz, const double* Pc,
                  const int* ntim, const int* nelem, const int* ngz, const double* xsect, const int* nns,
                  const double* bbdist, const double* build, const double* hcf, const double* nuclide_en,
                  const int* nenergy, const double* user_conc, const double* user_integ, double* dosesum_set,
                  double* doseratesum_set);

#ifdef __cplusplus
}  // extern "C"

namespace velta::terrad {

// Capacities of the library's tables.
inline constexpr int MAX_MATERIALS = 30;
inline constexpr int MAX_ENERGY_GROUPS = 12;
inline constexpr int MAX_BUILDUP_POINTS = 20;
inline constexpr int MAX_SLICES = 199;  // a column deeper than about 6.3 m below a surface at 0 needs more
// Bounds of the other counts, far above any assessment's, so that a count that is a caller's slip is
// refused before an array is read as if it held that many values.
inline constexpr int MAX_CHAINS = 1000;
inline constexpr int MAX_CHAIN_MEMBERS = 100;
inline constexpr int MAX_ORGANS = 100;
inline constexpr int MAX_TIMES = 100000;
inline constexpr int MAX_ELEMENTS = 120;  // atomic numbers end below 120

// The 28 arguments of TERRAD2VELTA, in order.
struct TerradArguments {
  const int* Nset;
  const int* mdaut;
  const int* Ndaut;
  const int* Nbox;
  const int* norg;
  const double* Depth;
  const double* hh;
  const int* Material;
  const int* Nmat;
  const int* Nnair;
  const double* Densty;
  const int* Nel;
  const int* Nz;
  const double* Pc;
  const int* ntim;
  const int* nelem;
  const int* ngz;
  const double* xsect;
  const int* nns;
  const double* bbdist;
  const double* build;
  const double* hcf;
  const double* nuclide_en;
  const int* nenergy;
  const double* user_conc;
  const double* user_integ;
  double* dosesum_set;
  double* doseratesum_set;
};

// Outcome of the check, in the order the checks are made; the first failing check is reported.
enum class TerradCheck {
  Ok = 0,
  NothingToCompute = 1,     // Nset < 1 or ntim < 1: the call writes nothing, which is not an error
  MissingArgument = 2,      // a scalar or a non-empty array passed as a null address
  CountOutOfRange = 3,      // a negative count, norg or nenergy or mdaut below 1, Ndaut outside 0 … mdaut
  BeyondCapacity = 4,       // a count beyond its MAX_ above (Nmat > 30, nenergy > 12, nns > 20, …) or more
                            // than 199 slices
  DepthsNotAscending = 5,   // a box of zero or negative thickness
  MaterialOutOfRange = 6,   // Material, Nnair outside 1 … Nmat, or Nel outside 0 … nelem
  BuildupTableInvalid = 7,  // fewer than 2 build-up points, or optical distances not strictly ascending
  ValueOutOfRange = 8,      // a real input not finite, or a negative receptor height or density (optical
                            // depths would turn negative)
};

struct TerradCheckRow {
  TerradCheck code;
  const char* name;
  const char* text;
};

inline constexpr TerradCheckRow TERRAD_CHECK_TABLE[] = {
    {TerradCheck::Ok, "TERRAD_OK", "the block is consistent"},
    {TerradCheck::NothingToCompute, "TERRAD_NOTHING_TO_COMPUTE", "no chain or no output time"},
    {TerradCheck::MissingArgument, "TERRAD_MISSING_ARGUMENT", "an argument is a null address"},
    {TerradCheck::CountOutOfRange, "TERRAD_COUNT_OUT_OF_RANGE", "a count is out of range"},
    {TerradCheck::BeyondCapacity, "TERRAD_BEYOND_CAPACITY",
     "more chains, members, organs, times, elements, materials, energy groups, build-up points or soil "
     "slices than the library holds"},
    {TerradCheck::DepthsNotAscending, "TERRAD_DEPTHS_NOT_ASCENDING", "the box boundaries are not ascending"},
    {TerradCheck::MaterialOutOfRange, "TERRAD_MATERIAL_OUT_OF_RANGE",
     "a material number or element count is out of range"},
    {TerradCheck::BuildupTableInvalid, "TERRAD_BUILDUP_TABLE_INVALID",
     "the build-up table needs at least two ascending optical distances"},
    {TerradCheck::ValueOutOfRange, "TERRAD_VALUE_OUT_OF_RANGE",
     "a value is not finite, or a receptor height or density is negative"},
};

// The row of a check outcome.
const TerradCheckRow& terradCheckRow(TerradCheck code);

// Checks the block as TERRAD2VELTA does before computing. Ok means the call computes both outputs;
// NothingToCompute means it returns without writing; every other outcome means it refuses without writing.
TerradCheck checkTerradArguments(const TerradArguments& arguments);

// Number of soil slices the library cuts the column Depth(1 … nbox + 1) into (the capacity is MAX_SLICES).
// The depths must be ascending.
int terradSliceCount(const double* depth, int nbox);

}  // namespace velta::terrad
#endif
