// Reference data of the atmospheric dose assessments: foods and their delays, pathways and the model
// runs they need, occupancy defaults, met data files, population grids, stacks and receptors of a run.
#include <cmath>
#include <map>

#include "velta_db/atmos_queries.h"
#include "velta_db/blob_helpers.h"

namespace velta::db {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Names of the run's rows by number; False, names untouched, without a row or with a null first name.
bool runNames(VeltaQuery& query, const char* sql, int runId, TStringArray& names) {
  query.clear();
  query.add(sql);
  query.setParam("Amt_ID", runId);
  query.open();
  if (query.eof() || query.isNull(std::size_t{0})) return false;
  TStringArray read;
  for (; !query.eof(); query.next()) read.push_back(query.asString(std::size_t{0}));
  names = std::move(read);
  return true;
}

}  // namespace

void GetFoodNameInternal(VeltaQuery& query, const std::string& FoodCode, std::string& FoodName) {
  query.clear();
  query.add("select name from atmos_food where food_code = :Code");
  query.setParam("Code", FoodCode);
  query.open();
  FoodName = query.recordCount() == 1 ? query.asString("name") : "Error";
}

void GetFoodCodeInternal(VeltaQuery& query, const std::string& FoodName, std::string& FoodCode) {
  query.clear();
  query.add("select food_code from atmos_food where name = :Name");
  query.setParam("Name", trimmed(FoodName));
  query.open();
  FoodCode = query.eof() ? std::string() : query.asString("food_code");
}

bool GetStackNamesInternal(VeltaQuery& query, int RunID, TStringArray& Names) {
  return runNames(query,
                  "select stack_name from atmos_amt_stack where amt_id = :Amt_ID order by stack_number",
                  RunID, Names);
}

bool GetReceptorNamesInternal(VeltaQuery& query, int RunID, TStringArray& Names) {
  return runNames(query,
                  "select name from atmos_amt_receptor where amt_id = :Amt_ID order by receptor_number",
                  RunID, Names);
}

bool GetOccupancyDefaultsInternal(VeltaQuery& query, double& Occupancy, double& FractionIndoors, double& CG,
                                  double& DG, double& CldBeta, double& DepBeta, double& LocInh) {
  query.clear();
  query.add("select occupancy, fraction_indoors, cg_loc_fac, dg_loc_fac, cldbeta_lf, depbeta_lf, inhale_lf");
  query.add(" from atmos_occ_loc");
  query.open();
  if (query.eof() || query.isNull(std::size_t{0})) return false;
  Occupancy = query.asDouble(std::size_t{0});
  FractionIndoors = query.asDouble(std::size_t{1});
  CG = query.asDouble(std::size_t{2});
  DG = query.asDouble(std::size_t{3});
  CldBeta = query.asDouble(std::size_t{4});
  DepBeta = query.asDouble(std::size_t{5});
  LocInh = query.asDouble(std::size_t{6});
  return true;
}

bool GetAtmosPathwaysInternal(VeltaQuery& query, TStringArray& Names, TStringArray& Codes,
                              TIntArray& IsExternal, TIntArray& IsInhalation, TIntArray& IsIngestion,
                              TTwoDimStringArray& RequiredModels) {
  query.clear();
  query.add("select pathway_id, pathway, code, is_inhalation, is_external from atmos_pathway");
  query.add(" order by pathway_id");
  query.open();
  if (query.eof()) return false;
  TStringArray names, codes;
  TIntArray external, inhalation, ingestion;
  TTwoDimStringArray required;
  std::map<int, std::size_t> positionOfId;
  for (; !query.eof(); query.next()) {
    positionOfId[query.asInteger("pathway_id")] = names.size();
    names.push_back(query.asString("pathway"));
    codes.push_back(query.asString("code"));
    inhalation.push_back(query.asInteger("is_inhalation"));
    external.push_back(query.asInteger("is_external"));
    ingestion.push_back(0);
    required.emplace_back();
  }

  query.clear();
  // The screen names, in which the model runs of an assessment are listed (and "Ingestion" names its own).
  query.add("select r.pathway_id, t.screen_name from atmos_pathway_requirements r, amt_types t");
  query.add(" where t.amt_type_id = r.model_type_id order by r.pathway_id, r.model_type_id");
  for (query.open(); !query.eof(); query.next()) {
    const auto at = positionOfId.find(query.asInteger("pathway_id"));
    if (at != positionOfId.end()) required[at->second].push_back(query.asString("screen_name"));
  }

  // Ingestion is no row of the table: every assessment may add it.
  names.push_back("Ingestion");
  codes.push_back("ING");
  inhalation.push_back(0);
  external.push_back(0);
  ingestion.push_back(1);
  required.push_back({"Virev model", "Agrimo model"});

  Names = std::move(names);
  Codes = std::move(codes);
  IsExternal = std::move(external);
  IsInhalation = std::move(inhalation);
  IsIngestion = std::move(ingestion);
  RequiredModels = std::move(required);
  return true;
}

