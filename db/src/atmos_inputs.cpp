// The small stores of an assessment's Save (met data file, release height, population grid, food
// delays) and the readers of a stored assessment's inputs for re-opening and the input viewer.
#include <algorithm>
#include <cmath>
#include <optional>

#include "query_values.h"
#include "velta_db/atmos_queries.h"
#include "velta_db/run_lists_queries.h"

namespace velta::db {
namespace {

// True only when execute reports exactly one affected row, so an update that matches no row, or
// several, counts as a failure just like a refused statement.
bool execOne(VeltaQuery& query) {
  return query.execute() == 1;
}

// The small stores of a Save answer a refused statement (a met data file that does not exist, a run
// without its row) with False rather than an exception.
bool guardedExecOne(VeltaQuery& query) {
  // Only DbError is turned into false; any other exception still reaches the caller.
  try {
    return execOne(query);
  } catch (const DbError&) {
    return false;
  }
}

// Replaces the contents of models with the run's models in model_id order, joining each to its
// type (for the screen name) and to its own amt row (for name, description and change date); a run
// with no models leaves the list empty.
void readModels(VeltaQuery& query, int runId, TModelSummaries& models) {
  query.clear();
  query.add("select m.model_id, a.name, a.description, a.date_changed, t.screen_name");
  query.add(" from amt_models m, amt_types t, amt a");
  query.add(" where m.amt_id = :Amt_ID and t.amt_type_id = m.model_type_id and a.amt_id = m.model_id");
  query.add(" order by m.model_id");
  query.setParam("Amt_ID", runId);
  models.clear();
  for (query.open(); !query.eof(); query.next()) {
    TModelSummary m;
    m.ID = query.asInteger("model_id");
    m.Name = query.asString("name");
    m.Description = query.asString("description");
    // The change date is converted from the raw field value by dateTimeValue rather than read with
    // a typed accessor.
    m.Date_Changed = dateTimeValue(query.value("date_changed"));
    m.ModelType = query.asString("screen_name");
    models.push_back(m);
  }
}

// Only the first linked met file by met_id is returned; a run with none gives metId 0 and an empty
// description.
void readMetFile(VeltaQuery& query, int runId, int& metId, std::string& description) {
  query.clear();
  query.add("select f.met_id, f.description from amt_met_files m, met_data_files f");
  query.add(" where m.amt_id = :Amt_ID and f.met_id = m.met_id order by f.met_id");
  query.setParam("Amt_ID", runId);
  query.open();
  // Both columns are guarded by eof, so an empty result never reads a field.
  metId = query.eof() ? 0 : query.asInteger(std::size_t{0});
  description = query.eof() ? std::string() : query.asString(std::size_t{1});
}

// Occupancy and location factors of an atmos_amt_occ_loc row.
THabitRecord habitOfRow(const VeltaQuery& query) {
  THabitRecord h;
  h.TimeAtX = query.asDouble("occupancy");
  h.FractionIndoors = query.asDouble("time_indoors");
  h.CG = query.asDouble("cg_loc_fac");
  h.DG = query.asDouble("dg_loc_fac");
  h.CldBeta = query.asDouble("cldbeta_lf");
  h.DepBeta = query.asDouble("depbeta_lf");
  h.LocInh = query.asDouble("inhale_lf");
  return h;
}

// The caller sets the statement and its parameters; this opens it and keeps the rows in result
// order, so an empty result gives an empty list.
TDischarges dischargesOf(VeltaQuery& query) {
  TDischarges discharges;
  for (query.open(); !query.eof(); query.next())
    discharges.push_back({query.asString("name"), query.asDouble("discharge_rate")});
  return discharges;
}

}  // namespace

// A link to a met id the database refuses comes back as false through guardedExecOne.
bool StoreMetFileInternal(VeltaQuery& query, int RunID, int MetID) {
  query.clear();
  query.add("insert into amt_met_files (amt_id, met_id) values (:Amt_ID, :Met_ID)");
  query.setParam("Amt_ID", RunID);
  query.setParam("Met_ID", MetID);
  return guardedExecOne(query);
}

// A run without an atmos_amt row updates no row and so returns false; the readers get the height
// back by rounding the stored value.
bool StoreReleaseHeightInternal(VeltaQuery& query, int RunID, int ReleaseHeight) {
  query.clear();
  query.add("update atmos_amt set coll_release_height = :Height where amt_id = :Amt_ID");
  query.setParam("Height", ReleaseHeight);
  query.setParam("Amt_ID", RunID);
  return guardedExecOne(query);
}

// The grid's site is looked up first so that the run's site_id always follows its population grid;
// an unknown grid returns false before anything is written.
bool StorePopulationGridInternal(VeltaQuery& query, int RunID, int PopGridID) {
  query.clear();
  query.add("select site_id from pop_grids where pop_grid_id = :Grid");
  query.setParam("Grid", PopGridID);
  query.open();
  if (query.eof()) return false;
  const int site = query.asInteger(std::size_t{0});
  // The same query object is reused, so clearing drops the select before the update is built.
  query.clear();
  query.add("update atmos_amt set pop_grid_id = :Grid, site_id = :Site where amt_id = :Amt_ID");
  query.setParam("Grid", PopGridID);
  query.setParam("Site", site);
  query.setParam("Amt_ID", RunID);
  return guardedExecOne(query);
}

// Works in two passes: every code is resolved to a food id before the first insert, so an unknown
// or ambiguous code stops the store with nothing inserted. Inserts use execOne, not
// guardedExecOne, so a refused insert throws to the caller instead of returning false; the caller
// runs this through transactionFacade.
bool StoreAtmosFoodDelaysInternal(VeltaQuery& query, int RunID, bool Individual,
                                  const TStringArray& FoodCodes, const TDoubleArray& Delays) {
  if (FoodCodes.size() != Delays.size()) return false;
  TIntArray foodIds;
  for (const auto& code : FoodCodes) {
    query.clear();
    query.add("select food_id from atmos_food where food_code = :Code");
    query.setParam("Code", code);
    query.open();
    // A code matching no food or several foods is refused.
    if (query.recordCount() != 1) return false;
    foodIds.push_back(query.asInteger(std::size_t{0}));
  }
  for (std::size_t i = 0; i < foodIds.size(); ++i) {
    query.clear();
    query.add("insert into atmos_amt_food (amt_id, is_individual, food_id, delay)");
    query.add(" values (:Amt_ID, :Individual, :Food, :Delay)");
    query.setParam("Amt_ID", RunID);
    // Stored as 1 or 0, the same values ReadAtmosFoodDelaysInternal filters on.
    query.setParam("Individual", Individual ? 1 : 0);
    query.setParam("Food", foodIds[i]);
    query.setParam("Delay", Delays[i]);
    if (!execOne(query)) return false;
  }
  return true;
}

// Fails only when the run is not exactly one atmos_amt row of type 11 or 41 with a site; every
// later section that finds nothing just leaves its output empty or at defaults. The sections must
// run in order because all share one query object.
bool ReadAtmosIndiInputsInternal(VeltaQuery& query, int RunID, std::string& SiteName, TModelSummaries& Models,
                                 TChimneyStacks& Stacks, int& MetID, std::string& MetDescription,
                                 TChimneyStacks& Receptors, TAtmosHabitRecords& Habits,
                                 TDoubleArray& InhalationRates, TStringArray& FoodNames) {
  query.clear();
  query.add("select s.name from atmos_amt a, sites s");
  query.add(" where a.amt_id = :Amt_ID and s.site_id = a.site_id and a.amt_type_id in (11, 41)");
  query.setParam("Amt_ID", RunID);
  query.open();
  // An unknown run, a run of another type, or one whose site row is missing all give zero rows
  // here.
  if (query.recordCount() != 1) return false;
  SiteName = query.asString(std::size_t{0});

  readModels(query, RunID, Models);

  query.clear();
  query.add(
      "select stack_number, stack_name, stack_distance, stack_angle, release_height from atmos_amt_stack");
  query.add(" where amt_id = :Amt_ID order by stack_number");
  query.setParam("Amt_ID", RunID);
  Stacks.clear();
  // Discharges start empty and are filled by the next loop, once this result set has been read
  // through.
  for (query.open(); !query.eof(); query.next())
    Stacks.push_back({query.asInteger("stack_number"),
                      query.asString("stack_name"),
                      query.asDouble("stack_distance"),
                      query.asDouble("stack_angle"),
                      query.asDouble("release_height"),
                      {}});
  // Discharges are read after the stack loop because reopening the shared query inside it would
  // discard the stack rows still being read.
  for (auto& stack : Stacks) {
    query.clear();
    query.add("select n.name, d.discharge_rate from atmos_amt_stack_discharges d, nuclide n");
    query.add(" where d.amt_id = :Amt_ID and d.stack_number = :Stack and n.nuclide_id = d.nuclide_id");
    query.setParam("Amt_ID", RunID);
    query.setParam("Stack", stack.Number);
    stack.Discharges = dischargesOf(query);
  }

  readMetFile(query, RunID, MetID, MetDescription);

  query.clear();
  query.add("select receptor_number, name, distance, angle from atmos_amt_receptor");
  query.add(" where amt_id = :Amt_ID order by receptor_number");
  query.setParam("Amt_ID", RunID);
  // Receptors reuse the stack record, with release height 0.0 and no discharges.
  Receptors.clear();
  for (query.open(); !query.eof(); query.next())
    Receptors.push_back({query.asInteger("receptor_number"),
                         query.asString("name"),
                         query.asDouble("distance"),
                         query.asDouble("angle"),
                         0.0,
                         {}});

  // Foods by id: each habit carries one ingestion entry per food, matched by food_id.
  query.clear();
  // Every food is listed, not only those the run uses, so position k means the same food in
  // foodIds, FoodNames and each habit's IngestionData.
  query.add("select food_id, name from atmos_food order by food_id");
  TIntArray foodIds;
  FoodNames.clear();
  for (query.open(); !query.eof(); query.next()) {
    foodIds.push_back(query.asInteger(std::size_t{0}));
    FoodNames.push_back(query.asString(std::size_t{1}));
  }

  // Habits of the three age groups, matched by receptor number (never by position).
  const std::size_t R = Receptors.size();
  // Every habit starts with one default ingestion entry per food, so IngestionData[k] is valid for
  // every k that foodIndex can return.
  THabitRecord blank;
  blank.IngestionData.assign(foodIds.size(), TIngRecord{TIngRateType::Critical, 0.0, 1.0, false});
  // Indexed as Habits[age_id - 1][receptor position]: three age groups of R habits each, all
  // starting blank.
  Habits.assign(3, std::vector<THabitRecord>(R, blank));
  // A row whose receptor number is not among the run's receptors gives nullopt and is skipped
  // rather than written to a wrong column.
  const auto receptorIndex = [&](int number) -> std::optional<std::size_t> {
    for (std::size_t j = 0; j < R; ++j)
      if (Receptors[j].Number == number) return j;
    return std::nullopt;
  };
  const auto foodIndex = [&](int id) -> std::optional<std::size_t> {
    for (std::size_t k = 0; k < foodIds.size(); ++k)
      if (foodIds[k] == id) return k;
    return std::nullopt;
  };
  query.clear();
  query.add("select age_id, receptor_number, occupancy, time_indoors, cg_loc_fac, dg_loc_fac, cldbeta_lf,");
  query.add(
      " depbeta_lf, inhale_lf from atmos_amt_occ_loc where amt_id = :Amt_ID and age_id between 1 and 3");
  query.setParam("Amt_ID", RunID);
  // The SQL limits age_id to 1..3, so age_id - 1 is always a valid index into Habits.
  for (query.open(); !query.eof(); query.next()) {
    const auto j = receptorIndex(query.asInteger("receptor_number"));
    if (!j) continue;
    auto& habit = Habits[static_cast<std::size_t>(query.asInteger("age_id") - 1)][*j];
    THabitRecord read = habitOfRow(query);
    // habitOfRow builds a fresh record, so the prepared ingestion entries are moved across first;
    // otherwise IngestionData would be empty and the ingestion loop below would index past its
    // end. This loop must also come before the ingestion loop, because replacing the habit resets
    // Is_Used.
    read.IngestionData = std::move(habit.IngestionData);
    habit = std::move(read);
  }

  query.clear();
  query.add("select age_id, inhalation_rate from amt_ages where amt_id = :Amt_ID and age_id between 1 and 3");
  query.setParam("Amt_ID", RunID);
  // An age with no amt_ages row keeps the rate 0.0.
  InhalationRates.assign(3, 0.0);
  for (query.open(); !query.eof(); query.next())
    InhalationRates[static_cast<std::size_t>(query.asInteger(std::size_t{0}) - 1)] =
        query.asDouble(std::size_t{1});

  query.clear();
  query.add("select p.age_id, p.receptor_number, p.food_id, p.ingestion_rate, p.local_frac_ingested,");
  query.add(" r.critical_rate, r.average_rate from atmos_amt_ingestion_pathways p, atmos_ing_rates r");
  query.add(" where p.amt_id = :Amt_ID and r.food_id = p.food_id and r.age_id = p.age_id");
  query.add(" and p.age_id between 1 and 3");
  query.setParam("Amt_ID", RunID);
  // Each pathway is joined to the food and age's standard rates so the stored rate can be
  // classified below.
  for (query.open(); !query.eof(); query.next()) {
    const auto j = receptorIndex(query.asInteger("receptor_number"));
    const auto k = foodIndex(query.asInteger("food_id"));
    if (!j || !k) continue;
    auto& habit = Habits[static_cast<std::size_t>(query.asInteger("age_id") - 1)][*j];
    TIngRecord& entry = habit.IngestionData[*k];
    // A habit counts as used only when at least one ingestion pathway lands on it.
    habit.Is_Used = true;
    entry.Rate = query.asDouble("ingestion_rate");
    entry.Local_Fraction = query.asDouble("local_frac_ingested");
    entry.Include = true;
    // Exact double comparison, with critical checked first: with critical 2.0 and average 1.0, a
    // stored 1.0 is Average, 2.0 is Critical and 1.5 is UserDefined; if both standard rates were
    // equal, Critical would win.
    entry.Rate_Type = entry.Rate == query.asDouble("critical_rate")  ? TIngRateType::Critical
                      : entry.Rate == query.asDouble("average_rate") ? TIngRateType::Average
                                                                     : TIngRateType::UserDefined;
  }
  return true;
}

// Fails unless the run is exactly one atmos_amt row of type 12 or 42 joined to both its site and
// its population grid, so a collective run saved without a grid cannot be read back.
bool ReadAtmosCollInputsInternal(VeltaQuery& query, int RunID, std::string& SiteName, TModelSummaries& Models,
                                 int& MetID, std::string& MetDescription, int& ReleaseHeight,
                                 std::string& PopulationGrid, TDischarges& Discharges,
                                 THabitRecord& Occupancy) {
  query.clear();
  query.add(
      "select s.name as site, a.coll_release_height, g.name as grid from atmos_amt a, sites s, pop_grids g");
  query.add(" where a.amt_id = :Amt_ID and s.site_id = a.site_id and g.pop_grid_id = a.pop_grid_id");
  query.add(" and a.amt_type_id in (12, 42)");
  query.setParam("Amt_ID", RunID);
  query.open();
  if (query.recordCount() != 1) return false;
  SiteName = query.asString("site");
  // The stored height is read as a double and rounded half away from zero, so 30.5 becomes 31.
  ReleaseHeight = static_cast<int>(std::lround(query.asDouble("coll_release_height")));
  PopulationGrid = query.asString("grid");

  readModels(query, RunID, Models);
  readMetFile(query, RunID, MetID, MetDescription);

  // Run-wide discharges, ordered by nuclide id.
  query.clear();
  query.add("select n.name, a.discharge_rate from amt_nuclides a, nuclide n");
  query.add(" where a.amt_id = :Amt_ID and n.nuclide_id = a.nuclide_id order by n.nuclide_id");
  query.setParam("Amt_ID", RunID);
  Discharges = dischargesOf(query);

  // Only the first row, taken by lowest receptor_number then age_id, is used; with no row the
  // record takes THabitRecord defaults.
  query.clear();
  query.add("select occupancy, time_indoors, cg_loc_fac, dg_loc_fac, cldbeta_lf, depbeta_lf, inhale_lf");
  query.add(" from atmos_amt_occ_loc where amt_id = :Amt_ID order by receptor_number, age_id");
  query.setParam("Amt_ID", RunID);
  query.open();
  THabitRecord read = query.eof() ? THabitRecord{} : habitOfRow(query);
  // The caller's ingestion entries are carried over untouched, and Is_Used is set true even when
  // no occupancy row was found.
  read.IngestionData = std::move(Occupancy.IngestionData);
  read.Is_Used = true;
  Occupancy = std::move(read);
  return true;
}

// Builds a stacks × years grid of discharges, one query per cell with 1-based stack and year
// numbers. Type 41 runs use the highest stack_number as the stack count; all other runs read stack
// 1 only. For example, a type 41 run with stacks up to 3 and 5 years issues 15 queries.
bool ReadAtmosVarDischargesInternal(VeltaQuery& query, int RunID, TVariableStackDischarges& Discharges) {
  int years = 0;
  if (!GetYearsOfDischargeInternal(query, RunID, years)) return false;
  query.clear();
  query.add(
      "select a.amt_type_id, (select max(s.stack_number) from atmos_amt_stack s where s.amt_id = a.amt_id)");
  query.add(" from amt a where a.amt_id = :Amt_ID");
  query.setParam("Amt_ID", RunID);
  query.open();
  const int stacks =
      !query.eof() && query.asInteger(std::size_t{0}) == 41 ? query.asInteger(std::size_t{1}) : 1;
  // std::max keeps a negative count from turning into a huge size_t; it gives an empty grid
  // instead.
  TVariableStackDischarges discharges(static_cast<std::size_t>(std::max(0, stacks)),
                                      TVariableDischarges(static_cast<std::size_t>(std::max(0, years))));
  for (std::size_t s = 0; s < discharges.size(); ++s)
    for (std::size_t y = 0; y < discharges[s].size(); ++y) {
      query.clear();
      query.add("select n.name, v.discharge_rate from amt_variable_discharges v, nuclide n");
      query.add(" where v.amt_id = :Amt_ID and v.stack_number = :Stack and v.year_number = :Year");
      query.add(" and n.nuclide_id = v.nuclide_id order by n.nuclide_id");
      query.setParam("Amt_ID", RunID);
      // Table numbers are 1-based while grid indices are 0-based; a gap in stack numbering just
      // leaves that stack's cells empty.
      query.setParam("Stack", static_cast<int>(s) + 1);
      query.setParam("Year", static_cast<int>(y) + 1);
      discharges[s][y] = dischargesOf(query);
    }
  // The caller's grid is replaced only after every cell has been read, so an exception part way
  // leaves it unchanged.
  Discharges = std::move(discharges);
  return true;
}

// Always true; a run with no delays for that flag returns both lists empty, in the foods'
// fortran_order.
bool ReadAtmosFoodDelaysInternal(VeltaQuery& query, int RunID, bool Individual, TStringArray& FoodCodes,
                                 TDoubleArray& Delays) {
  query.clear();
  query.add("select f.food_code, d.delay from atmos_amt_food d, atmos_food f");
  query.add(" where d.amt_id = :Amt_ID and d.is_individual = :Individual and f.food_id = d.food_id");
  query.add(" order by f.fortran_order");
  query.setParam("Amt_ID", RunID);
  query.setParam("Individual", Individual ? 1 : 0);
  FoodCodes.clear();
  Delays.clear();
  for (query.open(); !query.eof(); query.next()) {
    FoodCodes.push_back(query.asString(std::size_t{0}));
    Delays.push_back(query.asDouble(std::size_t{1}));
  }
  return true;
}

}  // namespace velta::db
