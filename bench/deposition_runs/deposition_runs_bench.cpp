// Whole deposited-gamma and resuspension runs from stored inputs to a stored result, database, solver
// and dose library included. A reference run with ten discharged nuclides is stored once (deposited
// gamma: the five-layer "Undisturbed" soil, output at 1, 10 and 50 years; resuspension: output at 1, 10,
// 50 and 100 years); each iteration re-opens it, steps it through in run mode and stores a new run.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_deposition_runs
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "../bench_database.h"
#include "../solver_installation.h"
#include "aerol_run.h"
#include "installation_paths.h"
#include "program_state.h"
#include "recording_host.h"
#include "terrad_run.h"
#include "velta_db/database_connection.h"

namespace {

using namespace velta;

const TStringArray NUCLIDES{"Co-60", "Sr-90", "Ru-106", "I-131", "Cs-134",
                            "Cs-137", "Ce-144", "Eu-154", "Pu-239", "Am-241"};

template <typename Recipe>
void wholeRun(benchmark::State& state, int type, std::initializer_list<double> years) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char arg0[] = "bench_deposition_runs";
  char* argv[] = {arg0};
  QApplication app(argc, argv);
  bench::SolverInstallation installation("velta-deposition-bench-", "COMPSIMGX", "terrad");
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("database not opened");
    return;
  }
  CurrentProjectID = GLOBAL_PROJECT;
  testing::RecordingManager manager;
  testing::RecordingHost host(&manager);
  host.name = QStringLiteral("reference");
  auto reference = std::make_unique<Recipe>(&host, type);
  reference->BlankCalculators();
  for (const auto& name : NUCLIDES) reference->nuclidesRequester()->NucData.AddNuclide(name);
  auto& times = reference->outputTimesRequester()->Times;
  times.Clear();
  for (double t : years) times.Add(t);
  if constexpr (std::is_same_v<Recipe, models::TTerradRun>) {
    auto& boxes = reference->materialsRequester()->SoilBoxMaterials;
    boxes.assign(6, "Generic wet soil");
    boxes[0] = "Air";
  }
  if (!testing::RunPass(*reference, manager)) {
    state.SkipWithError(("reference run not stored: " + database.messages().texts().join(" | ").toStdString()).c_str());
    return;
  }
  const int referenceId = reference->AmtID;
  int serial = 0;
  for (auto _ : state) {
    host.name = QString("run %1").arg(++serial);
    auto run = std::make_unique<Recipe>(&host, type);
    run->BlankCalculators();
    run->LoadAssessment(referenceId);
    if (!testing::RunPass(*run, manager)) {
      state.SkipWithError(("run not stored: " + database.messages().texts().join(" | ").toStdString()).c_str());
      break;
    }
    benchmark::DoNotOptimize(run->AmtID);
  }
  if constexpr (std::is_same_v<Recipe, models::TTerradRun>)
    state.counters["chains"] = static_cast<double>(reference->compsimCalculator()->DecayChain.size());
  CurrentProjectID = NO_PROJECT;
  db::CloseDatabase();
}

void BM_WholeTerradRun(benchmark::State& state) {
  wholeRun<models::TTerradRun>(state, models::TERRAD_RUN_TYPE, {1, 10, 50});
}
void BM_WholeAerolRun(benchmark::State& state) {
  wholeRun<models::TAerolRun>(state, models::AEROL_RUN_TYPE, {1, 10, 50, 100});
}
BENCHMARK(BM_WholeTerradRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeAerolRun)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
