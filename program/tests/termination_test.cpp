// The installed program asked to end, as a session logging out or a kill asks it: it ends within two
// seconds with its start-up dialog open, and leaves its database closed and sound.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <string>

#include "temp_database.h"

namespace {

// True once the process has the database file open (the open-project dialog follows at once).
bool holdsFile(qint64 pid, const std::filesystem::path& file) {
  std::error_code error;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    if (std::filesystem::read_symlink(fd.path(), error) == file) return true;
  }
  return false;
}

std::pair<int, QString> validate(const QString& file) {
  QProcess gfix;
  gfix.setProcessChannelMode(QProcess::MergedChannels);
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
  gfix.setProcessEnvironment(environment);
  gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), file});
  if (!gfix.waitForFinished(120000)) return {-1, QStringLiteral("gfix did not finish")};
  return {gfix.exitCode(), QString::fromLocal8Bit(gfix.readAll()).trimmed()};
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
  ASSERT_TRUE(program.waitForStarted(10000));

  QElapsedTimer waited;
  waited.start();
  while (!holdsFile(program.processId(), path) && waited.elapsed() < 60000) QThread::msleep(50);
  ASSERT_TRUE(holdsFile(program.processId(), path)) << "the program never opened its database";
  QThread::msleep(1500);  // the open-project dialog is shown modally right after the database opens
  ASSERT_EQ(program.state(), QProcess::Running);

  ::kill(static_cast<pid_t>(program.processId()), GetParam());
  const bool ended = program.waitForFinished(2000);
  if (!ended) program.kill(), program.waitForFinished(5000);
  ASSERT_TRUE(ended) << "the program did not end within 2 s";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);

  const auto [code, output] = validate(file);
  EXPECT_EQ(code, 0) << output.toStdString();
  EXPECT_TRUE(output.isEmpty()) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SessionAndUser, EndingWhenAsked, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
