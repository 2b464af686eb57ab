// The platform layer over Qt: recorded messages with scripted answers, scripted file choices, the
// hour-glass guard, the program version and the clipboard.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <regex>
#include <stdexcept>

#include "clipboard_text.h"
#include "file_dialogs.h"
#include "gui_test_application.h"
#include "hang_guard.h"
#include "hourglass_cursor.h"
#include "import_progress.h"
#include "program_version.h"
#include "qt_user_messages.h"
#include "recording_user_messages.h"
#include "scripted_file_dialogs.h"
#include "user_messages.h"
#include "wait_notice.h"
#include "warning_list_dialog.h"
#include "window_size.h"

namespace velta::ui {
namespace {

using Kind = RecordingUserMessages::Kind;

class PlatformUi : public ::testing::Test {
 protected:
  void SetUp() override { guiTestApplication(); }
};

TEST_F(PlatformUi, RecordingMessagesKeepKindsTextsAndScriptedAnswers) {
  RecordingUserMessages recorder;
  ScopedUserMessages scope(recorder);
  recorder.scriptAnswers({DialogResult::Cancel, DialogResult::Cancel, DialogResult::Ok});

  userMessages().showMessage("Extra debug files produced.");
  userMessages().showError("Couldn't find file x.fdb");    // takes the first Cancel: OK only
  EXPECT_FALSE(userMessages().confirm("Delete run?"));     // second Cancel
  EXPECT_TRUE(userMessages().confirm("Delete project?"));  // scripted OK
  EXPECT_TRUE(userMessages().confirm("Close?"));           // script used up: OK
  userMessages().beep();

  EXPECT_EQ(recorder.texts(), QStringList({"Extra debug files produced.", "Couldn't find file x.fdb",
                                           "Delete run?", "Delete project?", "Close?"}));
  EXPECT_EQ(recorder.count(Kind::Confirmation), 3);
  EXPECT_EQ(recorder.count(Kind::Beep), 1);
  EXPECT_EQ(recorder.entries()[1].kind, Kind::Error);
  EXPECT_EQ(recorder.entries()[2].buttons, DialogButtons::OkCancel);
}

// A modal recorder's box takes the focus from the box being typed into, which is left (and checks what
// it holds once more), and gives it back when it closes.
TEST_F(PlatformUi, ModalRecordingTakesTheFocusWhileABoxIsOnShow) {
  QWidget window;
  auto* edit = new QLineEdit(&window);
  new QLineEdit(&window);
  window.show();
  window.activateWindow();
  QApplication::processEvents();
  edit->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  RecordingUserMessages recorder;
  ScopedUserMessages scope(recorder);
  recorder.setModal(true);
  int leaves = 0;
  QObject::connect(edit, &QLineEdit::editingFinished, [&] { ++leaves; });
  edit->insert(QStringLiteral("abc"));
  userMessages().showWarning("Refused.");
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(QApplication::focusWidget(), edit);
  EXPECT_EQ(recorder.texts(), QStringList{"Refused."});
}

TEST_F(PlatformUi, ScopedImplementationsAreRestoredInOrder) {
  UserMessages& original = userMessages();
  RecordingUserMessages outer, inner;
  {
    ScopedUserMessages outerScope(outer);
    {
      ScopedUserMessages innerScope(inner);
      userMessages().showMessage("inner");
    }
    userMessages().showMessage("outer");
  }
  EXPECT_EQ(&userMessages(), &original);
  EXPECT_NE(dynamic_cast<QtUserMessages*>(&original), nullptr);
  EXPECT_EQ(inner.texts(), QStringList{"inner"});
  EXPECT_EQ(outer.texts(), QStringList{"outer"});
}

TEST_F(PlatformUi, ScriptedFileDialogsAnswerInOrderThenCancel) {
  ScriptedFileDialogs dialogs;
  ScopedFileDialogs scope(dialogs);
  dialogs.scriptFiles({QString("/data/a.fdb"), std::nullopt});
  dialogs.scriptPrinter({true});
  QPrinter printer;

  const FileDialogRequest request{"Open database", "/opt/velta/bin/../database/", "Database (*.fdb)", {}};
  EXPECT_EQ(fileDialogs().openFile(request, nullptr), QString("/data/a.fdb"));
  EXPECT_EQ(fileDialogs().saveFile({}, nullptr), std::nullopt);
  EXPECT_EQ(fileDialogs().openFile(request, nullptr), std::nullopt);  // script used up
  EXPECT_TRUE(fileDialogs().choosePrinter(printer, nullptr));
  EXPECT_FALSE(fileDialogs().choosePrinter(printer, nullptr));

  ASSERT_EQ(dialogs.requests().size(), 5u);
  EXPECT_EQ(dialogs.requests()[0].request.startFolder, "/opt/velta/bin/../database/");
  EXPECT_EQ(dialogs.requests()[1].kind, ScriptedFileDialogs::Kind::Save);
  EXPECT_EQ(dialogs.requests()[4].kind, ScriptedFileDialogs::Kind::Print);
}

TEST_F(PlatformUi, HourglassRestoresThePreviousCursorAlsoAfterAnException) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    HourglassCursor outer;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);  // someone else's cursor inside
    try {
      HourglassCursor inner;
      throw std::runtime_error("calculation failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PlatformUi, ImportProgressTellsCountsAndTheTimeLeft) {
  struct Case {
    const char* name;
    std::int64_t done, total;
    double seconds;
    std::optional<double> left;
  } cases[] = {
      {"nothing done yet", 0, 1000, 5.0, std::nullopt},
      {"too little to judge by", 49, 1000, 0.5, std::nullopt},
      {"a twentieth done", 50, 1000, 0.5, 9.5},
      {"a second of work", 10, 1000, 1.0, 99.0},
      {"half done", 5000000, 10000000, 40.0, 40.0},
      {"all done", 400, 400, 2.0, 0.0},
      {"more than the total", 401, 400, 2.0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto left = secondsLeft(c.done, c.total, c.seconds);
    ASSERT_EQ(left.has_value(), c.left.has_value());
    if (left) {
      EXPECT_DOUBLE_EQ(*left, *c.left);
    }
  }
  EXPECT_EQ(progressText("Storing POP.COL", 2500000, 10000000, "cells", 64.2),
            "Storing POP.COL: 2500000 of 10000000 cells, about 1 min 5 s left");
  EXPECT_EQ(progressText("Reading POP.COL", 3, 1000, "sectors", std::nullopt),
            "Reading POP.COL: 3 of 1000 sectors");
  EXPECT_EQ(progressText("Storing", 1, 9, "rows", 7322.0), "Storing: 1 of 9 rows, about 2 h 2 min left");
  EXPECT_EQ(progressText("Storing", 1, 9, "rows", 0.2), "Storing: 1 of 9 rows, about 1 s left");
}

// The time left of an import of several files: every unit of work at its own pace so far, over the stages
// still to come. Nine files, each read (12 sectors) and stored (1200 cells); values worked out by hand.
TEST_F(PlatformUi, ImportPaceJudgesTheWholeImport) {
  const auto readFile = [](int number) {  // the stages of file number: what is still to come after them
    const std::int64_t after = 9 - number;
    return std::pair{WorkList{{"sectors", 12 * after}, {"cells", 1200 * (after + 1)}},
                     WorkList{{"sectors", 12 * after}, {"cells", 1200 * after}}};
  };
  ImportPace pace;
  pace.stage("sectors", 12, readFile(1).first, 0.0);
  // 12 sectors read in 1 s, but nothing stored yet: the pace of storing is not known.
  pace.advance(12);
  EXPECT_FALSE(pace.secondsLeft(1.0).has_value());
  pace.stage("cells", 1200, readFile(1).second, 1.0);
  // 600 cells in 10 s: the 10200 cells left take 170 s, the 96 sectors left at 12 a second 8 s.
  pace.advance(600);
  EXPECT_DOUBLE_EQ(pace.secondsLeft(11.0).value(), 178.0);
  // 1140 cells in 19 s (60 a second): the 60 of this file and the 9600 of the eight after it take 161 s,
  // their sectors 8 s; not the 1 s that this stage alone still needs.
  pace.advance(1140);
  EXPECT_DOUBLE_EQ(pace.secondsLeft(20.0).value(), 169.0);
  pace.advance(1200);  // a step not shown still counts
  pace.stage("sectors", 12, readFile(2).first, 21.0);
  pace.advance(12);
  pace.stage("cells", 1200, readFile(2).second, 22.0);
  // 24 sectors read in 2 s; 1200 + 300 cells stored in 20 + 5 s (60 a second): 900 + 7 x 1200 cells and
  // 7 x 12 sectors left.
  pace.advance(300);
  EXPECT_DOUBLE_EQ(pace.secondsLeft(27.0).value(), 9300.0 / 60 + 84.0 / 12);
  // The last stage of an import: only its own work is left.
  ImportPace last;
  last.stage("lines", 1000, {}, 0.0);
  EXPECT_FALSE(last.secondsLeft(4.0).has_value());
  last.advance(500);
  EXPECT_DOUBLE_EQ(last.secondsLeft(4.0).value(), 4.0);
}

TEST_F(PlatformUi, ImportProgressRaisesOnceCancelled) {
  ImportProgress progress(nullptr, "Import");
  progress.stage("Storing", 100, "rows");
  EXPECT_NO_THROW(progress.advance(1));
  EXPECT_EQ(progress.dialog().labelText(), "Storing: 1 of 100 rows");
  progress.dialog().cancel();
  ImportProgress::setEventInterval(std::chrono::milliseconds(0));
  EXPECT_THROW(progress.advance(2), ImportCancelled);
  ImportProgress::setEventInterval(std::chrono::milliseconds(100));
}

// The wait window shows only once it is due, offers Cancel only where the wait may be given up, and
// tells the waiting code once the user has cancelled.
TEST_F(PlatformUi, WaitNoticeShowsWhenDueAndTellsOfCancel) {
  // Not due for an hour, however slowly a loaded machine makes the window: not shown.
  WaitNotice notDue("Upgrading", "The database is being upgraded.", WaitNotice::Cancel::NotOffered,
                    std::chrono::hours(1));
  ASSERT_NE(notDue.dialog(), nullptr);
  EXPECT_TRUE(notDue.poll());
  EXPECT_FALSE(notDue.dialog()->isVisible());
  WaitNotice later("Upgrading", "The database is being upgraded.", WaitNotice::Cancel::NotOffered,
                   std::chrono::milliseconds(300));
  EXPECT_TRUE(later.waitFor(std::chrono::milliseconds(350)));
  EXPECT_TRUE(later.dialog()->isVisible());
  EXPECT_EQ(later.dialog()->labelText(), "The database is being upgraded.");
  EXPECT_TRUE(later.dialog()->findChildren<QPushButton*>().isEmpty());

  WaitNotice held("VELTA", "Another program has the database to itself.", WaitNotice::Cancel::Offered,
                  std::chrono::milliseconds(0));
  EXPECT_TRUE(held.poll());
  EXPECT_TRUE(held.dialog()->isVisible());
  const auto buttons = held.dialog()->findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  // Clicked while the wait goes on: the wait ends then, far within the time it was to wait.
  QTimer::singleShot(100, buttons.front(), &QPushButton::click);
  QElapsedTimer waited;
  waited.start();
  EXPECT_FALSE(held.waitFor(std::chrono::milliseconds(velta::testing::HANG_GUARD_MS)));
  EXPECT_LT(waited.elapsed(), velta::testing::HANG_GUARD_MS / 2);
  EXPECT_FALSE(held.poll());
  EXPECT_FALSE(held.dialog()->isVisible());
}

TEST_F(PlatformUi, ProgramVersionIsTheFourNumbersOfTheBuild) {
  // The build's project version is 2.1.0.0.
  EXPECT_EQ(ProgramVersionText(), "2.1.0.0");
  const auto version = programVersion();
  EXPECT_EQ(version.major, 2);
  EXPECT_EQ(version.minor, 1);
  EXPECT_EQ(version.release, 0);
  EXPECT_TRUE(std::regex_match(ProgramVersionText(), std::regex(R"(\d+\.\d+\.\d+\.\d+)")));
}

// The list of a calculation's warnings says above its lines whether the calculation went on or stopped.
TEST_F(PlatformUi, WarningListHeadingSaysWhetherTheCalculationWentOnOrStopped) {
  const QStringList lines{
      QStringLiteral("No adult ingestion dose coefficient found for Po-218."),
      QStringLiteral("MEG not found in the database for Po-218, value to set to zero for that nuclide.")};
  const WarningListDialog wentOn(lines);
  EXPECT_EQ(wentOn.heading(), "The calculation went on with these warnings:");
  EXPECT_EQ(wentOn.listText(), lines.join('\n'));
  const WarningListDialog stopped(lines, true);
  EXPECT_EQ(stopped.heading(),
            "The calculation stopped and nothing was saved. These warnings came before it stopped:");
  EXPECT_EQ(stopped.listText(), lines.join('\n'));
}

TEST_F(PlatformUi, ClipboardTextRoundTrips) {
  setClipboardText("VELTA Table CSV file\r\nCs-137,1.00E+00");
  EXPECT_EQ(clipboardText(), "VELTA Table CSV file\r\nCs-137,1.00E+00");
}

TEST_F(PlatformUi, WindowsTakeTheSizeTheirContentNeedsWithinTheScreen) {
  const QSize screen(1024, 768);  // less 16 x 48 for the frame: 1008 x 720 at most
  const struct {
    const char* name;
    QSize wanted, least, expected;
  } rows[] = {
      {"small content keeps the least size", {300, 200}, {741, 503}, {741, 503}},
      {"larger content grows the window", {900, 600}, {741, 503}, {900, 600}},
      {"content beyond the screen is cut to it", {2000, 1500}, {741, 503}, {1008, 720}},
      {"a least size beyond the screen too", {100, 100}, {1200, 900}, {1008, 720}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fittedWindowSize(row.wanted, row.least, screen), row.expected);
  }

  // A grid of 6 rows x 5 columns of 120 pixels, in a panel of the window as the forms have it, shows
  // them all without scrolling.
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* panel = new QWidget;
  auto* panelLayout = new QHBoxLayout(panel);
  auto* column = new QVBoxLayout;  // a layout inside the panel's layout
  auto* grid = new QTableWidget(6, 5);
  column->addWidget(grid);
  panelLayout->addLayout(column);
  layout->addWidget(panel);
  window.adjustSize();  // sized once before the grid's content is known
  for (int c = 0; c < 5; ++c) grid->setColumnWidth(c, 120);
  fitWindowToContent(window, {}, {grid});
  window.show();
  EXPECT_GE(grid->viewport()->width(), 5 * 120);
  EXPECT_GE(grid->viewport()->height(), 6 * grid->rowHeight(0));
  window.hide();

  // A window held to a smaller screen than the one it is on opens within that: the grid scrolls.
  const int widest = window.screen()->availableGeometry().width() / 2;
  for (int c = 0; c < 5; ++c) grid->setColumnWidth(c, widest);
  fitWindowToContent(window, {}, {grid}, QSize(widest, QWIDGETSIZE_MAX));
  window.show();
  EXPECT_LE(window.width(), widest - 16);
  EXPECT_GT(window.width(), widest / 2);
  EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace velta::ui
