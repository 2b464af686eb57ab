// The food-model, plant-parameter and animal-parameter forms of the food-chain run.
#include "agrimo_model_forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <set>

#include "enter_commits.h"
#include "leave_checks.h"
#include "shown_number.h"
#include "user_messages.h"

namespace velta::models {
namespace {

// Builds the label(s), edit and restore button of each row into a grid.
template <typename Record>
void buildRows(QWidget* parent, QGridLayout* grid, const std::vector<ParameterRow<Record>>& rows,
               ParameterControls& controls) {
  // Each row gets one grid row r. A row with several labels stacks them all in the same cell of
  // column 0, and the plant form later hides those not wanted on the current tab. Controls are
  // keyed by object name, so a name used twice keeps only the last widget.
  int r = 0;
  for (const auto& row : rows) {
    for (std::size_t l = 0; l < row.labels.size(); ++l) {
      auto* label = new QLabel(QString::fromUtf8(row.captions[l]), parent);
      label->setObjectName(QString::fromUtf8(row.labels[l]));
      grid->addWidget(label, r, 0);
      controls.labels[row.labels[l]] = label;
    }
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(row.edit));
    grid->addWidget(edit, r, 1);
    controls.edits[row.edit] = edit;
    // A row without a restore name gets no button, so controls.restores may lack that row's name.
    if (row.restore != nullptr) {
      auto* button = new QToolButton(parent);
      button->setObjectName(QString::fromUtf8(row.restore));
      button->setText(QStringLiteral("R"));
      button->setToolTip(QStringLiteral("Restore Default"));
      grid->addWidget(button, r, 2);
      controls.restores[row.restore] = button;
    }
    ++r;
  }
}

// An edit left is committed, each time it is left; Enter moves the focus to the form's next edit (and so
// leaves the edit) and a restore button puts back its row's default, on either form.
template <class Form>
void connectRows(Form& form) {
  for (auto& [name, edit] : form.controls.edits) {
    // The key is copied into each lambda so that it does not depend on the loop's binding. When
    // NextEdit names an edit absent from the map, Enter leaves the focus where it is.
    const std::string n = name;
    ui::checkAreaLeave(*edit, [&form, n] { form.EditExit(n); });
    RunOnEnter(*edit, AfterEnter::KeyUsed, [&form, n] {
      if (auto next = form.controls.edits.find(form.NextEdit(n)); next != form.controls.edits.end())
        next->second->setFocus();
    });
  }
  for (auto& [name, button] : form.controls.restores) {
    const std::string n = name;
    QObject::connect(button, &QToolButton::clicked, &form, [&form, n] { form.RestoreClick(n); });
  }
}

// Linear search by edit name; returns null when no row owns the edit.
template <typename Record>
const ParameterRow<Record>* rowOfEdit(const std::vector<ParameterRow<Record>>& rows,
                                      const std::string& edit) {
  for (const auto& row : rows)
    if (edit == row.edit) return &row;
  return nullptr;
}

// Rows without a restore name never match, so their buttons cannot be found here.
template <typename Record>
const ParameterRow<Record>* rowOfRestore(const std::vector<ParameterRow<Record>>& rows,
                                         const std::string& button) {
  for (const auto& row : rows)
    if (row.restore != nullptr && button == row.restore) return &row;
  return nullptr;
}

// The returned function keeps the pattern pointer, not a copy of its text, so the pattern must
// outlive it.
ShownText pictureOf(const char* pattern) {
  return [pattern](double value) { return PictureText(value, pattern).toStdString(); };
}

// Exit of an edit: the typed value committed into the record, a range warning shown, the edit rewritten
// in the row's format for leaving. An edit still showing the record's value (in either format) leaves
// the value as it is, so that a value shown rounded is never stored rounded.
template <typename Record>
void commitEdit(const std::vector<ParameterRow<Record>>& rows, ParameterControls& controls,
                const std::string& edit, Record* record) {
  const auto* row = rowOfEdit(rows, edit);
  // A null record (no model shown yet) commits nothing and leaves the edit as typed.
  if (row == nullptr || record == nullptr) return;
  auto* control = controls.edits.at(edit);
  // Either format counts. An edit still showing the stored value, even rounded, is therefore not
  // parsed back into the record.
  const bool untouched =
      KeptNumber(*control, pictureOf(row->shown)) || KeptNumber(*control, pictureOf(row->left));
  if (!untouched) {
    std::optional<QString> warning;
    CommitParameter(*row, control->text(), *record, warning);
    if (warning) ui::userMessages().showWarning(*warning);
  }
  // The edit is rewritten from the record in the leaving format, so a refused entry is replaced by
  // the stored value. Clearing the modified flag keeps commitChanged from committing the same edit
  // again.
  ShowKeptNumber(*control, record->*row->field, pictureOf(row->left));
  control->setModified(false);
}

template <typename Record>
void showRecord(const std::vector<ParameterRow<Record>>& rows, ParameterControls& controls,
                const Record& record) {
  // Uses the shown format; .at throws when a row's edit was never built.
  for (const auto& row : rows)
    ShowKeptNumber(*controls.edits.at(row.edit), record.*row.field, pictureOf(row.shown));
}

// Commits the edits the user changed and has not left yet (OK pressed while typing, another tab chosen),
// as leaving them does.
template <typename Form>
void commitChanged(Form& form) {
  for (auto& [name, edit] : form.controls.edits) {
    const std::string& n = name;
    // Only edits changed since their last commit or show reach EditExit, and commitEdit clears
    // their flag.
    if (edit->isModified()) ui::answerLeave([&form, &n] { form.EditExit(n); });
  }
}

// A restore button puts back the default of its row in the model of the current tab. The button takes no
// focus, so a value typed into another row may still be in its edit: it is committed (or refused) first,
// before every edit shows the model again; what was typed into the restored row gives way to the default.
template <typename Form, typename Record>
bool restoreDefault(Form& form, const std::vector<ParameterRow<Record>>& rows, const std::string& button,
                    int model, std::vector<Record>& models, const std::vector<Record>& defaults) {
  const auto* row = rowOfRestore(rows, button);
  if (row == nullptr || model < 0 || model >= static_cast<int>(defaults.size())) return false;
  // Clearing the restored row's flag first keeps commitChanged from storing what was typed there;
  // the default then overwrites only that one field. Returns false for an unknown button or a
  // model outside the defaults, and the caller then redraws nothing.
  form.controls.edits.at(row->edit)->setModified(false);
  commitChanged(form);
  models[static_cast<std::size_t>(model)].*row->field = defaults[static_cast<std::size_t>(model)].*row->field;
  return true;
}

// Tabs named after the used models, in model order; gives the model index of each tab.
template <typename Models>
TIntArray rebuildTabs(QTabBar* tabs, const Models& models) {
  TIntArray indexes;
  // Signals are blocked so that removing and adding tabs does not run the tab-change handler. That
  // handler would otherwise commit edits and show models while the tabs are half rebuilt. Example:
  // IsUsed {true, false, true} gives two tabs and indexes {0, 2}.
  const QSignalBlocker blocker(tabs);
  while (tabs->count() > 0) tabs->removeTab(0);
  for (std::size_t i = 0; i < models.size(); ++i) {
    if (!models[i].IsUsed) continue;
    tabs->addTab(QString::fromStdString(models[i].Name));
    indexes.push_back(static_cast<int>(i));
  }
  return indexes;
}

}  // namespace

