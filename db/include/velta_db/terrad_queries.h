// Query routines of the deposited-gamma (TERRAD) family: reference data (materials, soil models, photon
// tables, gamma lines, organs), the store of a finished run with its result text, and the readers of
// stored runs. Each takes the shared query object first and is called by the facade of the same name
// without "Internal" (terrad_interface.h). Database errors pass to the caller.
#pragma once

#include <string>

#include "velta_types.h"
#include "velta_db/velta_query.h"

namespace velta::db {

inline constexpr int TERRAD_MAX_LAYERS = 5;  // terrad_amt holds layer_1 .. layer_5
// The most members a chain of a stored run has: the dose library takes no longer chain, so a run with one
// never reaches the store.
inline constexpr int TERRAD_MAX_CHAIN_MEMBERS = 100;

// ---- Reference data ----------------------------------------------------------------------------------

// Elements that may make up a soil material, ascending atomic number, each with Fraction -1.
bool ReadTerradMaterialElementsInternal(VeltaQuery& query, TTerradElements& Elements);
// The default soil density [g/cm3]: true when the table has exactly one row.
bool GetSoilDensityInternal(VeltaQuery& query, double& Density);
// Default materials in id order, their elements in element_id order (AtomicNo 0).
bool ReadTerradDefaultMaterialsInternal(VeltaQuery& query, TTwoDimTerradElements& Compositions,
                                        TStringArray& Names, TDoubleArray& Densities, TBoolArray& ReadOnly);
// Type-5 runs of the global project and the given one (global first, then by name).
bool ReadTerradRunsInternal(VeltaQuery& query, int ProjectID, TAssessmentTypeNames& Runs);
// A run's materials: material_number and name.
bool ReadTerradRunMaterialsInternal(VeltaQuery& query, int AmtID, TAssessmentTypeNames& Materials);
// One material of a run, its elements in name order; true when it has at least one element row.
bool ReadTerradRunMaterialInternal(VeltaQuery& query, int AmtID, int MaterialNumber, TStringArray& Elements,
                                   TDoubleArray& Fractions, double& Density, std::string& Name);
// A soil model by name in any case: its compartments and transfers, the strontium rate of each transfer
// (its general rate unless the model has a strontium rate for that pair) [1/d]. False for no or several
// models, or a model without transfers.
bool ReadTerradSoilModelInternal(VeltaQuery& query, const std::string& ModelName, int& NumComp,
                                 TSmallIntArray& CompFrom, TSmallIntArray& CompTo, TDoubleArray& Rates,
                                 TDoubleArray& SrRates);
// The photon tables: energy groups N; atomic number per element; attenuation [element][group] [cm2/g];
// the mu r points of the build-up table and the concrete build-up factors [group][mu r]; dose media
// (ascending, "eff" shown as "effective") and dose factors [medium][group].
bool ReadTerradGammaTablesInternal(VeltaQuery& query, int& NumEnergies, TIntArray& AtomicNumbers,
                                   TTwoDimDoubleArray& Attenuation, TDoubleArray& Mur,
                                   TTwoDimDoubleArray& Buildup, TStringArray& Organs,
                                   TTwoDimDoubleArray& DoseFactors);
// Gamma intensities [chain][member][group] of every chain member, 0 where a nuclide has none; the longest
// chain's length.
bool ReadTerradGammaLinesInternal(VeltaQuery& query, const TTwoDimStringArray& Chains, int NumEnergies,
                                  TThreeDimDynArray& Lines, int& LongestChain);
// Layer boundaries [m] of a soil model named exactly (after trimming), ascending.
bool ReadTerradLayerDepthsInternal(VeltaQuery& query, const std::string& ModelName, TDoubleArray& Depths);
// Organ names of the results in name order, "eff" shown as "effective".
bool ReadTerradOrgansInternal(VeltaQuery& query, TStringArray& Organs);

// ---- Store -------------------------------------------------------------------------------------------

// What a finished run stores. Arrays per chain follow DecayChains; results per unit deposition rate.
struct TerradRunRecord {
  TFiveDimDynArray Concentrations;   // [kind 0 activity, 1 integral][chain][layer][time][member] [Bq/m2 per Bq/m2/s]
  TThreeDimDynArray Doses;           // [chain][time][organ] integrated dose
  TThreeDimDynArray DoseRates;       // [chain][time][organ]
  TTwoDimStringArray DecayChains;    // member names, head first
  TStringArray DepositedNuclides;    // per chain: the discharged nuclide it belongs to
  int NumLayers = 0;
  TDoubleArray OutputTimes;          // [y]
  TStringArray Organs;
  TIntArray LayerMaterials;          // material number (from 1) of each layer, at most 5
  TTwoDimIntArray MaterialAtomicNumbers;
  TTwoDimDoubleArray MaterialFractions;
  TDoubleArray MaterialDensities;    // [g/cm3]
  TIntArray MaterialElementCounts;
  TStringArray MaterialNames;
  double DepositionRate = 1.0;       // [Bq/m2/s]
  std::string SoilModel;             // the chosen model's name; unused when the run brings its depths
  bool LayerDepthsGiven = false;
  TDoubleArray LayerDepths;          // [m], read only when given
  // Variable form only.
  bool IsIndividual = false;
  TDoubleArray ResultTimes;          // [d]: the time index of the four result arrays
  int YearsDischarge = 1;
};

// The result text of the fixed (variable false) or variable form.
std::string TerradResultText(const TerradRunRecord& Run, bool Variable);
// Both stores refuse before writing anything: arrays that do not fit their counts, more than five layers,
// an element whose atomic number the photon tables lack, an unknown soil model. They run inside the
// caller's transaction; False when any row is not written.
bool StoreTerradRunInternal(VeltaQuery& query, int RunID, const TerradRunRecord& Run);
bool StoreVarTerradRunInternal(VeltaQuery& query, int RunID, const TerradRunRecord& Run);

// ---- Reading the result text -------------------------------------------------------------------------

struct TerradStoredResults {
  int NumLayers = 0;
  TTwoDimStringArray DecayChains;
  TStringArray DepositedNuclides;
  TStringArray Organs;
  TIntArray OutputTimes;           // whole years
  TDoubleArray ResultTimes;        // variable form: [y]
  TFourDimDynArray Instantaneous;  // [chain][layer][time][member]
  TFourDimDynArray Integrated;
  TThreeDimDynArray DoseRates;     // [chain][time][organ]
  TThreeDimDynArray Doses;
};
// Parse a result text file (removed however the read ends). A damaged text (cut short, something else
// where a number is due, counts that ask for more values than it holds, values after its last) raises
// DamagedResultText.
bool ReadTerradResultFile(const std::string& FileName, TerradStoredResults& Results);
bool ReadVarTerradResultFile(const std::string& FileName, TerradStoredResults& Results);

// The chain caption: the first member, followed by " (deposited nuclide)" when that differs.
std::string TerradChainCaption(const TerradStoredResults& Results, std::size_t Chain);

// ---- Readers of stored runs --------------------------------------------------------------------------

// SoilView: soil-layer activities (Selection a chain caption or "All") or doses (Selection an organ, any
// case). Instantaneous: activities and dose rates, else integrals and integrated doses. Values [time][row],
// -1 where a row carries only a caption, scaled by the run's deposition rate. False when the text cannot
// be read, the organ is unknown or the run has no terrad_amt row.
bool ReadTerradForViewerInternal(VeltaQuery& query, int RunID, bool SoilView, const std::string& Selection,
                                 bool Instantaneous, TStringArray& RowCaptions, TIntArray& Times,
                                 TTwoDimDoubleArray& Values, double& DepositionRate, const std::string& WorkFolder);
// ResultTimes [y] are the grid's times.
bool ReadVarTerradForViewerInternal(VeltaQuery& query, int RunID, bool SoilView, const std::string& Selection,
                                    bool Instantaneous, TStringArray& RowCaptions, int& YearsDischarge,
                                    TIntArray& OutputTimes, TDoubleArray& ResultTimes,
                                    TTwoDimDoubleArray& Values, double& DepositionRate,
                                    const std::string& WorkFolder);
// One caption per chain, in chain order (the variable reader for a type-35 run).
bool ReadTerradNuclideCaptionsInternal(VeltaQuery& query, int RunID, TStringArray& Captions,
                                       const std::string& WorkFolder);
// Integrated effective doses [time][nuclide] per unit deposition, of the chain each nuclide heads (0 when
// none). A missing time raises "Time (t years) not found in Terrad results.", a run without the effective
// dose "Could not find effective dose in terrad results.".
bool ReadTerradForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Nuclides,
                                 const TIntArray& Times, TTwoDimDoubleArray& Doses, const std::string& WorkFolder);
// Times match result times rounded to whole years (halves to even); RunTimes is accepted and not read.
bool ReadVarTerradForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Nuclides,
                                    const TTwoDimInt64Array& RunTimes, const TInt64Array& Times,
                                    TTwoDimDoubleArray& Doses, const std::string& WorkFolder);
// The run's deposition rate, soil model id and layer materials: soil model 2 one layer, 1 five, any other
// the layers up to the first unused one. True when the run has exactly one terrad_amt row.
bool ReadTerradInputsInternal(VeltaQuery& query, int RunID, double& DepositionRate, int& SoilModelID,
                              TIntArray& LayerMaterials);

}  // namespace velta::db
