// Query routines of the river family: the stores of river screening (type 6), dynamic river (14) and
// river individual dose (19) runs with their result texts, the readers of stored runs for the viewers,
// the dose assessment and the input forms, the default rivers and the river reference values. Each
// takes the shared query object first and is called by the facade of the same name without "Internal"
// (river_interface.h). Stores never begin or end a transaction: the caller's Save runs the run record
// and the store in one (CreateRunAndStore), so a store that fails leaves nothing behind.
#pragma once

#include <filesystem>
#include <string>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// ---- Records of a finished run ---------------------------------------------------------------------

// Inputs shared by both river models: nuclides (ids) with their rates [Bq/y], and per element (ids)
// Kd [m3/t], K prime [1/m], fish CF [m3/t] and, dynamic only, the treatment factor. A coefficient
// array is empty or holds one value per element.
struct RiverRunInputs {
  TIntArray NuclideIDs;
  TDoubleArray DischargeRates;
  TIntArray ElementIDs;
  TDoubleArray Kds, KPrimes, FishCFs, TreatmentFactors;
};

// A screening run: characteristics (-1 where the model does not use them) and the results per unit
// discharge rate, one value per nuclide: water [Bq/m3 per Bq/y], bed sediment and fish [Bq/kg per Bq/y].
struct RiverScreeningRunRecord {
  RiverRunInputs Inputs;
  double FlowRate = -1, SSL = -1, Depth = -1, Width = -1, Distance = -1, DilutionFactor = -1,
         EffluentFlow = -1;
  TDoubleArray Unfiltered, Filtered, BedSediment, Fish;
};

// A dynamic run: water treatment code (0 none, 1 coagulation, 2 slow sand filtration), bed-sediment
// density [t/m3], sections, output times [y], and results [nuclide][section][output time].
struct RiverDynamicRunRecord {
  RiverRunInputs Inputs;
  int WaterTreatment = 0;
  double SedimentDensity = 0;
  TRiverSections Sections;
  TDoubleArray OutputTimes;
  TThreeDimDynArray Filtered, Suspended, BedSediment, Fish, Treated;
};

// A river individual dose assessment of the model run ModelID. Habits are [section][age slot] (slot 0
// Adult, 1 Child, 2 Infant); doses of a screening model [nuclide][age slot], of a dynamic model
// [nuclide][age slot][section][output time], pathways as named.
struct RiverEvalorRunRecord {
  bool IsScreening = true;
  int ModelID = -1;
  TIntArray NuclideIDs;
  TDoubleArray DischargeRates;
  TIntArray OutputTimes;
  TRiverHabits Habits;
  TTwoDimDoubleArray FishScr, WaterScr, GammaScr, BetaScr;
  TFourDimDynArray FishDyn, WaterDyn, GammaDyn, BetaDyn;
};

// ---- Result texts ----------------------------------------------------------------------------------

// Numbers of the model run texts: "%-14.4e" (1.235E+003 and four blanks).
std::string RiverNumberText(double value);
std::string RiverScreeningText(const TIntArray& NuclideIDs, const TDoubleArray& Unfiltered,
                               const TDoubleArray& Filtered, const TDoubleArray& BedSediment,
                               const TDoubleArray& Fish);
// Output times are written rounded to whole years.
std::string RiverDynamicText(const TIntArray& NuclideIDs, const TDoubleArray& OutputTimes,
                             std::size_t SectionCount, const TThreeDimDynArray& Filtered,
                             const TThreeDimDynArray& Suspended, const TThreeDimDynArray& BedSediment,
                             const TThreeDimDynArray& Fish, const TThreeDimDynArray& Treated);
// The dose text of an assessment; the four pathway flags (beta, gamma, fish, water) are those of the
// used habits.
std::string RiverEvalorText(const RiverEvalorRunRecord& Run);

