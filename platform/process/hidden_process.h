// Running a console program hidden, one at a time, on the GUI thread: started by its explicit path with an
// argument vector (no shell, nothing parsed), in a working folder given by the caller (the main program's
// own current folder never changes), standard input from the null device, standard output and standard
// error merged and captured whole. The runner waits in steps of at most one second and processes the
// application's pending events between steps, so the window stays responsive and a Stop reaches it.
//
// Order of use: a RunMemo (TextMemo for a plain one), a HiddenRunRequest, runHiddenProgram, then the
// HiddenRunResult and the output appended to the memo.
#pragma once

#include <QString>
#include <QStringList>

namespace velta::process {

// The channel between the caller's window and a run: asked for a stop request after every wait, and given
// the captured console output once the program has ended.
class RunMemo {
 public:
  virtual ~RunMemo() = default;
  virtual bool stopRequested() const = 0;
  virtual void appendOutput(const QString& output) = 0;
};

// A memo whose text is the stop request: any text present during the run stops it (a progress window's
// Stop writes "Stop Signal"); the output is appended to the text after the run.
class TextMemo : public RunMemo {
 public:
  bool stopRequested() const override { return !text.isEmpty(); }
  void appendOutput(const QString& output) override { text += output; }
  QString text;
};

// A progress window's memo: its Stop sets a flag and the console output of the runs goes to a buffer of
// its own, so a warning printed by one run never stops the next run through the same window. A caller that
// writes a stop text (the plain memo's channel) still asks for a stop.
class ProgressMemo : public RunMemo {
 public:
  bool stopRequested() const override { return stop || !text.isEmpty(); }
  void appendOutput(const QString& more) override { output += more; }
  void requestStop() { stop = true; }
  bool stop = false;
  QString text;    // a stop text written by a caller; empty unless one was written
  QString output;  // console output of the runs so far; the caller reads it and may clear it
};

struct HiddenRunRequest {
  QString program;        // the program file's full path
  QStringList arguments;  // passed as they stand
  QString workingFolder;  // the child's current folder; must exist
  int waitMilliseconds = 1000;
  long long giveUpAfterWaits = 604800;  // seven days of one-second waits, then the program is ended
};

enum class HiddenRunOutcome {
  Finished,       // ended by itself; exitCode is its status
  Crashed,        // ended by a signal (crashed or killed from outside)
  Stopped,        // a stop request ended it
  GaveUp,         // still running after giveUpAfterWaits waits; ended
  NotStarted,     // missing or not executable program; the memo is unchanged
  FolderMissing,  // the working folder does not exist; nothing started
};

struct HiddenRunResult {
  HiddenRunOutcome outcome = HiddenRunOutcome::NotStarted;
  int exitCode = -1;  // the program's exit status when Finished, else -1
  bool crashed = false;
  QString errorText;  // why the program did not start, or how it ended abnormally
  long long waits = 0;

  bool endedByItself() const {
    return outcome == HiddenRunOutcome::Finished || outcome == HiddenRunOutcome::Crashed;
  }
  bool succeeded() const { return outcome == HiddenRunOutcome::Finished && exitCode == 0; }
};

// Runs the program to its end, a stop request or the give-up, appends everything it wrote (any amount, no
// fixed buffer) to the memo, and gives how it ended. Throws nothing of its own.
HiddenRunResult runHiddenProgram(const HiddenRunRequest& request, RunMemo& memo);

}  // namespace velta::process
