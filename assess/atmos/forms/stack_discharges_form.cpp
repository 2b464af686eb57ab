// "Enter stack discharges": the stack discharges form.
#include "stack_discharges_form.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "enter_commits.h"
#include "grid_utilities.h"
#include "hourglass_cursor.h"
#include "leave_checks.h"
#include "list_entry.h"
#include "shown_number.h"
#include "user_messages.h"

namespace velta::atmos {
namespace {

// Grid layout: row 0 holds the headings, rows 1..n hold one nuclide each (row k+1 for shown_[k]),
// and row n+1 is a blank non-editable row.
constexpr int NUCLIDE_COL = 0, RATE_COL = 1, REMOVE_COL = 2;

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// Headings, nuclide names, the "Remove" cells and the trailing row all use this; only the rate
// cells stay editable.
QTableWidgetItem* fixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// Builds a new storage over the given nuclide list and assigns the tab into it, so the target slot
// owns its own object rather than the source's pointer.
std::unique_ptr<TTabDataStorage> copyOf(const TTabDataStorage& tab, const TStringArray& nuclides) {
  auto copy = std::make_unique<TTabDataStorage>(nuclides);
  copy->Assign(tab);
  return copy;
}

}  // namespace

TfrmAtmosStackDischarges::TfrmAtmosStackDischarges(TRequester* AOwner, bool Individual, bool Variable)
    : TfrmReqTemplate(AOwner), individual_(Individual), variable_(Variable) {
  setWindowTitle(QStringLiteral("Enter stack discharges"));
  auto* layout = new QVBoxLayout(clientArea());
  tabYears = new QTabBar(clientArea());
  tabYears->setExpanding(false);
  tabYears->addTab(QStringLiteral("Year 1"));
  // The filter sees a press before the tab bar acts on it. A press whose rates are refused is
  // swallowed, so the tab never changes.
  tabYears->installEventFilter(this);
  layout->addWidget(tabYears);
  tabStacks = new QTabBar(clientArea());
  tabStacks->setExpanding(false);
  tabStacks->installEventFilter(this);
  layout->addWidget(tabStacks);
  auto* body = new QHBoxLayout;
  sgdDischarges = new QTableWidget(2, 3, clientArea());
  CommitTypedValueOnEnter(*sgdDischarges);
  sgdDischarges->horizontalHeader()->hide();
  sgdDischarges->verticalHeader()->hide();
  sgdDischarges->setMouseTracking(true);
  sgdDischarges->viewport()->setMouseTracking(true);
  // The viewport filter sizes the columns on resize, takes drops from the nuclide list, and turns
  // a press and release on one "Remove" cell into a removal.
  sgdDischarges->viewport()->installEventFilter(this);
  RunOnEnter(*sgdDischarges, AfterEnter::KeyPassedOn,
             [this] { ui::answerLeave([this] { sgdDischargesKeyEnter(); }); });
  // Leaving the grid rewrites every rate cell, so no rounded or refused text stays unchecked once
  // focus moves elsewhere.
  ui::checkAreaLeave(*sgdDischarges, [this] { sgdDischargesOnExit(); });
  body->addWidget(sgdDischarges, 1);
  auto* side = new QVBoxLayout;
  lstNuclides = new QListWidget(clientArea());
  lstNuclides->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Selected nuclides can be dragged onto the grid; the grid's viewport takes the drop itself.
  lstNuclides->setDragEnabled(true);
  lstNuclides->setDragDropMode(QAbstractItemView::DragOnly);
  sgdDischarges->viewport()->setAcceptDrops(true);
  side->addWidget(lstNuclides, 1);
  pnlButtons = new QWidget(clientArea());
  auto* buttons = new QVBoxLayout(pnlButtons);
  buttons->setContentsMargins(0, 0, 0, 0);
  btnAdd = new QPushButton(QStringLiteral("Add selected nuclides"), pnlButtons);
  BtnRemoveAll = new QPushButton(QStringLiteral("Remove all nuclides"), pnlButtons);
  buttons->addWidget(btnAdd);
  buttons->addWidget(BtnRemoveAll);
  side->addWidget(pnlButtons);
  body->addLayout(side);
  layout->addLayout(body, 1);
  auto* copying = new QHBoxLayout;
  btnOtherStacks = new QPushButton(QStringLiteral("Copy to all stacks"), clientArea());
  btnYearMatch = new QPushButton(QStringLiteral("Copy to all years"), clientArea());
  copying->addWidget(btnOtherStacks);
  copying->addWidget(btnYearMatch);
  copying->addStretch();
  layout->addLayout(copying);

  // A change made otherwise than by a click (the keyboard, the wheel) is taken back when the rate of the
  // stack and year shown is refused, before anything else is shown.
  const auto changed = [this](int) {
    ui::answerLeave([this] {
      const QStringList refusals = tabsChanging();
      if (refusals.isEmpty()) {
        UpdateDischarges();
        return;
      }
      {
        // Signals are blocked while the indices are put back; otherwise restoring them would
        // re-enter this handler and check the same cells again.
        const QSignalBlocker blockYears(tabYears), blockStacks(tabStacks);
        tabStacks->setCurrentIndex(shownStack_);
        tabYears->setCurrentIndex(shownYear_);
      }
      showRefusals(refusals);
    });
  };
  connect(tabYears, &QTabBar::currentChanged, this, changed);
  connect(tabStacks, &QTabBar::currentChanged, this, changed);
  // Moving to another cell rewrites all rate cells in the rate format, so a typed rate shows
  // rounded as soon as the user moves on.
  connect(sgdDischarges, &QTableWidget::currentCellChanged, this,
          [this](int, int, int, int) { ui::answerLeave([this] { FormatRateCells(); }); });
  connect(btnAdd, &QPushButton::clicked, this, [this] { cmdAddClick(); });
  connect(BtnRemoveAll, &QPushButton::clicked, this, [this] { cmdRemoveAllClick(); });
  connect(lstNuclides, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem*) { lstNuclidesDblClick(); });
  connect(btnOtherStacks, &QPushButton::clicked, this, [this] { btnStackMatchClick(); });
  connect(btnYearMatch, &QPushButton::clicked, this, [this] { btnYearMatchClick(); });
  resize(640, 420);
}

