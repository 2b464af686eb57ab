// The discharges form of the marine dose assessments.
#include "evx_discharges_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "enter_commits.h"
#include "grid_utilities.h"
#include "leave_checks.h"
#include "marine_form_rules.h"
#include "recipe.h"
#include "user_messages.h"

namespace velta::marine {
namespace {

// Column indexes of sgdNuclides. Row 0 holds the headings, rows 1 to ParentCount() hold the
// nuclides, and the last row stays blank.
constexpr int NAME_COL = 0, RATE_COL = 1, REMOVE_COL = 2;
// COMMITTED is what CommitRow compares the cell text with to tell whether it was edited. It is
// also what a refused text is put back to.
constexpr int COMMITTED = Qt::UserRole;  // the rate text in force in a rate cell
// GetConc uses EXACT instead of the parsed text while the text still equals COMMITTED, so an
// untouched rate keeps its unrounded value.
constexpr int EXACT = Qt::UserRole + 1;  // the rate in force [Bq/y], which the text shows rounded

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// Items made here lack Qt::ItemIsEditable, so headings, names, the blank row and the "Remove"
// cells cannot be typed into. Only the rate items made in insertNuclideRow can be edited.
QTableWidgetItem* fixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// Locale-aware order of nuclide names. SortGridRows uses it, and so does cmdAddSelectedClick to
// find where a new name goes.
bool nameBefore(const QString& a, const QString& b) {
  return QString::localeAwareCompare(a, b) < 0;
}

}  // namespace

TfrmEvxDischarges::TfrmEvxDischarges(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setObjectName("frmEvxDischarges");
  setWindowTitle(QStringLiteral("Discharged Nuclides"));
  auto* layout = new QVBoxLayout(clientArea());
  pnlNoModel = new QLabel(
      QStringLiteral("A model must be selected before discharge information can be provided."), clientArea());
  pnlNoModel->setAlignment(Qt::AlignCenter);
  TabControlInstance = new QTabBar(clientArea());
  TabControlInstance->setObjectName("TabControlInstance");
  TabControlInstance->setFocusPolicy(Qt::StrongFocus);  // a click on a tab ends an edit in the grid
  TabControlInstance->installEventFilter(this);
  pnlTab = new QWidget(clientArea());
  auto* tabLayout = new QHBoxLayout(pnlTab);
  auto* left = new QVBoxLayout;
  lstAvailable = new QListWidget(pnlTab);
  lstAvailable->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cmdAddSelected = new QPushButton(QStringLiteral("Add selected nuclides"), pnlTab);
  cmdRemoveAll = new QPushButton(QStringLiteral("Remove all nuclides"), pnlTab);
  left->addWidget(lstAvailable, 1);
  left->addWidget(cmdAddSelected);
  left->addWidget(cmdRemoveAll);
  // Two rows by three columns: the heading row and the blank row, which clearGrid fills at the end
  // of the constructor.
  sgdNuclides = new QTableWidget(2, 3, pnlTab);
  CommitTypedValueOnEnter(*sgdNuclides);
  sgdNuclides->setObjectName("sgdNuclides");
  sgdNuclides->horizontalHeader()->hide();
  sgdNuclides->verticalHeader()->hide();
  sgdNuclides->setSelectionMode(QAbstractItemView::SingleSelection);
  sgdNuclides->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  sgdNuclides->setColumnWidth(NAME_COL, 100);
  sgdNuclides->setColumnWidth(RATE_COL, 150);
  sgdNuclides->setColumnWidth(REMOVE_COL, 70);
  // Every column in view: the grid is as wide as its columns, its frame and a vertical scroll bar, so
  // that moving to the rate cell never scrolls the names away.
  sgdNuclides->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // 100 + 150 + 70 = 320 must match the column widths set above. Changing one width without this
  // sum lets the horizontal view scroll.
  sgdNuclides->setMinimumWidth(100 + 150 + 70 + 2 * sgdNuclides->frameWidth() +
                               sgdNuclides->verticalScrollBar()->sizeHint().width());
  // Enter in nuclide row r moves to the rate cell of row r + 1. From the last nuclide row this
  // lands on the blank row. The heading and blank rows are left where they are.
  RunOnEnter(*sgdNuclides, AfterEnter::KeyUsed, [this] {
    const int row = sgdNuclides->currentRow();
    if (row >= 1 && row <= ParentCount()) sgdNuclides->setCurrentCell(row + 1, RATE_COL);
  });
  // Mouse events over the cells reach the viewport, not the table. Tracking delivers MouseMove
  // without a button held, for the cursor over "Remove".
  sgdNuclides->viewport()->installEventFilter(this);
  sgdNuclides->viewport()->setMouseTracking(true);
  tabLayout->addLayout(left);
  tabLayout->addWidget(sgdNuclides, 1);
  btnYearsMatch = new QPushButton(QStringLiteral("Copy to all years"), clientArea());
  layout->addWidget(pnlNoModel);
  layout->addWidget(TabControlInstance);
  layout->addWidget(pnlTab, 1);
  layout->addWidget(btnYearsMatch, 0, Qt::AlignLeft);

  connect(cmdAddSelected, &QPushButton::clicked, this, [this] { cmdAddSelectedClick(); });
  connect(lstAvailable, &QListWidget::itemDoubleClicked, this, [this] { cmdAddSelectedClick(); });
  connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { cmdRemoveAllClick(); });
  connect(btnYearsMatch, &QPushButton::clicked, this, [this] { btnYearsMatchClick(); });
  connect(TabControlInstance, &QTabBar::currentChanged, this, [this](int now) {
    // A rate still in its cell editor belongs to the year left, which the grid shows until now (the tab
    // bar takes the focus on a click, which ends the edit first; a tab chosen otherwise does not).
    if (!building_) finishEditing();
    // shownTab_ changes only after finishEditing, because currentTable() reads it. The rate typed
    // is then committed into the year being left, and tabPageChange loads the new year.
    shownTab_ = now;
    if (!building_) tabPageChange();
  });
  connect(sgdNuclides, &QTableWidget::cellChanged, this, [this](int row, int col) {
    // building_ keeps the form's own setText and setItem calls from reaching CommitRow. Edits
    // outside the rate column are ignored.
    if (!building_ && col == RATE_COL) ui::answerLeave([this, row] { CommitRow(row); });
  });
  connect(sgdNuclides, &QTableWidget::currentCellChanged, this, [this](int row) { PrevRow = row; });
  connect(sgdNuclides, &QTableWidget::cellClicked, this, [this](int row, int col) {
    // RemoveNuclideRow itself rejects the heading and blank rows, so a click on their Remove
    // column does nothing.
    if (col == REMOVE_COL && ParentCount() > 0) RemoveNuclideRow(row);
  });

