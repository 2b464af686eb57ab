// The installed input-file schemas of the marine dose assessments give each value the range of the form
// that edits it.
#include "schema_ranges.h"

#include <gtest/gtest.h>

#include <string>

#include "exter_spray_rules.h"
#include "marine_form_rules.h"
#include "seafood_ingestion_rules.h"

namespace velta::marine {
namespace {

using velta::testing::typedText;

TEST(MarineInputFileSchemas, RangesAreTheFormsRules) {
  const auto dischargeRate = [](double v) { return CommitDischargeRate(typedText(v), "1.00E+0").accepted; };
  const auto seafoodRate = [](double v) { return CheckSeafoodRate(typedText(v)).message.empty(); };
  const auto fraction = [](double v) {
    return CheckSeafoodFraction(typedText(v), "fraction").message.empty();
  };
  const auto hours = [](double v) {
    return ReadHours(typedText(v), ExterBoxField(0, ExterBox::BeachLocal)).value.has_value();
  };
  const struct {
    const char* schema;
    const char* type;
    std::function<bool(double)> takes;
  } cases[] = {
      {"MarIndi.xsd", "dischargeRate", dischargeRate}, {"MarColl.xsd", "dischargeRate", dischargeRate},
      {"MarIndi.xsd", "seafoodRate", seafoodRate},     {"MarIndi_Variable.xsd", "seafoodRate", seafoodRate},
      {"MarIndi.xsd", "catchFraction", fraction},      {"MarIndi_Variable.xsd", "catchFraction", fraction},
      {"MarIndi.xsd", "hoursInYear", hours},           {"MarIndi_Variable.xsd", "hoursInYear", hours},
  };
  for (const auto& c : cases) velta::testing::expectSchemaRangeIsTheRule(c.schema, c.type, c.takes);
}

}  // namespace
}  // namespace velta::marine
