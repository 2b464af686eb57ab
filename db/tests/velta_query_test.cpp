// Text parameters of the shared query object: compared and stored as the texts they are, whatever their
// length against the column they meet.
#include "velta_db/velta_query.h"

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "velta_db/data_module.h"

namespace velta::db {
namespace {

using namespace velta::db::testing;

class TextParameters : public OpenDatabaseTest {};

// Texts of the lengths around each length a parameter may be declared with: a nuclide name (column of 8
// characters) is found, a longer text is no nuclide rather than a truncation, and every text comes back
// unchanged.
TEST_F(TextParameters, ATextComparesAndReturnsAsItIsWhateverItsLength) {
  const std::string eszett = "\xC3\x9F";  // two bytes, one character
  std::string manyEszett;
  for (int i = 0; i < 32; ++i) manyEszett += eszett;
  const struct {
    const char* name;
    std::string text;
    long long nuclides;
  } cases[] = {
      {"empty", "", 0},
      {"a nuclide", "Cs-137", 1},
      {"trailing blanks up to the column's length", "Cs-137  ", 1},
      {"one character longer than the column", "Cs-137abc", 0},
      {"32 characters", std::string(32, 'x'), 0},
      {"33 characters", std::string(33, 'x'), 0},
      {"32 characters of two bytes", manyEszett, 0},
      {"512 characters", std::string(512, 'x'), 0},
      {"513 characters", std::string(513, 'x'), 0},
      {"the longest text", std::string(8191, 'x'), 0},
  };
  auto& query = SharedQuery();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    query.clear();
    query.add("select count(*) from nuclide where name = :Name");
    query.setParam("Name", c.text);
    query.open();
    EXPECT_EQ(query.asInteger(std::size_t{0}), c.nuclides);
    query.clear();
    query.add("select :Text from rdb$database");
    query.setParam("Text", c.text);
    query.open();
    EXPECT_EQ(query.asString(std::size_t{0}), c.text);
  }
  query.clear();
  query.add("select count(*) from nuclide where name = :Name");
  query.setParam("Name", std::string(8192, 'x'));
  EXPECT_THROW(query.open(), DbError);  // longer than any text of the database
}

}  // namespace
}  // namespace velta::db
