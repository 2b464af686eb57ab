// The installed input-file schemas of the river models give each value the range of the form that
// edits it.
#include "schema_ranges.h"

#include <gtest/gtest.h>

#include "river_model_forms.h"

namespace velta::models {
namespace {

TEST(RiverInputFileSchemas, RangesAreTheFormsRules) {
  const auto section = [](double TRiverSection::*field) {
    return [field](double v) { return SectionValueProblem(field, v).empty(); };
  };
  const auto dischargeRate = [](double v) { return RiverDischargeRateProblem(v).empty(); };
  const struct {
    const char* schema;
    const char* type;
    std::function<bool(double)> takes;
  } cases[] = {
      {"RivScreen.xsd", "dischargeRate", dischargeRate},
      {"RivDyn.xsd", "dischargeRate", dischargeRate},
      {"RivDyn.xsd", "waterFlowRate", section(&TRiverSection::WCV)},
      {"RivDyn.xsd", "bedSedimentFlowRate", section(&TRiverSection::BSV)},
      {"RivDyn.xsd", "suspendedSedimentLoad", section(&TRiverSection::SSL)},
      {"RivDyn.xsd", "sectionLength", section(&TRiverSection::Length)},
      {"RivDyn.xsd", "sectionWidth", section(&TRiverSection::Width)},
      {"RivDyn.xsd", "sectionDepth", section(&TRiverSection::Depth)},
      {"RivDyn.xsd", "bedSedimentDepth", section(&TRiverSection::SedDepth)},
      {"RivDyn.xsd", "sedimentDensity", [](double v) { return SedimentDensityProblem(v).empty(); }},
  };
  for (const auto& c : cases) testing::expectSchemaRangeIsTheRule(c.schema, c.type, c.takes);
}

}  // namespace
}  // namespace velta::models
