// The program's folders for the benchmarks of marine runs: a temporary tree whose bin folder holds the
// build's COMPSIMEXE, removed at the end.
#pragma once

#include <string>

#include "solver_installation.h"

namespace velta::bench {

struct MarineInstallation : SolverInstallation {
  explicit MarineInstallation(const std::string& prefix) : SolverInstallation(prefix, "COMPSIMEXE", "pelago") {}
};

}  // namespace velta::bench
