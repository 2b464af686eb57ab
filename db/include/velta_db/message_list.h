// A list of messages that reports and keeps each text once, for calculations that meet the same data
// problem for many nuclides.
#pragma once

#include <string>

#include "velta_types.h"

namespace velta::db {

// Does nothing when Msg is already among the leading non-empty entries of Messages. Otherwise stores
// Msg in the first empty entry (appending one when the list has none) and reports it as a warning
// (ui::reportWarning: with the calculation's other warnings at its end, or at once outside one);
// Subject is the nuclide or other name it concerns, when it names one. Gives true when the message was
// new (and reported). The input forms use it too, as velta::AddMessageOnce.
bool AddMessageOnce(const std::string& Msg, TStringArray& Messages, const std::string& Subject = {});

}  // namespace velta::db
