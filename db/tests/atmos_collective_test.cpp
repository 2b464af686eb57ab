// Collective dose assessments on a copy of the bundled database: stored through the facades, read back
// for the viewer by band and by region, and their inputs for re-opening.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <sstream>

#include "atmos_samples.h"
#include "database_fixture.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/atmos_queries.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/data_module.h"
#include "velta_db/nuclides.h"

namespace velta::db {
namespace {

using testing::CollDose;
using testing::CollSample;
using testing::MakeCollSample;
using testing::OpenDatabaseTest;

class AtmosCollectiveTest : public OpenDatabaseTest {
 protected:
  // A collective assessment whose discharges are Cs-137 at 1e10 Bq/y and Sr-90 at 3e9 Bq/y.
  int assessment(bool variable) {
    const int run = makeRun((variable ? "var coll " : "coll ") + std::to_string(++made_), variable ? 42 : 12);
    addRunNuclide(run, GetNuclideID("Cs-137"), 1, 1e10);
    addRunNuclide(run, GetNuclideID("Sr-90"), 1, 3e9);
    return run;
  }
  long long rows(const std::string& table, int run) {
    return count("select count(*) from " + table + " where amt_id = " + std::to_string(run));
  }
  struct Table {
    bool ok = false;
    TStringArray rows, columns;
    TTwoDimDoubleArray values;
  };
  Table view(int run, int time, double band) {
    Table t;
    t.ok =
        ReadAtmosCollDoseForViewer(run, t.rows, t.columns, time, band, t.values, work.path().toStdString());
    return t;
  }
  Table global(int run, int time, const std::string& region) {
    Table t;
    t.ok = ReadGlobalCirculationForViewer(run, t.rows, t.columns, time, region, t.values);
    return t;
  }
  static bool near(double a, double b) { return std::abs(a - b) <= 5e-4 * std::abs(b); }
  QTemporaryDir work;

 private:
  int made_ = 0;
};

// Columns: six pathways in collective_order (resuspension the sixth), then milk and grain. Expected
// values from CollDose with the indices worked out by hand: 12345 m is band 1, 50 years time 1.
TEST_F(AtmosCollectiveTest, FirstPassTableOfOneBand) {
  const int run = assessment(false);
  const CollSample s = MakeCollSample(false);
  ASSERT_TRUE(StoreAtmosCollDose(run, s.nuclides, s.run));
  EXPECT_EQ(rows("atmos_amt_receptor", run), 1);
  EXPECT_EQ(
      count("select count(*) from atmos_amt_occ_loc where age_id = 3 and occupancy = 2.5 and amt_id = " +
            std::to_string(run)),
      1);
  const Table t = view(run, 50, 12345);  // stored as 12350: matched within the text's precision
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.columns, (TStringArray{"Cloud gamma", "Cloud beta", "Inhalation", "Deposited gamma",
                                     "Deposited beta", "Resuspension", "Cow milk", "Grain", "Total"}));
  EXPECT_EQ(t.rows, (TStringArray{"Cs-137 (1.00E+10 Bq/y)", "Ba-137m (Cs-137)(FD)", "Sr-90 (3.00E+9 Bq/y)",
                                  "Y-90 (Sr-90)(SD)", "Total"}));
  EXPECT_TRUE(near(t.values[0][0], CollDose(0, 0, 0, 1, 1)));
  EXPECT_TRUE(near(t.values[7][2], CollDose(0, 1, 7, 1, 1)));               // Sr-90 grain
  EXPECT_TRUE(near(t.values[6][1], CollDose(1, 0, 6, 1, 1)));               // Ba-137m milk
  for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(t.values[c][3], 0.0) << c;  // Y-90: no pathway doses
  EXPECT_TRUE(near(t.values[5][3], CollDose(3, 0, 0, 1, 1)));               // its resuspension dose
  EXPECT_TRUE(near(t.values[7][3], CollDose(2, 0, 1, 1, 1)));               // its grain dose
  double total = 0;
  for (std::size_t c = 0; c < 8; ++c) total += t.values[c][3];
  EXPECT_NEAR(t.values[8][3], total, 1e-12 * total);

