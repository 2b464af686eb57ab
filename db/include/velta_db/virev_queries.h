// Query routines of the plume model family: reference data, the store of a finished plume run with its
// result text, and the readers of stored plume runs. Each takes the shared query object and is called
// by the facade of the same name without "Internal" (virev_interface.h). Database errors pass to the
// caller unless a routine says otherwise; the routines never begin or end a transaction.
#pragma once

#include <filesystem>
#include <string>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// ---- Reference data --------------------------------------------------------------------------------

// Default downwind distances [m], ascending; True when there is any.
bool GetDefaultDistancesInternal(VeltaQuery& query, TDoubleArray& Distances);
// Default release heights [m], ascending; True when there is any.
bool GetDefaultReleaseHeightsInternal(VeltaQuery& query, TDoubleArray& Heights);
// Plume schemes by name, each with its virev_scheme_id at the same index; True when there is any.
bool GetVirevSchemesInternal(VeltaQuery& query, TStringArray& Names, TIntArray& IDs);
// Surface roughness classes by roughness length [m]; True when there is any.
bool GetSurfaceRoughnessesInternal(VeltaQuery& query, TDoubleArray& Lengths, TIntArray& IDs);
// The gamma energy groups in group order; True when there is any.
bool GetGammaEnergiesInternal(VeltaQuery& query, TDoubleArray& Energies, TDoubleArray& Attenuations,
                              TDoubleArray& ParamA, TDoubleArray& ParamB, TDoubleArray& KDRatios,
                              TDoubleArray& EARatios);
// The gamma lines of a nuclide in group order. The arrays are lengthened when shorter than the number
// of lines, never shortened; Count is the number of lines. Always True.
bool GetGammaLinesInternal(VeltaQuery& query, const std::string& Nuclide, TDoubleArray& Energies,
                           TDoubleArray& Intensities, int& Count);
// The meteorological categories of a plume scheme, by category id; True when there is any.
bool GetMetCategoriesInternal(VeltaQuery& query, int SchemeID, TIntArray& CategoryIDs, TStringArray& Names,
                              TDoubleArray& WindSpeeds, TIntArray& MaxWindSpeeds, TIntArray& MinWindSpeeds,
                              TDoubleArray& MixingDepths, TIntArray& Rain);
// a, b, c, d of the dry categories of the scheme "Hosker - Smith", and f, g, h, i of the roughness
// class. True when both were found; only then are f to i set.
bool GetHoskerCoefficientsInternal(VeltaQuery& query, int RoughnessID, TDoubleArray& A, TDoubleArray& B,
                                   TDoubleArray& C, TDoubleArray& D, double& F, double& G, double& H,
                                   double& I);
// rough_index of the roughness class; True when exactly one row.
bool GetRoughnessIndexInternal(VeltaQuery& query, int RoughnessID, double& Index);

// ---- Result text -----------------------------------------------------------------------------------

// The plume result text of a run (lines ending in CR LF, reals as "0.000e+00", four significant digits):
// run id; the distances, heights and categories each with their count; the discharged nuclides, the
// daughters' parents and the daughters; then air concentrations, deposition rates and cloud-gamma doses,
// one line per [nuclide][distance][category] holding the values of the heights. Results are indexed
// [nuclide][distance][category][height], discharged nuclides first, then the daughter entries.
std::string VirevResultText(int RunID, const TDoubleArray& Distances, const TDoubleArray& Heights,
                            const TIntArray& Categories, const TIntArray& Discharged,
                            const TIntArray& Parents, const TIntArray& Daughters,
                            const TFourDimDynArray& AirConc, const TFourDimDynArray& DepRate,
                            const TFourDimDynArray& CloudGamma);

// Parses a plume result text file and deletes it; true. A text of another run or a damaged text (cut
// short, something else where a number is due, counts that ask for more values than it holds, values
// after its last block) raises DamagedResultText. The file is deleted in every case.
bool ReadVirevResultFile(const std::filesystem::path& File, int RunID, TIntArray& Categories,
                         TDoubleArray& Heights, TDoubleArray& Distances, TIntArray& Discharged,
                         TIntArray& Parents, TIntArray& Daughters, TFourDimDynArray& AirConc,
                         TFourDimDynArray& DepRate, TFourDimDynArray& CloudGamma);

// ---- Store -----------------------------------------------------------------------------------------