// Parsers of the texts; each deletes the file it read. False when the file is missing; a damaged text
// (cut short, something else where a number is due, counts that ask for more values than it holds,
// values after its last) raises DamagedResultText. Arrays are [nuclide] and [nuclide][section][time].
bool ReadRiverScreeningText(const std::string& Path, TIntArray& IDs, TDoubleArray& Unfiltered,
                            TDoubleArray& Filtered, TDoubleArray& BedSediment, TDoubleArray& Fish);
bool ReadRiverDynamicText(const std::string& Path, TIntArray& IDs, TIntArray& OutputTimes, int& SectionCount,
                          TThreeDimDynArray& Filtered, TThreeDimDynArray& Suspended,
                          TThreeDimDynArray& BedSediment, TThreeDimDynArray& Fish, TThreeDimDynArray& Treated);
// Dynamic doses come back [section][age slot][nuclide][time]; arrays of an unset flag are emptied.
struct RiverEvalorResults {
  bool IsScreening = true;
  bool Beta = false, Gamma = false, Fish = false, Water = false;
  int SectionCount = 0;
  TIntArray NuclideIDs;
  TIntArray OutputTimes;
  TFourDimDynArray FishDyn, WaterDyn, GammaDyn, BetaDyn;
  TTwoDimDoubleArray FishScr, WaterScr, GammaScr, BetaScr;
};
bool ReadRiverEvalorText(const std::string& Path, RiverEvalorResults& Text);

// ---- Stores ----------------------------------------------------------------------------------------

// One amt_nuclides row per nuclide (discharged, no daughters); False at the first insert that does
// not add one row.
bool StoreRiverNuclidesInternal(VeltaQuery& query, int RunID, const TIntArray& NuclideIDs,
                                const TDoubleArray& DischargeRates);
// One amt_elements row per element, then each non-empty coefficient array; False at the first
// statement that does not change one row, or when an array is neither empty nor one per element.
bool StoreRiverElementsInternal(VeltaQuery& query, int RunID, const TIntArray& ElementIDs,
                                const TDoubleArray& TreatmentFactors, const TDoubleArray& FishCFs,
                                const TDoubleArray& KPrimes, const TDoubleArray& Kds);
// The run's amt and river_amt rows exist. False (nothing more written) when a step fails or the
// arrays do not fit their counts.
bool StoreRiverScreeningRunInternal(VeltaQuery& query, int RunID, const RiverScreeningRunRecord& Run);
bool StoreRiverDynamicRunInternal(VeltaQuery& query, int RunID, const RiverDynamicRunRecord& Run);
// Shows its message ("Error occured while storing …") and gives False when a step fails.
bool StoreRiverEvalorRunInternal(VeltaQuery& query, int RunID, const RiverEvalorRunRecord& Run);

// ---- Default rivers and reference values -----------------------------------------------------------

int GetSectionCountInternal(VeltaQuery& query, int RunID);  // 0 for a run without river_amt_dynamic
// The label of the element form chooses the column ("Kd (m3/t)", "K prime (1/m)", "Fish CF (m3/t)",
// "Coag", "Sand", any case). -1 and False for another label, no single row or a null value.
bool GetRiverElementValueInternal(VeltaQuery& query, int ElementID, const std::string& Label, double& Value);
// Default rivers by name, then the stored dynamic runs by name.
bool ReadRiverChoicesInternal(VeltaQuery& query, TDefaultRivers& Rivers);
// A default river's or a dynamic run's sections and bed-sediment density. False when there is no
// single density row, no section, or the section numbers do not run 1 .. n.
bool ReadRiverSectionsInternal(VeltaQuery& query, int ID, bool FromDefaultRiver, double& SedimentDensity,
                               TRiverSections& Sections);
bool GetRiverWaterTreatmentInternal(VeltaQuery& query, int RunID, int& WaterTreatment);
// Runs of kind 0 screening, 1 dynamic, 2 both that hold every given nuclide, oldest change first;
// True when at least one.
bool ReadRiverRunsWithNuclideInternal(VeltaQuery& query, int Kind, const TIntArray& NuclideIDs,
                                      TRiverModelSummaries& Runs);
