// The results table builder of food-chain runs (types 3, 23 and 33): the food selector, the table of one
// food with the output times as columns (the variable run's days turned into whole years), and every
// food for "Save All".
#pragma once

#include "results_table_builders.h"

namespace velta::viewers {

class AgrimoResultsBuilder : public ResultsTableBuilder {
 public:
  explicit AgrimoResultsBuilder(int RunType) : type_(RunType) {}
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                  const ResultsSelection& current) const override;

 private:
  int type_;
};

// Days as whole years: t/365 rounded to the nearest whole number.
TIntArray DaysToYears(const TDoubleArray& Days);

}  // namespace velta::viewers
