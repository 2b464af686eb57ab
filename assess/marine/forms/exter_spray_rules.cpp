// Decisions of the external exposure and sea-spray form.
#include "exter_spray_rules.h"

#include "habit_box_rules.h"
#include "list_entry.h"
#include "seafood_ingestion_rules.h"
#include "typed_number.h"
#include "xml_input_values.h"

namespace velta::marine {

bool IsHoursBox(ExterBox Box) {
  return Box != ExterBox::SprayDistance && Box != ExterBox::SprayRate;
}

std::string ConversionErrorMessage(const std::string& text) {
  return "Invalid number\n" + ConversionErrorText(text);
}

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
double ExterLimit(ExterBox Box) {
  if (Box == ExterBox::SprayDistance) return MAX_SEA_DISTANCE;
  return Box == ExterBox::SprayRate ? MAX_SPRAY_INHALATION_RATE : MAX_HOURS_IN_YEAR;
}
}  // namespace

ExterLeaveCheck CheckExterBox(const std::string& text, ExterBox Box, const std::string& field) {
  if (xmlinput::trimmed(text).empty()) return {"0", "", false};
  const auto value = ReadTypedNumber(text, {field, 0, ExterLimit(Box)});
  if (!value.value) return {text, value.refusal, true};
  if (Box == ExterBox::SprayDistance && *value.value > MAX_SEA_DISTANCE)
    return {"", "Please enter a number less than 1.0E+4", false};
  if (Box == ExterBox::SprayRate && *value.value > MAX_SPRAY_INHALATION_RATE)
    return {"", "Please enter a number less than 1.0E+5", false};
  return {text, "", false};
}

ExterRead ReadNonNegative(const std::string& text) {
  if (xmlinput::trimmed(text).empty()) return {std::nullopt, EMPTY_PATH_BOX_TEXT};
  const auto value = ReadUserNumber(text);
  if (!value) return {std::nullopt, ConversionErrorMessage(text)};
  if (*value < -NEGATIVE_TOLERANCE)
    return {std::nullopt, "Please enter a number greater than or equal to zero."};
  return {value, ""};
}

ExterRead ReadHours(const std::string& text) {
  ExterRead read = ReadNonNegative(text);
  if (!read.value) return read;
  if (*read.value > MAX_HOURS_IN_YEAR)
    return {std::nullopt, "The maximum number of hours in a year is 8784."};
  if (*read.value < 0) return {std::nullopt, "Time spent must be greater than or equal to 0.", false};
  return read;
}

std::string CheckHoursSum(double Local, double Regional) {
  return Local + Regional > MAX_HOURS_IN_YEAR ? "The hours must add up to less than 8784" : "";
}

double ExterDefault(ExterBox Box, int Age, double BeachHours, double InhalationRate) {
  switch (Box) {
    case ExterBox::BeachLocal:
    case ExterBox::SprayTime:
      return BeachHours;
    case ExterBox::FishingLocal:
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
  return *value == Default;
}

}  // namespace velta::marine
