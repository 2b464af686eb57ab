// Nuclides, decay chains with the short-lived-daughter rule, branch ratios and element data.
#include "velta_db/nuclide_queries.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>

#include "id_names.h"
#include "query_values.h"
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/reference_snapshot.h"
#include "warning_reports.h"

namespace velta::db {
namespace {

const std::string MARINE_STATUS = "marine_status";
constexpr std::size_t NUCLIDE_NAME_LENGTH = 8;  // [characters] of nuclide.name

// The nuclide and element columns a caller may name; the statement takes the name from this list.
std::string knownColumn(const std::string& column, std::initializer_list<const char*> known,
                        const char* table) {
  const auto wanted = upperCase(trimmed(column));
  for (const char* name : known) {
    if (upperCase(name) == wanted) return name;
  }
  throw DbError(std::string("no column ") + column + " in table " + table);
}

std::string nuclideValueColumn(const std::string& column) {
  return knownColumn(
      column,
      {"meg", "meb", "skin_beta_cf", "cloud_beta_cf", "decay_rate", "dep_vel", "washout_coef", "ispct"},
      "nuclide");
}

std::string elementValueColumn(const std::string& column) {
  return knownColumn(column,
                     {"f1", "milk_prod_factor", "bio_hl_meat", "bio_hl_liver", "frac_inh_ing",
                      "sed_dist_coef", "schaeffers_sed_coef", "coag_treat_val", "sand_filt_val", "deep_kd",
                      "coastal_kd", "a", "alpha", "b", "beta", "tdv"},
                     "element");
}

double halfLife(double decayRate) {
  // A missing or non-positive rate is a stable nuclide.
  if (!(decayRate > 0.0)) return std::numeric_limits<double>::infinity();
  return std::log(2.0) / decayRate;  // [d]
}

// One step of a chain: a nuclide's decay rate with its daughter_1 (identifier, name, decay rate).
struct ChainStep {
  double parentRate = 0;
  int daughterId = -1;
  std::string daughterName;
  double daughterRate = 0;
};

std::optional<ChainStep> daughterStep(VeltaQuery& query, int nucId) {
  query.clear();
  query.add("select n1.decay_rate, n2.nuclide_id, n2.name, n2.decay_rate");
  query.add("from nuclide n1, nuclide n2");
  query.add("where n1.daughter_1 = n2.nuclide_id and n1.nuclide_id = :nuc_id");
  query.setParam("nuc_id", nucId);
  query.open();
  std::optional<ChainStep> step;
  if (CountRecords(query) == 1) {
    step = ChainStep{query.asDouble(std::size_t{0}), query.asInteger(std::size_t{1}),
                     trimmed(query.asString(std::size_t{2})), query.asDouble(std::size_t{3})};
  }
  query.close();
  return step;
}

// Remembers the nuclides a walk has passed and refuses to pass one twice.
class CycleGuard {
 public:
  explicit CycleGuard(int head) : head_(head) { seen_.insert(head); }
  void pass(int nucId, const std::string& name) {
    if (!seen_.insert(nucId).second) {
      throw EDecayChainCycle("The decay chain of nuclide " + std::to_string(head_) + " returns to " + name +
                             " (nuclide " + std::to_string(nucId) + "): the daughter data hold a cycle.");
    }
  }

 private:
  int head_;
  std::set<int> seen_;
};

std::string nuclideName(VeltaQuery& query, int nucId) {
  std::string name;
  if (nucId != -1) GetNuclideNameInternal(query, nucId, name);
  return name;
}

int statusOf(VeltaQuery& query, int nucId, const std::string& statusColumn) {
  query.setSql("select " + statusColumn + " from nuclide where nuclide_id = :nuc_id");
  query.setParam("nuc_id", nucId);
  query.open();
  const int status = query.eof() ? 0 : query.asInteger(std::size_t{0});
  query.close();
  return status;
}

// The nuclide followed by its long-lived members (at most chainLength, horizon 365 d), up to the first
// that the status column does not offer.
std::vector<TIDPairing> marineChain(VeltaQuery& query, int nucId, const std::string& name, int chainLength,
                                    const std::string& statusColumn) {
  std::vector<TIDPairing> chain{{nucId, name}};
  const auto members = GetLongLivedChainInternal(query, nucId, chainLength, LONG_HORIZON);
  for (std::size_t i = 1; i < members.size(); ++i) {
    const int id = GetNuclideIDInternal(query, members[i]);
    if (statusOf(query, id, statusColumn) != 2) break;
    chain.push_back({id, members[i]});
  }
  return chain;
}

// The rows of the nuclide table that the chain walks need, read with one statement.
struct NuclideRow {
  std::string name;
  double rate = 0;    // [1/d]; a missing rate reads as 0 (stable)
  double branch = 0;  // fraction of decays to daughter_1
  std::optional<int> daughter1, daughter2;
};
struct NuclideRows {
  std::map<int, NuclideRow> byId;
  std::map<std::string, int> idOf;  // by trimmed name; -1 for a name several nuclides have

