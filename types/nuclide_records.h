// Nuclides, decay chains and discharges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "arrays.h"
#include "catalogue_records.h"

namespace velta {

// One inner array per chain: the nuclide itself first, then its members; a member that does not
// apply is ID -1 with an empty name.
using TNuclideChain = std::vector<std::vector<TIDPairing>>;

struct TDischarge {
  std::string Nuclide;   // nuclide name
  double Discharge = 0;  // discharge rate of that nuclide
  bool operator==(const TDischarge&) const = default;
};
using TDischarges = std::vector<TDischarge>;           // one year or one stack
using TVariableDischarges = std::vector<TDischarges>;  // by year of discharge (index 0 is year 1)
using TVariableStackDischarges = std::vector<TVariableDischarges>;  // by stack, then year

struct TNuclideDetails {
  std::int32_t NuclideID = 0;
  std::string NuclideName;
  std::int32_t ElementID = 0;
  std::string ElementName;
  bool operator==(const TNuclideDetails&) const = default;
};

// One nuclide of the marine compartment model's nuclide library.
struct TNucLibraryNuclide {
  bool IsCommonNuclide = false;        // marine_status 2: offered for marine compartment runs
  bool FetchedChain = false;           // the chain beyond the nuclide itself has been read
  bool HasDaughters = false;           // daughter_1 or daughter_2 is set
  std::vector<TNuclideDetails> Chain;  // the nuclide first, then its members once fetched
  TStringArray SecularDaughters;       // per chain member, the short-lived daughters grouped with it
  bool operator==(const TNucLibraryNuclide&) const = default;
};
using TNucLibrary = std::vector<TNucLibraryNuclide>;

struct TPelagoSelectedNuclide {
  std::int32_t LibraryIndex = 0;  // index into a TNucLibrary
  std::int32_t ChainLength = 0;   // chain members kept
  double DischargeRate = 0;
  bool operator==(const TPelagoSelectedNuclide&) const = default;
};

}  // namespace velta
