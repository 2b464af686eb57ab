// Input forms of the river model runs.
#include "river_model_forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "enter_commits.h"
#include "hourglass_cursor.h"
#include "leave_checks.h"
#include "list_entry.h"
#include "number_format.h"
#include "standard_icons.h"
#include "typed_number.h"
#include "user_messages.h"
#include "velta_db/river_interface.h"

namespace velta::models {
namespace {

QString text(const std::string& s) {
  return QString::fromStdString(s);
}
QString exponentText(double v) {
  return v == -1 ? QString() : text(format::formatPattern(v, "0.00E+0"));
}
QTableWidgetItem* fixedItem(const QString& s) {
  auto* item = new QTableWidgetItem(s);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

}  // namespace

// ---- Discharges ------------------------------------------------------------------------------------

TfrmRiverNuclides::TfrmRiverNuclides(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Discharge information"));
  auto* layout = new QHBoxLayout(clientArea());
  auto* left = new QVBoxLayout;
  tabAvailableNucs = new QTabBar(clientArea());
  tabAvailableNucs->addTab(QStringLiteral("All nuclides"));
  tabAvailableNucs->addTab(QStringLiteral("Common nuclides"));
  lstNuclides = new QListWidget(clientArea());
  lstNuclides->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cmdAddSelected = new QPushButton(QStringLiteral("Add selected"), clientArea());
  cmdRemoveAll = new QPushButton(QStringLiteral("Remove all nuclides"), clientArea());
  pgrsAdding = new QProgressBar(clientArea());
  left->addWidget(tabAvailableNucs);
  left->addWidget(lstNuclides);
  left->addWidget(cmdAddSelected);
  left->addWidget(cmdRemoveAll);
  left->addWidget(pgrsAdding);
  sgdNuclides = new QTableWidget(clientArea());
  CommitTypedValueOnEnter(*sgdNuclides);
  sgdNuclides->horizontalHeader()->hide();
  sgdNuclides->verticalHeader()->hide();
  sgdNuclides->setColumnCount(3);
  layout->addLayout(left);
  layout->addWidget(sgdNuclides, 1);
  connect(tabAvailableNucs, &QTabBar::currentChanged, this, [this](int) {
    // The list always shows the common nuclides of the run type.
    if (building_) return;
    building_ = true;
    tabAvailableNucs->setCurrentIndex(1);
    building_ = false;
    FillList();
  });
  connect(cmdAddSelected, &QPushButton::clicked, this, [this] { cmdAddSelectedClick(); });
  connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { cmdRemoveAllClick(); });
  connect(lstNuclides, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { AddNuclides({item->text()}); });
  connect(sgdNuclides, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (col == 2 && row >= 1) RemoveRow(row);
  });
  connect(sgdNuclides, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!building_ && col == 1 && row >= 1)
      ui::answerLeave([this, row, col] { CommitRate(row, sgdNuclides->item(row, col)->text()); });
  });
}

void TfrmRiverNuclides::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  building_ = true;
  tabAvailableNucs->setCurrentIndex(1);
  building_ = false;
  FillList();
  RebuildGrid();
}

void TfrmRiverNuclides::FillList() {
  const int scroll = lstNuclides->verticalScrollBar() ? lstNuclides->verticalScrollBar()->value() : 0;
  lstNuclides->clear();
  for (const auto& name : NuclideInfo.GetAvailableNuclides(tabAvailableNucs->currentIndex() == 0 ? 0 : 1))
    lstNuclides->addItem(text(name));
  if (lstNuclides->verticalScrollBar()) lstNuclides->verticalScrollBar()->setValue(scroll);
}

