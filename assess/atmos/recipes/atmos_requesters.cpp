// The requesters of the atmospheric dose recipes.
#include "atmos_requesters.h"

#include <QString>
#include <stdexcept>

#include "atmos_recipes.h"
#include "act_conc_form.h"
#include "choice_forms.h"
#include "ingestion_form.h"
#include "occupancy_form.h"
#include "pathways_form.h"
#include "stack_discharges_form.h"
#include "polar_locations_form.h"
#include "restore_assessment.h"
#include "user_messages.h"
#include "velta_db/virev_interface.h"
#include "xml_assessment.h"

namespace velta::atmos {
namespace {

// Shows Text in an information dialog; a refusing check calls it before returning false.
void inform(const char* text) {
  ui::userMessages().showInformation(QString::fromUtf8(text));
}

// The text matches TPolarLocations::LimitLocations, which refuses a product of 701 or more.
constexpr const char* LOCATION_LIMIT = "Number of locations (stacks x receptors) is above limit (700)";

// This is valid only for the individual recipe. The receptor, pathway and ingestion requesters
// that call it are created only in that recipe.
TAtmosIndiDose& individual(const TAtmosRequester& requester) {
  return static_cast<TAtmosIndiDose&>(requester.Dose());
}

// The number of receptors the stacks meet: the individual recipe's receptors (one for a collective one).
int receptorCount(TAtmosDose& dose) {
  // A collective recipe counts as one receptor, so its stacks alone are held to the limit.
  return dose.IsIndividual() ? static_cast<TAtmosIndiDose&>(dose).recipeReceptors().Count() : 1;
}

}  // namespace

// Rebuilds the yearly discharge tabs to follow a new stack list by name. Each new stack takes the
// tabs of the first unclaimed old stack with the same name, and a stack with no match starts
// empty. Every list is then padded to YearsDisch with fresh tabs. Example: old [A, B] and new [B,
// C] give B's tabs to position 0, fresh tabs to C, and A's tabs are dropped.
void FollowStacksByName(TAtmosDoseInputs& Inputs, const TStacks& NewStacks) {
  const TStacks& old = Inputs.recipeStacks;
  // The nuclides come from the recipe's current stacks and seed every new tab.
  const TStringArray nuclides = Inputs.recipeStacks.GetAllowableNuclides();
  TYearsStacksDisch tabs(NewStacks.Count());
  std::vector<bool> taken(Inputs.VariableStackDis.size(), false);
  for (int s = 0; s < NewStacks.Count(); ++s) {
    // Old stacks beyond the existing tabs have nothing to hand over and are skipped.
    for (int o = 0; o < old.Count() && o < static_cast<int>(taken.size()); ++o)
      if (!taken[o] && old.GetName(o) == NewStacks.GetName(s)) {
        tabs[s] = std::move(Inputs.VariableStackDis[o]);
        taken[o] = true;
        break;
      }
    // Lists already longer than YearsDisch are not shortened.
    while (static_cast<int>(tabs[s].size()) < Inputs.YearsDisch)
      tabs[s].push_back(std::make_unique<TTabDataStorage>(nuclides));
  }
  // Tabs left unclaimed are released here along with the old container.
  Inputs.VariableStackDis = std::move(tabs);
}

TAtmosDose& TAtmosRequester::Dose() const {
  return *static_cast<TAtmosDose*>(Recipe());
}

// ---- Supporting models -----------------------------------------------------------------------------

bool AcceptSupportingModels(TAtmosDose& Dose, TSupportingModelsChoice& Choice) {
  TStacks& F = *Choice.Stacks;
  if (Choice.Site.empty()) {
    inform("A valid site must be selected.");
    return false;
  }
  F.SetSite(Choice.Site);
  // This check runs after SetSite, so the model is looked up for the chosen site.
  if (F.GetModelID("Virev model") <= 0) {
    inform("A Virev model is required for all atmospheric assessments.");
    return false;
  }
  bool othersChosen = false;
  // The test starts at index 1, so model 0 never counts as another model chosen.
  for (int m = 1; m < F.Modelcount(); ++m) othersChosen = othersChosen || F.ModelIDList()[m] > 0;
  // A collective recipe needs a run of every model type, not just Virev.
  if (!Dose.IsIndividual()) {
    for (int m = 0; m < F.Modelcount(); ++m)
      if (F.ModelIDList()[m] <= 0) {
        ui::userMessages().showError(QStringLiteral(
            "An instance of all models must be chosen for atmospheric collective dose calculations."));
        return false;
      }
  }
  // Only the plume run: its results hold no times, the one output time is year 1.
  const TIntArray times = othersChosen ? Choice.CheckedTimes : TIntArray{1};
  if (times.empty()) {
    inform("At least 1 time must be selected.");
    return false;
  }
  // From here on nothing refuses, so every change below is kept.
  Dose.recipeTimes() = times;

  const TAtmosPositions& at = Dose.Positions();
  if (Dose.IsIndividual()) {
    auto& pathways = static_cast<TAtmosIndiDose&>(Dose).recipePathways();
    bool foodChain = false;
    // Names that AtmosModelOfName does not recognise are skipped. A chosen model is offered to the
    // pathways and an unchosen one is withdrawn. foodChain records whether Agrimo was chosen.
    for (int m = 0; m < F.Modelcount(); ++m) {
      TAtmosModel model;
      const std::string& name = F.GetModelTypeName(m);
      if (!AtmosModelOfName(name, model)) continue;
      if (F.ModelIDList()[m] > 0) {
        pathways.AddModel(name);
        foodChain = foodChain || model == TAtmosModel::Agrimo;
      } else {
        pathways.RemoveModel(name);
      }
    }
    // With no food chain model, the ingestion requester is marked pending again.
    if (!foodChain) Dose.MarkNotAccepted(at.Ingestion);
  } else {
    auto& coll = static_cast<TAtmosCollDose&>(Dose);
    // With no height chosen, both stack 0's height and Release_Height keep their earlier values.
    if (Choice.VirevHeight) {
      F.SetHeight(0, *Choice.VirevHeight);
      coll.Release_Height = std::to_string(*Choice.VirevHeight);
    }
    if (coll.Populations().ID != -1 && F.Site() != Dose.recipeStacks().Site()) {
      coll.Populations().ID = -1;
      inform("Exposure population previously selected is no longer compatible.");
      Dose.MarkNotAccepted(at.Populations);
    }
  }
  // The met file is checked against the new choice and flagged for re-selection rather than
  // refused.
  if (!F.MetFileIsValid()) {
    inform("MET file previously selected is no longer compatible.");
    Dose.MarkNotAccepted(at.MET);
  }
  // This is the first point where the recipe's stacks change.
  TStacks::Copy(F, Dose.recipeStacks());
  TAtmosDoseInputs& inputs = Dose.Inputs();
  // Only variable recipes take the years from the form. The tabs are then resized whenever their
  // count of years differs, or when there are none.
  if (Dose.IsVariable()) inputs.setYearsDischarge(Choice.Years);
  // The yearly tabs stay while they hold the years of discharge (the discharges form keeps its own copy).
  if (inputs.VariableStackDis.empty() || static_cast<int>(inputs.VariableStackDis[0].size()) != inputs.NoYearsDischarge())
    inputs.SetVariableStackArraySize();
  return true;
}

TReqAtmosConcentration::TReqAtmosConcentration(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  // The form is built for this recipe's type number, which decides its layout.
  setForm(new TfrmAtmosActConc(this, AOwner->AmtTypeID));
  TypeName = QStringLiteral("Supporting Models");
}

void TReqAtmosConcentration::Activate() {
  auto* form = static_cast<TfrmAtmosActConc*>(Form);
  TAtmosDose& dose = Dose();
  // The form edits a copy, so Cancel leaves the recipe's stacks alone.
  TStacks::Copy(dose.recipeStacks(), *form->Discharges);
  // Discharges removed from the form's copy also mark the discharge requester.
  form->Discharges->onDischargesRemoved = [&dose] { dose.ReddenDischargeButton(); };
  form->SetUpForm(dose.IsIndividual(), dose.IsVariable());
  form->tbtnRefreshClick();
  TRequester::Activate();
}

bool TReqAtmosConcentration::Process() {
  auto* form = static_cast<TfrmAtmosActConc*>(Form);
  TSupportingModelsChoice choice;
  // The site is trimmed here so that an empty choice is caught by AcceptSupportingModels.
  choice.Site = form->cbxModel->currentText().trimmed().toStdString();
  choice.Stacks = form->Discharges.get();
  for (int i = 0; i < form->clbxTimes->count(); ++i)
    if (form->clbxTimes->item(i)->checkState() == Qt::Checked)
      choice.CheckedTimes.push_back(form->clbxTimes->item(i)->text().trimmed().toInt());
  // A negative height means none was chosen, so VirevHeight stays unset.
  if (const int height = form->ChosenReleaseHeight(); height >= 0) choice.VirevHeight = height;
  choice.Years = form->UpDownYears->value();
  return AcceptSupportingModels(Dose(), choice);
}

// The supporting models bring back most of a stored assessment: stacks, receptors with their habits,
// times, years and the met file.
void TReqAtmosConcentration::LoadFromDB(int Assessment_ID) {
  TAtmosDose& dose = Dose();
  std::string problem;
  const bool restored =
      dose.IsIndividual()
          ? RestoreIndiSupportingModels(Assessment_ID, static_cast<TAtmosIndiDose&>(dose).Assessment, problem)
          : RestoreCollSupportingModels(Assessment_ID, static_cast<TAtmosCollDose&>(dose).Assessment, problem);
  // The restore's problem text becomes the exception that LoadAssessment passes up.
  if (!restored) throw std::runtime_error(problem);
  showRestored();
}

void TReqAtmosConcentration::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  TAtmosDose& dose = Dose();
  // Only the individual recipe has pathways to receive the models read from the file.
  ReadSupportingModelsXML(XMLdoc, dose.Inputs(),
                          dose.IsIndividual() ? &static_cast<TAtmosIndiDose&>(dose).recipePathways() : nullptr);
  showRestored();
}

