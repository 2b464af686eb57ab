// The array views: index arithmetic against hand-placed elements, band layout, and the bounds checks.
#include <gtest/gtest.h>

#include <vector>

#include "band_view.h"
#include "block_views.h"
#include "col_major_view.h"

namespace {

using velta::arrays::BandView;
using velta::arrays::ColMajorView;
using velta::arrays::VectorView;
using velta::arrays::View3;
using velta::arrays::View4;

TEST(ColMajorView, AddressesColumnMajorWithLeadingDimension) {
  // A 2 × 3 matrix stored with leading dimension 4: element (i, j) at (j − 1)·4 + (i − 1).
  std::vector<double> store(12, 0.0);
  ColMajorView<double> a(store.data(), 2, 3, 4);
  a(1, 1) = 11;
  a(2, 1) = 21;
  a(1, 3) = 13;
  a(2, 3) = 23;
  EXPECT_EQ(store[0], 11);
  EXPECT_EQ(store[1], 21);
  EXPECT_EQ(store[8], 13);
  EXPECT_EQ(store[9], 23);
  EXPECT_EQ(a.column(3)(2), 23);
}

TEST(ColMajorView, HonoursOtherLowerBounds) {
  // A stack slot counted from 0: rows 1 … 2, columns 0 … 1.
  std::vector<int> store{1, 2, 3, 4};
  ColMajorView<int> a(store.data(), 2, 2, 2, 1, 0);
  EXPECT_EQ(a(1, 0), 1);
  EXPECT_EQ(a(2, 1), 4);
  VectorView<int> v(store.data(), 4, 0);
  EXPECT_EQ(v(3), 4);
}

TEST(BlockViews, AddressFirstIndexFastest) {
  std::vector<int> store(24);
  for (int p = 0; p < 24; ++p) store[p] = p;
  const View3<int> a(store.data(), 2, 3, 4);
  EXPECT_EQ(a(2, 3, 4), 23);
  EXPECT_EQ(a(1, 2, 3), 0 + 2 * (1 + 3 * 2));
  const View4<int> b(store.data(), 2, 3, 2, 2);
  EXPECT_EQ(b(2, 1, 2, 2), 1 + 2 * (0 + 3 * (1 + 2 * 1)));
}

// Extents whose products pass 2^31: the positions are exact, not wrapped to negative values.
TEST(BlockViews, PositionsBeyondTwoToTheThirtyOne) {
  const View3<double> a(nullptr, 3, 50000, 50000);
  EXPECT_EQ(a.offset(3, 50000, 50000), 3LL * 50000 * 50000 - 1);
  const View4<double> b(nullptr, 2, 1000, 1000, 1500);
  EXPECT_EQ(b.offset(2, 1000, 1000, 1500), 2LL * 1000 * 1000 * 1500 - 1);
  const ColMajorView<double> c(nullptr, 70000, 70000, 70000);
  EXPECT_EQ(c.offset(70000, 70000), 70000LL * 70000 - 1);
}

TEST(BandView, PlacesDiagonalsInTheDocumentedRows) {
  // The 4 × 4 tridiagonal example of the header, without fill rows: diagonal in storage row 2.
  const int n = 4, ml = 1, mu = 1, ld = 3;
  std::vector<double> store(ld * n, -1.0);
  BandView<double> b(store.data(), n, ld, ml, mu);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i)
      if (b.inBand(i, j)) b(i, j) = 10 * i + j;
  EXPECT_EQ(b.diagRow(), 2);
  EXPECT_EQ(b.storage(2, 3), 33);  // diagonal
  EXPECT_EQ(b.storage(1, 2), 12);  // upper diagonal, column 2
  EXPECT_EQ(b.storage(3, 3), 43);  // lower diagonal, column 3
  EXPECT_EQ(store[0], -1.0);       // stands for no element: untouched
  EXPECT_EQ(store[ld * n - 1], -1.0);

  // With ml fill rows on top the diagonal moves down by ml.
  std::vector<double> fstore((2 * ml + mu + 1) * n, 0.0);
  BandView<double> f(fstore.data(), n, 2 * ml + mu + 1, ml, mu, ml);
  EXPECT_EQ(f.diagRow(), ml + mu + 1);
  f(3, 2) = 5;
  EXPECT_EQ(f.storage(3 - 2 + ml + mu + 1, 2), 5);
}

using ArrayViewsDeathTest = ::testing::Test;

TEST_F(ArrayViewsDeathTest, StopsOnIndicesOutsideTheExtents) {
  std::vector<double> store(6, 0.0);
  ColMajorView<double> a(store.data(), 2, 3, 2);
  VectorView<double> v(store.data(), 6);
  BandView<double> b(store.data(), 3, 2, 1, 0);
  EXPECT_DEATH(a(0, 1), "row");
  EXPECT_DEATH(a(3, 1), "row");
  EXPECT_DEATH(a(1, 4), "column");
  EXPECT_DEATH(v(7), "vector");
  EXPECT_DEATH(b(1, 2), "band offset");  // above the band (mu = 0)
  EXPECT_DEATH(b(3, 1), "band offset");  // two below the diagonal (ml = 1)
}

}  // namespace
