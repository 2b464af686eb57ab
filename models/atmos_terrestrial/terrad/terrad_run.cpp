// The deposited-gamma model runs: requesters, calculators and the recipes of run types 5, 35 and 7.
#include "terrad_run.h"

#include <QCoreApplication>
#include <filesystem>
#include <stdexcept>

#include "bridge_status.h"
#include "compsim_output_file.h"
#include "compsim_running_form.h"
#include "default_ordered_list.h"
#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "number_format.h"
#include "program_state.h"
#include "run_save.h"
#include "solver_run.h"
#include "terrad.h"
#include "user_messages.h"
#include "velta_db/general_functions.h"
#include "velta_db/nuclides.h"
#include "velta_db/run_lists.h"
#include "velta_db/run_types.h"
#include "velta_db/terrad_interface.h"
#include "xml_document.h"
#include "xml_input_values.h"

namespace velta::models {
namespace {

// Shown through showMessage rather than showError, so every failure of the calculators below
// reaches the user as a plain message.
void message(const std::string& text) {
  ui::userMessages().showMessage(QString::fromStdString(text));
}

// The materials the database offers by default; "Air" comes first.
TTerradMaterials defaultMaterials() {
  // The database fills four parallel arrays. Entry m of each one describes material m, and the
  // list keeps the database's order.
  TTwoDimTerradElements compositions;
  TStringArray names;
  TDoubleArray densities;
  TBoolArray readOnly;
  db::ReadTerradDefaultMaterials(compositions, names, densities, readOnly);
  TTerradMaterials materials;
  for (std::size_t m = 0; m < names.size(); ++m) {
    TTerradMaterial material(names[m]);
    material.setMaterialDensity(densities[m]);
    material.IsReadOnly = readOnly[m];
    // Each element is added first and then given its mass fraction by name, so the material holds
    // exactly the elements the database lists for it.
    for (const auto& element : compositions[m]) {
      material.AddElement(element.Name);
      material.SetFraction(element.Name, element.Fraction);
    }
    materials.push_back(material);
  }
  return materials;
}

// The loaders below use this to skip materials with these exact, case-sensitive names. The
// requester already holds the database defaults, so a stored or file copy is never appended beside
// them.
bool isDefaultName(const std::string& name) {
  return name == "Generic wet soil" || name == "Generic dry soil" || name == "Air";
}

// A linear scan by exact name that stops at the first match. An empty list gives false.
bool held(const TTerradMaterials& materials, const std::string& name) {
  return std::any_of(materials.begin(), materials.end(),
                     [&](const TTerradMaterial& m) { return m.MaterialName() == name; });
}

}  // namespace

// ---- Nuclides ----------------------------------------------------------------------------------------

TReqTerradNuclides::TReqTerradNuclides(TRecipe* AOwner)
    : TReqDepositionNuclides(AOwner, VAR_TERRAD_TYPE_NAME, false) {}

// The model and layers are read only because the call returns them. Here only the discharged
// nuclides and the deposition rate are kept, and only when the inputs can be read.
void TReqTerradNuclides::LoadFromDB(int Assessment_ID) {
  double rate = 1;
  int model = 0;
  TIntArray layers;
  if (db::ReadTerradInputs(Assessment_ID, rate, model, layers)) {
    for (const auto& name : db::GetDischargedNuclides(Assessment_ID)) NucData.AddNuclide(name);
    NucData.setDepositionRate(rate);
  }
  int flag = 0;
  // IsIndividual changes only when the flag is found. A flag of 1 makes it true, any other value
  // false; with no flag it keeps its previous value.
  if (db::GetEvxTypeFlag("terrad", Assessment_ID, flag)) IsIndividual = flag == 1;
}

// ---- Soil model and materials ------------------------------------------------------------------------

TReqTerradMaterials::TReqTerradMaterials(TRecipe* AOwner) : TRequester(AOwner) {
  // The form is created with the requester and receives its materials on each Activate.
  setForm(new TfrmTerradMaterials(this));
  TypeName = QStringLiteral("Soil model composition");
  // The requester starts from the database defaults. Materials loaded from the database or a file
  // are appended after them.
  Materials = defaultMaterials();
  // The boxes start without a material: each must be chosen, on the form or by an input file's layers.
  SoilBoxMaterials = {"Air", "", "", "", "", ""};
}

// The form gets a working copy of the materials. Edits on it reach the requester only when Process
// succeeds.
void TReqTerradMaterials::Activate() {
  auto* f = form();
  f->Materials = Materials;
  // The box lists are refilled before any box is set below, so a stored name can be found among
  // their items.
  f->RefillBoxLists();
  // For a run from a concentration file the model is fixed. RecipeComps[0] is then the file
  // requester (see TTerradRunFromFile), and its layer depths are box boundaries.
  if (Recipe()->AmtTypeID == TERRAD_FROM_FILE_RUN_TYPE) {
    f->FixedModelMode = true;
    const auto& depths = static_cast<TReqTerradConcFile*>(Recipe()->RecipeComps[0])->Contents.SoilLayers;
    // N boundaries give N - 1 boxes; for example depths 0, 0.01, 0.03, 0.1 make 3 boxes. An empty
    // or single-depth list gives 0 boxes instead of -1.
    f->NumBoxes = std::max(0, static_cast<int>(depths.size()) - 1);
    // Only as many labels as the form has are written. Box 1 shows depths[0] to depths[1], box 2
    // shows depths[1] to depths[2].
    for (int k = 1; k <= std::min(f->NumBoxes, MAX_TERRAD_BOXES); ++k)
      f->lblBoxLayers[k - 1]->setText(BoxDepthText(depths[k - 1], depths[k]));
  } else {
    f->FixedModelMode = false;
    // Any name other than "Undisturbed", including "Unknown" or an empty name, checks Well mixed
    // and uses a single box.
    const bool undisturbed = SoilModel == UNDISTURBED_MODEL;
    (undisturbed ? f->rbUndisturbed : f->rbWellMixed)->setChecked(true);
    f->NumBoxes = undisturbed ? 5 : 1;
  }
  // Box k on the form (list k - 1) takes SoilBoxMaterials[k], since slot 0 is the air. A slot that
  // is missing leaves the box with no material.
  for (int k = 1; k <= std::min(f->NumBoxes, MAX_TERRAD_BOXES); ++k)
    f->setBoxMaterial(k - 1,
                      k < static_cast<int>(SoilBoxMaterials.size()) ? SoilBoxMaterials[k] : std::string());
  // The base activation runs only after the form has been filled.
  TRequester::Activate();
}

// The checks run in order: every box must have a material, then every used material must be valid.
// Either failure leaves the requester's model, boxes and materials unchanged.
bool TReqTerradMaterials::Process() {
  auto* f = form();
  auto& messages = ui::userMessages();
  if (!f->MaterialsSelected()) {
    messages.showError(
        QStringLiteral("All boxes in the soil model must have a material associated with them."));
    return false;
  }
  if (!f->UsedMaterialsAreValid()) {
    messages.showError(QStringLiteral("All materials used in the soil model must be valid."));
    // The editor shows an invalid material so the user sees what to correct.
    f->SwitchToInvalidMaterial();
    return false;
  }
  // In fixed mode the radio buttons play no part, and the model name read earlier is kept.
  if (!f->FixedModelMode) SoilModel = f->rbUndisturbed->isChecked() ? UNDISTURBED_MODEL : WELL_MIXED_MODEL;
  const int boxes = f->BoxesInUse();
  // The box list is rebuilt at boxes + 1 entries with the air in slot 0. Undisturbed gives 6
  // entries and Well mixed gives 2.
  SoilBoxMaterials.assign(boxes + 1, {});
  SoilBoxMaterials[0] = "Air";
  for (int k = 1; k <= boxes; ++k) SoilBoxMaterials[k] = f->BoxMaterial(k - 1);
  // The form's edited materials are copied back only once every check has passed.
  Materials = f->Materials;
  return true;
}

// Nothing changes when the run's inputs cannot be read.
void TReqTerradMaterials::LoadFromDB(int Assessment_ID) {
  double rate = 0;
  int model = 0;
  TIntArray layers;
  if (!db::ReadTerradInputs(Assessment_ID, rate, model, layers)) return;
  // Model codes 1 and 2 map to the two named models. Any other code becomes "Unknown", which
  // Activate shows as Well mixed.
  SoilModel = model == 1 ? UNDISTURBED_MODEL : model == 2 ? WELL_MIXED_MODEL : "Unknown";
  SoilBoxMaterials.assign(layers.size() + 1, {});
  SoilBoxMaterials[0] = "Air";
  for (std::size_t i = 0; i < layers.size(); ++i) {
    TStringArray elements;
    TDoubleArray fractions;
    double density = 0;
    std::string name;
    // A layer whose material cannot be read keeps an empty name, so that box has no material and
    // the form will ask for one.
    if (!db::ReadTerradRunMaterial(Assessment_ID, layers[i], elements, fractions, density, name)) continue;
    // The box records the name even when the material itself is skipped below. A default or
    // already-held material is found among Materials by that name.
    SoilBoxMaterials[i + 1] = name;
    // Skipping held names means loading the same run twice never appends a second copy of its
    // materials.
    if (isDefaultName(name) || held(Materials, name)) continue;
    TTerradMaterial material(name);
    material.setMaterialDensity(density);
    for (std::size_t e = 0; e < elements.size(); ++e) {
      material.AddElement(elements[e]);
      material.SetFraction(elements[e], fractions[e]);
    }
    Materials.push_back(material);
  }
}

// Only the first soilmodel node is used, and a numeric id takes precedence over the name. An id
// that is missing or unparsable counts as 0. Without a soilmodel node, SoilModel keeps its value.
void TReqTerradMaterials::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  const auto models = XMLdoc.selectNodes("moduledata/soilmodel");
  if (!models.empty()) {
    const auto ids = models.front().selectNodes("id");
    long long id = 0;
    if (!ids.empty()) id = format::parseInteger(ids.front().text()).value_or(0);
    const auto names = models.front().selectNodes("name");
    const QString name =
        names.empty() ? QString() : QString::fromStdString(xmlinput::trimmed(names.front().text()));
    // The name is trimmed and compared ignoring case, so " well MIXED " selects Well mixed when
    // the id is neither 1 nor 2.
    if (id == 1)
      SoilModel = UNDISTURBED_MODEL;
    else if (id == 2)
      SoilModel = WELL_MIXED_MODEL;
    else if (name.compare(UNDISTURBED_MODEL, Qt::CaseInsensitive) == 0)
      SoilModel = UNDISTURBED_MODEL;
    else if (name.compare(WELL_MIXED_MODEL, Qt::CaseInsensitive) == 0)
      SoilModel = WELL_MIXED_MODEL;
    else
      SoilModel = "Unknown";
  }
  // The dose library holds at most MAX_MATERIALS materials: a file naming more is refused before any is read.
  const auto materialNodes = XMLdoc.selectNodes("moduledata/materialtypes/material");
  // The count includes materials with default names, even though those are skipped below.
  if (materialNodes.size() > static_cast<std::size_t>(terrad::MAX_MATERIALS))
    throw std::runtime_error(
        "The input file names " + std::to_string(materialNodes.size()) +
        " soil materials (moduledata/materialtypes/material): the soil model holds at most " +
        std::to_string(terrad::MAX_MATERIALS) + ".");
  // Each remaining material is appended as the file gives it. A missing or unparsable density
  // becomes 1.0.
  for (const auto& node : materialNodes) {
    const auto name = xmlinput::required(node, "name");
    if (isDefaultName(name)) continue;
    TTerradMaterial material(name);
    const auto densities = node.selectNodes("density");
    const auto density = densities.empty() ? std::nullopt : format::parseReal(densities.front().text());
    material.setMaterialDensity(density ? *density : 1.0);
    for (const auto& element : node.selectNodes("elements")) {
      const auto elementName = xmlinput::required(element, "element");
      // A mass fraction that does not parse as a number is stored as 0.0 rather than rejected.
      const auto fraction = format::parseReal(xmlinput::required(element, "massfrac"));
      material.AddElement(elementName);
      material.SetFraction(elementName, fraction ? *fraction : 0.0);
    }
    Materials.push_back(material);
  }
  const auto layers = XMLdoc.selectNodes("moduledata/soillayers/layer");
  // The layer count is checked against the form's box limit of 5.
  if (layers.size() > MAX_TERRAD_BOXES)
    throw std::runtime_error("The input file names more than 5 soil layers.");
  // The list only grows. Slot 0 keeps the "Air" set by the constructor, and entries beyond the
  // file's layers are kept.
  if (SoilBoxMaterials.size() < layers.size() + 1) SoilBoxMaterials.resize(layers.size() + 1);
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const auto name = xmlinput::trimmed(layers[i].text());
    // Layer i sets box i + 1 only when a held material has that trimmed name. Default names are
    // held from the constructor, so "Generic dry soil" is accepted. An unknown name leaves the box
    // as it was.
    if (held(Materials, name)) SoilBoxMaterials[i + 1] = name;
  }
}

