// Input forms of the river individual dose.
#include "river_dose_forms.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "enter_commits.h"
#include "leave_checks.h"
#include "list_entry.h"
#include "number_format.h"
#include "user_messages.h"
#include "velta_db/nuclides.h"
#include "velta_db/reference_data.h"
#include "velta_db/river_interface.h"
#include "velta_db/run_lists.h"

namespace velta::models {
namespace {

QString text(const std::string& s) {
  return QString::fromStdString(s);
}
QTableWidgetItem* fixedItem(const QString& s) {
  auto* item = new QTableWidgetItem(s);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}
QString rateText(double v) {
  return v == -1 ? QString() : text(format::formatPattern(v, "0.00E+0"));
}
QString habitText(double v) {
  return v == -1 ? QString() : text(format::formatFixed(v, 2));
}
void insertSorted(QListWidget& list, const QString& name) {
  int at = 0;
  while (at < list.count() && list.item(at)->text() < name) ++at;
  list.insertItem(at, name);
}

const char* const NO_MODEL = "<select a model>";

}  // namespace

// ---- Model picker ----------------------------------------------------------------------------------

TfrmRiverEvxModelPicker::TfrmRiverEvxModelPicker(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Model information"));
  auto* layout = new QVBoxLayout(clientArea());
  auto* kinds = new QGroupBox(QStringLiteral(" Model type "), clientArea());
  auto* kindLayout = new QHBoxLayout(kinds);
  rgpModelType = new QButtonGroup(this);
  const char* kindNames[] = {"Screening model", "Dynamic model", "Show all"};
  for (int k = 0; k < 3; ++k) {
    auto* button = new QRadioButton(QString::fromUtf8(kindNames[k]), kinds);
    rgpModelType->addButton(button, k);
    kindLayout->addWidget(button);
  }
  rgpModelType->button(2)->setChecked(true);
  auto* nuclides = new QGroupBox(QStringLiteral(" Radionuclides "), clientArea());
  auto* nucLayout = new QGridLayout(nuclides);
  lstAvailableNucs = new QListWidget(nuclides);
  lstAvailableNucs->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstSelectedNucs = new QListWidget(nuclides);
  cmdAddNuclides = new QPushButton(QStringLiteral("Add selected nuclides to filter"), nuclides);
  cmdRemoveNuclides = new QPushButton(QStringLiteral("Remove all nuclides from filter"), nuclides);
  lblNucGroupUnselected =
      new QLabel(QStringLiteral("When nuclides are added to the selected nuclides list the models "
                                "in the grid will be filtered appropriately."),
                 nuclides);
  lblNucGroupSelected = new QLabel(
      QStringLiteral("The list of available nuclides represent the nuclides in the selected model run."),
      nuclides);
  nucLayout->addWidget(new QLabel(QStringLiteral("Available:"), nuclides), 0, 0);
  nucLayout->addWidget(new QLabel(QStringLiteral("Filter by:"), nuclides), 0, 1);
  nucLayout->addWidget(lstAvailableNucs, 1, 0);
  nucLayout->addWidget(lstSelectedNucs, 1, 1);
  nucLayout->addWidget(cmdAddNuclides, 2, 0);
  nucLayout->addWidget(cmdRemoveNuclides, 2, 1);
  nucLayout->addWidget(lblNucGroupUnselected, 3, 0, 1, 2);
  nucLayout->addWidget(lblNucGroupSelected, 4, 0, 1, 2);
  auto* details = new QGroupBox(QStringLiteral(" Selected model details "), clientArea());
  auto* detailLayout = new QGridLayout(details);
  lblModelName = new QLabel(QString::fromUtf8(NO_MODEL), details);
  lblModelDate = new QLabel(QString::fromUtf8(NO_MODEL), details);
  lblModelType = new QLabel(QString::fromUtf8(NO_MODEL), details);
  cmdClearModel = new QPushButton(QStringLiteral("Clear selection"), details);
  detailLayout->addWidget(new QLabel(QStringLiteral("Name:"), details), 0, 0);
  detailLayout->addWidget(lblModelName, 0, 1);
  detailLayout->addWidget(new QLabel(QStringLiteral("Date:"), details), 1, 0);
  detailLayout->addWidget(lblModelDate, 1, 1);
  detailLayout->addWidget(new QLabel(QStringLiteral("Type:"), details), 2, 0);
  detailLayout->addWidget(lblModelType, 2, 1);
  detailLayout->addWidget(cmdClearModel, 3, 1);
  auto* models = new QGroupBox(QStringLiteral(" Compatible models  "), clientArea());
  auto* modelLayout = new QVBoxLayout(models);
  sgdModels = new QTableWidget(models);
  sgdModels->horizontalHeader()->hide();
  sgdModels->verticalHeader()->hide();
  sgdModels->setEditTriggers(QAbstractItemView::NoEditTriggers);
  modelLayout->addWidget(sgdModels);
  auto* times = new QGroupBox(QStringLiteral(" Output times "), clientArea());
  auto* timeLayout = new QVBoxLayout(times);
  lblTimesNotSelected = new QLabel(
      QStringLiteral(
          "When a dynamic river model is selected a list of selectable output times will appear here."),
      times);
  lblTimesScreeningSelected =
      new QLabel(QStringLiteral("Output times are not applicable to the screening river model."), times);
  lblTimesDynamicSelected =
      new QLabel(QStringLiteral("Select the output times required in this assessment."), times);
  chklstOutputTimes = new QListWidget(times);
  // Room for a few times even when the grid of models takes the window's height.
  chklstOutputTimes->setMinimumHeight(4 * chklstOutputTimes->fontMetrics().height() + 8);
  for (auto* w : std::initializer_list<QWidget*>{lblTimesNotSelected, lblTimesScreeningSelected,
                                                 lblTimesDynamicSelected, chklstOutputTimes})
    timeLayout->addWidget(w);
  layout->addWidget(kinds);
  layout->addWidget(nuclides);
  layout->addWidget(details);
  layout->addWidget(models, 1);
  layout->addWidget(times);
  layout->addWidget(new QLabel(QStringLiteral("Apply relevant model type and nuclide filters then "
                                              "double-click on a model in the grid to select it."),
                               clientArea()));

  db::GetModelNuclides(-1, AvailableNuclides);
  connect(rgpModelType, &QButtonGroup::idClicked, this, [this](int) { RefreshGrid(); });
  connect(cmdAddNuclides, &QPushButton::clicked, this, [this] {
    QStringList names;
    for (auto* item : lstAvailableNucs->selectedItems()) names << item->text();
    AddToFilter(names);
  });
  connect(lstAvailableNucs, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { AddToFilter({item->text()}); });
  connect(lstSelectedNucs, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { RemoveFromFilter(item->text()); });
  connect(cmdRemoveNuclides, &QPushButton::clicked, this, [this] { cmdRemoveNuclidesClick(); });
  connect(sgdModels, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { PickRow(row); });
  connect(cmdClearModel, &QPushButton::clicked, this, [this] { cmdClearModelClick(); });
  ResetAvailable();
  RefreshGrid();
  UpdateHints();
}

void TfrmRiverEvxModelPicker::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  Restore();
}

