// Plume results weighted by met data, against a hand-computed case.
#include "met_weighting.h"

#include <gtest/gtest.h>

namespace velta::viewers {
namespace {

TEST(MetWeighting, SectorsAndListItems) {
  EXPECT_EQ(SectorCount(15), 12);
  EXPECT_EQ(SectorCount(11.25), 16);
  EXPECT_EQ(SectorCount(0), 0);
  EXPECT_EQ(MetFileItem(4, "Dry site", 15), "4:  Dry site   (12 Sectors)");
  EXPECT_EQ(MetIDOfItem("4:  Dry site   (12 Sectors)"), 4);
  EXPECT_EQ(MetIDOfItem("no id"), -1);
}

// Two categories, three sectors. Hand computation for the distance row (values 2 and 4):
// sector 1: 3 x (2 x 0.1 + 4 x 0.05) = 1.2; sector 2: 3 x (2 x 0.2 + 4 x 0.15) = 3.0;
// sector 3: 3 x (2 x 0.3 + 4 x 0.2) = 4.2. The grid ends with the last sector and the last heading.
TEST(MetWeighting, HandComputedTable) {
  const TStringArray rows{"Cs-137 (1.00E+10 Bq/y)", "", "1.00e+02"};
  const TTwoDimDoubleArray plume{{-1, -1, 2}, {-1, -1, 4}};
  const TTwoDimDoubleArray frequencies{{0.1, 0.2, 0.3}, {0.05, 0.15, 0.2}};
  const auto table = WeightByMetData("Title", "4:  x   (3 Sectors)", rows, plume, frequencies, 3);
  EXPECT_TRUE(table.error.empty());
  const std::vector<TStringArray> expected{
      {"Title", "", "", ""},
      {"MET Scheme : 4:  x   (3 Sectors)", "", "", ""},
      {"Distance(m)", " Sector ", "", ""},
      {"", "1", "2", "3"},
      {"Cs-137 (1.00E+10 Bq/y)", "", "", ""},  // a nuclide caption row stays empty
      {"", "", "", ""},                        // so does the empty row between blocks
      {"1.00e+02", "1.20E+00", "3.00E+00", "4.20E+00"},
  };
  EXPECT_EQ(table.rows, expected);
}

// A file that does not fit gives the rows set before the failing step, each as wide as the grid.
TEST(MetWeighting, FilesThatDoNotFit) {
  const auto mismatch = WeightByMetData("T", "x", {"1.00e+02"}, {{1}, {2}}, {{0.5, 0.5}}, 2);
  EXPECT_FALSE(mismatch.error.empty());
  EXPECT_EQ(mismatch.rows,
            (std::vector<TStringArray>{
                {"T", "", ""}, {"MET Scheme : x", "", ""}, {"Distance(m)", " Sector ", ""}, {"", "1", "2"}}));

  const auto noSectors = WeightByMetData("T", "x", {"1.00e+02"}, {{1}}, {{0.5}}, 0);
  EXPECT_FALSE(noSectors.error.empty());
  EXPECT_EQ(noSectors.rows, MetCaptionRows("T", "x").rows);
  EXPECT_EQ(noSectors.rows,
            (std::vector<TStringArray>{{"T", ""}, {"MET Scheme : x", ""}, {"Distance(m)", " Sector "}}));
}

TEST(MetWeighting, TitleOfAllNuclides) {
  EXPECT_EQ(MetTabTitle(3, "All", "10", 1),
            "Cloud gamma dose (Sv/y) for all discharged nuclides, release height 10 m.");
  EXPECT_EQ(MetTabTitle(1, "Cs-137", "10", 2e9),
            "Activity concentrations in air (Bq/m3) for Cs-137 for a discharge of 2.00E+9 Bq/y, release "
            "height 10 m");
}

}  // namespace
}  // namespace velta::viewers
