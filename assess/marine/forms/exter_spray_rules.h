// Decisions of the external exposure and sea-spray form, without widgets: the check made when a number
// box is left, the number readers of OK, the defaults behind the "Default" boxes and whether a box holds
// its default.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "typed_number.h"

namespace velta::marine {

// The external pathways of one age, in the order they are handed over.
inline constexpr std::array<const char*, 4> EXTERNAL_PATHWAY_NAMES = {
    "External beta from beaches", "External gamma from beaches", "External beta from fishing equipment",
    "External gamma from fishing equipment"};

inline constexpr double MAX_HOURS_IN_YEAR = 8784;            // [h/y] a leap year
inline constexpr double MAX_SEA_DISTANCE = 1.0E+4;           // [m]
inline constexpr double MAX_SPRAY_INHALATION_RATE = 1.0E+5;  // [m3/y]
// Readings down to this far below zero count as zero (a rounding left over from a subtraction).
inline constexpr double NEGATIVE_TOLERANCE = 1e-20;
inline constexpr double ADULT_FISHING_HOURS = 2000;  // [h/y] default time handling fishing gear

// The seven number boxes of an age.
enum class ExterBox {
  BeachLocal,
  BeachRegional,
  FishingLocal,
  FishingRegional,
  SprayTime,
  SprayDistance,
  SprayRate
};
inline constexpr int EXTER_BOX_COUNT = 7;

// The name a refusal gives a box: "Time on the beach in the local compartment (hours/y) (Adult)".
std::string ExterBoxName(int Age, ExterBox Box);
// The box with its name and the range it takes: hours 0 to 8784, a distance 0 to 1.0E+4, an inhalation
// rate 0 to 1.0E+5.
NumberField ExterBoxField(int Age, ExterBox Box);

// Leaving a box: empty becomes "0"; text that is not a number is refused with the conversion error, the
// box getting the focus and keeping the text (OK refuses it again); a distance above 1.0E+4 or an
// inhalation rate above 1.0E+5 is refused with a message and emptied. Hours are left to OK.
struct ExterLeaveCheck {
  std::string text;  // what the box holds afterwards
  std::string message;
  bool focus = false;  // the box gets the focus before the message
};
ExterLeaveCheck CheckExterBox(const std::string& text, ExterBox Box, const std::string& field);

// A number read on OK: a value, or the message of the failure and whether the box's tab comes to the
// front and the box gets the focus. A refused box keeps its text.
struct ExterRead {
  std::optional<double> value;
  std::string message;
  bool showTab = true;
};
// Empty, not a number (the conversion error) or below -1e-20 fails; field is the box as ExterBoxField
// gives it.
ExterRead ReadNonNegative(const std::string& text, const NumberField& field);
// As ReadNonNegative; then above 8784 fails, and so does a reading between -1e-20 and 0.
ExterRead ReadHours(const std::string& text, const NumberField& field);
// Local and regional hours of one source together: a message when they pass the hours of a year.
std::string CheckHoursSum(double Local, double Regional);

// The default behind a box's "Default" box; the database values (-1: none) come from the requester.
double ExterDefault(ExterBox Box, int Age, double BeachHours, double InhalationRate);
// Whether a box's Default box is ticked: exactly when the box's number equals the default; nothing when
// the box holds no number.
std::optional<bool> DefaultTicked(const std::string& text, double Default);

}  // namespace velta::marine
