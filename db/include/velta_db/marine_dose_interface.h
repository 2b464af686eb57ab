// Facades of the marine dose assessments (query routines in marine_dose_queries.h). Not connected:
// False and the outputs untouched. The writing facades run in the one transaction: a failed store
// leaves nothing.
#pragma once

#include <functional>
#include <string>

#include "velta_db/marine_dose_queries.h"
#include "velta_types.h"

namespace velta::db {

// ---- Reference data for the calculations ---------------------------------------------------------------
bool GetMarineLocalandRegional(int PelagoRunID, TMarineLocalandRegional& Site);
bool GetCatchData(const std::string& Country, const std::string& Food, const std::string& SiteName,
                  TStringArray& Compartments, TDoubleArray& Quantities);
bool GetRegionalCoastLengths(const std::string& Country, const std::string& SiteName, TStringArray& Compartments,
                             TDoubleArray& CoastLengths);
bool GetRegionalOccupancies(const std::string& SiteName, TStringArray& Compartments, TSingleArray& Occupancies);
bool GetMarineGlobalDose(double& Dose, const std::string& Country, const std::string& Nuclide, double Discharge,
                         int Time);
bool GetMarineOccupancies(TStringArray& Ages, TIntArray& Occupancies);
// Nuclide names to ids, then the parameters; an unknown name counts as a nuclide without parameters.
bool GetSeasprayParams(const TStringArray& Nuclides, TSeasprayParams& Params);

// ---- Run record and stores -----------------------------------------------------------------------------

// In one transaction: the run type by its screen name, the run, and the copy of the marine compartment
// run's site and model. AmtID is the new run, or -1 when nothing was created.
bool CreateMarineRun(int& AmtID, const std::string& RunName, const std::string& Description,
                     const std::string& VersionExe, int PelagoRunID, int ProjectID, const std::string& TypeName);
// A whole Save: CreateMarineRun's steps and then store, all in the one transaction; nothing of the run
// remains unless every step succeeds.
bool CreateMarineRunAndStore(int& AmtID, const std::string& RunName, const std::string& Description,
                             const std::string& VersionExe, int PelagoRunID, int ProjectID,
                             const std::string& TypeName,
                             const std::function<bool(VeltaQuery& query, int amtId)>& store);
bool StoreBeachOccupancy(int AmtID, double Occupancy);
bool StoreMarineIndividDose(int AmtID, const MarineIndividDoseRecord& Record);
bool StoreMarineCollectDose(int AmtID, const MarineCollectDoseRecord& Record);
bool StoreVariableDischarges(int AmtID, const TVariableDischarges& Discharges);

// ---- Readers of stored inputs --------------------------------------------------------------------------
bool GetRunCountryRecords(int AmtID, TCountries& Countries);
bool GetBeachOccupancy(int AmtID, double& Occupancy);
bool ReadMarineEvalorInputs(int AmtID, std::string& SiteName, TDischarges& Discharges, TModelSummaries& Models);
bool ReadMarinePathways(int AmtID, TExternalPathways& External, TIntArray& Counts, TSeasprayPathways& Seaspray,
                        TIngestionPathways& Ingestion);
bool GetMarineCompartment(int AmtID, int& CompartmentID, std::string& Name);
bool ReadVariableDischarges(int AmtID, TVariableDischarges& Discharges);

// ---- Result texts for the viewer -----------------------------------------------------------------------
bool ReadMarineIndividDoseForViewer(int AmtID, int Time, const std::string& Age, TStringArray& Pathways,
                                    TStringArray& Captions, TTwoDimDoubleArray& Values);
bool ReadMarineCollectDoseForViewer(int AmtID, int Time, const std::string& Group, TStringArray& Pathways,
                                    TStringArray& Captions, TTwoDimDoubleArray& Values);
bool ReadMarineCollectDoseByPathway(int AmtID, const TStringArray& Groups, const TIntArray& Times,
                                    TStringArray& Pathways, TFourDimDynArray& Values, TThreeDimStringArray& Captions);

}  // namespace velta::db
