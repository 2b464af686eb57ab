// The river individual dose assessment: requesters, calculators and the recipe.
#include "river_dose_run.h"

#include <QString>
#include <algorithm>
#include <map>
#include <stdexcept>

#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "number_format.h"
#include "program_state.h"
#include "program_version.h"
#include "river_dose_forms.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/general_functions.h"
#include "velta_db/nuclides.h"
#include "velta_db/reference_data.h"
#include "velta_db/reference_snapshot.h"
#include "velta_db/river_interface.h"
#include "velta_db/run_lists.h"
#include "velta_db/virev_interface.h"
#include "xml_document.h"
#include "xml_input_values.h"

namespace velta::models {
namespace {

using xmlinput::number;
using xmlinput::required;
using xmlinput::trimmed;

// Every component of this recipe belongs to a TRiverEvx, so the recipe pointer is cast without a
// check. The requesters reach each other's state through it.
TRiverEvx& runOf(const TRecipeComp& component) {
  return *static_cast<TRiverEvx*>(component.Recipe());
}

void inform(const QString& text) {
  ui::userMessages().showInformation(text);
}

// An absent element gives an empty string rather than an exception, so optional habit flags and
// values read as unset. A present element is trimmed.
std::string optionalText(const xml::XmlNode& node, const std::string& path) {
  const auto found = node.selectSingleNode(path);
  return found.isNull() ? std::string() : trimmed(found.text());
}

// The picker and the habits requester both read the run from this same path. A value that is not a
// whole number stops the load with an exception.
int xmlModelID(const xml::XmlDocument& doc) {
  const auto value = format::parseInteger(required(doc.documentElement(), "moduledata/models/model/id"));
  if (!value) throw std::runtime_error("The input file gives no river model run.");
  return static_cast<int>(*value);
}

// A linear search by exact name, used to keep only the nuclides that the run discharges.
bool holds(const TStringArray& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// ---- Model picker ----------------------------------------------------------------------------------

TReqRiverEvxModelPicker::TReqRiverEvxModelPicker(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmRiverEvxModelPicker(this));
  TypeName = QStringLiteral("River model");
}

// The requester's stored choice goes to the form before it shows, so Restore can tick the filter,
// the run and its times again.
void TReqRiverEvxModelPicker::Activate() {
  auto* form = static_cast<TfrmRiverEvxModelPicker*>(Form);
  form->SelectedModelID = ModelID;
  form->HandedNuclides = SelectedNuclides;
  form->Times = Times;
  form->Restore();
  TRequester::Activate();
}

bool TReqRiverEvxModelPicker::Process() {
  auto* form = static_cast<TfrmRiverEvxModelPicker*>(Form);
  auto& run = runOf(*this);
  // -1 means no run has been double-clicked.
  const int picked = form->SelectedModelID;
  if (picked == -1) {
    inform(QStringLiteral("Please select a model."));
    return false;
  }
  // A section count of zero marks a screening run, and only dynamic runs have output times to
  // tick. Tag 1 means the times loaded earlier are kept, so the times check is skipped then.
  const int sections = db::GetSectionCount(picked);
  if (sections > 0 && form->Tag != 1 && form->TickedTimes().empty()) {
    ui::userMessages().showWarning(QStringLiteral("At least one output time must be selected."));
    return false;
  }
  auto* nuclides = run.nuclidesRequester();
  // The discharge form remembers the run its rates belong to. Its next activation clears the rates
  // of any other run, so picking another run asks first.
  if (nuclides->OldModelID != -1 && nuclides->OldModelID != picked &&
      !ui::userMessages().confirm(
          QStringLiteral("Changing the model will reset the discharge information entered.")))
    return false;
  // The habits requester sets HabitDataChanged once its data has been accepted. Yes keeps the
  // habits, No makes the next habits activation rebuild them, and Cancel leaves everything as it
  // was.
  if (HabitDataChanged && picked != ModelID) {
    const auto answer = ui::userMessages().messageDlg(
        QStringLiteral("Would you like to preserve the habit data entered once the model has been changed?"),
        ui::DialogType::Confirmation, ui::DialogButtons::YesNoCancel);
    if (answer == ui::DialogResult::Cancel) return false;
    run.habitsRequester()->ResetHabitData = answer == ui::DialogResult::No;
  }
  // State is written only after every check and question has passed, so a refused pick changes
  // nothing.
  ModelID = picked;
  NumberOfSections = sections;
  IsScreening = sections == 0;
  db::GetRiverWaterTreatment(picked, TreatmentType);
  SelectedNuclides.clear();
  for (const auto& name : form->KeptNuclides()) SelectedNuclides.push_back(name.toStdString());
  // A screening run counts as one section with no times, which makes the habits form show a single
  // tab.
  if (IsScreening) {
    NumberOfSections = 1;
    Times.clear();
  } else if (form->Tag == 0) {
    Times = form->TickedTimes();
  }
  return true;
}

// Fills the requester from a stored assessment. Nothing changes when the inputs can't be read or
// list no run, and only the first run listed is used.
void TReqRiverEvxModelPicker::LoadFromDB(int Assessment_ID) {
  int sections = 0;
  TRiverHabits habits;
  TModelSummaries models;
  if (!db::ReadRiverEvalorInputs(Assessment_ID, sections, habits, models) || models.empty()) return;
  ModelID = models.front().ID;
  IsScreening = db::GetSectionCount(ModelID) == 0;
  db::GetRiverWaterTreatment(ModelID, TreatmentType);
  SelectedNuclides = db::GetDischargedNuclides(Assessment_ID);
  db::ReadRunOutputTimes(Assessment_ID, Times);
  // Stored times switch the form into keeping them, so Process neither replaces them nor demands
  // ticked times.
  static_cast<TfrmRiverEvxModelPicker*>(Form)->Tag = Times.empty() ? 0 : 1;
  NumberOfSections = sections;
}

// Reads the run, its output times and the nuclides to discharge from an input file. The section
// count comes from the database, and a mismatch with the file is only reported.
void TReqRiverEvxModelPicker::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  ModelID = xmlModelID(XMLdoc);
  Times.clear();
  for (const auto& node : XMLdoc.selectNodes("moduledata/outputtimes/years")) {
    const auto year = format::parseInteger(trimmed(node.text()));
    if (!year) throw std::runtime_error("An output time of the input file is not a whole number of years.");
    Times.insert(Times.begin(), static_cast<int>(*year));  // the last node first
  }
  static_cast<TfrmRiverEvxModelPicker*>(Form)->Tag = Times.empty() ? 0 : 1;
  const auto discharged = db::GetDischargedNuclides(ModelID);
  SelectedNuclides.clear();
  for (const auto& node : XMLdoc.selectNodes("moduledata/discharge/nuclide")) {
    const auto name = trimmed(required(node, "name"));
    // Names that the run does not discharge are dropped here without a message. The discharges
    // requester reports them.
    if (holds(discharged, name)) SelectedNuclides.push_back(name);
  }
  NumberOfSections = db::GetSectionCount(ModelID);
  IsScreening = NumberOfSections == 0;
  db::GetRiverWaterTreatment(ModelID, TreatmentType);
  const auto given = XMLdoc.selectNodes("moduledata/riversections/sections").size();
  // Example: a file with 2 section elements for a run of 3 sections reports "2 sections are given
  // in file but 3 are in the model and will be shown".
  if (static_cast<int>(given) != NumberOfSections)
    ui::userMessages().showMessage(
        QString::number(given) + QStringLiteral(" sections are given in file but ") +
        QString::number(NumberOfSections) + QStringLiteral(" are in the model and will be shown"));
}

// ---- Discharges ------------------------------------------------------------------------------------

TReqRiverEvxNuclides::TReqRiverEvxNuclides(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmRiverEvxNuclides(this));
  TypeName = QStringLiteral("Discharge information");
}

