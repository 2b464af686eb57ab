// A library preloaded into a process that opens a database, for the tests of an upgrade killed at any
// moment. It stands between the process and the database client library: it numbers every attach,
// detach, statement execution and commit the process makes and ends the process with SIGKILL (as a
// power cut or a crash would) at the chosen one, after it returns or a chosen time into it.
//
//   VELTA_KILL_TRACE=<file>     appends "<number> <call> @<growth>" for every call, to plan the kills
//                               (an execution followed by the first word of its statement, an attach
//                               that shuts the database down or brings it online by "shutdown" or
//                               "online"; the growth of the folder of a full disk as the call begins,
//                               disk_room.cpp)
//   VELTA_KILL_AT=<number>      the call at which the process is killed
//   VELTA_KILL_DELAY_US=<us>    killed that long after the call begins (the call goes on meanwhile);
//                               without it, killed as soon as the call returns
#include <dlfcn.h>
#include <ibase.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "disk_room.h"

namespace {

std::atomic<long> calls{0};
// The client library's calls of its own entry points (an execute through execute2) are no calls of the
// process: only the outermost call is numbered.
thread_local int depth = 0;
// The first word of the statement each statement handle was last prepared with, for the trace.
thread_local std::map<isc_stmt_handle, std::string> firstWords;
// What the trace names of the call beyond its kind: the statement's first word, or the shutdown asked for.
thread_local std::string detail;

long setting(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? -1 : std::atol(value);
}

void killNow() {
  kill(getpid(), SIGKILL);
  for (;;) pause();
}

// Numbers the call and arms the kill when it is the chosen one; true when the kill comes as it returns.
bool begin(const char* call) {
  if (depth++ > 0) return false;
  const long number = ++calls;
  if (const char* trace = std::getenv("VELTA_KILL_TRACE")) {
    if (FILE* file = std::fopen(trace, "a")) {
      std::fprintf(file, "%ld %s%s @%lld\n", number, call, detail.c_str(), diskGrowth());
      std::fclose(file);
    }
  }
  if (number != setting("VELTA_KILL_AT")) return false;
  const long delay = setting("VELTA_KILL_DELAY_US");
  if (delay < 0) return true;
  std::thread([delay] {
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    killNow();
  }).detach();
  return false;
}

// What an attachment's parameters ask of the database's shutdown: " shutdown", " online" or nothing.
// The parameters are a version byte, then items of a tag, a length byte and that many bytes.
std::string shutdownRequest(const ISC_SCHAR* dpb, short length) {
  if (dpb == nullptr || length < 1 || dpb[0] != isc_dpb_version1) return {};
  for (short at = 1; at + 1 < length; at += 2 + static_cast<unsigned char>(dpb[at + 1])) {
    if (dpb[at] == isc_dpb_shutdown) return " shutdown";
    if (dpb[at] == isc_dpb_online) return " online";
  }
  return {};
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

ISC_STATUS finish(ISC_STATUS status, bool killAfter) {
  --depth;
  if (killAfter) killNow();
  return status;
}

}  // namespace

extern "C" {

ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS* status, short length, const ISC_SCHAR* name,
                                          isc_db_handle* handle, short dpbLength, const ISC_SCHAR* dpb) {
  static const auto real = next<decltype(&isc_attach_database)>("isc_attach_database");
  detail = shutdownRequest(dpb, dpbLength);
  const bool killAfter = begin("attach");
  detail.clear();
  return finish(real(status, length, name, handle, dpbLength, dpb), killAfter);
}

ISC_STATUS ISC_EXPORT isc_detach_database(ISC_STATUS* status, isc_db_handle* handle) {
  static const auto real = next<decltype(&isc_detach_database)>("isc_detach_database");
  const bool killAfter = begin("detach");
  return finish(real(status, handle), killAfter);
}

ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* status, isc_tr_handle* transaction,
                                       isc_stmt_handle* statement, unsigned short length,
                                       const ISC_SCHAR* sql, unsigned short dialect, XSQLDA* out) {
  static const auto real = next<decltype(&isc_dsql_prepare)>("isc_dsql_prepare");
  std::string word;
  for (const char* c = sql; c != nullptr && *c != '\0' && word.size() < 16; ++c) {
    if (std::isspace(static_cast<unsigned char>(*c))) {
      if (word.empty()) continue;
      break;
    }
    word += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  }
  const ISC_STATUS result = real(status, transaction, statement, length, sql, dialect, out);
  if (statement != nullptr) firstWords[*statement] = " " + word;
  return result;
}

ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* status, isc_tr_handle* transaction,
                                       isc_stmt_handle* statement, unsigned short dialect, const XSQLDA* in) {
  static const auto real = next<decltype(&isc_dsql_execute)>("isc_dsql_execute");
  detail = statement != nullptr ? firstWords[*statement] : "";
  const bool killAfter = begin("execute");
  detail.clear();
  return finish(real(status, transaction, statement, dialect, in), killAfter);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute2(ISC_STATUS* status, isc_tr_handle* transaction,
                                        isc_stmt_handle* statement, unsigned short dialect, const XSQLDA* in,
                                        const XSQLDA* out) {
  static const auto real = next<decltype(&isc_dsql_execute2)>("isc_dsql_execute2");
  detail = statement != nullptr ? firstWords[*statement] : "";
  const bool killAfter = begin("execute");
  detail.clear();
  return finish(real(status, transaction, statement, dialect, in, out), killAfter);
}

ISC_STATUS ISC_EXPORT isc_dsql_execute_immediate(ISC_STATUS* status, isc_db_handle* database,
                                                 isc_tr_handle* transaction, unsigned short length,
                                                 const ISC_SCHAR* sql, unsigned short dialect,
                                                 const XSQLDA* in) {
  static const auto real = next<decltype(&isc_dsql_execute_immediate)>("isc_dsql_execute_immediate");
  const bool killAfter = begin("execute");
  return finish(real(status, database, transaction, length, sql, dialect, in), killAfter);
}

ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* status, isc_tr_handle* transaction) {
  static const auto real = next<decltype(&isc_commit_transaction)>("isc_commit_transaction");
  const bool killAfter = begin("commit");
  return finish(real(status, transaction), killAfter);
}

ISC_STATUS ISC_EXPORT isc_commit_retaining(ISC_STATUS* status, isc_tr_handle* transaction) {
  static const auto real = next<decltype(&isc_commit_retaining)>("isc_commit_retaining");
  const bool killAfter = begin("commit");
  return finish(real(status, transaction), killAfter);
}

}  // extern "C"
