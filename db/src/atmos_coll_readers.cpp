// The collective dose tables of the results viewer: first pass from the stored result text, global
// circulation from the reference doses per unit discharge.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "atmos_reader_support.h"
#include "number_format.h"
#include "query_values.h"
#include "user_messages.h"
#include "velta_db/atmos_queries.h"
#include "velta_db/run_lists_queries.h"

namespace velta::db {
namespace {

// The column of atmos_global_dose of a nuclide: from this fixed list only, never from the name itself.
const char* globalDoseColumn(const std::string& nuclide) {
  if (nuclide == "H-3") return "h3";
  if (nuclide == "C-14") return "c14";
  if (nuclide == "I-129") return "i129";
  if (nuclide == "Kr-85") return "kr85";
  // Any other nuclide has no column, and GetAtmosGlobalDose then gives 0.
  return nullptr;
}

// A variable run shows the word in place of the rate, for example "H-3 (Variable Bq/y)"; otherwise
// the rate is formatted with the pattern "0.00E+0".
std::string rateLabel(const std::string& name, double rate, bool variable) {
  return name + " (" + (variable ? std::string("Variable") : format::formatPattern(rate, "0.00E+0")) +
         " Bq/y)";
}

}  // namespace

// A missing cell takes the value as it comes. Otherwise only a value that is not missing is added.
// For example, a missing cell given 2 becomes 2; a cell of 2 given a missing value stays 2; a cell
// of 2 given 3 becomes 5.
void AddNonMissingValue(double& Cell, double Value) {
  if (IsMissingValue(Cell))
    Cell = Value;
  else if (!IsMissingValue(Value))
    Cell += Value;
}

bool ReadAtmosCollDoseForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowLabels,
                                        TStringArray& ColLabels, int TruncationTime, double Band,
                                        TTwoDimDoubleArray& Values, const std::string& WorkFolder) {
  const auto type = RunTypeOf(query, RunID);
  // Only run types 12 and 42 are read. Type 42 is treated as the variable form when the rate
  // labels are built.
  if (!type || (*type != 12 && *type != 42)) return false;
  // The text always carries six pathway columns, which the labels must name.
  if (ColLabels.size() != static_cast<std::size_t>(COLLECTIVE_PATHWAYS)) return false;
  CollDoseText t;
  if (!ReadStoredText(query, RunID, WorkFolder, [&](std::istream& in) { return ReadCollDoseText(in, t); }))
    return false;
  RequireSameRun(t.RunID, RunID);

  std::optional<std::size_t> time;
  // If a truncation time appears more than once, the last matching position wins.
  for (std::size_t k = 0; k < t.TruncationTimes.size(); ++k)
    if (t.TruncationTimes[k] == TruncationTime) time = k;
  if (!time) return false;
  // Bands keep four significant digits in the text: the nearest one within that precision matches.
  std::optional<std::size_t> band;
  // A band of -1 sums every band into each cell instead of picking one.
  const bool allBands = Band == -1;
  if (!allBands) {
    // Starts at a relative tolerance of 5e-4 and keeps tightening, so the closest band wins, and
    // on a tie the later one wins. Example: Band 1.2345 against a stored 1.2346 gives a relative
    // distance of about 8.1e-5, which matches. The 1e-300 floor avoids dividing by zero when Band
    // is 0.
    double best = 5e-4;
    for (std::size_t b = 0; b < t.Bands.size(); ++b) {
      const double relative = std::abs(t.Bands[b] - Band) / std::max(std::abs(Band), 1e-300);
      if (relative <= best) {
        best = relative;
        band = b;
      }
    }
    if (!band) return false;
  }

  const auto& n = t.Nuclides;
  std::vector<std::size_t> everyNuclide(n.Discharged.size());
  for (std::size_t i = 0; i < everyNuclide.size(); ++i) everyNuclide[i] = i;
  const TEvalorDoses rows = DoseRows(n, everyNuclide);

  // The grid has C = L + F columns, the pathways followed by the foods. Column C holds row totals
  // and row R holds column totals. Every cell starts at -1.0.
  const std::size_t L = COLLECTIVE_PATHWAYS, F = t.FoodCodes.size(), C = L + F, R = rows.size();
  const std::size_t resuspension = L - 1;  // the column of the resuspension doses
  TTwoDimDoubleArray values(C + 1, TDoubleArray(R + 1, -1.0));
  // Discharged rows read TotalDoses and virev rows read FirstDaughterDoses. Other daughter rows
  // read AerolDoses in the resuspension column (0 past its end), AgrimoDoses in the food columns
  // shifted by L, and 0 in the other pathway columns.
  const auto cellOf = [&](const TEvalorDose& e, std::size_t c, std::size_t b) {
    const std::size_t d = static_cast<std::size_t>(e.DoseIdx);
    if (e.DoseType == "discharged") return t.TotalDoses[d][c][b][*time];
    if (e.DoseType == "virev") return t.FirstDaughterDoses[d][c][b][*time];
    // The resuspension list equals the food-chain list, position for position.
    if (c == resuspension) return d < t.AerolDoses.size() ? t.AerolDoses[d][b][*time] : 0.0;
    return c >= L ? t.AgrimoDoses[d][c - L][b][*time] : 0.0;
  };
  for (std::size_t i = 0; i < R; ++i)
    for (std::size_t c = 0; c < C; ++c) {
      double& cell = values[c][i];
      if (allBands) {
        for (std::size_t b = 0; b < t.Bands.size(); ++b) AddNonMissingValue(cell, cellOf(rows[i], c, b));
      } else {
        cell = cellOf(rows[i], c, *band);
      }
      // Each cell is added to its column total, its row total and the grand total.
      AddNonMissingValue(values[c][R], cell);
      AddNonMissingValue(values[C][i], cell);
      AddNonMissingValue(values[C][R], cell);
    }

  // The food names of the text's codes from the food table read once, as GetFoodNameInternal names one:
  // "Error" for a code without exactly one row.
  std::multimap<std::string, std::string> foods;
  query.clear();
  query.add("select food_code, name from atmos_food");
  for (query.open(); !query.eof(); query.next())
    foods.emplace(WithoutTrailingBlanks(query.asString(std::size_t{0})), query.asString(std::size_t{1}));
  query.close();
  for (const auto& code : t.FoodCodes) {
    const auto [first, last] = foods.equal_range(WithoutTrailingBlanks(code));
    // A code gets the food name only when exactly one food row has it.
    ColLabels.push_back(first != last && std::next(first) == last ? first->second : "Error");
  }
  ColLabels.push_back("Total");

  TStringArray names, labels;
  TDoubleArray rates;
  TIntArray daughters;
  // A discharged row takes its rate from the discharge entry with the same nuclide name. A row
  // with no matching name keeps an empty label.
  GetRunDischargesInternal(query, RunID, names, rates, daughters);
  const NuclideNameLookup nameOf = NuclideNamesOf(query, n);
  for (const auto& e : rows) {
    const std::string name = nameOf(e.DoseNuc);
    std::string label;
    if (e.DoseType == "discharged") {
      for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == name) label = rateLabel(name, rates[k], *type == 42);
    } else {
      // Daughter rows read "daughter (parent)(FD)" for virev rows and "(SD)" for every other
      // daughter type.
      label = name + " (" + nameOf(e.SourceNuc) + ")" + (e.DoseType == "virev" ? "(FD)" : "(SD)");
    }
    labels.push_back(label);
  }
  labels.push_back("Total");
  RowLabels = std::move(labels);
  Values = std::move(values);
  return true;
}

