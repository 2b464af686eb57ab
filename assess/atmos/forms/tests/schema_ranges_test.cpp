// The installed input-file schemas of the individual atmospheric assessments give the habits the ranges
// of the forms that edit them.
#include "schema_ranges.h"

#include <gtest/gtest.h>

#include <string>

#include "ingestion_rules.h"
#include "occupancy_rules.h"

namespace velta::atmos {
namespace {

using velta::testing::typedText;

// The cells of the occupancy grid of the hours (or of every fraction: the time indoors and the location
// factors) take the value: they do not give the stored value back.
bool occupancyTakes(bool fraction, double value) {
  constexpr double STORED = -7;  // a value no cell takes
  bool takes = true;
  for (const auto& column : OccupancyColumns(true))
    if (column.fraction == fraction)
      takes = takes && CheckedOccupancyValue(column, typedText(value), STORED) != STORED;
  return takes;
}

TEST(AtmosInputFileSchemas, RangesAreTheFormsRules) {
  const TIngestionRate defaults{};
  const IngestionHeld held{"Cow milk", 1, 1};
  const auto ingestionRate = [&](double v) {
    return CheckIngestionRow(typedText(v), "1", defaults, held).warnings.empty();
  };
  const auto localFraction = [&](double v) {
    return CheckIngestionRow("1", typedText(v), defaults, held).warnings.empty();
  };
  const auto breathingRate = [](double v) { return CommitInhalationRate(typedText(v), 1).warning.empty(); };
  for (const char* schema : {"AtmInd.xsd", "AtmInd_Variable.xsd"}) {
    const struct {
      const char* type;
      std::function<bool(double)> takes;
    } cases[] = {
        {"ingestionRate", ingestionRate},
        {"localFraction", localFraction},
        {"breathingRate", breathingRate},
        {"occupancyHours", [](double v) { return occupancyTakes(false, v); }},
        {"occupancyFraction", [](double v) { return occupancyTakes(true, v); }},
    };
    for (const auto& c : cases) velta::testing::expectSchemaRangeIsTheRule(schema, c.type, c.takes);
  }
}

}  // namespace
}  // namespace velta::atmos
