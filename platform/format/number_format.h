// The one number-format kit: how result texts, exchange files and exports write and read numbers.
//
// Every function works with the full stop as decimal separator whatever the locale, and rounds to nearest
// from the exact binary value, a tie going away from zero (2.5 to one digit gives 3, -0.125 to two
// decimals gives -0.13). A negative sign is written only for values below zero (-0.0 is written as 0).
// Values that are not finite numbers are written "NAN", "INF" or "-INF".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velta::format {

// Whether the exponent carries "+" when it is not negative ("E+" in a pattern) or only "-" ("E-").
enum class ExponentSign { Always, NegativeOnly };

// Exponent form with one digit before the point: d.dddE+x. fractionDigits digits follow the point; the
// exponent has at least minExponentDigits digits, more when needed. 1234.56 with (3, 1) is "1.235E+3",
// 365 with (9, 2) is "3.650000000E+02", 0 with (3, 1) is "0.000E+0".
std::string formatExponent(double value, int fractionDigits, int minExponentDigits,
                           ExponentSign sign = ExponentSign::Always);

// The room writeExponent needs [characters]: a sign, the first digit, the point and the fraction digits,
// the exponent letter and sign, and the exponent digits (three at most for a double, more when asked).
constexpr std::size_t ExponentRoom(int fractionDigits, int minExponentDigits) {
  return static_cast<std::size_t>(fractionDigits + (minExponentDigits > 3 ? minExponentDigits : 3) + 5);
}

// formatExponent's text written from at, which has ExponentRoom characters of room, with letter in place
// of "E"; gives the end of what was written. The large result texts write their numbers through this
// straight into their buffer. fractionDigits must not be negative.
char* writeExponent(char* at, double value, int fractionDigits, int minExponentDigits,
                    ExponentSign sign = ExponentSign::Always, char letter = 'E');

// formatExponent's text appended to out: the same characters, without building a string per number
// (result texts write hundreds of thousands of numbers).
void appendExponent(std::string& out, double value, int fractionDigits, int minExponentDigits,
                    ExponentSign sign = ExponentSign::Always);

// Exponent form with a zero before the point and the mantissa in [0.1, 1): 0.dddE+eee, with
// significantDigits digits after the point and at least exponentDigits exponent digits, the exponent sign
// always written. 123.45678 with (10, 3) is "0.1234567800E+003"; 0 is "0.0000000000E+000".
std::string formatFractionExponent(double value, int significantDigits, int exponentDigits);

// Fixed-point form with exactly `decimals` digits after the point (none and no point when 0).
// 0.125 with 2 is "0.13"; 1234.5 with 0 is "1235".
std::string formatFixed(double value, int decimals);

// A pattern of the form "0", "0.000", "0.000E+0", "0.0000E+00" or "0.00E-0": the zeros after the point
// give the fraction digits, the zeros after "E+"/"E-" the least number of exponent digits. An empty or
// other pattern throws std::invalid_argument, since patterns are fixed in the code.
std::string formatPattern(double value, std::string_view pattern);

// The shortest text that reads back as exactly the same double ("0.1", "365", "1E-300",
// "0.3333333333333333"): for exchange files that must not lose digits. Fixed or exponent form, whichever is
// shorter, exponent letter "E".
std::string formatRoundTrip(double value);

// The general form of at most 15 significant digits without trailing zeros: fixed, or exponent form for
// very small and very large magnitudes with "E" and a sign only before a negative exponent (0.5, 365,
// 1.23456789012345E-12, 1E+15 is "1E15").
std::string formatGeneral(double value);

// Integers in plain decimal, "-" when negative.
std::string formatInteger(long long value);

// text right-aligned in a field of `width` characters; longer text is returned whole.
std::string rightAligned(std::string_view text, int width);

// text right-aligned in a field of `width` characters, or `width` asterisks when it does not fit
// (the fixed-field listings).
std::string fieldOrStars(std::string_view text, int width);

// A real in any decimal or exponent form ("12", "-1.5", "+.5", "3.", "1.2E+3", "1.2e-3", "1.2D+3"), with
// blanks around it ignored. Anything else, "nan" and "inf" included, gives no value.
std::optional<double> parseReal(std::string_view text);

// A whole number with optional sign, blanks around it ignored; anything else (a point, an exponent,
// a value beyond 64 bits) gives no value.
std::optional<long long> parseInteger(std::string_view text);

}  // namespace velta::format
