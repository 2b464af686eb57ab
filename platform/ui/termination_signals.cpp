#include "termination_signals.h"

#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <stdexcept>

namespace velta::ui {
namespace {

sigset_t terminationSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

// A request caught while the signals were unblocked for a moment; raised again once they are blocked.
std::atomic<int> caughtWhileUnblocked{0};

void noteRequest(int signalNumber) {
  caughtWhileUnblocked = signalNumber;
}

// The signals unblocked in this thread for its lifetime, a request meanwhile only noted. The database
// engine may have put handlers of its own in place: they are set aside for the moment too.
class UnblockedMoment {
 public:
  UnblockedMoment() {
    struct sigaction note {};
    note.sa_handler = noteRequest;
    sigemptyset(&note.sa_mask);
    ::sigaction(SIGTERM, &note, &termBefore_);
    ::sigaction(SIGINT, &note, &intBefore_);
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  }
  ~UnblockedMoment() {
    const sigset_t set = terminationSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    ::sigaction(SIGTERM, &termBefore_, nullptr);
    ::sigaction(SIGINT, &intBefore_, nullptr);
    // Pending again while blocked, the request reaches the descriptor and the event loop.
    if (const int caught = caughtWhileUnblocked.exchange(0); caught != 0) ::kill(::getpid(), caught);
  }
  UnblockedMoment(const UnblockedMoment&) = delete;
  UnblockedMoment& operator=(const UnblockedMoment&) = delete;

 private:
  struct sigaction termBefore_ {};
  struct sigaction intBefore_ {};
};

}  // namespace

void TerminationSignals::blockInEveryThread() {
  const sigset_t set = terminationSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TerminationSignals::TerminationSignals(std::function<void(int)> onRequest)
    : onRequest_(std::move(onRequest)) {
  blockInEveryThread();
  const sigset_t set = terminationSet();
  descriptor_ = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (descriptor_ < 0)
    throw std::runtime_error("The program cannot answer requests to end: no signal descriptor.");
  notifier_ = new QSocketNotifier(descriptor_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { readRequest(); });
}

TerminationSignals::~TerminationSignals() {
  delete notifier_;
  ::close(descriptor_);
}

void TerminationSignals::withSignalsUnblocked(const std::function<void()>& start) {
  UnblockedMoment moment;
  start();
}

void TerminationSignals::readRequest() {
  signalfd_siginfo request{};
  if (::read(descriptor_, &request, sizeof request) != static_cast<ssize_t>(sizeof request)) return;
  onRequest_(static_cast<int>(request.ssi_signo));
}

}  // namespace velta::ui
