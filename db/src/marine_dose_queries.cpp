// Reference data, run record, stores and input readers of the marine dose assessments.
#include <QString>
#include <algorithm>
#include <set>

#include "number_format.h"
#include "query_values.h"
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/marine_dose_queries.h"
#include "velta_db/reference_data_queries.h"
#include "velta_db/run_lists_queries.h"

namespace velta::db {

namespace {

void errorBox(const std::string& text) {
  ui::userMessages().messageDlg(QString::fromStdString(text), ui::DialogType::Error, ui::DialogButtons::Ok);
}

// The regional sea model of a site by its name; 0 when there is none.
int SiteModel(VeltaQuery& query, const std::string& SiteName) {
  query.clear();
  query.add("select msc.model_id from marine_site_compartment msc inner join sites s");
  query.add("on msc.site_id = s.site_id where s.name = :site");
  query.setParam("site", SiteName);
  query.open();
  const int model = query.eof() ? 0 : query.asInteger("model_id");
  query.close();
  return model;
}

// The id of a country by its name; -1 when no country has that name.
int CountryID(VeltaQuery& query, const std::string& Country) {
  query.clear();
  query.add("select country_id from country where name = :country");
  query.setParam("country", Country);
  query.open();
  const int id = query.eof() ? -1 : query.asInteger("country_id");
  query.close();
  return id;
}

// One row of a lookup keyed by the statement's parameters; False when there is none.
bool openOne(VeltaQuery& query) {
  query.open();
  return !query.eof();
}

}  // namespace

double MarineParentValue(const MarineDoseValues& Values, const std::string& Parent) {
  for (const auto& v : Values)
    if (v.Parent == Parent) return v.Value;
  return -1;
}

double MarineDaughterValue(const MarineDoseValues& Values, const std::string& Parent, const std::string& Daughter) {
  for (const auto& v : Values) {
    if (v.Parent != Parent) continue;
    for (std::size_t d = 0; d < v.Daughters.size() && d < v.DaughterValues.size(); ++d)
      if (v.Daughters[d] == Daughter) return v.DaughterValues[d];
  }
  return -1;
}

const TStringArray& MarineCollectivePathways() {
  static const TStringArray pathways{"fish", "crustaceans", "molluscs", "Beach Sediment Gammas",
                                     "Global Circulation"};
  return pathways;
}

// ---- Reference data ----------------------------------------------------------------------------------

bool GetMarineLocalandRegionalInternal(VeltaQuery& query, int PelagoRunID, TMarineLocalandRegional& Site) {
  query.clear();
  query.add("select ma.local_coastlength, ma.local_volume, ma.model_id, ma.site_id, s.name as site_name,");
  query.add("c.name as country_name from marine_amt ma, sites s, country c");
  query.add("where ma.amt_id = :amt_id and ma.site_id = s.site_id and s.country_id = c.country_id");
  query.setParam("amt_id", PelagoRunID);
  if (!openOne(query)) return false;
  Site.LocalCoastLength = static_cast<float>(query.asDouble("local_coastlength"));
  Site.LocalVolume = query.asDouble("local_volume");
  Site.SiteName = query.asString("site_name");
  const std::string countryName = query.asString("country_name");
  const int modelId = query.asInteger("model_id");
  const int siteId = query.asInteger("site_id");
  query.close();
  GetCountryInternal(query, countryName, Site.Country);

  query.clear();
  query.add("select mc.compartment_id, mc.name from marine_site_compartment msc, marine_compartment mc");
  query.add("where msc.site_id = :site and msc.model_id = :model and msc.local_compartment = mc.compartment_id");
  query.setParam("site", siteId);
  query.setParam("model", modelId);
  if (!openOne(query)) return false;
  const int localId = query.asInteger("compartment_id");
  Site.LocalCompartment = query.asString("name");
  query.close();

  query.clear();
  query.add("select mc.compartment_id, mc.name, mc.occupancy from marine_local_compartment mlc,");
  query.add("marine_compartment mc where mlc.compartment_id = :local and mlc.model_id = :model");
  query.add("and mlc.regional_compartment = mc.compartment_id");
  query.setParam("local", localId);
  query.setParam("model", modelId);
  if (!openOne(query)) return false;
  const int regionalId = query.asInteger("compartment_id");
  Site.RegionalCompartment = query.asString("name");
  Site.BeachOccupancy = query.asDouble("occupancy");
  query.close();

  // The regional volume stored with this run, not with whichever run the database finds first.
  query.clear();
  query.add("select volume from marine_amt_compartment where amt_id = :amt_id and compartment_id = :comp");
  query.setParam("amt_id", PelagoRunID);
  query.setParam("comp", regionalId);
  if (!openOne(query)) return false;
  Site.RegionalVolume = query.asDouble("volume");
  query.close();

  query.clear();
  query.add("select cl.coast_length from marine_coastline_lengths cl, country c");
  query.add("where cl.compartment_id = :comp and cl.country_id = c.country_id and c.name = :country");
  query.setParam("comp", regionalId);
  query.setParam("country", countryName);
  query.open();
  // A regional compartment without coast in the site's country has none there.
  Site.RegionalCoastLength = query.eof() ? 0.0f : static_cast<float>(query.asDouble("coast_length"));
  query.close();
  return true;
}

bool GetCatchDataInternal(VeltaQuery& query, const std::string& Country, const std::string& Food,
                          const std::string& SiteName, TStringArray& Compartments, TDoubleArray& Quantities) {
  const int model = SiteModel(query, SiteName);
  if (CountryID(query, Country) == -1) return false;
  query.clear();
  query.add("SELECT marine_catch_data.compartment, marine_catch_data.quantity FROM marine_catch_data,");
  query.add("marine_regional_compartment, marine_compartment WHERE marine_regional_compartment.model_id = :model");
  query.add("AND marine_regional_compartment.compartment_id = marine_compartment.compartment_id");
  query.add("AND marine_compartment.name = marine_catch_data.compartment");
  query.add("AND marine_catch_data.country = :country AND marine_catch_data.food = :food");
  query.add("ORDER BY marine_regional_compartment.compartment_number");
  query.setParam("model", model);
  query.setParam("country", Country);
  query.setParam("food", Food);
  query.open();
  Compartments.clear();
  Quantities.clear();
  for (; !query.eof(); query.next()) {
    Compartments.push_back(query.asString("compartment"));
    Quantities.push_back(query.asDouble("quantity"));
  }
  query.close();
  return true;
}

bool GetRegionalCoastLengthsInternal(VeltaQuery& query, const std::string& Country, const std::string& SiteName,
                                     TStringArray& Compartments, TDoubleArray& CoastLengths) {
  const int model = SiteModel(query, SiteName);
  const int countryId = CountryID(query, Country);
  if (countryId == -1) return false;
  query.clear();
  query.add("select count(*) from marine_regional_compartment where model_id = :model");
  query.setParam("model", model);
  query.open();
  const int n = query.eof() ? 0 : query.asInteger(std::size_t{0});
  query.close();
  if (n <= 0) return false;
  Compartments.assign(static_cast<std::size_t>(n), "");
  CoastLengths.assign(static_cast<std::size_t>(n), 0.0);
  query.clear();
  query.add("select mc.name, cl.coast_length from marine_compartment mc, marine_coastline_lengths cl,");
  query.add("marine_regional_compartment mrc where mrc.model_id = :model and mrc.compartment_id = mc.compartment_id");
  query.add("and cl.compartment_id = mc.compartment_id and cl.country_id = :country");
  query.add("order by mrc.compartment_number");
  query.setParam("model", model);
  query.setParam("country", countryId);
  query.open();
  for (std::size_t i = 0; !query.eof() && i < Compartments.size(); query.next(), ++i) {
    Compartments[i] = query.asString("name");
    CoastLengths[i] = query.asDouble("coast_length");
  }
  query.close();
  return true;
}

bool GetRegionalOccupanciesInternal(VeltaQuery& query, const std::string& SiteName, TStringArray& Compartments,
                                    TSingleArray& Occupancies) {
  const int model = SiteModel(query, SiteName);
  query.clear();
  query.add("select max(compartment_number) from marine_regional_compartment where model_id = :model");
  query.setParam("model", model);
  query.open();
  if (query.eof() || query.isNull(std::size_t{0})) return false;
  const int n = query.asInteger(std::size_t{0});
  query.close();
  Compartments.assign(static_cast<std::size_t>(std::max(n, 0)), "");
  Occupancies.assign(Compartments.size(), 0.0f);
  query.clear();
  query.add("select mc.name, mc.occupancy");
  query.add("from marine_compartment mc, marine_regional_compartment mrc");
  query.add("where mrc.compartment_id = mc.compartment_id");
  query.add("and mrc.model_id = :model");
  query.add("order by mrc.compartment_number");
  query.setParam("model", model);
  query.open();
  for (std::size_t i = 0; !query.eof() && i < Compartments.size(); query.next(), ++i) {
    Compartments[i] = query.asString("name");
    Occupancies[i] = static_cast<float>(query.asDouble("occupancy"));
  }
  query.close();
  return true;
}

bool GetMarineGlobalDoseInternal(VeltaQuery& query, double& Dose, const std::string& Country,
                                 const std::string& Nuclide, double Discharge, int Time) {
  Dose = 0;
  // The column is chosen from this fixed list, never from the caller's text.
  static const std::pair<const char*, const char*> columns[] = {{"H-3", "h3"}, {"C-14", "c14"}, {"I-129", "i129"}};
  const char* column = nullptr;
  for (const auto& [name, col] : columns)
    if (Nuclide == name) column = col;
  if (column == nullptr) return true;
  query.clear();
  query.add(std::string("select dose_time, ") + column + " from marine_global_dose");
  query.add("where country = :country");
  query.add("order by dose_time");
  query.setParam("country", Country);
  query.open();
  double prevTime = 0, prevValue = 0;
  for (; !query.eof(); query.next()) {
    const double rowTime = query.asInteger("dose_time");
    const double rowValue = query.asDouble(column);
    if (rowTime >= Time) {
      Dose = Discharge * (prevValue + (Time - prevTime) / (rowTime - prevTime) * (rowValue - prevValue));
      query.close();
      return true;
    }
    prevTime = rowTime;
    prevValue = rowValue;
  }
  query.close();
  if (prevTime > 0) {
    // The table ends before the time: the dose committed up to its last time is the best estimate held.
    Dose = Discharge * prevValue;
    ui::userMessages().messageDlg(
        QString::fromStdString("Requested time " + std::to_string(Time) + " is beyond the global dose " +
                               "data in database, the global dose due to " + Nuclide +
                               " is taken at the last tabulated time and may be an under estimate."),
        ui::DialogType::Confirmation, ui::DialogButtons::Ok);
  }
  return true;
}

bool GetMarineOccupanciesInternal(VeltaQuery& query, TStringArray& Ages, TIntArray& Occupancies) {
  query.clear();
  query.add("select age, marine_occ from age order by age");
  query.open();
  if (query.eof()) return false;
  Ages.clear();
  Occupancies.clear();
  for (; !query.eof(); query.next()) {
    Ages.push_back(query.asString("age"));
    Occupancies.push_back(query.asInteger("marine_occ"));
  }
  query.close();
  return true;
}

bool GetSeasprayParamsInternal(VeltaQuery& query, const TIntArray& NuclideIDs, TSeasprayParams& Params) {
  Params.assign(NuclideIDs.size(), TSeasprayParam{});
  bool ok = true;
  for (std::size_t i = 0; i < NuclideIDs.size(); ++i) {
    query.clear();
    query.add("select e.a, e.alpha, e.b, e.beta, e.tdv from element e, nuclide n");
    query.add("where e.element_id = n.element_id and n.nuclide_id = :nuc_id");
    query.setParam("nuc_id", NuclideIDs[i]);
    query.open();
    if (query.recordCount() == 1 && !query.isNull("tdv")) {
      Params[i] = {query.asDouble("a"), query.asDouble("alpha"), query.asDouble("b"), query.asDouble("beta"),
                   query.asDouble("tdv")};
    } else {
      Params[i].tdv = -1;
      ok = false;
    }
    query.close();
  }
  return ok;
}

// ---- Run record and stores ---------------------------------------------------------------------------

bool CopyMarineSiteInternal(VeltaQuery& query, int PelagoRunID, int AmtID) {
  try {
    query.clear();
    query.add("insert into marine_amt (amt_id, amt_type_id, site_id, model_id)");
    query.add("select a.amt_id, a.amt_type_id, ma.site_id, ma.model_id");
    query.add("from marine_amt ma, amt a");
    query.add("where ma.amt_id = :envmodelid and a.amt_id = :amt_id");
    query.setParam("envmodelid", PelagoRunID);
    query.setParam("amt_id", AmtID);
    return query.execute() == 1;
  } catch (const DbError&) {
    return false;
  }
}

bool StoreDecayChainInternal(VeltaQuery& query, int AmtID, const MarineDoseValues& Discharge) {
  // Every name is checked before anything is written, so an unknown one leaves no row behind.
  TIntArray ids;
  for (const auto& parent : Discharge) {
    query.clear();
    query.add("select nuclide_id from nuclide where name = :nuclide");
    query.setParam("nuclide", parent.Parent);
    query.open();
    if (query.eof()) return false;
    ids.push_back(query.asInteger("nuclide_id"));
    query.close();
  }
  bool ok = true;
  for (std::size_t i = 0; i < Discharge.size(); ++i) {
    query.clear();
    query.add("insert into amt_nuclides (amt_id, nuclide_id, discharge_rate, num_daughters, is_discharged)");
    query.add("values (:amt_id, :nuclide_id, :rate, :daughters, 1)");
    query.setParam("amt_id", AmtID);
    query.setParam("nuclide_id", ids[i]);
    query.setParam("rate", Discharge[i].Value);
    query.setParam("daughters", static_cast<std::int32_t>(Discharge[i].Daughters.size()));
    ok = query.execute() == 1 && ok;
  }
  return ok;
}

bool StoreBeachOccupancyInternal(VeltaQuery& query, int AmtID, double Occupancy) {
  try {
    query.clear();
    query.add("select amt_type_id from marine_amt where amt_id = :amt_id");
    query.setParam("amt_id", AmtID);
    query.open();
    const int type = query.eof() ? 0 : query.asInteger("amt_type_id");
    query.close();
    if (type != 10 && type != 40) return false;
    query.clear();
    query.add("update marine_amt set coll_beach_occ = :occ where amt_id = :amt_id");
    query.setParam("occ", Occupancy);
    query.setParam("amt_id", AmtID);
    return query.execute() == 1;
  } catch (const DbError&) {
    return false;
  }
}

bool StoreVariableDischargesInternal(VeltaQuery& query, int AmtID, const TVariableDischarges& Discharges) {
  for (std::size_t y = 0; y < Discharges.size(); ++y) {
    for (const auto& d : Discharges[y]) {
      query.clear();
      query.add("insert into amt_variable_discharges (amt_id, nuclide_id, stack_number, year_number, discharge_rate)");
      query.add("values (:amt_id, (Select Nuclide_id from Nuclide where name=:NName), 1, :year, :rate)");
      query.setParam("amt_id", AmtID);
      query.setParam("NName", d.Nuclide);
      query.setParam("year", static_cast<std::int32_t>(y + 1));
      query.setParam("rate", d.Discharge);
      if (query.execute() != 1) return false;
    }
  }
  return true;
}

namespace {
// One result container per output time for every pathway record.
bool SeriesFit(std::size_t records, const std::vector<MarineDoseSeries>& doses, std::size_t times) {
  if (doses.size() != records) return false;
  return std::all_of(doses.begin(), doses.end(), [&](const MarineDoseSeries& s) { return s.size() == times; });
}
}  // namespace

bool StoreMarineIndividDoseInternal(VeltaQuery& query, int AmtID, const MarineIndividDoseRecord& Record) {
  const std::size_t times = Record.Times.size();
  if (!SeriesFit(Record.Ingestion.size(), Record.IngestionDoses, times) ||
      !SeriesFit(Record.External.size(), Record.ExternalDoses, times) ||
      !SeriesFit(Record.Seaspray.size(), Record.SeasprayDoses, times))
    return false;
  if (!StoreDecayChainInternal(query, AmtID, Record.Discharge)) {
    errorBox("Saving the decay chain into database. Save aborted.");
    return false;
  }
  query.clear();
  query.add("update marine_amt");
  query.add("set compartment_id=(select compartment_id");
  query.add("from marine_compartment where name=:compartment)");
  query.add("where amt_id=:amt_id");
  query.setParam("compartment", Record.Compartment);
  query.setParam("amt_id", AmtID);
  if (query.execute() != 1) return false;

  for (const auto& p : Record.Ingestion) {
    query.clear();
    query.add("insert into marine_amt_ingestion_pathways (amt_id, food, age_id, ingestion_rate, fraction_local,");
    query.add("fraction_regional) values (:amt_id, :food, (select age_id from age where age = :age), :rate,");
    query.add(":local, :regional)");
    query.setParam("amt_id", AmtID);
    query.setParam("food", p.Food);
    query.setParam("age", p.Age);
    query.setParam("rate", p.Ingestion_Rate);
    query.setParam("local", p.LocalFraction);
    query.setParam("regional", p.RegionalFraction);
    if (query.execute() != 1) return false;
  }
  for (const auto& p : Record.External) {
    query.clear();
    query.add("insert into marine_amt_external_pathways (amt_id, pathway, age_id, time_local, time_regional)");
    query.add("values (:amt_id, :pathway, (select age_id from age where age = :age), :local, :regional)");
    query.setParam("amt_id", AmtID);
    query.setParam("pathway", p.Name);
    query.setParam("age", p.Age);
    query.setParam("local", p.TimeLocal);
    query.setParam("regional", p.TimeRegional);
    if (query.execute() != 1) return false;
  }
  for (const auto& p : Record.Seaspray) {
    query.clear();
    query.add("insert into marine_amt_seaspray (amt_id, age_id, inhalation_rate, dist_from_coast, occupancy,");
    query.add("location) values (:amt_id, (select age_id from age where age = :age), :rate, :distance, :occ,");
    query.add(":location)");
    query.setParam("amt_id", AmtID);
    query.setParam("age", p.Age);
    query.setParam("rate", p.InhalationRate);
    query.setParam("distance", p.InLandDistance);
    query.setParam("occ", p.ExposureTime);
    query.setParam("location", p.Location);
    if (query.execute() != 1) return false;
  }
  return StoreTextAsRunOutput(query, AmtID, MarineIndividDoseText(query, AmtID, Record));
}

bool StoreMarineCollectDoseInternal(VeltaQuery& query, int AmtID, const MarineCollectDoseRecord& Record) {
  if (std::set<std::string>(Record.Groups.begin(), Record.Groups.end()).size() != Record.Groups.size()) return false;
  if (std::set<int>(Record.Times.begin(), Record.Times.end()).size() != Record.Times.size()) return false;
  if (Record.Doses.size() != MarineCollectivePathways().size()) return false;
  for (const auto& pathway : Record.Doses) {
    if (pathway.size() != Record.Groups.size()) return false;
    for (const auto& group : pathway)
      if (group.size() != Record.Times.size()) return false;
  }
  if (!StoreDecayChainInternal(query, AmtID, Record.Discharge)) {
    errorBox("Error saving the decay chain into database. Save aborted.");
    return false;
  }
  return StoreTextAsRunOutput(query, AmtID, MarineCollectDoseText(query, AmtID, Record));
}

// ---- Readers of stored inputs ------------------------------------------------------------------------

bool GetRunCountryRecordsInternal(VeltaQuery& query, int AmtID, TCountries& Countries) {
  query.clear();
  query.add("select dc.name, dc.Is_EU12, dc.Is_EU25, dc.Is_Group, ");
  query.add("dc.display_atmospheric, dc.Display_Marine");
  query.add("from amt_countries ac, country dc ");
  query.add("where ac.country_id = dc.country_id ");
  query.add("and ac.amt_id = :amtID");
  query.add("order by ac.country_id");
  query.setParam("amtID", AmtID);
  query.open();
  Countries.clear();
  for (; !query.eof(); query.next()) {
    TCountry c;
    c.Name = query.asString("name");
    c.Is_Eu12 = query.asInteger("is_eu12") == 1;
    c.Is_Eu25 = query.asInteger("is_eu25") == 1;
    c.Is_group = query.asInteger("is_group") == 1;
    c.ForAtmos = query.asInteger("display_atmospheric") == 1;
    c.ForMarine = query.asInteger("display_marine") == 1;
    Countries.push_back(c);
  }
  query.close();
  return !Countries.empty();
}

bool GetBeachOccupancyInternal(VeltaQuery& query, int AmtID, double& Occupancy) {
  query.clear();
  query.add("select amt_id, amt_type_id, site_id, model_id, coll_beach_occ");
  query.add("from marine_amt");
  query.add("where amt_id = :amtID");
  query.setParam("amtID", AmtID);
  query.open();
  if (query.recordCount() != 1) return false;
  Occupancy = query.asDouble("coll_beach_occ");
  query.close();
  return true;
}

bool ReadMarineEvalorInputsInternal(VeltaQuery& query, int AmtID, std::string& SiteName, TDischarges& Discharges,
                                    TModelSummaries& Models) {
  query.clear();
  query.add("select a.amt_id, a.amt_type_id, a.site_id, b.name");
  query.add("from marine_amt a, sites b");
  query.add("where a.site_id = b.site_id and amt_id = :amtID");
  query.setParam("amtID", AmtID);
  query.open();
  if (query.recordCount() != 1) return false;
  SiteName = query.asString("name");
  query.close();

  query.clear();
  query.add("select a.amt_ID, a.amt_type_id, a.model_id, a.model_type_id, b.screen_name,");
  query.add("c.amt_id, c.name, c.date_changed, c.description");
  query.add("from amt_models a, amt_types b, amt c");
  query.add("where a.model_type_id = b.amt_type_id and a.model_id = c.amt_id");
  query.add("and a.amt_id = :amtID");
  query.setParam("amtID", AmtID);
  query.open();
  Models.clear();
  for (; !query.eof(); query.next()) {
    TModelSummary m;
    m.ID = query.asInteger("model_id");
    m.Name = query.asString("name");
    m.Description = query.asString("description");
    m.ModelType = query.asString("screen_name");
    m.Date_Changed = dateTimeValue(query.value("date_changed"));
    Models.push_back(m);
  }
  query.close();

  query.clear();
  query.add("select n.name, an.discharge_rate from amt_nuclides an, nuclide n");
  query.add("where an.nuclide_id = n.nuclide_id and an.amt_id = :amtID order by an.nuclide_id");
  query.setParam("amtID", AmtID);
  query.open();
  Discharges.clear();
  for (; !query.eof(); query.next()) Discharges.push_back({query.asString("name"), query.asDouble("discharge_rate")});
  query.close();
  return true;
}

bool ReadMarinePathwaysInternal(VeltaQuery& query, int AmtID, TExternalPathways& External, TIntArray& Counts,
                                TSeasprayPathways& Seaspray, TIngestionPathways& Ingestion) {
  Counts.assign(3, 0);
  query.clear();
  query.add("select p.pathway, a.age, p.time_local, p.time_regional from marine_amt_external_pathways p, age a");
  query.add("where p.amt_id = :amtID and p.age_id = a.age_id");
  query.setParam("amtID", AmtID);
  query.open();
  External.clear();
  for (; !query.eof(); query.next())
    External.push_back({query.asString("pathway"), query.asString("age"), query.asDouble("time_local"),
                        query.asDouble("time_regional"), false});
  query.close();

  query.clear();
  query.add("select p.food, a.age, p.ingestion_rate, p.fraction_local, p.fraction_regional");
  query.add("from marine_amt_ingestion_pathways p, age a where p.amt_id = :amtID and p.age_id = a.age_id");
  query.setParam("amtID", AmtID);
  query.open();
  Ingestion.clear();
  for (; !query.eof(); query.next()) {
    TIngestionPathway p;
    p.Food = query.asString("food");
    p.Age = query.asString("age");
    p.Ingestion_Rate = query.asDouble("ingestion_rate");
    p.LocalFraction = query.asDouble("fraction_local");
    p.RegionalFraction = query.asDouble("fraction_regional");
    Ingestion.push_back(p);
  }
  query.close();

  query.clear();
  query.add("select a.age, p.inhalation_rate, p.dist_from_coast, p.occupancy, p.location");
  query.add("from marine_amt_seaspray p, age a where p.amt_id = :amtID and p.age_id = a.age_id");
  query.setParam("amtID", AmtID);
  query.open();
  Seaspray.clear();
  for (; !query.eof(); query.next()) {
    TSeasprayPathway p;
    p.Age = query.asString("age");
    p.InhalationRate = query.asDouble("inhalation_rate");
    p.InLandDistance = query.asDouble("dist_from_coast");
    p.ExposureTime = query.asDouble("occupancy");
    p.Location = query.asString("location");
    p.UserSelLocal = QString::fromStdString(p.Location).contains("(local compartment)", Qt::CaseInsensitive);
    Seaspray.push_back(p);
  }
  query.close();
  Counts = {static_cast<std::int32_t>(External.size()), static_cast<std::int32_t>(Ingestion.size()),
            static_cast<std::int32_t>(Seaspray.size())};
  return Counts[0] + Counts[1] + Counts[2] > 0;
}

bool GetMarineCompartmentInternal(VeltaQuery& query, int AmtID, int& CompartmentID, std::string& Name) {
  query.clear();
  query.add("select ma.compartment_id, mc.name");
  query.add("from marine_amt ma, marine_compartment mc");
  query.add("where ma.amt_id = :amtid");
  query.add("and ma.compartment_id = mc.compartment_id");
  query.setParam("amtid", AmtID);
  query.open();
  if (query.recordCount() != 1) return false;
  CompartmentID = query.asInteger("compartment_id");
  Name = query.asString("name");
  query.close();
  return true;
}

bool ReadVariableDischargesInternal(VeltaQuery& query, int AmtID, TVariableDischarges& Discharges) {
  int years = 0;
  if (!GetYearsOfDischargeInternal(query, AmtID, years)) return false;
  Discharges.assign(static_cast<std::size_t>(std::max(years, 0)), TDischarges{});
  for (int y = 1; y <= years; ++y) {
    query.clear();
    query.add("Select v.year_number, n.name, v.discharge_rate");
    query.add("from amt_variable_discharges v, nuclide n");
    query.add("where n.nuclide_id = v.nuclide_id");
    query.add("and v.amt_ID = :amtID");
    query.add("and v.year_number = :yearD");
    query.add("order by year_number ASC, n.nuclide_id");
    query.setParam("amtID", AmtID);
    query.setParam("yearD", y);
    query.open();
    for (; !query.eof(); query.next())
      Discharges[static_cast<std::size_t>(y - 1)].push_back({query.asString("name"), query.asDouble("discharge_rate")});
    query.close();
  }
  return true;
}

}  // namespace velta::db
