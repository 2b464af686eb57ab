// A piece of a file quoted in a message: a damaged file may hold a long run of binary bytes where a number
// is due, and a message must stay one short, readable line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velta::format {

// At most most characters of text's first line, each byte that is not a printable character shown as an
// escape ("\x00"), followed by "..." when anything was left out. Well-formed UTF-8 characters stay as
// they are.
std::string printableExcerpt(std::string_view text, std::size_t most = 40);

}  // namespace velta::format
