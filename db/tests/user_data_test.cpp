// User sites, sea compartments, grids and met data files on a copy of the bundled database.
#include <gtest/gtest.h>

#include "database_fixture.h"
#include "velta_db/database_connection.h"
#include "velta_db/general_functions.h"
#include "velta_db/met_frequencies.h"
#include "velta_db/user_data_interface.h"
#include "velta_db/user_data_queries.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;
using Kind = ui::RecordingUserMessages::Kind;

class UserDataTest : public OpenDatabaseTest {
 protected:
  // A user site stored directly (country United Kingdom, 36).
  void addSite(int id, const std::string& name, const std::string& code, int userSupplied = 1) {
    exec("insert into sites (site_id, name, code, country_id, is_coastal, user_supplied) values (" +
         std::to_string(id) + ", '" + name + "', '" + code + "', 36, 0, " + std::to_string(userSupplied) +
         ")");
  }
  // Stores a copy: the store fills in a code the site lacks.
  bool storeWithGrid(TNewSite site, int sectorSet, int distanceSet) {
    return CreateSiteWithDummyPopGrid(site, sectorSet, distanceSet);
  }
  bool store(TNewSite site) { return CreateSite(site); }
  TNewSite newSite(int id, const std::string& name, const std::string& code) {
    TNewSite site;
    site.SiteID = id;
    site.SiteName = name;
    site.CountryID = 36;
    site.CountryName = "United Kingdom";
    site.SiteCode = code;
    return site;
  }
  long long rows(const std::string& table, const std::string& where) {
    return count("select count(*) from " + table + " where " + where);
  }
};

TEST(UserDataWithoutDatabase, NotConnectedResults) {
  ASSERT_FALSE(IsConnected());
  int id = 5;
  std::string code;
  EXPECT_EQ(GetCountryId("France"), -1);
  EXPECT_FALSE(NextSiteId(id));
  EXPECT_FALSE(NextUserSiteCode(code));
  EXPECT_EQ(CreateSectorSet("S", 12), -1);
  EXPECT_EQ(NextDistanceSetId(3), -1);
  EXPECT_EQ(GetSectorCount(1), 0);
  TNewSitelist sites;
  EXPECT_FALSE(ReadDeletableSites(sites));
  EXPECT_EQ(id, 5);
}

TEST_F(UserDataTest, UserSiteCodesRunFromX00ToX99) {
  std::string code;
  ASSERT_TRUE(NextUserSiteCode(code));
  EXPECT_EQ(code, "X00");  // only the delivered codes EIS and ECS are stored
  ASSERT_TRUE(NextUserSiteCode(code));
  EXPECT_EQ(code, "X01");  // handed out once, whether or not a site was stored with X00
  struct Case {
    const char* last;  // the last code handed out
    int sequence;      // the code sequence then: the code's number + 1
    bool next;
    const char* expected;
  } cases[] = {{"X09", 10, true, "X10"}, {"X98", 99, true, "X99"}, {"X99", 100, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    exec("alter sequence site_code_seq restart with " + std::to_string(c.sequence));
    code.clear();
    EXPECT_EQ(NextUserSiteCode(code), c.next);
    if (c.next) {
      EXPECT_EQ(code, c.expected);
    }
  }
}

// Identifiers come from sequences: deleted rows never give their identifiers out again.
TEST_F(UserDataTest, IdentifiersOfDeletedRowsAreNotHandedOutAgain) {
  const long long lastCompartment = count("select max(compartment_id) from marine_compartment");
  const long long lastGrid = count("select max(pop_grid_id) from pop_grids");
  for (const char* table : {"marine_site_compartment", "marine_local_compartment", "pop_grid_populations",
                            "pop_grids", "agrimo_grid_values", "agrimo_grids", "sites"})
    exec(std::string("delete from ") + table);
  exec("delete from marine_transfer_rates");
  exec("delete from marine_regional_compartment");
  exec("delete from marine_coastline_lengths");
  exec("delete from marine_compartment");
  int site = 0, compartment = 0;
  EXPECT_TRUE(NextSiteId(site));
  EXPECT_TRUE(NextCompartmentId(compartment));
  EXPECT_EQ(site, 3);  // after the two delivered sites
  EXPECT_EQ(compartment, lastCompartment + 1);
  TNewSite first = newSite(site, "First", "X00");
  EXPECT_TRUE(CreateSiteWithDummyPopGrid(first, 1, 1));
  EXPECT_EQ(rows("pop_grids",
                 "site_id = 3 and pop_grid_id = " + std::to_string(lastGrid + 1) + " and user_supplied = 2"),
            1);
}

TEST_F(UserDataTest, NewSiteWithItsPlaceholderGridAndDuplicateNamesRefused) {
  int id = 0;
  ASSERT_TRUE(NextSiteId(id));
  EXPECT_EQ(id, 3);  // two delivered sites
  EXPECT_EQ(GetCountryId("United Kingdom"), 36);
  EXPECT_EQ(GetCountryId("Atlantis"), -1);

  TNewSite site = newSite(id, "  My Site ", " X00");
  ASSERT_TRUE(CreateSiteWithDummyPopGrid(site, 3, 1));
  EXPECT_EQ(rows("sites", "site_id = 3 and name = 'My Site' and code = 'X00' and user_supplied = 1"), 1);
  EXPECT_EQ(rows("pop_grids",
                 "site_id = 3 and name = 'My Site Population dummy' and user_supplied = 2 and "
                 "sector_set_id = 3 and distance_set_id = 1"),
            1);

  for (const char* name : {"MY SITE", " my site  ", "example inland site"}) {
    SCOPED_TRACE(name);
    messages.clear();
    EXPECT_FALSE(store(newSite(10, name, "X01")));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].kind, Kind::Warning);
    EXPECT_EQ(messages.texts()[0], "Error, name already used\r\nNew site not created");
  }
  EXPECT_EQ(rows("sites", "site_id = 10"), 0);
}