// ---- Models ------------------------------------------------------------------------------------------

TfrmAgrimoModels::TfrmAgrimoModels(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Models"));
  auto* group = new QGroupBox(QStringLiteral(" Models "), clientArea());
  auto* grid = new QGridLayout(group);
  auto box = [&](const char* caption, const char* foods, int row) {
    auto* check = new QCheckBox(QString::fromUtf8(caption), group);
    // Every model starts checked, and only the two animal rows get a label listing their foods.
    check->setChecked(true);
    grid->addWidget(check, row, 0);
    if (foods != nullptr) grid->addWidget(new QLabel(QString::fromUtf8(foods), group), row, 1);
    return check;
  };
  chkCOW = box("Cows on pasture", "[Cow meat, Cow milk, Cow liver]", 0);
  chkSHP = box("Sheep on pasture", "[Sheep meat, Sheep liver]", 1);
  chkFRT = box("Fruit", nullptr, 2);
  chkGRN = box("Grain", nullptr, 3);
  chkGVG = box("Green vegetables", nullptr, 4);
  chkRVG = box("Root vegetables", nullptr, 5);
  (new QVBoxLayout(clientArea()))->addWidget(group);
}

namespace {
QCheckBox* modelBox(const TfrmAgrimoModels& form, int index) {
  // The index order differs from the layout order: 0 cow, 1 sheep, 2 green vegetables, 3 root
  // vegetables, 4 fruit, 5 grain. An out-of-range index gives null, so GetByIndex returns false
  // and SetByIndex does nothing.
  QCheckBox* boxes[] = {form.chkCOW, form.chkSHP, form.chkGVG, form.chkRVG, form.chkFRT, form.chkGRN};
  return index >= 0 && index < 6 ? boxes[index] : nullptr;
}
}  // namespace

