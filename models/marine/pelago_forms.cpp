// The input forms of a marine compartment run.
#include "pelago_forms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "compartment_map.h"
#include "enter_commits.h"
#include "grid_utilities.h"
#include "hourglass_cursor.h"
#include "leave_checks.h"
#include "number_format.h"
#include "typed_number.h"
#include "user_messages.h"
#include "velta_db/pelago_interface.h"

namespace velta::marine {
namespace {

QString shown(double value) {
  return QString::fromStdString(format::formatPattern(value, "0.00E+0"));
}

// The user value unless it is not set, else the default.
QString shownValue(double user, double fallback) {
  return shown(ValueOrDefault(user, fallback));
}

QTableWidgetItem* fixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

int NormaliseChainTicks(std::vector<bool>& Ticks, int UsedBefore) {
  const int n = static_cast<int>(Ticks.size());
  if (n == 0) return 0;
  Ticks[0] = true;
  int firstUnticked = -1;
  for (int i = 0; i < std::min(UsedBefore, n); ++i)
    if (!Ticks[i]) {
      firstUnticked = i;
      break;
    }
  if (firstUnticked >= 0) {
    for (int i = firstUnticked; i < n; ++i) Ticks[i] = false;
  } else {
    for (int i = n - 1; i >= UsedBefore; --i)
      if (Ticks[i]) {
        for (int j = i; j >= UsedBefore; --j) Ticks[j] = true;
        break;
      }
  }
  if (Ticks[n - 1]) return n;
  for (int i = 0; i < n; ++i)
    if (!Ticks[i]) return i;
  return n;
}

// ---- Site --------------------------------------------------------------------------------------------

TfrmPelagoSites::TfrmPelagoSites(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Site information"));
  auto* grid = new QGridLayout(clientArea());
  cbxSites = new QComboBox(clientArea());
  lblRegionalName = new QLabel(clientArea());
  lblModelName = new QLabel(clientArea());
  for (auto* l : {lblRegionalName, lblModelName}) {
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
  }
  grid->addWidget(new QLabel(QStringLiteral("Site:"), clientArea()), 0, 0);
  grid->addWidget(cbxSites, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Regional compartment:"), clientArea()), 1, 0);
  grid->addWidget(lblRegionalName, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Marine model used:"), clientArea()), 2, 0);
  grid->addWidget(lblModelName, 2, 1);
  connect(cbxSites, &QComboBox::currentIndexChanged, this, [this] { cbxSitesChange(); });
}

void TfrmPelagoSites::cbxSitesChange() {
  const int i = cbxSites->currentIndex();
  if (i < 0 || i >= static_cast<int>(Sites.size())) {
    lblRegionalName->setText(QStringLiteral("<select a site>"));
    lblModelName->setText(QStringLiteral("<select a site>"));
    return;
  }
  lblRegionalName->setText(QString::fromStdString(Sites[i].RegionalCompartment));
  lblModelName->setText(QString::fromStdString(Sites[i].MarineModel));
}

void TfrmPelagoSites::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  cbxSitesChange();
}

// ---- Discharges --------------------------------------------------------------------------------------

TfrmPelagoNuclides::TfrmPelagoNuclides(TRequester* AOwner) : TfrmReqNuclidesTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Discharge Information"));
  auto* chainBox = new QGroupBox(QStringLiteral(" Decay information "), clientArea());
  chainBox->setGeometry(804, 84, 137, 230);
  lstNucChain = new QListWidget(chainBox);
  lstNucChain->setGeometry(6, 20, 125, 200);
  lblWarning =
      new QLabel(QStringLiteral("Please note that runs with many daughters included will take extra time"),
                 clientArea());
  lblWarning->setWordWrap(true);
  lblWarning->setGeometry(804, 8, 137, 70);
  // A variable run is solved per becquerel a year; its yearly discharges are entered later, in the
  // variable marine dose assessments that use it. Shown below the grid for that run type only.
  lblYearlyAmounts = new QLabel(
      QStringLiteral(
          "Discharge rates are 1 Bq/y here and cannot be changed: the amounts discharged in each year "
          "are entered in the variable marine dose assessments (individual and collective) that use "
          "this run."),
      clientArea());
  lblYearlyAmounts->setWordWrap(true);
  lblYearlyAmounts->setGeometry(8, CLIENT_HEIGHT - 36, CLIENT_WIDTH - 16, 34);
  lblYearlyAmounts->hide();
  connect(btnRemoveAll, &QPushButton::clicked, this, [this] { cmdRemoveAllClick(); });
  connect(lstAvailableNuclides, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { AddNuclides({item->text().toStdString()}); });
  connect(tabAvailableNuclides, &QTabBar::currentChanged, this, [this] { ShowAvailableNuclides(); });
  connect(rbIndividual, &QRadioButton::toggled, this,
          [this] { NuclideData.SetSourceIsContinuous(!rbIndividual->isChecked()); });
  // A rate above the maximum is asked about: the question answers the cell's leave.
  connect(sgdNuclidesSelected, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!showing_ && col == 1) ui::answerLeave([this, row] { CommitDischargeRate(row); });
  });
  connect(sgdNuclidesSelected, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (col == 3 && row >= 1 && MDownX == 3 && MDownY == row) RemoveRow(row);
  });
  connect(sgdNuclidesSelected, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    if (showing_ || row < 0) return;
    // A type-31 run keeps its discharge rates: no editing while the assessment type is shown.
    if (rdgEvxType->isVisible()) sgdNuclidesSelected->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (col == 3) return;
    const int index = row - 1 < NuclideData.Count() ? row - 1 : -1;
    if (index != FocusedNuclideIndex) {
      FocusedNuclideIndex = index;
      ShowDecayChain();
    }
  });
  connect(lstNucChain, &QListWidget::itemChanged, this, [this] {
    if (!showing_) lstNucChainClickCheck();
  });
}

