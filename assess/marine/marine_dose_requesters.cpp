// The requesters of the marine dose assessments.
#include "marine_dose_requesters.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "collective_forms.h"
#include "evx_discharges_form.h"
#include "exter_spray_form.h"
#include "mar_act_conc_form.h"
#include "marine_dose_recipes.h"
#include "marine_form_rules.h"
#include "number_format.h"
#include "habit_box_rules.h"
#include "req_template.h"
#include "seafood_ingestion_form.h"
#include "seafood_ingestion_rules.h"
#include "user_messages.h"
#include "velta_db/general_functions.h"
#include "velta_db/marine_dose_interface.h"
#include "velta_db/nuclides.h"
#include "velta_db/reference_data.h"
#include "velta_db/run_lists.h"
#include "velta_db/site_names.h"
#include "xml_document.h"
#include "xml_input_values.h"

namespace velta::marine {
namespace {

using xmlinput::number;
using xmlinput::required;
using xmlinput::trimmed;

TMarineDoses& recipeOf(const TRecipeComp& component) {
  return *static_cast<TMarineDoses*>(component.Recipe());
}

void inform(const QString& text) {
  ui::userMessages().showInformation(text);
}

// The input form of a requester that hands what it shows over (TakeForm) just before the requester
// checks it; a value the form itself refuses keeps the form open without asking the requester.
template <class Form, class Requester>
class HandingForm : public Form {
 public:
  explicit HandingForm(Requester* owner) : Form(owner), owner_(owner) {}
  void btnOKClick() override {
    if (owner_->TakeForm()) {
      Form::btnOKClick();
    } else {
      this->showNormal();
      this->raise();
    }
  }

