// The river model runs: requesters, calculators and the two recipes.
#include "river_model_run.h"

#include <QString>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "element_dep_params_form.h"
#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "number_format.h"
#include "program_state.h"
#include "program_version.h"
#include "river_dynamic_listings.h"
#include "river_dynamic_solver.h"
#include "river_model_forms.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/nuclides.h"
#include "velta_db/river_interface.h"
#include "velta_db/run_lists.h"
#include "velta_db/virev_interface.h"
#include "xml_document.h"
#include "xml_input_values.h"

namespace velta::models {
namespace {

using xmlinput::accepted;
using xmlinput::number;
using xmlinput::required;
using xmlinput::trimmed;

// Each requester and calculator in this file is created with a TRiverModel subclass as its recipe,
// so the unchecked cast holds only for those components.
TRiverModel& runOf(const TRecipeComp& component) {
  return *static_cast<TRiverModel*>(component.Recipe());
}

void inform(const QString& text) {
  ui::userMessages().showInformation(text);
}

// The element's name without its code: "Caesium (Cs)" gives "Caesium".
QString plainElementName(const std::string& display) {
  const auto text = QString::fromStdString(display);
  // Without a '(' the whole text is kept. Trimming drops the space before the bracket, so "Caesium
  // (Cs)" compares equal to "Caesium" and not to "Caesium ".
  const auto open = text.indexOf('(');
  return (open < 0 ? text : text.left(open)).trimmed();
}

// The text of an optional node below the document element, empty when absent.
std::string optionalText(const xml::XmlDocument& doc, const std::string& path) {
  // Only the first node matching the path is read; any further ones are ignored.
  const auto nodes = doc.selectNodes(path);
  return nodes.empty() ? std::string() : trimmed(nodes.front().text());
}

// A characteristic of the screening model: -1 when missing or not a number.
double characteristic(const xml::XmlDocument& doc, const std::string& path) {
  // An absent node gives empty text, which reaches parseReal the same way a non-number does, so
  // both end as -1. A value written as -1 looks the same as one left out.
  const auto value = format::parseReal(optionalText(doc, path));
  return value ? *value : -1.0;
}

// The number is the ModelType the requester stores. 0 needs only flow rate and SSL, 1 adds depth,
// width and distance, and 2 adds dilution and effluent flow. Matching is exact and case-sensitive,
// so any other text, empty included, throws.
int screeningModelOf(const std::string& name) {
  if (name == "Simple screening model") return 0;
  if (name == "Extended screening model with complete mixing") return 1;
  if (name == "Extended screening model") return 2;
  throw xmlinput::unknownName("screening model", name);
}

}  // namespace

// ---- Discharges ------------------------------------------------------------------------------------

TReqRiverNuclides::TReqRiverNuclides(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmRiverNuclides(this));
  TypeName = QStringLiteral("Discharge information");
}

// The form's copy is a working copy. Activate fills it from the run, and Process copies it back
// only when it passes, so edits in a refused pass never reach NucData.
TRiverData& TReqRiverNuclides::FormData() {
  return static_cast<TfrmRiverNuclides*>(Form)->NuclideInfo;
}

void TReqRiverNuclides::Activate() {
  // The copy must come before RebuildGrid so the grid shows the run's nuclides and not those of an
  // earlier pass.
  TRiverData::Copy(runOf(*this).NucData, FormData());
  static_cast<TfrmRiverNuclides*>(Form)->RebuildGrid();
  TRequester::Activate();
}

bool TReqRiverNuclides::Process() {
  const auto& data = FormData();
  // An empty selection is refused before the upper limit is checked. Either refusal leaves the
  // run's data as it was.
  if (data.NuclideCount() == 0) {
    inform(QStringLiteral("At least one nuclide must be selected."));
    return false;
  }
  // The message states the limit as fixed text, so it does not follow RIVER_MAX_NUCLIDES by
  // itself.
  if (data.NuclideCount() > RIVER_MAX_NUCLIDES) {
    inform(QStringLiteral(
        "No more than 150 discharged nuclides can be calculated at once.  Please select fewer."));
    return false;
  }
  TRiverData::Copy(data, runOf(*this).NucData);
  return true;
}

void TReqRiverNuclides::LoadFromDB(int Assessment_ID) {
  auto& data = runOf(*this).NucData;
  // Names are added without clearing first. LoadAssessment resets NucData before the requesters
  // load, so the list starts empty there.
  for (const auto& name : db::GetDischargedNuclides(Assessment_ID)) data.AddNuclide(name);
  TIntArray ids;
  // The ids are gathered in nuclide index order, so rates[k] belongs to nuclide k. When fewer
  // rates come back, the remaining nuclides keep the rate AddNuclide gave them.
  for (int k = 0; k < data.NuclideCount(); ++k) ids.push_back(data.NuclideID(k));
  TDoubleArray rates, depVels, washouts;
  if (db::ReadNuclideRates(Assessment_ID, ids, rates, depVels, washouts))
    for (int k = 0; k < data.NuclideCount() && k < static_cast<int>(rates.size()); ++k)
      data.SetDischargeRate(k, rates[k]);
}

