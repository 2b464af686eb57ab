// String-grid printing with Qt's printer.
#include "string_grid_printing.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QStringList>
#include <QTableView>
#include <algorithm>
#include <cmath>

#include "hourglass_cursor.h"
#include "page_bands.h"
#include "user_messages.h"

namespace velta::viewers {
namespace {

// Cell texts wrap at word boundaries; in a column narrower than its widest word (one wider than the page
// holds) anywhere on the line, so that all of the word reaches the paper.
constexpr int CELL_FLAGS = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr int BROKEN_WORD_FLAGS = CELL_FLAGS | Qt::TextWrapAnywhere;
constexpr int ROWS_NAMED = 10;     // the rows a message names, the others counted
constexpr int HEADING_SHOWN = 80;  // [characters] of a row's heading in the message

QString cellText(const QTableView& grid, int row, int col) {
  return grid.model()->index(row, col).data(Qt::DisplayRole).toString();
}

// [grid pixels] the width the widest word of the text (the longest run without a blank) takes on the
// printer, with a pixel to spare.
int widestWord(const QFontMetricsF& printed, const QString& text, double sx) {
  double widest = 0;
  for (qsizetype start = 0, at = 0; at <= text.size(); ++at) {
    if (at < text.size() && !text[at].isSpace()) continue;
    if (at > start) widest = std::max(widest, printed.horizontalAdvance(text.sliced(start, at - start)));
    start = at + 1;
  }
  return widest > 0 ? static_cast<int>(std::ceil(widest / sx)) + 1 : 0;
}

// A row taller than a page is printed cut at the page's foot: the user is told which rows lost their end.
void tellRowsCut(const QTableView& grid, const std::vector<int>& cut) {
  if (cut.empty()) return;
  QStringList named;
  for (std::size_t i = 0; i < cut.size() && i < ROWS_NAMED; ++i) {
    const QString heading = cellText(grid, cut[i], 0).simplified();
    if (heading.isEmpty())
      named << QStringLiteral("row %1").arg(cut[i]);
    else
      named << (heading.size() > HEADING_SHOWN ? heading.left(HEADING_SHOWN) + QStringLiteral("...")
                                               : heading);
  }
  if (cut.size() > ROWS_NAMED) named << QStringLiteral("and %1 more").arg(cut.size() - ROWS_NAMED);
  ui::userMessages().showWarning(
      QStringLiteral("These rows are taller than a page and were printed cut off at its foot:\r\n") +
      named.join(QStringLiteral("\r\n")));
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
  painter.setFont(font);
  const QFontMetricsF printed(font, &printer);

  // The columns as wide as on the screen, within what their words need and the page holds.
  const int rows = grid.model()->rowCount(), columns = grid.model()->columnCount();
  std::vector<int> screenWidths, needed(columns, 0);
  for (int c = 0; c < columns; ++c) screenWidths.push_back(grid.columnWidth(c));
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      needed[c] = std::max(needed[c], widestWord(printed, cellText(grid, r, c), sx));
  const std::vector<int> widths = PrintedColumnWidths(screenWidths, needed, sx, pageWidth);
  std::vector<int> flags;
  for (int c = 0; c < columns; ++c) flags.push_back(widths[c] < needed[c] ? BROKEN_WORD_FLAGS : CELL_FLAGS);
  // A row is as high as its tallest wrapped cell on the printer (a header such as "Stability category"
  // in a narrow column takes two lines), never lower than on the screen.
  std::vector<int> heights;
  for (int r = 0; r < rows; ++r) {
    double tallest = grid.rowHeight(r);
    for (int c = 0; c < columns; ++c) {
      const QString text = cellText(grid, r, c);
      if (text.isEmpty()) continue;
      const QRectF box(0, 0, std::max(1.0, widths[c] * sx), 1e6);
      tallest = std::max(tallest, printed.boundingRect(box, flags[c], text).height() / sy + 2);
    }
    heights.push_back(static_cast<int>(std::ceil(tallest)));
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
        painter.drawText(rect, flags[column.column], cellText(grid, row.row, column.column));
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
  tellRowsCut(grid, RowsCutAtPageFoot(pages, sy, pageHeight));
  return true;
}

}  // namespace velta::viewers
