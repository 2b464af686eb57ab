// One call of the plume model over all release heights, distances and categories.
#pragma once

#include "virev_arguments.h"

namespace velta::virev {

// Runs the model on a block that checkVirevArguments accepted with NHITE ≥ 1. Returns the status
// (VIREV_SUCCESS, or 8 … 13 from the set-up and the model). Each release height and category is a unit
// of its own, run on one of up to 8 threads and writing only its own outputs, so that the results do
// not depend on the threads; after a failure in a unit the other units still run and write theirs, and
// the status is the first failure in the order heights, then categories.
int runPlumeModel(const VirevArguments& arguments);

}  // namespace velta::virev
