// The exceptions raised when the database is opened. Each carries only its message text, which the
// main window shows as it stands.
#pragma once

#include <stdexcept>
#include <string>

namespace velta {

// The database file to open does not exist.
class EFileNotFound : public std::runtime_error {
 public:
  explicit EFileNotFound(const std::string& message) : std::runtime_error(message) {}
};

// The database file is in use by another process.
class EFileLocked : public std::runtime_error {
 public:
  explicit EFileLocked(const std::string& message) : std::runtime_error(message) {}
};

// The database's schema version or the program's version does not fit.
class EVersion : public std::runtime_error {
 public:
  explicit EVersion(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace velta