void TfrmAtmosStackDischarges::SetUpForm() {
  // The allowable nuclides are needed by initTabArray and UpdateDischarges, so they are read
  // before either runs.
  allowable_ = Stacks.GetAllowableNuclides();
  {
    // Blocked so that removing and re-adding tabs does not fire the change handler, which would
    // commit and check a grid that belongs to tabs being rebuilt.
    const QSignalBlocker blockYears(tabYears), blockStacks(tabStacks);
    while (tabYears->count() > 0) tabYears->removeTab(0);
    // In variable mode there is one tab per year. Otherwise the single "Continuous" tab keeps
    // CurrentYear at 0.
    if (variable_) {
      for (int y = 1; y <= Years; ++y) tabYears->addTab(QStringLiteral("Year %1").arg(y));
    } else {
      tabYears->addTab(QStringLiteral("Continuous"));
    }
    while (tabStacks->count() > 0) tabStacks->removeTab(0);
    for (int s = 0; s < Stacks.Count(); ++s) tabStacks->addTab(qs(Stacks.GetName(s)));
    tabYears->setCurrentIndex(0);
    tabStacks->setCurrentIndex(0);
  }
  // The per-stack, per-year tab array is built only on the first setup; later setups keep the
  // edits it already holds.
  if (initial) initTabArray();
  UpdateDischarges();
  sizeColumns();  // after the heading row is filled: the rate column fits its heading
  btnYearMatch->setVisible(variable_);
  btnOtherStacks->setVisible(individual_);
}

// The columns share the grid's width. Called again whenever the grid changes size: a form set up before it
// is first shown has no laid-out grid yet. The rate column is never narrower than its heading
// "Discharge rate (Bq/y)": what it lacks the nuclide and "Remove" columns give up in halves, as both hold
// short texts.
void TfrmAtmosStackDischarges::sizeColumns() {
  // Example: viewport 600 gives w/3 = 200, so the rate column's base width is 210. A heading 250
  // wide lacks 40. Nuclide gets 200-5-20 = 175, rate gets 250, Remove gets 200-40-20 = 140. Both
  // short columns are floored at 40.
  const int w = sgdDischarges->viewport()->width();
  const int heading = sgdDischarges->sizeHintForIndex(sgdDischarges->model()->index(0, RATE_COL)).width();
  const int lacking = std::max(0, heading - (w / 3 + 10));
  sgdDischarges->setColumnWidth(NUCLIDE_COL, std::max(40, w / 3 - 5 - lacking / 2));
  sgdDischarges->setColumnWidth(RATE_COL, w / 3 + 10 + lacking);
  sgdDischarges->setColumnWidth(REMOVE_COL, std::max(40, w / 3 - 40 - (lacking - lacking / 2)));
}

