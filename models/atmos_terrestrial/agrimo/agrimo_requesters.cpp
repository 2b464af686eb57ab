// The food-chain run's seven requesters of its own: food models, nuclides, plant and animal parameters,
// concentration ratios, animal transfer factors and the other element values.
#include <QString>
#include <algorithm>
#include <stdexcept>

#include "agrimo_model_forms.h"
#include "agrimo_nuclides_form.h"
#include "agrimo_parameter_rows.h"
#include "agrimo_run.h"
#include "discharge_rules.h"
#include "element_dep_params_form.h"
#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "number_format.h"
#include "user_messages.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/general_functions.h"
#include "velta_db/nuclides.h"
#include "xml_document.h"
#include "xml_input_values.h"

namespace velta::models {
namespace {

using xmlinput::number;
using xmlinput::required;
using xmlinput::trimmed;

// A plant or animal value of the file under the range of the form's row that edits the same field.
template <typename Record>
double parameterValue(const std::vector<ParameterRow<Record>>& rows, double Record::*field,
                      const std::string& text, const std::string& what) {
  // Checks the parsed value against the range of the row whose pointer-to-member equals field;
  // accepted receives the range problem text, or an empty text when there is none. A field that no
  // row edits is returned unchecked.
  const double value = number(text, what);
  for (const auto& row : rows)
    if (row.field == field) {
      const auto problem = ParameterRangeProblem(value, row.low, row.high);
      return xmlinput::accepted(value, what, problem ? problem->toStdString() : std::string());
    }
  return value;
}

// Fixed positions in AnimalModels and PlantModels. PLANT_NAMES follows the plant indices, and
// PRODUCT_NAMES gives the product column: 0–2 for cow products and 3–4 for sheep products, as used
// by shownProducts.
constexpr std::size_t COW = 0, SHEEP = 1;
constexpr std::size_t GREEN_VEG = 0, GRAIN = 1, PASTURE = 2, ROOT_VEG = 3, FRUIT = 4;
const char* const PLANT_NAMES[] = {"Green vegetables", "Grain", "Pasture", "Root vegetables", "Fruit"};
const char* const PRODUCT_NAMES[] = {"Cow Liver", "Cow Meat", "Cow Milk", "Sheep Liver", "Sheep Meat"};

// The static_cast requires the requester's recipe to be a TAgrimoRun.
TAgrimoRun& runOf(const TRecipeComp& component) {
  return *static_cast<TAgrimoRun*>(component.Recipe());
}
TAgrimoData& dataOf(const TRecipeComp& component) {
  return runOf(component).AgrimoData;
}

bool sameText(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Index of name in a fixed list compared without regard to case; -1 when none.
template <std::size_t N>
int indexOf(const char* const (&names)[N], const std::string& name) {
  for (std::size_t i = 0; i < N; ++i)
    if (sameText(names[i], name)) return static_cast<int>(i);
  return -1;
}

// Pasture is never chosen directly. It is used exactly when cow or sheep is used, and the size
// checks guard short model vectors.
void setPastureFromAnimals(TAgrimoData& d) {
  if (d.PlantModels.size() > PASTURE)
    d.PlantModels[PASTURE].IsUsed = (d.AnimalModels.size() > COW && d.AnimalModels[COW].IsUsed) ||
                                    (d.AnimalModels.size() > SHEEP && d.AnimalModels[SHEEP].IsUsed);
}

void clearUse(TAgrimoData& d) {
  for (auto& p : d.PlantModels) p.IsUsed = false;
  for (auto& a : d.AnimalModels) a.IsUsed = false;
}

bool animalUsed(const TAgrimoData& d) {
  return std::any_of(d.AnimalModels.begin(), d.AnimalModels.end(), [](const auto& a) { return a.IsUsed; });
}

// Index of the run's element whose name, cut before its first "(" and trimmed, is the text in any case.
int elementOf(const TAgrimoData& d, const std::string& name) {
  // A linear scan in which the first match wins; callers skip the value when -1 comes back.
  for (int e = 0; e < d.ElementTally(); ++e)
    if (sameText(trimmed(db::TextBeforeMarker(d.GetElementName(e), "(", 1)), trimmed(name))) return e;
  return -1;
}

void inform(const std::string& text) {
  ui::userMessages().showInformation(QString::fromStdString(text));
}

TfrmElementDepParams& elementForm(const TRequester& r) {
  return *static_cast<TfrmElementDepParams*>(r.Form);
}

// Empties every list the form refills; the mobility lists are cleared only for the requester that
// shows mobility, and the other two leave them as they are.
void startElementForm(TfrmElementDepParams& f, bool withMobility) {
  f.GridValues.clear();
  f.DefaultValues.clear();
  f.Headings.clear();
  f.Elements.clear();
  f.ReadOnlyElement.clear();
  f.Isotopes.clear();
  if (withMobility) {
    f.Mobility.clear();
    f.DefaultMobility.clear();
  }
}

// Element names and isotopes are added last; ReadOnlyElement is then brought to the element count,
// with any new entries set to false.
void endElementForm(TfrmElementDepParams& f, const TAgrimoData& d) {
  for (int e = 0; e < d.ElementTally(); ++e) f.Elements.push_back(d.GetElementName(e));
  f.Isotopes = d.GetIsotopeList();
  if (f.ReadOnlyElement.size() != f.Elements.size()) f.ReadOnlyElement.resize(f.Elements.size(), false);
}

// The match is exact and case-sensitive, unlike the XML loader, which lowercases the text first.
int mobilityOfText(const std::string& text) {
  if (text == "immobile") return MOBILITY_IMMOBILE;
  if (text == "semi-mobile") return MOBILITY_SEMI_MOBILE;
  if (text == "mobile") return MOBILITY_MOBILE;
  return MOBILITY_UNKNOWN;  // kept unknown, so that the element requester asks for it
}

}  // namespace

// ---- Food models -------------------------------------------------------------------------------------

TReqAgrimoModels::TReqAgrimoModels(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmAgrimoModels(this));
  TypeName = QStringLiteral("Models");
}

// Form box order: 0 cow, 1 sheep, 2 green vegetables, 3 root vegetables, 4 fruit, 5 grain; pasture
// has no box.
void TReqAgrimoModels::Activate() {
  ui::HourglassCursor cursor;
  auto& form = *static_cast<TfrmAgrimoModels*>(Form);
  const auto& d = dataOf(*this);
  form.SetByIndex(0, d.AnimalModels[COW].IsUsed);
  form.SetByIndex(1, d.AnimalModels[SHEEP].IsUsed);
  form.SetByIndex(2, d.PlantModels[GREEN_VEG].IsUsed);
  form.SetByIndex(5, d.PlantModels[GRAIN].IsUsed);
  form.SetByIndex(3, d.PlantModels[ROOT_VEG].IsUsed);
  form.SetByIndex(4, d.PlantModels[FRUIT].IsUsed);
  TRequester::Activate();
}

bool TReqAgrimoModels::Process() {
  const auto& form = *static_cast<TfrmAgrimoModels*>(Form);
  bool any = false;
  // Any one of the six boxes is enough; with none checked, the user is told and nothing is stored.
  for (int i = 0; i < 6; ++i) any = any || form.GetByIndex(i);
  if (!any) {
    inform("At least 1 model must be selected.");
    return false;
  }
  auto& d = dataOf(*this);
  d.AnimalModels[COW].IsUsed = form.GetByIndex(0);
  d.AnimalModels[SHEEP].IsUsed = form.GetByIndex(1);
  d.PlantModels[GREEN_VEG].IsUsed = form.GetByIndex(2);
  d.PlantModels[GRAIN].IsUsed = form.GetByIndex(5);
  d.PlantModels[ROOT_VEG].IsUsed = form.GetByIndex(3);
  d.PlantModels[FRUIT].IsUsed = form.GetByIndex(4);
  // Pasture is derived after the animal flags are written, so it follows the new choice.
  setPastureFromAnimals(d);
  return true;
}

// If the read fails, the use flags are left untouched, because the early return comes before
// clearUse. A stored food is a product or plant name; any cow product marks cow as used, and plant
// names must match exactly.
void TReqAgrimoModels::LoadFromDB(int Assessment_ID) {
  TStringArray foods;
  if (!db::ReadAgrimoFoods(Assessment_ID, foods)) return;
  auto& d = dataOf(*this);
  clearUse(d);
  for (const auto& food : foods) {
    if (food == "Cow Meat" || food == "Cow Milk" || food == "Cow Liver") d.AnimalModels[COW].IsUsed = true;
    if (food == "Sheep Meat" || food == "Sheep Liver") d.AnimalModels[SHEEP].IsUsed = true;
    for (std::size_t k : {GREEN_VEG, GRAIN, ROOT_VEG, FRUIT})
      if (food == PLANT_NAMES[k]) d.PlantModels[k].IsUsed = true;
  }
  setPastureFromAnimals(d);
}

// All flags are cleared first, so a file without foodmodel nodes leaves every model unused. Names
// match in any case, and a "Pasture" entry is ignored because pasture is derived.
void TReqAgrimoModels::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& d = dataOf(*this);
  clearUse(d);
  for (const auto& node : XMLdoc.selectNodes("moduledata/foodmodels/foodmodel")) {
    const auto name = trimmed(node.text());
    if (sameText(name, "Cow")) d.AnimalModels[COW].IsUsed = true;
    if (sameText(name, "Sheep")) d.AnimalModels[SHEEP].IsUsed = true;
    for (std::size_t k : {GREEN_VEG, GRAIN, ROOT_VEG, FRUIT})
      if (sameText(name, PLANT_NAMES[k])) d.PlantModels[k].IsUsed = true;
  }
  setPastureFromAnimals(d);
}

