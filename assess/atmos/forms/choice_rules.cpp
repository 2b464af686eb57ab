// Decisions of the meteorological data, populations and delays forms.
#include "choice_rules.h"

#include "list_entry.h"
#include "number_format.h"
#include "typed_number.h"
#include "xml_input_values.h"

namespace velta::atmos {

// The negated test also sends a NaN start angle to the empty result. Example: 22.5 gives "8", 15
// gives "12".
std::string SectorCountText(double StartAngle) {
  if (!(StartAngle > 0)) return {};
  return format::formatRoundTrip(180.0 / StartAngle);
}

std::string DelayText(double days) {
  return format::formatFixed(days, 1);
}

double CheckedDelay(const std::string& typed, double held, const std::string& food, std::string& refusal) {
  // The field is named for the food and has a low bound of 0; a value read below it is refused
  // with its own message in place of any from ReadTypedNumber.
  const NumberField field{"The delay (days) of " + food, 0};
  const auto delay = ReadTypedNumber(typed, field);
  refusal = delay.refusal;
  if (delay.value && *delay.value < field.low) refusal = field.name + " cannot be negative: enter 0 or more.";
  // On any refusal the held delay comes back unchanged.
  return refusal.empty() ? *delay.value : held;
}

// Uses the name "a food" and drops the refusal text, returning only the text the cell shows.
std::string CheckDelayCell(const std::string& typed, double held) {
  std::string refusal;
  return DelayText(CheckedDelay(typed, held, "a food", refusal));
}

DelayRead ReadDelay(const std::string& typed) {
  DelayRead out;
  const auto v = ReadUserNumber(typed);
  // The message quotes the text trimmed.
  if (!v)
    out.error = "'" + xmlinput::trimmed(typed) + "' is not a valid floating point value";
  else if (*v < 0)
    out.error = "A delay cannot be negative: enter 0 days or more.";
  else
    out.days = v;
  return out;
}

std::string NoPopulationGridsText(const std::string& Site) {
  return "There aren't any population grids stored for site '" + Site +
         "'.  Use the New Grids menu item to import a new population grid.";
}

}  // namespace velta::atmos