  // FormCreate: the headings, no nuclide and the no-model panel in front.
  clearGrid();
  setEnvModelReady(false);
}

// ---- Grid --------------------------------------------------------------------------------------------

void TfrmEvxDischarges::clearGrid() {
  // setRowCount(0) drops every old row, nuclides included, before the two fixed rows are rebuilt.
  // building_ silences cellChanged meanwhile.
  building_ = true;
  sgdNuclides->setRowCount(0);
  sgdNuclides->setRowCount(2);
  sgdNuclides->setItem(0, NAME_COL, fixedItem(QStringLiteral("Nuclide")));
  sgdNuclides->setItem(0, RATE_COL, fixedItem(QStringLiteral("Discharge rate (Bq/y)")));
  sgdNuclides->setItem(0, REMOVE_COL, fixedItem(QString()));
  sgdNuclides->setRowHeight(0, 25);
  for (int col = 0; col < 3; ++col) sgdNuclides->setItem(1, col, fixedItem(QString()));  // the blank row
  sgdNuclides->setRowHeight(1, 18);
  building_ = false;
}

// Row is the index the new row takes, and rows from Row on move down one. The rate item stores its
// shown text as COMMITTED and the unrounded Rate as EXACT.
void TfrmEvxDischarges::insertNuclideRow(int Row, const QString& Name, double Rate) {
  building_ = true;
  sgdNuclides->insertRow(Row);
  sgdNuclides->setItem(Row, NAME_COL, fixedItem(Name));
  const QString text = qs(DischargeRateText(Rate));
  auto* rate = new QTableWidgetItem(text);
  rate->setData(COMMITTED, text);
  rate->setData(EXACT, Rate);
  sgdNuclides->setItem(Row, RATE_COL, rate);
  sgdNuclides->setItem(Row, REMOVE_COL, fixedItem(QStringLiteral("Remove")));
  sgdNuclides->setRowHeight(Row, 18);
  building_ = false;
}

