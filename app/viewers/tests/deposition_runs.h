// Stored resuspension and deposited-gamma runs for the viewers' tests and benchmarks, on the open
// database: a chain of Cs-137 and its daughter, deposition 2 and 3 Bq/m2/s.
#pragma once

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "velta_db/aerol_queries.h"
#include "velta_db/catalogue.h"
#include "velta_db/terrad_queries.h"

namespace velta::viewers::testing {

// A resuspension run of Cs-137 and Ba-137m at 1 and 10 years; the variable form (34) gives its results at
// 365 and 3650 days.
inline int StoreAerolRun(int type = 4) {
  int amtId = -1;
  const TTwoDimStringArray chains{{"Cs-137", "Ba-137m", "", ""}};
  TThreeDimDynArray results(1, TTwoDimDoubleArray(4, TDoubleArray{1.5, 2.5}));
  EXPECT_TRUE(db::CreateRunAndStore(
      amtId, "resuspension", "", 1, type, db::testing::PROGRAM_VERSION, [&](db::VeltaQuery& q, int id) {
        return type == 34
                   ? db::StoreVarAerolRunInternal(q, id, chains, {1, 10}, 1, {365, 3650}, 2.0, results, true)
                   : db::StoreAerolRunInternal(q, id, chains, {1, 10}, 2.0, results);
      }));
  return amtId;
}

// Cs-137 and the chain of its daughter, one "Well mixed" layer of a sand, the effective dose; type 7 is
// stored as a run of its own concentrations, the variable form (35) at 365 and 1825 days.
inline int StoreTerradRun(int type = 5) {
  db::TerradRunRecord r;
  r.DecayChains = {{"Cs-137", "Ba-137m"}, {"Ba-137m"}};
  r.DepositedNuclides = {"Cs-137", "Cs-137"};
  r.NumLayers = 1;
  r.OutputTimes = {1, 5};
  r.Organs = {"effective"};
  r.Concentrations.assign(2, {{{{1, 2}, {3, 4}}}, {{{5}, {6}}}});
  r.Doses = {{{1e-9}, {2e-9}}, {{3e-9}, {4e-9}}};
  r.DoseRates = {{{5e-12}, {6e-12}}, {{7e-12}, {8e-12}}};
  r.LayerMaterials = {2};
  r.MaterialNames = {"Air", "Sand"};
  r.MaterialDensities = {0.0012, 1.5};
  r.MaterialElementCounts = {1, 2};
  r.MaterialAtomicNumbers = {{7}, {8, 14}};
  r.MaterialFractions = {{1.0}, {0.5, 0.5}};
  r.DepositionRate = 3.0;
  r.SoilModel = "Well mixed";
  r.ResultTimes = {365, 1825};
  int amtId = -1;
  EXPECT_TRUE(db::CreateRunAndStore(
      amtId, "deposited gamma", "", 1, type, db::testing::PROGRAM_VERSION, [&](db::VeltaQuery& q, int id) {
        return type == 35 ? db::StoreVarTerradRunInternal(q, id, r) : db::StoreTerradRunInternal(q, id, r);
      }));
  return amtId;
}

}  // namespace velta::viewers::testing