  EXPECT_TRUE(view(run, 1, 500).ok);
  EXPECT_FALSE(view(run, 10, 500).ok);    // no such time
  EXPECT_FALSE(view(run, 50, 777).ok);    // no such band
  EXPECT_FALSE(view(run, 50, 12400).ok);  // 4e-3 off: another ring
  EXPECT_TRUE(QDir(work.path()).isEmpty());
}

// A text that names another run than the one it is stored with, by another id on its first line or as
// the next run's whole text, is damaged and says whose results it holds, never shown as this run's.
TEST_F(AtmosCollectiveTest, ATextOfAnotherRunIsToldAsDamaged) {
  const int run = assessment(false), next = assessment(false);
  const CollSample s = MakeCollSample(false);
  ASSERT_TRUE(StoreAtmosCollDose(run, s.nuclides, s.run));
  ASSERT_TRUE(StoreAtmosCollDose(next, s.nuclides, s.run));
  ASSERT_TRUE(view(run, 50, 12345).ok);
  expectTextsOfAnotherRunToldAsDamaged(run, next, [&] { view(run, 50, 12345); });
}

TEST_F(AtmosCollectiveTest, AllBandsSumWithMissingValuesRespected) {
  const int run = assessment(false);
  CollSample s = MakeCollSample(false);
  s.run.TotalDoses[0][0][0][0] = -1;  // Cs-137 inhalation: one band missing
  s.run.TotalDoses[0][1][0][0] = -1;  // Cs-137 cloud gamma: both bands missing
  s.run.TotalDoses[0][1][1][0] = -1;
  ASSERT_TRUE(StoreAtmosCollDose(run, s.nuclides, s.run));
  const Table t = view(run, 1, -1);
  ASSERT_TRUE(t.ok);
  EXPECT_TRUE(near(t.values[0][0], CollDose(0, 0, 0, 1, 0)));
  EXPECT_EQ(t.values[1][0], -1.0);
  EXPECT_TRUE(near(t.values[2][0], CollDose(0, 0, 2, 0, 0) + CollDose(0, 0, 2, 1, 0)));
  // The missing cell adds nothing to its column total.
  double column = 0;
  for (std::size_t r = 1; r < 4; ++r) column += t.values[1][r];
  EXPECT_NEAR(t.values[1][4], column, 1e-12 * column);
  // With one band a stored -1 is shown as it is.
  EXPECT_EQ(view(run, 1, 500).values[0][0], -1.0);
}

// World doses of H-3 per Bq/y discharged, from the bundled rows: 7.99556e-17 at 1 y, 5.65402e-16 at 10 y.
TEST_F(AtmosCollectiveTest, GlobalCirculationByRegion) {
  const int run = assessment(false);
  addRunNuclide(run, GetNuclideID("H-3"), 1, 2e12);
  const Table t = global(run, 5, "");  // empty region: World
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.columns, TStringArray{"Global circulation"});
  ASSERT_EQ(t.rows.size(), 4u);
  const auto h3 = std::find(t.rows.begin(), t.rows.end(), "H-3 (2.00E+12 Bq/y)") - t.rows.begin();
  ASSERT_LT(h3, 3);
  const double expected = 2e12 * (7.99556e-17 + 4.0 / 9.0 * (5.65402e-16 - 7.99556e-17));
  EXPECT_NEAR(t.values[0][h3], expected, 1e-9 * expected);
  EXPECT_EQ(t.values[0][h3 == 0 ? 1 : 0], 0.0);  // Cs-137 or Sr-90 have no global dose
  EXPECT_NEAR(t.values[0][3], expected, 1e-9 * expected);
  EXPECT_EQ(GetAtmosGlobalDose(SharedQuery(), "World", 0, 2e12, "H-3"), 0.0);  // never 0/0

  messages.clear();
  const Table beyond = global(run, 600, "World");
  EXPECT_EQ(beyond.values[0][h3], -1.0);
  EXPECT_EQ(beyond.values[0][3], 0.0);  // the total of nothing but missing cells
  ASSERT_EQ(messages.entries().size(), 1u);
  EXPECT_TRUE(messages.entries()[0].text.contains("H3"));
  messages.clear();
  EXPECT_EQ(global(run, 5, "Atlantis").values[0][h3], -1.0);  // no rows: no message
  EXPECT_TRUE(messages.entries().empty());
}