void TReqAtmosConcentration::showRestored() {
  TAtmosDose& dose = Dose();
  if (!dose.IsIndividual())
    static_cast<TAtmosCollDose&>(dose).Release_Height = std::to_string(dose.recipeStacks().GetHeight(0));
  auto* form = static_cast<TfrmAtmosActConc*>(Form);
  // The form gets a fresh copy so that it shows what was just restored.
  TStacks::Copy(dose.recipeStacks(), *form->Discharges);
  form->ShowOutputTimes(dose.recipeTimes());
  form->ShowYearsOfDischarge(dose.Inputs().NoYearsDischarge());
}

// ---- Stack discharges ------------------------------------------------------------------------------

TReqAtmosStackDischarges::TReqAtmosStackDischarges(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  // Dose() already reaches the recipe in the constructor; the form's layout depends on individual
  // or variable.
  setForm(new TfrmAtmosStackDischarges(this, Dose().IsIndividual(), Dose().IsVariable()));
  TypeName = QStringLiteral("Stack Discharges");
}

void TReqAtmosStackDischarges::Activate() {
  auto* form = static_cast<TfrmAtmosStackDischarges*>(Form);
  TAtmosDoseInputs& inputs = Dose().Inputs();
  // The form works on copies of the stacks and tabs; Process hands them back.
  TStacks::Copy(inputs.recipeStacks, form->Stacks);
  form->setYearsOfDischarge(inputs.NoYearsDischarge());
  form->SetDischargeHist(inputs.VariableStackDis);
  form->SetUpForm();
  TRequester::Activate();
}

