// Result texts between files and blobs, and the SQL list texts.
#include "velta_db/blob_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "database_fixture.h"
#include "velta_db/data_module.h"

namespace velta::db {
namespace {

using namespace velta::db::testing;

// Each row pairs an integer list and a text list with the bracketed SQL list text expected for
// each; SCOPED_TRACE tags any failure with the row's name.
TEST(ListTexts, IntegersAndQuotedTexts) {
  struct Case {
    const char* name;
    TIntArray ints;
    TStringArray texts;
    std::string intText;
    std::string quotedText;
  };
  const Case cases[] = {
      {"three entries", {1, 2, 3}, {"A", "B", "C"}, "(1,2,3)", "('A','B','C')"},
      {"one entry", {-1}, {"Cs-137"}, "(-1)", "('Cs-137')"},
      {"empty list: the opening bracket is replaced", {}, {}, ")", ")"},
      {"a quote inside is doubled", {0}, {"O'Brien"}, "(0)", "('O''Brien')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IntListText(c.ints), c.intText);
    EXPECT_EQ(QuotedListText(c.texts), c.quotedText);
  }
}

class Blobs : public OpenDatabaseTest {
 protected:
  // Writes in binary mode so "\r\n" reaches the file unchanged. The temporary stream is closed at
  // the end of the statement, so the file is complete before the path is returned.
  std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
    const auto path = database.folder() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Reads the whole file as raw bytes, with no line-end translation, so it can be compared byte
  // for byte with what was stored.
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(Blobs, AStoredFileComesBackByteForByte) {
  const int amtId = makeRun("Blob run", 2);
  std::string bytes = "VELTA results\r\n1.234E+003\t-5\r\n";
  // The length 7 is needed because the literal starts with a NUL, which would otherwise end it at
  // once: NUL, 0xFF, 0x80, blank and "end" make seven bytes.
  bytes += std::string("\0\xff\x80 end", 7);
  // i % 251 cycles through the byte values 0 to 250, so zeros and high bytes occur all through the
  // stored text.
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i % 251);  // longer than one blob segment
  bytes += "\r\n";  // every result text ends with its line end
  const auto source = writeFile("result.txt", bytes);
  // The table and column names are passed with a blank beside them, and the store is still
  // expected to succeed.
  EXPECT_TRUE(StoreFileAsBlob(SharedQuery(), amtId, "amt_output ", source.string(), " output"));

  // ExtractRunOutput takes the folder by reference and rewrites it to the path of the file it
  // wrote, <folder>/<amtId>.txt. The next two checks rely on that.
  std::string folder = (database.folder() / "temp").string();  // does not exist yet
  ASSERT_TRUE(ExtractRunOutput(SharedQuery(), amtId, folder));
  EXPECT_EQ(folder, (database.folder() / "temp" / (std::to_string(amtId) + ".txt")).string());
  EXPECT_EQ(readFile(folder), bytes);
}

// A text cut inside its last number would read as another valid number ("6.28E+0" for "6.28E+01"):
// only a text that ends with the line end its writer puts after the last value is read.
TEST_F(Blobs, AResultTextCutInsideItsLastValueIsDamaged) {
  const struct {
    const char* name;
    std::string text;
    bool whole;
  } cases[] = {
      {"ends with its line end", "1 6.28E+01\r\n", true},
      {"ends with a blank", "1 6.28E+01 ", true},
      {"ends with a bare line feed", "1 6.28E+01\n", true},
      {"cut inside the last number", "1 6.28E+0", false},
      {"cut inside the line end", "1 6.28E+01\r", true},
  };
  // Each case stores its text under a run of its own, since a run holds a single result text.
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int amtId = makeRun("Cut " + std::to_string(++run), 2);
    ASSERT_TRUE(StoreTextAsRunOutput(SharedQuery(), amtId, c.text));
    // After the call, folder names the file <database folder>/<amtId>.txt, which readFile then
    // reads.
    std::string folder = database.folder().string();
    if (c.whole) {
      ASSERT_TRUE(ExtractRunOutput(SharedQuery(), amtId, folder));
      EXPECT_EQ(readFile(folder), c.text);
      // Removes the extracted file so that each case leaves the database folder as it found it.
      std::filesystem::remove(folder);
    } else {
      try {
        ExtractRunOutput(SharedQuery(), amtId, folder);
        ADD_FAILURE() << "a cut text was read";
      } catch (const DamagedResultText& damaged) {
        EXPECT_STREQ(
            damaged.what(),
            "The stored results of this run are damaged: the text is cut short inside its last value.");
      }
    }
  }
}

// A result text is lent to the insert, not copied: the query keeps nothing of it once the store is over,
// whether it succeeded or failed, so that the text may go.
TEST_F(Blobs, AStoredTextIsNotKeptByTheQuery) {
  const int amtId = makeRun("Lent text", 2);
  auto& query = SharedQuery();
  {
    // The text lives only inside this block. The extraction after the block still returns it in
    // full, which shows the query did not depend on it once the store was over.
    std::string text(100000, '7');
    text += "\r\n";
    ASSERT_TRUE(StoreTextAsRunOutput(query, amtId, text));
    // Checked after both the successful store and the refused one: the query's SQL text is empty
    // each time.
    EXPECT_TRUE(query.sql().empty());
    EXPECT_THROW(StoreTextAsRunOutput(query, amtId, text), DbError);  // the run has its text already
    EXPECT_TRUE(query.sql().empty());
  }
  std::string folder = database.folder().string();
  ASSERT_TRUE(ExtractRunOutput(query, amtId, folder));
  EXPECT_EQ(readFile(folder), std::string(100000, '7') + "\r\n");
}

TEST_F(Blobs, MissingRowsFoldersAndColumnsFailPlainly) {
  const int amtId = makeRun("No output", 2);
  std::string folder = database.folder().string();
  try {
    // A run with no amt_output row raises DamagedResultText rather than returning false.
    ExtractRunOutput(SharedQuery(), amtId, folder);  // no row: no file
    ADD_FAILURE() << "a run without its result text was extracted";
  } catch (const DamagedResultText& damaged) {
    EXPECT_STREQ(damaged.what(),
                 "The stored results of this run are damaged: the run has no stored result text.");
  }
  // The database folder itself exists. This check passes only because folder was already rewritten
  // to the run's file path, and no file was written there.
  EXPECT_FALSE(std::filesystem::exists(folder));
  std::string boxFolder = database.folder().string();
  // Box output that is missing gives a plain false, where missing run output throws.
  EXPECT_FALSE(ExtractBoxOutput(SharedQuery(), amtId, boxFolder));

  const auto source = writeFile("result.txt", "text\r\n");
  ASSERT_TRUE(StoreFileAsBlob(SharedQuery(), amtId, "amt_output", source.string(), "output"));
  std::string deep = (database.folder() / "no parent" / "temp").string();
  // The temp folder's parent does not exist, so no file can be placed there and a runtime_error is
  // expected.
  EXPECT_THROW(ExtractRunOutput(SharedQuery(), amtId, deep), std::runtime_error);

  EXPECT_THROW(
      StoreFileAsBlob(SharedQuery(), amtId, "amt_output", (database.folder() / "absent").string(), "output"),
      std::runtime_error);
  // A table name that carries SQL is rejected with DbError and is never run.
  EXPECT_THROW(StoreFileAsBlob(SharedQuery(), amtId, "amt; drop table amt", source.string(), "output"),
               DbError);
  // Reading a blob from amt's name column for this run is expected to raise DbError.
  EXPECT_THROW(WriteBlobToFile(SharedQuery(), amtId, "amt", source.string(), "name"), DbError);
}

TEST_F(Blobs, CountRecordsStandsOnTheFirstRow) {
  auto& query = SharedQuery();
  query.setSql("select amt_type_id from amt_types where amt_type_id in (2, 3) order by amt_type_id");
  query.open();
  query.next();
  // CountRecords counts the rows and leaves the cursor on the first row again, so the first row,
  // with 2, is still readable.
  EXPECT_EQ(CountRecords(query), 2);
  EXPECT_EQ(query.asInteger("amt_type_id"), 2);
  query.setSql("select amt_type_id from amt_types where amt_type_id < 0");
  query.open();
  // On an empty result the count is 0 and the query stays at eof.
  EXPECT_EQ(CountRecords(query), 0);
  EXPECT_TRUE(query.eof());
}

TEST_F(Blobs, ParameterListsCarryNamesAsValues) {
  auto& query = SharedQuery();
  query.clear();
  // Each name is bound as a parameter value, so the text with the quote and "or (1=1" matches no
  // screen name. Only the two real names are counted.
  query.add("select count(*) from amt_types where screen_name in " +
            ParameterListText(query, "n", {"Virev model", "x') or (1=1", "Agrimo model"}));
  query.open();
  EXPECT_EQ(query.asInteger(std::size_t{0}), 2);
}

}  // namespace
}  // namespace velta::db