// ---- Nuclides ----------------------------------------------------------------------------------------

TReqAgrimoNuclides::TReqAgrimoNuclides(TRecipe* AOwner) : TRequester(AOwner) {
  auto* form = new TfrmAgrimoNuclides(this);
  setForm(form);
  form->SetType(AOwner->AmtTypeName);
  TypeName = QStringLiteral("Nuclides");
  // The flag is 1 when the run's type name is the variable type name, otherwise 0.
  EvxTypeFlag = AOwner->AmtTypeName == QLatin1String(VAR_AGRIMO_TYPE_NAME) ? 1 : 0;
}

void TReqAgrimoNuclides::Activate() {
  ui::HourglassCursor cursor;
  auto& form = *static_cast<TfrmAgrimoNuclides*>(Form);
  auto& d = dataOf(*this);
  // The form's copy is taken while the other nuclides are merged; separating afterwards returns
  // the run's own data to its usual split state.
  d.MergeOtherNucs();
  TAgrimoData::Copy(d, form.Data);
  d.SeparateOtherNucs();
  const bool variable = runOf(*this).isVariable();
  form.rdgEvxType->setVisible(variable);
  // The radio group is shown and set only for a variable run; a flag of 1 selects individual.
  if (variable) (EvxTypeFlag == 1 ? form.rbIndividual : form.rbCollective)->setChecked(true);
  form.RefreshAvailableNuclides();
  form.RefreshSelectedGrid();
  TRequester::Activate();
}

