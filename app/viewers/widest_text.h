// The width of the widest of many texts in a font, found without laying out every one of them.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace velta::viewers {

// Laying a text out takes microseconds: a column of hundreds of thousands of cells would take seconds.
// Each text's width is first told from the advances of its characters alone, and only the texts of the
// largest such widths are laid out; kerning and shaping move a width by a few pixels at most, so the
// widest text is among them. A column of no more texts than that is laid out whole.
inline constexpr std::size_t LAID_OUT_TEXTS = 64;

class WidestText {
 public:
  explicit WidestText(const QFont& font);
  // The width [px] of the widest of count texts, text(i) giving the i-th in UTF-8; 0 for none.
  int of(std::size_t count, const std::function<std::string(std::size_t)>& text);

 private:
  // The width [px] told from the characters' own advances, a character beyond ASCII as the font's widest.
  long long roughWidth(const std::string& text);

  QFontMetrics metrics_;
  // [px] of the ASCII characters, told at the first column of more texts than are laid out whole
  std::array<int, 128> advances_{};
  bool advancesKnown_ = false;
};

}  // namespace velta::viewers
