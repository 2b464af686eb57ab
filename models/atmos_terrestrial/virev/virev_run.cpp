// The plume model run: requesters, calculators and the recipe.
#include "virev_run.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "default_list_form.h"
#include "discharge_rules.h"
#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "number_format.h"
#include "program_state.h"
#include "program_version.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/general_functions.h"
#include "velta_db/nuclides.h"
#include "velta_db/run_lists.h"
#include "velta_db/virev_interface.h"
#include "virev.h"
#include "virev_forms.h"
#include "xml_document.h"
#include "xml_input_values.h"

namespace velta::models {
namespace {

using xmlinput::accepted;
using xmlinput::number;
using xmlinput::required;
using xmlinput::trimmed;

void inform(const QString& text) {
  ui::userMessages().showInformation(text);
}

TVirevRun& runOf(const TRecipeComp& component) {
  return *static_cast<TVirevRun*>(component.Recipe());
}

}  // namespace

// ---- Discharges ------------------------------------------------------------------------------------

TReqVirevNuclides::TReqVirevNuclides(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmVirevNuclides(this));
  TypeName = QStringLiteral("Discharges");
}

TModelNuclides& TReqVirevNuclides::FormNuclides() {
  return static_cast<TfrmVirevNuclides*>(Form)->Nuclides;
}

void TReqVirevNuclides::Activate() {
  TModelNuclides::Copy(runOf(*this).recipeNuclides, FormNuclides());
  static_cast<TfrmVirevNuclides*>(Form)->RefreshNuclideGrid();
  TRequester::Activate();
}

bool TReqVirevNuclides::Process() {
  const auto& list = FormNuclides();
  if (list.Count() == 0) {
    inform(QStringLiteral("At least one nuclide must be selected."));
    return false;
  }
  if (list.Count() > VIREV_MAX_LIST_ENTRIES) {
    inform(QStringLiteral(
        "No more than 150 discharged nuclides can be calculated at once.  Please select fewer."));
    return false;
  }
  // A parameter the database does not hold must be given before the run: the library would take -1.
  for (int k = 0; k < list.Count(); ++k)
    for (int p = 0; p < list.ParamCount(); ++p)
      if (list.GetParamValues(p, k) < 0) {
        inform(QString::fromStdString("Please enter the " + list.GetParams(p) + " of " +
                                      list.GetNuclideName(k) + "."));
        return false;
      }
  TModelNuclides::Copy(list, runOf(*this).recipeNuclides);
  return true;
}

void TReqVirevNuclides::LoadFromDB(int Assessment_ID) {
  auto& nuclides = runOf(*this).recipeNuclides;
  for (const auto& name : db::GetDischargedNuclides(Assessment_ID)) nuclides.Add(name);
  // Every digit of the stored rates and parameters comes back.
  for (int k = 0; k < nuclides.Count(); ++k) {
    TIntArray ids;
    if (!db::NuclideNamesToIDs({nuclides.GetNuclideName(k)}, ids)) continue;
    TDoubleArray rates, depVels, washouts;
    db::ReadNuclideRates(Assessment_ID, ids, rates, depVels, washouts);
    if (nuclides.IsDischargedByPosn(k)) nuclides.SetDischargeRate(k, rates[0]);
    nuclides.SetParamValues(0, k, depVels[0]);
    nuclides.SetParamValues(1, k, washouts[0]);
  }
}

void TReqVirevNuclides::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& nuclides = runOf(*this).recipeNuclides;
  const auto nodes = XMLdoc.selectNodes("moduledata/discharge/nuclide");
  for (const auto& node : nodes)
    if (db::IsTrueText(required(node, "isdischarged"))) {
      const auto name = required(node, "name");
      if (!db::NuclideExists(name)) throw xmlinput::unknownName("nuclide", name);
      nuclides.Add(name);
    }
  for (int k = 0; k < nuclides.Count(); ++k)
    for (const auto& node : nodes) {
      const auto name = required(node, "name");
      const bool discharged = db::IsTrueText(required(node, "isdischarged"));
      if (QString::fromStdString(name).compare(QString::fromStdString(nuclides.GetNuclideName(k)),
                                               Qt::CaseInsensitive) != 0 ||
          discharged != nuclides.IsDischargedByPosn(k))
        continue;
      // Each value under the rule of the discharge form's cell that edits it.
      const auto value = [&](const char* child, auto rule) {
        const std::string what = std::string(child) + " of " + name;
        const double read = number(required(node, child), what);
        return accepted(read, what, rule(read));
      };
      if (discharged) nuclides.SetDischargeRate(k, value("amount", PlumeDischargeRateProblem));
      nuclides.SetParamValues(0, k, value("deposition", PlumeParameterProblem));
      nuclides.SetParamValues(1, k, value("washout", PlumeParameterProblem));
    }
}

