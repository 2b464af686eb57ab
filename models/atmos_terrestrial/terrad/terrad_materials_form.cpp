// "Soil model and material composition".
#include "terrad_materials_form.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <cmath>

#include "enter_commits.h"
#include "installation_paths.h"
#include "installed_pictures.h"
#include "leave_checks.h"
#include "list_entry.h"
#include "number_format.h"
#include "program_state.h"
#include "shown_number.h"
#include "standard_icons.h"
#include "typed_number.h"
#include "user_messages.h"
#include "velta_db/terrad_interface.h"

namespace velta::models {
namespace {

// The density as it shows in its box; the exact value stays with the box until a density is typed.
std::string densityText(double density) {
  // Exponent form with four significant figures; CommitDensity relies on KeptNumber comparing the
  // box against this same text.
  return format::formatPattern(density, "0.000E+0");
}

// The soil-model picture: the air above the ground (40 high) over five bands of 50, one per box, each
// band's name at its left; a box's list lies over the right part of its band.
const QRect MODEL_PICTURE(8, 50, 240, 290);
// The icon is square; the validity label starts 4 pixels to its right.
constexpr int VALIDITY_ICON = 22;  // [pixel]

// Each list sits 14 pixels into its 50-high band below the 40-high air. For example, box 0 has its
// top at 50 + 40 + 14 = 104 and box 4 at 304; the left edge is at 68.
QRect boxListOverPicture(int box) {
  return QRect(MODEL_PICTURE.left() + 60, MODEL_PICTURE.top() + 40 + 50 * box + 14, 172, 22);
}

QTableWidgetItem* cell(const QString& text, bool editable = false) {
  auto* item = new QTableWidgetItem(text);
  // Cells are read-only unless asked otherwise; only the fraction column of an editable material
  // passes true.
  if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

QString BoxDepthText(double top, double bottom) {
  return QString::fromStdString(format::formatFixed(top, 2) + " - " + format::formatFixed(bottom, 2) + "m");
}

TfrmTerradMaterials::TfrmTerradMaterials(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setObjectName("frmTerradMaterials");
  setWindowTitle("Soil model and material composition");
  QWidget* area = clientArea();
  area->setMinimumSize(900, 420);
  rgpModel = new QButtonGroup(this);
  auto* modelLabel = new QLabel(" Select a soil model ", area);
  modelLabel->setGeometry(8, 4, 200, 18);
  rbUndisturbed = new QRadioButton(UNDISTURBED_MODEL, area);
  rbUndisturbed->setGeometry(8, 24, 120, 20);
  rbWellMixed = new QRadioButton(WELL_MIXED_MODEL, area);
  rbWellMixed->setGeometry(130, 24, 120, 20);
  rgpModel->addButton(rbUndisturbed, 0);
  rgpModel->addButton(rbWellMixed, 1);
  // setChecked emits no idClicked, so the picture and box lists are first laid out by showEvent
  // calling rgpModelClick.
  rbUndisturbed->setChecked(true);
  UndisturbedPic = QString::fromStdString((imagesFolder() / "undisturbed.bmp").string());
  WellMixedPic = QString::fromStdString((imagesFolder() / "wellmixed2.bmp").string());
  imgModel = new QLabel(area);
  imgModel->setGeometry(MODEL_PICTURE);
  for (int b = 0; b < MAX_TERRAD_BOXES; ++b) {
    lblBox[b] = new QLabel(QStringLiteral("Box %1:").arg(b + 1), area);
    lblBox[b]->setGeometry(8, 56 + 50 * b, 60, 18);
    lblBoxLayers[b] = new QLabel(area);
    lblBoxLayers[b]->setGeometry(70, 56 + 50 * b, 170, 18);
    lblBoxLayers[b]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbxCompartment[b] = new QComboBox(area);
    cbxCompartment[b]->setGeometry(8, 76 + 50 * b, 232, 22);
  }
  tabMaterials = new QTabBar(area);
  tabMaterials->setGeometry(260, 4, 630, 26);
  auto* nameLabel = new QLabel("Name:", area);
  nameLabel->setGeometry(260, 38, 50, 18);
  txtMaterialName = new QLineEdit(area);
  txtMaterialName->setGeometry(312, 36, 160, 22);
  auto* densityLabel = new QLabel("Density (g/cm3):", area);
  densityLabel->setGeometry(490, 38, 110, 18);
  txtMaterialDensity = new QLineEdit(area);
  txtMaterialDensity->setGeometry(600, 36, 90, 22);
  auto* availableLabel = new QLabel("Available elements:", area);
  availableLabel->setGeometry(260, 66, 150, 18);
  lstAvailable = new QListWidget(area);
  lstAvailable->setGeometry(260, 86, 150, 220);
  auto* selectedLabel = new QLabel("Selected elements:", area);
  selectedLabel->setGeometry(420, 66, 150, 18);
  sgdSelected = new QTableWidget(1, 4, area);
  CommitTypedValueOnEnter(*sgdSelected);
  sgdSelected->horizontalHeader()->hide();
  sgdSelected->verticalHeader()->hide();
  sgdSelected->setGeometry(420, 86, 330, 220);
  const int widths[] = {30, 150, 50, 80};
  for (int c = 0; c < 4; ++c) sgdSelected->setColumnWidth(c, widths[c]);
  // Mouse tracking makes the viewport send MouseMove without a pressed button; eventFilter turns
  // those events into the hand cursor over "Remove".
  sgdSelected->viewport()->setMouseTracking(true);
  sgdSelected->viewport()->installEventFilter(this);
  imgMaterialValidation = new QLabel(area);
  imgMaterialValidation->setGeometry(760, 84, VALIDITY_ICON, VALIDITY_ICON);
  lblMaterialValidation = new QLabel(area);
  lblMaterialValidation->setGeometry(760 + VALIDITY_ICON + 4, 86, 130 - VALIDITY_ICON - 4, 18);
  lblFraction = new QLabel(area);
  lblFraction->setGeometry(760, 108, 130, 18);
  cmdNew = new QPushButton("Add material", area);
  cmdNew->setGeometry(760, 140, 120, 24);
  cmdClear = new QPushButton("Delete material", area);
  cmdClear->setGeometry(760, 170, 120, 24);
  auto* loadLabel = new QLabel("Load material(s) from previous assessment:", area);
  loadLabel->setGeometry(260, 316, 300, 18);
  auto* amtLabel = new QLabel("Assessment name:", area);
  amtLabel->setGeometry(260, 340, 120, 18);
  cbxLoadAmt = new QComboBox(area);
  cbxLoadAmt->setGeometry(380, 338, 200, 22);
  auto* materialLabel = new QLabel("Material name:", area);
  materialLabel->setGeometry(260, 368, 120, 18);
  cbxLoadMaterial = new QComboBox(area);
  cbxLoadMaterial->setGeometry(380, 366, 200, 22);
  cmdLoadMaterial = new QPushButton("Load material", area);
  cmdLoadMaterial->setGeometry(590, 366, 100, 24);

  // Earlier runs whose materials can be loaded.
  TAssessmentTypeNames runs;
  // SavedTerradIDs runs parallel to the items of cbxLoadAmt, so an item's index is also its run's
  // index. When the runs cannot be read, the material loading stays disabled.
  if (db::ReadTerradRuns(CurrentProjectID, runs)) {
    for (const auto& run : runs) {
      SavedTerradIDs.push_back(run.ID);
      cbxLoadAmt->addItem(QString::fromStdString(run.Name));
    }
    // This is called directly because the currentIndexChanged connection is made only further
    // down, so adding the items fires nothing.
    cbxLoadAmtChange();
  } else {
    cbxLoadMaterial->setEnabled(false);
    cmdLoadMaterial->setEnabled(false);
  }

  connect(rgpModel, &QButtonGroup::idClicked, this, [this] { rgpModelClick(); });
  connect(tabMaterials, &QTabBar::currentChanged, this, [this](int index) {
    // RebuildTabs and ShowMaterial change the current tab themselves. The flag lets only a user's
    // change commit the material left and show the new one.
    if (filling_) return;
    tabMaterialsChanging();
    ShowMaterial(index);
  });
  ui::checkEveryLeave(*txtMaterialName, [this] { return CommitName(txtMaterialName->text()); });
  ui::checkEveryLeave(*txtMaterialDensity, [this] { return CommitDensity(txtMaterialDensity->text()); });
  connect(lstAvailable, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { AddAvailableElement(lstAvailable->row(item)); });
  connect(sgdSelected, &QTableWidget::cellChanged, this, [this](int row, int col) {
    // filling_ blocks the cellChanged that setItem raises while the grid is refilled. The row
    // passes as 1-based, as CommitFraction counts.
    if (!filling_ && col == 2) CommitFraction(row + 1, sgdSelected->item(row, col)->text());
  });
  connect(sgdSelected, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (col == 3) RemoveSelectedElement(row + 1);
  });
  connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNewClick(); });
  connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClearClick(); });
  connect(cbxLoadAmt, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) cbxLoadAmtChange();
  });
  connect(cmdLoadMaterial, &QPushButton::clicked, this, [this] { cmdLoadMaterialClick(); });
}