 private:
  Requester* owner_;
};

TStringArray parentsOf(const TContamination& c) {
  TStringArray names;
  for (int i = 0; i < c.ParentCount(); ++i) names.push_back(c.GetParents(i));
  return names;
}

// The text of the first node at path, trimmed; empty when there is none.
std::string optionalText(const xml::XmlNode& node, const std::string& path) {
  const auto found = node.selectSingleNode(path);
  return found.isNull() ? std::string() : trimmed(found.text());
}

// The "age" of an input-file record as the records hold it ("Adult", "Child" or "Infant"); any other
// text is a load error naming the record.
std::string requiredAge(const xml::XmlNode& node, const std::string& record) {
  const int index = db::AgeIndex(required(node, "age"));
  if (index < 0) throw std::runtime_error(record + " of the input file names no age group.");
  return MARINE_AGES[index];
}

int xmlModelID(const xml::XmlDocument& doc) {
  const auto value = format::parseInteger(required(doc.documentElement(), "moduledata/models/model/id"));
  if (!value) throw std::runtime_error("The input file gives no marine model run.");
  return static_cast<int>(*value);
}

// The pathways stored with an assessment (none when it has none).
struct StoredPathways {
  TExternalPathways External;
  TSeasprayPathways Spray;
  TIngestionPathways Ingestion;
};
StoredPathways storedPathways(int AmtID) {
  StoredPathways stored;
  TIntArray counts;
  db::ReadMarinePathways(AmtID, stored.External, counts, stored.Spray, stored.Ingestion);
  return stored;
}

}  // namespace

// ---- TReqMarActConcs -----------------------------------------------------------------------------------

TReqMarActConcs::TReqMarActConcs(TRecipe* AOwner) : TRequester(AOwner) {
  TypeName = QStringLiteral("Marine Model");
  auto* form = new HandingForm<TfrmMarActConc, TReqMarActConcs>(this);
  form->SetType(AOwner->AmtTypeName.toStdString());
  form->MultiSelect = false;
  setForm(form);
}

TfrmMarActConc* TReqMarActConcs::frmMarActConc() const {
  return static_cast<TfrmMarActConc*>(Form);
}

bool TReqMarActConcs::TakeForm() {
  const auto* form = frmMarActConc();
  FormChoice.ModelID = form->SelectedModelId();
  FormChoice.Times.clear();
  for (int i = 0; i < form->clbxTimes->count(); ++i)
    if (form->clbxTimes->item(i)->checkState() == Qt::Checked)
      FormChoice.Times.push_back(form->clbxTimes->item(i)->text().toInt());
  FormChoice.Location =
      form->LocationShown() ? form->cbxLocation->currentText().toStdString() : std::string();
  return true;
}

TMarineDoses& TReqMarActConcs::doses() const {
  return recipeOf(*this);
}

void TReqMarActConcs::Activate() {
  auto* form = frmMarActConc();
  form->ActivateForm();
  form->oldModelID = -1;  // showing the requester's own run asks nothing
  form->SelectModel(PelagoIIDB_ID);
  form->oldModelID = PelagoIIDB_ID;
  form->SetLocation(Location, PelagoIIDB_ID);
  for (int i = 0; i < form->clbxTimes->count(); ++i) {
    auto* item = form->clbxTimes->item(i);
    const bool kept = std::find(Times.begin(), Times.end(), item->text().toInt()) != Times.end();
    item->setCheckState(kept ? Qt::Checked : Qt::Unchecked);
  }
  FormChoice.ModelID = PelagoIIDB_ID;
  FormChoice.Location = Location;
  FormChoice.Times = Times;
  TRequester::Activate();
}

bool TReqMarActConcs::Process() {
  QString error = QStringLiteral("Problem loading parameters or data");
  bool ok = true;
  Times.clear();
  if (FormChoice.ModelID == -1) {
    error = QStringLiteral("No Model has been selected");
    ok = false;
  } else {
    if (FormChoice.ModelID != PelagoIIDB_ID) {
      PelagoIIDB_ID = FormChoice.ModelID;
      ok = doses().PelagoIIdataChange(PelagoIIDB_ID);
    }
    Times = FormChoice.Times;
    if (Times.empty()) {
      error = QStringLiteral("No times have been selected");
      ok = false;
    }
    if (ok && doses().IsIndividual()) {
      if (FormChoice.Location.empty()) {
        error = QStringLiteral("You must select a location for the assessment.");
        ok = false;
      } else if (FormChoice.Location != Location) {
        Location = FormChoice.Location;
        static_cast<TMarineIndividDose&>(doses()).SetLocation(Location);
      }
    }
  }
  if (!ok) ui::userMessages().showError(error);
  return ok;
}

void TReqMarActConcs::LoadFromDB(int Assessment_ID) {
  std::string site;
  TDischarges discharges;
  TModelSummaries models;
  if (!db::ReadMarineEvalorInputs(Assessment_ID, site, discharges, models) || models.empty()) return;
  PelagoIIDB_ID = models.front().ID;
  doses().PelagoIIdataChange(PelagoIIDB_ID);
  db::ReadRunOutputTimes(Assessment_ID, Times);
  if (doses().IsIndividual()) {
    int compartment = 0;
    std::string name;
    if (db::GetMarineCompartment(Assessment_ID, compartment, name)) {
      Location = name;
      static_cast<TMarineIndividDose&>(doses()).SetLocation(Location);
    } else {
      ui::userMessages().showError(QStringLiteral("Problem loading assessment location"));
    }
  }
  Activate();
}

void TReqMarActConcs::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  frmMarActConc()->ClearModel();
  PelagoIIDB_ID = xmlModelID(XMLdoc);
  doses().PelagoIIdataChange(PelagoIIDB_ID);
  if (doses().IsIndividual()) {
    Location = optionalText(XMLdoc.documentElement(), "moduledata/amtlocation");
    TStringArray sites;
    db::GetSiteNames(sites);
    for (const auto& s : sites)
      if (QString::fromStdString(s).compare(QString::fromStdString(Location), Qt::CaseInsensitive) == 0) Location = s;
    static_cast<TMarineIndividDose&>(doses()).SetLocation(Location);
  }
  // Only the run's own output times can be checked.
  TIntArray given;
  for (const auto& node : XMLdoc.selectNodes("moduledata/outputtimes/years"))
    given.push_back(static_cast<int>(std::lround(number(trimmed(node.text()), "output time"))));
  Times.clear();
  if (doses().EnviroData)
    for (int t : doses().EnviroData->OutputTimes)
      if (std::find(given.begin(), given.end(), t) != given.end()) Times.push_back(t);
  Activate();
}

// ---- TReqDischarges ------------------------------------------------------------------------------------

