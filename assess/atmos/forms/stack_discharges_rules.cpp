// Decisions of the stack discharges form.
#include "stack_discharges_rules.h"

#include <algorithm>
#include <cmath>

#include "list_entry.h"
#include "number_format.h"
#include "shown_number.h"
#include "typed_number.h"

namespace velta::atmos {
namespace {

constexpr double MIN_RATE = 1.0e-30, MAX_RATE = 1.0e30;  // [Bq/y]

// A rate typed into the cell of a nuclide, or the refusal of a text that is not one.
TypedNumber readRate(const std::string& typed, const std::string& nuclide) {
  return ReadTypedNumber(typed, {"The discharge rate (Bq/y) of " + nuclide, MIN_RATE, MAX_RATE});
}

bool inRange(double rate) {
  return rate >= MIN_RATE && rate <= MAX_RATE;
}

// Scans the tabs from index from up to, but not including, to, stopping at the end of tabs and
// skipping null tabs; true as soon as any discharge's magnitude reaches NO_DISCHARGE.
bool holdsDischarge(const TYearStack& tabs, std::size_t from, std::size_t to) {
  for (std::size_t y = from; y < to && y < tabs.size(); ++y)
    if (tabs[y])
      for (const TDischarge& d : tabs[y]->propertyDischarges())
        if (std::fabs(d.Discharge) >= TTabDataStorage::NO_DISCHARGE) return true;
  return false;
}

}  // namespace

std::string RateText(double rate) {
  return format::formatPattern(rate, RATE_PATTERN);
}

// A refused text puts back the held rate in the rate format, or leaves the cell empty when no rate
// was held; e.g. "abc" with 2.5 held gives RateText(2.5) and readRate's refusal.
RateCellCheck CheckRateCell(const std::string& typed, HeldRate held, const std::string& Nuclide) {
  const auto rate = readRate(typed, Nuclide);
  const std::string heldText = held ? RateText(*held) : std::string();
  if (!rate.value) return {heldText, rate.refusal};
  // A number readRate accepts is checked against the bounds again here and refused with the range
  // message.
  if (!inRange(*rate.value)) return {heldText, RATE_RANGE_MESSAGE};
  return {RateText(*rate.value), {}};
}

double CommittedRate(const std::string& text, double stored) {
  // Gives the stored rate when the text yields no number.
  return ReadShownNumber(text, stored, RATE_PATTERN).value_or(stored);
}

// The three passes must run in this order: the list is first made the union of every tab's
// nuclides, then each tab is padded to that list, and only then can a nuclide with no discharge in
// any tab be found and removed.
void SettleYearlyDischarges(TStackDischarge& Stack, TYearStack& Tabs) {
  Stack.Clear();
  for (const auto& tab : Tabs)
    for (const TDischarge& d : tab->propertyDischarges()) Stack.AddDischarge(d.Nuclide, 1.0);
  for (auto& tab : Tabs)
    for (const TDischarge& d : Stack.All())
      if (!std::any_of(tab->propertyDischarges().begin(), tab->propertyDischarges().end(),
                       [&](const TDischarge& e) { return e.Nuclide == d.Nuclide; }))
        tab->AddDischarge(d.Nuclide, 0.0);
  // The list is copied because Remove in the loop changes the stack's own list.
  const TDischarges listed = Stack.All();
  for (const TDischarge& d : listed) {
    const bool discharged =
        std::any_of(Tabs.begin(), Tabs.end(), [&](const auto& tab) { return tab->IsDischarged(d.Nuclide); });
    if (discharged) continue;
    Stack.Remove(d.Nuclide);
    for (auto& tab : Tabs) tab->removeDischarge(d.Nuclide);
  }
}

// A negative Years counts as 0, and surplus tabs go from the front: 5 tabs resized to 3 erase the
// first 2, and old tab 3 becomes tab 1.
void ResizeYearTabs(TYearStack& Tabs, int Years, const TStringArray& Nuclides) {
  const auto years = static_cast<std::size_t>(std::max(0, Years));
  if (Tabs.size() > years)
    Tabs.erase(Tabs.begin(), Tabs.begin() + static_cast<std::ptrdiff_t>(Tabs.size() - years));
  while (Tabs.size() < years) Tabs.push_back(std::make_unique<TTabDataStorage>(Nuclides));
}

std::string ReconcileDischargeHist(TYearsStacksDisch& Held, const TYearsStacksDisch& Value, bool Initial,
                                   const TStringArray& ShownStacks, const TStacks& Stacks,
                                   const TStringArray& Nuclides) {
  const std::size_t s = Value.size(), S = Held.size();
  // The year counts come from the first stack, and are 0 when there are no stacks.
  const int y = Value.empty() ? 0 : static_cast<int>(Value[0].size());
  const int Y = Held.empty() ? 0 : static_cast<int>(Held[0].size());
  if (s == S && y == Y) {
    Held = CopyYearsStacksDisch(Value, Nuclides);
    return {};
  }
  // With Initial, extra stacks get no tabs here, so Held stays shorter than Value.
  if (s > S && !Initial) {
    while (Held.size() < s) {
      TYearStack empty;
      ResizeYearTabs(empty, Y, Nuclides);
      Held.push_back(std::move(empty));
    }
  } else if (s < S) {
    TYearsStacksDisch kept;
    // Stacks are kept in tab order while their caption names a stack that still exists; the places
    // left are filled with empty tabs of the old year count Y.
    for (std::size_t k = 0; k < S && kept.size() < s; ++k)
      if (k < ShownStacks.size() && Stacks.LocationExists(ShownStacks[k])) kept.push_back(std::move(Held[k]));
    while (kept.size() < s) {
      TYearStack empty;
      ResizeYearTabs(empty, Y, Nuclides);
      kept.push_back(std::move(empty));
    }
    Held = std::move(kept);
  }
  if (y == Y) return {};
  // Fewer years drop the first ones: say so when they held discharges.
  bool lost = false;
  for (const TYearStack& tabs : Held)
    if (static_cast<int>(tabs.size()) > y) lost = lost || holdsDischarge(tabs, 0, tabs.size() - y);
  for (TYearStack& tabs : Held) ResizeYearTabs(tabs, y, Nuclides);
  if (!lost) return {};
  // For example Y = 5 and y = 3 give dropped = 2, so the message says "the first 2 years" and
  // "year 3 becomes year 1".
  const int dropped = Y - y;
  return "The years of discharge have been reduced from " + std::to_string(Y) + " to " + std::to_string(y) +
         ": the discharges of the first " +
         (dropped == 1 ? std::string("year") : std::to_string(dropped) + " years") +
         " are dropped and year " + std::to_string(dropped + 1) + " becomes year 1.";
}

}  // namespace velta::atmos
