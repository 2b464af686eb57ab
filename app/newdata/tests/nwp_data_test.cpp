// NWP data: the header lines, binning by sector and category, statistics, the met text, and the
// dialog's saves on a copy of the database.
#include "nwp_data.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <fstream>

#include "database_fixture.h"
#include "gui_test_application.h"
#include "import_progress.h"
#include "nwp_form.h"
#include "scripted_file_dialogs.h"

namespace velta {
namespace {

// Four usable rows (hand-binned below) and two that must be left out.
const TStringArray NWP_FILE = {
    "NWP extract for the test site",
    "Number of preliminary cols: 2",
    "Req fields",
    "Wind direction (deg), Wind speed (m/s), Boundary layer depth (m), Precipitation rate, Pasquill "
    "Stability,",
    "Fields:",
    ",",
    "Date,Time,WD,WS,BLD,PR,PS",
    "2020-01-01,00:00,180,5,800,0,4",      // blows into 0: sector 12, D
    "2020-01-01,01:00,200,3,600,0.1,3.5",  // blows into 20: sector 1, D Rain
    "2020-01-01,02:00,195,2,400,0,1",      // blows into exactly 15: sector 12, A
    "2020-01-01,03:00,\t90,7,200,0,6",     // blows into 270: sector 9, F
    "2020-01-01,04:00,x,7,200,0,6",
    "2020-01-01,05:00,400,7,200,0,6",
};

// GetNumPrelimColumns reads the count whether ":" or "=" follows the phrase. It gives 0 when the
// word there is "none" and -1 when no line carries "Number of preliminary cols".
TEST(NwpHeader, PreliminaryColumnsAndNames) {
  EXPECT_EQ(GetNumPrelimColumns({"a", "Number of preliminary cols = 4 (date, time)"}), 4);
  EXPECT_EQ(GetNumPrelimColumns({"Number of preliminary cols: none"}), 0);
  EXPECT_EQ(GetNumPrelimColumns({"nothing"}), -1);
  TStringArray headers = {"", ""};
  // The two empty strings stand for the preliminary columns, so the five names land at indices 2
  // to 6. The trailing comma adds no name, giving 2 + 5 = 7.
  EXPECT_EQ(GetHeaderList(NWP_FILE, headers), 7);
  EXPECT_EQ(headers[2], "Wind direction (deg)");
  EXPECT_EQ(headers[6], "Pasquill Stability");
  // With no header list the result is -1, as with a missing preliminary line.
  EXPECT_EQ(GetHeaderList({"no header"}, headers), -1);
}

// Each case bins one record. The sector comes from the bearing the wind blows into: 200 + 180 =
// 380, that is 20. Twelve sectors of 30 degrees are centred on 0, 30 and so on, so sector 1 covers
// above 15 up to 45, and 195 (exactly 15) stays in sector 12.
TEST(NwpBinning, SectorsAndCategories) {
  struct Case {
    double from;  // [degrees]
    // Stability is rounded half up, so 3.5 gives D, 2.5 gives C and 0.5 gives A. Rain moves only C
    // and D, to C Rain (7) and D Rain (8); E with rain stays 5.
    double stability, rain;
    int sector, category;
  } cases[] = {{180, 4, 0, 12, 4}, {200, 3.5, 0.1, 1, 8}, {195, 3.5, 0, 12, 4}, {230, 2.5, 0.2, 2, 7},
               {0, 0.5, 0, 6, 1},  {359, 5, 1, 6, 5},     {170, 5.5, 0, 12, 6}, {30, 2, 0, 7, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // A lone record weighs 1.0, so exactly one of the 12 x 8 cells is 1 and every other cell is 0.
    const TMetTable table = BinNWPData({c.from}, {c.stability}, {c.rain}, 12);
    ASSERT_EQ(table.size(), 12u);
    for (int k = 1; k <= 12; ++k)
      for (int cat = 1; cat <= 8; ++cat)
        EXPECT_EQ(table[k - 1][cat - 1].Frequency, (k == c.sector && cat == c.category) ? 1.0 : 0.0);
  }
}

// Values are grouped by their rounded stability class, with one result per class from A to F, six
// in all, whether or not any value fell in it.
TEST(NwpBinning, StatisticsPerStabilityClass) {
  // Class D holds 5 and 3 (mean 4, sample deviation sqrt 2), class A one value, B none.
  const TCategoryArray stats = CategoryStatistics({5, 3, 2, 7}, {4, 3.5, 1, 6});
  ASSERT_EQ(stats.size(), 6u);
  EXPECT_EQ(stats[3].Category, "D");
  EXPECT_DOUBLE_EQ(stats[3].mean, 4.0);
  EXPECT_DOUBLE_EQ(stats[3].stdev, std::sqrt(2.0));
  // A class with a single value reports deviation 0 rather than an undefined sample deviation.
  EXPECT_EQ(stats[0].mean, 2.0);
  EXPECT_EQ(stats[0].stdev, 0.0);
  // A class with no values reports 0.
  EXPECT_EQ(stats[1].mean, 0.0);
}

TEST(NwpRead, FileBinnedWithBadRowsLeftOut) {
  const NwpReading reading = NWP_Read(NWP_FILE, 12);
  ASSERT_TRUE(reading.FileOK);
  EXPECT_EQ(reading.Log,
            (TStringArray{"Error. Value not float. Line 12.",
                          "2 rows left out: values missing or out of range.", "NWP file loaded"}));
  EXPECT_EQ(reading.WeatherData[11][3].Frequency, 0.25);  // sector 12, D
  EXPECT_EQ(reading.WeatherData[0][7].Frequency, 0.25);   // sector 1, D Rain
  EXPECT_EQ(reading.WeatherData[11][0].Frequency, 0.25);  // sector 12, A
  EXPECT_EQ(reading.WeatherData[8][5].Frequency, 0.25);   // sector 9, F
  // Boundary layer depths are averaged by stability class without the rain split, so the D row
  // (800) and the D Rain row (600) give 700.
  EXPECT_DOUBLE_EQ(reading.BoundCats[3].mean, 700.0);

  const TStringArray text = BuildMetText("t: NWP create", 12, reading.WeatherData);
  ASSERT_EQ(text.size(), 12u);
  EXPECT_EQ(text[2], "12, 15");
  EXPECT_EQ(text[3], "A,  B,  C,  D,  E,  F,  C Rain,  D Rain");
  std::string a;
  for (int k = 1; k <= 11; ++k) a += "0.000E+00  ";
  EXPECT_EQ(text[4], a + "2.500E-01  ");
  // With 16 sectors the half width is 360 / 16 / 2 = 11.25.
  EXPECT_EQ(BuildMetText("t", 16, BinNWPData({0}, {1}, {0}, 16))[2], "16, 11.25");
}

// Each variant spoils one required part of the file; none of them loads, and the log holds only
// the reason.
TEST(NwpRead, FilesThatAreNotLoaded) {
  // The first seven lines end at the column header, so no data row remains.
  TStringArray noRows(NWP_FILE.begin(), NWP_FILE.begin() + 7);
  TStringArray noStability = NWP_FILE;
  noStability[3] = "Wind direction, Wind speed, Boundary layer depth, Precipitation rate, Stability";
  TStringArray noSpeed = NWP_FILE;
  noSpeed[3] = "Wind direction, Speed, Boundary layer depth, Precipitation rate, Pasquill Stability";
  TStringArray noReq = NWP_FILE;
  noReq[2] = "Required";
  TStringArray noPrelim = NWP_FILE;
  noPrelim[1] = "Preliminary columns: 2";
  TStringArray noFields = NWP_FILE;
  noFields[4] = "Data:";
  // Declared sizes beyond what a row can hold: refused before they size anything.
  TStringArray hugePrelim = NWP_FILE;
  hugePrelim[1] = "Number of preliminary cols: 2000000000";
  TStringArray manyNames = NWP_FILE;
  // The 100000 added names on top of the five already there give the 100005 in the expected
  // message.
  for (int n = 0; n < 100000; ++n) manyNames[3] += ", c" + std::to_string(n);
  struct Case {
    const char* name;
    TStringArray lines;
    TStringArray log;
    bool columnMissing;
  } cases[] = {
      {"no data rows", noRows, {"Error. NWP file has no usable data rows."}, false},
      {"no stability", noStability, {"Error. NWP file needs Pasquill Stability Category column."}, false},
      {"no speed", noSpeed, {}, true},
      {"no header list", noReq, {"Error finding header list"}, false},
      {"no preliminary columns line",
       noPrelim,
       {"Error finding the line \"Number of preliminary cols\""},
       false},
      {"no fields line", noFields, {"Error finding the line \"Fields:\""}, false},
      {"two thousand million preliminary columns",
       hugePrelim,
       {"Error. Number of preliminary cols 2000000000 (line 2) is more than a row can hold (1000 columns)."},
       false},
      {"a hundred thousand names",
       manyNames,
       {"Error. The header list (line 4) names 100005 columns: a row holds at most 1000 with the preliminary "
        "ones."},
       false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const NwpReading reading = NWP_Read(c.lines, 12);
    EXPECT_FALSE(reading.FileOK);
    EXPECT_EQ(reading.Log, c.log);
    // Only the missing speed column sets ColumnMissing, and it does so with an empty log.
    EXPECT_EQ(reading.ColumnMissing, c.columnMissing);
  }
}

// Each test gets an open database from the base fixture, a temporary folder holding site.nwp, and
// scripted file dialogs that answer in place of a real picker.
class NwpDialogTest : public db::testing::OpenDatabaseTest {
 protected:
  NwpDialogTest() {
    ui::guiTestApplication();
    // Lines end in CRLF, and the file closes with an empty line and a blank line. The loading
    // tests below still expect FileOK with these trailing lines present.
    std::ofstream out(path("site.nwp").toStdString());
    for (const auto& line : NWP_FILE) out << line << "\r\n";
    out << "\r\n  \r\n";
  }
  QString path(const QString& name) { return QDir(folder.path()).filePath(name); }
  QTemporaryDir folder;
  ui::ScriptedFileDialogs dialogs;
  // Declared after dialogs, so by C++ member order dialogs exists before it is installed and is
  // destroyed after it is uninstalled.
  ui::ScopedFileDialogs installed{dialogs};
};

// The over-large count is refused when the file is opened through the button, and the same message
// as from NWP_Read ends the memo.
TEST_F(NwpDialogTest, AFileDeclaringMoreColumnsThanARowHoldsIsRefusedAtOpen) {
  TfrmNWP form(nullptr);
  {
    // The inner scope closes the stream, so the file is complete on disk before the form reads it.
    std::ofstream out(path("huge.nwp").toStdString());
    for (const auto& line : NWP_FILE)
      out << (line.starts_with("Number of preliminary") ? "Number of preliminary cols: 2000000000" : line)
          << "\r\n";
  }
  // btnOpen takes its path from this scripted answer.
  dialogs.scriptFiles({path("huge.nwp")});
  form.btnOpen->click();
  EXPECT_FALSE(form.FileOK);
  EXPECT_TRUE(form.MetMemo->toPlainText().endsWith(
      "Error. Number of preliminary cols 2000000000 (line 2) is more than a row can hold (1000 columns)."));
}

TEST_F(NwpDialogTest, ReadingCountsItsLinesAnswersEventsAndCancelLeavesNothingLoaded) {
  // Ten thousand hourly rows; a timer looks at the progress dialog whenever the reading lets events through.
  {
    std::ofstream out(path("year.nwp").toStdString());
    // The seven header lines and one data row, followed by 10000 more rows, make 10008 lines.
    for (std::size_t line = 0; line < 8; ++line) out << NWP_FILE[line] << "\n";
    for (int row = 0; row < 10000; ++row) out << "2020-01-01,00:00,180,5,800,0,4\n";
  }
  // A zero interval lets events through during the read, so the zero-delay timer can inspect the
  // dialog; the interval is set back to 100 ms after the second read.
  ui::ImportProgress::setEventInterval(std::chrono::milliseconds(0));
  QStringList labels;
  bool cancel = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QProgressDialog*>(window)) {
        // Cutting the label at ", about" keeps only the line counts for comparison.
        labels << dialog->labelText().section(QStringLiteral(", about"), 0, 0);  // the counts
        if (cancel && labels.size() == 100) dialog->cancel();
      }
  });
  timer.start(0);
  TfrmNWP form(nullptr);
  form.openFile(path("year.nwp"));
  EXPECT_TRUE(form.FileOK);
  // Seeing both 8 of 10008 and the full 10008 shows the progress counts lines of the file.
  EXPECT_TRUE(labels.contains("Reading year.nwp: 8 of 10008 lines"));
  EXPECT_TRUE(labels.contains("Reading year.nwp: 10008 of 10008 lines"));

