// Deposited-gamma family queries on a copy of the bundled database: reference data, a stored run read
// back for the viewers, the assessments and the input forms, and the refusals that store nothing.
#include "velta_db/terrad_queries.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>

#include "database_fixture.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/catalogue.h"
#include "velta_db/terrad_interface.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;

class TerradQueriesTest : public OpenDatabaseTest {
 protected:
  std::string workFolder() const { return (database.folder() / "temp").string(); }

  // Cs-137 with a chain of its own and one started by its fast daughter Ba-137m; one "Well mixed" layer
  // of one material; two times; the effective dose. Every value distinct so that a misplaced one shows.
  static TerradRunRecord smallRun() {
    TerradRunRecord r;
    r.DecayChains = {{"Cs-137", "Ba-137m"}, {"Ba-137m"}};
    r.DepositedNuclides = {"Cs-137", "Cs-137"};
    r.NumLayers = 1;
    r.OutputTimes = {1, 2};
    r.Organs = {"effective"};
    r.Concentrations.assign(2, TFourDimDynArray(2));
    for (int kind = 0; kind < 2; ++kind)
      for (int c = 0; c < 2; ++c) {
        r.Concentrations[kind][c].assign(1, TTwoDimDoubleArray(2, TDoubleArray(2 - c)));
        for (int t = 0; t < 2; ++t)
          for (int m = 0; m < 2 - c; ++m)
            r.Concentrations[kind][c][0][t][m] = 1 + kind * 100 + c * 10 + t + m * 0.5;
      }
    r.Doses = {{{1e-9}, {2e-9}}, {{3e-9}, {4e-9}}};
    r.DoseRates = {{{5e-12}, {6e-12}}, {{7e-12}, {8e-12}}};
    r.LayerMaterials = {2};
    r.MaterialNames = {"Air", "Sand"};
    r.MaterialDensities = {0.0012, 1.5};
    r.MaterialElementCounts = {2, 1};
    r.MaterialAtomicNumbers = {{7, 8}, {14, 0}};
    r.MaterialFractions = {{0.77, 0.23}, {1.0, 0.0}};
    r.DepositionRate = 2.0;
    r.SoilModel = "Well mixed";
    return r;
  }
  // The second chain made members long, its activities with it.
  static void lengthenSecondChain(TerradRunRecord& r, int members) {
    r.DecayChains[1].assign(members, "Ba-137m");
    for (auto& kind : r.Concentrations)
      for (auto& time : kind[1][0]) time.assign(members, 1.0);
  }
};

TEST_F(TerradQueriesTest, ReferenceData) {
  int comps = 0;
  TSmallIntArray from, to;
  TDoubleArray rates, sr;
  ASSERT_TRUE(ReadTerradSoilModel("undisturbed", comps, from, to, rates, sr));  // any case
  EXPECT_EQ(comps, 5);
  EXPECT_EQ(from, (TSmallIntArray{1, 2, 3, 4, 5}));
  EXPECT_EQ(to, (TSmallIntArray{2, 3, 4, 5, 5}));
  EXPECT_EQ(rates[0], 0.002);
  EXPECT_EQ(sr[0], 0.006);  // strontium's own rate for that pair
  EXPECT_FALSE(ReadTerradSoilModel("Sandy", comps, from, to, rates, sr));

  TDoubleArray depths;
  ASSERT_TRUE(ReadTerradLayerDepths(" Undisturbed ", depths));
  EXPECT_EQ(depths, (TDoubleArray{0.0, 0.01, 0.03, 0.07, 0.15, 0.3}));
  EXPECT_FALSE(ReadTerradLayerDepths("undisturbed", depths));  // exact name only

  TTwoDimTerradElements compositions;
  TStringArray names;
  TDoubleArray densities;
  TBoolArray readOnly;
  ASSERT_TRUE(ReadTerradDefaultMaterials(compositions, names, densities, readOnly));
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "Air");
  EXPECT_TRUE(readOnly[0]);
  EXPECT_FALSE(readOnly[1]);
  for (std::size_t e = 1; e < compositions[0].size(); ++e)
    EXPECT_LT(compositions[0][e - 1].ID, compositions[0][e].ID);

  TTerradElements elements;
  ASSERT_TRUE(ReadTerradMaterialElements(elements));
  for (std::size_t e = 1; e < elements.size(); ++e) EXPECT_LT(elements[e - 1].AtomicNo, elements[e].AtomicNo);
  EXPECT_EQ(elements[0].Fraction, -1.0);

  int energies = 0;
  TIntArray z;
  TTwoDimDoubleArray attenuation, buildup, factors;
  TDoubleArray mur;
  TStringArray organs;
  ASSERT_TRUE(ReadTerradGammaTables(energies, z, attenuation, mur, buildup, organs, factors));
  EXPECT_GE(energies, 1);
  EXPECT_EQ(attenuation.size(), z.size());
  EXPECT_EQ(buildup.size(), static_cast<std::size_t>(energies));
  EXPECT_TRUE(std::is_sorted(mur.begin(), mur.end()));
  EXPECT_EQ(organs, TStringArray{"effective"});
  TStringArray shown;
  ASSERT_TRUE(ReadTerradOrgans(shown));
  EXPECT_EQ(shown, TStringArray{"effective"});

  TThreeDimDynArray lines;
  int longest = 0;
  ASSERT_TRUE(ReadTerradGammaLines({{"Cs-137", "Ba-137m"}, {"Sr-90"}}, energies, lines, longest));
  EXPECT_EQ(longest, 2);
  double barium = 0, strontium = 0;
  for (int g = 0; g < energies; ++g) {
    barium += lines[0][1][g];
    strontium += lines[1][0][g] + lines[1][1][g];
  }
  EXPECT_GT(barium, 0.8);     // the 662 keV line of Ba-137m
  EXPECT_EQ(strontium, 0.0);  // a pure beta emitter, and the empty place of a shorter chain
}

