// The collective-dose calculation of one call: the five libraries in their fixed order.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "call_file.h"

namespace velta::dose::collective {

// A call the libraries cannot take (the status says why), refused before any calculation.
class RunRefused : public std::runtime_error {
 public:
  RunRefused(std::int32_t status, const std::string& text) : std::runtime_error(text), status_(status) {}
  std::int32_t status() const { return status_; }

 private:
  std::int32_t status_;
};

// The tables of the result file, flat, first index fastest, and the status kept over the five steps.
struct CollectResults {
  std::int32_t status = 0;        // the last non-zero status in call order, or 0
  std::string statusSource;       // the entry routine that set it
  std::vector<double> risks;      // (ntim, 2): total collective dose at each time x each risk factor
  std::vector<double> tdoses;     // (fullnum, npath + npathf, nband, ntim)
  std::vector<double> tdosesdpl;  // (NumDaugh, npath + npathf, nband, ntim)
  std::vector<double> tdosesdfm;  // (NumDaughF, npathf, nband, ntim)
  std::vector<double> tdosesdre;  // (NumDaughR, nband, ntim)
};

// Runs READP_ITEM, ORDERNUCS, EXINDS, FOODOSE and COLLTABS on the call (whose grid, frequency and food
// arrays they change in place). Every step runs whatever the status before it. Throws RunRefused for a
// nuclide with more than two plume or food-chain daughter entries, std::length_error or std::bad_alloc
// when the work arrays cannot be held.
CollectResults runCollective(CollectCall& call);

}  // namespace velta::dose::collective
