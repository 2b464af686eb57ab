// Results tables of river runs and river dose assessments.
#include "river_results_builder.h"

#include <algorithm>

#include "number_format.h"

namespace velta::viewers {

namespace {

// The section captions, then "All" when there is more than one.
SelectorContents sectionSelector(ViewerData& data, int AmtID) {
  SelectorContents sections;
  sections.ok = data.ReadRiverEvalorSections(AmtID, sections.items);
  if (sections.items.size() > 1) sections.items.push_back("All");
  return sections;
}

}  // namespace

int RiverSectionOfItem(const std::string& Item) {
  if (Item == "All" || Item.size() < 2) return -1;
  std::string tail = Item.substr(Item.size() - 2);
  if (tail.front() == ' ') tail.erase(0, 1);
  const auto value = format::parseInteger(tail);
  return value ? static_cast<int>(*value) : -1;
}

// ---- Screening model ----

SelectorFill RiverScreeningResultsBuilder::fillSelectors(ViewerData&, int) const {
  return {};
}

TableRead RiverScreeningResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection&) const {
  TableRead r;
  // Columns are the media, rows the nuclides with their discharge rates.
  r.ok = data.ReadRiverScreeningForViewer(AmtID, r.rowHeadings, r.data, r.columnHeadings);
  return r;
}

std::vector<ResultsSelection> RiverScreeningResultsBuilder::saveAllSelections(const SelectorItems&,
                                                                              const ResultsSelection& current) const {
  return {current};
}

// ---- Dynamic model ----

SelectorFill RiverDynamicResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  fill[Selector::First] = {true, " Select concentration type ",
                           {"Filtered water", "Suspended sediment", "Bed sediment", "Fish", "Treated water"}};
  SelectorContents nuclides{true, " Select radionuclide ", data.GetDischargedNuclides(AmtID)};
  nuclides.items.push_back("All");
  fill[Selector::Second] = nuclides;
  return fill;
}

TableRead RiverDynamicResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  TableRead r;
  if (s.first.empty() || s.second.empty()) return r;
  TIntArray times;
  if (!data.GetRunOutputTimes(AmtID, times)) return r;
  // Columns are the output times, rows the sections (each with its nuclides for "All").
  r.ok = data.ReadRiverDynamicForViewer(AmtID, s.first, s.second, r.data, r.rowHeadings, r.value);
  r.columnHeadings = TimeHeadings(times);
  r.variant = s.second == "All" ? 2 : 1;
  return r;
}

std::vector<ResultsSelection> RiverDynamicResultsBuilder::saveAllSelections(const SelectorItems& items,
                                                                            const ResultsSelection& current) const {
  std::vector<ResultsSelection> selections;
  const auto& nuclides = itemsOf(items, Selector::Second);
  if (nuclides.empty()) return selections;
  for (const auto& medium : itemsOf(items, Selector::First)) {
    ResultsSelection s = current;
    s.first = medium;
    s.second = nuclides.back();
    selections.push_back(s);
  }
  return selections;
}

// ---- Individual dose assessment ----

SelectorFill RiverIndiResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  SelectorContents ages;
  ages.ok = data.GetRunAges(AmtID, ages.items);
  fill[Selector::Age] = ages;
  fill[Selector::Time] = OutputTimeSelector(data, AmtID);
  fill[Selector::RiverSection] = sectionSelector(data, AmtID);
  return fill;
}

TableRead RiverIndiResultsBuilder::readDoses(ViewerData& data, int AmtID, const ResultsSelection& s,
                                             bool LongCaptions) const {
  TableRead r;
  if (s.age.empty()) return r;
  // The time index is the chosen time's place in the run's output times; a run on the screening model
  // has none (-1).
  TIntArray times;
  data.GetRunOutputTimes(AmtID, times);
  const auto at = std::find(times.begin(), times.end(), OutputTimeOfItem(s.time));
  const int timeIndex = at == times.end() ? -1 : static_cast<int>(at - times.begin());
  // The reader's rows are the pathways: they are the table's columns, its nuclides the table's rows.
  r.ok = data.ReadRiverEvalorForViewer(AmtID, LongCaptions, r.noPathways, r.data, r.columnHeadings,
                                       r.rowHeadings, RiverSectionOfItem(s.riverSection), timeIndex, s.age);
  return r;
}

TableRead RiverIndiResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  return readDoses(data, AmtID, s, true);
}

TableRead RiverIndiResultsBuilder::readChart(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  if (RiverSectionOfItem(s.riverSection) < 0) return {};
  return readDoses(data, AmtID, s, false);
}

std::vector<ResultsSelection> RiverIndiResultsBuilder::saveAllSelections(const SelectorItems& items,
                                                                         const ResultsSelection& current) const {
  std::vector<ResultsSelection> selections;
  const auto& times = itemsOf(items, Selector::Time);
  for (const auto& age : itemsOf(items, Selector::Age)) {
    ResultsSelection s = current;
    s.age = age;
    if (times.empty()) {
      // A run on the screening model: one table of section 1.
      s.riverSection = "River section 1";
      selections.push_back(s);
      continue;
    }
    // Every section at once for each output time.
    s.riverSection = "All";
    for (const auto& time : times) {
      s.time = time;
      selections.push_back(s);
    }
  }
  return selections;
}

// ---- Collective dose assessment ----

SelectorFill RiverCollResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  fill[Selector::Time] = OutputTimeSelector(data, AmtID);
  fill[Selector::RiverSection] = sectionSelector(data, AmtID);
  return fill;
}

}  // namespace velta::viewers
