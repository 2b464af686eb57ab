// The names of the sites of the database.
#pragma once

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// "select name from sites order by name asc"; False when there is none.
bool GetSiteNamesInternal(VeltaQuery& query, TStringArray& names);

// Facade; not connected: False.
bool GetSiteNames(TStringArray& names);

// True when a stored site has this name, compared trimmed and by the database's own upper-casing (which
// keeps the sharp s: "Maß" and "MASS" are two names, "été" and "ÉTÉ" one), so that the check before a
// site is used or stored and the database agree.
bool SiteNameIsUsedInternal(VeltaQuery& query, const std::string& name);

}  // namespace velta::db
