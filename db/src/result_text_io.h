// Writing the result texts of the deposition-model families (resuspension and deposited gamma): the
// value and time formats both texts use and the run's discharged nuclides. The texts are stored with
// StoreTextAsRunOutput (blob_helpers.h) and read back through result_text_tokens.h.
#pragma once

#include <string>

#include "result_text_tokens.h"
#include "velta_db/velta_query.h"

namespace velta::db {

// "%12.4e": four significant digits, upper-case E, signed exponent of at least three digits,
// right-aligned in 12 characters ("  1.235E+003").
std::string resultValueField(double value);
// A time rounded to a whole number, halves away from zero ("3" for 2.5).
std::string roundedTimeText(double value);

// Inserts the amt_nuclides row of a discharged nuclide given by name (is_discharged 1). True when
// exactly one row was inserted, so an unknown name gives False.
bool InsertDischargedNuclide(VeltaQuery& query, int runId, const std::string& name);

}  // namespace velta::db
