// An upgrade that loses its attachment to the database and fails: attaching again after it had left the
// database (to begin its freeze again, or to write its changes into the database) was refused (another
// program took the one attachment single-user mode allows) or failed. The database stays shut down by the
// upgrade with its mark, and its changes in their file where it had them there, and the message says so;
// the next open, once the cause is mended, takes it over and upgrades it.
//
// The test program stands between the database layer and the client library (it defines the entry points
// below, and the layer linked into it binds to them): once the upgrade has asked for its freeze, the
// attach that follows its next detach is answered as the test chooses.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <ibase.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "database_fixture.h"
#include "single_user.h"
#include "temp_database.h"
#include "upgrade_mark.h"
#include "upgrade_reads.h"
#include "velta_db/database_connection.h"
#include "velta_types.h"

namespace {

// How the attach after the freeze's failure is answered.
enum class Answer { AsTheEngineDoes, RefusedAsShutDown, FailedWithAnIoError };

Answer answer = Answer::AsTheEngineDoes;
enum class Seen { Nothing, FreezeAskedFor, LeftAfterIt } seen = Seen::Nothing;
std::string refusedName;  // the name in the refusal's status, which points at it

template <typename Function>
Function clientLibraryEntry(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// The status the engine gives: the error's code and its arguments.
void answerWith(ISC_STATUS* status) {
  std::size_t i = 0;
  status[i++] = isc_arg_gds;
  if (answer == Answer::RefusedAsShutDown) {
    status[i++] = isc_shutdown;
    status[i++] = isc_arg_string;
    status[i++] = reinterpret_cast<ISC_STATUS>(refusedName.c_str());
  } else {
    status[i++] = isc_io_error;
    status[i++] = isc_arg_string;
    status[i++] = reinterpret_cast<ISC_STATUS>("read");
    status[i++] = isc_arg_string;
    status[i++] = reinterpret_cast<ISC_STATUS>(refusedName.c_str());
    status[i++] = isc_arg_unix;
    status[i++] = EIO;
  }
  status[i] = isc_arg_end;
}

}  // namespace

extern "C" {

ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* status, isc_tr_handle* transaction,
                                       isc_stmt_handle* statement, unsigned short length,
                                       const ISC_SCHAR* sql, unsigned short dialect, XSQLDA* out) {
  static const auto next = clientLibraryEntry<decltype(&isc_dsql_prepare)>("isc_dsql_prepare");
  if (answer != Answer::AsTheEngineDoes && sql != nullptr &&
      std::string(sql).find("BEGIN BACKUP") != std::string::npos)
    seen = Seen::FreezeAskedFor;
  return next(status, transaction, statement, length, sql, dialect, out);
}

ISC_STATUS ISC_EXPORT isc_detach_database(ISC_STATUS* status, isc_db_handle* handle) {
  static const auto next = clientLibraryEntry<decltype(&isc_detach_database)>("isc_detach_database");
  if (seen == Seen::FreezeAskedFor) seen = Seen::LeftAfterIt;
  return next(status, handle);
}

ISC_STATUS ISC_EXPORT isc_attach_database(ISC_STATUS* status, short length, const ISC_SCHAR* name,
                                          isc_db_handle* handle, short dpbLength, const ISC_SCHAR* dpb) {
  static const auto next = clientLibraryEntry<decltype(&isc_attach_database)>("isc_attach_database");
  if (seen != Seen::LeftAfterIt) return next(status, length, name, handle, dpbLength, dpb);
  seen = Seen::Nothing;
  answerWith(status);
  return status[1];
}

}  // extern "C"

namespace velta::db {
namespace {

using namespace velta::db::testing;
using velta::testing::TempDatabase;
namespace fs = std::filesystem;

struct LostAttachment {
  const char* name;
  Answer answer;
  bool folderInTheWay;  // the freeze cannot make the file of the upgrade's changes
  const char* failure;  // the failure the message names
  const char* state;    // the state it says the database is left in
  bool frozen;          // the upgrade's changes are left in their file
};

const char* const SHUT_DOWN_MARKED =
    "\r\nThe database is left shut down by the upgrade, with its mark: the next open of this version takes "
    "it "
    "over, finishes or undoes the upgrade and brings it online.";

const LostAttachment CASES[] = {
    {"the freeze failed, and another program took the database over", Answer::RefusedAsShutDown, true,
     "that holds the upgrade's changes could not be made", SHUT_DOWN_MARKED, false},
    {"the freeze failed, and attaching again failed", Answer::FailedWithAnIoError, true,
     "The upgrade failed:\r\nI/O error during \"read\"", SHUT_DOWN_MARKED, false},
    {"every step was done, and attaching again to write the changes into the database failed",
     Answer::FailedWithAnIoError, false,
     "Every step of the upgrade was done, but writing its changes into the database failed:\r\nI/O error "
     "during \"read\"",
     "\r\nThe database is left shut down by the upgrade, with its mark, and its changes in ", true},
};

TEST(AnUpgradeThatLostItsAttachment, SaysTheDatabaseStaysShutDownWithItsMarkAndTheNextOpenMendsIt) {
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.name);
    TempDatabase database;
    makeEarlierVersion(database.path());
    const fs::path changes = database.path().string() + UPGRADE_DIFFERENCE_SUFFIX;
    if (c.folderInTheWay) fs::create_directories(changes / "kept");
    refusedName = database.path().string();
    ui::RecordingUserMessages messages;
    ui::ScopedUserMessages recording(messages);

    answer = c.answer;
    try {
      OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0);
      ADD_FAILURE() << "opened";
    } catch (const EVersion& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(c.failure), std::string::npos) << message;
      EXPECT_NE(message.find(c.state), std::string::npos) << message;
      EXPECT_EQ(message.find("is online"), std::string::npos) << message;
    }
    answer = Answer::AsTheEngineDoes;
    seen = Seen::Nothing;
    EXPECT_FALSE(IsConnected());

    // As the message says: shut down to single-user mode, the mark saying that the upgrade did so, which
    // turns every other program away.
    EXPECT_EQ(readAsTheUpgrade(database.path(), SHUTDOWN_MODE), 2);
    EXPECT_EQ(readAsTheUpgrade(database.path(), SHUT_DOWN_BY_AN_UPGRADE), 1);
    EXPECT_EQ(readAsTheUpgrade(database.path(), FROZEN_BY_AN_UPGRADE), c.frozen ? 1 : 0);
    EXPECT_NE(plainClientRefusal(database.path().string(), 900001).find(UPGRADE_MARK), std::string::npos);

    if (c.folderInTheWay) fs::remove_all(changes);
    ASSERT_NO_THROW(OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0));
    EXPECT_TRUE(SchemaUpgradedOnOpen());
    EXPECT_TRUE(CloseDatabase());
    EXPECT_EQ(countOf(database.path(), "select mon$shutdown_mode from mon$database"), 0);
    EXPECT_EQ(countOf(database.path(), "select mon$backup_state from mon$database"), 0);
    EXPECT_EQ(countOf(database.path(), "select count(*) from version_info where version = '2.1.1'"), 1);
    EXPECT_EQ(countOf(database.path(), MARK_PRESENT), 0);
    EXPECT_EQ(countOf(database.path(), "select count(*) from rdb$files"), 0);
    EXPECT_FALSE(fs::exists(changes));
  }
}

}  // namespace
}  // namespace velta::db
