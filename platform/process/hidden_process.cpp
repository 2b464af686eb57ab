// The hidden process runner over QProcess.
#include "hidden_process.h"

#include <pthread.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <csignal>

namespace velta::process {
namespace {

constexpr int END_AFTER_TERMINATE_MS = 1000;  // grace after SIGTERM before the program is killed

// Terminates, then kills a program that does not end within the grace period.
void endProgram(QProcess& child) {
  child.terminate();
  if (child.waitForFinished(END_AFTER_TERMINATE_MS)) return;
  child.kill();
  child.waitForFinished(END_AFTER_TERMINATE_MS);
}

}  // namespace

HiddenRunResult runHiddenProgram(const HiddenRunRequest& request, RunMemo& memo) {
  HiddenRunResult result;
  if (!QFileInfo(request.workingFolder).isDir()) {
    result.outcome = HiddenRunOutcome::FolderMissing;
    result.errorText =
        QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(request.workingFolder));
    return result;
  }
  const QFileInfo program(request.program);
  if (!program.isAbsolute() || !program.isFile() || !program.isExecutable()) {
    result.outcome = HiddenRunOutcome::NotStarted;
    result.errorText = QStringLiteral("%1 is not an executable program file.")
                           .arg(QDir::toNativeSeparators(request.program));
    return result;
  }

  QProcess child;
  child.setProgram(program.absoluteFilePath());
  child.setArguments(request.arguments);
  child.setWorkingDirectory(request.workingFolder);
  child.setStandardInputFile(QProcess::nullDevice());
  child.setProcessChannelMode(QProcess::MergedChannels);
  // The program blocks signals in its own threads (requests to end are read in its event loop); a program
  // it starts begins with none blocked, so that it can be ended.
  child.setChildProcessModifier([] {
    sigset_t none;
    sigemptyset(&none);
    pthread_sigmask(SIG_SETMASK, &none, nullptr);
  });
  child.start(QIODevice::ReadOnly);
  if (!child.waitForStarted()) {
    result.outcome = HiddenRunOutcome::NotStarted;
    result.errorText = child.errorString();
    return result;
  }

  // QProcess drains the pipe into its own buffer while it waits, so a talkative program never blocks.
  QByteArray captured;
  bool finished = false, stopped = false;
  while (!finished) {
    ++result.waits;
    finished = child.state() == QProcess::NotRunning || child.waitForFinished(request.waitMilliseconds);
    QCoreApplication::processEvents();
    captured += child.readAll();
    if (finished) break;
    if (memo.stopRequested()) {
      stopped = true;
      break;
    }
    if (result.waits >= request.giveUpAfterWaits) break;
  }
  if (!finished) {
    endProgram(child);
    captured += child.readAll();
    result.outcome = stopped ? HiddenRunOutcome::Stopped : HiddenRunOutcome::GaveUp;
    result.errorText = stopped ? QStringLiteral("Stopped on request.")
                               : QStringLiteral("Ended after the longest allowed run.");
  } else if (child.exitStatus() == QProcess::CrashExit) {
    result.outcome = HiddenRunOutcome::Crashed;
    result.crashed = true;
    result.errorText = QStringLiteral("The program ended abnormally.");
  } else {
    result.outcome = HiddenRunOutcome::Finished;
    result.exitCode = child.exitCode();
  }
  memo.appendOutput(QString::fromUtf8(captured));
  return result;
}

}  // namespace velta::process