void TReqRiverNuclides::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& data = runOf(*this).NucData;
  // An input file replaces the whole discharge list rather than adding to it.
  data.RemoveAllNuclides();
  for (const auto& node : XMLdoc.selectNodes("moduledata/discharge/nuclide")) {
    const auto name = trimmed(required(node, "name"));
    // An unknown name stops the load before anything is added for it. Nuclides read earlier in the
    // file stay in the list.
    if (!db::NuclideExists(name)) throw xmlinput::unknownName("nuclide", name);
    data.AddNuclide(name);
    const double amount = number(required(node, "amount"), "amount of " + name);
    // The amount is read and held to the same range as the form's rate cells before it is stored.
    // The index is looked up by name after the nuclide is added.
    data.SetDischargeRate(data.GetNuclideIndex(name),
                          accepted(amount, "amount of " + name, RiverDischargeRateProblem(amount)));
  }
}

// ---- Screening characteristics ---------------------------------------------------------------------

TReqRiverScreeningParams::TReqRiverScreeningParams(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmRiverScreeningParams(this));
  TypeName = QStringLiteral("River characteristics");
}

RiverScreeningChars TReqRiverScreeningParams::Chars() const {
  // The stored fields are passed in the order RiverScreeningChars takes them. Unused ones are -1.
  return {ModelType, FlowRate, SSL, Depth, Width, Distance, DilutionFactor, EffluentFlow};
}

void TReqRiverScreeningParams::Activate() {
  auto* form = static_cast<TfrmRiverScreeningParams*>(Form);
  // The model is set before the values are shown, so ShowValues works with the boxes that belong
  // to that model.
  form->setModelType(ModelType);
  form->Values = {FlowRate, SSL, Depth, Width, Distance, DilutionFactor, EffluentFlow};
  form->ShowValues();
  TRequester::Activate();
}

bool TReqRiverScreeningParams::Process() {
  const auto* form = static_cast<TfrmRiverScreeningParams*>(Form);
  if (!form->FormIsValid()) {
    ui::userMessages().showWarning(
        QStringLiteral("River characteristics for the selected model must be chosen before continuing."));
    return false;
  }
  using F = TfrmRiverScreeningParams;
  // Values the chosen model does not use are stored as -1 even when the form holds them. With
  // model 0, only FlowRate and SSL are kept, and Depth through EffluentFlow become -1.
  ModelType = form->ModelType();
  FlowRate = form->Values[F::FLOW_RATE];
  SSL = form->Values[F::SSL];
  Depth = ModelType >= 1 ? form->Values[F::DEPTH] : -1;
  Width = ModelType >= 1 ? form->Values[F::WIDTH] : -1;
  Distance = ModelType >= 1 ? form->Values[F::DISTANCE] : -1;
  DilutionFactor = ModelType == 2 ? form->Values[F::DILUTION] : -1;
  EffluentFlow = ModelType == 2 ? form->Values[F::EFFLUENT] : -1;
  return true;
}

void TReqRiverScreeningParams::LoadFromDB(int Assessment_ID) {
  TRivScreenModelChar chars;
  TStringArray elements;
  TDoubleArray kds, cfs;
  // When the read fails, every stored characteristic keeps its earlier value.
  if (!db::ReadRiverScreeningInputs(Assessment_ID, chars, elements, kds, cfs)) return;
  // A model name in the database that does not match one of the three texts throws, just as it
  // does for an input file.
  ModelType = screeningModelOf(chars.TypeModel);
  FlowRate = chars.MeanFlowRate;
  SSL = chars.SSL;
  Depth = ModelType >= 1 ? chars.Depth : -1;
  Width = ModelType >= 1 ? chars.Width : -1;
  Distance = ModelType >= 1 ? chars.DownstreamDist : -1;
  DilutionFactor = ModelType == 2 ? chars.DilutionFactor : -1;
  EffluentFlow = ModelType == 2 ? chars.EffluentFlowRate : -1;
}

