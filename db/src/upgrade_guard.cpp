// The guard of an upgrade on the embedded engine: the engine's backup freeze with a difference file of
// the upgrade's own, forced writes off while frozen, and a frozen upgrade thrown away with the engine's
// tool while this process holds the file.
#include "upgrade_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <thread>

#include "database_path.h"
#include "file_in_use.h"
#include "sql_literal.h"
#include "upgrade_mark.h"

namespace velta::db {
namespace {

namespace fs = std::filesystem;

// The engine's backup states (mon$database.mon$backup_state; 2 is a merge under way).
constexpr long long NORMAL = 0;
constexpr long long FROZEN = 1;

// How long an attachment waits for a file that another process holds for a moment [s].
constexpr int IN_USE_WAIT_SECONDS = 5;

long long backupState(SingleUserAttachment& alone) {
  return alone.count("select mon$backup_state from mon$database");
}

// The difference file the database names ('' when none).
std::string namedDifferenceFile(SingleUserAttachment& alone) {
  std::string named = alone.text(
      "select coalesce((select first 1 rdb$file_name from rdb$files where bin_and(rdb$file_flags, 32) <> 0), "
      "'') "
      "from rdb$database");
  while (!named.empty() && named.back() == ' ') named.pop_back();
  return named;
}

bool namedByAnUpgrade(const std::string& differenceFile) {
  const std::string suffix = UPGRADE_DIFFERENCE_SUFFIX;
  return differenceFile.size() > suffix.size() &&
         differenceFile.compare(differenceFile.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void removeOwnDifferenceFile(const std::string& databaseFile) {
  std::error_code ignored;
  fs::remove(differenceFileOf(databaseFile), ignored);
}

// The upgrade's difference file dropped and the one its administrator had named (kept in the mark) given
// back. Each name changes in a transaction of its own: the engine keeps the difference file's name in
// the database's header too, and a transaction that drops one name and adds another leaves none there. A
// program killed in between leaves no name and the administrator's kept, which the next upgrade gives
// back.
void giveDifferenceFileBack(SingleUserAttachment& alone) {
  if (namedByAnUpgrade(namedDifferenceFile(alone))) alone.run({"ALTER DATABASE DROP DIFFERENCE FILE"});
  const std::string kept = alone.text(KEPT_DIFFERENCE_FILE);
  if (kept.empty()) return;
  alone.run({"ALTER DATABASE ADD DIFFERENCE FILE " + sqlLiteral(kept), keepDifferenceFileStatement("")});
}

// The file open with the lock that the engine takes on a database it has open: while this process holds
// it, no engine of another process opens the file.
class FileLock {
 public:
  explicit FileLock(const std::string& file) : descriptor_(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {
    if (descriptor_ < 0) throw DbError("the database file could not be opened: " + file);
    held_ = ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
  }
  ~FileLock() { ::close(descriptor_); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return held_; }

 private:
  int descriptor_;
  bool held_ = false;
};

// Whether the upgrade's difference file named is the one of this database file, reached by another path
// (a link, another name of the file): the name is the database's own with the suffix.
bool belongsTo(const std::string& differenceFile, const std::string& databaseFile) {
  if (!namedByAnUpgrade(differenceFile)) return false;
  std::error_code unknown;
  const std::string database =
      differenceFile.substr(0, differenceFile.size() - std::string(UPGRADE_DIFFERENCE_SUFFIX).size());
  return fs::equivalent(database, databaseFile, unknown);
}

// What the system still holds of a file or folder, forced to the disk; what names it in the failure.
void syncToDisk(const std::string& path, const std::string& what) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool synced = descriptor >= 0 && ::fsync(descriptor) == 0;
  if (descriptor >= 0) ::close(descriptor);
  if (!synced) throw DbError(what + " could not be forced to the disk: " + path);
}

// The frozen changes thrown away with no attachment: the engine's tool marks the database file as no
// longer frozen (it refuses a database whose merge has begun), and the upgrade's difference file of this
// database goes; a file of another place that the database names (named) is left alone (a copy's
// original may still need it). False when an engine of another process has the file open.
bool discardFrozenChanges(const std::string& databaseFile, const std::string& named = {}) {
  const FileLock lock(databaseFile);
  if (!lock.held()) return false;
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(QStringLiteral("nbackup"), {QStringLiteral("-F"), QString::fromStdString(databaseFile)});
  if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    throw DbError("the upgrade's changes could not be thrown away (nbackup -F " + databaseFile +
                  "): " + tool.readAll().trimmed().toStdString() + " " + tool.errorString().toStdString());
  removeOwnDifferenceFile(databaseFile);
  std::error_code ignored;
  if (belongsTo(named, databaseFile)) fs::remove(named, ignored);
  syncToDisk(databaseFile, "the database");
  return true;
}

}  // namespace

bool UpgradeAttachment::attach(SingleUserAttachment::Mode mode, std::optional<bool> forcedWrites) {
  leave();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(IN_USE_WAIT_SECONDS);
  bool discarded = false;
  for (;;) {
    try {
      alone_.emplace(login_, mode, forcedWrites);
      return true;
    } catch (const SingleUserRefused& refused) {
      refusal_ = refused.reason();
      return false;
    } catch (const DbError& error) {
      const std::string text = error.driverText();
      // Frozen by an upgrade, and the file of its changes is not where the database names it (moved or
      // copied without it, or deleted): the changes are thrown away from here.
      if (file_ && !discarded && upgradeDifferenceFileMissing(text)) {
        discarded = true;
        if (discardFrozenChanges(*file_)) continue;
      }
      // Another process holds the file for a moment (an attachment that the upgrade's mark refuses).
      if (file_ && fileInUse(text) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(randomPause(50, 200));
        continue;
      }
      if (file_ && fileInUse(text)) {
        refusal_ = SingleUserRefused::Reason::OthersAttached;
        return false;
      }
      throw;
    }
  }
}

void UpgradeAttachment::leave() {
  if (!alone_) return;
  alone_->leave();
  alone_.reset();  // detached already: the database stays shut down
}

void UpgradeAttachment::end() {
  if (!alone_) return;
  // Gone whatever end() does: an attachment ends once.
  try {
    alone_->end();
  } catch (...) {
    alone_.reset();
    throw;
  }
  alone_.reset();
}

SingleUserAttachment& UpgradeAttachment::operator*() {
  if (!alone_) throw DbError("another program took the database over during the upgrade");
  return *alone_;
}

std::optional<std::string> guardedFile(const std::string& databaseName) {
  if (namesServerDatabase(databaseName)) return std::nullopt;
  std::error_code failed;
  const fs::path file = fs::weakly_canonical(fs::absolute(databaseName), failed);
  return failed ? fs::absolute(databaseName).string() : file.string();
}

std::string differenceFileOf(const std::string& databaseFile) {
  return databaseFile + UPGRADE_DIFFERENCE_SUFFIX;
}

bool undoLeftGuard(UpgradeAttachment& alone, const std::string& databaseFile) {
  const std::string named = namedDifferenceFile(*alone);
  if (!namedByAnUpgrade(named)) {
    // Killed between taking its administrator's name away and naming its own.
    if (named.empty()) giveDifferenceFileBack(*alone);
    return true;
  }
  const long long state = backupState(*alone);
  alone.leave();
  if (state == FROZEN && !discardFrozenChanges(databaseFile, named)) return false;
  // Merged, but killed before the engine removed the difference file: a file left there would keep the
  // next freeze from beginning. Its pages may have been merged with forced writes off (an earlier build).
  if (state == NORMAL) {
    removeOwnDifferenceFile(databaseFile);
    syncToDisk(databaseFile, "the database");
  }
  // The killed upgrade had forced writes off; what they were before it is not known, and on is how the
  // database is delivered.
  if (!alone.attach(SingleUserAttachment::Mode::TakeOver, true)) return false;
  // A merge that a killed program began is finished, every page write forced.
  if (state != NORMAL && state != FROZEN) alone->run({"ALTER DATABASE END BACKUP"});
  alone->run(markShutDownStatements());
  giveDifferenceFileBack(*alone);
  return true;
}

bool thawLeftOnline(UpgradeAttachment& alone, const std::string& databaseFile) {
  const std::string named = namedDifferenceFile(*alone);
  if (backupState(*alone) != FROZEN || !namedByAnUpgrade(named)) return true;
  alone.leave();
  return discardFrozenChanges(databaseFile, named) && alone.attach(SingleUserAttachment::Mode::Online);
}

void refuseAnotherFreeze(SingleUserAttachment& attached, const std::string& databaseFile) {
  if (backupState(attached) != NORMAL && !namedByAnUpgrade(namedDifferenceFile(attached)))
    throw GuardRefused(
        "its administrator's backup has frozen the database (nbackup -L): end that backup "
        "first (nbackup -N " +
        databaseFile + ")");
}

std::optional<Guard> freeze(UpgradeAttachment& alone, const std::string& databaseFile) {
  refuseAnotherFreeze(*alone, databaseFile);
  Guard guard;
  guard.forcedWrites = alone->count("select mon$forced_writes from mon$database") != 0;
  const std::string administrators = namedDifferenceFile(*alone);
  // A file left at the upgrade's own name (a database moved here with the file of its frozen changes,
  // thrown away since) would keep the freeze from beginning.
  removeOwnDifferenceFile(databaseFile);
  try {
    // Kept in the mark before it goes, in the transaction that takes it away (see giveDifferenceFileBack).
    if (!administrators.empty())
      alone->run({"ALTER DATABASE DROP DIFFERENCE FILE", keepDifferenceFileStatement(administrators)});
    alone->run({"ALTER DATABASE ADD DIFFERENCE FILE " + sqlLiteral(differenceFileOf(databaseFile))});
  } catch (const DbError& failed) {
    giveDifferenceFileBack(*alone);
    throw GuardRefused("the file that holds the upgrade's changes could not be named: " +
                       failed.driverText());
  }
  // The name is there first, so that a program killed from here on is known to have turned them off.
  alone.leave();
  if (!alone.attach(SingleUserAttachment::Mode::TakeOver, false)) return std::nullopt;
  try {
    alone->run({"ALTER DATABASE BEGIN BACKUP"});
  } catch (const DbError& failed) {
    alone.leave();
    removeOwnDifferenceFile(databaseFile);
    if (alone.attach(SingleUserAttachment::Mode::TakeOver, guard.forcedWrites))
      giveDifferenceFileBack(*alone);
    throw GuardRefused("the file " + differenceFileOf(databaseFile) +
                       " that holds the upgrade's changes could not be made: " + failed.driverText());
  }
  return guard;
}

bool unfreeze(UpgradeAttachment& alone, const std::string& databaseFile, const Guard& guard) {
  // The merge writes each page the upgrade changed into the database, which may grow by as much.
  std::error_code unknownSize, unknownRoom;
  const auto changes = fs::file_size(differenceFileOf(databaseFile), unknownSize);
  const auto room = fs::space(fs::path(databaseFile).parent_path(), unknownRoom).available;
  if (!unknownSize && !unknownRoom && room < changes)
    throw GuardRefused("the disk that holds the database has " + std::to_string(room / 1024) +
                       " KB free, and writing the upgrade's changes into the database may take " +
                       std::to_string(changes / 1024) + " KB");
  alone.leave();
  // Written with forced writes off: on the disk, with its name in the folder, before the merge begins,
  // so that a merge cut short by a power cut can go on from it.
  try {
    syncToDisk(differenceFileOf(databaseFile), "the upgrade's changes");
    syncToDisk(fs::path(databaseFile).parent_path().string(), "the upgrade's changes");
  } catch (const DbError& failed) {
    throw GuardRefused(failed.what());
  }
  if (!alone.attach(SingleUserAttachment::Mode::TakeOver, true)) return false;
  alone->run({"ALTER DATABASE END BACKUP"});
  giveDifferenceFileBack(*alone);
  if (!guard.forcedWrites) {
    alone.leave();
    if (!alone.attach(SingleUserAttachment::Mode::TakeOver, false)) return false;
  }
  return true;
}

bool discard(UpgradeAttachment& alone, const std::string& databaseFile, const Guard& guard) {
  alone.leave();
  if (!discardFrozenChanges(databaseFile)) return false;
  if (!alone.attach(SingleUserAttachment::Mode::TakeOver, guard.forcedWrites)) return false;
  giveDifferenceFileBack(*alone);
  return true;
}

}  // namespace velta::db
