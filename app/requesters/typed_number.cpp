// The rule for typed numbers.
#include "typed_number.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

#include "list_entry.h"
#include "number_format.h"

namespace velta {

// An infinite bound counts as absent, so a field with both bounds infinite is described only as "a
// number" or "a whole number".
std::string TakesText(const NumberField& field) {
  const std::string kind = field.whole ? "a whole number" : "a number";
  const bool low = std::isfinite(field.low), high = std::isfinite(field.high);
  if (low && high)
    return kind + " from " + format::formatGeneral(field.low) + " to " + format::formatGeneral(field.high);
  if (low) return kind + " of at least " + format::formatGeneral(field.low);
  if (high) return kind + " of at most " + format::formatGeneral(field.high);
  return kind;
}

TypedNumber ReadTypedNumber(const std::string& text, const NumberField& field) {
  const auto value = ReadUserNumber(text);
  // A whole field also needs the value to equal its nearest integer, so "2.5" fails while "5.0"
  // passes.
  if (value && (!field.whole || std::nearbyint(*value) == *value)) return {value, ""};
  // Text that parses but is fractional in a whole field is "not a whole number"; text that does
  // not parse at all is "not a number".
  const std::string what = field.whole && value ? " is not a whole number: " : " is not a number: ";
  return {std::nullopt, "\"" + text + "\"" + what + field.name + " takes " + TakesText(field) + "."};
}

std::string ConversionErrorText(const TypedNumber& refused) {
  return "Conversion error\n" + refused.refusal;
}

std::optional<double> ReadUserNumberAnySize(const std::string& text) {
  if (const auto value = ReadUserNumber(text)) return value;
  // A long double holds what a double cannot; the locale's separator reads as the full stop.
  std::string plain = QString::fromStdString(text).trimmed().toStdString();
  const QString separator = QLocale::system().decimalPoint();
  // Only a single ASCII separator is swapped, because the text is scanned byte by byte.
  if (separator.size() == 1 && separator[0].unicode() < 128)
    for (char& c : plain)
      if (c == separator[0].toLatin1()) c = '.';
  if (!plain.empty() && plain[0] == '+') plain.erase(0, 1);
  long double wide = 0;
  const auto read = std::from_chars(plain.data(), plain.data() + plain.size(), wide);
  // A parse error, trailing characters, or an infinite or NaN result all give nothing.
  if (read.ec != std::errc() || read.ptr != plain.data() + plain.size() || !std::isfinite(wide))
    return std::nullopt;
  // A finite long double that is too big for a double becomes an infinity of its sign instead of
  // nothing.
  if (std::fabs(wide) > std::numeric_limits<double>::max())
    return std::copysign(std::numeric_limits<double>::infinity(), static_cast<double>(wide));
  return static_cast<double>(wide);
}

}  // namespace velta
