// The marine compartment runs: requesters, calculators and recipes.
#include "pelago_run.h"

#include <QCoreApplication>
#include <QLabel>
#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "compsim_running_form.h"
#include "element_dep_params_form.h"
#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "number_format.h"
#include "pelago_forms.h"
#include "pelago_listings.h"
#include "program_state.h"
#include "program_version.h"
#include "run_folder.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/general_functions.h"
#include "velta_db/nuclides.h"
#include "velta_db/pelago_interface.h"
#include "velta_db/run_lists.h"
#include "velta_db/virev_interface.h"
#include "xml_document.h"
#include "xml_input_values.h"

namespace velta::marine {
namespace {

using xmlinput::number;
using xmlinput::required;
using xmlinput::trimmed;

void inform(const QString& text) {
  ui::userMessages().showInformation(text);
}

// Joins the problems into one error box, one per line, with no leading newline: {"a", "b"} becomes
// "a\nb". An empty list still opens a box, so callers show it only when the list is not empty.
void showProblems(const PelagoProblems& problems) {
  std::string text;
  for (const auto& p : problems) text += (text.empty() ? "" : "\n") + p;
  ui::userMessages().showError(QString::fromStdString(text));
}

// Each requester and calculator here is built with a TPelagoModel as its recipe, so the cast is
// unchecked. A component owned by any other recipe type must not reach this.
TPelagoModel& runOf(const TRecipeComp& component) {
  return *static_cast<TPelagoModel*>(component.Recipe());
}

// Compares the two texts case-insensitively through QString, so "Caesium" and "CAESIUM" match.
// Both the compartment lookups and the XML loaders rely on this.
bool sameText(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// "Sams Beach" and the like name "Sam's Beach".
std::string compartmentNameOf(const std::string& name) {
  // Any name holding both "Sam" and "Beach" in any case becomes the one stored spelling, so "SAMS
  // BEACH" and "Sam Beach" both give "Sam's Beach". Every other name passes through unchanged.
  const QString q = QString::fromStdString(name);
  if (q.contains(QStringLiteral("Sam"), Qt::CaseInsensitive) && q.contains(QStringLiteral("Beach"), Qt::CaseInsensitive))
    return "Sam's Beach";
  return name;
}

// The temporary folder as a plain string. It is the work folder handed to db::ReadPelagoChains.
std::string workFolder() {
  return tempFolder().string();
}

// A number of the XML input at path below node, when the node is there.
void readOptional(const xml::XmlNode& node, const std::string& path, double& value) {
  // An absent node leaves value untouched, so the value already in the model stands. A present
  // node is trimmed and parsed, with path as the label that number gets.
  const auto child = node.selectSingleNode(path);
  if (!child.isNull()) value = number(trimmed(child.text()), path);
}

}  // namespace

// Starts both outputs at -1 and scans the whole list without breaking, so with duplicate names the
// last match wins. Success is judged by ID alone: "sams beach " is trimmed and mapped to "Sam's
// Beach", then compared case-insensitively against each c.Name.
bool FindCompartmentByName(const TPelagoRegionalCompartments& Compartments, const std::string& Name, int& Number,
                           int& ID) {
  const std::string wanted = compartmentNameOf(trimmed(Name));
  Number = -1;
  ID = -1;
  for (const auto& c : Compartments)
    if (sameText(c.Name, wanted)) {
      Number = c.CompartmentNumber;
      ID = c.ID;
    }
  return ID != -1;
}

// Like FindCompartmentByName, but a transfer matches only when both ends match, each end
// normalised the same way. The last matching pair wins, and success is judged by CompFrom alone.
bool FindTransferByNames(const TPelagoModelTransfers& Transfers, const std::string& FromName,
                         const std::string& ToName, int& CompFrom, int& CompTo) {
  const std::string from = compartmentNameOf(trimmed(FromName)), to = compartmentNameOf(trimmed(ToName));
  CompFrom = -1;
  CompTo = -1;
  for (const auto& t : Transfers)
    if (sameText(t.CompFromName, from) && sameText(t.CompToName, to)) {
      CompFrom = t.CompFrom;
      CompTo = t.CompTo;
    }
  return CompFrom != -1;
}

// ---- Site --------------------------------------------------------------------------------------------

TReqPelagoSite::TReqPelagoSite(TRecipe* AOwner) : TRequester(AOwner) {
  // The site form lists the sites read from the database. This requester stores only the chosen
  // name in the model data.
  setForm(new TfrmPelagoSites(this));
  TypeName = QStringLiteral("Site information");
}

void TReqPelagoSite::Activate() {
  // If the overview read fails, the user is told and the method returns before
  // TRequester::Activate, so the form is not shown.
  auto* form = static_cast<TfrmPelagoSites*>(Form);
  if (!db::ReadPelagoSiteOverview(form->Sites)) {
    ui::userMessages().showMessage(QStringLiteral("Error while retrieving site information, please try again."));
    return;
  }
  // Signals are blocked while the combo is refilled, so its change handler does not fire once per
  // added item. It is called once by hand below, after the selection is settled.
  form->cbxSites->blockSignals(true);
  form->cbxSites->clear();
  for (const auto& s : form->Sites) form->cbxSites->addItem(QString::fromStdString(s.Name));
  // Index -1 leaves nothing selected. A site stored in the model data is reselected only if its
  // exact text is still listed.
  form->cbxSites->setCurrentIndex(-1);
  const auto& picked = runOf(*this).ModelData->SiteName();
  if (!picked.empty()) {
    const int i = form->cbxSites->findText(QString::fromStdString(picked));
    if (i >= 0) form->cbxSites->setCurrentIndex(i);
  }
  form->cbxSites->blockSignals(false);
  form->cbxSitesChange();
  TRequester::Activate();
}

// An empty combo text means no site was chosen, and the page refuses to finish.
bool TReqPelagoSite::Process() {
  const auto text = static_cast<TfrmPelagoSites*>(Form)->cbxSites->currentText().toStdString();
  if (text.empty()) {
    inform(QStringLiteral("Please select a site"));
    return false;
  }
  auto& data = *runOf(*this).ModelData;
  // The name is set only when it differs, so confirming the same site leaves the model data as it
  // is.
  if (text != data.SiteName()) data.SetSiteName(text);
  return true;
}

void TReqPelagoSite::LoadFromDB(int Assessment_ID) {
  std::string name;
  // A failed read or an empty stored name keeps whatever site name the model already holds.
  if (db::GetRunSiteName(name, Assessment_ID) && !name.empty()) runOf(*this).ModelData->SetSiteName(name);
}

void TReqPelagoSite::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  // The site element is required, unlike the optional local-compartment values.
  runOf(*this).ModelData->SetSiteName(required(XMLdoc.documentElement(), "moduledata/site"));
}

// ---- Discharges --------------------------------------------------------------------------------------

TReqPelagoNuclides::TReqPelagoNuclides(TRecipe* AOwner) : TRequester(AOwner) {
  // AOwner->AmtTypeName is already set by the TPelagoModel constructor before its requesters are
  // made. A variable run therefore passes its own type name to the form.
  auto* form = new TfrmPelagoNuclides(this);
  setForm(form);
  TypeName = QStringLiteral("Discharge information");
  form->SetType(AOwner->AmtTypeName);
}

void TReqPelagoNuclides::Activate() {
  auto& run = runOf(*this);
  auto* form = static_cast<TfrmPelagoNuclides*>(Form);
  // The form works on a copy of the nuclide data. Edits reach the model only when Process copies
  // them back.
  form->NuclideData = *run.ModelNucs;
  // Only variable runs use the type flag. Flag 1 checks the individual button, and any other value
  // checks collective and marks the source as continuous.
  if (run.IsVariable()) {
    form->rbIndividual->setChecked(EvxTypeFlag == 1);
    form->rbCollective->setChecked(EvxTypeFlag != 1);
    form->NuclideData.SetSourceIsContinuous(EvxTypeFlag != 1);
  }
  TRequester::Activate();
}

// The count must be at least one and at most PELAGO_MAX_NUCLIDES. On either refusal the model's
// nuclide data is left unchanged.
bool TReqPelagoNuclides::Process() {
  auto& run = runOf(*this);
  auto* form = static_cast<TfrmPelagoNuclides*>(Form);
  const int count = form->NuclideData.Count();
  if (count == 0) {
    inform(QStringLiteral("At least one nuclide must be selected."));
    return false;
  }
  if (count > PELAGO_MAX_NUCLIDES) {
    inform(QStringLiteral("No more than 150 discharged nuclides can be calculated at once.  Please select fewer."));
    return false;
  }
  *run.ModelNucs = form->NuclideData;
  // The flag is stored as 1 for individual and 2 for collective. Activate reads any value other
  // than 1 as collective.
  if (run.IsVariable()) EvxTypeFlag = form->rbIndividual->isChecked() ? 1 : 2;
  return true;
}

void TReqPelagoNuclides::LoadFromDB(int Assessment_ID) {
  auto& run = runOf(*this);
  auto& nucs = *run.ModelNucs;
  // Nuclides already present stay. The names list below is rebuilt from everything now held,
  // taking the head of each chain (member 0).
  for (const auto& name : db::GetDischargedNuclides(Assessment_ID)) nucs.AddNuclide(name);
  TStringArray names;
  for (int n = 0; n < nucs.Count(); ++n) names.push_back(nucs.NuclideName(n, 0));
  TIntArray ids;
  TDoubleArray rates, depVels, washouts;
  TTwoDimStringArray chains;
  // The rates and chains are applied only when all three reads succeed, and they are evaluated in
  // that order, so a failed ID lookup skips the rest. rates[k] is taken to line up with names[k].
  if (db::NuclideNamesToIDs(names, ids) && db::ReadNuclideRates(Assessment_ID, ids, rates, depVels, washouts) &&
      db::ReadPelagoChains(Assessment_ID, chains, workFolder())) {
    // Each nuclide by its own name: the stored order is by name, the library's by nuclide id.
    for (std::size_t k = 0; k < names.size(); ++k) {
      // A chain whose first entry is this nuclide sets how much of the chain is used. Its length
      // is clamped to 1..NuclideChainTotal(n), so a stored chain of 5 against a total of 3 uses 3.
      const int n = nucs.GetIndex(names[k]);
      nucs.SetDischargeRate(n, rates[k]);
      for (const auto& chain : chains)
        if (!chain.empty() && chain[0] == names[k])
          nucs.SetNuclideChainLengthUsed(n, std::clamp(static_cast<int>(chain.size()), 1, nucs.NuclideChainTotal(n)));
    }
  }
  // The continuity flag changes only when the local inputs are read. The media flags and local
  // values read here are not used by this requester.
  bool continuous = true;
  db::PelagoMediaFlags media{};
  TDoubleArray local;
  if (db::ReadPelagoLocalInputs(Assessment_ID, continuous, media, local)) nucs.SetSourceIsContinuous(continuous);
  if (run.IsVariable()) db::GetPelagoEvxTypeFlag(Assessment_ID, EvxTypeFlag);
}

void TReqPelagoNuclides::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& nucs = *runOf(*this).ModelNucs;
  // Each nuclide element must carry name, amount and daughter, or the required and number calls
  // stop the load.
  for (const auto& node : XMLdoc.selectNodes("moduledata/discharge/nuclide")) {
    const auto name = required(node, "name");
    nucs.AddNuclide(name);
    const int n = nucs.GetIndex(name);
    nucs.SetDischargeRate(n, number(required(node, "amount"), "amount of " + name));
    const double daughters = number(required(node, "daughter"), "daughter of " + name);
    // The members used are the daughters plus the parent: daughter 2 gives 3. The double is
    // truncated toward zero, so 1.7 gives 2 and -0.5 gives 1.
    const int used = static_cast<int>(daughters) + 1;
    // A count outside 1..chain total throws. With a total of 3, a file asking for 3 daughters
    // (used 4) is refused with "whose chain has 2".
    if (used < 1 || used > nucs.NuclideChainTotal(n))
      throw std::runtime_error("The input file includes " + required(node, "daughter") + " daughters of " + name +
                               ", whose chain has " + std::to_string(nucs.NuclideChainTotal(n) - 1) + ".");
    nucs.SetNuclideChainLengthUsed(n, used);
  }
  // An absent or unparsable evxtypeflag leaves the flag at 1, which is the individual setting.
  EvxTypeFlag = 1;
  const auto flag = XMLdoc.selectSingleNode("moduledata/evxtypeflag");
  if (!flag.isNull())
    if (const auto value = format::parseInteger(flag.text())) EvxTypeFlag = static_cast<int>(*value);
}

