// The yearly discharge tabs and elapsed times of the variable-discharge assessments.
#include "assessment_inputs.h"

#include <algorithm>
#include <memory>

namespace velta::atmos {

// The copy keeps the source's stack count and each stack's tab count. A null source tab still gets
// an empty tab built on Nuclides, so the copy holds no null.
TYearsStacksDisch CopyYearsStacksDisch(const TYearsStacksDisch& From, const TStringArray& Nuclides) {
  TYearsStacksDisch copy(From.size());
  for (std::size_t s = 0; s < From.size(); ++s)
    for (const auto& tab : From[s]) {
      auto fresh = std::make_unique<TTabDataStorage>(Nuclides);
      if (tab) fresh->Assign(*tab);
      copy[s].push_back(std::move(fresh));
    }
  return copy;
}

// Example: recipeTimes {1, 5}, Years 3. Year 0 gives 1 and 5. Year 1 skips time 1 (1 < 2) and
// gives 4. Year 2 gives 3. So AmtToTimes = {{1,5},{0,4},{0,3}} and AmtNTimes = {1,3,4,5}.
void VariableTimes(const TIntArray& recipeTimes, int Years, TTwoDimInt64Array& AmtToTimes, TInt64Array& AmtNTimes) {
  // A negative Years gives an empty table. Every entry starts at 0, so skipped pairs stay 0.
  AmtToTimes.assign(std::max(0, Years), TInt64Array(recipeTimes.size(), 0));
  AmtNTimes.clear();
  for (int y = 0; y < Years; ++y)
    for (std::size_t j = 0; j < recipeTimes.size(); ++j) {
      if (recipeTimes[j] < y + 1) continue;
      const std::int64_t elapsed = recipeTimes[j] - y;
      AmtToTimes[y][j] = elapsed;
      // Sorted insertion keeps AmtNTimes ascending with no duplicates.
      const auto at = std::lower_bound(AmtNTimes.begin(), AmtNTimes.end(), elapsed);
      if (at == AmtNTimes.end() || *at != elapsed) AmtNTimes.insert(at, elapsed);
    }
}

// YearsDisch already holds its default of 1 when the body runs, so each stack starts with one tab.
TAtmosDoseInputs::TAtmosDoseInputs(int EndPoint) : EndPoint(EndPoint), recipeStacks(EndPoint) {
  SetVariableStackArraySize();
}

void TAtmosDoseInputs::SetVariableStackArraySize() {
  const TStringArray nuclides = recipeStacks.GetAllowableNuclides();
  // Clearing first drops tabs from an earlier call rather than appending to them.
  VariableStackDis.clear();
  VariableStackDis.resize(recipeStacks.Count());
  for (auto& stack : VariableStackDis)
    for (int y = 0; y < YearsDisch; ++y) stack.push_back(std::make_unique<TTabDataStorage>(nuclides));
}

TIntArray TAtmosDoseInputs::RunTimes() const {
  // For the variable types this is only current after SetVariableTimes; before it, it gives
  // whatever AmtNTimes last held.
  if (!IsVariable()) return recipeTimes;
  return TIntArray(AmtNTimes.begin(), AmtNTimes.end());
}

bool AcceptStackDischarges(TAtmosDoseInputs& Recipe, const TStacks& FormStacks, const TYearsStacksDisch& FormTabs) {
  // The stacks are copied before the tabs, so the tabs are built on the nuclides of the stacks
  // just taken.
  if (!FormStacks.DischargesValid(true)) return false;
  TStacks::Copy(FormStacks, Recipe.recipeStacks);
  Recipe.VariableStackDis = CopyYearsStacksDisch(FormTabs, Recipe.recipeStacks.GetAllowableNuclides());
  return true;
}

}  // namespace velta::atmos
