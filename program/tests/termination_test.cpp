// The installed program asked to end, as a session logging out or a kill asks it: it ends with its start-up
// dialog open, and leaves its database closed and sound.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "database_validation.h"
#include "hang_guard.h"
#include "temp_database.h"
#include "termination_request.h"

namespace {

// True once the process has the database file open (the open-project dialog follows at once).
bool holdsFile(qint64 pid, const std::filesystem::path& file) {
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    if (std::filesystem::read_symlink(fd.path(), error) == file) return true;
  }
  return false;
}

// The processor time the process has used so far [clock ticks].
long long cpuTicks(qint64 pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));  // after the program's name
  std::string field;
  long long utime = 0, stime = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::stoll(field);
    if (index == 15) {
      stime = std::stoll(field);
      break;
    }
  }
  return utime + stime;
}

// Waits until the process has the file open and then stays idle for half a second: it waits in the
// open-project dialog's event loop.
bool waitsInItsDialog(qint64 pid, const std::filesystem::path& file) {
  QElapsedTimer waited;
  waited.start();
  while (!holdsFile(pid, file)) {
    if (waited.elapsed() > velta::testing::HANG_GUARD_MS) return false;
    QThread::msleep(50);
  }
  for (long long before = -1; waited.elapsed() < velta::testing::HANG_GUARD_MS;) {
    const long long now = cpuTicks(pid);
    if (now == before) return true;
    before = now;
    QThread::msleep(500);
  }
  return false;
}

class EndingWhenAsked : public ::testing::TestWithParam<int> {};

TEST_P(EndingWhenAsked, WithTheOpenProjectDialogShownTheProgramEndsAndItsDatabaseIsSound) {
  velta::testing::TempDatabase database;
  const auto path = std::filesystem::canonical(database.path());
  const QString file = QString::fromStdString(path.string());
  QProcess program;
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QString::fromStdString((velta::testing::stagedInstallation() / "bin" / "VELTAProj").string()),
                {file});
  ASSERT_TRUE(program.waitForStarted(velta::testing::HANG_GUARD_MS));

  ASSERT_TRUE(waitsInItsDialog(program.processId(), path)) << "the program never came to wait in its dialog";
  ASSERT_EQ(program.state(), QProcess::Running);

  ::kill(static_cast<pid_t>(program.processId()), GetParam());
  QElapsedTimer ending;
  ending.start();
  const bool ended = program.waitForFinished(velta::testing::HANG_GUARD_MS);
  if (!ended) program.kill(), program.waitForFinished(5000);
  ASSERT_TRUE(ended) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  // Closed (0), or, where a loaded machine made closing outlast the program's allowance, ended by it (1):
  // the closing itself is proven by the grid import's test, which allows it any time.
  EXPECT_TRUE(program.exitCode() == 0 ||
              (program.exitCode() == 1 && ending.elapsed() >= velta::CLOSING_ALLOWANCE.count()))
      << "exit code " << program.exitCode() << " after " << ending.elapsed() << " ms";

  const auto [code, output] = validate(file);
  EXPECT_EQ(code, 0) << output.toStdString();
  EXPECT_TRUE(output.isEmpty()) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SessionAndUser, EndingWhenAsked, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