// ---- Element parameters ------------------------------------------------------------------------------

TReqPelagoElementDep::TReqPelagoElementDep(TRecipe* AOwner) : TRequester(AOwner) {
  // The form is shared with other modules. OwnerKind tells it which owner's element parameters it
  // edits.
  auto* form = new TfrmElementDepParams(this);
  setForm(form);
  form->OwnerKind = ElementParamsOwner::MarineCompartment;
  TypeName = QStringLiteral("Element dependent parameters");
  form->setWindowTitle(QStringLiteral("Element dependent parameters"));
  form->SetFormLabel(QStringLiteral(
      "Enter values for sediment distribution coefficients, Kd (Bq/t per Bq/m3) and concentration ratios, CF "
      "(Bq/t per Bq/m3)\n\r\n\rFor discharges into the region of the Irish Sea the following default values are "
      "recommended for the coastal Kd (Bq/t per Bq/m3): Cobalt 2.5E+3, Ruthenium 7.1E+2, Caesium 2.3E+2 and "
      "Americium 1.0E+5. This applies to all Irish Sea compartments including Cumbrian Waters and Liverpool & "
      "Morecambe Bays. "));
}

void TReqPelagoElementDep::Activate() {
  const auto& nucs = *runOf(*this).ModelNucs;
  auto* form = static_cast<TfrmElementDepParams*>(Form);
  // The grid is filled from the current nuclide set, so this page follows any change made on the
  // discharge page. Its rows are parameters, one per heading, and its columns are elements.
  nucs.GetIsotopeList(form->Isotopes);
  nucs.GetElementsInArray(form->Elements);
  nucs.GetElementDepParamValues(form->GridValues);
  nucs.GetElementDepParamValueDefaults(form->DefaultValues);
  form->Headings.clear();
  for (int p = 0; p < nucs.ElementDepParamCount(); ++p) form->Headings.push_back(nucs.ElementParamName(p));
  // No element is read-only here; every cell can be edited.
  form->ReadOnlyElement.assign(form->Elements.size(), false);
  TRequester::Activate();
}

