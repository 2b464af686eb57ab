// The two calculators of a food-chain run: the rate constants, then the solver runs with the food
// concentrations. Each shows its problems and stops the calculation when its step fails, so nothing is
// saved.
#pragma once

#include "agrimo_data.h"
#include "agrimo_model_runs.h"
#include "recipe.h"

namespace velta::models {

// What the calculators read of their run; the food-chain recipe provides it.
class AgrimoRunInputs {
 public:
  virtual ~AgrimoRunInputs() = default;
  virtual TAgrimoData& agrimoData() = 0;
  virtual AgrimoRunSettings agrimoSettings() const = 0;
};

class TCalcRateConstants : public TCalculator {
 public:
  TCalcRateConstants(TRecipe* AOwner, AgrimoRunInputs& Run) : TCalculator(AOwner), run_(Run) {}
  // Builds the compartment systems and, while debug listings are on, writes "rateconst.txt".
  void Activate() override;

 private:
  AgrimoRunInputs& run_;
};

class TCalcModelRuns : public TCalculator {
 public:
  TCalcModelRuns(TRecipe* AOwner, AgrimoRunInputs& Run) : TCalculator(AOwner), run_(Run) {}
  // Runs the solver for every food model, nuclide and member behind the progress window.
  void Activate() override;
  AgrimoFoodResults Results;  // read by the run's Save
  // The solver of each run; tests and benchmarks put their own in its place.
  AgrimoSolverRunner Runner = runAgrimoSolver;

 private:
  AgrimoRunInputs& run_;
};

}  // namespace velta::models
