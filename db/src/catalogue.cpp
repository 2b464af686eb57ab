// Facades of the catalogue.
#include "velta_db/catalogue.h"

#include "velta_db/catalogue_queries.h"
#include "velta_db/facade_patterns.h"

namespace velta::db {

int CreateProject(const std::string& Name, const std::string& Description) {
  return transactionFacade(
      -1, [](int id) { return id != -1; },
      [&](VeltaQuery& query) { return CreateProjectInternal(query, Name, Description); });
}

bool CreateRun(int& AmtID, const std::string& RunName, const std::string& Description, int ProjectID,
               int TypeID, const std::string& VersionExe) {
  return runSaveFacade(ProjectID, [&](VeltaQuery& query) {
    return CreateRunInternal(query, AmtID, RunName, Description, ProjectID, TypeID, VersionExe);
  });
}

bool GetProjects(TProjects& Projects) {
  return readingFacade(false, [&](VeltaQuery& query) { return GetProjectsInternal(query, Projects); });
}

bool GetProjectRuns(int ProjectID, int EndPointType, int Method, TAssessments& Runs) {
  return readingFacade(false, [&](VeltaQuery& query) {
    return GetProjectRunsInternal(query, ProjectID, EndPointType, Method, Runs);
  });
}

bool GetAssessment(int AmtID, TAssessment& Run) {
  return readingFacade(false, [&](VeltaQuery& query) { return GetAssessmentInternal(query, AmtID, Run); });
}

bool RunNameIsFree(const std::string& Name, int ProjectID, int TypeID) {
  return readingFacade(
      false, [&](VeltaQuery& query) { return RunNameIsFreeInternal(query, Name, ProjectID, TypeID); });
}

bool RenameRun(int AmtID, const std::string& Name, const std::string& Description) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return RenameRunInternal(query, AmtID, Name, Description); });
}

bool UpdateProject(bool IsDescription, const std::string& Text, int ProjectID) {
  return transactionFacade(
      [&](VeltaQuery& query) { return UpdateProjectInternal(query, IsDescription, Text, ProjectID); });
}

bool DeleteRun(int AmtID) {
  return transactionFacade([&](VeltaQuery& query) { return DeleteRunInternal(query, AmtID); });
}

bool DeleteProject(int ProjectID) {
  return transactionFacade([&](VeltaQuery& query) { return DeleteProjectInternal(query, ProjectID); });
}

bool CreateRunAndStore(int& AmtID, const std::string& RunName, const std::string& Description, int ProjectID,
                       int TypeID, const std::string& VersionExe,
                       const std::function<bool(VeltaQuery& query, int amtId)>& store) {
  // The run's identifier comes from the run sequence: a Save that stores nothing leaves it unused, and
  // the counter does not go back.
  return runSaveFacade(ProjectID, [&](VeltaQuery& query) {
    return CreateRunInternal(query, AmtID, RunName, Description, ProjectID, TypeID, VersionExe) &&
           store(query, AmtID);
  });
}

}  // namespace velta::db
