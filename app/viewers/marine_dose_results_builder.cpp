// Results tables of marine dose assessments.
#include "marine_dose_results_builder.h"

namespace velta::viewers {

SelectorFill MarineIndiResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  SelectorContents ages;
  ages.ok = data.GetRunAges(AmtID, ages.items);
  fill[Selector::Age] = ages;
  fill[Selector::Time] = OutputTimeSelector(data, AmtID);
  return fill;
}

TableRead MarineIndiResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  TableRead r;
  const int time = OutputTimeOfItem(s.time);
  if (time < 0 || s.age.empty()) return r;
  r.ok = data.ReadMarineIndividDoseForViewer(AmtID, time, s.age, r.columnHeadings, r.rowHeadings, r.data);
  return r;
}

std::vector<ResultsSelection> MarineIndiResultsBuilder::saveAllSelections(const SelectorItems& items,
                                                                          const ResultsSelection& current) const {
  std::vector<ResultsSelection> selections;
  for (const auto& age : itemsOf(items, Selector::Age))
    for (const auto& time : itemsOf(items, Selector::Time)) {
      ResultsSelection s = current;
      s.age = age;
      s.time = time;
      selections.push_back(s);
    }
  return selections;
}

SelectorFill MarineCollResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  SelectorContents populations;
  populations.ok = data.GetRunCountries(AmtID, populations.items);
  fill[Selector::Population] = populations;
  fill[Selector::Time] = OutputTimeSelector(data, AmtID);
  return fill;
}

TableRead MarineCollResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  TableRead r;
  const int time = OutputTimeOfItem(s.time);
  if (time < 0 || s.population.empty()) return r;
  if (pending_.left == 0) {
    r.ok = data.ReadMarineCollectDoseForViewer(AmtID, time, s.population, r.columnHeadings, r.rowHeadings, r.data);
    return r;
  }
  // A table of "Save All": every block comes from the one read made for the first of them.
  --pending_.left;
  if (!pending_.loaded || pending_.amtId != AmtID) {
    pending_.loaded = true;
    pending_.amtId = AmtID;
    TStringArray pathways;
    TFourDimDynArray values;
    TThreeDimStringArray captions;
    if (!data.ReadMarineCollectDoseByPathway(AmtID, pending_.groups, pending_.times, pathways, values, captions)) {
      pending_.left = 0;
      return r;
    }
    for (std::size_t g = 0; g < pending_.groups.size() && g < values.size(); ++g)
      for (std::size_t k = 0; k < pending_.times.size() && k < values[g].size(); ++k) {
        TableRead block;
        block.ok = true;
        block.columnHeadings = pathways;
        block.rowHeadings = captions[g][k];
        block.data = values[g][k];
        pending_.blocks[{pending_.groups[g], pending_.times[k]}] = std::move(block);
      }
  }
  const auto found = pending_.blocks.find({s.population, time});
  if (found == pending_.blocks.end()) {
    pending_.left = 0;
    return r;
  }
  r = found->second;
  if (pending_.left == 0) pending_.blocks.clear();
  return r;
}

std::vector<ResultsSelection> MarineCollResultsBuilder::saveAllSelections(const SelectorItems& items,
                                                                          const ResultsSelection& current) const {
  std::vector<ResultsSelection> selections;
  pending_ = Pending{};
  for (const auto& population : itemsOf(items, Selector::Population)) pending_.groups.push_back(population);
  for (const auto& time : itemsOf(items, Selector::Time)) pending_.times.push_back(OutputTimeOfItem(time));
  for (const auto& population : pending_.groups)
    for (const auto& time : itemsOf(items, Selector::Time)) {
      ResultsSelection s = current;
      s.population = population;
      s.time = time;
      selections.push_back(s);
    }
  pending_.left = selections.size();
  return selections;
}

}  // namespace velta::viewers
