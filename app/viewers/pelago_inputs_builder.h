// The input table of marine compartment runs (types 1 and 31): the discharged nuclides with their rates
// and stored daughters, the release kind, output materials and times, element parameters, the local
// compartment and the regional model with its exchanges.
#pragma once

#include "input_table_builders.h"

namespace velta::viewers {

class PelagoInputsBuilder : public InputTableBuilder {
 public:
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;
};

// Per nuclide j two rows from row 2j + 2: its name and discharge rate, then its stored daughters; gives
// the row 2n + 3.
int ShowPelagoNuclideSection(ViewerData& data, int AmtID, const TStringArray& Nuclides, InputTable& table);

}  // namespace velta::viewers
