// A private copy of the built database file for one test, removed when the test ends.
#pragma once

#include <filesystem>

namespace velta::testing {

// The staged installation of the build under test (build/VELTA), taken from VELTA_BUILD_DIR
// which CTest sets for every test, or else found from the program's own place in the build.
std::filesystem::path stagedInstallation();

class TempDatabase {
 public:
  // Copies build/VELTA/database/VELTA.fdb into a fresh temporary folder.
  TempDatabase();
  ~TempDatabase();
  TempDatabase(const TempDatabase&) = delete;
  TempDatabase& operator=(const TempDatabase&) = delete;

  const std::filesystem::path& path() const { return file_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace velta::testing
