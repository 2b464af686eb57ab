// Shared pieces of the dose-table readers.
#include "atmos_reader_support.h"

#include <map>

#include "user_messages.h"
#include "velta_db/nuclide_queries.h"

namespace velta::db {

std::optional<int> RunTypeOf(VeltaQuery& query, int RunID) {
  query.clear();
  query.add("select amt_type_id from amt where amt_id = :Amt_ID");
  query.setParam("Amt_ID", RunID);
  query.open();
  if (query.eof()) return std::nullopt;
  return query.asInteger(std::size_t{0});
}

NuclideNameLookup NuclideNamesOf(VeltaQuery& query, const AtmosNuclideIds& n) {
  return NuclideNameLookup(query, {&n.Discharged, &n.VirevDaughters, &n.AgrimoDaughters});
}

bool ShowUnreadableWorkFile(const std::string& File) {
  ui::userMessages().showMessage(QString::fromStdString("The work file " + File + " cannot be read."));
  return false;
}

TEvalorDoses DoseRows(const AtmosNuclideIds& n, const std::vector<std::size_t>& Shown) {
  // The daughter entries of each parent in list order, taken out as their parent's first row is made.
  std::multimap<int, std::size_t> virev, agrimo;
  for (std::size_t k = 0; k < n.VirevDaughters.size(); ++k) virev.emplace(n.VirevParents[k], k);
  for (std::size_t k = 0; k < n.AgrimoDaughters.size(); ++k) agrimo.emplace(n.AgrimoParents[k], k);
  TEvalorDoses rows;
  for (const std::size_t i : Shown) {
    const int parent = n.Discharged[i];
    rows.push_back({parent, -1, static_cast<int>(i), "discharged"});
    for (auto* daughters : {&virev, &agrimo}) {
      const auto [first, last] = daughters->equal_range(parent);
      const auto& ids = daughters == &virev ? n.VirevDaughters : n.AgrimoDaughters;
      for (auto k = first; k != last; ++k)
        rows.push_back(
            {ids[k->second], parent, static_cast<int>(k->second), daughters == &virev ? "virev" : "agrimo"});
      daughters->erase(first, last);
    }
  }
  return rows;
}

}  // namespace velta::db
