// The catalogue rows the program relies on: version, global project, identifier counters, run types.
#include <QSqlError>
#include <QSqlQuery>
#include <set>

#include "reference_database.h"

namespace velta::database::testing {
namespace {

using CatalogueRows = ReferenceDatabaseTest;

TEST_F(CatalogueRows, VersionRowAcceptsProgramsFromTwoOne) {
  const auto found = rows(
      "select version, minimum_exe_major, minimum_exe_minor, minimum_exe_release, minimum_exe_build,"
      " description, status from version_info");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0][0].toString().trimmed().toStdString(), "2.1.1");
  // Programs before 2.1 took identifiers from key_pool and maximum + 1, beside the sequences.
  const int minimum[] = {2, 1, 0, 0};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(found[0][i].toInt(), minimum[i - 1]) << "minimum field " << i;
  EXPECT_FALSE(found[0][5].toString().isEmpty());
}

TEST_F(CatalogueRows, GlobalProjectAndOneCounterRow) {
  EXPECT_EQ(texts("select name from projects where project_id = 1").size(), 1u);
  const auto counters = rows("select project_id, amt_id from key_pool");
  ASSERT_EQ(counters.size(), 1u);
  // The project counter must not hand out 1 again; no run exists yet.
  EXPECT_GE(counters[0][0].toInt(), 1);
  EXPECT_EQ(single("select max(project_id) from projects"), counters[0][0].toDouble());
  EXPECT_EQ(counters[0][1].toInt(), 0);
  EXPECT_EQ(single("select count(*) from amt"), 0.0);
}

// Every run type the set-up window's factory creates or re-opens, and the node texts of the main
// window's start actions, must be screen names the tree is built from.
TEST_F(CatalogueRows, RunTypesOfTheFactoryAndStartActions) {
  const std::set<int> runTypes{1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12,
                               13, 14, 19, 31, 33, 34, 35, 39, 40, 41, 42};
  for (int type : runTypes) {
    EXPECT_EQ(single("select count(*) from amt_types where amt_type_id = " + std::to_string(type)), 1.0)
        << "run type " << type;
  }
  const char* startNodes[] = {"Virev model",
                              "Terrad model",
                              "Agrimo model",
                              "Aerol model",
                              "Pelago model",
                              "Screening model",
                              "Dynamic model",
                              "Atmospheric individual dose",
                              "Atmospheric collective dose",
                              "Marine individual dose",
                              "Marine collective dose",
                              "River individual dose",
                              "Variable Terrad model",
                              "Variable Agrimo model",
                              "Variable Aerol model",
                              "Variable atmospheric individual dose",
                              "Variable atmospheric collective dose",
                              "Variable Marine Individual Dose",
                              "Variable Marine Collective Dose",
                              "Variable Pelago model"};
  for (const char* node : startNodes) {
    SCOPED_TRACE(node);
    EXPECT_EQ(single(std::string("select count(*) from amt_types where screen_name = '") + node + "'"), 1.0);
  }
  // Names the query routines use.
  EXPECT_EQ(single("select amt_type_id from amt_types where name = 'Virev'"), 2.0);
  EXPECT_EQ(single("select amt_type_id from amt_types where name = 'Agrimo'"), 3.0);
  EXPECT_EQ(single("select count(*) from amt_types where amt_type_id > 127 or amt_type_id < 1"), 0.0);
}

// Each end point of the tree has at least one method, so double-clicking it starts a calculation,
// and a method of a model end point resolves to a model run type.
TEST_F(CatalogueRows, EveryEndPointHasAMethod) {
  const auto endPoints =
      rows("select amt_type_id, screen_name, model_endpoint, name from amt_types where is_model = 0");
  ASSERT_FALSE(endPoints.empty());
  for (const auto& endPoint : endPoints) {
    const std::string id = endPoint[0].toString().toStdString();
    SCOPED_TRACE(endPoint[1].toString().toStdString());
    if (endPoint[2].toInt() == 1) {
      // Methods of a model end point are found by its name.
      EXPECT_EQ(endPoint[3].toString(), endPoint[1].toString());
      EXPECT_GT(single("select count(*) from amt_types where is_model = 1 and amt_type_id in"
                       " (select amt_input_type from amt_input where amt_type = " +
                       id + ")"),
                0.0);
    } else {
      // An assessment end point lists the inputs marked for all pathways.
      EXPECT_GT(single("select count(*) from amt_types where all_pathways = 1 and amt_type_id in"
                       " (select amt_input_type from amt_input where amt_type = " +
                       id + " and amt_input_type <> 7)"),
                0.0);
    }
  }
}