TEST_F(TerradQueriesTest, StoredRunReadBack) {
  int amtId = -1;
  const auto run = smallRun();
  ASSERT_TRUE(CreateRunAndStore(amtId, "deposited gamma", "", 1, 5, testing::PROGRAM_VERSION,
                                [&](VeltaQuery& q, int id) { return StoreTerradRunInternal(q, id, run); }));
  const auto id = std::to_string(amtId);
  EXPECT_EQ(count("select count(*) from amt_nuclides where amt_id = " + id),
            1);  // the daughter chain adds none
  EXPECT_EQ(count("select soil_model_id from terrad_amt where amt_id = " + id), 2);
  EXPECT_EQ(count("select count(*) from terrad_amt_material_composition where amt_id = " + id), 3);

  double rate = 0;
  int model = 0;
  TIntArray layers;
  ASSERT_TRUE(ReadTerradInputs(amtId, rate, model, layers));
  EXPECT_EQ(rate, 2.0);
  EXPECT_EQ(layers, TIntArray{2});

  TStringArray captions;
  ASSERT_TRUE(ReadTerradNuclideCaptions(amtId, captions, workFolder()));
  EXPECT_EQ(captions, (TStringArray{"Cs-137", "Ba-137m (Cs-137)"}));

  // "All": per chain a blank row, the caption, then each layer's sum over the members, scaled by 2.
  TIntArray times;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(ReadTerradForViewer(amtId, true, "All", true, captions, times, values, rate, workFolder()));
  EXPECT_EQ(captions, (TStringArray{"", "Cs-137", "0m - 0.3m", "", "Ba-137m (Cs-137)", "0m - 0.3m"}));
  EXPECT_EQ(times, (TIntArray{1, 2}));
  EXPECT_EQ(values[1][0], -1.0);
  EXPECT_DOUBLE_EQ(values[1][2], 2.0 * (2 + 2.5));
  // One chain: its members one by one, integrals this time.
  ASSERT_TRUE(ReadTerradForViewer(amtId, true, "Cs-137", false, captions, times, values, rate, workFolder()));
  EXPECT_EQ(captions.size(), 3u + 2 * (1 + 3));
  EXPECT_EQ(captions[3], "Order in chain: 1");
  EXPECT_EQ(captions[8], "Ba-137m");
  EXPECT_DOUBLE_EQ(values[0][9], 2.0 * 101.5);
  // Doses by organ in any case; an unknown organ is refused.
  ASSERT_TRUE(
      ReadTerradForViewer(amtId, false, "EFFECTIVE", false, captions, times, values, rate, workFolder()));
  EXPECT_DOUBLE_EQ(values[1][1], 2.0 * 4e-9);
  EXPECT_FALSE(ReadTerradForViewer(amtId, false, "lung", true, captions, times, values, rate, workFolder()));

  // The assessment: integrated effective doses per unit deposition of the chain each nuclide heads.
  TTwoDimDoubleArray doses;
  ASSERT_TRUE(ReadTerradForEvalor(amtId, {"Ba-137m", "Sr-90"}, {2}, doses, workFolder()));
  EXPECT_EQ(doses, (TTwoDimDoubleArray{{4e-9, 0.0}}));
  try {
    ReadTerradForEvalor(amtId, {"Cs-137"}, {3}, doses, workFolder());
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Time (3 years) not found in Terrad results.");
  }
}

