// Readers of a stored deposited-gamma run: rows for the viewers, doses for the dose assessments, the
// run's inputs.
#include <QString>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "number_format.h"
#include "query_values.h"
#include "text_excerpt.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/terrad_queries.h"

namespace velta::db {
namespace {

// The set is sorted, so the listed names come out in order; an empty set reads as "no nuclide".
std::string listed(const std::set<std::string>& names) {
  return names.empty() ? "no nuclide"
                       : format::printableList(std::vector<std::string>(names.begin(), names.end()));
}

// The text names no run, but it names the nuclides deposited: those that head chains of their own are the
// run's discharged nuclides, as the store writes them. Another run's text would show that run's results as
// this run's: DamagedResultText.
void requireRunNuclides(VeltaQuery& query, int runId, const TerradStoredResults& r) {
  // Only chains whose first member equals the deposited nuclide at the same index count; trailing
  // blanks are dropped on both sides so padded names compare equal, and as sets neither order nor
  // repeats matter.
  std::set<std::string> inText, ofRun;
  for (std::size_t c = 0; c < r.DecayChains.size(); ++c)
    if (!r.DecayChains[c].empty() && r.DecayChains[c][0] == r.DepositedNuclides[c])
      inText.insert(WithoutTrailingBlanks(r.DepositedNuclides[c]));
  query.clear();
  query.add("select n.name from amt_nuclides an join nuclide n on n.nuclide_id = an.nuclide_id");
  query.add("where an.amt_id = :Amt_ID and an.is_discharged = 1");
  query.setParam("Amt_ID", runId);
  for (query.open(); !query.eof(); query.next())
    ofRun.insert(WithoutTrailingBlanks(query.asString(std::size_t{0})));
  query.close();
  if (inText != ofRun)
    throw DamagedResultText("it holds the results of " + listed(inText) + ", not of " + listed(ofRun) + ".");
}

// file starts as the work folder and is handed to ExtractRunOutput, then read in the variable or
// fixed format; either failing returns false, while a nuclide mismatch throws DamagedResultText
// instead.
bool readStored(VeltaQuery& query, int runId, bool variable, const std::string& workFolder,
                TerradStoredResults& results) {
  std::string file = workFolder;
  if (!ExtractRunOutput(query, runId, file)) return false;
  if (!(variable ? ReadVarTerradResultFile(file, results) : ReadTerradResultFile(file, results)))
    return false;
  requireRunNuclides(query, runId, results);
  return true;
}

// "0.01m - 0.03m" captions from the run's layer boundaries.
TStringArray layerCaptions(VeltaQuery& query, int runId) {
  // n boundaries give n - 1 captions: depths 0.01, 0.03 and 0.1 give "0.01m - 0.03m" and "0.03m -
  // 0.1m"; fewer than two depths give none.
  query.clear();
  query.add("select depth from terrad_amt_soil_layers where amt_id = :Amt_ID order by depth");
  query.setParam("Amt_ID", runId);
  query.open();
  TDoubleArray depths;
  for (; !query.eof(); query.next()) depths.push_back(query.asDouble("depth"));
  TStringArray captions;
  for (std::size_t k = 0; k + 1 < depths.size(); ++k)
    captions.push_back(format::formatRoundTrip(depths[k]) + "m - " + format::formatRoundTrip(depths[k + 1]) + "m");
  return captions;
}

// A view's table filled in place: one caption per row and the values [time][row], sized once for all its
// rows, so that a table of many rows holds an array per time and none per row. A row without values holds
// the missing value.
class Grid {
 public:
  // captions only reserves room, while values is sized in full here with every cell -1.0, the
  // missing value that scale skips.
  Grid(TStringArray& captions, TTwoDimDoubleArray& values, std::size_t rows, std::size_t times)
      : captions_(captions), values_(values) {
    captions_.clear();
    captions_.reserve(rows);
    values_.assign(times, TDoubleArray(rows, -1.0));
  }
  // A caption-only row (a heading or a blank line): its values stay -1.0.
  void add(std::string caption) { captions_.push_back(std::move(caption)); }
  // A row whose value at time t is value(t).
  template <typename Value>
  void add(std::string caption, Value value) {
    // The row index is the number of captions added so far, so rows fill in call order and must
    // stay within the rows given to the constructor.
    const std::size_t row = captions_.size();
    captions_.push_back(std::move(caption));
    for (std::size_t t = 0; t < values_.size(); ++t) values_[t][row] = value(t);
  }

