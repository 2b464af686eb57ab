// Whole atmospheric dose assessments from stored supporting runs to a stored result, on a plume run with
// twenty nuclides (and their daughters) at the default distances and heights, computed and stored once.
// Individual: each iteration gathers the inputs for 10 stacks, 50 receptors and 5 output times, reads the
// plume results back, calls the individual-dose library and stores the assessment in one transaction.
// Collective: a population grid of 16 sectors and 60 rings with a production grid of every collective food,
// a met file of 16 sectors and a food-chain run of every deposited nuclide are stored once; each iteration
// reads the grids and runs back, writes the call file, runs coldose_main, reads its results and stores the
// assessment in one transaction.
// Each benchmark reports the statements one iteration runs and compares the stored result text of its
// last assessment (megabytes) with the digest kept in reference/ beside this file (stored_result_text.h): a
// faster assessment must store the same doses to the last digit. VELTA_WRITE_REFERENCE_TEXTS=1 writes them.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench_atmos_assessment
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "../bench_database.h"
#include "../solver_installation.h"
#include "../stored_plume_run.h"
#include "../stored_result_text.h"
#include "coll_assessment.h"
#include "indi_assessment.h"
#include "input_gathering.h"
#include "program_version.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/agrimo_queries.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/catalogue.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/nuclides.h"
#include "velta_db/run_lists.h"
#include "velta_db/statement_count.h"
#include "velta_db/user_data_interface.h"
#include "velta_db/virev_interface.h"
#include "virev_calculation.h"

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
  return bench::computeAndStorePlumeRun(nuclides, 1, "Pasquill", 4, 0.4, wind, mixing, distances, heights,
                                        "plume");
}

// Twenty nuclides of routine discharges (noble gases, activation and fission products, tritium).
const TStringArray& routineNuclides() {
  static const TStringArray names{"Ar-41", "C-14",  "Co-58",  "Co-60",  "Cs-134", "Cs-137", "H-3",
                                  "I-129", "I-131", "I-133",  "Kr-85",  "Mn-54",  "Ru-106", "Sb-125",
                                  "Sr-89", "Sr-90", "Xe-133", "Xe-135", "Zn-65",  "Ce-144"};
  return names;
}

// The application object and an open copy of the bundled database of one benchmark.
class AssessmentDatabase {
 public:
  AssessmentDatabase() : app_(argc_, argv_) {}
  bool open() const { return database_.open(); }

 private:
  int argc_ = 1;
  char arg0_[32] = "bench_atmos_assessment";
  char* argv_[1] = {arg0_};
  QCoreApplication app_;
  bench::BenchDatabase database_;
};

// Each iteration calculates the assessment and stores it under a new name; the first problem ends the run.
// The statements per iteration are counted; the last stored text is compared with the kept one.
template <typename Calculation, typename Calculate, typename Save>
void timeAssessments(benchmark::State& state, Calculate calculate, Save save, const std::string& kept) {
  int serial = 0, last = -1;
  db::CountStatements(true);
  for (auto _ : state) {
    Calculation calc;
    std::string problem = calculate(calc);
    const int id = problem.empty() ? save(calc, "assessment " + std::to_string(++serial), problem) : -1;
    if (id < 0) {
      state.SkipWithError(problem.c_str());
      break;
    }
    last = id;
    benchmark::DoNotOptimize(id);
  }
  state.counters["statements"] = static_cast<double>(db::StatementsRun()) / std::max(serial, 1);
  db::CountStatements(false);
  if (last < 0) return;
  const auto difference = bench::compareWithKeptDigest(
      bench::storedResultText(last), std::filesystem::path(VELTA_ATMOS_REFERENCE_DIR) / kept);
  if (!difference.empty()) state.SkipWithError(difference.c_str());
}