void TfrmRiverEvxModelPicker::RefreshGrid() {
  TIntArray ids;
  for (const auto& n : SelectedNuclides) ids.push_back(n.ID);
  TRiverModelSummaries runs;
  const int kind = std::max(0, rgpModelType->checkedId());
  if (!db::ReadRiverRunsWithNuclide(kind, ids, runs)) runs.clear();
  sgdModels->clear();
  sgdModels->setColumnCount(5);
  sgdModels->setRowCount(static_cast<int>(std::max<std::size_t>(1, runs.size())) + 1);
  const char* headings[] = {"Model name", "Description", "Date", "Type", "Water treatment"};
  const int widths[] = {120, 150, 80, 80, 120};
  for (int c = 0; c < 5; ++c) {
    sgdModels->setItem(0, c, fixedItem(QString::fromUtf8(headings[c])));
    sgdModels->setColumnWidth(c, widths[c]);
  }
  ModelIDs.clear();
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const auto& run = runs[r];
    ModelIDs.push_back(run.ID);
    const QString cells[] = {text(run.Name), text(run.Description), text(run.Date), text(run.ModelType),
                             text(run.TreatmentType)};
    for (int c = 0; c < 5; ++c) sgdModels->setItem(static_cast<int>(r) + 1, c, fixedItem(cells[c]));
  }
}

void TfrmRiverEvxModelPicker::ResetAvailable() {
  SelectedNuclides.clear();
  lstSelectedNucs->clear();
  lstAvailableNucs->clear();
  for (const auto& name : AvailableNuclides) lstAvailableNucs->addItem(text(name));
}

