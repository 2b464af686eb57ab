// Pieces of damaged files quoted in messages: one short line, unprintable bytes as escapes.
#include "text_excerpt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velta::format::LIST_NAMED;
using velta::format::printableExcerpt;
using velta::format::printableList;

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int k = 0; k < times; ++k) text += piece;
  return text;
}

// Characters of UTF-8 text: every byte that does not continue a sequence.
std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (const char byte : text)
    if ((static_cast<unsigned char>(byte) & 0xc0) != 0x80) ++n;
  return n;
}

TEST(TextExcerpt, OneShortPrintableLine) {
  const std::string junk = repeated("\x01\xfe", 356);  // 712 bytes of a binary file
  struct Case {
    const char* name;
    std::string text;
    std::string excerpt;
  } cases[] = {
      {"plain word", "rings", "rings"},
      {"exactly the limit", std::string(40, 'a'), std::string(40, 'a')},
      {"one more than the limit", std::string(41, 'a'), std::string(37, 'a') + "..."},
      {"forty letters of two bytes each are forty characters", repeated("\xc3\x9f", 40),
       repeated("\xc3\x9f", 40)},
      {"binary junk", junk, repeated("\\x01\\xfe", 4) + "\\x01..."},
      {"nul, tab and delete", std::string("1\0\t\x7f", 4), "1\\x00\\x09\\x7f"},
      {"only the first line", "12 rings\nand more lines", "12 rings..."},
      {"line end alone is not cut text", "12\r\n", "12"},
      {"well-formed UTF-8 kept", "Ma\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80",
       "Ma\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80"},
      {"an escape counts its own length", std::string(20, 'a') + "\u202e" + std::string(20, 'a'),
       std::string(20, 'a') + "\\u202e" + std::string(11, 'a') + "..."},
      {"an escape that does not fit is left out whole", std::string(35, 'a') + "\u202e",
       std::string(35, 'a') + "..."},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printableExcerpt(c.text), c.excerpt);
    EXPECT_LE(characters(printableExcerpt(c.text)), 40u);
  }
  EXPECT_EQ(printableExcerpt("abcdef", 5), "ab...");
  EXPECT_EQ(printableExcerpt("abcde", 5), "abcde");
}

// Each character that shows nothing, stands for something else or moves the text around it is an escape,
// alone, between letters and in a long run, and a long run of it stays within 40 characters.
TEST(TextExcerpt, CharactersThatDoNotPrintAreEscapes) {
  struct Case {
    const char* name;
    std::string character;
    std::string escape;
  } cases[] = {
      {"C0 control", "\x1b", "\\x1b"},
      {"delete", "\x7f", "\\x7f"},
      {"C1 control U+0085", "\u0085", "\\u0085"},
      {"C1 control U+009B", "\u009b", "\\u009b"},
      {"replacement character U+FFFD", "\ufffd", "\\ufffd"},
      {"left-to-right mark U+200E", "\u200e", "\\u200e"},
      {"right-to-left mark U+200F", "\u200f", "\\u200f"},
      {"left-to-right embedding U+202A", "\u202a", "\\u202a"},
      {"right-to-left override U+202E", "\u202e", "\\u202e"},
      {"left-to-right isolate U+2066", "\u2066", "\\u2066"},
      {"right-to-left isolate U+2067", "\u2067", "\\u2067"},
      {"pop directional isolate U+2069", "\u2069", "\\u2069"},
      {"Arabic letter mark U+061C", "\u061c", "\\u061c"},
      {"line separator U+2028", "\u2028", "\\u2028"},
      {"paragraph separator U+2029", "\u2029", "\\u2029"},
      {"zero-width space U+200B", "\u200b", "\\u200b"},
      {"byte-order mark U+FEFF", "\ufeff", "\\ufeff"},
      {"soft hyphen U+00AD", "\u00ad", "\\u00ad"},
      {"non-character U+FFFF", "\uffff", "\\uffff"},
      {"tag letter U+E0041", "\U000e0041", "\\U000e0041"},
      {"non-character U+10FFFF", "\U0010ffff", "\\U0010ffff"},
      {"stray continuation byte", "\x85", "\\x85"},
      {"cut sequence", "\xe2\x82", "\\xe2\\x82"},
      {"surrogate U+D800 written as UTF-8", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"overlong three-byte form", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printableExcerpt(c.character), c.escape);
    EXPECT_EQ(printableExcerpt("x" + c.character + "y"), "x" + c.escape + "y");
    const std::string run = printableExcerpt(repeated(c.character, 1000));
    EXPECT_LE(characters(run), 40u);
    EXPECT_GE(characters(run), 30u);
    // Whole escapes only, then "...".
    const std::string head = run.substr(0, run.size() - 3);
    EXPECT_EQ(run.substr(head.size()), "...");
    const std::string escapes = repeated(c.escape, 40);
    EXPECT_EQ(head, escapes.substr(0, head.size()));
    EXPECT_EQ(escapes[head.size()], '\\');
  }
}

// A list names every entry, each quoted on its own: a long or unprintable entry is cut or escaped alone and
// the entries after it are still named; beyond LIST_NAMED entries it says how many more there are.
TEST(TextExcerpt, AListNamesEachEntryOnItsOwn) {
  const auto numbered = [](std::size_t count) {
    std::vector<std::string> entries;
    for (std::size_t k = 1; k <= count; ++k) entries.push_back("Nuc-" + std::to_string(k));
    return entries;
  };
  const auto joined = [](const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& entry : entries) text += (text.empty() ? "" : ", ") + entry;
    return text;
  };
  const auto twenty = numbered(20);
  auto named = numbered(LIST_NAMED + 7);
  const std::string firstNamed = joined({named.begin(), named.begin() + LIST_NAMED});
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    std::string list;
  } cases[] = {
      {"none", {}, ""},
      {"one", {"Cs-137"}, "Cs-137"},
      {"twenty, every one named", twenty, joined(twenty)},
      {"as many as are named", numbered(LIST_NAMED), joined(numbered(LIST_NAMED))},
      {"seven more than are named", named, firstNamed + " and 7 more"},
      {"a long entry cut alone", {std::string(50, 'a'), "Co-60"}, std::string(37, 'a') + "..., Co-60"},
      {"an unprintable entry escaped alone",
       {"Cs\x01", "I-131\r\nmore", "Sr-90"},
       "Cs\\x01, I-131..., Sr-90"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printableList(c.entries), c.list);
  }
  EXPECT_EQ(printableList(twenty, 2), "Nuc-1, Nuc-2 and 18 more");
}

}  // namespace
