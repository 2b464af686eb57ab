// Rows of the catalogue of projects and runs, and identifier-name pairs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "date_time.h"

namespace velta {

// One row of table projects.
struct TProject {
  std::int32_t ID = 0;  // project_id; 1 is the global project
  std::string Name;
  std::string Description;
  TDateTime Date_Created = 0;
  bool operator==(const TProject&) const = default;
};
using TProjects = std::vector<TProject>;

// One stored run (model run or dose assessment) with its type.
struct TAssessment {
  std::int32_t ID = 0;      // amt.amt_id
  std::int32_t TypeID = 0;  // amt.amt_type_id
  std::string Name;
  std::string Description;
  std::string ExeVersion;      // amt.version_exe: the program version that stored the run
  TDateTime Date_Changed = 0;  // amt.date_changed plus amt.time_changed
  std::string Type_Name;       // amt_types.name
  std::string Type_Env;        // amt_types.environment
  bool operator==(const TAssessment&) const = default;
};
using TAssessments = std::vector<TAssessment>;

// One stored run offered as an input of an assessment.
struct TModelSummary {
  std::int32_t ID = 0;  // amt_id
  std::string Name;
  std::string Description;
  std::string ModelType;       // amt_types.screen_name of the run's type
  TDateTime Date_Changed = 0;  // amt.date_changed (date only)
  std::string Site_Name;       // a marine run's site; "N/A" where the run has no site
  bool operator==(const TModelSummary&) const = default;
};
using TModelSummaries = std::vector<TModelSummary>;

// A database identifier and its display text; an absent one is ID -1 with an empty name.
struct TIDPairing {
  std::int32_t ID = 0;
  std::string Name;
  bool operator==(const TIDPairing&) const = default;
};
using TAssessmentTypeNames = std::vector<TIDPairing>;

}  // namespace velta
