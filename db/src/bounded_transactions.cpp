// The transaction parameters of the whole program.
//
// Qt's Firebird driver starts every transaction (the explicit one of a writing facade, and the one it
// wraps around each statement run outside it) without parameters, and the engine's defaults are snapshot
// isolation and waiting for ever: on a shared server one user's open transaction then freezes another
// user's Save for as long as it stays open. The driver has no setting for them, so this program defines
// the client library's isc_start_transaction itself (the driver plug-in binds to the program's
// definition): a transaction asked for without parameters of its own gets the bounded ones below, and
// the client library's isc_start_multiple starts it. Asked for with parameters, they are kept.
#include "bounded_transactions.h"

#include <ibase.h>

#include <cstdarg>
#include <vector>

namespace velta::db {
namespace {

// Read-write, read committed with record versions (a reader never waits for a writer), waiting for a
// locked row at most the lock time-out.
const char BOUNDED_TPB[] = {isc_tpb_version3,
                            isc_tpb_write,
                            isc_tpb_read_committed,
                            isc_tpb_rec_version,
                            isc_tpb_wait,
                            isc_tpb_lock_timeout,
                            1,
                            static_cast<char>(LOCK_TIMEOUT_SECONDS)};
static_assert(LOCK_TIMEOUT_SECONDS > 0 && LOCK_TIMEOUT_SECONDS < 128);

// The same, without the transaction's undo log.
const char BOUNDED_TPB_WITHOUT_UNDO_LOG[] = {isc_tpb_version3,
                                             isc_tpb_write,
                                             isc_tpb_read_committed,
                                             isc_tpb_rec_version,
                                             isc_tpb_wait,
                                             isc_tpb_lock_timeout,
                                             1,
                                             static_cast<char>(LOCK_TIMEOUT_SECONDS),
                                             isc_tpb_no_auto_undo};

bool undoLogOff = false;

// One database of a transaction, as the client library's isc_start_multiple takes it.
struct TransactionDatabase {
  isc_db_handle* database;
  int tpbLength;
  const char* tpb;
};

}  // namespace

void useBoundedTransactions() {}

WithoutUndoLog::WithoutUndoLog() {
  undoLogOff = true;
}

WithoutUndoLog::~WithoutUndoLog() {
  undoLogOff = false;
}

}  // namespace velta::db

extern "C" ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* status, isc_tr_handle* transaction,
                                                              short count, ...) {
  const char* const bounded =
      velta::db::undoLogOff ? velta::db::BOUNDED_TPB_WITHOUT_UNDO_LOG : velta::db::BOUNDED_TPB;
  const int boundedLength = static_cast<int>(
      velta::db::undoLogOff ? sizeof velta::db::BOUNDED_TPB_WITHOUT_UNDO_LOG : sizeof velta::db::BOUNDED_TPB);
  std::vector<velta::db::TransactionDatabase> databases(count > 0 ? static_cast<std::size_t>(count) : 0);
  va_list arguments;
  va_start(arguments, count);
  for (auto& entry : databases) {
    entry.database = va_arg(arguments, isc_db_handle*);
    entry.tpbLength = va_arg(arguments, int);
    entry.tpb = va_arg(arguments, const char*);
    if (entry.tpbLength == 0 || entry.tpb == nullptr) {
      entry.tpbLength = boundedLength;
      entry.tpb = bounded;
    }
  }
  va_end(arguments);
  return isc_start_multiple(status, transaction, count, databases.data());
}
