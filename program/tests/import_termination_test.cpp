// A grid import asked to end while it stores cells, as a session logging out or a kill asks it: the
// program rolls the import back and ends, and its database is sound and holds nothing of the import.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <fstream>

#include "database_fixture.h"
#include "database_validation.h"
#include "hang_guard.h"
#include "temp_database.h"

namespace {

// A grid file of sectors x distances, every cell holding a value.
QString writeGrid(const QTemporaryDir& folder, const char* code, int sectors, int distances) {
  const QString path = folder.filePath(QString::fromLatin1(code) + ".COL");
  std::ofstream out(path.toStdString());
  out << "Grid\n#\n" << distances << "\n";
  for (int d = 1; d <= distances; ++d) out << 10 * d << (d % 10 == 0 ? "\n" : " ");
  out << "\n" << sectors << "\n";
  for (int s = 1; s <= sectors; ++s) {
    out << "1 " << distances << "\n";
    for (int d = 1; d <= distances; ++d) out << (s + d) % 97 << (d % 10 == 0 ? "\n" : " ");
    out << "\n";
  }
  return path;
}

class ImportEndingWhenAsked : public ::testing::TestWithParam<int> {};

TEST_P(ImportEndingWhenAsked, TheImportIsRolledBackAndTheProgramEnds) {
  velta::testing::TempDatabase database;
  const QString file = QString::fromStdString(database.path().string());
  const auto count = [&](const std::string& select) {
    return velta::db::testing::countOf(database.path(), select);
  };
  const long long cellsBefore = count("select count(*) from pop_grid_populations");
  const long long setsBefore = count("select count(*) from pop_grid_distance_sets");
  // Nine grids of 300 000 cells take the import many seconds: the request comes once it stores cells.
  QTemporaryDir folder;
  QStringList arguments{file, writeGrid(folder, "POP", 300, 1000)};
  for (const char* code : {"CMT", "MLK", "CLR", "SMT", "SLR", "GVG", "RVG", "GRN"})
    arguments << writeGrid(folder, code, 300, 1000);

  QProcess program;
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(QStringLiteral(IMPORT_TERMINATION_CHILD), arguments);
  ASSERT_TRUE(program.waitForStarted(velta::testing::HANG_GUARD_MS));
  QByteArray printed;
  while (!printed.contains("storing")) {
    ASSERT_TRUE(program.waitForReadyRead(velta::testing::HANG_GUARD_MS))
        << "the import never stored cells while it let events through";
    printed += program.readAllStandardOutput();
  }
  ASSERT_EQ(program.state(), QProcess::Running) << "the import ended before it was asked to";

  ::kill(static_cast<pid_t>(program.processId()), GetParam());
  const bool ended = program.waitForFinished(velta::testing::HANG_GUARD_MS);
  if (!ended) program.kill(), program.waitForFinished(5000);
  ASSERT_TRUE(ended) << "the program did not end";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_FALSE(program.readAllStandardOutput().contains("imported"));

  const auto [code, output] = validate(file);
  EXPECT_EQ(code, 0) << output.toStdString();
  EXPECT_TRUE(output.isEmpty()) << output.toStdString();
  EXPECT_EQ(count("select count(*) from pop_grid_populations"), cellsBefore);
  EXPECT_EQ(count("select count(*) from pop_grid_distance_sets"), setsBefore);
  EXPECT_EQ(count("select count(*) from pop_grids where site_id = 3 and user_supplied <> 2"), 0);
}

INSTANTIATE_TEST_SUITE_P(SessionAndUser, ImportEndingWhenAsked, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
