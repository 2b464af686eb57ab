// The catalogue of projects and runs: identifiers from the sequences, projects, runs and their family
// rows.
#include "velta_db/catalogue_queries.h"

#include <QDate>
#include <array>
#include <span>
#include <vector>

#include "identifier_sequences.h"
#include "query_values.h"
#include "unique_names.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/catalogue.h"

namespace velta::db {
namespace {

// The refusal of a run name its project already holds for the run's type, checked or met at the insert.
constexpr const char* RUN_NAME_USED = "A run with this name already exists.";

// The run's tables in the order they are emptied, by family (amt last).
constexpr std::array MARINE_TABLES = {"marine_amt_transfers",
                                      "marine_amt_seaspray",
                                      "marine_amt_media",
                                      "marine_amt_ingestion_pathways",
                                      "marine_amt_external_pathways",
                                      "marine_amt_compartment",
                                      "marine_amt_cfs",
                                      "marine_amt_variable",
                                      "marine_amt",
                                      "amt_countries",
                                      "amt_elements",
                                      "amt_nuclides",
                                      "amt_models",
                                      "amt_output",
                                      "amt_projects",
                                      "amt_times",
                                      "amt"};
constexpr std::array VIREV_TABLES = {"virev_amt_distances", "virev_amt_release_height",
                                     "virev_amt_met",       "virev_amt",
                                     "amt_times",           "amt_projects",
                                     "amt_output",          "amt_elements",
                                     "amt_nuclides",        "amt_met_categories",
                                     "amt_met_files",       "amt"};
constexpr std::array AGRIMO_TABLES = {"agrimo_amt_animal_trans_fac",
                                      "agrimo_amt_animal_intake",
                                      "agrimo_amt_animals",
                                      "agrimo_amt_plant_conc_ratios",
                                      "agrimo_amt_other_nuclides",
                                      "agrimo_amt_plants",
                                      "agrimo_amt",
                                      "amt_times",
                                      "amt_projects",
                                      "amt_output",
                                      "amt_elements",
                                      "amt_nuclides",
                                      "amt"};
constexpr std::array AEROL_TABLES = {"aerol_amt",    "amt_times",    "amt_projects", "amt_output",
                                     "amt_elements", "amt_nuclides", "amt"};
constexpr std::array TERRAD_TABLES = {"terrad_amt_soil_concs",
                                      "terrad_amt_soil_layers",
                                      "terrad_amt_material_composition",
                                      "terrad_amt_materials",
                                      "terrad_amt",
                                      "amt_times",
                                      "amt_projects",
                                      "amt_output",
                                      "amt_elements",
                                      "amt_nuclides",
                                      "amt"};
constexpr std::array RIVER_TABLES = {"river_amt_ingestion_pathways",
                                     "river_amt_pathway",
                                     "river_amt_food",
                                     "river_amt_sections",
                                     "river_amt_dynamic",
                                     "river_amt_habits",
                                     "river_amt",
                                     "amt_elements",
                                     "amt_nuclides",
                                     "amt_models",
                                     "amt_output",
                                     "amt_projects",
                                     "amt_times",
                                     "amt"};
constexpr std::array ATMOS_TABLES = {"atmos_amt_occ_loc",
                                     "atmos_amt_ingestion_pathways",
                                     "atmos_amt_stack_discharges",
                                     "atmos_amt_stack",
                                     "atmos_amt_receptor",
                                     "atmos_amt",
                                     "amt_times",
                                     "amt_projects",
                                     "amt_ages",
                                     "amt_output",
                                     "amt_elements",
                                     "amt_nuclides",
                                     "amt_met_files",
                                     "amt_models",
                                     "atmos_amt_food",
                                     "amt"};

// The tables of a run type's family, empty for a type outside the families.
std::span<const char* const> familyTables(int typeId) {
  const auto family = RunFamily(typeId);
  if (!family) return {};
  if (*family == "marine") return MARINE_TABLES;
  if (*family == "virev") return VIREV_TABLES;
  if (*family == "agrimo") return AGRIMO_TABLES;
  if (*family == "aerol") return AEROL_TABLES;
  if (*family == "terrad") return TERRAD_TABLES;
  if (*family == "river") return RIVER_TABLES;
  return ATMOS_TABLES;
}

// The value of a one-value select (0 when there is no row).
int singleInteger(VeltaQuery& query) {
  query.open();
  const int value = query.eof() ? 0 : query.asInteger(std::size_t{0});
  query.close();
  return value;
}

// The runs of a list statement, read whole before any of them is deleted.
std::vector<int> identifiers(VeltaQuery& query) {
  std::vector<int> ids;
  query.open();
  for (; !query.eof(); query.next()) ids.push_back(query.asInteger(std::size_t{0}));
  query.close();
  return ids;
}

TAssessment assessmentOfRow(const VeltaQuery& query) {
  TAssessment run;
  run.ID = query.asInteger("amt_id");
  run.Name = query.asString("name");
  run.Description = query.asString("description");
  run.ExeVersion = query.asString("version_exe");
  run.Date_Changed = dateTimeValue(query.value("date_changed"), query.value("time_changed"));
  run.Type_Name = query.asString("type_name");
  run.Type_Env = query.asString("environment");
  return run;
}

}  // namespace

std::optional<std::string> RunFamily(int typeId) {
  switch (typeId) {
    case 1:
    case 9:
    case 10:
    case 31:
    case 39:
    case 40:
      return "marine";
    case 2:
      return "virev";
    case 3:
    case 33:
      return "agrimo";
    case 4:
    case 34:
      return "aerol";
    case 5:
    case 7:
    case 35:
      return "terrad";
    case 6:
    case 13:
    case 14:
    case 19:
      return "river";
    case 11:
    case 12:
    case 41:
    case 42:
      return "atmos";
    default:
      return std::nullopt;
  }
}

int CreateProjectInternal(VeltaQuery& query, const std::string& name, const std::string& description) {
  // Names compared as the project dialog and the database's unique index compare them: case ignored.
  query.setSql("select count(*) from projects where upper(name) = upper(:name)");
  query.setParam("name", trimmed(name));
  if (singleInteger(query) != 0) return -1;

  const int id = nextSequenceValue(query, PROJECT_ID_SEQUENCE);

  query.clear();
  query.add("insert into projects (project_id, name, description)");
  query.add("values (:project_id, :name, :description)");
  query.setParam("project_id", id);
  query.setParam("name", trimmed(name));
  query.setParam("description", trimmed(description));
  // Another user who stored the name at the same moment passed the check above too.
  return executeUnlessNameRepeated(query, PROJECT_NAME_INDEX) == 1 ? id : -1;
}

bool CreateRunInternal(VeltaQuery& query, int& AmtID, const std::string& RunName,
                       const std::string& Description, int ProjectID, int TypeID,
                       const std::string& VersionExe) {
  // One rule for names in every routine: without blank ends (runNameText), without regard to case.
  query.clear();
  query.add("select Count(*) from amt a, amt_projects p");
  query.add("where a.amt_id = p.amt_id");
  query.add("and upper(a.name) = upper(:RunName)");
  query.add("and (p.Project_id = :ProjectID or p.Project_id = 1)");
  query.add("and amt_type_id = :AmtTypeID");
  query.setParam("RunName", runNameText(RunName));
  query.setParam("ProjectID", ProjectID);
  query.setParam("AmtTypeID", TypeID);
  if (singleInteger(query) != 0) {
    showPlainMessage(RUN_NAME_USED);
    return false;
  }

  AmtID = nextSequenceValue(query, AMT_ID_SEQUENCE);

  const QDate today = QDate::currentDate();
  query.clear();
  // The project beside the name and type, so that the database's unique index covers all three.
  query.add("insert into amt (amt_id, name, description, amt_type_id,");
  query.add("complete, date_changed ,version_exe, project_id)");
  query.add("values(:Amt_ID, :RunName, :Descrip,:Type,1,:Date, :VersionExe, :ProjectID);");
  query.setParam("Amt_ID", AmtID);
  query.setParam("RunName", runNameText(RunName));
  query.setParam("Descrip", trimmed(Description));
  query.setParam("Type", TypeID);
  query.setDateParam("Date", today.year(), today.month(), today.day());
  query.setParam("VersionExe", VersionExe);
  query.setParam("ProjectID", ProjectID);
  // Another user who stored a run of the name at the same moment passed the check above too.
  const auto inserted = executeUnlessNameRepeated(query, RUN_NAME_INDEX);
  if (!inserted) {
    showPlainMessage(RUN_NAME_USED);
    return false;
  }
  if (*inserted != 1) return false;

  const auto family = RunFamily(TypeID);
  if (!family) return false;  // no caller creates a run of a type outside the families
  if (*family != "marine") {
    query.clear();
    query.add("insert into " + *family + "_amt (amt_id, amt_type_id) values (");
    query.add(":amt_id , :type_id )");
    query.setParam("amt_id", AmtID);
    query.setParam("type_id", TypeID);
    if (query.execute() != 1) return false;
  }

  query.setSql("insert into amt_projects (amt_id, project_id) values (:amt_id, :project_id);");
  query.setParam("amt_id", AmtID);
  query.setParam("project_id", ProjectID);
  return query.execute() == 1;
}

bool GetProjectsInternal(VeltaQuery& query, TProjects& Projects) {
  query.setSql("select project_id, name, description, date_created from projects order by project_id");
  query.open();
  TProjects projects;
  for (; !query.eof(); query.next()) {
    TProject project;
    project.ID = query.asInteger("project_id");
    project.Name = query.asString("name");
    project.Description = query.asString("description");
    project.Date_Created = dateTimeValue(query.value("date_created"));
    projects.push_back(std::move(project));
  }
  query.close();
  if (projects.empty()) return false;
  Projects = std::move(projects);
  return true;
}

bool ProjectIsStoredInternal(VeltaQuery& query, int ProjectID) {
  query.setSql("select count(*) from projects where project_id = :project_id");
  query.setParam("project_id", ProjectID);
  return singleInteger(query) != 0;
}

bool GetProjectRunsInternal(VeltaQuery& query, int ProjectID, int EndPointType, int Method,
                            TAssessments& Runs) {
  int listedType = EndPointType;
  if (EndPointType == 13) {
    listedType = 19;  // the river dose end point shows the river dose assessments
  } else {
    query.clear();
    query.add("select model_endpoint");
    query.add("from amt_types");
    query.add("where amt_type_id = :endpoint");
    query.setParam("endpoint", EndPointType);
    if (singleInteger(query) == 1) listedType = Method;
  }

  query.clear();
  query.add("select a.amt_id, a.name, a.description, a.version_exe,");
  query.add("a.date_changed, ty.name as type_name, ty.environment, a.time_changed");
  query.add("from amt a, amt_types ty");
  query.add("where a.amt_type_id = ty.amt_type_id");
  if (ProjectID != 0) {
    query.add("and a.amt_id in (select amt_id from amt_projects where project_id = :project_id)");
    query.setParam("project_id", ProjectID);
  }
  if (Method > 0) {
    query.add("and a.amt_type_id = :type_id");
    query.setParam("type_id", listedType);
  }
  query.add("order by a.amt_id");
  query.open();
  Runs.clear();
  for (; !query.eof(); query.next()) Runs.push_back(assessmentOfRow(query));
  query.close();
  return !Runs.empty();
}

bool GetAssessmentInternal(VeltaQuery& query, int AmtID, TAssessment& Run) {
  query.clear();
  query.add("select a.amt_id, a.name, a.description, a.version_exe,");
  query.add("a.date_changed, ty.name as type_name, ty.environment, a.amt_type_id,");
  query.add("a.time_changed");
  query.add("from amt a, amt_types ty");
  query.add("where a.amt_id = :amt_id");
  query.add("and a.amt_type_id = ty.amt_type_id");
  query.setParam("amt_id", AmtID);
  query.open();
  if (CountRecords(query) != 1) {
    query.close();
    return false;
  }
  Run = assessmentOfRow(query);
  Run.TypeID = query.asInteger("amt_type_id");
  query.close();
  return true;
}

bool RunNameIsFreeInternal(VeltaQuery& query, const std::string& Name, int ProjectID, int TypeID) {
  query.clear();
  query.add("select count(*)");
  query.add("from amt a, amt_projects p");
  query.add("where a.amt_id =p.amt_id");
  query.add("and upper(a.name) = upper(:name)");
  query.add("and (p.Project_id = :ProjectID or p.Project_id = 1)");
  query.add("and amt_type_id = :AmtTypeID");
  query.setParam("name", runNameText(Name));
  query.setParam("ProjectID", ProjectID);
  query.setParam("AmtTypeID", TypeID);
  return singleInteger(query) == 0;
}

bool RenameRunInternal(VeltaQuery& query, int AmtID, const std::string& Name,
                       const std::string& Description) {
  // Another run of the same type with the new name, visible where this run is visible.
  query.clear();
  query.add("select count(*)");
  query.add("from amt a, amt_projects p, amt r, amt_projects rp");
  query.add("where a.amt_id = p.amt_id and r.amt_id = rp.amt_id and r.amt_id = :amtID");
  query.add("and a.amt_id <> r.amt_id and a.amt_type_id = r.amt_type_id");
  query.add("and upper(a.name) = upper(:name)");
  query.add("and (p.project_id = rp.project_id or p.project_id = 1 or rp.project_id = 1)");
  query.setParam("amtID", AmtID);
  query.setParam("name", runNameText(Name));
  if (singleInteger(query) != 0) {
    showPlainMessage(RUN_NAME_USED);
    return false;
  }

  query.clear();
  query.add("update amt");
  // A run an upgrade marked as repeating another's name comes back under the unique index with its new
  // name, so that the database refuses it when another user stores that name at the same moment.
  query.add("set name = :name, Description = :des, name_repeated = null");
  query.add("where amt_id = :amtID");
  query.setParam("name", runNameText(Name));
  query.setParam("des", trimmed(Description));
  query.setParam("amtID", AmtID);
  const auto changed = executeUnlessNameRepeated(query, RUN_NAME_INDEX);
  if (!changed) showPlainMessage(RUN_NAME_USED);
  return changed == 1;
}

bool UpdateProjectInternal(VeltaQuery& query, bool IsDescription, const std::string& Text, int ProjectID) {
  if (ProjectID == GLOBAL_PROJECT_ID) {
    showInformationBox("Cannot change Global Project.");
    return false;
  }
  if (!IsDescription) {  // project names stay unique, as CreateProject keeps them
    query.setSql("select count(*) from projects where upper(name) = upper(:name) and project_id <> :ID");
    query.setParam("name", trimmed(Text));
    query.setParam("ID", ProjectID);
    if (singleInteger(query) != 0) return false;
  }
  query.clear();
  query.add("update Projects set");
  // A renamed project comes back under the unique index, as a renamed run does.
  query.add(IsDescription ? "description = :text" : "name = :text, name_repeated = null");
  query.add("where project_ID = :ID");
  query.setParam("text", trimmed(Text));
  query.setParam("ID", ProjectID);
  return executeUnlessNameRepeated(query, PROJECT_NAME_INDEX) == 1;
}

bool DeleteRunInternal(VeltaQuery& query, int AmtID) {
  query.setSql("select count(model_id) from amt_models where model_id = :amt_id");
  query.setParam("amt_id", AmtID);
  if (singleInteger(query) != 0) {
    showInformationBox("Model used in Assessment.");
    return false;
  }

  query.setSql("select amt_type_id from amt where amt_id = :amt_id");
  query.setParam("amt_id", AmtID);
  query.open();
  if (query.eof() || query.isNull(std::size_t{0})) {
    query.close();
    showPlainMessage("field [0] is null");
    return false;
  }
  const int typeId = query.asInteger(std::size_t{0});
  query.close();

  const auto tables = familyTables(typeId);
  if (tables.empty()) return false;  // a type outside the families: nothing is known to delete

  if (typeId >= 39 && typeId <= 42) {
    try {
      query.setSql("delete from amt_variable_discharges where amt_id = :amt_id");
      query.setParam("amt_id", AmtID);
      query.execute();
    } catch (const DbError&) {
      showPlainMessage("Error deleting records from amt_variable_discharges");
      return false;
    }
  }

  for (const char* table : tables) {
    try {
      query.setSql(std::string("delete from ") + table + " where amt_id = :amt_id");
      query.setParam("amt_id", AmtID);
      query.execute();
    } catch (const DbError&) {
      showPlainMessage(std::string("error deleting ") + table);
      return false;
    }
  }
  return true;
}

bool DeleteProjectInternal(VeltaQuery& query, int ProjectID) {
  if (ProjectID == GLOBAL_PROJECT_ID) return false;

  // Assessments first, so that the project's model runs are no longer in use when their turn comes. A run
  // that uses model runs counts as an assessment whatever its type row says.
  query.clear();
  query.add("select ap.amt_id from amt_projects ap, amt_types ty, amt a");
  query.add("where a.amt_id = ap.amt_id");
  query.add("and a.amt_type_id = ty.amt_type_id");
  query.add("and (ty.is_model = 0 or exists (select 1 from amt_models m where m.amt_id = a.amt_id))");
  query.add("and ap.project_id = :proj_id");
  query.setParam("proj_id", ProjectID);
  for (const int id : identifiers(query)) {
    if (!DeleteRunInternal(query, id)) return false;
  }

  query.clear();
  query.add("select amt_id from amt_projects");
  query.add("where project_id = :proj_id");
  query.setParam("proj_id", ProjectID);
  for (const int id : identifiers(query)) {
    if (!DeleteRunInternal(query, id)) return false;
  }

  try {
    query.setSql("delete from projects where project_id = :proj_id");
    query.setParam("proj_id", ProjectID);
    return query.execute() == 1;
  } catch (const DbError&) {
    return false;
  }
}

}  // namespace velta::db
