// Decisions of the stack discharges form, without widgets: what a typed discharge rate becomes, how the
// yearly tabs of a variable assessment are settled on OK, and how the form's yearly tabs follow a change
// of the stacks or of the years of discharge.
#pragma once

#include <optional>
#include <string>

#include "assessment_inputs.h"

namespace velta::atmos {

inline constexpr const char* RATE_PATTERN = "0.00E+00";
inline constexpr const char* RATE_RANGE_MESSAGE = "The discharge rate must be between 1.0E-30 and 1.0E+30";

std::string RateText(double rate);  // [Bq/y] in the rate format

struct RateCellCheck {
  std::string text;     // what the cell shows afterwards
  std::string refusal;  // the one line to show when the cell's text was refused; empty when taken
};
// The rate a cell held before it was typed over, if it held one [Bq/y].
using HeldRate = std::optional<double>;
// Every check of the rate cell of Nuclide (a cell selected, Enter, a commit, leaving the grid): a number
// from 1E-30 to 1E+30 is rewritten in the rate format. Anything else is refused with one line - the range
// message for a number outside it, the line naming the nuclide and saying what the cell takes for text
// that is not a number (an overflow too) - and the cell shows the rate it held again.
RateCellCheck CheckRateCell(const std::string& typed, HeldRate held, const std::string& Nuclide);
// The rate of a checked cell: the stored rate exactly while the cell still shows it, and the stored rate
// for a cell that holds no number.
double CommittedRate(const std::string& text, double stored);

// OK of a variable assessment, for one stack: its list holds, at rate 1, every nuclide a year tab holds;
// every tab holds every nuclide of the list (rate 0 where it had none); a nuclide without a discharge in
// any year is removed from the list and every tab.
void SettleYearlyDischarges(TStackDischarge& Stack, TYearStack& Tabs);

// A stack's tabs resized to Years: with fewer years the first ones go, with more empty tabs (built on
// Nuclides) follow.
void ResizeYearTabs(TYearStack& Tabs, int Years, const TStringArray& Nuclides);

// The form's tabs Held (one TYearStack per stack tab, captions ShownStacks) brought in line with the
// recipe's tabs Value for the stacks now in Stacks:
// - as many stacks and years: every tab becomes a copy of the recipe's;
// - otherwise the form keeps its own tabs: new stacks get empty tabs (unless Initial: the tab array is
//   built later), fewer stacks keep, in tab order, those whose caption names a stack of Stacks, and every
//   stack is then resized to the recipe's years.
// Gives the warning to show when fewer years drop the first years' discharges (empty when nothing held
// is lost).
std::string ReconcileDischargeHist(TYearsStacksDisch& Held, const TYearsStacksDisch& Value, bool Initial,
                                   const TStringArray& ShownStacks, const TStacks& Stacks,
                                   const TStringArray& Nuclides);

}  // namespace velta::atmos
