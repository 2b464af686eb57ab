// Facades of the deposited-gamma family.
#include "velta_db/terrad_interface.h"

#include "velta_db/facade_patterns.h"

namespace velta::db {

// Elements is cleared and refilled; true only when at least one element is flagged as a material
// element of this model.
bool ReadTerradMaterialElements(TTerradElements& Elements) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradMaterialElementsInternal(q, Elements); });
}

// True only when the soil density table holds exactly one row; with none or several, Density is
// left as it was.
bool GetSoilDensity(double& Density) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetSoilDensityInternal(q, Density); });
}

// The four arrays are appended to, not cleared, and grow together by one entry per default
// material that has composition rows.
bool ReadTerradDefaultMaterials(TTwoDimTerradElements& Compositions, TStringArray& Names, TDoubleArray& Densities, TBoolArray& ReadOnly) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradDefaultMaterialsInternal(q, Compositions, Names, Densities, ReadOnly); });
}

// Lists the runs of project 1 together with those of ProjectID, project 1's first; false when
// there are none.
bool ReadTerradRuns(int ProjectID, TAssessmentTypeNames& Runs) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradRunsInternal(q, ProjectID, Runs); });
}

// Material numbers and names of one run, in material-number order; false when the run has none.
bool ReadTerradRunMaterials(int AmtID, TAssessmentTypeNames& Materials) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradRunMaterialsInternal(q, AmtID, Materials); });
}

// False when the material has no composition rows; otherwise one element and one mass fraction per
// row, sorted by element name.
bool ReadTerradRunMaterial(int AmtID, int MaterialNumber, TStringArray& Elements, TDoubleArray& Fractions, double& Density, std::string& Name) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradRunMaterialInternal(q, AmtID, MaterialNumber, Elements, Fractions, Density, Name); });
}

// ModelName matches regardless of case; SrRates starts as a copy of Rates, with the
// strontium-specific transfers written over it.
bool ReadTerradSoilModel(const std::string& ModelName, int& NumComp, TSmallIntArray& CompFrom, TSmallIntArray& CompTo, TDoubleArray& Rates, TDoubleArray& SrRates) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradSoilModelInternal(q, ModelName, NumComp, CompFrom, CompTo, Rates, SrRates); });
}

// Sizes the tables from the largest ids stored, and shows the "eff" organ as "effective" once its
// dose factors are filled.
bool ReadTerradGammaTables(int& NumEnergies, TIntArray& AtomicNumbers, TTwoDimDoubleArray& Attenuation, TDoubleArray& Mur, TTwoDimDoubleArray& Buildup, TStringArray& Organs, TTwoDimDoubleArray& DoseFactors) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradGammaTablesInternal(q, NumEnergies, AtomicNumbers, Attenuation, Mur, Buildup, Organs, DoseFactors); });
}

// Lines is chain by member by energy, zero where a chain is shorter than LongestChain or a gamma
// line is missing.
bool ReadTerradGammaLines(const TTwoDimStringArray& Chains, int NumEnergies, TThreeDimDynArray& Lines, int& LongestChain) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradGammaLinesInternal(q, Chains, NumEnergies, Lines, LongestChain); });
}

// Unlike ReadTerradSoilModel, the model name here matches exactly after trimming, case included.
bool ReadTerradLayerDepths(const std::string& ModelName, TDoubleArray& Depths) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradLayerDepthsInternal(q, ModelName, Depths); });
}

// Organ names sorted, with "eff" shown as "effective"; false when there are none.
bool ReadTerradOrgans(TStringArray& Organs) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradOrgansInternal(q, Organs); });
}

// Both stores go through transactionFacade rather than readingFacade.
bool StoreTerradRun(int RunID, const TerradRunRecord& Run) {
  return transactionFacade([&](VeltaQuery& q) { return StoreTerradRunInternal(q, RunID, Run); });
}

bool StoreVarTerradRun(int RunID, const TerradRunRecord& Run) {
  return transactionFacade([&](VeltaQuery& q) { return StoreVarTerradRunInternal(q, RunID, Run); });
}

// Builds the view's table from the run's stored result file, scaled by the run's deposition rate;
// false when the file, the selection or the run's terrad_amt row is not found.
bool ReadTerradForViewer(int RunID, bool SoilView, const std::string& Selection, bool Instantaneous, TStringArray& RowCaptions, TIntArray& Times, TTwoDimDoubleArray& Values, double& DepositionRate, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradForViewerInternal(q, RunID, SoilView, Selection, Instantaneous, RowCaptions, Times, Values, DepositionRate, WorkFolder); });
}

// As ReadTerradForViewer for a variable run, with both time lists, and years_discharge whenever it
// is not null.
bool ReadVarTerradForViewer(int RunID, bool SoilView, const std::string& Selection, bool Instantaneous, TStringArray& RowCaptions, int& YearsDischarge, TIntArray& OutputTimes, TDoubleArray& ResultTimes, TTwoDimDoubleArray& Values, double& DepositionRate, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadVarTerradForViewerInternal(q, RunID, SoilView, Selection, Instantaneous, RowCaptions, YearsDischarge, OutputTimes, ResultTimes, Values, DepositionRate, WorkFolder); });
}

// One caption per decay chain in the stored results; the run's type decides which result file
// format is read.
bool ReadTerradNuclideCaptions(int RunID, TStringArray& Captions, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradNuclideCaptionsInternal(q, RunID, Captions, WorkFolder); });
}

// Effective doses per requested time and nuclide; a time missing from the results throws instead
// of returning false.
bool ReadTerradForEvalor(int RunID, const TStringArray& Nuclides, const TIntArray& Times, TTwoDimDoubleArray& Doses, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradForEvalorInternal(q, RunID, Nuclides, Times, Doses, WorkFolder); });
}

// Stored times are rounded to whole numbers before they are compared with Times.
bool ReadVarTerradForEvalor(int RunID, const TStringArray& Nuclides, const TTwoDimInt64Array& RunTimes, const TInt64Array& Times, TTwoDimDoubleArray& Doses, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadVarTerradForEvalorInternal(q, RunID, Nuclides, RunTimes, Times, Doses, WorkFolder); });
}

// LayerMaterials holds a fixed count of layers for soil models 1 and 2, and runs up to the first
// empty layer for any other; true only when exactly one terrad_amt row matches.
bool ReadTerradInputs(int RunID, double& DepositionRate, int& SoilModelID, TIntArray& LayerMaterials) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadTerradInputsInternal(q, RunID, DepositionRate, SoilModelID, LayerMaterials); });
}

}  // namespace velta::db
