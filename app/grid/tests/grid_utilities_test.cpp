// The shared grid and text helpers: paired sort, messages shown once, headings from
// column names, placing a window over another, rows deleted with what they hold, cell controls.
#include "grid_utilities.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>

#include "enter_commits.h"
#include "grid_controls.h"
#include "gui_test_application.h"
#include "recording_user_messages.h"

namespace velta {
namespace {

TEST(GridUtilitiesTest, SortStringsWithValuesIsOrdinalAndMovesTheValues) {
  TStringArray names{"b", "A", "a"};
  TDoubleArray values{1, 2, 3};
  SortStringsWithValues(names, values);
  EXPECT_EQ(names, (TStringArray{"A", "a", "b"}));
  EXPECT_EQ(values, (TDoubleArray{2, 3, 1}));
  TDoubleArray shortValues{1};
  EXPECT_THROW(SortStringsWithValues(names, shortValues), std::invalid_argument);
}

TEST(GridUtilitiesTest, AddMessageOnceShowsEachTextOnceAndNeverWritesPastTheList) {
  ui::guiTestApplication();
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages scoped(messages);
  TStringArray list(2);
  EXPECT_TRUE(AddMessageOnce("first", list));
  EXPECT_FALSE(AddMessageOnce("first", list));
  EXPECT_TRUE(AddMessageOnce("second", list));
  EXPECT_TRUE(AddMessageOnce("third", list));  // no empty entry left: the list grows
  EXPECT_EQ(list, (TStringArray{"first", "second", "third"}));
  EXPECT_EQ(messages.count(ui::RecordingUserMessages::Kind::Warning), 3);
  EXPECT_EQ(messages.texts(), (QStringList{"first", "second", "third"}));
}

TEST(GridUtilitiesTest, SnakeCaseToTitle) {
  const struct {
    const char* in;
    const char* out;
  } rows[] = {
      {"amt_type_id", "Amt Type Id"}, {"NAME", "Name"}, {"ab cD", "Ab cd"}, {"", ""}, {"x_1y", "X 1y"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.in);
    EXPECT_EQ(SnakeCaseToTitle(QString::fromLatin1(row.in)), QString::fromLatin1(row.out));
  }
}

TEST(GridUtilitiesTest, CenterFormOnWindowPerDirection) {
  ui::guiTestApplication();
  QWidget window;
  window.setGeometry(100, 50, 400, 300);
  QWidget smaller;
  smaller.resize(200, 100);
  CenterFormOnWindow(smaller, window);
  const QRect frame = window.frameGeometry();
  EXPECT_EQ(smaller.pos(),
            QPoint(frame.left() + (frame.width() - 200) / 2, frame.top() + (frame.height() - 100) / 2));
  QWidget wider;
  wider.resize(450, 100);
  CenterFormOnWindow(wider, window);
  EXPECT_EQ(wider.x(), frame.left());
}

// A form over a window near the screen's right and bottom edges is kept on the screen.
TEST(GridUtilitiesTest, CenterFormOnWindowKeepsTheFormOnTheScreen) {
  ui::guiTestApplication();
  QWidget window;
  const QRect free = window.screen()->availableGeometry();
  window.setGeometry(free.right() - 300, free.bottom() - 200, 300, 200);
  QWidget form;
  form.resize(free.width() / 2, free.height() / 2);
  CenterFormOnWindow(form, window);
  EXPECT_EQ(form.x(), free.right() + 1 - free.width() / 2);
  EXPECT_EQ(form.y(), free.bottom() + 1 - free.height() / 2);
  QWidget huge;  // larger than the screen: its top left corner stays in view
  huge.resize(free.width() + 100, free.height() + 100);
  CenterFormOnWindow(huge, window);
  EXPECT_EQ(huge.pos(), free.topLeft());
}

TEST(GridUtilitiesTest, DeleteGridRowMovesLaterRowsUpAndFreesWhatTheRowHeld) {
  ui::guiTestApplication();
  QTableWidget grid(4, 2);
  for (int row = 0; row < 4; ++row) setCellText(grid, row, 0, QString::number(row));
  QPointer<QObject> held = new QObject;
  setCellObject(grid, 1, 1, held);
  DeleteGridRow(grid, 1);
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_EQ(cellText(grid, 1, 0), "2");
  EXPECT_EQ(cellText(grid, 2, 0), "3");
  EXPECT_TRUE(held.isNull());

  QTableWidget single(1, 1);
  setCellText(single, 0, 0, "only");
  DeleteGridRow(single, 0);
  EXPECT_EQ(single.rowCount(), 1);  // one blank data row remains
  EXPECT_EQ(cellText(single, 0, 0), "");
}

TEST(GridControlsTest, ButtonSitsAtTheRightOfItsCellAndNucComboTakesItsSource) {
  ui::guiTestApplication();
  QTableWidget grid(3, 2);
  grid.resize(400, 300);
  auto* button = new TGridButton;
  EXPECT_EQ(button->text(), "...");
  EXPECT_EQ(button->RightWidth, 20);
  placeGridControl(grid, 1, 1, button);
  EXPECT_EQ(gridControl(grid, 1, 1), button);
  EXPECT_EQ(button->width(), 20);

  setNuclideNameSource({[](int enviro) {
                          return enviro == 2 ? TStringArray{"Cs-137", "I-131"} : TStringArray{};
                        },
                        [](int model) { return model == 7 ? TStringArray{"H-3"} : TStringArray{}; }});
  std::unique_ptr<TNucCombo> byType(TNucCombo::Make(nullptr, -1, 2));
  EXPECT_EQ(byType->count(), 2);
  EXPECT_EQ(byType->currentText(), "Cs-137");
  std::unique_ptr<TNucCombo> byRun(TNucCombo::Make(nullptr, 7, 2));
  EXPECT_EQ(byRun->currentText(), "H-3");
  std::unique_ptr<TNucCombo> empty(TNucCombo::Make(nullptr, 8, 2));
  EXPECT_EQ(empty->currentIndex(), -1);
  setNuclideNameSource({});
}

// A tab or tool button clicked while a cell is being typed into leaves its editor open: committing it
// puts the typed text into that cell and closes the editor; a control held in a cell is no editor.
TEST(GridControlsTest, AnOpenEditorIsCommittedIntoItsOwnCellAndCellControlsAreLeftAlone) {
  ui::guiTestApplication();
  QTableWidget grid(3, 2);
  for (int r = 0; r < 3; ++r) grid.setItem(r, 0, new QTableWidgetItem(QStringLiteral("1.0")));
  grid.show();
  CommitOpenEditor(grid);  // no editor open: nothing changes
  EXPECT_EQ(cellText(grid, 0, 0), "1.0");

  grid.setCurrentCell(1, 0);
  grid.editItem(grid.item(1, 0));
  auto* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("5000"));
  EXPECT_EQ(cellText(grid, 1, 0), "1.0");  // still only in the editor
  CommitOpenEditor(grid);
  EXPECT_EQ(cellText(grid, 1, 0), "5000");
  EXPECT_EQ(grid.indexWidget(grid.currentIndex()), nullptr);  // closed
  EXPECT_EQ(cellText(grid, 0, 0), "1.0");

