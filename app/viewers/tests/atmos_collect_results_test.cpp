// The band and region selection of collective atmospheric results: list items, the population caption,
// the remembered choices, and "Save All" over both breakdowns.
#include <gtest/gtest.h>

#include <algorithm>

#include "atmos_collect_results.h"
#include "atmos_results_builder.h"
#include "fake_viewer_data.h"

namespace velta::viewers {
namespace {

// A grid of three rings and three regions; the first-pass read fails at the ring of 5000 m.
class CollectData : public testing::FakeViewerData {
 public:
  // Tests overwrite this list to change the grid's distance bands; each entry becomes one band
  // item, and the "Total" item follows them.
  TDoubleArray rings{500, 1000, 5000};
  bool GetGridDistances(int, TDoubleArray& Distances) override {
    Distances = rings;
    return true;
  }
  bool GetRunPopulationGridName(int, std::string& Name) override {
    Name = "Town grid";
    return true;
  }
  bool GetAtmosRegions(TStringArray& Regions) override {
    Regions = {"World", "EU27", "France"};
    return true;
  }
  // Each value is the band that was asked for, so a table shows which band it read. The read fails
  // only for the ring of 5000 m.
  bool ReadAtmosCollDoseForViewer(int, double Band, int, TTwoDimDoubleArray& Values, TStringArray& Columns,
                                  TStringArray& Rows) override {
    Columns = {"Inhalation", "Total"};
    Rows = {"Cs-137 (1.00E+10 Bq/y)", "Total"};
    Values = {{Band, Band}, {Band, Band}};
    return Band != 5000;
  }
  bool ReadGlobalCirculationForViewer(int, const std::string&, int, TTwoDimDoubleArray& Values,
                                      TStringArray& Columns, TStringArray& Rows) override {
    Columns = {"Global circulation"};
    Rows = {"H-3 (2.00E+12 Bq/y)", "Total"};
    Values = {{1e-4, 1e-4}};
    return true;
  }
};

TEST(AtmosCollectResults, BandItemsAndTheirPopulationCaptions) {
  CollectData data;
  TAtmosCollectResults collect(7, "Town grid", FIRST_PASS_ONLY);
  const SelectorContents bands = collect.SetupFirst(data);
  EXPECT_EQ(bands.caption, " Select distance band ");
  EXPECT_EQ(bands.items, (TStringArray{"500 m", "1000 m", "5000 m", "Total"}));
  EXPECT_EQ(bands.chosen, "500 m");
  EXPECT_EQ(collect.Distance(), "500 m");  // the first item is remembered at once
  EXPECT_TRUE(collect.PathwayChartEnabled());
  // The items are out of order on purpose. Each caption runs from the ring before the item's own
  // ring to that ring, with 0 below the first ring, so it does not depend on the previous choice.
  const struct {
    const char* item;
    const char* population;
  } rows[] = {
      {"1000 m", "Town grid Distance band: 500-1000 m"},
      {"500 m", "Town grid Distance band: 0-500 m"},
      {"5000 m", "Town grid Distance band: 1000-5000 m"},
      {"Total", "Town grid Distance band: Total"},
  };
  // Each SetPopulation also becomes the remembered band that Distance reports.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    collect.SetPopulation(row.item);
    EXPECT_EQ(collect.GetPopulation(), row.population);
    EXPECT_EQ(collect.Distance(), row.item);
  }
}

// A ring that is not a whole number of metres is shown rounded and still found from its item.
TEST(AtmosCollectResults, RingOfFractionalMetresFoundByItsRoundedItem) {
  CollectData data;
  // 499.6 is shown as "500 m" and 12345.4 as "12345 m". The caption of "12345 m" uses the rounded
  // lower ring, which gives "500-12345 m".
  data.rings = {499.6, 12345.4};
  TAtmosCollectResults collect(7, "G", FIRST_PASS_ONLY);
  EXPECT_EQ(collect.SetupFirst(data).items, (TStringArray{"500 m", "12345 m", "Total"}));
  collect.SetPopulation("12345 m");
  EXPECT_EQ(collect.GetPopulation(), "G Distance band: 500-12345 m");
}

TEST(AtmosCollectResults, BandAndRegionKeptWhenSwitchingBreakdowns) {
  CollectData data;
  TAtmosCollectResults collect(7, "Town grid", FIRST_PASS_ONLY);
  collect.SetupFirst(data);
  collect.SetPopulation("1000 m");
  // Switching to the regions keeps the band "1000 m". The region list opens on its first item, and
  // the pathway chart is off for global circulation.
  const SelectorContents regions = collect.SetupGlobal(data);
  EXPECT_EQ(regions.caption, " Select region ");
  EXPECT_EQ(regions.items, (TStringArray{"World", "EU27", "France"}));
  EXPECT_EQ(regions.chosen, "World");
  EXPECT_FALSE(collect.PathwayChartEnabled());
  collect.SetPopulation("France");
  EXPECT_EQ(collect.GetPopulation(), "France");
  EXPECT_EQ(collect.SetupFirst(data).chosen, "1000 m");
  EXPECT_EQ(collect.SetupGlobal(data).chosen, "France");

  // A remembered band the grid no longer has is chosen by no item of the list.
  data.rings = {500, 2000};
  // The grid now has rings 500 and 2000. The remembered "1000 m" is still reported as chosen,
  // although no item in the list matches it.
  const SelectorContents bands = collect.SetupFirst(data);
  EXPECT_EQ(bands.chosen, "1000 m");
  EXPECT_EQ(std::count(bands.items.begin(), bands.items.end(), bands.chosen), 0);
}

TEST(AtmosCollectResults, FirstSelectorTextChoosesTheBreakdown) {
  const struct {
    const char* paths;
    TAtmosCollectPathTypes selected;
  } rows[] = {
      {"First pass only", TAtmosCollectPathTypes::FirstPass},
      {"Global circulation only", TAtmosCollectPathTypes::Global},
      {"", TAtmosCollectPathTypes::FirstPass},
      {"Something else", TAtmosCollectPathTypes::FirstPass},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.paths);
    // Only the exact text of the global item selects Global. Every other text, the empty one
    // included, falls back to FirstPass.
    EXPECT_EQ(TAtmosCollectResults(1, "G", row.paths).Selected, row.selected);
  }
}

