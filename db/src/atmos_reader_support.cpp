// Shared pieces of the dose-table readers.
#include "atmos_reader_support.h"

#include "positions_once.h"
#include "user_messages.h"
#include "velta_db/nuclide_queries.h"

namespace velta::db {

// nullopt when no amt row exists for the run, so callers can tell an unknown run from one of any
// type.
std::optional<int> RunTypeOf(VeltaQuery& query, int RunID) {
  query.clear();
  query.add("select amt_type_id from amt where amt_id = :Amt_ID");
  query.setParam("Amt_ID", RunID);
  query.open();
  if (query.eof()) return std::nullopt;
  return query.asInteger(std::size_t{0});
}

// Only the three lists that DoseRows puts into rows need names: discharged, virev daughters and
// agrimo daughters.
NuclideNameLookup NuclideNamesOf(VeltaQuery& query, const AtmosNuclideIds& n) {
  return NuclideNameLookup(query, {&n.Discharged, &n.VirevDaughters, &n.AgrimoDaughters});
}

// Returns false so a reader can report and fail in one statement.
bool ShowUnreadableWorkFile(const std::string& File) {
  ui::userMessages().showMessage(QString::fromStdString("The work file " + File + " cannot be read."));
  return false;
}

TEvalorDoses DoseRows(const AtmosNuclideIds& n, const std::vector<std::size_t>& Shown) {
  // The daughter entries of each parent in list order, taken with their parent's first row.
  PositionsOnce virev(n.VirevParents), agrimo(n.AgrimoParents);
  TEvalorDoses rows;
  for (const std::size_t i : Shown) {
    const int parent = n.Discharged[i];
    // A discharged row has parent -1, and the third field is the entry's position in its own list.
    // For example, with Discharged [A, B], VirevParents [A, A] and VirevDaughters [C, D], showing
    // both gives rows A, C, D, then B.
    rows.push_back({parent, -1, static_cast<int>(i), "discharged"});
    for (const std::size_t k : virev.take(parent))
      rows.push_back({n.VirevDaughters[k], parent, static_cast<int>(k), "virev"});
    for (const std::size_t k : agrimo.take(parent))
      rows.push_back({n.AgrimoDaughters[k], parent, static_cast<int>(k), "agrimo"});
  }
  return rows;
}

}  // namespace velta::db
