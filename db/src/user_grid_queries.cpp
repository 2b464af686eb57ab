// Query routines of population and food-production grids with their sector and distance sets.
#include "batch_insert.h"
#include "grid_cells.h"
#include "query_values.h"
#include "user_data_common.h"
#include "user_messages.h"
#include "velta_db/user_data_queries.h"

namespace velta::db {
namespace {

// GetSiteGridInfoInternal reads a site with 1 to 12 grids normally; a site with more grids is
// refused with a message.
constexpr int MAX_POPULATION_GRIDS = 12;  // per site
// NextDistanceSetIdInternal checks a distance count against this before it takes a sequence value,
// so a refused count uses up no id.
constexpr int MAX_DISTANCES = 100000;     // per distance set

// How many names of the table begin with base (STARTING WITH: no wildcards in the name).
int namesStartingWith(VeltaQuery& query, const std::string& table, const std::string& base) {
  // The count includes the base itself and any longer name that starts with it. With base
  // Alpha_user and the names Alpha_user, Alpha_user 2 and Alpha_userX, the count is 3, and the
  // callers then name the next one Alpha_user 4.
  query.clear();
  query.add("select count(*) from " + table + " where name starting with :n0");
  query.setParam("n0", base);
  query.open();
  // count(*) gives one row even when nothing matches, so the eof check only guards an empty
  // result.
  const int count = query.eof() ? 0 : query.asInteger(std::size_t{0});
  query.close();
  return count;
}

// Every occurrence of what in text, found without regard to case, replaced by with.
std::string replacedIgnoringCase(const std::string& text, const std::string& what, const std::string& with) {
  std::string result;
  // Matches are found in upper-cased copies, and their positions then cut the original text, so
  // the text keeps its own case outside the replaced parts. This relies on upper-casing keeping
  // the text's length.
  const std::string upperText = upperCase(text);
  const std::string upperWhat = upperCase(what);
  std::size_t from = 0;
  // Each pass copies the text between the previous match and this one, adds the replacement, and
  // moves from past the match. For example, Hill Population dummy with what set to Population
  // dummy (leading space) and with set to _User gives Hill_User.
  for (std::size_t at = upperText.find(upperWhat); at != std::string::npos;
       at = upperText.find(upperWhat, from)) {
    result += text.substr(from, at - from) + with;
    from = at + what.size();
  }
  return result + text.substr(from);
}

}  // namespace

// Stores a population grid row for the site with a new id from the grid sequence, a name made of
// the trimmed site name followed by Population dummy, and UserSupplied as passed. It then reports
// whether a select by that id and name finds the row. DeleteDummyPopGridsInternal removes the
// site's grids whose user_supplied is 2.
bool CreateDummyPopGridInternal(VeltaQuery& query, int SiteID, const std::string& SiteName, int SectorSetID,
                                int DistanceSetID, int UserSupplied) {
  const int gridID = nextSequenceValue(query, POP_GRID_ID_SEQUENCE);
  const std::string name = trimmed(SiteName) + " Population dummy";
  query.clear();
  query.add("insert into pop_grids (pop_grid_id, site_id, sector_set_id, ");
  query.add("distance_set_id, name, user_supplied ) values ");
  query.add("( :pgi0, :si1, :ssi2, :dsi3, :n4, :us5)");
  query.setParam("pgi0", gridID);
  query.setParam("si1", SiteID);
  query.setParam("ssi2", SectorSetID);
  query.setParam("dsi3", DistanceSetID);
  query.setParam("n4", name);
  query.setParam("us5", UserSupplied);
  query.execute();
  query.clear();
  query.add("select name from pop_grids where");
  query.add("pop_grid_id = :id and name = :n");
  query.setParam("id", gridID);
  query.setParam("n", name);
  return givesRow(query);
}

bool GetSiteGridInfoInternal(VeltaQuery& query, const std::string& SiteName, int& UserSupplied,
                             int& SectorSetID, int& SiteID) {
  // All three outputs stay -1 when the site has no grid or has more than MAX_POPULATION_GRIDS.
  UserSupplied = SectorSetID = SiteID = -1;
  query.clear();
  query.add("select s.name, p.user_supplied, p.sector_set_id, p.site_id");
  query.add("from sites s, pop_Grids p");
  query.add("where s.site_id = p.site_id");
  query.add("and s.name = :n0");
  // The lowest grid id comes first, so the values read below are those of the site's first grid;
  // the other grids only count toward the limit.
  query.add("order by p.pop_grid_id");
  query.setParam("n0", trimmed(SiteName));
  query.open();
  const auto grids = static_cast<int>(query.recordCount());
  if (grids >= 1 && grids <= MAX_POPULATION_GRIDS) {
    UserSupplied = query.asInteger("user_supplied");
    SectorSetID = query.asInteger("sector_set_id");
    SiteID = query.asInteger("site_id");
  }
  query.close();
  if (grids > MAX_POPULATION_GRIDS) showMessage("Reached limit for grids");
  return grids >= 1 && grids <= MAX_POPULATION_GRIDS;
}

// The checks ignore case and run in this order: a name holding Population dummy has that part
// replaced, a name already holding _user is kept, and any other name gets _user appended.
// Examples: Hill Population dummy gives Hill_User, Hill_USER stays as it is, and Hill gives
// Hill_user.
std::string SectorSetName(const std::string& Name) {
  if (upperCase(Name).find("POPULATION DUMMY") != std::string::npos)
    return replacedIgnoringCase(Name, " Population dummy", "_User");
  if (upperCase(Name).find("_USER") != std::string::npos) return Name;
  return Name + "_user";
}

// Takes a new id from the sector sequence and stores the set under the name SectorSetName makes.
// It then writes one sector row for each number from 1 to Count in a batch and returns the new id.
// A Count of 0 or less stores the set with no sectors.
int CreateSectorSetInternal(VeltaQuery& query, const std::string& Name, int Count) {
  const int setID = nextSequenceValue(query, SECTOR_SET_ID_SEQUENCE);
  query.clear();
  query.add("insert into pop_grid_sector_sets (sector_set_id, Name) ");
  query.add("values (:ssi0, :n1)");
  query.setParam("ssi0", setID);
  query.setParam("n1", trimmed(SectorSetName(Name)));
  query.execute();
  BatchInsert sectors("pop_grid_sectors", {{"sector_set_id", "integer"}, {"sector_number", "integer"}});
  for (int sector = 1; sector <= Count; ++sector) sectors.add({setID, sector});
  sectors.finish();
  return setID;
}

// CreateSectorSetInternal numbers sectors from 1 without gaps, so the highest number is the count:
// sectors 1 to 16 give 16.
int GetSectorCountInternal(VeltaQuery& query, int SectorSetID) {
  query.clear();
  query.add("select max(sector_number) from pop_grid_sectors");
  query.add("where sector_set_id = :ssi0");
  query.setParam("ssi0", SectorSetID);
  query.open();
  const int count = query.eof() ? 0 : query.asInteger(std::size_t{0});  // null (no sectors) reads as 0
  query.close();
  return count;
}

// Joins the sectors to their set and sorts them highest first, so the first row holds the count:
// 16 sectors give the text (16 Sectors). A set with no sector rows gives no row, so the result is
// false and Text is unchanged even when the set row exists.
bool GetSectorSetTextInternal(VeltaQuery& query, int SectorSetID, std::string& Text) {
  query.clear();
  query.add("select a.sector_set_id, b.name, a.sector_number");
  query.add("from pop_grid_sectors a, pop_grid_sector_sets b");
  query.add("where a.sector_set_id = b.sector_set_id");
  query.add("and a.sector_set_id = :iss");
  query.add("order by a.sector_number DESC");
  query.setParam("iss", SectorSetID);
  query.open();
  const bool found = !query.eof();
  if (found) Text = "(" + std::to_string(query.asInteger("sector_number")) + " Sectors)";
  query.close();
  return found;
}

// Kind 0 reads the sector sets and Kind 1 the distance sets, each by ascending id into the
// parallel IDs and Names. Any other Kind shows a message and returns false with both arrays
// emptied.
bool ReadGridSetsInternal(VeltaQuery& query, int Kind, TIntArray& IDs, TStringArray& Names) {
  IDs.clear();
  Names.clear();
  query.clear();
  if (Kind == 0) {
    query.add("SELECT sector_set_id, name FROM pop_grid_sector_sets order by sector_set_id");
  } else if (Kind == 1) {
    query.add("SELECT distance_set_id, name FROM pop_grid_distance_sets order by distance_set_id");
  } else {
    showMessage("No Set set for this iSet");
    return false;
  }
  for (query.open(); !query.eof(); query.next()) {
    IDs.push_back(query.asInteger(std::size_t{0}));
    Names.push_back(query.asString(std::size_t{1}));
  }
  query.close();
  return true;
}

// The count is checked before the sequence value is taken, so a refused count consumes no id.
int NextDistanceSetIdInternal(VeltaQuery& query, int DistanceCount) {
  if (DistanceCount > MAX_DISTANCES) {
    showMessage("Number of distances too large");
    return -1;
  }
  return nextSequenceValue(query, DISTANCE_SET_ID_SEQUENCE);
}

// Stores a distance set under the id the caller took, named with the site name plus _user, and
// adds a number when that name is taken. With 2 names already starting with Hill_user, the new set
// is Hill_user 3. A Count below 0 or beyond the size of Distances gives -1 before anything is
// stored; otherwise the result is DistanceSetID.
int CreateDistanceSetInternal(VeltaQuery& query, const std::string& SiteName, int Count,
                              const TDoubleArray& Distances, int DistanceSetID) {
  if (Count < 0 || static_cast<std::size_t>(Count) > Distances.size()) return -1;
  std::string name = SiteName + "_user";
  const int existing = namesStartingWith(query, "pop_grid_distance_sets", name);
  // The set is refused once 9999 names start with the base, so the number added stays at most
  // 9999.
  if (existing > 9998) {
    showMessage("Site has too many distance sets!");
    return -1;
  }
  if (existing >= 1) name += " " + std::to_string(existing + 1);
  query.clear();
  query.add("insert into pop_grid_distance_sets (distance_set_id, Name) ");
  query.add("values (:dsi0, :n1)");
  query.setParam("dsi0", DistanceSetID);
  query.setParam("n1", trimmed(name));
  query.execute();
  BatchInsert distances(
      "pop_grid_distances",
      {{"distance_set_id", "integer"}, {"distance_number", "integer"}, {"distance", "double precision"}});
  // Distance numbers run from 1, each with the value one place lower in Distances. Count 3 stores
  // numbers 1, 2 and 3 with Distances[0], [1] and [2]; entries past Count are ignored.
  for (int i = 1; i <= Count; ++i) distances.add({DistanceSetID, i, Distances[i - 1]});
  distances.finish();
  return DistanceSetID;
}

namespace {
// Holds one entry per grid kind, indexed by the kind: kind 0 is the population grid and the others
// are food grids. code is the food_code looked up in atmos_food, and suffix follows the site name
// in a new grid's name.
struct GridKind {
  const char* code;
  const char* suffix;  // of the grid's name; the population grid's is followed by its label
};
const GridKind GRID_KINDS[GRID_KIND_COUNT] = {{"POP", " Population "},
                                              {"CMT", " Cow Meat"},
                                              {"MLK", " Cow Milk"},
                                              {"MPR", " Milk Product"},
                                              {"CLR", " Cow Liver"},
                                              {"SMT", " Sheep Meat"},
                                              {"SLR", " Sheep Liver"},
                                              {"GVG", " Green Vegetables"},
                                              {"RVG", " Root Vegetables"},
                                              {"GRN", " Grain"},
                                              {"FRT", " Fruit"}};
bool knownKind(int Kind) {
  return Kind >= 0 && Kind < GRID_KIND_COUNT;
}
}  // namespace

std::string GridKindCode(int Kind) {
  return knownKind(Kind) ? GRID_KINDS[Kind].code : "";
}

// For kind 0 the label follows the suffix, so Label 2020 gives Population 2020 with a leading
// space. Kind 3 gives Milk Product whatever the label, and a kind out of range gives unknown.
std::string GridNameSuffix(int Kind, const std::string& Label) {
  if (!knownKind(Kind)) return " unknown";
  return Kind == 0 ? GRID_KINDS[0].suffix + Label : GRID_KINDS[Kind].suffix;
}

// The food of a food grid: the food table numbers its foods in its own order, so the kind is matched to
// its food through its code. -1 when the kind is no food kind or the food table lacks its code.
namespace {
int GridFoodIdInternal(VeltaQuery& query, int Kind) {
  if (Kind < 1 || Kind >= GRID_KIND_COUNT) return -1;
  query.clear();
  query.add("select food_id from atmos_food where food_code = :fc0");
  query.setParam("fc0", GridKindCode(Kind));
  query.open();
  const int id = query.eof() ? -1 : query.asInteger(std::size_t{0});
  query.close();
  return id;
}
}  // namespace

// Checks the shape of Values, stores the distance set unless it already exists, and finds the food
// for a food grid. It then picks a free name, inserts the grid row with user_supplied 1 into
// pop_grids or agrimo_grids, and writes the cells. Values is indexed by sector, then by distance.
bool CreateGridInternal(VeltaQuery& query, const TTwoDimDoubleArray& Values, const TDoubleArray& Distances,
                        int SectorSetID, int SectorCount, int DistanceSetID, int DistanceCount,
                        const std::string& SiteName, int SiteID, int Kind, bool DistanceSetExists,
                        const std::string& Label, const std::function<void(std::int64_t)>& cellsStored) {
  // Values needs at least SectorCount rows, each with at least DistanceCount values; extra rows or
  // values are not stored.
  if (SectorCount < 0 || DistanceCount < 0 || Values.size() < static_cast<std::size_t>(SectorCount))
    return false;
  for (int s = 0; s < SectorCount; ++s)
    if (Values[s].size() < static_cast<std::size_t>(DistanceCount)) return false;

  // When DistanceSetExists is false, the set is created under the given DistanceSetID, before the
  // food and name checks below.
  if (!DistanceSetExists &&
      CreateDistanceSetInternal(query, SiteName, DistanceCount, Distances, DistanceSetID) == -1) {
    showMessage("Error inputting distances");
    return false;
  }
  const bool population = Kind == 0;
  // The population grid has no food; its 0 is never stored, since the pop_grids insert has no food
  // column.
  const int foodID = population ? 0 : GridFoodIdInternal(query, Kind);
  if (!population && foodID == -1) {
    showMessage("No food for grid kind " + std::to_string(Kind));
    return false;
  }
  const std::string table = population ? "pop_grids" : "agrimo_grids";
  // Example: site Hill, kind 0, Label 2020, with one name already starting with Hill Population
  // 2020, gives Hill Population 2020 2. The count is taken in the grid kind's own table.
  std::string name = SiteName + GridNameSuffix(Kind, Label);
  const int existing = namesStartingWith(query, table, name);
  if (existing >= 9999) {
    showMessage("Site has too many grid files!");
    return false;
  }
  if (existing >= 1) name += " " + std::to_string(existing + 1);

  query.clear();
  int gridID = 0;
  // Each kind takes its id from its own sequence, and the food grid's row also carries the food
  // id.
  if (population) {
    gridID = nextSequenceValue(query, POP_GRID_ID_SEQUENCE);
    query.clear();
    query.add("insert into pop_grids (pop_grid_id, site_id, sector_set_id, ");
    query.add("distance_set_id, name, user_supplied) values ");
    query.add("(:pgi0, :si1, :ssi2, :dsi3, :n4, :us5)");
    query.setParam("pgi0", gridID);
    query.setParam("si1", SiteID);
    query.setParam("ssi2", SectorSetID);
    query.setParam("dsi3", DistanceSetID);
    query.setParam("n4", name);
    query.setParam("us5", 1);
  } else {
    gridID = nextSequenceValue(query, AGRIMO_GRID_ID_SEQUENCE);
    query.clear();
    query.add("insert into agrimo_grids (grid_id, site_id, food_id, sector_set_id, ");
    query.add("distance_set_id, name, user_supplied) values ");
    query.add("(:gi0, :si1, :fi2, :ssi3, :dsi4, :n5, :us6)");
    query.setParam("gi0", gridID);
    query.setParam("si1", SiteID);
    query.setParam("fi2", foodID);
    query.setParam("ssi3", SectorSetID);
    query.setParam("dsi4", DistanceSetID);
    query.setParam("n5", name);
    query.setParam("us6", 1);
  }
  query.execute();

  // The cells in blocks: one statement per cell made a large grid take hours.
  const GridCellTable into = population ? GridCellTable{"pop_grid_populations", "pop_grid_id", "population"}
                                        : GridCellTable{"agrimo_grid_values", "grid_id", "amount"};
  // The cells go to the population or amount table of the kind, under the new grid id. cellsStored
  // is handed on to insertGridCells unchanged.
  insertGridCells(into, gridID, DistanceSetID, SectorSetID, SectorCount, DistanceCount, Values, cellsStored);
  return true;
}

// Deletes the site's grids with user_supplied 2, then returns true when none remain. A site that
// had no such grids also gives true.
bool DeleteDummyPopGridsInternal(VeltaQuery& query, int SiteID) {
  query.clear();
  query.add("delete from pop_grids where site_id = :si0");
  query.add("and user_supplied = 2");
  query.setParam("si0", SiteID);
  query.execute();
  query.clear();
  query.add("select name from pop_grids where site_id = :si0");
  query.add("and user_supplied = 2");
  query.setParam("si0", SiteID);
  return !givesRow(query);
}

}  // namespace velta::db
