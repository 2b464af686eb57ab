// Page layout of a printed string grid: column bands that each fit the page width (column 0 in every
// band), and the rows of each page with the header rows repeated after a page break. Positions are in
// grid (screen) pixels; the scale factors turn them into printer pixels.
#pragma once

#include <string>
#include <vector>

namespace velta::viewers {

struct PrintColumn {
  int column = 0;
  double left = 0, right = 0;  // grid pixels
};
// Each band: column 0 first, then its own columns.
using ColumnBand = std::vector<PrintColumn>;

// Scale factors are printer pixels per grid pixel as real numbers, so that a printer of lower
// resolution than the screen still gets a page (whole-number factors would be 0 there).
std::vector<ColumnBand> ColumnBands(const std::vector<int>& ColumnWidths, double ScaleX, double PageWidth);

// The widths [grid pixels] at which the columns are printed, from their widths on the screen and the
// widths their texts need on the printer without breaking a word (a number has no place to break): each
// column at least as wide as its texts need, and column 0, which every band repeats, narrowed where it
// would leave no room on the page for the widest other column, so that every band holds column 0 and
// at least one other column whole. Column 0 keeps up to half the page; another column that needs more
// than the rest is printed in that rest, its words broken.
std::vector<int> PrintedColumnWidths(const std::vector<int>& ColumnWidths,
                                     const std::vector<int>& NeededWidths, double ScaleX, double PageWidth);

struct PrintRow {
  int row = 0;
  double top = 0, bottom = 0;  // grid pixels, before the 20-pixel offset of the text lines
};
struct PrintPage {
  int band = 0;
  std::vector<PrintRow> rows;
  std::string footer;  // "Printed on: " inside a band, "Printed on : " on a band's last page
};

// Rows 1 … last (row 0 is the title, printed as the heading line). A row that ends below the page's
// row limit (page height / ScaleY − 50) moves to a new page after the header rows 1 … HeaderRows − 1.
std::vector<PrintPage> PagePlan(const std::vector<int>& RowHeights, int BandCount, int HeaderRows,
                                double ScaleY, double PageHeight);

// The rows, in order and each once, that reach below the foot of the page they are printed on (rows
// are printed 20 grid pixels below their place): taller than a page holds, they are cut there.
std::vector<int> RowsCutAtPageFoot(const std::vector<PrintPage>& Pages, double ScaleY, double PageHeight);

}  // namespace velta::viewers
