// Decisions of the ingestion habits form.
#include "ingestion_rules.h"

#include "list_entry.h"
#include "number_format.h"

namespace velta::atmos {

std::string IngestionNumberText(double value) {
  return format::formatFixed(value, 2);
}

IngestionRowCheck CheckIngestionRow(const std::string& rateText, const std::string& fractionText,
                                    const TIngestionRate& defaults) {
  IngestionRowCheck out;
  double rate = defaults.Critical;
  const auto typed = ReadUserNumber(rateText);
  if (typed && *typed >= 0 && *typed <= MAX_INGESTION_RATE) {
    rate = *typed;
    // Compared as shown, so that a default with more than two decimals keeps its type once redrawn.
    const std::string shown = IngestionNumberText(rate);
    if (shown == IngestionNumberText(defaults.Critical))
      out.type = TIngRateType::Critical;
    else if (shown == IngestionNumberText(defaults.Average))
      out.type = TIngRateType::Average;
    else
      out.type = TIngRateType::UserDefined;
  } else if (typed) {
    out.warning = "Ingestion rate must be between 0.0E+00 and 1.0E+30";
  }
  double fraction = 1;
  const auto f = ReadUserNumber(fractionText);
  if (f && *f >= 0 && *f <= 1) fraction = *f;
  out.rateValue = rate;
  out.fractionValue = fraction;
  out.rate = IngestionNumberText(rate);
  out.fraction = IngestionNumberText(fraction);
  out.scaled = IngestionNumberText(ReadUserNumber(out.rate).value_or(0) * ReadUserNumber(out.fraction).value_or(0));
  return out;
}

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
  if (!row.include) {
    habits.SetIngestedFlag(receptor, age, food, false);
    return;
  }
  habits.SetIngRateType(receptor, age, food, row.type);
  habits.SetIngRate(receptor, age, food, RateForType(row.type, habits.GetDefaultIngRate(age, food), row.rate));
  habits.SetRateFraction(receptor, age, food, row.fraction);
  habits.SetIngestedFlag(receptor, age, food, true);
}

void MatchAges(THabitData& habits, int receptor, const std::vector<IngestionRow>& pattern) {
  for (int age = 0; age < habits.AgeCount(); ++age) {
    if (!habits.GetRecordUsed(receptor, age)) continue;
    for (int food = 0; food < habits.FoodCount() && food < static_cast<int>(pattern.size()); ++food)
      StoreIngestionRow(habits, receptor, age, food, pattern[food]);
  }
}

std::string NoIngestionText(bool FoodModelSelected, bool FoodPathSelected) {
  if (FoodModelSelected && FoodPathSelected) return {};
  if (FoodModelSelected) return "To include ingestion select the ingestion pathway on the pathways form";
  return "A agrimo model must be chosen if you want to consider ingestion pathways";
}

}  // namespace velta::atmos
