// A printed string grid read back from the PDF's text with pdftotext: every page keeps its footer and
// page number inside the page, a header that wraps in its column is printed whole above the next row, and
// every value reaches the paper whatever the columns' widths, or the user is told which rows were cut.
#include "string_grid_printing.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "gui_test_application.h"
#include "pdf_words.h"
#include "recording_user_messages.h"

namespace velta::viewers {
namespace {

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
  const auto pages = testing::readPdfWords(pdf);
  ASSERT_GE(pages.size(), 2u);  // the header rows are repeated on every page
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const testing::PdfPage& page = pages[p];
    for (const auto& w : page.words) {
      EXPECT_LE(w.xMax, page.width) << w.text.toStdString();
      EXPECT_LE(w.yMax, page.height) << w.text.toStdString();
    }
    // "Page : n" with its number, right of "Printed on".
    const testing::PdfWord* label = page.find(QStringLiteral("Page"));
    const testing::PdfWord* number = page.find(QString::number(p + 1));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(number != nullptr && number->xMin > label->xMax) << "no page number";
    EXPECT_NE(page.find(QStringLiteral("Printed")), nullptr);
    // The wrapped header's second line ends above the next header row.
    const testing::PdfWord* category = page.find(QStringLiteral("category"));
    const testing::PdfWord* a = page.find(QStringLiteral("A"));
    ASSERT_TRUE(category != nullptr && a != nullptr);
    EXPECT_LE(category->yMax, a->yMin + 0.5);
  }
}

// A results table of 11 output times: a title row, the caption and heading rows, and four rows of values,
// each value a different text.
class PrintedTable : public ::testing::Test {
 protected:
  static constexpr int COLUMNS = 12, ROWS = 7;

  PrintedTable() : messagesInstalled(messages) {
    set(0, 0, QStringLiteral("Irish Sea activity concentrations in fish (Bq/kg)"));
    set(1, 0, QStringLiteral("Radionuclide"));
    set(1, 1, QStringLiteral("Time (y)"));
    for (int c = 1; c < COLUMNS; ++c) set(2, c, QString::number(10 * c));
    const QString headings[] = {"Cs-137 (2.00E+12 Bq/y)", "Ba-137m (Cs-137)", "Sr-90 (1.00E+11 Bq/y)",
                                "Y-90 (Sr-90)"};
    for (int r = 3; r < ROWS; ++r) {
      set(r, 0, headings[r - 3]);
      for (int c = 1; c < COLUMNS; ++c)
        set(r, c, QStringLiteral("%1.%2E+0%3").arg(r).arg(c, 2, 10, QChar('0')).arg(c % 10));
    }
    grid.setColumnWidth(0, 160);
    for (int c = 1; c < COLUMNS; ++c) grid.setColumnWidth(c, 70);
  }
  void set(int r, int c, const QString& text) { grid.setItem(r, c, new QTableWidgetItem(text)); }

  // The pages of the grid printed on A4 at the printer's high resolution.
  std::vector<testing::PdfPage> print() {
    const QString pdf = folder.filePath(QStringLiteral("table.pdf"));
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      EXPECT_TRUE(PrintStringGrid(printer, grid, QStringLiteral("RESULTS"),
                                  QStringLiteral("Assessment name: x"), grid.item(0, 0)->text(), 3));
    }
    return testing::readPdfWords(pdf);
  }

  // Each value stands on the paper whole, once; each row heading's words are there.
  void expectEveryValueOnThePaper(const std::vector<testing::PdfPage>& pages) {
    for (int r = 3; r < ROWS; ++r) {
      for (int c = 1; c < COLUMNS; ++c)
        EXPECT_EQ(testing::countOf(pages, grid.item(r, c)->text()), 1)
            << grid.item(r, c)->text().toStdString();
      for (const QString& word : grid.item(r, 0)->text().split(' '))
        EXPECT_GE(testing::countOf(pages, word), 1) << word.toStdString();
    }
    for (const auto& page : pages)
      for (const auto& w : page.words) EXPECT_LE(w.xMax, page.width) << w.text.toStdString();
  }

  QApplication& application = ui::guiTestApplication();  // before the grid
  QTableWidget grid{ROWS, COLUMNS};
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages messagesInstalled;
  QTemporaryDir folder;
};

TEST_F(PrintedTable, EveryValueReachesThePaperWhateverTheColumnWidths) {
  const struct {
    const char* name;
    std::function<void(QTableWidget&)> size;
  } cases[] = {
      {"fitted widths", [](QTableWidget&) {}},
      {"the first column 1,100 px wide", [](QTableWidget& g) { g.setColumnWidth(0, 1100); }},
      {"the first column 1,500 px wide", [](QTableWidget& g) { g.setColumnWidth(0, 1500); }},
      {"the first column 5,000 px wide, a value column 3,000",
       [](QTableWidget& g) {
         g.setColumnWidth(0, 5000);
         g.setColumnWidth(4, 3000);
       }},
      {"a value column of a pixel", [](QTableWidget& g) { g.setColumnWidth(2, 1); }},
      {"every column of a pixel",
       [](QTableWidget& g) {
         for (int c = 0; c < COLUMNS; ++c) g.setColumnWidth(c, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.size(grid);
    expectEveryValueOnThePaper(print());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
  }
}

// A heading of more lines than a page holds is cut at the page's foot, and the user is told which row.
TEST_F(PrintedTable, ARowTallerThanAPageIsNamed) {
  QStringList lines;
  for (int i = 0; i < 120; ++i) lines << QStringLiteral("line %1").arg(i);
  set(4, 0, lines.join('\n'));
  const auto pages = print();
  EXPECT_EQ(testing::countOf(pages, grid.item(3, 1)->text()), 1);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_EQ(messages.entries().front().kind, ui::RecordingUserMessages::Kind::Warning);
  EXPECT_EQ(messages.texts().front(),
            "These rows are taller than a page and were printed cut off at its foot:\r\n" +
                lines.join(' ').left(80) + "...");
}

}  // namespace
}  // namespace velta::viewers