 private:
  TStringArray& captions_;
  TTwoDimDoubleArray& values_;
};

// The values per unit deposition scaled by the run's rate; a missing value stays missing.
void scale(TTwoDimDoubleArray& values, double rate) {
  // Compares exactly with -1.0, the value Grid writes for rows without values.
  for (auto& row : values)
    for (double& v : row)
      if (v != -1.0) v *= rate;
}

bool buildGrid(VeltaQuery& query, int runId, const TerradStoredResults& r, bool soilView,
               const std::string& selection, bool instantaneous, std::size_t times, TStringArray& captions,
               TTwoDimDoubleArray& values) {
  const std::size_t chains = r.DecayChains.size();
  if (soilView) {
    const auto layers = layerCaptions(query, runId);
    const auto& block = instantaneous ? r.Instantaneous : r.Integrated;
    // The layers shown are the fewer of the run's boundary captions and the stored NumLayers.
    const std::size_t shown = std::min<std::size_t>(layers.size(), r.NumLayers);
    if (selection == "All") {
      // Each chain takes a blank row, its caption row and one row per layer: two chains and three
      // layers give 10 rows. A layer row sums block[c][k][t] over all members of the chain.
      Grid grid(captions, values, chains * (2 + shown), times);
      for (std::size_t c = 0; c < chains; ++c) {
        grid.add("");
        grid.add(TerradChainCaption(r, c));
        for (std::size_t k = 0; k < shown; ++k)
          grid.add(layers[k], [&](std::size_t t) {
            double sum = 0;
            for (double v : block[c][k][t]) sum += v;
            return sum;
          });
      }
      return true;
    }
    // A selection matching no chain caption falls back to chain 0.
    std::size_t chain = 0;
    for (std::size_t c = 0; c < chains; ++c)
      if (TerradChainCaption(r, c) == selection) {
        chain = c;
        break;
      }
    if (r.DecayChains.empty()) return false;
    const std::size_t members = r.DecayChains[chain].size();
    // Three heading rows, then per member its order, its name, one row per layer and a blank row:
    // two members and three layers give 15 rows.
    Grid grid(captions, values, 3 + members * (3 + shown), times);
    grid.add("Deposited nuclide:");
    grid.add(selection);
    grid.add("");
    for (std::size_t m = 0; m < members; ++m) {
      grid.add("Order in chain: " + std::to_string(m + 1));
      grid.add(r.DecayChains[chain][m]);
      for (std::size_t k = 0; k < shown; ++k)
        grid.add(layers[k], [&](std::size_t t) { return block[chain][k][t][m]; });
      grid.add("");
    }
    return true;
  }
  // Any other view shows doses for the organ named by selection, matched ignoring case; an unknown
  // organ returns false.
  std::size_t organ = r.Organs.size();
  for (std::size_t o = 0; o < r.Organs.size(); ++o)
    if (QString::fromStdString(r.Organs[o]).compare(QString::fromStdString(selection), Qt::CaseInsensitive) == 0) {
      organ = o;
      break;
    }
  if (organ == r.Organs.size()) return false;
  // One row per chain, its value at time t being doses[c][t][organ].
  const auto& doses = instantaneous ? r.DoseRates : r.Doses;
  Grid grid(captions, values, chains, times);
  for (std::size_t c = 0; c < chains; ++c)
    grid.add(TerradChainCaption(r, c), [&](std::size_t t) { return doses[c][t][organ]; });
  return true;
}

bool forViewer(VeltaQuery& query, int runId, bool variable, bool soilView, const std::string& selection,
               bool instantaneous, TStringArray& captions, TTwoDimDoubleArray& values, double& rate,
               int* years, TerradStoredResults& r, const std::string& workFolder) {
  captions.clear();
  values.clear();
  if (!readStored(query, runId, variable, workFolder, r)) return false;
  // Variable runs count their result times, fixed runs their output times; the grid gets one
  // column of values per time.
  const std::size_t times = variable ? r.ResultTimes.size() : r.OutputTimes.size();
  // The doses a view of the soil does not show go before its table is built.
  if (soilView) {
    // Swapping with empty temporaries releases the arrays' storage, which clear alone would keep.
    TThreeDimDynArray().swap(r.Doses);
    TThreeDimDynArray().swap(r.DoseRates);
  }
  if (!buildGrid(query, runId, r, soilView, selection, instantaneous, times, captions, values)) return false;
  // Without its terrad_amt row the run's values cannot be scaled: they are not shown per unit deposition.
  query.clear();
  query.add("select deposition_rate, years_discharge from terrad_amt where amt_id = :Amt_ID");
  query.setParam("Amt_ID", runId);
  query.open();
  // A run without its terrad_amt row shows nothing, so the built table is emptied before false is
  // returned.
  if (query.eof()) {
    captions.clear();
    values.clear();
    return false;
  }
  rate = query.asDouble("deposition_rate");
  // Written only for callers passing years and only when the column is not null; otherwise the
  // caller's value stays.
  if (years && !query.isNull("years_discharge")) *years = query.asInteger("years_discharge");
  // The grid holds values per unit deposition, so the rate is applied once it is read.
  scale(values, rate);
  return true;
}

template <typename TimeList, typename Match>
bool forEvalor(VeltaQuery& query, int runId, bool variable, const TStringArray& nuclides,
               const TimeList& times, TTwoDimDoubleArray& doses, const std::string& workFolder, Match matches) {
  TerradStoredResults r;
  if (!readStored(query, runId, variable, workFolder, r)) return false;
  std::vector<std::size_t> timeIndex;
  const std::size_t stored = variable ? r.ResultTimes.size() : r.OutputTimes.size();
  for (const auto t : times) {
    std::size_t k = 0;
    while (k < stored && !matches(r, k, static_cast<long long>(t))) ++k;
    if (k == stored)
      throw std::runtime_error("Time (" + std::to_string(t) + " years) not found in Terrad results.");
    timeIndex.push_back(k);
  }
  // A nuclide heading no stored chain keeps -1 and so a dose of zero below.
  std::vector<int> chainOf(nuclides.size(), -1);
  for (std::size_t n = 0; n < nuclides.size(); ++n)
    for (std::size_t c = 0; c < r.DecayChains.size(); ++c)
      if (!r.DecayChains[c].empty() && r.DecayChains[c][0] == nuclides[n]) {
        chainOf[n] = static_cast<int>(c);
        break;
      }
  // The stored organ must be named exactly "effective"; without it this throws.
  const auto effective = std::find(r.Organs.begin(), r.Organs.end(), "effective");
  if (effective == r.Organs.end()) throw std::runtime_error("Could not find effective dose in terrad results.");
  const std::size_t organ = effective - r.Organs.begin();
  // For variable runs, a missing terrad_amt row returns false before doses is touched.
  if (variable) {
    query.clear();
    query.add("select years_discharge from terrad_amt where amt_id = :Amt_ID");
    query.setParam("Amt_ID", runId);
    query.open();
    if (query.eof()) return false;
  }
  // One row per requested time and one column per nuclide, all zero until filled.
  doses.assign(times.size(), TDoubleArray(nuclides.size(), 0.0));
  for (std::size_t i = 0; i < timeIndex.size(); ++i)
    for (std::size_t n = 0; n < nuclides.size(); ++n)
      if (chainOf[n] >= 0) doses[i][n] = r.Doses[chainOf[n]][timeIndex[i]][organ];
  return true;
}

}  // namespace

bool ReadTerradForViewerInternal(VeltaQuery& query, int RunID, bool SoilView, const std::string& Selection,
                                 bool Instantaneous, TStringArray& RowCaptions, TIntArray& Times,
                                 TTwoDimDoubleArray& Values, double& DepositionRate, const std::string& WorkFolder) {
  TerradStoredResults r;
  // A fixed run has no years_discharge to report, hence the null pointer.
  if (!forViewer(query, RunID, false, SoilView, Selection, Instantaneous, RowCaptions, Values, DepositionRate,
                 nullptr, r, WorkFolder))
    return false;
  // Times are the stored output times of the run just read.
  Times = r.OutputTimes;
  return true;
}

bool ReadVarTerradForViewerInternal(VeltaQuery& query, int RunID, bool SoilView, const std::string& Selection,
                                    bool Instantaneous, TStringArray& RowCaptions, int& YearsDischarge,
                                    TIntArray& OutputTimes, TDoubleArray& ResultTimes,
                                    TTwoDimDoubleArray& Values, double& DepositionRate,
                                    const std::string& WorkFolder) {
  TerradStoredResults r;
  if (!forViewer(query, RunID, true, SoilView, Selection, Instantaneous, RowCaptions, Values, DepositionRate,
                 &YearsDischarge, r, WorkFolder))
    return false;
  // Both time lists come from the stored variable results.
  OutputTimes = r.OutputTimes;
  ResultTimes = r.ResultTimes;
  return true;
}

bool ReadTerradNuclideCaptionsInternal(VeltaQuery& query, int RunID, TStringArray& Captions,
                                       const std::string& WorkFolder) {
  query.clear();
  query.add("select amt_type_id from amt where amt_id = :Amt_ID");
  query.setParam("Amt_ID", RunID);
  query.open();
  // Type 35 is read in the variable format; any other type, or no amt row, reads the fixed format.
  const bool variable = !query.eof() && query.asInteger("amt_type_id") == 35;
  TerradStoredResults r;
  if (!readStored(query, RunID, variable, WorkFolder, r)) return false;
  Captions.clear();
  for (std::size_t c = 0; c < r.DecayChains.size(); ++c) Captions.push_back(TerradChainCaption(r, c));
  return true;
}

bool ReadTerradForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Nuclides,
                                 const TIntArray& Times, TTwoDimDoubleArray& Doses, const std::string& WorkFolder) {
  return forEvalor(query, RunID, false, Nuclides, Times, Doses, WorkFolder,
                   [](const TerradStoredResults& r, std::size_t k, long long t) { return r.OutputTimes[k] == t; });
}

