// The shared value types: the missing value, record defaults, date-time numbers, the age-group set and
// the exceptions.
#include "velta_types.h"

#include <gtest/gtest.h>

namespace velta {
namespace {

TEST(MissingValue, IsMinusOneWithinARelativeTenToTheMinusSeven) {
  const struct {
    double x;
    bool missing;
  } rows[] = {{-1.0, true},        {-1.00000005, true}, {-0.99999995, true}, {-1.0000002, false},
              {-1.0000001, false}, {1.0, false},        {0.0, false},        {-2.0, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.x);
    EXPECT_EQ(IsMissingValue(row.x), row.missing);
  }
}

TEST(Records, ANewElementHasZeroEmptyAndFalseFields) {
  TAssessments runs(1);
  EXPECT_EQ(runs[0], TAssessment{});
  EXPECT_EQ(runs[0].ID, 0);
  EXPECT_TRUE(runs[0].Name.empty());
  TCountries countries(1);
  EXPECT_FALSE(countries[0].Is_Eu15);
  TNuclideChain chains(2);
  chains[1].push_back({-1, ""});  // a member that does not apply
  EXPECT_EQ(chains[1][0].ID, -1);
}

// Reference serial numbers: the day count from 30 December 1899 used by spreadsheets for dates
// after 1 March 1900 (1 January 2000 is day 36526).
TEST(DateTime, DaysCountFromTheEndOf1899AndTimeIsTheFraction) {
  struct Row {
    const char* name;
    int year, month, day;
    double expected;
  };
  const Row rows[] = {{"epoch", 1899, 12, 30, 0.0},
                      {"day before", 1899, 12, 29, -1.0},
                      {"1 March 1900", 1900, 3, 1, 61.0},
                      {"1 January 2000", 2000, 1, 1, 36526.0},
                      {"leap day 2024", 2024, 2, 29, 45351.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(encodeDate(row.year, row.month, row.day), row.expected);
    const auto back = decodeDate(row.expected + 0.75);
    EXPECT_EQ(back.year, row.year);
    EXPECT_EQ(back.month, row.month);
    EXPECT_EQ(back.day, row.day);
  }
  EXPECT_DOUBLE_EQ(encodeTime(18, 0, 0), 0.75);
  EXPECT_EQ(encodeTime(0, 0, 0), 0.0);  // a run without a stored time of day lies at midnight
  EXPECT_DOUBLE_EQ(encodeDate(2000, 1, 1) + encodeTime(12, 0, 0), 36526.5);
}

TEST(Enumerations, SelectedAgeGroupsHoldEachGroupOnce) {
  TSelectedAgeGroups groups{TAgeGroups::Adult, TAgeGroups::Infant};
  EXPECT_TRUE(groups.contains(TAgeGroups::Adult));
  EXPECT_FALSE(groups.contains(TAgeGroups::Child));
  EXPECT_TRUE(groups.contains(TAgeGroups::Infant));
  groups.exclude(TAgeGroups::Adult);
  groups.exclude(TAgeGroups::Infant);
  EXPECT_TRUE(groups.empty());
  EXPECT_EQ(static_cast<int>(TAgeGroups::Infant), 2);
  EXPECT_EQ(static_cast<int>(TPopulationGridType::Other), 3);
}

TEST(Exceptions, EachCarriesItsMessageAndIsCaughtAsStandardException) {
  try {
    throw EFileNotFound("Couldn't find file /nowhere/VELTA.fdb");
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Couldn't find file /nowhere/VELTA.fdb");
  }
  EXPECT_THROW(throw EVersion("Database version number error."), EVersion);
  EXPECT_THROW(throw EFileLocked("Could not connect to database, VELTA may already running"), EFileLocked);
}

}  // namespace
}  // namespace velta
