// The fields of one line of an exported table, as a spreadsheet reads them: split at each comma outside
// double quotes; a quoted field keeps its quotes, so tests see the line's own text.
#pragma once

#include <string>
#include <vector>

namespace velta::viewers::testing {

inline std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') quoted = !quoted;
    if (ch == ',' && !quoted)
      fields.emplace_back();
    else
      fields.back() += ch;
  }
  return fields;
}

}  // namespace velta::viewers::testing
