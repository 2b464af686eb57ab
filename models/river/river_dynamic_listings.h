// The dynamic river run's debug listings: "dynamic_results.txt" (the concentrations per medium, nuclide,
// section and output time) and "dynamic_params.txt" (river characteristics, nuclide and element values,
// transfer rates), written into the given folder, which is created when missing.
#pragma once

#include <filesystem>

#include "river_dynamic_solver.h"

namespace velta::models {

// Treatment: 0 none, 1 coagulation - sedimentation - filtration, 2 slow sand filtration.
void WriteRiverDynamicListings(const std::filesystem::path& Folder, const RiverDynamicInputs& Inputs,
                               int Treatment, const RiverDynamicConcs& Concs);

}  // namespace velta::models
