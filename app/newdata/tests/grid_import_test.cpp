// Grid files and the grid import, on files written by the test and a copy of the database.
#include "grid_import.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>

#include "database_fixture.h"
#include "grid_file.h"
#include "gui_test_application.h"
#include "import_progress.h"
#include "new_grids_form.h"
#include "scripted_file_dialogs.h"
#include "velta_db/database_connection.h"
#include "velta_db/user_data_interface.h"

namespace velta {
namespace {

using Error = GridFileReader::Error;

// The code is taken by position: the three characters before the last four, upper-cased. So
// "MYPOP.COL" still gives POP and "POP.CO" gives only PO. The kind is refused for MYPOP even
// though its code is POP.
TEST(GridFileCodes, CodeKindAndRequiredFiles) {
  struct Case {
    const char* path;
    std::string code;
    int kind;  // -1 not accepted
  } cases[] = {{"/data/POP.COL", "POP", 0},    {"/data/frt.col", "FRT", 10}, {"/d.x/Mlk.Col", "MLK", 2},
               {"/data/MYPOP.COL", "POP", -1}, {"/data/ABC.COL", "ABC", -1}, {"/data/POP.CO", "PO", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(gridCode(c.path), c.code);
    EXPECT_EQ(gridKind(c.path).value_or(-1), c.kind);
  }
  const QStringList all = {"a/POP.COL", "a/CMT.COL", "a/MLK.COL", "a/CLR.COL", "a/SMT.COL",
                           "a/SLR.COL", "a/GVG.COL", "a/RVG.COL", "a/GRN.COL"};
  EXPECT_TRUE(CheckRequiredGridFiles(all).isEmpty());
  // all.mid(1, 5) holds CMT through SLR. The three grids still missing are named in the order of
  // the required list.
  EXPECT_EQ(CheckRequiredGridFiles(all.mid(1, 5) + QStringList{"a/mypop.col"}),  // MYPOP still names POP
            (QStringList{"Need grain grid file", "Need green vegetables grid file",
                         "Need root vegetables grid file"}));
  // An empty list gives one message for each of the nine required grids.
  EXPECT_EQ(CheckRequiredGridFiles({}).size(), 9);
  // The dialog names every file it needs, so that the user chooses them all at once.
  const QString text = gridFilesText();
  for (const QString& path : all)
    EXPECT_TRUE(text.contains(QFileInfo(path).fileName())) << path.toStdString();
  EXPECT_TRUE(CheckRequiredGridFiles(QStringList(all)).isEmpty());
}

// The header runs to the line with '#', and "# 8" puts the distance count on that line. The eight
// distances span two lines. A record gives its first and last distance and then its values, so "3
// 5 1.5 2.5 3.5" fills distances 3 to 5 of sector 1. "1 1" takes its single value from the next
// line, and every distance without a record stays 0.
TEST(GridFileReading, RecordsFillTheirDistancesOnly) {
  std::istringstream in(
      "Population grid of the test site\nmade by hand # 8\n"
      "100 200 300 400\n500 600 700 800\n2\n"
      "3 5 1.5 2.5 3.5\n"
      "1 1\n7\n");
  GridFileReader reader(in);
  ASSERT_TRUE(reader.readHeader());
  EXPECT_EQ(reader.DistanceCount, 8);
  EXPECT_EQ(reader.Distances.back(), 800.0);
  EXPECT_EQ(reader.SectorCount, 2);
  ASSERT_TRUE(reader.readSectors());
  EXPECT_EQ(reader.Values, (TTwoDimDoubleArray{{0, 0, 1.5, 2.5, 3.5, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0, 0}}));

  // The sector count and its records on the line of the distances: the records on that line count as
  // room for the declared sectors.
  std::istringstream oneLine("#\n2\n100 200 2 1 2 5 6 2 2 7\n");
  GridFileReader compact(oneLine);
  ASSERT_TRUE(compact.readHeader()) << compact.errorMessage();
  ASSERT_TRUE(compact.readSectors());
  // The count 2 and distances 100 and 200 come first. Then the sector count 2, record "1 2 5 6"
  // for sector 1 and record "2 2 7" for sector 2 give {{5, 6}, {0, 7}}.
  EXPECT_EQ(compact.Values, (TTwoDimDoubleArray{{5, 6}, {0, 7}}));
}

TEST(GridFileReading, FaultyFiles) {
  // 100000 distances is exactly the distance limit. 201 sectors of them make 20,100,000 cells,
  // just past the 20,000,000-cell limit, while 200 sectors would fit it exactly.
  std::string hundredThousand;
  for (int d = 1; d <= 100000; ++d) hundredThousand += std::to_string(d) + " ";
  // A binary file where numbers are due: the message quotes one short line, its bytes as escapes, within
  // 40 characters.
  std::string junk;
  for (int k = 0; k < 356; ++k) junk += "\x01\xfe";
  // The quoted part is nine bytes, each shown as a four-character escape. That makes 36
  // characters, plus "..." is 39.
  std::string quotedJunk;
  for (int k = 0; k < 4; ++k) quotedJunk += "\\x01\\xfe";
  quotedJunk += "\\x01";
  const std::string junkDistance = "Invalid numeric input '" + quotedJunk + "...'";
  const std::string junkCount = "'" + quotedJunk + "...' is not a valid integer value";
  struct Case {
    const char* name;
    std::string text;
    Error error;
    const char* message;
  } cases[] = {
      {"no header end", "no mark here\n3\n", Error::Ended, ""},
      {"no distance count", "header #\n\n", Error::Ended, ""},
      {"word after the count", "#\n3 rings\n1 2 3\n1\n1 3 1 1 1\n", Error::Conversion,
       "'3 rings' is not a valid integer value"},
      {"no distances", "# 0\n1\n", Error::Distances, "Number of distances must be positive"},
      {"bad distance", "#\n2\n100 x\n", Error::Read, "Invalid numeric input 'x'"},
      {"binary junk as a distance", "#\n2\n100 " + junk + "\n", Error::Read, junkDistance.c_str()},
      {"binary junk as the distance count", "#\n" + junk + "\n", Error::Conversion, junkCount.c_str()},
      {"no sectors", "#\n2\n100 200\n0\n", Error::Sectors, "Number of sectors must be positive"},
      {"record before distance 1", "#\n2\n100 200\n1\n0 1 5 6\n", Error::SectorRecord,
       "Sector 1 lies outside distances 1 to 2"},
      {"record beyond distance N", "#\n2\n100 200\n1\n2 3 5 6\n", Error::SectorRecord,
       "Sector 1 lies outside distances 1 to 2"},
      {"file ends in a record", "#\n2\n100 200\n2\n1 2 5 6\n1 2 5\n", Error::Read, "Unexpected end of file"},
      // Values no grid can hold, refused naming the line they stand on.
      {"negative distance", "#\n2\n-100\n200\n1\n1 2 5 6\n", Error::Value,
       "Line 3: distance 1 (-100 m) is negative"},
      {"descending distances", "head\n# 3\n100 300\n200\n1\n1 3 5 6 7\n", Error::Value,
       "Line 4: distance 3 (200 m) is not beyond distance 2 (300 m)"},
      {"repeated distance", "#\n2\n100 100\n1\n1 2 5 6\n", Error::Value,
       "Line 3: distance 2 (100 m) is not beyond distance 1 (100 m)"},
      {"negative population", "#\n2\n100 200\n2\n1 2 5 6\n\n1 2 5 -6\n", Error::Value,
       "Line 7: sector 2 holds a negative value (-6) at distance 2"},
      // Declared counts beyond the grid's capacity or the rest of the file size nothing.
      {"three hundred million distances", "#300000000\n1\n", Error::Distances,
       "Number of distances 300000000 is more than a grid holds (100000)"},
      {"distances beyond the file", "# 50000\n1 2\n", Error::Distances,
       "Number of distances 50000 is more than the file holds"},
      // Five characters hold three numbers at most.
      {"distances that fill the file", "#\n3\n1 2 3", Error::Read, "Unexpected end of file"},
      {"one distance more than the file holds", "#\n4\n1 2 3", Error::Distances,
       "Number of distances 4 is more than the file holds"},
      {"sectors beyond the capacity", "#\n1\n100\n2147483647\n1 1 5\n", Error::Sectors,
       "Number of sectors 2147483647 is more than a grid holds (3600)"},
      {"sectors beyond the file", "#\n1\n100\n1000\n1 1 5\n", Error::Sectors,
       "Number of sectors 1000 is more than the file holds"},
      {"cells beyond the capacity", "#\n100000\n" + hundredThousand + "\n201\n", Error::Sectors,
       "201 sectors of 100000 distances are more cells than a grid holds (20000000)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.text);
    GridFileReader reader(in);
    // readSectors runs only if readHeader succeeded, so a header fault is reported by readHeader.
    // Cases that just run out of header text give Ended with an empty message.
    EXPECT_FALSE(reader.readHeader() && reader.readSectors());
    EXPECT_EQ(reader.error(), c.error);
    EXPECT_EQ(reader.errorMessage(), c.message);
  }
}

// Grid files of S sectors and 3 distances in a temporary folder; the value of sector s, ring d is
// 100 s + d.
class GridImportTest : public db::testing::OpenDatabaseTest {
 protected:
  // Site 3 "Hill" is created with a placeholder population grid. Later checks find that grid as
  // the row with user_supplied = 2.
  GridImportTest() {
    ui::guiTestApplication();
    site = {"Hill", 3, 2, 1};
    TNewSite stored{3, "Hill", 14, "France", "X00", 0, false};
    EXPECT_TRUE(db::CreateSiteWithDummyPopGrid(stored, 1, 1));
  }
  // A file of 2 sectors and 3 distances reads "Grid NAME", "#", "3", "1000 2000 3000 ", "2", then
  // "1 3 101 102 103" and "1 3 201 202 203". The distances grow by 1000 so they ascend, and extra
  // is appended after the records.
  QString write(const QString& name, int sectors, int distances = 3, const std::string& extra = "") {
    std::ofstream out(QDir(folder.path()).filePath(name).toStdString());
    out << "Grid " << name.toStdString() << "\n#\n" << distances << "\n";
    for (int d = 1; d <= distances; ++d) out << 1000 * d << " ";
    out << "\n" << sectors << "\n";
    for (int s = 1; s <= sectors; ++s) {
      out << "1 " << distances;
      for (int d = 1; d <= distances; ++d) out << " " << 100 * s + d;
      out << "\n";
    }
    out << extra;
    return QDir(folder.path()).filePath(name);
  }
  QStringList required(int sectors) {
    QStringList paths;
    for (const char* code : {"POP", "CMT", "MLK", "CLR", "SMT", "SLR", "GVG", "RVG", "GRN"})
      paths << write(QString::fromLatin1(code) + ".COL", sectors);
    return paths;
  }
  long long rows(const std::string& table, const std::string& where) {
    return count("select count(*) from " + table + " where " + where);
  }
  QTemporaryDir folder;
  GridSite site;
};

// Nine required grids plus MPR and FRT give eleven grids: one population grid and ten agrimo
// grids. The 16 sectors form a new sector set, expected as id 4, with distance set 2. The fruit
// cell at sector 16, distance 2 holds 100 * 16 + 2 = 1602.
TEST_F(GridImportTest, ElevenGridsOfANewSectorSet) {
  const QStringList paths = required(16) << write("MPR.COL", 16) << write("FRT.COL", 16);
  EXPECT_TRUE(ImportGridFiles(site, paths, "UK"));
  EXPECT_EQ(messages.texts(), QStringList{"Grid data entered into database"});
  EXPECT_EQ(rows("pop_grids", "site_id = 3 and user_supplied = 2"), 0);  // placeholder gone
  EXPECT_EQ(rows("pop_grids",
                 "site_id = 3 and name = 'Hill Population UK' and sector_set_id = 4 and "
                 "distance_set_id = 2"),
            1);
  EXPECT_EQ(rows("agrimo_grids", "site_id = 3 and sector_set_id = 4"), 10);
  EXPECT_EQ(rows("pop_grid_sector_sets", "sector_set_id = 4 and name = 'Hill_user'"), 1);
  EXPECT_EQ(db::GetSectorCount(4), 16);
  EXPECT_EQ(rows("pop_grid_distances", "distance_set_id = 2"), 3);
  EXPECT_EQ(rows("agrimo_grid_values v, agrimo_grids g",
                 "v.grid_id = g.grid_id and g.name = 'Hill Fruit' and sector_number = 16 and "
                 "distance_number = 2 and amount = 1602"),
            1);
}

TEST_F(GridImportTest, GridsOfSeveralBlocksAreStoredWhole) {
  // 65 sectors of 66 distances: the sector, distance and cell rows fill several blocks of rows and leave
  // a rest; every cell holds 100 s + d.
  QStringList paths;
  for (const char* code : {"POP", "CMT", "MLK", "CLR", "SMT", "SLR", "GVG", "RVG", "GRN"})
    paths << write(QString::fromLatin1(code) + ".COL", 65, 66);
  EXPECT_TRUE(ImportGridFiles(site, paths, "UK"));
  const std::string grid =
      "pop_grid_id = (select pop_grid_id from pop_grids where name = 'Hill Population UK')";
  EXPECT_EQ(rows("pop_grid_populations", grid), 65 * 66);
  // Summing 100 s + d over s = 1..65 and d = 1..66 gives 100 * 66 * (1 + ... + 65) + 65 * (1 + ...
  // + 66). The cast keeps the database sum an integer that count can read.
  EXPECT_EQ(count("select cast(sum(population) as bigint) from pop_grid_populations where " + grid),
            100LL * 66 * (65 * 66 / 2) + 65LL * (66 * 67 / 2));
  EXPECT_EQ(rows("pop_grid_populations", grid + " and sector_number = 65 and distance_number = 66 and "
                                                "population = 6566"),
            1);
  EXPECT_EQ(rows("agrimo_grid_values v, agrimo_grids g", "v.grid_id = g.grid_id and g.name = 'Hill Grain'"),
            65 * 66);
  EXPECT_EQ(db::GetSectorCount(4), 65);
  EXPECT_EQ(rows("pop_grid_sectors", "sector_set_id = 4"), 65);
  // The distances are 1000 d for d = 1..66, so their sum is 1000 * (66 * 67 / 2).
  EXPECT_EQ(count("select cast(sum(distance) as bigint) from pop_grid_distances where distance_set_id = 2"),
            1000LL * (66 * 67 / 2));
}

TEST_F(GridImportTest, AFaultyRequiredFileLeavesTheDatabaseAsItWas) {
  QStringList paths = required(12);
  // paths[9] is MYPOP.COL, which is refused and skipped. paths[10] names MLK.COL a second time,
  // and that copy is refused exactly once.
  paths[0] = write("POP.COL", 12, 3, "");                                      // good
  paths[1] = write("CMT.COL", 8);                                              // sectors do not match
  paths << write("MYPOP.COL", 12) << QDir(folder.path()).filePath("MLK.COL");  // not accepted; MLK twice
  EXPECT_FALSE(ImportGridFiles(site, paths, "UK"));
  const QStringList texts = messages.texts();
  EXPECT_TRUE(texts.contains("Number of sectors must match with previous grids"));
  EXPECT_TRUE(texts.contains("Error with Grid file " + paths[1]));
  EXPECT_TRUE(texts.contains("File " + paths[9] + " not accepted"));
  EXPECT_TRUE(texts.contains(paths[9] + " skipped"));
  EXPECT_EQ(texts.count("File " + paths[10] + " not accepted"), 1);  // the second MLK file
  // Every table is checked for unchanged rows, whatever the mismatch or refused file. The
  // placeholder grid stays, and no new sector or distance set is left behind.
  EXPECT_EQ(texts.back(), "Grid data not entered");
  EXPECT_EQ(rows("pop_grids", "site_id = 3 and user_supplied = 2"), 1);  // placeholder kept
  EXPECT_EQ(rows("pop_grids", "site_id = 3 and user_supplied = 1"), 0);
  EXPECT_EQ(rows("agrimo_grids", "site_id = 3"), 0);
  EXPECT_EQ(rows("pop_grid_sector_sets", "sector_set_id > 3"), 0);
  EXPECT_EQ(rows("pop_grid_distance_sets", "distance_set_id > 1"), 0);
}

TEST_F(GridImportTest, ADeclaredSectorCountStoresNothingBeforeTheRecordsAreRead) {
  // The first file of a site with only its placeholder grid creates the sector set: a file declaring two
  // thousand million sectors in a few bytes is refused before a single sector row is stored.
  QStringList paths = required(12);
  {
    std::ofstream out(paths[0].toStdString());
    out << "Grid POP.COL\n#\n3\n1000 2000 3000\n2147483647\n1 3 1 2 3\n";
  }
  // The count covers every site's sector rows, so a row added for any site would show.
  const auto sectorsBefore = rows("pop_grid_sectors", "1 = 1");
  EXPECT_FALSE(ImportGridFiles(site, paths, "UK"));
  EXPECT_TRUE(messages.texts().contains("Number of sectors 2147483647 is more than a grid holds (3600)"));
  EXPECT_TRUE(messages.texts().contains("Error with Grid file " + paths[0]));
  EXPECT_EQ(rows("pop_grid_sectors", "1 = 1"), sectorsBefore);
  EXPECT_EQ(messages.texts().back(), "Grid data not entered");
}

TEST_F(GridImportTest, DistanceCountsMustMatch) {
  QStringList paths = required(12);
  // CLR.COL has 4 distances where the grids before it have 3.
  paths[3] = write("CLR.COL", 12, 4);
  EXPECT_FALSE(ImportGridFiles(site, paths, "EU"));
  EXPECT_TRUE(messages.texts().contains("Number of distances must match with previous grids"));
  EXPECT_EQ(rows("pop_grids", "site_id = 3 and user_supplied = 1"), 0);
}

// The progress dialog of an import, looked at from a timer: it fires whenever the import lets pending
// events through, as a repaint or a click on Cancel would be handled.
class ImportWatch {
 public:
  // An interval of 0 makes the import let events through at every chance, so the timer sees every
  // label. The destructor sets the interval to 100 ms again for later tests.
  explicit ImportWatch(std::function<void(QProgressDialog&)> onEvents = {}) : onEvents_(std::move(onEvents)) {
    ui::ImportProgress::setEventInterval(std::chrono::milliseconds(0));
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(window)) {
          // The label is cut at ", about", dropping the time estimate so labels can be compared
          // exactly.
          labels << dialog->labelText().section(QStringLiteral(", about"), 0, 0);  // the counts
          values << dialog->value();
          maximum = dialog->maximum();
          if (onEvents_) onEvents_(*dialog);
        }
    });
    // A zero timer fires each time the event loop runs, which here is only while the import lets
    // events through.
    timer_.start(0);
  }
  ~ImportWatch() { ui::ImportProgress::setEventInterval(std::chrono::milliseconds(100)); }
  QStringList labels;
  QList<int> values;  // of the bar
  int maximum = 0;

