// "Occupancy  & Inhalation Rates": the occupancy form.
#include "occupancy_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "enter_commits.h"
#include "grid_utilities.h"
#include "leave_checks.h"
#include "shown_number.h"
#include "user_messages.h"

namespace velta::atmos {
namespace {
// The text a value column shows for a value.
ShownText columnText(const OccupancyColumn& column) {
  // The function captures the column by reference into columns_. It must not outlive the next
  // SetUpForm, which rebuilds columns_.
  return [&column](double value) { return OccupancyText(column, value); };
}
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
// Text of the last, non-editable column. Releasing the mouse over it puts a row's default
// occupancy values back into the grid (see eventFilter).
const QString DEFAULT_CELL = QStringLiteral("Default");
}  // namespace

// Only widgets and signals are set up here. The grid's columns and rows are built by SetUpForm.
TfrmAtmosOccupancy::TfrmAtmosOccupancy(TRequester* AOwner, bool Collective)
    : TfrmReqTemplate(AOwner), collective_(Collective) {
  setWindowTitle(QStringLiteral("Occupancy  & Inhalation Rates"));
  auto* layout = new QVBoxLayout(clientArea());
  pnlMain =
      new QLabel(QStringLiteral("No external or inhalation pathways have been selected."), clientArea());
  pnlMain->setAlignment(Qt::AlignCenter);
  layout->addWidget(pnlMain);
  tabAges = new QTabBar(clientArea());
  tabAges->setExpanding(false);
  layout->addWidget(tabAges);
  sgdOccupancy = new QTableWidget(2, 8, clientArea());
  CommitTypedValueOnEnter(*sgdOccupancy);
  sgdOccupancy->horizontalHeader()->hide();
  sgdOccupancy->verticalHeader()->hide();
  sgdOccupancy->setRowHeight(0, 25);
  // Mouse tracking on the viewport lets eventFilter see MouseMove with no button pressed, so the
  // cursor changes over the Default column.
  sgdOccupancy->setMouseTracking(true);
  sgdOccupancy->viewport()->setMouseTracking(true);
  sgdOccupancy->viewport()->installEventFilter(this);
  // Enter in the grid reruns CheckGrid, which redraws every value cell from what it holds or from
  // the stored value.
  RunOnEnter(*sgdOccupancy, AfterEnter::KeyPassedOn, [this] { CheckGrid(); });
  layout->addWidget(sgdOccupancy, 1);
  auto* inhalation = new QHBoxLayout;
  lblInhalation = new QLabel(QStringLiteral("Inhalation Rate (m3/y)"), clientArea());
  txtInhalationRate = new QLineEdit(clientArea());
  cmdDefaultInhalation = new QPushButton(QStringLiteral("Use default"), clientArea());
  inhalation->addWidget(lblInhalation);
  inhalation->addWidget(txtInhalationRate);
  inhalation->addWidget(cmdDefaultInhalation);
  inhalation->addStretch();
  layout->addLayout(inhalation);

  const THabitData& habits = Receptors.HabitData();
  // The collective form has a single tab, and showAge always uses age 0 for it.
  if (collective_) {
    tabAges->addTab(QStringLiteral("Adult"));
    txtInhalationRate->setEnabled(false);
  } else {
    for (int a = 0; a < habits.AgeCount(); ++a) tabAges->addTab(qs(habits.GetAge(a)));
  }
  // StoreAge runs while shownAge_ still names the age left behind; showAge then moves shownAge_ to
  // the new tab. Swapping the two calls would write the old cells into the new age.
  connect(tabAges, &QTabBar::currentChanged, this, [this](int) {
    StoreAge();  // the age group left behind keeps what was typed
    showAge();
  });
  // Each move of the current cell redraws the whole grid through CheckGrid.
  connect(sgdOccupancy, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { CheckGrid(); });
  // The leave check is given whether the typed rate was taken.
  ui::checkEveryLeave(*txtInhalationRate, [this] { return CommitInhalationRate(); });
  connect(cmdDefaultInhalation, &QPushButton::clicked, this, [this] { cmdDefaultInhalationClick(); });
  resize(880, 360);
}

// With no pathway only pnlMain shows and the grid is not rebuilt. shown_ false makes showAge,
// CheckGrid, StoreAge and CommitInhalationRate return at once.
void TfrmAtmosOccupancy::SetUpForm(bool InhalationPathway, bool DepGammaPathway, bool AnyPathway) {
  shown_ = AnyPathway;
  tabAges->setVisible(AnyPathway);
  sgdOccupancy->setVisible(AnyPathway);
  pnlMain->setVisible(!AnyPathway);
  IsInhalationType = AnyPathway && InhalationPathway;
  lblInhalation->setVisible(IsInhalationType);
  txtInhalationRate->setVisible(IsInhalationType);
  cmdDefaultInhalation->setVisible(IsInhalationType && !collective_);
  if (!AnyPathway) return;
  {
    // The blocker keeps currentChanged from running StoreAge against a grid whose columns are
    // about to be replaced.
    const QSignalBlocker block(tabAges);
    tabAges->setCurrentIndex(0);
  }
  IsDepGammaType = DepGammaPathway;
  columns_ = OccupancyColumns(DepGammaPathway);
  // The Default column follows the name column and the value columns. With deposited gamma there
  // are 7 value columns, giving index 8 and 9 columns; without it, index 7.
  DefaultGridButtonIndex = static_cast<int>(columns_.size()) + 1;
  sgdOccupancy->clear();
  sgdOccupancy->setColumnCount(DefaultGridButtonIndex + 1);
  // One header row plus one row per receptor.
  sgdOccupancy->setRowCount(Receptors.Count() + 1);
  auto fixedItem = [](const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
  };
  sgdOccupancy->setItem(0, 0, fixedItem(QStringLiteral("Receptor name")));
  sgdOccupancy->setColumnWidth(0, 120);
  for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
    sgdOccupancy->setItem(0, c + 1, fixedItem(QString::fromLatin1(columns_[c].header)));
    sgdOccupancy->setColumnWidth(c + 1, columns_[c].width);
  }
  sgdOccupancy->setItem(0, DefaultGridButtonIndex, fixedItem(QString()));
  sgdOccupancy->setColumnWidth(DefaultGridButtonIndex, 80);
  for (int r = 0; r < Receptors.Count(); ++r) {
    sgdOccupancy->setItem(r + 1, 0, fixedItem(qs(Receptors.GetName(r))));
    for (int c = 1; c < DefaultGridButtonIndex; ++c) {
      auto* item = new QTableWidgetItem;
      // In the collective form the occupancy column (column 1) is read-only.
      if (!CellEditable(c, r + 1)) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      sgdOccupancy->setItem(r + 1, c, item);
    }
    sgdOccupancy->setItem(r + 1, DefaultGridButtonIndex, fixedItem(DEFAULT_CELL));
  }
  showAge();
}

