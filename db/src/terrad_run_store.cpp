// The store of a finished deposited-gamma run and its result text, written and read here.
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "query_values.h"
#include "result_text_io.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/run_lists_queries.h"
#include "velta_db/terrad_queries.h"

namespace velta::db {
namespace {

// The layer columns of terrad_amt, chosen by position: never built from data.
constexpr const char* LAYER_COLUMNS[TERRAD_MAX_LAYERS] = {"layer_1", "layer_2", "layer_3", "layer_4",
                                                          "layer_5"};

// The times a run's results are laid out over: the result times for a variable run, the output
// times otherwise; fits() and TerradResultText() both size each time row by this choice.
const TDoubleArray& resultTimes(const TerradRunRecord& run, bool variable) {
  return variable ? run.ResultTimes : run.OutputTimes;
}

// Checks that every array of the run has the shape that store() and TerradResultText() index
// without bounds checks. Concentrations are 2 kinds × chains × NumLayers × times × chain members;
// Doses and DoseRates are chains × times × organs. For example, 3 chains, 2 layers, 4 times and 5
// organs give 3×4 rows of 5 doses each.
bool fits(const TerradRunRecord& run, bool variable) {
  const std::size_t chains = run.DecayChains.size(), times = resultTimes(run, variable).size();
  const std::size_t organs = run.Organs.size(), layers = static_cast<std::size_t>(run.NumLayers);
  // NumLayers is tested here before `layers` is used, because a negative count cast to size_t
  // above becomes a huge value.
  if (run.NumLayers < 0 || run.DepositedNuclides.size() != chains || run.Concentrations.size() != 2 ||
      run.Doses.size() != chains || run.DoseRates.size() != chains)
    return false;
  for (const auto& chain : run.DecayChains)
    if (chain.size() > static_cast<std::size_t>(TERRAD_MAX_CHAIN_MEMBERS)) return false;
  for (const auto& kind : run.Concentrations) {
    if (kind.size() != chains) return false;
    for (std::size_t c = 0; c < chains; ++c) {
      if (kind[c].size() != layers) return false;
      for (const auto& layer : kind[c]) {
        if (layer.size() != times) return false;
        for (const auto& members : layer)
          if (members.size() != run.DecayChains[c].size()) return false;
      }
    }
  }
  for (const auto* doses : {&run.Doses, &run.DoseRates})
    for (const auto& chain : *doses) {
      if (chain.size() != times) return false;
      for (const auto& time : chain)
        if (time.size() != organs) return false;
    }
  const std::size_t materials = run.MaterialNames.size();
  // At most TERRAD_MAX_LAYERS layer materials, so that store() can index LAYER_COLUMNS by layer
  // position.
  if (run.LayerMaterials.size() > TERRAD_MAX_LAYERS || run.MaterialDensities.size() != materials ||
      run.MaterialElementCounts.size() != materials || run.MaterialAtomicNumbers.size() != materials ||
      run.MaterialFractions.size() != materials)
    return false;
  // An element count may be less than its arrays' lengths but never more, since only the first n
  // entries are written.
  for (std::size_t i = 0; i < materials; ++i) {
    const int n = run.MaterialElementCounts[i];
    if (n < 0 || static_cast<std::size_t>(n) > run.MaterialAtomicNumbers[i].size() ||
        static_cast<std::size_t>(n) > run.MaterialFractions[i].size())
      return false;
  }
  // Layer materials are 1-based material numbers, the same numbering that store() gives the rows
  // of terrad_amt_materials.
  for (int m : run.LayerMaterials)
    if (m < 1 || static_cast<std::size_t>(m) > materials) return false;
  return true;
}

// Every element of the materials has a row of the photon tables.
bool elementsKnown(VeltaQuery& query, const TerradRunRecord& run) {
  // Checked before any insert, so a material with an unknown element refuses the run before
  // anything is written. Otherwise the composition insert's select would find no row and fail
  // partway through.
  std::set<int> known;
  query.clear();
  query.add("select atomic_number from terrad_elements");
  query.open();
  for (; !query.eof(); query.next()) known.insert(query.asInteger("atomic_number"));
  for (std::size_t i = 0; i < run.MaterialNames.size(); ++i)
    for (int e = 0; e < run.MaterialElementCounts[i]; ++e)
      if (!known.count(run.MaterialAtomicNumbers[i][e])) return false;
  return true;
}

// The model_id of the chosen soil model; 0 when no single model has that name.
int soilModelId(VeltaQuery& query, const std::string& name) {
  // The name is matched after trimming and without regard to case. If a second row matches, for
  // example "Loam" and "LOAM", the result is 0, the same as no match.
  query.clear();
  query.add("select model_id from terrad_soil_model where upper(name) = :Name");
  query.setParam("Name", upperCase(trimmed(name)));
  query.open();
  if (query.eof()) return 0;
  const int id = query.asInteger("model_id");
  query.next();
  return query.eof() ? id : 0;
}

// Each single-row statement must change exactly one row: 0 means the target row is missing, and
// more than one means the table holds duplicates.
bool execOne(VeltaQuery& query) {
  return query.execute() == 1;
}

// The steps run in order: shape and element checks, soil model lookup, materials, the run's row,
// soil layers, times, nuclides and finally the result text. The first failing step returns false
// and leaves every earlier write in place.
bool store(VeltaQuery& query, int runId, const TerradRunRecord& run, bool variable) {
  if (!fits(run, variable) || !elementsKnown(query, run)) return false;
  const int model = run.LayerDepthsGiven ? 0 : soilModelId(query, run.SoilModel);
  if (!run.LayerDepthsGiven && model == 0) return false;

  for (std::size_t i = 0; i < run.MaterialNames.size(); ++i) {
    query.clear();
    query.add("insert into terrad_amt_materials (amt_id, material_number, name, density)");
    query.add("values (:Amt_ID, :Material, :Name, :Density)");
    query.setParam("Amt_ID", runId);
    query.setParam("Material", static_cast<int>(i + 1));
    query.setParam("Name", run.MaterialNames[i]);
    query.setParam("Density", run.MaterialDensities[i]);
    if (!execOne(query)) return false;
    // The element_id is looked up by atomic number inside the insert; a repeated atomic_number in
    // terrad_elements would insert two rows, and execOne would refuse that.
    for (int e = 0; e < run.MaterialElementCounts[i]; ++e) {
      query.clear();
      query.add("insert into terrad_amt_material_composition (amt_id, material_number, element_id, mass_fn)");
      query.add("select :Amt_ID, :Material, element_id, :Fraction from terrad_elements");
      query.add("where atomic_number = :Z");
      query.setParam("Amt_ID", runId);
      query.setParam("Material", static_cast<int>(i + 1));
      query.setParam("Fraction", run.MaterialFractions[i][e]);
      query.setParam("Z", run.MaterialAtomicNumbers[i][e]);
      if (!execOne(query)) return false;
    }
  }

  // The statement names only as many layer columns as there are layer materials, so any column
  // past them keeps its value. The soil model is set only when depths were not given, and the flag
  // only for a variable run.
  query.clear();
  std::string sql = "update terrad_amt set deposition_rate = :Rate";
  for (std::size_t i = 0; i < run.LayerMaterials.size(); ++i)
    sql += std::string(", ") + LAYER_COLUMNS[i] + " = :Layer" + std::to_string(i + 1);
  if (model != 0) sql += ", soil_model_id = :Model";
  if (variable) sql += ", evx_type_flag = :Flag";
  query.add(sql + " where amt_id = :Amt_ID");
  query.setParam("Rate", run.DepositionRate);
  for (std::size_t i = 0; i < run.LayerMaterials.size(); ++i)
    query.setParam("Layer" + std::to_string(i + 1), run.LayerMaterials[i]);
  if (model != 0) query.setParam("Model", model);
  if (variable) query.setParam("Flag", run.IsIndividual ? 1 : 0);
  query.setParam("Amt_ID", runId);
  // This is an update, not an insert, so the run's row in terrad_amt must already exist under
  // runId.
  if (!execOne(query)) return false;

  if (run.LayerDepthsGiven) {
    for (double depth : run.LayerDepths) {
      query.clear();
      query.add("insert into terrad_amt_soil_layers (amt_id, depth) values (:Amt_ID, :Depth)");
      query.setParam("Amt_ID", runId);
      query.setParam("Depth", depth);
      if (!execOne(query)) return false;
    }
  } else {
    query.clear();
    query.add("insert into terrad_amt_soil_layers (amt_id, depth)");
    query.add("select :Amt_ID, depth from terrad_soil_model_layers where model_id = :Model");
    query.setParam("Amt_ID", runId);
    query.setParam("Model", model);
    // Copies the chosen model's depths; a model with no layers copies nothing and the run is
    // refused.
    if (query.execute() < 1) return false;
  }

  if (!StoreOutputTimeValuesInternal(query, run.OutputTimes, runId)) return false;
  // Only chains whose first member is the deposited nuclide record it as discharged; chains that
  // are empty or begin with another nuclide are skipped.
  for (std::size_t c = 0; c < run.DecayChains.size(); ++c)
    if (!run.DecayChains[c].empty() && run.DepositedNuclides[c] == run.DecayChains[c][0] &&
        !InsertDischargedNuclide(query, runId, run.DepositedNuclides[c]))
      return false;
  if (variable && !SetYearsOfDischargeInternal("terrad", query, runId, run.YearsDischarge)) return false;
  return StoreTextAsRunOutput(query, runId, TerradResultText(run, variable));
}

// Writes one line: the count, then each time rounded. For example, times {1, 10} give "2 1
// 10"-style text through roundedTimeText.
void timeLine(std::ostringstream& out, const TDoubleArray& times) {
  out << times.size();
  for (double t : times) out << ' ' << roundedTimeText(t);
  out << CRLF;
}

void readNames(Tokens& in, std::size_t n, TStringArray& names) {
  names.clear();
  for (std::size_t i = 0; i < n; ++i) names.push_back(in.line());
}

// Reads the text that TerradResultText writes, in the same order, and throws on damaged input
// instead of returning false.
bool read(const std::string& fileName, bool variable, TerradStoredResults& r) {
  RemoveOnExit remove{fileName};
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot open file \"" + fileName + "\"");
  Tokens in(file);
  const auto chains = in.count();
  in.skipLine();
  // The chains grow as they are read: a damaged count sizes nothing.
  r.DecayChains.clear();
  r.DepositedNuclides.clear();
  for (std::size_t c = 0; c < chains; ++c) {
    r.DepositedNuclides.push_back(trimmed(in.line()));
    const auto members = in.count();
    // A chain with no members is refused: TerradChainCaption and the concentration rows both need
    // a first member.
    if (members == 0) throw ChainWithoutMembers(c);
    // Each member is several rows of the viewer's table: a chain longer than any run's would show a
    // table of hundreds of thousands of rows for a text of a few bytes a member.
    if (members > TERRAD_MAX_CHAIN_MEMBERS)
      throw DamagedResultText("chain " + std::to_string(c + 1) + " has " + std::to_string(members) +
                              " members, more than a run's chain has (" +
                              std::to_string(TERRAD_MAX_CHAIN_MEMBERS) + ").");
    in.skipLine();
    r.DecayChains.emplace_back();
    readNames(in, members, r.DecayChains.back());
  }
  // Output times are read as integers, so a fractional output time in the text is not kept as
  // written.
  const auto times = in.count();
  r.OutputTimes.assign(times, 0);
  for (auto& t : r.OutputTimes) t = static_cast<std::int32_t>(in.integer());
  std::size_t columns = times;
  if (variable) {
    const auto results = in.count();
    r.ResultTimes.assign(results, 0.0);
    ReadReals(in, r.ResultTimes);
    // Result times are divided by 365 as they are read; for example, 730 is stored as 2.
    for (double& t : r.ResultTimes) t /= 365.0;
    // Later rows have one entry per result time in a variable run, and one per output time
    // otherwise, matching resultTimes() on the writing side.
    columns = results;
  }
  const auto organs = in.count();
  in.skipLine();
  readNames(in, organs, r.Organs);
  const auto layers = in.count();
  r.NumLayers = static_cast<int>(layers);
  // Each chain's layers and times are sized on their own; their empty rows (no layers or no times) add up
  // over all chains.
  for (auto* block : {&r.Instantaneous, &r.Integrated}) {
    block->assign(chains, {});
    for (std::size_t c = 0; c < chains; ++c) {
      in.shape((*block)[c], {layers, columns, r.DecayChains[c].size()});
      for (auto& layer : (*block)[c])
        for (auto& values : layer) ReadReals(in, values);
    }
  }
  for (auto* block : {&r.Doses, &r.DoseRates}) {
    in.shape(*block, {chains, columns, organs});
    for (auto& chain : *block)
      for (auto& values : chain) ReadReals(in, values);
  }
  // Any text left after the last dose row makes the file damaged.
  in.requireEnd();
  return true;
}

}  // namespace

