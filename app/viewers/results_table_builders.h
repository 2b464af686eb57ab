// One table builder per run type of the results viewer, registered in one place: what its selectors
// hold, how its table is read for a selection, and which selections "Save All" writes. A run type
// without a builder shows that its results are not available in this version.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "results_table.h"
#include "results_titles.h"
#include "viewer_data.h"

namespace velta::viewers {

enum class Selector { Age, Population, Stack, Receptor, Time, RiverSection, First, Second, Third };
inline constexpr int SELECTOR_COUNT = 9;

// The contents of one selector; a selector whose reader failed is withdrawn.
struct SelectorContents {
  SelectorContents() = default;
  SelectorContents(bool Ok, std::string Caption, TStringArray Items, std::string Chosen = {})
      : ok(Ok), caption(std::move(Caption)), items(std::move(Items)), chosen(std::move(Chosen)) {}
  bool ok = true;
  std::string caption;  // empty: keep the group's own caption
  TStringArray items;
  // The item chosen after filling: empty chooses the first item; a text the list does not hold leaves
  // the list without a choice (a remembered distance band the grid no longer has).
  std::string chosen;
};
using SelectorFill = std::map<Selector, SelectorContents>;

// The items of every selector as the viewer holds them.
using SelectorItems = std::array<TStringArray, SELECTOR_COUNT>;
inline const TStringArray& itemsOf(const SelectorItems& items, Selector s) {
  return items[static_cast<int>(s)];
}

// What a reader gave for one selection.
struct TableRead {
  bool ok = false;
  TStringArray columnHeadings, rowHeadings;
  TTwoDimDoubleArray data;  // [column][row]; -1 a cell without value
  double value = 0;         // deposition or discharge that the title quotes
  int variant = 1;          // title variant
  bool noPathways = false;  // the chosen section has no pathway for the age group
};

class TAtmosCollectResults;

// What "Save All" says of a selection whose read failed, before "Error in saving.".
struct SaveAllFailure {
  std::string text;      // empty: nothing
  bool warning = false;  // a warning box; otherwise a plain message box
};

class ResultsTableBuilder {
 public:
  virtual ~ResultsTableBuilder() = default;
  // The selectors of the type (those of ResultsSelectorsFor) with their captions and items.
  virtual SelectorFill fillSelectors(ViewerData& data, int AmtID) const = 0;
  virtual TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const = 0;
  // The table behind the pie chart: by default the table itself; a type whose chart reads differently
  // (or has no chart) gives its own.
  virtual TableRead readChart(ViewerData& data, int AmtID, const ResultsSelection& selection) const {
    return read(data, AmtID, selection);
  }
  // Selectors whose contents follow another selector's choice (a result kind that switches the third
  // list between organs and nuclides, a first-pass or global choice that switches bands and regions):
  // the contents to put in place before each read. Lists given here are refilled and the item each
  // names chosen; an empty answer changes nothing. AtmosCollect is the viewer's selection of a
  // collective atmospheric assessment, which keeps the chosen band and region (nullptr for other types).
  virtual SelectorFill refillBeforeRead(ViewerData&, int, const ResultsSelection&, const SelectorItems&,
                                        TAtmosCollectResults* /*AtmosCollect*/) const {
    return {};
  }
  // The selections "Save All" writes, in order.
  virtual std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                          const ResultsSelection& current) const = 0;
  // The same for a type whose selections depend on more than the lists shown (a list that follows
  // another selector's choice): by default the lists shown.
  virtual std::vector<ResultsSelection> saveAllSelections(ViewerData&, int, const SelectorItems& items,
                                                          const ResultsSelection& current) const {
    return saveAllSelections(items, current);
  }
  // The message shown when "Save All" stops at a selection whose read failed, before "Error in
  // saving."; none by default.
  virtual SaveAllFailure saveAllFailure(const ResultsSelection&) const { return {}; }
};

// The builder of a run type, or nullptr when this version has none.
const ResultsTableBuilder* resultsTableBuilder(int RunType);
// Puts a builder in place for a run type (nullptr removes it); gives the one it replaced. The built-in
// builders are registered in resultsTableBuilder's table; tests put stand-ins in place.
std::shared_ptr<const ResultsTableBuilder> registerResultsTableBuilder(
    int RunType, std::shared_ptr<const ResultsTableBuilder> builder);
// The message shown for a run type without a builder.
std::string ResultsNotAvailableText();

// The table of one selection, or no table (ok False) when the read failed.
// The read's headings and values are moved into the table.
struct BuiltTable {
  bool ok = false;
  ResultsTable table;
  TableRead read;
};
BuiltTable BuildResultsTable(const ResultsTableBuilder& builder, ViewerData& data, int AmtID, int RunType,
                             const ResultsSelection& selection);

// "Save All": every table followed by an empty line; ok False at the first failing read.
struct SaveAllResult {
  bool ok = false;
  TStringArray lines;
  ResultsSelection last;   // the selection the selectors are left at
  SaveAllFailure failure;  // the builder's message for the failed read, if any
};
SaveAllResult SaveAllTables(const ResultsTableBuilder& builder, ViewerData& data, int AmtID, int RunType,
                            const SelectorItems& items, const ResultsSelection& current);

// The output-time selector of a dose assessment: its output times as "1 year", "10 years" ….
SelectorContents OutputTimeSelector(ViewerData& data, int AmtID);

// "1 year" for 1, otherwise the number and " years"; the number before the first blank read back.
std::string OutputTimeItem(int Years);
int OutputTimeOfItem(const std::string& Item);

}  // namespace velta::viewers