void TfrmPelagoNuclides::SetType(const QString& AssessmentType) {
  const bool variable = AssessmentType == QStringLiteral("Variable Pelago model");
  rdgEvxType->setVisible(variable);
  lblWarning->setVisible(!variable);
  lblYearlyAmounts->setVisible(variable);
  clientArea()->setMinimumHeight(variable ? CLIENT_HEIGHT : CLIENT_HEIGHT - 40);
  NuclideData.SetSourceIsContinuous(!variable);
}

void TfrmPelagoNuclides::showEvent(QShowEvent* event) {
  TfrmReqNuclidesTemplate::showEvent(event);
  ShowAvailableNuclides();
  ShowSelectedNuclides();
  FocusedNuclideIndex = NuclideData.Count() > 0 ? 0 : -1;
  ShowDecayChain();
}

void TfrmPelagoNuclides::ShowAvailableNuclides() {
  TStringArray names;
  NuclideData.GetAvailableNuclides(tabAvailableNuclides->currentIndex() == 0 ? 0 : 1, names);
  lstAvailableNuclides->clear();
  for (const auto& n : names) lstAvailableNuclides->addItem(QString::fromStdString(n));
}

void TfrmPelagoNuclides::ShowSelectedNuclides() {
  showing_ = true;
  auto& g = *sgdNuclidesSelected;
  const int count = NuclideData.Count();
  g.setColumnCount(4);
  g.setRowCount(count == 0 ? 2 : count + 1);
  const QString headings[] = {"Nuclide", "Discharge rate (Bq/y)", "Daughters included", ""};
  const int widths[] = {100, 130, 120, 70};
  for (int c = 0; c < 4; ++c) {
    g.setItem(0, c, fixedItem(headings[c]));
    g.setColumnWidth(c, widths[c]);
  }
  for (int c = 0; c < 4; ++c) g.setItem(1, c, fixedItem(QString()));
  for (int n = 0; n < count; ++n) {
    const int total = NuclideData.NuclideChainTotal(n);
    g.setItem(n + 1, 0, fixedItem(QString::fromStdString(NuclideData.NuclideName(n, 0))));
    g.setItem(n + 1, 1, new QTableWidgetItem(shown(NuclideData.DischargeRate(n))));
    g.setItem(
        n + 1, 2,
        fixedItem(total == 1 ? QStringLiteral("-")
                             : QString("%1 / %2").arg(NuclideData.NuclideChainUsed(n) - 1).arg(total - 1)));
    g.setItem(n + 1, 3, fixedItem(QStringLiteral("Remove")));
  }
  lblSummary->setText(count == 0   ? QStringLiteral("No nuclides selected")
                      : count == 1 ? QStringLiteral("1 nuclide selected")
                                   : QString("%1 nuclides selected").arg(count));
  showing_ = false;
}