void TReqRiverScreeningParams::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  using F = TfrmRiverScreeningParams;
  // A value given (not -1) is held to the form's range; one the form would not take is refused.
  const auto value = [&](const char* child, F::Value which) {
    const double read = characteristic(XMLdoc, std::string("moduledata/rivchar/") + child);
    // A value of -1 skips the range check, because it means not entered. Every other value must
    // pass ScreeningValueProblem.
    return read == -1 ? read : accepted(read, child, ScreeningValueProblem(which, read));
  };
  // A file without a scrmodel node gives an empty name, which screeningModelOf refuses. All seven
  // values are read whatever the model, unlike LoadFromDB.
  ModelType = screeningModelOf(optionalText(XMLdoc, "moduledata/scrmodel"));
  FlowRate = value("flowrate", F::FLOW_RATE);
  SSL = value("ssl", F::SSL);
  Depth = value("depth", F::DEPTH);
  Width = value("width", F::WIDTH);
  Distance = value("downstream", F::DISTANCE);
  DilutionFactor = value("dilution", F::DILUTION);
  EffluentFlow = value("effluent", F::EFFLUENT);
}

// ---- Dynamic characteristics -----------------------------------------------------------------------

TReqRiverDynamicParams::TReqRiverDynamicParams(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmRiverDynamicParams(this));
  TypeName = QStringLiteral("River characteristics");
}

void TReqRiverDynamicParams::Activate() {
  // The form gets the stored sections and density each time it is shown, so unsaved edits from a
  // refused pass are replaced.
  static_cast<TfrmRiverDynamicParams*>(Form)->SetRiverCharacteristics(Characteristics, Density);
  TRequester::Activate();
}

bool TReqRiverDynamicParams::Process() {
  auto* form = static_cast<TfrmRiverDynamicParams*>(Form);
  // Completeness of the grid is checked before the density, so missing section values are reported
  // first. Either failure keeps the stored values.
  if (!form->GridIsComplete()) {
    inform(QStringLiteral(
        "Some parameter values are missing. Please enter a value for all parameters before continuing."));
    return false;
  }
  if (!form->SedimentDensityIsValid()) {
    inform(QStringLiteral("Please enter a value for sediment density."));
    return false;
  }
  form->GetRiverCharacteristics(Characteristics, Density);
  return true;
}

// The stored sections and density change only when the read succeeds.
void TReqRiverDynamicParams::LoadFromDB(int Assessment_ID) {
  int count = 0, treatment = 0;
  double density = 0;
  TRiverSections sections;
  TStringArray elements;
  TDoubleArray kds, kps, cfs;
  if (!db::ReadRiverDynamicInputs(Assessment_ID, count, density, treatment, sections, elements, kds, kps,
                                  cfs))
    return;
  Density = density;
  Characteristics = sections;
}

void TReqRiverDynamicParams::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  // The density is held to the same range as the form's density box before any section is read.
  const double density = number(optionalText(XMLdoc, "moduledata/rivchar/density"), "density");
  Density = accepted(density, "density", SedimentDensityProblem(density));
  // Sections from a file replace the stored ones completely.
  Characteristics.clear();
  for (const auto& node : XMLdoc.selectNodes("moduledata/rivchar/rivsection")) {
    TRiverSection s;
    // Each value under the range of the form's column that edits it.
    const auto value = [&](const char* child, double TRiverSection::*field) {
      // The label uses the 1-based number of the section being read. The second section's depth is
      // reported as "section 2 depth".
      const std::string what = "section " + std::to_string(Characteristics.size() + 1) + " " + child;
      const double read = number(required(node, child), what);
      // The member pointer picks both the field written and the range of the grid column that
      // edits it.
      s.*field = accepted(read, what, SectionValueProblem(field, read));
    };
    // The file's tag names map to fields: flowrate is WCV, bedsediment is BSV, depthbed is
    // SedDepth.
    value("flowrate", &TRiverSection::WCV);
    value("bedsediment", &TRiverSection::BSV);
    value("ssl", &TRiverSection::SSL);
    value("length", &TRiverSection::Length);
    value("width", &TRiverSection::Width);
    value("depth", &TRiverSection::Depth);
    value("depthbed", &TRiverSection::SedDepth);
    Characteristics.push_back(s);
  }
  // The count is checked only after every section has been read and stored. The message text names
  // the limit of MaxNumSections literally.
  if (Characteristics.size() > static_cast<std::size_t>(TfrmRiverDynamicParams::MaxNumSections))
    throw std::runtime_error("The input file gives more than 10 river sections.");
}

// ---- Water treatment -------------------------------------------------------------------------------

TReqRiverWaterTreatment::TReqRiverWaterTreatment(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmRiverWaterTreatment(this));
  TypeName = QStringLiteral("Water treatment");
}

void TReqRiverWaterTreatment::Activate() {
  auto* form = static_cast<TfrmRiverWaterTreatment*>(Form);
  const auto& data = runOf(*this).NucData;
  // The element list, isotopes, headings and factor tables are taken from NucData on every
  // activation, so a changed nuclide selection shows here.
  form->Elements = data.GetElementsInArray();
  form->Isotopes = data.GetIsotopeList();
  form->Headings = data.TreatmentParamHeadings;
  form->GridValues = data.GetTreatmentParams();
  form->DefaultValues = data.GetDefaultTreatmentParams();
  // The method is set before ShowMethod, so the grid shows the factor row for that method.
  form->setTreatment(ChosenTreatment);
  form->ShowMethod();
  TRequester::Activate();
}