bool TReqPelagoElementDep::Process() {
  auto& nucs = *runOf(*this).ModelNucs;
  auto* form = static_cast<TfrmElementDepParams*>(Form);
  // A cell still UNSET or NaN rejects the whole grid. The message names the element of that
  // column, e.g. column 2 gives ElementName(2).
  for (std::size_t p = 0; p < form->GridValues.size(); ++p)
    for (std::size_t e = 0; e < form->GridValues[p].size(); ++e) {
      const double v = form->GridValues[p][e];
      if (v == UNSET || std::isnan(v)) {
        inform(QString::fromStdString("Value(s) missing for " + nucs.ElementName(static_cast<int>(e)) + "."));
        return false;
      }
    }
  // Only a grid with every cell filled replaces the model's values.
  nucs.SetElementDepParamValues(form->GridValues);
  return true;
}

void TReqPelagoElementDep::LoadFromDB(int Assessment_ID) {
  auto& nucs = *runOf(*this).ModelNucs;
  TStringArray names;
  TTwoDimDoubleArray kds, cfs;
  // On a failed read every current value stays.
  if (!db::ReadPelagoElementInputs(Assessment_ID, names, kds, cfs)) return;
  TTwoDimDoubleArray params;
  // Starting from the current values means elements with no stored row keep theirs. Names are
  // compared exactly here, unlike the case-insensitive XML loader.
  nucs.GetElementDepParamValues(params);
  for (int e = 0; e < nucs.ElementsUsed(); ++e)
    for (std::size_t k = 0; k < names.size(); ++k)
      if (names[k] == nucs.ElementName(e)) {
        // kds rows hold the deep then coastal Kd, and cfs rows hold fish, crustacean, mollusc and
        // seaweed CFs, in that column order.
        params[TPelagoNuclides::DeepKD][e] = kds[k][0];
        params[TPelagoNuclides::CoastalKD][e] = kds[k][1];
        params[TPelagoNuclides::FishCF][e] = cfs[k][0];
        params[TPelagoNuclides::CrustCF][e] = cfs[k][1];
        params[TPelagoNuclides::MollCF][e] = cfs[k][2];
        params[TPelagoNuclides::SeaweedCF][e] = cfs[k][3];
      }
  nucs.SetElementDepParamValues(params);
}

void TReqPelagoElementDep::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& nucs = *runOf(*this).ModelNucs;
  TTwoDimDoubleArray params;
  // Unlike LoadFromDB, this starts from the defaults, so elements absent from the file get default
  // values rather than earlier edits.
  nucs.GetElementDepParamValueDefaults(params);
  // tags[p] fills params[p], so the tag order must follow the parameter order of the grid. Every
  // one of the six tags is required for each listed element.
  const char* tags[] = {"deepkd", "coastkd", "fishcf", "crustaceancf", "molluscscf", "seaweedcf"};
  for (const auto& node : XMLdoc.selectNodes("moduledata/elementdepend/element")) {
    const auto name = required(node, "name");
    // An element not in the current nuclide set matches nothing and is ignored.
    for (int e = 0; e < nucs.ElementsUsed(); ++e)
      if (sameText(name, nucs.ElementName(e)))
        for (int p = 0; p < 6; ++p) params[p][e] = number(required(node, tags[p]), std::string(tags[p]) + " of " + name);
  }
  nucs.SetElementDepParamValues(params);
}

// ---- Local compartment -------------------------------------------------------------------------------

TReqPelagoLocalCompartment::TReqPelagoLocalCompartment(TRecipe* AOwner) : TRequester(AOwner) {
  // The local compartment page edits the one compartment around the discharge point.
  setForm(new TfrmPelagoLocalCompartment(this));
  TypeName = QStringLiteral("Local compartment details");
}

void TReqPelagoLocalCompartment::Activate() {
  const auto& data = *runOf(*this).ModelData;
  auto* form = static_cast<TfrmPelagoLocalCompartment*>(Form);
  // Ranges and values are given only once a site is chosen (SiteID above 0). Without one, the
  // defaults are emptied.
  if (data.SiteID() > 0) {
    form->SetParameterRanges(data.MinCompartmentValues, data.MaxCompartmentValues);
    form->LocalCompartment = data.LocalCompartment;
    form->DefaultLocalCompartment = data.DefaultLocalCompartment;
  } else {
    form->DefaultLocalCompartment = {};
  }
  TRequester::Activate();
}

bool TReqPelagoLocalCompartment::Process() {
  auto& data = *runOf(*this).ModelData;
  // Without a site, edits are dropped and the page still finishes.
  if (data.SiteID() > 0) data.LocalCompartment = static_cast<TfrmPelagoLocalCompartment*>(Form)->LocalCompartment;
  return true;
}

void TReqPelagoLocalCompartment::LoadFromDB(int Assessment_ID) {
  bool continuous = true;
  db::PelagoMediaFlags media{};
  TDoubleArray values;
  // On a failed read the local values stay. The continuity and media outputs are not used here.
  if (!db::ReadPelagoLocalInputs(Assessment_ID, continuous, media, values)) return;
  auto& local = runOf(*this).ModelData->LocalCompartment;
  // Stored order: volume, depth, coastline length, volumetric exchange, SSL, SR, SD, DR.
  double* fields[] = {&local.Volume, &local.Depth, &local.CoastLength, &local.VolumetricExchangeRate,
                      &local.SSL, &local.SedimentationRate, &local.SedimentDensity, &local.DiffusionRate};
  // Copies at most eight values, in the order listed above. A shorter list fills only the leading
  // fields, e.g. five values set Volume through SSL.
  for (std::size_t k = 0; k < 8 && k < values.size(); ++k) *fields[k] = values[k];
}

