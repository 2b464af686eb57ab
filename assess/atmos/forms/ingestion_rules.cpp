// Decisions of the ingestion habits form.
#include "ingestion_rules.h"

#include "list_entry.h"
#include "number_format.h"
#include "typed_number.h"

namespace velta::atmos {

// Every number cell of the ingestion grid is drawn with this two-decimal text, so RateTypeOf below
// compares rates in exactly the form the user sees.
std::string IngestionNumberText(double value) {
  return format::formatFixed(value, 2);
}

namespace {
// The type a rate names: compared as shown, so that a default with more than two decimals keeps its type
// once redrawn.
TIngRateType RateTypeOf(double rate, const TIngestionRate& defaults) {
  // Critical is tested before Average, so if both defaults show the same text the row is Critical.
  // Example: a critical default of 1.234 shows "1.23"; a cell redrawn and read back as 1.23 still
  // shows "1.23" and stays Critical.
  const std::string shown = IngestionNumberText(rate);
  if (shown == IngestionNumberText(defaults.Critical)) return TIngRateType::Critical;
  if (shown == IngestionNumberText(defaults.Average)) return TIngRateType::Average;
  return TIngRateType::UserDefined;
}
}  // namespace

IngestionRowCheck CheckIngestionRow(const std::string& rateText, const std::string& fractionText,
                                    const TIngestionRate& defaults, const IngestionHeld& held) {
  IngestionRowCheck out;
  // The held rate is the fallback, so unreadable text leaves the cell's rate as it was.
  double rate = held.rate;
  const auto typed =
      ReadTypedNumber(rateText, {"The ingestion rate (kg/y) of " + held.food, 0, MAX_INGESTION_RATE});
  if (!typed.value) {
    out.warnings.push_back(typed.refusal);
  } else if (*typed.value >= 0 && *typed.value <= MAX_INGESTION_RATE) {
    rate = *typed.value;
  } else {
    out.warnings.push_back("Ingestion rate must be between 0.0E+00 and 1.0E+30");
    rate = defaults.Critical;
  }
  // The type comes from the final rate, not from how it was entered. A user-typed rate whose text
  // equals a default's text therefore takes that default's type.
  out.type = RateTypeOf(rate, defaults);
  double fraction = held.fraction;
  const NumberField fractionField{"The local fraction of " + held.food, 0, MAX_FRACTION};
  const auto f = ReadTypedNumber(fractionText, fractionField);
  // Unlike the rate, a fraction outside 0..MAX_FRACTION is only refused, and the held fraction
  // stays.
  if (!f.value)
    out.warnings.push_back(f.refusal);
  else if (*f.value < fractionField.low || *f.value > fractionField.high)
    out.warnings.push_back(fractionField.name + " must be between 0 and 1.");
  else
    fraction = *f.value;
  out.rateValue = rate;
  out.fractionValue = fraction;
  out.rate = IngestionNumberText(rate);
  out.fraction = IngestionNumberText(fraction);
  // Scaled is the product of the two rounded cell texts, with unreadable text counted as 0.
  // Example: rate 2.344 shows "2.34" and fraction 0.456 shows "0.46"; 2.34 × 0.46 = 1.0764 gives
  // "1.08", while the unrounded product 1.068864 would give "1.07".
  out.scaled =
      IngestionNumberText(ReadUserNumber(out.rate).value_or(0) * ReadUserNumber(out.fraction).value_or(0));
  return out;
}

// Critical and Average ignore storedRate. Only UserDefined falls through to it.
double RateForType(TIngRateType type, const TIngestionRate& defaults, double storedRate) {
  switch (type) {
    case TIngRateType::Critical:
      return defaults.Critical;
    case TIngRateType::Average:
      return defaults.Average;
    case TIngRateType::UserDefined:
      break;
  }
  return storedRate;
}

void StoreIngestionRow(THabitData& habits, int receptor, int age, int food, const IngestionRow& row) {
  // An unticked row only clears the eaten flag. The type, rate and fraction stored before are left
  // as they were.
  if (!row.include) {
    habits.SetIngestedFlag(receptor, age, food, false);
    return;
  }
  habits.SetIngRateType(receptor, age, food, row.type);
  // A critical or average row stores this age's own default through RateForType, not row.rate.
  // That is how MatchAges gives every age its own default.
  habits.SetIngRate(receptor, age, food,
                    RateForType(row.type, habits.GetDefaultIngRate(age, food), row.rate));
  habits.SetRateFraction(receptor, age, food, row.fraction);
  habits.SetIngestedFlag(receptor, age, food, true);
}

void MatchAges(THabitData& habits, int receptor, const std::vector<IngestionRow>& pattern) {
  for (int age = 0; age < habits.AgeCount(); ++age) {
    // Ages whose record is not used are skipped and keep their habits.
    if (!habits.GetRecordUsed(receptor, age)) continue;
    // Stops at whichever is shorter: foods past the pattern keep their data, and pattern rows past
    // FoodCount are ignored.
    for (int food = 0; food < habits.FoodCount() && food < static_cast<int>(pattern.size()); ++food)
      StoreIngestionRow(habits, receptor, age, food, pattern[food]);
  }
}

std::string NoIngestionText(bool FoodModelSelected, bool FoodPathSelected) {
  // Empty means ingestion can be chosen. Without the model, the model text is returned whatever
  // the pathway flag.
  if (FoodModelSelected && FoodPathSelected) return {};
  if (FoodModelSelected) return "To include ingestion select the ingestion pathway on the pathways form";
  return "A agrimo model must be chosen if you want to consider ingestion pathways";
}

}  // namespace velta::atmos