// Linear search over the nuclide rows only. It returns the first match, or -1 when the name is
// absent.
int TfrmEvxDischarges::rowOf(const QString& name) const {
  for (int row = 1; row <= ParentCount(); ++row)
    if (cellText(*sgdNuclides, row, NAME_COL) == name) return row;
  return -1;
}

// The rows are rewritten in place rather than moved: every nuclide row is read into a copy, the
// copies are sorted, and the texts and data are written back into the same items. Every nuclide
// row is expected to have a rate item.
void TfrmEvxDischarges::SortGridRows() {
  struct Row {
    QString name, rate, committed;
    QVariant exact;
  };
  std::vector<Row> rows;
  for (int row = 1; row <= ParentCount(); ++row) {
    const auto* item = sgdNuclides->item(row, RATE_COL);
    rows.push_back({cellText(*sgdNuclides, row, NAME_COL), item ? item->text() : QString(),
                    item ? item->data(COMMITTED).toString() : QString(),
                    item ? item->data(EXACT) : QVariant()});
  }
  // Stable, so rows with equal names keep their relative order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return nameBefore(a.name, b.name); });
  // Without building_, each setText below would fire cellChanged while the item still carries
  // another row's COMMITTED text, and CommitRow would treat the moved rate as an edit.
  building_ = true;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    setCellText(*sgdNuclides, row, NAME_COL, rows[k].name);
    sgdNuclides->item(row, RATE_COL)->setText(rows[k].rate);
    sgdNuclides->item(row, RATE_COL)->setData(COMMITTED, rows[k].committed);
    sgdNuclides->item(row, RATE_COL)->setData(EXACT, rows[k].exact);
    setCellText(*sgdNuclides, row, REMOVE_COL, QStringLiteral("Remove"));
  }
  building_ = false;
}

void TfrmEvxDischarges::FocusNuclideRow(const std::string& Name) {
  const int row = rowOf(qs(Name));
  if (row < 1) return;
  // Does nothing when the name has no row.
  sgdNuclides->setCurrentCell(row, RATE_COL);
  sgdNuclides->setFocus();
}

void TfrmEvxDischarges::finishEditing() {
  // Callers run this before they read or rebuild the grid or the tables, so a rate still being
  // typed is not lost.
  CommitOpenEditor(*sgdNuclides);  // and so validates the rate typed into it
}

// ---- Tables ------------------------------------------------------------------------------------------

bool TfrmEvxDischarges::IsVariable() const {
  const TRecipe* recipe = formRecipe(*this);
  // The recipe's type name wins; CalcType is used only when formRecipe returns null.
  return IsVariableMarineType(recipe != nullptr ? recipe->AmtTypeName.toStdString() : CalcType);
}

TTabDataStorage* TfrmEvxDischarges::currentTable() {
  const int tab = shownTab_;
  // Returns null while shownTab_ is -1 or beyond the tables, for example before
  // initArrayOfTabRecords. Callers then skip the table update and change only the grid and the
  // list.
  if (tab < 0 || tab >= static_cast<int>(tabPagesData.size())) return nullptr;
  return &tabPagesData[static_cast<std::size_t>(tab)];
}

