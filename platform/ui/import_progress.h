// A long import shown as it goes: what is done of the total and the time left, with Cancel. The program
// has one thread, so the import itself calls advance() between its steps; advance() repaints the windows
// and answers pending events (Cancel, a timer, a request to end the program) a few times a second.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <vector>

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

// An amount of one unit of work ("cells").
struct Work {
  QString unit;
  std::int64_t amount = 0;
};
using WorkList = std::vector<Work>;

// The pace of an import over its stages: what each unit of work has done in how long, and from it the
// time that the rest of the import needs, stages still to come included. Times are seconds since the
// import began.
class ImportPace {
 public:
  // A stage of total amounts of unit begins at time at; later is the work of the stages still to come
  // after it, by unit. The stage before it ends with what it had done.
  void stage(const QString& unit, std::int64_t total, WorkList later, double at);
  // The current stage has done done of its total.
  void advance(std::int64_t done) { done_ = done; }
  // The seconds the rest of the import needs at time at, each unit of work at its own pace so far;
  // nothing while a unit with work left has not done enough to judge its pace by (see secondsLeft).
  std::optional<double> secondsLeft(double at) const;

 private:
  struct Pace {
    std::int64_t done = 0;
    double seconds = 0;  // [s]
  };
  std::map<QString, Pace> finished_;  // of the stages that have ended, by unit
  QString unit_;
  std::int64_t total_ = 0;
  WorkList later_;
  std::int64_t done_ = 0;
  double stageStart_ = 0;  // [s]
};

class ImportProgress {
 public:
  // The dialog is modal over parent (or over every window without one); it shows itself when a stage
  // lasts more than half a second.
  ImportProgress(QWidget* parent, const QString& title);
  ~ImportProgress();
  ImportProgress(const ImportProgress&) = delete;
  ImportProgress& operator=(const ImportProgress&) = delete;

  // An import of several files: the label names the file ("file 3 of 9") and the bar covers the whole
  // import. Called as each file begins.
  void file(int number, int count);
  // A new stage of the import: its text ("Storing POP.COL"), its total and the unit it counts ("cells").
  // later is the work of the stages still to come (the files after this one); with it the time left is
  // that of the whole import.
  void stage(const QString& text, std::int64_t total, const QString& unit, WorkList later = {});
  // done of the stage's total. Raises ImportCancelled once the user has cancelled (also when the
  // dialog was closed). Cheap enough to call after every small step.
  void advance(std::int64_t done);

  QProgressDialog& dialog() { return *dialog_; }

  // The time between two looks at pending events (tests look at every call).
  static void setEventInterval(std::chrono::milliseconds interval);

 private:
  // Shows done of the stage's total, which the pace has been told already.
  void show(std::int64_t done);

  QProgressDialog* dialog_;
  QString stage_;
  QString unit_;
  std::int64_t total_ = 0;
  int fileNumber_ = 0;
  int fileCount_ = 0;   // 0: one file, the bar follows the stage
  int shownSteps_ = 0;  // of the whole import's bar: it never goes back
  ImportPace pace_;
  QElapsedTimer importTime_;
  QElapsedTimer sinceEvents_;
};

}  // namespace velta::ui