// The text names the nuclides deposited, not the run: a run shown another run's text, of another nuclide,
// is told damaged by every reader of it, naming both, instead of showing that run's results as its own.
TEST_F(TerradQueriesTest, ATextOfAnotherNuclideIsToldAsDamaged) {
  auto strontium = smallRun();
  strontium.DecayChains = {{"Sr-90", "Y-90"}, {"Y-90"}};
  strontium.DepositedNuclides = {"Sr-90", "Sr-90"};
  int caesiumRun = -1, strontiumRun = -1;
  for (auto [id, run] : {std::pair{&caesiumRun, smallRun()}, std::pair{&strontiumRun, strontium}})
    ASSERT_TRUE(CreateRunAndStore(
        *id, "deposited gamma " + run.DepositedNuclides[0], "", 1, 5, testing::PROGRAM_VERSION,
        [&](VeltaQuery& q, int amt) { return StoreTerradRunInternal(q, amt, run); }));
  replaceStoredText(caesiumRun, storedText(strontiumRun));
  TStringArray captions;
  TIntArray times;
  TTwoDimDoubleArray values;
  double rate = 0;
  const std::pair<const char*, std::function<void()>> readers[] = {
      {"captions", [&] { ReadTerradNuclideCaptions(caesiumRun, captions, workFolder()); }},
      {"viewer",
       [&] {
         ReadTerradForViewer(caesiumRun, true, "All", true, captions, times, values, rate, workFolder());
       }},
      {"assessment", [&] { ReadTerradForEvalor(caesiumRun, {"Cs-137"}, {1}, values, workFolder()); }},
  };
  for (const auto& [reader, read] : readers) {
    SCOPED_TRACE(reader);
    try {
      read();
      ADD_FAILURE() << "another run's text was read as this run's";
    } catch (const DamagedResultText& damaged) {
      EXPECT_STREQ(
          damaged.what(),
          "The stored results of this run are damaged: it holds the results of Sr-90, not of Cs-137.");
    }
  }
}

TEST_F(TerradQueriesTest, VariableRunAndItsResultTimes) {
  auto run = smallRun();
  run.ResultTimes = {365, 548};  // 1 and 1.5014 years: the assessment matches the second as 2
  run.IsIndividual = true;
  run.YearsDischarge = 3;
  int amtId = -1;
  ASSERT_TRUE(
      CreateRunAndStore(amtId, "variable deposited gamma", "", 1, 35, testing::PROGRAM_VERSION,
                        [&](VeltaQuery& q, int id) { return StoreVarTerradRunInternal(q, id, run); }));
  EXPECT_EQ(count("select years_discharge from terrad_amt where amt_id = " + std::to_string(amtId)), 3);
  EXPECT_EQ(count("select evx_type_flag from terrad_amt where amt_id = " + std::to_string(amtId)), 1);
  TStringArray captions;
  TIntArray outputTimes;
  TDoubleArray resultTimes;
  TTwoDimDoubleArray values;
  double rate = 0;
  int years = 0;
  ASSERT_TRUE(ReadVarTerradForViewer(amtId, false, "effective", true, captions, years, outputTimes,
                                     resultTimes, values, rate, workFolder()));
  EXPECT_EQ(years, 3);
  EXPECT_EQ(outputTimes, (TIntArray{1, 2}));
  EXPECT_EQ(resultTimes, (TDoubleArray{1.0, 548.0 / 365}));
  TTwoDimDoubleArray doses;
  ASSERT_TRUE(ReadVarTerradForEvalor(amtId, {"Cs-137"}, {}, {2}, doses, workFolder()));
  EXPECT_EQ(doses, (TTwoDimDoubleArray{{2e-9}}));
  ASSERT_TRUE(ReadTerradNuclideCaptions(amtId, captions, workFolder()));
  EXPECT_EQ(captions.size(), 2u);
}

