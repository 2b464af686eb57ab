// The names of the rows of a keyed reference table (nuclides, compartments) that a stored text lists by
// id, read with one statement: a reader that names every entry of a text then costs one statement however
// many entries the text holds.
#pragma once

#include <map>
#include <set>
#include <string>

#include "velta_db/velta_query.h"

namespace velta::db {

// The name of each given id that has a row; table and columns are the caller's fixed names, never text.
// A few ids are read by an IN list of their own, many (a text may list a hundred thousand, most of no
// row) by reading the whole table once.
std::map<int, std::string> NamesOfIds(VeltaQuery& query, const std::set<int>& ids, const char* table,
                                      const char* idColumn, const char* nameColumn);

}  // namespace velta::db
