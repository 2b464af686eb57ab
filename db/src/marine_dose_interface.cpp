// Facades of the marine dose assessments.
#include "velta_db/marine_dose_interface.h"

#include "velta_db/catalogue_queries.h"
#include "velta_db/facade_patterns.h"
#include "velta_db/run_type_queries.h"

namespace velta::db {

bool GetMarineLocalandRegional(int PelagoRunID, TMarineLocalandRegional& Site) {
  return readingFacade(
      false, [&](VeltaQuery& q) { return GetMarineLocalandRegionalInternal(q, PelagoRunID, Site); });
}

bool GetCatchData(const std::string& Country, const std::string& Food, const std::string& SiteName,
                  TStringArray& Compartments, TDoubleArray& Quantities) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetCatchDataInternal(q, Country, Food, SiteName, Compartments, Quantities);
  });
}

bool GetRegionalCoastLengths(const std::string& Country, const std::string& SiteName,
                             TStringArray& Compartments, TDoubleArray& CoastLengths) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetRegionalCoastLengthsInternal(q, Country, SiteName, Compartments, CoastLengths);
  });
}

bool GetRegionalOccupancies(const std::string& SiteName, TStringArray& Compartments,
                            TSingleArray& Occupancies) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetRegionalOccupanciesInternal(q, SiteName, Compartments, Occupancies);
  });
}

bool GetMarineGlobalDose(double& Dose, const std::string& Country, const std::string& Nuclide,
                         double Discharge, int Time) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetMarineGlobalDoseInternal(q, Dose, Country, Nuclide, Discharge, Time);
  });
}

bool GetMarineOccupancies(TStringArray& Ages, TIntArray& Occupancies) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetMarineOccupanciesInternal(q, Ages, Occupancies); });
}

bool GetSeasprayParams(const TStringArray& Nuclides, TSeasprayParams& Params) {
  return readingFacade(false, [&](VeltaQuery& q) {
    TIntArray ids;
    for (const auto& name : Nuclides) {
      q.clear();
      q.add("select nuclide_id from nuclide where name = :name");
      q.setParam("name", name);
      q.open();
      ids.push_back(q.eof() ? -1 : q.asInteger("nuclide_id"));
      q.close();
    }
    return GetSeasprayParamsInternal(q, ids, Params);
  });
}

bool CreateMarineRunAndStore(int& AmtID, const std::string& RunName, const std::string& Description,
                             const std::string& VersionExe, int PelagoRunID, int ProjectID,
                             const std::string& TypeName,
                             const std::function<bool(VeltaQuery& query, int amtId)>& store) {
  AmtID = -1;
  const bool ok = runSaveFacade(ProjectID, [&](VeltaQuery& q) {
    const int typeId = GetRunTypeIDInternal(q, TypeName);
    return typeId > 0 && CreateRunInternal(q, AmtID, RunName, Description, ProjectID, typeId, VersionExe) &&
           CopyMarineSiteInternal(q, PelagoRunID, AmtID) && store(q, AmtID);
  });
  if (!ok) AmtID = -1;
  return ok;
}

bool CreateMarineRun(int& AmtID, const std::string& RunName, const std::string& Description,
                     const std::string& VersionExe, int PelagoRunID, int ProjectID,
                     const std::string& TypeName) {
  return CreateMarineRunAndStore(AmtID, RunName, Description, VersionExe, PelagoRunID, ProjectID, TypeName,
                                 [](VeltaQuery&, int) { return true; });
}

bool StoreBeachOccupancy(int AmtID, double Occupancy) {
  return transactionFacade([&](VeltaQuery& q) { return StoreBeachOccupancyInternal(q, AmtID, Occupancy); });
}

bool StoreMarineIndividDose(int AmtID, const MarineIndividDoseRecord& Record) {
  return transactionFacade([&](VeltaQuery& q) { return StoreMarineIndividDoseInternal(q, AmtID, Record); });
}

bool StoreMarineCollectDose(int AmtID, const MarineCollectDoseRecord& Record) {
  return transactionFacade([&](VeltaQuery& q) { return StoreMarineCollectDoseInternal(q, AmtID, Record); });
}

bool StoreVariableDischarges(int AmtID, const TVariableDischarges& Discharges) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return StoreVariableDischargesInternal(q, AmtID, Discharges); });
}

bool GetRunCountryRecords(int AmtID, TCountries& Countries) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetRunCountryRecordsInternal(q, AmtID, Countries); });
}

bool GetBeachOccupancy(int AmtID, double& Occupancy) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetBeachOccupancyInternal(q, AmtID, Occupancy); });
}

bool ReadMarineEvalorInputs(int AmtID, std::string& SiteName, TDischarges& Discharges,
                            TModelSummaries& Models) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadMarineEvalorInputsInternal(q, AmtID, SiteName, Discharges, Models);
  });
}

bool ReadMarinePathways(int AmtID, TExternalPathways& External, TIntArray& Counts,
                        TSeasprayPathways& Seaspray, TIngestionPathways& Ingestion) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadMarinePathwaysInternal(q, AmtID, External, Counts, Seaspray, Ingestion);
  });
}

bool GetMarineCompartment(int AmtID, int& CompartmentID, std::string& Name) {
  return readingFacade(
      false, [&](VeltaQuery& q) { return GetMarineCompartmentInternal(q, AmtID, CompartmentID, Name); });
}

bool ReadVariableDischarges(int AmtID, TVariableDischarges& Discharges) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return ReadVariableDischargesInternal(q, AmtID, Discharges); });
}

bool ReadMarineIndividDoseForViewer(int AmtID, int Time, const std::string& Age, TStringArray& Pathways,
                                    TStringArray& Captions, TTwoDimDoubleArray& Values) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadMarineIndividDoseForViewerInternal(q, AmtID, Time, Age, Pathways, Captions, Values);
  });
}

bool ReadMarineCollectDoseForViewer(int AmtID, int Time, const std::string& Group, TStringArray& Pathways,
                                    TStringArray& Captions, TTwoDimDoubleArray& Values) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadMarineCollectDoseForViewerInternal(q, AmtID, Time, Group, Pathways, Captions, Values);
  });
}

bool ReadMarineCollectDoseByPathway(int AmtID, const TStringArray& Groups, const TIntArray& Times,
                                    TStringArray& Pathways, TFourDimDynArray& Values,
                                    TThreeDimStringArray& Captions) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadMarineCollectDoseByPathwayInternal(q, AmtID, Groups, Times, Pathways, Values, Captions);
  });
}

}  // namespace velta::db