// ---- Soil-concentration file ---------------------------------------------------------------------------

TReqTerradConcFile::TReqTerradConcFile(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmTerradConcFile(this));
  TypeName = QStringLiteral("Concentrations file");
}

void TReqTerradConcFile::Activate() {
  // The field shows the file name stored by the last successful Process.
  form()->txtURL->setText(QString::fromStdString(FileName));
  TRequester::Activate();
}

bool TReqTerradConcFile::Process() {
  // The trimmed path is both tested and stored, so surrounding blanks never reach FileName.
  const auto path = form()->txtURL->text().trimmed();
  if (path.isEmpty()) {
    ui::userMessages().showMessage(QStringLiteral("A file containing soil concentrations must be selected."));
    return false;
  }
  SoilConcentrationFile contents;
  // The file is read into a local first. A failed read keeps the previous contents, file name and
  // ValidFileSelected.
  if (!form()->ReadSelectedFile(contents)) return false;
  Contents = std::move(contents);
  ValidFileSelected = true;
  FileName = path.toStdString();
  return true;
}

// ---- Calculators -------------------------------------------------------------------------------------

void TCalcTerradCompsim::Activate() {
  // Each nuclide has up to three entries, and each entry gets its own decay chain, COMPSIM call
  // and output read. Any failure returns before Done is set, so the run cannot be saved.
  UpdateStatus(QStringLiteral("Preparing COMPSIM calls."));
  ui::HourglassCursor cursor;
  auto& run = *static_cast<TTerradRun*>(Recipe());
  const auto& nuclides = run.nuclidesRequester()->NucData;
  const bool individual = run.nuclidesRequester()->IsIndividual;
  // Runs that are not variable pass a single year of discharge.
  const int years = run.variable() ? run.yearsRequester()->YearsDisch : 1;
  auto outTimes = TDefaultOrderedList::GetValuesInArray(run.outputTimesRequester()->Times);
  // Every output time is multiplied by 365 before the call; for example 2 becomes 730.
  for (double& t : outTimes) t *= 365.0;
  TerradSoilModel model;
  if (!db::ReadTerradSoilModel(run.materialsRequester()->SoilModel, model.NumComp, model.CompFrom,
                               model.CompTo, model.Rates, model.SrRates)) {
    message("The soil model " + run.materialsRequester()->SoilModel + " cannot be read.");
    return;
  }
  TfrmCompsimRunning progress;
  progress.show();
  // Entry 0 is the discharged nuclide itself.
  for (int n = 0; n < nuclides.Count(); ++n)
    for (int j = 0; j < 3; ++j) {
      const auto head = nuclides.GetNuclideInfo(n, j);
      // The first empty entry ends this nuclide's list.
      if (head.empty()) break;
      const auto discharged = nuclides.GetNuclideInfo(n, 0);
      UpdateStatus(QString::fromStdString("Calling COMPSIM for " + head +
                                          (head == discharged ? std::string() : " (" + discharged + ")")));
      const auto chain = db::GetDaughterChain(db::GetNuclideID(head));
      TDoubleArray decay;
      auto problems = ChainDecayRates(chain, decay);
      if (!problems.empty()) {
        showProblems(problems);
        return;  // nothing is saved
      }
      // These two lists gain one entry per call, so their entries line up call by call. They are
      // pushed before the solver runs and stay even when a later step fails.
      ParentNuclides.push_back(discharged);
      DecayChain.push_back(chain);
      const auto call = TerradCompsimCall(model, chain, decay, db::HasDepositionVelocity(head), individual,
                                          years, outTimes);
      try {
        WriteCompsimCall(call);
      } catch (const std::exception& e) {
        message(e.what());
        return;
      }
      // Pending events are handled so the progress window and status repaint before the solver run
      // and after it.
      QCoreApplication::processEvents();
      const auto solver = RunSolverProgram("terrad", "COMPSIMGX", "compsim_output.txt", progress.AMemo);
      // A solver that never started or was stopped is reported apart from one that ran and
      // returned a failing status.
      if (solver.status == BRIDGE_PROGRAM_NOT_STARTED || solver.status == BRIDGE_PROGRAM_STOPPED) {
        message("COMPSIM did not start.");
        return;
      }
      if (!progress.AMemo.output.isEmpty()) {
        // A warning of the solver is shown once; it is never a stop request for the next run.
        ui::userMessages().showMessage(progress.AMemo.output);
        progress.AMemo.output.clear();
      }
      if (solver.status != 0) {
        // The status text is appended only when the bridge table has a row for this status.
        const auto* row = bridgeStatusRow(solver.status);
        message("COMPSIM failed with status " + std::to_string(solver.status) +
                (row ? std::string(": ") + row->text : std::string()) + ".");
        return;
      }
      std::int16_t noOutVal = 0;
      int noChain = 0, noOut = 0, noYears = 0, noOutTime = 0, newntime = 0, status = 0;
      TDoubleArray newTimes, toTime, flat;
      std::string problem;
      // The output is read from the same debug folder and file name the solver was given.
      ReadCompsimOutput((debugFolder("terrad") / "compsim_output.txt").string(), noOutVal, noChain, noOut,
                        noYears, noOutTime, newntime, newTimes, toTime, flat, status, &problem);
      QCoreApplication::processEvents();
      // The counts are compared with the call only when the read itself succeeded. The reader's
      // own problem text is preferred over the generic message.
      if (status == 0) status = CheckCompsimOutputCounts(call, noChain, noOut, noYears, noOutTime);
      if (status != 0) {
        message(problem.empty() ? "Error: the Compsim output does not match its call." : problem);
        return;
      }
      AppendChainResults(flat, noChain, noOut, newntime, Concentrations);
      // These two values are overwritten on each call, so the last call's values stand.
      NumTimes = newntime;
      DischargeTimes = newTimes;
    }
  // Done is set only after every entry of every nuclide has completed.
  Done = true;
  TCalculator::Activate();
}

