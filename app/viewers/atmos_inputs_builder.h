// The input tables of atmospheric dose assessments: individual (types 11, 41) and collective (types
// 12, 42), each with its models, met data file, discharges, habits and food delays.
#pragma once

#include "input_table_builders.h"

namespace velta::viewers {

class AtmosIndiInputsBuilder : public InputTableBuilder {
 public:
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;
};

class AtmosCollInputsBuilder : public InputTableBuilder {
 public:
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;
};

}  // namespace velta::viewers