int TfrmTerradMaterials::CurrentMaterial() const {
  const int index = tabMaterials->currentIndex();
  // Gives -1 for no tab, or for a tab with no material behind it.
  return index >= 0 && index < static_cast<int>(Materials.size()) ? index : -1;
}

void TfrmTerradMaterials::RebuildTabs() {
  // Removing and adding tabs emits currentChanged; the flag keeps that from committing or showing
  // anything.
  filling_ = true;
  while (tabMaterials->count() > 0) tabMaterials->removeTab(0);
  for (const auto& m : Materials) tabMaterials->addTab(QString::fromStdString(m.MaterialName()));
  filling_ = false;
}

void TfrmTerradMaterials::ShowMaterial(int index) {
  filling_ = true;
  // shownMaterial_ is the material the boxes and grid belong to. CommitName, CommitDensity and
  // CommitFraction write to it, not to the current tab. An index of -1 clears every field.
  shownMaterial_ = index;
  if (index >= 0 && index < tabMaterials->count()) tabMaterials->setCurrentIndex(index);
  lstAvailable->clear();
  sgdSelected->clearContents();
  const bool any = index >= 0 && index < static_cast<int>(Materials.size());
  cmdClear->setEnabled(any && !Materials[index].IsReadOnly);
  // Adding a material is offered only while the tab count is below MAX_TERRAD_MATERIALS.
  cmdNew->setEnabled(tabMaterials->count() != MAX_TERRAD_MATERIALS);
  if (!any) {
    txtMaterialName->clear();
    txtMaterialDensity->clear();
    imgMaterialValidation->clear();
    lblMaterialValidation->clear();
    lblFraction->clear();
    sgdSelected->setRowCount(1);
    filling_ = false;
    return;
  }
  const auto& m = Materials[index];
  for (int e = 0; e < m.CountAvailable(); ++e)
    lstAvailable->addItem(QString::fromStdString(m.Available(e).Name));
  // The grid keeps at least one row, even when no element is selected.
  sgdSelected->setRowCount(std::max(1, m.CountSelected()));
  for (int e = 0; e < m.CountSelected(); ++e) {
    const auto element = m.Selected(e);
    sgdSelected->setItem(e, 0, cell(QString::number(element.AtomicNo)));
    sgdSelected->setItem(e, 1, cell(QString::fromStdString(element.Name)));
    sgdSelected->setItem(
        e, 2, cell(QString::fromStdString(format::formatFixed(element.Fraction, 2)), !m.IsReadOnly));
    sgdSelected->setItem(e, 3, cell(QStringLiteral("Remove")));
  }
  txtMaterialName->setText(QString::fromStdString(m.MaterialName()));
  ShowKeptNumber(*txtMaterialDensity, m.MaterialDensity(), densityText);
  for (QWidget* w :
       std::initializer_list<QWidget*>{txtMaterialName, txtMaterialDensity, lstAvailable, sgdSelected})
    w->setEnabled(!m.IsReadOnly);
  imgMaterialValidation->setPixmap(
      (m.IsValidMaterial() ? tickIcon() : crossIcon()).pixmap(VALIDITY_ICON, VALIDITY_ICON));
  lblMaterialValidation->setText(m.IsValidMaterial() ? "Material is valid" : "Material is invalid");
  lblFraction->setText("Total fraction = " +
                       QString::fromStdString(format::formatFixed(m.TotalFraction(), 2)));
  // The exact comparison works because TotalFraction is already rounded to 0.00001.
  lblFraction->setStyleSheet(m.TotalFraction() == 1.0 ? "color: green" : "color: red");
  filling_ = false;
}

