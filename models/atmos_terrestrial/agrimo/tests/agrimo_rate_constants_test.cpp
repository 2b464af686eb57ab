// Rate constants of the five plant models and the cow and sheep models on a copy of the bundled
// database (plant and animal defaults of database/data/50_agrimo.sql, soil density 1.3 g/cm3). Element
// values are set by the test, so that every expected rate is worked out by hand from the inputs written
// beside it.
#include "agrimo_rate_constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "database_fixture.h"

namespace velta::models {
namespace {

// Element ids as the run reports them through GetElementID. The element() helper below turns an id
// into the index used by ConcRatios, Rates[period] and AnimalRC.
constexpr int CAESIUM = 23, STRONTIUM = 38, COBALT = 27, IODINE = 82, PLUTONIUM = 94;

// Builds one TAgrimoData lazily and keeps it in data_. A test may change inputs through data()
// before BuildRateConstants, and resetting data_ makes the next call start again from the
// defaults.
class AgrimoRateConstantsTest : public db::testing::OpenDatabaseTest {
 protected:
  // Cs-137, Sr-90 (with Y-90), Co-60, I-131 (with Xe-131m), Pu-239; every concentration ratio 0.1,
  // animal values: half-lives 0.1 y (meat) and 0.2 y (liver), fraction inhaled/ingested 0.5, transfer
  // factors cow liver 0.01, meat 0.02, milk 0.005, sheep liver 0.03, meat 0.04.
  TAgrimoData& data() {
    // Built only on the first call, so a test's edits to the returned data survive later calls to
    // data(), element() and plant().
    if (!data_) {
      data_ = std::make_unique<TAgrimoData>(AGRIMO_RUN_TYPE);
      for (const char* n : {"Cs-137", "Sr-90", "Co-60", "I-131", "Pu-239"}) data_->AddNuclide(n);
      // Every plant and every element gets a concentration ratio of 0.1, so the uptake rates below
      // differ only through plant parameters and special cases.
      for (auto& row : data_->ConcRatios) std::fill(row.begin(), row.end(), 0.1);
      // The three values are the meat half-life, the liver half-life and the inhaled/ingested
      // fraction described above. They feed r_meat = ln2/(0.1·365) and r_liver = ln2/(0.2·365).
      for (auto& row : data_->OtherElementDep) row = {0.1, 0.2, 0.5};
      // Order: cow liver, meat, milk, then sheep liver, meat. This is the same order the fractions
      // test writes per element.
      for (auto& row : data_->AnimalTransFactors) row = {0.01, 0.02, 0.005, 0.03, 0.04};
    }
    return *data_;
  }
  // Linear search over the run's elements. On a miss it records a non-fatal failure and returns 0,
  // so the test goes on reading the first element's entries.
  std::size_t element(int id) {
    for (int e = 0; e < data().ElementTally(); ++e)
      if (data().GetElementID(e) == id) return static_cast<std::size_t>(e);
    // ADD_FAILURE rather than a fatal assertion, because a fatal one cannot be used in a function
    // that returns a value.
    ADD_FAILURE() << "element " << id << " not in the run";
    return 0;
  }
  // Finds a plant model's index by exact name. Like element(), it returns 0 after a recorded
  // failure.
  std::size_t plant(const std::string& name) {
    for (std::size_t k = 0; k < data().PlantModels.size(); ++k)
      if (data().PlantModels[k].Name == name) return k;
    ADD_FAILURE() << name;
    return 0;
  }
  std::unique_ptr<TAgrimoData> data_;
};

// Seconds in a day. It is the factor in the per-day conversions below and also appears as an
// expected rate on its own, such as green vegetables 3→1.
constexpr double D = 86400;

// Green vegetables: Y 2e6, I1 0.3, T1 14 d, Ts 7300 d, DW 10 %, SC 0.1 %, RC 1e-9, vd 0.001.
constexpr double GVG_U30 = 44.30769230769231;   // 0.1·2e6/(1e7·1.3·30)·86400
// 1e-9·0.001 = 1e-12, ·0.3 = 3e-13, ·86400 = 2.592e-8; it is non-zero only in the first period.
constexpr double GVG_R1 = 2.592e-8;             // 1e-9·0.001·0.3·86400
// Weathering with a 14-day half-life: 0.693147/14 = 0.0495105 per day.
constexpr double W1_14 = 0.049510512897138946;  // ln 2/14
// ln 2/7300 = 9.4952e-5 per day, the loss rate for Ts 7300 d. It is the same in all three periods.
constexpr double S_7300 = 9.495166856985552e-05;
// Numerator 0.1·2e6·0.1·86400 = 1.728e9 and denominator 1e7·1.3·30·100 = 3.9e10, giving 0.0443077.
constexpr double GVG_C = 0.044307692307692305;  // (10/100·2e6·0.1·86400)/(1e7·1.3·30·100)
// One over the days of a year. It is expected only in the third period of green vegetables' 5→5
// record.
constexpr double H = 1.0 / 365;

TEST_F(AgrimoRateConstantsTest, LayoutOfEveryPlantModel) {
  // BuildRateConstants returns its problems as texts. An empty list means every used model was
  // built.
  ASSERT_TRUE(BuildRateConstants(data()).empty());
  // One expected layout per plant: change times, record counts, sources, reset time and
  // compartments, output compartments, extra times and compartment count. Pasture has no change
  // times, so it has one period, a reset time of -1 and no resets.
  struct Row {
    const char* name;
    TDoubleArray change;
    std::size_t dep, indep;
    std::vector<std::pair<int, TDoubleArray>> sources;
    double resetTime;
    TIntArray reset, outputs;
    TDoubleArray extra;
    int compartments;
  };
  const Row rows[] = {
      {"Green vegetables",
       {120, 365},
       4,
       10,
       {{1, {0.7, 1, 0}}, {2, {0.3, 0, 0}}},
       365,
       {2, 3, 4, 5},
       {1, 2, 3, 4, 5},
       {120, 364.9},
       5},
      {"Grain",
       {120, 365},
       4,
       11,
       {{1, {0.65, 1, 0}}, {2, {0.3, 0, 0}}, {6, {0.05, 0, 0}}},
       365,
       {2, 3, 4, 5, 6, 7},
       {1, 2, 3, 4, 5, 6, 7},
       {120, 364.9},
       7},
      {"Pasture", {}, 11, 9, {{1, {0.7}}, {10, {0.3}}}, -1, {}, {1, 2, 3, 4, 5}, {}, 0},
      {"Root vegetables",
       {120, 365},
       5,
       9,
       {{1, {0.8, 1, 0}}, {2, {0.2, 0, 0}}},
       365,
       {2, 3, 4, 5, 6},
       {1, 2, 3, 4, 5, 6},
       {120, 364.9},
       6},
      {"Fruit",
       {240, 300},
       4,
       13,
       {{1, {0.6, 0.7, 0}}, {2, {0.1, 0, 0}}, {6, {0.3, 0.3, 0}}},
       241,
       {2, 3, 4, 5},
       {1, 2, 3, 4, 5},
       {240, 364.9},
       7},
  };
  const auto& d = data();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const auto k = plant(r.name);
    EXPECT_EQ(d.ChangeTransferTimes[k], r.change);
    ASSERT_EQ(d.ElementDep[k].size(), r.dep);
    EXPECT_EQ(d.ElementIndep[k].size(), r.indep);
    for (const auto& rec : d.ElementDep[k]) {
      // Each record holds one rate set per period, that is one more than the change times. For
      // {120, 365} that gives three periods.
      ASSERT_EQ(rec.Rates.size(), r.change.size() + 1);
      // An element-dependent record's period entry is indexed by element position, so its size
      // equals ElementTally.
      EXPECT_EQ(rec.Rates[0].size(), static_cast<std::size_t>(d.ElementTally()));
    }
    for (const auto& rec : d.ElementIndep[k]) EXPECT_EQ(rec.Rate.size(), r.change.size() + 1);
    // Sources[k][s] lists one entry per period. Each entry names the same compartment, and its
    // strength is that period's share; Grain's first-period shares are 0.65 + 0.3 + 0.05 = 1.
    ASSERT_EQ(d.Sources[k].size(), r.sources.size());
    for (std::size_t s = 0; s < r.sources.size(); ++s) {
      ASSERT_EQ(d.Sources[k][s].size(), r.sources[s].second.size());
      for (std::size_t p = 0; p < r.sources[s].second.size(); ++p) {
        EXPECT_EQ(d.Sources[k][s][p].Compartment, r.sources[s].first);
        // A tolerance is used because strengths such as 0.7 come out of computation rather than
        // being stored literally.
        EXPECT_NEAR(d.Sources[k][s][p].Strength, r.sources[s].second[p], 1e-15);
      }
    }
    EXPECT_EQ(d.ResetComp[k].Time, r.resetTime);
    EXPECT_EQ(d.ResetComp[k].Compartments, r.reset);
    EXPECT_EQ(d.ExtraTimes[k], r.extra);
    EXPECT_EQ(d.OutputCompartments[k], r.outputs);
    EXPECT_EQ(d.PlantModels[k].CompartmentCount, r.compartments);
  }
}

// Checks chosen records by index: from and to compartments plus the rate in every period.
// Element-dependent records are read at the given element's index; independent ones carry a single
// rate per period.
TEST_F(AgrimoRateConstantsTest, PlantRatesPerElementFamily) {
  ASSERT_TRUE(BuildRateConstants(data()).empty());
  struct Row {
    const char* plant;
    bool dependent;
    std::size_t record;
    int from, to;
    int element;  // for element-dependent records
    TDoubleArray periods;
  };
  const Row rows[] = {
      // Green vegetables: uptake from 30 cm, translocation by mobility (2→4: 0.0005, 0.005, 0.05 /d).
      {"Green vegetables", true, 0, 1, 5, COBALT, {GVG_U30, 0, GVG_U30}},
      {"Green vegetables", true, 1, 2, 4, CAESIUM, {0.05, 0.05, 0.05}},
      {"Green vegetables", true, 1, 2, 4, STRONTIUM, {0.005, 0.005, 0.005}},
      {"Green vegetables", true, 1, 2, 4, PLUTONIUM, {0.0005, 0.0005, 0.0005}},
      {"Green vegetables", false, 0, 1, 1, 0, {S_7300, S_7300, S_7300}},
      {"Green vegetables", false, 1, 1, 2, 0, {GVG_R1, 0, 0}},
      {"Green vegetables", false, 2, 2, 1, 0, {W1_14, 0, 0}},
      {"Green vegetables", false, 3, 1, 3, 0, {GVG_C, 0, GVG_C}},
      {"Green vegetables", false, 4, 3, 1, 0, {D, 0, D}},
      {"Green vegetables", false, 9, 5, 5, 0, {0, 0, H}},
      // Grain: seed interception 0.05, DW 85 %.
      {"Grain", false, 4, 1, 6, 0, {4.32e-9, 0, 0}},
      {"Grain", false, 6, 1, 7, 0, {0.11298461538461538, 0, 0.11298461538461538}},
      {"Grain", false, 2, 2, 1, 0, {W1_14, D, 0}},
      {"Grain", false, 10, 3, 1, 0, {0, D, 0}},
      // Pasture (Y 7e5, Ts 365 d): strontium's surface uptake ignores its ratio (0.2 in its place),
      // caesium has compartments 11-13 and no 3→9, iodine its own 1→2.
      {"Pasture", true, 0, 1, 7, STRONTIUM, {930.4615384615385}},
      {"Pasture", true, 0, 1, 7, COBALT, {465.2307692307692}},
      {"Pasture", true, 1, 2, 8, STRONTIUM, {116.3076923076923}},
      {"Pasture", true, 2, 3, 9, COBALT, {46.52307692307692}},
      {"Pasture", true, 2, 3, 9, CAESIUM, {0}},
      {"Pasture", true, 3, 11, 12, CAESIUM, {2.592e-8}},
      {"Pasture", true, 3, 11, 12, COBALT, {0}},
      {"Pasture", true, 4, 12, 11, CAESIUM, {W1_14}},
      {"Pasture", true, 5, 13, 11, CAESIUM, {D}},
      {"Pasture", true, 6, 11, 11, CAESIUM, {0.000665}},
      {"Pasture", true, 7, 1, 11, CAESIUM, {0.0018990333713971104}},
      {"Pasture", true, 8, 2, 2, STRONTIUM, {0}},
      {"Pasture", true, 9, 9, 3, CAESIUM, {0}},
      {"Pasture", true, 9, 9, 3, PLUTONIUM, {D}},
      {"Pasture", true, 10, 1, 2, IODINE, {0.00127}},
      {"Pasture", true, 10, 1, 2, CAESIUM, {0.000664}},
      {"Pasture", false, 2, 4, 3, 0, {0.00000403}},
      {"Pasture", false, 5, 10, 1, 0, {W1_14}},
      // Root vegetables: 5→1 only outside the growing period's middle, 2→4 not after the year.
      {"Root vegetables",
       true,
       0,
       1,
       6,
       IODINE,
       {0.1 * 4e6 / (1e7 * 1.3 * 30) * D, 0, 0.1 * 4e6 / (1e7 * 1.3 * 30) * D}},
      {"Root vegetables", false, 5, 4, 1, 0, {0, D, 0}},
      // Fruit: Yf 0.15, vdf 8640, RCf 1e-11, EQ 0.1, D 30 cm; translocation in period 0 only.
      {"Fruit", true, 0, 1, 3, COBALT, {3.846153846153846e-05, 0, 3.846153846153846e-05}},
      {"Fruit", false, 0, 1, 2, 0, {8.64e-9, 0, 0}},
      {"Fruit", false, 1, 1, 6, 0, {2.592e-8, 0, 0}},
      {"Fruit", false, 3, 6, 1, 0, {W1_14, 0.1, 0}},
      {"Fruit", false, 5, 1, 4, 0, {5.7692307692307695e-08, 0, 5.7692307692307695e-08}},
      {"Fruit", false, 7, 2, 2, 0, {0, 0.1, 0.0027397260273972603}},
  };
  const auto& d = data();
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.plant) + " record " + std::to_string(r.record) + " element " +
                 std::to_string(r.element));
    const auto k = plant(r.plant);
    TDoubleArray got;
    if (r.dependent) {
      const auto& rec = d.ElementDep[k].at(r.record);
      EXPECT_EQ(rec.CompFrom, r.from);
      EXPECT_EQ(rec.CompTo, r.to);
      // Collects this element's rate from each period, so got has one value per period, just like
      // an independent record's Rate.
      for (const auto& period : rec.Rates) got.push_back(period[element(r.element)]);
    } else {
      const auto& rec = d.ElementIndep[k].at(r.record);
      EXPECT_EQ(rec.CompFrom, r.from);
      EXPECT_EQ(rec.CompTo, r.to);
      got = rec.Rate;
    }
    ASSERT_EQ(got.size(), r.periods.size());
    for (std::size_t p = 0; p < got.size(); ++p)
      EXPECT_NEAR(got[p], r.periods[p], 1e-12 * std::fabs(r.periods[p])) << p;
  }
}

