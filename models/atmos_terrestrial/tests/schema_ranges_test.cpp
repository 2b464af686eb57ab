// The installed input-file schemas of the atmospheric and terrestrial runs (and the output times and
// years of discharge that every model run shares) give each value the range of the form that edits it.
#include "schema_ranges.h"

#include <gtest/gtest.h>

#include <string>

#include "discharge_rules.h"
#include "list_entry.h"

namespace velta::models {
namespace {

bool takes(std::string (*problem)(double), double value) {
  return problem(value).empty();
}

TEST(InputFileSchemas, RangesAreTheFormsRules) {
  const auto yearsOfDischarge = [](double years) {
    const auto check = VerifyNumber(std::to_string(static_cast<long long>(years)));
    return check.accepted && check.value == years;  // taken as it stands, not corrected
  };
  const struct {
    const char* schema;
    const char* type;
    std::function<bool(double)> takes;
  } cases[] = {
      {"Virev.xsd", "dischargeRate", [](double v) { return takes(PlumeDischargeRateProblem, v); }},
      {"Virev.xsd", "plumeParameter", [](double v) { return takes(PlumeParameterProblem, v); }},
      {"Agrimo.xsd", "foodChainDepositionRate",
       [](double v) { return takes(AgrimoDepositionRateProblem, v); }},
      {"Variable_Agrimo.xsd", "foodChainDepositionRate",
       [](double v) { return takes(AgrimoDepositionRateProblem, v); }},
      {"Terrad.xsd", "depositionRate", [](double v) { return takes(DepositionRateProblem, v); }},
      {"Variable_Terrad.xsd", "depositionRate", [](double v) { return takes(DepositionRateProblem, v); }},
      {"Aerol.xsd", "depositionRate", [](double v) { return takes(DepositionRateProblem, v); }},
      {"Variable_Aerol.xsd", "depositionRate", [](double v) { return takes(DepositionRateProblem, v); }},
      {"Variable_Agrimo.xsd", "yearsOfDischarge", yearsOfDischarge},
      {"Variable_Terrad.xsd", "yearsOfDischarge", yearsOfDischarge},
      {"Variable_Aerol.xsd", "yearsOfDischarge", yearsOfDischarge},
      {"Variable_Pelago.xsd", "yearsOfDischarge", yearsOfDischarge},
  };
  for (const auto& c : cases) testing::expectSchemaRangeIsTheRule(c.schema, c.type, c.takes);
  for (const char* schema :
       {"Agrimo.xsd", "Variable_Agrimo.xsd", "Terrad.xsd", "Variable_Terrad.xsd", "Aerol.xsd",
        "Variable_Aerol.xsd", "Pelago.xsd", "Variable_Pelago.xsd", "RivDyn.xsd"})
    testing::expectSchemaRangeIsTheRule(schema, "outputTime",
                                        [](double years) { return OutputTimeProblem(years).empty(); });
}

}  // namespace
}  // namespace velta::models
