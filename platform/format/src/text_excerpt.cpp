// Quoting pieces of damaged files.
#include "text_excerpt.h"

#include <algorithm>
#include <cstdio>

namespace velta::format {
namespace {

struct CodePointRange {
  char32_t first, last;
};

// Code points that show nothing or change how the text around them shows: the C1 controls, every
// format character of the Unicode character database (soft hyphen, Arabic and Syriac marks, zero-width
// characters, direction marks, embeddings, overrides and isolates, invisible operators, the byte-order
// mark, interlinear annotation, tags …), the line and paragraph separators, the replacement character
// and the non-characters. Ascending.
constexpr CodePointRange UNPRINTABLE[] = {
    {0x0080, 0x009f},   {0x00ad, 0x00ad},   {0x0600, 0x0605},   {0x061c, 0x061c},   {0x06dd, 0x06dd},
    {0x070f, 0x070f},   {0x0890, 0x0891},   {0x08e2, 0x08e2},   {0x180e, 0x180e},   {0x200b, 0x200f},
    {0x2028, 0x202e},   {0x2060, 0x206f},   {0xfdd0, 0xfdef},   {0xfeff, 0xfeff},   {0xfff9, 0xfffb},
    {0xfffd, 0xfffd},   {0x110bd, 0x110bd}, {0x110cd, 0x110cd}, {0x13430, 0x1343f}, {0x1bca0, 0x1bca3},
    {0x1d173, 0x1d17a}, {0xe0001, 0xe0001}, {0xe0020, 0xe007f},
};

bool printable(char32_t c) {
  if (c < 0x20 || c == 0x7f) return false;
  if ((c & 0xfffe) == 0xfffe) return false;  // U+FFFE and U+FFFF of every plane are no characters
  for (const auto& range : UNPRINTABLE) {
    if (c < range.first) return true;
    if (c <= range.last) return false;
  }
  return true;
}

// One character of the excerpt: the bytes it stands for and what is shown for them, of width characters.
struct Piece {
  std::size_t bytes = 1;
  std::string shown;
  std::size_t width = 1;
};

Piece escapedByte(unsigned char byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(byte));
  return {1, escape, 4};
}

// The well-formed UTF-8 sequence at text[at] (shortest form, no surrogate, at most U+10FFFF) and its code
// point; length 0 when the bytes there start none.
char32_t decode(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned lead = byte(0);
  length = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  std::size_t n = 0;
  unsigned low = 0x80, high = 0xbf;  // the range of the second byte
  char32_t c = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    n = 2;
    c = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    n = 3;
    c = lead & 0x0f;
    if (lead == 0xe0) low = 0xa0;   // shorter forms exist
    if (lead == 0xed) high = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    n = 4;
    c = lead & 0x07;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (at + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const unsigned next = byte(k);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xbf)) return 0;
    c = (c << 6) | (next & 0x3f);
  }
  length = n;
  return c;
}

Piece pieceAt(std::string_view text, std::size_t at) {
  std::size_t length = 0;
  const char32_t c = decode(text, at, length);
  if (length == 0 || c < 0x80) {
    if (length == 1 && printable(c)) return {1, std::string(1, text[at]), 1};
    return escapedByte(static_cast<unsigned char>(text[at]));
  }
  if (printable(c)) return {length, std::string(text.substr(at, length)), 1};
  char escape[16];
  if (c <= 0xffff) {
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
    return {length, escape, 6};
  }
  std::snprintf(escape, sizeof escape, "\\U%08x", static_cast<unsigned>(c));
  return {length, escape, 10};
}

}  // namespace

std::string printableExcerpt(std::string_view text, std::size_t most) {
  constexpr std::string_view MORE = "...";
  const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
  // Pieces are taken while they fit in most; the longest run of them that leaves room for "..." is
  // remembered, for when the line does not end within most or other lines follow.
  const std::size_t roomBeforeMore = most > MORE.size() ? most - MORE.size() : 0;
  std::string excerpt;
  std::size_t width = 0, at = 0, keptBytes = 0;
  while (at < line.size()) {
    const Piece piece = pieceAt(line, at);
    if (width + piece.width > most) break;
    excerpt += piece.shown;
    width += piece.width;
    at += piece.bytes;
    if (width <= roomBeforeMore) keptBytes = excerpt.size();
  }
  if (text.substr(at).find_first_not_of("\r\n") == std::string_view::npos) return excerpt;
  excerpt.resize(keptBytes);
  return excerpt + std::string(MORE.substr(0, most));
}

std::string printableList(std::span<const std::string> entries, std::size_t most) {
  const std::size_t named = std::min(entries.size(), most);
  std::string list;
  for (std::size_t i = 0; i < named; ++i) list += (i == 0 ? "" : ", ") + printableExcerpt(entries[i]);
  if (named < entries.size()) list += " and " + std::to_string(entries.size() - named) + " more";
  return list;
}

}  // namespace velta::format