bool TReqRiverWaterTreatment::Process() {
  auto* form = static_cast<TfrmRiverWaterTreatment*>(Form);
  // The chosen method is kept even when the grid is refused and false is returned. The factors
  // reach NucData only on success.
  ChosenTreatment = form->Treatment();
  if (!form->GridIsValid()) return false;
  runOf(*this).NucData.SetTreatmentParams(form->GridValues);
  return true;
}

void TReqRiverWaterTreatment::LoadFromDB(int Assessment_ID) {
  int method = 0;
  TStringArray elements;
  TDoubleArray factors;
  if (!db::ReadRiverTreatmentFactors(Assessment_ID, method, elements, factors)) return;
  ChosenTreatment = method;
  // Method 0 means no treatment, and the factors are then left as they are.
  if (method == 0) return;
  auto& data = runOf(*this).NucData;
  TTwoDimDoubleArray table(2, TDoubleArray(data.Elements.size(), 0.0));
  // Only row method-1 is filled; the other row stays zero. Method 2 with factors 0.5 and 0.3 gives
  // the rows [0, 0] and [0.5, 0.3]. Factors are taken by position, in the order of data.Elements.
  for (std::size_t e = 0; e < table[0].size() && e < factors.size(); ++e) table[method - 1][e] = factors[e];
  data.SetTreatmentParams(table);
}

void TReqRiverWaterTreatment::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  const auto method = QString::fromStdString(optionalText(XMLdoc, "moduledata/treatment/method"));
  // Matching ignores case. Any other text, including a missing node, gives 0 and leaves the
  // treatment factors untouched.
  ChosenTreatment = method.compare(QStringLiteral("Coagulation"), Qt::CaseInsensitive) == 0            ? 1
                    : method.compare(QStringLiteral("Slow sand filtration"), Qt::CaseInsensitive) == 0 ? 2
                                                                                                       : 0;
  if (ChosenTreatment == 0) return;
  auto& data = runOf(*this).NucData;
  TTwoDimDoubleArray table(2, TDoubleArray(data.Elements.size(), 0.0));
  // Each node's factor goes to every element whose plain name matches. Names that match no element
  // are ignored, and elements without a node keep 0.
  for (const auto& node : XMLdoc.selectNodes("moduledata/treatment/elementtreat")) {
    const auto name = QString::fromStdString(trimmed(required(node, "name")));
    const double factor = number(required(node, "treat"), "treat");
    for (std::size_t e = 0; e < data.Elements.size(); ++e)
      if (plainElementName(data.Elements[e].Name).compare(name, Qt::CaseInsensitive) == 0)
        table[ChosenTreatment - 1][e] = factor;
  }
  data.SetTreatmentParams(table);
}

// ---- Element-dependent parameters ------------------------------------------------------------------

TReqRiverElementDep::TReqRiverElementDep(TRecipe* AOwner) : TRequester(AOwner) {
  auto* form = new TfrmElementDepParams(this);
  setForm(form);
  TypeName = QStringLiteral("Element dependent parameters");
}

void TReqRiverElementDep::Activate() {
  auto* form = static_cast<TfrmElementDepParams*>(Form);
  const auto& run = runOf(*this);
  const auto& data = run.NucData;
  // A dynamic run passes Other as the owner kind, and a screening run passes RiverScreening.
  form->OwnerKind = run.IsDynamic() ? ElementParamsOwner::Other : ElementParamsOwner::RiverScreening;
  form->Elements = data.GetElementsInArray();
  // Every element row is editable, and mobility values are cleared.
  form->ReadOnlyElement.assign(form->Elements.size(), false);
  form->Isotopes = data.GetIsotopeList();
  form->Headings = data.GeneralParamHeadings;
  form->GridValues = data.GetGeneralParams();
  form->DefaultValues = data.GetDefaultGeneralParams();
  form->Mobility.clear();
  form->SetFormLabel(QStringLiteral("Enter required element dependent parameters:"));
  form->setWindowTitle(QStringLiteral("Element dependent model parameters"));
  TRequester::Activate();
}

bool TReqRiverElementDep::Process() {
  const auto* form = static_cast<TfrmElementDepParams*>(Form);
  // Rows are parameters and columns are elements. The first -1 found names its element, and the
  // pass stops without storing anything.
  for (const auto& row : form->GridValues)
    for (std::size_t e = 0; e < row.size(); ++e)
      if (row[e] == -1) {
        inform(QStringLiteral("Value(s) missing for ") + QString::fromStdString(form->Elements[e]) +
               QStringLiteral("."));
        return false;
      }
  runOf(*this).NucData.SetGeneralParams(form->GridValues);
  return true;
}

