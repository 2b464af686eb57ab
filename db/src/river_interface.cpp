// Facades of the river family.
#include "velta_db/river_interface.h"

#include "velta_db/facade_patterns.h"

namespace velta::db {

// The writer gets the query that transactionFacade supplies, and the middle lambda returns the
// flag it is given unchanged. The [&] capture binds RunID and Run by reference, so the record is
// not copied into the lambda.
bool StoreRiverScreeningRun(int RunID, const RiverScreeningRunRecord& Run) {
  return transactionFacade(false, [](bool ok) { return ok; }, [&](VeltaQuery& q) { return StoreRiverScreeningRunInternal(q, RunID, Run); });
}

// The same call as the screening store, with only the record type and the Internal writer changed.
bool StoreRiverDynamicRun(int RunID, const RiverDynamicRunRecord& Run) {
  return transactionFacade(false, [](bool ok) { return ok; }, [&](VeltaQuery& q) { return StoreRiverDynamicRunInternal(q, RunID, Run); });
}

// Again the pattern above, applied to the individual dose assessment record.
bool StoreRiverEvalorRun(int RunID, const RiverEvalorRunRecord& Run) {
  return transactionFacade(false, [](bool ok) { return ok; }, [&](VeltaQuery& q) { return StoreRiverEvalorRunInternal(q, RunID, Run); });
}

// The first argument has the result's type: 0 here, where every bool reader in this file hands
// readingFacade false.
int GetSectionCount(int RunID) {
  return readingFacade(0, [&](VeltaQuery& q) { return GetSectionCountInternal(q, RunID); });
}

// Value reaches the Internal reader by reference through the capture, so the reader writes into
// the caller's own variable.
bool GetRiverElementValue(int ElementID, const std::string& Label, double& Value) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetRiverElementValueInternal(q, ElementID, Label, Value); });
}

bool ReadRiverChoices(TDefaultRivers& Rivers) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverChoicesInternal(q, Rivers); });
}

// ID and FromDefaultRiver pass through by value; SedimentDensity and Sections go on as non-const
// references.
bool ReadRiverSections(int ID, bool FromDefaultRiver, double& SedimentDensity, TRiverSections& Sections) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverSectionsInternal(q, ID, FromDefaultRiver, SedimentDensity, Sections); });
}

bool GetRiverWaterTreatment(int RunID, int& WaterTreatment) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetRiverWaterTreatmentInternal(q, RunID, WaterTreatment); });
}

bool ReadRiverRunsWithNuclide(int Kind, const TIntArray& NuclideIDs, TRiverModelSummaries& Runs) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverRunsWithNuclideInternal(q, Kind, NuclideIDs, Runs); });
}

// All six occupancies are passed on by reference in their declared order: adult, child, infant,
// each critical then average.
bool GetRiverDefaultOccupancies(double& AdultCritical, double& AdultAverage, double& ChildCritical,
                                double& ChildAverage, double& InfantCritical, double& InfantAverage) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetRiverDefaultOccupanciesInternal(q, AdultCritical, AdultAverage, ChildCritical, ChildAverage, InfantCritical, InfantAverage); });
}

bool GetRiverDefaultData(double& DryDensity, double& WetDensity, double& SvGyConv, double& DoseRateWetSediment,
                         double& SkinWeighting) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetRiverDefaultDataInternal(q, DryDensity, WetDensity, SvGyConv, DoseRateWetSediment, SkinWeighting); });
}

bool ReadRiverScreeningInputs(int RunID, TRivScreenModelChar& Chars, TStringArray& Elements, TDoubleArray& Kds,
                              TDoubleArray& FishCFs) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverScreeningInputsInternal(q, RunID, Chars, Elements, Kds, FishCFs); });
}

