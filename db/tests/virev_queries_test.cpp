// Plume family queries on a copy of the bundled database: reference rows, the store of a run with its
// result text, the readers, and a store that fails leaving nothing of the run.
#include "velta_db/virev_queries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "database_fixture.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/catalogue.h"
#include "velta_db/data_module.h"
#include "velta_db/virev_interface.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;

class VirevQueriesTest : public OpenDatabaseTest {
 protected:
  // One discharged nuclide (Cs-137) with one daughter (Ba-137m), two distances, one height, the eight
  // Pasquill categories; every result value distinct so that a misplaced index shows.
  static VirevRunRecord smallRun() {
    VirevRunRecord r;
    r.RoughnessID = 3;
    r.SchemeID = 1;
    r.Distances = {100.0, 12345.6};
    r.Heights = {30.0};
    r.Categories = {1, 2, 3, 4, 5, 6, 7, 8};
    r.WindSpeeds = {1, 2, 5, 5, 3, 2, 5, 5};
    r.MixingDepths = {1300, 900, 850, 800, 400, 100, 850, 800};
    r.Discharged = {"Cs-137"};
    r.Daughters = {"Ba-137m"};
    r.Parents = {"Cs-137"};
    r.DischargeRates = {1.23456789e10};
    r.DepVels = {0.001};
    r.Washouts = {1e-4};
    r.DaughterDepVels = {0.002};
    r.DaughterWashouts = {2e-4};
    const auto fill = [](double scale) {
      TFourDimDynArray a(2, TThreeDimDynArray(2, TTwoDimDoubleArray(8, TDoubleArray(1))));
      for (int n = 0; n < 2; ++n)
        for (int d = 0; d < 2; ++d)
          for (int c = 0; c < 8; ++c) a[n][d][c][0] = scale * (1 + n + 10 * d + 100 * c) * 1.0000123;
      return a;
    };
    r.AirConc = fill(1e-9);
    r.DepRate = fill(1e-12);
    r.CloudGamma = fill(1e-15);
    return r;
  }

  std::string workFolder() const { return (database.folder() / "temp").string(); }
};

TEST_F(VirevQueriesTest, ReferenceRowsInTheirOrders) {
  TStringArray names;
  TIntArray ids;
  ASSERT_TRUE(GetVirevSchemes(names, ids));
  EXPECT_EQ(names, (TStringArray{"Doury", "Hosker - Smith", "Pasquill"}));
  EXPECT_EQ(ids, (TIntArray{3, 2, 1}));

  TDoubleArray lengths;
  ASSERT_TRUE(GetSurfaceRoughnesses(lengths, ids));
  EXPECT_TRUE(std::is_sorted(lengths.begin(), lengths.end()));
  EXPECT_EQ(lengths.size(), ids.size());

  TDoubleArray distances, heights;
  EXPECT_TRUE(GetDefaultDistances(distances));
  EXPECT_TRUE(GetDefaultReleaseHeights(heights));
  EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end()));
  EXPECT_FALSE(heights.empty());

  TIntArray cats, maxWs, minWs, rain;
  TStringArray catNames;
  TDoubleArray ws, ml;
  ASSERT_TRUE(GetMetCategories(3, cats, catNames, ws, maxWs, minWs, ml, rain));  // Doury
  EXPECT_EQ(cats.size(), 9u);
  EXPECT_EQ(rain, (TIntArray{0, 0, 0, 0, 0, 0, 1, 1, 1}));
  ASSERT_TRUE(GetMetCategories(2, cats, catNames, ws, maxWs, minWs, ml, rain));  // Hosker - Smith
  EXPECT_EQ(catNames.front(), "A");
  EXPECT_EQ(cats.size(), 8u);
  EXPECT_FALSE(GetMetCategories(99, cats, catNames, ws, maxWs, minWs, ml, rain));

  TDoubleArray e, at, pa, pb, kd, ea;
  ASSERT_TRUE(GetGammaEnergies(e, at, pa, pb, kd, ea));
  EXPECT_EQ(e.size(), 12u);
  EXPECT_TRUE(std::is_sorted(e.begin(), e.end()));
}