bool TReqAgrimoNuclides::Process() {
  auto& form = *static_cast<TfrmAgrimoNuclides*>(Form);
  std::string message;
  if (form.Data.NuclideCount() == 0)
    message = "At least one nuclide must be selected.";
  else if (form.Data.NuclideCount() > AGRIMO_MAX_NUCLIDES)
    message = "No more than " + std::to_string(AGRIMO_MAX_NUCLIDES) +
              " discharged nuclides can be calculated at once.  Please select fewer.";
  // The radio choice is stored even when validation fails, so reopening the form keeps it.
  if (runOf(*this).isVariable()) EvxTypeFlag = form.rbIndividual->isChecked() ? 1 : 0;
  if (!message.empty()) {
    inform(message);
    return false;
  }
  auto& d = dataOf(*this);
  // Same merge, copy, separate order as in Activate, now from the form back to the run.
  d.MergeOtherNucs();
  TAgrimoData::Copy(form.Data, d);
  d.SeparateOtherNucs();
  return true;
}

namespace {

// The stored run's discharged nuclides and deposition rate, from its first food's table.
void loadStoredNuclides(TAgrimoData& d, int id, bool variable, int* flag) {
  // Reads the first stored food's viewer table into a work folder under the program folder. The
  // deposition rate is set only when the read succeeds. Rows containing "(FD)", "(SD)", "SAM" or
  // "(Bq/m3)" are skipped, and every other row is added with AddNuclide. A failed food read
  // returns before anything changes.
  TStringArray foods;
  if (!db::ReadAgrimoFoods(id, foods) || foods.empty()) return;
  TStringArray rows;
  TIntArray times;
  TTwoDimDoubleArray values;
  double deposition = 0;
  bool ok = false, individual = false;
  const std::string work = (programFolder() / "temp").string();
  if (variable) {
    TDoubleArray discharge;
    int years = 0;
    ok = db::ReadVarAgrimoForViewer(id, foods.front(), rows, times, years, individual, discharge, values,
                                    deposition, work);
  } else {
    ok = db::ReadAgrimoForViewer(id, foods.front(), rows, times, values, deposition, work);
  }
  if (ok) {
    d.SetDepositionRate(deposition);
    for (const auto& row : rows) {
      if (row.find("(FD)") != std::string::npos || row.find("(SD)") != std::string::npos ||
          row.find("SAM") != std::string::npos || row.find("(Bq/m3)") != std::string::npos)
        continue;
      d.AddNuclide(row);
    }
  }
  d.MergeOtherNucs();
  d.SeparateOtherNucs();
  // A null flag, as for a fixed-discharge load, leaves EvxTypeFlag unchanged; otherwise it becomes
  // 1 only when the variable read reported individual.
  if (flag != nullptr) *flag = individual ? 1 : 0;
}

}  // namespace

void TReqAgrimoNuclides::LoadFromDB(int Assessment_ID) {
  loadStoredNuclides(dataOf(*this), Assessment_ID, false, nullptr);
}

void TReqAgrimoNuclides::LoadFromDBVariable(int Assessment_ID) {
  loadStoredNuclides(dataOf(*this), Assessment_ID, true, &EvxTypeFlag);
}

