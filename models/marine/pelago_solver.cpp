// Solver calls of a marine compartment run and the concentrations per medium.
#include "pelago_solver.h"

#include <cmath>

#include "array_conversions.h"
#include "bridge_status.h"
#include "compsim_output_file.h"
#include "run_folder.h"
#include "solver_run.h"

namespace velta::marine {

// Builds one solver call per discharged nuclide. Compartment numbers are 1-based: with 8 regional
// compartments the local index is 8, so the source goes into compartment 9. Time-dependent inputs
// are in days.
TCompsimCall BuildPelagoCall(const TPelagoNuclides& Nucs, int NucIndex, const TTwoDimIntArray& NucIndexes,
                             const PelagoCompartmentList& Compartments, const PelagoTransfers& Transfers,
                             const TDoubleArray& Decay, const TDoubleArray& OutputTimes, int EvxTypeFlag,
                             int YearsDisch) {
  const bool continuous = Nucs.SourceIsContinuous();
  const int members = Nucs.NuclideChainUsed(NucIndex);
  TCompsimCall c;
  c.Model = "pelago";
  c.SetToZeroCompBlock = true;
  c.EvxTypeFlag = EvxTypeFlag;
  c.NoYearsDisch = YearsDisch;
  c.NoChain = members;
  c.Decay = Decay;
  c.Conv = 1;
  c.NoComp = static_cast<int>(Compartments.CompartmentNames.size());
  c.InitTime = 0.0;
  c.NoChgTran = 0;
  // A non-continuous source has one source change at day 365. It is paired with the second InpSou
  // value 0, so the release runs only in the first year.
  c.NoChgSou = continuous ? 0 : 1;
  if (!continuous) c.ChgSouTime = {365.0};
  c.NoSou = 1;
  c.NucSou = {1};
  c.CompSou = {Compartments.LocalCompartmentIndex + 1};
  // A unit discharge of 1 Bq/y, given per day; a first-year release stops after 365 days.
  c.InpSou = {continuous ? TDoubleArray{1.0 / 365.0} : TDoubleArray{1.0 / 365.0, 0.0}};
  c.InitInvFlag = 0;
  c.NoChgInv = 0;
  c.NoOutTime = static_cast<int>(OutputTimes.size());
  // Output times arrive in years and are given to the solver in days, e.g. 2.5 y becomes 912.5 d.
  for (double years : OutputTimes) c.OutTime.push_back(years * 365.0);
  c.OutOption = 1;
  c.NoOut = static_cast<int>(Compartments.OutputCompartments.size());
  c.OutComp = Compartments.OutputCompartments;
  // Zero initial inventory for every member in every compartment, e.g. 3 members and 20
  // compartments give 60 zeros in one block.
  c.InpInitInv = {TDoubleArray(static_cast<std::size_t>(members) * c.NoComp, 0.0)};
  // Two output kinds are requested; SolvePelagoChain keeps only the first, the inventories.
  c.NoOutVal = 2;
  c.InpNoTran = static_cast<std::int16_t>(Transfers.CompFrom.size());
  for (std::size_t t = 0; t < Transfers.CompFrom.size(); ++t) {
    c.CompFrom.push_back(static_cast<std::int16_t>(Transfers.CompFrom[t]));
    c.CompTo.push_back(static_cast<std::int16_t>(Transfers.CompTo[t]));
    // A water exchange applies to every member, a sediment transfer by the member's element.
    TDoubleArray byMember(members);
    // Water exchanges carry one rate, so every member gets it. Sediment transfers carry one rate
    // per element, picked through the member's element index, so daughters of other elements get
    // their own rates.
    for (int m = 0; m < members; ++m)
      byMember[m] = Transfers.Rate[t].size() == 1 ? Transfers.Rate[t][0] : Transfers.Rate[t][NucIndexes[NucIndex][m]];
    c.InpTranRate.push_back({byMember});
  }
  c.SetToZeroComp.assign(c.NoComp, 0);
  return c;
}

// Each chain is tested separately and every failing chain adds its own message. For example, 4
// members with 800 compartments need 3200 equations, more than the 3100 the solver holds.
PelagoProblems CheckPelagoCapacity(const TPelagoNuclides& Nucs, std::size_t Compartments) {
  PelagoProblems problems;
  for (int n = 0; n < Nucs.Count(); ++n) {
    const auto states = static_cast<std::size_t>(Nucs.NuclideChainUsed(n)) * Compartments;
    if (states > PELAGO_MAX_STATES)
      problems.push_back("The decay chain of " + Nucs.NuclideName(n, 0) + " with " + std::to_string(Compartments) +
                         " compartments needs " + std::to_string(states) + " equations; the solver holds " +
                         std::to_string(PELAGO_MAX_STATES) + ". Please include fewer daughters.");
  }
  return problems;
}

std::string EstimateRunTimeText(int N, int T) {
  // For example, N=3 and T=2 give 2·2.14·(2.43−1.2) ≈ 5.26 minutes, which becomes "10 minutes".
  // N=10 and T=5 give about 246 minutes, above 40, so the long-run text is shown. One minute or
  // less gives the empty string.
  const double minutes = T * 2.14 * (0.27 * N * N - 0.4 * N);
  if (minutes > 40) return "Model may take > 30 minutes to run";
  if (minutes > 1) {
    // For example, 25 minutes gives 2.5, which becomes 2 and then "20 minutes", while 35 gives "40
    // minutes".
    const long tens = std::lrint(minutes / 10.0);  // nearest ten, ties to even
    return "Model may take " + std::to_string(tens * 10) + " minutes to run";
  }
  return {};
}

bool SolvePelagoChain(const TCompsimCall& Call, process::RunMemo& Memo, TThreeDimDynArray& Inventories,
                      std::string& Problem) {
  // The call file must be written before the solver program starts, since the run reads it.
  WriteCompsimCall(Call);
  const auto run = RunSolverProgram(Call.Model, "COMPSIMEXE", "compsim_output.txt", Memo);
  if (run.status != BRIDGE_SUCCESS) {
    const auto* row = bridgeStatusRow(run.status);
    // A status with no table row still yields the bare "COMPSIM Failed." text.
    Problem = "COMPSIM Failed." + (row ? std::string(" ") + row->text : std::string());
    return false;
  }
  std::int16_t noOutVal = 0;
  int noChain = 0, noOut = 0, noYrsDisch = 0, noOutTime = 0, ntime = 0, iFail = 0;
  TDoubleArray times, toTime, outVal;
  std::string problem;
  ReadCompsimOutput((runFolder(Call.Model) / "compsim_output.txt").string(), noOutVal, noChain, noOut, noYrsDisch,
                    noOutTime, ntime, times, toTime, outVal, iFail, &problem);
  // The counts are compared with the call only when the file was read without failure, so a read
  // error keeps its own code and text.
  if (iFail == BRIDGE_SUCCESS) iFail = CheckCompsimOutputCounts(Call, noChain, noOut, noYrsDisch, noOutTime);
  if (iFail != BRIDGE_SUCCESS) {
    // The reader's own message wins; the generic text covers a count mismatch, where no message
    // was given.
    Problem = problem.empty() ? "The solver's result file does not answer its call." : problem;
    return false;
  }
  TFourDimDynArray values;
  // The flat result is laid out as kind × member × output compartment × time, with kind 0 holding
  // the inventories.
  UnflattenDoubleArray4D(outVal, 2, noChain, noOut, ntime, values);
  Inventories = std::move(values[0]);  // the inventories; the second kind (integrals) is not used
  return true;
}

// Validates everything before computing anything, so on any problem Result stays untouched. KDs
// and CFs are still refilled first.
PelagoProblems ProcessConcentrations(const TPelagoModelData& Data, const TPelagoNuclides& Nucs,
                                     const PelagoCompartmentList& Compartments,
                                     const TFourDimDynArray& Inventories, const db::PelagoMediaFlags& Wanted,
                                     std::size_t Times, db::PelagoConcentrations& Result, TKDArray& KDs,
                                     TCFArray& CFs, const StatusLine& Status) {
  using namespace db;
  TTwoDimDoubleArray params;
  Nucs.GetElementDepParamValues(params);
  const auto indexes = Nucs.GetNuclideIndexes();
  KDs.clear();
  CFs.clear();
  // Each KD and CF entry is indexed by element; a member reaches its element through
  // indexes[n][m].
  for (int e = 0; e < Nucs.ElementsUsed(); ++e) {
    const auto name = Nucs.ElementName(e);
    KDs.push_back({name, params[TPelagoNuclides::CoastalKD][e], params[TPelagoNuclides::DeepKD][e]});
    CFs.push_back({name, params[TPelagoNuclides::CrustCF][e], params[TPelagoNuclides::FishCF][e],
                   params[TPelagoNuclides::MollCF][e], params[TPelagoNuclides::SeaweedCF][e]});
  }

  // The water and sediment values of each output water compartment.
  struct Box {
    double volume, ssl, depth, por, rho, sedUp;
  };
  std::vector<Box> boxes;
  // Only the first K output compartments are water boxes. j converts the 1-based number to the
  // 0-based position that the compartment data uses.
  const int K = Compartments.OutputWaterBoxCount;
  PelagoProblems problems;
  for (int k = 0; k < K; ++k) {
    const int j = Compartments.OutputCompartments[k] - 1;
    Box b{};
    std::string name;
    // User values fall back to defaults one by one. The upper sediment depth is always taken from
    // the defaults.
    if (j == Compartments.LocalCompartmentIndex) {
      const auto &u = Data.LocalCompartment, &d = Data.DefaultLocalCompartment;
      b = {ValueOrDefault(u.Volume, d.Volume), ValueOrDefault(u.SSL, d.SSL), ValueOrDefault(u.Depth, d.Depth),
           ValueOrDefault(u.SedPorosity, d.SedPorosity), ValueOrDefault(u.SedimentDensity, d.SedimentDensity),
           d.DepthSedUpper};
      name = d.Name;
    } else {
      const auto &u = Data.RegionalCompartments[j], &d = Data.DefaultRegionalCompartments[j];
      b = {ValueOrDefault(u.Volume, d.Volume), ValueOrDefault(u.SSL, d.SSL), ValueOrDefault(u.Depth, d.Depth),
           ValueOrDefault(u.SedPorosity, d.SedPorosity), ValueOrDefault(u.SedimentDensity, d.SedimentDensity),
           d.DepthSedUpper};
      name = d.Name;
    }
    // Written as !(x > 0) so NaN also fails; the volume and depth are divisors below.
    if (!(b.volume > 0) || !(b.depth > 0)) problems.push_back("The volume and depth of " + name + " must be above 0.");
    boxes.push_back(b);
  }
  // Every chain must hold its used members, every output compartment and every time.
  bool fits = Inventories.size() == static_cast<std::size_t>(Nucs.Count());
  for (int n = 0; fits && n < Nucs.Count(); ++n) {
    fits = Inventories[n].size() == static_cast<std::size_t>(Nucs.NuclideChainUsed(n));
    for (const auto& member : Inventories[n]) {
      fits = fits && member.size() == Compartments.OutputCompartments.size();
      // A series longer than Times is accepted; only its first Times values are used.
      for (const auto& series : member) fits = fits && series.size() >= Times;
    }
  }
  if (!fits) problems.push_back("The solver's results do not match the nuclides, compartments and times.");
  if (!problems.empty()) return problems;

  // Filtered seawater and the food media are derived from unfiltered seawater, so any of them
  // forces unfiltered to be computed.
  const bool unfiltered = Wanted[Unfiltered] || Wanted[Filtered] || Wanted[Suspended] || Wanted[Fish] ||
                          Wanted[Molluscs] || Wanted[Crustaceans] || Wanted[Seaweed];
  // The four food media multiply filtered seawater by their concentration factors, so each also
  // forces filtered seawater.
  const bool filtered = Wanted[Filtered] || Wanted[Fish] || Wanted[Molluscs] || Wanted[Crustaceans] || Wanted[Seaweed];
  // The Kd of each member in each output water compartment: deep water from 200 m down.
  TThreeDimDynArray kd(Nucs.Count());
  for (int n = 0; n < Nucs.Count(); ++n)
    for (int m = 0; m < Nucs.NuclideChainUsed(n); ++m) {
      const int e = indexes[n][m];
      kd[n].emplace_back();
      // A box 200 m deep or more takes the deep-water Kd, and a shallower box takes the coastal
      // one. The choice is made per box.
      for (int k = 0; k < K; ++k) kd[n][m].push_back(boxes[k].depth >= 200 ? KDs[e].Deep : KDs[e].Coastal);
    }
  // One medium after the other, each announced on the status line as it is computed; the later media
  // build on the seawater arrays computed before them.
  PelagoConcentrations r;
  // The order of the calls below matters, because later lambdas read r[Unfiltered] and r[Filtered]
  // filled by earlier ones.
  const auto compute = [&](int medium, const std::string& text, const auto& value) {
    if (Status) Status(text);
    TFourDimDynArray a(Nucs.Count());
    for (int n = 0; n < Nucs.Count(); ++n) {
      a[n].assign(Nucs.NuclideChainUsed(n), TTwoDimDoubleArray(K, TDoubleArray(Times, 0.0)));
      for (int m = 0; m < Nucs.NuclideChainUsed(n); ++m)
        for (int k = 0; k < K; ++k)
          for (std::size_t t = 0; t < Times; ++t) a[n][m][k][t] = value(n, m, k, t);
    }
    r[medium] = std::move(a);
  };
  if (unfiltered)
    compute(Unfiltered, "Calculating activity concentrations in unfiltered seawater.",
            [&](int n, int m, int k, std::size_t t) {
              // For example, an inventory of 5e9 in a box of volume 1e6 gives 5e9 / 1e9 = 5.
              return Inventories[n][m][k][t] / (boxes[k].volume * 1000);
            });
  if (filtered)
    compute(Filtered, "Calculating activity concentrations in filtered seawater.",
            [&](int n, int m, int k, std::size_t t) {
              // The dissolved fraction of the total; for example, kd·ssl = 0.01 divides the
              // unfiltered value by 1.01.
              return r[Unfiltered][n][m][k][t] / (kd[n][m][k] * boxes[k].ssl + 1);
            });
  if (Wanted[Seabed])
    compute(Seabed, "Calculating activity concentrations in bed sediment.",
            [&](int n, int m, int k, std::size_t t) {
              const Box& b = boxes[k];
              // s is the position, in the output compartments, of this water box's upper sediment
              // box. It is -1 when the box has no sediment.
              const int s = Compartments.OutputSedBoxIndex[k];
              return s < 0 ? -1.0
                           : Inventories[n][m][s][t] /
                                 (b.volume / b.depth * b.sedUp * b.rho * (1 - b.por) * 1000);
            });
  if (Wanted[Suspended])
    compute(Suspended, "Calculating activity concentrations in suspended sediment.",
            [&](int n, int m, int k, std::size_t t) {
              // Unfiltered × Kd / (Kd·SSL + 1), which equals filtered seawater times Kd.
              return r[Unfiltered][n][m][k][t] * kd[n][m][k] / (kd[n][m][k] * boxes[k].ssl + 1);
            });
  struct Food {
    PelagoMedium medium;
    const char* status;
    // A pointer to member, so one lambda serves all four foods by reading the matching factor of
    // the member's element.
    double TCF::*factor;
  };
  const Food foods[] = {
      {Fish, "Calculating activity concentrations in fish.", &TCF::fish},
      {Crustaceans, "Calculating activity concentrations in crustaceans.", &TCF::crustaceans},
      {Molluscs, "Calculating activity concentrations in molluscs.", &TCF::molluscs},
      {Seaweed, "Calculating activity concentrations in seaweed.", &TCF::seaweed}};
  for (const auto& food : foods)
    if (Wanted[food.medium])
      compute(food.medium, food.status, [&](int n, int m, int k, std::size_t t) {
        return r[Filtered][n][m][k][t] * (CFs[indexes[n][m]].*food.factor);
      });
  // Media computed only on the way to others are not results of the run.
  for (int m = 0; m < PELAGO_MEDIA; ++m)
    if (!Wanted[m]) r[m].clear();
  Result = std::move(r);
  // An empty problem list signals success.
  return {};
}

}  // namespace velta::marine
