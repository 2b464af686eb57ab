// Facades of the user's own data (query routines in user_data_queries.h). The writers of sites, sea
// compartments, placeholder grids and met data files, the deletable-site read and the deletion run in
// the one transaction (committed when they succeed, rolled back otherwise or on an exception). The grid
// routines run inside the grid-import transaction (BeginGridImport / EndGridImport or
// CancelGridImport); the other reads run outside a transaction. Not connected: False, -1 for an
// identifier, 0 for a count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "velta_types.h"

namespace velta::db {

// ---- Sites -----------------------------------------------------------------------------------------
int GetCountryId(const std::string& CountryName);
bool NextSiteId(int& SiteID);
bool NextUserSiteCode(std::string& Code);
bool CreateSite(TNewSite& Site);
bool CreateDummyPopGrid(int SiteID, const std::string& SiteName, int SectorSetID, int DistanceSetID,
                        int UserSupplied);
// A new site and its placeholder population grid (mark 2) in one transaction: both or neither. False
// when the site is refused (the query has shown why); a grid that cannot be stored raises DbError. A site
// without a code gets the next user code (CreateSiteInternal).
bool CreateSiteWithDummyPopGrid(TNewSite& Site, int SectorSetID, int DistanceSetID);
// The same for a site that already holds its code (nothing is written back).
bool CreateSiteWithDummyPopGrid(const TNewSite& Site, int SectorSetID, int DistanceSetID);
bool SetSiteInland(int SiteID);

// ---- Sea compartments of a coastal site ------------------------------------------------------------
bool ReadRegionalCompartments(TStringArray& Names, TIntArray& ModelIDs, TIntArray& CompartmentIDs,
                              const std::string& CountryName);
bool GetRegionalCompartment(const std::string& CompartmentName, const std::string& CountryName,
                            double& CoastLength);
bool NextCompartmentId(int& CompartmentID);
bool CreateMarineCompartment(const TNewMarineCompartment& Compartment);
bool CreateLocalCompartment(int ModelID, int CompartmentID, bool IsRegional, int RegionalCompartmentID,
                            double RegionalFlow);
bool CreateSiteCompartment(int ModelID, int SiteID, int LocalCompartmentID, double CoastLength);

// A coastal site's local compartment as one transaction: the compartment under the next identifier,
// its link to the regional compartment [m3/y exchange] and the site's link with its coast length [m].
// Gives the new compartment's identifier in CompartmentID. All three or nothing.
bool CreateSiteLocalCompartment(TNewMarineCompartment& Compartment, int ModelID, int RegionalCompartmentID,
                                double RegionalFlow, int SiteID, double CoastLength);

// ---- Grids and their sets --------------------------------------------------------------------------
bool GetSiteGridInfo(const std::string& SiteName, int& UserSupplied, int& SectorSetID, int& SiteID);
int CreateSectorSet(const std::string& Name, int Count);
int GetSectorCount(int SectorSetID);
bool GetSectorSetText(int SectorSetID, std::string& Text);
bool ReadGridSets(int Kind, TIntArray& IDs, TStringArray& Names);
int NextDistanceSetId(int DistanceCount);
int CreateDistanceSet(const std::string& SiteName, int Count, const TDoubleArray& Distances,
                      int DistanceSetID);
// cellsStored(n) hears of the cells stored so far every few hundred cells; it may raise to stop the store.
bool CreateGrid(const TTwoDimDoubleArray& Values, const TDoubleArray& Distances, int SectorSetID,
                int SectorCount, int DistanceSetID, int DistanceCount, const std::string& SiteName,
                int SiteID, int Kind, bool DistanceSetExists, const std::string& Label,
                const std::function<void(std::int64_t)>& cellsStored = {});
bool DeleteDummyPopGrids(int SiteID);
// Rolls back a grid import that ends before EndGridImport; nothing when none is in progress.
void CancelGridImport();

// ---- Meteorological data files ---------------------------------------------------------------------
bool CreateMetDataFile(const std::string& Description, int SchemeID, int SectorCount, double StartAngle,
                       bool BlowsInto, bool UserSupplied, const TStringArray& CategoryNames,
                       const TTwoDimDoubleArray& Frequencies);

// ---- Deleting a site -------------------------------------------------------------------------------
bool ReadDeletableSites(TNewSitelist& Sites);
bool DeleteSite(int SiteID, const std::string& SiteName, bool HasMarineData);

}  // namespace velta::db