// A missing or unparsable deposition gives a warning and a rate of 1. An unknown nuclide name
// throws. A missing or unparsable flag gives 0.
void TReqAgrimoNuclides::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& d = dataOf(*this);
  const auto deposition = XMLdoc.selectSingleNode("moduledata/discharge/deposition");
  const std::optional<double> rate =
      deposition.isNull() ? std::nullopt : format::parseReal(trimmed(deposition.text()));
  if (rate) {
    d.SetDepositionRate(xmlinput::accepted(*rate, "deposition rate", AgrimoDepositionRateProblem(*rate)));
  } else {
    ui::userMessages().showWarning(QStringLiteral("Error in reading deposition"));
    d.SetDepositionRate(1);
  }
  for (const auto& node : XMLdoc.selectNodes("moduledata/discharge/nuclide")) {
    const auto name = required(node, "name");
    if (!db::NuclideExists(name)) throw xmlinput::unknownName("nuclide", name);
    d.AddNuclide(name);
  }
  const auto flag = XMLdoc.selectSingleNode("moduledata/evxtypeflag");
  const std::optional<long long> value =
      flag.isNull() ? std::nullopt : format::parseInteger(trimmed(flag.text()));
  EvxTypeFlag = value ? static_cast<int>(*value) : 0;
  d.MergeOtherNucs();
  d.SeparateOtherNucs();
}

// ---- Plant-dependent parameters ----------------------------------------------------------------------

TReqAgrimoPlantDep::TReqAgrimoPlantDep(TRecipe* AOwner) : TRequester(AOwner) {
  auto* form = new TfrmAgrimoPlantDep(this);
  setForm(form);
  TypeName = QStringLiteral("Plant dependent model parameters");
  form->SetDefaults(static_cast<TAgrimoRun*>(AOwner)->DefaultPlantModels);
}

void TReqAgrimoPlantDep::Activate() {
  ui::HourglassCursor cursor;
  auto& form = *static_cast<TfrmAgrimoPlantDep*>(Form);
  const auto& d = dataOf(*this);
  // The form gets fresh default models holding only the name, the use flag and the fields listed
  // in PlantParameterRows; other fields stay at their defaults.
  form.PlantModels.assign(d.PlantModels.size(), TAgrimoPlantModel{});
  for (std::size_t k = 0; k < d.PlantModels.size(); ++k) {
    form.PlantModels[k].Name = d.PlantModels[k].Name;
    form.PlantModels[k].IsUsed = d.PlantModels[k].IsUsed;
    for (const auto& row : PlantParameterRows()) form.PlantModels[k].*row.field = d.PlantModels[k].*row.field;
  }
  form.FormShow();
  TRequester::Activate();
}

bool TReqAgrimoPlantDep::Process() {
  const auto& form = *static_cast<TfrmAgrimoPlantDep*>(Form);
  auto& d = dataOf(*this);
  // Only used plants are written back, so unused ones keep their old values; the loop stops at the
  // smaller of the two sizes.
  for (std::size_t k = 0; k < form.PlantModels.size() && k < d.PlantModels.size(); ++k)
    if (form.PlantModels[k].IsUsed)
      for (const auto& row : PlantParameterRows())
        d.PlantModels[k].*row.field = form.PlantModels[k].*row.field;
  return true;
}

// Animal values come from the same read. Stored IDs are 1-based, so ID 1 goes to index 0; an ID of
// 0 wraps to a huge index and fails the range check. Only models already marked used take values.
void TReqAgrimoPlantDep::LoadFromDB(int Assessment_ID) {
  TAgrimoAnimalModels animals;
  TAgrimoPlantModels plants;
  if (!db::ReadAgrimoAnimalsAndPlants(Assessment_ID, animals, plants)) return;
  auto& d = dataOf(*this);
  for (const auto& p : plants) {
    const auto k = static_cast<std::size_t>(p.ID - 1);
    if (k < d.PlantModels.size() && d.PlantModels[k].IsUsed)
      for (const auto& row : PlantParameterRows()) d.PlantModels[k].*row.field = p.*row.field;
  }
  for (const auto& a : animals) {
    const auto k = static_cast<std::size_t>(a.ID - 1);
    if (k < d.AnimalModels.size() && d.AnimalModels[k].IsUsed)
      for (const auto& row : AnimalParameterRows()) d.AnimalModels[k].*row.field = a.*row.field;
  }
}

// Every listed child is required for a used plant, and each value is range-checked under a name
// such as "Grain yield".
void TReqAgrimoPlantDep::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  // The XML children of the plant values (the crop count is not in the file).
  const struct {
    const char* child;
    double TAgrimoPlantModel::*field;
  } children[] = {{"yield", &TAgrimoPlantModel::Yield},
                  {"pintercept", &TAgrimoPlantModel::Interception},
                  {"fintercept", &TAgrimoPlantModel::Interception2},
                  {"weatherplant", &TAgrimoPlantModel::WeatheringHL},
                  {"weatherseed", &TAgrimoPlantModel::WeatheringHL2},
                  {"soilcont", &TAgrimoPlantModel::SoilContamination},
                  {"preploss", &TAgrimoPlantModel::PrepLoss},
                  {"dryweight", &TAgrimoPlantModel::DryWeight},
                  {"soildensity", &TAgrimoPlantModel::SoilDensity},
                  {"aerol", &TAgrimoPlantModel::ResuspensionCoef},
                  {"depvel", &TAgrimoPlantModel::DepVel},
                  {"biohalflife", &TAgrimoPlantModel::SoilHL}};
  auto& d = dataOf(*this);
  for (const auto& node : XMLdoc.selectNodes("moduledata/plantdependent/plant")) {
    const auto name = required(node, "name");
    const int k = indexOf(PLANT_NAMES, name);
    // An unknown plant name stops the whole load: plants already read keep their values, and later
    // nodes are not read.
    if (k < 0) {
      ui::userMessages().showError(QStringLiteral("Plant type not found."));
      return;
    }
    auto& plant = d.PlantModels[static_cast<std::size_t>(k)];
    // Unused plants are skipped, so their children are not required.
    if (!plant.IsUsed) continue;
    for (const auto& c : children)
      plant.*c.field =
          parameterValue(PlantParameterRows(), c.field, required(node, c.child), name + " " + c.child);
  }
}

