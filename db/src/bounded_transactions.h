// Every transaction of the program reads what other users have committed (read committed, record
// version) and waits at most LOCK_TIMEOUT_SECONDS for a row that another user's transaction holds.
#pragma once

#include "velta_db/save_conflict.h"  // LOCK_TIMEOUT_SECONDS

namespace velta::db {

// Called when a database is opened, so that the parameters below are linked into every program that
// opens one (the call itself does nothing).
void useBoundedTransactions();

// A transaction started while an object of this class lives keeps no undo log of its own: rolling it back
// marks it dead at once, and the engine clears its rows away later, instead of undoing them one by one
// (minutes for an import of millions of rows, which Cancel or a request to end the program must not wait
// for). A statement that fails is still undone whole.
class WithoutUndoLog {
 public:
  WithoutUndoLog();
  ~WithoutUndoLog();
  WithoutUndoLog(const WithoutUndoLog&) = delete;
  WithoutUndoLog& operator=(const WithoutUndoLog&) = delete;
};

}  // namespace velta::db
