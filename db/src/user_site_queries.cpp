// Query routines of user sites, the sea compartments of a coastal site, and deleting a site.
#include <algorithm>
#include <set>

#include "identifier_sequences.h"
#include "query_values.h"
#include "unique_names.h"
#include "user_data_common.h"
#include "user_messages.h"
#include "velta_db/general_functions.h"
#include "velta_db/site_names.h"
#include "velta_db/user_data_queries.h"

namespace velta::db {
namespace {

void showWarning(const std::string& text) {
  ui::userMessages().showWarning(QString::fromStdString(text));
}

// The refusal of a site name another site holds, checked or met at the insert.
constexpr const char* SITE_NAME_USED = "Error, name already used\r\nNew site not created";

// Compartments 1 and 27 belong to both sea models; the list tells them apart by the model's tag.
const char* const NORTH_EUROPE_TAG = " (North Europe)";
const char* const MED_TAG = " (Med)";

// True for an empty end, and false when end is longer than text.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Matches the exact name and returns the first row's id, or -1 when no country has that name.
int GetCountryIdInternal(VeltaQuery& query, const std::string& CountryName) {
  query.clear();
  query.add("select country_id, name from country");
  query.add("where name = :CountryName ");
  query.setParam("CountryName", CountryName);
  query.open();
  const int id = query.eof() ? -1 : query.asInteger("country_id");
  query.close();
  return id;
}

// Always succeeds; the id comes from the site sequence.
bool NextSiteIdInternal(VeltaQuery& query, int& SiteID) {
  SiteID = nextSequenceValue(query, SITE_ID_SEQUENCE);
  return true;
}

bool NextUserSiteCodeInternal(VeltaQuery& query, std::string& Code) {
  // The sequence holds the number of the last user code handed out plus 1, so that X00 is its first
  // value; a code is handed out once, even when the site that took it was not stored.
  const int number = nextSequenceValue(query, SITE_CODE_SEQUENCE) - 1;
  // Only the codes X00 to X99 exist, so a number of 100 or more fails and leaves Code unchanged.
  if (number > 99) return false;
  // Pads single digits to two: 7 gives X07 and 42 gives X42.
  Code = (number < 10 ? "X0" : "X") + std::to_string(number);
  return true;
}

// Refuses a name that is already used. A site with a blank code gets the next user code, which is
// written back into Site.SiteCode. The site is then inserted with user_supplied 1 under the SiteID
// the caller set, and the result is whether a site with the stored code is then found. Each
// refusal shows a warning and adds no site row.
bool CreateSiteInternal(VeltaQuery& query, TNewSite& Site) {
  const std::string name = trimmed(Site.SiteName);
  if (SiteNameIsUsedInternal(query, name)) {
    showWarning(SITE_NAME_USED);
    return false;
  }
  // A site without a code takes the next user code only now that its name is accepted: the codes X00
  // to X99 are only 100, and a code once taken is never handed out again.
  if (trimmed(Site.SiteCode).empty() && !NextUserSiteCodeInternal(query, Site.SiteCode)) {
    showWarning("Error in site code\r\nNew site not created");
    return false;
  }
  query.clear();
  query.add("insert into sites(site_id, country_id, name, code, coast_length, is_coastal, user_supplied)");
  query.add(" values ( :siteid, :countryid, :name, :code, :coastlen, :iscoast, :usersup)");
  query.setParam("siteid", Site.SiteID);
  query.setParam("countryid", Site.CountryID);
  query.setParam("name", name);
  query.setParam("code", trimmed(Site.SiteCode));
  query.setParam("coastlen", Site.CoastlineLength);
  query.setParam("iscoast", BooleanToInt(Site.IsCoastal));
  query.setParam("usersup", 1);
  // Another user who stored the name at the same moment passed the check above too.
  if (!executeUnlessNameRepeated(query, SITE_NAME_INDEX)) {
    showWarning(SITE_NAME_USED);
    return false;
  }
  query.clear();
  query.add("select code from sites where code = :code");
  query.setParam("code", trimmed(Site.SiteCode));
  return givesRow(query);
}

// True only when exactly one site row was updated; an unknown SiteID gives false.
bool SetSiteInlandInternal(VeltaQuery& query, int SiteID) {
  query.clear();
  query.add("update sites set is_coastal = :ic0 where site_id = :sid1");
  query.setParam("ic0", 0);
  query.setParam("sid1", SiteID);
  return query.execute() == 1;
}

// Lists the regional compartments where the country has a coast longer than 0, leaving out
// compartments 28 and 56. The rows are ordered by model and then by compartment, into three
// parallel arrays, and a compartment in both models comes once per model. Returns false when the
// list is empty. An unknown country name gives the id -1, which is then used in the filter.
bool ReadRegionalCompartmentsInternal(VeltaQuery& query, TStringArray& Names, TIntArray& ModelIDs,
                                      TIntArray& CompartmentIDs, const std::string& CountryName) {
  Names.clear();
  ModelIDs.clear();
  CompartmentIDs.clear();
  const int countryID = GetCountryIdInternal(query, CountryName);
  query.clear();
  query.add("select a.name, b.model_id, a.compartment_id, c.Coast_length");
  query.add("from marine_compartment a, marine_regional_compartment b, marine_coastline_lengths c");
  query.add("where a.is_regional = 1 and a.compartment_id = b.compartment_id");
  query.add("and c.country_id = :cid0 and c.coast_length > 0 and a.compartment_id = c.compartment_id");
  query.add("and a.compartment_id <> 28 and a.compartment_id <> 56");
  query.add("order by b.model_id, a.compartment_id");
  query.setParam("cid0", countryID);
  for (query.open(); !query.eof(); query.next()) {
    const int compartment = query.asInteger("compartment_id");
    const int model = query.asInteger("model_id");
    std::string name = query.asString("name");
    // Only compartments 1 and 27 get a tag, so their two rows can be told apart: model 1 adds
    // North Europe and model 2 adds Med, in brackets.
    if (compartment == 27 || compartment == 1) {
      if (model == 1) name += NORTH_EUROPE_TAG;
      if (model == 2) name += MED_TAG;
    }
    Names.push_back(name);
    ModelIDs.push_back(model);
    CompartmentIDs.push_back(compartment);
  }
  query.close();
  return !Names.empty();
}

// Takes a name as ReadRegionalCompartmentsInternal lists it and finds its coast length for the
// country. CoastLength is set only on success and is left as it was otherwise.
bool GetRegionalCompartmentInternal(VeltaQuery& query, const std::string& CompartmentName,
                                    const std::string& CountryName, double& CoastLength) {
  const int countryID = GetCountryIdInternal(query, CountryName);
  std::string name = trimmed(CompartmentName);
  // Strips a model tag so the name matches the stored one: the name X (Med) becomes X.
  for (const std::string tag : {NORTH_EUROPE_TAG, MED_TAG})
    if (endsWith(name, tag)) name.erase(name.size() - tag.size());
  // Any name containing Gulf of Cadiz, in any case, is looked up as exactly Gulf of Cadiz.
  if (upperCase(name).find("GULF OF CADIZ") != std::string::npos) name = "Gulf of Cadiz";
  query.clear();
  query.add("select a.name, b.model_id, a.compartment_id, c.Coast_length");
  query.add("from marine_compartment a, marine_regional_compartment b, marine_coastline_lengths c");
  query.add("where a.is_regional = 1 and a.compartment_id = b.compartment_id");
  // A country without coast there has no row or a row of length 0.
  query.add("and a.compartment_id = c.compartment_id and c.coast_length > 0");
  query.add("and c.Country_id = :cid0 and a.name = :n1");
  query.setParam("cid0", countryID);
  query.setParam("n1", trimmed(name));
  query.open();
  // A compartment of both sea models comes once per model, with the same coast length.
  bool found = !query.eof();
  const int compartment = found ? query.asInteger("compartment_id") : -1;
  const double length = found ? query.asDouble("Coast_length") : 0.0;
  // The name counts as found only when every row carries the first row's compartment id, so two
  // compartments sharing the name give false.
  for (; found && !query.eof(); query.next())
    if (query.asInteger("compartment_id") != compartment) found = false;
  query.close();
  if (found) CoastLength = length;
  return found;
}

// Always succeeds; the id comes from the compartment sequence.
bool NextCompartmentIdInternal(VeltaQuery& query, int& CompartmentID) {
  CompartmentID = nextSequenceValue(query, COMPARTMENT_ID_SEQUENCE);
  return true;
}

// Inserts the compartment under the caller's id and returns whether a row with that id is then
// found.
bool CreateMarineCompartmentInternal(VeltaQuery& query, const TNewMarineCompartment& Compartment) {
  query.clear();
  query.add("insert into marine_compartment(compartment_id, name, is_regional, ");
  query.add("volume, depth, ssl, sr, sd, dr, porosity, pw_turnover, sediment_reworking, ");
  query.add("Occupancy, depth_sed_up, depth_sed_mid, is_coastal, on_floor) values ");
  query.add("(:cid0, :n1, :ir2, :v3, :d4, :ssl5, :sr6, :sd7, :dr8, :p9, :pwt10, ");
  query.add(":sed11, :o12, :dsu13, :dsm14, :ic15, :of16)");
  query.setParam("cid0", Compartment.CompartmentID);
  query.setParam("n1", trimmed(Compartment.Name));
  query.setParam("ir2", BooleanToInt(Compartment.IsRegional));
  query.setParam("v3", Compartment.Volume);
  query.setParam("d4", Compartment.Depth);
  query.setParam("ssl5", Compartment.SSL);
  query.setParam("sr6", Compartment.SR);
  query.setParam("sd7", Compartment.SD);
  query.setParam("dr8", Compartment.DR);
  query.setParam("p9", Compartment.Porosity);
  query.setParam("pwt10", Compartment.PWTurnover);
  query.setParam("sed11", Compartment.SedRework);
  query.setParam("o12", Compartment.Occupancy);
  query.setParam("dsu13", Compartment.DepthSedUp);
  query.setParam("dsm14", Compartment.DepthSedMid);
  query.setParam("ic15", BooleanToInt(Compartment.IsCoastal));
  query.setParam("of16", BooleanToInt(Compartment.OnFloor));
  query.execute();
  query.clear();
  query.add("select compartment_id from marine_compartment where compartment_id = :cid");
  query.setParam("cid", Compartment.CompartmentID);
  return givesRow(query);
}

// Links a compartment to a model and returns whether a local compartment row with that id is then
// found. The check is by compartment id alone, not by model.
bool CreateLocalCompartmentInternal(VeltaQuery& query, int ModelID, int CompartmentID, bool IsRegional,
                                    int RegionalCompartmentID, double RegionalFlow) {
  query.clear();
  query.add("insert into marine_local_compartment ( model_id, compartment_id, ");
  query.add("is_regional, regional_compartment, regional_flow ) values ");
  query.add("( :mi0, :ci1, :ir2, :rc3, :rf4 )");
  query.setParam("mi0", ModelID);
  query.setParam("ci1", CompartmentID);
  query.setParam("ir2", BooleanToInt(IsRegional));
  query.setParam("rc3", RegionalCompartmentID);
  query.setParam("rf4", RegionalFlow);
  query.execute();
  query.clear();
  query.add("select compartment_id from marine_local_compartment where");
  query.add("compartment_id = :cid");
  query.setParam("cid", CompartmentID);
  return givesRow(query);
}

// Updates the site's coast length first, and that update must change exactly one row; otherwise
// false returns before the link to the local compartment is inserted. The result is true when the
// link row for the site and compartment is then found.
bool CreateSiteCompartmentInternal(VeltaQuery& query, int ModelID, int SiteID, int LocalCompartmentID,
                                   double CoastLength) {
  query.clear();
  query.add("update sites set coast_length = :cl0 where site_id = :sid1");
  query.setParam("cl0", CoastLength);
  query.setParam("sid1", SiteID);
  if (query.execute() != 1) return false;
  query.clear();
  query.add("insert into marine_site_compartment ( model_id, site_id, ");
  query.add("local_compartment ) values (:mi0, :si1, :ci2)");
  query.setParam("mi0", ModelID);
  query.setParam("si1", SiteID);
  query.setParam("ci2", LocalCompartmentID);
  query.execute();
  query.clear();
  query.add("select local_compartment, site_id from marine_site_compartment");
  query.add("where local_compartment = :cid and site_id = :sid");
  query.setParam("cid", LocalCompartmentID);
  query.setParam("sid", SiteID);
  return givesRow(query);
}

// A site is deletable when it is user-supplied, no row of atmos_amt or marine_amt names it, and it
// has at least one grid with user_supplied 2. Returns false when no site qualifies.
bool ReadDeletableSitesInternal(VeltaQuery& query, TNewSitelist& Sites) {
  Sites.clear();
  // NOT EXISTS: a run without a site (null site_id) must not hide every site.
  query.clear();
  query.add("select s.site_id from sites s where s.user_supplied = 1 ");
  query.add("and not exists (select 1 from atmos_amt a where a.site_id = s.site_id)");
  query.add("and not exists (select 1 from marine_amt m where m.site_id = s.site_id)");
  query.add("and exists (select 1 from pop_grids p where p.site_id = s.site_id and p.user_supplied = 2)");
  query.add("order by s.site_id");
  TIntArray ids;
  for (query.open(); !query.eof(); query.next()) ids.push_back(query.asInteger("site_id"));
  query.close();
  // The ids are read in full first because each clear below closes the shared query and drops its
  // rows. A site whose country has no row is left out by the join.
  for (const int id : ids) {
    query.clear();
    query.add("select s.site_id, s.country_id, s.name, c.name as country, ");
    query.add("s.code, s.coast_length, s.is_coastal from sites s, country c ");
    query.add("where s.country_id = c.country_id and s.site_id = :siteid");
    query.setParam("siteid", id);
    query.open();
    if (!query.eof()) {
      TNewSite site;
      site.SiteID = id;
      site.SiteName = query.asString("name");
      site.CountryID = query.asInteger("country_id");
      site.CountryName = query.asString("country");
      site.SiteCode = query.asString("code");
      site.CoastlineLength = query.asDouble("coast_length");
      site.IsCoastal = query.asInteger("is_coastal") == 1;
      Sites.push_back(site);
    }
    query.close();
  }
  return !Sites.empty();
}

// Deletes a site only if it is still in the deletable list. It first removes the site's sea
// compartment links and the local and marine compartments they name, then its dummy grids, then
// the site row. Every failure, including an exception, shows an error naming SiteName and returns
// false; true means the site row is gone.
bool DeleteSiteInternal(VeltaQuery& query, int SiteID, const std::string& SiteName, bool /*HasMarineData*/) {
  const auto failed = [&] {
    ui::userMessages().showError(QString::fromStdString("Deletion of " + SiteName + " failed."));
    return false;
  };
  try {
    // The list may be out of date: the site must still be deletable now.
    TNewSitelist deletable;
    ReadDeletableSitesInternal(query, deletable);
    if (std::none_of(deletable.begin(), deletable.end(),
                     [&](const TNewSite& s) { return s.SiteID == SiteID; }))
      return failed();

    // The sea compartment links go whatever the site's coastal flag says: a coastal site turned inland
    // may still hold them.
    query.clear();
    query.add("select local_compartment, site_id from marine_site_compartment");
    query.add("where  site_id = :sid");
    query.setParam("sid", SiteID);
    // The ids are held in a set, so each local compartment id is deleted once even when several
    // links name it.
    std::set<int> locals;
    for (query.open(); !query.eof(); query.next()) locals.insert(query.asInteger("local_compartment"));
    query.close();
    query.clear();
    query.add("Delete from marine_site_compartment");
    query.add("where  site_id = :sid");
    query.setParam("sid", SiteID);
    query.execute();
    for (const int local : locals) {
      // The local compartment id is used as compartment_ID in both tables.
      for (const char* table : {"marine_local_compartment", "marine_compartment"}) {
        query.clear();
        query.add(std::string("Delete from ") + table);
        query.add("where  compartment_ID = :cid");
        query.setParam("cid", local);
        query.execute();
      }
    }
    // A failed grid deletion returns before the site row is deleted, though the compartment
    // deletions above have already run.
    if (!DeleteDummyPopGridsInternal(query, SiteID)) return failed();
    query.clear();
    query.add("Delete from sites where site_id = :SID");
    query.setParam("SID", SiteID);
    query.execute();
    query.clear();
    query.add("select Site_id from sites where site_id = :SID");
    query.setParam("SID", SiteID);
    // A row that is still found means the site was not deleted.
    return givesRow(query) ? failed() : true;
  } catch (const std::exception&) {
    return failed();
  }
}

}  // namespace velta::db