void TCalcTerradDLL::Activate() {
  ui::HourglassCursor cursor;
  auto* recipe = Recipe();
  TDoubleArray depths;
  const TReqTerradMaterials* materials = nullptr;
  const TTwoDimStringArray* chains = nullptr;
  const TFiveDimDynArray* concentrations = nullptr;
  int ntim = 0;
  // A file run takes depths, chains, values and time count from the concentration file. Other runs
  // read the model's layer depths and take the COMPSIM calculator's results.
  if (recipe->AmtTypeID == TERRAD_FROM_FILE_RUN_TYPE) {
    auto& run = *static_cast<TTerradRunFromFile*>(recipe);
    const auto& file = run.fileRequester()->Contents;
    depths = file.SoilLayers;
    materials = run.materialsRequester();
    chains = &file.DecayChain;
    concentrations = &file.Values;
    ntim = static_cast<int>(file.OutputTimes.size());
  } else {
    auto& run = *static_cast<TTerradRun*>(recipe);
    materials = run.materialsRequester();
    db::ReadTerradLayerDepths(materials->SoilModel, depths);
    const auto* solver = run.compsimCalculator();
    chains = &solver->DecayChain;
    concentrations = &solver->Concentrations;
    // Variable runs use the time count from COMPSIM's output. Other runs use the number of
    // requested output times.
    ntim = run.variable() ? solver->NumTimes : run.outputTimesRequester()->Times.Count();
  }
  auto problems = BuildTerradLibraryCall(depths, materials->SoilBoxMaterials, materials->Materials, *chains,
                                         *concentrations, ntim, Call);
  // The library is called only when building its call found no problem.
  if (problems.empty()) problems = CallTerrad(Call);
  if (!problems.empty()) {
    showProblems(problems);
    return;
  }
  // The parameter listing is written only after a successful call.
  if (DebugModelFiles) {
    const auto folder = debugFolder("terrad");
    std::filesystem::create_directories(folder);
    WriteTerradListing(folder / "terrad_dll_params.txt", Call);
  }
  Done = true;
  TCalculator::Activate();
}