void TfrmPelagoNuclides::ShowDecayChain() {
  showing_ = true;
  lstNucChain->clear();
  if (FocusedNuclideIndex >= 0 && FocusedNuclideIndex < NuclideData.Count()) {
    const int n = FocusedNuclideIndex;
    for (int m = 0; m < NuclideData.NuclideChainTotal(n); ++m) {
      auto* item = new QListWidgetItem(
          QString::fromStdString(NuclideData.NuclideName(n, m) + NuclideData.SecularDaughters(n, m)),
          lstNucChain);
      item->setCheckState(m < NuclideData.NuclideChainUsed(n) ? Qt::Checked : Qt::Unchecked);
      if (m == 0) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);  // the nuclide itself stays
    }
  }
  showing_ = false;
}

void TfrmPelagoNuclides::lstNucChainClickCheck() {
  const int n = FocusedNuclideIndex;
  if (n < 0 || n >= NuclideData.Count()) return;
  std::vector<bool> ticks;
  for (int i = 0; i < lstNucChain->count(); ++i)
    ticks.push_back(lstNucChain->item(i)->checkState() == Qt::Checked);
  const int used = NormaliseChainTicks(ticks, NuclideData.NuclideChainUsed(n));
  NuclideData.SetNuclideChainLengthUsed(n, std::max(1, used));
  ShowDecayChain();
  showing_ = true;
  const int total = NuclideData.NuclideChainTotal(n);
  if (auto* item = sgdNuclidesSelected->item(n + 1, 2))
    item->setText(total == 1 ? QStringLiteral("-")
                             : QString("%1 / %2").arg(NuclideData.NuclideChainUsed(n) - 1).arg(total - 1));
  showing_ = false;
}

void TfrmPelagoNuclides::btnAddSelectedClick() {
  TfrmReqNuclidesTemplate::btnAddSelectedClick();
  TStringArray names;
  for (auto* item : lstAvailableNuclides->selectedItems()) names.push_back(item->text().toStdString());
  AddNuclides(names);
}

void TfrmPelagoNuclides::AddNuclides(const TStringArray& Names) {
  const int scroll = lstAvailableNuclides->verticalScrollBar()->value();
  std::string current;
  {
    ui::HourglassCursor cursor;
    for (const auto& name : Names) {
      NuclideData.AddNuclide(name);
      current = name;
      pgrsAddingNucs->setValue(pgrsAddingNucs->value() + 1);
    }
  }
  pgrsAddingNucs->setValue(0);
  if (current.empty()) return;
  ShowAvailableNuclides();
  ShowSelectedNuclides();
  SelectRow(NuclideData.GetIndex(current) + 1);
  lstAvailableNuclides->verticalScrollBar()->setValue(scroll);
}

void TfrmPelagoNuclides::SelectRow(int Row) {
  if (Row < 1) return;
  sgdNuclidesSelected->setCurrentCell(Row, 0);
  FocusedNuclideIndex = Row - 1;
  ShowDecayChain();
}

void TfrmPelagoNuclides::cmdRemoveAllClick() {
  if (NuclideData.Count() == 0) return;
  if (ui::userMessages().messageDlg(QStringLiteral("Remove all nuclides?"), ui::DialogType::Warning,
                                    ui::DialogButtons::OkCancel) != ui::DialogResult::Ok)
    return;
  NuclideData.RemoveAllNuclides();
  ShowAvailableNuclides();
  ShowSelectedNuclides();
  FocusedNuclideIndex = -1;
  lstNucChain->clear();
}

