// Results tables of atmospheric individual dose assessments.
#include "atmos_results_builder.h"

namespace velta::viewers {

SelectorFill AtmosIndiResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  SelectorContents ages;
  ages.ok = data.GetRunAges(AmtID, ages.items);
  fill[Selector::Age] = ages;
  SelectorContents stacks;
  stacks.ok = data.GetStackNames(AmtID, stacks.items);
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

}  // namespace velta::viewers
