// The reference values of the nuclides of one dose calculation, read from the database in one pass at
// its start, so that the dose arithmetic reads memory only. A value the database does not hold is
// absent from the maps and from the optionals.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "marine_records.h"

namespace velta {

struct TNuclideReferenceValues {
  std::optional<double> DecayRate;           // [1/d]
  std::optional<double> MeanGamma;           // MEG [MeV per decay]
  std::optional<double> MeanBeta;            // MEB [MeV per decay]
  std::optional<double> SkinBetaCF;          // [(Sv/y)/(Bq/m2)]
  std::optional<double> CloudBetaCF;         // [(Sv/s)/(Bq/m3)]
  std::optional<double> DepositionVelocity;  // dry [m/s]; 0 for a noble gas
  bool SpecificActivity = false;             // ISPCT: assessed by specific activity (H-3, C-14)
  std::optional<double> MilkProductFactor;   // the element's [d/l]
  bool EmitsBeta = true;  // False when each decay is an alpha decay or an isomeric transition
  std::string Element;    // the element's name
  std::optional<TSeasprayParam> Seaspray;    // the element's sea-spray parameters; absent without tdv
  std::map<std::string, double> Ingestion;   // by age group ("Adult", …) [Sv/Bq]
  std::map<std::string, double> Inhalation;  // by age group [Sv/Bq]
};

// A short-lived daughter that follows a nuclide along its chain, with the fraction of the nuclide's
// decays that lead to it.
struct TSecularDaughter {
  std::string Name;
  double Ratio = 0;
  bool operator==(const TSecularDaughter&) const = default;
};
using TSecularDaughters = std::vector<TSecularDaughter>;

struct TNuclideReference {
  std::map<std::string, TNuclideReferenceValues> Nuclides;  // by name; a name not in the database is absent
  // By nuclide asked for, its secular daughters, when they were read with it (none otherwise).
  std::map<std::string, TSecularDaughters> SecularDaughters;
};

}  // namespace velta