// With every ratio set to -1, green vegetables' 1→5 and pasture's 2→8 fall to exactly 0. Fruit's
// 1→3 instead follows the ratio: 3.846e-5 at 0.1 becomes -3.846e-4 at -1, ten times larger with
// the sign flipped.
TEST_F(AgrimoRateConstantsTest, RatiosAtOrBelowZeroGiveNoUptakeExceptInFruit) {
  auto& d = data();
  // Changed after data() has filled the defaults and before the build reads them.
  for (auto& row : d.ConcRatios) std::fill(row.begin(), row.end(), -1.0);
  ASSERT_TRUE(BuildRateConstants(d).empty());
  const auto co = element(COBALT);
  EXPECT_EQ(d.ElementDep[plant("Green vegetables")][0].Rates[0][co], 0.0);
  EXPECT_EQ(d.ElementDep[plant("Pasture")][1].Rates[0][co], 0.0);
  EXPECT_NEAR(d.ElementDep[plant("Fruit")][0].Rates[0][co], -3.846153846153846e-04, 1e-16);
}

TEST_F(AgrimoRateConstantsTest, OnlyUsedModelsAreBuilt) {
  auto& d = data();
  // Only Pasture stays in use. Grain and Fruit must then get no records and no sources.
  for (auto& p : d.PlantModels) p.IsUsed = p.Name == "Pasture";
  // The second animal model, whose rates land in AnimalRC[1], is switched off.
  d.AnimalModels[1].IsUsed = false;
  ASSERT_TRUE(BuildRateConstants(d).empty());
  EXPECT_TRUE(d.ElementDep[plant("Grain")].empty());
  EXPECT_TRUE(d.Sources[plant("Fruit")].empty());
  EXPECT_FALSE(d.ElementDep[plant("Pasture")].empty());
  // AnimalRC keeps one slot per animal model even when one is unused; the unused model's
  // per-element lists stay empty.
  ASSERT_EQ(d.AnimalRC.size(), 2u);
  EXPECT_FALSE(d.AnimalRC[0][element(COBALT)].empty());
  EXPECT_TRUE(d.AnimalRC[1][element(COBALT)].empty());
}

