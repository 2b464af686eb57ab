// Marine dose assessments from a stored marine compartment run to a stored assessment: a reference run
// at the example coastal site with ten discharged nuclides and their whole decay chains, output at 1, 10
// and 100 years, is solved and stored once; each iteration reads it back, computes the doses and stores
// the assessment with its result text. The individual assessment takes every pathway for the three age
// groups at the three times; the collective one three populations at the three times.
// Each benchmark reports the statements one iteration runs (reading the run back, computing, storing)
// and compares the stored result text of its last assessment, from its second line on (the first is
// the assessment's id), with the text kept beside this file: the doses must not change by a digit.
// VELTA_WRITE_MARINE_REFERENCE=1 writes those texts instead.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_marine_dose
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "../bench_database.h"
#include "../marine_installation.h"
#include "../stored_result_text.h"
#include "gui_test_application.h"
#include "installation_paths.h"
#include "marine_dose_calc.h"
#include "pelago_run.h"
#include "program_state.h"
#include "recording_host.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/marine_dose_interface.h"
#include "velta_db/pelago_interface.h"
#include "velta_db/reference_data.h"
#include "velta_db/statement_count.h"

namespace {

using namespace velta;
const TStringArray NUCLIDES{"Co-60", "Sr-90",  "Cs-137", "Ra-226", "Th-232",
                            "U-238", "Np-237", "Pu-239", "Pu-241", "Am-241"};
const TStringArray AGES{"Adult", "Child", "Infant"};

// Solves and stores the reference run; its id, or -1.
int referenceRun(testing::RecordingManager& manager, testing::RecordingHost& host) {
  host.name = QStringLiteral("reference");
  marine::TPelagoModel run(&host, marine::PELAGO_RUN_TYPE);
  run.BlankCalculators();
  run.ModelData->SetSiteName("Example Coastal Site");
  auto& nucs = *run.ModelNucs;
  for (const auto& name : NUCLIDES) {
    nucs.AddNuclide(name);
    nucs.SetDischargeRate(nucs.GetIndex(name), 1e10);
  }
  auto& times = run.outputTimesRequester()->Times;
  times.Clear();
  for (double t : {1.0, 10.0, 100.0}) times.Add(t);
  if (!testing::RunPass(run, manager)) return -1;
  return run.AmtID;
}

struct Fixture {
  int argc = 1;
  char arg0[18] = "bench_marine_dose";
  char* argv[1] = {arg0};
  QApplication app{argc, argv};
  bench::MarineInstallation installation{"velta-marine-dose-bench-"};
  bench::BenchDatabase database;
  testing::RecordingManager manager;
  testing::RecordingHost host{&manager};
  int pelago = -1;
  std::string error;

  Fixture() {
    if (!database.open()) {
      error = "database not opened";
      return;
    }
    CurrentProjectID = GLOBAL_PROJECT;
    pelago = referenceRun(manager, host);
    if (pelago < 0)
      error = "reference run not stored: " + database.messages().texts().join(" | ").toStdString();
  }
  ~Fixture() { CurrentProjectID = NO_PROJECT; }
};

// Each iteration reads the stored run back into a new environment model, fills the inputs and saves.
template <typename Inputs, typename Fill, typename Save>
void iterate(benchmark::State& state, const Fixture& f, const std::string& prefix, Fill fill, Save save,
             const std::string& reference) {
  int serial = 0;
  int last = -1;
  db::CountStatements(true);
  for (auto _ : state) {
    TStringArray list;
    marine::TMarineEnvModel env(&list);
    Inputs in;
    in.Discharge = marine::TContamination(&list);
    if (!env.load(f.pelago, in.Discharge, tempFolder().string())) {
      state.SkipWithError("run not loaded");
      break;
    }
    marine::MarineDoseContext context{env, list};
    in.PelagoRunID = f.pelago;
    in.Times = {1, 10, 100};
    fill(in);
    const auto saved = save(
        context, in, marine::MarineRunNaming{prefix + std::to_string(++serial), "", ProgramVersionText(), 1});
    if (!saved.Done) {
      state.SkipWithError(("not stored: " + saved.Error).c_str());
      break;
    }
    last = saved.AmtID;
  }
  state.counters["statements"] = static_cast<double>(db::StatementsRun()) / std::max<double>(serial, 1);
  db::CountStatements(false);
  if (last < 0) return;
  const auto difference = bench::compareWithKeptText(
      bench::storedResultText(last), std::filesystem::path(VELTA_MARINE_REFERENCE_DIR) / reference);
  if (!difference.empty()) state.SkipWithError(difference.c_str());
}

void BM_MarineIndividualDose(benchmark::State& state) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ui::keepRuntimeFilesInTheBuild();
  Fixture f;
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  TStringArray compartments;
  db::ReadPelagoOutputCompartments(f.pelago, compartments);
  TMarineLocalandRegional site;
  db::GetMarineLocalandRegional(f.pelago, site);
  iterate<marine::MarineIndividInputs>(
      state, f, "indi ",
      [&](marine::MarineIndividInputs& in) {
        in.Location = site.LocalCompartment;
        in.Region = site.RegionalCompartment;
        for (const auto& age : AGES) {
          for (const char* food : {"fish", "crustaceans", "molluscs", "seaweed"})
            in.Ingestion.push_back({food, age, 10, 0.5, 0.5, true});
          for (const char* name :
               {"External beta from beaches", "External gamma from beaches",
                "External beta from fishing equipment", "External gamma from fishing equipment"})
            in.External.push_back({name, age, 500, 100, true});
          in.Seaspray.push_back({age, 8000, 2000, 100, site.LocalCompartment, true, true});
        }
      },
      marine::SaveMarineIndividDose, "individual_dose.txt");
  state.counters["compartments"] = static_cast<double>(compartments.size());
}

void BM_MarineCollectiveDose(benchmark::State& state) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ui::keepRuntimeFilesInTheBuild();
  Fixture f;
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  TMarineLocalandRegional site;
  db::GetMarineLocalandRegional(f.pelago, site);
  TCountries all;
  db::GetCountries(all, "marine");
  TCountries chosen;
  for (const auto& c : all)
    if (c.Name == "World" || c.Name == "United Kingdom" || c.Name == "Ireland") chosen.push_back(c);
  iterate<marine::MarineCollectInputs>(
      state, f, "coll ",
      [&](marine::MarineCollectInputs& in) {
        in.Countries = chosen;
        in.SiteBeachOccu = site.BeachOccupancy;
        in.Site = site;
      },
      marine::SaveMarineCollectDose, "collective_dose.txt");
  state.counters["populations"] = static_cast<double>(chosen.size());
}

BENCHMARK(BM_MarineIndividualDose)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarineCollectiveDose)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