// A site name is taken or free by the database's own upper-casing, in the check of a new site and in
// the look-up of an input file's site alike: "MASS" and "Maß" are two names (it keeps the sharp s, where
// Qt folds it to "SS"), "ÉTÉ" and "été" one.
TEST_F(UserDataTest, SiteNamesCompareByTheDatabasesUpperCaseInTheCheckAndTheLookUp) {
  const struct {
    const char* name;
    const char* stored;
    const char* asked;
    bool same;
  } cases[] = {
      {"sharp s, then capitals", "Maß", "MASS", false},
      {"capitals, then sharp s", "MASS", "maß", false},
      {"the same sharp s in capitals", "Maß", "MAß", true},
      {"an accented letter in capitals", "été", "ÉTÉ", true},
      {"ASCII in another case, with blanks", "Plume Point", " pLUME point ", true},
  };
  int id = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec("delete from sites where user_supplied = 1");
    messages.clear();
    ASSERT_TRUE(store(newSite(id++, c.stored, "X01")));
    EXPECT_EQ(SiteInDatabase(c.asked), c.same);
    EXPECT_EQ(store(newSite(id++, c.asked, "X02")), !c.same);
    EXPECT_EQ(rows("sites", "user_supplied = 1"), c.same ? 1 : 2);
    EXPECT_EQ(messages.texts().size(), c.same ? 1u : 0u);
  }
}

TEST_F(UserDataTest, SiteAndPlaceholderGridAreStoredTogetherOrNotAtAll) {
  // Sector set 99 does not exist: the grid insert fails, and the site must not stay behind alone.
  EXPECT_ANY_THROW(storeWithGrid(newSite(3, "Lonely", "X00"), 99, 1));
  EXPECT_EQ(rows("sites", "site_id = 3"), 0);
  EXPECT_TRUE(storeWithGrid(newSite(3, "Lonely", "X00"), 1, 1));
}

TEST_F(UserDataTest, RegionalCompartmentsOfACountry) {
  // An open-sea compartment with a coast entry is still never offered.
  exec(
      "update marine_coastline_lengths set coast_length = 5000 where compartment_id = 28 and country_id = "
      "33");
  TStringArray names;
  TIntArray models, ids;
  ASSERT_TRUE(ReadRegionalCompartments(names, models, ids, "Spain"));
  EXPECT_EQ(names, (TStringArray{"Gulf of Cadiz (North Europe)", "Gulf of Cadiz (Med)", "Alboran Sea",
                                 "Western Mediterranean"}));
  EXPECT_EQ(models, (TIntArray{1, 2, 2, 2}));
  EXPECT_EQ(ids, (TIntArray{27, 27, 29, 30}));
  EXPECT_FALSE(ReadRegionalCompartments(names, models, ids, "Austria"));
  EXPECT_TRUE(names.empty());

  struct Case {
    const char* compartment;
    const char* country;
    bool found;
    double length;
  } cases[] = {{"Irish Sea", "United Kingdom", true, 800000.0},
               {"Gulf of Cadiz (Med)", "Spain", true, 300000.0},
               {"Gulf of Cadiz (North Europe)", "Portugal", true, 200000.0},
               {"Irish Sea", "Spain", false, -1.0},
               {"Nowhere", "Spain", false, -1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.compartment);
    double length = -1.0;
    EXPECT_EQ(GetRegionalCompartment(c.compartment, c.country, length), c.found);
    EXPECT_EQ(length, c.length);
  }
}