TEST_F(VirevQueriesTest, HoskerCoefficientsAndRoughnessIndex) {
  TDoubleArray a, b, c, d;
  double f = -7, g = -7, h = -7, i = -7;
  ASSERT_TRUE(GetHoskerCoefficients(3, a, b, c, d, f, g, h, i));
  EXPECT_EQ(a.size(), 6u);  // the six dry categories A to F
  EXPECT_DOUBLE_EQ(a[0], 0.112);
  EXPECT_DOUBLE_EQ(f, 2.73);
  // A class without a row: the spread coefficients are read, f to i left as they were.
  f = g = h = i = -7;
  EXPECT_FALSE(GetHoskerCoefficients(99, a, b, c, d, f, g, h, i));
  EXPECT_EQ(a.size(), 6u);
  EXPECT_EQ(f, -7);

  double index = -1;
  EXPECT_TRUE(GetRoughnessIndex(4, index));
  EXPECT_DOUBLE_EQ(index, 0.2);  // the wind-profile exponent of class 4 (z0 0.4 m)
  EXPECT_FALSE(GetRoughnessIndex(99, index));
}

TEST_F(VirevQueriesTest, GammaLinesGrowNeverShrink) {
  TDoubleArray energies(12, 9.0), intensities(12, 9.0);
  int count = -1;
  ASSERT_TRUE(GetGammaLines("Ba-137m", energies, intensities, count));
  EXPECT_EQ(count, 2);
  ASSERT_EQ(energies.size(), 12u);  // not shortened; entries past the count keep their values
  EXPECT_DOUBLE_EQ(energies[0], 0.5);
  EXPECT_DOUBLE_EQ(intensities[1], 0.485147);
  EXPECT_EQ(energies[2], 9.0);

  TDoubleArray shortE, shortI;
  ASSERT_TRUE(GetGammaLines("Ba-137m", shortE, shortI, count));
  EXPECT_EQ(shortE.size(), 2u);

  TDoubleArray none(3, 5.0), noneI(3, 5.0);
  ASSERT_TRUE(GetGammaLines("Cs-137", none, noneI, count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(none, TDoubleArray(3, 5.0));
}

TEST_F(VirevQueriesTest, ResultTextLayout) {
  // One discharged nuclide, no daughters, two distances, one height, six categories.
  const TFourDimDynArray values(1, TThreeDimDynArray(2, TTwoDimDoubleArray(6, TDoubleArray{1234.56})));
  const auto text =
      VirevResultText(7, {100, 0.00025}, {-1}, {1, 2, 3, 4, 5, 6}, {55}, {}, {}, values, values, values);
  const std::string head =
      "7\r\n2 1.000e+02 2.500e-04 \r\n1 -1.000e+00 \r\n6 1 2 3 4 5 6 \r\n1 55\r\n0\r\n0\r\n1.235e+03 \r\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  // Three blocks of 12 lines, an empty line after the first two only.
  std::size_t lines = 0;
  for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  EXPECT_EQ(lines, 7u + 12 + 1 + 12 + 1 + 12);
  EXPECT_EQ(text.substr(text.size() - 14), "\r\n1.235e+03 \r\n");  // no empty line after the last block
}

TEST_F(VirevQueriesTest, StoredRunReadsBackThroughEveryReader) {
  const auto run = smallRun();
  int amtId = -1;
  ASSERT_TRUE(CreateRunAndStore(amtId, "plume", "", 1, 2, testing::PROGRAM_VERSION,
                                [&](VeltaQuery& q, int id) { return StoreNamedVirevRun(q, id, run); }));
  EXPECT_EQ(count("select count(*) from virev_amt_met where amt_id = " + std::to_string(amtId)), 8);
  EXPECT_EQ(count("select count(*) from amt_nuclides where amt_id = " + std::to_string(amtId)), 2);
  EXPECT_EQ(count("select count(*) from amt_output where amt_id = " + std::to_string(amtId)), 1);
  EXPECT_EQ(count("select is_discharged from amt_nuclides where nuclide_id = 57 and amt_id = " +
                  std::to_string(amtId)),
            0);

  // Results: every value back, rounded to four significant digits by the text.
  TFourDimDynArray air, dep, gamma, dAir, dDep, dGamma;
  TDoubleArray distances;
  TIntArray categories;
  ASSERT_TRUE(ReadVirevResults(amtId, {30}, {"Cs-137"}, {"Cs-137"}, {"Ba-137m"}, air, dep, gamma, dAir, dDep,
                               dGamma, distances, categories, workFolder()));
  EXPECT_EQ(categories, run.Categories);
  EXPECT_NEAR(distances[1], 12345.6, 12345.6 * 5e-4);
  // Every array read back, against the stored one of its kind and nuclide (discharged 0, daughter 1): the
  // kinds differ by their scale, so a read of one kind into another's array shows.
  const struct {
    const char* name;
    const TFourDimDynArray& read;
    const TFourDimDynArray& stored;
    int nuclide;
  } arrays[] = {{"air", air, run.AirConc, 0},
                {"deposition", dep, run.DepRate, 0},
                {"cloud gamma", gamma, run.CloudGamma, 0},
                {"daughter air", dAir, run.AirConc, 1},
                {"daughter deposition", dDep, run.DepRate, 1},
                {"daughter cloud gamma", dGamma, run.CloudGamma, 1}};
  for (const auto& a : arrays) {
    SCOPED_TRACE(a.name);
    ASSERT_EQ(a.read.size(), 2u);
    for (int d = 0; d < 2; ++d) {
      ASSERT_EQ(a.read[d].size(), 8u);
      for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE("distance " + std::to_string(d) + " category " + std::to_string(c));
        ASSERT_EQ(a.read[d][c].size(), 1u);
        ASSERT_EQ(a.read[d][c][0].size(), 1u);
        const double stored = a.stored[a.nuclide][d][c][0];
        EXPECT_NEAR(a.read[d][c][0][0], stored, stored * 5e-4);
      }
    }
  }
  EXPECT_TRUE(std::filesystem::is_empty(workFolder()));  // the work file is gone

  // Inputs.
  TIntArray heights;
  ASSERT_TRUE(GetReleaseHeights(amtId, heights));
  EXPECT_EQ(heights, TIntArray{30});
  ASSERT_TRUE(GetVirevDistances(amtId, distances));
  EXPECT_EQ(distances, run.Distances);
  TDoubleArray rates, vg, wash;
  EXPECT_TRUE(ReadNuclideRates(amtId, {55}, rates, vg, wash));
  EXPECT_EQ(rates[0], 1.23456789e10);                            // full precision
  EXPECT_FALSE(ReadNuclideRates(amtId, {57}, rates, vg, wash));  // a daughter has no rate
  EXPECT_DOUBLE_EQ(vg[0], 0.002);
  EXPECT_EQ(GetVirevRunRoughness(amtId), "0.1");
  int roughnessId = 0;
  ASSERT_TRUE(GetVirevRunRoughnessID(amtId, roughnessId));
  EXPECT_EQ(roughnessId, 3);
  TDoubleArray ws, ml;
  TStringArray names;
  std::string scheme;
  ASSERT_TRUE(ReadVirevRunMet(amtId, ws, names, ml, scheme));
  EXPECT_EQ(scheme, "Pasquill");
  EXPECT_EQ(ws, run.WindSpeeds);
  EXPECT_EQ(names[6], "C Rain");
  TTwoDimStringArray texts;
  ASSERT_TRUE(ReadVirevRunNuclides(amtId, {{"Cs-137", ""}, {"Ba-137m", "Cs-137"}}, texts));
  EXPECT_EQ(texts[0], (TStringArray{"1.23E+10", "1.00E-03", "1.00E-04"}));
  EXPECT_EQ(texts[1], (TStringArray{"-", "2.00E-03", "2.00E-04"}));
}

TEST_F(VirevQueriesTest, ViewerTableOfAllNuclidesAndOfOne) {
  const auto run = smallRun();
  int amtId = -1;
  ASSERT_TRUE(CreateRunAndStore(amtId, "plume", "", 1, 2, testing::PROGRAM_VERSION,
                                [&](VeltaQuery& q, int id) { return StoreNamedVirevRun(q, id, run); }));
  TTwoDimDoubleArray values;
  TStringArray rows, cols;
  double rate = 0;
  ASSERT_TRUE(
      ReadVirevForViewer(amtId, "All", 30, VIREV_DEP_RATE_KIND, values, rows, cols, rate, workFolder()));
  ASSERT_EQ(cols.size(), 2u * (2 + 3));  // one block per nuclide, D + 3 columns each
  EXPECT_EQ(cols[0], "Cs-137 (1.23E+10 Bq/y)");
  EXPECT_EQ(cols[2], "1.00e+02");
  EXPECT_EQ(cols[5], "Ba-137m (Cs-137) (1.23E+10 Bq/y)");
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0], "A");
  EXPECT_EQ(values[0][0], -1.0);
  EXPECT_NEAR(values[3][8], run.DepRate[1][1][3][0] * 1.23456789e10,
              run.DepRate[1][1][3][0] * 1.23456789e10 * 5e-4);

  ASSERT_TRUE(ReadVirevForViewer(amtId, "Ba-137m (Cs-137)", 30, VIREV_AIR_CONC_KIND, values, rows, cols, rate,
                                 workFolder()));
  EXPECT_EQ(rate, 1.23456789e10);
  ASSERT_EQ(values.size(), 8u);
  EXPECT_NEAR(values[2][1], run.AirConc[1][1][2][0] * rate, run.AirConc[1][1][2][0] * rate * 5e-4);
  EXPECT_FALSE(
      ReadVirevForViewer(amtId, "All", 30, "Something else", values, rows, cols, rate, workFolder()));
}

