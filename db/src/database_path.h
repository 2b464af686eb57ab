// What a database name names: a file of this machine, opened by the embedded engine, or a database on a
// server ("host:/path", "host/port:/path").
#pragma once

#include <string>

namespace velta::db {

inline bool namesServerDatabase(const std::string& path) {
  const auto colon = path.find(':');
  return colon != std::string::npos && colon > 1 && path[0] != '/' && path[0] != '.';
}

}  // namespace velta::db