// Rebuilds the form each time it shows. The run's nuclides are listed, the ones chosen before are
// selected and added again, and their rates are copied back by name.
void TReqRiverEvxNuclides::Activate() {
  auto* form = static_cast<TfrmRiverEvxNuclides*>(Form);
  const int model = runOf(*this).pickerRequester()->ModelID;
  form->pnlNoModel->setVisible(model == -1);
  if (model != -1) {
    // A different run makes the earlier choice meaningless, so the selection and rates are dropped
    // and the new run is remembered.
    if (model != OldModelID) {
      SelectedNuclides.clear();
      Discharges.clear();
      OldModelID = model;
    }
    TStringArray names;
    TDoubleArray rates;
    TIntArray daughters;
    db::GetRunDischarges(model, names, rates, daughters);
    form->ClearNucs();
    for (std::size_t k = 0; k < names.size(); ++k) form->AddNuc(names[k], rates[k]);
    form->SelectedNuclides.clear();
    form->Discharges.clear();
    // Selecting the list items and then running the add handler reuses the form's own adding path.
    // This leaves the form's selection in the form's own order.
    for (int i = 0; i < form->lstAvailable->count(); ++i) {
      auto* item = form->lstAvailable->item(i);
      item->setSelected(holds(SelectedNuclides, item->text().toStdString()));
    }
    form->cmdAddSelectedClick();
    // The rates given before, by name (the grid keeps its own order).
    for (std::size_t k = 0; k < form->SelectedNuclides.size(); ++k)
      for (std::size_t j = 0; j < SelectedNuclides.size() && j < Discharges.size(); ++j)
        if (SelectedNuclides[j] == form->SelectedNuclides[k]) form->Discharges[k] = Discharges[j];
    // Example: stored rates {Cs137: 5, Co60: 2} and a grid ordered Co60, Cs137 give form rates {2,
    // 5}. A nuclide with no stored rate keeps the value the add handler gave it.
    form->BuildGrid();
  }
  TRequester::Activate();
}

