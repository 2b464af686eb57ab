// Query routines of the marine compartment model (PELAGO): reference data of the compartment models,
// the store of a finished run with its result text, the parsers of that text and the readers of stored
// runs. Each takes the shared query object and is called by the facade of the same name without
// "Internal" (pelago_interface.h). Database errors pass to the caller; the routines never begin or end
// a transaction.
//
// Media come in one order everywhere in these routines (PelagoMedium): unfiltered seawater, filtered
// seawater, suspended sediment, seabed sediment, fish, crustaceans, molluscs, seaweed.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// ---- Media -------------------------------------------------------------------------------------------

enum PelagoMedium { Unfiltered, Filtered, Suspended, Seabed, Fish, Crustaceans, Molluscs, Seaweed };
inline constexpr int PELAGO_MEDIA = 8;

using PelagoMediaFlags = std::array<bool, PELAGO_MEDIA>;
// Concentrations per medium, each [chain][member][output compartment][time].
using PelagoConcentrations = std::array<TFourDimDynArray, PELAGO_MEDIA>;

// The captions of the media, in medium order ("Unfiltered seawater" … "Seaweed").
const std::array<std::string, PELAGO_MEDIA>& PelagoMediumNames();
// The marine_amt column of each medium, in medium order.
const std::array<std::string, PELAGO_MEDIA>& PelagoMediumColumns();

// ---- Reference data ----------------------------------------------------------------------------------

// The compartment model of a coastal site. False, nothing filled, unless the site has exactly one
// site-compartment link. Regional compartments and transfers come by compartment number; transfers
// carry numbers, not ids. Every compartment read is an output compartment.
bool ReadPelagoSiteModelInternal(VeltaQuery& query, const std::string& SiteName, int& ModelID, int& SiteID,
                                 TPelagoRegionalCompartments& RegionalCompartments,
                                 TPelagoLocalCompartment& LocalCompartment,
                                 TPelagoModelTransfers& TransferRates);
// Every coastal site with its regional compartment and model ("name (description)"), by site name.
bool ReadPelagoSiteOverviewInternal(VeltaQuery& query, TPelagoSiteOverview& Overview);
// One entry per nuclide, by nuclide_id, holding only the nuclide itself.
bool ReadPelagoNuclidesInternal(VeltaQuery& query, TNucLibrary& Library);
// Completes the chain of one library entry: its long-lived daughters (365-day horizon) with their ids
// and elements, the short-lived ones as texts " +Name(S)" grouped after the member they follow. Raises
// DbError "Nuclide data not found in database." when a member has not exactly one row; the entry is
// then left as it was. True when at least one further member was looked up.
bool GetPelagoNuclideDetailsInternal(VeltaQuery& query, TNucLibraryNuclide& Nuclide);
// KdLabel "Coastal KD" or "Deep KD" (any other label gives -1 and False). -1 when the value is null
// (True) or the element is not there (False).
bool GetElementKdInternal(VeltaQuery& query, const std::string& KdLabel, int ElementID, double& Value);
// One factor per element name for the food (compared in lower case); -1 where there is not exactly one.
bool GetMarineConcFactorInternal(VeltaQuery& query, const std::string& Food, const TStringArray& ElementNames,
                                 TDoubleArray& Factors);
// The default values of a new local compartment; False, nothing filled, unless exactly one row.
bool GetPelagoDefaultCompartmentInternal(VeltaQuery& query, int DefaultID, TNewMarineCompartment& Compartment,
                                         double& RegionalFlow, double& CoastLength);
// A regional sea model as its compartment map shows it: its compartments by number (number, id and name
// only) and its water exchanges by compartment number, with the database's rates [m3/y].
struct MarineModelMap {
  int ModelID = 0;
  std::string Name;
  TPelagoRegionalCompartments Compartments;
  TPelagoModelTransfers Transfers;
};
// Every regional sea model of the database, by model_id.
bool ReadMarineModelMapsInternal(VeltaQuery& query, std::vector<MarineModelMap>& Maps);

// ---- Result text -------------------------------------------------------------------------------------

