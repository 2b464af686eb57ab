// The upgrade's mark: its statements and how its refusal reads.
#include "upgrade_mark.h"

#include "sql_literal.h"

namespace velta::db {
namespace {

// What a program that the mark refuses shows its user.
const char* const MARK_TEXT =
    "This database is being upgraded to schema 2.1.1 by VELTA, or its upgrade was interrupted. It can be "
    "used again once a VELTA that upgrades databases to schema 2.1.1 has opened it (which finishes the "
    "upgrade).";

// The trigger's description while the upgrade has the database shut down.
const char* const SHUT_DOWN_TEXT =
    "VELTA's upgrade to schema 2.1.1 has the database shut down to single-user mode.";

// What the selects and the trigger ask of the database, as an attachment sees it.
#define MARK_SAYS_SHUT_DOWN                                                                              \
  "exists (select 1 from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY' and rdb$description " \
  "is not null)"
#define UPGRADES_DIFFERENCE_FILE_NAMED                                                             \
  "exists (select 1 from rdb$files where bin_and(rdb$file_flags, 32) <> 0 and rdb$file_name like " \
  "'%.upgrade-step')"
#define FROZEN "exists (select 1 from mon$database where mon$backup_state <> 0)"

// The trigger, refusing an attachment in the upgrade's own states: its single-user shutdown (mode 2)
// while the trigger's description says the upgrade made it, or, while the database comes online, until
// the deadline ('' for none); or frozen (a backup state other than 0, a merge too) with a difference file
// of the upgrade's named.
std::string trigger(const std::string& deadline) {
  const std::string comingOnline =
      deadline.empty() ? "" : " or current_timestamp < cast(" + sqlLiteral(deadline) + " as timestamp)";
  return "CREATE OR ALTER TRIGGER UPGRADE_UNDER_WAY ON CONNECT AS BEGIN\n"
         "  IF (exists (select 1 from mon$database where mon$shutdown_mode = 2) and (" MARK_SAYS_SHUT_DOWN +
         comingOnline +
         ") or " FROZEN " and " UPGRADES_DIFFERENCE_FILE_NAMED
         ") THEN\n"
         "    EXCEPTION UPGRADE_UNDER_WAY;\n"
         "END";
}

}  // namespace

const char* const MARK_PRESENT =
    "select count(*) from rdb$database where exists (select 1 from rdb$triggers where rdb$trigger_name = "
    "'UPGRADE_UNDER_WAY')";

const char* const SHUT_DOWN_BY_AN_UPGRADE =
    "select count(*) from rdb$database where " MARK_SAYS_SHUT_DOWN " or " UPGRADES_DIFFERENCE_FILE_NAMED;

// This build's trigger reads its own description; an earlier build's did not.
const char* const EARLIER_BUILDS_MARK_PRESENT =
    "select count(*) from rdb$triggers where rdb$trigger_name = 'UPGRADE_UNDER_WAY' and rdb$trigger_source "
    "not containing 'rdb$description'";

const char* const FROZEN_BY_AN_UPGRADE =
    "select count(*) from rdb$database where " FROZEN " and " UPGRADES_DIFFERENCE_FILE_NAMED;

const char* const KEPT_DIFFERENCE_FILE =
    "select coalesce((select cast(rdb$description as varchar(1000)) from rdb$exceptions where "
    "rdb$exception_name = 'UPGRADE_UNDER_WAY'), '') from rdb$database";

std::vector<std::string> placeMarkStatements() {
  // "Create or alter" keeps both descriptions: the administrator's difference file the exception holds,
  // and whether the trigger says the upgrade shut the database down.
  return {std::string("CREATE OR ALTER EXCEPTION UPGRADE_UNDER_WAY ") + sqlLiteral(MARK_TEXT), trigger("")};
}

std::vector<std::string> markShutDownStatements() {
  auto statements = placeMarkStatements();
  statements.push_back(std::string("COMMENT ON TRIGGER UPGRADE_UNDER_WAY IS ") + sqlLiteral(SHUT_DOWN_TEXT));
  return statements;
}

const char* const COMING_ONLINE_DEADLINE =
    "select cast(dateadd(60 second to current_timestamp) as varchar(40)) from rdb$database";

std::vector<std::string> comingOnlineStatements(const std::string& deadline) {
  return {trigger(deadline), "COMMENT ON TRIGGER UPGRADE_UNDER_WAY IS NULL"};
}

std::vector<std::string> dropMarkStatements() {
  return {"DROP TRIGGER UPGRADE_UNDER_WAY", "DROP EXCEPTION UPGRADE_UNDER_WAY"};
}

std::string keepDifferenceFileStatement(const std::string& administratorsFile) {
  return "COMMENT ON EXCEPTION UPGRADE_UNDER_WAY IS " +
         (administratorsFile.empty() ? std::string("NULL") : sqlLiteral(administratorsFile));
}

bool refusedByMark(const std::string& engineText) {
  return engineText.find(UPGRADE_MARK) != std::string::npos;
}

bool upgradeDifferenceFileMissing(const std::string& engineText) {
  return engineText.find("I/O error during \"open\" operation") != std::string::npos &&
         engineText.find(std::string(UPGRADE_DIFFERENCE_SUFFIX) + "\"") != std::string::npos;
}

}  // namespace velta::db