bool TReqRiverEvxNuclides::Process() {
  // No run was shown, so there is nothing to check and the step passes.
  if (OldModelID == -1) return true;
  const auto* form = static_cast<TfrmRiverEvxNuclides*>(Form);
  if (form->SelectedNuclides.empty()) {
    inform(QStringLiteral("At least one nuclide must be selected."));
    return false;
  }
  // The negated comparison rejects -1 (not given), zero and NaN alike.
  for (double rate : form->Discharges)
    if (!(rate > 0)) {
      inform(QStringLiteral("Discharge rates must be provided for all selected nuclides."));
      return false;
    }
  // The copies are taken only after validation, so a refused step leaves the earlier rates in
  // place.
  SelectedNuclides = form->SelectedNuclides;
  Discharges = form->Discharges;
  return true;
}

// Rates are read by nuclide ID in the order of the stored names. On success the rates are tied to
// the picker's run, so the picker's LoadFromDB must have run first.
void TReqRiverEvxNuclides::LoadFromDB(int Assessment_ID) {
  const auto names = db::GetDischargedNuclides(Assessment_ID);
  TIntArray ids;
  db::NuclideNamesToIDs(names, ids);
  TDoubleArray rates, depVels, washouts;
  if (!names.empty() && db::ReadNuclideRates(Assessment_ID, ids, rates, depVels, washouts)) {
    SelectedNuclides = names;
    Discharges = rates;
    OldModelID = runOf(*this).pickerRequester()->ModelID;
  } else {
    ui::userMessages().showMessage(QStringLiteral("Problem loading discharges"));
  }
}

// Only file entries that name a known nuclide which the run discharges are taken. Unknown names
// are skipped silently, and nuclides the run does not discharge are reported.
void TReqRiverEvxNuclides::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  const int model = runOf(*this).pickerRequester()->ModelID;
  const auto discharged = db::GetDischargedNuclides(model);
  std::map<std::string, double> entries;  // sorted by name; a repeated name keeps its first rate
  for (const auto& node : XMLdoc.selectNodes("moduledata/discharge/nuclide")) {
    const auto name = trimmed(required(node, "name"));
    if (!db::NuclideExists(name)) continue;
    if (!holds(discharged, name)) {
      ui::userMessages().showMessage(
          QString::fromStdString(name + " is not in the river model and will not be discharged."));
      continue;
    }
    // A missing or non-numeric amount throws through number(), with the nuclide's name in the
    // label.
    entries.emplace(name, number(required(node, "amount"), "amount of " + name));
  }
  // When no entry survives, the earlier selection and rates stay as they were.
  if (entries.empty()) return;
  SelectedNuclides.clear();
  Discharges.clear();
  // The map's order fixes the stored order. For example, Cs137 then Co60 in the file are stored as
  // Co60, Cs137, because "Co" sorts before "Cs".
  for (const auto& [name, rate] : entries) {
    SelectedNuclides.push_back(name);
    Discharges.push_back(rate);
  }
  OldModelID = model;
}

