// Messages of the database in words a user can act on: known driver texts, a real truncation and a file
// that is no database.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "database_fixture.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/velta_query.h"

namespace velta::db {
namespace {

using namespace velta::db::testing;

const char* const DAMAGED =
    "The database file is damaged: some of its pages cannot be read.\n"
    "Firebird's gfix can check it (gfix -v -full on the file); a backup copy of the database can replace it.";

// Each case pairs a raw driver text with the text what() must give, and driverText() must still
// return the raw text unchanged. Every damaged-file wording maps to DAMAGED. A text matching no
// known pattern, as in the last case, passes through as the message itself. The figure in a
// truncation message comes from "expected length", so 8 here, not the actual 8192. Table and
// column names come out in lower case, and key values are not repeated.
TEST(DatabaseErrorText, KnownDriverTextsReadAsTheirMeaning) {
  struct Case {
    const char* name;
    const char* driver;
    std::string readable;
  } cases[] = {
      {"encrypted-looking page", "Missing crypt plugin, but page appears encrypted\nUnable to open database",
       DAMAGED},
      {"corrupt file", "database file appears corrupt ()\nwrong page type", DAMAGED},
      {"checksum", "checksum error on database page 1234", DAMAGED},
      {"not a database", "file /data/x.fdb is not a valid database", DAMAGED},
      {"cut short",
       "I/O error during \"read\" operation for file \"/data/x.fdb\"\n-File size is less than expected",
       DAMAGED},
      {"lost server", "Unable to complete network request to host \"db\".",
       "The connection to the database was lost (a network or server failure)."},
      {"conflict", "deadlock\nupdate conflicts with concurrent update",
       "Another user changed the same data at the same time. Please try again."},
      {"too long",
       "arithmetic exception, numeric overflow, or string truncation\nstring right truncation\n"
       "expected length 8, actual 8192",
       "A text is longer than the database holds in its field (at most 8 characters)."},
      {"repeated key",
       "violation of PRIMARY or UNIQUE KEY constraint \"PK_AMT_TIMES\" on table \"AMT_TIMES\"\n"
       "Problematic key value is (\"AMT_ID\" = 12, \"TIME\" = 5)",
       "The database holds this entry already: a value that must be unique is repeated (table amt_times)."},
      {"missing reference", "violation of FOREIGN KEY constraint \"FK_X\" on table \"POP_GRIDS\"",
       "The entry refers to data that the database does not hold, or other data still refer to it (table "
       "pop_grids)."},
      {"null column", "validation error for column \"SITES\".\"NAME\", value \"*** null ***\"",
       "The database does not accept a value of this entry (column sites.name)."},
      {"unknown text stays", "no database is open", "no database is open"},
  };
  for (const auto& c : cases) {
    // Names the failing case in the report, since all cases share one loop.
    SCOPED_TRACE(c.name);
    const DbError error(c.driver);
    EXPECT_EQ(error.what(), c.readable);
    EXPECT_EQ(error.driverText(), c.driver);
  }
}

// Each test gets a fresh database, opened by the OpenDatabaseTest constructor and closed by its
// destructor.
class DatabaseErrorOnFile : public OpenDatabaseTest {};

TEST_F(DatabaseErrorOnFile, ATextTooLongForItsFieldSaysHowLongItMayBe) {
  auto& query = SharedQuery();
  query.clear();
  query.add("insert into element (element_id, name, code, atomic_number) values (9901, :n, 'Tx', 200)");
  // 100 characters is more than the name field holds, so execute() must throw a DbError.
  query.setParam("n", std::string(100, 'x'));
  try {
    query.execute();
    ADD_FAILURE() << "a text of 9000 characters was stored";
  } catch (const DbError& error) {
    // The readable text carries the field's limit of 30, taken from the driver's expected length,
    // while the raw driver text is kept alongside it.
    EXPECT_NE(std::string(error.what()).find("(at most 30 characters)"), std::string::npos) << error.what();
    EXPECT_NE(error.driverText().find("string right truncation"), std::string::npos) << error.driverText();
  }
}

TEST(DatabaseErrorOnOpen, AFileThatIsNoDatabaseIsNamedDamagedWithItsCheck) {
  velta::testing::TempDatabase database;
  {
    // "r+b" opens for update without truncating, so only the first bytes change and the file keeps
    // its full size.
    std::FILE* f = std::fopen(database.path().c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fputs("not a database page", f);  // the header page overwritten
    std::fclose(f);
  }
  try {
    // The open must throw a DbError whose readable text is exactly DAMAGED.
    OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0);
    ADD_FAILURE() << "a damaged file opened";
  } catch (const DbError& error) {
    EXPECT_EQ(error.what(), std::string(DAMAGED)) << error.driverText();
  }
  // A failed open must leave no connection behind.
  EXPECT_FALSE(IsConnected());
}

// A copy cut short, as by a full disk or an interrupted copy: the engine's I/O text is not what the user
// sees.
TEST(DatabaseErrorOnOpen, AFileCutShortIsNamedDamagedWithItsCheck) {
  // Each pass cuts a fresh copy to a fraction of its size. A 1,000,000-byte file becomes 500,000
  // bytes, then 1,000 bytes; the cast drops any fraction of a byte.
  for (const double kept : {0.5, 0.001}) {
    SCOPED_TRACE(kept);
    // A new temporary database each pass, since the previous copy has been cut.
    velta::testing::TempDatabase database;
    const auto size = std::filesystem::file_size(database.path());
    std::filesystem::resize_file(database.path(),
                                 static_cast<std::uintmax_t>(static_cast<double>(size) * kept));
    try {
      OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0);
      ADD_FAILURE() << "a file cut short opened";
    } catch (const DbError& error) {
      EXPECT_EQ(error.what(), std::string(DAMAGED)) << error.driverText();
    }
    EXPECT_FALSE(IsConnected());
  }
}

}  // namespace
}  // namespace velta::db
