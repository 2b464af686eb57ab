// Decisions of the seafood ingestion form.
#include "seafood_ingestion_rules.h"

#include "list_entry.h"
#include "typed_number.h"
#include "xml_input_values.h"

namespace velta::marine {

std::string SeafoodRateName(int Age, int Food) {
  return std::string("Total ingestion rate (kg/y) of ") + INGESTION_FOODS[Food] + " (" + INGESTION_AGES[Age] +
         ")";
}

std::string SeafoodFractionName(int Age, int Food, bool Local) {
  return std::string("Fraction of ") + INGESTION_FOODS[Food] + " caught in the " +
         (Local ? "local" : "regional") + " compartment (" + INGESTION_AGES[Age] + ")";
}

SeafoodLeaveCheck CheckSeafoodRate(const std::string& text) {
  const auto rate = ReadUserNumber(text);
  if (!rate) return {RATE_CONVERSION_TEXT, true, true, true};
  if (*rate < 0 || *rate > MAX_SEAFOOD_RATE) return {RATE_RANGE_TEXT, true, false, true};
  return {};
}

SeafoodLeaveCheck CheckSeafoodFraction(const std::string& text, const std::string& field) {
  const auto fraction = ReadTypedNumber(text, {field, 0, MAX_FRACTION});
  if (!fraction.value) return {fraction.refusal + "\n" + FRACTION_HINT_TEXT, false, true, false};
  if (*fraction.value < 0 || *fraction.value > MAX_FRACTION) return {FRACTION_RANGE_TEXT, false, true, false};
  return {};
}

std::optional<RateMarks> MarkRate(const std::string& text, const std::string& criticalText,
                                  const std::string& averageText, bool guarded, bool enabled) {
  if (guarded && (!enabled || text == "0")) return std::nullopt;
  // An empty box matches no rate, not even one the database does not have.
  if (text.empty()) return RateMarks{};
  return RateMarks{text == criticalText, text == averageText};
}

namespace {

// A box of a selected row: empty or not a number fails with its message.
std::optional<double> readBox(const std::string& text, SeafoodBox box, const NumberField& field,
                              SeafoodRowRead& read) {
  if (xmlinput::trimmed(text).empty()) {
    read = {false, box, EMPTY_PATH_BOX_TEXT};
    return std::nullopt;
  }
  const auto typed = ReadTypedNumber(text, field);
  if (!typed.value) read = {false, box, typed.refusal};
  return typed.value;
}

std::optional<double> readFraction(const std::string& text, SeafoodBox box, const std::string& field,
                                   SeafoodRowRead& read) {
  const auto value = readBox(text, box, {field, 0, MAX_FRACTION}, read);
  if (value && (*value < 0 || *value > 1)) {
    read = {false, box, FRACTION_RANGE_TEXT};
    return std::nullopt;
  }
  return value;
}

}  // namespace

SeafoodRowRead ReadSeafoodRow(const SeafoodRow& Row, TIngestionPathway& Path) {
  SeafoodRowRead read;
  Path.UserSelected = Row.rateEnabled;
  if (!Row.rateEnabled) {
    Path.Ingestion_Rate = Path.RegionalFraction = Path.LocalFraction = -1;
    return read;
  }
  const auto rate =
      readBox(Row.rate, SeafoodBox::Rate, {SeafoodRateName(Row.age, Row.food), 0, MAX_SEAFOOD_RATE}, read);
  if (!rate) return read;
  const auto regional =
      readFraction(Row.regional, SeafoodBox::Regional, SeafoodFractionName(Row.age, Row.food, false), read);
  if (!regional) return read;
  std::optional<double> local = 0.0;
  if (Row.localEnabled)
    local = readFraction(Row.local, SeafoodBox::Local, SeafoodFractionName(Row.age, Row.food, true), read);
  if (!local) return read;
  if (*local + *regional > MAX_FRACTION_SUM)
    return {false, SeafoodBox::Regional, "The sum of local and regional fractions can't be > 1"};
  Path.Ingestion_Rate = *rate;
  Path.RegionalFraction = *regional;
  Path.LocalFraction = *local;
  return read;
}

}  // namespace velta::marine
