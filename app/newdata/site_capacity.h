// What the user data of one site may declare. A file's counts are checked against these before they size
// an array or a number of rows, so that a few bytes cannot ask for gigabytes.
#pragma once

#include <cstdint>

namespace velta {

// Wind sectors around a site, one per tenth of a degree at most. A site's grids and its met data files
// share their sectors (a met data file is offered for the sites whose sectors it matches), so both hold
// the same number.
inline constexpr int MAX_SECTORS = 3600;
// Ring distances of one distance set, as the database layer takes them.
inline constexpr int MAX_GRID_DISTANCES = 100000;
// Cells of one grid (sectors x distances): held in memory at once [8 bytes each] and stored a row each.
inline constexpr std::int64_t MAX_GRID_CELLS = 20'000'000;

}  // namespace velta
