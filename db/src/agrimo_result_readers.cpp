// Readers of a stored food-chain run's results: the food list, the viewers' tables and the food
// concentrations that the atmospheric dose assessments take, all but the list from the result text.
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "user_messages.h"
#include "velta_db/agrimo_queries.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/nuclide_queries.h"

namespace velta::db {
namespace {

// Value of every cell in the two header rows the viewer adds above the other-nuclide ratios.
constexpr double MISSING = -1.0;

// file starts as the work folder and is handed to ExtractRunOutput, then to the reader. variable
// picks ReadVarAgrimoResultFile, which also reads the years and discharge times.
bool readStored(VeltaQuery& query, int runId, bool variable, const std::string& workFolder,
                AgrimoResultContent& content) {
  std::string file = workFolder;
  if (!ExtractRunOutput(query, runId, file)) return false;
  return variable ? ReadVarAgrimoResultFile(file, runId, content)
                  : ReadAgrimoResultFile(file, runId, content);
}

// A list entry "Pasture (Cow)" or "Soil (Grain)" as the result text names it: "Cow (Pasture)",
// "Grain (Soil)"; a food without "(" as it is.
std::string resultFoodName(const std::string& food) {
  // Example: for "Pasture (Cow)", open is 8 and close is 12, and outer becomes "Pasture" once
  // trailing spaces are dropped, so the result is "Cow (Pasture)". A food with no ")" after its
  // "(" comes back unchanged.
  const auto open = food.find('(');
  const auto close = food.find(')', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos) return food;
  std::string outer = food.substr(0, open);
  while (!outer.empty() && outer.back() == ' ') outer.pop_back();
  return food.substr(open + 1, close - open - 1) + " (" + outer + ")";
}

// Keeps deposition 1 and evxTypeFlag 0 until runRow fills it from the run's row.
struct RunRow {
  double deposition = 1.0;
  int evxTypeFlag = 0;
};

bool runRow(VeltaQuery& query, int runId, RunRow& row) {
  query.clear();
  query.add("select deposition, evx_type_flag from agrimo_amt where amt_id = :Amt");
  query.setParam("Amt", runId);
  query.open();
  // Exactly one row is required; with any other count the row keeps its values and false returns.
  if (CountRecords(query) != 1) return false;
  row.deposition = query.asDouble("deposition");
  row.evxTypeFlag = query.asInteger("evx_type_flag");
  return true;
}

std::string lowerCase(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching std::tolower as negative values,
  // which it does not accept.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool forViewer(VeltaQuery& query, int runId, bool variable, const std::string& food, TStringArray& rows,
               AgrimoResultContent& content, TTwoDimDoubleArray& values, RunRow& run,
               const std::string& workFolder) {
  rows.clear();
  values.clear();
  if (!readStored(query, runId, variable, workFolder, content)) return false;
  const auto name = resultFoodName(food);
  // The converted name is matched exactly and case-sensitively against the stored foods. Its index
  // f then selects the food in Results and Ratios.
  const auto it = std::find(content.Foods.begin(), content.Foods.end(), name);
  if (it == content.Foods.end()) return false;
  const auto f = static_cast<std::size_t>(it - content.Foods.begin());
  if (!runRow(query, runId, run)) return false;
  // Variable runs report one value per discharge time, fixed runs one per output time.
  const std::size_t columns = variable ? content.DischargeTimes.size() : content.OutputTimes.size();
  TTwoDimDoubleArray byRow;  // [row][time]
  std::vector<const TIntArray*> ids;
  for (const auto& chain : content.Chains) ids.push_back(&chain);
  const NuclideNameLookup nameOf(query, ids);  // one statement for the names of every chain
  for (std::size_t c = 0; c < content.Chains.size(); ++c) {
    const auto& chain = content.Chains[c];
    const std::string parent = nameOf(chain[0]);
    for (std::size_t j = 0; j < chain.size(); ++j) {
      const auto& series = content.Results[f][c][j];
      // Absent members (-1) give no row, and neither do series the reader emptied because every
      // value was missing.
      if (chain[j] == -1 || series.empty()) continue;
      const std::string member = nameOf(chain[j]);
      // The parent at j 0 keeps its own name. Other members become "member (parent)" followed by
      // "(SD)" at j 3 or "(FD)" at j 1 and 2. Example: member B of parent A at j 3 becomes "B
      // (A)(SD)".
      rows.push_back(j == 0 ? member : member + " (" + parent + ")" + (j == 3 ? "(SD)" : "(FD)"));
      TDoubleArray scaled(series);
      // Stored values are per unit deposition; a value of 0.2 with deposition 5 becomes 1.
      for (double& v : scaled) v *= run.deposition;
      byRow.push_back(scaled);
    }
  }
  // Other nuclides get two header rows of MISSING, then one row each that repeats this food's
  // ratio in every column, without deposition scaling.
  if (!content.OtherNuclides.empty()) {
    rows.push_back("SAM ratios");
    rows.push_back("(Bq/kg)/(Bq/m3)");
    byRow.push_back(TDoubleArray(columns, MISSING));
    byRow.push_back(TDoubleArray(columns, MISSING));
    for (std::size_t i = 0; i < content.OtherNuclides.size(); ++i) {
      rows.push_back(content.OtherNuclides[i]);
      byRow.push_back(TDoubleArray(columns, content.Ratios[f][i]));
    }
  }
  // Transposes byRow [row][time] into values [time][row]. A row shorter than columns leaves zeros
  // past its end, and a longer row is cut at columns.
  values.assign(columns, TDoubleArray(byRow.size(), 0.0));
  for (std::size_t r = 0; r < byRow.size(); ++r)
    for (std::size_t t = 0; t < columns && t < byRow[r].size(); ++t) values[t][r] = byRow[r][t];
  return true;
}

// Food concentrations per unit deposition for the assessment; timeIndex maps a requested time to the
// series index (-1 when the run has no such time).
bool forEvalor(VeltaQuery& query, const AgrimoResultContent& content, const TStringArray& deposited,
               const TStringArray& daughters, const std::vector<int>& timeIndex,
               const TStringArray& foodCodes, TThreeDimDynArray& foodConc, TThreeDimDynArray& daughterConc) {
  auto refuse = [](const std::string& text) {
    ui::userMessages().showMessage(QString::fromStdString(text));
    return false;
  };
  // A missing time refuses the whole call before either output is resized, so both outputs keep
  // their old contents.
  for (std::size_t t = 0; t < timeIndex.size(); ++t)
    if (timeIndex[t] < 0)
      return refuse("The food-chain run holds no results at one of the assessment's times.");
  // A food the run does not model keeps 0 (the run was set up without it).
  std::vector<int> foodIndex(foodCodes.size(), -1);
  // A food code is matched to a run food through its atmos_food name, compared case-insensitively.
  // A code with other than one name row, or with no match, keeps -1.
  for (std::size_t f = 0; f < foodCodes.size(); ++f) {
    query.clear();
    query.add("select name from atmos_food where food_code = :Code");
    query.setParam("Code", foodCodes[f]);
    query.open();
    if (CountRecords(query) != 1) continue;
    const auto name = lowerCase(query.asString("name"));
    for (std::size_t g = 0; g < content.Foods.size(); ++g)
      if (lowerCase(content.Foods[g]) == name) {
        foodIndex[f] = static_cast<int>(g);
        break;
      }
  }
  // Writes value(run food index, series index) into out[f][t][i] for each mapped food code and
  // each requested time.
  auto fill = [&](TThreeDimDynArray& out, std::size_t i,
                  const std::function<double(std::size_t, std::size_t)>& value) {
    for (std::size_t f = 0; f < foodCodes.size(); ++f) {
      if (foodIndex[f] < 0) continue;
      for (std::size_t t = 0; t < timeIndex.size(); ++t)
        out[f][t][i] = value(static_cast<std::size_t>(foodIndex[f]), static_cast<std::size_t>(timeIndex[t]));
    }
  };
  // The returned function holds content by reference, so it is used only inside this call. An
  // index past the end of a series, including an empty one, gives 0.
  auto seriesValue = [&](std::size_t c, std::size_t j) {
    return [&content, c, j](std::size_t g, std::size_t t) {
      const auto& series = content.Results[g][c][j];
      return t < series.size() ? series[t] : 0.0;
    };
  };
  // Both outputs are sized [food code][time][nuclide] and zeroed before any value is filled in.
  foodConc.assign(foodCodes.size(),
                  TTwoDimDoubleArray(timeIndex.size(), TDoubleArray(deposited.size(), 0.0)));
  daughterConc.assign(foodCodes.size(),
                      TTwoDimDoubleArray(timeIndex.size(), TDoubleArray(daughters.size(), 0.0)));
  // Each deposited nuclide is looked up first among chain members 0 to 2, then by name among the
  // other nuclides, where every time gets the food's ratio. A nuclide found in neither refuses the
  // call, but the nuclides before it stay filled.
  for (std::size_t i = 0; i < deposited.size(); ++i) {
    const int id = GetNuclideIDInternal(query, deposited[i]);
    bool found = false;
    // Member 3 is left out here because it feeds the daughter output only. An unknown nuclide (-1)
    // skips the chain search.
    for (std::size_t c = 0; c < content.Chains.size() && !found && id != -1; ++c)
      for (std::size_t j = 0; j < 3 && !found; ++j)
        if (content.Chains[c][j] == id) {
          fill(foodConc, i, seriesValue(c, j));
          found = true;
        }
    for (std::size_t o = 0; o < content.OtherNuclides.size() && !found; ++o)
      if (content.OtherNuclides[o] == deposited[i]) {
        fill(foodConc, i, [&content, o](std::size_t g, std::size_t) { return content.Ratios[g][o]; });
        found = true;
      }
    if (!found) return refuse("The food-chain run holds no results for " + deposited[i] + ".");
  }
  // A daughter in no chain of the run keeps 0: its parent does not deposit (Kr-85 of a discharge of the
  // noble gas Kr-85m), so nothing of it reaches a food.
  for (std::size_t i = 0; i < daughters.size(); ++i) {
    // Daughters are matched only against member 3, and the first chain that matches wins.
    const int id = GetNuclideIDInternal(query, daughters[i]);
    for (std::size_t c = 0; c < content.Chains.size() && id != -1; ++c)
      if (content.Chains[c][3] == id) {
        fill(daughterConc, i, seriesValue(c, 3));
        break;
      }
  }
  return true;
}

}  // namespace

// Foods is built in three passes: the products of the run's animals, then "Pasture (animal)" for
// each animal, then each run plant with its soil entry.
bool ReadAgrimoFoodsInternal(VeltaQuery& query, int RunID, TStringArray& Foods) {
  Foods.clear();
  query.clear();
  query.add("select p.name from agrimo_animal_products p");
  query.add(" where p.animal_id in (select animal_id from agrimo_amt_animals where amt_id = :Amt)");
  query.add(" order by p.product_id");
  query.setParam("Amt", RunID);
  for (query.open(); !query.eof(); query.next()) Foods.push_back(query.asString(std::size_t{0}));
  query.clear();
  query.add("select a.name from agrimo_animal a join agrimo_amt_animals r on r.animal_id = a.animal_id");
  query.add(" where r.amt_id = :Amt order by a.animal_id");
  query.setParam("Amt", RunID);
  for (query.open(); !query.eof(); query.next())
    Foods.push_back("Pasture (" + query.asString(std::size_t{0}) + ")");
  query.clear();
  query.add("select p.name from agrimo_plant p join agrimo_amt_plants r on r.plant_id = p.plant_id");
  // The Pasture plant is left out here; the run's pasture foods are the per-animal entries added
  // above.
  query.add(" where r.amt_id = :Amt and p.name <> 'Pasture' order by p.plant_id");
  query.setParam("Amt", RunID);
  for (query.open(); !query.eof(); query.next()) {
    const auto name = query.asString(std::size_t{0});
    Foods.push_back(name);
    // Each plant adds two entries, and resultFoodName later turns "Soil (Grain)" into the result
    // text's "Grain (Soil)".
    Foods.push_back("Soil (" + name + ")");
  }
  return true;
}

bool ReadAgrimoForViewerInternal(VeltaQuery& query, int RunID, const std::string& Food, TStringArray& Rows,
                                 TIntArray& Times, TTwoDimDoubleArray& Values, double& Deposition,
                                 const std::string& WorkFolder) {
  AgrimoResultContent content;
  RunRow run;
  if (!forViewer(query, RunID, false, Food, Rows, content, Values, run, WorkFolder)) return false;
  Times = content.OutputTimes;
  Deposition = run.deposition;
  return true;
}

bool ReadVarAgrimoForViewerInternal(VeltaQuery& query, int RunID, const std::string& Food, TStringArray& Rows,
                                    TIntArray& Times, int& YearsDischarge, bool& IsIndividual,
                                    TDoubleArray& DischargeTimes, TTwoDimDoubleArray& Values,
                                    double& Deposition, const std::string& WorkFolder) {
  AgrimoResultContent content;
  RunRow run;
  if (!forViewer(query, RunID, true, Food, Rows, content, Values, run, WorkFolder)) return false;
  Times = content.OutputTimes;
  YearsDischarge = content.YearsDischarge;
  DischargeTimes = content.DischargeTimes;
  // Only a flag value of 1 counts as individual.
  IsIndividual = run.evxTypeFlag == 1;
  Deposition = run.deposition;
  return true;
}

bool ReadAgrimoForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Deposited,
                                 const TStringArray& Daughters, TThreeDimDynArray& FoodConc,
                                 TThreeDimDynArray& DaughterFoodConc, const TIntArray& Times,
                                 const TStringArray& FoodCodes, const std::string& WorkFolder) {
  AgrimoResultContent content;
  if (!readStored(query, RunID, false, WorkFolder, content)) return false;
  std::vector<int> timeIndex;
  // Requested times are compared exactly with the output times, which the reader has already
  // rounded up to whole numbers. A time with no match gets -1, which forEvalor refuses.
  for (int t : Times) {
    const auto it = std::find(content.OutputTimes.begin(), content.OutputTimes.end(), t);
    timeIndex.push_back(it == content.OutputTimes.end() ? -1
                                                        : static_cast<int>(it - content.OutputTimes.begin()));
  }
  return forEvalor(query, content, Deposited, Daughters, timeIndex, FoodCodes, FoodConc, DaughterFoodConc);
}

