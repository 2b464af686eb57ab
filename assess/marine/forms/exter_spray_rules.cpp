// Decisions of the external exposure and sea-spray form.
#include "exter_spray_rules.h"

#include "list_entry.h"
#include "seafood_ingestion_rules.h"
#include "xml_input_values.h"

namespace velta::marine {

// The names are indexed by ExterBox value, so the array must keep the enum's order; the age name
// is appended in parentheses.
std::string ExterBoxName(int Age, ExterBox Box) {
  static const char* const NAMES[EXTER_BOX_COUNT] = {
      "Time on the beach in the local compartment (hours/y)",
      "Time on the beach in the regional compartment (hours/y)",
      "Time handling fishing equipment in the local compartment (hours/y)",
      "Time handling fishing equipment in the regional compartment (hours/y)",
      "Time spent near the sea (hours/y)",
      "Distance from the sea (m)",
      "Inhalation rate (m3/y)"};
  return std::string(NAMES[static_cast<int>(Box)]) + " (" + INGESTION_AGES[Age] + ")";
}

namespace {

// The upper bound put into a box's NumberField: 1.0E+4 for the distance, 1.0E+5 for the inhalation
// rate, and 8784 for the four hours boxes and the spray time.
double ExterLimit(ExterBox Box) {
  if (Box == ExterBox::SprayDistance) return MAX_SEA_DISTANCE;
  return Box == ExterBox::SprayRate ? MAX_SPRAY_INHALATION_RATE : MAX_HOURS_IN_YEAR;
}

const char* const BELOW_ZERO_TEXT = "Please enter a number greater than or equal to zero.";

// A box read on OK: empty, text that is not a number or below -1e-20 fails.
ExterRead readNumber(const std::string& text, const NumberField& field) {
  // Text that is only whitespace counts as empty.
  if (xmlinput::trimmed(text).empty()) return {std::nullopt, EMPTY_PATH_BOX_TEXT};
  const auto read = ReadTypedNumber(text, field);
  if (!read.value) return {std::nullopt, ConversionErrorText(read)};
  // The tolerance lets small negatives through: -1e-21 passes here, while -1e-19 is refused.
  if (*read.value < -NEGATIVE_TOLERANCE) return {std::nullopt, BELOW_ZERO_TEXT};
  return {read.value, ""};
}

}  // namespace

// Of the over-limit values, this check refuses only a distance or a rate. Hours above 8784 pass
// here and are refused by ReadHours on OK.
ExterLeaveCheck CheckExterBox(const std::string& text, ExterBox Box, const std::string& field) {
  if (xmlinput::trimmed(text).empty()) return {"0", ""};
  const auto value = ReadTypedNumber(text, {field, 0, ExterLimit(Box)});
  // The third field asks for the focus, and the text is kept so OK refuses it again.
  if (!value.value) return {text, ConversionErrorText(value), true};
  if (Box == ExterBox::SprayDistance && *value.value > MAX_SEA_DISTANCE)
    return {"", "Please enter a number less than 1.0E+4"};
  if (Box == ExterBox::SprayRate && *value.value > MAX_SPRAY_INHALATION_RATE)
    return {"", "Please enter a number less than 1.0E+5"};
  return {text, ""};
}

NumberField ExterBoxField(int Age, ExterBox Box) {
  return {ExterBoxName(Age, Box), 0, ExterLimit(Box)};
}

ExterRead ReadNonNegative(const std::string& text, const NumberField& field) {
  return readNumber(text, field);
}

ExterRead ReadHours(const std::string& text, const NumberField& field) {
  ExterRead read = readNumber(text, field);
  if (!read.value) return read;
  if (*read.value > MAX_HOURS_IN_YEAR)
    return {std::nullopt, "The maximum number of hours in a year is 8784."};
  // This catches what readNumber's tolerance let through. -1e-21 is refused here with showTab
  // false, so the box's tab is not brought to the front.
  if (*read.value < 0) return {std::nullopt, "Time spent must be greater than or equal to 0.", false};
  return read;
}

std::string CheckHoursSum(double Local, double Regional) {
  // Only a sum strictly greater than a year fails: 4392 + 4392 = 8784 passes.
  return Local + Regional > MAX_HOURS_IN_YEAR ? "The hours must add up to less than 8784" : "";
}

double ExterDefault(ExterBox Box, int Age, double BeachHours, double InhalationRate) {
  switch (Box) {
    case ExterBox::BeachLocal:
    case ExterBox::SprayTime:
      // The beach time and the time near the sea share the database beach occupancy, -1 when there
      // is none.
      return BeachHours;
    case ExterBox::FishingLocal:
      // Only age index 0 gets 2000 hours of fishing gear; the other ages default to 0.
      return Age == 0 ? ADULT_FISHING_HOURS : 0;
    case ExterBox::SprayRate:
      return InhalationRate;
    case ExterBox::SprayDistance:
      return -1;  // no default
    default:
      return 0;  // regional hours
  }
}

std::optional<bool> DefaultTicked(const std::string& text, double Default) {
  const auto value = ReadUserNumber(text);
  if (!value) return std::nullopt;
  // An exact comparison of the number read from the text with the default: "2000" against 2000 is
  // ticked.
  return *value == Default;
}

}  // namespace velta::marine
