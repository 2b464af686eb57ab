// Rules shared by the habit forms of the marine individual dose.
#include "habit_box_rules.h"

#include "list_entry.h"
#include "number_format.h"
#include "xml_input_values.h"

namespace velta::marine {

std::string HabitBoxText(double value) {
  // Only exactly -1 gives an empty text.
  return value == -1 ? std::string() : format::formatRoundTrip(value);
}

// Example: a disabled box holding "12.5" saves 12.5 and returns an empty text with changed set;
// enabled again while empty, it returns "12.5" with changed set.
BoxRefresh RefreshBox(bool enabled, const std::string& text, double& saved) {
  const bool empty = xmlinput::trimmed(text).empty();
  const auto number = empty ? std::nullopt : ReadUserNumber(text);
  if (!enabled) {
    if (empty) return {text, false};
    if (number) saved = *number;
    return {std::string(), true};
  }
  if (empty) return {HabitBoxText(saved), true};
  if (number) saved = *number;
  return {text, false};
}

}  // namespace velta::marine