bool TfrmAtmosOccupancy::CellEditable(int ACol, int ARow) const {
  // The header row, the name column, the Default column and cells outside the grid are never
  // editable.
  if (ARow < 1 || ARow > Receptors.Count() || ACol < 1 || ACol >= DefaultGridButtonIndex) return false;
  return !(collective_ && ACol == 1);
}

void TfrmAtmosOccupancy::showAge() {
  if (!shown_) return;
  const THabitData& habits = Receptors.HabitData();
  // The collective assessment keeps its values in the adult group (the first age of the habit data).
  shownAge_ = collective_ ? 0 : std::max(0, tabAges->currentIndex());
  const double rate = habits.GetInhalationRate(shownAge_);
  txtInhalationRate->setText(qs(InhalationText(rate)));
  // Use default is enabled only when the stored rate differs exactly from the default.
  cmdDefaultInhalation->setEnabled(IsInhalationType && rate != habits.GetDefaultInhRate(shownAge_));
  for (int r = 0; r < Receptors.Count(); ++r)
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
      showValue(r + 1, c, habits.GetOccupancyData(r, shownAge_, columns_[c].occupancyIndex));
}

// A cell shows its value rounded to the column's format and keeps the value itself, so that storing does
// not round what was typed or stored.
void TfrmAtmosOccupancy::showValue(int ARow, int Column, double Value) {
  setCellText(*sgdOccupancy, ARow, Column + 1, QString());
  ShowKeptNumber(*sgdOccupancy->item(ARow, Column + 1), Value, columnText(columns_[Column]));
}

