// The guard of a structural upgrade step: the engine's backup freeze, with a difference file of the
// program's own, and throwing a frozen step away with the engine's tool.
#include "upgrade_guard.h"

#include <QProcess>
#include <filesystem>

#include "database_path.h"

namespace velta::db {
namespace {

// The engine's backup states (mon$database.mon$backup_state): 1 frozen, 2 merging.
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

}  // namespace

std::string differenceFileOf(const std::string& databaseFile) {
  return std::filesystem::absolute(databaseFile).string() + ".upgrade-step";
}

std::optional<std::string> guardedFile(const std::string& databaseName) {
  if (namesServerDatabase(databaseName)) return std::nullopt;
  return databaseName;
}

LeftGuard leftGuard(SingleUserAttachment& alone, const std::string& databaseFile) {
  if (alone.count("select count(*) from rdb$files where rdb$file_name = " +
                  literal(differenceFileOf(databaseFile))) == 0)
    return LeftGuard::None;
  return alone.count("select mon$backup_state from mon$database") == FROZEN ? LeftGuard::Frozen
                                                                            : LeftGuard::Unfrozen;
}

void discardFrozenStep(const std::string& databaseFile) {
  // The tool marks the database file as no longer frozen; the difference file then goes. Killed between
  // the two, the next upgrade finds a database that is not frozen and only drops the name.
  QProcess tool;
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(QStringLiteral("nbackup"), {QStringLiteral("-F"), QString::fromStdString(databaseFile)});
  if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
    throw DbError("the interrupted upgrade step could not be undone (nbackup -F " + databaseFile +
                  "): " + tool.readAll().trimmed().toStdString() + tool.errorString().toStdString());
  std::error_code ignored;
  std::filesystem::remove(differenceFileOf(databaseFile), ignored);
}

void dropDifferenceFile(SingleUserAttachment& alone) {
  // A merge that a killed program began is finished first: the engine drops no name while it merges.
  if (alone.count("select mon$backup_state from mon$database") != NORMAL)
    alone.run({"ALTER DATABASE END BACKUP"});
  alone.run({"ALTER DATABASE DROP DIFFERENCE FILE"});
}

bool freeze(SingleUserAttachment& alone, const std::string& databaseFile) {
  try {
    alone.run({"ALTER DATABASE ADD DIFFERENCE FILE " + literal(differenceFileOf(databaseFile))});
  } catch (const DbError&) {
    return false;  // another difference file is named (its administrator's), or the name is too long
  }
  try {
    alone.run({"ALTER DATABASE BEGIN BACKUP"});
  } catch (const DbError&) {
    alone.run({"ALTER DATABASE DROP DIFFERENCE FILE"});
    return false;
  }
  return true;
}

void unfreeze(SingleUserAttachment& alone) {
  alone.run({"ALTER DATABASE END BACKUP"});
  alone.run({"ALTER DATABASE DROP DIFFERENCE FILE"});
}

}  // namespace velta::db