void TReqPelagoLocalCompartment::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  // Each field is optional, so a file may give only some of them and the rest keep their current
  // values.
  auto& local = runOf(*this).ModelData->LocalCompartment;
  const auto root = XMLdoc.documentElement();
  readOptional(root, "moduledata/localcomp/volume", local.Volume);
  readOptional(root, "moduledata/localcomp/depth", local.Depth);
  readOptional(root, "moduledata/localcomp/coastline", local.CoastLength);
  readOptional(root, "moduledata/localcomp/volumetric", local.VolumetricExchangeRate);
  readOptional(root, "moduledata/localcomp/ssl", local.SSL);
  readOptional(root, "moduledata/localcomp/rate", local.SedimentationRate);
  readOptional(root, "moduledata/localcomp/density", local.SedimentDensity);
  readOptional(root, "moduledata/localcomp/diffusion", local.DiffusionRate);
}

// ---- Regional compartments ---------------------------------------------------------------------------

TReqPelagoRegionalCompartments::TReqPelagoRegionalCompartments(TRecipe* AOwner) : TRequester(AOwner) {
  // The regional page edits the compartments of the site's marine model.
  setForm(new TfrmPelagoRegionalCompartments(this));
  TypeName = QStringLiteral("Regional model information");
}

void TReqPelagoRegionalCompartments::Activate() {
  const auto& data = *runOf(*this).ModelData;
  auto* form = static_cast<TfrmPelagoRegionalCompartments*>(Form);
  // The form gets the current compartments and the defaults, so it can restore either.
  form->SetParameterRanges(data.MinCompartmentValues, data.MaxCompartmentValues);
  form->RegionalCompartments = data.RegionalCompartments;
  form->DefaultRegionalCompartments = data.DefaultRegionalCompartments;
  TRequester::Activate();
}

bool TReqPelagoRegionalCompartments::Process() {
  auto& data = *runOf(*this).ModelData;
  const auto& edited = static_cast<TfrmPelagoRegionalCompartments*>(Form)->RegionalCompartments;
  // Copies only up to the shorter list, so an edited list can never grow or shrink the model's
  // list, whose length is set by the site.
  for (std::size_t i = 0; i < edited.size() && i < data.RegionalCompartments.size(); ++i)
    data.RegionalCompartments[i] = edited[i];
  return true;
}

void TReqPelagoRegionalCompartments::LoadFromDB(int Assessment_ID) {
  auto& data = *runOf(*this).ModelData;
  TPelagoRegionalCompartments stored;
  TPelagoModelTransfers transfers;
  // On a failed read both compartments and transfers stay.
  if (!db::ReadPelagoRegionalInputs(Assessment_ID, stored, transfers)) return;
  for (std::size_t i = 0; i < stored.size() && i < data.RegionalCompartments.size(); ++i) {
    // The stored row replaces the whole compartment except its output flag, which is kept from the
    // model.
    const bool output = data.RegionalCompartments[i].OutputCompartment;
    data.RegionalCompartments[i] = stored[i];
    data.RegionalCompartments[i].OutputCompartment = output;
  }
  // The transfer rates are restored here as well, again only up to the model's own length.
  for (std::size_t i = 0; i < transfers.size() && i < data.TransferRates.size(); ++i) data.TransferRates[i] = transfers[i];
}

void TReqPelagoRegionalCompartments::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& data = *runOf(*this).ModelData;
  const auto nodes = XMLdoc.selectNodes("moduledata/regioninfo/comp");
  // More entries than the site's compartments is an error. Fewer is allowed and leaves the
  // trailing compartments as they are.
  if (nodes.size() > data.RegionalCompartments.size())
    throw std::runtime_error("The input file lists " + std::to_string(nodes.size()) +
                             " regional compartments; the marine model of the site has " +
                             std::to_string(data.RegionalCompartments.size()) + ".");
  // Entries fill compartments by position: entry i writes slot i, whatever compartment it names.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const auto name = required(nodes[i], "name");
    int numberFound = -1, id = -1;
    // A name that matches no default compartment is skipped, leaving slot i unchanged.
    if (!FindCompartmentByName(data.DefaultRegionalCompartments, name, numberFound, id)) continue;
    auto& c = data.RegionalCompartments[i];
    c.ID = id;
    c.CompartmentNumber = numberFound;
    // The name is kept as written in the file, while ID and number come from the matched default.
    c.Name = name;
    c.Volume = number(required(nodes[i], "volume"), "volume of " + name);
    c.Depth = number(required(nodes[i], "depth"), "depth of " + name);
    c.SSL = number(required(nodes[i], "ssl"), "ssl of " + name);
    c.SedimentationRate = number(required(nodes[i], "rate"), "rate of " + name);
    c.SedimentDensity = number(required(nodes[i], "density"), "density of " + name);
    c.DiffusionRate = number(required(nodes[i], "diffusion"), "diffusion of " + name);
    // Compartment numbers are 1-based positions in the default list, so number 3 reads index 2.
    const auto& d = data.DefaultRegionalCompartments[numberFound - 1];
    // The sediment layout fields are not in the file, so they are always taken from the matched
    // default.
    c.OnFloor = d.OnFloor;
    c.DepthSedUpper = d.DepthSedUpper;
    c.DepthSedMid = d.DepthSedMid;
    c.PWTurnover = d.PWTurnover;
    c.IsCoastal = d.IsCoastal;
    c.SedPorosity = d.SedPorosity;
    c.SedReworking = d.SedReworking;
  }
}

// ---- Volumetric exchanges ----------------------------------------------------------------------------

TReqPelagoFluxes::TReqPelagoFluxes(TRecipe* AOwner) : TRequester(AOwner) {
  // The fluxes page edits the exchange rates between compartments.
  setForm(new TfrmPelagoFluxes(this));
  TypeName = QStringLiteral("Volumetric exchange rates");
}

void TReqPelagoFluxes::Activate() {
  const auto& data = *runOf(*this).ModelData;
  auto* form = static_cast<TfrmPelagoFluxes*>(Form);
  form->Fluxes = data.TransferRates;
  form->DefaultFluxes = data.DefaultTransferRates;
  // Model ID 1 marks the form as the Pelago model. The ID itself is passed too, and the form is
  // built with or without a chosen site.
  form->IsPelagoModel = data.ModelID() == 1;
  form->ModelID = data.ModelID();
  form->RegionalCompartments = data.DefaultRegionalCompartments;
  form->LocalCompartment = data.LocalCompartment;
  form->DefaultLocalCompartment = data.DefaultLocalCompartment;
  form->SetUpForm(data.SiteID() > 0);
  TRequester::Activate();
}

bool TReqPelagoFluxes::Process() {
  auto& data = *runOf(*this).ModelData;
  const auto& edited = static_cast<TfrmPelagoFluxes*>(Form)->Fluxes;
  // Copies only up to the shorter list, as with the regional compartments.
  for (std::size_t i = 0; i < edited.size() && i < data.TransferRates.size(); ++i) data.TransferRates[i] = edited[i];
  return true;
}