TStringArray TfrmEvxDischarges::Available() const {
  TStringArray names;
  for (int i = 0; i < lstAvailable->count(); ++i)
    names.push_back(lstAvailable->item(i)->text().toStdString());
  return names;
}

void TfrmEvxDischarges::SetAvailable(const TStringArray& Names) {
  lstAvailable->clear();
  // The list is replaced, not merged, by what SortedWithoutDuplicates returns.
  for (const auto& name : SortedWithoutDuplicates(Names)) lstAvailable->addItem(qs(name));
}

void TfrmEvxDischarges::syncUnSelected(TTabDataStorage& table) {
  // The table's unselected nuclides follow the list as it stands, so this must run after the list
  // has been changed.
  table.SyncUnSelected(Available());
}

void TfrmEvxDischarges::setEnvModelReady(bool Ready) {
  pnlNoModel->setHidden(Ready);
  // The panel and these four widgets always take opposite states. The tab bar, pnlTab and
  // btnYearsMatch are not hidden here.
  for (QWidget* w : {static_cast<QWidget*>(cmdAddSelected), static_cast<QWidget*>(cmdRemoveAll),
                     static_cast<QWidget*>(lstAvailable), static_cast<QWidget*>(sgdNuclides)})
    w->setHidden(!Ready);
  if (Ready) {
    pnlTab->raise();
  } else {
    pnlNoModel->raise();
  }
}

void TfrmEvxDischarges::addTabSheets() {
  // building_ keeps the currentChanged handler from running finishEditing and tabPageChange while
  // tabs are removed and added. shownTab_ still follows each change.
  building_ = true;
  while (TabControlInstance->count() > 0) TabControlInstance->removeTab(0);
  const bool variable = IsVariable();
  // A variable type gets nYears tabs with at least one, so nYears 0 gives one tab; any other type
  // gets one.
  const int tabs = variable ? std::max(1, nYears) : 1;
  for (int year = 1; year <= tabs; ++year)
    TabControlInstance->addTab(qs(DischargeTabCaption(variable, year)));
  TabControlInstance->setCurrentIndex(0);
  // A tab bar changed while hidden keeps the size it had without tabs in the form's layout.
  TabControlInstance->updateGeometry();
  building_ = false;
}

void TfrmEvxDischarges::initArrayOfTabRecords(int numberOfYears) {
  // Every table starts from the list as it is now, so SetAvailable must come first. The reserve
  // starts equal, so Cancel returns to these tables.
  const TStringArray names = Available();
  tabPagesData.clear();
  tabPagesReserve.clear();
  for (int i = 0; i < numberOfYears; ++i) {
    TTabDataStorage table(names);
    table.setPropertyTabIndex(i);
    tabPagesData.push_back(table);
    tabPagesReserve.push_back(table);
  }
}

void TfrmEvxDischarges::tabPageChange() {
  clearGrid();
  TTabDataStorage* table = currentTable();
  if (table == nullptr) return;
  SetAvailable(table->getUnSelectedNuclides());
  // A table not yet processed shows an empty grid, with only the list taken from it.
  if (!table->propertyTabProcessed()) return;
  for (const auto& d : table->propertyDischarges())
    insertNuclideRow(ParentCount() + 1, qs(d.Nuclide), d.Discharge);
  SortGridRows();
}

void TfrmEvxDischarges::OpenFirstTab() {
  // The handler skips tabPageChange and finishEditing here. tabPageChange then runs exactly once
  // below, also when tab 0 was already current and no signal came.
  building_ = true;
  if (TabControlInstance->count() > 0) TabControlInstance->setCurrentIndex(0);
  building_ = false;
  tabPageChange();
}

void TfrmEvxDischarges::copyTable(int From, int To) {
  auto& target = tabPagesData[static_cast<std::size_t>(To)];
  // From and To must be valid indexes, which the callers check.
  target.Assign(tabPagesData[static_cast<std::size_t>(From)]);
  target.setPropertyTabIndex(To);  // the copy stays the table of its own year
}

