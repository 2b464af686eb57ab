// Results tables of food-chain runs.
#include "agrimo_results_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace velta::viewers {
namespace {

// Both strings are copied and lowered byte by byte with std::tolower under the current C locale,
// so the test ignores case. An empty part always matches, because find of an empty string returns
// 0.
bool containsIgnoringCase(std::string text, std::string part) {
  auto lower = [](std::string& s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  lower(text);
  lower(part);
  return text.find(part) != std::string::npos;
}

}  // namespace

// Each day count is divided by 365 and rounded half away from zero, keeping order and length. For
// example, 547.5 days gives 1.5, which becomes 2, and 182 days gives about 0.499, which becomes 0.
TIntArray DaysToYears(const TDoubleArray& Days) {
  TIntArray years;
  for (double d : Days) years.push_back(static_cast<std::int32_t>(std::lround(d / 365.0)));
  return years;
}

SelectorFill AgrimoResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  SelectorContents foods{true, " Select food ", {}};
  foods.ok = data.ReadAgrimoFoods(AmtID, foods.items);
  fill[Selector::First] = foods;
  return fill;
}

TableRead AgrimoResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  TableRead r;
  // With no food chosen the read is returned unfilled and nothing is read.
  if (s.first.empty()) return r;
  TIntArray times;
  TTwoDimDoubleArray values;  // [time][row]
  // Type 33 reads its output times in days and turns them into years; the other types read years
  // directly.
  if (type_ == 33) {
    TDoubleArray days;
    r.ok = data.ReadVarAgrimoForViewer(AmtID, s.first, r.rowHeadings, days, values, r.value);
    times = DaysToYears(days);
  } else {
    r.ok = data.ReadAgrimoForViewer(AmtID, s.first, r.rowHeadings, times, values, r.value);
  }
  if (!r.ok) return r;
  r.columnHeadings = TimeHeadings(times);
  r.data = values;
  // Variant 2 is chosen only for type 23 and a food whose name contains "Contaminated Water" in
  // any case.
  r.variant = type_ == 23 && containsIgnoringCase(s.first, "Contaminated Water") ? 2 : 1;
  return r;
}

std::vector<ResultsSelection> AgrimoResultsBuilder::saveAllSelections(const SelectorItems& items,
                                                                      const ResultsSelection& current) const {
  std::vector<ResultsSelection> selections;
  // There is one selection per food in the list's order, with every other field copied from the
  // current selection.
  for (const auto& food : itemsOf(items, Selector::First)) {
    ResultsSelection s = current;
    s.first = food;
    selections.push_back(s);
  }
  return selections;
}

}  // namespace velta::viewers