void TReqPelagoFluxes::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  auto& data = *runOf(*this).ModelData;
  const auto nodes = XMLdoc.selectNodes("moduledata/volumetric_flux/exchange");
  // More exchanges than the model holds is an error. Fewer leaves the trailing rates unchanged.
  if (nodes.size() > data.TransferRates.size())
    throw std::runtime_error("The input file lists " + std::to_string(nodes.size()) +
                             " volumetric exchanges; the marine model of the site has " +
                             std::to_string(data.TransferRates.size()) + ".");
  // Exchanges fill by position. A from/to pair unknown in the defaults is skipped.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    int from = -1, to = -1;
    if (!FindTransferByNames(data.DefaultTransferRates, required(nodes[i], "compfrom"), required(nodes[i], "compto"),
                             from, to))
      continue;
    data.TransferRates[i].CompFrom = from;
    data.TransferRates[i].CompTo = to;
    // Only the endpoints and the rate are set. Every listed and matched exchange must carry a
    // rate.
    data.TransferRates[i].Rate = number(required(nodes[i], "rate"), "exchange rate");
  }
}

// ---- Output materials --------------------------------------------------------------------------------

TReqPelagoMaterials::TReqPelagoMaterials(TRecipe* AOwner) : TRequester(AOwner) {
  // The materials page sets which media get output concentrations.
  setForm(new TfrmPelagoMaterials(this));
  TypeName = QStringLiteral("Output materials");
}

// SetMedia reads the flags back through the db indices. This brace order must agree with those
// indices for a round trip to keep each flag in its place.
db::PelagoMediaFlags TReqPelagoMaterials::Media() const {
  return {UnfilteredSeawater, FilteredSeawater, SuspendedSediment, SeabedSediment, Fish, Crustaceans, Molluscs, Seaweed};
}

void TReqPelagoMaterials::SetMedia(const db::PelagoMediaFlags& m) {
  UnfilteredSeawater = m[db::Unfiltered];
  FilteredSeawater = m[db::Filtered];
  SuspendedSediment = m[db::Suspended];
  SeabedSediment = m[db::Seabed];
  Fish = m[db::Fish];
  Crustaceans = m[db::Crustaceans];
  Molluscs = m[db::Molluscs];
  Seaweed = m[db::Seaweed];
}

// The check boxes show the stored flags each time the page opens.
void TReqPelagoMaterials::Activate() {
  auto* f = static_cast<TfrmPelagoMaterials*>(Form);
  f->chkFiltered->setChecked(FilteredSeawater);
  f->chkUnfiltered->setChecked(UnfilteredSeawater);
  f->chkSeabed->setChecked(SeabedSediment);
  f->chkSuspended->setChecked(SuspendedSediment);
  f->chkFish->setChecked(Fish);
  f->chkCrustaceans->setChecked(Crustaceans);
  f->chkMolluscs->setChecked(Molluscs);
  f->chkSeaweed->setChecked(Seaweed);
  TRequester::Activate();
}

bool TReqPelagoMaterials::Process() {
  auto* f = static_cast<TfrmPelagoMaterials*>(Form);
  // With no material checked the page refuses, and the stored flags keep their earlier values.
  if (!f->AMaterialIsSelected()) {
    inform(QStringLiteral("At least one material must be selected."));
    return false;
  }
  FilteredSeawater = f->chkFiltered->isChecked();
  UnfilteredSeawater = f->chkUnfiltered->isChecked();
  SeabedSediment = f->chkSeabed->isChecked();
  SuspendedSediment = f->chkSuspended->isChecked();
  Fish = f->chkFish->isChecked();
  Crustaceans = f->chkCrustaceans->isChecked();
  Molluscs = f->chkMolluscs->isChecked();
  Seaweed = f->chkSeaweed->isChecked();
  return true;
}

void TReqPelagoMaterials::LoadFromDB(int Assessment_ID) {
  bool continuous = true;
  db::PelagoMediaFlags media{};
  TDoubleArray values;
  // The flags change only on a successful read.
  if (db::ReadPelagoLocalInputs(Assessment_ID, continuous, media, values)) SetMedia(media);
}

void TReqPelagoMaterials::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  const std::pair<const char*, bool TReqPelagoMaterials::*> names[] = {
      {"Filtered seawater", &TReqPelagoMaterials::FilteredSeawater},
      {"Unfiltered seawater", &TReqPelagoMaterials::UnfilteredSeawater},
      {"Suspended sediments", &TReqPelagoMaterials::SuspendedSediment},
      {"Seabed sediments", &TReqPelagoMaterials::SeabedSediment},
      {"Fish", &TReqPelagoMaterials::Fish},
      {"Seaweed", &TReqPelagoMaterials::Seaweed},
      {"Crustaceans", &TReqPelagoMaterials::Crustaceans},
      {"Molluscs", &TReqPelagoMaterials::Molluscs}};
  // All flags are cleared first, so only outputs named in the file are selected. A file with no
  // outputs leaves every material off.
  for (const auto& [name, field] : names) this->*field = false;
  for (const auto& node : XMLdoc.selectNodes("moduledata/outmaterials/output")) {
    const auto text = trimmed(node.text());
    bool found = false;
    // Matching is case-insensitive against the labels above. A text that matches none is reported
    // and skipped, and the load goes on.
    for (const auto& [name, field] : names)
      if (sameText(text, name)) {
        this->*field = true;
        found = true;
      }
    if (!found) ui::userMessages().showMessage(QString::fromStdString(text + " not found."));
  }
}

// ---- Calculators -------------------------------------------------------------------------------------

void TCalcPelagoSedimentation::Activate() {
  // The hourglass lasts for the method's scope. On problems the method returns without setting
  // Done or calling TCalculator::Activate.
  UpdateStatus(QStringLiteral("Evaluating sedimentation equations."));
  ui::HourglassCursor cursor;
  const auto& run = runOf(*this);
  const auto problems = EvaluateSedimentation(*run.ModelData, *run.ModelNucs, Sedimentation);
  if (!problems.empty()) {
    showProblems(problems);
    return;
  }
  Done = true;
  TCalculator::Activate();
}

void TCalcPelagoCompartments::Activate() {
  UpdateStatus(QStringLiteral("Compiling model data"));
  ui::HourglassCursor cursor;
  const auto& run = runOf(*this);
  // Uses the sedimentation result, so the sedimentation calculator must run first.
  Compartments = CompileCompartments(*run.ModelData, run.sedimentationCalculator()->Sedimentation.RequiresSedimentEquations);
  // The debug listing uses CRLF line ends and lists each compartment's index and name, then the
  // output compartments.
  if (DebugResultFiles) {
    const auto folder = debugFolder("pelago");
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "compartments.csv", std::ios::binary);
    out << "Compartment index,Compartment name\r\n";
    for (std::size_t i = 0; i < Compartments.CompartmentNames.size(); ++i)
      out << i << "," << Compartments.CompartmentNames[i] << "\r\n";
    out << "\r\n\r\nOutput compartments\r\n";
    for (int c : Compartments.OutputCompartments) out << c << "\r\n";
  }
  Done = true;
  TCalculator::Activate();
}