void TfrmEvxDischarges::DropTabOnto(int Target) {
  const int current = TabControlInstance->currentIndex();
  const int tables = static_cast<int>(tabPagesData.size());
  if (Target == current || Target < 0 || Target >= tables || current < 0 || current >= tables) return;
  // The question numbers years from 1: dropping tab 0 onto tab 2 asks about years 1 and 3.
  if (!ui::userMessages().confirm(qs(CopyYearQuestion(current + 1, Target + 1)))) return;
  copyTable(current, Target);
}

void TfrmEvxDischarges::btnYearsMatchClick() {
  finishEditing();
  const int current = TabControlInstance->currentIndex();
  if (current < 0 || current >= static_cast<int>(tabPagesData.size())) return;
  // Overwrites every other year without asking.
  for (int tab = 0; tab < static_cast<int>(tabPagesData.size()); ++tab)
    if (tab != current) copyTable(current, tab);
}

void TfrmEvxDischarges::LoadOldDischarges(const TVariableDischarges& OldDischarges,
                                          const TContamination& AllDischargesFromEnvModel) {
  // The panel is hidden even when the history is then refused below.
  setEnvModelReady(true);
  if (static_cast<int>(OldDischarges.size()) != nYears) {
    ui::userMessages().showError(QStringLiteral("Error loading discharge history"));
    return;
  }
  TStringArray heads;
  for (int i = 0; i < AllDischargesFromEnvModel.ParentCount(); ++i)
    heads.push_back(AllDischargesFromEnvModel.GetParents(i));
  // The tables are recreated only when their count differs from nYears; otherwise the existing
  // ones are emptied year by year below.
  if (static_cast<int>(tabPagesData.size()) != nYears) {
    SetAvailable(heads);
    initArrayOfTabRecords(nYears);
  }
  // For each year the list is refilled with all chain heads, and each nuclide added is taken off
  // it. A zero rate, a name that is not a head, or a repeated name is skipped. Example: heads {A,
  // B, C} and year data {A: 5, B: 0, D: 2} leave a table holding A only, with B and C unselected.
  for (int year = 0; year < nYears; ++year) {
    auto& table = tabPagesData[static_cast<std::size_t>(year)];
    table.removeAllDischarges();
    SetAvailable(heads);
    // Only empties the grid; OpenFirstTab shows the first year afterwards.
    clearGrid();
    for (const auto& d : OldDischarges[static_cast<std::size_t>(year)]) {
      const auto items = lstAvailable->findItems(qs(d.Nuclide), Qt::MatchExactly);
      if (d.Discharge == 0 || items.isEmpty()) continue;
      table.AddDischarge(d.Nuclide, d.Discharge);
      delete items.front();
    }
    syncUnSelected(table);
    table.setPropertyTabIndex(year);
    table.setPropertyTabProcessed(true);
  }
  OpenFirstTab();
}

// ---- Nuclides ----------------------------------------------------------------------------------------

void TfrmEvxDischarges::cmdAddSelectedClick() {
  finishEditing();
  std::vector<int> rows;
  for (auto* item : lstAvailable->selectedItems()) rows.push_back(lstAvailable->row(item));
  if (rows.empty()) return;
  std::sort(rows.begin(), rows.end());
  const std::string first = lstAvailable->item(rows.front())->text().toStdString();
  // Rows are handled from the bottom up, so taking an item out never shifts the indexes still to
  // come.
  for (auto at = rows.rbegin(); at != rows.rend(); ++at) {
    const QString name = lstAvailable->item(*at)->text();
    const double runRate = AllNuclides != nullptr ? AllNuclides->GetConc(name.toStdString()) : 0.0;
    // The nuclide enters with the rate as the grid shows it (three digits).
    const double rate = ShownRate(DischargeRateText(runRate)).value_or(runRate);
    int row = 1;
    while (row <= ParentCount() && !nameBefore(name, cellText(*sgdNuclides, row, NAME_COL))) ++row;
    insertNuclideRow(row, name, rate);
    delete lstAvailable->takeItem(*at);
    if (TTabDataStorage* table = currentTable()) {
      table->AddDischarge(name.toStdString(), rate);
      syncUnSelected(*table);
    }
  }
  SortGridRows();
  FocusNuclideRow(first);
}