// ---- Distances and release heights -----------------------------------------------------------------

namespace {
const TReqVirevList::Texts DISTANCE_TEXTS{
    "Distances",
    "Selected distances (m):",
    "Atmospheric dispersion model results will be calculated for user selected distances. All distances are "
    "downwind on the plume centre line.",
    "Add new distance:",
    "At least 5 distances must be chosen.",
    "moduledata/distances/distance"};
const TReqVirevList::Texts HEIGHT_TEXTS{
    "Release Heights",
    "Selected heights (m):",
    "Please enter the release heights to model. Double click on a height to remove it from the list.",
    "Add new height:",
    "At least 1 release height must be chosen.",
    "moduledata/releaseheights/height"};
}  // namespace

TReqVirevList::TReqVirevList(TRecipe* AOwner, const Texts& texts, const char* listType, double minimum,
                             double maximum, int leastEntries)
    : TRequester(AOwner),
      leastEntries_(leastEntries),
      tooFew_(QString::fromUtf8(texts.tooFew)),
      xmlPath_(texts.xmlPath) {
  auto* form = new TfrmDefaultList(this);
  setForm(form);
  form->setWindowTitle(QString::fromUtf8(texts.caption));
  form->lblListBoxHeader->setText(QString::fromUtf8(texts.listHeader));
  form->lblTitle->setText(QString::fromUtf8(texts.title));
  form->lblAddCaption->setText(QString::fromUtf8(texts.addCaption));
  List.setListType(listType);
  List.setMin(minimum);
  List.setMax(maximum);
  List.UseDefaultValues();
}

TDefaultOrderedList& TReqVirevList::FormList() {
  return static_cast<TfrmDefaultList*>(Form)->TheList;
}

void TReqVirevList::Activate() {
  TDefaultOrderedList::Copy(List, FormList());
  static_cast<TfrmDefaultList*>(Form)->RefreshDisplay();
  TRequester::Activate();
}

bool TReqVirevList::Process() {
  if (FormList().Count() < leastEntries_) {
    inform(tooFew_);
    return false;
  }
  TDefaultOrderedList::Copy(FormList(), List);
  return true;
}

void TReqVirevList::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  List.Clear();
  for (const auto& node : XMLdoc.selectNodes(xmlPath_)) List.Add(number(trimmed(node.text()), xmlPath_));
}

TReqVirevDistances::TReqVirevDistances(TRecipe* AOwner)
    : TReqVirevList(AOwner, DISTANCE_TEXTS, "virev_distances", 100, 3000000, 5) {
  TypeName = QStringLiteral("Distances");
}

bool TReqVirevDistances::Process() {
  if (FormList().Count() > virev::MAX_DISTANCES) {
    inform(QStringLiteral("No more than 50 distances can be calculated at once.  Please select fewer."));
    return false;
  }
  return TReqVirevList::Process();
}

void TReqVirevDistances::LoadFromDB(int Assessment_ID) {
  TDoubleArray values;
  if (!db::GetVirevDistances(Assessment_ID, values)) return;
  Distances.Clear();
  for (double v : values) Distances.Add(v);
}

TReqVirevHeights::TReqVirevHeights(TRecipe* AOwner)
    : TReqVirevList(AOwner, HEIGHT_TEXTS, "virev_heights", 0, 300, 1) {
  TypeName = QStringLiteral("Release heights");
}

void TReqVirevHeights::Activate() {
  TDefaultOrderedList::Copy(List, FormList());
  const auto* met = static_cast<TfrmVirevMET*>(runOf(*this).metRequester()->Form);
  FormList().setMax(std::min(300, met->MinMixingDepth()));
  static_cast<TfrmDefaultList*>(Form)->RefreshDisplay();
  TRequester::Activate();
}

void TReqVirevHeights::LoadFromDB(int Assessment_ID) {
  TIntArray values;
  if (!db::GetReleaseHeights(Assessment_ID, values)) return;
  Heights.Clear();
  for (int v : values) Heights.Add(v);
}

// ---- Roughness ---------------------------------------------------------------------------------------

TReqVirevRoughness::TReqVirevRoughness(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmVirevRoughness(this));
  TypeName = QStringLiteral("Roughness length");
}

