// Pieces of damaged files quoted in messages: one short line, unprintable bytes as escapes.
#include "text_excerpt.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using velta::format::printableExcerpt;

TEST(TextExcerpt, OneShortPrintableLine) {
  std::string junk;
  for (int k = 0; k < 356; ++k) junk += "\x01\xfe";  // 712 bytes of a binary file
  std::string twentyPairs;
  for (int k = 0; k < 20; ++k) twentyPairs += "\\x01\\xfe";
  struct Case {
    const char* name;
    std::string text;
    std::string excerpt;
  } cases[] = {
      {"plain word", "rings", "rings"},
      {"exactly the limit", std::string(40, 'a'), std::string(40, 'a')},
      {"one more than the limit", std::string(41, 'a'), std::string(40, 'a') + "..."},
      {"binary junk", junk, twentyPairs + "..."},
      {"nul, tab and delete", std::string("1\0\t\x7f", 4), "1\\x00\\x09\\x7f"},
      {"only the first line", "12 rings\nand more lines", "12 rings..."},
      {"line end alone is not cut text", "12\r\n", "12"},
      {"well-formed UTF-8 kept", "Ma\xc3\x9f \xe2\x82\xac", "Ma\xc3\x9f \xe2\x82\xac"},
      {"cut UTF-8 sequence escaped", "a\xe2\x82", "a\\xe2\\x82"},
      {"C1 control escaped", "a\xc2\x85", "a\\xc2\\x85"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printableExcerpt(c.text), c.excerpt);
  }
  EXPECT_EQ(printableExcerpt("abcdef", 3), "abc...");
}

}  // namespace