  auto* list = new QComboBox;
  list->addItems({"Critical", "Average"});
  grid.setCellWidget(2, 1, list);
  grid.setItem(2, 1, new QTableWidgetItem(QStringLiteral("held")));
  grid.setCurrentCell(2, 1);
  CommitOpenEditor(grid);
  EXPECT_EQ(cellText(grid, 2, 1), "held");
  EXPECT_EQ(grid.cellWidget(2, 1), list);
}

// Enter on a widget runs the form's handler first; the key then ends there or reaches the widget as well
// (a line edit reports the Enter it handles). Other keys are the widget's alone.
TEST(GridControlsTest, EnterRunsTheHandlerAndIsUsedOrPassedOn) {
  ui::guiTestApplication();
  const struct {
    const char* name;
    Qt::Key key;
    AfterEnter then;
    int handled;        // times the handler ran
    int widgetHandled;  // times the widget saw the key as Enter
  } rows[] = {
      {"Return, used", Qt::Key_Return, AfterEnter::KeyUsed, 1, 0},
      {"keypad Enter, used", Qt::Key_Enter, AfterEnter::KeyUsed, 1, 0},
      {"Return, passed on", Qt::Key_Return, AfterEnter::KeyPassedOn, 1, 1},
      {"another key", Qt::Key_Tab, AfterEnter::KeyUsed, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QLineEdit edit;
    int handled = 0, widgetHandled = 0;
    RunOnEnter(edit, row.then, [&] { ++handled; });
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { ++widgetHandled; });
    QKeyEvent press(QEvent::KeyPress, row.key, Qt::NoModifier);
    QApplication::sendEvent(&edit, &press);
    EXPECT_EQ(handled, row.handled);
    EXPECT_EQ(widgetHandled, row.widgetHandled);
  }
}

// In a grid whose Enter commits, the handler reads the value typed, not the one the cell held.
TEST(GridControlsTest, EnterHandlerOfAGridSeesTheTypedValue) {
  ui::guiTestApplication();
  QTableWidget grid(1, 1);
  grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1.0")));
  CommitTypedValueOnEnter(grid);
  QStringList seen;
  RunOnEnter(grid, AfterEnter::KeyUsed, [&] { seen << cellText(grid, 0, 0); });
  grid.show();
  grid.setCurrentCell(0, 0);
  grid.editItem(grid.item(0, 0));
  auto* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("42"));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor, &press);
  EXPECT_EQ(seen, QStringList{"42"});
}

}  // namespace
}  // namespace velta
