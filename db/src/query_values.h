// Helpers shared by the query routines: trimming as the forms do, and date-times from date and time
// columns.
#pragma once

#include <QVariant>
#include <string>

#include "velta_types.h"

namespace velta::db {

// Blanks and control characters off both ends.
std::string trimmed(const std::string& text);

// A name or code as the database compares it with another: blanks at its end do not count.
std::string WithoutTrailingBlanks(std::string text);

// A run name as the catalogue stores and compares it: without blank characters at either end, invisible
// format characters (zero-width space, word joiner …) and control characters included, as the forms take
// project and site names, so that "Hill", "Hill" followed by a zero-width space and "Hill" followed by
// U+0001 are one name.
std::string runNameText(const std::string& name);

// Upper case of every letter (names compared without regard to case).
std::string upperCase(const std::string& text);

// A DATE (or TIMESTAMP) value plus a TIME value as one date-time; a null time adds nothing and a null
// date gives 0.
TDateTime dateTimeValue(const QVariant& date, const QVariant& time = QVariant());

// A plain message box and an information box of the user-message layer.
void showPlainMessage(const std::string& text);
void showInformationBox(const std::string& text);

}  // namespace velta::db