bool TfrmAgrimoModels::GetByIndex(int Index) const {
  const auto* box = modelBox(*this, Index);
  return box != nullptr && box->isChecked();
}

void TfrmAgrimoModels::SetByIndex(int Index, bool Value) {
  if (auto* box = modelBox(*this, Index)) box->setChecked(Value);
}

// ---- Plant-dependent parameters ----------------------------------------------------------------------

TfrmAgrimoPlantDep::TfrmAgrimoPlantDep(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Plant dependent model parameters"));
  auto* layout = new QVBoxLayout(clientArea());
  // Label1 and Label2 take the place of the tabs and the page when no plant model is used.
  Label1 = new QLabel(QStringLiteral("No models have been selected."), clientArea());
  Label2 = new QLabel(QStringLiteral("To run Agrimo at least 1 model must be selected from the list."),
                      clientArea());
  tabModels = new QTabBar(clientArea());
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addWidget(tabModels);
  page = new QWidget(clientArea());
  layout->addWidget(page);
  auto* grid = new QGridLayout(page);
  buildRows(page, grid, PlantParameterRows(), controls);
  lblContCropNum = new QLabel(page);
  lblContCropNum->setObjectName(QStringLiteral("lblContCropNum"));
  // This label mirrors the text of txtContCropping in the restore-button column and is never
  // enabled.
  grid->addWidget(lblContCropNum, 11, 2);
  // Pending edits are committed before the new tab is drawn. By then currentIndex already names
  // the new tab, so EditExit commits into shownModel_ instead.
  connect(tabModels, &QTabBar::currentChanged, this, [this](int) {
    tabModelsChanging();
    tabModelsChange();
  });
  connectRows(*this);
}

void TfrmAgrimoPlantDep::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  FormShow();
}

// Only the fields named by the parameter rows are copied from each default, and restoreDefault
// reads no others.
void TfrmAgrimoPlantDep::SetDefaults(const TAgrimoPlantModels& Defaults) {
  DefaultPlantModels.clear();
  for (const auto& d : Defaults) {
    TAgrimoPlantModel m;
    for (const auto& row : PlantParameterRows()) m.*row.field = d.*row.field;
    DefaultPlantModels.push_back(m);
  }
}

void TfrmAgrimoPlantDep::FormShow() {
  // With no plant models, the form keeps whatever tabs it showed before.
  if (PlantModels.empty()) return;
  // No model counts as shown until tabModelsChange shows one, so an edit left during the rebuild
  // commits nowhere.
  shownModel_ = -1;
  TabIndexes = rebuildTabs(tabModels, PlantModels);
  const bool any = !TabIndexes.empty();
  if (any) tabModelsChange();
  tabModels->setVisible(any);
  page->setVisible(any);
  Label1->setVisible(!any);
  Label2->setVisible(!any);
}

void TfrmAgrimoPlantDep::btnOKClick() {
  // Typed values not yet left are committed before the base handler runs.
  commitChanged(*this);
  TfrmReqTemplate::btnOKClick();
}