void TfrmRiverEvxModelPicker::AddToFilter(const QStringList& names) {
  for (const auto& name : names) {
    const auto found = lstAvailableNucs->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) continue;
    delete lstAvailableNucs->takeItem(lstAvailableNucs->row(found.front()));
    const TIDPairing entry{db::GetNuclideID(name.toStdString()), name.toStdString()};
    SelectedNuclides.insert(std::upper_bound(SelectedNuclides.begin(), SelectedNuclides.end(), entry,
                                             [](const auto& a, const auto& b) { return a.Name < b.Name; }),
                            entry);
  }
  lstSelectedNucs->clear();
  for (const auto& n : SelectedNuclides) lstSelectedNucs->addItem(text(n.Name));
  RefreshGrid();
}

void TfrmRiverEvxModelPicker::RemoveFromFilter(const QString& name) {
  const auto at = std::find_if(SelectedNuclides.begin(), SelectedNuclides.end(),
                               [&](const auto& n) { return text(n.Name) == name; });
  if (at == SelectedNuclides.end()) return;
  SelectedNuclides.erase(at);
  for (auto* item : lstSelectedNucs->findItems(name, Qt::MatchExactly))
    delete lstSelectedNucs->takeItem(lstSelectedNucs->row(item));
  insertSorted(*lstAvailableNucs, name);
  RefreshGrid();
}

void TfrmRiverEvxModelPicker::cmdRemoveNuclidesClick() {
  if (SelectedModelID == -1) {
    ResetAvailable();
    RefreshGrid();
    return;
  }
  while (!SelectedNuclides.empty()) RemoveFromFilter(text(SelectedNuclides.front().Name));
}

void TfrmRiverEvxModelPicker::PickRow(int Row) {
  if (ModelIDs.empty() || Row < 1 || Row > static_cast<int>(ModelIDs.size())) return;
  SelectedModelID = ModelIDs[Row - 1];
  lblModelName->setText(sgdModels->item(Row, 0)->text());
  lblModelDate->setText(sgdModels->item(Row, 2)->text());
  lblModelType->setText(sgdModels->item(Row, 3)->text());
  lstAvailableNucs->clear();
  for (const auto& name : db::GetDischargedNuclides(SelectedModelID))
    if (std::none_of(SelectedNuclides.begin(), SelectedNuclides.end(),
                     [&](const auto& n) { return n.Name == name; }))
      lstAvailableNucs->addItem(text(name));
  chklstOutputTimes->clear();
  TIntArray times;
  if (db::GetRunOutputTimes(times, SelectedModelID)) {
    Times = times;
    for (int t : times) {
      auto* item = new QListWidgetItem(QString::number(t) +
                                       (t == 1 ? QStringLiteral(" year") : QStringLiteral(" years")));
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
      chklstOutputTimes->addItem(item);
    }
  } else {
    Times.clear();
  }
  UpdateHints();
}

void TfrmRiverEvxModelPicker::cmdClearModelClick() {
  SelectedModelID = -1;
  for (auto* label : {lblModelName, lblModelDate, lblModelType}) label->setText(QString::fromUtf8(NO_MODEL));
  QStringList kept;
  for (const auto& n : SelectedNuclides) kept << text(n.Name);
  ResetAvailable();
  AddToFilter(kept);
  UpdateHints();
}

void TfrmRiverEvxModelPicker::UpdateHints() {
  const bool picked = SelectedModelID != -1;
  lblNucGroupSelected->setVisible(picked);
  lblNucGroupUnselected->setVisible(!picked);
  const QString type = lblModelType->text();
  lblTimesNotSelected->setVisible(type == QString::fromUtf8(NO_MODEL));
  lblTimesScreeningSelected->setVisible(type == QStringLiteral("Screening"));
  lblTimesDynamicSelected->setVisible(type == QStringLiteral("Dynamic"));
  chklstOutputTimes->setVisible(type == QStringLiteral("Dynamic"));
}

TIntArray TfrmRiverEvxModelPicker::TickedTimes() const {
  TIntArray ticked;
  for (int i = 0; i < chklstOutputTimes->count(); ++i) {
    const auto* item = chklstOutputTimes->item(i);
    if (item->checkState() == Qt::Checked) ticked.push_back(item->text().section(' ', 0, 0).toInt());
  }
  return ticked;
}

QStringList TfrmRiverEvxModelPicker::KeptNuclides() const {
  QStringList names;
  for (int i = 0; i < lstSelectedNucs->count(); ++i) names << lstSelectedNucs->item(i)->text();
  return names;
}