bool TReqAtmosStackDischarges::Process() {
  // The form's discharges are checked before they replace the recipe's stacks and yearly tabs, so a
  // refused OK followed by Cancel loses nothing.
  auto* form = static_cast<TfrmAtmosStackDischarges*>(Form);
  return AcceptStackDischarges(Dose().Inputs(), form->Stacks, form->DischHistory);
}

void TReqAtmosStackDischarges::LoadFromDB(int Assessment_ID) {
  // All of the discharges and tabs come back into the recipe's inputs; the form is filled on the
  // next Activate.
  RestoreYearlyDischarges(Assessment_ID, Dose().Inputs());
}

void TReqAtmosStackDischarges::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  TAtmosDose& dose = Dose();
  // A variable recipe of either kind reads yearly discharges. Otherwise the reader follows
  // individual or collective.
  if (dose.IsVariable())
    ReadVarDischargesXML(XMLdoc, dose.Inputs());
  else if (dose.IsIndividual())
    ReadIndiDischargesXML(XMLdoc, dose.recipeStacks());
  else
    ReadCollDischargesXML(XMLdoc, dose.recipeStacks());
}

// ---- Stacks ----------------------------------------------------------------------------------------

TReqStacks::TReqStacks(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  setForm(new TfrmPolarLocations(this));
  TypeName = QStringLiteral("Stack Details");
}