// ---- Habits ----------------------------------------------------------------------------------------

TReqRiverEvxHabits::TReqRiverEvxHabits(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmRiverEvxHabits(this));
  TypeName = QStringLiteral("Habit data && exposure pathways");
}

// Builds the habit data for the picker's section count. Zero sections shows the no-model panel
// instead of tabs.
void TReqRiverEvxHabits::Activate() {
  auto* form = static_cast<TfrmRiverEvxHabits*>(Form);
  const auto* picker = runOf(*this).pickerRequester();
  const int sections = picker->NumberOfSections;
  form->pnlNoModel->setVisible(sections == 0);
  form->tabSections->setVisible(sections > 0);
  if (sections > 0) {
    form->TreatmentType = picker->TreatmentType;
    const bool reset = ResetHabitData;
    // A reset rebuilds every section from defaults. Otherwise existing sections keep their data,
    // only sections added by a larger count get defaults, and the resize cuts off surplus
    // sections.
    if (reset) {
      HabitData.assign(sections, std::vector<TRiverHabit>(3));
      for (int s = 0; s < sections; ++s) form->ResetHabitData(s, HabitData);
    } else {
      const int before = static_cast<int>(HabitData.size());
      HabitData.resize(sections, std::vector<TRiverHabit>(3));
      for (int s = before; s < sections; ++s) form->ResetHabitData(s, HabitData);
    }
    // Treatment options follow the run: CanUseTreated when the treatment type is above 0, and sand
    // filtering at type 2. On a reset, treated water is the default where treatment exists;
    // otherwise an earlier choice of treated water survives only where treatment exists.
    if (picker->ModelID != ModelID || reset)
      for (auto& section : HabitData)
        for (auto& h : section) {
          h.CanUseTreated = picker->TreatmentType > 0;
          if (reset)
            h.WaterTreated = picker->TreatmentType > 0;
          else if (!h.CanUseTreated)
            h.WaterTreated = false;
          h.IsSandFilt = picker->TreatmentType == 2;
        }
    form->HabitData = HabitData;
    form->ShowSections();
  }
  // Remembering the run lets the next activation tell whether the model changed. The reset request
  // applies once.
  ModelID = picker->ModelID;
  ResetHabitData = false;
  TRequester::Activate();
}

bool TReqRiverEvxHabits::Process() {
  // No run was shown when this requester last activated, so the step passes.
  if (ModelID == -1) return true;
  auto* form = static_cast<TfrmRiverEvxHabits*>(Form);
  auto habits = form->HabitData;
  // given: some used age group has a ticked pathway with its value. missing: some ticked pathway
  // lacks its value (-1).
  bool given = false, missing = false;
  for (const auto& section : habits)
    for (const auto& h : section) {
      if (!h.IsUsed) continue;
      const bool external = h.ExternalBeta || h.ExternalGamma;
      given = given || (external && h.Occupancy != -1) || (h.FishIng && h.FishIngRate != -1) ||
              (h.WaterIng && h.WaterIngRate != -1);
      missing = missing || (external && h.Occupancy == -1) || (h.FishIng && h.FishIngRate == -1) ||
                (h.WaterIng && h.WaterIngRate == -1);
    }
  if (!given) {
    inform(QStringLiteral("At least one pathway must be selected."));
    return false;
  }
  // Example: an age group with fish ticked at -1 and water ticked at 600 counts as both given and
  // missing. After confirming, fish is cleared and the group stays used through water. A group
  // that loses all its pathways becomes unused.
  if (missing) {
    if (!ui::userMessages().confirm(QStringLiteral(
            "Some selected pathways have missing information. Deselect these pathways and continue anyway?")))
      return false;
    for (auto& section : habits)
      for (auto& h : section) {
        if (!h.IsUsed) continue;
        if (h.Occupancy == -1) h.ExternalBeta = h.ExternalGamma = false;
        if (h.FishIngRate == -1) h.FishIng = false;
        if (h.WaterIngRate == -1) h.WaterIng = false;
        h.IsUsed = h.ExternalBeta || h.ExternalGamma || h.FishIng || h.WaterIng;
      }
    // The cleared pathways are written back to the form, so it shows what was accepted.
    form->HabitData = habits;
  }
  HabitData = habits;
  // Tells the picker that habits exist, so a later change of run asks whether to keep them.
  runOf(*this).pickerRequester()->HabitDataChanged = true;
  return true;
}

