// The registry of results table builders and what every builder shares: one table, "Save All".
#include "results_table_builders.h"

#include <memory>

#include "number_format.h"
#include "agrimo_results_builder.h"
#include "atmos_results_builder.h"
#include "marine_dose_results_builder.h"
#include "deposition_builders.h"
#include "pelago_results_builder.h"
#include "plume_results_builder.h"
#include "river_results_builder.h"

namespace velta::viewers {

namespace {

std::map<int, std::shared_ptr<const ResultsTableBuilder>>& builders() {
  // Every run type whose readers exist has its builder here.
  static std::map<int, std::shared_ptr<const ResultsTableBuilder>> table = [] {
    std::map<int, std::shared_ptr<const ResultsTableBuilder>> m;
    m[1] = std::make_shared<PelagoResultsBuilder>(false);
    m[2] = std::make_shared<PlumeResultsBuilder>();
    for (int type : {3, 23, 33}) m[type] = std::make_shared<AgrimoResultsBuilder>(type);
    m[4] = std::make_shared<AerolResultsBuilder>(false);
    m[34] = std::make_shared<AerolResultsBuilder>(true);
    for (int type : {5, 7}) m[type] = std::make_shared<TerradResultsBuilder>(false);
    m[35] = std::make_shared<TerradResultsBuilder>(true);
    m[11] = std::make_shared<AtmosIndiResultsBuilder>(false);
    m[41] = std::make_shared<AtmosIndiResultsBuilder>(true);
    for (int type : {12, 42}) m[type] = std::make_shared<AtmosCollResultsBuilder>();
    m[31] = std::make_shared<PelagoResultsBuilder>(true);
    m[9] = std::make_shared<MarineIndiResultsBuilder>();
    m[39] = std::make_shared<MarineIndiResultsBuilder>();
    m[10] = std::make_shared<MarineCollResultsBuilder>();
    m[40] = std::make_shared<MarineCollResultsBuilder>();
    m[6] = std::make_shared<RiverScreeningResultsBuilder>();
    m[14] = std::make_shared<RiverDynamicResultsBuilder>();
    m[19] = std::make_shared<RiverIndiResultsBuilder>();
    m[21] = std::make_shared<RiverCollResultsBuilder>();
    return m;
  }();
  return table;
}

}  // namespace

const ResultsTableBuilder* resultsTableBuilder(int RunType) {
  const auto found = builders().find(RunType);
  return found == builders().end() ? nullptr : found->second.get();
}

std::shared_ptr<const ResultsTableBuilder> registerResultsTableBuilder(
    int RunType, std::shared_ptr<const ResultsTableBuilder> builder) {
  auto previous = builders()[RunType];
  if (builder) {
    builders()[RunType] = std::move(builder);
  } else {
    builders().erase(RunType);
  }
  return previous;
}

std::string ResultsNotAvailableText() {
  return "The results of this run type are not available in this version.";
}

BuiltTable BuildResultsTable(const ResultsTableBuilder& builder, ViewerData& data, int AmtID, int RunType,
                             const ResultsSelection& selection) {
  BuiltTable built;
  built.read = builder.read(data, AmtID, selection);
  if (!built.read.ok) return built;
  // The headings and values move to the table: the read keeps its facts, not a second copy of them.
  built.table =
      FillResultsTable(RunType, built.read.variant, selection, std::move(built.read.columnHeadings),
                       std::move(built.read.rowHeadings), std::move(built.read.data), built.read.value);
  built.ok = true;
  return built;
}

SaveAllResult SaveAllTables(const ResultsTableBuilder& builder, ViewerData& data, int AmtID, int RunType,
                            const SelectorItems& items, const ResultsSelection& current) {
  SaveAllResult result;
  result.last = current;
  for (const auto& selection : builder.saveAllSelections(data, AmtID, items, current)) {
    result.last = selection;
    const BuiltTable built = BuildResultsTable(builder, data, AmtID, RunType, selection);
    if (!built.ok) {
      result.failure = builder.saveAllFailure(selection);
      return result;
    }
    for (auto& line : built.table.csvLines()) result.lines.push_back(std::move(line));
    result.lines.emplace_back();
  }
  result.ok = !result.lines.empty();
  return result;
}

SelectorContents OutputTimeSelector(ViewerData& data, int AmtID) {
  SelectorContents times;
  TIntArray values;
  times.ok = data.GetRunOutputTimes(AmtID, values);
  for (int t : values) times.items.push_back(OutputTimeItem(t));
  return times;
}

std::string OutputTimeItem(int Years) {
  return Years == 1 ? "1 year" : std::to_string(Years) + " years";
}

int OutputTimeOfItem(const std::string& Item) {
  const auto value = format::parseInteger(Item.substr(0, Item.find(' ')));
  return value ? static_cast<int>(*value) : -1;
}

}  // namespace velta::viewers
