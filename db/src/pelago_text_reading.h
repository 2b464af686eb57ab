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

// One line without its CR; throws std::runtime_error naming the file when it has ended.
std::string resultTextLine(std::istream& in, const std::string& file);
// The chain count, then per chain its member count and one name per line.
TTwoDimStringArray readResultTextChains(std::istream& in, const std::string& file);

}  // namespace velta::db
