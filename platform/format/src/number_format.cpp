// Writing numbers: exponent forms, fixed forms, patterns and fields.
#include "number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "decimal_rounding.h"

namespace velta::format {
namespace {

std::string nonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

std::string exponentText(int exponent, int minDigits, ExponentSign sign) {
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits) {
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  }
  if (exponent < 0) return "E-" + digits;
  return (sign == ExponentSign::Always ? "E+" : "E") + digits;
}

std::string signOf(double value) {
  return value < 0 ? "-" : "";
}

int countZeros(std::string_view text) {
  for (char c : text) {
    if (c != '0') return -1;
  }
  return static_cast<int>(text.size());
}

}  // namespace

std::string formatExponent(double value, int fractionDigits, int minExponentDigits, ExponentSign sign) {
  if (!std::isfinite(value)) return nonFinite(value);
  const auto rounded = detail::roundSignificant(std::fabs(value), fractionDigits + 1);
  const int exponent = value == 0 ? 0 : rounded.exponent;
  std::string text = signOf(value) + rounded.digits.substr(0, 1);
  if (fractionDigits > 0) text += "." + rounded.digits.substr(1);
  return text + exponentText(exponent, minExponentDigits, sign);
}

char* writeExponent(char* at, double value, int fractionDigits, int minExponentDigits, ExponentSign sign,
                    char letter) {
  const auto copied = [&](const std::string& text) {
    char* end = std::copy(text.begin(), text.end(), at);
    std::replace(at, end, 'E', letter);
    return end;
  };
  // The shortest digits that read back as the value decide the rounding, except where they end in a 5
  // right after the last kept digit (a possible tie, settled by formatExponent from the exact
  // expansion). With at most 15 kept digits of a normal number the shortest digits and the exact value
  // always round alike: a rounding boundary between them would itself be a shorter text of the value.
  constexpr int MOST_FAST_DIGITS = 15;
  const int significant = fractionDigits + 1;
  const bool subnormal = value != 0 && std::fabs(value) < std::numeric_limits<double>::min();
  if (!std::isfinite(value) || subnormal || fractionDigits < 0 || significant > MOST_FAST_DIGITS)
    return copied(formatExponent(value, fractionDigits, minExponentDigits, sign));
  char text[40];
  const auto shortest =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
  char digits[24];
  int count = 0;
  const char* from = text;
  for (; from < shortest.ptr && *from != 'e'; ++from)
    if (*from != '.') digits[count++] = *from;
  int exponent = 0;
  ++from;
  std::from_chars(*from == '+' ? from + 1 : from, shortest.ptr, exponent);
  if (count > significant) {
    if (count == significant + 1 && digits[significant] == '5')
      return copied(formatExponent(value, fractionDigits, minExponentDigits, sign));
    const bool up = digits[significant] >= '5';
    count = significant;
    if (up) {
      int i = significant - 1;
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits[0] = '1';  // 9.99… carried into 10.0…
        ++exponent;
      }
    }
  }
  for (; count < significant; ++count) digits[count] = '0';
  if (value == 0) exponent = 0;
  if (value < 0) *at++ = '-';
  *at++ = digits[0];
  // The few characters go one by one: a library copy per number costs more than the characters.
  if (fractionDigits > 0) {
    *at++ = '.';
    for (int i = 1; i < significant; ++i) *at++ = digits[i];
  }
  *at++ = letter;
  if (exponent < 0)
    *at++ = '-';
  else if (sign == ExponentSign::Always)
    *at++ = '+';
  exponent = std::abs(exponent);
  const int exponentDigits = exponent >= 100 ? 3 : exponent >= 10 ? 2 : 1;  // a double's reach
  for (int n = exponentDigits; n < minExponentDigits; ++n) *at++ = '0';
  if (exponentDigits == 3) *at++ = static_cast<char>('0' + exponent / 100);
  if (exponentDigits >= 2) *at++ = static_cast<char>('0' + exponent / 10 % 10);
  *at++ = static_cast<char>('0' + exponent % 10);
  return at;
}

void appendExponent(std::string& out, double value, int fractionDigits, int minExponentDigits,
                    ExponentSign sign) {
  if (fractionDigits < 0) {
    out += formatExponent(value, fractionDigits, minExponentDigits, sign);
    return;
  }
  const std::size_t from = out.size();
  out.resize(from + ExponentRoom(fractionDigits, minExponentDigits));
  const char* end = writeExponent(out.data() + from, value, fractionDigits, minExponentDigits, sign);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string formatFractionExponent(double value, int significantDigits, int exponentDigits) {
  if (!std::isfinite(value)) return nonFinite(value);
  const auto rounded = detail::roundSignificant(std::fabs(value), significantDigits);
  const int exponent = value == 0 ? 0 : rounded.exponent + 1;
  return signOf(value) + "0." + rounded.digits + exponentText(exponent, exponentDigits, ExponentSign::Always);
}

std::string formatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return nonFinite(value);
  const auto digits = detail::roundFixed(std::fabs(value), decimals);
  // A value that rounds to zero is written without its sign, like the exponent forms' zero.
  const bool roundsToZero = digits.find_first_not_of("0.") == std::string::npos;
  return (roundsToZero ? "" : signOf(value)) + digits;
}

std::string formatPattern(double value, std::string_view pattern) {
  const auto bad = [&] { return std::invalid_argument("unknown number pattern: " + std::string(pattern)); };
  if (pattern.empty() || pattern[0] != '0') throw bad();
  auto exponentAt = pattern.find('E');
  const auto mantissa = pattern.substr(0, exponentAt);
  int fractionDigits = 0;
  if (mantissa.size() > 1) {
    if (mantissa[1] != '.') throw bad();
    fractionDigits = countZeros(mantissa.substr(2));
  }
  if (mantissa.size() == 2 || fractionDigits < 0) throw bad();
  if (exponentAt == std::string_view::npos) return formatFixed(value, fractionDigits);
  if (exponentAt + 2 >= pattern.size()) throw bad();
  const char signMark = pattern[exponentAt + 1];
  const int exponentDigits = countZeros(pattern.substr(exponentAt + 2));
  if ((signMark != '+' && signMark != '-') || exponentDigits < 1) throw bad();
  return formatExponent(value, fractionDigits, exponentDigits,
                        signMark == '+' ? ExponentSign::Always : ExponentSign::NegativeOnly);
}

std::string formatRoundTrip(double value) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (value == 0) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

std::string formatGeneral(double value) {
  if (!std::isfinite(value)) return nonFinite(value);
  if (value == 0) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text(buffer, result.ptr);
  const auto e = text.find('e');
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  const bool negative = exponent.front() == '-';
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  return text.substr(0, e) + "E" + (negative ? "-" : "") + exponent;
}

std::string formatInteger(long long value) {
  return std::to_string(value);
}

std::string rightAligned(std::string_view text, int width) {
  std::string field(text);
  if (static_cast<int>(field.size()) < width)
    field.insert(0, static_cast<std::size_t>(width) - field.size(), ' ');
  return field;
}

std::string fieldOrStars(std::string_view text, int width) {
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return rightAligned(text, width);
}

}  // namespace velta::format
