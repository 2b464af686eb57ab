// Test support of the atmospheric assessments: a small stored plume run and an individual assessment of
// inhalation at one receptor on it, both easy to follow by hand.
#pragma once

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "indi_assessment.h"
#include "velta_db/catalogue.h"
#include "velta_db/met_frequencies.h"
#include "velta_db/virev_interface.h"

namespace velta::atmos::testing {

inline constexpr double AIR_AT_1000_M = 1.0e-6;  // per unit discharge, every category
inline constexpr double DISCHARGE = 1.0e9;       // [Bq/y]
inline constexpr const char* SITE = "Example Inland Site";

// A plume run from one 30 m stack: Cs-137 with its daughter Ba-137m, air concentration the same in every
// category of met file 1's scheme, nothing deposited and no cloud gamma. Gives its run id.
inline int StoreUniformPlumeRun() {
  TTwoDimDoubleArray frequencies;
  double start = 0;
  db::GetMetFrequencies(frequencies, start, 1);
  const int ncat = static_cast<int>(frequencies.size());
  db::VirevRunRecord r;
  r.RoughnessID = 3;
  r.SchemeID = 1;
  r.Distances = {100, 1000, 10000};
  r.Heights = {30};
  for (int c = 1; c <= ncat; ++c) r.Categories.push_back(c);
  r.WindSpeeds.assign(ncat, 5);
  r.MixingDepths.assign(ncat, 800);
  r.Discharged = {"Cs-137"}, r.Daughters = {"Ba-137m"}, r.Parents = {"Cs-137"};
  r.DischargeRates = {DISCHARGE};
  r.DepVels = {0.001}, r.Washouts = {1e-4}, r.DaughterDepVels = {0.001}, r.DaughterWashouts = {1e-4};
  const TDoubleArray air = {4e-6, AIR_AT_1000_M, 1e-8};
  r.AirConc.assign(2, TThreeDimDynArray(3, TTwoDimDoubleArray(ncat, TDoubleArray(1, 0.0))));
  r.DepRate = r.CloudGamma = r.AirConc;
  for (int d = 0; d < 3; ++d)
    for (int c = 0; c < ncat; ++c) {
      r.AirConc[0][d][c][0] = air[d];
      r.AirConc[1][d][c][0] = 1e-12 * air[d];  // the daughter's own doses stand apart
    }
  int id = -1;
  EXPECT_TRUE(db::CreateRunAndStore(id, "plume", "", 1, 2, db::testing::PROGRAM_VERSION,
                                    [&](db::VeltaQuery& q, int amt) { return db::StoreNamedVirevRun(q, amt, r); }));
  return id;
}

// The bearing [degrees] of the middle of met file 1's first sector.
inline double FirstSectorMiddle() {
  TTwoDimDoubleArray frequencies;
  double start = 0;
  db::GetMetFrequencies(frequencies, start, 1);
  return start + 180.0 / frequencies[0].size();
}

// One stack at the reference point discharging Cs-137, one receptor 1000 m away in the middle of met
// file 1's first sector, inhalation only, one output time.
inline void SetUpInhalationAssessment(TAtmosIndiAssessment& a, int plumeRun) {
  a.recipeStacks.SetSite(SITE);
  a.recipeStacks.SetModelID("Virev model", plumeRun);
  a.recipeStacks.SetMetID(1);
  a.recipeStacks.SetHeight(0, 30);
  a.recipeStacks.GetDischargeObject(0).AddDischarge("Cs-137", DISCHARGE);
  a.recipeReceptors.SetDistance(0, 1000);
  a.recipeReceptors.SetBearing(0, FirstSectorMiddle());
  for (int p = 0; p < a.recipePathways.PathwayCount(); ++p)
    a.recipePathways.SetPathwaySelected(p, a.recipePathways.GetPathwayCode(p) == "INH");
  a.recipePathways.AddModel("Virev model");
  a.recipeTimes = {1};
}

}  // namespace velta::atmos::testing
