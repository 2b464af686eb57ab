// String-grid printing with Qt's printer.
#include "string_grid_printing.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "hourglass_cursor.h"
#include "page_bands.h"

namespace velta::viewers {
namespace {

QString cellText(const QTableView& grid, int row, int col) {
  return grid.model()->index(row, col).data(Qt::DisplayRole).toString();
}

void writeTextLines(QPainter& painter, const QFont& font, double sy, const QString& title,
                    const QString& subTitle, const QString& heading) {
  painter.setFont(font);
  const int width = painter.device()->width() - 40;
  painter.drawText(QRect(20, 0, width, int(20 * sy)), Qt::AlignLeft | Qt::AlignTop, title);
  painter.drawText(QRect(20, int(20 * sy), width, int(20 * sy)), Qt::AlignLeft | Qt::AlignTop, subTitle);
  QFont bold = font;
  bold.setBold(true);
  bold.setUnderline(true);
  painter.setFont(bold);
  painter.drawText(QRect(20, int(40 * sy), width, int(20 * sy)), Qt::AlignLeft | Qt::AlignTop, heading);
  painter.setFont(font);
}

}  // namespace

bool PrintStringGrid(QPrinter& printer, const QTableView& grid, const QString& title, const QString& subTitle,
                     const QString& heading, int HeaderRows) {
  ui::HourglassCursor hourglass;
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setDocName(title);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QFont font = grid.font();
  // Real-valued factors: a printer coarser than the screen still gets non-zero cells.
  const double screenDpiX = grid.logicalDpiX() > 0 ? grid.logicalDpiX() : 96;
  const double screenDpiY = grid.logicalDpiY() > 0 ? grid.logicalDpiY() : 96;
  const double sx = printer.logicalDpiX() / screenDpiX;
  const double sy = printer.logicalDpiY() / screenDpiY;
  font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() : 8);
  const double pageWidth = painter.device()->width();
  const double pageHeight = painter.device()->height();

  std::vector<int> widths, heights;
  const int rows = grid.model()->rowCount(), columns = grid.model()->columnCount();
  for (int c = 0; c < columns; ++c) widths.push_back(grid.columnWidth(c));
  // A row is as high as its tallest wrapped cell on the printer (a header such as "Stability category"
  // in a narrow column takes two lines), never lower than on the screen.
  painter.setFont(font);
  const QFontMetricsF printed(font, &printer);
  for (int r = 0; r < rows; ++r) {
    double needed = grid.rowHeight(r);
    for (int c = 0; c < columns; ++c) {
      const QString text = cellText(grid, r, c);
      if (text.isEmpty()) continue;
      const QRectF box(0, 0, std::max(1.0, grid.columnWidth(c) * sx), 1e6);
      needed = std::max(needed,
                        printed.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, text).height() / sy + 2);
    }
    heights.push_back(static_cast<int>(std::ceil(needed)));
  }
  const auto bands = ColumnBands(widths, sx, pageWidth);
  const auto pages = PagePlan(heights, static_cast<int>(bands.size()), HeaderRows, sy, pageHeight);
  const QColor shade(228, 228, 228);
  const QColor background = Qt::white;

  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) printer.newPage();
    writeTextLines(painter, font, sy, title, subTitle, heading);
    const ColumnBand& band = bands[pages[p].band];
    for (const PrintRow& row : pages[p].rows) {
      for (const PrintColumn& column : band) {
        const QRectF rect(column.left * sx, (row.top + 20) * sy, (column.right - column.left) * sx,
                          (row.bottom - row.top) * sy);
        painter.fillRect(rect, row.row < HeaderRows ? shade : background);
        painter.setPen(Qt::black);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         cellText(grid, row.row, column.column));
      }
    }
    // The footer line sits below the page's last row (rows end 30 grid pixels above the printable
    // area's bottom) and inside the printable area at any printer resolution: the page number is
    // right-aligned to the area's right edge rather than put at a fixed pixel offset from it.
    const QRectF footer(20, std::max(0.0, pageHeight - 25 * sy), pageWidth - 40, 20 * sy);
    const QString now = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(pages[p].footer) + now);
    painter.drawText(footer, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Page : %1").arg(p + 1));
  }
  painter.end();
  return true;
}

}  // namespace velta::viewers