void TCalcPelagoTransferRates::Activate() {
  UpdateStatus(QStringLiteral("Calculating transfer rates."));
  ui::HourglassCursor cursor;
  const auto& run = runOf(*this);
  // Needs both the sedimentation and compartments calculators to have run first.
  const auto& names = run.compartmentsCalculator()->Compartments.CompartmentNames;
  const auto problems = CalculateTransferRates(*run.ModelData, run.sedimentationCalculator()->Sedimentation,
                                               run.compartmentsCalculator()->Compartments, Transfers);
  if (!problems.empty()) {
    showProblems(problems);
    return;
  }
  // Written only after a successful calculation. There is one row per transfer and one rate column
  // per element.
  if (DebugResultFiles) {
    const auto folder = debugFolder("pelago");
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "transfers.csv", std::ios::binary);
    out << "Compartment from,Compartment to,";
    for (int e = 0; e < run.ModelNucs->ElementsUsed(); ++e) out << run.ModelNucs->ElementName(e) << ",";
    out << "\r\n";
    for (std::size_t t = 0; t < Transfers.CompFrom.size(); ++t) {
      // Compartment numbers are 1-based, so CompFrom 1 names names[0].
      out << names[Transfers.CompFrom[t] - 1] << "," << names[Transfers.CompTo[t] - 1] << ",";
      for (double r : Transfers.Rate[t]) out << format::formatPattern(r, "0.00E+0") << ",";
      out << "\r\n";
    }
  }
  Done = true;
  TCalculator::Activate();
}

void TCalcPelagoCompsim::Activate() {
  // Cleared first, so every early return below leaves the calculator not done.
  Done = false;
  ui::HourglassCursor cursor;
  auto& run = runOf(*this);
  const auto& nucs = *run.ModelNucs;
  const auto& compartments = run.compartmentsCalculator()->Compartments;
  const auto& transfers = run.transfersCalculator()->Transfers;
  const int evx = run.nuclidesRequester()->EvxTypeFlag;
  // A fixed run is treated as one year of discharge.
  const int years = run.IsVariable() ? run.yearsRequester()->YearsDisch : 1;
  const auto outputTimes = TDefaultOrderedList::GetValuesInArray(run.outputTimesRequester()->Times);
  auto* host = run.Host();
  // The host and its warning label may both be absent. Every later use checks for them.
  QLabel* warning = host ? host->WarningLabel() : nullptr;

  auto problems = CheckPelagoCapacity(nucs, compartments.CompartmentNames.size());
  if (!problems.empty()) {
    showProblems(problems);
    return;
  }
  // The decay constants of every chain, before the first solver run.
  std::vector<TDoubleArray> decay(nucs.Count());
  for (int n = 0; n < nucs.Count(); ++n) {
    TStringArray names;
    for (int m = 0; m < nucs.NuclideChainUsed(n); ++m) names.push_back(nucs.NuclideName(n, m));
    db::GetDecayRates(names, decay[n]);
    for (std::size_t m = 0; m < names.size(); ++m)
      if (m >= decay[n].size() || !(decay[n][m] >= 0))
        problems.push_back("The decay constant of " + names[m] + " is not in the database.");
  }
  if (!problems.empty()) {
    showProblems(problems);
    return;
  }

  TfrmCompsimRunning progress(nullptr);
  progress.show();
  UpdateStatus(QStringLiteral("Preparing COMPSIM calls"));
  const auto indexes = nucs.GetNuclideIndexes();
  Concentrations.assign(nucs.Count(), {});
  int members = 0;
  // The total of chain members across all nuclides sizes both the run-time estimate and the
  // progress bar.
  for (int n = 0; n < nucs.Count(); ++n) members += nucs.NuclideChainUsed(n);
  // Report times are the output times times the years, e.g. 5 output times over 10 years gives 50.
  const int reportTimes = static_cast<int>(outputTimes.size()) * years;
  if (warning) {
    const auto text = EstimateRunTimeText(members, reportTimes);
    if (!text.empty()) warning->setText(QString::fromStdString(text));
  }
  // The warning is cleared on every exit after the estimate is shown, including the error returns.
  const auto clearWarning = [warning] {
    if (warning) warning->clear();
  };
  int done = 0;
  for (int n = 0; n < nucs.Count(); ++n) {
    UpdateStatus(QString::fromStdString("Calling COMPSIM for " + nucs.NuclideName(n, 0)));
    const auto call = BuildPelagoCall(nucs, n, indexes, compartments, transfers, decay[n], outputTimes, evx, years);
    // Processing events keeps the window responsive between the long solver calls.
    QCoreApplication::processEvents();
    TThreeDimDynArray inventories;
    std::string problem;
    // Each nuclide's chain is solved separately. One failure stops the whole run and keeps none of
    // it.
    if (!SolvePelagoChain(call, progress.AMemo, inventories, problem)) {
      clearWarning();
      ui::userMessages().showMessage(QString::fromStdString(problem));
      return;
    }
    // Solver text is shown per chain and then cleared, so the next chain's box does not repeat it.
    if (!progress.AMemo.output.trimmed().isEmpty()) {
      ui::userMessages().showMessage(progress.AMemo.output);
      progress.AMemo.output.clear();
    }
    // The time count is the length of the innermost dimension of the first entry, or 0 when there
    // is none.
    NumTimes = static_cast<int>(inventories.empty() || inventories[0].empty() ? 0 : inventories[0][0].size());
    // A fixed run reports at its output times; times that share a day collapse and cannot be shown.
    if (!run.IsVariable() && NumTimes != static_cast<int>(outputTimes.size())) {
      clearWarning();
      ui::userMessages().showError(QStringLiteral("The solver reported fewer times than the output times asked for; "
                                                  "please give output times that differ by at least a day."));
      return;
    }
    Concentrations[n] = std::move(inventories);
    done += nucs.NuclideChainUsed(n);
    if (host && members > 0) {
      // The bar starts at this calculator's share of the recipe: Index 12 of 14 components gives
      // 85. It then adds the share of members solved, capped at 100.
      const int base = run.Index * 100 / std::max(1, run.RecipeCompCount);
      host->SetProgress(0, 100, std::min(100, base + done * 100 / members));
    }
  }
  if (DebugModelFiles)
    WriteCompsimResultsListing(debugFolder("pelago") / "compsim_results_concs.csv", nucs, compartments, outputTimes,
                               Concentrations);
  // The variable run keeps the solver's output of its last chain.
  SolverOutputFolder = std::make_unique<QTemporaryDir>();
  SolverOutput = std::filesystem::path(SolverOutputFolder->path().toStdString()) / "compsim_output.txt";
  // The run folder's output file is overwritten by each solver call, so the copy holds the last
  // chain's output.
  std::filesystem::copy_file(runFolder("pelago") / "compsim_output.txt", SolverOutput,
                             std::filesystem::copy_options::overwrite_existing);
  clearWarning();
  Done = true;
  TCalculator::Activate();
}

