// Reference data and grids of the atmospheric dose assessments on a copy of the bundled database,
// with a few rows of the tests' own where the bundled data has no such case.
#include <gtest/gtest.h>

#include "database_fixture.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/database_connection.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;

// Runs without opening a connection, so IsConnected must be false. The assertions pin the
// disconnected answers: "Error" for a food name, an empty food code, and false from the array and
// grid lookups, with the output array left exactly as passed in.
TEST(AtmosReferenceWithoutDatabase, NotConnectedAnswers) {
  ASSERT_FALSE(IsConnected());
  EXPECT_EQ(GetFoodName("MLK"), "Error");
  EXPECT_EQ(GetFoodCode("Cow milk"), "");
  TStringArray names{"kept"};
  EXPECT_FALSE(GetStackNames(1, names));
  EXPECT_EQ(names, TStringArray{"kept"});
  CollectiveGrids grids;
  EXPECT_FALSE(GetCollectiveGrids(1, grids));
}

// Gives the reference tests the open-connection setup of OpenDatabaseTest, whose exec and makeRun
// the tests below use to change rows and create runs.
class AtmosReferenceTest : public OpenDatabaseTest {};

TEST_F(AtmosReferenceTest, FoodNamesAndCodes) {
  EXPECT_EQ(GetFoodName("MLK"), "Cow milk");
  EXPECT_EQ(GetFoodName("XXX"), "Error");
  EXPECT_EQ(GetFoodCode("  Grain "), "GRN");  // the name is trimmed
  EXPECT_EQ(GetFoodCode("Bread"), "");
}

TEST_F(AtmosReferenceTest, FoodDelaysOfBothAssessments) {
  TStringArray codes;
  TDoubleArray delays;
  ASSERT_TRUE(GetFoodDelays(false, codes, delays));
  // The bundled collective foods in fortran_order: milk products and fruit are not among them.
  EXPECT_EQ(codes, (TStringArray{"MLK", "CMT", "CLR", "SMT", "SLR", "GVG", "GRN", "RVG"}));
  // Delays pair with codes by index: MLK waits 2 days and GRN 180.
  EXPECT_EQ(delays, (TDoubleArray{2, 20, 20, 20, 20, 7, 180, 90}));
  // The same arrays are reused. Their size goes from 8 to 10 rather than 18, so each call replaces
  // the arrays' contents instead of appending.
  ASSERT_TRUE(GetFoodDelays(true, codes, delays));
  EXPECT_EQ(codes.size(), 10u);
  EXPECT_EQ(codes[1], "MPR");
  EXPECT_EQ(delays[1], 30.0);
}

TEST_F(AtmosReferenceTest, PathwaysEndWithIngestionAndCarryTheirRequiredModels) {
  TStringArray names, codes;
  TIntArray external, inhalation, ingestion;
  TTwoDimStringArray required;
  // The six outputs are parallel arrays indexed by pathway. The three flag arrays mark which dose
  // type each pathway contributes.
  ASSERT_TRUE(GetAtmosPathways(names, codes, external, inhalation, ingestion, required));
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names.front(), "Inhalation");
  EXPECT_EQ(inhalation.front(), 1);
  EXPECT_EQ(names[3], "Deposited gamma");
  EXPECT_EQ(external[3], 1);
  EXPECT_EQ(required[3], (TStringArray{"Virev model", "Terrad model"}));
  EXPECT_EQ(names.back(), "Ingestion");
  EXPECT_EQ(codes.back(), "ING");
  EXPECT_EQ(ingestion.back(), 1);
  // Ingestion carries neither the external nor the inhalation flag.
  EXPECT_EQ(external.back() + inhalation.back(), 0);
  EXPECT_EQ(required.back(), (TStringArray{"Virev model", "Agrimo model"}));

  exec("insert into atmos_pathway (pathway_id, pathway, code) values (90, 'Test pathway', 'TST')");
  ASSERT_TRUE(GetAtmosPathways(names, codes, external, inhalation, ingestion, required));
  ASSERT_EQ(names.size(), 8u);
  // Before the insert, Ingestion stood at index 6 of 7. The new pathway takes that slot, one place
  // before the last entry.
  EXPECT_EQ(names[6], "Test pathway");
  EXPECT_TRUE(required[6].empty());  // no requirement rows
}

