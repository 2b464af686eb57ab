// Failed commits: reported, and their transactions rolled back by the program's own isc_commit_transaction.
#include "failed_commits.h"

#include <dlfcn.h>
#include <ibase.h>

#include "velta_db/velta_query.h"

namespace velta::db {

std::string statementErrorText(const QSqlError& error) {
  QString text = error.databaseText();
  if (!error.driverText().isEmpty()) {
    if (!text.isEmpty()) text += "\n";
    text += error.driverText();
  }
  return text.toStdString();
}

void executeStatement(QSqlQuery& statement) {
  // The run begins with no error of its own; any error left after a run that succeeded is its commit's.
  if (!statement.exec() || statement.lastError().isValid())
    throw DbError(statementErrorText(statement.lastError()));
}

void commitOrRaise(QSqlDatabase& database) {
  if (!database.commit()) throw DbError(statementErrorText(database.lastError()));
}

}  // namespace velta::db

// The client library's commit is the next definition after the program's own (a library preloaded to
// watch the program's calls stays in between).
extern "C" ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* status, isc_tr_handle* transaction) {
  using Commit = ISC_STATUS (*)(ISC_STATUS*, isc_tr_handle*);
  static const auto clientLibraryCommit =
      reinterpret_cast<Commit>(dlsym(RTLD_NEXT, "isc_commit_transaction"));
  if (clientLibraryCommit == nullptr) {
    if (status != nullptr) {
      status[0] = isc_arg_gds;
      status[1] = isc_unavailable;
      status[2] = isc_arg_end;
    }
    return isc_unavailable;
  }
  const ISC_STATUS failed = clientLibraryCommit(status, transaction);
  if (failed != 0 && transaction != nullptr && *transaction != 0) {
    ISC_STATUS_ARRAY ignored{};
    isc_rollback_transaction(ignored, transaction);
  }
  return failed;
}