// ---- Recipes -----------------------------------------------------------------------------------------

TTerradRun::TTerradRun(RecipeHost* AOwner, int TypeID) : TRecipe(AOwner, TypeID) {
  // The variable form is told by its type name, which its requesters see from their creation on.
  if (TypeID == VAR_TERRAD_RUN_TYPE) AmtTypeName = QString::fromUtf8(VAR_TERRAD_TYPE_NAME);
  // The order of the requesters is fixed and read back by index: yearsRequester expects slot 3,
  // which exists only for the variable form.
  NumRequestors = variable() ? 4 : 3;
  RecipeComps.resize(NumRequestors);
  RecipeComps[0] = new TReqTerradNuclides(this);
  RecipeComps[1] = new TReqTerradMaterials(this);
  RecipeComps[2] = new TReqOutputTimes(this);
  if (variable()) RecipeComps[3] = new TReqYearsOfDischarge(this);
  RecipeImage = QString::fromStdString((imagesFolder() / "terrad.bmp").string());
}

TReqYearsOfDischarge* TTerradRun::yearsRequester() const {
  // Non-variable runs have no slot 3 and get null. Save and the loaders call this only when the
  // run is variable.
  return variable() ? static_cast<TReqYearsOfDischarge*>(RecipeComps[3]) : nullptr;
}

