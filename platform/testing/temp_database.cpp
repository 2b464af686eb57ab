// Copies the built database file so that each test works on its own.
#include "temp_database.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace velta::testing {

std::filesystem::path stagedInstallation() {
  const char* build = std::getenv("VELTA_BUILD_DIR");
  if (build != nullptr && *build != '\0') {
    return std::filesystem::path(build) / "VELTA";
  }
  // Started by hand: tests live in build/tests and benchmarks in build/bench, one folder below
  // the build whose installation they exercise.
  std::error_code failed;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", failed);
  const auto staged = executable.parent_path().parent_path() / "VELTA";
  if (failed || !std::filesystem::exists(staged / "database" / "VELTA.fdb")) {
    throw std::runtime_error("VELTA_BUILD_DIR is not set and no staged installation lies beside this "
                             "program: run it through ctest or from the build folder");
  }
  return staged;
}

TempDatabase::TempDatabase() {
  static std::atomic<int> counter{0};
  const auto source = stagedInstallation() / "database" / "VELTA.fdb";
  if (!std::filesystem::exists(source)) {
    throw std::runtime_error("the built database file is missing: " + source.string());
  }
  folder_ = std::filesystem::temp_directory_path() /
            ("velta-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);
  file_ = folder_ / "VELTA.fdb";
  std::filesystem::copy_file(source, file_);
}

TempDatabase::~TempDatabase() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

}  // namespace velta::testing
