// The reference values of a dose calculation's nuclides - dose coefficients, mean gamma and beta
// energies, skin beta factors, sea-spray parameters - read in one pass at its start (one transaction,
// set-based statements, whatever the number of nuclides) into a snapshot (types: nuclide_reference.h),
// and the lookups the dose arithmetic makes in it: it never queries. A value the snapshot lacks is
// reported once per calculation (ui::reportWarning) and counts as missing (-1).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "nuclide_reference.h"
#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// First the nuclides with their element (and its sea-spray parameters) and the elements of their
// daughters, then every dose coefficient of those nuclides for every age group. Names may repeat;
// names not in the database stay absent.
bool ReadNuclideReferenceInternal(VeltaQuery& query, const TStringArray& Nuclides,
                                  TNuclideReference& Reference);
// The facade: one transaction; not connected, False and nothing read.
bool ReadNuclideReference(const TStringArray& Nuclides, TNuclideReference& Reference);
// The nuclides' secular daughters (GetSecularDaughtersInternal) and the values of the nuclides and of
// those daughters, in one transaction of three statements; not connected, False and nothing read.
bool ReadNuclideReferenceWithDaughters(const TStringArray& Nuclides, TNuclideReference& Reference);

// For each name, the short-lived daughters that follow it along daughter_1 up to the next long-lived one
// (horizon 365 days), in chain order, each with its branching from the nuclide: the rules of the chain
// walks ListDecayChainInternal and GetBranchRatioInternal (nuclide_queries.h), applied in memory to the
// decay data of every nuclide, read with one statement. None for an unknown name.
void GetSecularDaughtersInternal(VeltaQuery& query, const TStringArray& Nuclides,
                                 std::map<std::string, TSecularDaughters>& Daughters);
// The facade; not connected, none.
std::map<std::string, TSecularDaughters> GetSecularDaughtersOf(const TStringArray& Nuclides);

class ReferenceSnapshot {
 public:
  ReferenceSnapshot() = default;
  explicit ReferenceSnapshot(TNuclideReference Values) : values_(std::move(Values)) {}
  // The values of the nuclides read in one pass; an empty snapshot when no database is open.
  static ReferenceSnapshot read(const TStringArray& Nuclides);
  // The same with the nuclides' secular daughters and their values.
  static ReferenceSnapshot readWithSecularDaughters(const TStringArray& Nuclides);

  // [Sv/Bq] of PathWay ("Ingestion" or "Inhalation", case ignored) for the age group. Not held: 0 when
  // Quiet, else -1 with the message "No <age> <pathway> dose coefficient found for <nuclide>. Dose set to
  // zero."
  double doseCoefficient(const std::string& PathWay, const std::string& Nuclide, const std::string& Age,
                         bool Quiet) const;
  // The same coefficient as the coefficient table gives it (GetDoseCoefficientTableInternal): not held,
  // -1 with the message "No <age> <pathway> dose coefficient found for <nuclide>."
  double doseCoefficientOfTable(const std::string& PathWay, const std::string& Nuclide,
                                const std::string& Age) const;
  // Mean energy per decay [MeV] of Kind "MEG" (gamma) or "MEB" (beta); -1 with a message when not held,
  // but a mean beta energy of 0 without one for a nuclide that emits no beta particles.
  double meanEnergy(const std::string& Nuclide, const std::string& Kind) const;
  // The gamma energy emitted per decay of the nuclide in secular equilibrium with its short-lived
  // daughters [MeV]: its own mean gamma energy plus each daughter's at the daughter's branching (Cs-137
  // emits no gamma line; Ba-137m, fed by 94.4 % of its decays, emits the 662 keV line). Needs the
  // daughters read with the nuclide. -1 with the message "MEG not found in the database for <nuclide>,
  // value to set to zero for that nuclide." when the nuclide's own is not held (the wording of the
  // nuclide-value reads); a daughter without one is reported alike and left out.
  double meanGammaWithSecularDaughters(const std::string& Nuclide) const;
  // Skin beta dose factor [(Sv/y)/(Bq/m2)]; -1 with a message when not held, but 0 without one for a
  // nuclide that emits no beta particles (its decays all alpha or isomeric).
  double skinBetaFactor(const std::string& Nuclide) const;
  // Skin dose rate per unit air concentration [(Sv/s)/(Bq/m3)], decay rate [1/d], dry deposition
  // velocity [m/s]: each -1 with the message "<column> not found in the database for <nuclide>, value to
  // set to zero for that nuclide." when not held.
  double cloudBetaFactor(const std::string& Nuclide) const;
  double decayRate(const std::string& Nuclide) const;
  double depositionVelocity(const std::string& Nuclide) const;
  // The element's milk-product factor [d/l]; none when not held.
  std::optional<double> milkProductFactor(const std::string& Nuclide) const;
  // True for a nuclide assessed by specific activity (H-3, C-14); False when not held.
  bool specificActivity(const std::string& Nuclide) const;
  // The element's sea-spray parameters; none (after one message naming the element) when not held.
  std::optional<TSeasprayParam> seaspray(const std::string& Nuclide) const;

  const TNuclideReference& values() const { return values_; }

 private:
  const TNuclideReferenceValues* find(const std::string& Nuclide) const;
  void report(const std::string& Text, const std::string& Nuclide) const;
  // The coefficient the snapshot holds; none when not held.
  std::optional<double> heldCoefficient(const std::string& PathWay, const std::string& Nuclide,
                                        const std::string& Age) const;
  // "No <age> <pathway> dose coefficient found for <nuclide>."
  static std::string coefficientNotFound(const std::string& PathWay, const std::string& Nuclide,
                                         const std::string& Age);
  // The nuclide's value of Member; -1 with the message naming Column when not held.
  double held(std::optional<double> TNuclideReferenceValues::*Member, const std::string& Nuclide,
              const std::string& Column) const;

  TNuclideReference values_;
  mutable std::set<std::string> reported_;  // each text once per calculation
};

}  // namespace velta::db
