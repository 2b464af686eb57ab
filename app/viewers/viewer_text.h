// Small text helpers of the viewers: case-blind tests, the value texts of tables, and CSV fields.
#pragma once

#include <string>
#include <string_view>

namespace velta::viewers {

std::string toLower(std::string_view text);
bool containsNoCase(std::string_view text, std::string_view part);
bool equalsNoCase(std::string_view a, std::string_view b);
// Replaces the first occurrence of `from`; False when there is none.
bool replaceFirst(std::string& text, std::string_view from, std::string_view to);

// A results value: "0.00E+00", or empty for the missing value -1 (exactly).
std::string ResultValueText(double value);
// Input viewer value texts: -1 (exactly) gives "-", other reals "0.00E+00", integers in decimal.
std::string FormatValue(double value);
std::string FormatInteger(long long value);
// Style 1 "Yes"/"No"; style 0 "True"/"False"; any other "true"/"false".
std::string BoolToText(bool flag, int style);

// A CSV field: quoted (inner quotes doubled) when it holds a comma, a quote or a line break, so that
// names holding commas keep their columns; otherwise unchanged.
std::string csvField(std::string_view text);

// A stored date-time as "dd/mm/yyyy hh:mm".
std::string DateTimeText(double DateTime);
// The short date of a stored date-time: "dd/mm/yyyy".
std::string DateText(double DateTime);
}  // namespace velta::viewers
