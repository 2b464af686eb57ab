// The amt_nuclides rows of a run, read with one statement.
#include "run_nuclide_rows.h"

#include "query_values.h"

namespace velta::db {

RunNuclideRows::RunNuclideRows(VeltaQuery& query, int RunID) {
  query.clear();
  query.add("select an.nuclide_id, n.name, an.discharge_rate from amt_nuclides an");
  query.add("join nuclide n on n.nuclide_id = an.nuclide_id where an.amt_id = :amt");
  query.setParam("amt", RunID);
  for (query.open(); !query.eof(); query.next()) {
    Row row{query.asString(std::size_t{1}), std::nullopt};
    if (!query.isNull(std::size_t{2})) row.rate = query.asDouble(std::size_t{2});
    const auto [at, added] = rows_.emplace(query.asInteger(std::size_t{0}), std::move(row));
    if (added) named_.emplace(WithoutTrailingBlanks(at->second.name), &at->second);
  }
  query.close();
}

const RunNuclideRows::Row* RunNuclideRows::of(int NuclideID) const {
  const auto found = rows_.find(NuclideID);
  return found == rows_.end() ? nullptr : &found->second;
}

std::optional<double> RunNuclideRows::rateNamed(const std::string& Name) const {
  const auto [first, last] = named_.equal_range(WithoutTrailingBlanks(Name));
  if (first == last || std::next(first) != last) return std::nullopt;
  return first->second->rate;
}

}  // namespace velta::db