void TfrmRiverEvxModelPicker::Restore() {
  const int model = SelectedModelID;
  const auto handedNuclides = HandedNuclides;
  const auto handedTimes = Times;
  cmdClearModelClick();
  ResetAvailable();
  RefreshGrid();
  if (model != -1) {
    const auto at = std::find(ModelIDs.begin(), ModelIDs.end(), model);
    if (at != ModelIDs.end()) {
      const int row = static_cast<int>(at - ModelIDs.begin()) + 1;
      sgdModels->setCurrentCell(row, 0);
      PickRow(row);
    }
  }
  QStringList names;
  for (const auto& n : handedNuclides) names << text(n);
  AddToFilter(names);
  if (model != -1)
    for (int i = 0; i < chklstOutputTimes->count(); ++i) {
      auto* item = chklstOutputTimes->item(i);
      const int t = item->text().section(' ', 0, 0).toInt();
      item->setCheckState(std::find(handedTimes.begin(), handedTimes.end(), t) != handedTimes.end()
                              ? Qt::Checked
                              : Qt::Unchecked);
    }
  UpdateHints();
}

// ---- Discharges ------------------------------------------------------------------------------------

TfrmRiverEvxNuclides::TfrmRiverEvxNuclides(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Discharge information"));
  auto* layout = new QVBoxLayout(clientArea());
  pnlNoModel = new QLabel(
      QStringLiteral("A model must be selected before discharge information can be provided."), clientArea());
  auto* row = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  lstAvailable = new QListWidget(clientArea());
  lstAvailable->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cmdAddSelected = new QPushButton(QStringLiteral("Add selected nuclides"), clientArea());
  cmdRemoveAll = new QPushButton(QStringLiteral("Remove all nuclides"), clientArea());
  left->addWidget(lstAvailable);
  left->addWidget(cmdAddSelected);
  left->addWidget(cmdRemoveAll);
  sgdNuclides = new QTableWidget(clientArea());
  CommitTypedValueOnEnter(*sgdNuclides);
  sgdNuclides->horizontalHeader()->hide();
  sgdNuclides->verticalHeader()->hide();
  sgdNuclides->setColumnCount(3);
  row->addLayout(left);
  row->addWidget(sgdNuclides, 1);
  layout->addWidget(pnlNoModel);
  layout->addLayout(row);
  connect(cmdAddSelected, &QPushButton::clicked, this, [this] { cmdAddSelectedClick(); });
  connect(lstAvailable, &QListWidget::itemDoubleClicked, this, [this] { cmdAddSelectedClick(); });
  connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { cmdRemoveAllClick(); });
  connect(sgdNuclides, &QTableWidget::cellClicked, this, [this](int r, int c) {
    if (c == 2) RemoveRow(r);
  });
  connect(sgdNuclides, &QTableWidget::cellChanged, this, [this](int r, int c) {
    if (!building_ && c == 1)
      ui::answerLeave([this, r, c] { CommitRate(r, sgdNuclides->item(r, c)->text()); });
  });
  BuildGrid();
}

void TfrmRiverEvxNuclides::ClearNucs() {
  lstAvailable->clear();
  DischargeNucNames.clear();
  DischargeNucAmounts.clear();
}

void TfrmRiverEvxNuclides::AddNuc(const std::string& NucName, double NucDisRate) {
  lstAvailable->addItem(text(NucName));
  DischargeNucNames.push_back(NucName);
  DischargeNucAmounts.push_back(NucDisRate);
}

double TfrmRiverEvxNuclides::GetDisRate(const std::string& NucName) const {
  double rate = 0;
  for (std::size_t k = 0; k < DischargeNucNames.size(); ++k)
    if (DischargeNucNames[k] == NucName) rate = DischargeNucAmounts[k];
  return rate;
}

void TfrmRiverEvxNuclides::SetDischargeRate(int NucIndex, double DischargeRate) {
  if (NucIndex >= 0 && NucIndex < static_cast<int>(Discharges.size())) Discharges[NucIndex] = DischargeRate;
  BuildGrid();
}