TReqDischarges::TReqDischarges(TRecipe* AOwner, TStringArray* Messages)
    : TRequester(AOwner), Discharge(Messages), DischargeFromEnvModel(Messages) {
  TypeName = QStringLiteral("Discharges");
  auto* form = new HandingForm<TfrmEvxDischarges, TReqDischarges>(this);
  form->SetAllNuclides(&DischargeFromEnvModel);
  setForm(form);
}

TfrmEvxDischarges* TReqDischarges::DischargeForm() const {
  return static_cast<TfrmEvxDischarges*>(Form);
}

bool TReqDischarges::TakeForm() {
  auto* form = DischargeForm();
  if (!form->EnvModelReady()) return true;
  if (doses().IsVariable()) {
    FormYears.clear();
    for (const auto& table : form->tabPagesRecords()) FormYears.push_back(table.propertyDischarges());
    return true;
  }
  FormListed.clear();
  for (int i = 0; i < form->ParentCount(); ++i) {
    const std::string name = form->GetNuclide(i);
    const double rate = form->GetConc(name);
    FormListed.push_back({name, rate});
    if (rate < 0) break;  // the form has said why
  }
  return true;
}

TMarineDoses& TReqDischarges::doses() const {
  return recipeOf(*this);
}

void TReqDischarges::freshYearTables() {
  FormYears.assign(static_cast<std::size_t>(std::max(doses().NoYearsDischarge(), 1)), TDischarges{});
}

void TReqDischarges::Activate() {
  auto* form = DischargeForm();
  form->setEnvModelReady(DischargeFromEnvModel.ParentCount() > 0);
  if (DischargeFromEnvModel.ParentCount() > 0) {
    form->SetAvailable(parentsOf(DischargeFromEnvModel));
    form->RemoveAll();
    for (int i = 0; i < Discharge.ParentCount(); ++i)
      form->SelectNuclide(Discharge.GetParents(i), Discharge.GetConc(Discharge.GetParents(i)));
    form->setNYearsOfDischarges(doses().NoYearsDischarge());
    form->addTabSheets();
    if (doses().IsVariable() && !doses().VariableDischarges.empty()) {
      form->LoadOldDischarges(doses().VariableDischarges,
                              DischargeFromEnvModel);  // the years held, tab 1 shown
    } else {
      form->initArrayOfTabRecords(doses().IsVariable() ? form->nYearsOfDischarges() : 1);
    }
    FormListed.clear();
    for (int i = 0; i < Discharge.ParentCount(); ++i)
      FormListed.push_back({Discharge.GetParents(i), Discharge.GetConc(Discharge.GetParents(i))});
    if (doses().IsVariable() && !doses().VariableDischarges.empty()) {
      FormYears = yearTables(doses().VariableDischarges);
    } else if (!doses().IsVariable()) {
      freshYearTables();
    }
  }
  TRequester::Activate();
}

bool TReqDischarges::Process() {
  if (DischargeFromEnvModel.ParentCount() == 0) {
    ButtonColour = REQUESTER_PENDING;
    if (auto* host = doses().Host()) host->ColourButtons();
    return true;
  }
  if (doses().IsVariable()) {
    doses().SetVariableArraySize();
    Discharge.Initialise(nullptr);
    for (std::size_t year = 0; year < FormYears.size(); ++year) {
      doses().setYearsDischarge(static_cast<int>(year), FormYears[year]);
      for (const auto& d : FormYears[year]) Discharge.DaughterLessIncrease(d.Nuclide, 1.0);
    }
    for (int i = 0; i < Discharge.ParentCount(); ++i) Discharge.SetConc(Discharge.GetParents(i), 1.0);
    if (Discharge.ParentCount() == 0) {
      inform(QStringLiteral("At least 1 nuclide must be chosen."));
      return false;
    }
    return true;
  }
  if (FormListed.empty()) {
    inform(QStringLiteral("At least 1 nuclide must be chosen."));
    return false;
  }
  for (const auto& d : FormListed)
    if (!(d.Discharge >= 0)) return false;  // the form has said why
  Discharge.Initialise(nullptr);
  for (const auto& d : FormListed) Discharge.DaughterLessIncrease(d.Nuclide, d.Discharge);
  return true;
}

