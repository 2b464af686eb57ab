// The number forms against hand-written texts: the examples of the file formats, ties, carries, limits.
#include "number_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <limits>
#include <string>

namespace {

using velta::format::ExponentSign;

// Reference texts written by hand from the decimal value; a tie is a value whose binary form is exact
// (0.125, 2.5, 1.5e-3 is not one).
TEST(NumberFormat, ExponentFormWithOneLeadingDigit) {
  struct Case {
    const char* name;
    double value;
    int fraction;
    int exponentDigits;
    const char* expected;
  } cases[] = {
      {"call file example", 1234.56, 3, 1, "1.235E+3"},
      {"zero", 0.0, 3, 1, "0.000E+0"},
      {"negative zero has no sign", -0.0, 3, 1, "0.000E+0"},
      {"small value", 0.00012, 3, 1, "1.200E-4"},
      {"decay constant pattern", 0.0231, 4, 1, "2.3100E-2"},
      {"output time pattern", 365.0, 9, 2, "3.650000000E+02"},
      {"negative", -1234.56, 3, 1, "-1.235E+3"},
      {"carry into the exponent", 9.9996, 3, 1, "1.000E+1"},
      {"exponent wider than its minimum", 1.5e-123, 3, 2, "1.500E-123"},
      {"tie goes away from zero", 2.5, 0, 1, "3E+0"},
      {"negative tie goes away from zero", -0.125, 1, 1, "-1.3E-1"},
      {"near tie below stays down", 0.12499999999999999, 1, 1, "1.2E-1"},
      {"listing form", 365.0, 3, 2, "3.650E+02"},
      {"largest double", std::numeric_limits<double>::max(), 3, 2, "1.798E+308"},
      {"smallest subnormal", std::numeric_limits<double>::denorm_min(), 3, 2, "4.941E-324"},
      {"longest text of the result form", -std::numeric_limits<double>::max(), 3, 2, "-1.798E+308"},
      {"negative subnormal", -std::numeric_limits<double>::denorm_min(), 3, 2, "-4.941E-324"},
      {"subnormal whose shortest digits round the other way", 7.3713030335399493e-311, 13, 1,
       "7.3713030335399E-311"},
      {"shortest digits shorter than kept", 0.1, 14, 2, "1.00000000000000E-01"},
      {"five after the kept digits, more behind it", 1.23451, 3, 2, "1.235E+00"},
      {"nine carries through every kept digit", 0.099996, 3, 2, "1.000E-01"},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 3, 2, "NAN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(velta::format::formatExponent(c.value, c.fraction, c.exponentDigits), c.expected);
    // Appending writes the same characters behind what the text already holds.
    std::string appended = "x ";
    velta::format::appendExponent(appended, c.value, c.fraction, c.exponentDigits);
    EXPECT_EQ(appended, std::string("x ") + c.expected);
    // Written from a pointer with another exponent letter: the same characters, within the room promised.
    char written[64];
    const char* end = velta::format::writeExponent(written, c.value, c.fraction, c.exponentDigits,
                                                   ExponentSign::Always, 'e');
    std::string lower = c.expected;
    std::replace(lower.begin(), lower.end(), 'E', 'e');
    EXPECT_EQ(std::string(static_cast<const char*>(written), end), lower);
    EXPECT_LE(static_cast<std::size_t>(end - written),
              velta::format::ExponentRoom(c.fraction, c.exponentDigits));
  }
  EXPECT_EQ(velta::format::formatExponent(1234.56, 2, 1, ExponentSign::NegativeOnly), "1.23E3");
  EXPECT_EQ(velta::format::formatExponent(0.0123, 2, 1, ExponentSign::NegativeOnly), "1.23E-2");
}

TEST(NumberFormat, FractionExponentFormOfTheSolverResults) {
  struct Case {
    const char* name;
    double value;
    const char* expected;
  } cases[] = {
      {"result file example", 123.45678, "0.1234567800E+003"},
      {"zero", 0.0, "0.0000000000E+000"},
      {"one", 1.0, "0.1000000000E+001"},
      {"below one", 0.05, "0.5000000000E-001"},
      {"negative", -2.0, "-0.2000000000E+001"},
      {"rounding carry", 0.99999999999, "0.1000000000E+001"},
      {"eleventh digit rounds up", 0.12345678906, "0.1234567891E+000"},
      {"cut-off size", 1e-100, "0.1000000000E-099"},
      {"large", 6.02214076e23, "0.6022140760E+024"},
      {"three exponent digits are enough for any double", 1e-300, "0.1000000000E-299"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(velta::format::formatFractionExponent(c.value, 10, 3), c.expected);
  }
  // 2^-10 = 0.0009765625 is exact in binary, so at six digits it is a true tie: 976562|5 goes up.
  EXPECT_EQ(velta::format::formatFractionExponent(0.0009765625, 6, 3), "0.976563E-003");
  EXPECT_EQ(velta::format::formatFractionExponent(-0.0009765625, 6, 3), "-0.976563E-003");
}

TEST(NumberFormat, FixedForm) {
  struct Case {
    const char* name;
    double value;
    int decimals;
    const char* expected;
  } cases[] = {
      {"plain", 3.14159, 2, "3.14"},
      {"tie away from zero", 0.125, 2, "0.13"},
      {"negative tie", -0.125, 2, "-0.13"},
      {"no decimals, tie", 2.5, 0, "3"},
      {"no decimals", 1234.4, 0, "1234"},
      {"carry", 9.999, 2, "10.00"},
      {"negative rounding to zero loses the sign", -0.001, 2, "0.00"},
      {"binary 0.1", 0.1, 20, "0.10000000000000000555"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(velta::format::formatFixed(c.value, c.decimals), c.expected);
  }
}

TEST(NumberFormat, PatternsNameTheirForms) {
  EXPECT_EQ(velta::format::formatPattern(1234.56, "0.000E+0"), "1.235E+3");
  EXPECT_EQ(velta::format::formatPattern(0.0231, "0.0000E+0"), "2.3100E-2");
  EXPECT_EQ(velta::format::formatPattern(365.0, "0.000000000E+00"), "3.650000000E+02");
  EXPECT_EQ(velta::format::formatPattern(0.00123, "0.00E+0"), "1.23E-3");
  EXPECT_EQ(velta::format::formatPattern(1230.0, "0.00E-0"), "1.23E3");
  EXPECT_EQ(velta::format::formatPattern(2.345, "0.00"), "2.35");  // 2.345 lies above the tie in binary
  EXPECT_EQ(velta::format::formatPattern(7.6, "0"), "8");
  for (const char* bad : {"", "0.", "#.00", "0.0#", "0.00E", "0.00E0", "0.00X+0", "0.00E+"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(velta::format::formatPattern(1.0, bad), std::invalid_argument);
  }
}

TEST(NumberFormat, NotFiniteValuesAndFields) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(velta::format::formatFractionExponent(std::numeric_limits<double>::quiet_NaN(), 10, 3), "NAN");
  EXPECT_EQ(velta::format::formatExponent(-inf, 3, 1), "-INF");
  EXPECT_EQ(velta::format::formatFixed(inf, 2), "INF");
  EXPECT_EQ(velta::format::rightAligned("3", 12), "           3");
  EXPECT_EQ(velta::format::rightAligned("toolong", 3), "toolong");
  EXPECT_EQ(velta::format::fieldOrStars("100", 2), "**");
  EXPECT_EQ(velta::format::fieldOrStars("99", 2), "99");
  EXPECT_EQ(velta::format::formatInteger(-42), "-42");
}

// The shortest round-trip text: read back, every value is the same double.
TEST(NumberFormat, RoundTripForm) {
  EXPECT_EQ(velta::format::formatRoundTrip(0.1), "0.1");
  EXPECT_EQ(velta::format::formatRoundTrip(365.0), "365");
  EXPECT_EQ(velta::format::formatRoundTrip(-0.0), "0");
  EXPECT_EQ(velta::format::formatRoundTrip(1e-300), "1E-300");
  EXPECT_EQ(velta::format::formatRoundTrip(1.0 / 3.0), "0.3333333333333333");
  for (double v : {1.0 / 365.0, 6.02214076e23, -2.5e-7, std::numeric_limits<double>::denorm_min(),
                   std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(velta::format::parseReal(velta::format::formatRoundTrip(v)), v);
  }
}

// The general form: 15 significant digits at most, no trailing zeros, "E" and a minus only when needed.
TEST(NumberFormat, GeneralForm) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0.5, "0.5"},
               {365.0, "365"},
               {364.9, "364.9"},
               {-0.0, "0"},
               {1.23456789012345e-12, "1.23456789012345E-12"},
               {1.0 / 3.0, "0.333333333333333"},
               {1e15, "1E15"},
               {123456789012345.0, "123456789012345"},
               {0.0001, "0.0001"},
               {0.00001, "1E-5"},
               {-2.5e300, "-2.5E300"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(velta::format::formatGeneral(c.value), c.text);
  }
}

TEST(NumberParse, RealsInEveryDecimalForm) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  } cases[] = {
      {"12", 12.0},
      {" -1.5 ", -1.5},
      {"+.5", 0.5},
      {"3.", 3.0},
      {"1.235E+3", 1235.0},
      {"1.2e-3", 1.2e-3},
      {"1.5D+2", 150.0},
      {"0.000E+0", 0.0},
      {"", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1,5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1E", std::nullopt},
      {"E5", std::nullopt},
      {"0x10", std::nullopt},
      {"+-1", std::nullopt},
      {"1e999", std::nullopt},
      {"12abc", std::nullopt},
      {".", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(velta::format::parseReal(c.text), c.expected);
  }
}

TEST(NumberParse, IntegersOnlyWhole) {
  EXPECT_EQ(velta::format::parseInteger(" 42 "), 42);
  EXPECT_EQ(velta::format::parseInteger("-7"), -7);
  EXPECT_EQ(velta::format::parseInteger("+7"), 7);
  for (const char* bad : {"", "1.0", "1E3", "+-7", "99999999999999999999", "7 8"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(velta::format::parseInteger(bad), std::nullopt);
  }
}

// Numbers keep the full stop when the program runs under a locale with a decimal comma.
TEST(NumberFormat, IgnoresTheLocale) {
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (german == nullptr) german = std::setlocale(LC_ALL, "C.UTF-8");
  EXPECT_EQ(velta::format::formatFixed(1.5, 1), "1.5");
  EXPECT_EQ(velta::format::parseReal("1.5"), 1.5);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