bool TfrmPelagoNuclides::IsRemoveCell(int ACol, int ARow) const {
  return ACol == 3 && ARow >= 1 && ARow <= NuclideData.Count();
}

void TfrmPelagoNuclides::RemoveRow(int Row) {
  if (Row < 1 || Row > NuclideData.Count()) return;
  NuclideData.RemoveNuclide(Row - 1);
  ShowAvailableNuclides();
  ShowSelectedNuclides();
  FocusedNuclideIndex = std::min(FocusedNuclideIndex, NuclideData.Count() - 1);
  ShowDecayChain();
}

void TfrmPelagoNuclides::CommitDischargeRate(int Row) {
  if (Row < 1 || Row > NuclideData.Count()) return;
  auto* item = sgdNuclidesSelected->item(Row, 1);
  if (!item) return;
  // Text that is not a number writes nothing, and the cell shows the rate in force again; a number too
  // large for a double is above the maximum, with its question.
  if (const auto rate = ReadUserNumberAnySize(item->text().toStdString()))
    NuclideData.SetDischargeRate(Row - 1, *rate);
  showing_ = true;
  item->setText(shown(NuclideData.DischargeRate(Row - 1)));
  showing_ = false;
}

// ---- Local compartment -------------------------------------------------------------------------------

const std::array<LocalField, 8>& LocalFields() {
  static const std::array<LocalField, 8> fields = {{
      {"Volume (m3)", "volume", &TPelagoLocalCompartment::Volume},
      {"Depth (m)", "depth", &TPelagoLocalCompartment::Depth},
      {"Coastline length (m)", "coastline length", &TPelagoLocalCompartment::CoastLength},
      {"Volumetric exchange rate (m3/y)", "volumetric exchange rate",
       &TPelagoLocalCompartment::VolumetricExchangeRate},
      {"Suspended sediment load (t/m3)", "suspended sediment load", &TPelagoLocalCompartment::SSL},
      {"Sedimentation rate (t/m2/y)", "sedimentation rate", &TPelagoLocalCompartment::SedimentationRate},
      {"Sediment density (t/m3)", "sediment density", &TPelagoLocalCompartment::SedimentDensity},
      {"Diffusion rate (m2/y)", "diffusion rate", &TPelagoLocalCompartment::DiffusionRate},
  }};
  return fields;
}

TfrmPelagoLocalCompartment::TfrmPelagoLocalCompartment(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Local compartment details"));
  auto* layout = new QVBoxLayout(clientArea());
  pnlValues = new QWidget(clientArea());
  auto* grid = new QGridLayout(pnlValues);
  grid->addWidget(new QLabel(QStringLiteral("Site:"), pnlValues), 0, 0);
  lblSite = new QLabel(pnlValues);
  grid->addWidget(lblSite, 0, 1);
  const char* names[] = {"txtVolume", "txtDepth", "txtCoastLength", "txtVolumetricExchange",
                         "txtSSL",    "txtSR",    "txtSD",          "txtDiffusion"};
  for (int i = 0; i < 8; ++i) {
    grid->addWidget(new QLabel(QString::fromUtf8(LocalFields()[i].label), pnlValues), i + 1, 0);
    Edits[i] = new QLineEdit(pnlValues);
    Edits[i]->setObjectName(QString::fromUtf8(names[i]));
    grid->addWidget(Edits[i], i + 1, 1);
    ui::checkEveryLeave(*Edits[i], [this, i] { return EditExit(i); });
  }
  pnlNoSite = new QLabel(
      QStringLiteral("A site must be selected before the local compartment can be defined."), clientArea());
  layout->addWidget(pnlValues);
  layout->addWidget(pnlNoSite);
}

void TfrmPelagoLocalCompartment::SetParameterRanges(const TPelagoLocalCompartment& Min,
                                                    const TPelagoLocalCompartment& Max) {
  MinValues = Min;
  MaxValues = Max;
}

