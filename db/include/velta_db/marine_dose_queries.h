// Query routines of the marine individual and collective dose assessments: the reference data their
// calculations read (site, compartments, coasts, occupancies, catches, global-circulation doses,
// sea-spray parameters), the run record copied from the marine compartment run, the stores of inputs
// and result texts, the readers of stored inputs and the readers of the result texts for the viewer.
// Each takes the shared query object and is called by the facade of the same name without "Internal"
// (marine_dose_interface.h). Database errors pass to the caller except where noted.
//
// Result texts are built in memory and stored whole; readers parse the stored blob in memory, so no
// work file is written anywhere.
#pragma once

#include <string>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// ---- Values per nuclide --------------------------------------------------------------------------------

// One discharged nuclide with its decay-chain daughters and one value each (a discharge rate [Bq/y] or a
// dose [Sv/y, man Sv]). The dose calculation hands its containers to the stores in this form.
struct MarineNuclideValues {
  std::string Parent;
  double Value = 0;
  TStringArray Daughters;
  TDoubleArray DaughterValues;  // parallel to Daughters
  bool operator==(const MarineNuclideValues&) const = default;
};
using MarineDoseValues = std::vector<MarineNuclideValues>;  // one container: parents in order
using MarineDoseSeries = std::vector<MarineDoseValues>;     // one container per output time

// The value of a parent, or of one of its daughters, by name; missing (-1) when the name is not there:
// a nuclide the calculation did not reach has no dose, not a dose of 0.
double MarineParentValue(const MarineDoseValues& Values, const std::string& Parent);
double MarineDaughterValue(const MarineDoseValues& Values, const std::string& Parent, const std::string& Daughter);

// The five collective pathways, in their order in the result text and the viewer.
const TStringArray& MarineCollectivePathways();
inline constexpr const char* SEA_SPRAY_PATHWAY = "Sea spray inhalation";

// ---- Reference data for the calculations ---------------------------------------------------------------

// Site, local and regional compartment of a marine compartment run. The regional volume is the one
// stored with that run. False when any lookup finds no row.
bool GetMarineLocalandRegionalInternal(VeltaQuery& query, int PelagoRunID, TMarineLocalandRegional& Site);
// Catch [t/y] of the food per regional compartment of the site's model for the country; False when the
// country is unknown.
bool GetCatchDataInternal(VeltaQuery& query, const std::string& Country, const std::string& Food,
                          const std::string& SiteName, TStringArray& Compartments, TDoubleArray& Quantities);
// Coast length [m] of the country per regional compartment of the site's model (compartments without a
// length for the country leave the tail empty and zero); False for an unknown country or no model.
bool GetRegionalCoastLengthsInternal(VeltaQuery& query, const std::string& Country, const std::string& SiteName,
                                     TStringArray& Compartments, TDoubleArray& CoastLengths);
// Beach occupancy [man h/y/m] per regional compartment by compartment number; False without a model.
bool GetRegionalOccupanciesInternal(VeltaQuery& query, const std::string& SiteName, TStringArray& Compartments,
                                    TSingleArray& Occupancies);
// Collective dose [man Sv] from global circulation of a discharge [Bq/y] at a time [y], linearly
// interpolated in the country's table from (0, 0); 0 for nuclides other than H-3, C-14 and I-129.
// Beyond the last tabulated time the last value holds, after an information box.
bool GetMarineGlobalDoseInternal(VeltaQuery& query, double& Dose, const std::string& Country,
                                 const std::string& Nuclide, double Discharge, int Time);
// Marine occupancy [h/y] by age group name.
bool GetMarineOccupanciesInternal(VeltaQuery& query, TStringArray& Ages, TIntArray& Occupancies);
// Sea-spray parameters per nuclide id; an id without an element row gets tdv -1 and the result False.
bool GetSeasprayParamsInternal(VeltaQuery& query, const TIntArray& NuclideIDs, TSeasprayParams& Params);

// ---- Run record and stores -----------------------------------------------------------------------------

// The new assessment's marine_amt row: its own id and type, the site and regional model of the
// marine compartment run. True when one row was inserted; a database error gives False.
bool CopyMarineSiteInternal(VeltaQuery& query, int PelagoRunID, int AmtID);
// amt_nuclides rows of the discharge (is_discharged 1); False, nothing written, when a name is unknown.
bool StoreDecayChainInternal(VeltaQuery& query, int AmtID, const MarineDoseValues& Discharge);
// Collective assessments (types 10 and 40) only; True when one row changed.
bool StoreBeachOccupancyInternal(VeltaQuery& query, int AmtID, double Occupancy);
bool StoreVariableDischargesInternal(VeltaQuery& query, int AmtID, const TVariableDischarges& Discharges);