// Only a name still in the list is added. No table is updated, and the insertion point uses plain
// QString ordering.
void TfrmEvxDischarges::SelectNuclide(const std::string& Name, double Quantity) {
  const auto items = lstAvailable->findItems(qs(Name), Qt::MatchExactly);
  if (items.isEmpty()) return;
  int row = 1;
  while (row <= ParentCount() && cellText(*sgdNuclides, row, NAME_COL) < qs(Name)) ++row;
  insertNuclideRow(row, qs(Name), Quantity);
  delete items.front();
}

void TfrmEvxDischarges::RemoveAll() {
  finishEditing();
  // Tables are changed only when Tag is 1, that is from cmdRemoveAllClick. A call from the
  // requester empties the grid and refills the list but leaves the tables alone. Tag is reset to 0
  // afterwards.
  TTabDataStorage* table = Tag == 1 ? currentTable() : nullptr;
  for (int row = 1; row <= ParentCount(); ++row) {
    const QString name = cellText(*sgdNuclides, row, NAME_COL);
    // The check keeps a name from entering the list twice.
    if (lstAvailable->findItems(name, Qt::MatchExactly).isEmpty()) lstAvailable->addItem(name);
    if (table != nullptr) table->removeDischarge(name.toStdString());
  }
  lstAvailable->sortItems();
  if (table != nullptr) syncUnSelected(*table);
  Tag = 0;
  clearGrid();
}

void TfrmEvxDischarges::cmdRemoveAllClick() {
  Tag = 1;
  RemoveAll();
}

void TfrmEvxDischarges::RemoveNuclideRow(int ARow) {
  if (ARow < 1 || ARow > ParentCount()) return;
  const QString name = cellText(*sgdNuclides, ARow, NAME_COL);
  building_ = true;
  // building_ around removeRow keeps cellChanged from reaching CommitRow.
  sgdNuclides->removeRow(ARow);
  building_ = false;
  if (lstAvailable->findItems(name, Qt::MatchExactly).isEmpty()) lstAvailable->addItem(name);
  lstAvailable->sortItems();
  if (TTabDataStorage* table = currentTable()) {
    table->removeDischarge(name.toStdString());
    syncUnSelected(*table);
  }
}

void TfrmEvxDischarges::CommitRow(int ARow) {
  if (ARow < 1 || ARow > ParentCount()) return;
  auto* item = sgdNuclides->item(ARow, RATE_COL);
  if (item == nullptr) return;
  const QString previous = item->data(COMMITTED).toString();
  if (item->text() == previous) return;  // untouched: the rate in force stays exactly as it is
  // commit.text is shown and becomes COMMITTED even on refusal, while EXACT keeps the last
  // accepted rate.
  const auto commit = CommitDischargeRate(item->text().toStdString(), previous.toStdString());
  building_ = true;
  item->setText(qs(commit.text));
  item->setData(COMMITTED, qs(commit.text));
  if (commit.accepted) item->setData(EXACT, commit.rate);
  building_ = false;
  if (commit.accepted) {
    if (TTabDataStorage* table = currentTable())
      table->ChangeDischargeRate(cellText(*sgdNuclides, ARow, NAME_COL).toStdString(), commit.rate);
  } else {
    // eventFilter reads this flag and ignores the next left press on the tab bar.
    ErrorButtonhit = true;
    ui::userMessages().showWarning(qs(commit.warning));
  }
}

std::string TfrmEvxDischarges::GetNuclide(int Index) const {
  // Index counts nuclide rows from 0, so Index 0 is grid row 1.
  const int row = Index + 1;
  if (row < 1 || row > ParentCount()) return {};
  return cellText(*sgdNuclides, row, NAME_COL).toStdString();
}

