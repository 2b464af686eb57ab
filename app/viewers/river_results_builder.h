// The results table builders of river runs: the screening model (type 6) in one table, the dynamic
// model (type 14) by medium and nuclide, and river dose assessments, individual (type 19) by age group,
// output time and section, collective (type 21) with its selectors and no table.
#pragma once

#include "results_table_builders.h"

namespace velta::viewers {

class RiverScreeningResultsBuilder : public ResultsTableBuilder {
 public:
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                  const ResultsSelection& current) const override;
};

class RiverDynamicResultsBuilder : public ResultsTableBuilder {
 public:
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                  const ResultsSelection& current) const override;
};

class RiverIndiResultsBuilder : public ResultsTableBuilder {
 public:
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  // The chart reads one section with the short captions; a section without pathways is reported.
  TableRead readChart(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                  const ResultsSelection& current) const override;

 private:
  TableRead readDoses(ViewerData& data, int AmtID, const ResultsSelection& selection, bool LongCaptions) const;
};

// No reader exists for the collective river assessment: its selectors are shown over an empty table
// and "Save All" has nothing to write.
class RiverCollResultsBuilder : public ResultsTableBuilder {
 public:
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData&, int, const ResultsSelection&) const override { return {}; }
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems&, const ResultsSelection&) const override {
    return {};
  }
};

// The section number of a river-section item ("River section 3" gives 3), or -1 for "All" or a text
// that ends in no number.
int RiverSectionOfItem(const std::string& Item);

}  // namespace velta::viewers