void TfrmTerradMaterials::RefillBoxLists() {
  for (int b = 0; b < MAX_TERRAD_BOXES; ++b) {
    const auto chosen = cbxCompartment[b]->currentText();
    cbxCompartment[b]->clear();
    // Starts at 1, so the first entry of Materials is never offered to a box.
    for (std::size_t m = 1; m < Materials.size(); ++m)
      cbxCompartment[b]->addItem(QString::fromStdString(Materials[m].MaterialName()));
    // The earlier choice is restored by its text. When that name is gone, findText gives -1, the
    // list shows nothing, and MaterialsSelected fails.
    cbxCompartment[b]->setCurrentIndex(cbxCompartment[b]->findText(chosen));
  }
}

std::string TfrmTerradMaterials::BoxMaterial(int box) const {
  return cbxCompartment[box]->currentText().toStdString();
}

void TfrmTerradMaterials::setBoxMaterial(int box, const std::string& name) {
  auto* list = cbxCompartment[box];
  // A name not among the materials is still added, so a stored box material shows even before its
  // material exists. An empty name selects nothing.
  if (list->findText(QString::fromStdString(name)) < 0 && !name.empty())
    list->addItem(QString::fromStdString(name));
  list->setCurrentIndex(list->findText(QString::fromStdString(name)));
}