void TfrmPelagoLocalCompartment::SetupForm(bool ShowDetails) {
  pnlValues->setVisible(ShowDetails);
  pnlNoSite->setVisible(!ShowDetails);
}

void TfrmPelagoLocalCompartment::FormShow() {
  const bool site = !DefaultLocalCompartment.Name.empty();
  SetupForm(site);
  if (!site) return;
  lblSite->setText(QString::fromStdString(LocalCompartment.Name));
  for (int i = 0; i < 8; ++i) {
    const auto field = LocalFields()[i].field;
    Edits[i]->setText(shownValue(LocalCompartment.*field, DefaultLocalCompartment.*field));
  }
}

bool TfrmPelagoLocalCompartment::EditExit(int Index) {
  const auto& f = LocalFields()[Index];
  const bool taken =
      CheckRangeWithPrompt(Edits[Index]->text().toStdString(), LocalCompartment.*(f.field), f.paramName,
                           DefaultLocalCompartment.*(f.field), MaxValues.*(f.field), MinValues.*(f.field));
  Edits[Index]->setText(shownValue(LocalCompartment.*(f.field), DefaultLocalCompartment.*(f.field)));
  return taken;
}

void TfrmPelagoLocalCompartment::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  FormShow();
}

// ---- Regional compartments ---------------------------------------------------------------------------

namespace {
struct RegionalColumn {
  const char* heading;
  const char* paramName;
  double TPelagoRegionalCompartment::*field;
  double TPelagoLocalCompartment::*limit;
};
const RegionalColumn REGIONAL_COLUMNS[6] = {
    {"Volume (m3)", "volume", &TPelagoRegionalCompartment::Volume, &TPelagoLocalCompartment::Volume},
    {"Depth (m)", "depth", &TPelagoRegionalCompartment::Depth, &TPelagoLocalCompartment::Depth},
    {"Suspended sediment load (t/m3)", "suspended sediment load", &TPelagoRegionalCompartment::SSL,
     &TPelagoLocalCompartment::SSL},
    {"Sedimentation rate (t/m2/y)", "sedimentation rate", &TPelagoRegionalCompartment::SedimentationRate,
     &TPelagoLocalCompartment::SedimentationRate},
    {"Sediment density (t/m3)", "sediment density", &TPelagoRegionalCompartment::SedimentDensity,
     &TPelagoLocalCompartment::SedimentDensity},
    {"Diffusion rate (m2/y)", "diffustion rate", &TPelagoRegionalCompartment::DiffusionRate,
     &TPelagoLocalCompartment::DiffusionRate},
};
}  // namespace

TfrmPelagoRegionalCompartments::TfrmPelagoRegionalCompartments(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Regional compartment details"));
  auto* layout = new QVBoxLayout(clientArea());
  sgdRegional = new QTableWidget(clientArea());
  CommitTypedValueOnEnter(*sgdRegional);
  sgdRegional->verticalHeader()->hide();
  pnlNoSite =
      new QLabel(QStringLiteral("A site must be selected to determine the marine model."), clientArea());
  layout->addWidget(sgdRegional);
  layout->addWidget(pnlNoSite);
  connect(sgdRegional, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!building_) ui::answerLeave([this, row, col] { CommitCell(col, row + 1); });
  });
}

void TfrmPelagoRegionalCompartments::SetParameterRanges(const TPelagoLocalCompartment& Min,
                                                        const TPelagoLocalCompartment& Max) {
  MinValues = Min;
  MaxValues = Max;
}

