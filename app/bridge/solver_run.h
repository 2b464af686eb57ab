// Running a console solver in its model's run folder ("debug/<model>" of the installation): the program
// is started from the installation's bin folder by its explicit path, the run folder is its working
// folder (the main program's own current folder never changes), and what it writes comes back in the memo.
#pragma once

#include <filesystem>
#include <string>

#include "hidden_process.h"
#include "run_folder.h"

namespace velta {

inline constexpr long long DEFAULT_SOLVER_TIME_OUT = 604800;  // [s] seven days

// Runs the program file `program` (a full path) in the run folder of `model`. A run folder that does not
// exist throws std::filesystem::filesystem_error and starts nothing. The memo is the stop request on
// entry and receives the console output after the run. A run still going after `giveUpAfterSeconds`
// (default seven days) is ended.
process::HiddenRunResult RunHiddenProgram(const std::string& model, const std::filesystem::path& program,
                                          process::RunMemo& memo,
                                          long long giveUpAfterSeconds = DEFAULT_SOLVER_TIME_OUT);

struct SolverRun {
  int status = 0;  // 0, the solver's own status, or a BRIDGE_ code (bridge_status.h)
  process::HiddenRunResult run;
};

// The whole run of a solver of the installation's bin folder (e.g. "COMPSIMGX", "coldose_main"): the
// result file of an earlier run is removed first, so that only this run's result can be read; then the
// program runs, and anything but an exit code 0 becomes a non-zero status.
SolverRun RunSolverProgram(const std::string& model, const std::string& programName,
                           const std::string& resultFileName, process::RunMemo& memo,
                           long long giveUpAfterSeconds = DEFAULT_SOLVER_TIME_OUT);

}  // namespace velta