void TfrmAtmosStackDischarges::initTabArray() {
  if (allowable_.empty()) allowable_ = Stacks.GetAllowableNuclides();
  // One TYearStack per stack, each sized to Years tabs over the allowable nuclides.
  DischHistory.clear();
  DischHistory.resize(Stacks.Count());
  for (TYearStack& tabs : DischHistory) ResizeYearTabs(tabs, Years, allowable_);
  initial = false;
}

TTabDataStorage& TfrmAtmosStackDischarges::currentTab() {
  // The tab array always covers the stacks and years shown.
  if (static_cast<int>(DischHistory.size()) < Stacks.Count()) DischHistory.resize(Stacks.Count());
  TYearStack& tabs = DischHistory[CurrentStack()];
  if (static_cast<int>(tabs.size()) <= CurrentYear()) ResizeYearTabs(tabs, CurrentYear() + 1, allowable_);
  return *tabs[CurrentYear()];
}

void TfrmAtmosStackDischarges::UpdateDischarges() {
  shown_.clear();
  TDoubleArray rates;
  // With no stacks, n is 0: only the heading and blank rows are drawn, and every allowable nuclide
  // is listed.
  if (Stacks.Count() > 0) {
    const TStackDischarge& stack = Stacks.GetDischargeObject(CurrentStack());
    // Continuous mode lists the stack's own discharges in stored order. Variable mode lists the
    // current year tab's entries in allowable order, only those with a positive rate, taking the
    // first entry per nuclide.
    if (!variable_) {
      for (const TDischarge& d : stack.All()) shown_.push_back(d.Nuclide), rates.push_back(d.Discharge);
    } else {
      const TDischarges& entries = currentTab().propertyDischarges();
      for (const auto& name : allowable_)
        for (const TDischarge& d : entries)
          if (d.Nuclide == name && d.Discharge > 0) {
            shown_.push_back(name), rates.push_back(d.Discharge);
            break;
          }
    }
  }
  const int n = static_cast<int>(shown_.size());
  {
    const QSignalBlocker block(sgdDischarges);
    sgdDischarges->clearContents();
    // n+2 rows: the heading row plus the trailing blank row.
    sgdDischarges->setRowCount(n + 2);
    sgdDischarges->setRowHeight(0, 24);
    sgdDischarges->setItem(0, NUCLIDE_COL, fixedItem(QStringLiteral("Nuclide")));
    sgdDischarges->setItem(0, RATE_COL, fixedItem(QStringLiteral("Discharge rate (Bq/y)")));
    sgdDischarges->setItem(0, REMOVE_COL, fixedItem(QString()));
    for (int k = 0; k < n; ++k) {
      sgdDischarges->setItem(k + 1, NUCLIDE_COL, fixedItem(qs(shown_[k])));
      auto* rate = new QTableWidgetItem(qs(RateText(rates[k])));
      // Keeping the exact rate lets a cell whose text is untouched give back the stored rate, not
      // its rounded text.
      rate->setData(Qt::UserRole, rates[k]);  // the rate itself, not as it shows
      sgdDischarges->setItem(k + 1, RATE_COL, rate);
      sgdDischarges->item(k + 1, RATE_COL)->setData(Qt::UserRole, rates[k]);
      sgdDischarges->setItem(k + 1, REMOVE_COL, fixedItem(QStringLiteral("Remove")));
    }
    for (int c = 0; c < 3; ++c) sgdDischarges->setItem(n + 1, c, fixedItem(QString()));
  }
  // The list box offers only the allowable nuclides not already in the grid.
  lstNuclides->clear();
  for (const auto& name : allowable_)
    if (std::find(shown_.begin(), shown_.end(), name) == shown_.end()) lstNuclides->addItem(qs(name));
  // These record which stack and year the grid's cells belong to. CommitGrid writes there even
  // after the tab bars have moved on.
  shownStack_ = CurrentStack();
  shownYear_ = CurrentYear();
}

