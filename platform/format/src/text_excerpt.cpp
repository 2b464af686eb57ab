// Quoting pieces of damaged files.
#include "text_excerpt.h"

#include <cstdio>

namespace velta::format {
namespace {

// The length of the well-formed UTF-8 sequence of a printable character at text[at]; 0 when the
// byte there starts none (a control character, a stray byte, a cut sequence).
std::size_t printableLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0x20 && lead < 0x7f) return 1;
  std::size_t length = 0;
  if (lead >= 0xc2 && lead <= 0xdf)
    length = 2;
  else if (lead >= 0xe0 && lead <= 0xef)
    length = 3;
  else if (lead >= 0xf0 && lead <= 0xf4)
    length = 4;
  else
    return 0;
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xc0) != 0x80) return 0;
  // The C1 control characters (U+0080 to U+009F) print nothing either.
  if (lead == 0xc2 && static_cast<unsigned char>(text[at + 1]) < 0xa0) return 0;
  return length;
}

}  // namespace

std::string printableExcerpt(std::string_view text, std::size_t most) {
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  std::string excerpt;
  std::size_t characters = 0;
  std::size_t at = 0;
  for (; at < line.size() && characters < most; ++characters) {
    const std::size_t length = printableLength(line, at);
    if (length > 0) {
      excerpt.append(line.substr(at, length));
      at += length;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(line[at]));
      excerpt += escape;
      ++at;
    }
  }
  if (text.substr(at).find_first_not_of("\r\n") != std::string_view::npos) excerpt += "...";
  return excerpt;
}

}  // namespace velta::format
