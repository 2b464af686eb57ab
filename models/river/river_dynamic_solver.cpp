// One COMPSIMGX run per nuclide of the dynamic river model.
#include "river_dynamic_solver.h"

#include <unistd.h>

#include <atomic>
#include <stdexcept>

#include "bridge_status.h"
#include "compsim_output_file.h"
#include "run_folder.h"
#include "solver_run.h"

namespace velta::models {
namespace {

// A run folder of its own under "debug", removed with its files when the run ends, so that two runs
// never read each other's files.
class OwnRunFolder {
 public:
  OwnRunFolder() {
    static std::atomic<int> counter{0};
    name_ = "river-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    std::error_code ignored;
    std::filesystem::remove_all(runFolder(name_), ignored);
  }
  ~OwnRunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(runFolder(name_), ignored);
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace

std::string RunRiverDynamicModel(const RiverDynamicInputs& Inputs, process::RunMemo& Memo, RiverDynamicConcs& Concs,
                                 const std::function<void(const std::string&)>& Status) {
  const auto say = [&](const std::string& text) {
    if (Status) Status(text);
  };
  say("Preparing COMPSIM calls.");
  const auto& c = Inputs.Coefficients;
  const std::size_t nuclides = Inputs.NuclideNames.size(), sections = Inputs.Sections.size(),
                    times = Inputs.OutputTimes.size();
  if (c.KD_ByNuc.size() != nuclides || c.DecayRate.size() != nuclides || Inputs.TreatmentFactors.size() != nuclides)
    return "The nuclide dependent parameters do not match the nuclides.";
  const auto problems = CheckRiverDynamicInputs(Inputs.Sections, Inputs.Density, c, Inputs.OutputTimes);
  if (!problems.empty()) return problems.front();
  const auto transfers = BuildRiverTransfers(Inputs.Sections, c.KD_ByNuc, c.KPrime_ByNuc);
  SizeRiverDynamicConcs(Concs, nuclides, sections, times);
  const OwnRunFolder folder;
  for (std::size_t n = 0; n < nuclides; ++n) {
    say("Calling COMPSIM for " + Inputs.NuclideNames[n]);
    auto call = RiverCompsimCall(transfers, n, c.DecayRate[n], sections, Inputs.OutputTimes);
    call.Model = folder.name();
    WriteCompsimCall(call);
    const auto solver = RunSolverProgram(folder.name(), "COMPSIMGX", "compsim_output.txt", Memo);
    if (solver.status == BRIDGE_PROGRAM_NOT_STARTED) return "COMPSIM did not start.";
    std::int16_t noOutVal = 0;
    int noChain = 0, noOut = 0, noYears = 0, noOutTime = 0, newTimes = 0, status = solver.status;
    TDoubleArray solutionTimes, toTime, outVal;
    std::string problem;
    if (status == BRIDGE_SUCCESS) {
      ReadCompsimOutput((runFolder(folder.name()) / "compsim_output.txt").string(), noOutVal, noChain, noOut, noYears,
                        noOutTime, newTimes, solutionTimes, toTime, outVal, status, &problem);
      if (status == BRIDGE_SUCCESS) status = CheckCompsimOutputCounts(call, noChain, noOut, noYears, noOutTime);
      if (status == BRIDGE_SUCCESS && outVal.size() < 2 * 3 * sections * times) status = BRIDGE_OUTPUT_SHORT;
    }
    if (status != BRIDGE_SUCCESS) {
      std::string text = "iFail=" + std::to_string(status) + " NoOutVal:" + std::to_string(noOutVal);
      if (!problem.empty()) text += "\r\n" + problem;
      else if (const auto* row = bridgeStatusRow(status)) text += "\r\n" + std::string(row->text);
      return text;
    }
    RiverConcentrationsFromIntegrals(outVal, Inputs.Sections, Inputs.Density, c.FishCF_ByNuc[n],
                                     Inputs.TreatmentFactors[n], n, times, Concs);
  }
  return {};
}

}  // namespace velta::models