  int id(const std::string& name) const {
    const auto found = idOf.find(trimmed(name));
    return found == idOf.end() ? -1 : found->second;
  }
};

NuclideRows readNuclideRows(VeltaQuery& query) {
  NuclideRows rows;
  query.clear();
  query.add("select nuclide_id, name, decay_rate, daughter_1, daughter_2, branch_ratio from nuclide");
  query.open();
  for (; !query.eof(); query.next()) {
    NuclideRow row;
    row.name = trimmed(query.asString(std::size_t{1}));
    row.rate = query.asDouble(std::size_t{2});
    if (!query.isNull(std::size_t{3})) row.daughter1 = query.asInteger(std::size_t{3});
    if (!query.isNull(std::size_t{4})) row.daughter2 = query.asInteger(std::size_t{4});
    row.branch = query.asDouble(std::size_t{5});
    const int id = query.asInteger(std::size_t{0});
    const auto [held, first] = rows.idOf.emplace(row.name, id);
    if (!first) held->second = -1;
    rows.byId[id] = std::move(row);
  }
  query.close();
  return rows;
}

// The first daughter_1 descendant that is long-lived for the horizon, or -1 (FirstLongLivedDaughterInternal
// on the rows in memory).
int firstLongLivedDaughter(const NuclideRows& rows, int nucId, double horizon) {
  CycleGuard guard(nucId);
  for (auto current = rows.byId.find(nucId); current != rows.byId.end() && current->second.daughter1;) {
    const auto next = rows.byId.find(*current->second.daughter1);
    if (next == rows.byId.end()) break;
    guard.pass(next->first, next->second.name);
    if (!IsShortLivedDaughter(next->second.rate, current->second.rate, horizon)) return next->first;
    current = next;
  }
  return -1;
}

// [nuclide, fast daughter 1, fast daughter 2, slow daughter], from the rows in memory.
std::vector<TIDPairing> fourEntryChain(const NuclideRows& rows, int nucId, const std::string& name,
                                       bool keepsTwoDaughters, bool hasSlowDaughter) {
  const auto row = rows.byId.find(nucId);
  const bool found = row != rows.byId.end();
  const int daughter1 = found && row->second.daughter1 ? *row->second.daughter1 : -1;
  const bool hasDaughter2 = found && row->second.daughter2.has_value();
  const int daughter2 = hasDaughter2 ? *row->second.daughter2 : -1;

  const bool twoDaughters = keepsTwoDaughters && hasDaughter2;
  const int slot1 = twoDaughters ? daughter1 : firstLongLivedDaughter(rows, nucId, SHORT_HORIZON);
  const int slot2 = twoDaughters ? daughter2 : -1;
  const int slot3 = hasSlowDaughter ? firstLongLivedDaughter(rows, nucId, LONG_HORIZON) : -1;
  const auto member = [&](int id) {
    const auto held = rows.byId.find(id);
    return TIDPairing{id, id == -1 || held == rows.byId.end() ? std::string() : held->second.name};
  };
  return {{nucId, name}, member(slot1), member(slot2), member(slot3)};
}

bool isOneOf(const std::string& column, std::initializer_list<const char*> columns) {
  return std::any_of(columns.begin(), columns.end(), [&](const char* c) { return column == c; });
}

}  // namespace

std::string ModelStatusColumn(int TypeID) {
  switch (TypeID) {
    case 1:
    case 31:
    case 9:
    case 10:
    case 39:
    case 40:
      return MARINE_STATUS;
    case 2:
    case 11:
    case 12:
    case 41:
    case 42:
      return "atmos_status";
    case 3:
    case 33:
      return "agrimo_status";
    case 4:
    case 34:
      return "aerol_status";
    case 5:
    case 35:
      return "terrad_status";
    case 6:
    case 13:
    case 14:
      return "river_status";
    default:
      return {};
  }
}

std::string ChainStatusColumn(int TypeID) {
  switch (TypeID) {
    case 1:
      return "pelago_status";
    case 31:
      return {};
    case 2:
      return "virev_status";
    default:
      return ModelStatusColumn(TypeID);
  }
}

bool IsShortLivedDaughter(double daughterDecayRate, double parentDecayRate, double Horizon) {
  const double daughter = halfLife(daughterDecayRate);
  return daughter * 7.0 < Horizon && daughter * 100.0 < halfLife(parentDecayRate);
}

bool EmitsBeta(int Z, std::optional<int> daughter1Z, std::optional<int> daughter2Z) {
  if (!daughter1Z && !daughter2Z) return true;
  for (const auto& daughter : {daughter1Z, daughter2Z})
    if (daughter && std::abs(*daughter - Z) == 1) return true;
  return false;
}

int GetNuclideIDInternal(VeltaQuery& query, const std::string& Name) {
  // A name longer than the column holds is no nuclide: it is not sent, so that no length limit of a
  // statement can fail on it.
  if (trimmed(Name).size() > NUCLIDE_NAME_LENGTH) return -1;
  query.setSql("select nuclide_id from nuclide where name = :name");
  query.setParam("name", trimmed(Name));
  query.open();
  const int id = CountRecords(query) == 1 ? query.asInteger(std::size_t{0}) : -1;
  query.close();
  return id;
}

NuclideIdLookup::NuclideIdLookup(VeltaQuery& query, const std::vector<const TStringArray*>& Names) {
  std::set<std::string> distinct;
  for (const auto* list : Names)
    for (const auto& name : *list) {
      const auto bare = trimmed(name);
      if (!bare.empty() && bare.size() <= NUCLIDE_NAME_LENGTH) distinct.insert(bare);
    }
  constexpr std::size_t BATCH = 500;  // names per statement, well inside the database's IN-list limit
  TStringArray batch;
  for (auto next = distinct.begin(); next != distinct.end();) {
    batch.clear();
    for (; next != distinct.end() && batch.size() < BATCH; ++next) batch.push_back(*next);
    query.clear();
    query.add("select nuclide_id, name from nuclide where name in " + ParameterListText(query, "nuc", batch));
    query.open();
    for (; !query.eof(); query.next()) {
      const auto [held, first] =
          ids_.emplace(trimmed(query.asString(std::size_t{1})), query.asInteger(std::size_t{0}));
      if (!first) held->second = -1;  // not exactly one nuclide
    }
    query.close();
  }
}

int NuclideIdLookup::operator()(const std::string& Name) const {
  const auto found = ids_.find(trimmed(Name));
  return found == ids_.end() ? -1 : found->second;
}

NuclideNameLookup::NuclideNameLookup(VeltaQuery& query, const std::vector<const TIntArray*>& Ids) {
  std::set<int> distinct;
  for (const auto* list : Ids) distinct.insert(list->begin(), list->end());
  for (auto& [id, name] : NamesOfIds(query, distinct, "nuclide", "nuclide_id", "name"))
    names_.emplace(id, trimmed(name));
}

std::string NuclideNameLookup::operator()(int Id) const {
  const auto found = names_.find(Id);
  return found == names_.end() ? std::string() : found->second;
}

void GetNuclideNameInternal(VeltaQuery& query, int NucID, std::string& Name) {
  query.setSql("select name from nuclide where nuclide_id = :nuc_id");
  query.setParam("nuc_id", NucID);
  query.open();
  Name = CountRecords(query) == 1 ? trimmed(query.asString(std::size_t{0})) : std::string();
  query.close();
}

bool NuclideExistsInternal(VeltaQuery& query, const std::string& Name) {
  query.clear();
  query.add("select name from nuclide");
  query.add("where name = :nuc");
  query.setParam("nuc", Name);
  query.open();
  const bool exists = !query.eof();
  query.close();
  return exists;
}

bool GetModelNuclidesInternal(VeltaQuery& query, int TypeID, TStringArray& Names) {
  const auto status = ModelStatusColumn(TypeID);
  query.clear();
  query.add("select name from nuclide");
  if (!status.empty()) query.add("where " + status + " = 2");
  query.add("order by name");
  query.open();
  Names.clear();
  for (; !query.eof(); query.next()) Names.push_back(trimmed(query.asString(std::size_t{0})));
  query.close();
  return true;
}

bool GetNuclideDaughtersInternal(VeltaQuery& query, int NucID, int& Daughter1, int& Daughter2) {
  query.clear();
  query.add("select nuclide_ID, Daughter_1, Daughter_2");
  query.add("from nuclide where nuclide_ID = :NucID");
  query.setParam("NucID", NucID);
  query.open();
  const bool one = CountRecords(query) == 1;
  if (one) {
    Daughter1 = query.asInteger("Daughter_1");
    Daughter2 = query.asInteger("Daughter_2");
  }
  query.close();
  return one;
}

void GetDaughterChainInternal(VeltaQuery& query, int NucID, TStringArray& List) {
  CycleGuard guard(NucID);
  int current = NucID;
  while (true) {
    query.setSql("select name, daughter_1 from nuclide where nuclide_id = :nuc_id");
    query.setParam("nuc_id", current);
    query.open();
    if (query.eof()) {
      query.close();
      return;
    }
    const auto name = trimmed(query.asString(std::size_t{0}));
    const bool hasDaughter = !query.isNull(std::size_t{1});
    const int daughter = query.asInteger(std::size_t{1});
    query.close();
    List.push_back(name);
    if (!hasDaughter) return;
    guard.pass(daughter, "nuclide " + std::to_string(daughter));
    current = daughter;
  }
}

int FirstLongLivedDaughterInternal(VeltaQuery& query, int NucID, double Horizon) {
  CycleGuard guard(NucID);
  int current = NucID;
  while (const auto step = daughterStep(query, current)) {
    guard.pass(step->daughterId, step->daughterName);
    if (!IsShortLivedDaughter(step->daughterRate, step->parentRate, Horizon)) return step->daughterId;
    current = step->daughterId;
  }
  return -1;
}

TStringArray ListDecayChainInternal(VeltaQuery& query, int NucID, bool MarkFirst, double Horizon,
                                    const TStringArray& List) {
  TStringArray result = List;
  result.push_back(nuclideName(query, NucID) + (MarkFirst ? " (S)" : ""));
  CycleGuard guard(NucID);
  int current = NucID;
  while (const auto step = daughterStep(query, current)) {
    guard.pass(step->daughterId, step->daughterName);
    const bool shortLived = IsShortLivedDaughter(step->daughterRate, step->parentRate, Horizon);
    result.push_back(step->daughterName + (shortLived ? " (S)" : ""));
    current = step->daughterId;
  }
  return result;
}

TStringArray GetLongLivedChainInternal(VeltaQuery& query, int NucID, int MaxMembers, double Horizon) {
  const auto chain = ListDecayChainInternal(query, NucID, false, Horizon, {});
  TStringArray result{chain.front()};
  for (std::size_t i = 1; i < chain.size() && static_cast<int>(result.size()) - 1 < MaxMembers; ++i) {
    const auto& entry = chain[i];
    const bool shortLived = entry.size() >= 3 && entry.compare(entry.size() - 3, 3, "(S)") == 0;
    if (!shortLived) result.push_back(entry);
  }
  return result;
}

void GetSecularDaughtersInternal(VeltaQuery& query, const TStringArray& Nuclides,
                                 std::map<std::string, TSecularDaughters>& Daughters) {
  const NuclideRows table = readNuclideRows(query);
  const auto& rows = table.byId;
  Daughters.clear();
  for (const auto& name : Nuclides) {
    auto& list = Daughters[name];
    const int head = table.id(name);
    if (head == -1) continue;
    CycleGuard guard(head);
    const NuclideRow& first = rows.at(head);
    const NuclideRow* current = &first;
    // The branching multiplies the fractions of the nuclides passed; the head's daughter_2 takes the rest.
    double ratio = first.branch;
    while (current->daughter1) {
      const auto next = rows.find(*current->daughter1);
      if (next == rows.end()) break;
      guard.pass(next->first, next->second.name);
      if (!IsShortLivedDaughter(next->second.rate, current->rate, LONG_HORIZON)) break;
      const bool viaSecond = current == &first && first.daughter2 && *first.daughter2 == next->first;
      list.push_back({next->second.name, viaSecond ? 1.0 - first.branch : ratio});
      current = &next->second;
      ratio *= current->branch;
    }
  }
}

void GetNuclideChainInternal(VeltaQuery& query, int TypeID, const TStringArray& Nuclides,
                             TNuclideChain& Chains) {
  const auto status = ChainStatusColumn(TypeID);
  const bool keepsTwoDaughters =
      isOneOf(status, {"virev_status", "atmos_status", "agrimo_status", "terrad_status", "aerol_status"});
  const bool hasSlowDaughter = isOneOf(status, {"agrimo_status", "atmos_status", "aerol_status"});
  Chains.clear();
  if (status != MARINE_STATUS) {  // walked in memory: one statement for every chain
    const NuclideRows rows = readNuclideRows(query);
    for (const auto& name : Nuclides) {
      const int id = rows.id(name);
      if (id != -1) Chains.push_back(fourEntryChain(rows, id, name, keepsTwoDaughters, hasSlowDaughter));
    }
    return;
  }
  for (const auto& name : Nuclides) {
    const int id = GetNuclideIDInternal(query, name);
    if (id == -1) continue;
    // The chain length kept with the nuclide in any stored run.
    query.setSql("select num_daughters from amt_nuclides where nuclide_id = :nuc_id");
    query.setParam("nuc_id", id);
    query.open();
    const int length = query.eof() ? 0 : query.asInteger(std::size_t{0});
    query.close();
    Chains.push_back(marineChain(query, id, name, length, status));
  }
}

bool GetRunNuclideChainsInternal(VeltaQuery& query, TNuclideChain& Chains, int AmtID) {
  query.setSql("select amt_type_id from amt where amt_id = :amt_id");
  query.setParam("amt_id", AmtID);
  query.open();
  const int typeId = query.eof() ? 0 : query.asInteger(std::size_t{0});
  query.close();
  const auto status = typeId == 31 ? std::string() : ModelStatusColumn(typeId);

  struct Discharged {
    std::string name;
    int id;
    int numDaughters;
  };
  std::vector<Discharged> discharged;
  query.clear();
  query.add("select n.name, n.atmos_status, n.nuclide_id, amt.num_daughters");
  query.add("from nuclide n, amt_nuclides amt");
  query.add("where amt.nuclide_id = n.nuclide_id and amt.is_discharged = 1 and amt.amt_id = :amt_id");
  query.add("order by n.nuclide_id");
  query.setParam("amt_id", AmtID);
  query.open();
  for (; !query.eof(); query.next()) {
    discharged.push_back(
        {trimmed(query.asString("name")), query.asInteger("nuclide_id"), query.asInteger("num_daughters")});
  }
  query.close();

  const bool keepsTwoDaughters =
      isOneOf(status, {"atmos_status", "agrimo_status", "terrad_status", "aerol_status"});
  const bool hasSlowDaughter = status == "agrimo_status";
  Chains.clear();
  const NuclideRows rows = status == MARINE_STATUS ? NuclideRows() : readNuclideRows(query);
  for (const auto& nuclide : discharged) {
    if (status == MARINE_STATUS) {
      Chains.push_back(marineChain(query, nuclide.id, nuclide.name, nuclide.numDaughters, status));
    } else {
      Chains.push_back(fourEntryChain(rows, nuclide.id, nuclide.name, keepsTwoDaughters, hasSlowDaughter));
    }
  }

  // Members the run does not hold are blanked.
  for (auto& chain : Chains) {
    for (auto& entry : chain) {
      if (entry.ID == -1) continue;
      query.clear();
      query.add("select count(nuclide_id)");
      query.add("from amt_nuclides");
      query.add("where amt_id = :amt_id");
      query.add("and nuclide_id = :nuc_id");
      query.setParam("amt_id", AmtID);
      query.setParam("nuc_id", entry.ID);
      query.open();
      const int held = query.eof() ? 0 : query.asInteger(std::size_t{0});
      query.close();
      if (held == 0) entry = TIDPairing{-1, std::string()};
    }
  }
  return true;
}

bool GetBranchRatioInternal(VeltaQuery& query, const std::string& Parent, const std::string& Daughter,
                            double& Ratio) {
  const int daughter = GetNuclideIDInternal(query, Daughter);
  query.clear();
  query.add("select nuclide_id, daughter_1, daughter_2, branch_ratio");
  query.add("from nuclide");
  query.add("where name = :parent");
  query.setParam("parent", trimmed(Parent));
  query.open();
  if (query.eof()) {
    query.close();
    Ratio = -1.0;
    return false;
  }
  const int parentId = query.asInteger("nuclide_id");
  const bool hasDaughter1 = !query.isNull("daughter_1");
  const int daughter1 = query.asInteger("daughter_1");
  const bool hasDaughter2 = !query.isNull("daughter_2");
  const int daughter2 = query.asInteger("daughter_2");
  Ratio = query.asDouble("branch_ratio");
  query.close();

  if (hasDaughter2 && daughter2 == daughter) {
    Ratio = 1.0 - Ratio;
    return true;
  }
  if (hasDaughter1 && daughter1 == daughter) return true;

  // Along daughter_1: each nuclide passed on the way contributes the fraction of its decays that
  // produce its daughter_1, the last one (whose daughter_1 is the daughter sought) included.
  CycleGuard guard(parentId);
  bool hasNext = hasDaughter1;
  int next = daughter1;
  for (int step = 0; step < MAX_BRANCH_RATIO_STEPS; ++step) {
    if (!hasNext) {
      Ratio = -1.0;
      return false;
    }
    guard.pass(next, "nuclide " + std::to_string(next));
    query.clear();
    query.add("select daughter_1, branch_ratio");
    query.add("from nuclide");
    query.add("where nuclide_id = :next");
    query.setParam("next", next);
    query.open();
    const bool found = !query.eof();
    hasNext = found && !query.isNull("daughter_1");
    const int following = found ? query.asInteger("daughter_1") : 0;
    const double branch = found ? query.asDouble("branch_ratio") : 0.0;
    query.close();
    if (!hasNext) {
      Ratio = -1.0;
      return false;
    }
    Ratio *= branch;
    if (following == daughter) return true;
    next = following;
  }
  showPlainMessage("Could not find the branch ratio for " + Daughter + " grown in from " + Parent + ".");
  Ratio = -1.0;
  return false;
}

namespace {

bool isBetaColumn(const std::string& column) {
  return column == "meb" || column == "skin_beta_cf" || column == "cloud_beta_cf";
}

// EmitsBeta of a nuclide in the table; an unknown name counts as a beta emitter.
bool emitsBeta(VeltaQuery& query, const std::string& Nuclide) {
  query.clear();
  query.add("select e.atomic_number, e1.atomic_number, e2.atomic_number from nuclide n");
  query.add("join element e on e.element_id = n.element_id");
  query.add("left join nuclide d1 on d1.nuclide_id = n.daughter_1");
  query.add("left join element e1 on e1.element_id = d1.element_id");
  query.add("left join nuclide d2 on d2.nuclide_id = n.daughter_2");
  query.add("left join element e2 on e2.element_id = d2.element_id");
  query.add("where n.name = :nuc");
  query.setParam("nuc", Nuclide);
  query.open();
  const auto z = [&](std::size_t c) {
    return query.isNull(c) ? std::nullopt : std::optional<int>(query.asInteger(c));
  };
  const bool beta = query.eof() || EmitsBeta(query.asInteger(std::size_t{0}), z(1), z(2));
  query.close();
  return beta;
}

}  // namespace

bool GetNuclideValuesInternal(VeltaQuery& query, const TStringArray& Nuclides, const std::string& Column,
                              TDoubleArray& Values) {
  const auto column = nuclideValueColumn(Column);
  Values.assign(Nuclides.size(), -1.0);
  try {
    for (std::size_t i = 0; i < Nuclides.size(); ++i) {
      query.setSql("select " + column + " from nuclide where name = :nuc");
      query.setParam("nuc", Nuclides[i]);
      query.open();
      const bool held = !query.eof() && !query.isNull(std::size_t{0});
      if (held) Values[i] = query.asDouble(std::size_t{0});
      query.close();
      if (held) continue;
      if (isBetaColumn(column) && !emitsBeta(query, Nuclides[i])) {
        Values[i] = 0.0;  // no beta particles: no beta dose, and nothing is missing
        continue;
      }
      ui::reportWarning(Column + " not found in the database for " + Nuclides[i] +
                            ", value to set to zero for that nuclide.",
                        Nuclides[i]);
    }
  } catch (const DbError&) {
    return false;
  }
  return true;
}

bool GetElementValuesInternal(VeltaQuery& query, const TStringArray& Nuclides, const std::string& Column,
                              TDoubleArray& Values) {
  const auto column = elementValueColumn(Column);
  Values.assign(Nuclides.size(), -1.0);
  try {
    for (std::size_t i = 0; i < Nuclides.size(); ++i) {
      query.clear();
      query.add("select " + column + " from element ");
      query.add("where element_id = (select element_id from nuclide where name = :nuc )");
      query.setParam("nuc", Nuclides[i]);
      query.open();
      const bool held = !query.eof() && !query.isNull(std::size_t{0});
      if (held) Values[i] = query.asDouble(std::size_t{0});
      query.close();
      if (!held) return false;
    }
  } catch (const DbError&) {
    return false;
  }
  return true;
}

bool GetNuclideElementInternal(VeltaQuery& query, const std::string& Nuclide, TIDPairing& Element) {
  query.clear();
  query.add("select e.element_id, e.code, e.name");
  query.add("from element e, nuclide n");
  query.add("where e.element_id = n.element_id");
  query.add("and n.name = :nuc");
  query.setParam("nuc", Nuclide);
  query.open();
  const bool one = CountRecords(query) == 1;
  if (one) {
    Element.ID = query.asInteger("element_id");
    Element.Name = trimmed(query.asString("name")) + " (" + trimmed(query.asString("code")) + ")";
  }
  query.close();
  return one;
}

void GetElementCodeInternal(VeltaQuery& query, int ElementID, std::string& Code) {
  query.setSql("SELECT code FROM element WHERE element_id = :el_id");
  query.setParam("el_id", ElementID);
  query.open();
  if (CountRecords(query) == 1) Code = trimmed(query.asString(std::size_t{0}));
  query.close();
}

bool IsTransuranicElementInternal(VeltaQuery& query, int ElementID) {
  query.clear();
  query.add("select atomic_number");
  query.add("from element");
  query.add("where element_id = :el_id");
  query.setParam("el_id", ElementID);
  query.open();
  const int atomicNumber = query.eof() ? 0 : query.asInteger(std::size_t{0});
  query.close();
  return atomicNumber > 92;
}

bool IsNobleGasInternal(VeltaQuery& query, const std::string& Element) {
  const auto open = Element.find('(');
  query.clear();
  query.add("select is_noble_gas from element");
  if (open == std::string::npos) {
    query.add("where code = :code");
    query.setParam("code", trimmed(Element));
  } else {
    // "Xenon (Xe)": the two characters after "(" and the name before the blank that precedes it.
    query.add("where code = :code and name = :name");
    query.setParam("code", trimmed(Element.substr(open + 1, 2)));
    query.setParam("name", trimmed(Element.substr(0, open)));
  }
  query.open();
  const bool nobleGas = CountRecords(query) == 1 && query.asInteger(std::size_t{0}) == 1;
  query.close();
  return nobleGas;
}

bool GetTranslocationTypeInternal(VeltaQuery& query, int ElementID, std::string& TranslocationType) {
  query.clear();
  query.add("select translocation_type");
  query.add("from element");
  query.add("where element_id = :el_id");
  query.setParam("el_id", ElementID);
  query.open();
  const bool one = CountRecords(query) == 1;
  if (one) TranslocationType = trimmed(query.asString(std::size_t{0}));
  query.close();
  return one;
}

bool GetElementValueInternal(VeltaQuery& query, int ElementID, const std::string& Column, double& Value) {
  const auto column = elementValueColumn(Column);
  query.clear();
  query.add("select " + column);
  query.add("from element");
  query.add("where element_id = :el_id");
  query.setParam("el_id", ElementID);
  query.open();
  if (CountRecords(query) != 1) {
    query.close();
    return false;
  }
  const bool isNull = query.isNull(std::size_t{0});
  Value = query.asDouble(std::size_t{0});
  query.close();
  return !isNull;
}

}  // namespace velta::db