void BM_WholeIndividualAssessment(benchmark::State& state) {
  AssessmentDatabase database;
  if (!database.open()) {
    state.SkipWithError("database not opened");
    return;
  }
  const int plumeRun = storePlumeRun(routineNuclides());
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

  timeAssessments<atmos::TAtmosIndiCalculation>(
      state,
      [&](atmos::TAtmosIndiCalculation& calc) {
        std::string warning;
        return atmos::CalculateAtmosIndiDose(a, calc, warning);
      },
      [&](const atmos::TAtmosIndiCalculation& calc, const std::string& name, std::string& problem) {
        return atmos::SaveAtmosIndiDose(a, calc, name, "", 1, ProgramVersionText(), problem);
      },
      "individual_dose.sha256");
}
BENCHMARK(BM_WholeIndividualAssessment)->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int SECTORS = 16, RINGS = 60;
const char* const SITE = "Example Inland Site";

int foodId(const std::string& code) {
  db::VeltaQuery& q = db::SharedQuery();
  q.clear();
  q.add("select food_id from atmos_food where food_code = :Code");
  q.setParam("Code", code);
  q.open();
  const int id = q.eof() ? -1 : q.asInteger(std::size_t{0});
  q.close();
  return id;
}

// A population grid of SECTORS x RINGS on the site with a production grid of every food on the same rings,
// the rings spread evenly in the logarithm from 1 km to the last plume distance; gives the population
// grid's id, or -1.
int storeGrids(double lastPlumeDistance, const TStringArray& foods) {
  const int sectorSet = db::CreateSectorSet("Bench 16 sectors", SECTORS);
  const int distanceSet = db::NextDistanceSetId(RINGS);
  TDoubleArray rings;
  for (int r = 0; r < RINGS; ++r)
    rings.push_back(1000.0 * std::pow(lastPlumeDistance / 1000.0, r / (RINGS - 1.0)));
  TTwoDimDoubleArray amounts(SECTORS, TDoubleArray(RINGS));
  for (int k = 0; k < SECTORS; ++k)
    for (int r = 0; r < RINGS; ++r) amounts[k][r] = 100.0 * (1 + (k + r) % 7);
  if (sectorSet < 0 || distanceSet < 0 ||
      !db::CreateGrid(amounts, rings, sectorSet, SECTORS, distanceSet, RINGS, SITE, 1, 0, false, "")) {
    return -1;
  }
  for (const auto& code : foods)
    if (!db::CreateGrid(amounts, rings, sectorSet, SECTORS, distanceSet, RINGS, SITE, 1, foodId(code), true,
                        ""))
      return -1;
  TIntArray ids;
  TStringArray names;
  db::GetPopulationGrids(SITE, ids, names);
  return ids.empty() ? -1 : *std::max_element(ids.begin(), ids.end());
}

// A met file of SECTORS sectors for the plume run's scheme, every category equally frequent; gives its id.
int storeMetFile(int plumeRun) {
  TDoubleArray wind, mixing;
  TIntArray cats, maxW, minW, rain;
  TStringArray categoryNames;
  db::GetMetCategories(1, cats, categoryNames, wind, maxW, minW, mixing, rain);
  const TTwoDimDoubleArray frequencies(categoryNames.size(),
                                       TDoubleArray(SECTORS, 1.0 / (SECTORS * categoryNames.size())));
  if (!db::CreateMetDataFile("Bench 16 sectors", 1, SECTORS, 180.0 / SECTORS, false, true, categoryNames,
                             frequencies))
    return -1;
  TMetFiles files;
  db::GetVirevMetFiles("", plumeRun, files);
  return files.empty() ? -1 : files.back().ID;
}