double TfrmEvxDischarges::GetConc(const std::string& name) {
  const int row = rowOf(qs(name));
  if (row < 1) return -2;
  auto* item = sgdNuclides->item(row, RATE_COL);
  auto reading = ReadDischargeRate(item->text().toStdString(), name);
  // A text still showing the rate in force stands for that rate, not for its rounded digits.
  if (reading.message.empty() && item->text() == item->data(COMMITTED).toString() &&
      item->data(EXACT).isValid())
    reading.rate = item->data(EXACT).toDouble();
  // Only a NOT_A_RATE result restores the COMMITTED text. Any other message comes with the rate
  // returned as read.
  if (reading.rate == NOT_A_RATE) {  // refused: the cell gets back the rate in force
    ui::userMessages().showWarning(qs(reading.message));
    building_ = true;
    item->setText(item->data(COMMITTED).toString());
    building_ = false;
  } else if (!reading.message.empty()) {
    ui::userMessages().showMessage(qs(reading.message));
  }
  return reading.rate;
}

void TfrmEvxDischarges::SetConc(const std::string& name, double Value) {
  const int row = rowOf(qs(name));
  if (row < 1) return;
  building_ = true;
  // Text, COMMITTED and EXACT are set together, so the cell counts as untouched. No table is
  // updated, and an unknown name is ignored.
  sgdNuclides->item(row, RATE_COL)->setText(qs(DischargeRateText(Value)));
  sgdNuclides->item(row, RATE_COL)->setData(COMMITTED, qs(DischargeRateText(Value)));
  sgdNuclides->item(row, RATE_COL)->setData(EXACT, Value);
  building_ = false;
}

// ---- Showing, OK and Cancel --------------------------------------------------------------------------

void TfrmEvxDischarges::FormShow() {
  btnYearsMatch->setVisible(IsVariable());
  // The snapshot is retaken at every show, so Cancel returns the tables to their state at that
  // moment.
  tabPagesReserve = tabPagesData;
}

void TfrmEvxDischarges::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  FormShow();
}

void TfrmEvxDischarges::btnOKClick() {
  finishEditing();
  TfrmReqTemplate::btnOKClick();
  if (!EnvModelReady()) requesterFormPending(*this);
}

void TfrmEvxDischarges::btnCancelClick() {
  // Only the tables are restored; the grid and the list are not rebuilt here.
  tabPagesData = tabPagesReserve;
  TfrmReqTemplate::btnCancelClick();
}

bool TfrmEvxDischarges::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TabControlInstance && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A press with any button other than the left one leaves pressedTab_ at -1, so its release
    // copies nothing.
    pressedTab_ = -1;
    if (mouse->button() == Qt::LeftButton) {
      if (ErrorButtonhit) {
        ErrorButtonhit = false;  // the press that closed the refusal drags nothing
      } else {
        pressedTab_ = TabControlInstance->tabAt(mouse->position().toPoint());
      }
    }
  } else if (watched == TabControlInstance && event->type() == QEvent::MouseButtonRelease) {
    const int target = TabControlInstance->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    // A drag needs a left press on one tab and a release on a different tab; a release off the
    // tabs gives -1 and copies nothing.
    if (pressedTab_ >= 0 && target >= 0 && target != pressedTab_) DropTabOnto(target);
    pressedTab_ = -1;
  } else if (watched == sgdNuclides->viewport() && event->type() == QEvent::MouseMove) {
    const auto index = sgdNuclides->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    const bool remove =
        index.isValid() && index.column() == REMOVE_COL && index.row() >= 1 && index.row() <= ParentCount();
    sgdNuclides->viewport()->setCursor(remove ? Qt::PointingHandCursor : Qt::ArrowCursor);
  } else if (watched == sgdNuclides->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto index = sgdNuclides->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    // A press outside any cell stores -1 for both.
    MDownX = index.column();
    MDownY = index.row();
  }
  // Every event is passed on to the base class.
  return TfrmReqTemplate::eventFilter(watched, event);
}

}  // namespace velta::marine
