// The refusal of a repeated name by its unique index.
#include "unique_names.h"

#include "velta_db/save_conflict.h"

namespace velta::db {

bool refusesRepeatedName(const std::string& driverText, const char* index) {
  if (isConcurrencyConflict(driverText)) return false;
  // "attempt to store duplicate value (visible to active transactions) in unique index "UQ_...""
  return driverText.find("attempt to store duplicate value") != std::string::npos &&
         driverText.find(std::string("\"") + index + "\"") != std::string::npos;
}

std::optional<int> executeUnlessNameRepeated(VeltaQuery& query, const char* index) {
  try {
    return query.execute();
  } catch (const DbError& error) {
    if (refusesRepeatedName(error.driverText(), index)) return std::nullopt;
    throw;
  }
}

}  // namespace velta::db
