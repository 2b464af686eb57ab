// The individual dose table of the results viewer, built from the stored result text and the run's
// receptor, stack and stack-discharge rows.
#include <map>
#include <optional>

#include "atmos_reader_support.h"
#include "id_names.h"
#include "number_format.h"
#include "positions_once.h"
#include "velta_db/atmos_queries.h"

namespace velta::db {
namespace {

struct Column {
  std::size_t position;  // in the text's columns: a pathway's position, or pathways + a food's position
  std::string caption;
  bool isFood;
};

// The names of ids in a fixed table (table and columns are fixed names, never text), each id of exactly
// one row, read with one statement; false when one has none.
bool named(VeltaQuery& query, const TIntArray& ids, const char* table, const char* idColumn,
           const char* nameColumn, TStringArray& out) {
  const auto names = NamesOfIds(query, {ids.begin(), ids.end()}, table, idColumn, nameColumn);
  for (const int id : ids) {
    const auto found = names.find(id);
    if (found == names.end()) return false;
    out.push_back(found->second);
  }
  return true;
}

// For each id in order the positions of list that hold it, each position once however often the ids
// repeat it.
std::vector<std::size_t> matched(const TIntArray& ids, const TIntArray& list) {
  PositionsOnce positions(list);
  std::vector<std::size_t> found;
  for (const int id : ids)
    for (const std::size_t k : positions.take(id)) found.push_back(k);
  return found;
}

bool readIndi(VeltaQuery& query, int RunID, TStringArray& RowCaptions, TStringArray& ColCaptions,
              int OutputTime, const std::string& AgeName, const std::string& ReceptorName,
              const std::string& StackName, TTwoDimDoubleArray& Values, const std::string& WorkFolder,
              bool variable) {
  const auto type = RunTypeOf(query, RunID);
  if (!type || *type != (variable ? 41 : 11)) return false;
  // The year blocks the store wrote: one per year of discharge.
  int years = 0;
  if (variable) {
    query.clear();
    query.add("select years_discharge from atmos_amt where amt_id = :Amt_ID");
    query.setParam("Amt_ID", RunID);
    query.open();
    years = query.eof() ? 0 : query.asInteger(std::size_t{0});
  }

  IndiDoseLists L;
  IndiDoseBlocks B;
  if (!ReadStoredText(query, RunID, WorkFolder,
                      [&](std::istream& in) { return ReadIndiDoseText(in, years, L, B); }))
    return false;
  RequireSameRun(L.RunID, RunID);

  // Time, age, receptor and stack slot of the selection.
  std::optional<std::size_t> time;
  for (std::size_t t = 0; t < L.OutputTimes.size(); ++t)
    if (L.OutputTimes[t] == OutputTime) time = t;
  if (!time) return false;
  query.clear();
  query.add("select age_id from age where age = :Age");
  query.setParam("Age", AgeName);
  query.open();
  const int ageId = query.eof() ? 0 : query.asInteger(std::size_t{0});
  std::optional<std::size_t> age;
  for (std::size_t a = 0; a < L.AgeIds.size() && !age; ++a)
    if (L.AgeIds[a] == ageId) age = a;
  if (!age) return false;
  query.clear();
  query.add("select receptor_number from atmos_amt_receptor where amt_id = :Amt_ID and name = :Name");
  query.setParam("Amt_ID", RunID);
  query.setParam("Name", ReceptorName);
  query.open();
  if (query.recordCount() != 1) return false;
  const int receptorNumber = query.asInteger(std::size_t{0});
  if (receptorNumber < 1 || receptorNumber > L.Receptors) return false;
  const std::size_t receptor = static_cast<std::size_t>(receptorNumber - 1);
  query.clear();
  query.add("select stack_number from atmos_amt_stack where amt_id = :Amt_ID and stack_name = :Name");
  query.add(" order by stack_number");
  query.setParam("Amt_ID", RunID);
  query.setParam("Name", StackName);
  query.open();
  const int slot = query.eof() ? 0 : query.asInteger(std::size_t{0});  // no such stack: all stacks
  if (slot < 0 || slot >= L.StackSlots) return false;

  // Names of the text's pathways and foods.
  TStringArray pathwayNames, foodNames;
  if (!named(query, L.PathwayIds, "atmos_pathway", "pathway_id", "pathway", pathwayNames) ||
      !named(query, L.FoodIds, "atmos_food", "food_id", "name", foodNames))
    return false;

  // Columns of the receptor and age group.
  const std::size_t pair = *age * static_cast<std::size_t>(L.Receptors) + receptor;
  const std::size_t P = L.PathwayIds.size();
  std::vector<Column> columns;
  for (const std::size_t k : matched(L.PathwaysOf[pair], L.PathwayIds))
    columns.push_back({k, pathwayNames[k], false});
  for (const std::size_t k : matched(L.FoodsOf[pair], L.FoodIds))
    columns.push_back({P + k, foodNames[k], true});

  // Rows: the discharged nuclides shown, each with its daughters.
  const auto& n = L.Nuclides;
  std::vector<std::size_t> shown;
  if (slot == 0) {
    for (std::size_t i = 0; i < n.Discharged.size(); ++i) shown.push_back(i);
  } else {
    TIntArray stackIds;  // the stack's nuclides; -1 marks none
    for (const int id : L.StackIds[static_cast<std::size_t>(slot - 1)])
      if (id != -1) stackIds.push_back(id);
    shown = matched(stackIds, n.Discharged);
  }
  const TEvalorDoses rows = DoseRows(n, shown);

  // Values with their totals; a missing value adds nothing.
  const std::size_t C = columns.size(), Rn = rows.size(), s = static_cast<std::size_t>(slot);
  TTwoDimDoubleArray values(C + 1, TDoubleArray(Rn + 1, 0.0));
  for (std::size_t row = 0; row < Rn; ++row)
    for (std::size_t c = 0; c < C; ++c) {
      const auto& e = rows[row];
      const std::size_t d = static_cast<std::size_t>(e.DoseIdx), col = columns[c].position;
      double v = 0;
      if (e.DoseType == "discharged") {
        v = B.Doses[s][*age][d][col][*time][receptor];
      } else if (e.DoseType == "virev") {
        v = B.Doses_P[s][*age][d][col][*time][receptor];
      } else if (columns[c].caption == "Resuspension") {
        // The resuspension daughters are the food-chain daughters, at the same positions.
        if (d < B.Doses_R[s][*age].size()) v = B.Doses_R[s][*age][d][*time][receptor];
      } else if (columns[c].isFood) {
        v = B.Doses_F[s][*age][d][col - P][*time][receptor];
      }
      values[c][row] = v;
      if (IsMissingValue(v)) continue;
      values[c][Rn] += v;
      values[C][row] += v;
      values[C][Rn] += v;
    }

  // Captions; the discharged nuclides quote the discharge of the stack or of all stacks, read for all of
  // them at once.
  const NuclideNameLookup nameOf = NuclideNamesOf(query, n);
  std::map<int, double> discharges;
  query.clear();
  query.add("select d.nuclide_id, sum(d.discharge_rate) from atmos_amt_stack_discharges d");
  query.add(" where d.amt_id = :Amt_ID");
  if (slot > 0) query.add(" and d.stack_number = :Stack");
  query.add(" group by d.nuclide_id");
  query.setParam("Amt_ID", RunID);
  if (slot > 0) query.setParam("Stack", slot);
  for (query.open(); !query.eof(); query.next())
    discharges.emplace(query.asInteger(std::size_t{0}), query.asDouble(std::size_t{1}));
  query.close();
  TStringArray rowCaptions;
  for (const auto& e : rows) {
    std::string caption = nameOf(e.DoseNuc);
    if (e.DoseType != "discharged") {
      caption += " (" + nameOf(e.SourceNuc) + ")" + (e.DoseType == "virev" ? "(FD)" : "(SD)");
    } else {
      const auto found = discharges.find(e.DoseNuc);
      const double rate = found == discharges.end() ? 0.0 : found->second;
      if (rate > 0)
        caption += variable ? " (Variable Bq/y)" : " (" + format::formatPattern(rate, "0.00E+0") + " Bq/y)";
    }
    rowCaptions.push_back(caption);
  }
  rowCaptions.push_back("Total");
  for (const auto& c : columns) ColCaptions.push_back(c.caption);
  ColCaptions.push_back("Total");
  RowCaptions = std::move(rowCaptions);
  Values = std::move(values);
  return true;
}

}  // namespace

bool ReadAtmosIndiDoseForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowCaptions,
                                        TStringArray& ColCaptions, int OutputTime, const std::string& AgeName,
                                        const std::string& ReceptorName, const std::string& StackName,
                                        TTwoDimDoubleArray& Values, const std::string& WorkFolder) {
  return readIndi(query, RunID, RowCaptions, ColCaptions, OutputTime, AgeName, ReceptorName, StackName,
                  Values, WorkFolder, false);
}

bool ReadAtmosVarIndiDoseForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowCaptions,
                                           TStringArray& ColCaptions, int OutputTime,
                                           const std::string& AgeName, const std::string& ReceptorName,
                                           const std::string& StackName, TTwoDimDoubleArray& Values,
                                           const std::string& WorkFolder) {
  return readIndi(query, RunID, RowCaptions, ColCaptions, OutputTime, AgeName, ReceptorName, StackName,
                  Values, WorkFolder, true);
}

}  // namespace velta::db