void TReqStacks::Activate() {
  auto* form = static_cast<TfrmPolarLocations*>(Form);
  TStacks& stacks = Dose().recipeStacks();
  // The plume run's id drives the release heights offered. Without a run the form is marked not
  // ready and is given no stacks.
  const int plumeRun = stacks.GetModelID("Virev model");
  if (plumeRun <= 0) {
    form->setEnvModelReady(false);
  } else {
    TStacks::Copy(stacks, form->Stacks);
    TIntArray heights;
    // Heights come from the database for the chosen run. The first is selected, and with none the
    // list has no selection (-1).
    db::GetReleaseHeights(plumeRun, heights);
    form->cbxHeight->clear();
    for (const int h : heights) form->cbxHeight->addItem(QString::number(h));
    form->cbxHeight->setCurrentIndex(heights.empty() ? -1 : 0);
    // false sets the shared locations form up for stacks; the receptor requester passes true.
    form->SetUpForm(false);
    form->setWindowTitle(QStringLiteral("Enter stack details"));
    form->setEnvModelReady(true);
  }
  TRequester::Activate();
}

bool TReqStacks::Process() {
  auto* form = static_cast<TfrmPolarLocations*>(Form);
  TStacks& S = form->Stacks;
  // Duplicates are removed from the form's copy. Cancel redraws it for manual editing and refuses.
  if (!S.RemoveDuplicates()) {
    form->SetUpForm(false);
    return false;
  }
  TAtmosDose& dose = Dose();
  // Example: 10 stacks with 71 receptors make 710, which is refused; with 70 receptors they make
  // 700, which is accepted.
  if (S.LimitLocations(receptorCount(dose))) {
    inform(LOCATION_LIMIT);
    return false;
  }
  // Invalid discharges do not refuse the stacks; they send the discharge requester back to
  // pending.
  if (!S.DischargesValid(false)) dose.MarkNotAccepted(dose.Positions().StackDischarges);
  // This runs only when the count changes, so renaming with the same count keeps the tabs by
  // index. It must come before the copy on the next line, because it reads the old names.
  if (S.Count() != dose.recipeStacks().Count()) FollowStacksByName(dose.Inputs(), S);
  TStacks::Copy(S, dose.recipeStacks());
  return true;
}

void TReqStacks::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  ReadStacksXML(XMLdoc, Dose().Inputs());
}

// ---- Receptors -------------------------------------------------------------------------------------

TReqReceptors::TReqReceptors(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  setForm(new TfrmPolarLocations(this));
  TypeName = QStringLiteral("Receptor Points");
}

void TReqReceptors::Activate() {
  auto* form = static_cast<TfrmPolarLocations*>(Form);
  // The copy brings the receptors' habits into the form as well as their locations.
  TReceptors::Copy(individual(*this).recipeReceptors(), form->Receptors);
  form->SetUpForm(true);
  form->setWindowTitle(QStringLiteral("Enter receptor details"));
  TRequester::Activate();
}