TEST_F(UserDataTest, LocalCompartmentOfACoastalSiteAllOrNothing) {
  ASSERT_TRUE(storeWithGrid(newSite(3, "Coast", "X00"), 1, 1));
  TNewMarineCompartment local;
  local.Name = "Coast (local compartment)";
  local.IsCoastal = local.OnFloor = true;
  local.Volume = 2e9;
  local.Depth = 15;
  // Model 7 does not exist: the site link fails after the compartment rows, and all three go.
  EXPECT_ANY_THROW(CreateSiteLocalCompartment(local, 7, 2, 4e10, 3, 5000.0));
  EXPECT_EQ(rows("marine_compartment", "name = 'Coast (local compartment)'"), 0);
  EXPECT_EQ(rows("marine_local_compartment", "compartment_id = 57"), 0);

  ASSERT_TRUE(CreateSiteLocalCompartment(local, 1, 2, 4e10, 3, 5000.0));
  // After the delivered 1 .. 56; 57 went to the attempt that was rolled back and is not used again.
  EXPECT_EQ(local.CompartmentID, 58);
  const std::string id = std::to_string(local.CompartmentID);
  EXPECT_EQ(rows("marine_compartment",
                 "compartment_id = " + id +
                     " and is_regional = 0 and is_coastal = 1 and volume = 2e9 and depth = 15"),
            1);
  EXPECT_EQ(rows("marine_local_compartment", "model_id = 1 and compartment_id = " + id +
                                                 " and regional_compartment = 2 and regional_flow = 4e10"),
            1);
  EXPECT_EQ(rows("marine_site_compartment", "model_id = 1 and site_id = 3 and local_compartment = " + id), 1);
  EXPECT_EQ(rows("sites", "site_id = 3 and coast_length = 5000"), 1);
  EXPECT_TRUE(SetSiteInland(3));
  EXPECT_FALSE(SetSiteInland(999));
}

TEST_F(UserDataTest, SectorSetNames) {
  struct Case {
    const char* asked;
    const char* name;
  } cases[] = {{"Hill Population dummy", "Hill_User"},
               {"Hill POPULATION DUMMY", "Hill_User"},
               {"Hill_user", "Hill_user"},
               {"Hill_USER 2", "Hill_USER 2"},
               {"Hill", "Hill_user"}};
  for (const auto& c : cases) EXPECT_EQ(SectorSetName(c.asked), c.name) << c.asked;

  const int set = CreateSectorSet("Hill", 16);
  EXPECT_EQ(set, 4);
  EXPECT_EQ(GetSectorCount(set), 16);
  std::string text;
  EXPECT_TRUE(GetSectorSetText(set, text));
  EXPECT_EQ(text, "(16 Sectors)");
  EXPECT_FALSE(GetSectorSetText(77, text));
  EXPECT_EQ(GetSectorCount(77), 0);

  TIntArray ids;
  TStringArray names;
  EXPECT_TRUE(ReadGridSets(0, ids, names));
  EXPECT_EQ(ids, (TIntArray{1, 2, 3, 4}));
  EXPECT_EQ(names.back(), "Hill_user");
  EXPECT_TRUE(ReadGridSets(1, ids, names));
  EXPECT_EQ(ids, (TIntArray{1}));
  EXPECT_FALSE(ReadGridSets(2, ids, names));
  EXPECT_EQ(messages.texts().back(), "No Set set for this iSet");
}

