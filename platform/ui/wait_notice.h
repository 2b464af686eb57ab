// A window that tells the user what a wait is for, where the work cannot show a fraction done: the
// database's upgrade, or another program that has the database to itself. The program has one thread, so
// the waiting code calls poll() between its steps, or waitFor() instead of sleeping: they show the window
// once it is due, repaint it and answer pending events (Cancel, a request to end the program).
// Without a widget application (console tools, tests of the database layer) there is no window and the
// waits only sleep.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <chrono>

class QProgressDialog;

namespace velta::ui {

class WaitNotice {
 public:
  enum class Cancel { Offered, NotOffered };

  // The window shows itself once showAfter has passed since construction (0: at the first poll).
  WaitNotice(const QString& title, const QString& text, Cancel cancel, std::chrono::milliseconds showAfter);
  ~WaitNotice();
  WaitNotice(const WaitNotice&) = delete;
  WaitNotice& operator=(const WaitNotice&) = delete;

  // Shows the window once due and answers pending events while it shows (before, nothing else may run in
  // the middle of the work); false once the user has cancelled.
  bool poll();
  // Waits for the time given, answering events meanwhile; false (at once) once the user has cancelled.
  bool waitFor(std::chrono::milliseconds time);

  // The window, when there is one (for tests).
  QProgressDialog* dialog() const { return dialog_; }

 private:
  QProgressDialog* dialog_ = nullptr;
  std::chrono::milliseconds showAfter_;
  QElapsedTimer since_;
};

}  // namespace velta::ui
