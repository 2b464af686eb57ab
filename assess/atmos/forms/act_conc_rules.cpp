// Decisions of the supporting-models form.
#include "act_conc_rules.h"

#include <algorithm>

#include "number_format.h"

namespace velta::atmos {

int DischargeYearsLimit(const std::vector<std::string>& YearsCells) {
  int limit = NO_YEARS_LIMIT;
  for (const auto& cell : YearsCells) {
    const auto years = format::parseInteger(cell);
    // Cells below 1, or not below the current limit, change nothing; for example, the cells "",
    // "5" and "3" give 3.
    if (years && *years >= 1 && *years < limit) limit = static_cast<int>(*years);
  }
  return limit;
}

int DischargeYearsShown(int Limit) {
  // Returns 1 for a limit of 999 or more, otherwise the limit itself.
  return Limit >= NO_YEARS_LIMIT ? 1 : Limit;
}

int ReleaseHeightIndex(const TIntArray& Heights, int Keep) {
  const auto at = std::find(Heights.begin(), Heights.end(), Keep);
  return at == Heights.end() ? -1 : static_cast<int>(at - Heights.begin());
}

int RunColumnWidth(int CurrentWidth, const std::string& CellText) {
  // For example, a 20-character cell wants 170 pixels, so a column 200 wide stays 200 wide.
  const int wanted = 8 * static_cast<int>(CellText.size()) + 10;
  return std::max(CurrentWidth, wanted);
}

}  // namespace velta::atmos