void TfrmRiverNuclides::RebuildGrid() {
  building_ = true;
  const int rows = std::max(2, NuclideInfo.NuclideCount() + 1);
  sgdNuclides->setRowCount(rows);
  sgdNuclides->setItem(0, 0, fixedItem(QStringLiteral("Nuclide")));
  sgdNuclides->setItem(0, 1, fixedItem(QStringLiteral("Discharge Rate (Bq/y)")));
  sgdNuclides->setItem(0, 2, fixedItem(QString()));
  sgdNuclides->setColumnWidth(1, 140);
  sgdNuclides->setColumnWidth(2, 70);
  for (int r = 1; r < rows; ++r) {
    const bool nuclide = r <= NuclideInfo.NuclideCount();
    sgdNuclides->setItem(r, 0, fixedItem(nuclide ? text(NuclideInfo.NuclideName(r - 1)) : QString()));
    auto* rate = new QTableWidgetItem(nuclide ? exponentText(NuclideInfo.DischargeRate(r - 1)) : QString());
    if (!nuclide) rate->setFlags(Qt::ItemIsEnabled);
    sgdNuclides->setItem(r, 1, rate);
    sgdNuclides->setItem(r, 2, fixedItem(nuclide ? QStringLiteral("Remove") : QString()));
  }
  building_ = false;
}

void TfrmRiverNuclides::AddNuclides(const QStringList& names) {
  ui::HourglassCursor cursor;
  pgrsAdding->setRange(0, static_cast<int>(names.size()));
  int step = 0;
  for (const auto& name : names) {
    if (NuclideInfo.GetNuclideIndex(name.toStdString()) < 0) NuclideInfo.AddNuclide(name.toStdString());
    pgrsAdding->setValue(++step);
  }
  pgrsAdding->setValue(0);
  FillList();
  RebuildGrid();
}

void TfrmRiverNuclides::cmdAddSelectedClick() {
  QStringList names;
  for (int i = 0; i < lstNuclides->count(); ++i)
    if (lstNuclides->item(i)->isSelected()) names << lstNuclides->item(i)->text();
  AddNuclides(names);
}

void TfrmRiverNuclides::cmdRemoveAllClick() {
  if (!ui::userMessages().confirm(QStringLiteral("Remove all nuclides?"))) return;
  ui::HourglassCursor cursor;
  NuclideInfo.RemoveAllNuclides();
  FillList();
  RebuildGrid();
}

void TfrmRiverNuclides::RemoveRow(int Row) {
  if (Row < 1 || Row > NuclideInfo.NuclideCount()) return;
  NuclideInfo.RemoveNuclide(NuclideInfo.NuclideName(Row - 1));
  FillList();
  RebuildGrid();
}

void TfrmRiverNuclides::CommitRate(int Row, const QString& typedText) {
  if (Row < 1 || Row > NuclideInfo.NuclideCount()) return;
  // Text that is not a number gives the previous text back, without a message; a number too large for a
  // double is above the maximum.
  const auto value = ReadUserNumberAnySize(typedText.toStdString());
  if (value && !RiverDischargeRateProblem(*value).empty())
    ui::userMessages().showWarning(QString::fromStdString(RiverDischargeRateProblem(*value)));
  else if (value)
    NuclideInfo.SetDischargeRate(Row - 1, *value);  // the whole value; only the cell shows 3 digits
  RebuildGrid();
}

// ---- Screening characteristics ---------------------------------------------------------------------

const std::array<double, TfrmRiverScreeningParams::VALUE_COUNT> TfrmRiverScreeningParams::Min_{
    0.001, 1e-6, 0.1, 1, 0.01, 1, 1e-6};
const std::array<double, TfrmRiverScreeningParams::VALUE_COUNT> TfrmRiverScreeningParams::Max_{
    1e6, 0.001, 100, 1000, 10000, 1000, 100000};

namespace {
const char* const SCREENING_LABELS[] = {"Mean flow rate over a year (m3/s)",
                                        "Suspended sediment load (t m-3)",
                                        "Mean depth of water (m)",
                                        "Mean width of river (m)",
                                        "Downstream distance of interest (m)",
                                        "Dilution factor (dimensionless)",
                                        "Effluent flow rate (m3/s)"};
const char* const SCREENING_NAMES[] = {
    "annual flow rate", "suspended sediment load", "depth", "width", "downstream distance",
    "dilution factor",  "effluent flow rate"};
const char* const SCREENING_MODELS[] = {
    "Simple screening model", "Extended screening model with complete mixing", "Extended screening model"};
}  // namespace