// A cell still showing its kept value gives that value unrounded. Typed text is checked against
// the column's range, and the Stored value is used when the text is refused.
double TfrmAtmosOccupancy::shownValue(int ARow, int Column, double Stored) const {
  const QTableWidgetItem* item = sgdOccupancy->item(ARow, Column + 1);
  // A cell still showing its kept value holds that value; otherwise it was typed over.
  if (item != nullptr)
    if (const auto kept = KeptNumber(*item, columnText(columns_[Column]))) return *kept;
  return CheckedOccupancyValue(columns_[Column], cellText(*sgdOccupancy, ARow, Column + 1).toStdString(),
                               Stored);
}

// Redraws only; it writes nothing to the habit data. Refused text reverts to the stored value, and
// accepted text is redrawn in the column's format while its full value is kept.
void TfrmAtmosOccupancy::CheckGrid() {
  if (!shown_) return;
  const THabitData& habits = Receptors.HabitData();
  for (int r = 0; r < Receptors.Count(); ++r)
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
      showValue(r + 1, c,
                shownValue(r + 1, c, habits.GetOccupancyData(r, shownAge_, columns_[c].occupancyIndex)));
}

void TfrmAtmosOccupancy::StoreAge() {
  if (!shown_) return;
  // A click on an age tab takes no focus: a value still in its cell editor belongs to the age group left.
  CommitOpenEditor(*sgdOccupancy);
  CheckGrid();
  THabitData& habits = Receptors.HabitData();
  for (int r = 0; r < Receptors.Count(); ++r)
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
      const int index = columns_[c].occupancyIndex;
      // Writes into shownAge_. When called from a tab change, this is still the age being left.
      habits.SetOccupancyData(r, shownAge_, index,
                              shownValue(r + 1, c, habits.GetOccupancyData(r, shownAge_, index)));
    }
  // The inhalation rate is stored with the age group, so a tab change or OK also commits it.
  CommitInhalationRate();
}

bool TfrmAtmosOccupancy::CommitInhalationRate() {
  // Returns true when nothing is shown, so the leave check never holds the user in the box.
  if (!shown_) return true;
  THabitData& habits = Receptors.HabitData();
  const double stored = habits.GetInhalationRate(shownAge_);
  const InhalationCommit commit =
      atmos::CommitInhalationRate(txtInhalationRate->text().toStdString(), stored);
  if (!commit.warning.empty()) ui::userMessages().showWarning(qs(commit.warning));
  txtInhalationRate->setText(qs(commit.text));
  cmdDefaultInhalation->setEnabled(IsInhalationType && commit.rate != habits.GetDefaultInhRate(shownAge_));
  // Written even when the text was refused. commit.rate is then the stored rate, so the value
  // stays the same.
  habits.SetInhalationRate(shownAge_, commit.rate);
  return commit.taken;
}

void TfrmAtmosOccupancy::cmdDefaultInhalationClick() {
  // Only the text changes here. The default is stored by the next CommitInhalationRate, on leave
  // or StoreAge.
  txtInhalationRate->setText(qs(InhalationText(Receptors.HabitData().GetDefaultInhRate(shownAge_))));
  cmdDefaultInhalation->setEnabled(false);
}

void TfrmAtmosOccupancy::DefaultCellClick(int ARow) {
  // The header row and rows past the receptors are ignored.
  if (ARow < 1 || ARow > Receptors.Count()) return;
  const THabitData& habits = Receptors.HabitData();
  for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
    showValue(ARow, c, habits.GetDefaultOccupancy(columns_[c].occupancyIndex));
}

bool TfrmAtmosOccupancy::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgdOccupancy->viewport() &&
      (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex at = sgdOccupancy->indexAt(mouse->position().toPoint());
    // Row 0 holds the headers, so the cursor and click act only on receptor rows.
    const bool overDefault = at.isValid() && at.column() == DefaultGridButtonIndex && at.row() >= 1;
    sgdOccupancy->viewport()->setCursor(overDefault ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (overDefault && event->type() == QEvent::MouseButtonRelease) DefaultCellClick(at.row());
  }
  // The event is always passed on, so the grid still handles the mouse.
  return TfrmReqTemplate::eventFilter(watched, event);
}

void TfrmAtmosOccupancy::btnOKClick() {
  // StoreAge also runs CheckGrid. Everything shown, including the inhalation rate, is stored
  // before the base class closes.
  CheckGrid();
  StoreAge();
  TfrmReqTemplate::btnOKClick();
}

}  // namespace velta::atmos
