// Query routines of the atmospheric dose assessment family: reference data and grids, the stores of
// finished individual and collective assessments with their result texts, and the readers of stored
// assessments for re-opening and for the viewers. Each takes the shared query object and is called by
// the facade of the same name without "Internal" (atmos_interface.h). Database errors pass to the
// caller; the routines never begin or end a transaction, so a Save can run several of them in one.
#pragma once

#include <istream>
#include <string>

#include "velta_db/atmos_dose_records.h"
#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// ---- Reference data --------------------------------------------------------------------------------

// The name of the food with that code; "Error" unless exactly one food has it.
void GetFoodNameInternal(VeltaQuery& query, const std::string& FoodCode, std::string& FoodName);
// The code of the first food of that name (trimmed); empty when there is none.
void GetFoodCodeInternal(VeltaQuery& query, const std::string& FoodName, std::string& FoodCode);
// The run's stack (receptor) names by number; False, names untouched, when there is none.
bool GetStackNamesInternal(VeltaQuery& query, int RunID, TStringArray& Names);
bool GetReceptorNamesInternal(VeltaQuery& query, int RunID, TStringArray& Names);
// Default occupancy [h/y], fraction indoors and the cloud-gamma, deposited-gamma, cloud-beta,
// deposited-beta and inhalation location factors; False, values untouched, without a row.
bool GetOccupancyDefaultsInternal(VeltaQuery& query, double& Occupancy, double& FractionIndoors, double& CG,
                                  double& DG, double& CldBeta, double& DepBeta, double& LocInh);
// The exposure pathways by id with the names of the model run types each needs, then "Ingestion"
// ("ING", needing "Virev model" and "Agrimo model"); models by their screen names. False, outputs untouched,
// when the table is empty.
bool GetAtmosPathwaysInternal(VeltaQuery& query, TStringArray& Names, TStringArray& Codes,
                              TIntArray& IsExternal, TIntArray& IsInhalation, TIntArray& IsIngestion,
                              TTwoDimStringArray& RequiredModels);
// The met data files of the plume run's meteorological scheme, by met_id. With a site name, only the
// files whose start angle is half a sector of the site's population grids (180 / sectors [degrees]);
// a site without grids or sectors filters nothing. Always True.
bool GetVirevMetFilesInternal(VeltaQuery& query, const std::string& SiteName, int VirevRunID,
                              TMetFiles& Files);
// The population grids of the site that may be offered (placeholders left out). Always True.
bool GetPopulationGridsInternal(VeltaQuery& query, const std::string& SiteName, TIntArray& IDs,
                                TStringArray& Names);
// Food codes with their default delays [d] in fortran_order: every food for the individual
// assessment, the collective foods otherwise. Always True.
bool GetFoodDelaysInternal(VeltaQuery& query, bool Individual, TStringArray& Codes, TDoubleArray& Delays);
// The ring distances [m] of the population grid of a collective assessment, ascending. Always True.
bool GetGridDistancesInternal(VeltaQuery& query, int RunID, TDoubleArray& Distances);

// ---- Grids of a collective assessment --------------------------------------------------------------

// The population grid and the food-production grids of its site on the same sectors and rings. Rows
// whose sector or ring lies beyond the population grid's highest numbers have no cell and are passed
// over. False, grids untouched, when the population grid does not exist.
bool GetCollectiveGridsInternal(VeltaQuery& query, int PopGridID, CollectiveGrids& Grids);

// ---- Stores ----------------------------------------------------------------------------------------
// Each refuses (False) before writing anything when an argument does not fit the others or names
// something the database does not hold; a False or an exception after the first write is for the
// caller's transaction to roll back. Work files live in a temporary folder of their own.

// The three small stores answer a statement the database refuses with False.
// The met data file of an atmospheric assessment: True when one amt_met_files row was added.
bool StoreMetFileInternal(VeltaQuery& query, int RunID, int MetID);
// The release height [m] of a collective assessment: True when the run's atmos_amt row was changed.
bool StoreReleaseHeightInternal(VeltaQuery& query, int RunID, int ReleaseHeight);
// The population grid of a collective assessment with the grid's site; refused for a grid that does
// not exist. True when the run's atmos_amt row was changed.
bool StorePopulationGridInternal(VeltaQuery& query, int RunID, int PopGridID);
// The food delays [d] an assessment uses, by food code, for the individual or the collective
// assessment; refused when a code is not exactly one food or the lists differ in length.
bool StoreAtmosFoodDelaysInternal(VeltaQuery& query, int RunID, bool Individual,
                                  const TStringArray& FoodCodes, const TDoubleArray& Delays);

