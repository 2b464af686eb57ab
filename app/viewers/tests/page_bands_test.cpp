// Column bands and page plans of a printed string grid.
#include "page_bands.h"

#include <gtest/gtest.h>

namespace velta::viewers {
namespace {

TEST(PageBands, ThirtyColumnsOnANarrowPageGiveBandsOfThree) {
  const auto bands = ColumnBands(std::vector<int>(30, 100), 6, 2000);
  ASSERT_EQ(bands.size(), 15u);  // column 0 and two further columns in each of 29 / 2 bands, rounded up
  for (const auto& band : bands) {
    EXPECT_EQ(band.front().column, 0);
    EXPECT_LE(band.back().right * 6, 2000);
  }
  EXPECT_EQ(bands[0].size(), 3u);
  EXPECT_EQ(bands[1][1].column, 3);
  EXPECT_EQ(bands[1][1].left, 101);
  EXPECT_EQ(bands[1][1].right, 201);
}

TEST(PageBands, NarrowGridAndLowResolutionPrinterPrintInOneBand) {
  const auto bands = ColumnBands({78, 100, 100}, 72.0 / 96.0, 500);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0].size(), 3u);
  const auto pages = PagePlan({40, 40, 40}, 1, 3, 72.0 / 96.0, 500);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].footer, "Printed on : ");
  EXPECT_EQ(pages[0].rows.size(), 2u);  // row 0 is the heading line, not a row
}

// Rows of 40 pixels, page limit 300 - 50 = 250: rows 1-5 end at 81, 122, 163, 204, 245; row 6 would
// end at 286 and moves to the next page under the repeated header rows 1 and 2.
TEST(PageBands, PageBreakRepeatsTheHeaderRows) {
  const std::vector<int> heights(8, 40);
  const auto pages = PagePlan(heights, 1, 3, 1, 300);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].footer, "Printed on: ");
  EXPECT_EQ(pages[0].rows.size(), 5u);
  EXPECT_EQ(pages[1].footer, "Printed on : ");
  ASSERT_EQ(pages[1].rows.size(), 4u);
  EXPECT_EQ(pages[1].rows[0].row, 1);
  EXPECT_EQ(pages[1].rows[1].row, 2);
  EXPECT_EQ(pages[1].rows[2].row, 6);
  EXPECT_EQ(pages[1].rows[2].top, 122);

  const auto noHeaders = PagePlan(heights, 2, 1, 1, 300);
  ASSERT_EQ(noHeaders.size(), 4u);  // two pages per band
  EXPECT_EQ(noHeaders[1].rows.front().row, 6);
  EXPECT_EQ(noHeaders[2].band, 1);
}

// Widths as on the screen where they fit; a column at least as wide as its words need; column 0 narrowed
// to leave room for the widest other column, keeping up to half the page. A page of 1,000 printer pixels
// at one per grid pixel holds a band's column ending at column 0 + its width + 1 <= 1,000 grid pixels.
TEST(PageBands, PrintedWidthsHoldEveryWordAndLeaveRoomBesideColumnZero) {
  const struct {
    const char* name;
    std::vector<int> widths, needed;
    double scale, page;
    std::vector<int> printed;
  } cases[] = {
      {"no columns", {}, {}, 1, 1000, {}},
      {"widths that fit stay", {100, 60, 60}, {80, 50, 50}, 1, 1000, {100, 60, 60}},
      {"a column narrower than its words", {100, 5, 60}, {80, 50, 50}, 1, 1000, {100, 50, 60}},
      {"column 0 narrower than its words", {3, 60}, {80, 50}, 1, 1000, {80, 60}},
      {"column 0 wider than the page", {1500, 60, 70}, {80, 50, 50}, 1, 1000, {929, 60, 70}},
      {"column 0 and a value column wider than the page",
       {1500, 3000, 60},
       {80, 50, 50},
       1,
       1000,
       {499, 500, 60}},
      {"a value column whose word needs more than the page holds beside column 0",
       {200, 60},
       {80, 2000},
       1,
       1000,
       {200, 799}},
      {"six printer pixels per grid pixel: 333 grid pixels",
       {400, 100, 100},
       {80, 50, 50},
       6,
       2000,
       {232, 100, 100}},
      {"column 0 alone", {3000}, {80}, 1, 1000, {999}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto printed = PrintedColumnWidths(c.widths, c.needed, c.scale, c.page);
    EXPECT_EQ(printed, c.printed);
    if (printed.size() < 2) continue;
    for (const auto& band : ColumnBands(printed, c.scale, c.page)) {
      EXPECT_GE(band.size(), 2u);
      EXPECT_LE(band.back().right * c.scale, c.page);
    }
  }
}

// Rows of 40 grid pixels and one of 400 on a page of 300 (row limit 250): the tall row is printed below
// the repeated header row where a new page begins, and reaches past the page's foot.
TEST(PageBands, ARowTallerThanAPageIsCutAtItsFoot) {
  const auto pages = PagePlan({40, 40, 40, 400, 40}, 1, 2, 1, 300);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[1].rows.back().row, 3);
  EXPECT_EQ(RowsCutAtPageFoot(pages, 1, 300), std::vector<int>{3});
  EXPECT_TRUE(RowsCutAtPageFoot(PagePlan(std::vector<int>(8, 40), 2, 3, 1, 300), 1, 300).empty());
}

}  // namespace
}  // namespace velta::viewers
