// Names the database keeps unique (database/upgrade/2.1.1_3_unique_names.sql): a project's, a site's,
// and a run's within its project and run type. The query routines check a name before they store it;
// when another user stores the same name at the same moment, both pass that check and the index refuses
// the second insert once the first user's transaction has committed.
#pragma once

#include <optional>
#include <string>

#include "velta_db/velta_query.h"

namespace velta::db {

inline constexpr const char* PROJECT_NAME_INDEX = "UQ_PROJECTS_NAME";
inline constexpr const char* SITE_NAME_INDEX = "UQ_SITES_NAME";
inline constexpr const char* RUN_NAME_INDEX = "UQ_AMT_NAME";

// True when the driver's message is the index's refusal of a repeated name. A lock time-out while the
// other user's transaction is still open is not: that is a conflict, tried again by the facade.
bool refusesRepeatedName(const std::string& driverText, const char* index);

// Runs the query's insert or update of a name: the rows it changed, or nothing when the index refuses
// the name as repeated. Every other failure raises as execute() does.
std::optional<int> executeUnlessNameRepeated(VeltaQuery& query, const char* index);

}  // namespace velta::db