void TReqDischarges::ResetNuclides() {
  auto* form = DischargeForm();
  form->RemoveAll();
  form->SetAllNuclides(&DischargeFromEnvModel);
  form->SetAvailable(parentsOf(DischargeFromEnvModel));
  form->setNYearsOfDischarges(doses().NoYearsDischarge());
  form->addTabSheets();
  form->initArrayOfTabRecords(doses().IsVariable() ? form->nYearsOfDischarges() : 1);
  FormListed.clear();
  Discharge.Initialise(nullptr);
  freshYearTables();
  ButtonColour = REQUESTER_PENDING;
}

void TReqDischarges::LoadFromDB(int Assessment_ID) {
  std::string site;
  TDischarges discharges;
  TModelSummaries models;
  db::ReadMarineEvalorInputs(Assessment_ID, site, discharges, models);
  if (DischargeFromEnvModel.ParentCount() > 0) {
    Discharge.Initialise(nullptr);
    for (const auto& d : discharges) Discharge.DaughterLessIncrease(d.Nuclide, d.Discharge);
  } else {
    ButtonColour = REQUESTER_PENDING;
  }
  Activate();
}

bool TReqDischarges::IsNucInMarineModel(const std::string& Nuclide, int MarineModel) {
  const auto discharged = db::GetDischargedNuclides(MarineModel);
  return std::find(discharged.begin(), discharged.end(), Nuclide) != discharged.end();
}

void TReqDischarges::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  const int model = xmlModelID(XMLdoc);
  Discharge.Initialise(nullptr);
  for (const auto& node : XMLdoc.selectNodes("moduledata/discharge/nuclide")) {
    const auto name = required(node, "name");
    if (!db::NuclideExists(name)) continue;
    if (!IsNucInMarineModel(name, model)) {
      ui::userMessages().showMessage(QString::fromStdString(name + " is not in the marine model and will not be discharged."));
      continue;
    }
    Discharge.DaughterLessIncrease(name, number(required(node, "amount"), "amount of " + name));
  }
  Activate();
}

void TReqDischarges::LoadVariableFromXML(const xml::XmlDocument& XMLdoc) {
  const auto first = XMLdoc.selectSingleNode("moduledata/vardisch");
  const auto yearnumber = first.isNull() ? std::optional<long long>() : format::parseInteger(required(first, "yearnumber"));
  if (!yearnumber || *yearnumber < 0) throw std::runtime_error("The input file gives no number of years of discharge.");
  TVariableDischarges years(static_cast<std::size_t>(*yearnumber));
  doses().SetVariableArraySize();
  Discharge.Initialise(nullptr);
  const auto yearNodes = XMLdoc.selectNodes("moduledata/vardisch/yeardisch");
  const std::size_t taken = std::min({yearNodes.size(), years.size(), doses().VariableDischarges.size()});
  for (std::size_t y = 0; y < taken; ++y) {
    for (const auto& node : yearNodes[y].selectNodes("nuclide")) {
      const auto name = required(node, "name");
      if (!db::NuclideExists(name)) continue;
      Discharge.DaughterLessIncrease(name, 0);
      years[y].push_back({name, number(required(node, "amount"), "amount of " + name)});
    }
    doses().setYearsDischarge(static_cast<int>(y), years[y]);
  }
  for (int i = 0; i < Discharge.ParentCount(); ++i) Discharge.SetConc(Discharge.GetParents(i), 1.0);
  LoadOldDisch(years);
}

void TReqDischarges::LoadOldDisch(const TVariableDischarges& OldDischarges) {
  auto* form = DischargeForm();
  form->setNYearsOfDischarges(doses().NoYearsDischarge());
  form->addTabSheets();
  form->LoadOldDischarges(OldDischarges,
                          DischargeFromEnvModel);  // a history of another length is refused there
  if (static_cast<int>(OldDischarges.size()) == doses().NoYearsDischarge())
    FormYears = yearTables(OldDischarges);
}

TVariableDischarges TReqDischarges::yearTables(const TVariableDischarges& Years) const {
  // A year's table lists the run's chain heads discharged in that year.
  TVariableDischarges tables(Years.size());
  for (std::size_t y = 0; y < Years.size(); ++y)
    for (const auto& d : Years[y])
      for (int i = 0; i < DischargeFromEnvModel.ParentCount(); ++i)
        if (d.Discharge != 0 && DischargeFromEnvModel.GetParents(i) == d.Nuclide) tables[y].push_back(d);
  return tables;
}