TEST(AtmosCollectResults, DistanceOfABandItem) {
  const struct {
    const char* item;
    double distance;
  } rows[] = {{"500 m", 500}, {"3000000 m", 3e6}, {"Total", -1}, {"Denmark", -1}, {"", -1}, {"m", -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.item);
    // Only "<number> m" gives a distance. "Total", a region name, the empty text and a bare "m"
    // all give -1.
    EXPECT_EQ(BandDistanceOfItem(row.item), row.distance);
  }
}

// The first pass by time and band, then the regions by time; each table's title quotes its band or
// region. The first failing first-pass read stops with its own message.
TEST(AtmosCollectResults, SaveAllWalksBothBreakdownsAndStopsAtAFailedBand) {
  CollectData data;
  const AtmosCollResultsBuilder builder;
  SelectorItems items;
  items[static_cast<int>(Selector::Time)] = {"1 year", "50 years"};
  items[static_cast<int>(Selector::First)] = {FIRST_PASS_ONLY, GLOBAL_CIRCULATION_ONLY};
  ResultsSelection current;
  current.first = FIRST_PASS_ONLY;
  const auto selections = builder.saveAllSelections(data, 7, items, current);
  // There are 4 band items (3 rings and Total) for each of the 2 times, then 3 regions for each of
  // the 2 times: 8 + 6 = 14.
  ASSERT_EQ(selections.size(), 2u * 4u + 3u * 2u);
  // In the first pass the time is the outer loop and the band the inner one, so entries 0-3 are "1
  // year" and entries 4-7 are "50 years".
  EXPECT_EQ(selections[1].second, "1000 m");
  EXPECT_EQ(selections[1].time, "1 year");
  EXPECT_EQ(selections[1].region, "Town grid Distance band: 500-1000 m");
  EXPECT_EQ(selections[4].time, "50 years");
  // In the global breakdown the region is the outer loop and the time the inner one: entry 8 is
  // World at 1 year and entry 9 is World at 50 years.
  EXPECT_EQ(selections[9].first, GLOBAL_CIRCULATION_ONLY);
  EXPECT_EQ(selections[9].second, "World");
  EXPECT_EQ(selections[9].time, "50 years");
  EXPECT_EQ(selections[9].region, "World");

  // The walk stops at the first failed read, "5000 m" at "1 year", and reports that selection as
  // the last one.
  const SaveAllResult failed = SaveAllTables(builder, data, 7, 12, items, current);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.last.second, "5000 m");
  EXPECT_EQ(failed.failure.text, "Error in processing Results");
  EXPECT_FALSE(failed.failure.warning);

  // With two rings, the first pass gives 3 items × 2 times = 6 tables, and the regions add 3 × 2 =
  // 6, so every title is counted once.
  data.rings = {500, 1000};
  const SaveAllResult saved = SaveAllTables(builder, data, 7, 12, items, current);
  ASSERT_TRUE(saved.ok);
  int tables = 0;
  for (const auto& line : saved.lines)
    if (line.rfind("Collective doses (manSv) due to atmospheric discharges. Population: ", 0) == 0) ++tables;
  EXPECT_EQ(tables, 2 * 3 + 3 * 2);
  // The first table saved is the innermost band at the first time, and its title quotes that
  // band's population caption.
  EXPECT_EQ(saved.lines.front(),
            "Collective doses (manSv) due to atmospheric discharges. Population: Town grid Distance band: "
            "0-500 m Truncation Time: 1 year");
}

}  // namespace
}  // namespace velta::viewers
