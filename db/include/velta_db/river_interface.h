// Facades of the river family (query routines in river_queries.h). Not connected: False, 0 or an
// empty result. The stores run in the one transaction and commit only when they succeed; a Save that
// also creates the run record calls the Internal store inside CreateRunAndStore instead.
#pragma once

#include <string>

#include "velta_db/river_queries.h"

namespace velta::db {

// ---- Stores ----------------------------------------------------------------------------------------
bool StoreRiverScreeningRun(int RunID, const RiverScreeningRunRecord& Run);
bool StoreRiverDynamicRun(int RunID, const RiverDynamicRunRecord& Run);
bool StoreRiverEvalorRun(int RunID, const RiverEvalorRunRecord& Run);

// ---- Default rivers and reference values -----------------------------------------------------------
int GetSectionCount(int RunID);
bool GetRiverElementValue(int ElementID, const std::string& Label, double& Value);
bool ReadRiverChoices(TDefaultRivers& Rivers);
bool ReadRiverSections(int ID, bool FromDefaultRiver, double& SedimentDensity, TRiverSections& Sections);
bool GetRiverWaterTreatment(int RunID, int& WaterTreatment);
bool ReadRiverRunsWithNuclide(int Kind, const TIntArray& NuclideIDs, TRiverModelSummaries& Runs);
bool GetRiverDefaultOccupancies(double& AdultCritical, double& AdultAverage, double& ChildCritical,
                                double& ChildAverage, double& InfantCritical, double& InfantAverage);
bool GetRiverDefaultData(double& DryDensity, double& WetDensity, double& SvGyConv, double& DoseRateWetSediment,
                         double& SkinWeighting);

// ---- Inputs of stored runs -------------------------------------------------------------------------
bool ReadRiverScreeningInputs(int RunID, TRivScreenModelChar& Chars, TStringArray& Elements, TDoubleArray& Kds,
                              TDoubleArray& FishCFs);
bool ReadRiverDynamicInputs(int RunID, int& SectionCount, double& SedimentDensity, int& WaterTreatment,
                            TRiverSections& Sections, TStringArray& Elements, TDoubleArray& Kds,
                            TDoubleArray& KPrimes, TDoubleArray& FishCFs);
bool ReadRiverTreatmentFactors(int RunID, int& WaterTreatment, TStringArray& Elements, TDoubleArray& Factors);
bool ReadRiverEvalorInputs(int RunID, int& SectionCount, TRiverHabits& Habits, TModelSummaries& Models);
bool ReadRiverEvalorSections(int RunID, TStringArray& Captions);

// ---- Results of stored runs ------------------------------------------------------------------------
bool ReadRiverScreeningForViewer(int RunID, const std::string& WorkFolder, TStringArray& NuclideCaptions,
                                 TTwoDimDoubleArray& Values, TStringArray& MediumCaptions);
bool ReadRiverDynamicForViewer(int RunID, const std::string& WorkFolder, const std::string& Medium,
                               const std::string& Nuclide, TTwoDimDoubleArray& Values, TStringArray& TimeCaptions,
                               TStringArray& ColumnCaptions, double& DischargeRate);
bool ReadRiverScreeningForEvalor(int RunID, const std::string& WorkFolder, const TIntArray& NuclideIDs,
                                 bool WantBedSediment, bool WantFish, bool WantWater, TDoubleArray& BedSediment,
                                 TDoubleArray& Fish, TDoubleArray& Filtered);
bool ReadRiverDynamicForEvalor(int RunID, const std::string& WorkFolder, const TIntArray& NuclideIDs,
                               const TIntArray& OutputTimes, bool WantBedSediment, bool WantFish, bool WantWater,
                               TThreeDimDynArray& Filtered, TThreeDimDynArray& Treated, TThreeDimDynArray& Fish,
                               TThreeDimDynArray& BedSediment);
bool ReadRiverEvalorForViewer(int RunID, const std::string& WorkFolder, bool LongCaptions, bool& NoPathways,
                              TTwoDimDoubleArray& Values, TStringArray& RowCaptions, TStringArray& ColumnCaptions,
                              int Section, int TimeIndex, const std::string& AgeGroup);

}  // namespace velta::db
