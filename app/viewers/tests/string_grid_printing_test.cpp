// A printed string grid read back from the PDF's text with pdftotext: every page keeps its footer and
// page number inside the page, and a header that wraps in its column is printed whole above the next row.
#include "string_grid_printing.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <vector>

#include "gui_test_application.h"
#include "hang_guard.h"

namespace velta::viewers {
namespace {

struct Word {
  double xMin, yMin, xMax, yMax;
  QString text;
};
struct Page {
  double width = 0, height = 0;
  std::vector<Word> words;
  const Word* find(const QString& text) const {
    for (const auto& w : words)
      if (w.text == text) return &w;
    return nullptr;
  }
};

// The words of each page with their boxes [pt], from "pdftotext -bbox".
std::vector<Page> readPdfWords(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  process.waitForFinished(velta::testing::HANG_GUARD_MS);
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  std::vector<Page> pages;
  static const QRegularExpression pageTag(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const QRegularExpression wordTag(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (const QString& part : html.split(QStringLiteral("</page>"))) {
    const auto page = pageTag.match(part);
    if (!page.hasMatch()) continue;
    Page p{page.captured(1).toDouble(), page.captured(2).toDouble(), {}};
    for (auto it = wordTag.globalMatch(part); it.hasNext();) {
      const auto w = it.next();
      p.words.push_back({w.captured(1).toDouble(), w.captured(2).toDouble(), w.captured(3).toDouble(),
                         w.captured(4).toDouble(), w.captured(5)});
    }
    pages.push_back(p);
  }
  return pages;
}

TEST(StringGridPrinting, FooterPageNumberAndWrappedHeadersStayOnThePage) {
  ui::guiTestApplication();
  // A results-like grid: a title row, two shaded header rows, then enough rows for several pages.
  QTableWidget grid(120, 3);
  grid.setColumnWidth(0, 130);
  grid.setColumnWidth(1, 60);  // narrower than "Stability category" on one line
  grid.setColumnWidth(2, 60);
  const auto set = [&](int r, int c, const QString& text) { grid.setItem(r, c, new QTableWidgetItem(text)); };
  set(0, 0, QStringLiteral("Activity concentrations in air"));
  set(1, 0, QStringLiteral("Distance (m)"));
  set(1, 1, QStringLiteral("Stability category"));
  set(2, 1, QStringLiteral("A"));
  set(2, 2, QStringLiteral("B"));
  for (int r = 3; r < grid.rowCount(); ++r) {
    set(r, 0, QString::number(r * 100));
    set(r, 1, QStringLiteral("1.00E+01"));
  }
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("grid.pdf"));
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(PrintStringGrid(printer, grid, QStringLiteral("RESULTS"),
                                QStringLiteral("Assessment name: x"),
                                QStringLiteral("Activity concentrations in air"), 3));
  }
  const auto pages = readPdfWords(pdf);
  ASSERT_GE(pages.size(), 2u);  // the header rows are repeated on every page
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page& page = pages[p];
    for (const auto& w : page.words) {
      EXPECT_LE(w.xMax, page.width) << w.text.toStdString();
      EXPECT_LE(w.yMax, page.height) << w.text.toStdString();
    }
    // "Page : n" with its number, right of "Printed on".
    const Word* label = page.find(QStringLiteral("Page"));
    const Word* number = page.find(QString::number(p + 1));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(number != nullptr && number->xMin > label->xMax) << "no page number";
    EXPECT_NE(page.find(QStringLiteral("Printed")), nullptr);
    // The wrapped header's second line ends above the next header row.
    const Word* category = page.find(QStringLiteral("category"));
    const Word* a = page.find(QStringLiteral("A"));
    ASSERT_TRUE(category != nullptr && a != nullptr);
    EXPECT_LE(category->yMax, a->yMin + 0.5);
  }
}

}  // namespace
}  // namespace velta::viewers