TEST_F(TerradQueriesTest, RefusedStoresLeaveNothing) {
  struct Row {
    const char* name;
    void (*spoil)(TerradRunRecord&);
  } rows[] = {
      {"six layers", [](TerradRunRecord& r) { r.LayerMaterials.assign(6, 2); }},
      {"an element the photon tables lack", [](TerradRunRecord& r) { r.MaterialAtomicNumbers[1][0] = 99; }},
      {"an unknown soil model", [](TerradRunRecord& r) { r.SoilModel = "Sandy"; }},
      {"results short of a time", [](TerradRunRecord& r) { r.Doses[0].pop_back(); }},
      {"a layer material beyond the list", [](TerradRunRecord& r) { r.LayerMaterials = {3}; }},
      {"a chain longer than a run's",
       [](TerradRunRecord& r) { lengthenSecondChain(r, TERRAD_MAX_CHAIN_MEMBERS + 1); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto run = smallRun();
    row.spoil(run);
    int amtId = -1;
    EXPECT_FALSE(
        CreateRunAndStore(amtId, "refused", "", 1, 5, testing::PROGRAM_VERSION,
                          [&](VeltaQuery& q, int id) { return StoreTerradRunInternal(q, id, run); }));
  }
  EXPECT_EQ(count("select count(*) from amt where name = 'refused'"), 0);
  EXPECT_EQ(count("select count(*) from terrad_amt_materials"), 0);

  // A chain as long as a run's can be is stored and read back.
  auto longest = smallRun();
  lengthenSecondChain(longest, TERRAD_MAX_CHAIN_MEMBERS);
  int amtId = -1;
  ASSERT_TRUE(
      CreateRunAndStore(amtId, "longest", "", 1, 5, testing::PROGRAM_VERSION,
                        [&](VeltaQuery& q, int id) { return StoreTerradRunInternal(q, id, longest); }));
  TStringArray captions;
  ASSERT_TRUE(ReadTerradNuclideCaptions(amtId, captions, workFolder()));
  EXPECT_EQ(captions.size(), 2u);
}

TEST(TerradResultText, FixedFormWithoutTimesEndsInThreeEmptyLines) {
  TerradRunRecord run;
  run.DecayChains = {{"Cs-137"}};
  run.DepositedNuclides = {"Cs-137"};
  run.NumLayers = 1;
  run.Organs = {"effective"};
  run.Concentrations.assign(2, TFourDimDynArray(1, TThreeDimDynArray(1)));
  run.Doses.assign(1, {});
  run.DoseRates.assign(1, {});
  EXPECT_EQ(TerradResultText(run, false),
            "1\r\nCs-137\r\n1\r\nCs-137\r\n0\r\n1\r\neffective\r\n1\r\n\r\n\r\n\r\n");
}

// Counts of a damaged text beyond what the rest of it holds are refused before they size anything (a
// first count of 9,999,999 once asked for 580 MB); the whole text reads.
TEST(TerradResultText, DeclaredCountsBeyondTheTextAreRefused) {
  // One chain of one member, one time, one organ, one layer: four values.
  const std::string head = "1\r\nCs-137\r\n1\r\nCs-137\r\n1 1\r\n1\r\neffective\r\n";
  struct Case {
    const char* name;
    std::string text;
    bool read;
  } cases[] = {
      {"the whole text", head + "1\r\n1 2 3 4\r\n", true},
      {"chains", "9999999" + head.substr(1) + "1\r\n1 2 3 4\r\n", false},
      {"members", "1\r\nCs-137\r\n9999999\r\nCs-137\r\n1 1\r\n1\r\neffective\r\n1\r\n1 2 3 4\r\n", false},
      {"layers", head + "999999\r\n1 2 3 4\r\n", false},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const auto file = std::filesystem::path(folder.path().toStdString()) / "1.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(file, std::ios::binary) << c.text;
    TerradStoredResults results;
    if (c.read)
      EXPECT_TRUE(ReadTerradResultFile(file.string(), results));
    else
      EXPECT_THROW(ReadTerradResultFile(file.string(), results), DamagedResultText);
    EXPECT_FALSE(std::filesystem::exists(file));  // the work file is removed however the read ends
  }
}

}  // namespace
}  // namespace velta::db
