// Facades of the user's own data.
#include "velta_db/user_data_interface.h"

#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/facade_patterns.h"
#include "velta_db/user_data_queries.h"

namespace velta::db {

int GetCountryId(const std::string& CountryName) {
  return readingFacade(-1, [&](VeltaQuery& q) { return GetCountryIdInternal(q, CountryName); });
}

bool NextSiteId(int& SiteID) {
  return readingFacade(false, [&](VeltaQuery& q) { return NextSiteIdInternal(q, SiteID); });
}

bool NextUserSiteCode(std::string& Code) {
  return readingFacade(false, [&](VeltaQuery& q) { return NextUserSiteCodeInternal(q, Code); });
}

bool CreateSite(TNewSite& Site) {
  return transactionFacade([&](VeltaQuery& q) { return CreateSiteInternal(q, Site); });
}

bool CreateDummyPopGrid(int SiteID, const std::string& SiteName, int SectorSetID, int DistanceSetID,
                        int UserSupplied) {
  return transactionFacade([&](VeltaQuery& q) {
    return CreateDummyPopGridInternal(q, SiteID, SiteName, SectorSetID, DistanceSetID, UserSupplied);
  });
}

bool CreateSiteWithDummyPopGrid(TNewSite& Site, int SectorSetID, int DistanceSetID) {
  return transactionFacade([&](VeltaQuery& q) {
    if (!CreateSiteInternal(q, Site)) return false;
    // Raised rather than returned, so that the caller can tell it from a refused site.
    if (!CreateDummyPopGridInternal(q, Site.SiteID, Site.SiteName, SectorSetID, DistanceSetID, 2))
      throw DbError("The placeholder grid of the new site could not be stored.");
    return true;
  });
}

bool CreateSiteWithDummyPopGrid(const TNewSite& Site, int SectorSetID, int DistanceSetID) {
  TNewSite site = Site;
  return CreateSiteWithDummyPopGrid(site, SectorSetID, DistanceSetID);
}

bool SetSiteInland(int SiteID) {
  return readingFacade(false, [&](VeltaQuery& q) { return SetSiteInlandInternal(q, SiteID); });
}

bool ReadRegionalCompartments(TStringArray& Names, TIntArray& ModelIDs, TIntArray& CompartmentIDs,
                              const std::string& CountryName) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadRegionalCompartmentsInternal(q, Names, ModelIDs, CompartmentIDs, CountryName);
  });
}

bool GetRegionalCompartment(const std::string& CompartmentName, const std::string& CountryName,
                            double& CoastLength) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetRegionalCompartmentInternal(q, CompartmentName, CountryName, CoastLength);
  });
}

bool NextCompartmentId(int& CompartmentID) {
  return readingFacade(false, [&](VeltaQuery& q) { return NextCompartmentIdInternal(q, CompartmentID); });
}

bool CreateMarineCompartment(const TNewMarineCompartment& Compartment) {
  return transactionFacade([&](VeltaQuery& q) { return CreateMarineCompartmentInternal(q, Compartment); });
}

bool CreateLocalCompartment(int ModelID, int CompartmentID, bool IsRegional, int RegionalCompartmentID,
                            double RegionalFlow) {
  return transactionFacade([&](VeltaQuery& q) {
    return CreateLocalCompartmentInternal(q, ModelID, CompartmentID, IsRegional, RegionalCompartmentID,
                                          RegionalFlow);
  });
}

bool CreateSiteCompartment(int ModelID, int SiteID, int LocalCompartmentID, double CoastLength) {
  return transactionFacade([&](VeltaQuery& q) {
    return CreateSiteCompartmentInternal(q, ModelID, SiteID, LocalCompartmentID, CoastLength);
  });
}

bool CreateSiteLocalCompartment(TNewMarineCompartment& Compartment, int ModelID, int RegionalCompartmentID,
                                double RegionalFlow, int SiteID, double CoastLength) {
  return transactionFacade([&](VeltaQuery& q) {
    return NextCompartmentIdInternal(q, Compartment.CompartmentID) &&
           CreateMarineCompartmentInternal(q, Compartment) &&
           CreateLocalCompartmentInternal(q, ModelID, Compartment.CompartmentID, false, RegionalCompartmentID,
                                          RegionalFlow) &&
           CreateSiteCompartmentInternal(q, ModelID, SiteID, Compartment.CompartmentID, CoastLength);
  });
}

bool GetSiteGridInfo(const std::string& SiteName, int& UserSupplied, int& SectorSetID, int& SiteID) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetSiteGridInfoInternal(q, SiteName, UserSupplied, SectorSetID, SiteID);
  });
}

int CreateSectorSet(const std::string& Name, int Count) {
  return readingFacade(-1, [&](VeltaQuery& q) { return CreateSectorSetInternal(q, Name, Count); });
}

int GetSectorCount(int SectorSetID) {
  return readingFacade(0, [&](VeltaQuery& q) { return GetSectorCountInternal(q, SectorSetID); });
}

bool GetSectorSetText(int SectorSetID, std::string& Text) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetSectorSetTextInternal(q, SectorSetID, Text); });
}

bool ReadGridSets(int Kind, TIntArray& IDs, TStringArray& Names) {
  return readingFacade(false, [&](VeltaQuery& q) { return ReadGridSetsInternal(q, Kind, IDs, Names); });
}

int NextDistanceSetId(int DistanceCount) {
  return readingFacade(-1, [&](VeltaQuery& q) { return NextDistanceSetIdInternal(q, DistanceCount); });
}

int CreateDistanceSet(const std::string& SiteName, int Count, const TDoubleArray& Distances,
                      int DistanceSetID) {
  return readingFacade(-1, [&](VeltaQuery& q) {
    return CreateDistanceSetInternal(q, SiteName, Count, Distances, DistanceSetID);
  });
}

bool CreateGrid(const TTwoDimDoubleArray& Values, const TDoubleArray& Distances, int SectorSetID,
                int SectorCount, int DistanceSetID, int DistanceCount, const std::string& SiteName,
                int SiteID, int Kind, bool DistanceSetExists, const std::string& Label,
                const std::function<void(std::int64_t)>& cellsStored) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return CreateGridInternal(q, Values, Distances, SectorSetID, SectorCount, DistanceSetID, DistanceCount,
                              SiteName, SiteID, Kind, DistanceSetExists, Label, cellsStored);
  });
}

bool DeleteDummyPopGrids(int SiteID) {
  return readingFacade(false, [&](VeltaQuery& q) { return DeleteDummyPopGridsInternal(q, SiteID); });
}

void CancelGridImport() {
  if (IsConnected() && TransactionInProgress()) RollbackTransaction();
}

bool CreateMetDataFile(const std::string& Description, int SchemeID, int SectorCount, double StartAngle,
                       bool BlowsInto, bool UserSupplied, const TStringArray& CategoryNames,
                       const TTwoDimDoubleArray& Frequencies) {
  return transactionFacade([&](VeltaQuery& q) {
    return CreateMetDataFileInternal(q, Description, SchemeID, SectorCount, StartAngle, BlowsInto,
                                     UserSupplied, CategoryNames, Frequencies);
  });
}

bool ReadDeletableSites(TNewSitelist& Sites) {
  return transactionFacade([&](VeltaQuery& q) { return ReadDeletableSitesInternal(q, Sites); });
}

bool DeleteSite(int SiteID, const std::string& SiteName, bool HasMarineData) {
  return transactionFacade(
      [&](VeltaQuery& q) { return DeleteSiteInternal(q, SiteID, SiteName, HasMarineData); });
}

}  // namespace velta::db
