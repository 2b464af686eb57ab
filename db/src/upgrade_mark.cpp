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

}  // namespace

const char* const MARK_PRESENT =
    "select count(*) from rdb$database where exists (select 1 from rdb$triggers where rdb$trigger_name = "
    "'UPGRADE_UNDER_WAY')";

const char* const LEFT_BY_AN_UPGRADE =
    "select count(*) from rdb$database where exists (select 1 from rdb$triggers where rdb$trigger_name = "
    "'UPGRADE_UNDER_WAY') or exists (select 1 from rdb$files where bin_and(rdb$file_flags, 32) <> 0 and "
    "rdb$file_name like '%.upgrade-step')";

const char* const KEPT_DIFFERENCE_FILE =
    "select coalesce((select cast(rdb$description as varchar(1000)) from rdb$exceptions where "
    "rdb$exception_name = 'UPGRADE_UNDER_WAY'), '') from rdb$database";

std::vector<std::string> placeMarkStatements() {
  return {std::string("CREATE EXCEPTION UPGRADE_UNDER_WAY ") + sqlLiteral(MARK_TEXT),
          // Online and not frozen: nothing to guard, everyone comes in.
          "CREATE TRIGGER UPGRADE_UNDER_WAY ON CONNECT AS BEGIN\n"
          "  IF (EXISTS (SELECT 1 FROM mon$database WHERE mon$shutdown_mode <> 0 OR mon$backup_state <> 0))"
          " THEN\n"
          "    EXCEPTION UPGRADE_UNDER_WAY;\n"
          "END"};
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