void TReqVirevRoughness::Activate() {
  static_cast<TfrmVirevRoughness*>(Form)->setSelectedID(Roughness.ID);
  TRequester::Activate();
}

bool TReqVirevRoughness::Process() {
  const auto* form = static_cast<TfrmVirevRoughness*>(Form);
  Roughness.ID = form->SelectedID();
  Roughness.Name = form->SelectedRoughness();
  return Roughness.ID != 0;
}

void TReqVirevRoughness::LoadFromDB(int Assessment_ID) {
  // The class is restored by its id, the length with every stored digit.
  int id = 0;
  if (!db::GetVirevRunRoughnessID(Assessment_ID, id)) return;
  Roughness.ID = id;
  Roughness.Name = db::GetVirevRunRoughness(Assessment_ID);
}

void TReqVirevRoughness::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  const auto textValue = required(XMLdoc.documentElement(), "moduledata/roughness");
  const double length = number(textValue, "roughness");
  TDoubleArray lengths;
  TIntArray ids;
  db::GetSurfaceRoughnesses(lengths, ids);
  for (std::size_t k = 0; k < ids.size(); ++k)
    if (std::fabs(lengths[k] - length) <= 1e-9 * std::max(1.0, std::fabs(length))) {
      Roughness = {ids[k], textValue};
      return;
    }
  throw std::runtime_error("The roughness length " + textValue +
                           " m is none of the surface roughness classes.");
}

// ---- Met sampling scheme ---------------------------------------------------------------------------

TReqVirevMET::TReqVirevMET(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmVirevMET(this));
  TypeName = QStringLiteral("MET sampling scheme");
}

void TReqVirevMET::Activate() {
  auto* form = static_cast<TfrmVirevMET*>(Form);
  form->setSelectedID(MET.ID);
  form->SetWindSpeeds(WindSpeed);
  form->SetMixingDepth(MixingDepth);
  const auto& heights = runOf(*this).heightsRequester()->Heights;
  form->setMinMixingDepth(
      heights.Count() > 0 ? static_cast<int>(std::llround(heights.GetItemAt(heights.Count() - 1))) : 0);
  TRequester::Activate();
}

bool TReqVirevMET::Process() {
  const auto* form = static_cast<TfrmVirevMET*>(Form);
  MET = {form->SelectedID(), form->SelectedScheme()};
  WindSpeed = form->GetWindSpeeds();
  MixingDepth = form->GetMixingDepths();
  return true;
}

void TReqVirevMET::LoadFromDB(int Assessment_ID) {
  TDoubleArray speeds, depths;
  TStringArray categories, schemes;
  TIntArray ids;
  std::string scheme;
  if (!db::ReadVirevRunMet(Assessment_ID, speeds, categories, depths, scheme) ||
      !db::GetVirevSchemes(schemes, ids))
    return;
  for (std::size_t k = 0; k < schemes.size(); ++k)
    if (schemes[k] == scheme) {
      MET = {ids[k], scheme};
      WindSpeed = speeds;
      MixingDepth = depths;
      auto* form = static_cast<TfrmVirevMET*>(Form);
      form->setSelectedID(ids[k]);
      form->SetFromLoad(speeds, depths);
      return;
    }
}

void TReqVirevMET::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  const auto scheme = required(XMLdoc.documentElement(), "moduledata/metinfo/scheme");
  struct Entry {
    std::string category;
    double wind, mixing;
  };
  std::vector<Entry> entries;
  for (const auto& node : XMLdoc.selectNodes("moduledata/metinfo/met"))
    entries.push_back({required(node, "category"), number(required(node, "windspeed"), "windspeed"),
                       number(required(node, "mixlayer"), "mixlayer")});
  TStringArray schemes;
  TIntArray ids;
  db::GetVirevSchemes(schemes, ids);
  const auto it = std::find(schemes.begin(), schemes.end(), scheme);
  if (it == schemes.end()) throw xmlinput::unknownName("met scheme", scheme);
  MET = {ids[it - schemes.begin()], scheme};
  const auto is = [](const std::string& a, const char* b) {
    return QString::fromStdString(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
  };
  // The scheme is told by its name: three normal, three poor and three rain categories for Doury.
  if (scheme == "Doury") {
    WindSpeed.assign(9, 0.5);
    MixingDepth.assign(9, 100.0);
    int normal = 0, poor = 0;
    for (const auto& e : entries) {
      int* count = is(e.category, "Normal") ? &normal : is(e.category, "Poor") ? &poor : nullptr;
      if (!count) continue;
      const int base = count == &normal ? 0 : 3;
      const int position = base + std::min(*count, 2);
      ++*count;
      WindSpeed[position] = e.wind;
      MixingDepth[position] = e.mixing;
    }
  } else {
    WindSpeed.assign(8, 0.0);
    MixingDepth.assign(8, 0.0);
    const char* letters[] = {"A", "B", "C", "D", "E", "F"};
    for (int k = 0; k < 6; ++k) {
      WindSpeed[k] = 0.5;
      MixingDepth[k] = 100.0;
      for (const auto& e : entries)
        if (is(e.category, letters[k])) {
          WindSpeed[k] = e.wind;
          MixingDepth[k] = e.mixing;
        }
    }
  }
  auto* form = static_cast<TfrmVirevMET*>(Form);
  form->setSelectedID(MET.ID);
  form->SetFromLoad(WindSpeed, MixingDepth);
}