int TfrmAgrimoPlantDep::currentModel() const {
  // Maps the tab position through TabIndexes; gives -1 when no tab is current.
  const int tab = tabModels->currentIndex();
  return tab >= 0 && tab < static_cast<int>(TabIndexes.size()) ? TabIndexes[static_cast<std::size_t>(tab)]
                                                               : -1;
}

void TfrmAgrimoPlantDep::tabModelsChange() {
  // Every control is first made visible and enabled, so nothing the previous tab hid lingers. The
  // tab caption, which is the model's name, then decides what to hide, and a caption matching none
  // of the names below shows every row.
  for (auto& [n, w] : controls.labels) w->setVisible(true), w->setEnabled(true);
  for (auto& [n, w] : controls.edits) w->setVisible(true), w->setEnabled(true);
  for (auto& [n, w] : controls.restores) w->setVisible(true), w->setEnabled(true);
  lblContCropNum->setVisible(true);
  lblContCropNum->setEnabled(false);
  const QString caption = tabModels->tabText(tabModels->currentIndex());
  auto hide = [&](std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (auto l = controls.labels.find(name); l != controls.labels.end()) l->second->setVisible(false);
      if (auto e = controls.edits.find(name); e != controls.edits.end()) e->second->setVisible(false);
      if (auto b = controls.restores.find(name); b != controls.restores.end()) b->second->setVisible(false);
      // lblContCropNum is in none of the control maps, so it is matched by name here.
      if (std::string(name) == "lblContCropNum") lblContCropNum->setVisible(false);
    }
  };
  auto disable = [&](std::initializer_list<const char*> names) {
    for (const char* name : names) {
      if (auto l = controls.labels.find(name); l != controls.labels.end()) l->second->setEnabled(false);
      if (auto e = controls.edits.find(name); e != controls.edits.end()) e->second->setEnabled(false);
    }
  };
  if (caption == QStringLiteral("Pasture")) {
    hide({"lblInterceptionSeed", "lblInterceptionFruit", "txtInterception2", "bbtnInterception2",
          "lblWeatheringHLSeeds", "lblWeatheringHLFruit", "lblSoilContamination", "txtSoilContamination",
          "bbtnSoilContamination", "lblPrepLoss", "txtPrepLoss", "bbtnPrepLoss", "lblContCropping",
          "txtContCropping", "lblContCropNum", "lblHLSoil"});
  } else if (caption == QStringLiteral("Fruit")) {
    hide({"lblInterceptionSeed", "lblWeatheringHLSeeds", "lblWeatheringHLWinter", "txtContCropping",
          "lblHLCs"});
    disable({"lblContCropping"});
  } else if (caption == QStringLiteral("Grain")) {
    hide({"lblInterceptionFruit", "lblWeatheringHLFruit", "lblWeatheringHLWinter", "txtContCropping",
          "lblHLCs"});
    disable({"lblContCropping"});
  } else if (caption == QStringLiteral("Green vegetables") || caption == QStringLiteral("Root vegetables")) {
    hide({"lblInterceptionSeed", "lblInterceptionFruit", "txtInterception2", "bbtnInterception2",
          "lblWeatheringHLSeeds", "lblWeatheringHLFruit", "lblWeatheringHLWinter", "txtWeatheringHL2",
          "bbtnWeatheringHL2", "txtContCropping", "lblHLCs"});
    disable({"lblContCropping", "txtContCropping"});
  }
  // Showing the model also sets shownModel_ to it.
  if (currentModel() >= 0) ShowPlantModel(currentModel());
}

void TfrmAgrimoPlantDep::tabModelsChanging() {
  commitChanged(*this);
}

void TfrmAgrimoPlantDep::ShowPlantModel(int Model) {
  showRecord(PlantParameterRows(), controls, PlantModels.at(static_cast<std::size_t>(Model)));
  shownModel_ = Model;
  // The mirror label takes the continuous-cropping text just shown.
  lblContCropNum->setText(controls.edits.at("txtContCropping")->text());
}

