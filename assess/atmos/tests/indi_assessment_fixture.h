// Test fixture of whole individual assessments on a copy of the database: a stored plume run and the
// inputs of an assessment on it; the plume run's record and the stored food-chain, deposited-gamma and
// resuspension runs are shared with the collective tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "database_fixture.h"
#include "indi_assessment.h"
#include "velta_db/aerol_queries.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/agrimo_queries.h"
#include "velta_db/catalogue.h"
#include "velta_db/met_frequencies.h"
#include "velta_db/nuclides.h"
#include "velta_db/terrad_queries.h"
#include "velta_db/virev_interface.h"

namespace velta::atmos::testing {

constexpr double AIR_AT_1000_M = 1.0e-6;  // per unit discharge, every category
constexpr double DISCHARGE = 1.0e9;       // [Bq/y]

// The record of a plume run of Cs-137 with its daughter Ba-137m from one 30 m stack at the given distances
// [m], in every category of met file 1's scheme; its air, deposition and cloud-gamma tables [n][i][c][h]
// hold 0.
inline db::VirevRunRecord CsPlumeRecord(const TDoubleArray& Distances) {
  TTwoDimDoubleArray frequencies;
  double start = 0;
  db::GetMetFrequencies(frequencies, start, 1);
  const int ncat = static_cast<int>(frequencies.size());
  db::VirevRunRecord r;
  r.RoughnessID = 3;
  r.SchemeID = 1;
  r.Distances = Distances;
  r.Heights = {30};
  for (int c = 1; c <= ncat; ++c) r.Categories.push_back(c);
  r.WindSpeeds.assign(ncat, 5);
  r.MixingDepths.assign(ncat, 800);
  r.Discharged = {"Cs-137"}, r.Daughters = {"Ba-137m"}, r.Parents = {"Cs-137"};
  r.DischargeRates = {DISCHARGE};
  r.DepVels = {0.001}, r.Washouts = {1e-4}, r.DaughterDepVels = {0.001}, r.DaughterWashouts = {1e-4};
  r.AirConc.assign(2, TThreeDimDynArray(Distances.size(), TTwoDimDoubleArray(ncat, TDoubleArray(1, 0.0))));
  r.DepRate = r.CloudGamma = r.AirConc;
  return r;
}

// Stores the record under the name in the global project; gives its run id.
inline int StorePlumeRecord(const db::VirevRunRecord& r, const std::string& name = "plume") {
  int id = -1;
  EXPECT_TRUE(db::CreateRunAndStore(id, name, "", 1, 2, db::testing::PROGRAM_VERSION,
                                    [&](db::VeltaQuery& q, int amt) { return db::StoreNamedVirevRun(q, amt, r); }));
  return id;
}

inline constexpr double MILK = 2.5, GRAIN = 40.0;  // Cs-137 at 1 y [(Bq/kg)/(Bq/m2/s)]
inline constexpr double MILK_BA = 0.5, GRAIN_BA = 0.25;  // Ba-137m

// A food-chain run of Cs-137 and Ba-137m with concentrations per unit deposition in cow milk and grain
// at 1 y; the other foods are not in it.
inline int StoreFoodChainRun() {
  db::AgrimoRunRecord r;
  TAgrimoAnimalModels animals;
  db::GetAgrimoDefaults(animals, r.Plants, r.AnimalProducts);
  r.Animals = animals;
  r.OutputTimes = {1};
  r.Chains = {{db::GetNuclideID("Cs-137"), db::GetNuclideID("Ba-137m"), -1, -1}};
  r.Foods = {"Cow Milk", "Grain"};
  r.ResultTimes = {{365}, {365}};
  r.Results = {{{{MILK}, {MILK_BA}, {}, {}}}, {{{GRAIN}, {GRAIN_BA}, {}, {}}}};
  int id = -1;
  EXPECT_TRUE(db::CreateRunAndStore(id, "food chain", "", 1, 3, db::testing::PROGRAM_VERSION,
                                    [&](db::VeltaQuery& q, int amt) { return db::StoreAgrimoRunInternal(q, amt, r); }));
  return id;
}

// Per unit deposition rate, the resuspension run holds 1e-3 at 1 y and 2e-3 at 10 y for every member of
// the Cs-137 chain; the deposited-gamma run's integrated effective dose of the Cs-137 chain is 1e-9 at
// 1 y and 2e-9 at 5 y (3e-9 and 4e-9 for the Ba-137m chain), its dose rates stand apart (5e-12 …). The
// assessment takes values per unit deposition rate, so the runs' own deposition rate must not reach it.
inline constexpr double RESUSPENSION_1Y = 1e-3;
inline constexpr double DEPOSITED_GAMMA_1Y = 1e-9;

inline int StoreResuspensionRun(double DepositionRate = 1.0) {
  int id = -1;
  EXPECT_TRUE(db::CreateRunAndStore(id, "resuspension", "", 1, 4, db::testing::PROGRAM_VERSION,
                                    [&](db::VeltaQuery& q, int amt) {
                                      const TThreeDimDynArray results(
                                          1, TTwoDimDoubleArray(4, TDoubleArray{RESUSPENSION_1Y, 2 * RESUSPENSION_1Y}));
                                      return db::StoreAerolRunInternal(q, amt, {{"Cs-137", "Ba-137m", "", ""}}, {1, 10},
                                                                       DepositionRate, results);
                                    }));
  return id;
}

inline int StoreDepositedGammaRun(double DepositionRate = 1.0) {
  db::TerradRunRecord t;
  t.DecayChains = {{"Cs-137", "Ba-137m"}, {"Ba-137m"}};
  t.DepositedNuclides = {"Cs-137", "Cs-137"};
  t.NumLayers = 1;
  t.OutputTimes = {1, 5};
  t.Organs = {"effective"};
  t.Concentrations.assign(2, {{{{1, 2}, {3, 4}}}, {{{5}, {6}}}});
  t.Doses = {{{DEPOSITED_GAMMA_1Y}, {2 * DEPOSITED_GAMMA_1Y}}, {{3 * DEPOSITED_GAMMA_1Y}, {4 * DEPOSITED_GAMMA_1Y}}};
  t.DoseRates = {{{5e-12}, {6e-12}}, {{7e-12}, {8e-12}}};
  t.LayerMaterials = {2};
  t.MaterialNames = {"Air", "Sand"};
  t.MaterialDensities = {0.0012, 1.5};
  t.MaterialElementCounts = {1, 2};
  t.MaterialAtomicNumbers = {{7}, {8, 14}};
  t.MaterialFractions = {{1.0}, {0.5, 0.5}};
  t.DepositionRate = DepositionRate;
  t.SoilModel = "Well mixed";
  int id = -1;
  EXPECT_TRUE(db::CreateRunAndStore(id, "deposited gamma", "", 1, 5, db::testing::PROGRAM_VERSION,
                                    [&](db::VeltaQuery& q, int amt) { return db::StoreTerradRunInternal(q, amt, t); }));
  return id;
}

class IndiAssessmentFixture : public db::testing::OpenDatabaseTest {
 protected:
  // A plume run at 100, 1000 and 10,000 m: air concentration the same in every category, nothing deposited
  // and no cloud gamma.
  int storePlumeRun() {
    db::VirevRunRecord r = CsPlumeRecord({100, 1000, 10000});
    const TDoubleArray air = {4e-6, AIR_AT_1000_M, 1e-8};
    for (std::size_t d = 0; d < air.size(); ++d)
      for (std::size_t c = 0; c < r.Categories.size(); ++c) {
        r.AirConc[0][d][c][0] = air[d];
        r.AirConc[1][d][c][0] = 1e-12 * air[d];  // the daughter's own doses stand apart
      }
    return StorePlumeRecord(r);
  }

  // One stack at the reference point, one receptor 1000 m away in the middle of the met file's first
  // sector, inhalation only, one output time.
  void setUp(TAtmosIndiAssessment& a, int plumeRun) {
    a.recipeStacks.SetSite("Example Inland Site");
    a.recipeStacks.SetModelID("Virev model", plumeRun);
    a.recipeStacks.SetMetID(1);
    a.recipeStacks.SetHeight(0, 30);
    a.recipeStacks.GetDischargeObject(0).AddDischarge("Cs-137", DISCHARGE);
    TTwoDimDoubleArray frequencies;
    double start = 0;
    db::GetMetFrequencies(frequencies, start, 1);
    a.recipeReceptors.SetDistance(0, 1000);
    a.recipeReceptors.SetBearing(0, start + 180.0 / frequencies[0].size());
    for (int p = 0; p < a.recipePathways.PathwayCount(); ++p)
      a.recipePathways.SetPathwaySelected(p, a.recipePathways.GetPathwayCode(p) == "INH");
    a.recipePathways.AddModel("Virev model");
    a.recipeTimes = {1};
  }

  int runCount() { return static_cast<int>(count("select count(*) from amt")); }
};

}  // namespace velta::atmos::testing