// Interpolates, linearly in time, the stored dose per unit discharge between the last row before
// TruncationTime and the first row at or after it, then scales by DischargeRate. Example: rows
// (10, 2e-9) and (20, 4e-9), time 15 and rate 1e12 give 1e12 × (2e-9 + 0.5 × 2e-9) = 3e-3. It
// returns -1 when no row reaches the time.
double GetAtmosGlobalDose(VeltaQuery& query, const std::string& Region, int TruncationTime,
                          double DischargeRate, const std::string& Nuclide) {
  const char* column = globalDoseColumn(Nuclide);
  if (column == nullptr) return 0.0;
  if (TruncationTime <= 0) return 0.0;  // nothing has been delivered at time 0
  query.clear();
  query.add(std::string("select g.dose_time, g.") + column + " from atmos_global_dose g, country c");
  query.add(" where c.country_id = g.country_id and c.name = :Region order by g.dose_time");
  // An empty region is read as "World".
  query.setParam("Region", Region.empty() ? std::string("World") : Region);
  // Starting from time 0 and dose 0 makes a time before the first row interpolate from the origin.
  double previousTime = 0, previousDose = 0, result = -1;
  bool found = false;
  for (query.open(); !query.eof(); query.next()) {
    const double rowTime = query.asDouble(std::size_t{0}), rowDose = query.asDouble(std::size_t{1});
    if (rowTime < TruncationTime) {
      previousTime = rowTime;
      previousDose = rowDose;
      continue;
    }
    result = DischargeRate * (previousDose + (TruncationTime - previousTime) / (rowTime - previousTime) *
                                                 (rowDose - previousDose));
    found = true;
    break;
  }
  query.close();
  // The message appears only when some row came before the time. A region with no rows at all
  // returns -1 without a message. The hyphen is always present here, because only the four listed
  // names get this far: "H-3" is shown as "H3".
  if (!found && previousTime > 0) {
    std::string columnName = Nuclide;
    columnName.erase(columnName.find('-'), 1);
    ui::userMessages().messageDlg(
        QString::fromStdString("Requested time " + std::to_string(TruncationTime) +
                               " is beyond the global dose data in database, no global dose due to " +
                               columnName + " is available."),
        ui::DialogType::Confirmation, ui::DialogButtons::Ok);
  }
  return result;
}

// Builds one column with a row per discharged nuclide plus a Total row. The result is true even
// when the run has no discharges.
bool ReadGlobalCirculationForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowLabels,
                                            TStringArray& ColLabels, int TruncationTime,
                                            const std::string& Region, TTwoDimDoubleArray& Values) {
  TStringArray names;
  TDoubleArray rates;
  TIntArray daughters;
  GetRunDischargesInternal(query, RunID, names, rates, daughters);
  ColLabels = {"Global circulation"};
  const auto type = RunTypeOf(query, RunID);
  const bool variable = type && *type == 42;
  RowLabels.clear();
  for (std::size_t i = 0; i < names.size(); ++i) RowLabels.push_back(rateLabel(names[i], rates[i], variable));
  RowLabels.push_back("Total");
  Values.assign(1, TDoubleArray(names.size() + 1, 0.0));
  for (std::size_t i = 0; i < names.size(); ++i) {
    Values[0][i] = GetAtmosGlobalDose(query, Region, TruncationTime, rates[i], names[i]);
    AddNonMissingValue(Values[0][names.size()], Values[0][i]);
  }
  return true;
}

}  // namespace velta::db
