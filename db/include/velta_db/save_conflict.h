// Several users saving to one database at once: how long a statement waits for another user's row, which
// failures another user's transaction causes, and the failure of a Save that met one twice.
#pragma once

#include <string>

#include "velta_db/velta_query.h"

namespace velta::db {

// How long a statement waits for a row that another user's open transaction has changed [s]; then it
// fails with a lock time-out. Every transaction of the program has it (and reads committed rows).
inline constexpr int LOCK_TIMEOUT_SECONDS = 3;

// True for the failures that another user's transaction causes: an update conflict (deadlock) or a lock
// time-out. Worth one more try in a new transaction.
bool isConcurrencyConflict(const std::string& message);

// True for a run's row that refers to a project which is not there. The engine reports it also for a
// project that another user's transaction was deleting while the statement waited for it, whether that
// transaction then committed, rolled back or was still open at the lock time-out, so it is worth one more
// try in a new transaction, and the project is looked up before the user is told it was deleted.
bool refersToMissingProject(const std::string& message);

// What the user reads when the project of a Save was deleted by another user.
inline constexpr const char* PROJECT_DELETED_TEXT =
    "The project was deleted by another user; the run was not saved.";

// A Save that met another user's transaction twice: nothing of it was stored. The message is the one
// the user sees, followed by the database's cause.
class SaveConflict : public DbError {
 public:
  // What was not saved, in the message.
  enum class Subject { Run, Change };
  SaveConflict(const std::string& cause, Subject subject);
  const std::string& cause() const { return cause_; }

 private:
  std::string cause_;
};

}  // namespace velta::db