void TTerradRun::BlankCalculators() {
  // The calculators follow the requesters, COMPSIM first, because the library calculator reads its
  // chains and concentrations.
  RecipeCompCount = NumRequestors + 2;
  TRecipe::BlankCalculators();
  RecipeComps[NumRequestors] = new TCalcTerradCompsim(this);
  RecipeComps[NumRequestors + 1] = new TCalcTerradDLL(this);
}

namespace {

// The record every form of the run stores: the materials and doses of the library call.
db::TerradRunRecord libraryRecord(const TerradLibraryCall& call, const TReqTerradMaterials& materials) {
  db::TerradRunRecord record;
  record.Doses = call.dosesum_set;
  record.DoseRates = call.doseratesum_set;
  // The air slot is not a layer, so 6 entries give 5 layers.
  record.NumLayers = static_cast<int>(materials.SoilBoxMaterials.size()) - 1;
  record.Organs = call.ORGANS;
  record.LayerMaterials = call.Material;
  record.MaterialAtomicNumbers = call.Nz;
  record.MaterialFractions = call.Pc;
  record.MaterialDensities = call.Densty;
  record.MaterialElementCounts = call.Nel;
  record.MaterialNames = call.MaterialName;
  record.SoilModel = materials.SoilModel;
  return record;
}

}  // namespace

