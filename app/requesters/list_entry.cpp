// Number-list and years decisions.
#include "list_entry.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cmath>

#include "number_format.h"
#include "typed_number.h"

namespace velta {

std::optional<double> ReadUserNumber(const std::string& text) {
  if (const auto value = format::parseReal(text)) return value;
  bool ok = false;
  const double value = QLocale::system().toDouble(QString::fromStdString(text).trimmed(), &ok);
  if (ok && std::isfinite(value)) return value;
  return std::nullopt;
}

int WholeNumberOr1(const std::string& text) {
  const auto value = format::parseInteger(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return 1;
  return static_cast<int>(*value);
}

std::string AddListEntry(TDefaultOrderedList& List, const std::string& Text, int MaxNumInList) {
  const auto number = ReadUserNumber(Text);
  if (!number) return {};
  if (List.ListType() == OUTPUT_TIMES_LIST) {
    if (*number < 1) return "Time must be greater than one year";
    if (List.Count() >= MaxNumInList - 1) return "Reached list limit.";
  }
  if (*number < 0 || (*number == 0 && List.ListType() != "virev_heights")) return {};
  // Rounded with halves to the even neighbour; the list does not take a value it holds already.
  List.Add(*number > 0 ? std::nearbyint(*number) : 0.0);
  return {};
}

std::string OutputTimeProblem(double years) {
  const std::string shown = "The output time " + format::formatGeneral(years) + " y";
  if (!(years >= MIN_OUTPUT_TIME)) return shown + " is below 1 year.";
  if (years > MAX_OUTPUT_TIME) return shown + " is above 1E+08 years.";
  if (years != std::floor(years)) return shown + " is not a whole number of years.";
  return {};
}

YearsCheck VerifyNumber(const std::string& input, int held) {
  const auto typed =
      ReadTypedNumber(input, {"Years of Discharge", 1, MAX_YEARS_OF_DISCHARGE, /*whole=*/true});
  if (!typed.value) return {false, held, typed.refusal};
  const double number = std::clamp(*typed.value, -1e9, 1e9);
  const int years = static_cast<int>(number);
  if (years > MAX_YEARS_OF_DISCHARGE) return {false, MAX_YEARS_OF_DISCHARGE, "Maximum of 100 years."};
  if (years <= 0) return {false, 1, "Number must be positive integer."};
  return {true, years, ""};
}

}  // namespace velta
