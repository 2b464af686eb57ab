// The solver step of a marine compartment run and the concentrations it leads to, without windows: the
// solver call of one decay chain (a unit discharge of 1 Bq/y into the local compartment, times in days),
// its run through COMPSIMEXE, the run-time estimate, and the concentrations per medium.
#pragma once

#include <functional>
#include <string>

#include "compsim_call_file.h"
#include "hidden_process.h"
#include "pelago_system.h"
#include "velta_db/pelago_queries.h"

namespace velta::marine {

inline constexpr int PELAGO_MAX_STATES = 3100;  // chain members x compartments the solver holds

// The call of discharged nuclide NucIndex. Decay holds the decay constants [1/d] of its used members,
// OutputTimes the output times [y].
TCompsimCall BuildPelagoCall(const TPelagoNuclides& Nucs, int NucIndex, const TTwoDimIntArray& NucIndexes,
                             const PelagoCompartmentList& Compartments, const PelagoTransfers& Transfers,
                             const TDoubleArray& Decay, const TDoubleArray& OutputTimes, int EvxTypeFlag,
                             int YearsDisch);

// Refuses chains whose members times the compartments exceed what the solver holds.
PelagoProblems CheckPelagoCapacity(const TPelagoNuclides& Nucs, std::size_t Compartments);

// The set-up window's estimate for N chain members and T report times; empty when the label keeps its
// text.
std::string EstimateRunTimeText(int N, int T);

// One chain through the solver: inventories [member][output compartment][report time] [Bq per Bq/y].
// False with the text to show when the run failed, was stopped or its result does not fit the call.
bool SolvePelagoChain(const TCompsimCall& Call, process::RunMemo& Memo, TThreeDimDynArray& Inventories,
                      std::string& Problem);

// Takes the text of the step that begins ("Calculating activity concentrations in fish.").
using StatusLine = std::function<void(const std::string&)>;

// Concentrations per unit discharge rate in the wanted media, [nuclide][member][output water
// compartment][time], from the inventories [nuclide][member][output compartment][time]. KDs and CFs get
// the element values in force. Seabed sediment of a compartment without sediment is -1 throughout.
// Each medium is computed in its own step, announced to Status: unfiltered and filtered seawater (also
// when only the media built on them are wanted), bed and suspended sediment, fish, crustaceans,
// molluscs, seaweed.
PelagoProblems ProcessConcentrations(const TPelagoModelData& Data, const TPelagoNuclides& Nucs,
                                     const PelagoCompartmentList& Compartments,
                                     const TFourDimDynArray& Inventories, const db::PelagoMediaFlags& Wanted,
                                     std::size_t Times, db::PelagoConcentrations& Result, TKDArray& KDs,
                                     TCFArray& CFs, const StatusLine& Status = {});

}  // namespace velta::marine
