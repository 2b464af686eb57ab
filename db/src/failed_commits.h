// A commit that fails (an I/O error, a full disk, a lost connection, a commit trigger's exception) is
// reported, and ends its transaction: the engine keeps a transaction whose commit failed active, holding
// every row it changed, until it is rolled back, and Qt's Firebird driver forgets such a transaction (of
// the one explicit transaction, and of a statement that commits by itself alike), so that its rows would
// stay held against this program's next save and every other user's until the program ends. So this
// program defines the client library's isc_commit_transaction itself (the driver plug-in binds to the
// program's definition, as to its isc_start_transaction, bounded_transactions.h): a commit that fails
// rolls its transaction back at once and returns the commit's failure.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <string>

namespace velta::db {

// The engine's and the driver's text of a failure, as the statement or the connection reports it.
std::string statementErrorText(const QSqlError& error);

// Runs the statement; DbError when it fails, and when it ran outside the explicit transaction and its own
// commit failed (which the driver tells only through the statement's last error: it reports the run done).
void executeStatement(QSqlQuery& statement);

// Commits the connection's explicit transaction; DbError with the engine's text when the commit fails,
// the transaction rolled back by then.
void commitOrRaise(QSqlDatabase& database);

}  // namespace velta::db