// Cow: MC 250 kg, ML 10 kg, MP 16 l/d, life 5 y, GD 100 /km2, PW 13 kg/d, SI 5 %, IR 0.0015; sheep: MC 20,
// ML 1, life 2 y, GD 1000, PW 1.5, SI 5 %, IR 0.00023. Pasture DW 20 %, Y 7e5, RC 1e-9.
// r_meat = ln2/(0.1·365), r_liver = ln2/(0.2·365); fM, fL, fK taken by product (meat, liver, milk).
TEST_F(AgrimoRateConstantsTest, ParametricAnimalModels) {
  ASSERT_TRUE(BuildRateConstants(data()).empty());
  const auto& d = data();
  const auto& cowCo = d.AnimalRC[0][element(COBALT)];
  const auto& cowCs = d.AnimalRC[0][element(CAESIUM)];
  const auto& sheepCo = d.AnimalRC[1][element(COBALT)];
  const auto& sheepCs = d.AnimalRC[1][element(CAESIUM)];
  // Each cow list is 15 animal-specific records followed by the common records, and sheep have 12
  // before them. Cobalt's common block has 8 records, while caesium's has 10 because it adds
  // records for pasture compartments 11–13 (13→14, 12→14, 11→13).
  EXPECT_EQ(cowCo.size(), 15u + 8u);
  EXPECT_EQ(cowCs.size(), 15u + 10u);
  EXPECT_EQ(sheepCo.size(), 12u + 8u);
  EXPECT_EQ(sheepCs.size(), 12u + 10u);
  struct Row {
    const TAnimalRC* list;
    std::size_t record;
    int from, to;
    double rate;
  };
  // Removal by life span per day: cow 1/(5·365) = 1/1825, sheep 1/730.
  const double rLifeCow = 1.0 / (5 * 365), rLifeSheep = 1.0 / (2 * 365);
  // Record 1 is r_meat = 0.693147/36.5 = 0.0189903. Record 21 repeats the pasture's cobalt 3→9
  // rate, 46.523.
  const Row rows[] = {
      {&cowCo, 0, 14, 1, 1.11},
      {&cowCo, 1, 18, 1, 0.018990333713971104},
      {&cowCo, 3, 14, 18, 0.12789285729675898},    // fM 5 (meat factor 0.02)
      {&cowCo, 4, 14, 19, 0.0012789285729675897},  // fL 0.1 (liver factor 0.01)
      {&cowCo, 5, 14, 17, 0.10775406833649796},    // fK 0.08 (milk factor 0.005)
      {&cowCo, 6, 21, 1, 1.0},
      {&cowCo, 7, 21, 18, 0.05205401582543001},
      {&cowCo, 9, 21, 17, 0.043857273165986844},
      {&cowCo, 11, 17, 17, rLifeCow},
      {&cowCo, 14, 21, 21, rLifeCow},
      {&cowCo, 15, 1, 21, 1.296e-11},  // inhalation
      {&cowCo, 16, 10, 14, 0.009285714285714286},
      {&cowCo, 20, 6, 14, 0.009285714285714286},
      {&cowCo, 21, 1, 6, 46.52307692307692},
      {&cowCo, 22, 11, 13, 0},
      {&cowCs, 21, 13, 14, 0.009285714285714286},
      {&cowCs, 22, 12, 14, 0.009285714285714286},
      {&cowCs, 24, 11, 13, 46.52307692307692},
      {&sheepCo, 3, 14, 16, 0.017128516476800897},   // fM 0.8 (sheep meat factor 0.04)
      {&sheepCo, 4, 14, 17, 0.0003211596839400168},  // fL 0.03 (sheep liver factor 0.03)
      {&sheepCo, 5, 20, 1, 1.0},
      {&sheepCo, 11, 20, 20, rLifeSheep},
      {&sheepCo, 12, 1, 20, 1.9872e-11},
      {&sheepCo, 13, 10, 14, 0.010714285714285714},
  };
  for (const auto& r : rows) {
    // Labels a failing row by its index and compartments, since the rows share one list pointer
    // type.
    SCOPED_TRACE(std::to_string(r.record) + ": " + std::to_string(r.from) + "->" + std::to_string(r.to));
    const auto& rec = r.list->at(r.record);
    EXPECT_EQ(rec.CompFrom, r.from);
    EXPECT_EQ(rec.CompTo, r.to);
    EXPECT_NEAR(rec.Rate, r.rate, 1e-12 * std::fabs(r.rate));
  }
  // A transuranic element breathes in 0.63 of the rate of the others.
  EXPECT_NEAR(d.AnimalRC[0][element(PLUTONIUM)][15].Rate, 0.63 * 1.296e-11, 1e-24);
}