TEST_F(VirevQueriesTest, MissingItemsAreReportedNeverReplaced) {
  const auto run = smallRun();
  int amtId = -1;
  ASSERT_TRUE(CreateRunAndStore(amtId, "plume", "", 1, 2, testing::PROGRAM_VERSION,
                                [&](VeltaQuery& q, int id) { return StoreNamedVirevRun(q, id, run); }));
  TFourDimDynArray air, dep, gamma, dAir, dDep, dGamma;
  TDoubleArray distances;
  TIntArray categories;
  struct Case {
    const char* name;
    TIntArray heights;
    TStringArray discharged, parents, daughters;
  };
  const Case cases[] = {
      {"height not stored", {31}, {"Cs-137"}, {}, {}},
      {"nuclide not in the run", {30}, {"I-131"}, {}, {}},
      {"daughter under another parent", {30}, {}, {"Ba-137m"}, {"Ba-137m"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    EXPECT_FALSE(ReadVirevResults(amtId, c.heights, c.discharged, c.parents, c.daughters, air, dep, gamma,
                                  dAir, dDep, dGamma, distances, categories, workFolder()));
    EXPECT_EQ(messages.texts().size(), 1);
  }
}

// A text whose discharged nuclides are unknown to the database and the run names each of them in one
// message per lack, one nuclide or twenty.
TEST_F(VirevQueriesTest, NuclidesWithoutNameOrRateAreEachNamedInOneMessage) {
  const auto run = smallRun();
  int amtId = -1;
  ASSERT_TRUE(CreateRunAndStore(amtId, "plume", "", 1, 2, testing::PROGRAM_VERSION,
                                [&](VeltaQuery& q, int id) { return StoreNamedVirevRun(q, id, run); }));
  for (const int count : {1, 20}) {
    SCOPED_TRACE(std::to_string(count) + " unknown nuclides");
    TIntArray ids;
    std::string listed;
    for (int k = 0; k < count; ++k) {
      ids.push_back(900001 + k);
      listed += (k == 0 ? "" : ", ") + std::to_string(900001 + k);
    }
    const TFourDimDynArray values(count, TThreeDimDynArray(2, TTwoDimDoubleArray(8, TDoubleArray{1.0})));
    replaceStoredText(amtId, VirevResultText(amtId, run.Distances, run.Heights, run.Categories, ids, {}, {},
                                             values, values, values));
    messages.clear();
    TTwoDimDoubleArray table;
    TStringArray rows, cols;
    double rate = 0;
    ASSERT_TRUE(
        ReadVirevForViewer(amtId, "All", 30, VIREV_AIR_CONC_KIND, table, rows, cols, rate, workFolder()));
    EXPECT_EQ(messages.texts(),
              (QStringList{QString::fromStdString("Nuclide ID " + listed + " not found in DB."),
                           QString::fromStdString("Discharge not found for " + listed +
                                                  ". Trying to continue with unit discharge.")}));
    EXPECT_EQ(cols[0], "900001 (1.00E+0 Bq/y)");
  }
}

TEST_F(VirevQueriesTest, FailedStoreLeavesNothingOfTheRun) {
  const long long runsBefore = count("select count(*) from amt");
  auto unknownName = smallRun();
  unknownName.Daughters = {"Xx-999"};
  int amtId = -1;
  EXPECT_FALSE(
      CreateRunAndStore(amtId, "plume", "", 1, 2, testing::PROGRAM_VERSION,
                        [&](VeltaQuery& q, int id) { return StoreNamedVirevRun(q, id, unknownName); }));
  // A category that breaks a key halfway through the store: an exception, and the whole Save undone.
  auto badCategory = smallRun();
  badCategory.Categories[7] = 999;
  EXPECT_THROW(
      CreateRunAndStore(amtId, "plume", "", 1, 2, testing::PROGRAM_VERSION,
                        [&](VeltaQuery& q, int id) { return StoreNamedVirevRun(q, id, badCategory); }),
      DbError);
  // Results that do not fit the lists.
  auto badShape = smallRun();
  badShape.CloudGamma.pop_back();
  EXPECT_FALSE(CreateRunAndStore(amtId, "plume", "", 1, 2, testing::PROGRAM_VERSION,
                                 [&](VeltaQuery& q, int id) { return StoreNamedVirevRun(q, id, badShape); }));
  EXPECT_EQ(count("select count(*) from amt"), runsBefore);
  EXPECT_EQ(count("select count(*) from virev_amt_met"), 0);
  EXPECT_FALSE(TransactionInProgress());
}

TEST_F(VirevQueriesTest, StoreWithoutRunRowReportsDetails) {
  EXPECT_FALSE(StoreVirevRun(424242, smallRun()));
  EXPECT_EQ(messages.texts(), QStringList{"Error saving Virev assessment details."});
}

TEST_F(VirevQueriesTest, ResultFileOfAnotherRunOrCutShortIsRefused) {
  const auto run = smallRun();
  const auto text = VirevResultText(5, run.Distances, run.Heights, run.Categories, {55}, {55}, {57},
                                    run.AirConc, run.DepRate, run.CloudGamma);
  const auto file = database.folder() / "5.txt";
  const auto readFile = [&](const std::string& content, int runId) {
    std::ofstream(file, std::ios::binary) << content;
    TIntArray cats, disch, parents, daughters;
    TDoubleArray heights, distances;
    TFourDimDynArray air, dep, gamma;
    const bool ok = ReadVirevResultFile(file, runId, cats, heights, distances, disch, parents, daughters, air,
                                        dep, gamma);
    EXPECT_FALSE(std::filesystem::exists(file));
    return ok;
  };
  EXPECT_TRUE(readFile(text, 5));
  try {
    readFile(text, 6);
    ADD_FAILURE() << "another run's text was read";
  } catch (const DamagedResultText& damaged) {
    EXPECT_STREQ(damaged.what(),
                 "The stored results of this run are damaged: it holds the results of run 5.");
  }
  // Ends early, also exactly at a line end: damaged, never zeros.
  EXPECT_THROW(readFile(text.substr(0, text.size() - 20), 5), DamagedResultText);
  EXPECT_THROW(readFile(text.substr(0, text.rfind("\r\n", text.size() / 2) + 2), 5), DamagedResultText);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace velta::db
