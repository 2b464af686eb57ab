// The width of the widest of many texts in a font, found without laying out every one of them.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace velta::viewers {

// Laying a text out takes microseconds: a column of hundreds of thousands of cells would take seconds.
// So each text first gets a bound that its laid-out width cannot exceed, told from its characters alone,
// and the texts are laid out in falling order of bound until the next bound is no more than the widest
// width found: no text left over can then be wider. A column of no more texts than this is laid out whole.
inline constexpr std::size_t LAID_OUT_TEXTS = 64;

class WidestText {
 public:
  explicit WidestText(const QFont& font);
  // The width [px] of the widest of count texts, text(i) giving the i-th in UTF-8; 0 for none.
  int of(std::size_t count, const std::function<std::string(std::size_t)>& text);

 private:
  using Bounded = std::pair<long long, std::size_t>;  // a text's bound [px] and its index
  // [px] at least the text's laid-out width: the advance of each character laid out on its own, and each
  // neighbouring pair's widening where laying the two out together makes them wider (kerning); ALWAYS
  // for a text with a character outside the alphabets in which that holds, or not UTF-8.
  long long bound(const std::string& text);
  // [px] the character's advance, and its widening with the one before it unless previous is none.
  double step(char32_t previous, char32_t c);
  double advance(char32_t c);
  // Lays the texts out in falling order of bound until the next bound is no more than the widest so far.
  int layOutDownTo(std::vector<Bounded>& texts, int widest,
                   const std::function<std::string(std::size_t)>& text) const;

  static constexpr long long ALWAYS = std::numeric_limits<long long>::max();  // always laid out

  QFontMetrics metrics_;  // the width of a text as the grid's column is fitted to it
  QFontMetricsF exact_;   // the same widths unrounded, for the bounds
  // [px] the steps of an ASCII character after none or another, as a table (negative while not told),
  // and the other steps and the advances, told when first met
  std::vector<double> asciiSteps_;
  std::unordered_map<std::uint64_t, double> steps_;
  std::unordered_map<char32_t, double> advances_;
};

}  // namespace velta::viewers