bool TReqReceptors::Process() {
  auto* form = static_cast<TfrmPolarLocations*>(Form);
  TReceptors& R = form->Receptors;
  // As for stacks, Cancel redraws and refuses.
  if (!R.RemoveDuplicates()) {
    form->SetUpForm(true);
    return false;
  }
  // The form is redrawn whether or not anything was removed.
  form->SetUpForm(true);
  // Distances must lie from 100 m to 3,000,000 m.
  if (!form->DistanceinRange(100, 3000000)) return false;
  auto& dose = individual(*this);
  // The receptor count times the current stack count must stay at 700 or below.
  if (R.LimitLocations(dose.recipeStacks().Count())) {
    inform(LOCATION_LIMIT);
    return false;
  }
  // The habits come back along with the locations.
  TReceptors::Copy(R, dose.recipeReceptors());
  return true;
}

void TReqReceptors::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  ReadReceptorsXML(XMLdoc, individual(*this).recipeReceptors());
}

// ---- Pathways --------------------------------------------------------------------------------------

TReqAtmosPathways::TReqAtmosPathways(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  setForm(new TfrmAtmosPathways(this));
  TypeName = QStringLiteral("External, Inhalation && Ingestion Pathways");
}

void TReqAtmosPathways::Activate() {
  static_cast<TfrmAtmosPathways*>(Form)->SetUpForm(individual(*this).recipePathways());
  TRequester::Activate();
}

bool TReqAtmosPathways::Process() {
  auto& dose = individual(*this);
  // The choice is checked before it replaces the recipe's, so a refused form leaves the recipe as it was.
  TAtmosPathways chosen = dose.recipePathways();
  static_cast<TfrmAtmosPathways*>(Form)->ReadForm(chosen);
  if (!chosen.ExternalPathwaySelected() && !chosen.IngestionPathwaySelected() &&
      !chosen.InhalationPathwaySelected()) {
    inform("At least 1 pathway must be selected.");
    return false;
  }
  dose.recipePathways() = chosen;
  const TAtmosPositions& at = dose.Positions();
  // Choosing ingestion always sends the ingestion requester back to pending. Habits that came from
  // a load are filled in where they are empty.
  if (chosen.IngestionPathwaySelected()) {
    dose.MarkNotAccepted(at.Ingestion);
    THabitData& habits = dose.recipeReceptors().HabitData();
    if (habits.FromLoad()) habits.FillifEmpty();
  }
  // Occupancy is marked unless external is chosen without inhalation. Example: external with
  // ingestion leaves it alone, while ingestion alone or any choice with inhalation marks it.
  if (!chosen.ExternalPathwaySelected() || chosen.InhalationPathwaySelected()) dose.MarkNotAccepted(at.Occupancy);
  return true;
}

void TReqAtmosPathways::LoadFromDB(int Assessment_ID) {
  // The pathways are restored into the whole assessment, not just its pathway part.
  RestoreIndiPathways(Assessment_ID, individual(*this).Assessment);
}

void TReqAtmosPathways::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  ReadPathwaysXML(XMLdoc, individual(*this).recipePathways());
}

// ---- Ingestion -------------------------------------------------------------------------------------

TReqAtmosIngestion::TReqAtmosIngestion(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  setForm(new TfrmAtmosIngestion(this));
  TypeName = QStringLiteral("Ingestion Data");
}

void TReqAtmosIngestion::Activate() {
  auto& dose = individual(*this);
  auto* form = static_cast<TfrmAtmosIngestion*>(Form);
  TReceptors::Copy(dose.recipeReceptors(), form->Data);
  const TAtmosPathways& pathways = dose.recipePathways();
  // The form's layout follows whether Agrimo is used and whether ingestion is chosen.
  form->SetUpForm(pathways.GetModelTypeUsed(TAtmosModel::Agrimo), pathways.IngestionPathwaySelected());
  TRequester::Activate();
}

bool TReqAtmosIngestion::Process() {
  // Nothing is checked; the form's receptors and habits replace the recipe's, and OK is always
  // accepted.
  TReceptors::Copy(static_cast<TfrmAtmosIngestion*>(Form)->Data, individual(*this).recipeReceptors());
  return true;
}

