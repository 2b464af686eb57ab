// Text and flag conversions.
#include "velta_db/general_functions.h"

#include <QString>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "query_values.h"
#include "velta_db/facade_patterns.h"
#include "velta_db/site_names.h"

namespace velta::db {
namespace {

bool equalsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

const std::string& item(const TStringArray& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
  return list[static_cast<std::size_t>(index)];
}

template <typename Number>
Number readNumber(const std::string& source, const char* kind) {
  const auto text = trimmed(source);
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  Number value{};
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (begin == end || error != std::errc() || stop != end) {
    throw std::invalid_argument("'" + source + "' is not a valid " + kind + " value");
  }
  return value;
}

template <typename Number>
int compare(Number a, Number b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int AgeIndex(const std::string& ageName) {
  if (equalsIgnoringAsciiCase(ageName, "Infant")) return 2;
  if (equalsIgnoringAsciiCase(ageName, "Child")) return 1;
  if (equalsIgnoringAsciiCase(ageName, "Adult")) return 0;
  return -1;
}

bool IsTrueText(const std::string& text) {
  for (const char* truth : {"1", "True", "TRUE", "true", "Yes"}) {
    if (text == truth) return true;
  }
  return false;
}

std::string YesNoText(bool value) {
  return value ? "Yes" : "No";
}

bool SiteInDatabase(const std::string& siteName) {
  return readingFacade(false, [&](VeltaQuery& query) { return SiteNameIsUsedInternal(query, siteName); });
}

double PairValueByName(const TTwoDimNamedValues& table, const std::string& key, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return 0.0;
  for (const auto& pair : table[static_cast<std::size_t>(row)]) {
    if (pair.Key == key) return pair.Value;
  }
  return 0.0;
}

int CompareAsFloat(const TStringArray& list, int index1, int index2) {
  return compare(readNumber<double>(item(list, index1), "floating point"),
                 readNumber<double>(item(list, index2), "floating point"));
}

int CompareAsInteger(const TStringArray& list, int index1, int index2) {
  return compare(readNumber<long long>(item(list, index1), "integer"),
                 readNumber<long long>(item(list, index2), "integer"));
}

std::string TextBeforeMarker(const std::string& text, const std::string& marker, int count) {
  const auto at = text.find(marker);
  if (marker.empty() || at == std::string::npos) return text;
  const long long keep = static_cast<long long>(at) + 1 - count;  // position counted from 1
  if (keep <= 0) return {};
  return trimmed(text.substr(0, static_cast<std::size_t>(keep)));
}

int BooleanToInt(bool value) {
  return value ? 1 : 0;
}

}  // namespace velta::db
