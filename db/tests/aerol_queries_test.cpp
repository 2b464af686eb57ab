// Resuspension family queries on a copy of the bundled database: the result text byte for byte, a
// stored run read back for the viewers and the assessments, and the failures that store or read nothing.
#include "velta_db/aerol_queries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "database_fixture.h"
#include "velta_db/aerol_interface.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/catalogue.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;

// Cs-137 with its fast daughter Ba-137m; Sr-90 alone but for a slow daughter Y-90.
const TTwoDimStringArray CHAINS{{"Cs-137", "Ba-137m", "", ""}, {"Sr-90", "", "", "Y-90"}};

// Two chains of four columns over the given number of times. Only columns 0, 1 and 3 of the first
// chain and 0 and 3 of the second are non-zero, and each value grows with the time number, so a
// wrong time or column shows up as a wrong factor.
TThreeDimDynArray results(std::size_t times) {
  TThreeDimDynArray r(2, TTwoDimDoubleArray(4, TDoubleArray(times, 0.0)));
  for (std::size_t t = 0; t < times; ++t) {
    r[0][0][t] = 1234.56 * (t + 1);
    r[0][1][t] = -2.5e-7 * (t + 1);
    r[1][0][t] = 7.0 * (t + 1);
    r[1][3][t] = 0.125 * (t + 1);
  }
  return r;
}

class AerolQueriesTest : public OpenDatabaseTest {
 protected:
  // Work files go to a temp folder inside the copied database's folder, so the test can check that
  // they are removed.
  std::string workFolder() const { return (database.folder() / "temp").string(); }
};

TEST(AerolResultText, LayoutOfBothForms) {
  // Values are written with four significant digits: 1234.56 becomes 1.235E+003, and at the second
  // time 2469.12 becomes 2.469E+003. Empty chain slots are written as -1, and the times 1.0 and
  // 2.5 appear as "2 1 3".
  const auto fixed = AerolResultText(17, CHAINS, {1.0, 2.5}, nullptr, nullptr, results(2));
  EXPECT_EQ(fixed,
            "17\r\n2\r\nCs-137\r\nBa-137m\r\n-1\r\n-1\r\nSr-90\r\n-1\r\n-1\r\nY-90\r\n2 1 3\r\n"
            "  1.235E+003  2.469E+003\r\n -2.500E-007 -5.000E-007\r\n  7.000E+000  1.400E+001\r\n"
            "  1.250E-001  2.500E-001\r\n\r\n");
  const int years = 2;
  const TDoubleArray days{365, 547.4};
  // The variable form takes years and day values instead of fixed times; its day 547.4 is written
  // as 547.
  const auto variable = AerolResultText(3, {CHAINS[0]}, {}, &years, &days, {results(2)[0]});
  EXPECT_EQ(variable,
            "3\r\n1\r\nCs-137\r\nBa-137m\r\n-1\r\n-1\r\n0\r\n2\r\n2 365 547\r\n"
            "  1.235E+003  2.469E+003\r\n -2.500E-007 -5.000E-007\r\n\r\n");
}

TEST_F(AerolQueriesTest, FixedRunReadBackForViewerAndAssessment) {
  int amtId = -1;
  ASSERT_TRUE(CreateRunAndStore(amtId, "resuspension", "", 1, 4, testing::PROGRAM_VERSION,
                                [&](VeltaQuery& q, int id) {
                                  return StoreAerolRunInternal(q, id, CHAINS, {1.0, 2.5}, 2.0, results(2));
                                }));
  // The time table keeps 2.5 as given even though the text shows 3.
  EXPECT_EQ(count("select count(*) from amt_times where amt_id = " + std::to_string(amtId) +
                  " and output_time = 2.5"),
            1);  // stored exactly, written rounded in the text
  // One discharged row for each of the two chains.
  EXPECT_EQ(count("select count(*) from amt_nuclides where is_discharged = 1 and amt_id = " +
                  std::to_string(amtId)),
            2);

  TStringArray captions;
  TIntArray times;
  TTwoDimDoubleArray values;
  double rate = 0;
  ASSERT_TRUE(ReadAerolForViewer(amtId, captions, times, values, rate, workFolder()));
  EXPECT_EQ(captions, (TStringArray{"Cs-137", "Ba-137m (Cs-137) (FD)", "Sr-90", "Y-90 (Sr-90) (SD)"}));
  EXPECT_EQ(times, (TIntArray{1, 3}));
  EXPECT_EQ(rate, 2.0);
  ASSERT_EQ(values.size(), 2u);
  // Values is [time][column]. They come back from the text, so they have four significant digits,
  // and they are multiplied by the rate 2.0.
  EXPECT_DOUBLE_EQ(values[1][0], 2.469e3 * 2.0);  // four significant digits, scaled by the rate
  EXPECT_DOUBLE_EQ(values[0][1], -2.5e-7 * 2.0);
  EXPECT_DOUBLE_EQ(values[1][3], 0.25 * 2.0);

  // The assessment gets values per unit deposition; a slow daughter only through the daughter lists.
  TTwoDimDoubleArray nuclideValues, daughterValues;
  // At time 3, Ba-137m gives -5.0e-7 unscaled, Y-90 asked for as a nuclide gives 0.0, and Sr-90
  // gives 14.0. Y-90's 0.25 comes only through the Sr-90/Y-90 daughter pair.
  ASSERT_TRUE(ReadAerolForEvalor(amtId, {"Ba-137m", "Y-90", "Sr-90"}, {"Sr-90"}, {"Y-90"}, {3}, nuclideValues,
                                 daughterValues, workFolder()));
  EXPECT_EQ(nuclideValues, (TTwoDimDoubleArray{{-5.0e-7, 0.0, 14.0}}));
  EXPECT_EQ(daughterValues, (TTwoDimDoubleArray{{0.25}}));

  // A missing time stops the read; a slow daughter other than the run's names both.
  try {
    // The run holds only times 1 and 3.
    ReadAerolForEvalor(amtId, {"Cs-137"}, {}, {}, {2}, nuclideValues, daughterValues, workFolder());
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Time (2 years) not found in Aerol results.");
  }
  try {
    // The Cs-137 chain has no slow daughter, which the text stores as -1, so the message quotes
    // -1.
    ReadAerolForEvalor(amtId, {}, {"Cs-137"}, {"Ba-137"}, {1}, nuclideValues, daughterValues, workFolder());
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Daughter nuclide Ba-137 (Cs-137) does not match Aerol daughter nuclide (-1).");
  }
  // Failed reads leave no work file named after the run.
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::path(workFolder()) / (std::to_string(amtId) + ".txt")));
}