// ---- TReqCountries -------------------------------------------------------------------------------------

TReqCountries::TReqCountries(TRecipe* AOwner) : TRequester(AOwner) {
  TypeName = QStringLiteral("Populations");
  setForm(new HandingForm<TfrmCountries, TReqCountries>(this));
  TCountry world;
  world.Name = "World";
  Selected = {world};
}

TfrmCountries* TReqCountries::frmCountries() const {
  return static_cast<TfrmCountries*>(Form);
}

bool TReqCountries::TakeForm() {
  FormChecked.clear();
  for (const auto& name : frmCountries()->CheckedCountries())
    if (const auto country = frmCountries()->GetCountry(name)) FormChecked.push_back(*country);
  return true;
}

void TReqCountries::Activate() {
  TStringArray names;
  for (const auto& c : Selected) names.push_back(c.Name);
  frmCountries()->CheckCountries(names);
  FormChecked = Selected;
  TRequester::Activate();
}

bool TReqCountries::Process() {
  if (FormChecked.empty()) {
    ui::userMessages().showError(QStringLiteral("At least one Country must be selected"));
    return false;
  }
  Selected = FormChecked;
  return true;
}

TCountry TReqCountries::GetCountry(const std::string& Name) const {
  for (const auto& c : Selected)
    if (c.Name == Name) return c;
  TCountry none;
  none.Name = "error";
  return none;
}

void TReqCountries::LoadFromDB(int Assessment_ID) {
  TCountries stored;
  if (db::GetRunCountryRecords(Assessment_ID, stored)) Selected = stored;
  FormChecked = Selected;
}

void TReqCountries::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  TCountries list;
  db::GetCountries(list, "marine");
  TCountries chosen;
  for (const auto& node : XMLdoc.selectNodes("moduledata/populations/population")) {
    const auto name = trimmed(node.text());
    const auto found = std::find_if(list.begin(), list.end(), [&](const TCountry& c) { return c.Name == name; });
    if (found == list.end()) {
      ui::userMessages().showMessage(QString::fromStdString(name + " is not a population of the marine assessments and will not be used."));
      continue;
    }
    chosen.push_back(*found);
  }
  Selected = chosen;
  FormChecked = Selected;
}

// ---- TReqOccupancy -------------------------------------------------------------------------------------

TReqOccupancy::TReqOccupancy(TRecipe* AOwner) : TRequester(AOwner) {
  TypeName = QStringLiteral("Beach Occupancy");
  auto* form = new HandingForm<TfrmBeachOccupancy, TReqOccupancy>(this);
  form->RemoveBlockingPanel(false);
  setForm(form);
}

TfrmBeachOccupancy* TReqOccupancy::OccupancyForm() const {
  return static_cast<TfrmBeachOccupancy*>(Form);
}

bool TReqOccupancy::TakeForm() {
  if (OccupancyForm()->BlockingPanelShown()) return true;
  const auto value = OccupancyForm()->ReadTheOccupancy();
  if (!value) return false;
  FormValue = *value;
  return true;
}

void TReqOccupancy::Activate() {
  OccupancyForm()->RemoveBlockingPanel(knowsSite_);
  if (knowsSite_ && LocalOccu != -1) {
    FormValue = LocalOccu;
    OccupancyForm()->ShowOccupancy(LocalOccu);
  }
  TRequester::Activate();
}

bool TReqOccupancy::Process() {
  if (!knowsSite_) return true;
  // The form refuses what it reads above its own, lower limit; this check holds for any value handed on.
  constexpr double LIMIT = 1.0E+30;  // [man h y-1 m-1]
  const double value = FormValue;
  if (std::isnan(value) || value < 0) {
    ui::userMessages().showMessage(QStringLiteral("Beach occupancy must be a number greater than or equal to zero"));
    return false;
  }
  if (value > LIMIT) {
    ui::userMessages().showMessage(QStringLiteral("Beach occupancy must be a number less than 1.0E+30"));
    return false;
  }
  LocalOccu = value;
  return true;
}

