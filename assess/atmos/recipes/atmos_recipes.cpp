// The atmospheric dose recipes: requesters, fresh calculators per pass, Save and re-opening.
#include "atmos_recipes.h"

#include <QString>

#include "atmos_calculators.h"
#include "atmos_requesters.h"
#include "compsim_running_form.h"
#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "program_state.h"
#include "program_version.h"
#include "user_messages.h"
#include "velta_db/general_functions.h"
#include "xml_document.h"
#include "xml_input_values.h"

namespace velta::atmos {

// ---- Common ----------------------------------------------------------------------------------------

TAtmosDose::TAtmosDose(RecipeHost* AOwner, int TypeID) : TRecipe(AOwner, TypeID) {
  // The recipe's picture is atmos.bmp in the installation's images folder.
  RecipeImage = QString::fromStdString((imagesFolder() / "atmos.bmp").string());
}

void TAtmosDose::MarkNotAccepted(int Position) {
  // Position -1 (a requester the collective layout lacks) and indices past the requesters fall out
  // here. The dynamic_cast skips anything that is not a requester.
  if (Position < 0 || Position >= NumRequestors || Position >= static_cast<int>(RecipeComps.size())) return;
  if (auto* requester = dynamic_cast<TRequester*>(RecipeComps[Position]))
    requester->ButtonColour = REQUESTER_PENDING;
}

void TAtmosDose::ReddenDischargeButton() {
  // The discharge requester is found by type, not by position, so this works for both layouts:
  // position 2 in the individual recipe and position 1 in the collective one.
  for (int i = 0; i < NumRequestors && i < static_cast<int>(RecipeComps.size()); ++i)
    if (auto* requester = dynamic_cast<TReqAtmosStackDischarges*>(RecipeComps[i]))
      requester->ButtonColour = REQUESTER_PENDING;
}

void TAtmosDose::createRequesters() {
  // The order of each list must match INDI_POSITIONS or COLL_POSITIONS. In the collective list,
  // for example, Populations sits at position 2 and Occupancy at position 4, as in COLL_POSITIONS.
  if (IsIndividual()) {
    RecipeComps = {new TReqAtmosConcentration(this), new TReqStacks(this),         new TReqAtmosStackDischarges(this),
                   new TReqReceptors(this),          new TReqAtmosPathways(this),  new TReqAtmosIngestion(this),
                   new TReqAtmosOccupancy(this),     new TReqDelays(this),         new TReqAtmosMET(this)};
  } else {
    RecipeComps = {new TReqAtmosConcentration(this), new TReqAtmosStackDischarges(this),
                   new TReqAtmosPopulations(this),   new TReqDelays(this),
                   new TReqAtmosOccupancy(this),     new TReqAtmosMET(this)};
  }
  // Calculators start at this index, and the requesters are never rebuilt afterwards.
  NumRequestors = static_cast<int>(RecipeComps.size());
}

void TAtmosDose::createCalculators(const TAtmosStep* Steps, int Count) {
  RecipeCompCount = NumRequestors + Count;
  TRecipe::BlankCalculators();
  for (int k = 0; k < Count; ++k) {
    TCalculator* calculator = nullptr;
    // A step missing from this switch would leave a null calculator in its slot.
    switch (Steps[k]) {
      case TAtmosStep::DischargeInfo: calculator = new TCalcDischargeInfo(this); break;
      case TAtmosStep::ReceptorInfo: calculator = new TCalcReceptorInfo(this); break;
      case TAtmosStep::ReadGridFiles: calculator = new TCalcReadGridFiles(this); break;
      case TAtmosStep::VirevData: calculator = new TCalcVirevData(this); break;
      case TAtmosStep::AgrimoData: calculator = new TCalcAgrimoData(this); break;
      case TAtmosStep::RiskFactor: calculator = new TCalcRiskFactor(this); break;
      case TAtmosStep::TerradData: calculator = new TCalcTerradData(this); break;
      case TAtmosStep::AerolData: calculator = new TCalcAerolData(this); break;
      case TAtmosStep::CollOccLoc: calculator = new TCalcCollOccLoc(this); break;
      case TAtmosStep::IndiDose: calculator = new TCalcAtmosIndiDose(this); break;
      case TAtmosStep::CollDose: calculator = new TCalcAtmosCollDose(this); break;
    }
    RecipeComps[NumRequestors + k] = calculator;
  }
}

void TAtmosDose::LoadAssessment(int Assessment_ID) {
  ui::HourglassCursor cursor;
  // Requesters load in position order. The supporting models (position 0) restore the stacks,
  // times and met file that later requesters such as Met data build on.
  for (int i = 0; i < NumRequestors; ++i) static_cast<TAtmosRequester*>(RecipeComps[i])->LoadFromDB(Assessment_ID);
  // The calculators and Calc are replaced, so no results from an earlier pass survive the load.
  BlankCalculators();
}

void TAtmosDose::LoadFromXMLFile(const xml::XmlDocument& XMLdoc) {
  // The site is compared as it will be kept: trimmed.
  if (!db::SiteInDatabase(xmlinput::required(XMLdoc.documentElement(), "moduledata/sitename"))) {
    // Nothing is loaded and the calculators are left as they were.
    ui::userMessages().showMessage(QStringLiteral("Site name not in database."));
    return;
  }
  ui::HourglassCursor cursor;
  for (int i = 0; i < NumRequestors; ++i) static_cast<TAtmosRequester*>(RecipeComps[i])->LoadFromXML(XMLdoc);
  BlankCalculators();
}

void TAtmosDose::saveRun(const std::function<int(const std::string&, const std::string&, std::string&)>& Store) {
  UpdateStatus();
  ui::HourglassCursor cursor;
  const RecipeHost* host = Host();
  std::string problem;
  // Without a host the run is stored with an empty name and description.
  const int id = Store(host ? host->RunName().toStdString() : std::string(),
                       host ? host->RunDescription().toStdString() : std::string(), problem);
  // Only a positive id counts as success; Store gives -1 on failure.
  Done = id > 0;
  if (Done) {
    AmtID = id;
  } else {
    ui::userMessages().showError(QString::fromStdString(problem));
  }
}

// ---- Individual dose -------------------------------------------------------------------------------

TAtmosIndiDose::TAtmosIndiDose(RecipeHost* AOwner, int TypeID) : TAtmosDose(AOwner, TypeID), Assessment(TypeID) {
  // When a change of supporting runs removes discharges from the recipe's stacks, the discharge
  // requester is turned back to pending.
  recipeStacks().onDischargesRemoved = [this] { ReddenDischargeButton(); };
  createRequesters();
  // The plume run is chosen with the stacks, so a model type with a run already chosen is offered to the
  // pathways.
  for (int m = 0; m < recipeStacks().Modelcount(); ++m)
    if (recipeStacks().ModelIDList()[m] > 0) recipePathways().AddModel(recipeStacks().GetModelTypeName(m));
}

void TAtmosIndiDose::BlankCalculators() {
  // Calc is replaced before the calculators, so every step of the new pass works on an empty
  // calculation.
  Calc = std::make_unique<TAtmosIndiCalculation>();
  createCalculators(ATMOS_INDI_STEPS, static_cast<int>(std::size(ATMOS_INDI_STEPS)));
}

std::string TAtmosIndiDose::RunStep(TAtmosStep Step, std::string& Warning) {
  // This covers a step run before BlankCalculators has ever made a Calc.
  if (!Calc) Calc = std::make_unique<TAtmosIndiCalculation>();
  if (Step == ATMOS_INDI_STEPS[0]) *Calc = {};  // a pass starts from nothing gathered
  return RunAtmosIndiStep(Step, Assessment, *Calc, Warning);
}

void TAtmosIndiDose::Save() {
  saveRun([this](const std::string& name, const std::string& description, std::string& problem) {
    // The lambda dereferences Calc, which BlankCalculators or RunStep has already created by the
    // time a pass saves.
    return SaveAtmosIndiDose(Assessment, *Calc, name, description, CurrentProjectID, ProgramVersionText(), problem);
  });
}

// ---- Collective dose -------------------------------------------------------------------------------

TAtmosCollDose::TAtmosCollDose(RecipeHost* AOwner, int TypeID) : TAtmosDose(AOwner, TypeID), Assessment(TypeID) {
  // The same hook as the individual recipe. No pathways are seeded here, because the collective
  // recipe has none.
  recipeStacks().onDischargesRemoved = [this] { ReddenDischargeButton(); };
  createRequesters();
}

void TAtmosCollDose::BlankCalculators() {
  Calc = std::make_unique<TAtmosCollCalculation>();
  createCalculators(ATMOS_COLL_STEPS, static_cast<int>(std::size(ATMOS_COLL_STEPS)));
}

std::string TAtmosCollDose::RunStep(TAtmosStep Step, std::string& Warning) {
  if (!Calc) Calc = std::make_unique<TAtmosCollCalculation>();
  if (Step == ATMOS_COLL_STEPS[0]) *Calc = {};  // a pass starts from nothing gathered
  // Only the dose step runs the external program. Every other step gets a throwaway memo, so
  // nothing can stop it.
  if (Step != TAtmosStep::CollDose) {
    process::ProgressMemo unused;  // only the program's run can be stopped
    return RunAtmosCollStep(Step, Assessment, *Calc, unused, Warning);
  }
  // The progress window is shown while the program runs; its Stop ends the run.
  TfrmCompsimRunning progress;
  // The window lives on the stack for this call only, so it goes away when the dose step returns
  // or throws.
  progress.show();
  return RunAtmosCollStep(Step, Assessment, *Calc, progress.AMemo, Warning);
}

void TAtmosCollDose::Save() {
  saveRun([this](const std::string& name, const std::string& description, std::string& problem) {
    return SaveAtmosCollDose(Assessment, *Calc, name, description, CurrentProjectID, ProgramVersionText(), problem);
  });
}

}  // namespace velta::atmos