void TfrmPelagoRegionalCompartments::FormShow() {
  building_ = true;
  const bool any = !RegionalCompartments.empty();
  pnlNoSite->setVisible(!any);
  sgdRegional->setVisible(any);
  sgdRegional->setRowCount(static_cast<int>(RegionalCompartments.size()));
  sgdRegional->setColumnCount(7);
  QStringList headings{QStringLiteral("Compartment")};
  for (const auto& c : REGIONAL_COLUMNS) headings << QString::fromUtf8(c.heading);
  sgdRegional->setHorizontalHeaderLabels(headings);
  // Each column as wide as its heading, so that "Suspended sediment load (t/m3)" and the like read whole.
  sgdRegional->setColumnWidth(0, 220);
  for (int c = 1; c < 7; ++c)
    sgdRegional->setColumnWidth(c, std::max(90, sgdRegional->horizontalHeader()->sectionSizeHint(c)));
  for (std::size_t r = 0; r < RegionalCompartments.size(); ++r) {
    const auto& c = RegionalCompartments[r];
    const auto& d = DefaultRegionalCompartments[r];
    sgdRegional->setItem(
        static_cast<int>(r), 0,
        fixedItem(QString("%1: %2").arg(c.CompartmentNumber).arg(QString::fromStdString(c.Name))));
    for (int k = 0; k < 6; ++k) {
      const auto f = REGIONAL_COLUMNS[k].field;
      sgdRegional->setItem(static_cast<int>(r), k + 1, new QTableWidgetItem(shownValue(c.*f, d.*f)));
    }
  }
  building_ = false;
}

void TfrmPelagoRegionalCompartments::CommitCell(int Col, int Row) {
  if (Col < 1 || Col > 6 || Row < 1 || Row > static_cast<int>(RegionalCompartments.size())) return;
  const auto& column = REGIONAL_COLUMNS[Col - 1];
  auto& c = RegionalCompartments[Row - 1];
  const auto& d = DefaultRegionalCompartments[Row - 1];
  auto* item = sgdRegional->item(Row - 1, Col);
  CheckRangeWithPrompt(item ? item->text().toStdString() : std::string(), c.*(column.field), column.paramName,
                       d.*(column.field), MaxValues.*(column.limit), MinValues.*(column.limit));
  building_ = true;
  if (item) item->setText(shownValue(c.*(column.field), d.*(column.field)));
  building_ = false;
}

void TfrmPelagoRegionalCompartments::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  FormShow();
}

// ---- Volumetric exchanges ----------------------------------------------------------------------------

TfrmPelagoFluxes::TfrmPelagoFluxes(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Volumetric exchange rates"));
  auto* layout = new QVBoxLayout(clientArea());
  tabViewOptions = new QTabBar(clientArea());
  tabViewOptions->addTab(QStringLiteral("Fluxes"));
  tabViewOptions->addTab(QStringLiteral("View model"));
  sgdFluxes = new QTableWidget(clientArea());
  CommitTypedValueOnEnter(*sgdFluxes);
  sgdFluxes->verticalHeader()->hide();
  lblWarning =
      new QLabel(QStringLiteral("Care should be taken to ensure that model fluxes remain properly balanced."),
                 clientArea());
  QFont bold = lblWarning->font();
  bold.setBold(true);
  lblWarning->setFont(bold);
  pnlNoSite =
      new QLabel(QStringLiteral("A site must be selected before the model can be determined."), clientArea());
  pnlPictures = new QWidget(clientArea());
  auto* pictures = new QVBoxLayout(pnlPictures);
  pictures->addWidget(new QLabel(QStringLiteral("Select a model picture to view:"), pnlPictures));
  cbxModelPics = new QComboBox(pnlPictures);
  // A map wider than the form (the Mediterranean is a long strip) is shown whole, scaled down; the
  // button shows it at full size for its small print.
  scrModelPic = new FittedPicture(pnlPictures);
  imgModelPic = scrModelPic->label();
  scrModelPic->setMinimumSize(640, 300);
  btnZoomModelPic = new QToolButton(pnlPictures);
  btnZoomModelPic->setText(QStringLiteral("Full size"));
  btnZoomModelPic->setCheckable(true);
  auto* chooser = new QHBoxLayout;
  chooser->addWidget(cbxModelPics, 1);
  chooser->addWidget(btnZoomModelPic);
  pictures->addLayout(chooser);
  pictures->addWidget(scrModelPic, 1);
  connect(btnZoomModelPic, &QToolButton::toggled, scrModelPic, &FittedPicture::setFullSize);
  layout->addWidget(tabViewOptions);
  layout->addWidget(sgdFluxes, 1);
  layout->addWidget(pnlPictures, 1);
  layout->addWidget(lblWarning);
  layout->addWidget(pnlNoSite);
  pnlPictures->hide();
  connect(tabViewOptions, &QTabBar::currentChanged, this, [this] { tabViewOptionsChange(); });
  connect(cbxModelPics, &QComboBox::currentIndexChanged, this, [this] { cbxModelPicsChange(); });
  connect(sgdFluxes, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!building_ && col == 2) ui::answerLeave([this, row] { CommitRate(row + 1); });
  });
}

