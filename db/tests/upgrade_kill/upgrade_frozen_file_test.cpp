// An upgrade killed while the database was frozen (the embedded default), whose file is then reached by
// another path, or moved or copied to another folder with its difference file left behind, moved along
// or deleted: the freeze is known from the database itself, and the next open of the file where it now is
// throws the frozen changes away and finishes the upgrade by itself. A difference file of another place
// is never removed from here (a copy's original may still need it), and the original of a copy opens and
// finishes too.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "database_fixture.h"
#include "hang_guard.h"
#include "kill_plan.h"
#include "temp_database.h"
#include "upgraded_checks.h"

namespace velta::db::testing {
namespace {

namespace fs = std::filesystem;

// The kill as the first step's commit returns: the database frozen, a step's changes in the difference
// file.
Kill frozenKill(const std::vector<Call>& calls) {
  for (const auto& call : calls)
    if (call.kind == "commit" && call.statements >= 10) return {call.number, -1};
  return {};
}

struct FrozenFileCase {
  const char* name;
  // Moves the killed file (killed under folder/"a", through the path given back) to where it is opened
  // next; returns that path.
  std::function<fs::path(const fs::path& folder, const fs::path& killed)> move;
  bool leavesTheOldDifferenceFile;
};

const fs::path DIFFERENCE_SUFFIX = ".upgrade-step";

fs::path differenceFileOf(const fs::path& file) {
  return file.string() + DIFFERENCE_SUFFIX.string();
}

fs::path movedTo(const fs::path& killed, const fs::path& folder) {
  fs::create_directories(folder);
  fs::rename(killed, folder / killed.filename());
  return folder / killed.filename();
}

const FrozenFileCase CASES[] = {
    {"reached through another path",
     [](const fs::path& folder, const fs::path&) { return folder / "a" / "earlier.fdb"; }, false},
    {"reached through another name of the file",
     [](const fs::path& folder, const fs::path& killed) {
       fs::create_directories(folder / "h");
       fs::create_hard_link(killed, folder / "h" / "other name.fdb");
       return folder / "h" / "other name.fdb";
     },
     false},
    {"moved, its difference file left behind",
     [](const fs::path& folder, const fs::path& killed) { return movedTo(killed, folder / "b"); }, true},
    {"moved with its difference file",
     [](const fs::path& folder, const fs::path& killed) {
       movedTo(differenceFileOf(killed), folder / "b");
       return movedTo(killed, folder / "b");
     },
     false},
    {"its difference file deleted",
     [](const fs::path&, const fs::path& killed) {
       fs::remove(differenceFileOf(killed));
       return killed;
     },
     false},
};

// The opening program of the file, started with lock files in the folder and killed as the kill says.
void killOpening(const fs::path& file, const Kill& kill, const fs::path& locks) {
  std::unique_ptr<QProcess> opener(startOpener(opening(file), withLocksIn(killing(kill), locks)));
  ASSERT_TRUE(opener->waitForFinished(velta::testing::HANG_GUARD_MS));
  ASSERT_EQ(opener->exitCode(), KILLED) << opener->readAll().toStdString();
}

// What the next opening program of the file printed.
QString openedAgain(const fs::path& file, const fs::path& locks) {
  std::unique_ptr<QProcess> opener(
      startOpener(opening(file), withLocksIn(QProcessEnvironment::systemEnvironment(), locks)));
  opener->waitForFinished(velta::testing::HANG_GUARD_MS);
  return QString::fromUtf8(opener->readAll()).trimmed();
}

TEST(UpgradeKilledWhileFrozen, TheFileOpensAndFinishesWhereverItIsReached) {
  const EarlierDatabase made(Earlier::TwoZero);
  QTemporaryDir traceFolder;
  const Kill kill = frozenKill(tracedUpgrade(made.path(), traceFolder.path().toStdString()));
  ASSERT_GT(kill.call, 0);

  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folderOfCase;
    const fs::path folder = fs::weakly_canonical(folderOfCase.path().toStdString());
    // Killed through a link to its folder.
    const fs::path original = folder / "a" / "earlier.fdb";
    fs::create_directories(original.parent_path());
    fs::create_directory_symlink(original.parent_path(), folder / "link");
    fs::copy_file(made.path(), original);
    killOpening(folder / "link" / original.filename(), kill, folder / "locks");
    ASSERT_TRUE(fs::exists(differenceFileOf(original)));

    const fs::path reached = c.move(folder, original);
    EXPECT_EQ(openedAgain(reached, folder / "locks"), QStringLiteral("opened 2.1.1 upgraded"));
    EXPECT_FALSE(fs::exists(differenceFileOf(reached)));
    EXPECT_EQ(fs::exists(differenceFileOf(original)), c.leavesTheOldDifferenceFile);
    expectFinishedAndWorking(reached, made.before, Earlier::TwoZero, false);
  }
}

// A copy taken after the kill names its original's difference file: the copy opens and finishes without
// removing it, and then the original opens and finishes too.
TEST(UpgradeKilledWhileFrozen, ACopyAndItsOriginalBothOpenAndFinish) {
  const EarlierDatabase made(Earlier::TwoZero);
  QTemporaryDir folderOfCase;
  const fs::path folder = fs::weakly_canonical(folderOfCase.path().toStdString());
  const Kill kill = frozenKill(tracedUpgrade(made.path(), folder / "trace"));
  ASSERT_GT(kill.call, 0);

  const fs::path original = folder / "a" / "earlier.fdb";
  fs::create_directories(original.parent_path());
  fs::copy_file(made.path(), original);
  killOpening(original, kill, folder / "locks");
  const fs::path copy = folder / "b" / "earlier.fdb";
  fs::create_directories(copy.parent_path());
  fs::copy_file(original, copy);

  for (const auto& file : {copy, original}) {
    SCOPED_TRACE(file.string());
    EXPECT_EQ(openedAgain(file, folder / "locks"), QStringLiteral("opened 2.1.1 upgraded"));
    // The original's file of frozen changes stays until the original itself is opened.
    EXPECT_EQ(fs::exists(differenceFileOf(original)), file == copy);
    expectFinishedAndWorking(file, made.before, Earlier::TwoZero, false);
  }
}

}  // namespace
}  // namespace velta::db::testing