// A finished individual dose assessment (type 11: constant discharges; type 41: variable, with the
// yearly discharges): receptors, stacks, age groups with their breathing rates, discharged nuclides,
// discharges per stack (and year), occupancy and location factors, site (and years of discharge),
// ingestion habits when the assessment uses a food-chain model run of its kind, and the result text.
// Refused: an age group, pathway, food, site or nuclide name the database does not hold.
bool StoreAtmosIndiDoseInternal(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuclides,
                                const AtmosIndiDoseRecord& Run);
bool StoreAtmosVarIndiDoseInternal(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuclides,
                                   const AtmosIndiDoseRecord& Run);

// A finished collective dose assessment (type 12; the Var form type 42 with its yearly discharges of
// one stack and its years of discharge): the result text, the receptor "Collective" and its one
// occupancy row (age group 3). Refused: a food code that is not exactly one food, a yearly nuclide
// name the database does not hold, or dose arrays smaller than the lists say.
bool StoreAtmosCollDoseInternal(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuclides,
                                const AtmosCollDoseRecord& Run);
bool StoreAtmosVarCollDoseInternal(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuclides,
                                   const AtmosCollDoseRecord& Run);

// ---- Inputs of stored assessments -------------------------------------------------------------------

// An individual assessment (type 11 or 41): site, model runs, stacks with their discharges, met data
// file (id 0 and empty text without one), receptors, habits [age_id - 1][receptor] of the three age
// groups with one ingestion entry per food (foods by food_id), inhalation rates [age_id - 1] and the
// food names. Habits are matched by receptor number and food id; a pair without a row keeps zeros.
// False, with nothing read, unless the run is such an assessment with one site.
bool ReadAtmosIndiInputsInternal(VeltaQuery& query, int RunID, std::string& SiteName, TModelSummaries& Models,
                                 TChimneyStacks& Stacks, int& MetID, std::string& MetDescription,
                                 TChimneyStacks& Receptors, TAtmosHabitRecords& Habits,
                                 TDoubleArray& InhalationRates, TStringArray& FoodNames);
// A collective assessment (type 12 or 42): site, model runs, met data file, release height [m],
// population grid name, the run's discharges and the occupancy of the collective receptor (Is_Used
// True, IngestionData untouched). False unless the run is such an assessment with site and grid.
bool ReadAtmosCollInputsInternal(VeltaQuery& query, int RunID, std::string& SiteName, TModelSummaries& Models,
                                 int& MetID, std::string& MetDescription, int& ReleaseHeight,
                                 std::string& PopulationGrid, TDischarges& Discharges,
                                 THabitRecord& Occupancy);
// The yearly discharges [stack][year] of a variable assessment (one stack for type 42). False when
// the run's years of discharge cannot be read.
bool ReadAtmosVarDischargesInternal(VeltaQuery& query, int RunID, TVariableStackDischarges& Discharges);
// The food delays [d] stored with the run for the individual or the collective assessment. Always True.
bool ReadAtmosFoodDelaysInternal(VeltaQuery& query, int RunID, bool Individual, TStringArray& FoodCodes,
                                 TDoubleArray& Delays);

// ---- Individual dose viewer -------------------------------------------------------------------------

// The table of one stack (a name no stack bears: the sum over all stacks), receptor, age group and
// output time of a stored individual assessment (type 11; the Var form type 41): one row per
// discharged nuclide shown, each followed by its plume and food-chain daughters, then "Total"; one
// column per pathway and food of that receptor and age group, then "Total" (appended to the captions
// passed in). Values [column][row]; a missing dose (-1) stays in its cell and adds to no total. The
// result text is written back into WorkFolder and removed after reading. False, outputs untouched,
// for a run of another type, an output time, age group or receptor the run does not hold, a pathway
// or food without a name, or a stored text that is incomplete (with a message).
bool ReadAtmosIndiDoseForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowCaptions,
                                        TStringArray& ColCaptions, int OutputTime, const std::string& AgeName,
                                        const std::string& ReceptorName, const std::string& StackName,
                                        TTwoDimDoubleArray& Values, const std::string& WorkFolder);
bool ReadAtmosVarIndiDoseForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowCaptions,
                                           TStringArray& ColCaptions, int OutputTime,
                                           const std::string& AgeName, const std::string& ReceptorName,
                                           const std::string& StackName, TTwoDimDoubleArray& Values,
                                           const std::string& WorkFolder);

// ---- Collective dose viewer -------------------------------------------------------------------------