// ---- Animal-dependent parameters ---------------------------------------------------------------------

TReqAgrimoAnimalDep::TReqAgrimoAnimalDep(TRecipe* AOwner) : TRequester(AOwner) {
  auto* form = new TfrmAgrimoAnimalDep(this);
  setForm(form);
  TypeName = QStringLiteral("Animal dependent model parameters");
  form->SetDefaults(static_cast<TAgrimoRun*>(AOwner)->DefaultAnimalModels);
}

void TReqAgrimoAnimalDep::Activate() {
  ui::HourglassCursor cursor;
  auto& form = *static_cast<TfrmAgrimoAnimalDep*>(Form);
  const auto& d = dataOf(*this);
  form.AnimalModels.assign(d.AnimalModels.size(), TAgrimoAnimalModel{});
  for (std::size_t a = 0; a < d.AnimalModels.size(); ++a) {
    form.AnimalModels[a].Name = d.AnimalModels[a].Name;
    form.AnimalModels[a].IsUsed = d.AnimalModels[a].IsUsed;
    for (const auto& row : AnimalParameterRows())
      form.AnimalModels[a].*row.field = d.AnimalModels[a].*row.field;
  }
  form.FormShow();
  TRequester::Activate();
}

bool TReqAgrimoAnimalDep::Process() {
  const auto& form = *static_cast<TfrmAgrimoAnimalDep*>(Form);
  auto& d = dataOf(*this);
  for (std::size_t a = 0; a < form.AnimalModels.size() && a < d.AnimalModels.size(); ++a)
    if (form.AnimalModels[a].IsUsed)
      for (const auto& row : AnimalParameterRows())
        d.AnimalModels[a].*row.field = form.AnimalModels[a].*row.field;
  return true;
}

// Same scheme as the plant loader; "Cow" and "Sheep" sit at the COW and SHEEP positions.
void TReqAgrimoAnimalDep::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  const struct {
    const char* child;
    double TAgrimoAnimalModel::*field;
  } children[] = {
      {"dryintake", &TAgrimoAnimalModel::PastureWeight}, {"meanlife", &TAgrimoAnimalModel::LifeSpan},
      {"fintakesoil", &TAgrimoAnimalModel::SoilIngest},  {"inhalation", &TAgrimoAnimalModel::InhRate},
      {"grazing", &TAgrimoAnimalModel::GrazingDens},     {"carcass", &TAgrimoAnimalModel::MassCarcass},
      {"liver", &TAgrimoAnimalModel::MassLiver},         {"milk", &TAgrimoAnimalModel::MilkProduction}};
  // An unknown animal name ends the load in the same way as an unknown plant.
  const char* const animals[] = {"Cow", "Sheep"};
  auto& d = dataOf(*this);
  for (const auto& node : XMLdoc.selectNodes("moduledata/animaldependent/animal")) {
    const auto name = required(node, "name");
    const int a = indexOf(animals, name);
    if (a < 0) {
      ui::userMessages().showError(QStringLiteral("Animal type not found."));
      return;
    }
    auto& animal = d.AnimalModels[static_cast<std::size_t>(a)];
    if (!animal.IsUsed) continue;
    for (const auto& c : children)
      animal.*c.field =
          parameterValue(AnimalParameterRows(), c.field, required(node, c.child), name + " " + c.child);
  }
}

// ---- Concentration ratios ----------------------------------------------------------------------------

TReqAgrimoConcRatio::TReqAgrimoConcRatio(TRecipe* AOwner) : TRequester(AOwner) {
  auto* form = new TfrmElementDepParams(this);
  form->OwnerKind = ElementParamsOwner::FoodChain;
  setForm(form);
  TypeName = QStringLiteral("Concentration ratios");
}

