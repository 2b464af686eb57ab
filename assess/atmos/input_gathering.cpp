// Gathering the inputs of the individual dose.
#include "input_gathering.h"

#include <algorithm>

#include "installation_paths.h"
#include "missing_value.h"
#include "velta_db/aerol_interface.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/dose_values.h"
#include "velta_db/met_frequencies.h"
#include "velta_db/nuclides.h"
#include "velta_db/reference_data.h"
#include "velta_db/reference_snapshot.h"
#include "velta_db/terrad_interface.h"
#include "velta_db/virev_interface.h"
#include "xml_input_values.h"

namespace velta::atmos {
namespace {

// Linear search by exact string; the gathering below uses it to keep a name from entering the same
// list twice.
bool listed(const TStringArray& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Values the database does not hold arrive as -1 (it has warned of each): they contribute nothing.
void zeroMissing(TDoubleArray& values) {
  for (double& v : values)
    if (IsMissingValue(v)) v = 0.0;
}

// Applies the row rule to every row, so a [age][nuclide] table of -1 entries ends up with zeros in
// those cells only.
void zeroMissing(TTwoDimDoubleArray& table) {
  for (auto& row : table) zeroMissing(row);
}

// Table[age][nuclide]; one empty row per age group when there are no nuclides.
TTwoDimDoubleArray coefficients(const TStringArray& ages, const TStringArray& nuclides, bool ingestion) {
  // The database is asked only when there are nuclides. The resizes then force the shape to
  // ages.size() rows of nuclides.size() columns, padding with 0 whatever the read left short. For
  // example, 3 age groups and no nuclides give three empty rows.
  TTwoDimDoubleArray table;
  if (!nuclides.empty()) {
    if (ingestion) {
      db::GetIngestionDoseCoefficients(ages, nuclides, table);
    } else {
      db::GetInhalationDoseCoefficients(ages, nuclides, table);
    }
  }
  table.resize(ages.size());
  for (auto& row : table) row.resize(nuclides.size(), 0.0);
  zeroMissing(table);
  return table;
}

// Every database read below is handed this temporary folder's path as a string.
std::string workFolder() {
  return tempFolder().string();
}

// The chains' heads, their daughters by model, the deposited and cloud lists, and the nuclide values and
// dose coefficients for the age groups at timeCount output times.
void fillNuclides(TDischargeInfo& d, const TNuclideChain& chains, const TStringArray& ages, bool ingestion,
                  int timeCount) {
  // Gives the trimmed name at chain position k, or an empty string when the chain is shorter.
  // Position 0 is the discharged head, 1 and 2 are plume daughters, and 3 is the daughter used by
  // both the food-chain and resuspension lists.
  const auto member = [](const std::vector<TIDPairing>& chain, std::size_t k) {
    return k < chain.size() ? xmlinput::trimmed(chain[k].Name) : std::string();
  };
  for (const auto& chain : chains) {
    d.DischargedNuclides.push_back(member(chain, 0));
    // Each daughter is pushed together with its head, so the parent lists stay index-parallel to
    // the daughter lists. Daughters are not de-duplicated: a daughter shared by two heads appears
    // twice, once under each parent.
    for (std::size_t k : {1u, 2u}) {
      const std::string daughter = member(chain, k);
      if (!daughter.empty()) d.VirevDaughters.push_back(daughter), d.VirevParents.push_back(member(chain, 0));
    }
    // The food-chain and resuspension lists are filled from the same position, so AgrimoDaughters
    // and AerolDaughters always hold the same names in the same order.
    const std::string slow = member(chain, 3);
    if (!slow.empty()) {
      d.AgrimoDaughters.push_back(slow), d.AgrimoParents.push_back(member(chain, 0));
      d.AerolDaughters.push_back(slow), d.AerolParents.push_back(member(chain, 0));
    }
  }
  // The other reference values of the chains' members in one read; the rest reads the snapshot only.
  TStringArray members = d.DischargedNuclides;
  // The resuspension daughters are not added to the read list because they are the same names as
  // the food-chain daughters.
  members.insert(members.end(), d.VirevDaughters.begin(), d.VirevDaughters.end());
  members.insert(members.end(), d.AgrimoDaughters.begin(), d.AgrimoDaughters.end());
  const db::ReferenceSnapshot reference = db::ReferenceSnapshot::read(members);
  // Values the database does not hold are -1 (the snapshot has warned of each): they contribute nothing.
  const auto each = [](const TStringArray& nuclides, auto value) {
    TDoubleArray v;
    for (const auto& n : nuclides) v.push_back(value(n));
    zeroMissing(v);
    return v;
  };

  // A discharged nuclide is deposited when it has a positive deposition velocity or specific
  // activity. A plume daughter needs a positive velocity, so a missing velocity (-1) keeps it out.
  // Heads are listed first, then daughters, each name once.
  for (const auto& n : d.DischargedNuclides)
    if (!listed(d.DepositedNuclides, n) &&
        (reference.depositionVelocity(n) > 0.0 || reference.specificActivity(n)))
      d.DepositedNuclides.push_back(n);
  for (const auto& n : d.VirevDaughters)
    if (!listed(d.DepositedNuclides, n) && reference.depositionVelocity(n) > 0.0)
      d.DepositedNuclides.push_back(n);
  d.CloudNuclides = d.DischargedNuclides;
  for (const auto& n : d.VirevDaughters)
    if (!listed(d.CloudNuclides, n)) d.CloudNuclides.push_back(n);

  if (ingestion) {
    // The three ingestion tables cover the heads, the plume daughters and the food-chain
    // daughters. Each has one row per age group in the order of ages.
    d.DC_Ing = coefficients(ages, d.DischargedNuclides, true);
    d.DC_Ing_Virev = coefficients(ages, d.VirevDaughters, true);
    d.DC_Ing_Agrimo = coefficients(ages, d.AgrimoDaughters, true);
  } else {  // no ingestion pathway: its coefficients contribute nothing
    d.DC_Ing.assign(ages.size(), TDoubleArray(d.DischargedNuclides.size(), 0.0));
    d.DC_Ing_Virev.assign(ages.size(), TDoubleArray(d.VirevDaughters.size(), 0.0));
    d.DC_Ing_Agrimo.assign(ages.size(), TDoubleArray(d.AgrimoDaughters.size(), 0.0));
  }
  d.DC_Inh = coefficients(ages, d.DischargedNuclides, false);
  d.DC_Inh_Daughters = coefficients(ages, d.VirevDaughters, false);
  // The resuspension inhalation table is built from AgrimoDaughters, which hold the same names as
  // AerolDaughters.
  d.DC_Inh_Aerol = coefficients(ages, d.AgrimoDaughters, false);

  d.Cloud_Beta = each(d.CloudNuclides, [&](const std::string& n) { return reference.cloudBetaFactor(n); });
  // Dep_Beta gets one identical row of skin beta factors per output time. std::max keeps a
  // negative count from becoming a huge size; for example, timeCount 3 gives three copies of the
  // same row.
  d.Dep_Beta.assign(std::max(0, timeCount), each(d.DepositedNuclides, [&](const std::string& n) {
                      return reference.skinBetaFactor(n);
                    }));
  // A missing decay rate would make exp(+rate x delay) grow, a missing milk-product factor negative
  // milk products: both are taken as 0.
  const auto decayRate = [&](const std::string& n) { return reference.decayRate(n); };
  // An absent milk-product factor is turned into -1 so that each() zeros it like any other missing
  // value.
  const auto milkFactor = [&](const std::string& n) { return reference.milkProductFactor(n).value_or(-1.0); };
  d.DepositedD_DecayRate = each(d.DepositedNuclides, decayRate);
  d.AgrimoD_DecayRate = each(d.AgrimoDaughters, decayRate);
  d.MilkProdDep = each(d.DepositedNuclides, milkFactor);
  d.MilkProdDau = each(d.AgrimoDaughters, milkFactor);
  d.Spec_Act_Nuc.clear();
  // Spec_Act_Nuc is cleared first and then gets one flag per discharged nuclide, in
  // DischargedNuclides order.
  for (const auto& n : d.DischargedNuclides) d.Spec_Act_Nuc.push_back(reference.specificActivity(n));
}

}  // namespace

TDischargeInfo GatherIndiDischargeInfo(const TStacks& Stacks, const THabitData& Habits,
                                       const TAtmosPathways& Pathways, int EndPoint, int timeCount) {
  TDischargeInfo d;
  TStringArray ages;
  // The ages are taken in the habits' age-group order, so row a of every coefficient table matches
  // Habits' age index a.
  for (int a = 0; a < Habits.AgeCount(); ++a) ages.push_back(Habits.GetAge(a));
  fillNuclides(d, db::GetNuclideChain(EndPoint, Stacks.GetDischargedNuclides()), ages,
               Pathways.IngestionPathwaySelected(), timeCount);
  const int nNuc = static_cast<int>(d.DischargedNuclides.size());
  const int nStack = Stacks.Count();
  // Row j of column s is stack s's own j-th nuclide, not discharged nuclide j. Cells past a
  // stack's count stay empty, or 0 for rates. Filling stops at whichever of the stack's count and
  // nNuc is smaller.
  d.IndiDischargedNuclides.assign(nNuc, TStringArray(nStack));
  d.IndiDischarges.assign(nNuc, TDoubleArray(nStack, 0.0));
  for (int s = 0; s < nStack; ++s) {
    const TStackDischarge& stack = Stacks.GetDischargeObject(s);
    d.Stack_Nuclide_Count.push_back(stack.Count());
    d.Stack_Distances.push_back(Stacks.GetDistance(s));
    d.Stack_Bearings.push_back(Stacks.GetBearing(s));
    for (int j = 0; j < stack.Count() && j < nNuc; ++j) {
      d.IndiDischargedNuclides[j][s] = stack.GetNuclide(j);
      d.IndiDischarges[j][s] = stack.GetDischargeRate(j);
    }
    // Each distinct height is stored once, in order of first appearance, and each stack keeps a
    // 1-based index into that list. For example, heights 30, 50, 30 give StackHeights {30, 50} and
    // indices {1, 2, 1}.
    const int height = Stacks.GetHeight(s);
    auto at = std::find(d.StackHeights.begin(), d.StackHeights.end(), height);
    if (at == d.StackHeights.end()) at = d.StackHeights.insert(d.StackHeights.end(), height);
    d.StackHeightIndicies.push_back(static_cast<int>(at - d.StackHeights.begin()) + 1);
  }
  // The copy is taken only after every stack's rates are in place.
  d.copyIndiDischarges = d.IndiDischarges;
  return d;
}

TDischargeInfo GatherCollDischargeInfo(const TStacks& Stacks, int EndPoint, int timeCount) {
  TDischargeInfo d;
  // A collective assessment always uses the single "Adult" age group and always looks up ingestion
  // coefficients, whatever pathways are chosen.
  fillNuclides(d, db::GetNuclideChain(EndPoint, Stacks.GetDischargedNuclides()), {"Adult"}, true, timeCount);
  const TStackDischarge& first = Stacks.GetDischargeObject(0);
  for (const auto& n : d.DischargedNuclides) {
    double rate = 0;
    // The first entry of the first stack whose name matches is used; a nuclide with no such entry
    // keeps rate 0.
    for (int j = 0; j < first.Count(); ++j)
      if (first.GetNuclide(j) == n) {
        rate = first.GetDischargeRate(j);
        break;
      }
    d.Discharges.push_back(rate);
  }
  d.copyDischarges = d.Discharges;
  return d;
}

namespace {

// Each stack's tabs, year by year: an entry fills the row of the discharged nuclide of its exact trimmed
// name (a Kr-85 entry never fills Kr-85m).
void fillYearly(TDischargeInfo& d, const TYearsStacksDisch& Tabs, int Years, int StackCount) {
  // The yearly tables are sized [n][StackCount][Years], with empty names and zero rates as the
  // default. Stacks or years beyond the tabs given keep those defaults. For example, Years 3 with
  // a tab list of 2 years leaves year 3 at 0.
  const std::size_t nNuc = d.DischargedNuclides.size();
  d.year_count = Years;
  d.VariIndDischargedNuclides.assign(nNuc, TTwoDimStringArray(StackCount, TStringArray(Years)));
  d.variIndiDischarges.assign(nNuc, TTwoDimDoubleArray(StackCount, TDoubleArray(Years, 0.0)));
  for (int s = 0; s < StackCount && s < static_cast<int>(Tabs.size()); ++s)
    for (int y = 0; y < Years && y < static_cast<int>(Tabs[s].size()); ++y) {
      // A null tab means the stack has no entries for that year.
      if (!Tabs[s][y]) continue;
      for (const TDischarge& entry : Tabs[s][y]->propertyDischarges()) {
        const std::string name = xmlinput::trimmed(entry.Nuclide);
        // Every discharged row is checked for each entry, so a later entry with the same name
        // overwrites an earlier one within a year.
        for (std::size_t n = 0; n < nNuc; ++n)
          if (d.DischargedNuclides[n] == name) {
            d.VariIndDischargedNuclides[n][s][y] = name;
            d.variIndiDischarges[n][s][y] = entry.Discharge;
          }
      }
    }
  d.copyVariIndiDischarges = d.variIndiDischarges;
}

}  // namespace

TDischargeInfo GatherVarIndiDischargeInfo(const TAtmosDoseInputs& Inputs, const THabitData& Habits,
                                          const TAtmosPathways& Pathways) {
  const TStacks& stacks = Inputs.recipeStacks;
  // The output-time count is the number of elapsed-time sets. The yearly fill must come after the
  // gathering because it matches against the gathered DischargedNuclides.
  TDischargeInfo d = GatherIndiDischargeInfo(stacks, Habits, Pathways, Inputs.EndPoint,
                                             static_cast<int>(Inputs.AmtNTimes.size()));
  const int nNuc = static_cast<int>(d.DischargedNuclides.size()), nStack = stacks.Count();
  fillYearly(d, Inputs.VariableStackDis, Inputs.NoYearsDischarge(), nStack);
  for (int s = 0; s < nStack; ++s) {
    d.Stack_Nuclide_Count[s] = nNuc;  // every stack's column lists every discharged nuclide
    for (int n = 0; n < nNuc; ++n) {
      d.IndiDischargedNuclides[n][s] = d.DischargedNuclides[n];
      // The unit rate of 1 Bq/y replaces each stack's own rate; the actual year-by-year rates live
      // only in variIndiDischarges.
      d.IndiDischarges[n][s] = 1.0;
    }
  }
  d.copyIndiDischarges = d.IndiDischarges;
  return d;
}

TDischargeInfo GatherVarCollDischargeInfo(const TAtmosDoseInputs& Inputs) {
  const TStacks& stacks = Inputs.recipeStacks;
  TDischargeInfo d =
      GatherCollDischargeInfo(stacks, Inputs.EndPoint, static_cast<int>(Inputs.AmtNTimes.size()));
  // A StackCount of 1 reads the first stack's tabs only.
  fillYearly(d, Inputs.VariableStackDis, Inputs.NoYearsDischarge(), 1);
  const TStackDischarge& first = stacks.GetDischargeObject(0);
  for (std::size_t n = 0; n < d.DischargedNuclides.size(); ++n)
    d.Discharges[n] = first.IsDischarged(d.DischargedNuclides[n]) ? 1.0 : 0.0;
  d.copyDischarges = d.Discharges;
  return d;
}

TReceptorInfo GatherReceptorInfo(const TReceptors& Receptors, const TAtmosPathways& Pathways,
                                 const TStringArray& trdCodes, const TDoubleArray& trdDelays) {
  TReceptorInfo info;
  const THabitData& h = Receptors.HabitData();
  const int nRec = Receptors.Count(), nAge = h.AgeCount();
  for (int r = 0; r < nRec; ++r) {
    info.Receptor_Distances.push_back(Receptors.GetDistance(r));
    info.Receptor_Bearings.push_back(Receptors.GetBearing(r));
  }
  // Each habit table is paired with the occupancy index it is read from. The getter takes
  // (receptor, age) while the tables are stored [age][receptor].
  const std::pair<TTwoDimDoubleArray*, int> occupancy[] = {
      {&info.Occupancy, TimeAtReceptor},   {&info.CloudLF, CloudGammaLF},    {&info.DepositedLF, DepGammaLF},
      {&info.IndoorFrac, FractionIndoors}, {&info.CloudBetaLF, CloudBetaLF}, {&info.DepBetaLF, DepBetaLF},
      {&info.InhaleLF, InhalationLF}};
  for (const auto& [table, index] : occupancy) {
    table->assign(nAge, TDoubleArray(nRec, 0.0));
    for (int a = 0; a < nAge; ++a)
      for (int r = 0; r < nRec; ++r) (*table)[a][r] = h.GetOccupancyData(r, a, index);
  }
  for (int a = 0; a < nAge; ++a) info.InhalationRate.push_back(h.GetInhalationRate(a));

  // Only selected pathways that are not ingestion pathways count, and each code is recorded once
  // even if several pathways share it.
  for (int p = 0; p < Pathways.PathwayCount(); ++p)
    if (Pathways.GetPathwaySelected(p) && !Pathways.GetIsIngPath(p) &&
        !listed(info.NonFoodPath, Pathways.GetPathwayCode(p))) {
      info.NonFoodPath.push_back(Pathways.GetPathwayCode(p));  // each code once
    }

  // When the food-chain model is not used, FoodPath, IngestionRate and Delay are all left empty.
  if (!Pathways.GetModelTypeUsed(TAtmosModel::Agrimo)) return info;
  // A food is eaten at a receptor and age group only when that habit record is used and the food's
  // ingested flag is set.
  const auto eaten = [&](int r, int a, int f) { return h.GetRecordUsed(r, a) && h.GetIngestedFlag(r, a, f); };
  TIntArray used;
  // A food is kept when any receptor and age group eats it. `used` keeps the habit food indices,
  // and IngestionRate's middle index is the position in `used`. For example, if only foods 1 and 3
  // are eaten, `used` is {1, 3} and FoodPath gets two codes.
  for (int f = 0; f < h.FoodCount(); ++f) {
    bool any = false;
    for (int r = 0; r < nRec && !any; ++r)
      for (int a = 0; a < nAge && !any; ++a) any = eaten(r, a, f);
    if (any) used.push_back(f);
  }
  info.IngestionRate.assign(nAge, TTwoDimDoubleArray(used.size(), TDoubleArray(nRec, 0.0)));
  for (std::size_t i = 0; i < used.size(); ++i) {
    const int f = used[i];
    const std::string code = db::GetFoodCode(h.GetFood(f));
    info.FoodPath.push_back(code);
    for (int a = 0; a < nAge; ++a)
      for (int r = 0; r < nRec; ++r)
        if (eaten(r, a, f)) info.IngestionRate[a][i][r] = h.GetScaledIngRate(r, a, f);
    double delay = 0;
    // The first matching code gives the delay, and a food with no match gets 0. Pairs past the end
    // of the shorter of the two arrays are ignored.
    for (std::size_t j = 0; j < trdCodes.size() && j < trdDelays.size(); ++j)
      if (trdCodes[j] == code) {
        delay = trdDelays[j];
        break;
      }
    info.Delay.push_back(delay);
  }
  return info;
}

std::string ReadMetData(int MetID, TMetData& Met) {
  // Met is reset first. A negative ID skips the database read, and a failed read or an empty table
  // gives the problem text.
  Met = {};
  if (MetID < 0 || !db::GetMetFrequencies(Met.Met_Values, Met.MetStartAngle, MetID) ||
      Met.Met_Values.empty() || Met.Met_Values[0].empty()) {
    return "A problem occured when reading the meteorological data.";
  }
  return {};
}

db::AtmosNuclideNames AssessmentNuclideNames(const TDischargeInfo& d) {
  // The lists are handed over in this order: heads, plume daughters and parents, food-chain
  // daughters and parents, resuspension daughters and parents.
  return {d.DischargedNuclides, d.VirevDaughters, d.VirevParents, d.AgrimoDaughters,
          d.AgrimoParents,      d.AerolDaughters, d.AerolParents};
}

std::string ReadIndiVirevData(int PlumeRunID, const TDischargeInfo& Discharges, TVirevData& Plume) {
  // Plume is reset first. A run ID of 0 or less gives the problem without reading, and the
  // categories the read fills are not kept.
  Plume = {};
  TIntArray categories;
  return ReadOrProblem("A problem occured when reading Virev results.", [&] {
    return PlumeRunID > 0 &&
           db::ReadVirevResults(PlumeRunID, Discharges.StackHeights, Discharges.DischargedNuclides,
                                Discharges.VirevParents, Discharges.VirevDaughters, Plume.AirConc_I,
                                Plume.DepRate_I, Plume.ClGammaRate_I, Plume.AirConcDau_I, Plume.DepRateDau_I,
                                Plume.ClGammaRateDau_I, Plume.Distances, categories, workFolder());
  });
}

std::string SupportingModelType(const std::string& Model, bool Variable) {
  // For example, ("Aerol", true) gives "Variable Aerol model", the name under which the stacks
  // hold that run's ID.
  return (Variable ? "Variable " : "") + Model + " model";
}

std::string ReadTerradResults(int RunID, const TDischargeInfo& Discharges, const TIntArray& Times,
                              const TElapsedTimes* Elapsed, TSupportingResults& Results) {
  // With Elapsed the variable reader takes the elapsed times in place of Times.
  const std::string problem = ReadOrProblem("A problem occured when reading Terrad results.", [&] {
    return RunID > 0 &&
           (Elapsed ? db::ReadVarTerradForEvalor(RunID, Discharges.DepositedNuclides, Elapsed->AmtToTimes,
                                                 Elapsed->AmtNTimes, Results.Terrad, workFolder())
                    : db::ReadTerradForEvalor(RunID, Discharges.DepositedNuclides, Times, Results.Terrad,
                                              workFolder()));
  });
  // Missing values are zeroed only after a successful read; on failure Terrad stays as the read
  // left it.
  if (problem.empty()) zeroMissing(Results.Terrad);
  return problem;
}

std::string ReadAerolResults(int RunID, const TDischargeInfo& Discharges, const TIntArray& Times,
                             const TElapsedTimes* Elapsed, TSupportingResults& Results) {
  const TDischargeInfo& d = Discharges;
  return ReadOrProblem("A problem occured when reading Aerol results.", [&] {
    return RunID > 0 &&
           (Elapsed ? db::ReadVarAerolForEvalor(RunID, d.DepositedNuclides, d.AerolParents, d.AerolDaughters,
                                                Elapsed->AmtToTimes, Elapsed->AmtNTimes, Results.Aerol,
                                                Results.AerolDau, workFolder())
                    : db::ReadAerolForEvalor(RunID, d.DepositedNuclides, d.AerolParents, d.AerolDaughters,
                                             Times, Results.Aerol, Results.AerolDau, workFolder()));
  });
}

std::string ReadAgrimoResults(int RunID, const TDischargeInfo& Discharges, const TStringArray& Foods,
                              const TIntArray& Times, const TElapsedTimes* Elapsed,
                              TSupportingResults& Results) {
  const TDischargeInfo& d = Discharges;
  int years = 0;
  TDoubleArray dischargeTimes;
  const std::string problem = ReadOrProblem("A problem occured when reading Agrimo results.", [&] {
    return RunID > 0 &&
           (Elapsed
                ? db::ReadVarAgrimoForEvalor(RunID, d.DepositedNuclides, d.AgrimoDaughters,
                                             Results.FoodContam, Results.FoodContamDau, years, dischargeTimes,
                                             Elapsed->AmtNTimes, Foods, workFolder())
                : db::ReadAgrimoForEvalor(RunID, d.DepositedNuclides, d.AgrimoDaughters, Results.FoodContam,
                                          Results.FoodContamDau, Times, Foods, workFolder()));
  });
  // Concentrations are blanked only after a successful read, so a failed read leaves the tables as
  // the read left them.
  if (problem.empty()) ZeroBlankedConcs(Results, Foods);
  return problem;
}

std::string ReadIndiSupportingRuns(const TStacks& Stacks, const TAtmosPathways& Pathways,
                                   const TDischargeInfo& Discharges, const TReceptorInfo& Receptors,
                                   const TIntArray& Times, TSupportingResults& Results,
                                   const TElapsedTimes* Elapsed) {
  // Results are reset first, so models that are not used keep empty tables.
  Results = {};
  const bool variable = Elapsed != nullptr;
  // The runs are read in the order Terrad, Aerol, Agrimo, and the first problem returns at once
  // without reading the rest.
  if (Pathways.GetModelTypeUsed(TAtmosModel::Terrad)) {
    const std::string problem = ReadTerradResults(Stacks.GetModelID(SupportingModelType("Terrad", variable)),
                                                  Discharges, Times, Elapsed, Results);
    if (!problem.empty()) return problem;
  }
  if (Pathways.GetModelTypeUsed(TAtmosModel::Aerol)) {
    const std::string problem = ReadAerolResults(Stacks.GetModelID(SupportingModelType("Aerol", variable)),
                                                 Discharges, Times, Elapsed, Results);
    if (!problem.empty()) return problem;
  }
  // The food-chain run is skipped when no receptor eats any food, which leaves its tables empty.
  if (Pathways.GetModelTypeUsed(TAtmosModel::Agrimo) && !Receptors.FoodPath.empty()) {
    const std::string problem = ReadAgrimoResults(Stacks.GetModelID(SupportingModelType("Agrimo", variable)),
                                                  Discharges, Receptors.FoodPath, Times, Elapsed, Results);
    if (!problem.empty()) return problem;
  }
  return {};
}

void ZeroBlankedConcs(TSupportingResults& Results, const TStringArray& Foods) {
  TThreeDimDynArray& daughters = Results.FoodContamDau;  // [f][t][d]
  // Zeros daughter d at every output time of food f; times whose rows are too short are left
  // alone.
  const auto blank = [&daughters](std::size_t f, std::size_t d) {
    for (auto& byTime : daughters[f])
      if (d < byTime.size()) byTime[d] = 0.0;
  };
  // Only the first time's row decides whether a daughter is missing. For example, with Foods {MLK,
  // MPR} and daughter 2 missing for MLK at that time, daughter 2 becomes 0 at all times for both
  // MLK and MPR.
  for (std::size_t f = 0; f < daughters.size() && f < Foods.size(); ++f) {
    if (daughters[f].empty()) continue;
    for (std::size_t d = 0; d < daughters[f][0].size(); ++d) {
      if (!IsMissingValue(daughters[f][0][d])) continue;
      // A milk-product food is not blanked for its own missing first value; only missing milk
      // blanks it. Its own -1 entries are zeroed one by one by the final pass.
      if (Foods[f] != "MPR") blank(f, d);
      if (Foods[f] == "MLK")
        for (std::size_t k = 0; k < daughters.size() && k < Foods.size(); ++k)
          if (Foods[k] == "MPR") blank(k, d);
    }
  }
  // Whatever else is missing (milk products without milk, values of the discharged nuclides) counts as 0.
  for (auto* table : {&Results.FoodContam, &Results.FoodContamDau})
    for (auto& byTime : *table) zeroMissing(byTime);
}

}  // namespace velta::atmos