bool ReadVarTerradForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Nuclides,
                                    const TTwoDimInt64Array& /*RunTimes*/, const TInt64Array& Times,
                                    TTwoDimDoubleArray& Doses, const std::string& WorkFolder) {
  return forEvalor(query, RunID, true, Nuclides, Times, Doses, WorkFolder,
                   [](const TerradStoredResults& r, std::size_t k, long long t) {
                     // A stored 2.5 matches a requested 2, and 3.5 matches 4.
                     return static_cast<long long>(std::nearbyint(r.ResultTimes[k])) == t;  // halves to even
                   });
}

bool ReadTerradInputsInternal(VeltaQuery& query, int RunID, double& DepositionRate, int& SoilModelID,
                              TIntArray& LayerMaterials) {
  query.clear();
  query.add("select deposition_rate, soil_model_id, layer_1, layer_2, layer_3, layer_4, layer_5");
  query.add("from terrad_amt where amt_id = :Amt_ID");
  query.setParam("Amt_ID", RunID);
  query.open();
  if (query.eof()) return false;
  DepositionRate = query.asDouble("deposition_rate");
  // A null soil model reads as 0 and so falls under the read-until-empty rule below.
  SoilModelID = query.isNull("soil_model_id") ? 0 : query.asInteger("soil_model_id");
  LayerMaterials.clear();
  const char* columns[] = {"layer_1", "layer_2", "layer_3", "layer_4", "layer_5"};
  // Model 2 keeps one layer and model 1 five, zeros included; any other stops at the first 0.
  // Example: layers 3, 4, 0, 7 give {3} for model 2 and {3, 4} for model 3.
  const int fixedCount = SoilModelID == 2 ? 1 : SoilModelID == 1 ? 5 : 0;
  for (int k = 0; k < 5; ++k) {
    const int material = query.isNull(columns[k]) ? 0 : query.asInteger(columns[k]);
    if (fixedCount > 0) {
      if (k < fixedCount) LayerMaterials.push_back(material);
    } else {
      if (material == 0) break;
      LayerMaterials.push_back(material);
    }
  }
  // True only when no second row matches; the outputs are already written either way.
  query.next();
  return query.eof();
}

}  // namespace velta::db