void TReqAgrimoConcRatio::Activate() {
  ui::HourglassCursor cursor;
  auto& f = elementForm(*this);
  const auto& d = dataOf(*this);
  startElementForm(f, false);
  // Holds, for each grid row, the index of the used plant it shows, because unused plants get no
  // row. ConcRatios is stored by element and then plant, so each row gathers column k across all
  // elements.
  TIntArray plants;
  for (std::size_t k = 0; k < d.PlantModels.size(); ++k) {
    if (!d.PlantModels[k].IsUsed) continue;
    TDoubleArray row;
    for (const auto& ratios : d.ConcRatios) row.push_back(ratios[k]);
    f.GridValues.push_back(row);
    f.Headings.push_back(d.PlantModels[k].Name);
    plants.push_back(static_cast<int>(k));
  }
  // A default of -1 means no default; an element whose database lookup fails keeps -1 in every
  // row.
  f.DefaultValues.assign(f.Headings.size(), TDoubleArray(static_cast<std::size_t>(d.ElementTally()), -1.0));
  for (int e = 0; e < d.ElementTally(); ++e) {
    // A noble gas shows its ratios of 0 and is not asked for them.
    const bool nobleGas = d.GetElementNobleGas(e);
    f.ReadOnlyElement.push_back(nobleGas);
    TDoubleArray ratios;
    if (nobleGas)
      ratios.assign(d.PlantModels.size(), 0.0);
    else if (!db::GetPlantConcRatios(d.GetElementID(e), ratios))
      continue;
    // Database ratios are indexed by plant ID minus 1, not by position; a plant with ID 3 takes
    // ratios[2].
    for (std::size_t r = 0; r < plants.size(); ++r) {
      const auto id = static_cast<std::size_t>(d.PlantModels[static_cast<std::size_t>(plants[r])].ID - 1);
      if (id < ratios.size()) f.DefaultValues[r][static_cast<std::size_t>(e)] = ratios[id];
    }
  }
  f.SetFormLabel(
      QStringLiteral("Soil to plant equilibrium concentration ratios (Bq/kg of wet mass of plant to Bq/kg of "
                     "dry mass of soil):"));
  endElementForm(f, d);
  TRequester::Activate();
}

bool TReqAgrimoConcRatio::Process() {
  auto& f = elementForm(*this);
  auto& d = dataOf(*this);
  // Any -1 cell refuses the whole form, naming the element of that column.
  for (const auto& row : f.GridValues)
    for (std::size_t e = 0; e < row.size(); ++e)
      if (row[e] == -1) {
        inform("Value(s) missing for " + f.Elements[e] + ".");
        return false;
      }
  // Rows are walked in the same used-plant order that Activate built, so row r goes back to the
  // r-th used plant; this relies on the use flags being unchanged since Activate.
  std::size_t r = 0;
  for (std::size_t k = 0; k < d.PlantModels.size() && r < f.GridValues.size(); ++k) {
    if (!d.PlantModels[k].IsUsed) continue;
    for (std::size_t e = 0; e < d.ConcRatios.size(); ++e) d.ConcRatios[e][k] = f.GridValues[r][e];
    ++r;
  }
  return true;
}

void TReqAgrimoConcRatio::LoadFromDB(int Assessment_ID) {
  TStringArray plants, elements;
  TDoubleArray values;
  if (!db::ReadAgrimoConcRatios(Assessment_ID, plants, elements, values)) return;
  auto& d = dataOf(*this);
  // Stored values come by plant, then element name, as the run's elements are ordered.
  for (std::size_t i = 0; i < values.size(); ++i) {
    // A row whose plant or element name is not found is skipped.
    const int k = indexOf(PLANT_NAMES, plants[i]);
    const int e = elementOf(d, elements[i]);
    if (k >= 0 && e >= 0) d.ConcRatios[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)] = values[i];
  }
}

void TReqAgrimoConcRatio::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& d = dataOf(*this);
  for (const auto& node : XMLdoc.selectNodes("moduledata/plantconc/conc")) {
    // Unknown foods or elements are skipped silently, unlike the plant and animal loaders, which
    // stop on an unknown name.
    const int k = indexOf(PLANT_NAMES, required(node, "food"));
    if (k < 0) continue;
    const int e = elementOf(d, required(node, "element"));
    if (e < 0) continue;
    d.ConcRatios[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)] =
        number(required(node, "concratio"), "concratio");
  }
}

// ---- Animal transfer factors -------------------------------------------------------------------------

TReqAgrimoAnimalTransFactors::TReqAgrimoAnimalTransFactors(TRecipe* AOwner) : TRequester(AOwner) {
  auto* form = new TfrmElementDepParams(this);
  form->OwnerKind = ElementParamsOwner::FoodChain;
  setForm(form);
  TypeName = QStringLiteral("Animal equilibrium transfer factors");
}

namespace {
// Lists the product columns of the used animals. With only sheep used, the result is {3, 4}, so
// grid row 0 shows product 3.
TIntArray shownProducts(const TAgrimoData& d) {
  TIntArray products;
  if (d.AnimalModels[COW].IsUsed) products.insert(products.end(), {0, 1, 2});
  if (d.AnimalModels[SHEEP].IsUsed) products.insert(products.end(), {3, 4});
  return products;
}
}  // namespace

