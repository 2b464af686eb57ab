// A key and a value: values held by name, row by row, between the database layer and its callers.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace velta {

template <typename K, typename V>
struct TPair {
  K Key{};
  V Value{};
  bool operator==(const TPair&) const = default;
};

using TNamedValue = TPair<std::string, double>;
using TTwoDimNamedValues = std::vector<std::vector<TNamedValue>>;  // row by row
using TValueByName = std::map<std::string, double>;                // e.g. dose coefficient by nuclide name

}  // namespace velta