void TfrmAtmosStackDischarges::FormatRateCells() {
  showRefusals(checkRateCells());
}

QStringList TfrmAtmosStackDischarges::checkRateCells() {
  // Every cell is rewritten before any box is shown: a box takes the focus from the grid, and leaving the
  // grid checks the cells again, which would refuse a cell not yet rewritten a second time.
  QStringList refusals;
  // Data rows are offset by one for the heading row.
  for (int k = 0; k < static_cast<int>(shown_.size()); ++k)
    if (const QString refusal = checkRateCell(k + 1); !refusal.isEmpty()) refusals << refusal;
  return refusals;
}

void TfrmAtmosStackDischarges::showRefusals(const QStringList& Refusals) {
  for (const QString& refusal : Refusals) ui::userMessages().showWarning(refusal);
}

QString TfrmAtmosStackDischarges::checkRateCell(int ARow) {
  // Reads the typed text and the rate the cell held before checking, then rewrites the cell. An
  // empty return means the text was accepted.
  const std::string typed = cellText(*sgdDischarges, ARow, RATE_COL).toStdString();
  const HeldRate held = heldRate(ARow);
  const RateCellCheck checked = CheckRateCell(typed, held, shown_[ARow - 1]);
  showCheckedCell(ARow, typed, checked, held);
  return qs(checked.refusal);
}

void TfrmAtmosStackDischarges::showCheckedCell(int ARow, const std::string& Typed,
                                               const RateCellCheck& Checked, HeldRate Held) {
  // An accepted text, or a refused one with nothing held, is shown as the check rewrote it. A
  // refused text with a held rate shows that rate again, kept exactly.
  if (Checked.refusal.empty() || !Held) {
    showRateCell(ARow, Typed, Checked.text);
    return;
  }
  const QSignalBlocker block(sgdDischarges);  // refused: the cell keeps the rate it held, exactly
  ShowKeptNumber(*sgdDischarges->item(ARow, RATE_COL), *Held, RateText);
}

HeldRate TfrmAtmosStackDischarges::heldRate(int ARow) const {
  const QTableWidgetItem* item = sgdDischarges->item(ARow, RATE_COL);
  // Nothing is held when the cell is missing or its UserRole is empty; showRateCell leaves it
  // empty when neither a kept nor a matching typed rate exists.
  if (item == nullptr || !item->data(Qt::UserRole).isValid()) return std::nullopt;
  return item->data(Qt::UserRole).toDouble();
}

// A rate cell shows its rate in the rate format and keeps the rate as typed (or as stored), so that the
// rounded text is never what is kept.
void TfrmAtmosStackDischarges::showRateCell(int ARow, const std::string& Typed, const std::string& Shown) {
  QVariant value;
  // Priority: the rate still kept behind an unchanged text first. Next, the typed number, but only
  // when its formatted text is what the cell now shows; e.g. typed 1234.5, shown as
  // RateText(1234.5), keeps 1234.5 exactly. Otherwise nothing is kept.
  if (const auto kept = keptRate(ARow)) {
    value = *kept;
  } else if (const auto typed = ReadUserNumber(Typed); typed && RateText(*typed) == Shown) {
    value = *typed;  // otherwise refused: the cell shows something else
  }
  const QSignalBlocker block(sgdDischarges);
  setCellText(*sgdDischarges, ARow, RATE_COL, qs(Shown));
  sgdDischarges->item(ARow, RATE_COL)->setData(Qt::UserRole, value);
}

std::optional<double> TfrmAtmosStackDischarges::keptRate(int ARow) const {
  const QTableWidgetItem* item = sgdDischarges->item(ARow, RATE_COL);
  return item == nullptr ? std::nullopt : KeptNumber(*item, RateText);  // nothing once typed over
}

