// Small shared conversions: age-group names, truth texts, Yes/No, a site-name test against the
// database, values by name, comparators for sorting lists of numbers, and cutting a text at a marker.
#pragma once

#include <string>

#include "velta_types.h"

namespace velta::db {

// "Infant" 2, "Child" 1, "Adult" 0, any other text -1; case of the letters A to Z ignored.
int AgeIndex(const std::string& ageName);

// True exactly for "1", "True", "TRUE", "true" and "Yes".
bool IsTrueText(const std::string& text);

// "Yes" or "No".
std::string YesNoText(bool value);

// True when a site of that name is in the database, case ignored as the database ignores it
// (SiteNameIsUsedInternal); False when no database is open or there are no sites.
bool SiteInDatabase(const std::string& siteName);

// The value of the first pair of the row whose key equals key exactly; 0 when none does or the row is
// outside the table.
double PairValueByName(const TTwoDimNamedValues& table, const std::string& key, int row);

// -1, 0 or 1 comparing two items of the list read as real numbers (full stop as decimal separator) or
// as integers. An item that is not such a number raises std::invalid_argument.
int CompareAsFloat(const TStringArray& list, int index1, int index2);
int CompareAsInteger(const TStringArray& list, int index1, int index2);

// When marker occurs in text (case counts): the first (position of its first occurrence, from 1, minus
// count) characters, trimmed of blanks; otherwise the text unchanged.
std::string TextBeforeMarker(const std::string& text, const std::string& marker, int count);

// 1 for True, 0 for False: the flags of the site tables.
int BooleanToInt(bool value);

}  // namespace velta::db