// What a stored run's result text holds.
struct PelagoResultText {
  TTwoDimStringArray Chains;  // per discharged nuclide, its member names, the nuclide first
  TIntArray Times;            // output times [d], whole days
  TIntArray Compartments;     // ids of the output compartments, regional ones first, the local one last
  PelagoMediaFlags Media{};
  PelagoConcentrations Concentrations;  // arrays of absent media stay empty
};

// The result text: chains, times ("0 " each), compartment ids (the last without its blank when the
// local compartment is an output), medium flags, then per present medium, chain, member and compartment
// one line of SeriesLength values "0.00E+0  ". Lines end in CR LF. Throws std::invalid_argument when a
// present medium's array does not match the chains, the compartments and the series length.
std::string PelagoResultTextOf(const PelagoResultText& Text, bool LocalIsOutput, std::size_t SeriesLength);
// The series length of a run's values: the times of a fixed run; for a variable run the length of the
// first series of the first medium present (0 when there is none).
std::size_t PelagoSeriesLength(const PelagoResultText& Text, bool Variable);

// Parses a result text file and deletes it. SeriesLength -1 reads as many values per series as there
// are times (a fixed run); otherwise that many (a variable run's solver times). Throws
// std::runtime_error when the file cannot be read or ends early or holds a non-number where one is due.
void ParsePelagoResultText(const std::filesystem::path& FileName, int SeriesLength, PelagoResultText& Text);

// The same text with each present medium's values in one array instead of arrays within arrays for
// every chain, member and compartment: a text of many short chains then takes a few bytes a value.
struct PelagoResultValues {
  TTwoDimStringArray Chains;
  TIntArray Times;         // output times [d], whole days
  TIntArray Compartments;  // ids of the output compartments, regional ones first, the local one last
  PelagoMediaFlags Media{};
  std::size_t SeriesLength = 0;  // values per series
  // Per present medium its series one after another: member (counted over all chains in chain order),
  // then compartment, each series its SeriesLength values; empty for an absent medium.
  std::array<TDoubleArray, PELAGO_MEDIA> Values;
  // The series of a member (counted over all chains, from 0) in a compartment, of a present medium.
  std::span<const double> series(int medium, std::size_t member, std::size_t compartment) const {
    return {Values[medium].data() + (member * Compartments.size() + compartment) * SeriesLength,
            SeriesLength};
  }
};
// Reads a result text file as ParsePelagoResultText does, and deletes it.
void ReadPelagoResultValues(const std::filesystem::path& FileName, int SeriesLength,
                            PelagoResultValues& Text);

// ---- Store -------------------------------------------------------------------------------------------

// The inputs and results of a finished run. Nuclides and elements by id; transfers by compartment
// numbers (1-based positions in RegionalCompartments).
struct PelagoRunRecord {
  int SiteID = 0;
  int ModelID = 0;
  TIntArray NuclideIDs;
  TDoubleArray DischargeRates;  // [Bq/y]
  bool IsContinuous = true;
  TTwoDimStringArray Chains;
  TIntArray ElementIDs;
  TDoubleArray OutputTimes;  // [d]
  PelagoMediaFlags Media{};
  TIntArray CompFrom, CompTo;
  TDoubleArray TransferRates;  // [m3/y]
  TPelagoRegionalCompartments RegionalCompartments;
  TPelagoLocalCompartment LocalCompartment;
  TCFArray CFs;  // parallel to ElementIDs
  TKDArray KDs;  // parallel to ElementIDs
  PelagoConcentrations Concentrations;
};

// The extra facts of a variable run (type 31).
struct PelagoVariableFacts {
  int YearsOfDischarge = 0;
  int NumTimes = 0;                    // the solver's time count
  int EvxTypeFlag = 1;                 // 1 individual, 2 collective
  std::filesystem::path SolverOutput;  // the solver's output file of this run
};

// Stores a finished run whose amt row exists: amt_nuclides, amt_elements, marine_amt, the transfers,
// the regional compartments, the concentration factors, the output times and the result text. False,
// with the message of the failed step, at the first step that fails; the caller's transaction then
// takes back what was written. Inputs that do not fit together are refused before anything is written.
bool StorePelagoRunInternal(VeltaQuery& query, int AmtID, const PelagoRunRecord& Run);
// The same for a variable run, then its assessment flag, years of discharge and the solver's output
// file as marine_amt_variable.box_output. Stops at the first step that fails.
bool StoreVarPelagoRunInternal(VeltaQuery& query, int AmtID, const PelagoRunRecord& Run,
                               const PelagoVariableFacts& Facts);