void TfrmAgrimoPlantDep::EditExit(const std::string& edit) {
  // Commits into the model last shown rather than the current tab, so a value typed before a tab
  // change lands in the model it was typed for. When no model is shown, commitEdit does nothing.
  const int model = shownModel_;
  commitEdit(PlantParameterRows(), controls, edit,
             model >= 0 ? &PlantModels[static_cast<std::size_t>(model)] : nullptr);
  // Keeps the mirror label in step with the rewritten edit.
  if (edit == "txtContCropping") lblContCropNum->setText(controls.edits.at(edit)->text());
}

void TfrmAgrimoPlantDep::RestoreClick(const std::string& button) {
  // Restoring needs a current tab; the pending commits inside restoreDefault still go to
  // shownModel_.
  const int model = currentModel();
  if (restoreDefault(*this, PlantParameterRows(), button, model, PlantModels, DefaultPlantModels))
    ShowPlantModel(model);
}

bool TfrmAgrimoPlantDep::shown(const std::string& name) const {
  const auto it = controls.edits.find(name);
  // Visibility is tested relative to page, so the result follows what tabModelsChange hid even
  // while the window itself is not on screen.
  return it != controls.edits.end() && it->second->isVisibleTo(page);
}

std::string TfrmAgrimoPlantDep::NextEdit(const std::string& e) const {
  const auto enabled = [&](const std::string& name) {
    return shown(name) && controls.edits.at(name)->isEnabled();
  };
  // Fixed cycle through the plant edits that skips rows the tab hides. Example on a Green
  // vegetables tab: txtInterception1 goes to txtWeatheringHL1, which goes to txtSoilContamination
  // because txtWeatheringHL2 is hidden.
  if (e == "txtYeildWeight") return "txtInterception1";
  if (e == "txtInterception1") return shown("txtInterception2") ? "txtInterception2" : "txtWeatheringHL1";
  if (e == "txtInterception2") return "txtWeatheringHL1";
  if (e == "txtWeatheringHL1")
    return shown("txtWeatheringHL2")       ? "txtWeatheringHL2"
           : shown("txtSoilContamination") ? "txtSoilContamination"
                                           : "txtPrepLoss";
  if (e == "txtWeatheringHL2") return shown("txtSoilContamination") ? "txtSoilContamination" : "txtDryWeight";
  if (e == "txtSoilContamination") return "txtPrepLoss";
  if (e == "txtPrepLoss") return "txtDryWeight";
  if (e == "txtDryWeight") return "txtSoilDensity";
  if (e == "txtSoilDensity") return shown("txtAerolCoef") ? "txtAerolCoef" : "txtContCropping";
  if (e == "txtAerolCoef") return "txtDepVel";
  // Continuous cropping is reached only when it is shown and enabled; otherwise Enter goes on to
  // txtHLSoil.
  if (e == "txtDepVel") return enabled("txtContCropping") ? "txtContCropping" : "txtHLSoil";
  if (e == "txtContCropping") return shown("txtHLSoil") ? "txtHLSoil" : "txtYeildWeight";
  if (e == "txtHLSoil") return "txtYeildWeight";
  // A name outside the cycle is returned unchanged, so Enter keeps the focus there.
  return e;
}

// ---- Animal-dependent parameters ---------------------------------------------------------------------

TfrmAgrimoAnimalDep::TfrmAgrimoAnimalDep(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Animal dependent model parameters"));
  auto* layout = new QVBoxLayout(clientArea());
  Label1 = new QLabel(QStringLiteral("No animal data is required."), clientArea());
  Label2 = new QLabel(
      QStringLiteral("If you need to use animal models please check the relevant boxes on the models form."),
      clientArea());
  tabAnimals = new QTabBar(clientArea());
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addWidget(tabAnimals);
  page = new QWidget(clientArea());
  layout->addWidget(page);
  auto* grid = new QGridLayout(page);
  buildRows(page, grid, AnimalParameterRows(), controls);
  connect(tabAnimals, &QTabBar::currentChanged, this, [this](int) {
    tabAnimalsChanging();
    tabAnimalsChange();
  });
  connectRows(*this);
}

void TfrmAgrimoAnimalDep::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  FormShow();
}