// Stored habits come indexed by age and then section, and are turned into [section][age].
void TReqRiverEvxHabits::LoadFromDB(int Assessment_ID) {
  int sections = 0;
  TRiverHabits byAgeId;
  TModelSummaries models;
  if (!db::ReadRiverEvalorInputs(Assessment_ID, sections, byAgeId, models) || models.empty()) return;
  ModelID = models.front().ID;
  const double occupancy[3] = {1000, 500, 30}, fish[3] = {20, 5, 1}, water[3] = {600, 350, 260};
  HabitData.assign(sections, std::vector<TRiverHabit>(3));
  for (int s = 0; s < sections; ++s)
    for (int a = 0; a < 3; ++a) {
      auto h = byAgeId[2 - a][s];  // age index 0 is age id 3 (Adult)
      // A value that is unset, or whose pathway is off, is replaced by the fallback for its age
      // index. For example, age index 1 without fish gets a fish rate of 5.
      if (h.Occupancy == -1 || (!h.ExternalBeta && !h.ExternalGamma)) h.Occupancy = occupancy[a];
      if (h.FishIngRate == -1 || !h.FishIng) h.FishIngRate = fish[a];
      if (h.WaterIngRate == -1 || !h.WaterIng) h.WaterIngRate = water[a];
      HabitData[s][a] = h;
    }
  ResetHabitData = false;
}

// A file's habits fill at most as many sections as the run has, and extra section elements are
// ignored.
void TReqRiverEvxHabits::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  ModelID = xmlModelID(XMLdoc);
  const auto nodes = XMLdoc.selectNodes("moduledata/riversections/sections");
  const int sections = std::min(db::GetSectionCount(ModelID), static_cast<int>(nodes.size()));
  HabitData.assign(std::max(0, sections), std::vector<TRiverHabit>(3));
  for (int s = 0; s < sections; ++s)
    for (const auto& group : nodes[s].selectNodes("groups/group")) {
      const auto age = QString::fromStdString(trimmed(required(group, "age")));
      int a = -1;
      for (int k = 0; k < 3; ++k)
        if (age.compare(QString::fromUtf8(AGE_GROUPS[k]), Qt::CaseInsensitive) == 0) a = k;
      if (a < 0) continue;
      auto& h = HabitData[s][a];
      const auto flag = [&](const char* path) { return db::IsTrueText(optionalText(group, path)); };
      const auto value = [&](const char* path) {
        const auto text = optionalText(group, path);
        // An absent value becomes 0, not -1, so Process counts it as given. A non-number throws.
        return text.empty() ? 0.0 : number(text, path);
      };
      // Any group present in the file marks its age used, whatever pathways it ticks.
      h.IsUsed = true;
      h.ExternalBeta = flag("exbeta");
      h.ExternalGamma = flag("exgamma");
      h.Occupancy = value("occupancy");
      h.FishIng = flag("eatfish");
      h.FishIngRate = value("ingestion");
      h.WaterIng = flag("drinkwater");
      h.WaterTreated = flag("treated");
      h.CanUseTreated = flag("canusetreated");
      h.IsSandFilt = flag("issandfilt");
      h.WaterIngRate = value("water");
    }
  ResetHabitData = false;
}

// ---- Calculators -----------------------------------------------------------------------------------

void TCalcRiverEvxParams::Activate() {
  // Finds which pathways any section or age ticks and reads only the reference values those
  // pathways need. Done stays false when the read fails.
  auto& run = runOf(*this);
  DoBeta = DoGamma = DoFish = DoWater = false;
  for (const auto& section : run.habitsRequester()->HabitData)
    for (const auto& h : section) {
      DoBeta = DoBeta || h.ExternalBeta;
      DoGamma = DoGamma || h.ExternalGamma;
      DoFish = DoFish || h.FishIng;
      DoWater = DoWater || h.WaterIng;
    }
  // With no pathway ticked, nothing is read and the step still completes.
  if (DoBeta || DoGamma || DoFish || DoWater) {
    // The values the pathways need in one read, the secular daughters' gamma energies only for gamma.
    const auto& nuclides = run.nuclidesRequester()->SelectedNuclides;
    TNuclideReference values;
    const bool read = DoGamma ? db::ReadNuclideReferenceWithDaughters(nuclides, values)
                              : db::ReadNuclideReference(nuclides, values);
    if (!read) {
      Done = false;
      ui::userMessages().showError(QString::fromUtf8(firstLookupFailed()));
      return;
    }
    readCoefficients(db::ReferenceSnapshot(std::move(values)), nuclides);
  }
  Done = true;
  TCalculator::Activate();
}

