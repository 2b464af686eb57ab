// The version row, a run's population grid and the grid-import transaction.
#include "velta_db/database_info.h"

#include <algorithm>

#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"

namespace velta::db {

// Only the first VERSION_INFO row is read; the out-parameters stay untouched when there is no
// connection or no row.
bool GetVersionInfo(std::string& Version, std::string& Description, std::string& Status) {
  if (!IsConnected()) return false;
  auto& query = SharedQuery();
  query.setSql("select VERSION, DESCRIPTION, STATUS\nfrom VERSION_INFO");
  query.open();
  const bool found = !query.eof();
  if (found) {
    Version = query.asString("VERSION");
    Description = query.asString("DESCRIPTION");
    Status = query.asString("STATUS");
  }
  query.close();
  return found;
}

// Name is cleared first, so it is empty on every false return; true only when the join yields
// exactly one row.
bool GetRunPopulationGridName(int AmtID, std::string& Name) {
  Name.clear();
  if (!IsConnected()) return false;
  auto& query = SharedQuery();
  query.setSql(
      "SELECT name FROM atmos_amt, pop_grids WHERE atmos_amt.pop_grid_id=pop_grids.pop_grid_id AND  "
      "atmos_amt.amt_id=:amt_id");
  query.setParam("amt_id", AmtID);
  query.open();
  const bool one = query.recordCount() == 1;
  if (one) Name = query.asString("name");
  query.close();
  return one;
}

// Opens the transaction that EndGridImport later commits or rolls back; BeginTransaction throws if
// one is already open.
bool BeginGridImport() {
  if (!IsConnected()) return false;
  // Millions of cells: Cancel, or a request to end the program, must not wait while they are undone.
  BeginTransaction(UndoLog::Off);
  return true;
}

bool EndGridImport(TStringArray& Codes) {
  if (!IsConnected()) return false;
  // FRT and MPR may be present or absent; the first of each is erased from the caller's array, so
  // Codes is changed in place.
  for (const char* optional : {"FRT", "MPR"}) {
    const auto found = std::find(Codes.begin(), Codes.end(), optional);
    if (found != Codes.end()) Codes.erase(found);
  }
  static const TStringArray REQUIRED = {"CLR", "CMT", "GRN", "GVG", "MLK", "POP", "RVG", "SLR", "SMT"};
  // What remains must equal the required list exactly, in this order, with no extra or repeated
  // codes; the same nine codes in another order roll the import back.
  if (Codes == REQUIRED) {
    CommitTransaction();
    return true;
  }
  RollbackTransaction();
  return false;
}

}  // namespace velta::db
