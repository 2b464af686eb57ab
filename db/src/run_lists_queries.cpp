// A run's nuclides, output times, countries, habit lists, site and years of discharge.
#include "velta_db/run_lists_queries.h"

#include <algorithm>
#include <set>

#include "query_values.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/nuclide_queries.h"

namespace velta::db {
namespace {

int runType(VeltaQuery& query, int amtId) {
  query.setSql("select amt_type_id from amt where amt_id = :amt_id");
  query.setParam("amt_id", amtId);
  query.open();
  const int type = query.eof() ? 0 : query.asInteger(std::size_t{0});
  query.close();
  return type;
}

bool isOneOf(int value, std::initializer_list<int> values) {
  for (int v : values) {
    if (v == value) return true;
  }
  return false;
}

// Appends the first column of every row of the open statement, then closes it.
void readNames(VeltaQuery& query, TStringArray& names) {
  query.open();
  for (; !query.eof(); query.next()) names.push_back(trimmed(query.asString(std::size_t{0})));
  query.close();
}

}  // namespace

void GetRunAssessmentKindInternal(VeltaQuery& query, int AmtID, bool& IsAtmosIndividual,
                                  bool& IsAtmosCollective, bool& IsMarine, bool& IsRiver) {
  const int type = runType(query, AmtID);
  IsAtmosIndividual = isOneOf(type, {11, 41});
  IsAtmosCollective = isOneOf(type, {12, 42});
  IsMarine = isOneOf(type, {9, 10, 39});
  IsRiver = type == 19;
}

bool StoreRunNuclideInternal(VeltaQuery& query, int AmtID, int NucID, int NumDaughters, bool IsDischarged) {
  const int type = runType(query, AmtID);
  if (!isOneOf(type, {1, 9, 10, 39, 40, 2, 11, 12, 41, 42, 3, 33, 4, 34, 5, 35, 6, 13, 14})) return false;
  const int discharged = IsDischarged ? 1 : 0;

  query.clear();
  query.add("select nuclide_id, num_daughters, is_discharged from amt_nuclides");
  query.add("where amt_id = :amt_id and nuclide_id = :nuc_id");
  query.setParam("amt_id", AmtID);
  query.setParam("nuc_id", NucID);
  query.open();
  const bool oneRow = CountRecords(query) == 1;
  const bool same = oneRow && query.asInteger("num_daughters") == NumDaughters &&
                    query.asInteger("is_discharged") == discharged;
  query.close();
  if (same) return true;

  query.clear();
  if (oneRow) {
    query.add("update amt_nuclides set num_daughters = :num_dau, is_discharged = :is_disch");
    query.add("where amt_id = :amt_id and nuclide_id = :nuc_id");
  } else {
    query.add("insert into amt_nuclides (amt_id, nuclide_id, num_daughters, is_discharged)");
    query.add("values (:amt_id, :nuc_id, :num_dau, :is_disch)");
  }
  query.setParam("amt_id", AmtID);
  query.setParam("nuc_id", NucID);
  query.setParam("num_dau", NumDaughters);
  query.setParam("is_disch", discharged);
  return query.execute() == 1;
}

bool StoreRunNuclidesInternal(VeltaQuery& query, int AmtID, const TIntArray& NucIDs,
                              const TIntArray& NumDaughters) {
  if (NumDaughters.size() < NucIDs.size()) return false;
  for (std::size_t i = 0; i < NucIDs.size(); ++i) {
    if (!StoreRunNuclideInternal(query, AmtID, NucIDs[i], NumDaughters[i], true)) return false;
  }
  return true;
}

bool StoreRunDischargesInternal(VeltaQuery& query, int AmtID, const TStringArray& Nuclides,
                                const TDoubleArray& Rates) {
  TIntArray ids(Nuclides.size(), -1);
  for (std::size_t i = 0; i < Nuclides.size(); ++i) ids[i] = GetNuclideIDInternal(query, Nuclides[i]);
  // A name that is no nuclide would end in a foreign-key failure half-way: refused before any write.
  if (std::find(ids.begin(), ids.end(), -1) != ids.end()) return false;
  return StoreRunNuclidesInternal(query, AmtID, ids, TIntArray(ids.size(), 0)) &&
         UpdateDischargeRatesInternal(query, ids, Rates, AmtID);
}

bool UpdateDischargeRatesInternal(VeltaQuery& query, const TIntArray& NucIDs, const TDoubleArray& Rates,
                                  int AmtID) {
  if (Rates.size() < NucIDs.size()) return false;
  try {
    for (std::size_t i = 0; i < NucIDs.size(); ++i) {
      query.clear();
      query.add("update amt_nuclides set discharge_rate = :disch");
      query.add("where nuclide_id = :nuc_id and amt_id = :amt_id");
      query.setParam("disch", Rates[i]);
      query.setParam("nuc_id", NucIDs[i]);
      query.setParam("amt_id", AmtID);
      if (query.execute() != 1) return false;
    }
  } catch (const DbError&) {
    return false;
  }
  return true;
}

TStringArray GetDischargedNuclidesInternal(VeltaQuery& query, int AmtID) {
  query.clear();
  query.add("select n.name from nuclide n inner join amt_nuclides anu ");
  query.add("on n.nuclide_id = anu.nuclide_id where ");
  query.add("anu.amt_id = :Amt_ID and anu.is_discharged = 1 order by n.name");
  query.setParam("Amt_ID", AmtID);
  TStringArray names;
  readNames(query, names);
  return names;
}

void GetRunDischargesInternal(VeltaQuery& query, int AmtID, TStringArray& Names, TDoubleArray& Rates,
                              TIntArray& NumDaughters) {
  query.setSql(
      "SELECT nuclide.name, amt_nuclides.discharge_rate, amt_nuclides.num_daughters FROM amt_nuclides, "
      "nuclide WHERE amt_id = :amt and nuclide.nuclide_id=amt_nuclides.nuclide_id order by "
      "nuclide.nuclide_id");
  query.setParam("amt", AmtID);
  query.open();
  Names.clear();
  Rates.clear();
  NumDaughters.clear();
  for (; !query.eof(); query.next()) {
    Names.push_back(trimmed(query.asString(std::size_t{0})));
    // A daughter row holds no rate: the missing value.
    Rates.push_back(query.isNull(std::size_t{1}) ? -1.0 : query.asDouble(std::size_t{1}));
    NumDaughters.push_back(query.asInteger(std::size_t{2}));
  }
  query.close();
}

bool StoreOutputTimesInternal(VeltaQuery& query, const TIntArray& Times, int AmtID) {
  return StoreOutputTimeValuesInternal(query, TDoubleArray(Times.begin(), Times.end()), AmtID);
}

bool StoreOutputTimeValuesInternal(VeltaQuery& query, const TDoubleArray& Times, int AmtID) {
  for (const double time : Times) {
    query.setSql("INSERT INTO amt_times(amt_id, output_time) VALUES (:amt_id,:time)");
    query.setParam("amt_id", AmtID);
    query.setParam("time", time);
    if (query.execute() != 1) return false;
  }
  return true;
}

bool GetRunOutputTimesInternal(VeltaQuery& query, TIntArray& Times, int AmtID) {
  query.clear();
  query.add("select output_time from amt_times");
  query.add("where amt_id = :Amt_ID order by output_time asc");
  query.setParam("Amt_ID", AmtID);
  query.open();
  if (query.eof()) {
    query.close();
    return false;
  }
  Times.clear();
  for (; !query.eof(); query.next()) Times.push_back(query.asInteger(std::size_t{0}));
  query.close();
  return true;
}

bool ReadRunOutputTimesInternal(VeltaQuery& query, int AmtID, TIntArray& Times) {
  query.clear();
  query.add("select Output_time from amt_times");
  query.add("where Amt_ID = :AmtID");
  query.add("order by output_time");
  query.setParam("AmtID", AmtID);
  query.open();
  Times.clear();
  for (; !query.eof(); query.next()) Times.push_back(query.asInteger(std::size_t{0}));
  query.close();
  return !Times.empty();
}

bool StoreRunCountriesInternal(VeltaQuery& query, const TStringArray& Countries, int AmtID) {
  if (std::set<std::string>(Countries.begin(), Countries.end()).size() != Countries.size()) return false;
  try {
    for (const auto& country : Countries) {
      query.clear();
      query.add("insert into amt_countries (amt_id, country_id)");
      query.add("select :amt_id, country_id from country where name = :country");
      query.setParam("amt_id", AmtID);
      query.setParam("country", country);
      if (query.execute() != 1) return false;
    }
  } catch (const DbError&) {
    return false;
  }
  return true;
}

bool GetRunCountriesInternal(VeltaQuery& query, int AmtID, TStringArray& Countries) {
  query.clear();
  query.add("select c.name from country c, amt_countries ac where ac.amt_id = :amt_id");
  query.add("and ac.country_id = c.country_id");
  query.add("order by c.name");
  query.setParam("amt_id", AmtID);
  TStringArray names;
  readNames(query, names);
  if (names.empty()) return false;
  Countries = names;
  return true;
}

bool GetRunFoodsInternal(VeltaQuery& query, int AmtID, TStringArray& Foods) {
  bool individual = false, collective = false, marine = false, river = false;
  GetRunAssessmentKindInternal(query, AmtID, individual, collective, marine, river);
  if (!marine && !individual && !collective) return false;
  query.clear();
  query.add("select distinct(food.name)");
  query.add(marine ? "from marine_food food, marine_amt_ingestion_pathways ip"
                   : "from atmos_food food, atmos_amt_ingestion_pathways ip");
  query.add("where food.food_id = ip.food_id and ip.amt_id = :amt_id");
  query.setParam("amt_id", AmtID);
  TStringArray names;
  readNames(query, names);
  if (names.empty()) return false;
  Foods = names;
  return true;
}

bool GetRunAgesInternal(VeltaQuery& query, TStringArray& Ages, int AmtID) {
  bool individual = false, collective = false, marine = false, river = false;
  GetRunAssessmentKindInternal(query, AmtID, individual, collective, marine, river);
  TStringArray ages;
  if (marine) {
    query.clear();
    query.add("select distinct(a.age) from age a, marine_amt_external_pathways ep");
    query.add("where a.age_id = ep.age_id and ep.amt_id = :amt_id");
    query.setParam("amt_id", AmtID);
    readNames(query, ages);
    // Ingestion ages, then sea-spray ages, that are not listed yet.
    for (const char* table : {"marine_amt_ingestion_pathways", "marine_amt_seaspray"}) {
      query.clear();
      query.add(std::string("select distinct(a.age) from age a, ") + table + " hp");
      query.add("where a.age_id = hp.age_id and hp.amt_id = :amt_id");
      if (!ages.empty()) query.add("and a.age not in " + ParameterListText(query, "listed", ages));
      query.setParam("amt_id", AmtID);
      readNames(query, ages);
    }
  } else if (individual) {
    query.clear();
    query.add("select a.age from age a, amt_ages aa ");
    query.add("where a.age_id = aa.age_id and ");
    query.add("aa.amt_id = :Amt_ID order by a.age");
    query.setParam("Amt_ID", AmtID);
    readNames(query, ages);
  } else if (river) {
    query.clear();
    query.add("select distinct(a.age)");
    query.add("from river_amt_habits r, age a");
    query.add("where amt_id = :amt");
    query.add("and a.age_id = r.age_id");
    query.add("order by a.age");
    query.setParam("amt", AmtID);
    readNames(query, ages);
  } else {
    return false;
  }
  if (ages.empty()) return false;
  Ages = ages;
  return true;
}

bool GetRunPathwaysInternal(VeltaQuery& query, int AmtID, TStringArray& Pathways) {
  bool individual = false, collective = false, marine = false, river = false;
  GetRunAssessmentKindInternal(query, AmtID, individual, collective, marine, river);
  TStringArray pathways;
  if (marine) {
    query.clear();
    query.add("select count(distinct(amt_id)) from marine_amt_seaspray");
    query.add("where amt_id = :amt_id");
    query.setParam("amt_id", AmtID);
    query.open();
    const bool seaspray = !query.eof() && query.asInteger(std::size_t{0}) > 0;
    query.close();
    query.clear();
    query.add("select distinct(ap.pathway)");
    query.add("from marine_amt_external_pathways ap where ap.amt_id = :amt_id");
    query.add("order by ap.pathway");
    query.setParam("amt_id", AmtID);
    readNames(query, pathways);
    if (seaspray) pathways.push_back("Inhalation of seaspray");
  } else if (collective) {
    query.clear();
    query.add("select pathway from atmos_pathway");
    query.add("order by collective_order");
    readNames(query, pathways);
  } else {
    return false;
  }
  if (pathways.empty()) return false;
  Pathways = pathways;
  return true;
}

bool GetRunSiteNameInternal(VeltaQuery& query, std::string& SiteName, int AmtID) {
  const int type = runType(query, AmtID);
  std::string table;
  if (isOneOf(type, {1, 9, 10, 31, 39, 40})) {
    table = "marine_amt";
  } else if (isOneOf(type, {11, 12, 41, 42})) {
    table = "atmos_amt";
  } else if (type == 13) {
    table = "river_amt";
  } else {
    return false;
  }
  query.clear();
  query.add("select s.name from sites s, " + table + " amt");
  query.add("where s.site_id = amt.site_id");
  query.add("and amt.amt_id = :amt_id");
  query.setParam("amt_id", AmtID);
  query.open();
  const bool one = CountRecords(query) == 1;
  if (one) SiteName = trimmed(query.asString(std::size_t{0}));
  query.close();
  return one;
}

bool GetYearsOfDischargeInternal(VeltaQuery& query, int AmtID, int& Years) {
  query.clear();
  query.add("SELECT amt_type_ID FROM amt");
  query.add("WHERE amt_ID = :amtID ");
  query.setParam("amtID", AmtID);
  query.open();
  const int type = query.eof() ? 0 : query.asInteger(std::size_t{0});
  query.close();

  std::string table;
  if (isOneOf(type, {1, 31, 39, 40})) {
    table = "marine_amt";
  } else if (type == 33) {
    table = "agrimo_amt";
  } else if (type == 34) {
    table = "aerol_amt";
  } else if (type == 35) {
    table = "terrad_amt";
  } else if (isOneOf(type, {41, 42})) {
    table = "atmos_amt";
  } else {
    Years = 1;
    return true;
  }
  query.clear();
  query.add("SELECT years_discharge FROM " + table);
  // A variable marine assessment takes the years of the compartment run it used.
  query.add(isOneOf(type, {39, 40})
                ? "WHERE amt_ID = (select model_id from amt_models where amt_id = :amtID) "
                : "WHERE amt_ID = :amtID ");
  query.setParam("amtID", AmtID);
  query.open();
  // A row without a number of years holds no value: it is not read as 0 years.
  const bool one = CountRecords(query) == 1 && !query.isNull(std::size_t{0});
  if (one) Years = query.asInteger(std::size_t{0});
  query.close();
  return one;
}

bool SetYearsOfDischargeInternal(const std::string& Family, VeltaQuery& query, int AmtID, int Years) {
  if (Family != "terrad") return false;
  query.clear();
  query.add("update terrad_amt");
  query.add("set years_discharge = :YearsDischarge");
  query.add("where amt_id = :amt");
  query.setParam("YearsDischarge", Years);
  query.setParam("amt", AmtID);
  return query.execute() == 1;
}

}  // namespace velta::db