void TfrmPelagoFluxes::SetUpForm(bool ShowDetails) {
  sgdFluxes->setVisible(ShowDetails);
  lblWarning->setVisible(ShowDetails);
  pnlNoSite->setVisible(!ShowDetails);
  if (!ShowDetails) pnlPictures->hide();
}

void TfrmPelagoFluxes::FormShow() {
  building_ = true;
  if (!Fluxes.empty()) {
    sgdFluxes->setColumnCount(3);
    sgdFluxes->setRowCount(static_cast<int>(Fluxes.size()));
    sgdFluxes->setHorizontalHeaderLabels({"From", "To", "Rate (m3/y)"});
    sgdFluxes->setColumnWidth(0, 250);
    sgdFluxes->setColumnWidth(1, 250);
    sgdFluxes->setColumnWidth(2, 120);
    for (std::size_t r = 0; r < Fluxes.size(); ++r) {
      const auto& f = Fluxes[r];
      const int row = static_cast<int>(r);
      sgdFluxes->setItem(
          row, 0, fixedItem(QString("[%1] %2").arg(f.CompFrom).arg(QString::fromStdString(f.CompFromName))));
      sgdFluxes->setItem(
          row, 1, fixedItem(QString("[%1] %2").arg(f.CompTo).arg(QString::fromStdString(f.CompToName))));
      sgdFluxes->setItem(row, 2, new QTableWidgetItem(shownValue(f.Rate, DefaultFluxes[r].Rate)));
    }
    sgdFluxes->setCurrentCell(0, 2);
    tabViewOptions->setCurrentIndex(0);
  }
  building_ = false;
  // One map per regional model, the run's own chosen first.
  ModelMaps.clear();
  db::ReadMarineModelMaps(ModelMaps);
  {
    const QSignalBlocker blocker(cbxModelPics);
    cbxModelPics->clear();
    int chosen = 0;
    for (std::size_t m = 0; m < ModelMaps.size(); ++m) {
      cbxModelPics->addItem(QString::fromStdString(ModelMaps[m].Name));
      if (ModelMaps[m].ModelID == ModelID) chosen = static_cast<int>(m);
    }
    cbxModelPics->setCurrentIndex(ModelMaps.empty() ? -1 : chosen);
  }
  cbxModelPicsChange();
}

void TfrmPelagoFluxes::CommitRate(int Row) {
  if (Row < 1 || Row > static_cast<int>(Fluxes.size())) return;
  auto* item = sgdFluxes->item(Row - 1, 2);
  if (!item) return;
  CheckRangeWithPrompt(item->text().toStdString(), Fluxes[Row - 1].Rate, "volumetric exchange rate",
                       DefaultFluxes[Row - 1].Rate, MaxFlux, MinFlux);
  building_ = true;
  item->setText(shownValue(Fluxes[Row - 1].Rate, DefaultFluxes[Row - 1].Rate));
  building_ = false;
}

void TfrmPelagoFluxes::tabViewOptionsChange() {
  // A click on a tab takes no focus: a rate still in its cell editor is committed before the map shows.
  CommitOpenEditor(*sgdFluxes);
  const bool fluxes = tabViewOptions->currentIndex() == 0;
  sgdFluxes->setVisible(fluxes);
  lblWarning->setVisible(fluxes);
  pnlPictures->setVisible(!fluxes);
  if (!fluxes) cbxModelPicsChange();  // the rates typed since are on the map
}