void TfrmTerradMaterials::rgpModelClick() {
  const bool undisturbed = rbUndisturbed->isChecked();
  imgModel->setPixmap(installedPixmap(undisturbed ? UndisturbedPic : WellMixedPic, imgModel->size()));
  for (int b = 0; b < MAX_TERRAD_BOXES; ++b) {
    cbxCompartment[b]->setGeometry(boxListOverPicture(b));
    // Undisturbed soil shows all five lists over the picture; well mixed shows only the first.
    cbxCompartment[b]->setVisible(b == 0 || undisturbed);
    lblBox[b]->setVisible(false);
    lblBoxLayers[b]->setVisible(false);  // depths come with a soil-concentration file only
  }
  NumBoxes = undisturbed ? 5 : 1;
}

int TfrmTerradMaterials::BoxesInUse() const {
  // In FixedModelMode, the file's box count decides, capped at MAX_TERRAD_BOXES.
  if (FixedModelMode) return std::min(NumBoxes, MAX_TERRAD_BOXES);
  return rbUndisturbed->isChecked() ? 5 : 1;
}

bool TfrmTerradMaterials::MaterialsSelected() const {
  for (int b = 0; b < BoxesInUse(); ++b)
    if (BoxMaterial(b).empty()) return false;
  return true;
}

bool TfrmTerradMaterials::UsedMaterialsAreValid() const {
  if (!MaterialsSelected()) return false;
  for (int b = 0; b < BoxesInUse(); ++b) {
    const auto name = BoxMaterial(b);
    // Materials are matched by name, and the first material of that name decides validity.
    const auto it = std::find_if(Materials.begin(), Materials.end(),
                                 [&](const TTerradMaterial& m) { return m.MaterialName() == name; });
    if (it == Materials.end() || !it->IsValidMaterial()) return false;
  }
  return true;
}

void TfrmTerradMaterials::SwitchToInvalidMaterial() {
  for (int b = 0; b < MAX_TERRAD_BOXES; ++b)
    for (std::size_t m = 0; m < Materials.size(); ++m)
      if (Materials[m].MaterialName() == BoxMaterial(b) && !Materials[m].IsValidMaterial()) {
        ShowMaterial(static_cast<int>(m));
        return;
      }
}

