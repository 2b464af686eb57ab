// The results table builders of atmospheric dose assessments. Individual (types 11 and 41): age group,
// stack (or the sum of stacks), output time and receptor selectors; "Save All" writes every
// combination. Collective (types 12 and 42): output time, first pass or global circulation, and the
// distance band or region that follows that choice.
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

class AtmosCollResultsBuilder : public ResultsTableBuilder {
 public:
  // The output times and the two breakdowns; the band or region list is filled by the viewer's
  // collective selection before the first read.
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  // The second list holds the bands or the regions of the first selector's choice.
  SelectorFill refillBeforeRead(ViewerData& data, int AmtID, const ResultsSelection& selection,
                                const SelectorItems& items, TAtmosCollectResults* AtmosCollect) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems&, const ResultsSelection&) const override {
    return {};
  }
  // Each breakdown in the first selector's order: the first pass by output time and band, global
  // circulation by region and output time.
  std::vector<ResultsSelection> saveAllSelections(ViewerData& data, int AmtID, const SelectorItems& items,
                                                  const ResultsSelection& current) const override;
  SaveAllFailure saveAllFailure(const ResultsSelection& failed) const override;
};

}  // namespace velta::viewers
