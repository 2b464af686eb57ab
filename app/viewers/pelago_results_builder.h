// The results table builder of marine compartment runs (types 1 and 31): material, compartment and
// release-type selectors, the table of one material and compartment (or all compartments), and every
// material with all compartments for "Save All".
#pragma once

#include "results_table_builders.h"

namespace velta::viewers {

class PelagoResultsBuilder : public ResultsTableBuilder {
 public:
  explicit PelagoResultsBuilder(bool Variable) : variable_(Variable) {}
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                  const ResultsSelection& current) const override;

 private:
  bool variable_;
};

}  // namespace velta::viewers