  labels.clear();
  cancel = true;
  // This read is cancelled from the timer once 100 labels have been collected.
  form.openFile(path("year.nwp"));
  ui::ImportProgress::setEventInterval(std::chrono::milliseconds(100));
  ASSERT_GE(labels.size(), 100);
  EXPECT_EQ(labels.back(), labels[99]);  // nothing read after Cancel
  EXPECT_TRUE(labels.back().startsWith("Reading year.nwp: "));
  EXPECT_FALSE(labels.contains("Reading year.nwp: 10008 of 10008 lines"));
  // After Cancel the form is back in its empty state: no file loaded, the opening memo text, and a
  // save that asks for a file first.
  EXPECT_FALSE(form.FileOK);
  EXPECT_EQ(form.MetMemo->toPlainText(), "Open single site NWP met data");
  form.btnSaveClick();
  EXPECT_EQ(messages.texts(), QStringList{"Please select NWP file."});
}

TEST_F(NwpDialogTest, SaveStoresOncePerFileAndNeverOverwrites) {
  TfrmNWP form(nullptr);
  form.openFile(path("site.nwp"));
  EXPECT_TRUE(form.FileOK);
  EXPECT_TRUE(form.MetMemo->toPlainText().endsWith("NWP file loaded"));

  form.cboSectors->setCurrentText("16");  // the file must be read again
  form.btnSaveClick();
  // Changing the sector count drops the loaded data, so saving asks for a file until it is read
  // again with 12 sectors.
  EXPECT_EQ(messages.texts(), QStringList{"Please select NWP file."});
  form.cboSectors->setCurrentText("12");
  form.openFile(path("site.nwp"));

  // An existing name ends the save before anything is stored.
  QFile existing(path("taken.txt"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  messages.clear();
  dialogs.scriptFiles({path("taken.txt")});
  form.btnSaveClick();
  EXPECT_EQ(messages.texts(), QStringList{"File already exists."});
  // The refused save stored no row.
  EXPECT_EQ(count("select count(*) from met_data_files where user_supplied = 1"), 0);

  messages.clear();
  messages.scriptAnswers({ui::DialogResult::Cancel});  // no statistics file
  dialogs.scriptFiles({path("met1.txt")});
  form.btnSaveClick();
  // The first save stores the met data and then asks about a statistics file, which Cancel skips.
  EXPECT_EQ(messages.texts(), (QStringList{"Met data entered into database", "Save Statistics File?"}));
  EXPECT_EQ(count("select count(*) from met_data_files where user_supplied = 1 and scheme_id = 1"), 1);

  messages.clear();
  dialogs.scriptFiles({path("met2.txt"), path("stats.txt")});
  form.btnSaveClick();
  // The same loaded file is not stored a second time: only the statistics question appears, and
  // the row count stays 1.
  EXPECT_EQ(messages.texts(), QStringList{"Save Statistics File?"});  // stored already
  EXPECT_EQ(count("select count(*) from met_data_files where user_supplied = 1"), 1);

  QFile second(path("met2.txt"));
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(second.readAll()).split("\r\n");
  EXPECT_TRUE(lines[0].startsWith("site: NWP create "));
  // The saved title keeps exactly one ": ".
  EXPECT_EQ(lines[0].count(": "), 1);  // the title is not prefixed again by a second save
  EXPECT_EQ(lines[2], "12, 15");
  QFile stats(path("stats.txt"));
  ASSERT_TRUE(stats.open(QIODevice::ReadOnly));
  // Wind speeds 5 and 3 in class D give mean 4 and sample deviation sqrt 2, about 1.414, written
  // in E notation and separated by tabs.
  EXPECT_TRUE(QString::fromUtf8(stats.readAll()).contains("D\t\t4.000E+00\t\t(1.414E+00)"));
}

}  // namespace
}  // namespace velta