// The message names the first pathway that needed values, in the order beta, gamma, ingestion.
const char* TCalcRiverEvxParams::firstLookupFailed() const {
  if (DoBeta) return "Error retrieving BetaCF from database. Aborting run.";
  if (DoGamma) return "Error retrieving Gamma energy from database. Aborting run.";
  return "Error retrieving dose coefficients for ingestion from database. Aborting run.";
}

// Lists of pathways that are off are left untouched. Entries are appended in nuclide order, so
// index n matches nuclide n.
void TCalcRiverEvxParams::readCoefficients(const db::ReferenceSnapshot& Reference,
                                           const TStringArray& Nuclides) {
  if (DoBeta) BetaCF.clear();
  if (DoGamma) GammaEnergy.clear();
  // Ingestion coefficients are kept in three lists, one per age group, and fish and water share
  // them.
  if (DoFish || DoWater) DCIng.assign(3, TDoubleArray());
  for (const auto& name : Nuclides) {
    if (DoBeta) BetaCF.push_back(Reference.skinBetaFactor(name));
    if (DoGamma) GammaEnergy.push_back(Reference.meanGammaWithSecularDaughters(name));
    for (std::size_t a = 0; a < 3 && (DoFish || DoWater); ++a)
      DCIng[a].push_back(Reference.doseCoefficientOfTable("Ingestion", name, AGE_GROUPS[a]));
  }
}

