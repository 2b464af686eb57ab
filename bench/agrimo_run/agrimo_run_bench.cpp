// A whole food-chain calculation on a copy of the bundled database: 20 discharged nuclides (5 of them
// with deposited or ingrowing daughters), every plant model and both animals, output times of 1, 10 and
// 50 years. Each iteration builds the rate constants and runs COMPSIMGX once per food model, nuclide and
// chain member, turning the results into food concentrations.
//
// Counters: solver_processes (started per calculation), in_solver_share (share of the wall time spent
// inside the solver runs: start, solve, end and reading the output is outside) and start_share (the
// processes started times the mean cost of starting and ending an empty program, as a share of the
// wall time).
//
// BM_WholeAgrimoRunFromStoredInputs: a whole food-chain run of 10 nuclides, every plant and both animals,
// from a stored run to a new stored run: the recipe re-opened from the database, its requesters accepted,
// rate constants, every solver run, food concentrations and the store with its result text.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_agrimo_run
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <filesystem>
#include <random>

#include "../bench_database.h"
#include "agrimo_model_runs.h"
#include "agrimo_rate_constants.h"
#include "agrimo_run.h"
#include "installation_paths.h"
#include "program_state.h"
#include "recording_host.h"
#include "temp_database.h"
#include "velta_db/database_connection.h"
#include "xml_document.h"

