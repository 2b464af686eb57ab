// Results tables of atmospheric individual and collective dose assessments.
#include "atmos_results_builder.h"

#include "atmos_collect_results.h"

namespace velta::viewers {

SelectorFill AtmosIndiResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  SelectorContents ages;
  ages.ok = data.GetRunAges(AmtID, ages.items);
  fill[Selector::Age] = ages;
  SelectorContents stacks;
  stacks.ok = data.GetStackNames(AmtID, stacks.items);
  // The sum item is added only when the stack names were read.
  if (stacks.ok) stacks.items.push_back(SUM_OF_STACKS);
  fill[Selector::Stack] = stacks;
  SelectorContents times;
  TIntArray values;
  times.ok = data.GetRunOutputTimes(AmtID, values);
  for (int t : values) times.items.push_back(OutputTimeItem(t));
  fill[Selector::Time] = times;
  SelectorContents receptors;
  receptors.ok = data.GetReceptorNames(AmtID, receptors.items);
  fill[Selector::Receptor] = receptors;
  return fill;
}

TableRead AtmosIndiResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  TableRead r;
  // OutputTimeOfItem gives a negative value for text that is not an output time item, and the read
  // then stops.
  const int time = OutputTimeOfItem(s.time);
  // A withdrawn selector means there is nothing to read.
  if (time < 0 || s.age.empty() || s.stack.empty() || s.receptor.empty()) return r;
  r.ok = data.ReadAtmosIndiDoseForViewer(AmtID, variable_, s.stack, s.receptor, s.age, time, r.data,
                                         r.columnHeadings, r.rowHeadings);
  return r;
}

std::vector<ResultsSelection> AtmosIndiResultsBuilder::saveAllSelections(
    const SelectorItems& items, const ResultsSelection& current) const {
  std::vector<ResultsSelection> selections;
  // Save All writes every combination, with age outermost and receptor innermost. For example, 2
  // ages, 3 stack items (the sum included), 4 times and 5 receptors give 120 selections. Any empty
  // list gives none.
  for (const auto& age : itemsOf(items, Selector::Age))
    for (const auto& stack : itemsOf(items, Selector::Stack))
      for (const auto& time : itemsOf(items, Selector::Time))
        for (const auto& receptor : itemsOf(items, Selector::Receptor)) {
          ResultsSelection s = current;
          s.age = age;
          s.stack = stack;
          s.time = time;
          s.receptor = receptor;
          selections.push_back(s);
        }
  return selections;
}

SelectorFill AtmosCollResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorContents first;
  first.caption = " First pass or global ";
  first.items = {FIRST_PASS_ONLY, GLOBAL_CIRCULATION_ONLY};
  // The second selector starts empty; refillBeforeRead fills it once the breakdown is known.
  return {{Selector::Time, OutputTimeSelector(data, AmtID)}, {Selector::First, first}, {Selector::Second, {}}};
}

SelectorFill AtmosCollResultsBuilder::refillBeforeRead(ViewerData& data, int, const ResultsSelection& s,
                                                       const SelectorItems& items,
                                                       TAtmosCollectResults* AtmosCollect) const {
  if (AtmosCollect == nullptr) return {};
  const bool global = s.first == GLOBAL_CIRCULATION_ONLY;
  // The list is kept only when the breakdown last set up matches the first selector's choice and
  // the second list already has items. Otherwise SetupGlobal or SetupFirst rebuilds it and
  // switches Selected to match.
  const bool shown = global == (AtmosCollect->Selected == TAtmosCollectPathTypes::Global);
  if (shown && !itemsOf(items, Selector::Second).empty()) return {};
  return {{Selector::Second, global ? AtmosCollect->SetupGlobal(data) : AtmosCollect->SetupFirst(data)}};
}

TableRead AtmosCollResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  TableRead r;
  const int time = OutputTimeOfItem(s.time);
  if (time < 0 || s.second.empty()) return r;
  if (s.first == GLOBAL_CIRCULATION_ONLY) {
    r.ok = data.ReadGlobalCirculationForViewer(AmtID, s.second, time, r.data, r.columnHeadings, r.rowHeadings);
  } else if (s.first == FIRST_PASS_ONLY) {
    // A band that is neither a distance nor "Total" (a region left from the other breakdown) reads nothing.
    const double band = BandDistanceOfItem(s.second);
    // "Total" passes through with a band of -1. Any other item that BandDistanceOfItem cannot read
    // as a distance stops the read.
    if (band < 0 && s.second != TOTAL_BAND) return r;
    r.ok = data.ReadAtmosCollDoseForViewer(AmtID, band, time, r.data, r.columnHeadings, r.rowHeadings);
  }
  return r;
}

std::vector<ResultsSelection> AtmosCollResultsBuilder::saveAllSelections(ViewerData& data, int AmtID,
                                                                         const SelectorItems& items,
                                                                         const ResultsSelection& current) const {
  std::string grid;
  data.GetRunPopulationGridName(AmtID, grid);
  // A fresh collective selection is built, so nothing is remembered yet and each Setup call
  // chooses its first item. Each Setup call also sets Selected and, for bands, Distances, which
  // SetPopulation in add relies on to build each caption.
  TAtmosCollectResults collect(AmtID, grid, current.first);
  std::vector<ResultsSelection> selections;
  const auto add = [&](const std::string& first, const std::string& second, const std::string& time) {
    ResultsSelection s = current;
    s.first = first;
    s.second = second;
    s.time = time;
    collect.SetPopulation(second);
    s.region = collect.GetPopulation();
    selections.push_back(s);
  };
  for (const auto& first : itemsOf(items, Selector::First)) {
    if (first == GLOBAL_CIRCULATION_ONLY) {
      const SelectorContents regions = collect.SetupGlobal(data);
      for (const auto& region : regions.items)
        for (const auto& time : itemsOf(items, Selector::Time)) add(first, region, time);
    } else if (first == FIRST_PASS_ONLY) {
      const SelectorContents bands = collect.SetupFirst(data);
      // The first pass runs bands inside output times, while global circulation above runs times
      // inside regions, so the saved order differs between the two.
      for (const auto& time : itemsOf(items, Selector::Time))
        for (const auto& band : bands.items) add(first, band, time);
    }
  }
  return selections;
}

SaveAllFailure AtmosCollResultsBuilder::saveAllFailure(const ResultsSelection& failed) const {
  // A failure under global circulation gives the default failure; only first-pass failures give
  // this message.
  if (failed.first != FIRST_PASS_ONLY) return {};
  return {"Error in processing Results", false};
}

}  // namespace velta::viewers
