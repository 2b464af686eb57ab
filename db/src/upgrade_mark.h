// The mark that an upgrade of this version leaves in the database for its whole length, kept across a
// kill: an exception and a trigger on every new attachment, both named UPGRADE_UNDER_WAY. It is placed
// while the database is still online, before the upgrade shuts it down, and goes once the database is
// online again, so that whenever an upgrade has the database shut down the mark says so.
//
// A database shut down to single-user mode with nobody attached is taken over by the next open of this
// version only when it carries the mark: a shutdown of its administrator's is never lifted. And while the
// database is shut down or frozen (upgrade_guard.h), the trigger refuses every attachment that does not
// skip the database's triggers (which only its owner and SYSDBA may ask for, as the upgrade's own
// attachments do), with the mark's text: an earlier program, or any other client, that would get in
// after a kill through the one attachment single-user mode allows stores nothing that the next open would
// throw away with the frozen changes. While the database is online and not frozen the trigger lets every
// attachment in, so a mark left behind (a program killed before it shut the database down) stops nobody.
//
// The mark also keeps what the upgrade must give back: the difference file its administrator had named
// (for incremental backups), which the upgrade's guard replaces with its own for its length.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velta::db {

// The name of the mark's exception and trigger.
inline constexpr const char* UPGRADE_MARK = "UPGRADE_UNDER_WAY";

// 1 when the database carries the mark, 0 when not.
extern const char* const MARK_PRESENT;

// The end of the name of the upgrade's difference file (upgrade_guard.h), whatever its folder.
inline constexpr const char* UPGRADE_DIFFERENCE_SUFFIX = ".upgrade-step";

// 1 when an upgrade left the database: it carries the mark, or names the upgrade's difference file (an
// upgrade of an earlier build of this version, which placed no mark, froze it).
extern const char* const LEFT_BY_AN_UPGRADE;

// The statements that place the mark, in one transaction.
std::vector<std::string> placeMarkStatements();
// The statements that remove the mark, in one transaction.
std::vector<std::string> dropMarkStatements();

// The statement that keeps the administrator's difference file in the mark, and the select that gives it
// back ('' when the administrator had named none).
std::string keepDifferenceFileStatement(const std::string& administratorsFile);
extern const char* const KEPT_DIFFERENCE_FILE;

// True when the engine's text is the mark's refusal of an attachment.
bool refusedByMark(const std::string& engineText);

// True when the engine's text says that it could not open the upgrade's difference file: a database frozen
// by an upgrade that was moved or copied without it, or whose file was deleted.
bool upgradeDifferenceFileMissing(const std::string& engineText);

}  // namespace velta::db
