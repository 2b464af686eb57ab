// Reading the work files of marine compartment runs: a work file removed however the reading ends, and
// the chains at the head of a result text.
#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "velta_types.h"

namespace velta::db {

// Removes the file when it goes out of scope.
struct RemovedOnExit {
  std::filesystem::path path;
  ~RemovedOnExit() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
};

// One line without its CR; a text that has ended raises DamagedResultText.
std::string resultTextLine(std::istream& in);
// The chain count, then per chain its member count and one name per line; a count that is no number or
// more than the lines left raises DamagedResultText.
TTwoDimStringArray readResultTextChains(std::istream& in);

}  // namespace velta::db