 private:
  std::function<void(QProgressDialog&)> onEvents_;
  QTimer timer_;
};

// 4 sectors of 100 distances make 400 cells per grid. The cells are stored as one full block of
// 250 and then the remaining 150, so the labels show 250 and 400.
TEST_F(GridImportTest, ProgressCountsSectorsReadAndCellsStoredWhileEventsAreAnswered) {
  // 4 sectors of 100 distances: 400 cells, stored in a full block of 250 and a rest.
  QStringList paths;
  for (const char* code : {"POP", "CMT", "MLK", "CLR", "SMT", "SLR", "GVG", "RVG", "GRN"})
    paths << write(QString::fromLatin1(code) + ".COL", 4, 100);
  ImportWatch watch;
  EXPECT_TRUE(ImportGridFiles(site, paths, "UK"));
  for (const char* label :
       {"Reading POP.COL, file 1 of 9: 1 of 4 sectors", "Reading POP.COL, file 1 of 9: 4 of 4 sectors",
        "Storing POP.COL, file 1 of 9: 250 of 400 cells", "Storing POP.COL, file 1 of 9: 400 of 400 cells",
        "Storing CLR.COL, file 4 of 9: 400 of 400 cells", "Reading GRN.COL, file 9 of 9: 4 of 4 sectors",
        "Storing GRN.COL, file 9 of 9: 400 of 400 cells"})
    EXPECT_TRUE(watch.labels.contains(QString::fromLatin1(label))) << label;
  // One bar over the whole import: it never starts again for the next file; the first file of nine
  // stored, it stands at no more than a ninth (the time left counts the eight files after it), and it
  // has come past eight ninths when the last one is stored.
  ASSERT_FALSE(watch.values.isEmpty());
  // A bar that restarted for a later file would fall back, and the values would no longer be
  // sorted.
  EXPECT_TRUE(std::is_sorted(watch.values.begin(), watch.values.end()));
  const auto firstFile = watch.labels.indexOf("Storing POP.COL, file 1 of 9: 400 of 400 cells");
  ASSERT_GE(firstFile, 0);
  EXPECT_LE(watch.values[firstFile], watch.maximum / 9);
  const auto lastFile = watch.labels.indexOf("Storing GRN.COL, file 9 of 9: 400 of 400 cells");
  ASSERT_GE(lastFile, 0);
  EXPECT_GE(watch.values[lastFile], 8 * watch.maximum / 9);
  EXPECT_EQ(messages.texts(), QStringList{"Grid data entered into database"});
}

// 12 sectors of 3 distances make 36 cells per grid, as in the MLK label. Cancel is pressed when
// the CLR label first shows, which is after three grids are stored. Every table keeps its row
// count, and no transaction is left open.
TEST_F(GridImportTest, CancelWhileStoringLeavesTheDatabaseAsItWas) {
  const QStringList paths = required(12);
  const std::vector<std::string> tables = {"pop_grids",
                                           "agrimo_grids",
                                           "pop_grid_populations",
                                           "agrimo_grid_values",
                                           "pop_grid_sector_sets",
                                           "pop_grid_sectors",
                                           "pop_grid_distance_sets",
                                           "pop_grid_distances"};
  std::vector<long long> before;
  for (const auto& table : tables) before.push_back(rows(table, "1 = 1"));
  // Three grids are stored when Cancel is pressed during the fourth.
  ImportWatch watch([](QProgressDialog& dialog) {
    if (dialog.labelText().startsWith("Storing CLR.COL")) dialog.cancel();
  });
  EXPECT_FALSE(ImportGridFiles(site, paths, "UK"));
  EXPECT_TRUE(watch.labels.contains("Storing MLK.COL, file 3 of 9: 36 of 36 cells"));
  // Nothing after Cancel.
  EXPECT_FALSE(watch.labels.contains("Reading SMT.COL, file 5 of 9: 12 of 12 sectors"));
  EXPECT_EQ(messages.texts(), QStringList{"Grid data not entered"});
  for (std::size_t t = 0; t < tables.size(); ++t) EXPECT_EQ(rows(tables[t], "1 = 1"), before[t]) << tables[t];
  EXPECT_EQ(rows("pop_grids", "site_id = 3 and user_supplied = 2"), 1);  // placeholder kept
  EXPECT_FALSE(db::TransactionInProgress());
}

// The first try uses a site name that is not in the list, which only shows a message. Typing "eu"
// turns into "EU", and the target population is then part of the grid name. The nine paths go in
// one scripted answer, joined by newlines, so they are chosen at once.
TEST_F(GridImportTest, DialogImportsForTheChosenSite) {
  ui::ScriptedFileDialogs dialogs;
  ui::ScopedFileDialogs installed(dialogs);
  TfrmNewGrids form(nullptr);
  form.frmNewGridsOnShow();
  form.cboSiteList->setEditText("Nowhere");
  form.btnOpenGridFilesClick();
  EXPECT_EQ(messages.texts(), QStringList{"Please choose a  valid site"});

  messages.clear();
  form.cboSiteList->setCurrentText("Hill");
  form.cboSiteSelect();
  EXPECT_EQ(form.lblSectorWarn->text(), "No grid data at present");
  EXPECT_TRUE(form.btnOpenGridFiles->isEnabled());
  form.ledtTargetPop->setText("eu");
  form.TargetPopOnChange();
  EXPECT_EQ(form.ledtTargetPop->text(), "EU");
  dialogs.scriptFiles({required(12).join('\n')});
  form.btnOpenGridFilesClick();
  EXPECT_EQ(messages.texts(),
            (QStringList{"Please select all relevant grid files ", "Grid data entered into database"}));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(rows("pop_grids", "site_id = 3 and name = 'Hill Population EU' and sector_set_id = 4"), 1);

  // The site now holds grid data of its own 12-sector set.
  EXPECT_EQ(gridSiteStatus(1, 4), "Custom grid data has been used (12 Sectors)");
  // The site's status now names its own 12-sector set.
  EXPECT_EQ(gridSiteStatus(0, 2), "Grid data must have 18 sectors");
}

// Twelve user grids, ids 601 to 612, bring site 3 to its limit. Choosing the site then shows both
// messages and keeps the open button disabled.
TEST_F(GridImportTest, SiteAtItsGridLimitCannotBeChosen) {
  for (int g = 1; g <= 12; ++g)
    exec(
        "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id, user_supplied) "
        "values (" +
        std::to_string(600 + g) + ", 'G" + std::to_string(g) + "', 3, 1, 1, 1)");
  TfrmNewGrids form(nullptr);
  form.frmNewGridsOnShow();
  form.cboSiteList->setCurrentText("Hill");
  form.cboSiteSelect();
  EXPECT_EQ(messages.texts(), (QStringList{"Reached limit for grids", "Database error on site"}));
  EXPECT_FALSE(form.btnOpenGridFiles->isEnabled());
}

}  // namespace
}  // namespace velta
