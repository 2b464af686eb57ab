// Results tables of marine compartment runs.
#include "pelago_results_builder.h"

#include <utility>

namespace velta::viewers {

SelectorFill PelagoResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  SelectorContents media{true, " Select marine material ", {}};
  media.ok = data.ReadPelagoMedia(AmtID, media.items);
  fill[Selector::First] = media;
  SelectorContents compartments{true, " Select compartment ", {}};
  compartments.ok = data.ReadPelagoOutputCompartments(AmtID, compartments.items);
  if (!compartments.items.empty()) compartments.items.push_back("All");
  fill[Selector::Second] = compartments;
  SelectorContents release{true, " Select release type ", {}};
  if (variable_) {
    int flag = 0;
    data.GetPelagoEvxTypeFlag(AmtID, flag);
    release.items = {flag == 1 ? "Variable release - Individual" : "Variable release - Collective"};
  } else {
    bool continuous = true;
    release.ok = data.GetPelagoReleaseType(AmtID, continuous);
    release.items = {continuous ? "Continuous release" : "1 year release"};
  }
  fill[Selector::Third] = release;
  return fill;
}

TableRead PelagoResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  TableRead r;
  if (s.first.empty() || s.second.empty()) return r;
  TIntArray times;
  TTwoDimDoubleArray values;  // [time][column]
  r.ok = variable_ ? data.ReadVarPelagoForViewer(AmtID, s.first, s.second, times, r.rowHeadings, values)
                   : data.ReadPelagoForViewer(AmtID, s.first, s.second, times, r.rowHeadings, values);
  if (!r.ok) return r;
  // Columns are the output times, rows the chain members (grouped by compartment for "All").
  r.columnHeadings = TimeHeadings(times);
  r.data = std::move(values);
  r.variant = s.second == "All" ? 2 : 1;
  return r;
}

std::vector<ResultsSelection> PelagoResultsBuilder::saveAllSelections(const SelectorItems& items,
                                                                      const ResultsSelection& current) const {
  std::vector<ResultsSelection> selections;
  const auto& compartments = itemsOf(items, Selector::Second);
  if (compartments.empty()) return selections;
  for (const auto& medium : itemsOf(items, Selector::First)) {
    ResultsSelection s = current;
    s.first = medium;
    s.second = compartments.back();
    selections.push_back(s);
  }
  return selections;
}

}  // namespace velta::viewers
