// What the facade routines use of the open connection: the one shared query object and the one
// program-wide transaction slot. Nothing outside the database layer includes this.
#pragma once

#include <QSqlDatabase>

#include "velta_db/database_connection.h"
#include "velta_db/velta_query.h"

namespace velta::db {

// The shared query object of the open connection; raises DbError when no database is open.
VeltaQuery& SharedQuery();

// A further query object on the same connection, for a routine that reads one result while it runs
// other statements (it shares the connection and its transaction).
VeltaQuery NewQuery();

// The one connection itself, for a statement prepared once and run many times (rows inserted in blocks).
// Raises DbError when no database is open.
QSqlDatabase Connection();

// The transaction slot: empty, or the one explicit transaction in progress. A second begin while one
// is open raises DbError (there is no nesting). Commit and roll back empty the slot; whether it holds
// one is told by TransactionInProgress (database_connection.h).
// UndoLog::Off: an import of many rows, whose roll-back must be immediate (bounded_transactions.h).
enum class UndoLog { Kept, Off };
void BeginTransaction(UndoLog undo = UndoLog::Kept);
void CommitTransaction();
void RollbackTransaction();

}  // namespace velta::db
