// The food-chain solver step: one COMPSIMGX run per food model, nuclide and chain member.
#include "agrimo_model_runs.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "agrimo_food_concentrations.h"
#include "array_conversions.h"
#include "bridge_status.h"
#include "compsim_output_file.h"
#include "double_array_list.h"
#include "number_format.h"
#include "run_folder.h"
#include "velta_db/nuclides.h"

namespace velta::models {
namespace {

// Names both the run folder whose result file is read after each run and the Model written into
// every call.
constexpr const char* MODEL_FOLDER = "agrimo";
constexpr const char* RESULT_FILE = "compsim_output.txt";
// Example: a deposition rate of 1e-6 per m2 and second becomes 1e-6 × 8.64e10 = 8.64e4 per km2 and
// day.
constexpr double SOURCE_SCALE = 86400.0 * 1000000.0;  // a deposition rate per m2 and second, per km2 and day
constexpr double DISCHARGE_TIME_FROM = 364.99;        // [d]
// Returned both for a run that ended with the stopped status and whenever the memo reports a Stop
// request between or after runs.
constexpr const char* STOPPED_TEXT = "COMPSIM was stopped; the calculation ends here.";

// A time [d] comes back from the call and result files with ten significant digits: two texts of one time
// differ by less than a relative 1e-9, while distinct report times lie a day or more apart (a year apart
// beyond a million years, whose shifts by the discharge years still differ in the tenth digit).
bool sameTime(double a, double b) {
  // Below 1 the tolerance is an absolute 1e-9, through the max. Example: 365 and 365.0000001
  // differ by 1e-7, within 365 × 1e-9 = 3.65e-7, so they count as one time.
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
}

// One food model: plant k, with animal a for the pasture (-1 otherwise).
struct FoodModel {
  // Index into Data.PlantModels.
  std::size_t k;
  int animal;
  std::string lifeForm;
  // Names of the food rows this model fills, in the order foodTables returns its tables: 4 for a
  // cow, 3 for a sheep and 2 for a crop.
  TStringArray rows;
};

// The order of the models (plants in order, then the animals of the pasture) fixes each food row's
// index in the results. An unknown name adds a problem but does not stop the scan.
std::vector<FoodModel> foodModels(const TAgrimoData& Data, Problems& problems) {
  std::vector<FoodModel> models;
  for (std::size_t k = 0; k < Data.PlantModels.size(); ++k) {
    const auto& plant = Data.PlantModels[k];
    if (!plant.IsUsed) continue;
    if (plant.Name == "Pasture") {
      // Only animal models 0 and 1 are looked at here.
      for (std::size_t a = 0; a < Data.AnimalModels.size() && a < 2; ++a) {
        const auto& animal = Data.AnimalModels[a];
        if (!animal.IsUsed) continue;
        if (animal.Name == "Cow")
          models.push_back(
              {k, static_cast<int>(a), "Cow", {"Cow Liver", "Cow Meat", "Cow Milk", "Cow (Pasture)"}});
        else if (animal.Name == "Sheep")
          models.push_back(
              {k, static_cast<int>(a), "Sheep", {"Sheep Liver", "Sheep Meat", "Sheep (Pasture)"}});
        else
          problems.push_back("There is no food-chain model for the animal \"" + animal.Name + "\".");
      }
    } else if (plant.Name == "Green vegetables" || plant.Name == "Grain" || plant.Name == "Root vegetables" ||
               plant.Name == "Fruit") {
      // The food row comes first, then the soil row, matching the {food, soil} tables of
      // foodTables.
      models.push_back({k, -1, plant.Name, {plant.Name, plant.Name + " (Soil)"}});
    } else {
      problems.push_back("There is no food-chain model for the plant \"" + plant.Name + "\".");
    }
  }
  return models;
}

// Run element position of each database element id.
std::map<int, std::size_t> elementLookUp(const TAgrimoData& Data) {
  // If an id occurs twice, emplace keeps its first position.
  std::map<int, std::size_t> lookUp;
  for (int e = 0; e < Data.ElementTally(); ++e)
    lookUp.emplace(Data.GetElementID(e), static_cast<std::size_t>(e));
  return lookUp;
}

// Every decay constant the step will give the solver, checked before the first run.
Problems checkDecayRates(const TAgrimoData& Data) {
  // Collects the distinct, non-empty names of the discharged nuclide and its three daughters over
  // all records, so each is checked once.
  TStringArray names;
  for (const auto& n : Data.NuclideRecords())
    for (const auto* name : {&n.DischNuc, &n.DepDau1Nuc, &n.DepDau2Nuc, &n.DaughNuc})
      if (!name->empty() && std::find(names.begin(), names.end(), *name) == names.end())
        names.push_back(*name);
  Problems problems;
  // No nuclides means nothing to check and no database call.
  if (names.empty()) return problems;
  TDoubleArray rates;
  db::GetDecayRates(names, rates);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (i >= rates.size() || !(rates[i] > 0))
      problems.push_back("The decay rate of " + names[i] +
                         " is missing from the database; the food-chain "
                         "model cannot be run for it.");
  return problems;
}

// The report times of a crop must hold its harvest day and 364.9, which its food routine looks up.
Problems checkHarvestTimes(const TAgrimoData& Data, const FoodModel& m, const TDoubleArray& times) {
  // Pasture models have no harvest day, so they pass.
  if (m.animal >= 0) return {};
  const auto idx = FindHarvestIndexes(times, Data.PlantModels[m.k].EndGrowing);
  // Either index being 0 fails the check.
  if (idx.I1 != 0 && idx.I2 != 0) return {};
  return {m.lifeForm + ": the output times lack the harvest day (" +
          std::to_string(Data.PlantModels[m.k].EndGrowing) + ") or day 364.9."};
}

std::string solverFailureText(const SolverRun& run) {
  // The not-started and stopped cases get fixed texts. Any other status gives "COMPSIM failed with
  // status N", then the status table's name and text when a row exists, then the run's error text.
  if (run.status == BRIDGE_PROGRAM_NOT_STARTED) return "COMPSIM did not start.";
  if (run.status == BRIDGE_PROGRAM_STOPPED) return STOPPED_TEXT;
  std::string text = "COMPSIM failed with status " + std::to_string(run.status);
  if (const auto* row = bridgeStatusRow(run.status))
    text += std::string(" (") + row->name + ": " + row->text + ")";
  if (!run.run.errorText.isEmpty()) text += ": " + run.run.errorText.toStdString();
  return text + ".";
}

// Distinct console lines of a successful run, kept as warnings.
void keepWarnings(process::ProgressMemo& memo, TStringArray& warnings) {
  // The lines are trimmed and empty ones skipped. Duplicates are dropped against all warnings kept
  // so far, including those of earlier runs.
  const auto lines = memo.output.split(QChar('\n'), Qt::SkipEmptyParts);
  for (const auto& line : lines) {
    const auto text = line.trimmed().toStdString();
    if (!text.empty() && std::find(warnings.begin(), warnings.end(), text) == warnings.end())
      warnings.push_back(text);
  }
  // Clearing the memo keeps the next run's scan from reading this run's lines again.
  memo.output.clear();
}

// The solver's results in ascending time order merged with the input times; the solver's own count is the
// time dimension and every input time must be one of its report times.
struct SortedResults {
  TDoubleArray times;
  // Two kinds of value from the result file, each [member][output compartment][time].
  TFourDimDynArray values;  // [kind][member][position][time]
};

// Example: input times {365, 730} with reports {730, 365, 364.9} merge to {364.9, 365, 730}. That
// is 3 times for 3 reports, so from becomes {2, 1, 0}. A report of 730.5 instead of 730 would give
// 3 merged times for 2 reports and be refused.
Problems sortResults(const TDoubleArray& inputTimes, const TDoubleArray& newTimes,
                     const TFourDimDynArray& raw, SortedResults& out) {
  TDoubleArray merged;
  auto add = [&](double t) {
    for (double m : merged)
      if (sameTime(m, t)) return;
    merged.push_back(t);
  };
  for (double t : inputTimes) add(t);
  for (double t : newTimes) add(t);
  std::sort(merged.begin(), merged.end());
  // A count mismatch means an input time is missing from the reports, or that two reports fall
  // within sameTime of each other.
  if (merged.size() != newTimes.size())
    return {"The solver's report times do not match the output times asked for (" +
            std::to_string(newTimes.size()) + " reported, " + std::to_string(merged.size()) + " expected)."};
  // For each sorted time, its position in the solver's own order, used to reorder every series.
  std::vector<std::size_t> from(merged.size());
  for (std::size_t t = 0; t < merged.size(); ++t)
    from[t] = static_cast<std::size_t>(
        std::find_if(newTimes.begin(), newTimes.end(), [&](double v) { return sameTime(v, merged[t]); }) -
        newTimes.begin());
  out.times = merged;
  // Copying raw first gives out.values its shape; every series is then overwritten in sorted
  // order.
  out.values = raw;
  for (std::size_t kind = 0; kind < raw.size(); ++kind)
    for (std::size_t i = 0; i < raw[kind].size(); ++i)
      for (std::size_t p = 0; p < raw[kind][i].size(); ++p)
        for (std::size_t t = 0; t < merged.size(); ++t) out.values[kind][i][p][t] = raw[kind][i][p][from[t]];
  return {};
}

// The food rows of one run: per food row of the model, [member][time].
Problems foodTables(TAgrimoData& Data, const FoodModel& m, const AgrimoRunSettings& Settings,
                    SortedResults& sorted, const AgrimoMemberCall& memberCall,
                    const TStringArray& compsimNucs, std::vector<TTwoDimDoubleArray>& rows) {
  const int N = static_cast<int>(sorted.times.size());
  const auto& plant = Data.PlantModels[m.k];
  if (m.animal < 0) {
    CropInputs in;
    in.HarvestDay = plant.EndGrowing;
    // Example: a preparation loss of 0.2 keeps 0.8 of the food.
    in.Keep = 1 - plant.PrepLoss;
    in.SoilDensity = plant.SoilDensity;
    in.SoilDepth = plant.SoilDepth;
    in.Yield = plant.Yield;
    in.IsVariable = Settings.isVariable();
    in.EvxTypeFlag = Settings.EvxTypeFlag;
    TTwoDimDoubleArray food, soil;
    bool ok = false;
    // The plant name picks the routine. Only the fruit routine also receives the plant's output
    // compartments.
    if (plant.Name == "Green vegetables")
      ok = GreenVegConcentrations(N, in, sorted.times, sorted.values, food, soil);
    else if (plant.Name == "Grain")
      ok = GrainConcentrations(N, in, sorted.times, sorted.values, food, soil);
    else if (plant.Name == "Root vegetables")
      ok = RootVegConcentrations(N, in, sorted.times, sorted.values, food, soil);
    else
      ok = FruitConcentrations(N, in, sorted.times, Data.OutputCompartments[m.k], sorted.values, food, soil);
    // A false return means the sorted times lack the day the routine looks up, even though the
    // input check passed.
    if (!ok) return {m.lifeForm + ": the solver's report times lack the harvest day or day 364.9."};
    rows = {food, soil};
    return {};
  }
  const auto& animal = Data.AnimalModels[static_cast<std::size_t>(m.animal)];
  AnimalInputs in;
  in.GrazingDens = animal.GrazingDens;
  in.PastureYield = plant.Yield;
  in.MassLiver = animal.MassLiver;
  in.MassCarcass = animal.MassCarcass;
  in.MilkProduction = animal.MilkProduction;
  in.Rate14To17 = memberCall.Rate14To17;
  in.Rate21To17 = memberCall.Rate21To17;
  // The animal routines get the chain's first nuclide. Whether its element is transuranic picks
  // which fitted carcass mass they use.
  in.Nuclide = compsimNucs.front();
  TIDPairing element;
  const bool transuranic =
      db::GetNuclideElement(compsimNucs.front(), element) && db::IsTransuranicElement(element.ID);
  in.CarcassForElement = transuranic ? animal.MassCarcassTrans : animal.MassCarcassFitted;
  TTwoDimDoubleArray liver, meat, milk, totals, pasture;
  // The tables are ordered liver, meat, milk, pasture to match the cow's row names. The totals
  // table is computed but not kept.
  if (m.lifeForm == "Cow") {
    CowProductConcentrations(in, N, sorted.values, liver, meat, milk, totals, pasture);
    rows = {liver, meat, milk, pasture};
  } else {
    // The sheep routine takes meat before liver, but the rows are stored as liver, meat, pasture
    // to match the sheep's row names.
    SheepProductConcentrations(in, N, sorted.values, meat, liver, totals, pasture);
    rows = {liver, meat, pasture};
  }
  return {};
}

}  // namespace

SolverRun runAgrimoSolver(process::ProgressMemo& memo) {
  // Runs the solver program in the model folder and reads back through the memo the result file
  // the step later parses.
  return RunSolverProgram(MODEL_FOLDER, "COMPSIMGX", RESULT_FILE, memo);
}

// Example: a used cow, sheep, pasture and grain give 4 + 3 + 2 = 9 food rows. The pasture adds
// nothing itself; its rows come from the animals.
int CountFoods(const TAgrimoData& Data) {
  int count = 0;
  for (const auto& animal : Data.AnimalModels)
    if (animal.IsUsed) count += animal.Name == "Cow" ? 4 : animal.Name == "Sheep" ? 3 : 0;
  for (const auto& plant : Data.PlantModels)
    if (plant.IsUsed && plant.Name != "Pasture") count += 2;
  return count;
}

// s is the number of period changes in the first source: one less than its period count. Example:
// a fixed run whose source has 3 periods gives s = 2. With change times {100, 200, 300} this
// returns {100, 200}.
TDoubleArray SourceChangeTimes(const TAgrimoData& Data, std::size_t k, int EvxTypeFlag, bool IsVariable) {
  const auto& sources = Data.Sources[k];
  const int s = sources.empty() ? 0 : static_cast<int>(sources.front().size()) - 1;
  const auto& change = Data.ChangeTransferTimes[k];
  auto firstTwo = [&] {
    TDoubleArray times;
    // At most two times, and no more than the change times or s allow.
    for (std::size_t i = 0; i < 2 && i < change.size() && static_cast<int>(i) < s; ++i)
      times.push_back(change[i]);
    return times;
  };
  if (!IsVariable) {
    // A fixed run with two source periods changes at day 365. With one period it has no change
    // time.
    if (s == 1) return {365.0};
    if (s >= 2) return firstTwo();
    return {};
  }
  if (s > 1) return firstTwo();
  // A variable individual assessment (EvxTypeFlag 1) with at most one change still switches its
  // source at day 365. A collective one keeps a single period.
  if (EvxTypeFlag == 1) return {365.0};
  return {};
}

Problems BuildAgrimoCall(const TAgrimoData& Data, std::size_t k, int animal, const TIntArray& ElementIDs,
                         const TDoubleArray& Decay, const TDoubleArray& Times,
                         const AgrimoRunSettings& Settings, std::int16_t NoOutVal, AgrimoMemberCall& Out) {
  // Maps each chain member's element id to its position in the run's element arrays, which index
  // the rate tables.
  const auto lookUp = elementLookUp(Data);
  std::vector<std::size_t> elements;
  for (int id : ElementIDs) {
    const auto it = lookUp.find(id);
    // An unknown id ends the build before Out is touched.
    if (it == lookUp.end())
      return {"The element " + std::to_string(id) + " is not one of the run's elements."};
    elements.push_back(it->second);
  }
  const auto& plant = Data.PlantModels[k];
  auto& c = Out.call;
  // Resets the whole call so no field of a previous member's call remains.
  c = TCompsimCall{};
  c.Model = MODEL_FOLDER;
  c.EvxTypeFlag = Settings.EvxTypeFlag;
  c.NoYearsDisch = Settings.YearsDischarge;
  c.NoChain = static_cast<int>(ElementIDs.size());
  c.Decay = Decay;
  c.Conv = 1;
  const bool pasture = animal >= 0;
  const TAnimalRC* first = nullptr;
  if (pasture) {
    const auto& name = Data.AnimalModels[static_cast<std::size_t>(animal)].Name;
    // Pasture models have 21 compartments with a cow and 20 otherwise, the same counts the step
    // stores in the plant's CompartmentCount.
    c.NoComp = name == "Cow" ? 21 : 20;
    // The first member's transfer list decides which animal transfers the call has; ElementIDs
    // must not be empty here.
    first = &Data.AnimalRC[static_cast<std::size_t>(animal)][elements.front()];
  } else {
    c.NoComp = plant.CompartmentCount;
  }
  c.ChgTranTime = Data.ChangeTransferTimes[k];
  c.NoChgTran = static_cast<int>(c.ChgTranTime.size());
  // One more period than change times. Example: 2 change times give 3 periods for every rate
  // table.
  const std::size_t periods = c.ChgTranTime.size() + 1;
  const std::size_t chain = ElementIDs.size();

  // Transfers: element-dependent, element-independent, then the animal's, each [period][member].
  for (const auto& r : Data.ElementDep[k]) {
    c.CompFrom.push_back(static_cast<std::int16_t>(r.CompFrom));
    c.CompTo.push_back(static_cast<std::int16_t>(r.CompTo));
    TTwoDimDoubleArray rates(periods, TDoubleArray(chain, 0.0));
    for (std::size_t p = 0; p < periods; ++p)
      for (std::size_t m = 0; m < chain; ++m) rates[p][m] = r.Rates[p][elements[m]];
    c.InpTranRate.push_back(rates);
  }
  for (const auto& r : Data.ElementIndep[k]) {
    c.CompFrom.push_back(static_cast<std::int16_t>(r.CompFrom));
    c.CompTo.push_back(static_cast<std::int16_t>(r.CompTo));
    TTwoDimDoubleArray rates(periods, TDoubleArray(chain, 0.0));
    // An element-independent rate is the same for every member, period by period.
    for (std::size_t p = 0; p < periods; ++p) rates[p].assign(chain, r.Rate[p]);
    c.InpTranRate.push_back(rates);
  }
  // Crops leave both milk-rate arrays at zero for every member.
  Out.Rate14To17.assign(chain, 0.0);
  Out.Rate21To17.assign(chain, 0.0);
  if (pasture) {
    // A later member's model matches the first member's by transfer; a transfer its model lacks is 0.
    const auto& animalRC = Data.AnimalRC[static_cast<std::size_t>(animal)];
    // Linear search of the member's own transfer list; a transfer it lacks gives 0.
    auto rateOf = [&](std::size_t m, int from, int to) {
      for (const auto& r : animalRC[elements[m]])
        if (r.CompFrom == from && r.CompTo == to) return r.Rate;
      return 0.0;
    };
    for (const auto& r : *first) {
      c.CompFrom.push_back(static_cast<std::int16_t>(r.CompFrom));
      c.CompTo.push_back(static_cast<std::int16_t>(r.CompTo));
      TTwoDimDoubleArray rates(periods, TDoubleArray(chain, 0.0));
      for (std::size_t m = 0; m < chain; ++m) {
        // Animal rates do not change between periods, so the member's single rate fills every
        // period.
        const double rate = m == 0 ? r.Rate : rateOf(m, r.CompFrom, r.CompTo);
        for (std::size_t p = 0; p < periods; ++p) rates[p][m] = rate;
      }
      c.InpTranRate.push_back(rates);
    }
    for (std::size_t m = 0; m < chain; ++m) {
      // These two rates are not part of the call's transfers; foodTables passes them to the animal
      // routines.
      Out.Rate14To17[m] = rateOf(m, 14, 17);
      Out.Rate21To17[m] = rateOf(m, 21, 17);
    }
  }
  // Counts the transfers of all three groups together.
  c.InpNoTran = static_cast<std::int16_t>(c.CompFrom.size());

  // Sources: the fraction of the deposition entering each compartment, per source period.
  c.ChgSouTime = SourceChangeTimes(Data, k, Settings.EvxTypeFlag, Settings.isVariable());
  c.NoChgSou = static_cast<int>(c.ChgSouTime.size());
  const auto& sources = Data.Sources[k];
  c.NoSou = static_cast<int>(sources.size());
  for (const auto& source : sources) {
    c.CompSou.push_back(source.front().Compartment);
    c.NucSou.push_back(1);
    // One strength per source period: the change times plus one.
    TDoubleArray strengths(static_cast<std::size_t>(c.NoChgSou) + 1, 0.0);
    for (std::size_t p = 0; p < strengths.size(); ++p) {
      if (p < source.size())
        strengths[p] = source[p].Strength * SOURCE_SCALE;
      else
        strengths[p] = c.NoChgSou == 1 ? 0.0 : source.front().Strength * SOURCE_SCALE;
    }
    c.InpSou.push_back(strengths);
  }

  c.InitTime = 0;
  c.InitInvFlag = 0;
  c.NoChgInv = 0;
  // No inventory changes and zero initial inventories, chain × NoComp values, so every run starts
  // empty.
  c.ChgInvTime = {-1.0};
  c.InpInitInv = {TDoubleArray(chain * static_cast<std::size_t>(c.NoComp), 0.0)};
  c.OutTime = Times;
  c.NoOutTime = static_cast<int>(Times.size());
  c.OutOption = 3;
  // A pasture model reports every compartment from 1 to NoComp. A crop reports only its listed
  // output compartments.
  if (pasture) {
    c.NoOut = c.NoComp;
    for (int i = 1; i <= c.NoOut; ++i) c.OutComp.push_back(i);
  } else {
    c.OutComp = Data.OutputCompartments[k];
    c.NoOut = static_cast<int>(c.OutComp.size());
  }
  c.iDisc = 0;
  c.iFail = 0;
  c.iNeg = 0;
  // Inventories reset once a year, at day 365.
  const auto& reset = Data.ResetComp[k].Compartments;
  // Example: reset compartments {3, 5} give ToDi_ChgInvTime1 = {365, 365, 0} and ToDi_ChgInvTime2
  // = {3, 5, 0}, each list ending in a 0.
  if (!reset.empty()) {
    c.SetInvToZero = 1;
    c.NoSetComp = static_cast<std::int16_t>(reset.size());
    c.ToDi_ChgInvTime1.assign(reset.size(), 365);
    c.ToDi_ChgInvTime1.push_back(0);
    for (int comp : reset) c.ToDi_ChgInvTime2.push_back(static_cast<std::int16_t>(comp));
    c.ToDi_ChgInvTime2.push_back(0);
  }
  // Set by the caller: 2 for the first call the step writes and 0 for each later one.
  c.NoOutVal = NoOutVal;
  return {};
}

Problems RunAgrimoModels(TAgrimoData& Data, const AgrimoRunSettings& Settings, process::ProgressMemo& memo,
                         AgrimoFoodResults& Results, const StatusSink& status,
                         const AgrimoSolverRunner& runner) {
  // The status sink is optional; an empty one silences progress texts.
  auto say = [&](const std::string& text) {
    if (status) status(text);
  };
  say("Preparing COMPSIM calls.");
  // Reset first, so an early return leaves empty or partial results rather than a previous step's.
  Results = AgrimoFoodResults{};
  Problems problems;
  const auto models = foodModels(Data, problems);
  Data.OutputTimes.clear();
  // Years become days. Example: output years {1, 10} give {365, 3650}.
  for (double years : Settings.OutputYears) Data.OutputTimes.push_back(years * 365);
  // Every model's harvest days are checked before any run, and all problems are collected rather
  // than the first only.
  for (const auto& m : models) {
    TDoubleArray times = Data.ExtraTimes[m.k];
    times.insert(times.end(), Data.OutputTimes.begin(), Data.OutputTimes.end());
    auto more = checkHarvestTimes(Data, m, times);
    problems.insert(problems.end(), more.begin(), more.end());
  }
  if (!models.empty()) {
    auto more = checkDecayRates(Data);
    problems.insert(problems.end(), more.begin(), more.end());
  }
  // A problem found before the runs is returned with no solver started.
  if (!problems.empty()) return problems;

  const int foods = CountFoods(Data);
  const auto nuclides = static_cast<std::size_t>(Data.NuclideCount());
  // Each food row holds, per nuclide, four member slots: 0 to 2 for the chain members j and 3 for
  // the deposited daughter's row.
  Results.CompsimResults.assign(static_cast<std::size_t>(foods),
                                TThreeDimDynArray(nuclides, TTwoDimDoubleArray(4)));
  Results.Food.assign(static_cast<std::size_t>(foods), "");
  TDoubleArrayList timeList;
  std::int16_t noOutVal = 2;
  // z is the first food row of the current model; r is one past its last.
  std::size_t z = 0;
  for (const auto& m : models) {
    TDoubleArray times = Data.ExtraTimes[m.k];
    times.insert(times.end(), Data.OutputTimes.begin(), Data.OutputTimes.end());
    // Writes into Data, so the pasture's compartment count matches the cow or sheep call built
    // next.
    if (m.animal >= 0) Data.PlantModels[m.k].CompartmentCount = m.lifeForm == "Cow" ? 21 : 20;
    const std::size_t r = z + m.rows.size();
    // Without nuclides no run adds times, so each of the model's rows gets the input times
    // instead.
    if (nuclides == 0)
      while (static_cast<std::size_t>(timeList.Count()) < r) timeList.Add(times);
    for (std::size_t n = 0; n < nuclides; ++n) {
      say(Data.PlantModels[m.k].Name + " : " + Data.GetDischargeInfo(static_cast<int>(n), 0));
      TStringArray allNucs, compsimNucs;
      TIntArray elementIDs;
      // j = 0 sets up the parent chain and j = 1 and 2 the next fast daughters. A chain length of
      // 0 ends the members of this nuclide.
      for (int j = 0; j < 3; ++j) {
        const int noChain =
            j == 0 ? Data.SetUpParentNuc(allNucs, compsimNucs, elementIDs, static_cast<int>(n), m.lifeForm)
                   : Data.SetUpNextFastDaughter(allNucs, compsimNucs, elementIDs, static_cast<int>(n), j);
        if (noChain == 0) break;
        TDoubleArray decay;
        db::GetDecayRates(compsimNucs, decay);
        AgrimoMemberCall memberCall;
        problems =
            BuildAgrimoCall(Data, m.k, m.animal, TIntArray(elementIDs.begin(), elementIDs.begin() + noChain),
                            decay, times, Settings, noOutVal, memberCall);
        if (!problems.empty()) return problems;
        // A Stop pressed between runs, or during a run that ended by itself, still ends the step.
        if (memo.stopRequested()) return {STOPPED_TEXT};
        WriteCompsimCall(memberCall.call);
        // Only the first written call carries 2; every later call carries 0.
        noOutVal = 0;
        ++Results.SolverRuns;
        const SolverRun run = runner(memo);
        if (run.status != 0) return {solverFailureText(run)};
        // A Stop pressed during a run that still ended with status 0 is caught here, before its
        // results are read.
        if (memo.stopRequested()) return {STOPPED_TEXT};
        keepWarnings(memo, Results.Warnings);

        std::int16_t outVal = 0;
        int chain = 0, noOut = 0, years = 0, noOutTime = 0, newntime = 0, iFail = 0;
        TDoubleArray newTimes, toTime, flat;
        std::string problem;
        // The result file sits in the run folder of the model, where the runner left it.
        ReadCompsimOutput((runFolder(MODEL_FOLDER) / RESULT_FILE).string(), outVal, chain, noOut, years,
                          noOutTime, newntime, newTimes, toTime, flat, iFail, &problem);
        if (iFail != 0) return {"COMPSIM result: " + (problem.empty() ? std::to_string(iFail) : problem)};
        // Chain, output, year and time counts must equal the call's, and the list of report times
        // must have the declared length.
        if (CheckCompsimOutputCounts(memberCall.call, chain, noOut, years, noOutTime) != 0 ||
            static_cast<int>(newTimes.size()) != newntime)
          return {"COMPSIM result: its counts are not those of the call."};
        TFourDimDynArray raw;
        UnflattenDoubleArray4D(flat, 2, chain, noOut, newntime, raw);
        SortedResults sorted;
        problems = sortResults(times, newTimes, raw, sorted);
        if (!problems.empty()) return problems;
        while (static_cast<std::size_t>(timeList.Count()) < r) timeList.Add(sorted.times);
        // Overwritten after every run, so it holds the last run's times from 364.99 d on.
        Results.DischargeTimes.clear();
        for (double t : sorted.times)
          if (t >= DISCHARGE_TIME_FROM) Results.DischargeTimes.push_back(t);

        std::vector<TTwoDimDoubleArray> rows;
        problems = foodTables(Data, m, Settings, sorted, memberCall, compsimNucs, rows);
        if (!problems.empty()) return problems;
        // Slots of a first nuclide without a deposition velocity are zero-filled rather than taken
        // from the tables.
        const bool deposits = db::HasDepositionVelocity(allNucs.front());
        const bool daughterDeposits =
            allNucs.size() == 2 && deposits && db::HasDepositionVelocity(allNucs[1]);
        // Each stored series is cut to the sorted time count.
        const std::size_t T = sorted.times.size();
        for (std::size_t f = 0; f < rows.size(); ++f) {
          auto& memberSlots = Results.CompsimResults[z + f][n];
          memberSlots[static_cast<std::size_t>(j)] =
              deposits ? TDoubleArray(rows[f][0].begin(), rows[f][0].begin() + static_cast<std::ptrdiff_t>(T))
                       : TDoubleArray(T, 0.0);
          // Slot 3 is set only for a chain of two nuclides. It is zero when the daughter does not
          // deposit, -1 when fewer nuclides went to the solver than the chain holds, and the
          // second member's row otherwise.
          if (allNucs.size() == 2) {
            if (!daughterDeposits)
              memberSlots[3] = TDoubleArray(T, 0.0);
            else if (allNucs.size() > compsimNucs.size())
              memberSlots[3] = TDoubleArray(T, -1.0);
            else
              memberSlots[3] =
                  TDoubleArray(rows[f][1].begin(), rows[f][1].begin() + static_cast<std::ptrdiff_t>(T));
          }
        }
      }
    }
    // The row names are set only after all nuclides ran, so a failed step leaves them empty.
    for (std::size_t f = 0; f < m.rows.size(); ++f) Results.Food[z + f] = m.rows[f];
    z = r;
  }
  Results.ResultExtraDischargeTimes.clear();
  // One time list per food row, in food-row order.
  for (int i = 0; i < timeList.Count(); ++i) Results.ResultExtraDischargeTimes.push_back(timeList.Get(i));
  return {};
}

}  // namespace velta::models
