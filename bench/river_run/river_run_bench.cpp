// Whole dynamic river runs from stored inputs to a stored result, database and solver included: a
// reference river of 20 sections (60 compartments) with ten discharged nuclides and output every year
// to 50 years is stored once; each iteration re-opens it, runs the coefficient, treatment and solver
// steps (one COMPSIMGX run per nuclide) and stores a new run.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_river_run
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "../bench_database.h"
#include "installation_paths.h"
#include "program_state.h"
#include "program_version.h"
#include "recording_host.h"
#include "river_model_run.h"
#include "temp_database.h"
#include "velta_db/catalogue.h"
#include "velta_db/database_connection.h"
#include "velta_db/river_interface.h"

namespace {

using namespace velta;
namespace fs = std::filesystem;

// The program's folders in a temporary tree whose bin folder holds the build's COMPSIMGX.
struct Installation {
  fs::path root;
  Installation() {
    root = fs::temp_directory_path() / ("velta-river-bench-" + std::to_string(std::random_device()()));
    fs::create_directories(root / "bin");
    fs::create_directories(root / "debug");
    fs::create_directories(root / "temp");
    fs::create_symlink(velta::testing::stagedInstallation() / "bin" / "COMPSIMGX",
                       root / "bin" / "COMPSIMGX");
    setProgramBinFolder(root / "bin");
  }
  ~Installation() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

const TStringArray NUCLIDES{"Co-60", "Sr-90", "Cs-134", "Cs-137", "I-131", "H-3", "C-14", "Ru-106", "Am-241", "Pu-239"};

// The reference run's inputs stored as a finished run would store them (results are not read back).
int storeReference() {
  models::TRiverData data(models::RIVER_DYNAMIC_TYPE);
  for (const auto& name : NUCLIDES) data.AddNuclide(name);
  db::RiverDynamicRunRecord r;
  for (const auto& n : data.Nuclides) {
    r.Inputs.NuclideIDs.push_back(n.ID);
    r.Inputs.DischargeRates.push_back(1e10);
  }
  r.Inputs.ElementIDs = data.GetElementIDsInArray();
  const auto general = data.GetGeneralParams();
  r.Inputs.Kds = general[0];
  r.Inputs.KPrimes = general[1];
  r.Inputs.FishCFs = general[2];
  r.Inputs.TreatmentFactors = data.GetTreatmentParams()[0];
  r.WaterTreatment = 1;
  r.SedimentDensity = 2.6;
  for (int s = 0; s < 20; ++s) r.Sections.push_back({40.0 + s, 1e-4, 5e-5, 5000, 2, 50, 0.1});
  for (int t = 1; t <= 50; ++t) r.OutputTimes.push_back(t);
  const TThreeDimDynArray zeros(NUCLIDES.size(), TTwoDimDoubleArray(20, TDoubleArray(50, 0.0)));
  r.Filtered = r.Suspended = r.BedSediment = r.Fish = r.Treated = zeros;
  int id = -1;
  if (!db::CreateRunAndStore(id, "reference", "", GLOBAL_PROJECT, models::RIVER_DYNAMIC_TYPE, ProgramVersionText(),
                             [&](db::VeltaQuery& q, int amt) { return db::StoreRiverDynamicRunInternal(q, amt, r); }))
    return -1;
  return id;
}

void BM_WholeDynamicRiverRun(benchmark::State& state) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char arg0[] = "bench_river_run";
  char* argv[] = {arg0};
  QApplication app(argc, argv);
  Installation installation;
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("database not opened");
    return;
  }
  CurrentProjectID = GLOBAL_PROJECT;
  const int reference = storeReference();
  if (reference < 0) {
    state.SkipWithError("reference run not stored");
    return;
  }
  testing::RecordingManager manager;
  testing::RecordingHost host(&manager);
  int serial = 0;
  for (auto _ : state) {
    host.name = QString("run %1").arg(++serial);
    models::TRiverDynamic run(&host, models::RIVER_DYNAMIC_TYPE);
    run.AmtModel = models::RIVER_DYNAMIC_TYPE;
    run.LoadAssessment(reference);
    // From the stored inputs straight to the calculators: the sections form holds at most ten.
    run.Mode = 2;
    run.Index = run.NumRequestors;
    manager.saved = false;
    run.Next();
    if (!manager.saved) {
      state.SkipWithError(("run not stored: " + database.messages().texts().join(" | ").toStdString()).c_str());
      break;
    }
    benchmark::DoNotOptimize(run.AmtID);
  }
  state.counters["sections"] = 20;
  state.counters["compartments"] = 60;
  state.counters["nuclides"] = static_cast<double>(NUCLIDES.size());
  CurrentProjectID = NO_PROJECT;
  db::CloseDatabase();
}
BENCHMARK(BM_WholeDynamicRiverRun)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
