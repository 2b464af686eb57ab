// Decisions of the stack and receptor locations form, without widgets: what a typed distance or bearing
// becomes, the unique names of stored and added locations, and the distance-range message.
#pragma once

#include <string>

#include "polar_locations.h"

namespace velta::atmos {

inline constexpr double MIN_STACK_DISTANCE = 1;     // [m] from the reference stack
inline constexpr double MAX_STACK_DISTANCE = 5000;  // [m]
inline constexpr const char* EMPTY_TAB = "<Empty>";

struct LocationFieldCheck {
  std::string text;         // what the edit shows afterwards
  double value = 0;         // the value behind that text, unrounded [m] or [degrees]
  std::string warning;      // shown as a warning first when not empty
  std::string information;  // shown as information first when not empty
};

std::string DistanceText(double distance);  // "0.00E+00"
std::string BearingText(double bearing);    // "0.0"

// Text that is not a number is refused with one line naming the field and what it takes (the warning),
// and the field keeps Held, the value it held before the typing.
// A receptor distance: a number rewritten.
LocationFieldCheck CheckReceptorDistance(const std::string& typed, double Held);
// A stack distance: away from the reference stack (not the first tab) a value outside 1..5000 m warns and
// becomes the nearer limit.
LocationFieldCheck CheckStackDistance(const std::string& typed, bool referenceStack, double Held);
// A bearing outside 0..360 is told, then brought within by whole turns; 360 stays 360.
LocationFieldCheck CheckBearing(const std::string& typed, double Held);
// True when a stack away from the reference stack lies outside 1..5000 m (a non-number counts as 0).
bool StackDistanceOutOfRange(const std::string& typed);

// Gives location Index the trimmed name, or the name followed by " [2]", " [3]"... when another
// location already holds it; returns the name stored.
std::string StoreUniqueName(TPolarLocations& locations, int Index, const std::string& typed);
// Appends a location named "Receptor n" or "Stack n" (n the tab's number from 1), or that name followed by
// " [1]", " [2]"... when it is taken; returns its index, -1 when the list is full.
int AddNamedLocation(TPolarLocations& locations, bool isReceptor, int tabNumber);

std::string DistanceRangeMessage(double Min, double Max);

}  // namespace velta::atmos
