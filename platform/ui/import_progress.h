// A long import shown as it goes: what is done of the total and the time left, with Cancel. The program
// has one thread, so the import itself calls advance() between its steps; advance() repaints the windows
// and answers pending events (Cancel, a timer, a request to end the program) a few times a second.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>

class QProgressDialog;
class QWidget;

namespace velta::ui {

// Raised by ImportProgress::advance once the user has cancelled; the import then rolls back what it stored.
class ImportCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "The import was cancelled."; }
};

// The seconds a stage still needs, judged from what it has done so far; nothing until it has done enough
// (a twentieth, or one second's work) to judge by.
std::optional<double> secondsLeft(std::int64_t done, std::int64_t total, double secondsSoFar);

// "Storing POP.COL: 2500000 of 10000000 cells, about 1 min 5 s left"; without a time left the text ends
// after the unit.
QString progressText(const QString& stage, std::int64_t done, std::int64_t total, const QString& unit,
                     std::optional<double> secondsLeft);

class ImportProgress {
 public:
  // The dialog is modal over parent (or over every window without one); it shows itself when a stage
  // lasts more than half a second.
  ImportProgress(QWidget* parent, const QString& title);
  ~ImportProgress();
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;

  // A new stage of the import: its text ("Storing POP.COL"), its total and the unit it counts ("cells").
  void stage(const QString& text, std::int64_t total, const QString& unit);
  // done of the stage's total. Raises ImportCancelled once the user has cancelled (also when the
  // dialog was closed). Cheap enough to call after every small step.
  void advance(std::int64_t done);

  QProgressDialog& dialog() { return *dialog_; }

  // The time between two looks at pending events (tests look at every call).
  static void setEventInterval(std::chrono::milliseconds interval);

 private:
  void show(std::int64_t done);

  QProgressDialog* dialog_;
  QString stage_;
  QString unit_;
  std::int64_t total_ = 0;
  QElapsedTimer stageTime_;
  QElapsedTimer sinceEvents_;
};

}  // namespace velta::ui
