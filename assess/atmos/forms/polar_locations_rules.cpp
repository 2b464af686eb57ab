// Decisions of the stack and receptor locations form.
#include "polar_locations_rules.h"

#include <optional>
#include <stdexcept>

#include "list_entry.h"
#include "number_format.h"
#include "shown_number.h"
#include "typed_number.h"
#include "xml_input_values.h"

namespace velta::atmos {

// The pattern rounds what is shown, so each check also returns the unrounded value in
// LocationFieldCheck::value; that value, not this text, is what should be kept.
std::string DistanceText(double distance) {
  return format::formatPattern(distance, "0.00E+00");
}

std::string BearingText(double bearing) {
  return format::formatFixed(bearing, 1);
}

namespace {
// Text that is not a number: its refusal, and the field keeps what it held.
std::optional<LocationFieldCheck> refusedText(const std::string& typed, const NumberField& field, double Held,
                                              const ShownText& text) {
  // Empty when ReadTypedNumber accepts the text. Otherwise the refusal becomes the warning, and
  // the edit goes back to Held, shown in the field's own format.
  const auto read = ReadTypedNumber(typed, field);
  if (read.value) return std::nullopt;
  return LocationFieldCheck{text(Held), Held, read.refusal, {}};
}
}  // namespace

LocationFieldCheck CheckReceptorDistance(const std::string& typed, double Held) {
  // Past refusedText, dereferencing ReadUserNumber relies on it reading every text that
  // ReadTypedNumber accepted.
  if (auto refused = refusedText(typed, {"Distance (m)"}, Held, DistanceText)) return *refused;
  const double v = *ReadUserNumber(typed);
  return {DistanceText(v), v, {}, {}};
}

bool StackDistanceOutOfRange(const std::string& typed) {
  // A non-number reads as 0, which lies below MIN_STACK_DISTANCE and so counts as out of range.
  const double v = ReadUserNumber(typed).value_or(0);
  return v < MIN_STACK_DISTANCE || v > MAX_STACK_DISTANCE;
}

LocationFieldCheck CheckStackDistance(const std::string& typed, bool referenceStack, double Held) {
  const NumberField field = referenceStack
                                ? NumberField{"Distance (m)"}
                                : NumberField{"Distance (m)", MIN_STACK_DISTANCE, MAX_STACK_DISTANCE};
  if (auto refused = refusedText(typed, field, Held, DistanceText)) return *refused;
  LocationFieldCheck out;
  double v = *ReadUserNumber(typed);
  // The reference stack (referenceStack true) is never clamped. For the others, a value past
  // refusedText but outside the limits goes to the nearer one: 7000 becomes 5000 and 0.5 becomes
  // 1.
  if (!referenceStack && StackDistanceOutOfRange(typed)) {
    out.warning = "The distance must be between 1m and 5000m";
    v = v > MAX_STACK_DISTANCE ? MAX_STACK_DISTANCE : MIN_STACK_DISTANCE;
  }
  out.text = DistanceText(v);
  out.value = v;
  return out;
}

LocationFieldCheck CheckBearing(const std::string& typed, double Held) {
  if (auto refused = refusedText(typed, {"Bearing (degrees)"}, Held, BearingText)) return *refused;
  LocationFieldCheck out;
  double v = *ReadUserNumber(typed);
  // The message is set only outside 0..360. The loops step by whole turns: 725 becomes 365 and
  // then 5, and -30 becomes 330. 360 is not above 360, so it stays 360 with no message.
  if (v < 0 || v > 360) out.information = "Bearing will be converted to be between 0 and 360 degrees";
  while (v > 360) v -= 360;
  while (v < 0) v += 360;
  out.text = BearingText(v);
  out.value = v;
  return out;
}

namespace {
// True when the location took the name (no other location holds it).
bool tryName(TPolarLocations& locations, int Index, const std::string& name) {
  // SetName signals a name held by another location with std::invalid_argument; any other
  // exception passes on to the caller.
  try {
    locations.SetName(Index, name);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}
std::string bracketed(const std::string& name, int counter) {
  return name + " [" + std::to_string(counter) + "]";
}
}  // namespace

std::string StoreUniqueName(TPolarLocations& locations, int Index, const std::string& typed) {
  const std::string name = xmlinput::trimmed(typed);
  // The trimmed name is tried first. When it is taken, the counter starts at 2: with "Stack A"
  // taken, "Stack A [2]" is tried next, then "Stack A [3]", until one is free.
  if (tryName(locations, Index, name)) return name;
  for (int counter = 2;; ++counter) {
    const std::string candidate = bracketed(name, counter);
    if (tryName(locations, Index, candidate)) return candidate;
  }
}

int AddNamedLocation(TPolarLocations& locations, bool isReceptor, int tabNumber) {
  // A full list adds nothing and returns -1.
  if (locations.Count() >= locations.Max()) return -1;
  locations.Add();
  const int at = locations.Count() - 1;
  const std::string name = std::string(isReceptor ? "Receptor " : "Stack ") + std::to_string(tabNumber);
  // Unlike StoreUniqueName, the counter here starts at 1. On tab 3, with "Receptor 3" taken, the
  // next try is "Receptor 3 [1]".
  if (!tryName(locations, at, name)) {
    for (int counter = 1; !tryName(locations, at, bracketed(name, counter)); ++counter) {
    }
  }
  return at;
}

std::string DistanceRangeMessage(double Min, double Max) {
  // The round-trip format shows the limits without rounding, so the message states the exact
  // bounds being checked.
  return "The receptor distance must be between " + format::formatRoundTrip(Min) + " and " +
         format::formatRoundTrip(Max) + " m, enter a different distance.";
}

}  // namespace velta::atmos
