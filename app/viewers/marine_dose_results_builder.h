// The results table builders of marine dose assessments: individual (types 9 and 39) by age group and
// output time, collective (types 10 and 40) by population and output time. "Save All" of a collective
// assessment reads every block with one call and keeps them for the tables it writes.
#pragma once

#include <map>
#include <utility>

#include "results_table_builders.h"

namespace velta::viewers {

class MarineIndiResultsBuilder : public ResultsTableBuilder {
 public:
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                  const ResultsSelection& current) const override;
};

class MarineCollResultsBuilder : public ResultsTableBuilder {
 public:
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                  const ResultsSelection& current) const override;

 private:
  // The blocks of the pending "Save All", read at its first table: (population, time) to its table.
  struct Pending {
    TStringArray groups;
    TIntArray times;
    std::size_t left = 0;  // tables still to write
    bool loaded = false;
    int amtId = -1;
    std::map<std::pair<std::string, int>, TableRead> blocks;
  };
  mutable Pending pending_;
};

}  // namespace velta::viewers
