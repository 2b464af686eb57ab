// A text as an SQL string literal, for the few statements that take no parameters (those that name
// files, or set a comment or an exception's text): every quote doubled, so the text stays one literal.
#pragma once

#include <string>

namespace velta::db {

inline std::string sqlLiteral(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + "'";
}

}  // namespace velta::db
