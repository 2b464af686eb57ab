// Facades of the deposited-gamma (TERRAD) family (query routines and the run record in terrad_queries.h).
// Not connected: False. The stores run in the one transaction, so a failed store leaves nothing; the
// readers run without.
#pragma once

#include <string>

#include "velta_db/terrad_queries.h"
#include "velta_types.h"

namespace velta::db {

bool ReadTerradMaterialElements(TTerradElements& Elements);
bool GetSoilDensity(double& Density);
bool ReadTerradDefaultMaterials(TTwoDimTerradElements& Compositions, TStringArray& Names, TDoubleArray& Densities, TBoolArray& ReadOnly);
bool ReadTerradRuns(int ProjectID, TAssessmentTypeNames& Runs);
bool ReadTerradRunMaterials(int AmtID, TAssessmentTypeNames& Materials);
bool ReadTerradRunMaterial(int AmtID, int MaterialNumber, TStringArray& Elements, TDoubleArray& Fractions, double& Density, std::string& Name);
bool ReadTerradSoilModel(const std::string& ModelName, int& NumComp, TSmallIntArray& CompFrom, TSmallIntArray& CompTo, TDoubleArray& Rates, TDoubleArray& SrRates);
bool ReadTerradGammaTables(int& NumEnergies, TIntArray& AtomicNumbers, TTwoDimDoubleArray& Attenuation, TDoubleArray& Mur, TTwoDimDoubleArray& Buildup, TStringArray& Organs, TTwoDimDoubleArray& DoseFactors);
bool ReadTerradGammaLines(const TTwoDimStringArray& Chains, int NumEnergies, TThreeDimDynArray& Lines, int& LongestChain);
bool ReadTerradLayerDepths(const std::string& ModelName, TDoubleArray& Depths);
bool ReadTerradOrgans(TStringArray& Organs);
bool StoreTerradRun(int RunID, const TerradRunRecord& Run);
bool StoreVarTerradRun(int RunID, const TerradRunRecord& Run);
bool ReadTerradForViewer(int RunID, bool SoilView, const std::string& Selection, bool Instantaneous, TStringArray& RowCaptions, TIntArray& Times, TTwoDimDoubleArray& Values, double& DepositionRate, const std::string& WorkFolder);
bool ReadVarTerradForViewer(int RunID, bool SoilView, const std::string& Selection, bool Instantaneous, TStringArray& RowCaptions, int& YearsDischarge, TIntArray& OutputTimes, TDoubleArray& ResultTimes, TTwoDimDoubleArray& Values, double& DepositionRate, const std::string& WorkFolder);
bool ReadTerradNuclideCaptions(int RunID, TStringArray& Captions, const std::string& WorkFolder);
bool ReadTerradForEvalor(int RunID, const TStringArray& Nuclides, const TIntArray& Times, TTwoDimDoubleArray& Doses, const std::string& WorkFolder);
bool ReadVarTerradForEvalor(int RunID, const TStringArray& Nuclides, const TTwoDimInt64Array& RunTimes, const TInt64Array& Times, TTwoDimDoubleArray& Doses, const std::string& WorkFolder);
bool ReadTerradInputs(int RunID, double& DepositionRate, int& SoilModelID, TIntArray& LayerMaterials);

}  // namespace velta::db