TfrmRiverScreeningParams::TfrmRiverScreeningParams(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  Values.fill(-1);
  setWindowTitle(QStringLiteral("River characteristics"));
  auto* layout = new QVBoxLayout(clientArea());
  auto* models = new QGroupBox(QStringLiteral(" Select a screening model "), clientArea());
  auto* modelLayout = new QVBoxLayout(models);
  rgpModelType = new QButtonGroup(this);
  for (int k = 0; k < 3; ++k) {
    auto* button = new QRadioButton(QString::fromUtf8(SCREENING_MODELS[k]), models);
    rgpModelType->addButton(button, k);
    modelLayout->addWidget(button);
  }
  rgpModelType->button(0)->setChecked(true);
  auto* chars = new QGroupBox(QStringLiteral(" River characteristics "), clientArea());
  auto* grid = new QGridLayout(chars);
  for (int k = 0; k < VALUE_COUNT; ++k) {
    labels[k] = new QLabel(QString::fromUtf8(SCREENING_LABELS[k]), chars);
    edits[k] = new QLineEdit(chars);
    grid->addWidget(labels[k], k, 0);
    grid->addWidget(edits[k], k, 1);
    const auto which = static_cast<Value>(k);
    ui::checkEveryLeave(*edits[k], [this, which] { return CommitValue(which, edits[which]->text()); });
  }
  layout->addWidget(models);
  layout->addWidget(chars);
  connect(rgpModelType, &QButtonGroup::idClicked, this, [this](int) { rgpModelTypeClick(); });
  rgpModelTypeClick();
}

int TfrmRiverScreeningParams::ModelType() const {
  return std::max(0, rgpModelType->checkedId());
}

void TfrmRiverScreeningParams::setModelType(int type) {
  if (auto* button = rgpModelType->button(std::clamp(type, 0, 2))) button->setChecked(true);
  rgpModelTypeClick();
}

void TfrmRiverScreeningParams::rgpModelTypeClick() {
  const int type = ModelType();
  for (int k = DEPTH; k < VALUE_COUNT; ++k) {
    const bool shown = k <= DISTANCE ? type >= 1 : type == 2;
    edits[k]->setVisible(shown);
    labels[k]->setVisible(shown);
  }
}

bool TfrmRiverScreeningParams::CommitValue(Value which, const QString& typedText) {
  const auto value = ReadUserNumber(typedText.toStdString());  // text that is not a number: as it was
  const bool taken = value && *value >= Min_[which] && *value <= Max_[which];
  if (value && *value != -1) {
    const auto ask = [&](const char* bound, double limit) {
      return ui::userMessages().askYesNo(QStringLiteral("The %1 value for %2 is %3 use this value instead?")
                                             .arg(QString::fromUtf8(bound),
                                                  QString::fromUtf8(SCREENING_NAMES[which]),
                                                  QString::fromStdString(format::formatGeneral(limit))));
    };
    if (*value > Max_[which])
      Values[which] = ask("maximum", Max_[which]) ? Max_[which] : -1;
    else if (*value < Min_[which])
      Values[which] = ask("minimum", Min_[which]) ? Min_[which] : -1;
    else
      Values[which] = *value;
  }
  ShowValues();
  return taken;
}

std::string RiverDischargeRateProblem(double rate) {
  if (rate >= 1.0e-30 && rate <= 1.0e30) return {};
  return "The discharge rate must be between 1.0E-30 Bq/y and 1.0E+30 Bq/y";
}

std::string ScreeningValueProblem(TfrmRiverScreeningParams::Value which, double value) {
  using F = TfrmRiverScreeningParams;
  if (value >= F::Min_[which] && value <= F::Max_[which]) return {};
  return "The " + std::string(SCREENING_NAMES[which]) + " must be between " +
         format::formatGeneral(F::Min_[which]) + " and " + format::formatGeneral(F::Max_[which]) + ".";
}