void TfrmTerradMaterials::CommitFraction(int row, const QString& text) {
  // The material the grid shows: the one left behind while a tab change commits the open cell.
  const int index = shownMaterial_;
  if (index < 0 || index >= static_cast<int>(Materials.size()) || row < 1 ||
      row > Materials[index].CountSelected())
    return;
  // Anything but a number from 0 to 1 changes nothing, without a word: the cell shows the fraction again.
  const auto value = ReadUserNumber(text.toStdString());
  // A value is rounded to two decimals: 0.333 becomes round(33.3) / 100 = 0.33. Text that is not a
  // number, or is out of range, leaves the old fraction, which ShowMaterial then redraws.
  if (value && *value >= 0 && *value <= MAX_FRACTION)
    Materials[index].SetFraction(row - 1, std::nearbyint(*value * 100) / 100);
  ShowMaterial(CurrentMaterial());
}

void TfrmTerradMaterials::tabMaterialsChanging() {
  if (shownMaterial_ < 0 || shownMaterial_ >= static_cast<int>(Materials.size())) return;
  // The boxes are left as the tab changes.
  ui::answerLeave([this] {
    // Only a box the user edited is stored, and it goes to the material being left.
    if (txtMaterialName->isModified()) storeName(shownMaterial_, txtMaterialName->text());
    if (txtMaterialDensity->isModified()) storeDensity(shownMaterial_, txtMaterialDensity->text());
  });
  // The flags are cleared so the material shown next does not take the old edits.
  txtMaterialName->setModified(false);
  txtMaterialDensity->setModified(false);
  // A click on a tab takes no focus: a fraction still in its cell editor belongs to the material left
  // (committed last, as committing it shows the material chosen).
  CommitOpenEditor(*sgdSelected);
}

bool TfrmTerradMaterials::CommitName(const QString& text) {
  const int index = shownMaterial_;
  if (index < 0 || index >= static_cast<int>(Materials.size())) return true;
  const bool taken = storeName(index, text);
  ShowMaterial(index);
  // Gives false when the name is refused, or when the stored name differs from the typed text. For
  // example, "  Clay" is stored as "Clay", and the box then no longer holds what was typed.
  return taken && txtMaterialName->text() == text;
}

bool TfrmTerradMaterials::storeName(int index, const QString& text) {
  // The name is cut to 20 characters before trimming, so setMaterialName's length limit never
  // rejects it. Names are compared case-sensitively, and an empty name clashes with another empty
  // one.
  const auto name = text.left(TTerradMaterial::MAX_NAME_LENGTH).trimmed().toStdString();
  for (std::size_t m = 0; m < Materials.size(); ++m)
    if (static_cast<int>(m) != index && Materials[m].MaterialName() == name) {
      ui::userMessages().showInformation(
          QStringLiteral("Material names must be unique. Please choose a different name for this material."));
      return false;
    }
  const auto old = Materials[index].MaterialName();
  Materials[index].setMaterialName(name);
  tabMaterials->setTabText(index, QString::fromStdString(name));
  // RefillBoxLists alone would lose a renamed choice, since the old text is gone. Each box that
  // showed the old name is therefore refilled and then pointed at the new name.
  for (int b = 0; b < MAX_TERRAD_BOXES; ++b)
    if (BoxMaterial(b) == old) {
      RefillBoxLists();
      setBoxMaterial(b, name);
    }
  // A final refill puts the new name into every list, even where no box used the material.
  RefillBoxLists();
  return true;
}

bool TfrmTerradMaterials::CommitDensity(const QString& text) {
  const int index = shownMaterial_;
  if (index < 0 || index >= static_cast<int>(Materials.size())) return true;
  // A box still showing the material's density keeps it exactly, not cut to the four figures shown.
  const bool shownUnchanged =
      text == txtMaterialDensity->text() && KeptNumber(*txtMaterialDensity, densityText);
  const bool taken = shownUnchanged || storeDensity(index, text);
  ShowMaterial(index);
  return taken;
}

