// The three patterns of a facade routine, written once: the connection test with the facade's
// not-connected result, the shared query object handed to the query routine, and the one explicit
// transaction that commits on success and rolls back on failure or exception.
#pragma once

#include <optional>
#include <utility>

#include "velta_db/catalogue_queries.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/save_conflict.h"

namespace velta::db {

// Reading facade, and writing facade whose statements each commit by themselves: not connected, the
// not-connected result; otherwise the query routine's result.
template <typename Result, typename Routine>
Result readingFacade(Result notConnected, Routine&& routine) {
  if (!IsConnected()) return notConnected;
  return std::forward<Routine>(routine)(SharedQuery());
}

// Rolls the open transaction back after a failure; the first failure is the one the caller needs to see.
inline void rollBackAfterFailure() {
  try {
    RollbackTransaction();
  } catch (...) {
    // the failure that led here is the one that passes on
  }
}

// Writing facade with the transaction: succeeded(result) decides between commit and roll-back; an
// exception rolls back, empties the slot and passes on. When another user's transaction held a row the
// routine needed (an update conflict or a lock time-out), everything is rolled back and the routine runs
// once more in a new transaction; meeting it again raises SaveConflict, with nothing stored. A run whose
// project was missing (another user's transaction may have been deleting it) is also tried once more;
// missing again, the database's failure passes on.
template <typename Result, typename Routine, typename Succeeded>
Result transactionFacade(Result notConnected, Succeeded&& succeeded, Routine&& routine) {
  if (!IsConnected()) return notConnected;
  for (int attempt = 1;; ++attempt) {
    BeginTransaction();
    try {
      Result result = routine(SharedQuery());
      if (succeeded(result)) {
        CommitTransaction();
      } else {
        RollbackTransaction();
      }
      return result;
    } catch (const DbError& error) {
      rollBackAfterFailure();
      // The driver's own text tells a conflict; the readable one goes to the user.
      const bool conflict = isConcurrencyConflict(error.driverText());
      if (!conflict && !refersToMissingProject(error.driverText())) throw;
      if (attempt == 2) {
        if (!conflict) throw;
        throw SaveConflict(error.driverText(), SaveConflict::Subject::Change);
      }
    } catch (...) {
      rollBackAfterFailure();
      throw;
    }
  }
}

// Whether the project of a Save that failed on its link to the project is still stored: nothing when
// the database cannot tell.
inline std::optional<bool> projectStillStored(int projectId) {
  try {
    return ProjectIsStoredInternal(SharedQuery(), projectId);
  } catch (const DbError&) {
    return std::nullopt;
  }
}

// A Save of a run into the project: as above, and a run that met another user's transaction twice says
// so in its message. A failure on the run's link to its project says the project was deleted only when it
// is gone: the engine reports the same failure while another user's deletion of the project is still
// open after the lock time-out, and the project is still there when that deletion is rolled back, so the
// user is told to try again.
template <typename Routine>
bool runSaveFacade(int projectId, Routine&& routine) {
  try {
    return transactionFacade(
        false, [](bool ok) { return ok; }, std::forward<Routine>(routine));
  } catch (const SaveConflict& conflict) {
    throw SaveConflict(conflict.cause(), SaveConflict::Subject::Run);
  } catch (const DbError& error) {
    if (!refersToMissingProject(error.driverText())) throw;
    const auto stored = projectStillStored(projectId);
    if (!stored) throw;
    if (*stored) throw SaveConflict(error.driverText(), SaveConflict::Subject::Run);
    throw DbError(error.driverText(), PROJECT_DELETED_TEXT);
  }
}

// The common case: a Boolean query routine, False when not connected.
template <typename Routine>
bool transactionFacade(Routine&& routine) {
  return transactionFacade(
      false, [](bool ok) { return ok; }, std::forward<Routine>(routine));
}

}  // namespace velta::db