void TReqRiverElementDep::LoadFromDB(int Assessment_ID) {
  auto& data = runOf(*this).NucData;
  const std::size_t n = data.Elements.size();
  TRivScreenModelChar chars;
  TStringArray elements;
  TDoubleArray kds, kps, cfs;
  // The table rows are Kd, K' and fish CF. K' is filled only from the dynamic read. Elements
  // beyond the shorter arrays keep 0.
  const auto take = [&](bool withKPrime) {
    TTwoDimDoubleArray table(3, TDoubleArray(n, 0.0));
    for (std::size_t e = 0; e < n && e < kds.size(); ++e) {
      table[0][e] = kds[e];
      table[1][e] = withKPrime && e < kps.size() ? kps[e] : 0.0;
      table[2][e] = e < cfs.size() ? cfs[e] : 0.0;
    }
    data.SetGeneralParams(table);
  };
  // Both reads are tried. When the dynamic inputs are also found, their table overwrites the
  // screening one, and both reads fill the same kds and cfs arrays.
  if (db::ReadRiverScreeningInputs(Assessment_ID, chars, elements, kds, cfs)) take(false);
  int count = 0, treatment = 0;
  double density = 0;
  TRiverSections sections;
  if (db::ReadRiverDynamicInputs(Assessment_ID, count, density, treatment, sections, elements, kds, kps, cfs))
    take(true);
}

void TReqRiverElementDep::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  // An element the file leaves out keeps the database's values.
  auto& data = runOf(*this).NucData;
  // Starting from the database defaults means an element the file leaves out keeps its default
  // row. Row 1 (K') is read only for a dynamic run.
  auto table = data.GetDefaultGeneralParams();
  const bool dynamic = runOf(*this).IsDynamic();
  for (const auto& node : XMLdoc.selectNodes("moduledata/elementdepend/element")) {
    const auto name = QString::fromStdString(trimmed(required(node, "name")));
    for (std::size_t e = 0; e < data.Elements.size(); ++e) {
      // Elements are matched by plain name, ignoring case. A file name that matches no element is
      // skipped without a message.
      if (plainElementName(data.Elements[e].Name).compare(name, Qt::CaseInsensitive) != 0) continue;
      table[0][e] = number(required(node, "kd"), "kd");
      table[2][e] = number(required(node, "fishcf"), "fishcf");
      if (dynamic) table[1][e] = number(required(node, "schaeffer"), "schaeffer");
    }
  }
  data.SetGeneralParams(table);
}

// ---- Calculators -----------------------------------------------------------------------------------

void TCalcRiverNuclideDep::Activate() {
  auto& data = runOf(*this).NucData;
  TStringArray names;
  for (const auto& n : data.Nuclides) names.push_back(n.Name);
  TDoubleArray perDay;
  // Decay rates are looked up by the nuclide names, in the order of NucData.Nuclides.
  db::GetDecayRates(names, perDay);
  // RiverNuclideDependencies fills Coefficients and returns the problems found. Only the first
  // problem is shown.
  const auto problems = RiverNuclideDependencies(data, perDay, Coefficients);
  if (!problems.empty()) {
    // A missing decay rate would make the activity grow: the run stops here.
    ui::userMessages().showError(QString::fromStdString(problems.front()));
    return;
  }
  // Done is set before the base Activate is called, and only when all dependencies could be
  // computed.
  Done = true;
  TCalculator::Activate();
}

void TCalcRiverTreatmentParams::Activate() {
  // This calculator is placed only by TRiverDynamic::BlankCalculators, so the cast matches its
  // recipe.
  auto& run = *static_cast<TRiverDynamic*>(Recipe());
  // The per-nuclide factors go to the dynamic solver, and the per-element table is what
  // TRiverDynamic::Save stores.
  TreatmentFactors_ByNuc =
      RiverTreatmentFactors(run.NucData, run.treatmentRequester()->ChosenTreatment, TreatmentFactors_ByEl);
  Done = true;
  TCalculator::Activate();
}