void TfrmAtmosStackDischarges::CommitGrid() {
  // Returns when the stacks no longer include the stack the grid was drawn for, since shownStack_
  // would be out of range.
  if (Stacks.Count() == 0 || shownStack_ >= Stacks.Count()) return;
  FormatRateCells();
  TStackDischarge& stack = Stacks.GetDischargeObject(shownStack_);
  for (int k = 0; k < static_cast<int>(shown_.size()); ++k) {
    const std::string text = cellText(*sgdDischarges, k + 1, RATE_COL).toStdString();
    if (!variable_) {
      // Continuous mode matches rows to the stack's discharges by position and skips rows past
      // stack.Count(). The kept rate wins; otherwise CommittedRate reads the text, falling back on
      // the stored rate.
      if (k < stack.Count())
        stack.SetDischargeRate(k, keptRate(k + 1).value_or(CommittedRate(text, stack.GetDischargeRate(k))));
      continue;
    }
    // Variable mode writes by nuclide name into the tab the grid was drawn for; a name absent from
    // the tab falls back on 0.
    TTabDataStorage& tab = *DischHistory[shownStack_][shownYear_];
    double stored = 0;
    for (const TDischarge& d : tab.propertyDischarges())
      if (d.Nuclide == shown_[k]) stored = d.Discharge;
    tab.ChangeDischargeRate(shown_[k], keptRate(k + 1).value_or(CommittedRate(text, stored)));
  }
}

QStringList TfrmAtmosStackDischarges::tabsChanging() {
  // The stack and year shown until now keep what was typed, a rate still in its cell editor included (a
  // click on a tab takes no focus).
  CommitOpenEditor(*sgdDischarges);
  const QStringList refusals = checkRateCells();
  // Checking comes first, so every refused cell is back to its held rate before CommitGrid reads
  // the texts.
  CommitGrid();  // the refused cells show their rates again: nothing more is refused
  return refusals;
}

bool TfrmAtmosStackDischarges::refusedTabPress() {
  // The press leaves the cells shown: a leave, answered once.
  bool refused = false;
  // A true result makes eventFilter swallow the tab press, so the shown stack and year stay put
  // with their refused cells restored.
  ui::answerLeave([this, &refused] {
    const QStringList refusals = tabsChanging();
    showRefusals(refusals);
    refused = !refusals.isEmpty();
  });
  return refused;
}

void TfrmAtmosStackDischarges::sgdDischargesKeyEnter() {
  const int row = sgdDischarges->currentRow();
  // The heading row and the trailing blank row hold no rate, so Enter there checks nothing.
  if (row < 1 || row > static_cast<int>(shown_.size())) return;
  if (const QString refusal = checkRateCell(row); !refusal.isEmpty()) ui::userMessages().showWarning(refusal);
}

void TfrmAtmosStackDischarges::sgdDischargesOnExit() {
  FormatRateCells();
}

void TfrmAtmosStackDischarges::addNuclides(const TStringArray& names) {
  if (Stacks.Count() == 0 || names.empty()) return;
  ui::HourglassCursor hourglass;
  // Commits before the redraw in UpdateDischarges, which would otherwise drop rates typed but not
  // yet stored.
  CommitGrid();  // rates typed before the grid is redrawn are kept
  TStackDischarge& stack = Stacks.GetDischargeObject(CurrentStack());
  for (const auto& name : names) {
    // The plume run's rate; a nuclide it does not discharge starts at 1 Bq/y, which the grid shows.
    double rate = Stacks.GetModelNucQuants(name);
    // The negated test also sends a NaN rate to 1.
    if (!(rate > 0)) rate = 1.0;
    // The nuclide goes into both the stack's discharges and the current year tab, so either mode's
    // redraw shows it.
    stack.AddDischarge(name, rate);
    currentTab().AddDischarge(name, rate);
  }
  UpdateDischarges();
}

void TfrmAtmosStackDischarges::cmdAddClick() {
  TStringArray names;
  for (const QListWidgetItem* item : lstNuclides->selectedItems())
    names.push_back(item->text().toStdString());
  addNuclides(names);
}

void TfrmAtmosStackDischarges::cmdAddAllClick() {
  TStringArray names;
  for (int i = 0; i < lstNuclides->count(); ++i) names.push_back(lstNuclides->item(i)->text().toStdString());
  addNuclides(names);
}

void TfrmAtmosStackDischarges::lstNuclidesDblClick() {
  cmdAddClick();
}

