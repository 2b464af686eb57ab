// Rules shared by the habit forms of the marine individual dose: a number box that a pathway choice or
// the chosen model run can disable keeps its number while disabled and gets it back when enabled again.
#pragma once

#include <string>

namespace velta::marine {

// The text a number box shows for a value: empty for -1 (not set), else the shortest text that reads
// back as the same number.
std::string HabitBoxText(double value);

struct BoxRefresh {
  std::string text;      // what the box holds afterwards
  bool changed = false;  // the box was emptied, or found empty while enabled
};

// After a box's enabled state was set: a disabled box that holds a number has it saved and is emptied;
// an enabled empty box gets the saved number back (a saved -1 gives nothing back); an enabled box holding
// a number renews the saved number. Text that is not a number is never saved: a disabled box holding it
// is emptied, an enabled one keeps it. Saved is the box's remembered number (-1: none).
BoxRefresh RefreshBox(bool enabled, const std::string& text, double& saved);

}  // namespace velta::marine