void TfrmRiverEvxNuclides::BuildGrid() {
  building_ = true;
  // Rows in name order (case ignored); the rates stay with their nuclides.
  std::vector<std::pair<std::string, double>> rows;
  for (std::size_t k = 0; k < SelectedNuclides.size(); ++k)
    rows.emplace_back(SelectedNuclides[k], k < Discharges.size() ? Discharges[k] : -1.0);
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    return QString::fromStdString(a.first).compare(QString::fromStdString(b.first), Qt::CaseInsensitive) < 0;
  });
  SelectedNuclides.clear();
  Discharges.clear();
  for (const auto& [name, rate] : rows) {
    SelectedNuclides.push_back(name);
    Discharges.push_back(rate);
  }
  sgdNuclides->setRowCount(static_cast<int>(rows.size()) + 2);
  sgdNuclides->setItem(0, 0, fixedItem(QStringLiteral("Nuclide")));
  sgdNuclides->setItem(0, 1, fixedItem(QStringLiteral("Discharge rate (Bq/y)")));
  sgdNuclides->setItem(0, 2, fixedItem(QString()));
  sgdNuclides->setColumnWidth(0, 100);
  sgdNuclides->setColumnWidth(1, 150);
  sgdNuclides->setColumnWidth(2, 70);
  for (int r = 1; r < sgdNuclides->rowCount(); ++r) {
    const bool nuclide = r <= static_cast<int>(rows.size());
    sgdNuclides->setItem(r, 0, fixedItem(nuclide ? text(rows[r - 1].first) : QString()));
    auto* rate = new QTableWidgetItem(nuclide ? rateText(rows[r - 1].second) : QString());
    if (!nuclide) rate->setFlags(Qt::ItemIsEnabled);
    sgdNuclides->setItem(r, 1, rate);
    sgdNuclides->setItem(r, 2, fixedItem(nuclide ? QStringLiteral("Remove") : QString()));
  }
  building_ = false;
}

void TfrmRiverEvxNuclides::cmdAddSelectedClick() {
  const auto selected = lstAvailable->selectedItems();
  if (selected.isEmpty()) return;
  for (auto* item : selected) {
    const auto name = item->text().toStdString();
    SelectedNuclides.push_back(name);
    Discharges.push_back(GetDisRate(name));
    delete lstAvailable->takeItem(lstAvailable->row(item));
  }
  BuildGrid();
}

void TfrmRiverEvxNuclides::cmdRemoveAllClick() {
  for (const auto& name : SelectedNuclides) insertSorted(*lstAvailable, text(name));
  SelectedNuclides.clear();
  Discharges.clear();
  BuildGrid();
}

void TfrmRiverEvxNuclides::RemoveRow(int Row) {
  if (Row < 1 || Row > static_cast<int>(SelectedNuclides.size())) {
    BuildGrid();
    return;
  }
  insertSorted(*lstAvailable, text(SelectedNuclides[Row - 1]));
  SelectedNuclides.erase(SelectedNuclides.begin() + (Row - 1));
  Discharges.erase(Discharges.begin() + (Row - 1));
  BuildGrid();
}

void TfrmRiverEvxNuclides::CommitRate(int Row, const QString& typedText) {
  if (Row < 1 || Row > static_cast<int>(SelectedNuclides.size())) return;
  double& rate = Discharges[Row - 1];
  const auto value = ReadUserNumber(typedText.toStdString());
  if (value && *value >= 1.0e-30 && *value <= 1.0e30) {
    rate = *value;  // held whole; the cell shows three digits
  } else if (rate == -1) {  // anything else: a nuclide without a rate is told the range
    ui::userMessages().showWarning(
        QStringLiteral("Discharge rate must be between 1.0E-30 Bq/y and 1.0E30 Bq/y"));
  }  // and one with a rate shows it again, without a message
  BuildGrid();
}

// ---- Habits ----------------------------------------------------------------------------------------

