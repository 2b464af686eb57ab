// Query routines of nuclides, decay chains and elements. Each takes the shared query object first and
// is called by the facade of the same name without "Internal" (nuclides.h). Decay rates are per day
// [1/d]; the half-life of a nuclide is ln 2 / decay_rate [d].
//
// Short-lived daughters: a daughter D of P is short-lived for a horizon H [d] when
// half-life(D) x 7 < H and half-life(D) x 100 < half-life(P); chains follow daughter_1 only. The two
// horizons in use are 365 d and 1/480 d (three minutes).
//
// A chain walk that meets a nuclide it has already passed (a cycle in the daughter data) raises
// EDecayChainCycle naming the nuclides, instead of walking for ever.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

inline constexpr double LONG_HORIZON = 365.0;                   // [d]
inline constexpr double SHORT_HORIZON = 0.0020833333333333333;  // 1/480 [d]
inline constexpr int MAX_BRANCH_RATIO_STEPS = 8;

// The daughter data of the nuclide table hold a cycle.
class EDecayChainCycle : public DbError {
 public:
  explicit EDecayChainCycle(const std::string& message) : DbError(message) {}
};

// Availability column of a run type for model nuclide lists and run chains, and for GetNuclideChain;
// empty when the type has none.
std::string ModelStatusColumn(int TypeID);
std::string ChainStatusColumn(int TypeID);

// True for a daughter that is short-lived under the rule above; a missing or non-positive decay rate
// counts as stable (an infinite half-life).
bool IsShortLivedDaughter(double daughterDecayRate, double parentDecayRate, double Horizon);

// True unless every decay of a nuclide of atomic number Z is an alpha decay (Z - 2) or an isomeric
// transition (Z): the atomic numbers of its daughters, absent when it has none. A beta minus decay
// raises Z by 1, a beta plus decay or an electron capture (counted as beta emission to be safe) lowers
// it by 1. A nuclide without a daughter in the table (stable, or its progeny unknown) counts as a beta
// emitter.
bool EmitsBeta(int Z, std::optional<int> daughter1Z, std::optional<int> daughter2Z);

int GetNuclideIDInternal(VeltaQuery& query, const std::string& Name);  // -1 when not exactly one row

// The ids of a set of names, read with one statement (per 500 distinct names) and then looked up in
// memory by the rule of GetNuclideIDInternal: the id of the trimmed name when exactly one nuclide has it,
// else -1. For stores and readers that resolve the same few names hundreds of times.
class NuclideIdLookup {
 public:
  NuclideIdLookup(VeltaQuery& query, const std::vector<const TStringArray*>& Names);
  int operator()(const std::string& Name) const;

 private:
  std::map<std::string, int> ids_;  // by trimmed name; -1 for a name several nuclides have
};
// The names of a set of nuclide ids, read with one statement per 500 distinct ids and then looked up in
// memory by the rule of GetNuclideNameInternal: the trimmed name of the id's row, empty for an id that no
// nuclide has. For readers that name every entry of a stored text.
class NuclideNameLookup {
 public:
  NuclideNameLookup(VeltaQuery& query, const std::vector<const TIntArray*>& Ids);
  std::string operator()(int Id) const;

 private:
  std::map<int, std::string> names_;
};
void GetNuclideNameInternal(VeltaQuery& query, int NucID, std::string& Name);
bool NuclideExistsInternal(VeltaQuery& query, const std::string& Name);
// Names of the nuclides offered for the type, by name (all nuclides for a type without a column).
bool GetModelNuclidesInternal(VeltaQuery& query, int TypeID, TStringArray& Names);
// A null daughter reads as 0; False unless exactly one row.
bool GetNuclideDaughtersInternal(VeltaQuery& query, int NucID, int& Daughter1, int& Daughter2);
// Appends the nuclide and each daughter_1 descendant to List, in chain order.
void GetDaughterChainInternal(VeltaQuery& query, int NucID, TStringArray& List);

// The first daughter_1 descendant that is long-lived for the horizon, or -1.
int FirstLongLivedDaughterInternal(VeltaQuery& query, int NucID, double Horizon);
// List followed by the nuclide's name (" (S)" when MarkFirst) and each daughter_1 descendant, short-lived
// ones marked " (S)".
TStringArray ListDecayChainInternal(VeltaQuery& query, int NucID, bool MarkFirst, double Horizon,
                                    const TStringArray& List);
// The nuclide's name followed by at most MaxMembers long-lived descendants.
TStringArray GetLongLivedChainInternal(VeltaQuery& query, int NucID, int MaxMembers, double Horizon);

// One chain per name found (names not found are left out): four entries [nuclide, fast daughter 1,
// fast daughter 2, slow daughter] for the model families, the nuclide and its kept long-lived members
// for the marine dose assessments.
void GetNuclideChainInternal(VeltaQuery& query, int TypeID, const TStringArray& Nuclides,
                             TNuclideChain& Chains);
// The chains of a stored run's discharged nuclides; members the run does not hold are -1 with no name.
bool GetRunNuclideChainsInternal(VeltaQuery& query, TNuclideChain& Chains, int AmtID);

// The fraction of Parent's decays that lead to Daughter along the chain; -1 and False when it does not
// (with a message when eight steps did not reach it).
bool GetBranchRatioInternal(VeltaQuery& query, const std::string& Parent, const std::string& Daughter,
                            double& Ratio);

// Column of the nuclide table for each name: -1 and a warning for a missing value. Columns: MEG, MEB,
// SKIN_BETA_CF, CLOUD_BETA_CF, Decay_rate, dep_vel, washout_coef, ispct (case ignored); another name
// raises DbError. A database error gives False.
bool GetNuclideValuesInternal(VeltaQuery& query, const TStringArray& Nuclides, const std::string& Column,
                              TDoubleArray& Values);
// Column of each nuclide's element (F1, milk_prod_factor); False at the first missing value.
bool GetElementValuesInternal(VeltaQuery& query, const TStringArray& Nuclides, const std::string& Column,
                              TDoubleArray& Values);
bool GetNuclideElementInternal(VeltaQuery& query, const std::string& Nuclide, TIDPairing& Element);
void GetElementCodeInternal(VeltaQuery& query, int ElementID, std::string& Code);
bool IsTransuranicElementInternal(VeltaQuery& query, int ElementID);
// Element is a code ("Xe") or a display text ("Xenon (Xe)").
bool IsNobleGasInternal(VeltaQuery& query, const std::string& Element);
bool GetTranslocationTypeInternal(VeltaQuery& query, int ElementID, std::string& TranslocationType);
// One column of one element (bio_hl_meat, bio_hl_liver, frac_inh_ing, F1, milk_prod_factor).
bool GetElementValueInternal(VeltaQuery& query, int ElementID, const std::string& Column, double& Value);

}  // namespace velta::db
