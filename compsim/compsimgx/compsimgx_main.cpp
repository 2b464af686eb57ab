// COMPSIMGX: the compartment solver program. No arguments; works in its current folder: reads
// "compsim_call.csv", writes "compsim_output.txt" (and "fort.8" when asked). Exit code 0 only on success;
// otherwise one line on standard error naming the status, and no result file.
#include <filesystem>
#include <iostream>

#include "compsim_core.h"

int main() {
  using namespace velta::compsim;
  FolderRun run;
  try {
    run = runCompsimInFolder(std::filesystem::current_path());
  } catch (const std::exception& e) {  // current_path itself failed
    run.status = COMPSIM_INTERNAL_FAILURE;
    run.message = e.what();
  }
  // A failure is one line; the warnings of a run that failed would only stand before it.
  if (run.status == COMPSIM_SUCCESS) {
    for (const auto& warning : run.warnings) std::cerr << "COMPSIMGX warning: " << warning << '\n';
    return 0;
  }
  const auto& row = compsimStatusRow(run.status);
  std::cerr << "COMPSIMGX status " << run.status << ' ' << row.name << ": " << run.message << '\n';
  return compsimExitCode(run.status);
}
