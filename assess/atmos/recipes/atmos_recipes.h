// The atmospheric dose recipes: individual dose (type 11) and collective dose (type 12). Each holds the
// assessment's inputs (what its requesters fill), creates its requesters once and fresh calculators for
// every pass, stores a finished assessment in one transaction and re-opens a stored one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "atmos_steps.h"
#include "coll_assessment.h"
#include "indi_assessment.h"
#include "recipe.h"

namespace velta::atmos {

inline constexpr int ATMOS_INDI_TYPE = 11;
inline constexpr int ATMOS_COLL_TYPE = 12;
inline constexpr int ATMOS_VAR_INDI_TYPE = 41;
inline constexpr int ATMOS_VAR_COLL_TYPE = 42;

// Where each requester sits in an atmospheric recipe; requesters mark each other by these positions.
struct TAtmosPositions {
  int Concentration, Stacks, StackDischarges, Receptors, Pathways, Ingestion, Occupancy, Delays, MET, Populations;
};
inline constexpr TAtmosPositions INDI_POSITIONS{0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
inline constexpr TAtmosPositions COLL_POSITIONS{0, -1, 1, -1, -1, -1, 4, 3, 5, 2};

class TAtmosDose : public TRecipe {
 public:
  TAtmosDose(RecipeHost* AOwner, int TypeID);

  bool IsIndividual() const { return AmtTypeID == ATMOS_INDI_TYPE || AmtTypeID == ATMOS_VAR_INDI_TYPE; }
  bool IsVariable() const { return AmtTypeID == ATMOS_VAR_INDI_TYPE || AmtTypeID == ATMOS_VAR_COLL_TYPE; }
  const TAtmosPositions& Positions() const { return IsIndividual() ? INDI_POSITIONS : COLL_POSITIONS; }

  // The inputs every atmospheric assessment holds.
  virtual TAtmosDoseInputs& Inputs() = 0;
  TStacks& recipeStacks() { return Inputs().recipeStacks; }
  TIntArray& recipeTimes() { return Inputs().recipeTimes; }  // [years]
  TStringArray& trdCodes() { return Inputs().trdCodes; }
  TDoubleArray& trdDelays() { return Inputs().trdDelays; }  // [days]

  // Runs one calculation step on the inputs; gives the problem that stops the pass, or empty.
  virtual std::string RunStep(TAtmosStep Step, std::string& Warning) = 0;

  // The requester at Position asks for attention again (its button turns maroon); no position: nothing.
  void MarkNotAccepted(int Position);
  // The discharge requesters are marked: a change of supporting runs removed discharges.
  void ReddenDischargeButton();

  // Every requester in position order restores its part of the stored assessment, then the calculators
  // are made new. A run of another type, or a database problem, throws with its message.
  void LoadAssessment(int Assessment_ID) override;
  // The same from a validated input file, once its site is found in the database ("Site name not in
  // database." loads nothing).
  void LoadFromXMLFile(const xml::XmlDocument& XMLdoc) override;

 protected:
  // Creates the requesters of the table in position order (individual or collective).
  void createRequesters();
  // Components from NumRequestors on: one calculator per step, then the dose step.
  void createCalculators(const TAtmosStep* Steps, int Count);
  // Stores the finished run through Store (name, description, problem out -> new run id or -1): on
  // success Done and AmtID; a failure is shown in an error dialog and clears Done, so the pass ends with
  // "Error saving results".
  void saveRun(const std::function<int(const std::string&, const std::string&, std::string&)>& Store);
};

class TAtmosIndiDose : public TAtmosDose {
 public:
  TAtmosIndiDose(RecipeHost* AOwner, int TypeID);

  TAtmosIndiAssessment Assessment;              // stacks, receptors, pathways, times, delays
  std::unique_ptr<TAtmosIndiCalculation> Calc;  // what the current pass gathered and computed

  TAtmosDoseInputs& Inputs() override { return Assessment; }
  TReceptors& recipeReceptors() { return Assessment.recipeReceptors; }
  TAtmosPathways& recipePathways() { return Assessment.recipePathways; }

  std::string RunStep(TAtmosStep Step, std::string& Warning) override;
  void Save() override;
  void BlankCalculators() override;
};

class TAtmosCollDose : public TAtmosDose {
 public:
  TAtmosCollDose(RecipeHost* AOwner, int TypeID);

  TAtmosCollAssessment Assessment;  // stacks, collective receptor, population grid, times, delays
  std::string Release_Height;       // of the first stack [m], as chosen with the plume run
  std::unique_ptr<TAtmosCollCalculation> Calc;

  TAtmosDoseInputs& Inputs() override { return Assessment; }
  TReceptors& recipeColReceptor() { return Assessment.recipeColReceptor; }
  TPopulationGrid& Populations() { return Assessment.Populations; }

  std::string RunStep(TAtmosStep Step, std::string& Warning) override;
  void Save() override;
  void BlankCalculators() override;
};

}  // namespace velta::atmos
