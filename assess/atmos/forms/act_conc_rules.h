// Decisions of the supporting-models form, without widgets: the years of discharge the chosen runs
// allow, the release height kept when the plume run changes, and the width of a run grid's column.
#pragma once

#include <string>
#include <vector>

#include "velta_types.h"

namespace velta::atmos {

// What an empty years cell counts as: no limit from that model type.
inline constexpr int NO_YEARS_LIMIT = 999;

// The smallest years of discharge among the chosen non-plume runs' years cells; an empty cell (no run
// chosen) or a cell without a whole number counts as NO_YEARS_LIMIT.
int DischargeYearsLimit(const std::vector<std::string>& YearsCells);
// The years box for a limit: 1 when nothing limits the years, otherwise the limit itself.
int DischargeYearsShown(int Limit);

// The position of Keep among the plume run's release heights [m]; -1 when it is not there.
int ReleaseHeightIndex(const TIntArray& Heights, int Keep);

// A run grid's column grows to 8 pixels per character plus 10 when a cell is longer than it.
int RunColumnWidth(int CurrentWidth, const std::string& CellText);

}  // namespace velta::atmos
