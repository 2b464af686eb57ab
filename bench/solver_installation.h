// The program's folders for the benchmarks of whole runs that start a solver program: a temporary tree
// whose bin folder holds the build's solver (that of VELTA_BUILD_DIR, or of the build the benchmark lies in)
// and whose "debug" holds the model's run folder, removed at the end.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "installation_paths.h"
#include "temp_database.h"

namespace velta::bench {

struct SolverInstallation {
  std::filesystem::path root;
  SolverInstallation(const std::string& prefix, const std::string& program, const std::string& model) {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() / (prefix + std::to_string(std::random_device()()));
    fs::create_directories(root / "bin");
    fs::create_directories(root / "debug" / model);
    fs::create_directories(root / "temp");
    fs::create_symlink(velta::testing::stagedInstallation() / "bin" / program, root / "bin" / program);
    setProgramBinFolder(root / "bin");
  }
  ~SolverInstallation() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

}  // namespace velta::bench
