// Nuclides and soil elements of the deposited-gamma model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue_records.h"

namespace velta {

struct TTerradNuclide {
  std::vector<TIDPairing> NucDetails;
  bool IsUsed = false;
  bool operator==(const TTerradNuclide&) const = default;
};

// One element of a soil material.
struct TTerradElement {
  std::string Name;
  std::int32_t ID = 0;
  double Fraction = 0;  // mass fraction [-]
  std::int32_t AtomicNo = 0;
  bool operator==(const TTerradElement&) const = default;
};
using TTerradElements = std::vector<TTerradElement>;
using TTwoDimTerradElements = std::vector<TTerradElements>;

}  // namespace velta
