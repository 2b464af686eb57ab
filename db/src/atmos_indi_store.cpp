// The store of a finished atmospheric individual dose assessment, constant and variable form. Every
// name is looked up and every array checked against the lists before the first row is written, so a
// refused store writes nothing; the caller's transaction removes what a later failure leaves.
#include <optional>
#include <stdexcept>

#include "velta_db/atmos_queries.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/nuclide_queries.h"

namespace velta::db {
namespace {

// The id of the one row whose name column equals the name; nothing unless exactly one row matches.
// The table and columns come from the fixed calls below, never from data.
std::optional<int> idByName(VeltaQuery& query, const char* sql, const std::string& name) {
  // The query object is shared, so it is cleared before each statement. Both no match and several
  // matches give nothing, so a duplicated name refuses the store.
  query.clear();
  query.add(sql);
  query.setParam("Name", name);
  query.open();
  if (query.recordCount() != 1) return std::nullopt;
  return query.asInteger(std::size_t{0});
}

// Resolution stops at the first name that does not match exactly one row. The ids follow the order
// of names, so ids[k] belongs to names[k], for example ageIds[a] to AgeGroups[a].
bool idsByName(VeltaQuery& query, const char* sql, const TStringArray& names, TIntArray& ids) {
  ids.clear();
  for (const auto& name : names) {
    const auto id = idByName(query, sql, name);
    if (!id) return false;
    ids.push_back(*id);
  }
  return true;
}

// -1 for an empty name; nothing for a name that is no single nuclide.
std::optional<int> nuclideIdOrNone(const NuclideIdLookup& lookup, const std::string& name) {
  // A name that is empty or all blanks maps to -1, which marks an entry with no nuclide. A lookup
  // result of -1 for a real name becomes nothing, and the caller refuses the store on that.
  if (name.find_first_not_of(' ') == std::string::npos) return -1;
  const int id = lookup(name);
  if (id == -1) return std::nullopt;
  return id;
}

// The outer size must be rows and every inner size columns. For a [receptor][age] table with R = 3
// and A = 2, that means three rows of two values each.
bool sized2(const TTwoDimDoubleArray& values, std::size_t rows, std::size_t columns) {
  if (values.size() != rows) return false;
  for (const auto& row : values)
    if (row.size() != columns) return false;
  return true;
}

// A write counts only when it touches exactly one row; any other count refuses the store.
bool execOne(VeltaQuery& query) {
  return query.execute() == 1;
}

// The steps run in a fixed order: size checks, name resolution, building the result text, and then
// the writes. Any false result before the first insert leaves the tables untouched.
bool storeIndi(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuc, const AtmosIndiDoseRecord& Run,
               bool variable) {
  const std::size_t R = Run.ReceptorNames.size(), S = Run.StackNames.size(), A = Run.AgeGroups.size();
  const std::size_t N = Nuc.Discharged.size(), Fn = Run.Foods.size();

  // ---- Arguments that do not fit one another are refused first.
  if (Run.ReceptorDistances.size() != R || Run.ReceptorBearings.size() != R ||
      Run.StackDistances.size() != S || Run.StackBearings.size() != S || Run.StackHeights.size() != S ||
      Run.InhalationRates.size() != A)
    return false;
  // All seven habit tables are indexed [receptor][age].
  for (const auto* habit :
       {&Run.Occupancy, &Run.TimeIndoors, &Run.CG, &Run.DG, &Run.CldBeta, &Run.DepBeta, &Run.LocInh})
    if (!sized2(*habit, R, A)) return false;
  // Each parent list pairs with its daughter list by position, so the two must have equal lengths.
  if (Nuc.VirevParents.size() != Nuc.VirevDaughters.size() ||
      Nuc.AgrimoParents.size() != Nuc.AgrimoDaughters.size() ||
      Nuc.AerolParents.size() != Nuc.AerolDaughters.size())
    return false;
  // StackNuclides is indexed [discharged entry][stack].
  if (Run.StackNuclides.size() != N) return false;
  for (const auto& entry : Run.StackNuclides)
    if (entry.size() != S) return false;
  // The constant form needs StackRates as [entry][stack]. The variable form instead needs
  // YearlyRates and YearlyNuclides as [entry][stack][year].
  if (!variable && !sized2(Run.StackRates, N, S)) return false;
  if (variable) {
    if (Run.YearsOfDischarge < 0 || Run.YearlyNuclides.size() != N || Run.YearlyRates.size() != N)
      return false;
    for (std::size_t n = 0; n < N; ++n) {
      if (!sized2(Run.YearlyRates[n], S, static_cast<std::size_t>(Run.YearsOfDischarge)) ||
          Run.YearlyNuclides[n].size() != S)
        return false;
      for (const auto& years : Run.YearlyNuclides[n])
        if (years.size() != static_cast<std::size_t>(Run.YearsOfDischarge)) return false;
    }
  }

  // ---- Every name resolved before anything is written.
  TIntArray ageIds, pathwayIds, foodIds;
  if (!idsByName(query, "select age_id from age where age = :Name", Run.AgeGroups, ageIds)) return false;
  if (!idsByName(query, "select pathway_id from atmos_pathway where pathway = :Name", Run.Pathways,
                 pathwayIds))
    return false;
  const auto siteId = idByName(query, "select site_id from sites where name = :Name", Run.SiteName);
  if (!siteId) return false;
  // The food chain is present when the run has a model row of type 33 in the variable form, or
  // type 3 otherwise. Only then are the foods resolved and the ingestion tables checked. Without
  // it, foodIds stays empty and Run.Foods is not read.
  query.clear();
  query.add("select count(*) from amt_models where amt_id = :Amt_ID and model_type_id = :Type");
  query.setParam("Amt_ID", RunID);
  query.setParam("Type", variable ? 33 : 3);
  query.open();
  const bool foodChain = query.asInteger(std::size_t{0}) > 0;
  if (foodChain) {
    if (!idsByName(query, "select food_id from atmos_food where name = :Name", Run.Foods, foodIds))
      return false;
    // Both tables are indexed [food][receptor][age].
    for (const auto* table : {&Run.IngestionRates, &Run.LocalFractions}) {
      if (table->size() != Fn) return false;
      for (const auto& byReceptor : *table)
        if (!sized2(byReceptor, R, A)) return false;
    }
  }
  // The stacks' and years' names, each resolved once.
  std::vector<const TStringArray*> names;
  // The lookup is built once from every name it must answer: the stack entries first, then, in the
  // variable form, each yearly list.
  for (const auto& entry : Run.StackNuclides) names.push_back(&entry);
  if (variable)
    for (const auto& byStack : Run.YearlyNuclides)
      for (const auto& years : byStack) names.push_back(&years);
  const NuclideIdLookup lookup(query, names);
  // The ids are transposed to [stack][entry] and default to -1. In the variable form a blank stack
  // entry refuses the store. In the constant form it stays -1 and later gets no discharge row.
  TTwoDimIntArray stackIds(S, TIntArray(N, -1));  // [stack][entry]
  for (std::size_t n = 0; n < N; ++n)
    for (std::size_t s = 0; s < S; ++s) {
      const auto id = nuclideIdOrNone(lookup, Run.StackNuclides[n][s]);
      if (!id || (variable && *id == -1)) return false;
      stackIds[s][n] = *id;
    }
  // Y is 0 in the constant form, so yearIds is empty and the year loops do nothing.
  const std::size_t Y = variable ? static_cast<std::size_t>(Run.YearsOfDischarge) : 0;
  std::vector<TTwoDimIntArray> yearIds(Y, TTwoDimIntArray(S, TIntArray(N, -1)));  // [year][stack][nuclide]
  for (std::size_t n = 0; n < N; ++n)
    for (std::size_t s = 0; s < S; ++s)
      for (std::size_t y = 0; y < Y; ++y) {
        // A blank yearly name is allowed. It stays -1 and is skipped when the yearly rows are
        // written.
        const auto id = nuclideIdOrNone(lookup, Run.YearlyNuclides[n][s][y]);
        if (!id) return false;
        yearIds[y][s][n] = *id;
      }

  // ---- The result text, built before the first write: a dose array that is too small refuses here.
  IndiDoseLists lists;
  lists.RunID = RunID;
  lists.OutputTimes = Run.OutputTimes;
  lists.FoodIds = foodIds;
  lists.PathwayIds = pathwayIds;
  lists.AgeIds = ageIds;
  lists.Receptors = static_cast<int>(R);
  // There is one slot per stack plus one more. The viewer reads slot 0 as all stacks together and
  // slots 1..S as the single stacks.
  lists.StackSlots = static_cast<int>(S) + 1;
  lists.FoodsWritten = foodChain;
  lists.PathwaysOf.assign(A * R, {});
  lists.FoodsOf.assign(A * R, {});
  for (std::size_t a = 0; a < A; ++a)
    for (std::size_t r = 0; r < R; ++r) {
      // A negative occupancy marks a receptor and age pair that is not considered. Such a pair
      // gets no pathways here and no occupancy row below. A food is listed only when both its
      // local fraction and its ingestion rate are positive, the same test that decides the
      // ingestion rows.
      if (Run.Occupancy[r][a] >= 0) lists.PathwaysOf[a * R + r] = pathwayIds;
      if (foodChain)
        for (std::size_t f = 0; f < Fn; ++f)
          if (Run.LocalFractions[f][r][a] > 0 && Run.IngestionRates[f][r][a] > 0)
            lists.FoodsOf[a * R + r].push_back(foodIds[f]);
    }
  lists.Nuclides = Nuc;
  lists.YearStackIds = yearIds;
  lists.StackIds = stackIds;
  std::string text;
  try {
    // IndiDoseText indexes the dose tables with at(), so a table smaller than the lists throws
    // std::out_of_range. That exception becomes a refusal before any insert; other exceptions
    // propagate.
    text = IndiDoseText(lists, {Run.Doses, Run.Doses_P, Run.Doses_F, Run.Doses_R});
  } catch (const std::out_of_range&) {
    return false;
  }

  // ---- The rows.
  for (std::size_t i = 0; i < R; ++i) {
    query.clear();
    query.add("insert into atmos_amt_receptor (amt_id, receptor_number, name, angle, distance)");
    query.add(" values (:Amt_ID, :Number, :Name, :Angle, :Distance)");
    query.setParam("Amt_ID", RunID);
    query.setParam("Number", static_cast<int>(i) + 1);
    query.setParam("Name", Run.ReceptorNames[i]);
    query.setParam("Angle", Run.ReceptorBearings[i]);
    query.setParam("Distance", Run.ReceptorDistances[i]);
    if (!execOne(query)) return false;
  }
  // Stacks are numbered 1..S in input order, matching the stack slots of the text.
  for (std::size_t i = 0; i < S; ++i) {
    query.clear();
    query.add("insert into atmos_amt_stack (amt_id, stack_number, stack_name, stack_angle, stack_distance,");
    query.add(" release_height) values (:Amt_ID, :Number, :Name, :Angle, :Distance, :Height)");
    query.setParam("Amt_ID", RunID);
    query.setParam("Number", static_cast<int>(i) + 1);
    query.setParam("Name", Run.StackNames[i]);
    query.setParam("Angle", Run.StackBearings[i]);
    query.setParam("Distance", Run.StackDistances[i]);
    query.setParam("Height", Run.StackHeights[i]);
    if (!execOne(query)) return false;
  }
  for (std::size_t a = 0; a < A; ++a) {
    query.clear();
    query.add("insert into amt_ages (amt_id, age_id, inhalation_rate) values (:Amt_ID, :Age, :Rate)");
    query.setParam("Amt_ID", RunID);
    query.setParam("Age", ageIds[a]);
    query.setParam("Rate", Run.InhalationRates[a]);
    if (!execOne(query)) return false;
  }
  // Only discharged nuclides get an amt_nuclides row; the daughters are not written here.
  for (const int id : Nuc.Discharged) {
    query.clear();
    query.add("insert into amt_nuclides (amt_id, nuclide_id, is_discharged) values (:Amt_ID, :Nuclide, 1)");
    query.setParam("Amt_ID", RunID);
    query.setParam("Nuclide", id);
    if (!execOne(query)) return false;
  }
  const auto stackDischarge = [&](std::size_t s, int nuclide, double rate) {
    query.clear();
    query.add("insert into atmos_amt_stack_discharges (amt_id, stack_number, nuclide_id, discharge_rate)");
    query.add(" values (:Amt_ID, :Stack, :Nuclide, :Rate)");
    query.setParam("Amt_ID", RunID);
    query.setParam("Stack", static_cast<int>(s) + 1);
    query.setParam("Nuclide", nuclide);
    query.setParam("Rate", rate);
    return execOne(query);
  };
  // In the constant form, each stack entry with a nuclide gets one discharge row carrying its rate
  // from StackRates.
  if (!variable) {
    for (std::size_t n = 0; n < N; ++n)
      for (std::size_t s = 0; s < S; ++s)
        if (stackIds[s][n] != -1 && !stackDischarge(s, stackIds[s][n], Run.StackRates[n][s])) return false;
  } else {
    for (std::size_t n = 0; n < N; ++n)
      for (std::size_t s = 0; s < S; ++s)
        for (std::size_t y = 0; y < Y; ++y) {
          // A blank yearly entry gets no row.
          if (yearIds[y][s][n] == -1) continue;
          query.clear();
          query.add("insert into amt_variable_discharges (amt_id, nuclide_id, stack_number, year_number,");
          query.add(" discharge_rate) values (:Amt_ID, :Nuclide, :Stack, :Year, :Rate)");
          query.setParam("Amt_ID", RunID);
          query.setParam("Nuclide", yearIds[y][s][n]);
          query.setParam("Stack", static_cast<int>(s) + 1);
          query.setParam("Year", static_cast<int>(y) + 1);
          query.setParam("Rate", Run.YearlyRates[n][s][y]);
          if (!execOne(query)) return false;
        }
    // The yearly rates are in amt_variable_discharges; the stacks carry every nuclide at rate 1.
    for (std::size_t n = 0; n < N; ++n)
      for (std::size_t s = 0; s < S; ++s)
        if (!stackDischarge(s, stackIds[s][n], 1.0)) return false;
  }
  for (std::size_t r = 0; r < R; ++r)
    for (std::size_t a = 0; a < A; ++a) {
      if (Run.Occupancy[r][a] < 0) continue;  // the pair is not considered
      query.clear();
      query.add("insert into atmos_amt_occ_loc (amt_id, age_id, receptor_number, occupancy, time_indoors,");
      query.add(
          " cg_loc_fac, dg_loc_fac, cldbeta_lf, depbeta_lf, inhale_lf) values (:Amt_ID, :Age, :Receptor,");
      query.add(" :Occupancy, :Indoors, :CG, :DG, :CldBeta, :DepBeta, :Inh)");
      query.setParam("Amt_ID", RunID);
      query.setParam("Age", ageIds[a]);
      query.setParam("Receptor", static_cast<int>(r) + 1);
      query.setParam("Occupancy", Run.Occupancy[r][a]);
      query.setParam("Indoors", Run.TimeIndoors[r][a]);
      query.setParam("CG", Run.CG[r][a]);
      query.setParam("DG", Run.DG[r][a]);
      query.setParam("CldBeta", Run.CldBeta[r][a]);
      query.setParam("DepBeta", Run.DepBeta[r][a]);
      query.setParam("Inh", Run.LocInh[r][a]);
      if (!execOne(query)) return false;
    }
  // Only the variable form stores the years count. The viewer reads it back to know how many year
  // blocks of stack ids the text holds.
  query.clear();
  if (variable)
    query.add("update atmos_amt set site_id = :Site, years_discharge = :Years where amt_id = :Amt_ID");
  else
    query.add("update atmos_amt set site_id = :Site where amt_id = :Amt_ID");
  query.setParam("Site", *siteId);
  if (variable) query.setParam("Years", Run.YearsOfDischarge);
  query.setParam("Amt_ID", RunID);
  // The update must hit exactly one row, so atmos_amt must already hold a row for RunID.
  if (!execOne(query)) return false;
  if (foodChain)
    for (std::size_t f = 0; f < Fn; ++f)
      for (std::size_t r = 0; r < R; ++r)
        for (std::size_t a = 0; a < A; ++a) {
          const double rate = Run.IngestionRates[f][r][a], fraction = Run.LocalFractions[f][r][a];
          // This is the same test used to build FoodsOf, so the stored rows match the food lists
          // in the text.
          if (!(fraction > 0 && rate > 0)) continue;
          query.clear();
          query.add("insert into atmos_amt_ingestion_pathways (amt_id, food_id, age_id, receptor_number,");
          query.add(" ingestion_rate, local_frac_ingested) values (:Amt_ID, :Food, :Age, :Receptor, :Rate,");
          query.add(" :Fraction)");
          query.setParam("Amt_ID", RunID);
          query.setParam("Food", foodIds[f]);
          query.setParam("Age", ageIds[a]);
          query.setParam("Receptor", static_cast<int>(r) + 1);
          query.setParam("Rate", rate);
          query.setParam("Fraction", fraction);
          if (!execOne(query)) return false;
        }
  // The result text built earlier is stored last, after all the rows.
  return StoreTextAsRunOutput(query, RunID, text);
}

}  // namespace

// Constant form: one rate per stack entry, taken from StackRates.
bool StoreAtmosIndiDoseInternal(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuclides,
                                const AtmosIndiDoseRecord& Run) {
  return storeIndi(query, RunID, Nuclides, Run, false);
}

// Variable form: yearly rates and nuclides, and every stack entry must name a nuclide.
bool StoreAtmosVarIndiDoseInternal(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuclides,
                                   const AtmosIndiDoseRecord& Run) {
  return storeIndi(query, RunID, Nuclides, Run, true);
}

}  // namespace velta::db