TEST_F(AtmosCollectiveTest, RefusedStoresWriteNothing) {
  struct Case {
    const char* name;
    void (*spoil)(CollSample&);
  } cases[] = {
      {"unknown food code", [](CollSample& s) { s.run.FoodCodes[1] = "XXX"; }},
      {"dose array too small", [](CollSample& s) { s.run.AgrimoDoses[0].pop_back(); }},
      {"unknown nuclide", [](CollSample& s) { s.nuclides.VirevDaughters[0] = "Xx-1"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int run = assessment(false);
    CollSample s = MakeCollSample(false);
    c.spoil(s);
    EXPECT_FALSE(StoreAtmosCollDose(run, s.nuclides, s.run));
    EXPECT_EQ(rows("amt_output", run), 0);
    EXPECT_EQ(rows("atmos_amt_receptor", run), 0);
  }
}

TEST_F(AtmosCollectiveTest, VariableFormAndItsYearlyDischarges) {
  const int run = assessment(true);
  const CollSample s = MakeCollSample(true);
  ASSERT_TRUE(StoreAtmosVarCollDose(run, s.nuclides, s.run));
  EXPECT_EQ(rows("amt_variable_discharges", run), 3);  // the empty name of year 1 adds no row
  const Table t = view(run, 1, 500);
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.rows[0], "Cs-137 (Variable Bq/y)");
  TVariableStackDischarges yearly;
  ASSERT_TRUE(ReadAtmosVarDischarges(run, yearly));
  ASSERT_EQ(yearly.size(), 1u);
  ASSERT_EQ(yearly[0].size(), 2u);
  EXPECT_EQ(yearly[0][0], (TDischarges{{"Cs-137", 1e10}}));
  EXPECT_EQ(yearly[0][1], (TDischarges{{"Sr-90", 3e9}, {"Cs-137", 2e10}}));
}

TEST_F(AtmosCollectiveTest, InputsReadBackForReopening) {
  const int run = assessment(false);
  ASSERT_TRUE(StoreMetFile(run, 1));
  ASSERT_TRUE(StorePopulationGrid(run, 1));
  ASSERT_TRUE(StoreReleaseHeight(run, 30));
  EXPECT_FALSE(StorePopulationGrid(run, 999));
  EXPECT_FALSE(StoreMetFile(run, 999));              // no such met data file: False, not an exception
  EXPECT_FALSE(StoreReleaseHeight(run + 1000, 30));  // no such run
  const CollSample s = MakeCollSample(false);
  ASSERT_TRUE(StoreAtmosCollDose(run, s.nuclides, s.run));
  std::string site, met, grid;
  TModelSummaries models;
  int metId = 0, height = 0;
  TDischarges discharges;
  THabitRecord occupancy;
  occupancy.IngestionData.resize(2);
  ASSERT_TRUE(ReadAtmosCollInputs(run, site, models, metId, met, height, grid, discharges, occupancy));
  EXPECT_EQ(site, "Example Inland Site");
  EXPECT_EQ(grid, "Example Inland Site population");
  EXPECT_EQ(height, 30);
  EXPECT_EQ(metId, 1);
  EXPECT_TRUE(models.empty());
  EXPECT_EQ(discharges, (TDischarges{{"Sr-90", 3e9}, {"Cs-137", 1e10}}));
  EXPECT_EQ(occupancy.TimeAtX, 2.5);  // not rounded
  EXPECT_EQ(occupancy.DepBeta, 0.05);
  EXPECT_TRUE(occupancy.Is_Used);
  EXPECT_EQ(occupancy.IngestionData.size(), 2u);  // left as it was
  TDoubleArray distances;
  ASSERT_TRUE(GetGridDistances(run, distances));
  EXPECT_EQ(distances.size(), 12u);
}

TEST_F(AtmosCollectiveTest, ResultTextWithoutFoodsOrDaughters) {
  CollDoseText text;
  text.RunID = 3;
  text.TruncationTimes = {1};
  text.Bands = {1234.56};
  text.Nuclides.Discharged = {7};
  text.Nuclides.AgrimoDaughters = text.Nuclides.AerolDaughters = {8};
  text.Nuclides.AgrimoParents = text.Nuclides.AerolParents = {7};
  text.TotalDoses = {TThreeDimDynArray(6, TTwoDimDoubleArray(1, TDoubleArray{0.0}))};
  text.AgrimoDoses = {TThreeDimDynArray{}};
  text.AerolDoses = {{{-1.0}}};
  const std::string written = WriteCollDoseText(text);
  EXPECT_EQ(written,
            "3\r\n1 1\r\n0 \r\n1 1.235e+03 \r\n1 7\r\n0\r\n0\r\n1 8\r\n1 7\r\n1 8\r\n1 7\r\n"
            "0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 0.000e+00 \r\n\r\n-1.000e+00 \r\n");
  std::istringstream in(written);
  CollDoseText back;
  ASSERT_TRUE(ReadCollDoseText(in, back));
  EXPECT_EQ(back.AerolDoses[0][0][0], -1.0);
  EXPECT_EQ(back.Bands[0], 1235.0);
  std::istringstream cut(written.substr(0, written.size() - 14));  // at a line end
  EXPECT_THROW(ReadCollDoseText(cut, back), DamagedResultText);
  // A word where a number is due, and a value after the last one, are named.
  const auto damage = [&](const std::string& text) {
    std::istringstream in(text);
    try {
      ReadCollDoseText(in, back);
    } catch (const DamagedResultText& damaged) {
      return std::string(damaged.what());
    }
    return std::string("read");
  };
  std::string word = written;
  word.replace(word.find("1.235e+03"), 9, "x1.235e+03");
  EXPECT_EQ(damage(word),
            "The stored results of this run are damaged: \"x1.235e+03\" stands where a number is due.");
  std::string count = written;
  count.replace(count.find("1 7"), 1, "one");
  EXPECT_EQ(damage(count),
            "The stored results of this run are damaged: \"one\" stands where a whole number is due.");
  EXPECT_EQ(damage(written + "2.000e+00 \r\n"),
            "The stored results of this run are damaged: \"2.000e+00\" follows the last value.");
}

}  // namespace
}  // namespace velta::db