bool ReadVarAgrimoForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Deposited,
                                    const TStringArray& Daughters, TThreeDimDynArray& FoodConc,
                                    TThreeDimDynArray& DaughterFoodConc, int& YearsDischarge,
                                    TDoubleArray& DischargeTimes, const TInt64Array& Times,
                                    const TStringArray& FoodCodes, const std::string& WorkFolder) {
  std::string file = WorkFolder;
  // This reader repeats readStored's steps so that it can show a separate message for each
  // failure.
  if (!ExtractRunOutput(query, RunID, file)) {
    ui::userMessages().showMessage(QStringLiteral("Error finding run in database"));
    return false;
  }
  AgrimoResultContent content;
  if (!ReadVarAgrimoResultFile(file, RunID, content)) {
    ui::userMessages().showMessage(QStringLiteral("Error reading file"));
    return false;
  }
  std::vector<int> timeIndex;
  for (auto t : Times) {
    int index = -1;
    // Example: discharge times 182.5 and 547.5 give 0.5 and 1.5, which round to 0 and 2, so
    // requests for 0 and 2 match while 1 gets -1.
    for (std::size_t d = 0; d < content.DischargeTimes.size() && index < 0; ++d)
      if (static_cast<long long>(std::nearbyint(content.DischargeTimes[d] / 365.0)) == t)  // halves to even
        index = static_cast<int>(d);
    timeIndex.push_back(index);
  }
  YearsDischarge = content.YearsDischarge;
  DischargeTimes = content.DischargeTimes;
  return forEvalor(query, content, Deposited, Daughters, timeIndex, FoodCodes, FoodConc, DaughterFoodConc);
}

}  // namespace velta::db
