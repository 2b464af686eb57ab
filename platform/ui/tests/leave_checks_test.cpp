// Leave checks answered once per leave, with message boxes that take the focus from the form while they
// are on show as real ones do: Tab and a click leave a box, the same refused text is answered on every
// leave, a refused Enter does not press the dialog's default button, and nothing of the form is left
// while an answer is on show.
#include "leave_checks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui_test_application.h"
#include "recording_user_messages.h"

namespace velta::ui {
namespace {

// A dialog with a checked number box, a plain box after it and a default OK button, shown and active;
// boxes recorded as real ones behave towards the focus.
class LeaveChecksTest : public ::testing::Test {
 protected:
  LeaveChecksTest() {
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(number);
    layout->addWidget(next);
    layout->addWidget(ok);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, [this] { ++okPressed; });
    // The check a form makes: letters are refused with the focus on the box, a negative number is
    // replaced by 0 without it.
    checkEveryLeave(*number, [this] {
      ++checks;
      bool read = false;
      const double value = number->text().toDouble(&read);
      if (!read) {
        number->setFocus();
        userMessages().showWarning(QStringLiteral("Not a number"));
        return false;
      }
      if (value < 0) {
        userMessages().showWarning(QStringLiteral("Below 0"));
        number->setText(QStringLiteral("0"));
        return false;
      }
      return true;
    });
    number->setText(QStringLiteral("1"));
    messages.setModal(true);
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
  }

  // Types text over the box's own and presses key in it, as the user does.
  void typeAndPress(const QString& text, Qt::Key key) {
    number->setFocus();
    QApplication::processEvents();
    number->selectAll();
    number->insert(text);
    press(key);
  }
  void press(Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
    QApplication::processEvents();
  }

  QApplication& application = guiTestApplication();
  RecordingUserMessages messages;
  ScopedUserMessages scope{messages};
  QDialog dialog;
  QLineEdit* number = new QLineEdit(&dialog);
  QLineEdit* next = new QLineEdit(&dialog);
  QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  int checks = 0;
  int okPressed = 0;
};

TEST_F(LeaveChecksTest, EachLeaveIsAnsweredOnceAlsoWithTheSameText) {
  const struct {
    const char* name;
    const char* typed;
    Qt::Key key;
    QStringList said;
    QWidget* focus;
  } rows[] = {
      {"letters, Tab", "abc", Qt::Key_Tab, {"Not a number"}, number},
      {"a negative number, Tab", "-1", Qt::Key_Tab, {"Below 0"}, next},
      {"a number, Tab", "5", Qt::Key_Tab, {}, next},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    messages.clear();
    checks = 0;
    typeAndPress(QString::fromLatin1(row.typed), row.key);
    EXPECT_EQ(messages.texts(), row.said);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), row.focus);
  }
  // Letters left in the box are answered again when it is left again unchanged.
  typeAndPress(QStringLiteral("abc"), Qt::Key_Tab);
  messages.clear();
  press(Qt::Key_Tab);
  EXPECT_EQ(messages.texts(), QStringList{"Not a number"});
  EXPECT_EQ(QApplication::focusWidget(), number);
  // A click elsewhere in the window leaves it as Tab does.
  messages.clear();
  next->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(messages.texts(), QStringList{"Not a number"});
  // Another window becoming active leaves it when something was typed since its last answer, once.
  QWidget other;
  const auto activate = [](QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::processEvents();
  };
  for (const bool typed : {false, true, false}) {
    SCOPED_TRACE(typed ? "typed" : "not typed");
    activate(dialog);
    number->setFocus();
    if (typed) number->insert(QStringLiteral("x"));
    messages.clear();
    activate(other);
    EXPECT_EQ(messages.count(RecordingUserMessages::Kind::Warning), typed ? 1 : 0);
  }
}

TEST_F(LeaveChecksTest, EnterRefusedOrReplacedDoesNotPressTheDefaultButton) {
  const struct {
    const char* name;
    const char* typed;
    QStringList said;
    QString left;
    int pressed;
  } rows[] = {
      {"letters", "abc", {"Not a number"}, QStringLiteral("abc"), 0},
      {"a negative number", "-1", {"Below 0"}, QStringLiteral("0"), 0},
      {"a number", "5", {}, QStringLiteral("5"), 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    messages.clear();
    okPressed = 0;
    typeAndPress(QString::fromLatin1(row.typed), Qt::Key_Return);
    EXPECT_EQ(messages.texts(), row.said);
    EXPECT_EQ(number->text(), row.left);
    EXPECT_EQ(okPressed, row.pressed);
    EXPECT_EQ(QApplication::focusWidget(), number);
  }
}

// The focus a message of an answer takes finishes no edit of the form, and a leave inside an answer is
// not answered.
TEST_F(LeaveChecksTest, NothingOfTheFormIsLeftWhileAnAnswerIsOnShow) {
  int finished = 0;
  QObject::connect(next, &QLineEdit::editingFinished, [&] { ++finished; });
  next->setFocus();
  next->insert(QStringLiteral("typed"));
  answerLeave([] { userMessages().showMessage(QStringLiteral("Refused")); });
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(QApplication::focusWidget(), next);

  int nested = 0;
  EXPECT_FALSE(answerLeave([&] {
    EXPECT_TRUE(answerLeave([&] {
      ++nested;
      return false;
    }));
    return false;
  }));
  EXPECT_EQ(nested, 0);
  EXPECT_FALSE(answerLeave([] { return false; }));  // once answered, the next leave is answered again
}

}  // namespace
}  // namespace velta::ui