void TfrmRiverScreeningParams::ShowValues() {
  for (int k = 0; k < VALUE_COUNT; ++k) {
    const double v = Values[k];
    QString shown;
    if (v != -1)
      shown = k == DILUTION ? text(format::formatPattern(v, "0"))
                            : text(format::formatPattern(v, "0.00E+0")).toLower();
    edits[k]->setText(shown);
  }
}

bool TfrmRiverScreeningParams::FormIsValid() const {
  const int type = ModelType();
  const auto given = [&](Value v) { return Values[v] != -1; };
  bool valid = given(FLOW_RATE) && given(SSL);
  if (type >= 1) valid = valid && given(DEPTH) && given(WIDTH) && given(DISTANCE);
  if (type == 2) valid = valid && given(EFFLUENT) && given(DILUTION);
  return valid;
}

// ---- Dynamic river sections ------------------------------------------------------------------------

namespace {
struct Column {
  const char* heading;
  double TRiverSection::*field;
  double minimum, maximum;
};
const std::vector<std::vector<Column>> DYNAMIC_TABS{
    {{"Water flow rate (m3/s)", &TRiverSection::WCV, 0.0003, 400000},
     {"Bed sediment flow rate (m3/s)", &TRiverSection::BSV, 1e-7, 200},
     {"Suspended sediment load (t/m3)", &TRiverSection::SSL, 1e-6, 0.001}},
    {{"Length (m)", &TRiverSection::Length, 100, 1e6},
     {"Width (m)", &TRiverSection::Width, 1, 1000},
     {"Depth (m)", &TRiverSection::Depth, 0.1, 100}},
    {{"Depth of river bed sediments (m)", &TRiverSection::SedDepth, 0.05, 5}}};
const TRiverSection BLANK_SECTION{-1, -1, -1, -1, -1, -1, -1};
}  // namespace

std::string SectionValueProblem(double TRiverSection::*field, double value) {
  for (const auto& tab : DYNAMIC_TABS)
    for (const auto& column : tab)
      if (column.field == field && !(value >= column.minimum && value <= column.maximum))
        return "The " + std::string(column.heading) + " must be between " +
               format::formatGeneral(column.minimum) + " and " + format::formatGeneral(column.maximum) + ".";
  return {};
}

std::string SedimentDensityProblem(double value) {
  if (value > 0 && value <= 1.0e30) return {};
  return "The density of river bed sediments must be above 0 t/m3 and at most 1.0E+30 t/m3.";
}

