// The session's or a user's request to end the program (SIGTERM, SIGINT) turned into a call in the
// program's own event loop, whichever loop runs: the main window's, a modal dialog's or a message box's.
//
// The two signals are blocked in every thread of the program and read from a descriptor instead. A
// handler would interrupt the database engine's own threads in their waits, after which closing the
// database never finishes; and the engine installs handlers of its own that would shut it down under
// the program.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace velta::ui {

class TerminationSignals : public QObject {
 public:
  // Blocks SIGTERM and SIGINT in the calling thread and so in every thread it starts later. Call it first
  // in main, before anything starts a thread.
  static void blockInEveryThread();

  // Answers SIGTERM and SIGINT from now on by calling onRequest(signal number) in the event loop (an
  // application object must exist). One object at a time.
  explicit TerminationSignals(std::function<void(int)> onRequest);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // Runs start with the two signals unblocked in the calling thread, for a call that starts another
  // program from this thread: the program started must not inherit the block. A request that arrives
  // meanwhile waits for the event loop as any other.
  static void withSignalsUnblocked(const std::function<void()>& start);

 private:
  void readRequest();

  std::function<void(int)> onRequest_;
  int descriptor_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velta::ui
