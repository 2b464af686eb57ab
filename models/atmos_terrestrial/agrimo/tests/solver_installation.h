// Test support: an installation of the test's own whose bin folder holds the build's COMPSIMGX, so that
// tests running at the same time never share a run folder.
#pragma once

#include <filesystem>
#include <memory>

#include "exchange_test_support.h"
#include "installation_paths.h"

namespace velta::models::testing {

// Made after the bin folder points at an installation that holds COMPSIMGX; nullptr when it does not.
inline std::unique_ptr<velta::testing::TempInstallation> solverInstallation() {
  const auto program = programBinFolder() / "COMPSIMGX";
  if (!std::filesystem::exists(program)) return nullptr;
  auto installation = std::make_unique<velta::testing::TempInstallation>();
  std::filesystem::create_symlink(program, installation->root() / "bin" / "COMPSIMGX");
  return installation;
}

}  // namespace velta::models::testing