TfrmRiverDynamicParams::TfrmRiverDynamicParams(TRequester* AOwner)
    : TfrmReqTemplate(AOwner), Params(MaxNumSections, BLANK_SECTION), SectionUsage(MaxNumSections, false) {
  setWindowTitle(QStringLiteral("River characteristics"));
  setProperty("tag", 0);
  auto* layout = new QVBoxLayout(clientArea());
  auto* top = new QHBoxLayout;
  updnNumSections = new QSpinBox(clientArea());
  updnNumSections->setRange(1, MaxNumSections);
  updnNumSections->setValue(1);
  txtDensity = new QLineEdit(clientArea());
  // Wide enough for a whole value, which the crowded row above the tabs would otherwise squeeze away.
  txtDensity->setMinimumWidth(txtDensity->fontMetrics().horizontalAdvance(QStringLiteral("0.00E+00")) + 20);
  btnBlank = new QPushButton(QStringLiteral("Blank"), clientArea());
  top->addWidget(new QLabel(QStringLiteral("Number of sections:"), clientArea()));
  top->addWidget(updnNumSections);
  top->addWidget(new QLabel(QStringLiteral("Density of river bed sediments (t/m3):"), clientArea()));
  top->addWidget(txtDensity);
  top->addWidget(btnBlank);
  rgpRemoveSections = new QButtonGroup(this);
  auto* removeFirst = new QRadioButton(QStringLiteral("Remove first section"), clientArea());
  auto* removeLast = new QRadioButton(QStringLiteral("Remove last section"), clientArea());
  rgpRemoveSections->addButton(removeFirst, 0);
  rgpRemoveSections->addButton(removeLast, 1);
  removeFirst->setChecked(true);
  top->addWidget(removeFirst);
  top->addWidget(removeLast);
  tabRiverChars = new QTabBar(clientArea());
  for (const char* tab : {"Velocity and sediment load", "River section dimensions", "River bed sediments"})
    tabRiverChars->addTab(QString::fromUtf8(tab));
  sgdParams = new QTableWidget(clientArea());
  CommitTypedValueOnEnter(*sgdParams);
  sgdParams->horizontalHeader()->hide();
  sgdParams->verticalHeader()->hide();
  auto* import = new QGroupBox(QStringLiteral(" Import river data "), clientArea());
  auto* importLayout = new QHBoxLayout(import);
  cbxRivers = new QComboBox(import);
  chkDefaultRivers = new QCheckBox(QStringLiteral("Default rivers"), import);
  chkDefaultRivers->setChecked(true);
  chkUserRivers = new QCheckBox(QStringLiteral("User defined rivers"), import);
  cmdLoadRiver = new QPushButton(QStringLiteral("Load river"), import);
  importLayout->addWidget(cbxRivers, 1);
  importLayout->addWidget(chkDefaultRivers);
  importLayout->addWidget(chkUserRivers);
  importLayout->addWidget(cmdLoadRiver);
  layout->addLayout(top);
  layout->addWidget(tabRiverChars);
  layout->addWidget(sgdParams, 1);
  layout->addWidget(import);

  db::ReadRiverChoices(DefaultRivers);
  for (std::size_t k = 0; k < DefaultRivers.size(); ++k)
    if (!DefaultRivers[k].IsDefault) {
      FirstUserRiverIndex = static_cast<int>(k);
      break;
    }
  connect(updnNumSections, &QSpinBox::valueChanged, this, [this](int count) {
    if (!building_) ChangeSectionCount(count);
  });
  ui::checkEveryLeave(*txtDensity, [this] {
    setProperty("tag", 1);
    return CommitDensity(txtDensity->text());
  });
  connect(btnBlank, &QPushButton::clicked, this, [this] { btnBlankClick(); });
  connect(tabRiverChars, &QTabBar::currentChanged, this, [this](int) {
    if (building_) return;
    // A click on a tab takes no focus: a value still in its cell editor belongs to the tab left.
    CommitOpenEditor(*sgdParams);
    BuildGrid();
  });
  connect(sgdParams, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!building_ && row >= 1 && col >= 1) {
      setProperty("tag", 1);
      ui::answerLeave([this, row, col] { StoreCell(col, row, sgdParams->item(row, col)->text()); });
    }
  });
  connect(chkDefaultRivers, &QCheckBox::toggled, this, [this] { BuildRiverList(); });
  connect(chkUserRivers, &QCheckBox::toggled, this, [this] { BuildRiverList(); });
  connect(cbxRivers, &QComboBox::currentIndexChanged, this,
          [this](int index) { cmdLoadRiver->setEnabled(index > 0 && cbxRivers->count() > 1 && !building_); });
  connect(cmdLoadRiver, &QPushButton::clicked, this, [this] { cmdLoadRiverClick(); });
  BuildRiverList();
}

void TfrmRiverDynamicParams::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  building_ = true;
  int used = MaxNumSections;
  for (int k = 0; k < MaxNumSections; ++k)
    if (!SectionUsage[k]) {
      used = k;
      break;
    }
  updnNumSections->setValue(std::max(1, used));
  oldPosition_ = updnNumSections->value();
  tabRiverChars->setCurrentIndex(0);
  building_ = false;
  BuildGrid();
  BuildRiverList();
}

