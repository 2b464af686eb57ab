// Decisions of the occupancy form, without widgets: the grid's value columns with their formats and
// accepted values, a typed cell checked against the stored value, and the age group's inhalation rate.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "habit_data.h"

namespace velta::atmos {

inline constexpr double MAX_INHALATION_RATE = 1.0E+5;  // [m3/y]

struct OccupancyColumn {
  const char* header;
  int occupancyIndex;   // OccupancyIndex of the habit data
  const char* pattern;  // display format
  bool fraction;        // accepted 0 to 1; otherwise any value from 0
  int width;            // [px]
};

// The value columns from column 1 on; the deposited-gamma column only when that pathway is chosen.
std::vector<OccupancyColumn> OccupancyColumns(bool DepGamma);

std::string OccupancyText(const OccupancyColumn& column, double value);
// A typed cell: a readable value within the column's range, else the stored value; in the column's format.
std::string CheckOccupancyCell(const OccupancyColumn& column, const std::string& typed, double stored);
// The value behind that text, unrounded; text that is not a number, a negative number or a fraction
// above 1 gives the stored value, without a word. The occupancy [h/y] has no upper limit.
double CheckedOccupancyValue(const OccupancyColumn& column, const std::string& typed, double stored);

struct InhalationCommit {
  double rate = 0;      // [m3/y] stored as the age group's rate
  std::string text;     // "0.00E+0"
  std::string warning;  // shown first when not empty
  bool taken = false;   // the rate typed is the one stored (not refused, not unreadable)
};
// Unreadable: the stored rate; outside 0..1E5: warned, the stored rate; a text still showing the stored
// rate keeps it exactly.
InhalationCommit CommitInhalationRate(const std::string& typed, double stored);
std::string InhalationText(double rate);

}  // namespace velta::atmos