// Combines habits, rates, reference values and the run's concentrations into doses per nuclide and
// age group. Dynamic runs also get them per section and output time.
void TCalcRiverEvxCalcs::Activate() {
  auto& run = runOf(*this);
  const auto* params = run.paramsCalculator();
  const auto* picker = run.pickerRequester();
  const auto& habits = run.habitsRequester()->HabitData;
  const auto& names = run.nuclidesRequester()->SelectedNuclides;
  const auto& Q = run.nuclidesRequester()->Discharges;
  const std::size_t m = names.size(), sections = habits.size();
  TIntArray ids;
  db::NuclideNamesToIDs(names, ids);
  RiverDoseConstants k;
  // Without the river constants nothing is computed and Done is not set.
  if (!db::GetRiverDefaultData(k.DryDensity, k.WetDensity, k.SvGyConv, k.DoseRateWet, k.SkinWeighting)) {
    ui::userMessages().showError(
        QStringLiteral("Error retrieving the river dose constants from database. Aborting run."));
    return;
  }
  const std::string folder = tempFolder().string();
  // Both external pathways use sediment concentrations, so these are read when beta or gamma is
  // on.
  const bool sediment = params->DoBeta || params->DoGamma;
  // Coefficients of nuclide n; -1 where the lookup gave none.
  const auto coefficient = [](const TDoubleArray& values, std::size_t n) {
    return n < values.size() ? values[n] : -1.0;
  };
  // Works like coefficient, but with two levels: age group a, then nuclide n. It gives -1 when
  // either index is outside what was read.
  const auto dc = [&](std::size_t a, std::size_t n) {
    return a < params->DCIng.size() && n < params->DCIng[a].size() ? params->DCIng[a][n] : -1.0;
  };
  // Every nuclide needs a rate and at least one section must exist before the arrays are indexed.
  if (Q.size() != m || sections == 0) {
    ui::userMessages().showError(QStringLiteral("The discharges or habits do not match the model run."));
    return;
  }
  // A screening run has one section, so doses use habits[0] and are stored as [nuclide][age].
  if (picker->IsScreening) {
    TDoubleArray cs, cf, cw;
    if (!db::ReadRiverScreeningForEvalor(picker->ModelID, folder, ids, sediment, params->DoFish,
                                         params->DoWater, cs, cf, cw))
      return;  // the reader has shown why; nothing is computed or saved
    // Each pathway that is on gets an m×3 table, with every cell filled by its dose lambda. A
    // pathway that is off leaves its table as it was.
    const auto fill = [&](bool on, TTwoDimDoubleArray& out, auto dose) {
      if (!on) return;
      out.assign(m, TDoubleArray(3, -1.0));
      for (std::size_t n = 0; n < m; ++n)
        for (std::size_t a = 0; a < 3; ++a) out[n][a] = dose(habits[0][a], n, a);
    };
    fill(params->DoBeta, BetaScr, [&](const TRiverHabit& h, std::size_t n, std::size_t) {
      return RiverBetaDose(h, coefficient(params->BetaCF, n), cs[n], Q[n], k);
    });
    fill(params->DoGamma, GammaScr, [&](const TRiverHabit& h, std::size_t n, std::size_t) {
      return RiverGammaDose(h, coefficient(params->GammaEnergy, n), cs[n], Q[n], k);
    });
    fill(params->DoFish, FishScr, [&](const TRiverHabit& h, std::size_t n, std::size_t a) {
      return RiverFishDose(h, dc(a, n), cf[n], Q[n]);
    });
    fill(params->DoWater, WaterScr, [&](const TRiverHabit& h, std::size_t n, std::size_t a) {
      return RiverWaterDose(h, dc(a, n), cw[n], Q[n]);
    });
  } else {
    // Dynamic concentrations come as [nuclide][section][time] for water, treated water, fish and
    // sediment.
    TThreeDimDynArray cw, ct, cf, cs;
    if (!db::ReadRiverDynamicForEvalor(picker->ModelID, folder, ids, picker->Times, sediment, params->DoFish,
                                       params->DoWater, cw, ct, cf, cs))
      return;
    const std::size_t times = picker->Times.size();
    const auto fill = [&](bool on, const TThreeDimDynArray& conc, TFourDimDynArray& out, auto dose) {
      if (!on) return;
      // Results are [nuclide][age][section][time], pre-filled with -1, so sections beyond those
      // the reader returned for a nuclide keep -1. Example: 2 nuclides, 3 sections and 4 times
      // give 2×3×3×4 cells.
      out.assign(m, TThreeDimDynArray(3, TTwoDimDoubleArray(sections, TDoubleArray(times, -1.0))));
      for (std::size_t n = 0; n < m; ++n)
        for (std::size_t a = 0; a < 3; ++a)
          for (std::size_t s = 0; s < sections && s < conc[n].size(); ++s)
            for (std::size_t t = 0; t < times; ++t) out[n][a][s][t] = dose(habits[s][a], n, a, s, t);
    };
    fill(params->DoBeta, cs, BetaDyn,
         [&](const TRiverHabit& h, std::size_t n, std::size_t, std::size_t s, std::size_t t) {
           return RiverBetaDose(h, coefficient(params->BetaCF, n), cs[n][s][t], Q[n], k);
         });
    // Gamma, like beta, uses the sediment concentrations.
    fill(params->DoGamma, cs, GammaDyn,
         [&](const TRiverHabit& h, std::size_t n, std::size_t, std::size_t s, std::size_t t) {
           return RiverGammaDose(h, coefficient(params->GammaEnergy, n), cs[n][s][t], Q[n], k);
         });
    fill(params->DoFish, cf, FishDyn,
         [&](const TRiverHabit& h, std::size_t n, std::size_t a, std::size_t s, std::size_t t) {
           return RiverFishDose(h, dc(a, n), cf[n][s][t], Q[n]);
         });
    fill(params->DoWater, cw, WaterDyn,
         [&](const TRiverHabit& h, std::size_t n, std::size_t a, std::size_t s, std::size_t t) {
           // An age group drinking treated water uses the treated concentration, and the others
           // use the untreated one.
           return RiverWaterDose(h, dc(a, n), h.WaterTreated ? ct[n][s][t] : cw[n][s][t], Q[n]);
         });
  }
  // Done is set only when the reader succeeded and every ticked pathway has been filled.
  Done = true;
  TCalculator::Activate();
}

// ---- The recipe ------------------------------------------------------------------------------------

TRiverEvx::TRiverEvx(RecipeHost* AOwner, int TypeID) : TRecipe(AOwner, TypeID) {
  // Slots 0 to 2 hold the three requesters in the order the accessors below assume. The two
  // calculators go into slots 3 and 4 in BlankCalculators.
  NumRequestors = 3;
  RecipeComps.resize(3);
  RecipeComps[0] = new TReqRiverEvxModelPicker(this);
  RecipeComps[1] = new TReqRiverEvxNuclides(this);
  RecipeComps[2] = new TReqRiverEvxHabits(this);
  RecipeImage = QString::fromStdString((imagesFolder() / "river.bmp").string());
}