void TfrmRiverDynamicParams::BuildGrid() {
  building_ = true;
  shownTab_ = std::clamp(tabRiverChars->currentIndex(), 0, 2);
  const auto& columns = DYNAMIC_TABS[shownTab_];
  const int n = SectionCount();
  sgdParams->clear();
  sgdParams->setColumnCount(static_cast<int>(columns.size()) + 1);
  sgdParams->setRowCount(n + 1);
  sgdParams->setItem(0, 0, fixedItem(QString()));
  sgdParams->setColumnWidth(0, 80);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    sgdParams->setItem(0, static_cast<int>(c) + 1, fixedItem(QString::fromUtf8(columns[c].heading)));
    sgdParams->setColumnWidth(
        static_cast<int>(c) + 1,
        sgdParams->fontMetrics().horizontalAdvance(QString::fromUtf8(columns[c].heading)) + 10);
  }
  for (int s = 0; s < MaxNumSections; ++s) SectionUsage[s] = s < n;
  for (int s = 0; s < n; ++s) {
    sgdParams->setItem(s + 1, 0, fixedItem(QStringLiteral("Section %1").arg(s + 1)));
    for (std::size_t c = 0; c < columns.size(); ++c)
      sgdParams->setItem(s + 1, static_cast<int>(c) + 1,
                         new QTableWidgetItem(exponentText(Params[s].*columns[c].field)));
  }
  building_ = false;
}

void TfrmRiverDynamicParams::StoreCell(int Col, int Row, const QString& typedText) {
  const auto& columns = DYNAMIC_TABS[shownTab_];
  if (Col < 1 || Col > static_cast<int>(columns.size()) || Row < 1 || Row > MaxNumSections) return;
  const auto& column = columns[Col - 1];
  double& field = Params[Row - 1].*column.field;
  auto value = ReadUserNumber(typedText.toStdString());  // text that is not a number: the previous text
  const auto offer = [&](const char* bound, double limit) {
    return ui::userMessages().askYesNo(
        QStringLiteral("The %1 value for this parameter is %2, use this value instead?")
            .arg(QString::fromUtf8(bound), exponentText(limit)));
  };
  if (value && *value < column.minimum)
    value = offer("minimum", column.minimum) ? std::optional(column.minimum) : std::nullopt;
  if (value && *value > column.maximum)
    value = offer("maximum", column.maximum) ? std::optional(column.maximum) : std::nullopt;
  if (value) field = *value;
  building_ = true;
  if (auto* item = sgdParams->item(Row, Col)) item->setText(exponentText(field));
  building_ = false;
}

void TfrmRiverDynamicParams::ChangeSectionCount(int count) {
  setProperty("tag", 1);
  if (count < oldPosition_ && rgpRemoveSections->checkedId() == 0) {
    // The first section goes; the others move up one place.
    Params.erase(Params.begin());
    Params.push_back(BLANK_SECTION);
  }
  oldPosition_ = count;
  BuildGrid();
}

bool TfrmRiverDynamicParams::CommitDensity(const QString& typedText) {
  const auto value = ReadUserNumber(typedText.toStdString());  // text that is not a number: ignored
  const bool taken = value && *value >= 0 && *value <= 1.0e30;
  if (taken)
    SedimentDensity = *value;
  else if (value)
    ui::userMessages().showWarning(
        QStringLiteral("The density of river bed sediments must be between 0 t/m3 and 1.0E+30 t/m3"));
  txtDensity->setText(exponentText(SedimentDensity));
  return taken;
}

void TfrmRiverDynamicParams::btnBlankClick() {
  std::fill(Params.begin(), Params.end(), BLANK_SECTION);
  building_ = true;
  updnNumSections->setValue(1);
  oldPosition_ = 1;
  building_ = false;
  BuildGrid();
}

void TfrmRiverDynamicParams::BuildRiverList() {
  building_ = true;
  cbxRivers->clear();
  cbxRivers->addItem(QStringLiteral("Select a river to load..."));
  for (const auto& river : DefaultRivers)
    if ((river.IsDefault && chkDefaultRivers->isChecked()) ||
        (!river.IsDefault && chkUserRivers->isChecked()))
      cbxRivers->addItem(text(river.Name));
  if (cbxRivers->count() == 1) {
    cbxRivers->clear();
    cbxRivers->addItem(QStringLiteral("No rivers available to load."));
  }
  cbxRivers->setCurrentIndex(0);
  cmdLoadRiver->setEnabled(false);
  building_ = false;
}