bool TfrmTerradMaterials::storeDensity(int index, const QString& text) {
  const auto value = ReadUserNumber(text.toStdString());
  if (!value) return false;  // text that is not a number changes nothing, without a word
  // The accepted range is 0.001 up to, but not including, 1000; a density of exactly 1000 is
  // refused with the warning.
  if (*value >= 0.001 && *value < 1000) {
    Materials[index].setMaterialDensity(*value);
    return true;
  }
  ui::userMessages().showWarning(QStringLiteral("Density must be between 1e-3 g/cm and 1e3 g/cm"));
  return false;
}

void TfrmTerradMaterials::AddAvailableElement(int row) {
  const int index = CurrentMaterial();
  if (index < 0 || row < 0 || row >= Materials[index].CountAvailable()) return;
  // The element is added by name, so AddElement selects the first unselected element of that name.
  Materials[index].AddElement(Materials[index].Available(row).Name);
  ShowMaterial(index);
}

void TfrmTerradMaterials::RemoveSelectedElement(int row) {
  const int index = CurrentMaterial();
  if (index < 0 || Materials[index].IsReadOnly) return;
  // row is 1-based; RemoveElement ignores any position past the selected elements.
  Materials[index].RemoveElement(row - 1);
  ShowMaterial(index);
}

void TfrmTerradMaterials::sgdSelectedMouseMove(int col, int row) {
  const int index = CurrentMaterial();
  // The hand cursor shows only over a "Remove" cell of a selected element, not over the spare
  // empty row.
  const bool overRemove = col == 3 && index >= 0 && row >= 0 && row < Materials[index].CountSelected();
  sgdSelected->viewport()->setCursor(overRemove ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TfrmTerradMaterials::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgdSelected->viewport() && event->type() == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    sgdSelectedMouseMove(sgdSelected->columnAt(at.x()), sgdSelected->rowAt(at.y()));
  }
  // The event is always passed on, so the grid still gets its own mouse moves.
  return TfrmReqTemplate::eventFilter(watched, event);
}

void TfrmTerradMaterials::cmdNewClick() {
  if (static_cast<int>(Materials.size()) >= MAX_TERRAD_MATERIALS) return;
  // The new material is named after the count, so a list of three gets "Material 4".
  Materials.emplace_back("Material " + std::to_string(Materials.size() + 1));
  RebuildTabs();
  ShowMaterial(static_cast<int>(Materials.size()) - 1);
  RefillBoxLists();
}

void TfrmTerradMaterials::cmdClearClick() {
  const int index = CurrentMaterial();
  if (index < 0 || Materials[index].IsReadOnly) return;
  Materials.erase(Materials.begin() + index);
  RebuildTabs();
  // The tab at the same place is shown next, or the last one when the last was deleted.
  ShowMaterial(Materials.empty() ? -1 : std::min(index, static_cast<int>(Materials.size()) - 1));
  RefillBoxLists();
}

void TfrmTerradMaterials::cbxLoadAmtChange() {
  filling_ = true;
  cbxLoadMaterial->clear();
  SavedMaterialIDs.clear();
  const int run = cbxLoadAmt->currentIndex();
  TAssessmentTypeNames materials;
  if (run >= 0 && db::ReadTerradRunMaterials(SavedTerradIDs[run], materials))
    for (const auto& m : materials)
      if (m.Name != "Air") {
        SavedMaterialIDs.push_back(m.ID);
        cbxLoadMaterial->addItem(QString::fromStdString(m.Name));
      }
  const bool any = !SavedMaterialIDs.empty();
  cbxLoadMaterial->addItem(any ? QStringLiteral("Import all materials")
                               : QStringLiteral("No materials exist"));
  cbxLoadMaterial->setEnabled(any);
  cmdLoadMaterial->setEnabled(any);
  cbxLoadMaterial->setCurrentIndex(0);
  filling_ = false;
}

