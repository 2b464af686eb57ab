// Column bands and page plan of a printed string grid.
#include "page_bands.h"

#include <algorithm>
#include <cmath>

namespace velta::viewers {

std::vector<ColumnBand> ColumnBands(const std::vector<int>& ColumnWidths, double ScaleX, double PageWidth) {
  std::vector<ColumnBand> bands;
  if (ColumnWidths.empty()) return bands;
  const PrintColumn first{0, 0, static_cast<double>(ColumnWidths[0])};
  bands.push_back({first});
  double left = first.left, right = first.right, previousWidth = ColumnWidths[0];
  for (std::size_t c = 1; c < ColumnWidths.size(); ++c) {
    const double width = ColumnWidths[c];
    double newLeft = left + previousWidth + 1;
    double newRight = right + width + 1;
    if (newRight * ScaleX > PageWidth && bands.back().size() > 1) {
      bands.push_back({first});
      newLeft = ColumnWidths[0] + 1;
      newRight = ColumnWidths[0] + width + 1;
    }
    bands.back().push_back({static_cast<int>(c), newLeft, newRight});
    left = newLeft;
    right = newRight;
    previousWidth = width;
  }
  return bands;
}

std::vector<int> PrintedColumnWidths(const std::vector<int>& ColumnWidths,
                                     const std::vector<int>& NeededWidths, double ScaleX, double PageWidth) {
  std::vector<int> printed(ColumnWidths.size());
  if (printed.empty()) return printed;
  for (std::size_t c = 0; c < printed.size(); ++c)
    printed[c] = std::max(ColumnWidths[c], c < NeededWidths.size() ? NeededWidths[c] : 0);
  // A band's column c ends at the width of column 0 + its own width + 1, which must lie on the page.
  const int room = std::max(2, static_cast<int>(std::floor(PageWidth / ScaleX)) - 1);
  const int kept = std::min(printed[0], room / 2);
  int widest = 0;
  for (std::size_t c = 1; c < printed.size(); ++c) {
    printed[c] = std::max(1, std::min(printed[c], room - kept));
    widest = std::max(widest, printed[c]);
  }
  printed[0] = std::max(1, std::min(printed[0], room - widest));
  return printed;
}

std::vector<PrintPage> PagePlan(const std::vector<int>& RowHeights, int BandCount, int HeaderRows,
                                double ScaleY, double PageHeight) {
  std::vector<PrintPage> pages;
  const double limit = PageHeight / ScaleY - 50;
  const int rowCount = static_cast<int>(RowHeights.size());
  for (int band = 0; band < BandCount; ++band) {
    pages.push_back({band, {}, {}});
    double y = 40;
    for (int row = 1; row < rowCount; ++row) {
      double bottom = y + RowHeights[row] + 1;
      // A row taller than a whole page is printed where it falls rather than breaking for ever.
      const bool pageHoldsOnlyHeaders = static_cast<int>(pages.back().rows.size()) <= HeaderRows - 1;
      if (bottom > limit && !pageHoldsOnlyHeaders) {
        pages.back().footer = "Printed on: ";
        pages.push_back({band, {}, {}});
        y = 40;
        for (int h = 1; h < HeaderRows && h < rowCount; ++h) {
          const double headerBottom = y + RowHeights[h] + 1;
          pages.back().rows.push_back({h, y, headerBottom});
          y = headerBottom;
        }
        bottom = y + RowHeights[row] + 1;
      }
      pages.back().rows.push_back({row, y, bottom});
      y = bottom;
    }
    pages.back().footer = "Printed on : ";
  }
  return pages;
}

std::vector<int> RowsCutAtPageFoot(const std::vector<PrintPage>& Pages, double ScaleY, double PageHeight) {
  const double foot = PageHeight / ScaleY;
  std::vector<int> cut;
  for (const PrintPage& page : Pages)
    for (const PrintRow& row : page.rows)
      if (row.bottom + 20 > foot) cut.push_back(row.row);
  std::sort(cut.begin(), cut.end());
  cut.erase(std::unique(cut.begin(), cut.end()), cut.end());
  return cut;
}

}  // namespace velta::viewers
