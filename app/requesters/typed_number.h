// The one rule for a number typed into an edit or a grid cell, without widgets: text that is not a
// number is refused with one line naming the field and what it takes, and the field keeps what it held;
// nothing unreadable is ever taken as 0 or 1. Each form checks its own range on the number it gets.
#pragma once

#include <limits>
#include <optional>
#include <string>

namespace velta {

// A field as the user sees it: its name and the range it takes, bounds included.
struct NumberField {
  std::string name;  // "Plant interception factor", "Delay (days)"
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  bool whole = false;  // takes whole numbers only
};

// The upper limit of a fraction where nothing narrower is set.
inline constexpr double MAX_FRACTION = 1.0;

// What the field takes: "a number from 0 to 1", "a number of at least 0", "a whole number from 1 to 100".
std::string TakesText(const NumberField& field);

struct TypedNumber {
  std::optional<double> value;  // the number typed; nothing when the text was refused
  std::string refusal;          // the one line to show when the text is not a number
};
// Reads a typed text (the full stop or the locale's separator, blanks around it allowed). Text that is
// not a number (or not a whole one where whole numbers are taken) gives the refusal
// "\"abc\" is not a number: <name> takes <what it takes>."; the range is left to the caller.
TypedNumber ReadTypedNumber(const std::string& text, const NumberField& field);

// A refused text told as a conversion error: the error's name, "Conversion error", on the first line and
// the refusal on the second.
std::string ConversionErrorText(const TypedNumber& refused);

// A number as the user types it, also one beyond the range of a double: too large ("1E+400") reads as an
// infinity of its sign, too small ("1E-400") as 0. Nothing for text that is not a number.
std::optional<double> ReadUserNumberAnySize(const std::string& text);

}  // namespace velta