void TReqAtmosIngestion::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  ReadIngestionXML(XMLdoc, individual(*this).recipeReceptors());
}

// ---- Occupancy -------------------------------------------------------------------------------------

TReqAtmosOccupancy::TReqAtmosOccupancy(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  // True gives the collective layout.
  setForm(new TfrmAtmosOccupancy(this, !Dose().IsIndividual()));
  TypeName = QStringLiteral("Occupancy && Inhalation rates");
}

void TReqAtmosOccupancy::Activate() {
  auto* form = static_cast<TfrmAtmosOccupancy*>(Form);
  TAtmosDose& dose = Dose();
  if (dose.IsIndividual()) {
    auto& indi = static_cast<TAtmosIndiDose&>(dose);
    TReceptors::Copy(indi.recipeReceptors(), form->Receptors);
    const TAtmosPathways& p = indi.recipePathways();
    // The third flag is set when external or inhalation is chosen.
    form->SetUpForm(p.InhalationPathwaySelected(), p.TerradPathSelected(),
                    p.ExternalPathwaySelected() || p.InhalationPathwaySelected());
  } else {
    TReceptors::Copy(static_cast<TAtmosCollDose&>(dose).recipeColReceptor(), form->Receptors);
    // The collective receptor shows every part of the form.
    form->SetUpForm(true, true, true);
  }
  TRequester::Activate();
}

bool TReqAtmosOccupancy::Process() {
  const TReceptors& shown = static_cast<TfrmAtmosOccupancy*>(Form)->Receptors;
  TAtmosDose& dose = Dose();
  // The form's receptors go back to whichever receptor set Activate copied from.
  TReceptors::Copy(shown, dose.IsIndividual() ? static_cast<TAtmosIndiDose&>(dose).recipeReceptors()
                                              : static_cast<TAtmosCollDose&>(dose).recipeColReceptor());
  return true;
}

void TReqAtmosOccupancy::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  TAtmosDose& dose = Dose();
  ReadOccupancyXML(XMLdoc, dose.IsIndividual() ? static_cast<TAtmosIndiDose&>(dose).recipeReceptors()
                                               : static_cast<TAtmosCollDose&>(dose).recipeColReceptor());
}

// ---- Delays ----------------------------------------------------------------------------------------

TReqDelays::TReqDelays(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  setForm(new TfrmAtmosDelays(this, Dose().IsIndividual()));
  TypeName = QStringLiteral("Delay Times");
}

void TReqDelays::Activate() {
  // The form holds the delays (the database's defaults until the user or a restore changes them).
  takeDelays();
  TAtmosDose& dose = Dose();
  static_cast<TfrmAtmosDelays*>(Form)->SetUpForm(dose.trdCodes(), dose.trdDelays());
  TRequester::Activate();
}

bool TReqDelays::Process() {
  takeDelays();
  return true;
}

// Rebuilds the recipe's codes and delays from the form's rows, pairing them by index up to the
// shorter list. Example: codes {A, "", C} with delays {1, 2, 3} give codes {A, C} and delays {1,
// 3}.
void TReqDelays::takeDelays() {
  // A food row that was given no delay (the stored or loaded delays did not name it) holds no code.
  const auto* form = static_cast<TfrmAtmosDelays*>(Form);
  TAtmosDose& dose = Dose();
  dose.trdCodes().clear();
  dose.trdDelays().clear();
  for (std::size_t r = 0; r < form->FoodCodes.size() && r < form->FoodDelays.size(); ++r)
    if (!form->FoodCodes[r].empty()) {
      dose.trdCodes().push_back(form->FoodCodes[r]);
      dose.trdDelays().push_back(form->FoodDelays[r]);
    }
}

// An assessment stored (or a file written) without delays keeps the form's defaults.
void TReqDelays::showDelays(const TStringArray& Codes, const TDoubleArray& Delays) {
  auto* form = static_cast<TfrmAtmosDelays*>(Form);
  // With no codes stored or read, the form keeps what it shows, and that is then taken into the
  // recipe.
  if (!Codes.empty()) form->SetUpForm(Codes, Delays);
  takeDelays();
}

