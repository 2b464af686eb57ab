// Name and flag conversions: the character codes of real nuclide names and the 0/1 flag rule.
#include "name_conversions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace velta::dose;

TEST(CodesToChar, NuclideNamesKeepTheirBlanksAndOnlyTheLowByteCounts) {
  // "Cs-137  " (ASCII 67 115 45 49 51 55 32 32), then "Cs-137  " again with 323 = 256 + 67 for the C.
  const std::vector<std::int32_t> codes{67, 115, 45, 49, 51, 55, 32, 32, 323, 115, 45, 49, 51, 55, 32, 32};
  std::string names(16, '#');
  CODES_TO_CHAR(codes.data(), names.data(), 8, 2);
  EXPECT_EQ(names, "Cs-137  Cs-137  ");
}

TEST(CodesToChar, ZeroCountsWriteNothing) {
  const std::vector<std::int32_t> codes{65, 66, 67};
  std::string names(3, '#');
  CODES_TO_CHAR(codes.data(), names.data(), 3, 0);
  CODES_TO_CHAR(codes.data(), names.data(), 0, 1);
  CODES_TO_CHAR_2D(codes.data(), names.data(), 3, 1, 0);
  EXPECT_EQ(names, "###");
}

TEST(CharToCodes, NamesGiveOneCodePerCharacterAndComeBackUnchanged) {
  // "I-131   " and "Cs-137  " (ASCII), then a pathway code with a byte above 127 ("\xB5" = 181).
  const std::string names = "I-131   Cs-137  ";
  std::vector<std::int32_t> codes(16, -7);
  CHAR_TO_CODES(names.data(), codes.data(), 8, 2);
  EXPECT_EQ(codes, (std::vector<std::int32_t>{73, 45, 49, 51, 49, 32, 32, 32, 67, 115, 45, 49, 51, 55, 32, 32}));
  std::string back(16, '#');
  CODES_TO_CHAR(codes.data(), back.data(), 8, 2);
  EXPECT_EQ(back, names);

  const std::string high = "A\xB5 ";
  std::vector<std::int32_t> highCodes(3, -7);
  CHAR_TO_CODES(high.data(), highCodes.data(), 3, 1);
  EXPECT_EQ(highCodes, (std::vector<std::int32_t>{65, 181, 32}));
  EXPECT_EQ(codesToText(highCodes.data(), 3, 1), high);

  CHAR_TO_CODES(names.data(), codes.data(), 8, 0);  // a count of 0 writes nothing
  CHAR_TO_CODES(names.data(), codes.data(), 0, 2);
  EXPECT_EQ(codes[0], 73);
}

TEST(CodesToText, OneTextOfAllNamesAndEmptyForCountsOfZeroOrBelow) {
  // Pathway codes "CLG" and "INH" (ASCII 67 76 71, 73 78 72).
  const std::vector<std::int32_t> codes{67, 76, 71, 73, 78, 72};
  EXPECT_EQ(codesToText(codes.data(), 3, 2), "CLGINH");
  EXPECT_EQ(codesToText(codes.data(), 3, 0), "");
  EXPECT_EQ(codesToText(codes.data(), 3, -1), "");  // a count read from a file may be negative
  EXPECT_EQ(codesToText(codes.data(), 0, 2), "");
}

TEST(CodesToChar2D, StackIndexOutermost) {
  // codes (3, 2, 2): names (i, k) = "A1k", texts in the order (1,1) (2,1) (1,2) (2,2).
  std::vector<std::int32_t> codes;
  for (const char* t : {"a11", "a21", "a12", "a22"})
    for (int j = 0; j < 3; ++j) codes.push_back(t[j]);
  std::string names(12, '#');
  CODES_TO_CHAR_2D(codes.data(), names.data(), 3, 2, 2);
  EXPECT_EQ(names, "a11a21a12a22");
}

TEST(CodesToLogical, OnlyOneIsTrue) {
  const std::vector<std::int32_t> values{1, 0, 2, -1};
  std::vector<std::int32_t> flags(4, 7);
  CODES_TO_LOGICAL(values.data(), flags.data(), 4);
  EXPECT_EQ(flags, (std::vector<std::int32_t>{LOGICAL_TRUE, LOGICAL_FALSE, LOGICAL_FALSE, LOGICAL_FALSE}));
  EXPECT_EQ(LOGICAL_TRUE, -1);  // all bits set, as the food library reads it
}

}  // namespace