TEST_F(UserDataTest, GridsWithTheirDistanceSetAndUniqueNames) {
  ASSERT_TRUE(storeWithGrid(newSite(3, "A_B", "X00"), 1, 1));
  addSite(4, "AXB", "X01");
  exec(
      "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id, user_supplied) "
      "values (500, 'AXB Population UK', 4, 1, 1, 1)");
  const int distanceSet = NextDistanceSetId(3);
  EXPECT_EQ(distanceSet, 2);
  const TTwoDimDoubleArray values = {{1, 2, 3}, {4, 5, 6}};  // 2 sectors x 3 distances
  const TDoubleArray distances = {100, 200, 400};
  ASSERT_TRUE(CreateGrid(values, distances, 1, 2, distanceSet, 3, "A_B", 3, 0, false, "UK"));
  ASSERT_TRUE(CreateGrid(values, distances, 1, 2, distanceSet, 3, "A_B", 3, 0, true, "UK"));
  ASSERT_TRUE(CreateGrid(values, distances, 1, 2, distanceSet, 3, "A_B", 3, 2, true, "UK"));

  // "_" is a plain character: AXB's grid does not count as a name beginning with "A_B Population UK".
  EXPECT_EQ(rows("pop_grids", "site_id = 3 and name = 'A_B Population UK' and user_supplied = 1"), 1);
  EXPECT_EQ(rows("pop_grids", "site_id = 3 and name = 'A_B Population UK 2'"), 1);
  // Kind 2 is the milk grid: stored under the food whose code is MLK, whatever its number.
  EXPECT_EQ(rows("agrimo_grids g join atmos_food f on f.food_id = g.food_id",
                 "g.site_id = 3 and g.name = 'A_B Cow Milk' and f.food_code = 'MLK'"),
            1);
  EXPECT_EQ(rows("pop_grid_distance_sets", "distance_set_id = 2 and name = 'A_B_user'"), 1);
  EXPECT_EQ(rows("pop_grid_distances", "distance_set_id = 2 and distance_number = 3 and distance = 400"), 1);
  // Sector 2, ring 1 holds Values[1][0].
  EXPECT_EQ(
      count("select population from pop_grid_populations p, pop_grids g where p.pop_grid_id = "
            "g.pop_grid_id and g.name = 'A_B Population UK' and sector_number = 2 and distance_number = 1"),
      4);
  EXPECT_EQ(rows("agrimo_grid_values", "sector_number = 1 and distance_number = 3 and amount = 3"), 1);

  // A table that does not fit its counts is refused before anything is written.
  EXPECT_FALSE(CreateGrid(values, distances, 1, 3, distanceSet, 3, "A_B", 3, 1, true, "UK"));
  EXPECT_EQ(rows("agrimo_grids", "site_id = 3 and name = 'A_B Cow Meat'"), 0);
  // A meat grid goes to the meat food, not to the food numbered 1 (milk in the delivered table).
  ASSERT_TRUE(CreateGrid(values, distances, 1, 2, distanceSet, 3, "A_B", 3, 1, true, "UK"));
  EXPECT_EQ(rows("agrimo_grids g join atmos_food f on f.food_id = g.food_id",
                 "g.site_id = 3 and g.name = 'A_B Cow Meat' and f.food_code = 'CMT'"),
            1);

  EXPECT_EQ(NextDistanceSetId(100001), -1);
  EXPECT_EQ(messages.texts().back(), "Number of distances too large");
  EXPECT_TRUE(DeleteDummyPopGrids(3));
  EXPECT_EQ(rows("pop_grids", "site_id = 3 and user_supplied = 2"), 0);
}

TEST_F(UserDataTest, SiteGridInfoUpToTwelveGrids) {
  ASSERT_TRUE(storeWithGrid(newSite(3, "Many", "X00"), 2, 1));
  int mark = 0, sectorSet = 0, site = 0;
  ASSERT_TRUE(GetSiteGridInfo(" Many ", mark, sectorSet, site));
  EXPECT_EQ(mark, 2);
  EXPECT_EQ(sectorSet, 2);
  EXPECT_EQ(site, 3);
  for (int g = 1; g <= 11; ++g)
    exec(
        "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id, user_supplied) "
        "values (" +
        std::to_string(600 + g) + ", 'G" + std::to_string(g) + "', 3, 1, 1, 1)");
  EXPECT_TRUE(GetSiteGridInfo("Many", mark, sectorSet, site));  // 12 grids: the first one's facts
  EXPECT_EQ(mark, 2);
  exec(
      "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id, user_supplied) "
      "values (700, 'G13', 3, 1, 1, 1)");
  messages.clear();
  EXPECT_FALSE(GetSiteGridInfo("Many", mark, sectorSet, site));
  EXPECT_EQ(messages.texts(), QStringList{"Reached limit for grids"});
  EXPECT_EQ(mark, -1);
  EXPECT_EQ(site, -1);
  EXPECT_FALSE(GetSiteGridInfo("No such site", mark, sectorSet, site));
}

