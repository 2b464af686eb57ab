// A piece of a file quoted in a message: a damaged file may hold a long run of binary bytes where a number
// is due, and a message must stay one short, readable line. A list of such pieces names each one.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace velta::format {

// text's first line as at most most characters, "..." included when anything was left out. Printable
// characters of well-formed UTF-8 stay as they are; what would show nothing, stand for something else or
// move the text around it is an escape: a byte that starts no well-formed character "\xfe", a control
// character below U+0080 "\x01", and the C1 controls, invisible format characters (direction marks,
// overrides and isolates, zero-width characters, the byte-order mark), line and paragraph separators,
// the replacement character U+FFFD and non-characters "\u202e" ("\U000e0041" beyond U+FFFF). An escape
// is never cut in half: one that does not fit is left out whole.
std::string printableExcerpt(std::string_view text, std::size_t most = 40);

// How many entries a list in a message names before it says how many more there are: enough for every
// nuclide of an assessment, few enough for a message box on the screen.
inline constexpr std::size_t LIST_NAMED = 30;

// The entries joined by ", ", each one its own printableExcerpt so that a long or unprintable entry never
// hides the ones after it; beyond the first most, " and N more". Empty for no entries.
std::string printableList(std::span<const std::string> entries, std::size_t most = LIST_NAMED);

}  // namespace velta::format