void TReqAgrimoAnimalTransFactors::Activate() {
  ui::HourglassCursor cursor;
  auto& f = elementForm(*this);
  const auto& d = dataOf(*this);
  startElementForm(f, false);
  const auto products = shownProducts(d);
  for (int p : products) {
    TDoubleArray row;
    // AnimalTransFactors is stored by element and then product; the heading uses at(), which
    // throws if AnimalProducts is shorter than the product index.
    for (const auto& factors : d.AnimalTransFactors) row.push_back(factors[static_cast<std::size_t>(p)]);
    f.GridValues.push_back(row);
    f.Headings.push_back(d.AnimalProducts.at(static_cast<std::size_t>(p)));
  }
  f.DefaultValues.assign(f.Headings.size(), TDoubleArray(static_cast<std::size_t>(d.ElementTally()), -1.0));
  for (int e = 0; e < d.ElementTally(); ++e) {
    TDoubleArray factors;
    if (d.GetElementNobleGas(e))
      factors.assign(d.AnimalProducts.size(), 0.0);
    else if (!db::GetAnimalTransFactors(d.GetElementID(e), factors))
      continue;
    for (std::size_t r = 0; r < products.size(); ++r)
      if (static_cast<std::size_t>(products[r]) < factors.size())
        f.DefaultValues[r][static_cast<std::size_t>(e)] = factors[static_cast<std::size_t>(products[r])];
  }
  // Read-only flags come from GetElementROStatus here, whereas the concentration-ratio form uses
  // the noble-gas test.
  for (int e = 0; e < d.ElementTally(); ++e) f.ReadOnlyElement.push_back(d.GetElementROStatus(e));
  f.SetFormLabel(
      QStringLiteral("Animal equilibrium transfer factors (Bq/kg of animal product per Bq/d ingested):"));
  f.setWindowTitle(QStringLiteral("Animal equilibrium transfer factors"));
  endElementForm(f, d);
  TRequester::Activate();
}

bool TReqAgrimoAnimalTransFactors::Process() {
  auto& f = elementForm(*this);
  auto& d = dataOf(*this);
  for (const auto& row : f.GridValues)
    for (std::size_t e = 0; e < row.size(); ++e)
      if (row[e] == -1 && !f.ReadOnlyElement[e]) {
        inform("Value(s) missing for " + f.Elements[e] + ".");
        return false;
      }
  // Rows map back through the same product list Activate used, so the animal use flags must not
  // change in between.
  const auto products = shownProducts(d);
  for (std::size_t r = 0; r < products.size() && r < f.GridValues.size(); ++r)
    for (std::size_t e = 0; e < d.AnimalTransFactors.size(); ++e)
      d.AnimalTransFactors[e][static_cast<std::size_t>(products[r])] = f.GridValues[r][e];
  return true;
}

void TReqAgrimoAnimalTransFactors::LoadFromDB(int Assessment_ID) {
  TStringArray products, elements;
  TDoubleArray values;
  if (!db::ReadAgrimoTransferFactors(Assessment_ID, products, elements, values)) return;
  auto& d = dataOf(*this);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto p = std::find(std::begin(PRODUCT_NAMES), std::end(PRODUCT_NAMES), products[i]);
    const int e = elementOf(d, elements[i]);
    if (p != std::end(PRODUCT_NAMES) && e >= 0)
      d.AnimalTransFactors[static_cast<std::size_t>(e)]
                          [static_cast<std::size_t>(p - std::begin(PRODUCT_NAMES))] = values[i];
  }
}

void TReqAgrimoAnimalTransFactors::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& d = dataOf(*this);
  for (const auto& node : XMLdoc.selectNodes("moduledata/animaleqbm/factor")) {
    const int p = indexOf(PRODUCT_NAMES, required(node, "food"));
    if (p < 0) continue;
    const int e = elementOf(d, required(node, "element"));
    if (e < 0) continue;
    d.AnimalTransFactors[static_cast<std::size_t>(e)][static_cast<std::size_t>(p)] =
        number(required(node, "transfer"), "transfer");
  }
}

// ---- Other element values ----------------------------------------------------------------------------

TReqAgrimoElementDep::TReqAgrimoElementDep(TRecipe* AOwner) : TRequester(AOwner) {
  auto* form = new TfrmElementDepParams(this);
  form->OwnerKind = ElementParamsOwner::FoodChain;
  setForm(form);
  TypeName = QStringLiteral("Other element dependent parameters");
}

