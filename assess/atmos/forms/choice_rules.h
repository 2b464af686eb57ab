// Decisions of the meteorological data, populations and delays forms, without widgets: one checked row
// among many, the number of sectors of a met file, a delay cell, and the texts shown.
#pragma once

#include <optional>
#include <string>

namespace velta::atmos {

// At most one row checked; -1 when none.
struct SingleChoice {
  int checked = -1;
  // A row's box was clicked and now shows nowChecked: any other checked row is unchecked.
  void click(int row, bool nowChecked) { checked = nowChecked ? row : -1; }
  // Enter on a row: it is checked unless it was the checked row, which is then unchecked.
  void enter(int row) { checked = checked == row ? -1 : row; }
};

// 180 / start angle in the shortest form; empty for a start angle of 0 or below (no sector arrangement).
std::string SectorCountText(double StartAngle);

std::string DelayText(double days);  // "0.0"
// A delay cell rewritten: a delay of 0 or more in the format; anything else is refused and the cell shows
// the delay it held.
std::string CheckDelayCell(const std::string& typed, double held);
// The delay behind that text, unrounded [days]; text that is not a number, or a negative delay, gives
// held and the refusal naming the food's delay.
double CheckedDelay(const std::string& typed, double held, const std::string& food, std::string& refusal);
struct DelayRead {
  std::optional<double> days;
  std::string error;  // shown when days is empty
};
// A delay cell read on OK, after the cells were checked: not a number is a conversion error; a negative
// delay is refused too.
DelayRead ReadDelay(const std::string& typed);

std::string NoPopulationGridsText(const std::string& Site);

}  // namespace velta::atmos
