// Solver runs in the model's run folder.
#include "solver_run.h"

#include <stdexcept>
#include <system_error>

#include "bridge_status.h"
#include "installation_paths.h"
#include "run_folder.h"

namespace velta {

process::HiddenRunResult RunHiddenProgram(const std::string& model, const std::filesystem::path& program,
                                          process::RunMemo& memo, long long giveUpAfterSeconds) {
  const auto folder = runFolder(model);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw std::filesystem::filesystem_error(
        "cannot enter the run folder", folder,
        error ? error : std::make_error_code(std::errc::no_such_file_or_directory));
  }
  process::HiddenRunRequest request;
  request.program = QString::fromStdString(program.string());
  request.workingFolder = QString::fromStdString(folder.string());
  request.giveUpAfterWaits = giveUpAfterSeconds * 1000 / request.waitMilliseconds;
  return process::runHiddenProgram(request, memo);
}

SolverRun RunSolverProgram(const std::string& model, const std::string& programName,
                           const std::string& resultFileName, process::RunMemo& memo,
                           long long giveUpAfterSeconds) {
  SolverRun solver;
  const auto folder = runFolder(model);
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    solver.status = BRIDGE_RUN_FOLDER_MISSING;
    return solver;
  }
  std::filesystem::remove(folder / resultFileName, error);
  if (error) {
    solver.status = BRIDGE_OLD_RESULT_KEPT;
    return solver;
  }
  solver.run = RunHiddenProgram(model, programBinFolder() / programName, memo, giveUpAfterSeconds);
  switch (solver.run.outcome) {
    case process::HiddenRunOutcome::Finished:
      solver.status = solverStatusFromExitCode(solver.run.exitCode);
      break;
    case process::HiddenRunOutcome::Crashed:
      solver.status = BRIDGE_PROGRAM_CRASHED;
      break;
    case process::HiddenRunOutcome::Stopped:
    case process::HiddenRunOutcome::GaveUp:
      solver.status = BRIDGE_PROGRAM_STOPPED;
      break;
    case process::HiddenRunOutcome::FolderMissing:
      solver.status = BRIDGE_RUN_FOLDER_MISSING;
      break;
    case process::HiddenRunOutcome::NotStarted:
      solver.status = BRIDGE_PROGRAM_NOT_STARTED;
      break;
  }
  return solver;
}

}  // namespace velta
