// Readers of a stored plume run: its results through the stored result text, and its inputs from the
// plume tables and amt_nuclides.
#include <algorithm>
#include <cmath>
#include <optional>

#include "number_format.h"
#include "once_told.h"
#include "positions_once.h"
#include "run_nuclide_rows.h"
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/nuclide_queries.h"
#include "velta_db/virev_queries.h"

namespace velta::db {
namespace {

// Shows the text to the user through the shared user-messages channel; every "not found" report in
// these readers goes through here.
void show(const std::string& text) {
  ui::userMessages().showMessage(QString::fromStdString(text));
}

// The parsed result text of a run.
struct StoredResults {
  // The daughters list and the parents list run in parallel: daughters[k] is listed under
  // parents[k], so a (parent, daughter) pair, not a daughter alone, names an entry.
  TIntArray categories, discharged, parents, daughters;
  TDoubleArray heights, distances;
  // Each array is indexed [nuclide][distance][category][height]. The nuclide index puts the
  // discharged nuclides first, in their stored order, and then the daughters, offset by the number
  // of discharged nuclides.
  TFourDimDynArray air, dep, gamma;
};

// The file path starts as the work folder and is what ExtractRunOutput is given and what
// ReadVirevResultFile then reads. If either step fails the result is empty and no message is shown
// here, so callers just return false.
std::optional<StoredResults> readStored(VeltaQuery& query, int runId, const std::string& workFolder) {
  std::string file = workFolder;
  if (!ExtractRunOutput(query, runId, file)) return std::nullopt;
  StoredResults s;
  if (!ReadVirevResultFile(file, runId, s.categories, s.heights, s.distances, s.discharged, s.parents,
                           s.daughters, s.air, s.dep, s.gamma))
    return std::nullopt;
  return s;
}

// Heights are stored as reals and asked for in whole metres: both sides are compared rounded.
std::optional<std::size_t> heightIndex(const TDoubleArray& stored, int height) {
  // Linear scan, and the first match wins. llround rounds halves away from zero, so a stored 10.4
  // answers a request for 10, and a stored 10.5 answers only 11.
  for (std::size_t k = 0; k < stored.size(); ++k)
    if (std::llround(stored[k]) == height) return k;
  return std::nullopt;
}

// The first position of the nuclide in the discharged list. Because discharged nuclides come
// first, this is also its nuclide index in the air, dep and gamma arrays.
std::optional<std::size_t> dischargedIndex(const StoredResults& s, int nuclide) {
  const auto it = std::find(s.discharged.begin(), s.discharged.end(), nuclide);
  if (it == s.discharged.end()) return std::nullopt;
  return static_cast<std::size_t>(it - s.discharged.begin());
}

// Both parent and daughter must match, since one daughter can sit under several parents. The index
// is offset past the discharged nuclides: with 3 discharged and a match at daughter position 1, it
// returns 4.
std::optional<std::size_t> daughterIndex(const StoredResults& s, int parent, int daughter) {
  for (std::size_t k = 0; k < s.daughters.size(); ++k)
    if (s.daughters[k] == daughter && s.parents[k] == parent) return s.discharged.size() + k;
  return std::nullopt;
}

// Reuses the caller's query, so whatever it held before is cleared. Zero rows or several rows both
// give an empty name.
std::string nuclideName(VeltaQuery& query, int id) {
  query.clear();
  query.add("select name from nuclide where nuclide_id = :ID");
  query.setParam("ID", id);
  query.open();
  if (CountRecords(query) != 1) return {};
  return query.asString("name");
}

// Messages show the decimal id when the nuclide has no single name row.
std::string nameOrId(VeltaQuery& query, int id) {
  const auto name = nuclideName(query, id);
  return name.empty() ? std::to_string(id) : name;
}

// The stored discharge rate of a nuclide of the run, when exactly one row holds it.
std::optional<double> storedRate(VeltaQuery& query, int runId, int nuclideId) {
  query.clear();
  query.add("select discharge_rate from amt_nuclides where amt_id = :Amt_ID and nuclide_id = :ID");
  query.setParam("Amt_ID", runId);
  query.setParam("ID", nuclideId);
  query.open();
  // Zero rows or duplicate rows both count as "no rate"; the caller then falls back to a unit
  // discharge.
  if (CountRecords(query) != 1) return std::nullopt;
  return query.asDouble("discharge_rate");
}

// "0.00e+00" (distance captions) and "0.00E+0" (rate captions).
std::string lowerExponent(double value) {
  std::string text = format::formatExponent(value, 2, 2);
  // Only the exponent letter changes; the digits are those of formatExponent with two decimals and
  // two exponent digits.
  std::replace(text.begin(), text.end(), 'E', 'e');
  return text;
}

// Picks the requested nuclides and heights out of the stored [nuclide][distance][category][height]
// layout and turns the result round to [distance][category][picked nuclide][picked height]. All d
// distances and c categories are kept. With nuclides {4} and heights {1}, out[i][j][0][0] is
// stored[4][i][j][1].
TFourDimDynArray gathered(const TFourDimDynArray& stored, const std::vector<std::size_t>& nuclides,
                          const std::vector<std::size_t>& heights, std::size_t d, std::size_t c) {
  TFourDimDynArray out(
      d, TThreeDimDynArray(c, TTwoDimDoubleArray(nuclides.size(), TDoubleArray(heights.size()))));
  for (std::size_t i = 0; i < d; ++i)
    for (std::size_t j = 0; j < c; ++j)
      for (std::size_t n = 0; n < nuclides.size(); ++n)
        for (std::size_t h = 0; h < heights.size(); ++h)
          out[i][j][n][h] = stored[nuclides[n]][i][j][heights[h]];
  return out;
}

}  // namespace

// Each requested height, nuclide and (parent, daughter) pair is turned into a stored index before
// any output is written, so a false result leaves all outputs untouched. The output order follows
// the request lists, not the stored order. Distances and Categories are replaced by the run's own.
bool ReadVirevResultsInternal(VeltaQuery& query, int RunID, const TIntArray& Heights,
                              const TIntArray& Discharged, const TIntArray& Parents,
                              const TIntArray& Daughters, TFourDimDynArray& AirConc,
                              TFourDimDynArray& DepRate, TFourDimDynArray& CloudGamma,
                              TFourDimDynArray& DaughterAirConc, TFourDimDynArray& DaughterDepRate,
                              TFourDimDynArray& DaughterCloudGamma, TDoubleArray& Distances,
                              TIntArray& Categories, const std::string& WorkFolder) {
  // A pair list of uneven length fails silently, before the stored text is read.
  if (Parents.size() != Daughters.size()) return false;
  const auto s = readStored(query, RunID, WorkFolder);
  // The reason for a failed extract or parse is not reported here.
  if (!s) return false;
  // A requested item the run does not hold is reported, never replaced by another one's values.
  std::vector<std::size_t> heights, discharged, daughters;
  for (int height : Heights) {
    const auto k = heightIndex(s->heights, height);
    if (!k) {
      show("Release height " + std::to_string(height) + " m not found in plume run " + std::to_string(RunID) +
           ".");
      return false;
    }
    heights.push_back(*k);
  }
  for (int nuclide : Discharged) {
    const auto k = dischargedIndex(*s, nuclide);
    if (!k) {
      show("Nuclide " + nameOrId(query, nuclide) + " not found in plume run " + std::to_string(RunID) + ".");
      return false;
    }
    discharged.push_back(*k);
  }
  for (std::size_t i = 0; i < Daughters.size(); ++i) {
    const auto k = daughterIndex(*s, Parents[i], Daughters[i]);
    if (!k) {
      show("Daughter " + nameOrId(query, Daughters[i]) + " of " + nameOrId(query, Parents[i]) +
           " not found in plume run " + std::to_string(RunID) + ".");
      return false;
    }
    daughters.push_back(*k);
  }
  // Distances and categories are never filtered: every stored one is returned.
  const std::size_t d = s->distances.size(), c = s->categories.size();
  Distances = s->distances;
  Categories = s->categories;
  // The discharged and daughter outputs come from the same stored arrays, with different index
  // lists.
  AirConc = gathered(s->air, discharged, heights, d, c);
  DepRate = gathered(s->dep, discharged, heights, d, c);
  CloudGamma = gathered(s->gamma, discharged, heights, d, c);
  DaughterAirConc = gathered(s->air, daughters, heights, d, c);
  DaughterDepRate = gathered(s->dep, daughters, heights, d, c);
  DaughterCloudGamma = gathered(s->gamma, daughters, heights, d, c);
  return true;
}

// Values is [category][column], scaled by the discharge rate. If NuclideID is not -1, one nuclide
// is shown: a discharged one when ParentID is -1, otherwise the daughter under ParentID. If
// NuclideID is -1, every discharged nuclide and its daughters are laid out side by side in blocks.
// RowCaptions are filled in both cases, after the values.
bool ReadVirevForViewerInternal(VeltaQuery& query, int RunID, int NuclideID, int ParentID, int Height,
                                const std::string& Kind, TTwoDimDoubleArray& Values,
                                TStringArray& RowCaptions, TStringArray& ColCaptions, double& DischargeRate,
                                const std::string& WorkFolder) {
  const auto s = readStored(query, RunID, WorkFolder);
  if (!s) return false;
  const auto h = heightIndex(s->heights, Height);
  if (!h) {
    show("Release height " + std::to_string(Height) + " m not found in plume run " + std::to_string(RunID) +
         ".");
    return false;
  }
  // Kind chooses which of the three stored arrays is shown.
  const TFourDimDynArray* stored = nullptr;
  if (Kind == VIREV_AIR_CONC_KIND) stored = &s->air;
  if (Kind == VIREV_DEP_RATE_KIND) stored = &s->dep;
  if (Kind == VIREV_CLOUD_GAMMA_KIND) stored = &s->gamma;
  // An unknown Kind fails with no message, before any output is written.
  if (!stored) return false;
  const std::size_t d = s->distances.size(), c = s->categories.size();

  if (NuclideID != -1) {
    // ParentID decides which list is searched, so a daughter id given without its parent is looked
    // for only among the discharged nuclides.
    const auto index =
        ParentID == -1 ? dischargedIndex(*s, NuclideID) : daughterIndex(*s, ParentID, NuclideID);
    if (!index) {
      show("Nuclide " + nameOrId(query, NuclideID) + " not found in plume run " + std::to_string(RunID) +
           ".");
      return false;
    }
    // A daughter has no rate of its own, so its values are scaled by its parent's stored discharge
    // rate.
    const auto rate = storedRate(query, RunID, ParentID != -1 ? ParentID : NuclideID);
    if (!rate) show("No discharges found, trying to continue with unit discharge.");
    // With no single rate row the values are shown per unit discharge, and DischargeRate is set to
    // 1.0.
    DischargeRate = rate.value_or(1.0);
    // One row per category and one column per distance: with 2 categories and 3 distances, Values
    // becomes 2 rows of 3.
    Values.assign(c, TDoubleArray(d));
    for (std::size_t j = 0; j < c; ++j)
      for (std::size_t i = 0; i < d; ++i) Values[j][i] = (*stored)[*index][i][j][*h] * DischargeRate;
    ColCaptions.clear();
    for (double distance : s->distances) ColCaptions.push_back(lowerExponent(distance));
  } else {
    // The names and rates of the text's nuclides are read once, not once per nuclide, and a lack that
    // repeats over them is told once.
    const std::size_t n = s->discharged.size(), m = s->daughters.size(), width = d + 3;
    // Any id whose name comes back empty is treated as missing from the database and shown by its
    // number.
    const NuclideNameLookup nameOf(query, {&s->discharged, &s->daughters});
    // runRows.of gives a null row for a nuclide the run has no row for; a row's rate may itself be
    // empty.
    const RunNuclideRows runRows(query, RunID);
    std::vector<std::string> names(n + m);
    // The two collectors gather ids and names during the loops, so each kind of lack gives one
    // message afterwards, not one per nuclide.
    OnceTold unnamed, unrated;
    for (std::size_t k = 0; k < n + m; ++k) {
      // Names follow the stored nuclide order: discharged ones first, then daughters at n plus
      // their position.
      const int id = k < n ? s->discharged[k] : s->daughters[k - n];
      names[k] = nameOf(id);
      if (names[k].empty()) {
        unnamed.add(std::to_string(id));
        names[k] = std::to_string(id);
      }
    }
    // With no row at all a nuclide is scaled by 1.0, as a unit discharge, and is reported. A row
    // whose rate is empty gives 0.0 and is not reported.
    std::vector<double> rates(n, 1.0);
    for (std::size_t k = 0; k < n; ++k) {
      const auto* row = runRows.of(s->discharged[k]);
      if (row)
        rates[k] = row->rate.value_or(0.0);
      else
        unrated.add(names[k]);
    }
    unnamed.tell([](const std::string& ids) { show("Nuclide ID " + ids + " not found in DB."); });
    unrated.tell([](const std::string& names) {
      show("Discharge not found for " + names + ". Trying to continue with unit discharge.");
    });
    // Each block is d + 3 columns wide: the caption sits in its first column, the distance columns
    // start two further on, and the second and last columns are spacers. With 4 distances a block
    // is 7 columns, with values in columns 2 to 5. Room is made for all n + m blocks and trimmed
    // afterwards.
    ColCaptions.assign((n + m) * width, std::string());
    // Cells that are never written, the spacer columns, keep -1.0.
    Values.assign(c, TDoubleArray((n + m) * width, -1.0));
    std::size_t block = 0;
    // A block is placed by the running block counter, not by the nuclide index, so blocks appear
    // in the order fill is called. Index is the stored nuclide index used to read the values.
    const auto fill = [&](std::size_t index, const std::string& caption, double rate) {
      const std::size_t first = block * width;
      ColCaptions[first] = caption;
      for (std::size_t i = 0; i < d; ++i) {
        ColCaptions[first + 2 + i] = lowerExponent(s->distances[i]);
        for (std::size_t j = 0; j < c; ++j) Values[j][first + 2 + i] = (*stored)[index][i][j][*h] * rate;
      }
      ++block;
    };
    // The daughter entries of each parent, in stored order: each has one block, also under a parent listed
    // twice.
    PositionsOnce daughtersOf(s->parents);
    // Each discharged nuclide's block comes first, followed right away by one block for each of
    // its daughters, in stored order. Those daughters are scaled by the parent's rate and
    // captioned with the parent's name and rate.
    for (std::size_t k = 0; k < n; ++k) {
      // The rate caption uses one exponent digit, unlike the distance captions.
      const std::string rateText = format::formatExponent(rates[k], 2, 1);
      fill(k, names[k] + " (" + rateText + " Bq/y)", rates[k]);
      for (const std::size_t j : daughtersOf.take(s->discharged[k]))
        fill(n + j, names[n + j] + " (" + names[k] + ") (" + rateText + " Bq/y)", rates[k]);
    }
    // Daughter entries whose parent is not a discharged nuclide of the text (a daughter's daughter)
    // are left out of the table: the blocks follow the discharged nuclides.
    ColCaptions.resize(block * width);
    // Only the blocks actually filled are kept in both the captions and every value row.
    for (auto& row : Values) row.resize(block * width);
  }

  // One row caption per stored category, in stored order. A category with no met_categories row
  // gets an empty caption rather than a failure.
  RowCaptions.clear();
  for (int category : s->categories) {
    query.clear();
    query.add("select name from met_categories where category_id = :ID");
    query.setParam("ID", category);
    query.open();
    RowCaptions.push_back(query.eof() ? std::string() : query.asString("name"));
  }
  return true;
}

// Heights come back in ascending order, rounded to whole metres just as heightIndex rounds the
// stored heights. With no rows, or a null first value, the result is false and Heights is left as
// it was.
bool GetReleaseHeightsInternal(VeltaQuery& query, int RunID, TIntArray& Heights) {
  query.clear();
  query.add(
      "select release_height from virev_amt_release_height where amt_id = :Amt_ID order by release_height");
  query.setParam("Amt_ID", RunID);
  query.open();
  if (query.eof() || query.isNull(std::size_t{0})) return false;
  Heights.clear();
  for (; !query.eof(); query.next())
    Heights.push_back(static_cast<std::int32_t>(std::llround(query.asDouble(std::size_t{0}))));
  return true;
}

bool GetVirevDistancesInternal(VeltaQuery& query, int RunID, TDoubleArray& Distances) {
  query.clear();
  query.add("select distance from virev_amt_distances where amt_id = :Amt_ID order by distance");
  query.setParam("Amt_ID", RunID);
  query.open();
  // A run with no distance rows gives false and leaves Distances unchanged.
  if (query.eof()) return false;
  Distances.clear();
  for (; !query.eof(); query.next()) Distances.push_back(query.asDouble(std::size_t{0}));
  return true;
}

// The three outputs are always resized to the number of ids and zeroed. An id with no row keeps
// zeros and the loop goes on. The result is true only if the list is not empty and every id has a
// row with a non-null rate.
bool ReadNuclideRatesInternal(VeltaQuery& query, int RunID, const TIntArray& NuclideIDs, TDoubleArray& Rates,
                              TDoubleArray& DepVels, TDoubleArray& Washouts) {
  Rates.assign(NuclideIDs.size(), 0.0);
  DepVels.assign(NuclideIDs.size(), 0.0);
  Washouts.assign(NuclideIDs.size(), 0.0);
  bool allRates = !NuclideIDs.empty();
  for (std::size_t k = 0; k < NuclideIDs.size(); ++k) {
    query.clear();
    query.add("select discharge_rate, dep_vel, washout_coef from amt_nuclides");
    query.add(" where amt_id = :Amt_ID and nuclide_id = :ID");
    query.setParam("Amt_ID", RunID);
    query.setParam("ID", NuclideIDs[k]);
    query.open();
    // This check comes before the skip, so a missing row both clears the all-rates result and
    // leaves that id's zeros.
    if (query.eof() || query.isNull("discharge_rate")) allRates = false;
    if (query.eof()) continue;
    Rates[k] = query.asDouble("discharge_rate");
    DepVels[k] = query.asDouble("dep_vel");
    Washouts[k] = query.asDouble("washout_coef");
  }
  return allRates;
}

// The length is found through the run's roughness id. With no matching row, Roughness becomes an
// empty string and no failure is signalled.
void GetVirevRunRoughnessInternal(VeltaQuery& query, int RunID, std::string& Roughness) {
  query.clear();
  query.add("select r.rough_length from virev_amt v");
  query.add(" join virev_surface_roughness r on r.roughness_id = v.roughness_id where v.amt_id = :Amt_ID");
  query.setParam("Amt_ID", RunID);
  query.open();
  // Every digit of the stored length, so that a re-opened run computes with the same value.
  Roughness = query.eof() ? std::string() : format::formatRoundTrip(query.asDouble(std::size_t{0}));
}

bool GetVirevRunRoughnessIDInternal(VeltaQuery& query, int RunID, int& RoughnessID) {
  query.clear();
  query.add("select roughness_id from virev_amt where amt_id = :Amt_ID");
  query.setParam("Amt_ID", RunID);
  query.open();
  // With no run row or a null id, the result is false and RoughnessID is not written.
  if (query.eof() || query.isNull(std::size_t{0})) return false;
  RoughnessID = query.asInteger(std::size_t{0});
  return true;
}

// One row per category of the run, ordered by category id, with the three outputs parallel. The
// inner joins drop the run altogether if its scheme is missing, and drop any category without a
// met_categories row.
bool ReadVirevRunMetInternal(VeltaQuery& query, int RunID, TDoubleArray& WindSpeeds, TStringArray& Names,
                             TDoubleArray& MixingDepths, std::string& SchemeName) {
  query.clear();
  query.add("select m.wind_speed, m.mixing_layer, c.name as category_name, s.name as scheme_name");
  query.add(" from virev_amt v join virev_amt_met m on m.amt_id = v.amt_id");
  query.add(" join met_categories c on c.category_id = m.category_id");
  query.add(" join virev_schemes s on s.virev_scheme_id = v.scheme_id");
  query.add(" where v.amt_id = :Amt_ID order by m.category_id");
  query.setParam("Amt_ID", RunID);
  query.open();
  if (query.eof()) return false;
  // The scheme name belongs to the run, so it is taken from the first row.
  SchemeName = query.asString("scheme_name");
  WindSpeeds.clear();
  Names.clear();
  MixingDepths.clear();
  for (; !query.eof(); query.next()) {
    WindSpeeds.push_back(query.asDouble("wind_speed"));
    MixingDepths.push_back(query.asDouble("mixing_layer"));
    Names.push_back(query.asString("category_name"));
  }
  return true;
}

// Each pair holds a nuclide name and, when it is a daughter, a non-empty second entry. Texts gets
// three strings per pair: discharge rate, deposition velocity and washout coefficient. A name the
// run lacks gets zero texts, not a failure, so the result is always true.
bool ReadVirevRunNuclidesInternal(VeltaQuery& query, int RunID, const TTwoDimStringArray& Pairs,
                                  TTwoDimStringArray& Texts) {
  const auto row = [&](const std::string& name, bool discharged) -> std::optional<std::array<double, 3>> {
    query.clear();
    query.add("select a.discharge_rate, a.dep_vel, a.washout_coef from amt_nuclides a");
    query.add(" join nuclide n on n.nuclide_id = a.nuclide_id");
    query.add(" where a.amt_id = :Amt_ID and n.name = :Name");
    // Discharged rows carry a rate and daughter rows a null rate, which is how the two kinds of
    // row for one name are told apart.
    query.add(discharged ? " and a.discharge_rate is not null" : " and a.discharge_rate is null");
    query.setParam("Amt_ID", RunID);
    query.setParam("Name", name);
    query.open();
    // If several rows match, only the first is read.
    if (query.eof()) return std::nullopt;
    return std::array<double, 3>{query.asDouble(std::size_t{0}), query.asDouble(std::size_t{1}),
                                 query.asDouble(std::size_t{2})};
  };
  const auto text = [](double v) { return format::formatExponent(v, 2, 2); };
  Texts.assign(Pairs.size(), TStringArray(3));
  for (std::size_t k = 0; k < Pairs.size(); ++k) {
    // The name is trimmed of surrounding whitespace; an empty pair gives an empty name, which
    // matches no row.
    const std::string name =
        Pairs[k].empty() ? std::string() : QString::fromStdString(Pairs[k][0]).trimmed().toStdString();
    const bool isDaughter = Pairs[k].size() > 1 && !Pairs[k][1].empty();
    if (!isDaughter) {
      const auto values = row(name, true);
      Texts[k] = values ? TStringArray{text((*values)[0]), text((*values)[1]), text((*values)[2])}
                        : TStringArray{"0.00E+00", "0.00E+00", "0.00E+00"};
    } else {
      // A daughter has no discharge rate of its own: its first text is "-".
      auto values = row(name, false);
      // A daughter that is also discharged is stored only once, as its discharged row, so its
      // deposition and washout are read from that row.
      if (!values) values = row(name, true);
      Texts[k] = TStringArray{"-", values ? text((*values)[1]) : "0.00E+00",
                              values ? text((*values)[2]) : "0.00E+00"};
    }
  }
  return true;
}

// The met scheme id is written as soon as the plume scheme's row is found. A false result from
// having no met files can therefore still leave MetSchemeID set, with the three lists empty.
bool ReadVirevSchemeMetFilesInternal(VeltaQuery& query, int RunID, TIntArray& MetIDs, int& MetSchemeID,
                                     TStringArray& Descriptions, TDoubleArray& StartAngles) {
  // The met scheme comes from the plume scheme's own row, not from a fixed map.
  query.clear();
  query.add(
      "select s.met_scheme_id from virev_amt v join virev_schemes s on s.virev_scheme_id = v.scheme_id");
  query.add(" where v.amt_id = :Amt_ID");
  query.setParam("Amt_ID", RunID);
  query.open();
  // The run must have exactly one scheme row; zero or several stop the read before anything is
  // written.
  if (CountRecords(query) != 1) return false;
  MetSchemeID = query.asInteger(std::size_t{0});
  query.clear();
  query.add("select met_id, description, start_angle from met_data_files where scheme_id = :Scheme");
  query.add(" order by met_id");
  query.setParam("Scheme", MetSchemeID);
  MetIDs.clear();
  Descriptions.clear();
  StartAngles.clear();
  for (query.open(); !query.eof(); query.next()) {
    MetIDs.push_back(query.asInteger("met_id"));
    Descriptions.push_back(query.asString("description"));
    StartAngles.push_back(query.asDouble("start_angle"));
  }
  // Files come back in met_id order; a scheme with no files gives false.
  return !MetIDs.empty();
}

}  // namespace velta::db
