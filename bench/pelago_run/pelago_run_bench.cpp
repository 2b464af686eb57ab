// Whole marine compartment runs from stored inputs to a stored result, database and solver included: a
// reference run at the example coastal site (the bundled coastal site, 28 compartments with the sediment
// layers) with ten discharged nuclides and their whole decay chains, output at 1, 10 and 100 years, is
// stored once; each iteration re-opens it, steps it through in run mode (sedimentation, compartments,
// transfers, one COMPSIMEXE run per chain, concentrations) and stores a new run. The variable form does
// the same with 50 years of discharge history.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_pelago_run
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "../bench_database.h"
#include "../marine_installation.h"
#include "installation_paths.h"
#include "pelago_run.h"
#include "program_state.h"
#include "recording_host.h"
#include "velta_db/database_connection.h"

namespace {

using namespace velta;
namespace fs = std::filesystem;

// Ten discharged nuclides, most with decay chains, every chain member included.
const TStringArray NUCLIDES{"Co-60", "Sr-90", "Cs-137", "Ra-226", "Th-232",
                            "U-238", "Np-237", "Pu-239", "Pu-241", "Am-241"};

void tenNuclides(marine::TPelagoModel& run) {
  auto& nucs = *run.ModelNucs;
  for (const auto& name : NUCLIDES) {
    nucs.AddNuclide(name);
    nucs.SetDischargeRate(nucs.GetIndex(name), 1e10);
  }
}

std::unique_ptr<marine::TPelagoModel> newRun(testing::RecordingHost& host, int type) {
  std::unique_ptr<marine::TPelagoModel> run(type == marine::VAR_PELAGO_RUN_TYPE
                                                ? new marine::TVarPelagoModel(&host, type)
                                                : new marine::TPelagoModel(&host, type));
  run->BlankCalculators();
  return run;
}

void wholeRun(benchmark::State& state, int type, int years) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char arg0[] = "bench_pelago_run";
  char* argv[] = {arg0};
  QApplication app(argc, argv);
  bench::MarineInstallation installation("velta-pelago-bench-");
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("database not opened");
    return;
  }
  CurrentProjectID = GLOBAL_PROJECT;
  testing::RecordingManager manager;
  testing::RecordingHost host(&manager);
  host.name = QStringLiteral("reference");
  auto reference = newRun(host, type);
  reference->ModelData->SetSiteName("Example Coastal Site");
  tenNuclides(*reference);
  auto& times = reference->outputTimesRequester()->Times;
  times.Clear();
  for (double t : {1.0, 10.0, 100.0}) times.Add(t);
  if (auto* y = reference->yearsRequester()) y->YearsDisch = years;
  if (!testing::RunPass(*reference, manager)) {
    state.SkipWithError(("reference run not stored: " + database.messages().texts().join(" | ").toStdString()).c_str());
    return;
  }
  const int referenceId = reference->AmtID;
  int members = 0;
  for (int n = 0; n < reference->ModelNucs->Count(); ++n) members += reference->ModelNucs->NuclideChainUsed(n);
  state.counters["chain_members"] = members;
  state.counters["compartments"] =
      static_cast<double>(reference->compartmentsCalculator()->Compartments.CompartmentNames.size());
  int serial = 0;
  for (auto _ : state) {
    host.name = QString("run %1").arg(++serial);
    auto run = newRun(host, type);
    run->LoadAssessment(referenceId);
    if (!testing::RunPass(*run, manager)) {
      state.SkipWithError(("run not stored: " + database.messages().texts().join(" | ").toStdString()).c_str());
      break;
    }
    benchmark::DoNotOptimize(run->AmtID);
  }
  CurrentProjectID = NO_PROJECT;
  db::CloseDatabase();
}

void BM_WholePelagoRun(benchmark::State& state) {
  wholeRun(state, marine::PELAGO_RUN_TYPE, 1);
}
void BM_WholeVariablePelagoRun50Years(benchmark::State& state) {
  wholeRun(state, marine::VAR_PELAGO_RUN_TYPE, 50);
}
BENCHMARK(BM_WholePelagoRun)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeVariablePelagoRun50Years)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