namespace {

using namespace velta;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const TStringArray NUCLIDES{"Ce-141", "Co-57",  "Co-58", "Co-60",  "Cr-51",  "Cs-134", "Cs-136",
                            "Eu-154", "Fe-59",  "I-125", "I-129",  "Mn-54",  "Ni-63",  "Sr-89",
                            "Zn-65",  "Cs-137", "Sr-90", "Ru-106", "Ba-140", "Zr-95"};

// A throw-away installation whose bin folder holds the build's COMPSIMGX.
struct BenchInstallation {
  BenchInstallation() {
    root = fs::temp_directory_path() / ("velta-agrimo-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "bin");
    fs::create_directories(root / "debug");
    const fs::path program = velta::testing::stagedInstallation() / "bin" / "COMPSIMGX";
    ok = fs::exists(program);
    if (ok) fs::create_symlink(program, root / "bin" / "COMPSIMGX");
    previous = programBinFolder();
    setProgramBinFolder(root / "bin");
  }
  ~BenchInstallation() {
    setProgramBinFolder(previous);
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root, previous;
  bool ok = false;
};

// Mean wall time of starting and ending a program that does nothing [s].
double emptyProcessSeconds() {
  process::HiddenRunRequest request;
  request.program = QStringLiteral("/bin/true");
  request.workingFolder = QString::fromStdString(fs::temp_directory_path().string());
  process::TextMemo memo;
  constexpr int starts = 50;
  const auto begin = Clock::now();
  for (int i = 0; i < starts; ++i) process::runHiddenProgram(request, memo);
  return std::chrono::duration<double>(Clock::now() - begin).count() / starts;
}

void BM_WholeFoodChainCalculation(benchmark::State& state) {
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("database not opened");
    return;
  }
  BenchInstallation installation;
  if (!installation.ok) {
    state.SkipWithError("COMPSIMGX not built (set VELTA_BUILD_DIR)");
    return;
  }
  models::TAgrimoData data(models::AGRIMO_RUN_TYPE);
  for (const auto& n : NUCLIDES) data.AddNuclide(n);
  models::AgrimoRunSettings settings;
  settings.OutputYears = {1, 10, 50};

  double inSolver = 0, wall = 0;
  int processes = 0;
  models::AgrimoSolverRunner runner = [&](process::ProgressMemo& memo) {
    const auto begin = Clock::now();
    auto run = models::runAgrimoSolver(memo);
    inSolver += std::chrono::duration<double>(Clock::now() - begin).count();
    return run;
  };
  for (auto _ : state) {
    const auto begin = Clock::now();
    auto problems = models::BuildRateConstants(data);
    process::ProgressMemo memo;
    models::AgrimoFoodResults results;
    if (problems.empty()) problems = models::RunAgrimoModels(data, settings, memo, results, {}, runner);
    wall += std::chrono::duration<double>(Clock::now() - begin).count();
    if (!problems.empty()) {
      state.SkipWithError(problems.front().c_str());
      break;
    }
    processes = results.SolverRuns;
    benchmark::DoNotOptimize(results.CompsimResults.data());
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["solver_processes"] = processes;
  state.counters["in_solver_share"] = wall > 0 ? inSolver / wall : 0;
  state.counters["start_share"] = wall > 0 ? processes * iterations * emptyProcessSeconds() / wall : 0;
  db::CloseDatabase();
}

BENCHMARK(BM_WholeFoodChainCalculation)->Unit(benchmark::kMillisecond)->Iterations(3);

const char* const STORED_RUN_INPUT =
    "<input><name>Bench</name><description/><type>Agrimo</type><moduledata><foodmodels>"
    "<foodmodel>Cow</foodmodel><foodmodel>Sheep</foodmodel><foodmodel>Green vegetables</foodmodel>"
    "<foodmodel>Grain</foodmodel><foodmodel>Root vegetables</foodmodel><foodmodel>Fruit</foodmodel>"
    "</foodmodels><discharge><deposition>1</deposition>"
    "<nuclide><name>Co-60</name></nuclide><nuclide><name>Cs-134</name></nuclide><nuclide><name>Cs-137</"
    "name></nuclide>"
    "<nuclide><name>Sr-89</name></nuclide><nuclide><name>Sr-90</name></nuclide><nuclide><name>Mn-54</name></"
    "nuclide>"
    "<nuclide><name>Zn-65</name></nuclide><nuclide><name>Ru-106</name></nuclide><nuclide><name>Ba-140</"
    "name></nuclide>"
    "<nuclide><name>Zr-95</name></nuclide></discharge>"
    "<outputtimes><years>1</years><years>10</years><years>50</years></outputtimes></moduledata></input>";

void BM_WholeAgrimoRunFromStoredInputs(benchmark::State& state) {
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("database not opened");
    return;
  }
  BenchInstallation installation;
  if (!installation.ok) {
    state.SkipWithError("COMPSIMGX not built (set VELTA_BUILD_DIR)");
    return;
  }
  CurrentProjectID = GLOBAL_PROJECT;
  velta::testing::RecordingManager manager;
  velta::testing::RecordingHost host(&manager);
  std::string error;
  const auto doc = xml::XmlDocument::loadText(STORED_RUN_INPUT, error);
  models::TAgrimoRun reference(&host, models::AGRIMO_RUN_TYPE);
  reference.AmtModel = models::AGRIMO_RUN_TYPE;
  reference.LoadFromXMLFile(*doc);
  if (!doc || !velta::testing::RunPass(reference, manager)) {
    const auto why = "the reference run was not stored: " + database.messages().texts().join(" | ").toStdString();
    state.SkipWithError(why.c_str());
    return;
  }
  int pass = 0;
  for (auto _ : state) {
    host.name = QStringLiteral("Bench run %1").arg(++pass);  // run names are unique
    models::TAgrimoRun run(&host, models::AGRIMO_RUN_TYPE);
    run.AmtModel = models::AGRIMO_RUN_TYPE;
    run.LoadAssessment(reference.AmtID);
    if (!velta::testing::RunPass(run, manager)) {
      const auto why = "the run was not stored: " + database.messages().texts().join(" | ").toStdString();
      state.SkipWithError(why.c_str());
      break;
    }
  }
  CurrentProjectID = NO_PROJECT;
  db::CloseDatabase();
}

BENCHMARK(BM_WholeAgrimoRunFromStoredInputs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // the recipe's forms are widgets
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