TEST_F(AerolQueriesTest, VariableRunGivesResultTimesInWholeYears) {
  int amtId = -1;
  // The whole-year times put 365 and 547 days at 1 and 548 days at 2.
  const TDoubleArray days{365, 547, 548};
  ASSERT_TRUE(CreateRunAndStore(
      amtId, "variable resuspension", "", 1, 34, testing::PROGRAM_VERSION, [&](VeltaQuery& q, int id) {
        return StoreVarAerolRunInternal(q, id, CHAINS, {1.0, 2.0}, 2, days, 1.0, results(3), false);
      }));
  // The stored flag is expected to be 0, and years_discharge to be the 2 passed in.
  EXPECT_EQ(count("select evx_type_flag from aerol_amt where amt_id = " + std::to_string(amtId)), 0);
  EXPECT_EQ(count("select years_discharge from aerol_amt where amt_id = " + std::to_string(amtId)), 2);
  TStringArray captions;
  TIntArray times;
  TTwoDimDoubleArray values;
  double rate = 0;
  int years = 0;
  ASSERT_TRUE(ReadVarAerolForViewer(amtId, captions, years, times, values, rate, workFolder()));
  EXPECT_EQ(times, (TIntArray{1, 1, 2}));
  EXPECT_EQ(years, 2);
  EXPECT_EQ(values.size(), 3u);
  TTwoDimDoubleArray nuclideValues, daughterValues;
  ASSERT_TRUE(
      ReadVarAerolForEvalor(amtId, {"Cs-137"}, {}, {}, {}, {2}, nuclideValues, daughterValues, workFolder()));
  // The third time column of Cs-137 is 1234.56 × 3 = 3703.68, read back as 3.704e3 at a rate of
  // 1.0.
  EXPECT_DOUBLE_EQ(nuclideValues[0][0], 3.704e3);
}

TEST_F(AerolQueriesTest, FailuresStoreAndReadNothing) {
  // Results that do not fit the chains, and an unknown nuclide: no run remains.
  const auto attempts = {
      std::make_pair(CHAINS, results(1)),
      std::make_pair(TTwoDimStringArray{{"Xx-999", "", "", ""}}, TThreeDimDynArray{results(2)[0]}),
  };
  // The first attempt gives one time of values for two stored times; the second names a nuclide
  // missing from the database. Each must make the store fail.
  for (const auto& [chains, values] : attempts) {
    int amtId = -1;
    EXPECT_FALSE(
        CreateRunAndStore(amtId, "refused", "", 1, 4, testing::PROGRAM_VERSION, [&](VeltaQuery& q, int id) {
          return StoreAerolRunInternal(q, id, chains, {1.0, 2.0}, 1.0, values);
        }));
  }
  // A refused store leaves no run row behind.
  EXPECT_EQ(count("select count(*) from amt where name = 'refused'"), 0);

  // Another run's text and a text that ends early are damaged, saying why; their work files are removed.
  const auto file = std::filesystem::path(workFolder()) / "work.txt";
  std::filesystem::create_directories(file.parent_path());
  const std::string whole = AerolResultText(5, CHAINS, {1.0}, nullptr, nullptr, results(1));
  // The same whole text read under run 6 instead of 5, and the text cut 20 characters short; each
  // must be reported as damaged with its own reason.
  const std::tuple<std::string, int, std::string> cases[] = {
      {whole, 6, "it holds the results of run 5."},
      {whole.substr(0, whole.size() - 20), 5, "the text ends where a value is due."}};
  for (const auto& [text, runId, reason] : cases) {
    SCOPED_TRACE(reason);
    std::ofstream(file, std::ios::binary) << text;
    TTwoDimStringArray chains;
    TIntArray times;
    TThreeDimDynArray values;
    try {
      ReadAerolResultFile(file.string(), runId, chains, times, values);
      ADD_FAILURE() << "the text was read";
    } catch (const DamagedResultText& damaged) {
      EXPECT_EQ(damaged.what(), "The stored results of this run are damaged: " + reason);
    }
    // The damaged work file is removed even though the read throws.
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

}  // namespace
}  // namespace velta::db