// The first-pass table of a stored collective assessment (type 12 or 42) at one truncation time [y]
// and one band (a ring distance [m], matched to the nearest stored band within a relative 5e-4, since
// the text keeps four significant digits; -1 sums all bands). On entry ColLabels hold the six pathway
// names of the run; the food names and "Total" are appended. Rows: each discharged nuclide followed by
// its plume and food-chain daughters, then "Total". Values [column][row]; a cell without value is -1
// and missing values add to no sum. False for another run type, a time or band the text does not
// list, other than six pathway labels, or an incomplete stored text (with a message).
bool ReadAtmosCollDoseForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowLabels,
                                        TStringArray& ColLabels, int TruncationTime, double Band,
                                        TTwoDimDoubleArray& Values, const std::string& WorkFolder);
// The one-column global-circulation table of the run's nuclides in a region at a truncation time [y].
// Always True.
bool ReadGlobalCirculationForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowLabels,
                                            TStringArray& ColLabels, int TruncationTime,
                                            const std::string& Region, TTwoDimDoubleArray& Values);
// The global-circulation collective dose [manSv] of a discharge rate [Bq/y] of H-3, C-14, I-129 or
// Kr-85 in a region (empty: "World"), interpolated linearly in time from (0, 0); 0 for any other
// nuclide and for a time of 0 or less; -1 (with a message) beyond the stored times.
double GetAtmosGlobalDose(VeltaQuery& query, const std::string& Region, int TruncationTime,
                          double DischargeRate, const std::string& Nuclide);
// Adds Value into Cell: a missing cell takes the value, a missing value adds nothing.
void AddNonMissingValue(double& Cell, double Value);

// ---- Collective dose result text --------------------------------------------------------------------

// The collective dose result text (lines ending in CR LF, reals as "0.000e+00"): run id; truncation
// times, food codes and bands with their counts; the seven nuclide lists; then the four dose blocks.
struct CollDoseText {
  int RunID = 0;
  TIntArray TruncationTimes;
  TStringArray FoodCodes;
  TDoubleArray Bands;
  AtmosNuclideIds Nuclides;
  TFourDimDynArray TotalDoses, FirstDaughterDoses, AgrimoDoses;  // [nuclide][column][band][time]
  TThreeDimDynArray AerolDoses;                                  // [daughter][band][time]
};
// A dose array smaller than the lists say raises std::out_of_range.
std::string WriteCollDoseText(const CollDoseText& Text);
// A text that ends early, holds something else where a number is due or goes on after the last block
// raises DamagedResultText; False when its daughter and parent lists differ in length.
bool ReadCollDoseText(std::istream& In, CollDoseText& Text);

// ---- Individual dose result text --------------------------------------------------------------------

// What the individual dose result text says besides the doses. Per (age a, receptor r) at a * R + r:
// the pathway ids and the food ids of that pair's columns.
struct IndiDoseLists {
  int RunID = 0;
  TIntArray OutputTimes, FoodIds, PathwayIds, AgeIds;
  int Receptors = 0;
  int StackSlots = 0;  // stacks + 1: slot 0 is the sum over all stacks
  TTwoDimIntArray PathwaysOf, FoodsOf;
  bool FoodsWritten = false;  // False: the assessment had no food-chain model run of its kind
  AtmosNuclideIds Nuclides;
  std::vector<TTwoDimIntArray> YearStackIds;  // variable form: [year][stack][discharged nuclide]
  TTwoDimIntArray StackIds;                   // [stack][entry]; -1 after a stack's own nuclides
};
struct IndiDoseBlocks {
  TSixDimDynArray Doses, Doses_P;  // [slot][age][nuclide][pathway, then food][time][receptor] [uSv]
  TSixDimDynArray Doses_F;         // [slot][age][daughter][food][time][receptor]
  TFiveDimDynArray Doses_R;        // [slot][age][daughter][time][receptor]
};

// The text (lines ending in CR LF, doses as "0.000e+00"): run id; the output times, food ids, pathway
// ids and age ids, each with its count; receptors; stack slots; per age and receptor its pathway and
// food lines; the seven nuclide lists; the year blocks of the variable form; the nuclides of each
// stack; then the four dose blocks, the pathway columns of the first two before the food columns.
// Only the first pathways + foods columns of Doses and Doses_P are written. A dose array smaller than
// the lists say raises std::out_of_range.
std::string IndiDoseText(const IndiDoseLists& Lists, const IndiDoseBlocks& Blocks);
// Reads the text back; Years is the number of year blocks (0 for the constant form). A text that ends
// early, holds something else where a number is due or goes on after the last block raises
// DamagedResultText; False when it has no stack slot or its daughter and parent lists differ in length.
bool ReadIndiDoseText(std::istream& In, int Years, IndiDoseLists& Lists, IndiDoseBlocks& Blocks);

}  // namespace velta::db