// Six occupancies [h/y]: False and all -1 unless the table has exactly one row.
bool GetRiverDefaultOccupanciesInternal(VeltaQuery& query, double& AdultCritical, double& AdultAverage,
                                        double& ChildCritical, double& ChildAverage, double& InfantCritical,
                                        double& InfantAverage);
// The dose constants; False (values -1) unless the table has exactly one row.
bool GetRiverDefaultDataInternal(VeltaQuery& query, double& DryDensity, double& WetDensity, double& SvGyConv,
                                 double& DoseRateWetSediment, double& SkinWeighting);

// ---- Inputs of stored runs -------------------------------------------------------------------------

bool ReadRiverScreeningInputsInternal(VeltaQuery& query, int RunID, TRivScreenModelChar& Chars,
                                      TStringArray& Elements, TDoubleArray& Kds, TDoubleArray& FishCFs);
bool ReadRiverDynamicInputsInternal(VeltaQuery& query, int RunID, int& SectionCount, double& SedimentDensity,
                                    int& WaterTreatment, TRiverSections& Sections, TStringArray& Elements,
                                    TDoubleArray& Kds, TDoubleArray& KPrimes, TDoubleArray& FishCFs);
// Without water treatment: the one name "BLANK" with factor -1.
bool ReadRiverTreatmentFactorsInternal(VeltaQuery& query, int RunID, int& WaterTreatment,
                                       TStringArray& Elements, TDoubleArray& Factors);
// Habits [age_id - 1][section] (so Infant first), the model run's summary.
bool ReadRiverEvalorInputsInternal(VeltaQuery& query, int RunID, int& SectionCount, TRiverHabits& Habits,
                                   TModelSummaries& Models);
// "River section " + number per section that has habits.
bool ReadRiverEvalorSectionsInternal(VeltaQuery& query, int RunID, TStringArray& Captions);

// ---- Results of stored runs ------------------------------------------------------------------------

// Values [medium][nuclide] scaled by the discharge rates.
bool ReadRiverScreeningForViewerInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                         TStringArray& NuclideCaptions, TTwoDimDoubleArray& Values,
                                         TStringArray& MediumCaptions);
// Values [time][column] of one medium for one nuclide (columns = sections) or "All".
bool ReadRiverDynamicForViewerInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                       const std::string& Medium, const std::string& Nuclide,
                                       TTwoDimDoubleArray& Values, TStringArray& TimeCaptions,
                                       TStringArray& ColumnCaptions, double& DischargeRate);
// Per unit discharge, one value per wanted nuclide for each wanted medium (others emptied).
bool ReadRiverScreeningForEvalorInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                         const TIntArray& NuclideIDs, bool WantBedSediment, bool WantFish,
                                         bool WantWater, TDoubleArray& BedSediment, TDoubleArray& Fish,
                                         TDoubleArray& Filtered);
// Per unit discharge, [wanted nuclide][section][wanted time].
bool ReadRiverDynamicForEvalorInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                       const TIntArray& NuclideIDs, const TIntArray& OutputTimes,
                                       bool WantBedSediment, bool WantFish, bool WantWater,
                                       TThreeDimDynArray& Filtered, TThreeDimDynArray& Treated,
                                       TThreeDimDynArray& Fish, TThreeDimDynArray& BedSediment);
// The dose table [row][column] of one age group, of one section or all (-1), at one output time index.
bool ReadRiverEvalorForViewerInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                      bool LongCaptions, bool& NoPathways, TTwoDimDoubleArray& Values,
                                      TStringArray& RowCaptions, TStringArray& ColumnCaptions, int Section,
                                      int TimeIndex, const std::string& AgeGroup);

}  // namespace velta::db
