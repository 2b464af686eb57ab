// The rule for typed numbers.
#include "typed_number.h"

#include <cmath>

#include "list_entry.h"
#include "number_format.h"

namespace velta {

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
  if (value && (!field.whole || std::nearbyint(*value) == *value)) return {value, ""};
  const std::string what = field.whole && value ? " is not a whole number: " : " is not a number: ";
  return {std::nullopt, "\"" + text + "\"" + what + field.name + " takes " + TakesText(field) + "."};
}

std::string ConversionErrorText(const TypedNumber& refused) {
  return "Conversion error\n" + refused.refusal;
}

}  // namespace velta