void TfrmRiverDynamicParams::cmdLoadRiverClick() {
  const int item = cbxRivers->currentIndex();
  if (item < 1) return;
  if (property("tag").toInt() == 1 &&
      !ui::userMessages().confirm(QStringLiteral("Previously entered information will be lost.  Continue?")))
    return;
  // The rivers listed: the default ones when ticked, then the user ones.
  TDefaultRivers listed;
  for (const auto& river : DefaultRivers)
    if ((river.IsDefault && chkDefaultRivers->isChecked()) ||
        (!river.IsDefault && chkUserRivers->isChecked()))
      listed.push_back(river);
  if (item - 1 >= static_cast<int>(listed.size())) return;
  const auto& river = listed[item - 1];
  double density = -1;
  TRiverSections sections;
  if (!db::ReadRiverSections(river.ID, river.IsDefault, density, sections) ||
      sections.size() > static_cast<std::size_t>(MaxNumSections)) {
    ui::userMessages().showInformation(QStringLiteral("There was an error loading the river."));
    return;
  }
  SetRiverCharacteristics(sections, density);
}

void TfrmRiverDynamicParams::SetRiverCharacteristics(const TRiverSections& NewParams, double Density) {
  std::fill(Params.begin(), Params.end(), BLANK_SECTION);
  const std::size_t n = std::min(NewParams.size(), static_cast<std::size_t>(MaxNumSections));
  for (std::size_t s = 0; s < n; ++s) Params[s] = NewParams[s];
  for (int s = 0; s < MaxNumSections; ++s) SectionUsage[s] = s < static_cast<int>(n);
  SedimentDensity = Density > 0 ? Density : -1;
  txtDensity->setText(exponentText(SedimentDensity));
  building_ = true;
  updnNumSections->setValue(std::max<int>(1, static_cast<int>(n)));
  oldPosition_ = updnNumSections->value();
  building_ = false;
  BuildGrid();
}

void TfrmRiverDynamicParams::GetRiverCharacteristics(TRiverSections& NewParams, double& Density) const {
  NewParams.clear();
  for (int s = 0; s < SectionCount(); ++s) NewParams.push_back(Params[s]);
  Density = SedimentDensity;
}

bool TfrmRiverDynamicParams::GridIsComplete() const {
  for (int s = 0; s < SectionCount(); ++s) {
    const auto& p = Params[s];
    for (double v : {p.WCV, p.BSV, p.SSL, p.Length, p.Width, p.Depth, p.SedDepth})
      if (v == -1) return false;
  }
  return true;
}

// ---- Water treatment -------------------------------------------------------------------------------

TfrmRiverWaterTreatment::TfrmRiverWaterTreatment(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Water treatment"));
  auto* layout = new QVBoxLayout(clientArea());
  auto* methods = new QGroupBox(QStringLiteral(" Treatment method "), clientArea());
  auto* methodLayout = new QVBoxLayout(methods);
  rgpTreatment = new QButtonGroup(this);
  const char* names[] = {"No water treatment", "Coagulation - sedimentation - filtration",
                         "Slow sand filtration"};
  for (int k = 0; k < 3; ++k) {
    auto* button = new QRadioButton(QString::fromUtf8(names[k]), methods);
    rgpTreatment->addButton(button, k);
    methodLayout->addWidget(button);
  }
  rgpTreatment->button(0)->setChecked(true);
  sgdParams = new QTableWidget(clientArea());
  CommitTypedValueOnEnter(*sgdParams);
  sgdParams->horizontalHeader()->hide();
  sgdParams->verticalHeader()->hide();
  sgdParams->setColumnCount(4);
  lblNoElements =
      new QLabel(QStringLiteral("No nuclides have been discharged. Once some nuclides have been selected "
                                "treatment parameters can be entered on this form."),
                 clientArea());
  lblNoElements->setWordWrap(true);
  layout->addWidget(methods);
  layout->addWidget(sgdParams, 1);
  layout->addWidget(lblNoElements);
  connect(rgpTreatment, &QButtonGroup::idClicked, this, [this](int) { ShowMethod(); });
  connect(sgdParams, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (!building_ && col == 2 && row >= 1) CommitCell(row, sgdParams->item(row, col)->text());
  });
  connect(sgdParams, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (col == 3 && row >= 1) ReloadDefault(row);
  });
}