void TCalcRiverScreening::Activate() {
  auto& run = *static_cast<TRiverScreening*>(Recipe());
  const auto& c = run.nuclideDepCalculator()->Coefficients;
  const auto chars = run.paramsRequester()->Chars();
  // The concentrations use the per-nuclide Kd, fish CF and decay rates of the nuclide-dependency
  // calculator, which comes before this one in the recipe.
  CalcRiverScreeningConcs(chars, c.KD_ByNuc, c.FishCF_ByNuc, c.DecayRate, Concs);
  if (DebugResultFiles) {
    const auto folder = debugFolder("river");
    std::filesystem::create_directories(folder);
    // The file is opened in binary mode so the "\r\n" endings are written as they stand. Each run
    // overwrites the file.
    std::ofstream out(folder / "screening.txt", std::ios::binary | std::ios::trunc);
    const auto left = [](const std::string& s, std::size_t w) {
      // Text is padded with spaces but never cut. "Cs-137" in a width of 12 becomes "Cs-137"
      // followed by six spaces.
      return s + std::string(w > s.size() ? w - s.size() : 0, ' ');
    };
    const auto e = [&](double v) { return left(format::formatExponent(v, 4, 3), 16); };
    out << left("Nuclide", 12);
    for (const char* h : {"Unfiltered", "Filtered", "Sediment", "Fish", "Kd", "Fish CF"}) out << left(h, 16);
    out << "\r\n";
    // The number of rows follows UnfiltConc. Index n is also used for Nuclides, which relies on
    // the concentrations being in nuclide order.
    for (std::size_t n = 0; n < Concs.UnfiltConc.size(); ++n)
      out << left(run.NucData.Nuclides[n].Name, 12) << e(Concs.UnfiltConc[n]) << e(Concs.FiltConc[n])
          << e(Concs.SedConc[n]) << e(Concs.FishConc[n]) << e(c.KD_ByNuc[n]) << e(c.FishCF_ByNuc[n])
          << "\r\n";
    // The characteristics are listed as passed to the calculation, with -1 for values the model
    // does not use.
    out << "\r\nGUI params (-1 means not entered/required):\r\n\r\n";
    const std::pair<const char*, double> params[] = {{"Flow rate:", chars.FlowRate},
                                                     {"SSL:", chars.SSL},
                                                     {"Depth:", chars.Depth},
                                                     {"Width:", chars.Width},
                                                     {"Distance:", chars.Distance},
                                                     {"Dilution factor:", chars.DilutionFactor},
                                                     {"Effluent flow:", chars.EffluentFlow}};
    for (const auto& [name, value] : params)
      out << left(name, 16) << " " << format::formatExponent(value, 6, 3) << "\r\n";
  }
  Done = true;
  TCalculator::Activate();
}

void TCalcRiverDynamic::Activate() {
  auto& run = *static_cast<TRiverDynamic*>(Recipe());
  RiverDynamicInputs inputs;
  for (const auto& n : run.NucData.Nuclides) inputs.NuclideNames.push_back(n.Name);
  // The inputs come from requesters and from the two calculators placed before this one, so those
  // must have run first.
  inputs.Sections = run.paramsRequester()->Characteristics;
  inputs.Density = run.paramsRequester()->Density;
  inputs.Coefficients = run.nuclideDepCalculator()->Coefficients;
  inputs.TreatmentFactors = run.treatmentCalculator()->TreatmentFactors_ByNuc;
  // The output times are taken as an ordered array from the times requester.
  inputs.OutputTimes = TDefaultOrderedList::GetValuesInArray(run.timesRequester()->Times);
  // The runs cannot be stopped from the program: the memo only collects their console output.
  process::ProgressMemo memo;
  // Status texts from the solver are passed straight to the run's status line.
  const auto failure = RunRiverDynamicModel(inputs, memo, Concs, [this](const std::string& status) {
    UpdateStatus(QString::fromStdString(status));
  });
  // Console output is shown whenever it is not blank, whether or not the run failed.
  if (!memo.output.trimmed().isEmpty()) ui::userMessages().showMessage(memo.output);
  if (!failure.empty()) {
    ui::userMessages().showMessage(QString::fromStdString(failure));
    return;  // the pass stops here; nothing is saved
  }
  // Debug listings are written only after a successful run.
  if (DebugResultFiles)
    WriteRiverDynamicListings(debugFolder("river"), inputs, run.treatmentRequester()->ChosenTreatment, Concs);
  Done = true;
  TCalculator::Activate();
}

// ---- Recipes ---------------------------------------------------------------------------------------

TRiverModel::TRiverModel(RecipeHost* AOwner, int TypeID) : TRecipe(AOwner, TypeID), NucData(TypeID) {
  RecipeImage = QString::fromStdString((imagesFolder() / "river.bmp").string());
}

TReqRiverNuclides* TRiverModel::nuclidesRequester() const {
  // Component layout: the nuclides requester is always first. The element requester is third in a
  // screening run and fourth in a dynamic run. The nuclide-dependency calculator follows the
  // requesters.
  return static_cast<TReqRiverNuclides*>(RecipeComps[0]);
}
TReqRiverElementDep* TRiverModel::elementRequester() const {
  return static_cast<TReqRiverElementDep*>(RecipeComps[IsDynamic() ? 3 : 2]);
}
TCalcRiverNuclideDep* TRiverModel::nuclideDepCalculator() const {
  return static_cast<TCalcRiverNuclideDep*>(RecipeComps[NumRequestors]);
}

