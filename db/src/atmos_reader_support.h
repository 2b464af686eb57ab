// What the two dose-table readers of the viewers share: the run's type, the stored result text read
// back from a work file, the dose rows of the discharged nuclides with their daughters, and names.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "result_text_tokens.h"
#include "velta_db/atmos_dose_records.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/nuclide_queries.h"
#include "velta_db/velta_query.h"

namespace velta::db {

std::optional<int> RunTypeOf(VeltaQuery& query, int RunID);
// The names of every nuclide the text's lists hold, read once for all the rows of a table.
NuclideNameLookup NuclideNamesOf(VeltaQuery& query, const AtmosNuclideIds& Nuclides);
// Tells the user that the work file of the run's result text cannot be opened; False.
bool ShowUnreadableWorkFile(const std::string& File);

// Writes the run's result text into WorkFolder, hands it to parse (an std::istream& to bool) and
// removes the file. A run without its text, or a text that parse refuses (or raises DamagedResultText
// on), raises DamagedResultText; False when its work file cannot be opened.
template <typename Parse>
bool ReadStoredText(VeltaQuery& query, int RunID, const std::string& WorkFolder, Parse&& parse);

// The rows of the given discharged nuclides (positions in the discharged list), each followed by its
// plume daughters ("virev") and its food-chain daughters ("agrimo"). A daughter entry follows the first
// of its parent's rows only, so that a text that lists a parent many times gives no more rows than
// entries.
TEvalorDoses DoseRows(const AtmosNuclideIds& Nuclides, const std::vector<std::size_t>& Shown);

template <typename Parse>
bool ReadStoredText(VeltaQuery& query, int RunID, const std::string& WorkFolder, Parse&& parse) {
  std::string file = WorkFolder;
  if (!ExtractRunOutput(query, RunID, file)) return false;
  const RemoveOnExit removal{file};
  std::ifstream in(std::filesystem::path(file), std::ios::binary);
  if (!in) return ShowUnreadableWorkFile(file);
  if (!parse(in)) throw DamagedResultText("its lists do not agree with one another.");
  return true;
}

}  // namespace velta::db
