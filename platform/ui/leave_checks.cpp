// Leave checks answered once per leave.
#include "leave_checks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <utility>

namespace velta::ui {
namespace {

bool answering = false;

// While a leave is answered, the focus that the answer's message box takes from the form's window reaches
// none of its widgets: a box left that way finishes no edit and a cell editor commits nothing again.
class FocusTakenByTheAnswer : public QObject {
 public:
  FocusTakenByTheAnswer() { qApp->installEventFilter(this); }
  ~FocusTakenByTheAnswer() override { qApp->removeEventFilter(this); }
  FocusTakenByTheAnswer(const FocusTakenByTheAnswer&) = delete;
  FocusTakenByTheAnswer& operator=(const FocusTakenByTheAnswer&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::FocusOut && watched->isWidgetType() &&
           static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
  }
};

bool inside(const QWidget& Area, const QWidget* widget) {
  return widget != nullptr && (widget == &Area || Area.isAncestorOf(widget));
}

// Calls Check whenever the focus moves from Area to another control of Area's window. The focus going
// to another window (a message box, a popup list, another program) comes back: it leaves Area only when
// LeftWithTheWindow says so.
void onLeaving(QWidget& Area, std::function<bool()> LeftWithTheWindow, std::function<void()> Check) {
  QObject::connect(qApp, &QApplication::focusChanged, &Area,
                   [&Area, LeftWithTheWindow = std::move(LeftWithTheWindow), Check = std::move(Check)](
                       QWidget* old, QWidget* now) {
                     if (!inside(Area, old) || inside(Area, now)) return;
                     const bool sameWindow = now != nullptr && now->window() == Area.window();
                     if (sameWindow || (LeftWithTheWindow && LeftWithTheWindow())) Check();
                   });
}

class EnterAnswers : public QObject {
 public:
  EnterAnswers(QObject* box, std::function<bool()> check) : QObject(box), check_(std::move(check)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter) &&
           !answerLeave(check_);  // refused or replaced: the key ends here
  }

 private:
  std::function<bool()> check_;
};

}  // namespace

bool answerLeave(const std::function<bool()>& Check) {
  if (answering) return true;
  const QScopedValueRollback open(answering, true);
  const FocusTakenByTheAnswer focusTaken;
  return Check();
}

void checkEveryLeave(QLineEdit& Box, std::function<bool()> Check) {
  // Answered, the box counts as left with what it holds: leaving its window then answers nothing more
  // until something is typed into it again.
  const std::function<bool()> answer = [&Box, Check = std::move(Check)] {
    const bool stands = Check();
    Box.setModified(false);
    return stands;
  };
  Box.installEventFilter(new EnterAnswers(&Box, answer));
  onLeaving(
      Box, [&Box] { return Box.isModified(); }, [answer] { answerLeave(answer); });
}

void checkAreaLeave(QWidget& Area, std::function<void()> Check) {
  onLeaving(Area, nullptr, [Check = std::move(Check)] { answerLeave(Check); });
}

}  // namespace velta::ui