void TTerradRun::Save() {
  // Only the non-variable form posts a status before saving.
  if (!variable()) UpdateStatus(QStringLiteral("Saving Assessment."));
  const auto* solver = compsimCalculator();
  auto record = libraryRecord(libraryCalculator()->Call, *materialsRequester());
  record.Concentrations = solver->Concentrations;
  record.DecayChains = solver->DecayChain;
  record.DepositedNuclides = solver->ParentNuclides;
  record.OutputTimes = TDefaultOrderedList::GetValuesInArray(outputTimesRequester()->Times);
  record.DepositionRate = nuclidesRequester()->NucData.DepositionRate();
  // The years of discharge, COMPSIM's result times and the individual flag are stored only for the
  // variable form.
  if (variable()) {
    record.YearsDischarge = yearsRequester()->YearsDisch;
    record.ResultTimes = solver->DischargeTimes;
    record.IsIndividual = nuclidesRequester()->IsIndividual;
  }
  const bool isVariable = variable();
  // The lambda chooses the store function for the variable or the fixed form of the record.
  Done = SaveModelRun(*this, AmtTypeID, [&](db::VeltaQuery& query, int id) {
    return isVariable ? db::StoreVarTerradRunInternal(query, id, record)
                      : db::StoreTerradRunInternal(query, id, record);
  });
}

