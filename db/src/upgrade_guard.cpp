// The guard of an upgrade on the embedded engine: the engine's backup freeze with a difference file of
// the upgrade's own, forced writes off while frozen, and a frozen upgrade thrown away with the engine's
// tool.
#include "upgrade_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <QProcess>
#include <filesystem>

#include "database_path.h"

namespace velta::db {
namespace {

// The engine's backup states (mon$database.mon$backup_state; 2 is a merge under way).
constexpr long long NORMAL = 0;
constexpr long long FROZEN = 1;

// A text as an SQL literal: the statements that name files take no parameters.
std::string literal(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

bool differenceFileNamed(SingleUserAttachment& alone, const std::string& databaseFile) {
  return alone.count("select count(*) from rdb$files where rdb$file_name = " +
                     literal(differenceFileOf(databaseFile))) != 0;
}

long long backupState(SingleUserAttachment& alone) {
  return alone.count("select mon$backup_state from mon$database");
}

// The file's pages that the system still holds, forced to the disk.
void forceToDisk(const std::string& databaseFile) {
  const int file = ::open(databaseFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) throw DbError("the upgraded database could not be forced to the disk: " + databaseFile);
  const int failed = ::fsync(file);
  ::close(file);
  if (failed != 0) throw DbError("the upgraded database could not be forced to the disk: " + databaseFile);
}

// The frozen changes thrown away: the tool marks the database file as no longer frozen, and the
// difference file then goes. Killed between the two, the next upgrade finds a database that is not
// frozen and only gives forced writes back and drops the name.
void discardFrozenChanges(const std::string& databaseFile) {
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(QStringLiteral("nbackup"), {QStringLiteral("-F"), QString::fromStdString(databaseFile)});
  if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    throw DbError("the interrupted upgrade could not be undone (nbackup -F " + databaseFile +
                  "): " + tool.readAll().trimmed().toStdString() + tool.errorString().toStdString());
  std::error_code ignored;
  std::filesystem::remove(differenceFileOf(databaseFile), ignored);
}

}  // namespace

bool UpgradeAttachment::attach(SingleUserAttachment::Mode mode, std::optional<bool> forcedWrites) {
  leave();
  try {
    alone_.emplace(login_, mode, forcedWrites);
    return true;
  } catch (const SingleUserRefused&) {
    return false;
  }
}

void UpgradeAttachment::leave() {
  if (!alone_) return;
  alone_->leave();
  alone_.reset();  // detached already: the database stays shut down
}

std::optional<std::string> guardedFile(const std::string& databaseName) {
  if (namesServerDatabase(databaseName)) return std::nullopt;
  return databaseName;
}

std::string differenceFileOf(const std::string& databaseFile) {
  return std::filesystem::absolute(databaseFile).string() + ".upgrade-step";
}

bool undoLeftGuard(UpgradeAttachment& alone, const std::string& databaseFile) {
  if (!differenceFileNamed(*alone, databaseFile)) return true;
  const long long state = backupState(*alone);
  // A merge that a killed program began is finished: the engine left the frozen state for it.
  if (state != NORMAL && state != FROZEN) alone->run({"ALTER DATABASE END BACKUP"});
  alone.leave();
  if (state == FROZEN) {
    discardFrozenChanges(databaseFile);
  } else {
    // Merged, but killed before the engine removed the difference file: a file left there would keep the
    // next freeze from beginning.
    std::error_code ignored;
    std::filesystem::remove(differenceFileOf(databaseFile), ignored);
  }
  forceToDisk(databaseFile);
  // The killed upgrade had forced writes off; what they were before it is not known, and on is how the
  // database is delivered.
  if (!alone.attach(SingleUserAttachment::Mode::TakeOver, true)) return false;
  alone->run({"ALTER DATABASE DROP DIFFERENCE FILE"});
  return true;
}

Freeze freeze(UpgradeAttachment& alone, const std::string& databaseFile, bool& forcedWrites) {
  forcedWrites = alone->count("select mon$forced_writes from mon$database") != 0;
  try {
    alone->run({"ALTER DATABASE ADD DIFFERENCE FILE " + literal(differenceFileOf(databaseFile))});
  } catch (const DbError&) {
    return Freeze::Unguarded;  // its administrator named a difference file, or the name is too long
  }
  // The name is there first, so that a program killed from here on is known to have turned them off.
  alone.leave();
  if (!alone.attach(SingleUserAttachment::Mode::TakeOver, false)) return Freeze::Lost;
  try {
    alone->run({"ALTER DATABASE BEGIN BACKUP"});
  } catch (const DbError&) {
    alone.leave();
    if (!alone.attach(SingleUserAttachment::Mode::TakeOver, forcedWrites)) return Freeze::Lost;
    alone->run({"ALTER DATABASE DROP DIFFERENCE FILE"});
    return Freeze::Unguarded;
  }
  return Freeze::Frozen;
}

bool unfreeze(UpgradeAttachment& alone, const std::string& databaseFile, bool forcedWrites) {
  alone->run({"ALTER DATABASE END BACKUP"});
  alone.leave();
  forceToDisk(databaseFile);
  if (!alone.attach(SingleUserAttachment::Mode::TakeOver, forcedWrites)) return false;
  alone->run({"ALTER DATABASE DROP DIFFERENCE FILE"});
  return true;
}

}  // namespace velta::db
