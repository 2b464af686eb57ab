// Texts with which the engine reports a database file that another process holds: the embedded engine of
// another process ("lock" operation, "already opened ... engine instance"), a lock wait that timed out,
// and the phrase of other platforms.
#pragma once

#include <array>
#include <string>

namespace velta::db {

inline bool fileInUse(const std::string& engineText) {
  constexpr std::array<const char*, 4> FILE_IN_USE_TEXTS = {
      "because it is being used by another process",
      "I/O error during \"lock\" operation",
      "Database already opened with engine instance",
      "lock time-out",
  };
  for (const char* text : FILE_IN_USE_TEXTS)
    if (engineText.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace velta::db
