// Decisions of the number-list and years forms, without widgets: reading a typed number, adding it
// to an ordered list with the output-time rules, and checking a number of years.
#pragma once

#include <optional>
#include <string>

#include "default_ordered_list.h"

namespace velta {

inline constexpr const char* OUTPUT_TIMES_LIST = "output_times";
inline constexpr int OUTPUT_TIMES_LIST_SIZE = 65;  // a list takes at most 64 times
inline constexpr int MAX_YEARS_OF_DISCHARGE = 100;
inline constexpr double MIN_OUTPUT_TIME = 1;    // [y]
inline constexpr double MAX_OUTPUT_TIME = 1e8;  // [y]

// A number as the user types it: the full stop, or the decimal separator of the system's locale.
std::optional<double> ReadUserNumber(const std::string& text);
// The whole number in text (blanks around it allowed); 1 when it is not a whole number ("5.0", "abc").
int WholeNumberOr1(const std::string& text);

// The add command of the number-list form; gives the text of the error box, empty for none, after which
// the edit is emptied. For output times a number below 1 is refused ("Time must be greater than one
// year") and so is a list already holding MaxNumInList - 1 values ("Reached list limit."); a number above
// 0 is rounded to the nearest whole number (halves to even) and added; 0 only to release heights. Text
// that is not a number, a negative number, 0 elsewhere and a value already listed add nothing, without a
// word. The list's range exception passes to the caller (the edit then keeps its text).
std::string AddListEntry(TDefaultOrderedList& List, const std::string& Text, int MaxNumInList);

// An output time as a run keeps it: a whole number of years from 1 to 1E+8 (the result texts hold whole
// years, so a fraction would come back as another time). Empty when the time is usable, else the reason.
std::string OutputTimeProblem(double years);

struct YearsCheck {
  bool accepted = false;
  int value = 1;        // what the edit shows afterwards
  std::string warning;  // shown in a warning box when not empty
};
// 1 to 100 accepted; above 100 corrected to 100, 0 or below to 1, both with a warning. Text that is not
// a whole number is refused with the line saying what the field takes, and the edit shows held again.
YearsCheck VerifyNumber(const std::string& input, int held = 1);

}  // namespace velta
