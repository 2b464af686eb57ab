// Decisions of the ingestion habits form, without widgets: a row's rate, local fraction and rate type,
// the default rate of a rate type, matching every ticked age to a pattern, and the panel's text when
// ingestion cannot be chosen.
#pragma once

#include <string>
#include <vector>

#include "habit_data.h"

namespace velta::atmos {

inline constexpr double MAX_INGESTION_RATE = 1.0E+30;  // [kg/y]
inline constexpr const char* COW_MILK = "Cow milk";
inline constexpr const char* COW_MILK_PRODUCTS = "Cow milk products";

// One food row as the grid holds it.
struct IngestionRow {
  bool include = false;
  TIngRateType type = TIngRateType::Critical;
  double rate = 0;      // [kg/y]
  double fraction = 1;  // produced locally
};

struct IngestionRowCheck {
  std::string rate, fraction, scaled;  // the three number cells, "0.00"
  double rateValue = 0, fractionValue = 1;  // the rate [kg/y] and fraction behind them, unrounded
  TIngRateType type = TIngRateType::Critical;
  std::string warning;  // shown first when not empty
};

std::string IngestionNumberText(double value);  // "0.00"

// A ticked row's cells: a rate in 0..1E30 is kept and names its type (critical or average default as
// shown, else user defined); outside that range (warned) or unreadable, the critical default. A fraction
// in 0..1 is kept, anything else is 1.
IngestionRowCheck CheckIngestionRow(const std::string& rateText, const std::string& fractionText,
                                    const TIngestionRate& defaults);

// The rate a row shows for a rate type: a default, or the stored rate when user defined.
double RateForType(TIngRateType type, const TIngestionRate& defaults, double storedRate);

// The row read back into the habits of one receptor and age (a critical or average row keeps the exact
// default, not the two decimals shown).
void StoreIngestionRow(THabitData& habits, int receptor, int age, int food, const IngestionRow& row);

// Every age of the receptor that is used takes the pattern: rate type, local fraction, for user-defined
// rows the pattern's rate and otherwise that age's own default; unticked rows are not eaten.
void MatchAges(THabitData& habits, int receptor, const std::vector<IngestionRow>& pattern);

// The text shown in place of the receptor tabs when ingestion cannot be chosen; empty when it can.
std::string NoIngestionText(bool FoodModelSelected, bool FoodPathSelected);

}  // namespace velta::atmos
