// The names of the rows of a keyed reference table, read with one statement.
#include "id_names.h"

#include "velta_db/blob_helpers.h"

namespace velta::db {

std::map<int, std::string> NamesOfIds(VeltaQuery& query, const std::set<int>& ids, const char* table,
                                      const char* idColumn, const char* nameColumn) {
  constexpr std::size_t FEW = 500;  // ids of one IN list, well inside the database's limit
  std::map<int, std::string> names;
  if (ids.empty()) return names;
  query.clear();
  query.add(std::string("select ") + idColumn + ", " + nameColumn + " from " + table);
  if (ids.size() <= FEW)
    query.add(std::string(" where ") + idColumn + " in " + IntListText({ids.begin(), ids.end()}));
  for (query.open(); !query.eof(); query.next()) {
    const int id = query.asInteger(std::size_t{0});
    if (ids.count(id)) names.emplace(id, query.asString(std::size_t{1}));
  }
  query.close();
  return names;
}

}  // namespace velta::db