// Converts the solver inventories into concentrations for each chosen medium.
void TCalcPelagoConcentrationProcessing::Activate() {
  auto& run = runOf(*this);
  auto* compsim = run.compsimCalculator();
  // A variable run takes the count of times the solver reported. A fixed run takes the number of
  // output times, which the solver step has already checked against the reported count.
  const std::size_t times = run.IsVariable() ? static_cast<std::size_t>(compsim->NumTimes)
                                             : TDefaultOrderedList::GetValuesInArray(run.outputTimesRequester()->Times).size();
  UpdateStatus(QStringLiteral("Calculating activity concentrations"));
  ui::HourglassCursor cursor;
  // The callback lets the processing step report its progress in the status line.
  const auto problems = ProcessConcentrations(
      *run.ModelData, *run.ModelNucs, run.compartmentsCalculator()->Compartments, compsim->Concentrations,
      run.materialsRequester()->Media(), times, Results, KDs, CFs,
      [this](const std::string& text) { UpdateStatus(QString::fromStdString(text)); });
  if (!problems.empty()) {
    showProblems(problems);
    return;
  }
  // Once processed, the inventories are dropped. Running this calculator again needs the solver
  // step to run again.
  compsim->Concentrations.clear();  // the raw inventories are not kept
  if (DebugResultFiles)
    WriteProcessingParamsListing(debugFolder("pelago") / "processing params.csv", *run.ModelData, *run.ModelNucs,
                                 run.compartmentsCalculator()->Compartments, KDs);
  Done = true;
  TCalculator::Activate();
}

// ---- The recipes -------------------------------------------------------------------------------------

TPelagoModel::TPelagoModel(RecipeHost* AOwner, int TypeID) : TRecipe(AOwner, TypeID) {
  // AmtTypeName is set before the requesters exist, so the discharge form receives it.
  if (TypeID == VAR_PELAGO_RUN_TYPE) AmtTypeName = QStringLiteral("Variable Pelago model");
  ModelData = std::make_unique<TPelagoModelData>();
  ModelNucs = std::make_unique<TPelagoNuclides>();
  // A variable run has a ninth requester for its years of discharge.
  createRequesters(IsVariable() ? 9 : 8);
  RecipeImage = QString::fromStdString((imagesFolder() / "marine.bmp").string());
  // The warning label, when there is one, is made bold.
  if (AOwner && AOwner->WarningLabel()) {
    QFont bold = AOwner->WarningLabel()->font();
    bold.setBold(true);
    AOwner->WarningLabel()->setFont(bold);
  }
}

// The accessors below rely on these fixed slots. Calculators follow directly after the last
// requester.
void TPelagoModel::createRequesters(int count) {
  NumRequestors = count;
  RecipeComps.resize(count);
  RecipeComps[0] = new TReqPelagoSite(this);
  RecipeComps[1] = new TReqPelagoNuclides(this);
  RecipeComps[2] = new TReqPelagoElementDep(this);
  RecipeComps[3] = new TReqPelagoLocalCompartment(this);
  RecipeComps[4] = new TReqPelagoRegionalCompartments(this);
  RecipeComps[5] = new TReqPelagoFluxes(this);
  RecipeComps[6] = new TReqPelagoMaterials(this);
  RecipeComps[7] = new TReqOutputTimes(this);
  if (count == 9) RecipeComps[8] = new TReqYearsOfDischarge(this);
}

// The given type is ignored; this recipe is always the variable run.
TVarPelagoModel::TVarPelagoModel(RecipeHost* AOwner, int /*TypeID*/) : TPelagoModel(AOwner, VAR_PELAGO_RUN_TYPE) {}

TReqPelagoSite* TPelagoModel::siteRequester() const { return static_cast<TReqPelagoSite*>(RecipeComps[0]); }
TReqPelagoNuclides* TPelagoModel::nuclidesRequester() const {
  return static_cast<TReqPelagoNuclides*>(RecipeComps[1]);
}
TReqPelagoElementDep* TPelagoModel::elementRequester() const {
  return static_cast<TReqPelagoElementDep*>(RecipeComps[2]);
}
TReqPelagoLocalCompartment* TPelagoModel::localRequester() const {
  return static_cast<TReqPelagoLocalCompartment*>(RecipeComps[3]);
}
TReqPelagoRegionalCompartments* TPelagoModel::regionalRequester() const {
  return static_cast<TReqPelagoRegionalCompartments*>(RecipeComps[4]);
}
TReqPelagoFluxes* TPelagoModel::fluxesRequester() const { return static_cast<TReqPelagoFluxes*>(RecipeComps[5]); }
TReqPelagoMaterials* TPelagoModel::materialsRequester() const {
  return static_cast<TReqPelagoMaterials*>(RecipeComps[6]);
}
TReqOutputTimes* TPelagoModel::outputTimesRequester() const { return static_cast<TReqOutputTimes*>(RecipeComps[7]); }
// Returns null for a fixed run, which has only eight requesters.
TReqYearsOfDischarge* TPelagoModel::yearsRequester() const {
  return NumRequestors > 8 ? static_cast<TReqYearsOfDischarge*>(RecipeComps[8]) : nullptr;
}
TCalcPelagoSedimentation* TPelagoModel::sedimentationCalculator() const {
  // Calculator slots are offsets from NumRequestors: 8 to 12 for a fixed run, 9 to 13 for a
  // variable one.
  return static_cast<TCalcPelagoSedimentation*>(RecipeComps[NumRequestors]);
}
TCalcPelagoCompartments* TPelagoModel::compartmentsCalculator() const {
  return static_cast<TCalcPelagoCompartments*>(RecipeComps[NumRequestors + 1]);
}
TCalcPelagoTransferRates* TPelagoModel::transfersCalculator() const {
  return static_cast<TCalcPelagoTransferRates*>(RecipeComps[NumRequestors + 2]);
}
TCalcPelagoCompsim* TPelagoModel::compsimCalculator() const {
  return static_cast<TCalcPelagoCompsim*>(RecipeComps[NumRequestors + 3]);
}
TCalcPelagoConcentrationProcessing* TPelagoModel::concentrationCalculator() const {
  return static_cast<TCalcPelagoConcentrationProcessing*>(RecipeComps[NumRequestors + 4]);
}

void TPelagoModel::BlankCalculators() {
  // The count is set before the base call, giving 13 components for a fixed run and 14 for a
  // variable one.
  RecipeCompCount = NumRequestors + 5;
  TRecipe::BlankCalculators();
  // Fresh calculators are put in each slot, so nothing computed earlier carries over.
  RecipeComps[NumRequestors] = new TCalcPelagoSedimentation(this);
  RecipeComps[NumRequestors + 1] = new TCalcPelagoCompartments(this);
  RecipeComps[NumRequestors + 2] = new TCalcPelagoTransferRates(this);
  RecipeComps[NumRequestors + 3] = new TCalcPelagoCompsim(this);
  RecipeComps[NumRequestors + 4] = new TCalcPelagoConcentrationProcessing(this);
}