// One count line comes before each list. Each concentration kind ends with a blank line, and only
// Doses, not DoseRates, is followed by one. For a variable run, the result times line comes after
// the output times line.
std::string TerradResultText(const TerradRunRecord& Run, bool Variable) {
  std::ostringstream out;
  out << Run.DecayChains.size() << CRLF;
  for (std::size_t c = 0; c < Run.DecayChains.size(); ++c) {
    out << Run.DepositedNuclides[c] << CRLF << Run.DecayChains[c].size() << CRLF;
    for (const auto& member : Run.DecayChains[c]) out << member << CRLF;
  }
  timeLine(out, Run.OutputTimes);
  if (Variable) timeLine(out, Run.ResultTimes);
  out << Run.Organs.size() << CRLF;
  for (const auto& organ : Run.Organs) out << organ << CRLF;
  out << Run.NumLayers << CRLF;
  for (const auto& kind : Run.Concentrations) {
    for (const auto& chain : kind)
      for (const auto& layer : chain)
        for (const auto& members : layer) {
          // One row per chain, layer and time, holding one value per chain member.
          for (double v : members) out << resultValueField(v);
          out << CRLF;
        }
    out << CRLF;
  }
  for (const auto* doses : {&Run.Doses, &Run.DoseRates}) {
    for (const auto& chain : *doses)
      for (const auto& organs : chain) {
        for (double v : organs) out << resultValueField(v);
        out << CRLF;
      }
    if (doses == &Run.Doses) out << CRLF;
  }
  return out.str();
}

bool StoreTerradRunInternal(VeltaQuery& query, int RunID, const TerradRunRecord& Run) {
  return store(query, RunID, Run, false);
}

bool StoreVarTerradRunInternal(VeltaQuery& query, int RunID, const TerradRunRecord& Run) {
  return store(query, RunID, Run, true);
}

bool ReadTerradResultFile(const std::string& FileName, TerradStoredResults& Results) {
  return read(FileName, false, Results);
}

bool ReadVarTerradResultFile(const std::string& FileName, TerradStoredResults& Results) {
  return read(FileName, true, Results);
}

// The caption is the chain's first member, followed by the deposited nuclide in parentheses when
// the two differ. For example, first member "A" with deposited "B" gives "A (B)". A chain index
// past the end throws std::out_of_range from at().
std::string TerradChainCaption(const TerradStoredResults& Results, std::size_t Chain) {
  const auto& chain = Results.DecayChains.at(Chain);
  const std::string first = chain.empty() ? std::string() : chain[0];
  const auto& deposited = Results.DepositedNuclides.at(Chain);
  return first == deposited ? first : first + " (" + deposited + ")";
}

}  // namespace velta::db
