// Reading the work files of marine compartment runs: a work file removed however the reading ends, and
// the chains at the head of a result text.
#pragma once

#include <filesystem>
#include <string>

#include "result_text_tokens.h"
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

// The chain count, then per chain its member count and one name per line; a count that is no number or
// more than the lines left, or a chain without members, raises DamagedResultText.
TTwoDimStringArray readResultTextChains(Tokens& in);

}  // namespace velta::db