// A food-chain run holding every deposited nuclide (and food-chain daughter) of the discharges in every
// food at the output times, per unit deposition.
int storeFoodChainRun(const atmos::TDischargeInfo& d, const TStringArray& foods, const TIntArray& times) {
  db::AgrimoRunRecord r;
  TAgrimoAnimalModels animals;
  db::GetAgrimoDefaults(animals, r.Plants, r.AnimalProducts);
  r.Animals = animals;
  for (int t : times) r.OutputTimes.push_back(t);
  for (const auto& code : foods) {
    r.Foods.push_back(db::GetFoodName(code));
    r.ResultTimes.emplace_back();
    for (int t : times) r.ResultTimes.back().push_back(365.0 * t);
  }
  for (const auto& n : d.DepositedNuclides) r.Chains.push_back({db::GetNuclideID(n), -1, -1, -1});
  for (std::size_t k = 0; k < d.AgrimoDaughters.size(); ++k) {
    const auto parent = std::find(d.DepositedNuclides.begin(), d.DepositedNuclides.end(), d.AgrimoParents[k]);
    const int daughter = db::GetNuclideID(d.AgrimoDaughters[k]);
    if (parent == d.DepositedNuclides.end()) {
      r.Chains.push_back({db::GetNuclideID(d.AgrimoParents[k]), -1, -1, daughter});
    } else {
      r.Chains[parent - d.DepositedNuclides.begin()][3] = daughter;
    }
  }
  r.Results.assign(foods.size(), TThreeDimDynArray(r.Chains.size(), TTwoDimDoubleArray(4)));
  for (std::size_t f = 0; f < foods.size(); ++f)
    for (std::size_t c = 0; c < r.Chains.size(); ++c)
      for (std::size_t j : {0, 3})
        if (r.Chains[c][j] != -1) r.Results[f][c][j].assign(times.size(), 10.0 * (f + 1));
  int id = -1;
  const bool stored = db::CreateRunAndStore(
      id, "food chain", "", 1, 3, ProgramVersionText(),
      [&](db::VeltaQuery& q, int amt) { return db::StoreAgrimoRunInternal(q, amt, r); });
  return stored ? id : -1;
}

void BM_WholeCollectiveAssessment(benchmark::State& state) {
  bench::SolverInstallation installation("velta-coll-bench-", "coldose_main", "atmos");
  AssessmentDatabase database;
  if (!database.open()) {
    state.SkipWithError("database not opened");
    return;
  }
  const int plumeRun = storePlumeRun(routineNuclides());
  TDoubleArray plumeDistances;
  db::GetVirevDistances(plumeRun, plumeDistances);
  TIntArray heights;
  db::GetReleaseHeights(plumeRun, heights);
  if (plumeRun < 0 || plumeDistances.empty() || heights.empty()) {
    state.SkipWithError("plume run not stored");
    return;
  }

  atmos::TAtmosCollAssessment a;
  a.recipeStacks.SetSite(SITE);
  a.recipeStacks.SetModelID("Virev model", plumeRun);
  a.recipeStacks.SetHeight(0, heights.front());
  for (const auto& n : db::GetDischargedNuclides(plumeRun))
    a.recipeStacks.GetDischargeObject(0).AddDischarge(n, 1e9);
  a.recipeTimes = {1, 2, 5, 10, 50};
  db::GetFoodDelays(false, a.trdCodes, a.trdDelays);
  a.Populations.ID = storeGrids(plumeDistances.back(), a.trdCodes);
  a.recipeStacks.SetMetID(storeMetFile(plumeRun));
  const atmos::TDischargeInfo discharges =
      atmos::GatherCollDischargeInfo(a.recipeStacks, a.EndPoint, static_cast<int>(a.recipeTimes.size()));
  a.recipeStacks.SetModelID("Agrimo model", storeFoodChainRun(discharges, a.trdCodes, a.recipeTimes));
  if (a.Populations.ID < 0 || a.recipeStacks.MetID() < 0 || a.recipeStacks.GetModelID("Agrimo model") < 0) {
    state.SkipWithError("grids, met file or food-chain run not stored");
    return;
  }

  timeAssessments<atmos::TAtmosCollCalculation>(
      state,
      [&](atmos::TAtmosCollCalculation& calc) {
        process::TextMemo memo;
        std::string warning;
        return atmos::CalculateAtmosCollDose(a, calc, memo, warning);
      },
      [&](const atmos::TAtmosCollCalculation& calc, const std::string& name, std::string& problem) {
        state.counters["sectors"] = static_cast<double>(calc.grids.Populations.size());
        state.counters["rings"] = static_cast<double>(calc.grids.RingDistances.size());
        state.counters["nuclides"] = static_cast<double>(calc.discharges.DischargedNuclides.size());
        state.counters["foods"] = static_cast<double>(calc.Foods.size());
        return atmos::SaveAtmosCollDose(a, calc, name, "", 1, ProgramVersionText(), problem);
      },
      "collective_dose.sha256");
}
BENCHMARK(BM_WholeCollectiveAssessment)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
