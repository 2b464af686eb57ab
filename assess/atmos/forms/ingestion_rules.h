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
  std::string rate, fraction, scaled;       // the three number cells, "0.00"
  double rateValue = 0, fractionValue = 1;  // the rate [kg/y] and fraction behind them, unrounded
  TIngRateType type = TIngRateType::Critical;
  std::vector<std::string> warnings;  // shown first, one line each
};

std::string IngestionNumberText(double value);  // "0.00"

// What a food row's cells held before the typing, and the food that names them in a refusal.
struct IngestionHeld {
  std::string food;
  double rate = 0;      // [kg/y]
  double fraction = 1;  // produced locally
};

// A ticked row's cells: a rate in 0..1E30 is kept and names its type (critical or average default as
// shown, else user defined); outside that range it is warned and becomes the critical default. A fraction
// in 0..1 is kept; outside that range it is refused with the limit named. Text that is not a number is
// refused with one line naming the cell and what it takes, and the cell keeps what it held.
IngestionRowCheck CheckIngestionRow(const std::string& rateText, const std::string& fractionText,
                                    const TIngestionRate& defaults, const IngestionHeld& held);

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
