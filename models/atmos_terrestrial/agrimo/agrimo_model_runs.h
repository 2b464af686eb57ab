// The food-chain solver step without windows: COMPSIMGX is run once per food model (a used crop, or the
// pasture with one used animal), discharged nuclide and chain member in the run folder "agrimo", and each
// run's inventories and time integrals become food concentrations per unit deposition rate.
//
// Any failure (a missing decay rate, report times without the harvest day, a solver that does not start,
// is stopped, fails or leaves no complete result) ends the step with its problems: the results are then
// incomplete and must not be saved.
#pragma once

#include <functional>
#include <string>

#include "agrimo_data.h"
#include "agrimo_rate_constants.h"
#include "calculation_problems.h"
#include "compsim_call_file.h"
#include "hidden_process.h"
#include "solver_run.h"

namespace velta::models {

struct AgrimoRunSettings {
  int RunType = AGRIMO_RUN_TYPE;
  int EvxTypeFlag = 0;       // 1 individual, 0 collective assessment
  int YearsDischarge = 1;    // the variable run's years of discharge; 1 for a fixed run
  TDoubleArray OutputYears;  // the output times [y]
  bool isVariable() const { return RunType == VAR_AGRIMO_RUN_TYPE; }
};

// What the step gives the run's Save.
struct AgrimoFoodResults {
  TFourDimDynArray CompsimResults;  // [food row][nuclide][member slot 0..3][time], per unit deposition
  TStringArray Food;                // name of each food row
  TTwoDimDoubleArray ResultExtraDischargeTimes;  // per food row its times [d]
  TDoubleArray DischargeTimes;                   // report times of the last solver call from 364.99 d on
  TStringArray Warnings;                         // distinct console lines of successful solver runs
  int SolverRuns = 0;                            // solver processes started
};

// Runs COMPSIMGX once through the given memo; the step's default is the installation's program.
using AgrimoSolverRunner = std::function<SolverRun(process::ProgressMemo& memo)>;
SolverRun runAgrimoSolver(process::ProgressMemo& memo);

// Food rows: 4 per used cow, 3 per used sheep, 2 per used plant other than the pasture.
int CountFoods(const TAgrimoData& Data);
// The source change times of plant k [d].
TDoubleArray SourceChangeTimes(const TAgrimoData& Data, std::size_t k, int EvxTypeFlag, bool IsVariable);
// The solver call of one food model and chain member, as the step writes it. Members name the database
// nuclides; animal is the animal index for the pasture, -1 otherwise.
struct AgrimoMemberCall {
  TCompsimCall call;
  TDoubleArray Rate14To17, Rate21To17;  // cow milk rates per member [1/d]
};
Problems BuildAgrimoCall(const TAgrimoData& Data, std::size_t k, int animal, const TIntArray& ElementIDs,
                         const TDoubleArray& Decay, const TDoubleArray& Times,
                         const AgrimoRunSettings& Settings, std::int16_t NoOutVal, AgrimoMemberCall& Out);

// The whole step, rate constants already built in Data.
Problems RunAgrimoModels(TAgrimoData& Data, const AgrimoRunSettings& Settings, process::ProgressMemo& memo,
                         AgrimoFoodResults& Results, const StatusSink& status = {},
                         const AgrimoSolverRunner& runner = runAgrimoSolver);

}  // namespace velta::models
