// The input table of food-chain runs (types 3 and 33): the four chain members of each nuclide, then the
// foods, deposition rate, plant and animal parameters, concentration ratios, transfer factors, element
// values and output times.
#pragma once

#include "input_table_builders.h"

namespace velta::viewers {

// "Nuclides", "Fast daughter 1", "Fast daughter 2", "Slow daughter" on row 2 and each nuclide's chain
// below; gives the row after the section.
int ShowChainNuclideSection(ViewerData& data, int RunType, const TStringArray& Nuclides, InputTable& table);

class AgrimoInputsBuilder : public InputTableBuilder {
 public:
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;
};

}  // namespace velta::viewers
