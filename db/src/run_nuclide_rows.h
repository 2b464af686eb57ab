// The amt_nuclides rows of a run, each with its nuclide's name, read with one statement: a reader that
// looks up a row for every entry of a stored text takes them from here, so that a text of a hundred
// thousand entries costs one statement, not one per entry.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "velta_db/velta_query.h"

namespace velta::db {

class RunNuclideRows {
 public:
  struct Row {
    std::string name;            // the nuclide's name as stored
    std::optional<double> rate;  // discharge_rate [Bq/y]; nothing when null
  };
  RunNuclideRows(VeltaQuery& query, int RunID);
  // The run's row of the nuclide; nullptr when the run has none.
  const Row* of(int NuclideID) const;
  // The discharge rate of the nuclide named Name when exactly one row of the run names it and holds a
  // rate. Names compare as the database compares them: blanks at their ends do not count.
  std::optional<double> rateNamed(const std::string& Name) const;

 private:
  std::map<int, Row> rows_;                       // by nuclide_id
  std::multimap<std::string, const Row*> named_;  // by name without blanks at its end
};

}  // namespace velta::db