TfrmRiverEvxHabits::TfrmRiverEvxHabits(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Habit data & exposure pathways"));
  auto* layout = new QVBoxLayout(clientArea());
  pnlNoModel =
      new QLabel(QStringLiteral("A model must be selected before habits can be defined."), clientArea());
  tabSections = new QTabBar(clientArea());
  tabSections->installEventFilter(this);
  auto* row = new QHBoxLayout;
  const char* groupNames[] = {" Adult ", " Child ", " Infant "};
  const char* usedNames[] = {"Provide habit data for adults", "Provide habit data for children",
                             "Provide habit data for infants"};
  for (int a = 0; a < 3; ++a) {
    auto& c = ages[a];
    c.group = new QGroupBox(QString::fromUtf8(groupNames[a]), clientArea());
    auto* g = new QGridLayout(c.group);
    c.used = new QCheckBox(QString::fromUtf8(usedNames[a]), c.group);
    c.extBeta = new QCheckBox(QStringLiteral("External Beta"), c.group);
    c.extGamma = new QCheckBox(QStringLiteral("External Gamma"), c.group);
    c.occupancy = new QLineEdit(c.group);
    c.occupancyAvg = new QRadioButton(QStringLiteral("Average"), c.group);
    c.occupancyCrit = new QRadioButton(QStringLiteral("Critical"), c.group);
    c.fish = new QCheckBox(QStringLiteral("Ingestion of fish"), c.group);
    c.fishRate = new QLineEdit(c.group);
    c.fishAvg = new QRadioButton(QStringLiteral("Average"), c.group);
    c.fishCrit = new QRadioButton(QStringLiteral("Critical"), c.group);
    c.water = new QCheckBox(QStringLiteral("Ingestion of drinking water"), c.group);
    c.untreated = new QRadioButton(QStringLiteral("Untreated"), c.group);
    c.treated = new QRadioButton(QStringLiteral("Treated (coagulation)"), c.group);
    c.waterRate = new QLineEdit(c.group);
    c.waterDefault = new QCheckBox(QStringLiteral("Default"), c.group);
    for (auto* b : {c.occupancyAvg, c.occupancyCrit, c.fishAvg, c.fishCrit, c.untreated, c.treated})
      b->setAutoExclusive(false);
    int r = 0;
    g->addWidget(c.used, r++, 0, 1, 3);
    g->addWidget(c.extBeta, r, 0);
    g->addWidget(c.extGamma, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Enter occupancy time (h/y)"), c.group), r++, 0, 1, 3);
    g->addWidget(c.occupancy, r, 0);
    g->addWidget(c.occupancyAvg, r, 1);
    g->addWidget(c.occupancyCrit, r++, 2);
    g->addWidget(c.fish, r++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Enter ingestion rate (kg/y)"), c.group), r++, 0, 1, 3);
    g->addWidget(c.fishRate, r, 0);
    g->addWidget(c.fishAvg, r, 1);
    g->addWidget(c.fishCrit, r++, 2);
    g->addWidget(c.water, r++, 0, 1, 3);
    g->addWidget(c.untreated, r, 0);
    g->addWidget(c.treated, r++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Enter ingestion rate (l/y)"), c.group), r++, 0, 1, 3);
    g->addWidget(c.waterRate, r, 0);
    g->addWidget(c.waterDefault, r++, 1);
    row->addWidget(c.group);
    const std::pair<QCheckBox*, bool TRiverHabit::*> flags[] = {{c.used, &TRiverHabit::IsUsed},
                                                                {c.extBeta, &TRiverHabit::ExternalBeta},
                                                                {c.extGamma, &TRiverHabit::ExternalGamma},
                                                                {c.fish, &TRiverHabit::FishIng},
                                                                {c.water, &TRiverHabit::WaterIng}};
    for (const auto& [box, field] : flags)
      connect(box, &QCheckBox::toggled, this, [this, a, field = field](bool on) {
        if (!building_) SetFlag(a, field, on);
      });
    ui::checkEveryLeave(*c.occupancy,
                        [this, a] { return CommitBox(a, OCCUPANCY, ages[a].occupancy->text()); });
    ui::checkEveryLeave(*c.fishRate, [this, a] { return CommitBox(a, FISH, ages[a].fishRate->text()); });
    ui::checkEveryLeave(*c.waterRate, [this, a] { return CommitBox(a, WATER, ages[a].waterRate->text()); });
    connect(c.occupancyAvg, &QRadioButton::clicked, this,
            [this, a] { CommitBox(a, OCCUPANCY, habitText(OccupancyAverage[a])); });
    connect(c.occupancyCrit, &QRadioButton::clicked, this,
            [this, a] { CommitBox(a, OCCUPANCY, habitText(OccupancyCritical[a])); });
    connect(c.fishAvg, &QRadioButton::clicked, this,
            [this, a] { CommitBox(a, FISH, habitText(IngRateFishAverage[a])); });
    connect(c.fishCrit, &QRadioButton::clicked, this,
            [this, a] { CommitBox(a, FISH, habitText(IngRateFishCritical[a])); });
    connect(c.waterDefault, &QCheckBox::clicked, this,
            [this, a] { CommitBox(a, WATER, habitText(IngRateWaterDefault[a])); });
    connect(c.untreated, &QRadioButton::clicked, this,
            [this, a] { SetFlag(a, &TRiverHabit::WaterTreated, false); });
    connect(c.treated, &QRadioButton::clicked, this,
            [this, a] { SetFlag(a, &TRiverHabit::WaterTreated, true); });
  }
  layout->addWidget(pnlNoModel);
  layout->addWidget(tabSections);
  layout->addLayout(row);
  connect(tabSections, &QTabBar::currentChanged, this, [this](int) {
    if (building_) return;
    tabSectionsChanging();
    ShowSection();
  });

  // Database defaults, read once.
  TStringArray ageNames, foods;
  TIngestionRates rates;
  db::GetIngestionRates("River", ageNames, foods, rates);
  const auto index = [](const TStringArray& list, const char* name) {
    const auto at = std::find(list.begin(), list.end(), name);
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
  };
  if (index(ageNames, "Adult") < 0 || index(ageNames, "Child") < 0 || index(ageNames, "Infant") < 0)
    ui::userMessages().showWarning(
        QStringLiteral("Default ingestion rates missing for at least one age group."));
  const int fish = index(foods, "Freshwater Fish"), water = index(foods, "Drinking Water");
  if (fish < 0 || water < 0)
    ui::userMessages().showWarning(
        QStringLiteral("Default ingestion rates missing for at least one food group."));
  for (int a = 0; a < 3; ++a) {
    const int age = index(ageNames, a == 0 ? "Adult" : a == 1 ? "Child" : "Infant");
    const auto rate = [&](int food, bool critical) {
      if (age < 0 || food < 0) return -1.0;
      const auto& pair = rates.at(age).at(food);
      return critical ? pair.Critical : pair.Average;
    };
    IngRateFishCritical[a] = rate(fish, true);
    IngRateFishAverage[a] = rate(fish, false);
    IngRateWaterDefault[a] = rate(water, false);
  }
  db::GetRiverDefaultOccupancies(OccupancyCritical[0], OccupancyAverage[0], OccupancyCritical[1],
                                 OccupancyAverage[1], OccupancyCritical[2], OccupancyAverage[2]);
}

void TfrmRiverEvxHabits::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  ShowSections();
}

void TfrmRiverEvxHabits::ResetHabitData(int SectionIndex, TRiverHabits& Data) const {
  if (SectionIndex < 0 || SectionIndex >= static_cast<int>(Data.size())) return;
  Data[SectionIndex].resize(3);
  for (int a = 0; a < 3; ++a) {
    auto& h = Data[SectionIndex][a];
    h.IsUsed = h.ExternalBeta = h.ExternalGamma = h.FishIng = h.WaterIng = true;
    h.Occupancy = OccupancyCritical[a];
    h.FishIngRate = IngRateFishCritical[a];
    h.WaterIngRate = IngRateWaterDefault[a];
    h.CanUseTreated = h.WaterTreated = TreatmentType > 0;
    h.IsSandFilt = TreatmentType == 2;
  }
}

void TfrmRiverEvxHabits::ShowSections() {
  if (HabitData.empty()) return;
  building_ = true;
  while (tabSections->count() > 0) tabSections->removeTab(0);
  for (std::size_t s = 0; s < HabitData.size(); ++s)
    tabSections->addTab(QStringLiteral("Section %1").arg(s + 1));
  tabSections->setCurrentIndex(0);
  const auto& first = HabitData[0][0];
  for (auto& c : ages)
    c.treated->setText(first.IsSandFilt ? QStringLiteral("Treated (slow sand filtration)")
                                        : QStringLiteral("Treated (coagulation)"));
  building_ = false;
  ShowSection();
}

void TfrmRiverEvxHabits::ShowSection() {
  const int s = CurrentSection();
  if (s >= static_cast<int>(HabitData.size())) return;
  shownSection_ = s;
  building_ = true;
  for (int a = 0; a < 3; ++a) {
    const auto& h = HabitData[s][a];
    auto& c = ages[a];
    c.used->setChecked(h.IsUsed);
    c.extBeta->setChecked(h.ExternalBeta);
    c.extGamma->setChecked(h.ExternalGamma);
    c.fish->setChecked(h.FishIng);
    c.water->setChecked(h.WaterIng);
    c.untreated->setChecked(!h.WaterTreated);
    c.treated->setChecked(h.WaterTreated);
    c.occupancy->setText(habitText(h.Occupancy));
    c.fishRate->setText(habitText(h.FishIngRate));
    c.waterRate->setText(habitText(h.WaterIngRate));
    c.occupancyCrit->setChecked(c.occupancy->text() == habitText(OccupancyCritical[a]) && h.Occupancy != -1);
    c.occupancyAvg->setChecked(c.occupancy->text() == habitText(OccupancyAverage[a]) && h.Occupancy != -1);
    c.fishCrit->setChecked(c.fishRate->text() == habitText(IngRateFishCritical[a]) && h.FishIngRate != -1);
    c.fishAvg->setChecked(c.fishRate->text() == habitText(IngRateFishAverage[a]) && h.FishIngRate != -1);
    c.waterDefault->setChecked(c.waterRate->text() == habitText(IngRateWaterDefault[a]) &&
                               h.WaterIngRate != -1);
  }
  building_ = false;
  EnableControls();
}

void TfrmRiverEvxHabits::EnableControls() {
  const bool canTreat = !HabitData.empty() && !HabitData[0].empty() && HabitData[0][0].CanUseTreated;
  for (auto& c : ages) {
    const bool used = c.used->isChecked();
    for (auto* box : {c.extBeta, c.extGamma, c.fish, c.water}) box->setEnabled(used);
    const bool external = used && (c.extBeta->isChecked() || c.extGamma->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{c.occupancy, c.occupancyAvg, c.occupancyCrit})
      w->setEnabled(external);
    const bool fish = used && c.fish->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{c.fishRate, c.fishAvg, c.fishCrit}) w->setEnabled(fish);
    const bool water = used && c.water->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{c.waterRate, c.waterDefault, c.untreated})
      w->setEnabled(water);
    c.treated->setEnabled(water && canTreat);
  }
}