TEST_F(UserDataTest, MetDataFileReadsBackInCategoryOrder) {
  // Scheme 2 lists each of its names three times; the k-th "Normal" takes the k-th Normal category.
  const TStringArray names = {"Normal",      "Poor",   "Normal Rain", " Normal ",   "Poor",
                              "Normal Rain", "Normal", "Poor",        "Normal Rain"};
  TTwoDimDoubleArray frequencies;
  for (int c = 0; c < 9; ++c) frequencies.push_back({0.01 * (c + 1), 0.001 * (c + 1)});
  ASSERT_TRUE(CreateMetDataFile(" Doury test ", 2, 2, 90.0, true, true, names, frequencies));
  EXPECT_EQ(rows("met_data_files",
                 "met_id = 3 and description = 'Doury test' and scheme_id = 2 and "
                 "blows_into = 1 and user_supplied = 1 and start_angle = 90"),
            1);
  TTwoDimDoubleArray table;
  double angle = 0;
  ASSERT_TRUE(GetMetFrequencies(table, angle, 3));
  EXPECT_EQ(angle, 90.0);
  // Category ids 9, 10, 11 Normal; 12, 13, 14 Poor; 15, 16, 17 Normal Rain: in id order the file's
  // lines 1, 4, 7, 2, 5, 8, 3, 6, 9.
  TTwoDimDoubleArray expected;
  for (const int line : {0, 3, 6, 1, 4, 7, 2, 5, 8}) expected.push_back(frequencies[line]);
  EXPECT_EQ(table, expected);

  // An unknown name, or a fourth "Normal", stores nothing.
  TStringArray unknown = names;
  unknown[2] = "Drizzle";
  EXPECT_FALSE(CreateMetDataFile("Bad", 2, 2, 90.0, true, true, unknown, frequencies));
  TStringArray fourth = names;
  fourth[1] = "Normal";
  EXPECT_FALSE(CreateMetDataFile("Bad", 2, 2, 90.0, true, true, fourth, frequencies));
  EXPECT_EQ(rows("met_data_files", "met_id > 3"), 0);
}

TEST_F(UserDataTest, DeletableSitesAndDeletion) {
  ASSERT_TRUE(storeWithGrid(newSite(3, "Inland", "X00"), 1, 1));
  TNewSite coastal = newSite(4, "Coastal", "X01");
  coastal.IsCoastal = true;
  ASSERT_TRUE(CreateSiteWithDummyPopGrid(coastal, 1, 1));
  ASSERT_TRUE(storeWithGrid(newSite(5, "Used", "X02"), 1, 1));
  ASSERT_TRUE(storeWithGrid(newSite(6, "Imported", "X03"), 1, 1));
  exec("update pop_grids set user_supplied = 1 where site_id = 6");
  const int marineRun = makeRun("Marine run", 9);
  exec("insert into marine_amt (amt_id, amt_type_id, site_id) values (" + std::to_string(marineRun) +
       ", 9, 5)");
  // An atmospheric run without a site (its family row holds a null site_id) must not hide every site.
  const int atmosRun = makeRun("Atmos run", 11);
  ASSERT_EQ(rows("atmos_amt", "site_id is null and amt_id = " + std::to_string(atmosRun)), 1);
  TNewMarineCompartment local;
  local.Name = "Coastal (local compartment)";
  ASSERT_TRUE(CreateSiteLocalCompartment(local, 1, 2, 1e10, 4, 2000.0));
  // The dialog turned the site inland afterwards: its links must go all the same.
  ASSERT_TRUE(SetSiteInland(4));

  TNewSitelist sites;
  ASSERT_TRUE(ReadDeletableSites(sites));
  ASSERT_EQ(sites.size(), 2u);
  EXPECT_EQ(sites[0].SiteName, "Inland");
  EXPECT_EQ(sites[0].CountryName, "United Kingdom");
  EXPECT_EQ(sites[0].SiteCode, "X00");
  EXPECT_EQ(sites[1].SiteID, 4);
  EXPECT_FALSE(sites[1].IsCoastal);
  EXPECT_EQ(sites[1].CoastlineLength, 2000.0);

  EXPECT_TRUE(DeleteSite(4, "Coastal", false));
  EXPECT_EQ(rows("sites", "site_id = 4"), 0);
  EXPECT_EQ(rows("marine_site_compartment", "site_id = 4"), 0);
  EXPECT_EQ(rows("marine_local_compartment", "compartment_id = " + std::to_string(local.CompartmentID)), 0);
  EXPECT_EQ(rows("marine_compartment", "compartment_id = " + std::to_string(local.CompartmentID)), 0);
  EXPECT_TRUE(DeleteSite(3, "Inland", false));
  EXPECT_EQ(rows("pop_grids", "site_id = 3"), 0);

  // Not deletable (used by a marine run): refused, nothing removed.
  messages.clear();
  EXPECT_FALSE(DeleteSite(5, "Used", false));
  EXPECT_EQ(messages.texts(), QStringList{"Deletion of Used failed."});
  EXPECT_EQ(messages.entries()[0].kind, Kind::Error);
  EXPECT_EQ(rows("sites", "site_id = 5"), 1);
  EXPECT_FALSE(ReadDeletableSites(sites));
}

}  // namespace
}  // namespace velta::db
