// The results table builder of atmospheric individual dose assessments (types 11 and 41): age group,
// stack (or the sum of stacks), output time and receptor selectors; "Save All" writes every
// combination.
#pragma once

#include "results_table_builders.h"

namespace velta::viewers {

// The last stack item: a name no stack bears, which asks for the sums over all stacks.
inline constexpr const char* SUM_OF_STACKS = "Sum of stacks";

class AtmosIndiResultsBuilder : public ResultsTableBuilder {
 public:
  explicit AtmosIndiResultsBuilder(bool Variable) : variable_(Variable) {}
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                  const ResultsSelection& current) const override;

 private:
  bool variable_;
};

}  // namespace velta::viewers