void TReqAgrimoElementDep::Activate() {
  ui::HourglassCursor cursor;
  auto& f = elementForm(*this);
  const auto& d = dataOf(*this);
  startElementForm(f, true);
  // The value grid exists only when an animal is used; mobility is shown in every case.
  if (animalUsed(d)) {
    for (std::size_t c = 0; c < d.OtherElDepHeadings.size(); ++c) {
      TDoubleArray row;
      for (const auto& values : d.OtherElementDep) row.push_back(values[c]);
      f.GridValues.push_back(row);
      f.Headings.push_back(d.OtherElDepHeadings[c]);
    }
    // Always three default rows, filled from GetBioHLMeat, GetBioHLLiver and GetFracInhIng,
    // matching columns 0–2 of OtherElementDep as the loaders fill them.
    f.DefaultValues.assign(3, TDoubleArray(static_cast<std::size_t>(d.ElementTally()), -1.0));
    for (int e = 0; e < d.ElementTally(); ++e) {
      double value = 0;
      const auto i = static_cast<std::size_t>(e);
      if (db::GetBioHLMeat(d.GetElementID(e), value)) f.DefaultValues[0][i] = value;
      if (db::GetBioHLLiver(d.GetElementID(e), value)) f.DefaultValues[1][i] = value;
      if (db::GetFracInhIng(d.GetElementID(e), value)) f.DefaultValues[2][i] = value;
    }
  }
  f.Mobility = d.ElementMobility;
  f.DefaultMobility = d.DefaultMobility;
  for (int e = 0; e < d.ElementTally(); ++e) f.ReadOnlyElement.push_back(d.GetElementROStatus(e));
  f.SetFormLabel(QString());
  f.setWindowTitle(QStringLiteral("Element dependent parameters"));
  endElementForm(f, d);
  TRequester::Activate();
}

bool TReqAgrimoElementDep::Process() {
  auto& f = elementForm(*this);
  auto& d = dataOf(*this);
  // The row text names the element as "Xenon (Xe)", which the test reads whole.
  auto nobleGas = [&](std::size_t e) { return db::IsNobleGas(f.Elements[e]); };
  std::string missing;
  for (const auto& row : f.GridValues)
    for (std::size_t e = 0; e < row.size(); ++e)
      if (row[e] == -1 && !f.ReadOnlyElement[e] && !nobleGas(e)) missing = f.Elements[e];
  if (!missing.empty()) {
    inform("Value(s) missing for " + missing + ".");
    return false;
  }
  // Mobility is required for every element that is not a noble gas, whether or not animals are
  // used.
  for (std::size_t e = 0; e < f.Mobility.size(); ++e)
    if (f.Mobility[e] == MOBILITY_UNKNOWN && !nobleGas(e)) {
      inform("Element mobility missing for " + f.Elements[e] + ".");
      return false;
    }
  // The grid is written back only when animals are used, since otherwise it was never filled;
  // mobility is always stored.
  if (animalUsed(d))
    for (std::size_t c = 0; c < f.GridValues.size(); ++c)
      for (std::size_t e = 0; e < d.OtherElementDep.size(); ++e) d.OtherElementDep[e][c] = f.GridValues[c][e];
  d.ElementMobility = f.Mobility;
  return true;
}

// A stored value is taken only when it is positive, so zero or a negative value keeps the current
// one. Mobility is always overwritten, and an unrecognised type becomes unknown, so the requester
// asks for it.
void TReqAgrimoElementDep::LoadFromDB(int Assessment_ID) {
  TIntArray ids;
  TStringArray names, types;
  TDoubleArray meat, liver, fraction;
  if (!db::ReadAgrimoElements(Assessment_ID, ids, names, meat, liver, types, fraction)) return;
  auto& d = dataOf(*this);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const int e = elementOf(d, names[i]);
    if (e < 0) continue;
    auto& values = d.OtherElementDep[static_cast<std::size_t>(e)];
    if (meat[i] > 0) values[0] = meat[i];
    if (liver[i] > 0) values[1] = liver[i];
    if (fraction[i] > 0) values[2] = fraction[i];
    d.ElementMobility[static_cast<std::size_t>(e)] = mobilityOfText(types[i]);
  }
}

void TReqAgrimoElementDep::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& d = dataOf(*this);
  for (const auto& node : XMLdoc.selectNodes("moduledata/elementparams/element")) {
    const auto translocation =
        QString::fromStdString(required(node, "translocation")).toLower().toStdString();
    int mobility = MOBILITY_UNKNOWN;
    if (translocation == "immobile") mobility = MOBILITY_IMMOBILE;
    if (translocation == "semi-mobile") mobility = MOBILITY_SEMI_MOBILE;
    if (translocation == "mobile") mobility = MOBILITY_MOBILE;
    const int e = elementOf(d, required(node, "name"));
    if (e < 0) continue;
    auto& values = d.OtherElementDep[static_cast<std::size_t>(e)];
    const char* children[] = {"biohalfmeat", "biohalfliver", "fractionin"};
    for (std::size_t c = 0; c < 3; ++c) {
      const double v = number(required(node, children[c]), children[c]);
      // Values below 1e-30, zero included, are stored as -1, which Process treats as missing
      // unless the element is read-only or a noble gas.
      values[c] = v < 1e-30 ? -1.0 : v;
    }
    d.ElementMobility[static_cast<std::size_t>(e)] = mobility;
  }
}

}  // namespace velta::models
