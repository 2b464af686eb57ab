// Helpers of the user-data query routines: the next identifier of a table and the plain message box.
#pragma once

#include <string>

#include "velta_db/velta_query.h"

namespace velta::db {

// The value of the first column of select (a max(...)) plus 1; 1 when the table is empty.
int nextIdentifier(VeltaQuery& query, const std::string& select);

// Runs the select prepared on the query (text and parameters) and tells whether it gives a row: how
// an insert is confirmed by reading it back.
bool givesRow(VeltaQuery& query);

// A plain message box of the user-message layer.
void showMessage(const std::string& text);

}  // namespace velta::db