bool GetVirevMetFilesInternal(VeltaQuery& query, const std::string& SiteName, int VirevRunID,
                              TMetFiles& Files) {
  // Half the width of one sector of the site's grids [degrees]. A site whose grids use more than one
  // sector set makes the inner select fail, which passes to the caller.
  double startAngle = 0;
  const std::string site = trimmed(SiteName);
  if (!site.empty()) {
    query.clear();
    query.add("select count(sector_number) from pop_grid_sectors where sector_set_id =");
    query.add(" (select distinct g.sector_set_id from pop_grids g, sites s");
    query.add("  where g.site_id = s.site_id and s.name = :Site)");
    query.setParam("Site", SiteName);
    query.open();
    const int sectors = query.eof() ? 0 : query.asInteger(std::size_t{0});
    if (sectors > 0) startAngle = 180.0 / sectors;  // no sectors: no filter, never a division by zero
  }

  query.clear();
  query.add("select f.met_id, m.name, f.description, f.start_angle, f.blows_into, f.user_supplied");
  query.add(" from met_data_files f, met_schemes m, virev_schemes v, virev_amt a");
  query.add(" where f.scheme_id = m.scheme_id and m.scheme_id = v.met_scheme_id");
  query.add(" and v.virev_scheme_id = a.scheme_id and a.amt_id = :Amt_ID");
  if (startAngle > 0) {
    query.add(" and abs(f.start_angle - :Angle) < 1e-6");
    query.setParam("Angle", startAngle);
  }
  query.add(" order by f.met_id");
  query.setParam("Amt_ID", VirevRunID);
  TMetFiles files;
  for (query.open(); !query.eof(); query.next()) {
    TMetFile file;
    file.ID = query.asInteger(std::size_t{0});
    file.Scheme = query.asString(std::size_t{1});
    file.Description = query.asString(std::size_t{2});
    file.StartAngle = query.asDouble(std::size_t{3});
    file.BlowsInto = query.asInteger(std::size_t{4});
    file.Velta_Default = query.asInteger(std::size_t{5}) == 0;
    files.push_back(file);
  }
  Files = std::move(files);
  return true;
}

bool GetPopulationGridsInternal(VeltaQuery& query, const std::string& SiteName, TIntArray& IDs,
                                TStringArray& Names) {
  query.clear();
  query.add("select g.pop_grid_id, g.name from pop_grids g, sites s");
  query.add(" where g.site_id = s.site_id and s.name = :Site and g.user_supplied <> 2");
  query.setParam("Site", trimmed(SiteName));
  IDs.clear();
  Names.clear();
  for (query.open(); !query.eof(); query.next()) {
    IDs.push_back(query.asInteger(std::size_t{0}));
    Names.push_back(query.asString(std::size_t{1}));
  }
  return true;
}

bool GetFoodDelaysInternal(VeltaQuery& query, bool Individual, TStringArray& Codes, TDoubleArray& Delays) {
  query.clear();
  if (Individual) {
    query.add("select food_code, individual_delay from atmos_food order by fortran_order");
  } else {
    query.add("select food_code, collective_delay from atmos_food where collective_food = 1");
    query.add(" order by fortran_order");
  }
  Codes.clear();
  Delays.clear();
  for (query.open(); !query.eof(); query.next()) {
    Codes.push_back(query.asString(std::size_t{0}));
    Delays.push_back(query.asDouble(std::size_t{1}));
  }
  return true;
}

bool GetGridDistancesInternal(VeltaQuery& query, int RunID, TDoubleArray& Distances) {
  query.clear();
  query.add("select d.distance from pop_grid_distances d, pop_grids g, atmos_amt a");
  query.add(" where a.amt_id = :Amt_ID and g.pop_grid_id = a.pop_grid_id");
  query.add(" and d.distance_set_id = g.distance_set_id order by d.distance");
  query.setParam("Amt_ID", RunID);
  Distances.clear();
  for (query.open(); !query.eof(); query.next()) Distances.push_back(query.asDouble(std::size_t{0}));
  return true;
}

}  // namespace velta::db