void TfrmAtmosStackDischarges::cmdRemoveClick() {
  const int row = sgdDischarges->currentRow();
  // currentRow must be a data row; rows 0 and n+1 carry no nuclide.
  if (Stacks.Count() == 0 || row < 1 || row > static_cast<int>(shown_.size())) return;
  TStackDischarge& stack = Stacks.GetDischargeObject(CurrentStack());
  // In continuous mode an empty discharge list leaves nothing to remove.
  if (stack.Count() == 0 && !variable_) return;
  CommitGrid();
  // The name is read before removal, and removal is by name from both stores, so both stay in
  // step.
  const std::string name = shown_[row - 1];
  stack.Remove(name);
  currentTab().removeDischarge(name);
  redrawAndSync();
}

void TfrmAtmosStackDischarges::cmdRemoveAllClick() {
  if (Stacks.Count() == 0) return;
  // Clears the stack and the current year tab only; other years' tabs keep their discharges.
  Stacks.GetDischargeObject(CurrentStack()).Clear();
  currentTab().removeAllDischarges();
  redrawAndSync();
  // Selects the first offered nuclide so the add button has a selection.
  if (lstNuclides->count() > 0) lstNuclides->setCurrentRow(0);
}

void TfrmAtmosStackDischarges::redrawAndSync() {
  UpdateDischarges();
  TStringArray listed;
  for (int i = 0; i < lstNuclides->count(); ++i) listed.push_back(lstNuclides->item(i)->text().toStdString());
  // Syncs after UpdateDischarges has rebuilt the list box from the current grid.
  currentTab().SyncUnSelected(listed);  // the tab offers what the list box offers
}

void TfrmAtmosStackDischarges::RemoveCellReleased(int ARow, int ACol) {
  if (ACol != REMOVE_COL || ARow < 1 || ARow > static_cast<int>(shown_.size())) return;
  // Removal happens only when press and release land on the same cell; MDownX and MDownY come from
  // the press in eventFilter.
  if (MDownX != ACol || MDownY != ARow) return;  // pressed elsewhere
  // cmdRemoveClick reads currentRow, so the row is made current first.
  sgdDischarges->setCurrentCell(ARow, RATE_COL);
  cmdRemoveClick();
}

bool TfrmAtmosStackDischarges::sgdDischargesDragOver(const QObject* Source) const {
  // Only drags started from the nuclide list are accepted.
  return Source != nullptr && Source == lstNuclides;
}

void TfrmAtmosStackDischarges::sgdDischargesDragDrop(const QObject* Source) {
  // A drop adds the list's selected nuclides, wherever on the grid it lands.
  if (sgdDischargesDragOver(Source)) cmdAddClick();
}

void TfrmAtmosStackDischarges::tabStacksDragDrop(int TargetStack) {
  const int from = CurrentStack();
  // Out-of-range targets and drops back onto the same stack do nothing.
  if (TargetStack < 0 || TargetStack >= Stacks.Count() || TargetStack == from) return;
  CommitGrid();
  // Copies all of the stack's discharges, but only the year tab shown now: other years of the
  // target keep theirs.
  TStackDischarge::CopyAllDischarges(Stacks.GetDischargeObject(from), Stacks.GetDischargeObject(TargetStack));
  const int y = CurrentYear();
  const TTabDataStorage& source = currentTab();
  TYearStack& target = DischHistory[TargetStack];
  // The target's year array is grown first so index y exists before it is replaced.
  if (static_cast<int>(target.size()) <= y) ResizeYearTabs(target, y + 1, allowable_);
  target[y] = copyOf(source, allowable_);
  UpdateDischarges();
}

void TfrmAtmosStackDischarges::btnYearMatchClick() {
  CommitGrid();
  const TTabDataStorage& source = currentTab();
  TYearStack& tabs = DischHistory[CurrentStack()];
  // Copies the shown year's tab over every other year of the same stack; the stack's discharge
  // object is unchanged.
  for (int y = 0; y < static_cast<int>(tabs.size()); ++y)
    if (y != CurrentYear()) tabs[y] = copyOf(source, allowable_);
}

void TfrmAtmosStackDischarges::btnStackMatchClick() {
  CommitGrid();
  // currentTab resizes DischHistory to Stacks.Count(), so every DischHistory[s] indexed below
  // exists.
  currentTab();  // the tab array covers every stack
  const int from = CurrentStack();
  for (int s = 0; s < Stacks.Count(); ++s) {
    if (s == from) continue;
    TYearStack& tabs = DischHistory[s];
    const TYearStack& source = DischHistory[from];
    // Each other stack is sized to match the source and gets copies of all its year tabs and its
    // discharges.
    ResizeYearTabs(tabs, static_cast<int>(source.size()), allowable_);
    for (std::size_t y = 0; y < source.size(); ++y) tabs[y] = copyOf(*source[y], allowable_);
    TStackDischarge::Copy(Stacks.GetDischargeObject(from), Stacks.GetDischargeObject(s));
  }
}