// The nine arguments after RunID pass through in their declared order, all by reference.
bool ReadRiverDynamicInputs(int RunID, int& SectionCount, double& SedimentDensity, int& WaterTreatment,
                            TRiverSections& Sections, TStringArray& Elements, TDoubleArray& Kds,
                            TDoubleArray& KPrimes, TDoubleArray& FishCFs) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverDynamicInputsInternal(q, RunID, SectionCount, SedimentDensity, WaterTreatment, Sections, Elements, Kds, KPrimes, FishCFs); });
}

bool ReadRiverTreatmentFactors(int RunID, int& WaterTreatment, TStringArray& Elements, TDoubleArray& Factors) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverTreatmentFactorsInternal(q, RunID, WaterTreatment, Elements, Factors); });
}

// Filled by ReadRiverEvalorInputsInternal: one section for a type 6 model, the stored count for
// type 14, and habits for three age groups in each section. Returns false after showing an error
// to the user.
bool ReadRiverEvalorInputs(int RunID, int& SectionCount, TRiverHabits& Habits, TModelSummaries& Models) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverEvalorInputsInternal(q, RunID, SectionCount, Habits, Models); });
}

// Captions get one "River section n" for each distinct stored section number, in ascending order.
bool ReadRiverEvalorSections(int RunID, TStringArray& Captions) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverEvalorSectionsInternal(q, RunID, Captions); });
}

bool ReadRiverScreeningForViewer(int RunID, const std::string& WorkFolder, TStringArray& NuclideCaptions,
                                 TTwoDimDoubleArray& Values, TStringArray& MediumCaptions) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverScreeningForViewerInternal(q, RunID, WorkFolder, NuclideCaptions, Values, MediumCaptions); });
}

bool ReadRiverDynamicForViewer(int RunID, const std::string& WorkFolder, const std::string& Medium,
                               const std::string& Nuclide, TTwoDimDoubleArray& Values, TStringArray& TimeCaptions,
                               TStringArray& ColumnCaptions, double& DischargeRate) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverDynamicForViewerInternal(q, RunID, WorkFolder, Medium, Nuclide, Values, TimeCaptions, ColumnCaptions, DischargeRate); });
}

// BedSediment, Fish and Filtered go on by reference after the three Want flags, which pass in the
// order bed sediment, fish, water.
bool ReadRiverScreeningForEvalor(int RunID, const std::string& WorkFolder, const TIntArray& NuclideIDs,
                                 bool WantBedSediment, bool WantFish, bool WantWater, TDoubleArray& BedSediment,
                                 TDoubleArray& Fish, TDoubleArray& Filtered) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverScreeningForEvalorInternal(q, RunID, WorkFolder, NuclideIDs, WantBedSediment, WantFish, WantWater, BedSediment, Fish, Filtered); });
}

// All four 3-D arrays go on by reference, including Treated, which has no Want flag of its own.
bool ReadRiverDynamicForEvalor(int RunID, const std::string& WorkFolder, const TIntArray& NuclideIDs,
                               const TIntArray& OutputTimes, bool WantBedSediment, bool WantFish, bool WantWater,
                               TThreeDimDynArray& Filtered, TThreeDimDynArray& Treated, TThreeDimDynArray& Fish,
                               TThreeDimDynArray& BedSediment) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverDynamicForEvalorInternal(q, RunID, WorkFolder, NuclideIDs, OutputTimes, WantBedSediment, WantFish, WantWater, Filtered, Treated, Fish, BedSediment); });
}

// Section -1 asks for every section side by side. A section without pathways for the age group
// sets NoPathways and still returns true. TimeIndex is checked only against a dynamic text.
bool ReadRiverEvalorForViewer(int RunID, const std::string& WorkFolder, bool LongCaptions, bool& NoPathways,
                              TTwoDimDoubleArray& Values, TStringArray& RowCaptions, TStringArray& ColumnCaptions,
                              int Section, int TimeIndex, const std::string& AgeGroup) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadRiverEvalorForViewerInternal(q, RunID, WorkFolder, LongCaptions, NoPathways, Values, RowCaptions, ColumnCaptions, Section, TimeIndex, AgeGroup); });
}

}  // namespace velta::db
