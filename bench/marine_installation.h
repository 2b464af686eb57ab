// The program's folders for the benchmarks of marine runs: a temporary tree whose bin folder holds the
// build's COMPSIMEXE (VELTA_BUILD_DIR names the build folder), removed at the end.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "installation_paths.h"

namespace velta::bench {

struct MarineInstallation {
  std::filesystem::path root;
  explicit MarineInstallation(const std::string& prefix) {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() / (prefix + std::to_string(std::random_device()()));
    fs::create_directories(root / "bin");
    fs::create_directories(root / "debug" / "pelago");
    fs::create_directories(root / "temp");
    const char* build = std::getenv("VELTA_BUILD_DIR");
    fs::create_symlink(fs::path(build ? build : ".") / "VELTA" / "bin" / "COMPSIMEXE", root / "bin" / "COMPSIMEXE");
    setProgramBinFolder(root / "bin");
  }
  ~MarineInstallation() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

}  // namespace velta::bench
