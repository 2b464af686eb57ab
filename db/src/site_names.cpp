// Site names of the database.
#include "velta_db/site_names.h"

#include "velta_db/facade_patterns.h"

namespace velta::db {

// Clears names first, then fills it with every site name in ascending order; false only when the
// sites table has no rows.
bool GetSiteNamesInternal(VeltaQuery& query, TStringArray& names) {
  names.clear();
  query.setSql("select name from sites order by name asc");
  query.open();
  for (; !query.eof(); query.next()) names.push_back(query.asString("name"));
  query.close();
  return !names.empty();
}

// Compares ignoring case and surrounding blanks, so " Alpha" and "ALPHA" count as one name; true
// when at least one stored row matches.
bool SiteNameIsUsedInternal(VeltaQuery& query, const std::string& name) {
  query.clear();
  query.add("select count(*) from sites where upper(trim(name)) = upper(trim(:name))");
  query.setParam("name", name);
  query.open();
  const bool used = query.asInteger(std::size_t{0}) > 0;
  query.close();
  return used;
}

// Hands readingFacade the work of filling names; the result is GetSiteNamesInternal's.
bool GetSiteNames(TStringArray& names) {
  return readingFacade(false, [&](VeltaQuery& query) { return GetSiteNamesInternal(query, names); });
}

}  // namespace velta::db
