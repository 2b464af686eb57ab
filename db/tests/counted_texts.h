// Result texts written from their counts, reader by reader, laid out as the stores write them but with
// short values: every count set to 0 in turn with 100,000 at each of the others, and texts of a given size
// whose rows hold no values. Shared by the readers' test and the benchmark of their memory and time.
#pragma once

#include <cstddef>
#include <vector>

#include "damaged_texts.h"

namespace velta::db::testing {

// The count that stands at every level but the one set to 0.
inline constexpr std::size_t LARGE_COUNT = 100000;

// Per reader and per count of its text, the text with that count 0 and LARGE_COUNT at every other one. A
// text that would grow past limit bytes is cut at its last line end before that, so that it declares more
// than it holds. The reader answers either way (eitherAnswer).
std::vector<DamagedText> ZeroLevelTexts(std::size_t limit);

// Per reader, a text of about bytes bytes that is mostly rows without values, each written as the line end
// that its store writes for a row of none, and that the reader reads (a river screening text, whose rows
// are single values, is all values).
std::vector<DamagedText> EmptyRowTexts(std::size_t bytes);

}  // namespace velta::db::testing