TEST_F(AgrimoRateConstantsTest, DatabaseAnimalModelsAndMissingModels) {
  // Cobalt gets a cow model of its own; strontium has no sheep model at all and no cow model.
  exec("insert into agrimo_animal_models (model_id, animal_id) values (7, 1)");
  // The three rate rows of the new model 7 use compartments 14 and 17 as their sources.
  exec("insert into agrimo_animal_model_rc (model_id, comp_from, comp_to, rate) values (7, 14, 17, 0.5)");
  exec("insert into agrimo_animal_model_rc (model_id, comp_from, comp_to, rate) values (7, 14, 18, 0.25)");
  exec("insert into agrimo_animal_model_rc (model_id, comp_from, comp_to, rate) values (7, 17, 1, 2.0)");
  // Cobalt's finder entry is moved from model 5 to model 7, so the cow's cobalt list must come
  // from these rows.
  exec("delete from agrimo_animal_model_finder where element_id = 27 and model_id = 5");
  exec("insert into agrimo_animal_model_finder (element_id, model_id) values (27, 7)");
  // Strontium loses every finder entry, which leaves it with no database model for either animal.
  exec("delete from agrimo_animal_model_finder where element_id = 38");
  ASSERT_TRUE(BuildRateConstants(data()).empty());
  const auto& d = data();
  const auto& cowCo = d.AnimalRC[0][element(COBALT)];
  // Three database rows, two life-span records (14→14 and 17→17, each at 1/1825), then the 8
  // common records.
  ASSERT_EQ(cowCo.size(), 3u + 2u + 8u);
  const double rLife = 1.0 / (5 * 365);
  EXPECT_EQ(cowCo[3].CompFrom, 14);
  EXPECT_EQ(cowCo[3].CompTo, 14);
  EXPECT_NEAR(cowCo[3].Rate, rLife, 1e-18);
  EXPECT_EQ(cowCo[4].CompFrom, 17);
  EXPECT_EQ(cowCo[4].CompTo, 17);
  EXPECT_EQ(cowCo[5].CompTo, 21);  // then the common records, inhalation first
  // Strontium without a model still gets the cow's 8 common records, starting with inhalation (to
  // 21), while its sheep list stays empty.
  EXPECT_EQ(d.AnimalRC[0][element(STRONTIUM)].size(), 8u);
  EXPECT_EQ(d.AnimalRC[0][element(STRONTIUM)][0].CompTo, 21);
  EXPECT_TRUE(d.AnimalRC[1][element(STRONTIUM)].empty());
}

