// Query routines of the user's own data: sites with their codes, the local sea compartment of a
// coastal site, population and food-production grids with their sector and distance sets, and
// meteorological data files. Facades in user_data_interface.h. New identifiers and site codes come from
// the database's sequences, so that users adding data at once never take the same one; names that begin
// with a base are found with STARTING WITH, so "_" and "%" in a site name are plain characters.
#pragma once

#include <string>

#include "velta_db/user_data_interface.h"
#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// ---- Sites -----------------------------------------------------------------------------------------

// The country_id of the country named exactly CountryName; -1 when there is none.
int GetCountryIdInternal(VeltaQuery& query, const std::string& CountryName);
// The next site identifier, from its sequence: never handed out twice, even to users working at once.
bool NextSiteIdInternal(VeltaQuery& query, int& SiteID);
// The next user site code "X00" .. "X99", from its sequence; False once X99 has been handed out.
bool NextUserSiteCodeInternal(VeltaQuery& query, std::string& Code);
// Stores the site with user_supplied 1; a name already used (trimmed, case ignored) gives the warning
// "Error, name already used" / "New site not created" and False, also when another user stored the name
// at the same moment. A site without a code then takes the next user code into Site.SiteCode ("Error in
// site code" and False once X99 is taken), so that a refused name spends none. True when the row reads
// back.
bool CreateSiteInternal(VeltaQuery& query, TNewSite& Site);
// is_coastal := 0; True when exactly one row changed.
bool SetSiteInlandInternal(VeltaQuery& query, int SiteID);

// ---- Sea compartments of a coastal site ------------------------------------------------------------

// Regional compartments along the country's coast (not 28 and 56); compartments 1 and 27 belong to
// both sea models and carry the model's tag " (North Europe)" or " (Med)". True when there is one.
bool ReadRegionalCompartmentsInternal(VeltaQuery& query, TStringArray& Names, TIntArray& ModelIDs,
                                      TIntArray& CompartmentIDs, const std::string& CountryName);
// The country's coast length [m] along the regional compartment of that name (a model tag of
// ReadRegionalCompartments is allowed). True when found.
bool GetRegionalCompartmentInternal(VeltaQuery& query, const std::string& CompartmentName,
                                    const std::string& CountryName, double& CoastLength);
// The next compartment identifier, from its sequence.
bool NextCompartmentIdInternal(VeltaQuery& query, int& CompartmentID);
bool CreateMarineCompartmentInternal(VeltaQuery& query, const TNewMarineCompartment& Compartment);
bool CreateLocalCompartmentInternal(VeltaQuery& query, int ModelID, int CompartmentID, bool IsRegional,
                                    int RegionalCompartmentID, double RegionalFlow);
// Sets the site's coast length [m] and links the site to its local compartment in the model.
bool CreateSiteCompartmentInternal(VeltaQuery& query, int ModelID, int SiteID, int LocalCompartmentID,
                                   double CoastLength);

// ---- Grids and their sets --------------------------------------------------------------------------

// A site's placeholder grid (UserSupplied 2) is named after the site with " Population dummy".
bool CreateDummyPopGridInternal(VeltaQuery& query, int SiteID, const std::string& SiteName, int SectorSetID,
                                int DistanceSetID, int UserSupplied);
// The first population grid's mark, sector set and site; True for 1 to 12 grids. 13 or more show
// "Reached limit for grids". Outputs -1 when False.
bool GetSiteGridInfoInternal(VeltaQuery& query, const std::string& SiteName, int& UserSupplied,
                             int& SectorSetID, int& SiteID);
// A new sector set of sectors 1..Count; its identifier.
int CreateSectorSetInternal(VeltaQuery& query, const std::string& Name, int Count);
// The name CreateSectorSetInternal gives a set asked for under Name.
std::string SectorSetName(const std::string& Name);
// The highest sector number of the set (0 when none).
int GetSectorCountInternal(VeltaQuery& query, int SectorSetID);
// "(n Sectors)"; False when the set has no sectors.
bool GetSectorSetTextInternal(VeltaQuery& query, int SectorSetID, std::string& Text);
// Kind 0 the sector sets, 1 the distance sets, in identifier order; another kind shows
// "No Set set for this iSet" and gives False.
bool ReadGridSetsInternal(VeltaQuery& query, int Kind, TIntArray& IDs, TStringArray& Names);
// The next distance set identifier; more than 100000 distances show "Number of distances too large" and
// give -1.
int NextDistanceSetIdInternal(VeltaQuery& query, int DistanceCount);
// Stores distances 1..Count [m] under DistanceSetID, named SiteName + "_user" (with " n" when such names
// exist); the set id, or -1.
int CreateDistanceSetInternal(VeltaQuery& query, const std::string& SiteName, int Count,
                              const TDoubleArray& Distances, int DistanceSetID);

// Grid kinds: 0 population, 1 .. 10 the foods of the food-production grids, each named by the
// three-letter code its file carries (POP, CMT, MLK, MPR, CLR, SMT, SLR, GVG, RVG, GRN, FRT); a food grid
// is stored under the food of that code. GridKindCode is empty for another kind.
constexpr int GRID_KIND_COUNT = 11;
std::string GridKindCode(int Kind);
std::string GridNameSuffix(int Kind, const std::string& Label);

// Stores one grid: Values [sector][distance], SectorCount x DistanceCount. With DistanceSetExists False
// the distance set is stored first. Values that do not fit the counts are refused before any write.
// cellsStored(n), when given, hears of the cells stored so far every few hundred cells and may raise to
// stop the store (the caller's transaction then rolls back what was stored).
bool CreateGridInternal(VeltaQuery& query, const TTwoDimDoubleArray& Values, const TDoubleArray& Distances,
                        int SectorSetID, int SectorCount, int DistanceSetID, int DistanceCount,
                        const std::string& SiteName, int SiteID, int Kind, bool DistanceSetExists,
                        const std::string& Label, const std::function<void(std::int64_t)>& cellsStored = {});
// Removes the site's placeholder grids; True when none is left.
bool DeleteDummyPopGridsInternal(VeltaQuery& query, int SiteID);

// ---- Meteorological data files ---------------------------------------------------------------------

// Stores a met data file: CategoryNames in file order, Frequencies [category][sector]. A name held by
// several categories (the scheme-2 "Normal", "Poor", "Normal Rain") takes their k-th in identifier
// order at its k-th occurrence. An unknown name, too few categories of a name, or a table that does not
// fit the counts gives False before anything is stored.
bool CreateMetDataFileInternal(VeltaQuery& query, const std::string& Description, int SchemeID,
                               int SectorCount, double StartAngle, bool BlowsInto, bool UserSupplied,
                               const TStringArray& CategoryNames, const TTwoDimDoubleArray& Frequencies);

// ---- Deleting a site -------------------------------------------------------------------------------

// User sites that no atmospheric or marine run uses and that still hold their placeholder grid.
bool ReadDeletableSitesInternal(VeltaQuery& query, TNewSitelist& Sites);
// Deletes a deletable site with its sea compartment links (whatever HasMarineData says) and its
// placeholder grids. A site that is not deletable, or any database error, shows
// "Deletion of <name> failed." and gives False. True when the site row is gone.
bool DeleteSiteInternal(VeltaQuery& query, int SiteID, const std::string& SiteName, bool HasMarineData);

}  // namespace velta::db