void TReqDelays::LoadFromDB(int Assessment_ID) {
  TAtmosDose& dose = Dose();
  TStringArray codes;
  TDoubleArray delays;
  // The individual flag selects which recipe's delays are read.
  RestoreFoodDelays(Assessment_ID, dose.IsIndividual(), codes, delays);
  showDelays(codes, delays);
}

void TReqDelays::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  TAtmosDose& dose = Dose();
  TStringArray codes;
  TDoubleArray delays;
  ReadDelaysXML(XMLdoc, dose.IsIndividual(), codes, delays);
  showDelays(codes, delays);
}

// ---- Met data --------------------------------------------------------------------------------------

TReqAtmosMET::TReqAtmosMET(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  setForm(new TfrmAtmosMET(this));
  TypeName = QStringLiteral("Met data");
}

void TReqAtmosMET::Activate() {
  // Set up before the framework shows the form or, in a run, presses its OK.
  const TStacks& stacks = Dose().recipeStacks();
  // The form is set up from the site, the plume run and the met id held with the stacks.
  static_cast<TfrmAtmosMET*>(Form)->SetUpForm(stacks.Site(), stacks.GetModelID("Virev model"), stacks.MetID());
  TRequester::Activate();
}

bool TReqAtmosMET::Process() {
  const auto* form = static_cast<TfrmAtmosMET*>(Form);
  // Without a completed choice the recipe's met id is left unchanged.
  if (!form->FormCompleted()) {
    inform("Please choose a MET file.");
    return false;
  }
  Dose().recipeStacks().SetMetID(form->MetID());
  return true;
}

void TReqAtmosMET::LoadFromDB(int /*Assessment_ID*/) {
  // This relies on the supporting models, at position 0, having loaded first in LoadAssessment.
  Activate();  // the met file came back with the supporting models; the form is set up from it
}

void TReqAtmosMET::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  // The met id is read into the stacks first so that Activate sets the form up from it.
  ReadMetXML(XMLdoc, Dose().recipeStacks());
  Activate();
}

// ---- Populations -----------------------------------------------------------------------------------

TReqAtmosPopulations::TReqAtmosPopulations(TRecipe* AOwner) : TAtmosRequester(AOwner) {
  setForm(new TfrmAtmosPopulations(this));
  TypeName = QStringLiteral("Exposure population");
}

void TReqAtmosPopulations::Activate() {
  auto& dose = static_cast<TAtmosCollDose&>(Dose());
  static_cast<TfrmAtmosPopulations*>(Form)->SetUpForm(dose.recipeStacks().Site(), dose.Populations());
  TRequester::Activate();
}

bool TReqAtmosPopulations::Process() {
  const auto* form = static_cast<TfrmAtmosPopulations*>(Form);
  // While the no-grids notice is shown the form is refused without a message. With the grid box
  // hidden it is accepted without changing the population.
  if (!form->NoGrids->isHidden()) return false;
  if (form->grpGridBox->isHidden()) return true;
  if (!form->FormCompleted()) {
    inform("Please choose a population grid.");
    return false;
  }
  // The chosen grid is written into the recipe's population.
  form->GetSelectedPopulation(static_cast<TAtmosCollDose&>(Dose()).Populations());
  return true;
}

void TReqAtmosPopulations::LoadFromDB(int Assessment_ID) {
  RestorePopulations(Assessment_ID, static_cast<TAtmosCollDose&>(Dose()).Assessment);
  // The form is set up from the restored population, and Process reads its selection back.
  // Process's result is ignored.
  Activate();
  Process();
}

void TReqAtmosPopulations::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& dose = static_cast<TAtmosCollDose&>(Dose());
  ReadPopulationsXML(XMLdoc, dose.recipeStacks().Site(), dose.Populations());
  // The same round trip as LoadFromDB, after the file's population is read for the stacks' site.
  Activate();
  Process();
}

}  // namespace velta::atmos
