// The wait windows that show while a test's open runs.
#include "wait_windows.h"

#include <QApplication>
#include <algorithm>

#include "gui_test_application.h"

namespace velta::db::testing {

WaitWindows::WaitWindows(std::function<void(QProgressDialog&)> shown) : shown_(std::move(shown)) {
  ui::guiTestApplication();
  QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
  // At every pass of the events, so that a window is seen at the first pass it shows in.
  timer_.start(0);
}

bool WaitWindows::sawTextStarting(const QString& start) const {
  for (qsizetype i = 1; i < seen_.size(); i += 2)
    if (seen_[i].startsWith(start)) return true;
  return false;
}

void WaitWindows::look() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QProgressDialog*>(window);
    if (dialog == nullptr || !dialog->isVisible()) continue;
    if (std::find(known_.begin(), known_.end(), dialog) != known_.end()) continue;
    known_.emplace_back(dialog);
    seen_ << dialog->windowTitle() << dialog->labelText();
    if (shown_) shown_(*dialog);
  }
}

}  // namespace velta::db::testing