TReqRiverEvxModelPicker* TRiverEvx::pickerRequester() const {
  return static_cast<TReqRiverEvxModelPicker*>(RecipeComps[0]);
}
TReqRiverEvxNuclides* TRiverEvx::nuclidesRequester() const {
  return static_cast<TReqRiverEvxNuclides*>(RecipeComps[1]);
}
TReqRiverEvxHabits* TRiverEvx::habitsRequester() const {
  return static_cast<TReqRiverEvxHabits*>(RecipeComps[2]);
}
// Valid once BlankCalculators has placed the calculators.
TCalcRiverEvxParams* TRiverEvx::paramsCalculator() const {
  return static_cast<TCalcRiverEvxParams*>(RecipeComps[3]);
}
TCalcRiverEvxCalcs* TRiverEvx::dosesCalculator() const {
  return static_cast<TCalcRiverEvxCalcs*>(RecipeComps[4]);
}

void TRiverEvx::BlankCalculators() {
  // The count is raised before the base call, so the base allows for two calculator slots after
  // the requesters.
  RecipeCompCount = NumRequestors + 2;
  TRecipe::BlankCalculators();
  RecipeComps[3] = new TCalcRiverEvxParams(this);
  RecipeComps[4] = new TCalcRiverEvxCalcs(this);
}

// Gathers every input and result into one record and stores it as a new run in the current
// project. Done reports whether storing worked, and the new assessment ID is kept only then.
void TRiverEvx::Save() {
  UpdateStatus();
  ui::HourglassCursor cursor;
  const auto* picker = pickerRequester();
  const auto* doses = dosesCalculator();
  db::RiverEvalorRunRecord record;
  record.IsScreening = picker->IsScreening;
  record.ModelID = picker->ModelID;
  db::NuclideNamesToIDs(nuclidesRequester()->SelectedNuclides, record.NuclideIDs);
  record.DischargeRates = nuclidesRequester()->Discharges;
  record.OutputTimes = picker->Times;
  record.Habits = habitsRequester()->HabitData;
  record.FishScr = doses->FishScr;
  record.WaterScr = doses->WaterScr;
  record.GammaScr = doses->GammaScr;
  record.BetaScr = doses->BetaScr;
  record.FishDyn = doses->FishDyn;
  record.WaterDyn = doses->WaterDyn;
  record.GammaDyn = doses->GammaDyn;
  record.BetaDyn = doses->BetaDyn;
  int amtId = -1;
  const auto* host = Host();
  // Without a host, the run is stored with an empty name and description.
  const std::string name = host ? host->RunName().toStdString() : std::string();
  const std::string description = host ? host->RunDescription().toStdString() : std::string();
  // Stored as type 19 whether the assessment was set up under its end point or re-opened.
  Done = db::CreateRunAndStore(
      amtId, name, description, CurrentProjectID, RIVER_DOSE_STORED_TYPE, ProgramVersionText(),
      [&](db::VeltaQuery& query, int id) { return db::StoreRiverEvalorRunInternal(query, id, record); });
  if (Done)
    AmtID = amtId;
  else
    ui::userMessages().showMessage(QStringLiteral("Error saving"));
}

// The picker loads first because the nuclides requester ties its rates to the picker's run. Fresh
// calculators then replace any earlier results.
void TRiverEvx::LoadAssessment(int ID) {
  ui::HourglassCursor cursor;
  pickerRequester()->LoadFromDB(ID);
  nuclidesRequester()->LoadFromDB(ID);
  habitsRequester()->LoadFromDB(ID);
  BlankCalculators();
}

// The same order matters here, because the discharges check names against the picker's run.
void TRiverEvx::LoadFromXMLFile(const xml::XmlDocument& XMLdoc) {
  ui::HourglassCursor cursor;
  pickerRequester()->LoadFromXML(XMLdoc);
  nuclidesRequester()->LoadFromXML(XMLdoc);
  habitsRequester()->LoadFromXML(XMLdoc);
}

}  // namespace velta::models
