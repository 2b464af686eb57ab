// The input table sections of marine dose assessments: individual (types 9 and 39) and collective
// (types 10 and 40), with the yearly discharges of the variable forms.
#pragma once

#include "input_table_builders.h"

namespace velta::viewers {

class MarineDoseInputsBuilder : public InputTableBuilder {
 public:
  explicit MarineDoseInputsBuilder(bool Individual) : individual_(Individual) {}
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;

 private:
  bool individual_;
};

// The discharges of a fixed assessment from CurRow: the caption row ("Nuclides", both daughters,
// "Discharge rate (Bq/y)") and one row per nuclide; "Error" in column 3 when the rates cannot be read.
// CurRow moves past the nuclides and one empty row.
void ShowFixedDischarges(ViewerData& data, int AmtID, InputTable& table, int& CurRow);

// The discharges of a variable marine assessment by year from CurRow: the caption row, then per year a
// "year " row, one row per discharge (name, daughters, rate) and an empty row; one more empty row at
// the end. "Error" in column 3 when they cannot be read.
void ShowYearlyDischarges(ViewerData& data, int AmtID, InputTable& table, int& CurRow);

}  // namespace velta::viewers
