// The widest of many texts: a bound of each text's width from its characters, then the texts of the
// largest bounds laid out until no other can be wider.
#include "widest_text.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

namespace velta::viewers {
namespace {

constexpr char32_t NO_CHARACTER = 0xFFFFFFFF;

// Latin, Greek and Cyrillic, without their combining marks, and the common signs and digits: written
// left to right, each character drawn as one glyph of its own advance, which only the kerning with a
// neighbour changes (a ligature draws no wider than its letters). Other scripts shape a character by
// its context and may reorder; their texts are laid out whole.
bool inBoundedAlphabet(char32_t c) {
  return c < 0x0300 || (c >= 0x0370 && c < 0x0483) || (c >= 0x048A && c < 0x0530) ||
         (c >= 0x1E00 && c < 0x2000);
}

// The character that begins at text[at], moving at past it; NO_CHARACTER where the bytes are not UTF-8.
char32_t nextCharacter(const std::string& text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  const int more = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0 || at + more > text.size()) return NO_CHARACTER;
  char32_t c = lead & (0x3F >> more);
  for (int i = 0; i < more; ++i) {
    const auto byte = static_cast<unsigned char>(text[at++]);
    if ((byte & 0xC0) != 0x80) return NO_CHARACTER;
    c = (c << 6) | (byte & 0x3F);
  }
  constexpr char32_t LEAST[] = {0, 0x80, 0x800, 0x10000};  // a shorter form is no UTF-8
  return c < LEAST[more] ? NO_CHARACTER : c;
}

QString textOf(std::initializer_list<char32_t> characters) {
  QString text;
  for (const char32_t c : characters) text += QChar(static_cast<char16_t>(c));
  return text;
}

}  // namespace

WidestText::WidestText(const QFont& font) : metrics_(font), exact_(font) {}

double WidestText::advance(char32_t c) {
  const auto found = advances_.find(c);
  if (found != advances_.end()) return found->second;
  return advances_[c] = exact_.horizontalAdvance(textOf({c}));
}

double WidestText::step(char32_t previous, char32_t c) {
  const std::uint64_t pair = (std::uint64_t{previous} << 32) | c;
  const auto found = steps_.find(pair);
  if (found != steps_.end()) return found->second;
  double told = advance(c);
  if (previous != NO_CHARACTER)
    told += std::max(0.0, exact_.horizontalAdvance(textOf({previous, c})) - advance(previous) - told);
  return steps_[pair] = told;
}

long long WidestText::bound(const std::string& text) {
  constexpr std::size_t ASCII = 128, FIRST = ASCII;  // the table's row of a character after none
  if (asciiSteps_.empty()) asciiSteps_.assign((ASCII + 1) * ASCII, -1);
  // The advances are whole 64ths of a pixel, so the sum is exact.
  double width = 0;
  char32_t previous = NO_CHARACTER;
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const char32_t c = byte < ASCII ? text[at++] : nextCharacter(text, at);
    if (c == NO_CHARACTER || !inBoundedAlphabet(c)) return ALWAYS;
    if (c < ASCII && (previous < ASCII || previous == NO_CHARACTER)) {
      double& told = asciiSteps_[(previous == NO_CHARACTER ? FIRST : previous) * ASCII + c];
      if (told < 0) told = step(previous, c);
      width += told;
    } else {
      width += step(previous, c);
    }
    previous = c;
  }
  // A laid-out width is rounded to whole pixels, the half upwards: one up to the bound rounds to no more.
  return static_cast<long long>(std::floor(width + 0.5));
}

int WidestText::layOutDownTo(std::vector<Bounded>& texts, int widest,
                             const std::function<std::string(std::size_t)>& text) const {
  std::sort(texts.begin(), texts.end(), std::greater<>());
  for (const auto& [textBound, i] : texts) {
    if (textBound <= widest) break;
    widest = std::max(widest, metrics_.horizontalAdvance(QString::fromStdString(text(i))));
  }
  return widest;
}

int WidestText::of(std::size_t count, const std::function<std::string(std::size_t)>& text) {
  int widest = 0;
  if (count <= LAID_OUT_TEXTS) {
    for (std::size_t i = 0; i < count; ++i)
      widest = std::max(widest, metrics_.horizontalAdvance(QString::fromStdString(text(i))));
    return widest;
  }
  // The texts of the largest bounds, the smallest of them on top, and the largest bound of the others.
  std::priority_queue<Bounded, std::vector<Bounded>, std::greater<>> largest;
  long long others = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const long long textBound = bound(text(i));
    if (largest.size() < LAID_OUT_TEXTS) {
      largest.emplace(textBound, i);
    } else if (textBound > largest.top().first) {
      others = std::max(others, largest.top().first);
      largest.pop();
      largest.emplace(textBound, i);
    } else {
      others = std::max(others, textBound);
    }
  }
  std::vector<Bounded> texts;
  for (; !largest.empty(); largest.pop()) texts.push_back(largest.top());
  widest = layOutDownTo(texts, widest, text);
  if (others <= widest) return widest;
  // Texts whose widths their characters tell only loosely (kerned ones, or of other scripts) outnumbered
  // the texts laid out: every text whose bound is beyond the widest so far is taken in turn.
  texts.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const long long textBound = bound(text(i));
    if (textBound > widest) texts.emplace_back(textBound, i);
  }
  return layOutDownTo(texts, widest, text);
}

}  // namespace velta::viewers