// Each row gives cobalt transfer factors that leave no remainder in the cow or sheep. The build
// must then report ANIMAL_FRACTIONS_TEXT first and a text naming cobalt next.
TEST_F(AgrimoRateConstantsTest, FractionsThatLeaveNothingStopTheStep) {
  struct Row {
    const char* name;
    TDoubleArray factors;  // cow liver, meat, milk, sheep liver, meat
  };
  const Row rows[] = {
      {"cow milk fraction exactly 1 (16 l/d x 0.0625)", {0, 0, 0.0625, 0.03, 0.04}},
      {"cow meat fraction above 1", {0.01, 0.5, 0.005, 0.03, 0.04}},
      {"sheep meat fraction above 1", {0.01, 0.02, 0.005, 0.03, 5}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Drops the previous row's data and outputs so that data() rebuilds everything from the
    // defaults.
    data_.reset();
    auto& d = data();
    // Replaces cobalt's whole factor row; the other elements keep the defaults.
    d.AnimalTransFactors[element(COBALT)] = r.factors;
    const auto problems = BuildRateConstants(d);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0], ANIMAL_FRACTIONS_TEXT);
    EXPECT_NE(problems[1].find("Cobalt"), std::string::npos);
  }
}

// A zero soil density, soil depth or life span each yields a problem naming the model and the
// parameter.
TEST_F(AgrimoRateConstantsTest, ParametersThatWouldDivideByZeroAreRefused) {
  auto& d = data();
  d.PlantModels[plant("Grain")].SoilDensity = 0;
  d.PlantModels[plant("Fruit")].SoilDepth = 0;
  d.AnimalModels[0].LifeSpan = 0;
  const auto problems = BuildRateConstants(d);
  auto mentions = [&](const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("Grain: Soil density"));
  EXPECT_TRUE(mentions("Fruit: Soil depth"));
  EXPECT_TRUE(mentions("Cow: the life span"));
  // Green vegetables is untouched, so no problem mentions it; the checks are made per model.
  EXPECT_FALSE(mentions("Green vegetables"));
}