void TfrmAgrimoAnimalDep::SetDefaults(const TAgrimoAnimalModels& Defaults) {
  DefaultAnimalModels.clear();
  for (const auto& d : Defaults) {
    TAgrimoAnimalModel m;
    m.Name = d.Name;
    // Unlike the plant defaults, Name and IsUsed are copied too.
    m.IsUsed = d.IsUsed;
    for (const auto& row : AnimalParameterRows()) m.*row.field = d.*row.field;
    DefaultAnimalModels.push_back(m);
  }
}

void TfrmAgrimoAnimalDep::FormShow() {
  if (AnimalModels.empty()) return;
  shownModel_ = -1;
  TabIndexes = rebuildTabs(tabAnimals, AnimalModels);
  const bool any = !TabIndexes.empty();
  if (any) tabAnimalsChange();
  tabAnimals->setVisible(any);
  page->setVisible(any);
  Label1->setVisible(!any);
  Label2->setVisible(!any);
}

int TfrmAgrimoAnimalDep::currentModel() const {
  const int tab = tabAnimals->currentIndex();
  return tab >= 0 && tab < static_cast<int>(TabIndexes.size()) ? TabIndexes[static_cast<std::size_t>(tab)]
                                                               : -1;
}

void TfrmAgrimoAnimalDep::tabAnimalsChange() {
  const QString caption = tabAnimals->tabText(tabAnimals->currentIndex());
  // The milk row is shown only on the Cow tab and hidden on Sheep; any other caption leaves it as
  // it was.
  if (caption == QStringLiteral("Cow") || caption == QStringLiteral("Sheep")) {
    const bool milk = caption == QStringLiteral("Cow");
    controls.labels.at("lblMilkRate")->setVisible(milk);
    controls.edits.at("txtMilkRate")->setVisible(milk);
    controls.restores.at("bbtnMilkRate")->setVisible(milk);
  }
  if (currentModel() >= 0) ShowAnimalModel(currentModel());
}

void TfrmAgrimoAnimalDep::tabAnimalsChanging() {
  commitChanged(*this);
}

void TfrmAgrimoAnimalDep::ShowAnimalModel(int Model) {
  showRecord(AnimalParameterRows(), controls, AnimalModels.at(static_cast<std::size_t>(Model)));
  shownModel_ = Model;
}

void TfrmAgrimoAnimalDep::EditExit(const std::string& edit) {
  const int model = shownModel_;
  commitEdit(AnimalParameterRows(), controls, edit,
             model >= 0 ? &AnimalModels[static_cast<std::size_t>(model)] : nullptr);
}

void TfrmAgrimoAnimalDep::RestoreClick(const std::string& button) {
  const int model = currentModel();
  if (restoreDefault(*this, AnimalParameterRows(), button, model, AnimalModels, DefaultAnimalModels))
    ShowAnimalModel(model);
}

std::string TfrmAgrimoAnimalDep::NextEdit(const std::string& e) const {
  // The animal edits in Enter order, with txtMilkRate last.
  static const char* order[] = {"txtDryWeight",      "txtIntakeSoil",  "txtInhRate",   "txtLifeSpan",
                                "txtGrazingDensity", "txtMassCarcass", "txtMassLiver", "txtMilkRate"};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    if (e != order[i]) continue;
    // After txtMassLiver, the milk edit comes next only when it is visible (Cow); otherwise the
    // cycle wraps to txtDryWeight.
    if (i == 6) {
      auto* milk = controls.edits.at("txtMilkRate");
      return milk->isVisibleTo(page) ? "txtMilkRate" : "txtDryWeight";
    }
    // The last entry wraps to the first, and a name not in the list is returned unchanged.
    return i + 1 < std::size(order) ? order[i + 1] : order[0];
  }
  return e;
}

void TfrmAgrimoAnimalDep::btnOKClick() {
  // Pending edits are committed only while a tab is current; otherwise the base handler runs
  // alone.
  if (currentModel() >= 0) commitChanged(*this);
  TfrmReqTemplate::btnOKClick();
}

}  // namespace velta::models
