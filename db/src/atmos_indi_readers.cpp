// The individual dose table of the results viewer, built from the stored result text and the run's
// receptor, stack and stack-discharge rows.
#include <optional>

#include "atmos_reader_support.h"
#include "number_format.h"
#include "velta_db/atmos_queries.h"

namespace velta::db {
namespace {

struct Column {
  std::size_t position;  // in the text's columns: a pathway's position, or pathways + a food's position
  std::string caption;
  bool isFood;
};

// The one name of an id in a fixed table; nothing unless exactly one row.
std::optional<std::string> nameOf(VeltaQuery& query, const char* sql, int id) {
  query.clear();
  query.add(sql);
  query.setParam("ID", id);
  query.open();
  if (query.recordCount() != 1) return std::nullopt;
  return query.asString(std::size_t{0});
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
  for (const int id : L.PathwayIds) {
    const auto name = nameOf(query, "select pathway from atmos_pathway where pathway_id = :ID", id);
    if (!name) return false;
    pathwayNames.push_back(*name);
  }
  for (const int id : L.FoodIds) {
    const auto name = nameOf(query, "select name from atmos_food where food_id = :ID", id);
    if (!name) return false;
    foodNames.push_back(*name);
  }

  // Columns of the receptor and age group.
  const std::size_t pair = *age * static_cast<std::size_t>(L.Receptors) + receptor;
  const std::size_t P = L.PathwayIds.size();
  std::vector<Column> columns;
  for (const int id : L.PathwaysOf[pair])
    for (std::size_t k = 0; k < P; ++k)
      if (L.PathwayIds[k] == id) columns.push_back({k, pathwayNames[k], false});
  for (const int id : L.FoodsOf[pair])
    for (std::size_t k = 0; k < L.FoodIds.size(); ++k)
      if (L.FoodIds[k] == id) columns.push_back({P + k, foodNames[k], true});

  // Rows: the discharged nuclides shown, each with its daughters.
  const auto& n = L.Nuclides;
  std::vector<std::size_t> shown;
  if (slot == 0) {
    for (std::size_t i = 0; i < n.Discharged.size(); ++i) shown.push_back(i);
  } else {
    for (const int id : L.StackIds[static_cast<std::size_t>(slot - 1)])
      if (id != -1)
        for (std::size_t i = 0; i < n.Discharged.size(); ++i)
          if (n.Discharged[i] == id) shown.push_back(i);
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

  // Captions; the discharged nuclides quote the discharge of the stack or of all stacks.
  TStringArray rowCaptions;
  for (const auto& e : rows) {
    std::string caption = NuclideNameOf(query, e.DoseNuc);
    if (e.DoseType != "discharged") {
      caption += " (" + NuclideNameOf(query, e.SourceNuc) + ")" + (e.DoseType == "virev" ? "(FD)" : "(SD)");
    } else {
      query.clear();
      query.add("select sum(d.discharge_rate) from atmos_amt_stack_discharges d");
      query.add(" where d.amt_id = :Amt_ID and d.nuclide_id = :Nuclide");
      if (slot > 0) query.add(" and d.stack_number = :Stack");
      query.setParam("Amt_ID", RunID);
      query.setParam("Nuclide", e.DoseNuc);
      if (slot > 0) query.setParam("Stack", slot);
      query.open();
      const double rate = query.eof() ? 0.0 : query.asDouble(std::size_t{0});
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