TEST_F(AgrimoRateConstantsTest, MissingTranslocationRatesAreRefusedNamingPlantAndCompartments) {
  // Removes one of the three immobile 3→4 translocation rows for plant_id 4. The message shows
  // that this is Root vegetables.
  exec(
      "delete from agrimo_plant_model_trans_rc where plant_id = 4 and comp_from = 3 and comp_to = 4"
      " and translocation_type = 'immobile'");
  const auto problems = BuildRateConstants(data());
  // Exactly one problem, so the remaining models raise nothing.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "Root vegetables: the database does not hold the three translocation rates from "
            "compartment 3 to compartment 4.");
}

TEST_F(AgrimoRateConstantsTest, RateListing) {
  auto& d = data();
  ASSERT_TRUE(BuildRateConstants(d).empty());
  // The process id in the folder name keeps concurrent runs apart. The parent folder is removed
  // after reading.
  const auto folder =
      std::filesystem::temp_directory_path() / ("agrimo-listing-" + std::to_string(::getpid())) / "agrimo";
  d.DebugRateConstsData(folder);
  // Read in binary so the \r\n line endings are compared as written.
  std::ifstream in(folder / "rateconst.txt", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(folder.parent_path());
  // rfind with position 0 is true only when the listing starts with the caption.
  EXPECT_EQ(text.rfind("Rate constants, calculated at ", 0), 0u);
  // The green vegetables block shows the change times 120 and 365 and the 1→1 rate ln 2/7300
  // printed as 9.50E-005 in all three periods.
  EXPECT_NE(text.find("\r\n*******************\r\nElement independent\r\n*******************\r\n"
                      "Green vegetables\r\n          0            120.00 365.00\r\n"
                      "k1.1      9.50E-005   9.50E-005   9.50E-005   \r\n"),
            std::string::npos);
  // In element headers the change times are printed with no gap between them.
  EXPECT_NE(text.find("Caesium (Cs)\r\n          0           120.00365.00\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n*************\r\nAnimal models\r\n*************\r\n\r\nCow\r\n"),
            std::string::npos);
  // The cow block's first record is 14→1 at 1.11, printed as k14.1.
  EXPECT_NE(text.find("         0           \r\nk14.1    1.11E+000   \r\n"), std::string::npos);
}

}  // namespace
}  // namespace velta::models
