// The wait window: a busy bar, the text of what is awaited, and Cancel where the wait may be given up.
#include "wait_notice.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>
#include <limits>
#include <thread>

namespace velta::ui {
namespace {

// How often a wait looks at pending events [ms]: often enough that Cancel and a request to end the
// program are answered at once.
constexpr std::chrono::milliseconds EVENT_INTERVAL{50};

}  // namespace

WaitNotice::WaitNotice(const QString& title, const QString& text, Cancel cancel,
                       std::chrono::milliseconds showAfter)
    : showAfter_(showAfter) {
  since_.start();
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  dialog_ = new QProgressDialog;
  dialog_->setWindowTitle(title);
  dialog_->setLabelText(text);
  dialog_->setRange(0, 0);  // a busy bar: nothing says how much is left
  dialog_->setWindowModality(Qt::ApplicationModal);
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  // Shown by poll() once due: the dialog's own timer would only fire while events are answered.
  dialog_->setMinimumDuration(std::numeric_limits<int>::max());
  if (cancel == Cancel::NotOffered) dialog_->setCancelButton(nullptr);
  dialog_->reset();
}

WaitNotice::~WaitNotice() {
  delete dialog_;
}

bool WaitNotice::poll() {
  if (dialog_ == nullptr) {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
    return true;
  }
  if (!dialog_->isVisible()) {
    if (dialog_->wasCanceled()) return false;
    // Not due yet: no events either, so that no other window's action runs in the middle of the work.
    if (since_.elapsed() < showAfter_.count()) return true;
    dialog_->show();
  }
  // The window is modal: only it, timers and requests to end the program are answered.
  QCoreApplication::processEvents();
  return !dialog_->wasCanceled();
}

bool WaitNotice::waitFor(std::chrono::milliseconds time) {
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    if (!poll()) return false;
    const auto left = time - std::chrono::milliseconds(waited.elapsed());
    if (left <= std::chrono::milliseconds::zero()) return true;
    std::this_thread::sleep_for(std::min(left, EVENT_INTERVAL));
  }
}

}  // namespace velta::ui
