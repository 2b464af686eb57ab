// Test fixture of whole individual assessments on a copy of the database: a stored plume run and the
// inputs of an assessment on it; the plume run's record is shared with the collective tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "database_fixture.h"
#include "indi_assessment.h"
#include "velta_db/catalogue.h"
#include "velta_db/met_frequencies.h"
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
