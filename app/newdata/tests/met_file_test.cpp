// Met data texts: parsing, the checks, storing and reading back, and the dialog's file choice.
#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "database_fixture.h"
#include "gui_test_application.h"
#include "met_input_file.h"
#include "new_met_form.h"
#include "scripted_file_dialogs.h"
#include "velta_db/met_frequencies.h"

namespace velta {
namespace {

// A scheme-1 text of 12 sectors: category c (from 0) has frequency f(c) in every sector, 8 x 12 values
// adding up to `total`.
TStringArray scheme1(double angle = 15, double total = 1.0,
                     const std::string& names = "A, B, C, D, E, F, C Rain, D Rain") {
  TStringArray lines = {"Test site", "1", "12, " + std::to_string(angle), names};
  for (int c = 0; c < 8; ++c) {
    std::string line;
    // Each of the 8 x 12 values is total/96, printed by std::to_string with six decimals, so the
    // 96 add up to about total: 0.995/96 prints 0.010365 and sums to 0.99504, which passes, while
    // 0.98/96 prints 0.010208 and sums to 0.979968, which fails.
    for (int k = 0; k < 12; ++k) line += std::to_string(total / 96) + (k < 11 ? "," : "");
    lines.push_back(line);
  }
  return lines;
}

// Parses and checks; the text of every warning shown, or "raised: <message>".
QStringList outcome(const TStringArray& lines) {
  // While `installed` lives, every message shown during parsing and checking goes to the recorder
  // instead of a box, so the texts can be compared.
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages installed(messages);
  TMetInputFile file;
  // Structural faults throw EMetFileError and end the parse, so the content checks never run for
  // them.
  try {
    file.LoadFromMemo(lines);
  } catch (const EMetFileError& error) {
    return {QStringLiteral("raised: ") + error.what()};
  }
  // The result is dropped: only the warnings it shows are compared.
  file.MetFileIsValid();
  return messages.texts();
}

TEST(MetInputFile, ParsesTheLinesOfTheText) {
  // The 120-character title comes back cut to 98 characters with one warning; the scheme line has
  // spaces around its number, and the sector line uses a space instead of a comma.
  TStringArray lines = {std::string(120, 'T'), " 2 ", "4 45",
                        "Normal,Poor , Normal Rain,Normal,Poor,Normal Rain,Normal,Poor,Normal Rain"};
  // Nine frequency lines for nine categories; the first mixes spaces and commas and has a fifth
  // value beyond the four sectors.
  for (int c = 0; c < 9; ++c) lines.push_back(c == 0 ? "0.1 0.2, 0.3 0.4 0.9" : "0.01");  // extra ignored
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages installed(messages);
  TMetInputFile file;
  file.LoadFromMemo(lines);
  EXPECT_EQ(messages.texts(), QStringList{"The title is too long and will be truncated."});
  EXPECT_EQ(file.sDescription, std::string(98, 'T'));
  EXPECT_EQ(file.iSchemeID, 2);
  EXPECT_EQ(file.iCatNum, 9);
  EXPECT_EQ(file.iSectorNum, 4);
  EXPECT_EQ(file.dStartAngle, 45.0);
  // The space before the comma stays in the name.
  EXPECT_EQ(file.slstCategory[1], "Poor ");
  EXPECT_EQ(file.a2ddFrequency[0], (TDoubleArray{0.1, 0.2, 0.3, 0.4}));
  EXPECT_EQ(file.a2ddFrequency[1], (TDoubleArray{0.01, 0, 0, 0}));  // missing values are 0
}

TEST(MetInputFile, ChecksOfTheContent) {
  const QString base = QStringLiteral("Input file not Valid.\r\n");
  TStringArray negative = scheme1();
  // The first sector's frequencies are -0.5 and 1.5, which add to 1, so only the range check
  // fails.
  negative[4] = "-0.5,0,0,0,0,0,0,0,0,0,0,0";
  negative[5] = "1.5,0,0,0,0,0,0,0,0,0,0,0";
  for (int c = 6; c < 12; ++c) negative[c] = "0,0,0,0,0,0,0,0,0,0,0,0";
  struct Case {
    const char* name;
    TStringArray lines;
    QStringList warnings;
  } cases[] = {
      {"valid", scheme1(), {}},
      {"angle within 1e-4", scheme1(15.00005), {}},
      {"angle off", scheme1(15.001), {base + "Start angle does not match number of sectors"}},
      {"sum 0.995", scheme1(15, 0.995), {}},
      {"sum 0.98", scheme1(15, 0.98), {base + "Frequencies do not add to one"}},
      {"negative balanced", negative, {base + "Frequencies must lie between 0 and 1"}},
      {"D twice, no F",
       scheme1(15, 1, "A, B, C, D, E, D, C Rain, D Rain"),
       {base + "Duplicate categories\r\nCategories not correct"}},
      {"small letters",
       scheme1(15, 1, "a, b, c, d, e, f, c rain, d rain"),
       {base + "Categories not correct"}},
      {"unknown name", scheme1(15, 1, "A, B, C, D, E, F, C Rain, Fog"), {base + "Category error"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole list is compared, so an empty list means no warning at all.
    EXPECT_EQ(outcome(c.lines), c.warnings);
  }
}

TEST(MetInputFile, StructuralErrorsRaise) {
  TStringArray shortText = scheme1();
  // Only the four header lines remain, with no frequency lines.
  shortText.resize(4);
  TStringArray badNumber = scheme1();
  badNumber[6] = "0.01, x";
  TStringArray badSectors = scheme1();
  badSectors[2] = "12 15 3";
  TStringArray badScheme = scheme1();
  badScheme[1] = "3";
  TStringArray hugeSectors = scheme1();  // 106 bytes once asked for 5.4 GB
  // The angle is 180 divided by the count, as 15 is for 12 sectors, so only the size limit refuses
  // the text.
  hugeSectors[2] = "100000000, 0.0000018";
  TStringArray millionSectors = scheme1();  // passed every check and stored 8,000,000 rows
  millionSectors[2] = "1000000, 0.00018";
  TStringArray lineMissing = scheme1();
  lineMissing.erase(lineMissing.begin() + 1);  // the scheme line reads "12, 15..."
  struct Case {
    const char* name;
    TStringArray lines;
    QString message;
  } cases[] = {
      {"title only", {"Title"}, "raised: Error finding Scheme ID line"},
      {"categories without frequencies", shortText, "raised: Missing category frequencies."},
      {"frequency not a number", badNumber,
       "raised: Conversion Error, x not a floating point number.\n\rCheck if a line is missing"},
      {"three items", badSectors,
       "raised: Input file not Valid.\r\nError reading in sector number and start angle"},
      {"scheme 3", badScheme, "raised: Error in Scheme ID"},
      {"a hundred million sectors", hugeSectors,
       "raised: Input file not Valid.\r\nLine 3: 100000000 sectors are more than a met data file holds "
       "(3600)"},
      {"a million sectors", millionSectors,
       "raised: Input file not Valid.\r\nLine 3: 1000000 sectors are more than a met data file holds (3600)"},
      {"scheme line missing", lineMissing, "raised: Conversion Error, 12, 15.000000 not an integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(outcome(c.lines), QStringList{c.message});
  }
}

class MetStoreTest : public db::testing::OpenDatabaseTest {
 protected:
  // A Qt application must exist before any widget is made.
  MetStoreTest() { ui::guiTestApplication(); }
};

TEST_F(MetStoreTest, StoredFileReadsBackThroughTheViewersReader) {
  TStringArray lines = scheme1();
  // The table read back is ordered by category and not by the file, so A's frequencies land in row
  // 0.
  lines[3] = "B, A, C, D, E, F, C Rain, D Rain";  // file order differs from category-id order
  lines[4] = "0.0625,0.0625,0,0,0,0,0,0,0,0,0,0";
  lines[5] = "0.125,0,0,0,0,0,0,0,0,0,0,0";
  // The A and B lines hold 0.125 and 2 x 0.0625, and six lines hold a single 0.125 with the other
  // sectors filled with 0, so the total is 8 x 0.125 = 1.
  for (int c = 6; c < 12; ++c) lines[c] = "0.125";
  EXPECT_TRUE(SaveMetFileToDB(lines));
  EXPECT_EQ(messages.texts(), QStringList{"Met data entered into database"});
  TTwoDimDoubleArray table;
  double angle = 0;
  // The stored file gets met id 3, the id the later query looks for.
  ASSERT_TRUE(db::GetMetFrequencies(table, angle, 3));
  EXPECT_EQ(angle, 15.0);
  ASSERT_EQ(table.size(), 8u);
  EXPECT_EQ(table[0][0], 0.125);   // A
  EXPECT_EQ(table[1][1], 0.0625);  // B
  EXPECT_EQ(table[7][0], 0.125);
  EXPECT_EQ(
      count("select count(*) from met_data_files where met_id = 3 and user_supplied = 1 and blows_into = 1 "
            "and description = 'Test site'"),
      1);

  messages.clear();
  // A total of 0.5 fails the sum check, so nothing is stored and no met id above 3 appears.
  EXPECT_FALSE(SaveMetFileToDB(scheme1(15, 0.5)));
  EXPECT_EQ(messages.texts().back(), "Error entering Met data");
  EXPECT_EQ(count("select count(*) from met_data_files where met_id > 3"), 0);
}

TEST_F(MetStoreTest, DialogRefusesTheDatabaseFileAndKeepsABadTextOpen) {
  ui::ScriptedFileDialogs dialogs;
  ui::ScopedFileDialogs installed(dialogs);
  TfrmNewMet form(nullptr);
  // The first Browse gets the database file back; the second gets a cancelled dialog.
  dialogs.scriptFiles({QString::fromStdString(database.path().string()), std::nullopt});
  form.btnBrowseClick();
  EXPECT_EQ(messages.texts(), QStringList{"Cannot use database file"});
  EXPECT_TRUE(form.edtFilePath->text().isEmpty());
  form.btnBrowseClick();  // cancelled
  EXPECT_EQ(messages.texts().back(), "A file must be selected");

  messages.clear();
  // Two category names and no frequency lines make OK raise the structural error, which keeps the
  // dialog from being accepted.
  form.MemoMet->setPlainText("Title\n1\n12 15\nA, B");
  form.btnOKClick();
  EXPECT_EQ(messages.texts(), QStringList{"Missing category frequencies."});
  EXPECT_NE(form.result(), QDialog::Accepted);
}

// Enter in the path box loads the typed path, with the checks Browse makes, and opens no file dialog.
TEST_F(MetStoreTest, EnterInThePathBoxLoadsTheTypedPath) {
  ui::ScriptedFileDialogs dialogs;
  ui::ScopedFileDialogs installed(dialogs);
  QTemporaryDir folder;
  // The folder and its file are removed when `folder` goes out of scope.
  const QString typed = folder.filePath("site.met");
  QFile file(typed);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file holds just two lines and is shown without being checked, so no message is expected.
  file.write("Site title\n1\n");
  file.close();
  TfrmNewMet form(nullptr);
  form.show();
  const auto pressEnter = [&](const QString& path) {
    form.edtFilePath->setFocus();
    form.edtFilePath->setText(path);
    // The key event goes straight to the edit, as a typed Return would.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(form.edtFilePath, &enter);
  };
  pressEnter(typed);
  EXPECT_EQ(form.MemoMet->toPlainText(), "Site title\n1\n");
  EXPECT_TRUE(messages.entries().empty());

  pressEnter(QString::fromStdString(database.path().string()));
  EXPECT_EQ(messages.texts(), QStringList{"Cannot use database file"});
  EXPECT_TRUE(form.edtFilePath->text().isEmpty());
  // No file dialog was requested for either Enter.
  EXPECT_TRUE(dialogs.requests().empty());
  EXPECT_TRUE(form.isVisible());  // neither OK nor Cancel was pressed
  form.hide();
}

}  // namespace
}  // namespace velta
