// Text helpers of the viewers.
#include "viewer_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "date_time.h"
#include "number_format.h"

namespace velta::viewers {

std::string toLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

bool containsNoCase(std::string_view text, std::string_view part) {
  return toLower(text).find(toLower(part)) != std::string::npos;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return toLower(a) == toLower(b);
}

bool replaceFirst(std::string& text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  if (at == std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

std::string ResultValueText(double value) {
  if (value == -1.0) return {};
  return format::formatPattern(value, "0.00E+00");
}

std::string FormatValue(double value) {
  if (value == -1.0) return "-";
  return format::formatPattern(value, "0.00E+00");
}

std::string FormatInteger(long long value) {
  if (value == -1) return "-";
  return std::to_string(value);
}

std::string BoolToText(bool flag, int style) {
  if (style == 1) return flag ? "Yes" : "No";
  if (style == 0) return flag ? "True" : "False";
  return flag ? "true" : "false";
}

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

}  // namespace velta::viewers

namespace velta::viewers {

std::string DateTimeText(double DateTime) {
  const double days = std::floor(DateTime);
  const CalendarDate date = decodeDate(days);
  // Minutes rounded, carried into the hour; a time that rounds to 24:00 stays at 23:59 of the same day.
  long minutes = std::lround((DateTime - days) * 24.0 * 60.0);
  if (minutes >= 24 * 60) minutes = 24 * 60 - 1;
  char text[64];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02ld:%02ld", date.day, date.month, date.year,
                minutes / 60, minutes % 60);
  return text;
}

std::string DateText(double DateTime) {
  return DateTimeText(DateTime).substr(0, 10);
}

}  // namespace velta::viewers