void TRiverModel::LoadFromXMLFile(const xml::XmlDocument& XMLdoc) {
  ui::HourglassCursor cursor;
  // The requesters load in recipe order. The nuclides come first, so the element lists the
  // treatment and element loaders match against already exist.
  for (int k = 0; k < NumRequestors; ++k) {
    auto* component = RecipeComps[k];
    if (auto* r = dynamic_cast<TReqRiverNuclides*>(component)) r->LoadFromXML(XMLdoc);
    if (auto* r = dynamic_cast<TReqRiverScreeningParams*>(component)) r->LoadFromXML(XMLdoc);
    if (auto* r = dynamic_cast<TReqRiverDynamicParams*>(component)) r->LoadFromXML(XMLdoc);
    if (auto* r = dynamic_cast<TReqRiverWaterTreatment*>(component)) r->LoadFromXML(XMLdoc);
    if (auto* r = dynamic_cast<TReqRiverElementDep*>(component)) r->LoadFromXML(XMLdoc);
    if (auto* r = dynamic_cast<TReqOutputTimes*>(component)) r->LoadFromXML(XMLdoc);
  }
}

void TRiverModel::LoadAssessment(int ID) {
  ui::HourglassCursor cursor;
  // NucData is reset to the model type before loading, because the nuclides requester adds names
  // from the database without clearing.
  NucData = TRiverData(IsDynamic() ? RIVER_DYNAMIC_TYPE : RIVER_SCREENING_TYPE);
  for (int k = 0; k < NumRequestors; ++k) {
    auto* component = RecipeComps[k];
    if (auto* r = dynamic_cast<TReqRiverNuclides*>(component)) r->LoadFromDB(ID);
    if (auto* r = dynamic_cast<TReqRiverScreeningParams*>(component)) r->LoadFromDB(ID);
    if (auto* r = dynamic_cast<TReqRiverDynamicParams*>(component)) r->LoadFromDB(ID);
    if (auto* r = dynamic_cast<TReqRiverWaterTreatment*>(component)) r->LoadFromDB(ID);
    if (auto* r = dynamic_cast<TReqRiverElementDep*>(component)) r->LoadFromDB(ID);
    if (auto* r = dynamic_cast<TReqOutputTimes*>(component)) r->LoadFromDB(ID);
  }
  // The calculators are rebuilt so results from an earlier assessment are not kept.
  BlankCalculators();
  RecipeImage = QString::fromStdString((imagesFolder() / "river.bmp").string());
}

void TRiverModel::saveWith(const std::function<bool(db::VeltaQuery&, int)>& store) {
  int amtId = -1;
  const auto* host = Host();
  // Without a host, the run is saved with an empty name and description.
  const std::string name = host ? host->RunName().toStdString() : std::string();
  const std::string description = host ? host->RunDescription().toStdString() : std::string();
  // The run record and everything the store writes commit together, or nothing of the run remains.
  Done = db::CreateRunAndStore(amtId, name, description, CurrentProjectID,
                               AmtModel > 0 ? AmtModel : AmtTypeID, ProgramVersionText(), store);
  // AmtID changes only after a successful save, and Done reports the outcome.
  if (Done)
    AmtID = amtId;
  else
    ui::userMessages().showMessage(QStringLiteral("Error saving"));
}

namespace {
// Nuclide ids and rates follow the order of NucData.Nuclides. The coefficients are the per-element
// ones of the nuclide-dependency calculator.
db::RiverRunInputs runInputs(const TRiverData& data, const RiverNuclideCoefficients& c) {
  db::RiverRunInputs in;
  for (const auto& n : data.Nuclides) {
    in.NuclideIDs.push_back(n.ID);
    in.DischargeRates.push_back(n.Discharge);
  }
  in.ElementIDs = data.GetElementIDsInArray();
  in.Kds = c.KD_ByEl;
  in.KPrimes = c.KPrime_ByEl;
  in.FishCFs = c.FishCF_ByEl;
  return in;
}
}  // namespace

TRiverScreening::TRiverScreening(RecipeHost* AOwner, int TypeID) : TRiverModel(AOwner, TypeID) {
  // Three requesters are followed by two calculators. The nuclide-dependency calculator sits at
  // index 3, and the screening calculator at index 4.
  NumRequestors = 3;
  RecipeComps.resize(3);
  RecipeComps[0] = new TReqRiverNuclides(this);
  RecipeComps[1] = new TReqRiverScreeningParams(this);
  RecipeComps[2] = new TReqRiverElementDep(this);
}

TReqRiverScreeningParams* TRiverScreening::paramsRequester() const {
  return static_cast<TReqRiverScreeningParams*>(RecipeComps[1]);
}
TCalcRiverScreening* TRiverScreening::screeningCalculator() const {
  return static_cast<TCalcRiverScreening*>(RecipeComps[NumRequestors + 1]);
}