void TfrmRiverEvxHabits::SetFlag(int Age, bool TRiverHabit::*Field, bool value) {
  const int s = CurrentSection();
  if (s < static_cast<int>(HabitData.size())) HabitData[s][Age].*Field = value;
  ShowSection();
}

// A click on a tab takes no focus, so the box being typed into has not been left: its number is
// committed to the section shown until now (committing shows the section chosen, so the other boxes,
// committed when they were left, are no longer marked as typed).
void TfrmRiverEvxHabits::tabSectionsChanging() {
  for (int a = 0; a < 3; ++a) {
    const std::pair<Box, QLineEdit*> boxes[] = {
        {OCCUPANCY, ages[a].occupancy}, {FISH, ages[a].fishRate}, {WATER, ages[a].waterRate}};
    for (const auto& [which, box] : boxes) {
      const Box committed = which;
      QLineEdit* const typed = box;
      if (typed->isModified())
        ui::answerLeave([this, a, committed, typed] { CommitBox(a, committed, typed->text()); });
    }
  }
}

bool TfrmRiverEvxHabits::CommitBox(int Age, Box Which, const QString& typedText) {
  const int s = shownSection_;
  if (s >= static_cast<int>(HabitData.size()) || Age < 0 || Age > 2) return true;
  double minimum = 0, maximum = 8784;  // [h/y] a leap year
  double TRiverHabit::*field = &TRiverHabit::Occupancy;
  if (Which == FISH) {
    minimum = 1e-30;
    maximum = 1e30;
    field = &TRiverHabit::FishIngRate;
  } else if (Which == WATER) {
    const double limits[] = {2000, 1200, 900};  // [l/y] adult, child, infant
    maximum = limits[Age];
    field = &TRiverHabit::WaterIngRate;
  }
  if (typedText.trimmed().isEmpty()) {  // nothing typed (or no default): as it was
    ShowSection();
    return false;
  }
  // Text that is not a number, or a negative number, leaves the value stored so far, without a message.
  const auto value = ReadUserNumber(typedText.toStdString());
  const bool taken = value && *value >= minimum && *value <= maximum;
  if (value && *value >= 0) {
    if (!taken)
      ui::userMessages().showWarning(QString::fromStdString("Parameter value must be between " +
                                                            format::formatGeneral(minimum) + " and " +
                                                            format::formatGeneral(maximum)));
    else
      HabitData[s][Age].*field = *value;  // held whole; the box shows two decimals
  }
  ShowSection();
  return taken;
}

void TfrmRiverEvxHabits::CopySection(int From, int To) {
  if (From == To || From < 0 || To < 0 || From >= static_cast<int>(HabitData.size()) ||
      To >= static_cast<int>(HabitData.size()))
    return;
  if (!ui::userMessages().confirm(
          QStringLiteral("Copy all data from section %1 to section %2?").arg(From + 1).arg(To + 1)))
    return;
  HabitData[To] = HabitData[From];
  ShowSection();
}

bool TfrmRiverEvxHabits::eventFilter(QObject* watched, QEvent* event) {
  // Dragging one section's tab onto another copies the section.
  if (watched == tabSections && event->type() == QEvent::MouseButtonPress) {
    pressedTab_ = tabSections->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
  } else if (watched == tabSections && event->type() == QEvent::MouseButtonRelease) {
    const int target = tabSections->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (pressedTab_ >= 0 && target >= 0 && target != pressedTab_) CopySection(pressedTab_, target);
    pressedTab_ = -1;
  }
  return TfrmReqTemplate::eventFilter(watched, event);
}

}  // namespace velta::models
