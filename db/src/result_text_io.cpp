// Writing the result texts of the deposition-model families.
#include "result_text_io.h"

#include <QTemporaryDir>
#include <fstream>
#include <stdexcept>

#include "number_format.h"
#include "velta_db/blob_helpers.h"

namespace velta::db {

std::string resultValueField(double value) {
  return format::rightAligned(format::formatExponent(value, 3, 3), 12);
}

std::string roundedTimeText(double value) {
  return format::formatFixed(value, 0);
}

bool StoreResultTextAsBlob(VeltaQuery& query, int runId, const std::string& text) {
  // The work file lives in a folder of its own, removed with everything in it when the store ends.
  QTemporaryDir work;
  if (!work.isValid()) throw std::runtime_error("Cannot create a temporary folder for the run's results");
  const auto file = std::filesystem::path(work.path().toStdString()) / (std::to_string(runId) + ".txt");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot create file \"" + file.string() + "\"");
    out << text;
    if (!out) throw std::runtime_error("Cannot write file \"" + file.string() + "\"");
  }
  return StoreFileAsBlob(query, runId, RUN_OUTPUT_TABLE, file.string(), RUN_OUTPUT_COLUMN);
}

bool InsertDischargedNuclide(VeltaQuery& query, int runId, const std::string& name) {
  query.clear();
  query.add("insert into amt_nuclides (amt_id, nuclide_id, is_discharged)");
  query.add("select :Amt_ID, nuclide_id, 1 from nuclide where name = :Name");
  query.setParam("Amt_ID", runId);
  query.setParam("Name", name);
  return query.execute() == 1;
}

}  // namespace velta::db