void TReqOccupancy::EnvModelChange(const TMarineLocalandRegional& NewSite) {
  knowsSite_ = true;
  OccupancyForm()->RemoveBlockingPanel(true);
  if (NewSite.SiteName != NuclearSite.SiteName) {
    NuclearSite = NewSite;
    LocalOccu = NewSite.BeachOccupancy;
    FormValue = LocalOccu;
    OccupancyForm()->ShowOccupancy(LocalOccu);
  }
}

void TReqOccupancy::LoadFromDB(int Assessment_ID) {
  double stored = 0;
  if (knowsSite_ && db::GetBeachOccupancy(Assessment_ID, stored)) LocalOccu = FormValue = stored;
}

void TReqOccupancy::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  // Without a value the site's own beach occupancy stays.
  const auto text = optionalText(XMLdoc.documentElement(), "moduledata/beach");
  if (knowsSite_ && !text.empty()) LocalOccu = FormValue = number(text, "beach");
}

// ---- TReqIngestionPaths --------------------------------------------------------------------------------

TReqIngestionPaths::TReqIngestionPaths(TRecipe* AOwner) : TRequester(AOwner) {
  TypeName = QStringLiteral("Ingestion Pathways");
  db::GetIngestionRates("Marine", Ages, Foods, Rates);
  auto* form = new TfrmMarineEvxIngestion(this);
  form->GetIngRates = [this](const std::string& age, const std::string& food, const std::string& typical) {
    const double rate = tableRate(age, food, typical == "average");
    return rate == -1 ? std::string() : HabitBoxText(rate);
  };
  setForm(form);
  for (const char* age : MARINE_AGES)
    for (const char* food : {"crustaceans", "fish", "molluscs", "seaweed"}) {
      TIngestionPathway p;
      p.Food = food;
      p.Age = age;
      p.Ingestion_Rate = p.Food == "seaweed" ? 0 : tableRate(age, food, false);
      p.LocalFraction = p.Food == "fish" ? 0.1 : 1.0;
      p.RegionalFraction = p.Food == "fish" ? 0.9 : 0.0;
      p.UserSelected = true;
      Paths.push_back(p);
    }
  for (QCheckBox* age : form->ckAge) age->setChecked(true);
  form->pclAdultChildInfa->setCurrentIndex(0);
}

TfrmMarineEvxIngestion* TReqIngestionPaths::PathsForm() const {
  return static_cast<TfrmMarineEvxIngestion*>(Form);
}

double TReqIngestionPaths::tableRate(const std::string& Age, const std::string& Food, bool Average) const {
  for (std::size_t a = 0; a < Ages.size() && a < Rates.size(); ++a)
    for (std::size_t f = 0; f < Foods.size() && f < Rates[a].size(); ++f)
      if (Ages[a] == Age && Foods[f] == Food) return Average ? Rates[a][f].Average : Rates[a][f].Critical;
  return -1;  // the table holds no rate: not set
}

void TReqIngestionPaths::Activate() {
  PathsForm()->SetPaths(Paths);
  ChangedByUser = true;
  ChangedByEnvModel = false;
  TRequester::Activate();
}

bool TReqIngestionPaths::Process() {
  if (PathsForm()->NoModelShowing()) return true;
  if (ChangedByUser && ChangedByEnvModel) {
    inform(QStringLiteral("You have changed the envirnomental model which affected which ingestion paths are selected."));
    ChangedByEnvModel = false;
    return false;
  }
  return PathsForm()->GetPaths(Paths);
}

void TReqIngestionPaths::changed() {
  ChangedByEnvModel = true;
  ButtonColour = REQUESTER_PENDING;
}

void TReqIngestionPaths::SetAvailablePaths(const TMarineEnvModel& EnvData) {
  PathsForm()->SetPaths(Paths);
  if (PathsForm()->SetAvailableMediaDidPathsChange(EnvData.PathDataExists("fish"), EnvData.PathDataExists("crustaceans"),
                                                   EnvData.PathDataExists("molluscs"), EnvData.PathDataExists("seaweed")))
    changed();
}

void TReqIngestionPaths::SetLocation(const std::string& Place, const std::string& Region) {
  PathsForm()->SetPaths(Paths);
  Location = Place;
  if (PathsForm()->SetLocationDidPathsChange(Place, Place != Region)) changed();
  PathsForm()->ShowMainFor(Place);  // an open form leaves its no-model panel at once
}