// The material is rebuilt from the database's element list. An element name not in that list is
// skipped, because AddElement finds nothing and SetFraction only touches selected elements. A
// density not above 0 leaves the default.
void TfrmTerradMaterials::LoadMaterial(int amtId, int materialNumber) {
  TStringArray elements;
  TDoubleArray fractions;
  double density = 0;
  std::string name;
  if (!db::ReadTerradRunMaterial(amtId, materialNumber, elements, fractions, density, name)) return;
  TTerradMaterial material(name);
  material.setMaterialDensity(density);
  for (std::size_t e = 0; e < elements.size(); ++e) {
    material.AddElement(elements[e]);
    material.SetFraction(elements[e], fractions[e]);
  }
  Materials.push_back(material);
  RebuildTabs();
  ShowMaterial(static_cast<int>(Materials.size()) - 1);
  RefillBoxLists();
}

void TfrmTerradMaterials::cmdLoadMaterialClick() {
  if (!cbxLoadMaterial->isEnabled()) return;
  const int run = cbxLoadAmt->currentIndex();
  const int item = cbxLoadMaterial->currentIndex();
  if (run < 0 || item < 0) return;
  auto& messages = ui::userMessages();
  // An item below SavedMaterialIDs' size is one material; the last item loads them all.
  if (item < static_cast<int>(SavedMaterialIDs.size())) {
    if (static_cast<int>(Materials.size()) >= MAX_TERRAD_MATERIALS) {
      // At the material limit, the shown material, or else the last editable one, is offered for
      // overwriting. Read-only materials are never replaced.
      int current = CurrentMaterial();
      if (current >= 0 && Materials[current].IsReadOnly)
        for (int m = static_cast<int>(Materials.size()) - 1; m >= 0; --m)
          if (!Materials[m].IsReadOnly) {
            current = m;
            break;
          }
      if (current < 0 || Materials[current].IsReadOnly) return;
      ShowMaterial(current);
      if (messages.messageDlg(QStringLiteral("Maximum of 6 materials allowed. Overwrite material '") +
                                  QString::fromStdString(Materials[current].MaterialName()) +
                                  QStringLiteral("'?"),
                              ui::DialogType::Warning, ui::DialogButtons::OkCancel) != ui::DialogResult::Ok)
        return;
      // cmdClearClick deletes the material ShowMaterial just made current.
      cmdClearClick();
    }
    const auto chosen = cbxLoadMaterial->itemText(item).toStdString();
    for (const auto& m : Materials)
      if (m.MaterialName() == chosen) {
        messages.showInformation(
            QStringLiteral("A material with this name already exists, please remove/rename this material "
                           "before continuing."));
        return;
      }
    LoadMaterial(SavedTerradIDs[run], SavedMaterialIDs[item]);
    return;
  }
  if (messages.messageDlg(
          QStringLiteral("Loading all previous materials of '") + cbxLoadAmt->currentText() +
              QStringLiteral("' will remove all materials currently used for this assessment"),
          ui::DialogType::Warning, ui::DialogButtons::OkCancel) != ui::DialogResult::Ok)
    return;
  // Read-only materials stay; every editable one is replaced by the run's materials.
  std::erase_if(Materials, [](const TTerradMaterial& m) { return !m.IsReadOnly; });
  RebuildTabs();
  for (int id : SavedMaterialIDs) LoadMaterial(SavedTerradIDs[run], id);
}

void TfrmTerradMaterials::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  rbUndisturbed->setVisible(!FixedModelMode);
  rbWellMixed->setVisible(!FixedModelMode);
  imgModel->setVisible(!FixedModelMode);
  if (!FixedModelMode) rgpModelClick();
  for (int b = 0; b < MAX_TERRAD_BOXES; ++b) {
    // A file's boxes are stacked from the top: label, list 20 below it, the next box 50 lower.
    if (FixedModelMode) cbxCompartment[b]->setGeometry(8, 76 + 50 * b, 232, 22);
    const bool shown = FixedModelMode ? b < NumBoxes : b < BoxesInUse();
    cbxCompartment[b]->setVisible(shown);
    // The box labels and depths show only for a file's boxes.
    lblBox[b]->setVisible(FixedModelMode && shown);
    lblBoxLayers[b]->setVisible(FixedModelMode && shown);
  }
  RebuildTabs();
  // The first material is shown, or an empty form when there is none.
  ShowMaterial(Materials.empty() ? -1 : 0);
}

}  // namespace velta::models