// ---- Calculators -----------------------------------------------------------------------------------

void TCalcVirevNucData::Activate() {
  UpdateStatus(QStringLiteral("Preparing nuclide related data"));
  ui::HourglassCursor cursor;
  const auto problems = GatherVirevNuclideData(runOf(*this).recipeNuclides, Data);
  if (!problems.empty()) {
    showProblems(problems);
    return;  // the pass stops here; nothing is saved
  }
  Done = true;
  TCalculator::Activate();
}

void TCalcMetParameters::Activate() {
  UpdateStatus(QStringLiteral("Preparing MET parameters"));
  ui::HourglassCursor cursor;
  auto& run = runOf(*this);
  const auto* met = run.metRequester();
  const auto problems =
      GatherVirevMetParameters(met->MET.ID, met->MET.Name, run.roughnessRequester()->Roughness.ID,
                               met->WindSpeed, met->MixingDepth, Met);
  if (!problems.empty()) {
    showProblems(problems);
    return;
  }
  Done = true;
  TCalculator::Activate();
}

void TCalcVirevCall::Activate() {
  UpdateStatus(QStringLiteral("Calling DLL"));
  ui::HourglassCursor cursor;
  auto& run = runOf(*this);
  const auto distances = TDefaultOrderedList::GetValuesInArray(run.distancesRequester()->Distances);
  const auto heights = TDefaultOrderedList::GetValuesInArray(run.heightsRequester()->Heights);
  const auto& data = run.nucDataCalculator()->Data;
  const auto& met = run.metCalculator()->Met;
  const auto z0 = format::parseReal(run.roughnessRequester()->Roughness.Name);
  auto problems = CheckVirevCall(data, met, distances, heights);
  if (!z0) problems.push_back("The roughness length is not a number.");
  if (!problems.empty()) {
    showProblems(problems);
    return;
  }
  auto block = BuildVirevArguments(data, met, distances, heights, *z0);
  if (DebugModelFiles) {
    const auto folder = debugFolder("virev");
    std::filesystem::create_directories(folder);
    WriteVirevCallListing(folder / "virev_call.csv", block);
  }
  ifail = CallVirev(block, Results);
  if (ifail != 0) {
    ui::userMessages().showMessage(QString::fromStdString(VirevFailureText(ifail)));
    return;
  }
  Done = true;
  TCalculator::Activate();
}

// ---- The recipe ------------------------------------------------------------------------------------

TVirevRun::TVirevRun(RecipeHost* AOwner, int TypeID) : TRecipe(AOwner, TypeID) {
  recipeNuclides.AddParam(DEPOSITION_VELOCITY_PARAM);
  recipeNuclides.AddParam(WASHOUT_COEFFICIENT_PARAM);
  NumRequestors = 5;
  RecipeComps.resize(5);
  RecipeComps[0] = new TReqVirevNuclides(this);
  RecipeComps[1] = new TReqVirevDistances(this);
  RecipeComps[2] = new TReqVirevHeights(this);
  RecipeComps[3] = new TReqVirevRoughness(this);
  RecipeComps[4] = new TReqVirevMET(this);
  RecipeImage = QString::fromStdString((imagesFolder() / "atmos.bmp").string());
}