void TTerradRun::LoadAssessment(int ID) {
  ui::HourglassCursor cursor;
  // The requesters are loaded first, and then the calculators are blanked so no results of an
  // earlier run remain.
  nuclidesRequester()->LoadFromDB(ID);
  materialsRequester()->LoadFromDB(ID);
  outputTimesRequester()->LoadFromDB(ID);
  if (variable()) yearsRequester()->LoadFromDB(ID);
  BlankCalculators();
  RecipeImage = QString::fromStdString((imagesFolder() / "terrad.bmp").string());
}

// Unlike LoadAssessment, this leaves the calculators as they are.
void TTerradRun::LoadFromXMLFile(const xml::XmlDocument& XMLdoc) {
  ui::HourglassCursor cursor;
  nuclidesRequester()->LoadFromXML(XMLdoc);
  materialsRequester()->LoadFromXML(XMLdoc);
  outputTimesRequester()->LoadFromXML(XMLdoc);
  if (variable()) yearsRequester()->LoadFromXML(XMLdoc);
}

TTerradRunFromFile::TTerradRunFromFile(RecipeHost* AOwner, int TypeID) : TRecipe(AOwner, TypeID) {
  // The file requester sits in slot 0, where TReqTerradMaterials::Activate looks for the soil
  // layers.
  NumRequestors = 2;
  RecipeComps.resize(2);
  RecipeComps[0] = new TReqTerradConcFile(this);
  RecipeComps[1] = new TReqTerradMaterials(this);
  RecipeImage = QString::fromStdString((imagesFolder() / "terrad.bmp").string());
}

void TTerradRunFromFile::BlankCalculators() {
  // File runs have no COMPSIM step, so the library calculator follows the requesters directly.
  RecipeCompCount = NumRequestors + 1;
  TRecipe::BlankCalculators();
  RecipeComps[NumRequestors] = new TCalcTerradDLL(this);
}

void TTerradRunFromFile::Save() {
  UpdateStatus(QStringLiteral("Saving Assessment."));
  const auto& file = fileRequester()->Contents;
  auto record = libraryRecord(libraryCalculator()->Call, *materialsRequester());
  record.Concentrations = file.Values;
  record.DecayChains = file.DecayChain;
  // The deposited nuclides are the heads of the file's decay chains.
  for (const auto& chain : file.DecayChain) record.DepositedNuclides.push_back(chain.front());
  record.OutputTimes = file.OutputTimes;
  record.DepositionRate = file.DepositionRate;
  // The depths come from the file rather than from a named model, so they are stored with the
  // record.
  record.LayerDepthsGiven = true;
  record.LayerDepths = file.SoilLayers;
  Done = SaveModelRun(*this, TERRAD_FROM_FILE_RUN_TYPE, [&](db::VeltaQuery& query, int id) {
    return db::StoreTerradRunInternal(query, id, record);
  });
}

// The fixed and variable types share TTerradRun, which reads its form from the type id. The file
// type gets its own recipe.
void registerTerradRecipes(RecipeFactory& factory) {
  for (int type : {TERRAD_RUN_TYPE, VAR_TERRAD_RUN_TYPE})
    factory.registerRecipe(
        type, [](RecipeHost* owner, int typeId) -> TRecipe* { return new TTerradRun(owner, typeId); });
  factory.registerRecipe(TERRAD_FROM_FILE_RUN_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new TTerradRunFromFile(owner, typeId);
  });
}

}  // namespace velta::models