// Builds what Save stores from the model data, the requesters and the concentration calculator, so
// it needs a finished run.
db::PelagoRunRecord TPelagoModel::RunRecord() const {
  const auto& data = *ModelData;
  const auto& nucs = *ModelNucs;
  db::PelagoRunRecord r;
  r.SiteID = data.SiteID();
  r.ModelID = data.ModelID();
  for (int n = 0; n < nucs.Count(); ++n) {
    r.NuclideIDs.push_back(nucs.NuclideID(n, 0));
    r.DischargeRates.push_back(nucs.DischargeRate(n));
    TStringArray chain;
    for (int m = 0; m < nucs.NuclideChainUsed(n); ++m) chain.push_back(nucs.NuclideName(n, m));
    r.Chains.push_back(chain);
  }
  for (int e = 0; e < nucs.ElementsUsed(); ++e) r.ElementIDs.push_back(nucs.ElementID(e));
  r.IsContinuous = nucs.SourceIsContinuous();
  r.OutputTimes = TDefaultOrderedList::GetValuesInArray(outputTimesRequester()->Times);  // [y]
  r.Media = materialsRequester()->Media();
  // The endpoints come from the defaults, and a rate left unset falls back to the default rate.
  // The defaults must be at least as long as TransferRates.
  for (std::size_t i = 0; i < data.TransferRates.size(); ++i) {
    const auto& d = data.DefaultTransferRates[i];
    r.CompFrom.push_back(d.CompFrom);
    r.CompTo.push_back(d.CompTo);
    r.TransferRates.push_back(ValueOrDefault(data.TransferRates[i].Rate, d.Rate));
  }
  for (std::size_t i = 0; i < data.RegionalCompartments.size(); ++i) {
    // The ID, number and name come from the default row at the same position. The output flag
    // comes from the user's row, and each value falls back to its default.
    const auto &u = data.RegionalCompartments[i], &d = data.DefaultRegionalCompartments[i];
    TPelagoRegionalCompartment c;
    c.ID = d.ID;
    c.CompartmentNumber = d.CompartmentNumber;
    c.Name = d.Name;
    c.OutputCompartment = u.OutputCompartment;
    c.Volume = ValueOrDefault(u.Volume, d.Volume);
    c.Depth = ValueOrDefault(u.Depth, d.Depth);
    c.SSL = ValueOrDefault(u.SSL, d.SSL);
    c.SedimentationRate = ValueOrDefault(u.SedimentationRate, d.SedimentationRate);
    c.SedimentDensity = ValueOrDefault(u.SedimentDensity, d.SedimentDensity);
    c.DiffusionRate = ValueOrDefault(u.DiffusionRate, d.DiffusionRate);
    r.RegionalCompartments.push_back(c);
  }
  const auto &u = data.LocalCompartment, &d = data.DefaultLocalCompartment;
  auto& l = r.LocalCompartment;
  l.ID = u.ID;
  l.Name = u.Name;
  l.OutputCompartment = u.OutputCompartment;
  // Each local field in the LocalFields table takes the user's value or, failing that, the
  // default.
  for (const auto& f : LocalFields()) l.*(f.field) = ValueOrDefault(u.*(f.field), d.*(f.field));
  const auto* conc = concentrationCalculator();
  r.CFs = conc->CFs;
  r.KDs = conc->KDs;
  r.Concentrations = conc->Results;
  return r;
}

void TPelagoModel::Save() {
  UpdateStatus();
  ui::HourglassCursor cursor;
  // The record is built before the transaction, so its reads of model state take place outside the
  // store callback.
  const db::PelagoRunRecord record = RunRecord();
  db::PelagoVariableFacts facts;
  // The extra facts are filled only for a variable run. Otherwise they are left unused.
  if (IsVariable()) {
    facts.YearsOfDischarge = yearsRequester()->YearsDisch;
    facts.NumTimes = compsimCalculator()->NumTimes;
    facts.EvxTypeFlag = nuclidesRequester()->EvxTypeFlag;
    facts.SolverOutput = compsimCalculator()->SolverOutput;
  }
  const auto* host = Host();
  const std::string name = host ? host->RunName().toStdString() : std::string();
  const std::string description = host ? host->RunDescription().toStdString() : std::string();
  int amtId = -1;
  const bool variable = IsVariable();
  // The run record and everything the store writes commit together, or nothing of the run remains.
  Done = db::CreateRunAndStore(amtId, name, description, CurrentProjectID,
                               variable ? VAR_PELAGO_RUN_TYPE : PELAGO_RUN_TYPE, ProgramVersionText(),
                               [&](db::VeltaQuery& query, int id) {
                                 return variable ? db::StoreVarPelagoRunInternal(query, id, record, facts)
                                                 : db::StorePelagoRunInternal(query, id, record);
                               });
  if (Done) {
    AmtID = amtId;
  } else {
    inform(QStringLiteral("Error saving"));
  }
}

void TPelagoModel::LoadAssessment(int ID) {
  ui::HourglassCursor cursor;
  // New model data ensures nothing from an earlier run mixes with the loaded one.
  ModelData = std::make_unique<TPelagoModelData>();
  ModelNucs = std::make_unique<TPelagoNuclides>();
  // The site loads first and the nuclides before the element parameters, since the element list
  // comes from the loaded nuclides. The transfer rates are restored by the regional requester.
  siteRequester()->LoadFromDB(ID);
  nuclidesRequester()->LoadFromDB(ID);
  elementRequester()->LoadFromDB(ID);
  localRequester()->LoadFromDB(ID);
  regionalRequester()->LoadFromDB(ID);
  materialsRequester()->LoadFromDB(ID);
  outputTimesRequester()->LoadFromDB(ID);
  if (auto* years = yearsRequester()) years->LoadFromDB(ID);
  // The calculators are replaced so results from before the load are not reused.
  BlankCalculators();
}

// The model data is not reset here. A thrown input error leaves the requesters loaded so far
// already applied.
void TPelagoModel::LoadFromXMLFile(const xml::XmlDocument& XMLdoc) {
  ui::HourglassCursor cursor;
  siteRequester()->LoadFromXML(XMLdoc);
  // The nuclides load before the element parameters, whose element list they decide.
  nuclidesRequester()->LoadFromXML(XMLdoc);
  elementRequester()->LoadFromXML(XMLdoc);
  localRequester()->LoadFromXML(XMLdoc);
  regionalRequester()->LoadFromXML(XMLdoc);
  fluxesRequester()->LoadFromXML(XMLdoc);
  materialsRequester()->LoadFromXML(XMLdoc);
  outputTimesRequester()->LoadFromXML(XMLdoc);
  if (auto* years = yearsRequester()) years->LoadFromXML(XMLdoc);
}

}  // namespace velta::marine
