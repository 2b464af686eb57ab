// Facades with a query of their own: dose coefficients, nuclide values, the version row and the
// grid-import transaction; and the message list that shows each text once.
#include "velta_db/dose_values.h"

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/database_info.h"
#include "velta_db/message_list.h"

namespace velta::db {
namespace {

using namespace velta::db::testing;
using Kind = ui::RecordingUserMessages::Kind;

TEST(OwnQueryFacadesWithoutDatabase, GiveTheirNotConnectedResults) {
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages installed(messages);
  ASSERT_FALSE(IsConnected());
  TStringArray list(5);
  TDoubleArray values;
  EXPECT_FALSE(GetDoseCoefficients("Ingestion", {"Cs-137", "Sr-90"}, "Adult", list, values));
  EXPECT_EQ(values, (TDoubleArray{-2.0, -2.0}));
  EXPECT_EQ(GetDoseCoefficient("Ingestion", "Cs-137", "Adult", false, list), -2.0);
  EXPECT_EQ(GetSAMConcRatio("C-14", "Cow milk"), -2.0);
  EXPECT_FALSE(GetISPCT("H-3"));
  std::string version = "v", description = "d", status = "s", grid = "grid";
  EXPECT_FALSE(GetVersionInfo(version, description, status));
  EXPECT_EQ(version + description + status, "vds");
  EXPECT_FALSE(GetRunPopulationGridName(1, grid));
  EXPECT_EQ(grid, "");
  TStringArray codes = {"CLR"};
  EXPECT_FALSE(BeginGridImport());
  EXPECT_FALSE(EndGridImport(codes));
  EXPECT_TRUE(messages.entries().empty());
  EXPECT_EQ(GetNuclideDoseValue("Cs-137", "MEG", list), -1.0);
  EXPECT_EQ(messages.texts(), QStringList{"Problem retrieving database data, not all doses calculated"});
}

TEST(MessageList, EachTextIsStoredAndShownOnce) {
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages installed(messages);
  TStringArray list(2);
  AddMessageOnce("A", list);
  AddMessageOnce("A", list);
  AddMessageOnce("B", list);
  EXPECT_EQ(list, (TStringArray{"A", "B"}));
  AddMessageOnce("C", list);  // a full list grows
  EXPECT_EQ(list, (TStringArray{"A", "B", "C"}));
  EXPECT_EQ(messages.texts(), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(messages.count(Kind::Warning), 3);  // reported as warnings
}

class DoseValues : public OpenDatabaseTest {
 protected:
  DoseValues() {
    cesium = testNuclide("Tst-1");
    testNuclide("Tst-2");
    testNuclide("Tst-H", 1);
    exec("insert into age (age_id, age) values (9001, 'Tst Adult')");
    exec("insert into dose_coefficients (nuclide_id, age_id, ingestion, inhalation) values (" +
         std::to_string(cesium) + ", 9001, 1.5e-8, null)");
    exec("update nuclide set meg = 0.66 where nuclide_id = " + std::to_string(cesium));
  }
  int cesium = 0;
  TStringArray list = TStringArray(10);
};

TEST_F(DoseValues, OneCoefficientWithItsMessages) {
  EXPECT_DOUBLE_EQ(GetDoseCoefficient("Ingestion", "Tst-1", "Tst Adult", false, list), 1.5e-8);
  EXPECT_TRUE(messages.entries().empty());
  EXPECT_EQ(GetDoseCoefficient("Inhalation", "Tst-1", "Tst Adult", false, list), -1.0);
  EXPECT_EQ(GetDoseCoefficient("Inhalation", "Tst-1", "Tst Adult", false, list), -1.0);
  EXPECT_EQ(messages.texts(),
            QStringList{"No tst adult inhalation dose coefficient found for Tst-1. Dose set to zero."});
  EXPECT_EQ(list[0], "No tst adult inhalation dose coefficient found for Tst-1. Dose set to zero.");
  messages.clear();
  EXPECT_EQ(GetDoseCoefficient("Inhalation", "Tst-2", "Tst Adult", true, list), 0.0);  // quiet
  EXPECT_TRUE(messages.entries().empty());
  EXPECT_THROW(GetDoseCoefficient("ingestion from nuclide; --", "Tst-1", "Tst Adult", true, list), DbError);
}

TEST_F(DoseValues, CoefficientsOfAListWithOneQuery) {
  TDoubleArray values;
  ASSERT_TRUE(GetDoseCoefficients("Ingestion", {"Tst-1", "Tst-2", "Tst-1", "x' or '1'='1"}, "Tst Adult", list,
                                  values));
  ASSERT_EQ(values.size(), 4u);
  EXPECT_DOUBLE_EQ(values[0], 1.5e-8);
  EXPECT_EQ(values[1], -1.0);
  EXPECT_DOUBLE_EQ(values[2], 1.5e-8);
  EXPECT_EQ(values[3], -1.0);
  EXPECT_EQ(
      messages.texts(),
      (QStringList{"No tst adult ingestion dose coefficient found for Tst-2. Dose set to zero.",
                   "No tst adult ingestion dose coefficient found for x' or '1'='1. Dose set to zero."}));
  messages.clear();
  ASSERT_TRUE(GetDoseCoefficients("Inhalation", {"Tst-1"}, "Tst Adult", list, values));
  EXPECT_EQ(values, TDoubleArray{-1.0});  // a null coefficient
  EXPECT_EQ(messages.count(Kind::Warning), 1);
}

TEST_F(DoseValues, NuclideValuesSpecificActivityAndConcentrationRatios) {
  EXPECT_DOUBLE_EQ(GetNuclideDoseValue("Tst-1", "MEG", list), 0.66);
  EXPECT_EQ(GetNuclideDoseValue("Tst-2", "MEG", list), -1.0);
  EXPECT_EQ(messages.texts(),
            QStringList{"MEG not found in the database for Tst-2, dose to set to zero for that nuclide."});
  messages.clear();
  EXPECT_EQ(GetNuclideDoseValue("Tst-1", "name", list), -1.0);
  EXPECT_EQ(messages.texts(), QStringList{"Problem retrieving database data, not all doses calculated"});

  EXPECT_TRUE(GetISPCT("Tst-H"));
  EXPECT_FALSE(GetISPCT("Tst-1"));
  EXPECT_FALSE(GetISPCT("No such nuclide"));

  exec("delete from agrimo_sam_constants where food = 'Tst milk'");
  exec(
      "insert into agrimo_sam_constants (nuclide, food, concentration_ratio) values ('C-14', 'Tst milk', "
      "0.25)");
  EXPECT_EQ(GetSAMConcRatio("C-14", "Tst milk"), 0.25);
  EXPECT_EQ(GetSAMConcRatio("C-11", "Tst milk"), 0.25);
  EXPECT_EQ(GetSAMConcRatio("H-3", "Tst milk"), -2.0);
}

class DatabaseInfo : public OpenDatabaseTest {};

TEST_F(DatabaseInfo, VersionRowAndPopulationGrid) {
  exec("update version_info set description = 'Test build', status = 'Draft'");
  std::string version, description, status, grid = "old";
  ASSERT_TRUE(GetVersionInfo(version, description, status));
  EXPECT_EQ(version, "2.1.1");
  EXPECT_EQ(description, "Test build");
  EXPECT_EQ(status, "Draft");
  EXPECT_FALSE(GetRunPopulationGridName(makeRun("No grid", 11), grid));
  EXPECT_EQ(grid, "");
}

TEST_F(DatabaseInfo, GridImportCommitsOnlyAWholeSetOfGrids) {
  struct Case {
    const char* name;
    TStringArray codes;
    bool committed;
    TStringArray left;
  };
  const TStringArray nine = {"CLR", "CMT", "GRN", "GVG", "MLK", "POP", "RVG", "SLR", "SMT"};
  const Case cases[] = {
      {"every code with the two optional ones",
       {"CLR", "CMT", "FRT", "GRN", "GVG", "MLK", "MPR", "POP", "RVG", "SLR", "SMT"},
       true,
       nine},
      {"the nine required codes", nine, true, nine},
      {"one code missing",
       {"CLR", "CMT", "FRT", "GRN", "GVG", "MLK", "MPR", "POP", "RVG", "SLR"},
       false,
       {"CLR", "CMT", "GRN", "GVG", "MLK", "POP", "RVG", "SLR"}},
      {"another order",
       {"CMT", "CLR", "GRN", "GVG", "MLK", "POP", "RVG", "SLR", "SMT"},
       false,
       {"CMT", "CLR", "GRN", "GVG", "MLK", "POP", "RVG", "SLR", "SMT"}},
  };
  int next = 9100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(BeginGridImport());
    EXPECT_TRUE(TransactionInProgress());
    const std::string id = std::to_string(++next);
    exec("insert into projects (project_id, name) values (" + id + ", 'Import " + id + "')");
    auto codes = c.codes;
    EXPECT_EQ(EndGridImport(codes), c.committed);
    EXPECT_EQ(codes, c.left);
    EXPECT_FALSE(TransactionInProgress());
    EXPECT_EQ(count("select count(*) from projects where project_id = " + id), c.committed ? 1 : 0);
  }
}

}  // namespace
}  // namespace velta::db