TIngestionPathways TReqIngestionPaths::GetSelectedPaths() const {
  TIngestionPathways selected;
  for (const auto& p : Paths)
    if (p.UserSelected) selected.push_back(p);
  return selected;
}

void TReqIngestionPaths::loaded(TIngestionPathways Read) {
  for (auto& p : Read) p.UserSelected = true;  // only selected pathways are stored or given
  Paths = std::move(Read);
  // The food boxes show exactly the loaded pathways.
  auto* form = PathsForm();
  for (int a = 0; a < 3; ++a)
    for (int f = 0; f < 4; ++f) {
      const bool eaten = std::any_of(Paths.begin(), Paths.end(), [&](const TIngestionPathway& p) {
        return p.Age == INGESTION_AGES[a] && p.Food == INGESTION_FOODS[f];
      });
      form->Rows[a][f].ck->setChecked(eaten);
      form->ckFoodClick(a, f);
    }
  form->SetPaths(Paths);
  ChangedByUser = true;
  ChangedByEnvModel = false;
}

void TReqIngestionPaths::LoadFromDB(int Assessment_ID) {
  loaded(storedPathways(Assessment_ID).Ingestion);
}

void TReqIngestionPaths::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  TIngestionPathways read;
  for (const auto& node : XMLdoc.selectNodes("moduledata/ingestion/food")) {
    TIngestionPathway p;
    p.Food = required(node, "name");
    p.Age = requiredAge(node, "An ingestion pathway");
    p.Ingestion_Rate = number(required(node, "ingrate"), "ingrate");
    p.LocalFraction = number(required(node, "fractionlocal"), "fractionlocal");
    p.RegionalFraction = number(required(node, "fractionregional"), "fractionregional");
    read.push_back(p);
  }
  if (!read.empty()) loaded(read);
}

// ---- TReqExternalandInhal ------------------------------------------------------------------------------

TReqExternalandInhal::TReqExternalandInhal(TRecipe* AOwner) : TRequester(AOwner) {
  TypeName = QStringLiteral("Inhalation and External Pathways");
  db::GetMarineOccupancies(DatabaseAges, DatabaseOccupancys);
  db::GetInhalationRates(Ages, Rates);
  auto* form = new TfrmMarineEvxExterSpray(this);
  form->GetBeachhy = [this](const std::string& age) { return GetBeachhy(age); };
  form->GetInHalRates = [this](const std::string& age) { return GetInHalRates(age); };
  form->Location = [this] { return fLocation; };
  form->Region = [this] { return fregion; };
  setForm(form);
  for (const char* name : {BEACH_BETA, BEACH_GAMMA})
    for (const char* age : MARINE_AGES) ExternalPaths.push_back({name, age, GetBeachhy(age), 0, true});
  for (const char* name : {GEAR_BETA, GEAR_GAMMA})
    for (const char* age : MARINE_AGES)
      ExternalPaths.push_back({name, age, std::string(age) == "Adult" ? 2000.0 : 0.0, 0, true});
  for (const char* age : MARINE_AGES) {
    TSeasprayPathway p;
    p.Age = age;
    p.ExposureTime = GetBeachhy(age);
    p.InLandDistance = 100;
    p.InhalationRate = GetInHalRates(age);
    p.UserSelected = true;
    p.UserSelLocal = true;
    SeaSprayPaths.push_back(p);
  }
  form->pclAdultChildInfa->setCurrentIndex(0);
  form->SetLocation(true);
}

TfrmMarineEvxExterSpray* TReqExternalandInhal::PathsForm() const {
  return static_cast<TfrmMarineEvxExterSpray*>(Form);
}

double TReqExternalandInhal::GetBeachhy(const std::string& Age) const {
  for (std::size_t i = 0; i < DatabaseAges.size() && i < DatabaseOccupancys.size(); ++i)
    if (DatabaseAges[i] == Age) return DatabaseOccupancys[i];
  return -1;
}

double TReqExternalandInhal::GetInHalRates(const std::string& Age) const {
  for (std::size_t i = 0; i < Ages.size() && i < Rates.size(); ++i)
    if (Ages[i] == Age) return Rates[i];
  return -1;
}