void TRiverScreening::BlankCalculators() {
  // The count covers the requesters and both calculators: 3 + 2 gives 5 components.
  RecipeCompCount = NumRequestors + 2;
  TRecipe::BlankCalculators();
  RecipeComps[NumRequestors] = new TCalcRiverNuclideDep(this);
  RecipeComps[NumRequestors + 1] = new TCalcRiverScreening(this);
}

void TRiverScreening::Save() {
  UpdateStatus();
  ui::HourglassCursor cursor;
  const auto* params = paramsRequester();
  const auto& concs = screeningCalculator()->Concs;
  db::RiverScreeningRunRecord record;
  // The record holds the inputs, the characteristics as stored (-1 where unused) and the four
  // concentration sets. It is written in one store call.
  record.Inputs = runInputs(NucData, nuclideDepCalculator()->Coefficients);
  record.FlowRate = params->FlowRate;
  record.SSL = params->SSL;
  record.Depth = params->Depth;
  record.Width = params->Width;
  record.Distance = params->Distance;
  record.DilutionFactor = params->DilutionFactor;
  record.EffluentFlow = params->EffluentFlow;
  record.Unfiltered = concs.UnfiltConc;
  record.Filtered = concs.FiltConc;
  record.BedSediment = concs.SedConc;
  record.Fish = concs.FishConc;
  saveWith(
      [&](db::VeltaQuery& query, int id) { return db::StoreRiverScreeningRunInternal(query, id, record); });
}

TRiverDynamic::TRiverDynamic(RecipeHost* AOwner, int TypeID) : TRiverModel(AOwner, TypeID) {
  // Five requesters are followed by three calculators, at indexes 5, 6 and 7: nuclide
  // dependencies, treatment factors and the dynamic solver, in the order they must run.
  NumRequestors = 5;
  RecipeComps.resize(5);
  RecipeComps[0] = new TReqRiverNuclides(this);
  RecipeComps[1] = new TReqRiverDynamicParams(this);
  RecipeComps[2] = new TReqRiverWaterTreatment(this);
  RecipeComps[3] = new TReqRiverElementDep(this);
  RecipeComps[4] = new TReqOutputTimes(this);
}

TReqRiverDynamicParams* TRiverDynamic::paramsRequester() const {
  return static_cast<TReqRiverDynamicParams*>(RecipeComps[1]);
}
TReqRiverWaterTreatment* TRiverDynamic::treatmentRequester() const {
  return static_cast<TReqRiverWaterTreatment*>(RecipeComps[2]);
}
TReqOutputTimes* TRiverDynamic::timesRequester() const {
  return static_cast<TReqOutputTimes*>(RecipeComps[4]);
}
TCalcRiverTreatmentParams* TRiverDynamic::treatmentCalculator() const {
  return static_cast<TCalcRiverTreatmentParams*>(RecipeComps[NumRequestors + 1]);
}
TCalcRiverDynamic* TRiverDynamic::dynamicCalculator() const {
  return static_cast<TCalcRiverDynamic*>(RecipeComps[NumRequestors + 2]);
}

void TRiverDynamic::BlankCalculators() {
  // 5 requesters + 3 calculators gives 8 components.
  RecipeCompCount = NumRequestors + 3;
  TRecipe::BlankCalculators();
  RecipeComps[NumRequestors] = new TCalcRiverNuclideDep(this);
  RecipeComps[NumRequestors + 1] = new TCalcRiverTreatmentParams(this);
  RecipeComps[NumRequestors + 2] = new TCalcRiverDynamic(this);
}

void TRiverDynamic::Save() {
  UpdateStatus(QStringLiteral("Saving Assessment."));
  ui::HourglassCursor cursor;
  const auto& concs = dynamicCalculator()->Concs;
  db::RiverDynamicRunRecord record;
  record.Inputs = runInputs(NucData, nuclideDepCalculator()->Coefficients);
  // The per-element treatment factors of the treatment calculator are added to the shared run
  // inputs.
  record.Inputs.TreatmentFactors = treatmentCalculator()->TreatmentFactors_ByEl;
  record.WaterTreatment = treatmentRequester()->ChosenTreatment;
  record.SedimentDensity = paramsRequester()->Density;
  record.Sections = paramsRequester()->Characteristics;
  record.OutputTimes = TDefaultOrderedList::GetValuesInArray(timesRequester()->Times);
  record.Filtered = concs.FiltConc;
  record.Suspended = concs.SuspConc;
  record.BedSediment = concs.SedConc;
  record.Fish = concs.FishConc;
  record.Treated = concs.TreatConc;
  saveWith(
      [&](db::VeltaQuery& query, int id) { return db::StoreRiverDynamicRunInternal(query, id, record); });
}

}  // namespace velta::models
