// Writing the result texts of the deposition-model families.
#include "result_text_io.h"

#include "number_format.h"
#include "velta_db/blob_helpers.h"

namespace velta::db {

std::string resultValueField(double value) {
  return format::rightAligned(format::formatExponent(value, 3, 3), 12);
}

std::string roundedTimeText(double value) {
  return format::formatFixed(value, 0);
}

bool InsertDischargedNuclide(VeltaQuery& query, int runId, const std::string& name) {
  query.clear();
  query.add("insert into amt_nuclides (amt_id, nuclide_id, is_discharged)");
  // The nuclide id comes from the nuclide table inside the same insert, so no separate lookup runs
  // first; a name that matches several nuclide rows inserts a row for each of them.
  query.add("select :Amt_ID, nuclide_id, 1 from nuclide where name = :Name");
  query.setParam("Amt_ID", runId);
  query.setParam("Name", name);
  return query.execute() == 1;
}

}  // namespace velta::db