// An assessment may store a link to every model type it offers: the stored river assessment (19)
// accepts the same runs as its end point (13), the fixed atmospheric ones a TERRAD run from a file.
TEST_F(CatalogueRows, AssessmentInputs) {
  struct Case {
    int assessment;
    std::vector<int> inputs;
  };
  const Case cases[] = {{9, {1}},
                        {10, {1}},
                        {39, {31}},
                        {40, {31}},
                        {13, {6, 14}},
                        {19, {6, 14}},
                        {11, {2, 3, 4, 5, 7}},
                        {12, {2, 3, 4, 5, 7}},
                        {41, {2, 33, 34, 35}},
                        {42, {2, 33, 34, 35}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assessment);
    std::vector<int> found;
    for (const auto& row : rows("select amt_input_type from amt_input where amt_type = " +
                                std::to_string(c.assessment) + " order by amt_input_type")) {
      found.push_back(row[0].toInt());
    }
    EXPECT_EQ(found, c.inputs);
  }
  // The plume model is the one required input of the atmospheric assessments and comes first.
  EXPECT_EQ(
      texts("select screen_name from amt_types where amt_type_id in (select amt_input_type from amt_input"
            " where amt_type = 41) order by is_required desc, screen_name")
          .front(),
      "Virev model");
}

// Every table a run deletion visits exists and is keyed by amt_id; the family table of every run type
// that the catalogue creates a family row for has amt_id and amt_type_id.
TEST_F(CatalogueRows, RunTablesHoldTheRunKey) {
  const auto inventory = readSchemaInventory(connection());
  const char* runTables[] = {"marine_amt_transfers",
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
                             "virev_amt_distances",
                             "virev_amt_release_height",
                             "virev_amt_met",
                             "virev_amt",
                             "amt_met_categories",
                             "amt_met_files",
                             "agrimo_amt_animal_trans_fac",
                             "agrimo_amt_animal_intake",
                             "agrimo_amt_animals",
                             "agrimo_amt_plant_conc_ratios",
                             "agrimo_amt_other_nuclides",
                             "agrimo_amt_plants",
                             "agrimo_amt",
                             "aerol_amt",
                             "terrad_amt_soil_concs",
                             "terrad_amt_soil_layers",
                             "terrad_amt_material_composition",
                             "terrad_amt_materials",
                             "terrad_amt",
                             "river_amt_ingestion_pathways",
                             "river_amt_pathway",
                             "river_amt_food",
                             "river_amt_sections",
                             "river_amt_dynamic",
                             "river_amt_habits",
                             "river_amt",
                             "atmos_amt_occ_loc",
                             "atmos_amt_ingestion_pathways",
                             "atmos_amt_stack_discharges",
                             "atmos_amt_stack",
                             "atmos_amt_receptor",
                             "atmos_amt",
                             "amt_ages",
                             "atmos_amt_food",
                             "amt_variable_discharges",
                             "amt"};
  for (const char* table : runTables) EXPECT_TRUE(hasColumn(inventory, table, "amt_id")) << table;
  for (const char* family : {"virev", "agrimo", "aerol", "terrad", "river", "atmos", "marine"}) {
    EXPECT_TRUE(hasColumn(inventory, std::string(family) + "_amt", "amt_type_id")) << family;
  }
  EXPECT_FALSE(hasColumn(inventory, "amt", "no_such_column"));
  EXPECT_FALSE(hasColumn(inventory, "no_such_table"));
}

}  // namespace
}  // namespace velta::database::testing