void TfrmAtmosStackDischarges::SetDischargeHist(const TYearsStacksDisch& Value) {
  // A form never shown yet takes the recipe's tabs whole (a restored or loaded assessment brings its
  // yearly discharges this way).
  if (initial) initTabArray();
  TStringArray shownStacks;
  // The stack names come from the tab texts, as the form shows them now.
  for (int i = 0; i < tabStacks->count(); ++i) shownStacks.push_back(tabStacks->tabText(i).toStdString());
  const std::string warning = ReconcileDischargeHist(DischHistory, Value, initial, shownStacks, Stacks,
                                                     Stacks.GetAllowableNuclides());
  // Reconciling reports a problem as one warning string; an empty string means none.
  if (!warning.empty()) ui::userMessages().showWarning(qs(warning));
}

void TfrmAtmosStackDischarges::GetDischargeHist(TYearsStacksDisch& Value) {
  Value = CopyYearsStacksDisch(DischHistory, Stacks.GetAllowableNuclides());
}

void TfrmAtmosStackDischarges::btnOKClick() {
  CommitGrid();
  if (variable_) {
    // Sizes the tab array to the stacks before each stack's discharges are settled from its year
    // tabs.
    currentTab();
    for (int s = 0; s < Stacks.Count(); ++s)
      SettleYearlyDischarges(Stacks.GetDischargeObject(s), DischHistory[s]);
    UpdateDischarges();
  }
  // The base OK runs only after the grid's rates are committed and, in variable mode, settled into
  // each stack.
  TfrmReqTemplate::btnOKClick();
}

bool TfrmAtmosStackDischarges::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgdDischarges->viewport()) {
    if (event->type() == QEvent::Resize) sizeColumns();
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (sgdDischargesDragOver(drag->source()))
        drag->acceptProposedAction();
      else
        drag->ignore();
      return true;  // never the grid's own drop into its cells
    }
    if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (sgdDischargesDragOver(drop->source())) {
        drop->acceptProposedAction();
        sgdDischargesDragDrop(drop->source());
      } else {
        drop->ignore();
      }
      return true;
    }
    const auto cellAt = [this](QEvent* e) {
      // position() is in viewport coordinates, which indexAt expects.
      return sgdDischarges->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    };
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      const QModelIndex at = cellAt(event);
      // A press outside any cell records -1, which matches no cell on release.
      MDownX = at.isValid() ? at.column() : -1;
      MDownY = at.isValid() ? at.row() : -1;
      // A press anywhere on the grid commits the rates typed so far.
      ui::answerLeave([this] { CommitGrid(); });
    } else if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
      const QModelIndex at = cellAt(event);
      const bool overRemove = at.isValid() && at.column() == REMOVE_COL && at.row() >= 1 &&
                              at.row() <= static_cast<int>(shown_.size());
      sgdDischarges->viewport()->setCursor(overRemove ? Qt::PointingHandCursor : Qt::ArrowCursor);
      if (overRemove && event->type() == QEvent::MouseButtonRelease)
        RemoveCellReleased(at.row(), at.column());
    }
  } else if (watched == tabYears && event->type() == QEvent::MouseButtonPress) {
    // Returning true swallows a press that was refused; false passes it on to the tab bar.
    return refusedTabPress();
  } else if (watched == tabStacks) {
    if (event->type() == QEvent::MouseButtonPress) {
      if (refusedTabPress()) return true;
      // Records the pressed stack tab; releasing over another stack tab copies this stack's
      // discharges onto it.
      dragFromTab_ = tabStacks->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const int target = tabStacks->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      if (dragFromTab_ >= 0 && target >= 0 && target != dragFromTab_) tabStacksDragDrop(target);
      dragFromTab_ = -1;
    }
  }
  // Every event not swallowed above reaches the base filter.
  return TfrmReqTemplate::eventFilter(watched, event);
}

}  // namespace velta::atmos