// What an individual assessment stores: pathways with one result container per output time each.
struct MarineIndividDoseRecord {
  std::string Compartment;  // the output compartment of the assessment
  MarineDoseValues Discharge;
  TIngestionPathways Ingestion;
  std::vector<MarineDoseSeries> IngestionDoses;
  TExternalPathways External;
  std::vector<MarineDoseSeries> ExternalDoses;
  TSeasprayPathways Seaspray;
  std::vector<MarineDoseSeries> SeasprayDoses;
  TIntArray Times;  // output times [y]
};
// The decay chain, the compartment, the pathway rows and the result text. False at the first failed
// step (with the message of the decay chain where that fails).
bool StoreMarineIndividDoseInternal(VeltaQuery& query, int AmtID, const MarineIndividDoseRecord& Record);

// What a collective assessment stores: Doses[pathway][group][time], pathways as MarineCollectivePathways.
struct MarineCollectDoseRecord {
  MarineDoseValues Discharge;
  std::vector<std::vector<MarineDoseSeries>> Doses;
  TStringArray Groups;  // the chosen countries
  TIntArray Times;      // output times [y]
};
// False without a message when a group or a time repeats or the table does not match them; otherwise
// the decay chain and the result text.
bool StoreMarineCollectDoseInternal(VeltaQuery& query, int AmtID, const MarineCollectDoseRecord& Record);

// ---- Readers of stored inputs --------------------------------------------------------------------------

bool GetRunCountryRecordsInternal(VeltaQuery& query, int AmtID, TCountries& Countries);
bool GetBeachOccupancyInternal(VeltaQuery& query, int AmtID, double& Occupancy);
// Site, the supporting run and the discharges (by nuclide id). False without a single site row.
bool ReadMarineEvalorInputsInternal(VeltaQuery& query, int AmtID, std::string& SiteName, TDischarges& Discharges,
                                    TModelSummaries& Models);
// Counts: external, ingestion and sea-spray rows. True when any row exists.
bool ReadMarinePathwaysInternal(VeltaQuery& query, int AmtID, TExternalPathways& External, TIntArray& Counts,
                                TSeasprayPathways& Seaspray, TIngestionPathways& Ingestion);
bool GetMarineCompartmentInternal(VeltaQuery& query, int AmtID, int& CompartmentID, std::string& Name);
bool ReadVariableDischargesInternal(VeltaQuery& query, int AmtID, TVariableDischarges& Discharges);

// ---- Result texts --------------------------------------------------------------------------------------

// The texts as stored; the entries are the parents in nuclide-id order, each followed by its daughters.
std::string MarineIndividDoseText(VeltaQuery& query, int AmtID, const MarineIndividDoseRecord& Record);
std::string MarineCollectDoseText(VeltaQuery& query, int AmtID, const MarineCollectDoseRecord& Record);

// Doses of one age group at one output time: [pathway][entry] with a "Total" row and column. False when
// the run is not of type 9 or 39 or its text holds no such time. A text that is missing, of another
// assessment, not of its stored nuclides or otherwise damaged raises DamagedResultText.
bool ReadMarineIndividDoseForViewerInternal(VeltaQuery& query, int AmtID, int Time, const std::string& Age,
                                            TStringArray& Pathways, TStringArray& Captions,
                                            TTwoDimDoubleArray& Values);
// Doses of one group at one output time: [pathway][entry] with totals. False when the text holds no
// such block; a text that is missing, of another assessment, not of its stored nuclides or otherwise
// damaged raises DamagedResultText (so do the next reader's).
bool ReadMarineCollectDoseForViewerInternal(VeltaQuery& query, int AmtID, int Time, const std::string& Group,
                                            TStringArray& Pathways, TStringArray& Captions,
                                            TTwoDimDoubleArray& Values);
// Every group and time at once: Values[group][time][pathway][entry], Captions[group][time][entry].
bool ReadMarineCollectDoseByPathwayInternal(VeltaQuery& query, int AmtID, const TStringArray& Groups,
                                            const TIntArray& Times, TStringArray& Pathways,
                                            TFourDimDynArray& Values, TThreeDimStringArray& Captions);

// Appends "Total" to both lists and the totals to the table, Values[pathway][entry]: each total sums the
// cells that are not exactly -1 (missing), so one over nothing but missing doses is 0; -2 (a block read
// in error) is added like a dose.
void AddDoseTotals(TStringArray& Captions, TStringArray& Pathways, TTwoDimDoubleArray& Values);

}  // namespace velta::db
