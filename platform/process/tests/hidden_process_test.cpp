// The hidden process runner with a small child program: large output, exit codes, Stop, working folder,
// standard input, arguments passed verbatim, programs that cannot start.
#include "hidden_process.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

namespace velta::process {
namespace {

const QString CHILD = QStringLiteral(PROCESS_TEST_CHILD);

class HiddenProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "hidden-process-test";
    static char* argv[] = {name, nullptr};
    static auto* application = new QCoreApplication(argc, argv);
    (void)application;
    ASSERT_TRUE(folder.isValid());
  }

  HiddenRunRequest request(QStringList arguments) const {
    HiddenRunRequest r;
    r.program = CHILD;
    r.arguments = std::move(arguments);
    r.workingFolder = folder.path();
    return r;
  }

  QTemporaryDir folder;
};

TEST_F(HiddenProcess, CapturesMoreThanOneMebibyteOfMergedOutputWhole) {
  const int bytes = 3 * 1024 * 1024 / 2;  // beyond the pipe's and any fixed buffer's size
  TextMemo memo;
  const auto result = runHiddenProgram(request({"talk", QString::number(bytes)}), memo);
  EXPECT_EQ(result.outcome, HiddenRunOutcome::Finished);
  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ(memo.text.size(), bytes + QStringLiteral("message on standard error\n").size());
  EXPECT_TRUE(memo.text.contains("message on standard error"));
  EXPECT_TRUE(memo.text.startsWith(QString(63, 'x') + '\n'));
}

TEST_F(HiddenProcess, GivesTheRealExitStatusAndTheCrashFlag) {
  struct Row {
    const char* name;
    QStringList arguments;
    HiddenRunOutcome outcome;
    int exitCode;
    bool crashed;
  } const rows[] = {
      {"success", {"exit", "0"}, HiddenRunOutcome::Finished, 0, false},
      {"solver status", {"exit", "103"}, HiddenRunOutcome::Finished, 103, false},
      {"crash", {"crash"}, HiddenRunOutcome::Crashed, -1, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TextMemo memo;
    const auto result = runHiddenProgram(request(row.arguments), memo);
    EXPECT_EQ(result.outcome, row.outcome);
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.crashed, row.crashed);
    EXPECT_EQ(result.succeeded(), row.exitCode == 0 && !row.crashed);
    EXPECT_TRUE(result.endedByItself());
  }
}

// A Stop that comes while the program runs ends it after the wait it came in, and what the program said
// before follows the memo's text.
TEST_F(HiddenProcess, StopDuringTheRunEndsALongProgramAfterTheWaitItCameIn) {
  TextMemo memo;
  // Looked at whenever the runner processes events, as a click on the progress window's Stop is; the
  // Stop comes once the program has said that it sleeps.
  int looks = 0, stoppedAtLook = 0;
  QTimer stop;
  QObject::connect(&stop, &QTimer::timeout, [&] {
    ++looks;
    if (stoppedAtLook == 0 && QFile::exists(folder.filePath("sleeping"))) {
      memo.text = "Stop Signal";
      stoppedAtLook = looks;
    }
  });
  stop.start(0);
  const auto result = runHiddenProgram(request({"sleep", "60"}), memo);
  ASSERT_GT(stoppedAtLook, 0);
  EXPECT_EQ(result.outcome, HiddenRunOutcome::Stopped);
  EXPECT_EQ(result.waits, stoppedAtLook);
  EXPECT_FALSE(result.endedByItself());
  EXPECT_EQ(memo.text, "Stop Signalsleeping\n");
}

TEST_F(HiddenProcess, AProgramStartsWithNoSignalBlockedThoughTheCallerBlocksTheRequestsToEnd) {
  sigset_t requests, before;
  sigemptyset(&requests);
  sigaddset(&requests, SIGTERM);
  sigaddset(&requests, SIGINT);
  pthread_sigmask(SIG_BLOCK, &requests, &before);
  TextMemo memo;
  const auto result = runHiddenProgram(request({"blocked"}), memo);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  EXPECT_EQ(result.outcome, HiddenRunOutcome::Finished);
  EXPECT_EQ(memo.text, "done");
}

TEST_F(HiddenProcess, AStopRequestOnEntryEndsTheProgramAfterOneWait) {
  TextMemo memo;
  memo.text = "Stop Signal";
  const auto result = runHiddenProgram(request({"sleep", "60"}), memo);
  EXPECT_EQ(result.outcome, HiddenRunOutcome::Stopped);
  EXPECT_EQ(result.waits, 1);
}

TEST_F(HiddenProcess, GivesUpAfterTheLongestAllowedRun) {
  TextMemo memo;
  auto r = request({"sleep", "60"});
  r.waitMilliseconds = 50;
  r.giveUpAfterWaits = 3;
  const auto result = runHiddenProgram(r, memo);
  EXPECT_EQ(result.outcome, HiddenRunOutcome::GaveUp);
  EXPECT_EQ(result.waits, 3);
}

TEST_F(HiddenProcess, ChildWorksInItsFolderWithEmptyInputAndOwnCurrentFolderStays) {
  const QString before = QDir::currentPath();
  TextMemo cwd;
  runHiddenProgram(request({"cwd"}), cwd);
  EXPECT_EQ(QDir(cwd.text).canonicalPath(), QDir(folder.path()).canonicalPath());
  EXPECT_EQ(QDir::currentPath(), before);

  TextMemo input;
  const auto result = runHiddenProgram(request({"stdin"}), input);
  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ(input.text, "EOF after 0 characters");
}

TEST_F(HiddenProcess, ArgumentsAndAPathWithBlanksReachTheProgramUnparsed) {
  const QString spaced = folder.filePath("program folder");
  ASSERT_TRUE(QDir().mkpath(spaced));
  const QString copy = spaced + "/child program";
  ASSERT_TRUE(QFile::copy(CHILD, copy));
  ASSERT_TRUE(QFile::setPermissions(copy, QFile::permissions(CHILD)));
  TextMemo memo;
  auto r = request({"args", "two words", "$(echo x);|>", ""});
  r.program = copy;
  EXPECT_TRUE(runHiddenProgram(r, memo).succeeded());
  EXPECT_EQ(memo.text, "[two words]\n[$(echo x);|>]\n[]\n");
}

TEST_F(HiddenProcess, MissingProgramOrFolderStartsNothingAndLeavesTheMemo) {
  TextMemo memo;
  auto missingProgram = request({});
  missingProgram.program = folder.filePath("no-such-program");
  auto relativeProgram = request({});
  relativeProgram.program = "process_test_child";
  auto missingFolder = request({"exit", "0"});
  missingFolder.workingFolder = folder.filePath("no-such-folder");
  EXPECT_EQ(runHiddenProgram(missingProgram, memo).outcome, HiddenRunOutcome::NotStarted);
  EXPECT_EQ(runHiddenProgram(relativeProgram, memo).outcome, HiddenRunOutcome::NotStarted);
  const auto result = runHiddenProgram(missingFolder, memo);
  EXPECT_EQ(result.outcome, HiddenRunOutcome::FolderMissing);
  EXPECT_FALSE(result.errorText.isEmpty());
  EXPECT_TRUE(memo.text.isEmpty());
}

}  // namespace
}  // namespace velta::process
