// A whole run in a work folder: old result removed first, call file, solution, listing, result file.
#include <fstream>

#include "compsim_core.h"

namespace velta::compsim {
namespace {

FolderRun finish(const std::filesystem::path& folder, const CallFileRead& read,
                 const CompsimVariant& variant) {
  FolderRun run;
  if (read.status != COMPSIM_SUCCESS) {
    run.status = read.status;
    run.message = read.message;
    return run;
  }
  auto solution = solveCompsim(read.input, variant);
  run.warnings = solution.warnings;
  run.iNeg = solution.iNeg;
  run.NoOutVal = solution.NoOutVal;
  // The listing describes the grid, so it is written whenever a grid was built.
  if (read.input.scalars.iDisc == 3 && !solution.grid.empty()) {
    std::ofstream(folder / GRID_LISTING_NAME, std::ios::binary | std::ios::trunc)
        << gridListingText(solution.grid);
  }
  if (solution.status != COMPSIM_SUCCESS) {
    run.status = solution.status;
    run.message = solution.message;
    return run;
  }
  if (!writeResultFile(folder / RESULT_FILE_NAME, resultFileText(read.input, solution, variant.keys))) {
    run.status = COMPSIM_RESULT_FILE_FAILED;
    run.message = std::string("cannot write ") + RESULT_FILE_NAME;
  }
  return run;
}

// A result or grid listing left from an earlier run must never be read as this run's.
bool removeOldResult(const std::filesystem::path& folder, FolderRun& run) {
  for (const char* name : {RESULT_FILE_NAME, GRID_LISTING_NAME}) {
    std::error_code error;
    std::filesystem::remove(folder / name, error);
    if (error) {
      run.status = COMPSIM_RESULT_FILE_FAILED;
      run.message = std::string("cannot remove the old ") + name + ": " + error.message();
      return false;
    }
  }
  return true;
}

template <typename Read>
FolderRun guardedRun(const std::filesystem::path& folder, Read read, const CompsimVariant& variant) {
  FolderRun run;
  try {
    if (!removeOldResult(folder, run)) return run;
    return finish(folder, read(), variant);
  } catch (const std::exception& e) {
    run.status = COMPSIM_INTERNAL_FAILURE;
    run.message = e.what();
  }
  return run;
}

}  // namespace

FolderRun runCompsimInFolder(const std::filesystem::path& folder, const CompsimVariant& variant) {
  return guardedRun(
      folder, [&] { return readCallFile(folder / CALL_FILE_NAME, variant); }, variant);
}

FolderRun runCompsimInFolder(const std::filesystem::path& folder, const CompsimScalars& scalars,
                             const CompsimVariant& variant) {
  return guardedRun(
      folder, [&] { return readCallFileBlocks(folder / CALL_FILE_NAME, scalars, variant); }, variant);
}

}  // namespace velta::compsim