void TfrmRiverWaterTreatment::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  ShowMethod();
}

int TfrmRiverWaterTreatment::Treatment() const {
  return std::max(0, rgpTreatment->checkedId());
}

void TfrmRiverWaterTreatment::setTreatment(int method) {
  if (auto* button = rgpTreatment->button(std::clamp(method, 0, 2))) button->setChecked(true);
}

void TfrmRiverWaterTreatment::ShowMethod() {
  building_ = true;
  const int method = Treatment();
  const bool elements = !Elements.empty();
  sgdParams->setVisible(method > 0 && elements);
  lblNoElements->setVisible(method > 0 && !elements);
  sgdParams->setRowCount(static_cast<int>(Elements.size()) + 1);
  sgdParams->setItem(0, 0, fixedItem(QStringLiteral("Elements")));
  sgdParams->setItem(0, 1, fixedItem(QStringLiteral("  A")));
  sgdParams->setItem(0, 2, fixedItem(method > 0 ? QStringLiteral("Treatment parameter") : QString()));
  sgdParams->setItem(0, 3, fixedItem(QString()));
  for (std::size_t e = 0; e < Elements.size(); ++e) {
    const int row = static_cast<int>(e) + 1;
    sgdParams->setItem(row, 0, fixedItem(text(Elements[e])));
    QString isotopes;
    if (e < Isotopes.size())
      for (const auto& name : Isotopes[e]) isotopes += (isotopes.isEmpty() ? "" : ", ") + text(name);
    auto* more = fixedItem(QStringLiteral("..."));
    more->setToolTip(isotopes);
    sgdParams->setItem(row, 1, more);
    const double factor = method > 0 && GridValues.size() >= 2 ? GridValues[method - 1][e] : -1;
    sgdParams->setItem(row, 2, new QTableWidgetItem(exponentText(factor)));
    auto* reload = fixedItem(QStringLiteral("Default"));
    reload->setIcon(importIcon());
    reload->setToolTip(QStringLiteral("Reloads default values for ") + text(Elements[e]));
    sgdParams->setItem(row, 3, reload);
  }
  building_ = false;
}

void TfrmRiverWaterTreatment::CommitCell(int Row, const QString& typedText) {
  const int method = Treatment();
  if (method == 0 || Row < 1 || Row > static_cast<int>(Elements.size()) || GridValues.size() < 2) return;
  // Anything but a number of at least 0 is ignored: the cell shows the factor held again.
  const auto value = ReadUserNumber(typedText.toStdString());
  if (value && *value >= 0) GridValues[method - 1][Row - 1] = *value;
  ShowMethod();
}

void TfrmRiverWaterTreatment::ReloadDefault(int Row) {
  const int method = Treatment();
  if (method == 0 || Row < 1 || Row > static_cast<int>(Elements.size()) || DefaultValues.size() < 2) return;
  GridValues[method - 1][Row - 1] = DefaultValues[method - 1][Row - 1];
  ShowMethod();
}

bool TfrmRiverWaterTreatment::GridIsValid() const {
  const int method = Treatment();
  if (method == 0) return true;
  for (std::size_t e = 0; e < Elements.size(); ++e)
    if (GridValues.size() < 2 || GridValues[method - 1][e] == -1) {
      ui::userMessages().showInformation(QStringLiteral("Value(s) missing for ") + text(Elements[e]) +
                                         QStringLiteral("."));
      return false;
    }
  return true;
}

}  // namespace velta::models