// ---- Readers of stored runs --------------------------------------------------------------------------

// The chains at the head of the run's result text (extracted into WorkFolder, removed afterwards).
// True when at least one chain with at least one member was read.
bool ReadPelagoChainsInternal(VeltaQuery& query, int AmtID, TTwoDimStringArray& Chains,
                              const std::string& WorkFolder);
// The stored solver output of a variable run: NoOut, NoOutTime, the solver times and the
// discharge-year times, each rounded to whole days. False when the run has no stored output.
bool ReadVarPelagoOutputInternal(VeltaQuery& query, int AmtID, const std::string& WorkFolder, int& NoOut,
                                 int& NoOutTime, TInt64Array& Times, TInt64Array& ToTimes);

// One discharge rate per chain, by its first name; 1.0 after a warning where the run has none.
void GetChainDischargeRates(VeltaQuery& query, int AmtID, const TTwoDimStringArray& Chains, TDoubleArray& Rates);

// The results viewer's table of one medium: rows are output times [y for a variable run, d otherwise],
// columns the chain members of one compartment, or of "All" compartments in groups of name column,
// members and blank column (name and blank columns hold -1). Values are scaled by the discharge rates.
bool ReadPelagoForViewerInternal(VeltaQuery& query, int AmtID, const std::string& Medium,
                                 const std::string& Compartment, TIntArray& Times, TStringArray& Captions,
                                 TTwoDimDoubleArray& Values, const std::string& WorkFolder);
bool ReadVarPelagoForViewerInternal(VeltaQuery& query, int AmtID, const std::string& Medium,
                                    const std::string& Compartment, TIntArray& Times, TStringArray& Captions,
                                    TTwoDimDoubleArray& Values, const std::string& WorkFolder);

// What the marine dose assessments take from a stored run.
struct PelagoEvalorData {
  TDoubleArray Rates;  // per chain [Bq/y]
  bool IsContinuous = true;
  int EvxTypeFlag = 0;
  TTwoDimStringArray Chains;
  TIntArray Times;
  TStringArray CompartmentNames;
  PelagoConcentrations Concentrations;
};
bool ReadPelagoForEvalorInternal(VeltaQuery& query, int AmtID, PelagoEvalorData& Data,
                                 const std::string& WorkFolder);
bool ReadVarPelagoForEvalorInternal(VeltaQuery& query, int AmtID, PelagoEvalorData& Data,
                                    const std::string& WorkFolder);

// The names of the media the run holds, in medium order; False (with a message) when the run is missing.
bool ReadPelagoMediaInternal(VeltaQuery& query, int AmtID, TStringArray& MediumNames);
// The local compartment's name (when it is an output) first, then the regional output compartments
// by number.
bool ReadPelagoOutputCompartmentsInternal(VeltaQuery& query, int AmtID, TStringArray& CompartmentNames);
bool GetPelagoReleaseTypeInternal(VeltaQuery& query, int AmtID, bool& IsContinuous);
bool GetPelagoEvxTypeFlagInternal(VeltaQuery& query, int AmtID, int& EvxTypeFlag);
// The stored release kind, the media flags (medium order) and the local values in the order volume,
// depth, coastline length, volumetric exchange, SSL, sedimentation rate, sediment density, diffusion.
bool ReadPelagoLocalInputsInternal(VeltaQuery& query, int AmtID, bool& IsContinuous, PelagoMediaFlags& Media,
                                   TDoubleArray& LocalValues);
// Per stored element by name: Kds [deep, coastal] and CFs by marine food id [fish, crustaceans,
// molluscs, seaweed].
bool ReadPelagoElementInputsInternal(VeltaQuery& query, int AmtID, TStringArray& ElementNames,
                                     TTwoDimDoubleArray& Kds, TTwoDimDoubleArray& CFs);
// The stored regional compartments and transfers by compartment number; True when both have rows.
bool ReadPelagoRegionalInputsInternal(VeltaQuery& query, int AmtID,
                                      TPelagoRegionalCompartments& RegionalCompartments,
                                      TPelagoModelTransfers& Transfers);

}  // namespace velta::db