// Stores a finished plume run whose amt and virev_amt rows exist: scheme and roughness class, one
// virev_amt_met row per category, the distances, the release heights, the discharged nuclides and each
// daughter nuclide once in amt_nuclides, and the result text as the run's blob. Nuclides are given as
// nuclide_id values. False with a message beginning "Error saving" when a step fails; the facade then
// rolls everything back. Array lengths that do not fit their counts are refused before anything is
// written.
bool StoreVirevRunInternal(VeltaQuery& query, int RunID, int RoughnessID, int SchemeID,
                           const TDoubleArray& Distances, const TDoubleArray& Heights,
                           const TIntArray& Categories, const TDoubleArray& WindSpeeds,
                           const TDoubleArray& MixingDepths, const TIntArray& Discharged,
                           const TIntArray& Daughters, const TIntArray& Parents,
                           const TDoubleArray& DischargeRates, const TDoubleArray& DepVels,
                           const TDoubleArray& Washouts, const TDoubleArray& DaughterDepVels,
                           const TDoubleArray& DaughterWashouts, const TFourDimDynArray& AirConc,
                           const TFourDimDynArray& DepRate, const TFourDimDynArray& CloudGamma);

// ---- Readers of stored runs ------------------------------------------------------------------------

// Results of the requested release heights (whole metres), discharged nuclides and daughter entries
// (parallel parent and daughter lists, nuclide_id values), each [distance][category][nuclide][height],
// with the run's distances and categories. False, with a message naming it, when the run lacks a
// requested height, nuclide or daughter entry; False when the stored text is not the run's.
bool ReadVirevResultsInternal(VeltaQuery& query, int RunID, const TIntArray& Heights,
                              const TIntArray& Discharged, const TIntArray& Parents,
                              const TIntArray& Daughters, TFourDimDynArray& AirConc,
                              TFourDimDynArray& DepRate, TFourDimDynArray& CloudGamma,
                              TFourDimDynArray& DaughterAirConc, TFourDimDynArray& DaughterDepRate,
                              TFourDimDynArray& DaughterCloudGamma, TDoubleArray& Distances,
                              TIntArray& Categories, const std::string& WorkFolder);

// Output kinds of the results viewer.
inline constexpr const char* VIREV_AIR_CONC_KIND = "Act concs in air (Bq/m3)";
inline constexpr const char* VIREV_DEP_RATE_KIND = "Dep. rates (Bq/m2/s)";
inline constexpr const char* VIREV_CLOUD_GAMMA_KIND = "Cloud gam. doses (Sv/y)";

// The viewer's table [category][column] of one nuclide (NuclideID; ParentID -1 unless a daughter entry)
// or of all nuclides (NuclideID -1), scaled by the discharge rates, at one release height (whole metres).
// False when the stored text is not the run's, the kind is unknown, or the run lacks the height or the
// nuclide (with a message).
bool ReadVirevForViewerInternal(VeltaQuery& query, int RunID, int NuclideID, int ParentID, int Height,
                                const std::string& Kind, TTwoDimDoubleArray& Values,
                                TStringArray& RowCaptions, TStringArray& ColCaptions, double& DischargeRate,
                                const std::string& WorkFolder);

// The run's release heights rounded to whole metres, ascending; False (array untouched) when none.
bool GetReleaseHeightsInternal(VeltaQuery& query, int RunID, TIntArray& Heights);
// The run's distances [m], ascending; False (array untouched) when none.
bool GetVirevDistancesInternal(VeltaQuery& query, int RunID, TDoubleArray& Distances);
// Per nuclide id: discharge rate, deposition velocity, washout coefficient of the run (0 where missing).
// False when the list is empty or any discharge rate is missing or null.
bool ReadNuclideRatesInternal(VeltaQuery& query, int RunID, const TIntArray& NuclideIDs, TDoubleArray& Rates,
                              TDoubleArray& DepVels, TDoubleArray& Washouts);
// The run's roughness length as text that reads back to the stored value exactly; empty text when the
// run or its class has no row.
void GetVirevRunRoughnessInternal(VeltaQuery& query, int RunID, std::string& Roughness);
// The run's roughness class id; False when the run has no class.
bool GetVirevRunRoughnessIDInternal(VeltaQuery& query, int RunID, int& RoughnessID);
// Per stored category (by category id): wind speed, name and mixing depth, and the scheme's name.
bool ReadVirevRunMetInternal(VeltaQuery& query, int RunID, TDoubleArray& WindSpeeds, TStringArray& Names,
                             TDoubleArray& MixingDepths, std::string& SchemeName);
// Texts of the input viewer per (nuclide name, parent name) row: discharge rate ("-" for a daughter),
// deposition velocity and washout coefficient, formatted "0.00E+00". Always True.
bool ReadVirevRunNuclidesInternal(VeltaQuery& query, int RunID, const TTwoDimStringArray& Pairs,
                                  TTwoDimStringArray& Texts);
// The met data files of the meteorological scheme that the run's plume scheme uses.
bool ReadVirevSchemeMetFilesInternal(VeltaQuery& query, int RunID, TIntArray& MetIDs, int& MetSchemeID,
                                     TStringArray& Descriptions, TDoubleArray& StartAngles);

}  // namespace velta::db