void TfrmPelagoFluxes::cbxModelPicsChange() {
  scrModelPic->setPicture(diagramPixmap(ChosenModelMap()));
}

Diagram TfrmPelagoFluxes::ChosenModelMap() const {
  const int chosen = cbxModelPics->currentIndex();
  if (chosen < 0 || chosen >= static_cast<int>(ModelMaps.size())) return {};
  const auto& model = ModelMaps[chosen];
  if (model.ModelID != ModelID || RegionalCompartments.empty())
    return CompartmentMap(model.Compartments, model.Transfers, std::nullopt);
  TPelagoModelTransfers inForce = Fluxes;
  for (std::size_t f = 0; f < inForce.size() && f < DefaultFluxes.size(); ++f)
    inForce[f].Rate = ValueOrDefault(Fluxes[f].Rate, DefaultFluxes[f].Rate);
  std::optional<LocalOnMap> local;
  for (const auto& c : RegionalCompartments)
    if (!DefaultLocalCompartment.Name.empty() && c.ID == DefaultLocalCompartment.RegionalCompartmentID)
      local = LocalOnMap{DefaultLocalCompartment.Name, c.CompartmentNumber,
                         ValueOrDefault(LocalCompartment.VolumetricExchangeRate,
                                        DefaultLocalCompartment.VolumetricExchangeRate)};
  return CompartmentMap(RegionalCompartments, inForce, local);
}

void TfrmPelagoFluxes::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  FormShow();
}

// ---- Output materials --------------------------------------------------------------------------------

TfrmPelagoMaterials::TfrmPelagoMaterials(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Materials"));
  auto* layout = new QGridLayout(clientArea());
  layout->addWidget(
      new QLabel(QStringLiteral("Select the materials for which results are required:"), clientArea()), 0, 0,
      1, 2);
  chkFiltered = new QCheckBox(QStringLiteral("Filtered Seawater"), clientArea());
  chkSuspended = new QCheckBox(QStringLiteral("Suspended Sediments"), clientArea());
  chkUnfiltered = new QCheckBox(QStringLiteral("Unfiltered Seawater"), clientArea());
  chkSeabed = new QCheckBox(QStringLiteral("Seabed Sediments"), clientArea());
  chkFish = new QCheckBox(QStringLiteral("Fish"), clientArea());
  chkCrustaceans = new QCheckBox(QStringLiteral("Crustaceans"), clientArea());
  chkSeaweed = new QCheckBox(QStringLiteral("Seaweed"), clientArea());
  chkMolluscs = new QCheckBox(QStringLiteral("Molluscs"), clientArea());
  QCheckBox* boxes[] = {chkFiltered, chkSuspended,   chkUnfiltered, chkSeabed,
                        chkFish,     chkCrustaceans, chkSeaweed,    chkMolluscs};
  for (int i = 0; i < 8; ++i) layout->addWidget(boxes[i], 1 + i % 4, i / 4);
  auto* load = new QPushButton(QStringLiteral("Load VELTA defaults"), clientArea());
  load->setObjectName("cmdLoadVelta");
  layout->addWidget(load, 5, 0);
  connect(load, &QPushButton::clicked, this, [this] { cmdLoadVeltaClick(); });
}

bool TfrmPelagoMaterials::AMaterialIsSelected() const {
  for (const auto* b : {chkFiltered, chkSuspended, chkUnfiltered, chkSeabed, chkFish, chkCrustaceans,
                        chkSeaweed, chkMolluscs})
    if (b->isChecked()) return true;
  return false;
}

void TfrmPelagoMaterials::cmdLoadVeltaClick() {
  chkFiltered->setChecked(false);
  chkSuspended->setChecked(false);
  for (auto* b : {chkUnfiltered, chkSeabed, chkFish, chkSeaweed, chkCrustaceans, chkMolluscs})
    b->setChecked(true);
}

}  // namespace velta::marine
