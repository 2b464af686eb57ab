// A whole individual dose assessment from stored supporting runs to a stored result: a plume run with
// twenty nuclides (and their daughters) at the default distances and heights is computed and stored once;
// each iteration gathers the assessment's inputs for 10 stacks, 50 receptors and 5 output times, reads
// the plume results back, calls the individual-dose library and stores the assessment in one transaction.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench_atmos_assessment
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>

#include "indi_assessment.h"
#include "program_version.h"
#include "recording_user_messages.h"
#include "temp_database.h"
#include "velta_db/catalogue.h"
#include "velta_db/database_connection.h"
#include "velta_db/nuclides.h"
#include "velta_db/run_lists.h"
#include "velta_db/virev_interface.h"
#include "virev_calculation.h"

#include "../stored_plume_run.h"

namespace {

using namespace velta;

constexpr int NUCLIDES = 20, STACKS = 10, RECEPTORS = 50;

int storePlumeRun(const TStringArray& names) {
  models::TModelNuclides nuclides(2);
  nuclides.AddParam(models::DEPOSITION_VELOCITY_PARAM);
  nuclides.AddParam(models::WASHOUT_COEFFICIENT_PARAM);
  for (const auto& n : names) nuclides.Add(n);
  TDoubleArray distances, heights, wind, mixing;
  TIntArray cats, maxW, minW, rain;
  TStringArray categoryNames;
  db::GetDefaultDistances(distances);
  db::GetDefaultReleaseHeights(heights);
  db::GetMetCategories(1, cats, categoryNames, wind, maxW, minW, mixing, rain);
  return bench::computeAndStorePlumeRun(nuclides, 1, "Pasquill", 4, 0.4, wind, mixing, distances, heights, "plume");
}

void BM_WholeIndividualAssessment(benchmark::State& state) {
  int argc = 1;
  char arg0[] = "bench_atmos_assessment";
  char* argv[] = {arg0};
  QCoreApplication app(argc, argv);
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages scoped(messages);
  testing::TempDatabase database;
  if (!db::OpenDatabase(database.path().string(), ProgramVersionText(), 2, 0)) {
    state.SkipWithError("database not opened");
    return;
  }
  // Twenty nuclides of routine discharges (noble gases, activation and fission products, tritium).
  const TStringArray names{"Ar-41",  "C-14",   "Co-58", "Co-60",  "Cs-134", "Cs-137", "H-3",
                           "I-129",  "I-131",  "I-133", "Kr-85",  "Mn-54",  "Ru-106", "Sb-125",
                           "Sr-89",  "Sr-90",  "Xe-133", "Xe-135", "Zn-65", "Ce-144"};
  const int plumeRun = storePlumeRun(names);
  if (plumeRun < 0) {
    state.SkipWithError("plume run not stored");
    return;
  }
  TIntArray heights;
  db::GetReleaseHeights(plumeRun, heights);
  const TStringArray discharged = db::GetDischargedNuclides(plumeRun);

  atmos::TAtmosIndiAssessment a;
  a.recipeStacks.SetSite("Example Inland Site");
  a.recipeStacks.SetModelID("Virev model", plumeRun);
  a.recipeStacks.SetMetID(1);
  for (int s = 0; s < STACKS; ++s) {
    if (s > 0) a.recipeStacks.Add(), a.recipeStacks.SetName(s, "Stack " + std::to_string(s + 1));
    a.recipeStacks.SetDistance(s, 50.0 * s);
    a.recipeStacks.SetBearing(s, 36.0 * s);
    a.recipeStacks.SetHeight(s, heights.empty() ? 0 : heights[s % heights.size()]);
    for (const auto& n : discharged) a.recipeStacks.GetDischargeObject(s).AddDischarge(n, 1e9 * (s + 1));
  }
  for (int r = 0; r < RECEPTORS; ++r) {
    if (r > 0) a.recipeReceptors.Add(), a.recipeReceptors.SetName(r, "Receptor " + std::to_string(r + 1));
    a.recipeReceptors.SetDistance(r, 1000.0 + 200.0 * r);
    a.recipeReceptors.SetBearing(r, 7.0 * r);
  }
  a.recipePathways.AddModel("Virev model");
  a.recipeTimes = {1, 2, 5, 10, 50};

  int serial = 0;
  for (auto _ : state) {
    atmos::TAtmosIndiCalculation calc;
    std::string warning, problem;
    problem = atmos::CalculateAtmosIndiDose(a, calc, warning);
    if (!problem.empty()) {
      state.SkipWithError(problem.c_str());
      break;
    }
    const int id = atmos::SaveAtmosIndiDose(a, calc, "assessment " + std::to_string(++serial), "", 1,
                                            ProgramVersionText(), problem);
    if (id < 0) {
      state.SkipWithError(problem.c_str());
      break;
    }
    benchmark::DoNotOptimize(id);
  }
  db::CloseDatabase();
}
BENCHMARK(BM_WholeIndividualAssessment)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