void TReqExternalandInhal::Activate() {
  auto* form = PathsForm();
  form->SetPaths(ExternalPaths, SeaSprayPaths);
  form->RefreshEnabled();
  form->SetAgeButtons(SelectedAgeGroups);
  ChangedByUser = true;
  ChangedByEnvModel = false;
  TRequester::Activate();
}

bool TReqExternalandInhal::Process() {
  auto* form = PathsForm();
  if (form->NoModelShowing()) return true;
  if (ChangedByUser && ChangedByEnvModel) {
    inform(QStringLiteral("You have changed the envirnomental model which affected which external paths are selected."));
    ChangedByEnvModel = false;
    return false;
  }
  if (!form->GetPaths(ExternalPaths) || !form->GetPaths(SeaSprayPaths)) return false;
  SelectedAgeGroups = form->AgeButtons();
  return true;
}

void TReqExternalandInhal::showChanges() {
  auto* form = PathsForm();
  form->SetPaths(ExternalPaths, SeaSprayPaths);
  if (form->CheckForChanges()) {
    ChangedByEnvModel = true;
    ButtonColour = REQUESTER_PENDING;
  }
}

void TReqExternalandInhal::SetAvailablePaths(const TMarineEnvModel& AvailaData) {
  PathsForm()->BeachSedimentsAvailable(AvailaData.PathDataExists("bed sediment"));
  PathsForm()->UnfilteredAvailable(AvailaData.PathDataExists("unfiltered water"));
  showChanges();
}

void TReqExternalandInhal::SetLocation(const std::string& Local, const std::string& Regional) {
  fLocation = Local;
  fregion = Regional;
  PathsForm()->SetLocation(Local != Regional);
  showChanges();
}

void TReqExternalandInhal::GetSelectedPaths(TExternalPathways& SelectedExtPaths,
                                            TSeasprayPathways& SelectedSprayPaths) const {
  SelectedExtPaths.clear();
  SelectedSprayPaths.clear();
  for (const auto& p : ExternalPaths)
    if (p.UserSelected) SelectedExtPaths.push_back(p);
  for (auto p : SeaSprayPaths)
    if (p.UserSelected) {
      p.Location = p.UserSelLocal ? fLocation : fregion;
      SelectedSprayPaths.push_back(p);
    }
}

void TReqExternalandInhal::loaded() {
  ChangedByUser = true;
  ChangedByEnvModel = false;
  auto* form = PathsForm();
  form->SetPaths(ExternalPaths, SeaSprayPaths);
  form->RefreshEnabled();
  SelectedAgeGroups = form->AgeButtons();
}

void TReqExternalandInhal::LoadFromDB(int Assessment_ID) {
  auto [external, spray, ingestion] = storedPathways(Assessment_ID);
  for (auto& p : external) p.UserSelected = true;  // only selected pathways are stored
  for (auto& p : spray) {
    p.UserSelected = true;
    // Taken in the assessment's own compartment when that has a region of its own.
    p.UserSelLocal = p.UserSelLocal || (p.Location == fLocation && fLocation != fregion);
  }
  ExternalPaths = external;
  SeaSprayPaths = spray;
  loaded();
}

void TReqExternalandInhal::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  TExternalPathways external;
  for (const auto& node : XMLdoc.selectNodes("moduledata/externalpathways/pathway")) {
    TExternalPathway p;
    p.Name = required(node, "name");
    p.Age = requiredAge(node, "An external pathway");
    p.TimeLocal = number(required(node, "localocc"), "localocc");
    p.TimeRegional = number(required(node, "regionalocc"), "regionalocc");
    p.UserSelected = true;
    external.push_back(p);
  }
  TSeasprayPathways spray;
  for (const auto& node : XMLdoc.selectNodes("moduledata/inhalation/group")) {
    TSeasprayPathway p;
    p.Age = requiredAge(node, "A sea-spray group");
    p.InhalationRate = number(required(node, "inhrate"), "inhrate");
    p.InLandDistance = number(required(node, "distancetosea"), "distancetosea");
    p.ExposureTime = number(required(node, "timenearsea"), "timenearsea");
    p.UserSelLocal = db::IsTrueText(optionalText(node, "islocal"));
    p.UserSelected = true;
    spray.push_back(p);
  }
  ExternalPaths = external;
  SeaSprayPaths = spray;
  loaded();
}

}  // namespace velta::marine
