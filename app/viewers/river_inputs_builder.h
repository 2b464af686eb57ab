// The input table sections of river runs: the screening model (type 6), the dynamic model (type 14)
// and the river individual dose assessment (type 19).
#pragma once

#include "input_table_builders.h"

namespace velta::viewers {

class RiverScreeningInputsBuilder : public InputTableBuilder {
 public:
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;
};

class RiverDynamicInputsBuilder : public InputTableBuilder {
 public:
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;
};

class RiverEvalorInputsBuilder : public InputTableBuilder {
 public:
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;
};

// The opening nuclide section of river model runs: "Nuclides" and "Discharge rate (Bq/y)" on row 2, one
// row per nuclide; gives the row after it.
int ShowRiverNuclideSection(ViewerData& data, int AmtID, const TStringArray& Nuclides, InputTable& table);

// "Element dependent parameters" from CurRow: per element its Kd and fish CF (and, for the dynamic
// model, its sediment coefficient between them). CurRow moves past the elements and two rows.
void ShowRiverElementParams(const TStringArray& Elements, const TDoubleArray& Kds, const TDoubleArray& FishCFs,
                            InputTable& table, int& CurRow);
void ShowDynamicRiverElementParams(const TStringArray& Elements, const TDoubleArray& Kds,
                                   const TDoubleArray& KPrimes, const TDoubleArray& FishCFs, InputTable& table,
                                   int& CurRow);

}  // namespace velta::viewers