TEST_F(AtmosReferenceTest, OccupancyDefaultsAreTheBundledRow) {
  double values[7] = {};
  ASSERT_TRUE(
      GetOccupancyDefaults(values[0], values[1], values[2], values[3], values[4], values[5], values[6]));
  const double expected[7] = {8760.0, 0.9, 0.2, 0.1, 0.0, 0.0, 1.0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(values[i], expected[i]) << i;
  exec("delete from atmos_occ_loc");
  values[0] = 5;
  EXPECT_FALSE(
      GetOccupancyDefaults(values[0], values[1], values[2], values[3], values[4], values[5], values[6]));
  EXPECT_EQ(values[0], 5);
}

TEST_F(AtmosReferenceTest, StackAndReceptorNamesByNumber) {
  // A fresh run has no stack or receptor rows, so both lookups below fail and keep "kept".
  const int run = makeRun("indi", 11);
  TStringArray names{"kept"};
  EXPECT_FALSE(GetStackNames(run, names));
  EXPECT_FALSE(GetReceptorNames(run, names));
  EXPECT_EQ(names, TStringArray{"kept"});
  const auto id = std::to_string(run);
  exec("insert into atmos_amt_stack (amt_id, stack_number, stack_name) values (" + id + ", 2, 'West')");
  // The stacks are inserted West first, yet they come back East, West, so the names follow
  // stack_number and not insertion order.
  exec("insert into atmos_amt_stack (amt_id, stack_number, stack_name) values (" + id + ", 1, 'East')");
  exec("insert into atmos_amt_receptor (amt_id, receptor_number, name) values (" + id + ", 1, 'Farm')");
  ASSERT_TRUE(GetStackNames(run, names));
  EXPECT_EQ(names, (TStringArray{"East", "West"}));
  ASSERT_TRUE(GetReceptorNames(run, names));
  EXPECT_EQ(names, TStringArray{"Farm"});
}

class AtmosMetAndGridTest : public OpenDatabaseTest {
 protected:
  // A plume run of the Pasquill scheme (met scheme 1).
  int plumeRun() {
    const int run = makeRun("plume", 2);
    // The met file lookup matches files by the run's scheme. Setting scheme 1 makes bundled file 1
    // and file 901 candidates, and leaves out file 902 of scheme 2.
    exec("update virev_amt set scheme_id = 1 where amt_id = " + std::to_string(run));
    return run;
  }
  void addSite(int id, const std::string& name) {
    // The name is pasted inside single quotes, so it must not itself contain one.
    exec("insert into sites (site_id, name) values (" + std::to_string(id) + ", '" + name + "')");
  }
};

TEST_F(AtmosMetAndGridTest, MetFilesOfThePlumeSchemeFilteredByTheSiteSectors) {
  const int run = plumeRun();
  // A 16-sector file of the same scheme and a file of another scheme.
  exec(
      "insert into met_data_files (met_id, scheme_id, description, start_angle, user_supplied)"
      " values (901, 1, 'Sixteen', 11.25, 1)");
  exec(
      "insert into met_data_files (met_id, scheme_id, description, start_angle) values (902, 2, 'Doury', "
      "15)");
  // A site of 16 sectors, and one whose grid is on a sector set without sectors.
  exec("insert into pop_grid_sector_sets (sector_set_id, name) values (901, 'sixteen')");
  // The site's sector count comes from the rows of its grid's sector set, so 16 rows are needed.
  for (int s = 1; s <= 16; ++s)
    exec("insert into pop_grid_sectors (sector_set_id, sector_number) values (901, " + std::to_string(s) +
         ")");
  exec("insert into pop_grid_sector_sets (sector_set_id, name) values (902, 'empty')");
  addSite(901, "Sixteen Site");
  addSite(902, "Empty Site");
  exec(
      "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id)"
      " values (901, 'g16', 901, 901, 1)");
  exec(
      "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id)"
      " values (902, 'g0', 902, 902, 1)");

  struct Case {
    const char* site;
    std::vector<int> ids;
  } cases[] = {{"Example Inland Site", {1}},  // 12 sectors: start angle 15
               {"Sixteen Site", {901}},       // 16 sectors: 11.25
               {"  ", {1, 901}},              // blank: every file of the scheme
               {"Empty Site", {1, 901}}};     // no sectors: no filter, no division by zero
  for (const auto& c : cases) {
    SCOPED_TRACE(c.site);
    TMetFiles files;
    ASSERT_TRUE(GetVirevMetFiles(c.site, run, files));
    std::vector<int> ids;
    for (const auto& f : files) ids.push_back(f.ID);
    EXPECT_EQ(ids, c.ids);
  }
  TMetFiles files;
  // An empty site name acts like the blank one. The bundled file 1 comes first and file 901
  // second.
  ASSERT_TRUE(GetVirevMetFiles("", run, files));
  EXPECT_EQ(files[0].Scheme, "Pasquill");
  EXPECT_TRUE(files[0].Velta_Default);
  EXPECT_FALSE(files[1].Velta_Default);
  EXPECT_EQ(files[1].StartAngle, 11.25);
}

TEST_F(AtmosMetAndGridTest, PopulationGridsLeaveOutPlaceholdersAndGiveTheirDistances) {
  exec(
      "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id, user_supplied)"
      " values (903, 'placeholder', 1, 1, 1, 2)");
  TIntArray ids;
  TStringArray names;
  // Surrounding spaces are trimmed before the site lookup.
  ASSERT_TRUE(GetPopulationGrids(" Example Inland Site ", ids, names));
  EXPECT_EQ(ids, TIntArray{1});
  EXPECT_EQ(names, TStringArray{"Example Inland Site population"});

  const int run = makeRun("coll", 12);
  // GetGridDistances reaches the rings through the run's pop_grid_id, so the run must point at a
  // grid first.
  exec("update atmos_amt set pop_grid_id = 1 where amt_id = " + std::to_string(run));
  TDoubleArray distances;
  ASSERT_TRUE(GetGridDistances(run, distances));
  ASSERT_EQ(distances.size(), 12u);
  EXPECT_EQ(distances.front(), 500.0);
  EXPECT_EQ(distances.back(), 3000000.0);
}

// A grid of 3 sectors and 2 rings on the Example Inland Site written out here, with production grids
// of two foods inserted against their fortran_order and one on another distance set.
TEST_F(AtmosMetAndGridTest, CollectiveGridsCellByCell) {
  exec("insert into pop_grid_sector_sets (sector_set_id, name) values (903, 'three')");
  exec("insert into pop_grid_distance_sets (distance_set_id, name) values (903, 'two')");
  exec("insert into pop_grid_distances (distance_set_id, distance_number, distance) values (903, 2, 900)");
  exec("insert into pop_grid_distances (distance_set_id, distance_number, distance) values (903, 1, 300)");
  exec(
      "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id)"
      " values (904, 'small', 1, 903, 903)");
  const auto population = [&](int s, int r, double p) {
    exec(
        "insert into pop_grid_populations (pop_grid_id, sector_number, distance_number, population) values"
        " (904, " +
        std::to_string(s) + ", " + std::to_string(r) + ", " + std::to_string(p) + ")");
  };
  population(1, 1, 10);
  population(1, 2, 20);
  population(2, 1, 0);  // sector 2 holds nobody
  // Sector 3 has no ring-1 row. That cell reads 0, so its first populated ring is 2.
  population(3, 2, 5);
  const auto productionGrid = [&](int grid, int food, int distanceSet) {
    exec(
        "insert into agrimo_grids (grid_id, name, site_id, food_id, sector_set_id, distance_set_id) values "
        "(" +
        std::to_string(grid) + ", 'p', 1, " + std::to_string(food) + ", 903, " + std::to_string(distanceSet) +
        ")");
  };
  const auto amount = [&](int grid, int s, int r, double a) {
    exec("insert into agrimo_grid_values (grid_id, sector_number, distance_number, amount) values (" +
         std::to_string(grid) + ", " + std::to_string(s) + ", " + std::to_string(r) + ", " +
         std::to_string(a) + ")");
  };
  productionGrid(911, 8, 903);  // grain: fortran_order 8
  productionGrid(912, 1, 903);  // milk: fortran_order 1
  // Food 3 lies on distance set 1, not the population grid's set 903, so it gets no food column.
  productionGrid(913, 3, 1);    // on another distance set: left out
  amount(911, 2, 2, 7);
  amount(911, 9, 1, 3);  // beyond the population grid's sectors: no cell
  amount(912, 1, 1, 4);
  amount(912, 1, 2, 6);

  CollectiveGrids g;
  ASSERT_TRUE(GetCollectiveGrids(904, g));
  EXPECT_EQ(g.RingDistances, (TDoubleArray{300, 900}));
  // Populations are indexed [sector][ring], and missing cells are 0.
  EXPECT_EQ(g.Populations, (TTwoDimDoubleArray{{10, 20}, {0, 0}, {0, 5}}));
  EXPECT_EQ(g.FirstPopulatedRing, (TIntArray{1, 1, 2}));
  // Rings are one-based. A sector with nobody, such as sector 2, gets 1 as both its first and its
  // last populated ring.
  EXPECT_EQ(g.LastPopulatedRing, (TIntArray{2, 1, 2}));
  EXPECT_EQ(g.FoodCodes, (TStringArray{"MLK", "GRN"}));
  // Indexed [sector][ring][food]. Sector 1 has milk 4 and 6 in rings 1 and 2, and sector 2 has
  // grain 7 in ring 2.
  EXPECT_EQ(g.ProductionAmounts, (TThreeDimDynArray{{{4, 0}, {6, 0}}, {{0, 0}, {0, 7}}, {{0, 0}, {0, 0}}}));
  EXPECT_EQ(g.FirstProducingRing, (TTwoDimIntArray{{1, 1}, {1, 2}, {1, 1}}));
  EXPECT_EQ(g.LastProducingRing, (TTwoDimIntArray{{2, 1}, {1, 2}, {1, 1}}));

  CollectiveGrids untouched;
  untouched.FoodCodes = {"kept"};
  // An unknown grid id fails and leaves the passed struct unchanged.
  EXPECT_FALSE(GetCollectiveGrids(999, untouched));
  EXPECT_EQ(untouched.FoodCodes, TStringArray{"kept"});
}

TEST_F(AtmosMetAndGridTest, SiteWithoutProductionGridsGivesEmptyFoodDimension) {
  exec(
      "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id)"
      " values (905, 'coastal', 2, 3, 1)");
  // This fills the last cell of the bundled sets, sector 8 and ring 12, which the sizes below
  // confirm.
  exec(
      "insert into pop_grid_populations (pop_grid_id, sector_number, distance_number, population)"
      " values (905, 8, 12, 1)");
  CollectiveGrids g;
  ASSERT_TRUE(GetCollectiveGrids(905, g));
  // Site 2 has no production grids. The food dimension is empty, but the sector and ring
  // dimensions are still sized in full.
  EXPECT_TRUE(g.FoodCodes.empty());
  ASSERT_EQ(g.ProductionAmounts.size(), 8u);
  EXPECT_EQ(g.ProductionAmounts[0].size(), 12u);
  EXPECT_TRUE(g.ProductionAmounts[0][0].empty());
  EXPECT_TRUE(g.FirstProducingRing[7].empty());
}

}  // namespace
}  // namespace velta::db