namespace velta::database::testing {
namespace {

using RunDeletion = ReferenceDatabaseTest;

// Deleting a run's amt row removes whatever rows of it the program's table list missed, but a model
// run that an assessment still uses cannot be deleted.
TEST_F(RunDeletion, RunRowsGoWithTheRunAndUsedModelsStay) {
  QSqlQuery query(connection());
  for (const char* statement :
       {"insert into amt (amt_id, name, amt_type_id) values (1, 'plume', 2)",
        "insert into virev_amt (amt_id, amt_type_id) values (1, 2)",
        "insert into amt_projects (amt_id, project_id) values (1, 1)",
        "insert into amt_nuclides (amt_id, nuclide_id, is_discharged) values (1, (select nuclide_id from "
        "nuclide"
        " where name = 'Cs-137'), 1)",
        "insert into amt_variable_discharges (amt_id, nuclide_id, year_number, discharge_rate) values"
        " (1, (select nuclide_id from nuclide where name = 'Cs-137'), 1, 1.0)",
        "insert into amt (amt_id, name, amt_type_id) values (2, 'dose', 11)",
        "insert into amt_models (amt_id, amt_type_id, model_id, model_type_id) values (2, 11, 1, 2)"}) {
    ASSERT_TRUE(query.exec(QString::fromLatin1(statement)))
        << statement << ": " << query.lastError().text().toStdString();
  }
  EXPECT_FALSE(query.exec(QStringLiteral("delete from amt where amt_id = 1")));
  ASSERT_TRUE(query.exec(QStringLiteral("delete from amt where amt_id = 2")));
  EXPECT_EQ(single("select count(*) from amt_models"), 0.0);
  ASSERT_TRUE(query.exec(QStringLiteral("delete from amt where amt_id = 1")));
  for (const char* table : {"virev_amt", "amt_projects", "amt_nuclides", "amt_variable_discharges"}) {
    EXPECT_EQ(single(std::string("select count(*) from ") + table), 0.0) << table;
  }
}

}  // namespace
}  // namespace velta::database::testing

namespace velta::database::testing {
namespace {

using TableKeys = ReferenceDatabaseTest;

// A duplicate row would be read back twice (or make a one-row lookup fail), so every table carries
// a primary key.
TEST_F(TableKeys, EveryTableHasAPrimaryKey) {
  const auto keyless = texts(
      "select trim(r.rdb$relation_name) from rdb$relations r"
      " where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null"
      " and not exists (select 1 from rdb$relation_constraints c"
      " where c.rdb$relation_name = r.rdb$relation_name and c.rdb$constraint_type = 'PRIMARY KEY')");
  EXPECT_TRUE(keyless.empty()) << "first table without a key: " << (keyless.empty() ? "" : keyless[0]);
}

// key_pool shows the identifier sequences as one row and takes no row of its own.
// The other one-row tables refuse a second row the same way; duplicate run rows are refused by key.
TEST_F(TableKeys, OneRowTablesAndRunListsRefuseASecondCopy) {
  QSqlQuery query(connection());
  for (const char* statement :
       {"insert into amt (amt_id, name, amt_type_id) values (1, 'plume', 2)",
        "insert into amt_times (amt_id, output_time) values (1, 1)",
        "insert into amt_nuclides (amt_id, nuclide_id, is_discharged) values (1, 1, 1)",
        "insert into amt_output (amt_id) values (1)"}) {
    ASSERT_TRUE(query.exec(QString::fromLatin1(statement)))
        << statement << ": " << query.lastError().text().toStdString();
  }
  const struct {
    const char* name;
    const char* statement;
  } refused[] = {
      {"second counter row", "insert into key_pool (project_id, amt_id) values (7, 7)"},
      {"second version row",
       "insert into version_info (version, minimum_exe_major, minimum_exe_minor, minimum_exe_release,"
       " minimum_exe_build) values ('9', 9, 0, 0, 0)"},
      {"second soil density", "insert into agrimo_soil_density (soil_density) values (2.5)"},
      {"second river constants row",
       "insert into river_default_data select dry_river_sed_density + 1, wet_sed_density,"
       " dr_wet_river_sed, skin_weighting_factor, sv_gy_conv, occ_adult_critical, occ_child_critical,"
       " occ_infant_critical, occ_adult_avg, occ_child_avg, occ_infant_avg from river_default_data"},
      {"duplicate output time", "insert into amt_times (amt_id, output_time) values (1, 1)"},
      {"duplicate run nuclide",
       "insert into amt_nuclides (amt_id, nuclide_id, is_discharged) values (1, 1, 0)"},
      {"second result text", "insert into amt_output (amt_id) values (1)"},
  };
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(query.exec(QString::fromLatin1(row.statement)));
  }
  EXPECT_EQ(single("select count(*) from key_pool"), 1.0);
  EXPECT_EQ(single("select count(*) from amt_times"), 1.0);
  // key_pool only shows the sequences: nobody writes one shared counter row any more.
  EXPECT_FALSE(query.exec(QStringLiteral("update key_pool set amt_id = amt_id + 1")));
}

}  // namespace
}  // namespace velta::database::testing
