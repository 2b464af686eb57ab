// Checks of an ATMINDMAIN call before any work: pointers, counts, capacities, flags and names.
#pragma once

#include <cstdint>

#include "calculation_inputs.h"

namespace velta::dose {

// Counts, capacities, array pointers, release-height indices, flags, plume distances and finite real
// values; 0 when usable.
std::int32_t checkInputs(const Counts& n, const InputArrays& in);

// The names, once converted: duplicates, stack nuclides that are not discharged, more than two plume
// daughters of one parent, and food-chain and deposited-beta lists that are not the same list.
std::int32_t checkNames(const Counts& n, const ConvertedNames& names);

// Element counts of the four dose arrays.
struct DoseSizes {
  std::size_t doses = 0, dosesP = 0, dosesF = 0, dosesR = 0;
};
DoseSizes doseSizes(const Counts& n);

}  // namespace velta::dose
