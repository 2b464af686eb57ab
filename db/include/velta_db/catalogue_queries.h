// Query routines of the catalogue of projects and runs. Each takes the shared query object and is
// called by the facade of the same name without "Internal" (catalogue.h), which runs the writing ones
// in the one transaction. They show data problems in message boxes and report failure by result.
#pragma once

#include <optional>
#include <string>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// The family text of a run type ("marine", "virev", "agrimo", "aerol", "terrad", "river", "atmos"), or
// nothing for a type outside the families. The family table is the text followed by "_amt".
std::optional<std::string> RunFamily(int typeId);

// New project identifier from the project sequence, or -1 (name already present, case ignored, also when
// another user stored it at the same moment: no identifier taken; insert refused).
int CreateProjectInternal(VeltaQuery& query, const std::string& name, const std::string& description);

// A new run of the type in the project: identifier from the run sequence, amt row, family row (none for
// marine) and amt_projects row. AmtID is set as soon as the identifier is taken. Shows "A run with this
// name already exists." when a run of that type and name is visible in the project or project 1, or when
// another user stored one of that type and name in the project at the same moment.
bool CreateRunInternal(VeltaQuery& query, int& AmtID, const std::string& RunName,
                       const std::string& Description, int ProjectID, int TypeID,
                       const std::string& VersionExe);

bool GetProjectsInternal(VeltaQuery& query, TProjects& Projects);

// True when the project is stored (as committed: a deletion still open in another user's transaction
// has not removed it).
bool ProjectIsStoredInternal(VeltaQuery& query, int ProjectID);

// Runs of the project (0: every project) for a tree leaf (end point, method; method 0 or below: every
// type), in amt_id order.
bool GetProjectRunsInternal(VeltaQuery& query, int ProjectID, int EndPointType, int Method,
                            TAssessments& Runs);

// True when exactly one run has the identifier; Run is left unchanged otherwise.
bool GetAssessmentInternal(VeltaQuery& query, int AmtID, TAssessment& Run);

// True when no run of that type with that name (trimmed, case ignored) is visible in the project.
bool RunNameIsFreeInternal(VeltaQuery& query, const std::string& Name, int ProjectID, int TypeID);

// New name and description; refuses a name another run of its type already has where the run is
// visible. The renamed run's name is guarded by the database's unique index, also when an upgrade left
// it outside as a repeated name. True when exactly one row changed.
bool RenameRunInternal(VeltaQuery& query, int AmtID, const std::string& Name, const std::string& Description);

// The description (IsDescription) or the name of a project; never of the global project. False for a
// name another project has (case ignored). A new name is guarded by the database's unique index, also
// for a project that an upgrade left outside as a repeated name.
bool UpdateProjectInternal(VeltaQuery& query, bool IsDescription, const std::string& Text, int ProjectID);

// Every row of the run in its family's tables; refuses a run that an assessment uses.
bool DeleteRunInternal(VeltaQuery& query, int AmtID);

// The project's assessments, then its other runs, then the project itself; never the global project.
bool DeleteProjectInternal(VeltaQuery& query, int ProjectID);

}  // namespace velta::db
