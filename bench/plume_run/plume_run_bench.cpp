// A whole plume run from stored inputs to a stored result, database included: a reference run with ten
// nuclides (and their daughters), the default distances and heights and the Hosker - Smith scheme is
// stored once; each iteration reads its inputs back, gathers nuclide data and met parameters, calls the
// plume library and stores a new run with its result text in one transaction.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench_plume_run
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <iostream>

#include "../bench_database.h"
#include "velta_db/catalogue.h"
#include "velta_db/database_connection.h"
#include "velta_db/nuclides.h"
#include "velta_db/run_lists.h"
#include "velta_db/virev_interface.h"
#include "virev_calculation.h"

#include "../stored_plume_run.h"

namespace {

using namespace velta;

const TStringArray NUCLIDES{"Ar-41", "Co-60", "Cs-134", "Cs-137", "H-3",
                            "I-131", "I-133", "Kr-85",  "Sr-90",  "Xe-133"};


void BM_WholePlumeRun(benchmark::State& state) {
  int argc = 1;
  char arg0[] = "bench_plume_run";
  char* argv[] = {arg0};
  QCoreApplication app(argc, argv);
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("database not opened");
    return;
  }
  models::TModelNuclides nuclides(2);
  nuclides.AddParam(models::DEPOSITION_VELOCITY_PARAM);
  nuclides.AddParam(models::WASHOUT_COEFFICIENT_PARAM);
  for (const auto& n : NUCLIDES) nuclides.Add(n);
  TDoubleArray distances, heights, wind, mixing;
  TIntArray cats, maxW, minW, rain;
  TStringArray names;
  db::GetDefaultDistances(distances);
  db::GetDefaultReleaseHeights(heights);
  db::GetMetCategories(2, cats, names, wind, maxW, minW, mixing, rain);
  const int reference =
      bench::computeAndStorePlumeRun(nuclides, 2, "Hosker - Smith", 4, 0.4, wind, mixing, distances, heights, "reference");
  if (reference < 0) {
    state.SkipWithError("reference run not stored");
    return;
  }
  int serial = 0;
  for (auto _ : state) {
    // Stored inputs back.
    models::TModelNuclides stored(2);
    stored.AddParam(models::DEPOSITION_VELOCITY_PARAM);
    stored.AddParam(models::WASHOUT_COEFFICIENT_PARAM);
    for (const auto& n : db::GetDischargedNuclides(reference)) stored.Add(n);
    TDoubleArray d, w, m;
    TIntArray h;
    TStringArray categoryNames;
    std::string scheme;
    int roughness = 0;
    db::GetVirevDistances(reference, d);
    db::GetReleaseHeights(reference, h);
    db::ReadVirevRunMet(reference, w, categoryNames, m, scheme);
    db::GetVirevRunRoughnessID(reference, roughness);
    const double z0 = std::stod(db::GetVirevRunRoughness(reference));
    const int id = bench::computeAndStorePlumeRun(stored, 2, scheme, roughness, z0, w, m, d,
                                   TDoubleArray(h.begin(), h.end()), "run " + std::to_string(++serial));
    if (id < 0) {
      state.SkipWithError("run not stored");
      break;
    }
    benchmark::DoNotOptimize(id);
  }
  db::CloseDatabase();
}
BENCHMARK(BM_WholePlumeRun)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
