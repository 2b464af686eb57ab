// The listings a marine compartment run writes into its debug folder when asked to: the solver's
// inventories per nuclide, member and output compartment, and the values the concentration step used.
#pragma once

#include <filesystem>

#include "pelago_system.h"

namespace velta::marine {

// "compsim_results_concs.csv": per nuclide and chain member, the output times [y] and each output
// compartment's inventories [Bq per Bq/y].
void WriteCompsimResultsListing(const std::filesystem::path& File, const TPelagoNuclides& Nucs,
                                const PelagoCompartmentList& Compartments, const TDoubleArray& OutputTimes,
                                const TFourDimDynArray& Inventories);

// "processing params.csv": per output water compartment its volume, depth, SSL and sediment values, the Kd
// of every used chain member there, and the database's concentration factors of each element.
void WriteProcessingParamsListing(const std::filesystem::path& File, const TPelagoModelData& Data,
                                  const TPelagoNuclides& Nucs, const PelagoCompartmentList& Compartments,
                                  const TKDArray& KDs);

}  // namespace velta::marine