TReqVirevNuclides* TVirevRun::nuclidesRequester() const {
  return static_cast<TReqVirevNuclides*>(RecipeComps[0]);
}
TReqVirevDistances* TVirevRun::distancesRequester() const {
  return static_cast<TReqVirevDistances*>(RecipeComps[1]);
}
TReqVirevHeights* TVirevRun::heightsRequester() const {
  return static_cast<TReqVirevHeights*>(RecipeComps[2]);
}
TReqVirevRoughness* TVirevRun::roughnessRequester() const {
  return static_cast<TReqVirevRoughness*>(RecipeComps[3]);
}
TReqVirevMET* TVirevRun::metRequester() const {
  return static_cast<TReqVirevMET*>(RecipeComps[4]);
}
TCalcVirevNucData* TVirevRun::nucDataCalculator() const {
  return static_cast<TCalcVirevNucData*>(RecipeComps[5]);
}
TCalcMetParameters* TVirevRun::metCalculator() const {
  return static_cast<TCalcMetParameters*>(RecipeComps[6]);
}
TCalcVirevCall* TVirevRun::callCalculator() const {
  return static_cast<TCalcVirevCall*>(RecipeComps[7]);
}

void TVirevRun::BlankCalculators() {
  RecipeCompCount = NumRequestors + 3;
  TRecipe::BlankCalculators();
  RecipeComps[NumRequestors] = new TCalcVirevNucData(this);
  RecipeComps[NumRequestors + 1] = new TCalcMetParameters(this);
  RecipeComps[NumRequestors + 2] = new TCalcVirevCall(this);
}

void TVirevRun::Save() {
  UpdateStatus();
  ui::HourglassCursor cursor;
  const auto& data = nucDataCalculator()->Data;
  const auto& met = metCalculator()->Met;
  const auto& results = callCalculator()->Results;
  db::VirevRunRecord record;
  record.RoughnessID = roughnessRequester()->Roughness.ID;
  record.SchemeID = metRequester()->MET.ID;
  record.Distances = TDefaultOrderedList::GetValuesInArray(distancesRequester()->Distances);
  record.Heights = TDefaultOrderedList::GetValuesInArray(heightsRequester()->Heights);
  record.Categories = met.CategoryID;
  record.WindSpeeds = met.WindSpeed;
  record.MixingDepths = met.MixingDepth;
  record.Discharged = data.DischargedNucs;
  record.Daughters = data.DaughterNucs;
  record.Parents = data.ParentNucs;
  record.DischargeRates = TModelNuclides::GetDischargeRates(recipeNuclides);
  record.DepVels = data.DepVel_Dis;
  record.Washouts = data.Washout_Dis;
  record.DaughterDepVels = data.DepVel_Dau;
  record.DaughterWashouts = data.Washout_Dau;
  record.AirConc = results.calcAirConc;
  record.DepRate = results.calcDepRate;
  record.CloudGamma = results.calcCloudGamma;
  // The run record and everything the store writes commit together, or nothing of the run remains.
  int amtId = -1;
  const auto* host = Host();
  const std::string name = host ? host->RunName().toStdString() : std::string();
  const std::string description = host ? host->RunDescription().toStdString() : std::string();
  Done = db::CreateRunAndStore(
      amtId, name, description, CurrentProjectID, AmtModel > 0 ? AmtModel : VIREV_RUN_TYPE,
      ProgramVersionText(),
      [&](db::VeltaQuery& query, int id) { return db::StoreNamedVirevRun(query, id, record); });
  if (Done) {
    AmtID = amtId;
  } else {
    ui::userMessages().showMessage(QStringLiteral("Error saving"));
  }
}

void TVirevRun::LoadAssessment(int ID) {
  ui::HourglassCursor cursor;
  recipeNuclides = TModelNuclides(VIREV_RUN_TYPE);
  recipeNuclides.AddParam(DEPOSITION_VELOCITY_PARAM);
  recipeNuclides.AddParam(WASHOUT_COEFFICIENT_PARAM);
  nuclidesRequester()->LoadFromDB(ID);
  distancesRequester()->LoadFromDB(ID);
  heightsRequester()->LoadFromDB(ID);
  roughnessRequester()->LoadFromDB(ID);
  metRequester()->LoadFromDB(ID);
  BlankCalculators();
}

void TVirevRun::LoadFromXMLFile(const xml::XmlDocument& XMLdoc) {
  ui::HourglassCursor cursor;
  nuclidesRequester()->LoadFromXML(XMLdoc);
  distancesRequester()->LoadFromXML(XMLdoc);
  heightsRequester()->LoadFromXML(XMLdoc);
  roughnessRequester()->LoadFromXML(XMLdoc);
  metRequester()->LoadFromXML(XMLdoc);
}

}  // namespace velta::models
