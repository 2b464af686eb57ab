// An atmospheric collective dose assessment without its windows: the inputs a recipe holds, the steps
// from the stored supporting runs through the collective-dose program to the dose tables, and the Save
// as one transaction.
#pragma once

#include <array>
#include <string>

#include "assessment_inputs.h"
#include "atmos_records.h"
#include "atmos_steps.h"
#include "hidden_process.h"
#include "indi_dose_inputs.h"
#include "receptors.h"
#include "stacks.h"
#include "velta_db/atmos_dose_records.h"

namespace velta::atmos {

// Type 12, or 42 with yearly discharges; the food codes of the delays are the foods of the assessment.
struct TAtmosCollAssessment : TAtmosDoseInputs {
  explicit TAtmosCollAssessment(int EndPoint = 12) : TAtmosDoseInputs(EndPoint) {}
  TReceptors recipeColReceptor;  // receptor 0's adult habits: occupancy and location factors
  TPopulationGrid Populations{TPopulationGridType::UK, -1};
};

struct TAtmosCollCalculation {
  TDischargeInfo discharges;
  db::CollectiveGrids grids;
  TMetData met;
  TThreeDimDynArray AirConc_C, DepRate_C, ClGammaRate_C;           // [i][c][n] per unit discharge
  TThreeDimDynArray AirConcDau_C, DepRateDau_C, ClGammaRateDau_C;  // [i][c][plume daughter]
  TDoubleArray plumeDistances;                                     // [m]
  TSupportingResults supporting;  // food concentrations [f][t][n] with the blanked values made 0
  TStringArray Foods;             // food codes of the food pathways: none without a food-chain run
  TDoubleArray Delay_Times;       // [days] per food
  std::array<double, 2> RiskFactors{};  // [1/Sv], "Other" then "All"
  THabitRecord occupancy;               // of the adult at the collective receptor
  double Inhalation = 0;                // the adult's breathing rate [m3/y]
  // The program's results [man Sv]: [n][p][b][t], [plume daughter][p][b][t], [food-chain daughter][f][b][t],
  // [resuspension daughter][b][t]; p the six non-food positions, then the foods.
  TTwoDimDoubleArray calcRisks;  // [t][k], not stored
  TFourDimDynArray calcTDoses, calcTDosesDpl, calcTDosesDfm;
  TThreeDimDynArray calcTDosesDre;
  int status = -1;
};

// The steps in the order the collective recipe's calculators run them.
inline constexpr TAtmosStep ATMOS_COLL_STEPS[] = {
    TAtmosStep::DischargeInfo, TAtmosStep::ReadGridFiles, TAtmosStep::VirevData, TAtmosStep::AgrimoData,
    TAtmosStep::RiskFactor,    TAtmosStep::TerradData,    TAtmosStep::AerolData, TAtmosStep::CollOccLoc,
    TAtmosStep::CollDose};

// Runs one step on what the earlier steps left in Calc; the collective-dose program (the last step) runs
// through Memo. Gives the problem that stops the calculation, or empty; Warning receives the message of
// status 6 (results complete). A step that is not one of the collective steps gives a problem.
std::string RunAtmosCollStep(TAtmosStep Step, TAtmosCollAssessment& Assessment, TAtmosCollCalculation& Calc,
                             process::RunMemo& Memo, std::string& Warning);

// Runs the steps in order, the collective-dose program through Memo (its stop request and console
// output); a variable assessment runs it with unit discharges at its elapsed times and combines the
// yearly discharges of its first stack. The debug listing of the dose tables is written when that switch
// is on. Gives the problem that stopped the calculation, or empty; Warning receives the message of
// status 6 (results complete).
std::string CalculateAtmosCollDose(TAtmosCollAssessment& Assessment, TAtmosCollCalculation& Calc,
                                   process::RunMemo& Memo, std::string& Warning);

// The message of a status of the collective-dose program: empty for 0.
std::string CollDoseStatusMessage(int status);

// The stored form of a finished assessment: the dose tables as the program gave them (pathway columns in
// its order, then the foods), the grid's ring distances as bands and the collective receptor's habits.
db::AtmosCollDoseRecord CollDoseRecord(const TAtmosCollAssessment& Assessment, const TAtmosCollCalculation& Calc);

// Stores the run, its supporting-run links, output times, met file, food delays, population grid, release
// height (of the first stack), discharges and doses in one transaction: all of it or nothing. Gives the
// new run's id, or -1 with Problem naming the step that failed. Type 42 goes through the variable store,
// which also takes the record's yearly discharges.
int SaveAtmosCollDose(const TAtmosCollAssessment& Assessment, const TAtmosCollCalculation& Calc,
                      const std::string& RunName, const std::string& Description, int ProjectID,
                      const std::string& VersionText, std::string& Problem);

// Divides inhalation of the plume (position 2) of every entry whose name contains "Rn" by Rate; a
// rate of 0 leaves the table unchanged and gives False.
bool CorrectRadonCollDoses(TFourDimDynArray& Table, const TStringArray& Names, double Rate);

}  // namespace velta::atmos
