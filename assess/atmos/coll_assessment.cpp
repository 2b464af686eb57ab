// The steps of an atmospheric collective dose assessment through the collective-dose program.
#include "coll_assessment.h"

#include <algorithm>

#include "array_conversions.h"
#include "call_arrays.h"
#include "bridge_status.h"
#include "collect_call_file.h"
#include "collect_output_file.h"
#include "dose_listings.h"
#include "input_gathering.h"
#include "run_folder.h"
#include "solver_run.h"
#include "variable_doses.h"
#include "velta_db/aerol_interface.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/atmos_queries.h"
#include "velta_db/catalogue.h"
#include "velta_db/reference_data.h"
#include "velta_db/run_lists_queries.h"
#include "velta_db/run_type_queries.h"
#include "velta_db/terrad_interface.h"
#include "velta_db/virev_interface.h"
#include "installation_paths.h"

namespace velta::atmos {
namespace {

// Passed as npath. The food pathways follow these positions in the dose tables, so a table's
// pathway extent is npath + npathf.
constexpr int NON_FOOD_POSITIONS = 6;
// The pathway index whose radon values CorrectRadonCollDoses divides by the breathing rate.
constexpr int PLUME_INHALATION = 2;  // position of inhalation of the plume in the dose tables

// Row 0 of a coefficient table (the adult), or nothing.
TDoubleArray adult(const TTwoDimDoubleArray& table) {
  // An empty table gives an empty block, which the call takes as it is.
  return table.empty() ? TDoubleArray() : table[0];
}

// [i][c][n][h] at height position 0 -> [i][c][n].
TThreeDimDynArray firstHeight(const TFourDimDynArray& table) {
  // The collective assessment reads Virev at one height, stacks.GetHeight(0). An empty height list
  // gives 0.0, so the [i][c] shape is kept.
  TThreeDimDynArray out(table.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    out[i].resize(table[i].size());
    for (std::size_t c = 0; c < table[i].size(); ++c)
      for (const auto& byHeight : table[i][c]) out[i][c].push_back(byHeight.empty() ? 0.0 : byHeight[0]);
  }
  return out;
}

// The input steps, each on what the earlier ones left in c.
std::string readInput(TAtmosStep Step, TAtmosCollAssessment& a, TAtmosCollCalculation& c) {
  // readAt is null for the constant types, so the supporting readers use the output times;
  // variable assessments are read at the elapsed times.
  const TStacks& stacks = a.recipeStacks;
  const bool variable = a.IsVariable();
  const TElapsedTimes elapsed{a.AmtToTimes, a.AmtNTimes};
  const TElapsedTimes* readAt = variable ? &elapsed : nullptr;
  switch (Step) {
    case TAtmosStep::DischargeInfo:
      if (stacks.Count() == 0) return "No stack has been given.";
      // This must run before any later step or makeCall uses RunTimes, because for the variable
      // types RunTimes gives AmtNTimes.
      if (variable) a.SetVariableTimes();
      c.discharges = variable ? GatherVarCollDischargeInfo(a)
                              : GatherCollDischargeInfo(stacks, a.EndPoint, static_cast<int>(a.RunTimes().size()));
      return {};
    case TAtmosStep::ReadGridFiles:
      // A grid with no rings counts as a failed read, since the ring count sets npts and nband.
      if (!db::GetCollectiveGrids(a.Populations.ID, c.grids) || c.grids.RingDistances.empty())
        return "A problem occured when reading the population grid.";
      // ReadMetData's text is passed on as it is; empty means success.
      return ReadMetData(stacks.MetID(), c.met);
    case TAtmosStep::VirevData: {
      TFourDimDynArray air, dep, gamma, airDau, depDau, gammaDau;
      TIntArray categories;
      const int plumeRun = stacks.GetModelID("Virev model");
      const std::string problem = ReadOrProblem("A problem occured when reading Virev results.", [&] {
        // A plume run ID that is not positive makes the lambda false without any read; Agrimo,
        // Terrad and Aerol instead skip their step when they have no run.
        return plumeRun > 0 &&
               db::ReadVirevResults(plumeRun, {stacks.GetHeight(0)}, c.discharges.DischargedNuclides,
                                    c.discharges.VirevParents, c.discharges.VirevDaughters, air, dep, gamma,
                                    airDau, depDau, gammaDau, c.plumeDistances, categories,
                                    tempFolder().string());
      });
      if (!problem.empty()) return problem;
      // Comma expressions: all three tables are reduced to their first height.
      c.AirConc_C = firstHeight(air), c.DepRate_C = firstHeight(dep), c.ClGammaRate_C = firstHeight(gamma);
      c.AirConcDau_C = firstHeight(airDau), c.DepRateDau_C = firstHeight(depDau);
      c.ClGammaRateDau_C = firstHeight(gammaDau);
      return {};
    }
    case TAtmosStep::AgrimoData: {
      // The food pathways: the assessment's foods with their delays, at the food-chain run's concentrations
      // per unit deposition. Without a food-chain run there are none.
      const int agrimoRun = stacks.GetModelID(SupportingModelType("Agrimo", variable));
      if (agrimoRun <= 0) return {};
      c.Foods = a.trdCodes;
      c.Delay_Times = a.trdDelays;
      // Foods and delays are paired by index, so a length mismatch stops the calculation here.
      if (c.Delay_Times.size() != c.Foods.size()) return "The food delays do not match the foods.";
      return ReadAgrimoResults(agrimoRun, c.discharges, c.Foods, a.RunTimes(), readAt, c.supporting);
    }
    case TAtmosStep::RiskFactor: {
      double other = 0, all = 0;
      if (!db::GetRiskFactors(other, all)) return "A problem occured when reading the risk factors.";
      // Stored in the order {other, all}.
      c.RiskFactors = {other, all};
      return {};
    }
    case TAtmosStep::TerradData: {
      const int terradRun = stacks.GetModelID(SupportingModelType("Terrad", variable));
      return terradRun > 0 ? ReadTerradResults(terradRun, c.discharges, a.RunTimes(), readAt, c.supporting)
                           : std::string();
    }
    case TAtmosStep::AerolData: {
      const int aerolRun = stacks.GetModelID(SupportingModelType("Aerol", variable));
      return aerolRun > 0 ? ReadAerolResults(aerolRun, c.discharges, a.RunTimes(), readAt, c.supporting)
                          : std::string();
    }
    case TAtmosStep::CollOccLoc: {
      const THabitData& h = a.recipeColReceptor.HabitData();
      int adultAge = -1;
      // An exact, case-sensitive match. If several ages are named "Adult", the last one wins.
      for (int ag = 0; ag < h.AgeCount(); ++ag)
        if (h.GetAge(ag) == "Adult") adultAge = ag;
      // No receptor gives the same message as a missing adult age group.
      if (adultAge < 0 || h.ReceptorCount() == 0) return "The age group \"Adult\" is not in the database.";
      c.occupancy = h.Record(0, adultAge);
      // The record is stored with the run without ingestion habits. makeCall reads only its
      // occupancy and location factors.
      c.occupancy.IngestionData.clear();
      c.Inhalation = h.GetInhalationRate(adultAge);
      return {};
    }
    default:
      // ReceptorInfo and IndiDose end up here.
      return "This step is not part of a collective dose assessment.";
  }
}

TAtmosCollectCall makeCall(const TAtmosCollAssessment& a, const TAtmosCollCalculation& c) {
  const TDischargeInfo& d = c.discharges;
  const db::CollectiveGrids& g = c.grids;
  TAtmosCollectCall call;
  // Every count comes from the size of a gathered array and is then used as an extent when
  // flattening. An extent of 0 gives an empty block.
  call.ndists = static_cast<int>(c.plumeDistances.size());
  call.ngrid = static_cast<int>(g.FoodCodes.size());
  // Rings serve as both production points and bands; dp_item and band both get the ring distances.
  call.npts = call.nband = static_cast<int>(g.RingDistances.size());
  // The sector count is the length of the per-sector first-populated-ring list.
  call.nsect = static_cast<int>(g.FirstPopulatedRing.size());
  call.ncat = static_cast<int>(c.met.Met_Values.size());
  call.fullnum = static_cast<int>(d.DischargedNuclides.size());
  const TIntArray runTimes = a.RunTimes();  // the elapsed times of a variable assessment
  call.ntim = static_cast<int>(runTimes.size());
  call.npath = NON_FOOD_POSITIONS;
  call.npathf = static_cast<int>(c.Foods.size());
  call.NumDaugh = static_cast<int>(d.VirevDaughters.size());
  call.NumDaughF = static_cast<int>(d.AgrimoParents.size());
  call.NumDaughR = static_cast<int>(d.AerolParents.size());
  // The food, ground-gamma, resuspension and deposited-beta counts all use the one
  // deposited-nuclide list.
  call.NumDepF = call.NumDepG = call.NumDepR = call.NumDepDB = static_cast<int>(d.DepositedNuclides.size());
  call.NumDepCB = static_cast<int>(d.CloudNuclides.size());
  const THabitRecord& o = c.occupancy;
  call.inhrate = c.Inhalation, call.ind_occ = o.FractionIndoors, call.cldgam_f = o.CG, call.depgam_f = o.DG;
  call.cldbet = o.CldBeta, call.depbet = o.DepBeta, call.inhale = o.LocInh;
  call.Risk_Factors = c.RiskFactors;

  call.dospt = c.plumeDistances;
  call.gridnam = CharCodes(g.FoodCodes, CODE_WIDTH);
  call.p_item = Flat3(g.ProductionAmounts, call.nsect, call.npts, call.ngrid);
  call.ndistl = FlatInt2(g.FirstProducingRing, call.nsect, call.ngrid);
  call.ndistu = FlatInt2(g.LastProducingRing, call.nsect, call.ngrid);
  call.dp_item = call.band = g.RingDistances;
  call.ndistlp = g.FirstPopulatedRing;
  call.ndistup = g.LastPopulatedRing;
  call.pop = Flat2(g.Populations, call.nsect, call.npts);
  call.freq = Flat2(c.met.Met_Values, call.ncat, call.nsect);
  call.fullnuc = CharCodes(d.DischargedNuclides);
  call.DaughNuc = CharCodes(d.VirevDaughters);
  call.Parent = CharCodes(d.VirevParents);
  call.ParentF = CharCodes(d.AgrimoParents);
  call.ParentR = CharCodes(d.AerolParents);
  call.DepNucF = call.DepNucG = call.DepNucR = call.DepNucDB = CharCodes(d.DepositedNuclides);
  call.DepNucCB = CharCodes(d.CloudNuclides);
  call.dosing = adult(d.DC_Ing), call.dosing_dpl = adult(d.DC_Ing_Virev), call.dosing_dfm = adult(d.DC_Ing_Agrimo);
  call.dosinh = adult(d.DC_Inh), call.dosinh_d = adult(d.DC_Inh_Daughters), call.dosinh_dre = adult(d.DC_Inh_Aerol);
  call.aircnc = Flat3(c.AirConc_C, call.ndists, call.ncat, call.fullnum);
  call.deprat = Flat3(c.DepRate_C, call.ndists, call.ncat, call.fullnum);
  call.clgam = Flat3(c.ClGammaRate_C, call.ndists, call.ncat, call.fullnum);
  call.aircnc_d = Flat3(c.AirConcDau_C, call.ndists, call.ncat, call.NumDaugh);
  call.deprat_d = Flat3(c.DepRateDau_C, call.ndists, call.ncat, call.NumDaugh);
  call.clgam_d = Flat3(c.ClGammaRateDau_C, call.ndists, call.ncat, call.NumDaugh);
  const std::size_t times = runTimes.size();
  const bool resuspension = !c.supporting.Aerol.empty();
  // Missing Aerol results become zero blocks of times × count, so the program still gets full-size
  // blocks. For example, 3 times and 4 deposited nuclides give 12 zeros.
  call.rstor = resuspension ? Flat2(c.supporting.Aerol, call.ntim, call.NumDepR) : TDoubleArray(times * call.NumDepR);
  call.rstor_d =
      resuspension ? Flat2(c.supporting.AerolDau, call.ntim, call.NumDaughR) : TDoubleArray(times * call.NumDaughR);
  // The same zero fill is used when no Terrad results were read.
  call.dgstor = c.supporting.Terrad.empty() ? TDoubleArray(times * call.NumDepG)
                                            : Flat2(c.supporting.Terrad, call.ntim, call.NumDepG);
  call.dbstor = Flat2(d.Dep_Beta, call.ntim, call.NumDepDB);
  call.betstr = d.Cloud_Beta;
  call.foodconc = Flat3(c.supporting.FoodContam, call.npathf, call.ntim, call.NumDepF);
  call.foodconc_d = Flat3(c.supporting.FoodContamDau, call.npathf, call.ntim, call.NumDaughF);
  call.delay = c.Delay_Times;
  call.foodpath = CharCodes(c.Foods, CODE_WIDTH);
  call.decayrate = d.DepositedD_DecayRate;
  call.decayrate_d = d.AgrimoD_DecayRate;
  // The program takes the specific-activity flags as integers.
  BoolsToIntArray(d.Spec_Act_Nuc, call.ispct);
  call.milk_prod_factor = d.MilkProdDep;
  call.milk_prod_factor_d = d.MilkProdDau;
  call.discharge = d.Discharges;
  // The elapsed times for a variable assessment, the output times otherwise.
  call.Out_times = runTimes;
  return call;
}

}  // namespace

// 0 and 6 let the results be used (6 with a warning). 5 and every other status stop with an error
// text.
std::string CollDoseStatusMessage(int status) {
  switch (status) {
    case 0:
      return {};
    // This text becomes the run's Warning when the program ends with 6.
    case 6:
      return "At least one production point distance (which is mid point of distances on grid) is less than "
             "minimum VIREV distance. This distance will be set to the minimum VIREV distance.";
    case 5:
      return "All grid distances are greater than maximum VIREV distance.\r\nDefault grid distances lie "
             "between,\r\n     0.5 - 3000 km for EU,\r\n     1 - 1500 km for UK.\r\nPlease use appropriate VIREV "
             "distances.";
    default:
      return "Error in dose calculation, aborting on\r\niFail = " + std::to_string(status);
  }
}

// Radon is found by "Rn" anywhere in the nuclide name. The first pass only detects it, so a bad
// Rate leaves the table untouched. Gives false only when radon rows exist and Rate is not
// positive. With Rate 0.8, a value of 1.6 becomes 2.0.
bool CorrectRadonCollDoses(TFourDimDynArray& Table, const TStringArray& Names, double Rate) {
  bool radon = false;
  for (std::size_t n = 0; n < Table.size() && n < Names.size(); ++n)
    radon = radon || (Names[n].find("Rn") != std::string::npos && Table[n].size() > PLUME_INHALATION);
  if (!radon) return true;
  if (!(Rate > 0)) return false;  // a breathing rate of 0 cannot be divided out
  for (std::size_t n = 0; n < Table.size() && n < Names.size(); ++n) {
    if (Names[n].find("Rn") == std::string::npos || Table[n].size() <= PLUME_INHALATION) continue;
    for (auto& byTime : Table[n][PLUME_INHALATION])
      for (double& v : byTime) v /= Rate;
  }
  return true;
}

namespace {

// The collective-dose program on the gathered inputs, its results read back and, for a variable
// assessment, combined over the years of discharge.
std::string runCollectiveProgram(TAtmosCollAssessment& a, TAtmosCollCalculation& c, process::RunMemo& Memo,
                                 std::string& Warning) {
  // The call file is written before the program starts.
  const TAtmosCollectCall call = makeCall(a, c);
  const auto file = WriteAtmosCollectCall(call);
  const SolverRun run = RunSolverProgram("atmos", "coldose_main", "collect_output.txt", Memo);
  // Negative statuses come from running the program. A row from bridgeStatusRow adds its text when
  // one exists.
  if (run.status < 0) {  // the program did not start, crashed, was stopped or left an earlier result
    c.status = run.status;
    const BridgeStatusRow* row = bridgeStatusRow(run.status);
    return std::string("Atmos Collective Calculation Failed.") + (row ? std::string("\r\n") + row->text : "");
  }
  TAtmosCollectCounts counts;
  counts.ntim = call.ntim, counts.fullnum = call.fullnum, counts.npath = call.npath, counts.npathf = call.npathf;
  counts.nband = call.nband, counts.NumDaugh = call.NumDaugh, counts.NumDaughF = call.NumDaughF;
  counts.NumDaughR = call.NumDaughR;
  TDoubleArray risks, tdoses, dpl, dfm, dre;
  std::string readProblem;
  int status = run.status;
  // Output is read only for 0 or 6. The reader may set status to a negative value and describe the
  // problem in readProblem.
  if (status == 0 || status == 6) {
    ReadAtmosCollectOutput((file.parent_path() / "collect_output.txt").string(), counts, status, risks, tdoses, dpl,
                           dfm, dre, &readProblem);
  }
  c.status = status;
  if (status < 0) {  // the result file is missing, short or malformed
    const BridgeStatusRow* row = bridgeStatusRow(status);
    // The reader's own problem comes first, otherwise the status row's text.
    return readProblem.empty() && row ? std::string(row->text) : readProblem;
  }
  // For example, status 5 returns the grid-distance message.
  if (status != 0 && status != 6) return CollDoseStatusMessage(status);

  // With 6 non-food positions and 3 foods, the dose tables have 9 pathways.
  const int all = call.npath + call.npathf;
  // Risks come back as [time][2], matching the two risk factors.
  UnflattenDoubleArray2D(risks, call.ntim, 2, c.calcRisks);
  UnflattenDoubleArray4D(tdoses, call.fullnum, all, call.nband, call.ntim, c.calcTDoses);
  UnflattenDoubleArray4D(dpl, call.NumDaugh, all, call.nband, call.ntim, c.calcTDosesDpl);
  UnflattenDoubleArray4D(dfm, call.NumDaughF, call.npathf, call.nband, call.ntim, c.calcTDosesDfm);
  UnflattenDoubleArray3D(dre, call.NumDaughR, call.nband, call.ntim, c.calcTDosesDre);
  // Radon is corrected before any yearly combination, on both the parent and the first-daughter
  // tables.
  if (!CorrectRadonCollDoses(c.calcTDoses, c.discharges.DischargedNuclides, c.Inhalation) ||
      !CorrectRadonCollDoses(c.calcTDosesDpl, c.discharges.VirevDaughters, c.Inhalation)) {
    return "The adult inhalation rate is 0: the radon doses cannot be computed.";
  }
  if (a.IsVariable()) {  // doses per unit discharge at the elapsed times -> doses at the output times
    CombineYearlyCollTables(c.calcTDoses, c.calcTDosesDpl, c.calcTDosesDfm, c.calcTDosesDre, c.discharges,
                            {a.recipeTimes, a.AmtToTimes, a.AmtNTimes});
  }
  // The tables listed are those stored: for a variable assessment at the output times.
  WriteCollDoseListing(c, call.nband, static_cast<int>(a.recipeTimes.size()), call.npath, call.npathf);
  // Empty for status 0, the code 6 text for status 6.
  Warning = CollDoseStatusMessage(status);
  return {};
}

}  // namespace

std::string RunAtmosCollStep(TAtmosStep Step, TAtmosCollAssessment& a, TAtmosCollCalculation& c,
                             process::RunMemo& Memo, std::string& Warning) {
  // Cleared on every step so that no warning from an earlier run is carried over.
  Warning.clear();
  return Step == TAtmosStep::CollDose ? runCollectiveProgram(a, c, Memo, Warning) : readInput(Step, a, c);
}

std::string CalculateAtmosCollDose(TAtmosCollAssessment& a, TAtmosCollCalculation& c, process::RunMemo& Memo,
                                   std::string& Warning) {
  // Cleared so that a rerun starts with no gathered arrays. Steps run in ATMOS_COLL_STEPS order,
  // and the first problem returned ends the run.
  c = {};
  for (const TAtmosStep step : ATMOS_COLL_STEPS) {
    std::string problem = RunAtmosCollStep(step, a, c, Memo, Warning);
    if (!problem.empty()) return problem;
  }
  return {};
}

// The doses as calculated are stored with the output times. The yearly discharge fields are filled
// only for the variable type.
db::AtmosCollDoseRecord CollDoseRecord(const TAtmosCollAssessment& a, const TAtmosCollCalculation& c) {
  db::AtmosCollDoseRecord run;
  run.TotalDoses = c.calcTDoses;
  run.FirstDaughterDoses = c.calcTDosesDpl;
  run.AgrimoDoses = c.calcTDosesDfm;
  run.AerolDoses = c.calcTDosesDre;
  run.TruncationTimes = a.recipeTimes;
  run.Bands = c.grids.RingDistances;
  run.FoodCodes = c.Foods;
  run.Occupancy = c.occupancy;
  if (a.IsVariable()) {
    run.YearlyNuclides = c.discharges.VariIndDischargedNuclides;
    run.YearlyRates = c.discharges.copyVariIndiDischarges;
    run.YearsOfDischarge = a.NoYearsDischarge();
  }
  return run;
}

// Gives the new run's ID, or -1 with Problem set.
int SaveAtmosCollDose(const TAtmosCollAssessment& a, const TAtmosCollCalculation& c, const std::string& RunName,
                      const std::string& Description, int ProjectID, const std::string& VersionText,
                      std::string& Problem) {
  Problem.clear();
  const db::AtmosNuclideNames names = AssessmentNuclideNames(c.discharges);
  const db::AtmosCollDoseRecord run = CollDoseRecord(a, c);
  const TStacks& stacks = a.recipeStacks;
  // Each step names itself when it fails; the first failure rolls the whole run back.
  const auto step = [&Problem](bool done, const char* failure) {
    if (!done) Problem = failure;
    return done;
  };
  int amtId = -1;
  const bool stored = db::CreateRunAndStore(
      amtId, RunName, Description, ProjectID, a.EndPoint, VersionText, [&](db::VeltaQuery& query, int id) {
        // A link is stored for each positive model ID; IDs of 0 or less are skipped.
        for (int m = 0; m < stacks.Modelcount(); ++m) {
          const int model = stacks.ModelIDList()[m];
          if (model > 0 && !step(db::StoreModelLinkInternal(query, id, model),
                                 "An error occured while storing the supporting model details."))
            return false;
        }
        const auto doses = [&] {
          // Run type 42, the variable collective type, has its own dose store.
          return a.EndPoint == 42 ? db::StoreNamedAtmosVarCollDose(query, id, names, run)
                                  : db::StoreNamedAtmosCollDose(query, id, names, run);
        };
        return step(db::StoreOutputTimesInternal(query, a.recipeTimes, id),
                    "An error occured while storing the output times.") &&
               step(db::StoreMetFileInternal(query, id, stacks.MetID()), "An error occured while storing the met file.") &&
               step(db::StoreAtmosFoodDelaysInternal(query, id, false, a.trdCodes, a.trdDelays),
                    "An error occured while storing the delay times") &&
               step(db::StorePopulationGridInternal(query, id, a.Populations.ID),
                    "An error occured while storing the population grid.") &&
               step(db::StoreReleaseHeightInternal(query, id, stacks.GetHeight(0)),
                    "An error occured while storing the release height.") &&
               step(db::StoreRunDischargesInternal(query, id, c.discharges.DischargedNuclides,
                                                   c.discharges.copyDischarges),
                    "An error occured while storing the discharge information.") &&
               step(doses(), "An error occured while storing the doses.");
      });
  if (!stored) {
    // A generic text for a failure outside the named steps.
    if (Problem.empty()) Problem = "An error occured while storing this assessment.";
    return -1;
  }
  return amtId;
}

}  // namespace velta::atmos
