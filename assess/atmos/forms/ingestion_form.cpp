// "Ingestion data": the ingestion habits form.
#include "ingestion_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "enter_commits.h"
#include "grid_controls.h"
#include "grid_utilities.h"
#include "leave_checks.h"
#include "list_entry.h"
#include "shown_number.h"
#include "user_messages.h"

namespace velta::atmos {
namespace {

// The MIME type carried by drags started from either tab bar; drops on the receptor tabs are taken
// only with it, and its data tells which bar the drag came from.
constexpr const char* TAB_DRAG_FORMAT = "application/x-velta-ingestion-tab";

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

// Builds every widget once, with one grid row per food and one age box per age, sized from the
// habit data at this point; SetUpForm then fills the tabs and the shown values.
TfrmAtmosIngestion::TfrmAtmosIngestion(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Ingestion data"));
  THabitData& habits = Data.HabitData();
  auto* layout = new QVBoxLayout(clientArea());
  // A message panel shown in place of everything else when NoIngestionText gives any text.
  pnlNoPathways = new QLabel(clientArea());
  pnlNoPathways->setAlignment(Qt::AlignCenter);
  pnlNoPathways->setWordWrap(true);
  pnlNoPathways->hide();
  layout->addWidget(pnlNoPathways, 1);

  receptorArea = new QWidget(clientArea());
  auto* area = new QVBoxLayout(receptorArea);
  tabReceptors = new QTabBar(receptorArea);
  tabReceptors->setExpanding(false);
  tabReceptors->setAcceptDrops(true);
  area->addWidget(tabReceptors);
  auto* ageGroup = new QGroupBox(QStringLiteral(" Age Groups "), receptorArea);
  auto* ages = new QHBoxLayout(ageGroup);
  // chkAge has a fixed number of boxes; those beyond the habit data's age count stay hidden with
  // no caption.
  for (int a = 0; a < static_cast<int>(chkAge.size()); ++a) {
    chkAge[a] = new QCheckBox(a < habits.AgeCount() ? qs(habits.GetAge(a)) : QString(), ageGroup);
    chkAge[a]->setVisible(a < habits.AgeCount());
    ages->addWidget(chkAge[a]);
    connect(chkAge[a], &QCheckBox::clicked, this, [this, a] { chkAgeClick(a); });
  }
  area->addWidget(ageGroup);
  tabAges = new QTabBar(receptorArea);
  tabAges->setExpanding(false);
  area->addWidget(tabAges);
  pnlNoAges = new QLabel(QStringLiteral("No age groups have been selected."), receptorArea);
  pnlNoAges->setAlignment(Qt::AlignCenter);
  area->addWidget(pnlNoAges);

  // Six columns, indexed by the FOOD, RATE_TYPE, RATE, FRACTION, SCALED and INCLUDE constants.
  sgdIngestion = new QTableWidget(habits.FoodCount(), 6, receptorArea);
  CommitTypedValueOnEnter(*sgdIngestion);
  sgdIngestion->setHorizontalHeaderLabels({"Food", "Rate type", "Ingestion Rate (kg/y)", "Local Fraction",
                                           "Scaled ingestion rate (kg/y)", "Include?"});
  const int widths[] = {120, 100, 140, 100, 180, 60};
  for (int c = 0; c < 6; ++c) sgdIngestion->setColumnWidth(c, widths[c]);
  sgdIngestion->horizontalHeader()->setFixedHeight(24);
  sgdIngestion->verticalHeader()->hide();
  for (int r = 0; r < habits.FoodCount(); ++r) {
    for (int c = 0; c < 6; ++c) {
      auto* item = new QTableWidgetItem;
      // Only the rate and the local fraction are typed.
      if (c != RATE && c != FRACTION) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      sgdIngestion->setItem(r, c, item);
    }
    sgdIngestion->item(r, FOOD)->setText(qs(habits.GetFood(r)));
    // List indexes 0, 1 and 2 stand for Critical, Average and User Defined, matching the
    // TIngRateType values cast to and from them.
    auto* list = new TGridCombo;
    list->addItems({"Critical", "Average", "User Defined"});
    placeGridControl(*sgdIngestion, r, RATE_TYPE, list);
    // activated fires only on the user's choice, not on setCurrentIndex, so setting the list while
    // a row is shown does not run RateTypeChange.
    connect(list, &QComboBox::activated, this, [this, r](int) { RateTypeChange(r); });
    auto* box = new QCheckBox;
    placeGridControl(*sgdIngestion, r, INCLUDE, box);
    connect(box, &QCheckBox::clicked, this, [this, r] { IncludeClick(r); });
  }
  // Leaving a cell for another, and Enter in the grid, check the rows.
  connect(sgdIngestion, &QTableWidget::currentCellChanged, this,
          [this](int, int, int, int) { ui::answerLeave([this] { ValidateRows(); }); });
  RunOnEnter(*sgdIngestion, AfterEnter::KeyPassedOn, [this] { ui::answerLeave([this] { ValidateRows(); }); });
  area->addWidget(sgdIngestion, 1);
  layout->addWidget(receptorArea, 1);

  panelPercent = new QWidget(clientArea());
  auto* buttons = new QHBoxLayout(panelPercent);
  btnCritical = new QPushButton(QStringLiteral("All critical"), panelPercent);
  btnAverage = new QPushButton(QStringLiteral("All average"), panelPercent);
  btnOtherAges = new QPushButton(QStringLiteral("Match ages"), panelPercent);
  buttons->addWidget(btnCritical);
  buttons->addWidget(btnAverage);
  buttons->addWidget(btnOtherAges);
  buttons->addStretch();
  layout->addWidget(panelPercent);
  connect(btnCritical, &QPushButton::clicked, this, [this] { btnCriticalClick(); });
  connect(btnAverage, &QPushButton::clicked, this, [this] { btnAverageClick(); });
  connect(btnOtherAges, &QPushButton::clicked, this, [this] { btnOtherAgesClick(); });

  // StoreShownAge runs before the new tab is loaded, while shownReceptor_ and shownAge_ still name
  // the receptor and age being left; showAge sets them to the new ones afterwards.
  connect(tabReceptors, &QTabBar::currentChanged, this, [this](int) {
    StoreShownAge();  // the receptor left behind keeps what was typed
    tabReceptorsChange();
  });
  // Same order for the age tabs: the age being left is stored before the new one is shown.
  connect(tabAges, &QTabBar::currentChanged, this, [this](int) {
    StoreShownAge();
    tabAgesChange();
  });
  // The filter starts drags from both tab bars and takes drops on the receptor tabs.
  tabReceptors->installEventFilter(this);
  tabAges->installEventFilter(this);
  resize(760, 520);
}

QComboBox* TfrmAtmosIngestion::rateTypeList(int Row) const {
  return static_cast<QComboBox*>(gridControl(*sgdIngestion, Row, RATE_TYPE));
}

QCheckBox* TfrmAtmosIngestion::includeBox(int Row) const {
  return static_cast<QCheckBox*>(gridControl(*sgdIngestion, Row, INCLUDE));
}

// With no food model or pathway, the message replaces the whole form and nothing is loaded.
// Otherwise one receptor tab per receptor is built with the bar's signals blocked, so no store or
// load runs partway through; each receptor's remembered age tab is reset to the first, and the
// current receptor is loaded.
void TfrmAtmosIngestion::SetUpForm(bool FoodModelSelected, bool FoodPathSelected) {
  const std::string none = NoIngestionText(FoodModelSelected, FoodPathSelected);
  pnlNoPathways->setText(qs(none));
  pnlNoPathways->setVisible(!none.empty());
  receptorArea->setVisible(none.empty());
  panelPercent->setVisible(none.empty());
  if (!none.empty()) return;
  {
    const QSignalBlocker block(tabReceptors);
    while (tabReceptors->count() > 0) tabReceptors->removeTab(0);
    for (int i = 0; i < Data.Count(); ++i) tabReceptors->addTab(qs(Data.GetName(i)));
    tabReceptors->setCurrentIndex(0);
  }
  // A tab bar filled while its form is hidden does not ask the layout again: it would keep the height
  // it had without tabs, none.
  tabReceptors->updateGeometry();
  SelectedAgeTabs.assign(Data.Count(), 0);
  // Cleared so that StoreShownAge stores nothing for a receptor or age from an earlier setup
  // before showAge sets them again.
  shownReceptor_ = -1;
  shownAge_ = -1;
  loadReceptor();
}

void TfrmAtmosIngestion::tabReceptorsChange() {
  loadReceptor();
}

// Ticks the age boxes from the records the receptor uses, rebuilds the age tabs from the ticked
// boxes in age order, restores the age tab last chosen for this receptor and shows it.
void TfrmAtmosIngestion::loadReceptor() {
  const int r = receptor();
  if (r < 0) return;
  THabitData& habits = Data.HabitData();
  // loading_ tells chkAgeClick that the boxes are being set here, not clicked.
  loading_ = true;
  for (int a = 0; a < habits.AgeCount() && a < static_cast<int>(chkAge.size()); ++a)
    chkAge[a]->setChecked(habits.GetRecordUsed(r, a));
  loading_ = false;
  {
    const QSignalBlocker block(tabAges);
    while (tabAges->count() > 0) tabAges->removeTab(0);
    for (int a = 0; a < habits.AgeCount() && a < static_cast<int>(chkAge.size()); ++a)
      if (chkAge[a]->isChecked()) tabAges->addTab(chkAge[a]->text());
    // Clamped because the ticked ages may have changed: a remembered tab 3 with only two ticked
    // ages gives tab 1.
    if (tabAges->count() > 0)
      tabAges->setCurrentIndex(std::clamp(SelectedAgeTabs[r], 0, tabAges->count() - 1));
  }
  tabAges->updateGeometry();  // as the receptor tabs: rebuilt while hidden on the form's first showing
  showAge();
}

// Maps the current age tab's caption back to its age index by matching age names; with no match,
// as with no tab, it gives 0.
int TfrmAtmosIngestion::ShownAge() const {
  const THabitData& habits = Data.HabitData();
  const QString caption = tabAges->tabText(tabAges->currentIndex());
  for (int a = 0; a < habits.AgeCount(); ++a)
    if (qs(habits.GetAge(a)) == caption) return a;
  return 0;
}

// Records which receptor and age the grid now shows, the pair that StoreShownAge later writes
// back. With no age tab the grid is hidden and shownAge_ is -1, which the row handlers check
// before touching any row.
void TfrmAtmosIngestion::showAge() {
  shownReceptor_ = receptor();
  const bool anyAge = tabAges->count() > 0;
  sgdIngestion->setVisible(anyAge);
  pnlNoAges->setVisible(!anyAge);
  if (!anyAge) {
    shownAge_ = -1;
    return;
  }
  shownAge_ = ShownAge();
  for (int row = 0; row < sgdIngestion->rowCount(); ++row) {
    if (Data.HabitData().GetIngestedFlag(shownReceptor_, shownAge_, row))
      showRowIncluded(row, shownAge_);
    else
      showRowExcluded(row);
  }
}

// The age tab index is remembered for the receptor only after showAge, so loadReceptor can restore
// it when that receptor is shown again.
void TfrmAtmosIngestion::tabAgesChange() {
  showAge();
  if (receptor() >= 0 && receptor() < static_cast<int>(SelectedAgeTabs.size()))
    SelectedAgeTabs[receptor()] = tabAges->currentIndex();
}

// Shows the stored row for the shown receptor and the given age. RateForType gives the rate from
// the type, the age's defaults and the stored rate, and the scaled column is rate times local
// fraction. Example: a rate of 200 kg/y and a fraction of 0.5 show a scaled 100.
void TfrmAtmosIngestion::showRowIncluded(int Row, int Age) {
  const THabitData& habits = Data.HabitData();
  const int r = shownReceptor_;
  {
    const QSignalBlocker block(includeBox(Row));
    includeBox(Row)->setChecked(true);
  }
  QComboBox* list = rateTypeList(Row);
  list->setEnabled(true);
  const TIngRateType type = habits.GetIngRateType(r, Age, Row);
  list->setCurrentIndex(static_cast<int>(type));
  const double rate = RateForType(type, habits.GetDefaultIngRate(Age, Row), habits.GetIngRate(r, Age, Row));
  const double fraction = habits.GetRateFraction(r, Age, Row);
  showNumber(Row, RATE, rate);
  showNumber(Row, FRACTION, fraction);
  setCellText(*sgdIngestion, Row, SCALED, qs(IngestionNumberText(rate * fraction)));
  // Including cow milk also shows the cow milk products row as included, with that row's own
  // stored values.
  if (habits.GetFood(Row) == COW_MILK)
    for (int k = 0; k < sgdIngestion->rowCount(); ++k)
      if (habits.GetFood(k) == COW_MILK_PRODUCTS) showRowIncluded(k, Age);
}

// A rate or fraction cell shows its value with two decimals and keeps the value itself: storing the
// rounded text would change what was typed or stored.
void TfrmAtmosIngestion::showNumber(int Row, int Column, double Value) {
  setCellText(*sgdIngestion, Row, Column, QString());
  ShowKeptNumber(*sgdIngestion->item(Row, Column), Value, IngestionNumberText);
}

std::optional<double> TfrmAtmosIngestion::keptNumber(int Row, int Column) const {
  const QTableWidgetItem* item = sgdIngestion->item(Row, Column);
  return item == nullptr ? std::nullopt : KeptNumber(*item, IngestionNumberText);  // nothing once typed over
}

// Empties the row and disables its rate list; index -1 leaves the list showing no type.
void TfrmAtmosIngestion::showRowExcluded(int Row) {
  QComboBox* list = rateTypeList(Row);
  list->setCurrentIndex(-1);
  list->setEnabled(false);
  {
    const QSignalBlocker block(includeBox(Row));
    includeBox(Row)->setChecked(false);
  }
  for (int c : {RATE, SCALED, FRACTION}) setCellText(*sgdIngestion, Row, c, QString());
  // The kept values are dropped as well as the text.
  for (int c : {RATE, FRACTION}) sgdIngestion->item(Row, c)->setData(Qt::UserRole, QVariant());
  const THabitData& habits = Data.HabitData();
  // Excluding cow milk excludes the cow milk products row as well.
  if (habits.GetFood(Row) == COW_MILK)
    for (int k = 0; k < sgdIngestion->rowCount(); ++k)
      if (habits.GetFood(k) == COW_MILK_PRODUCTS) showRowExcluded(k);
}

// What a cell held before it was typed over: its kept value, else what is stored.
double TfrmAtmosIngestion::heldNumber(int Row, int Column, double Stored) const {
  const QTableWidgetItem* item = sgdIngestion->item(Row, Column);
  return item == nullptr ? Stored : HeldNumber(*item).value_or(Stored);
}

// Checks each ticked row's typed rate and fraction against what the cells held and shows any
// warnings. It then rewrites the row: the rate and fraction cells with their values, and the
// scaled cell and rate type from CheckIngestionRow. Unticked rows are left as they are, and with
// no age shown nothing is checked.
void TfrmAtmosIngestion::ValidateRows() {
  if (shownAge_ < 0) return;
  const THabitData& habits = Data.HabitData();
  for (int row = 0; row < sgdIngestion->rowCount(); ++row) {
    if (!includeBox(row)->isChecked()) continue;
    // What each cell held: its kept value, or else the stored one for the shown receptor and age.
    const IngestionHeld held{
        habits.GetFood(row), heldNumber(row, RATE, habits.GetIngRate(shownReceptor_, shownAge_, row)),
        heldNumber(row, FRACTION, habits.GetRateFraction(shownReceptor_, shownAge_, row))};
    const IngestionRowCheck check = CheckIngestionRow(cellText(*sgdIngestion, row, RATE).toStdString(),
                                                      cellText(*sgdIngestion, row, FRACTION).toStdString(),
                                                      habits.GetDefaultIngRate(shownAge_, row), held);
    for (const std::string& warning : check.warnings) ui::userMessages().showWarning(qs(warning));
    // A cell still showing the value it keeps holds that value, not its rounded text.
    const double rate = keptNumber(row, RATE).value_or(check.rateValue);
    const double fraction = keptNumber(row, FRACTION).value_or(check.fractionValue);
    showNumber(row, RATE, rate);
    showNumber(row, FRACTION, fraction);
    setCellText(*sgdIngestion, row, SCALED, qs(check.scaled));
    // The list shows the rate type that CheckIngestionRow settled on.
    rateTypeList(row)->setCurrentIndex(static_cast<int>(check.type));
  }
}

// Read once the rows are validated: every ticked row's cells show their kept values.
std::vector<IngestionRow> TfrmAtmosIngestion::shownRows() const {
  // One entry per food; an unticked row has include false, and its other fields keep their
  // IngestionRow defaults.
  std::vector<IngestionRow> rows(sgdIngestion->rowCount());
  for (int row = 0; row < sgdIngestion->rowCount(); ++row) {
    IngestionRow& out = rows[row];
    out.include = includeBox(row)->isChecked();
    if (!out.include) continue;
    // A list showing no type, index -1, is read as the first type.
    out.type = static_cast<TIngRateType>(std::max(0, rateTypeList(row)->currentIndex()));
    const THabitData& habits = Data.HabitData();
    out.rate = heldNumber(row, RATE, habits.GetIngRate(shownReceptor_, shownAge_, row));
    out.fraction = heldNumber(row, FRACTION, habits.GetRateFraction(shownReceptor_, shownAge_, row));
  }
  return rows;
}

// Writes the shown receptor and age back into the habit data: the open editor is committed, the
// rows are validated and each food row is stored. Callers run it before anything changes which
// receptor or age is shown.
void TfrmAtmosIngestion::StoreShownAge() {
  if (shownAge_ < 0 || shownReceptor_ < 0) return;
  // A click on a receptor or age tab takes no focus: a rate still in its cell editor belongs to the
  // receptor and age group left.
  CommitOpenEditor(*sgdIngestion);
  ValidateRows();
  const std::vector<IngestionRow> rows = shownRows();
  for (int food = 0; food < static_cast<int>(rows.size()); ++food)
    StoreIngestionRow(Data.HabitData(), shownReceptor_, shownAge_, food, rows[food]);
}

// Stores the shown age first, unless loadReceptor is setting the boxes. It then marks the age used
// or unused for the current receptor and reloads, so ticking adds that age's tab and unticking
// removes it.
void TfrmAtmosIngestion::chkAgeClick(int Age) {
  if (!loading_) StoreShownAge();
  if (receptor() < 0) return;
  Data.HabitData().SetRecordUsed(receptor(), Age, chkAge[Age]->isChecked());
  loadReceptor();
}

// Index 0 shows the age's critical default, 1 the average, and anything else a user-defined 0 with
// the rate cell opened for typing.
void TfrmAtmosIngestion::RateTypeChange(int Row) {
  if (shownAge_ < 0) return;
  const TIngestionRate& defaults = Data.HabitData().GetDefaultIngRate(shownAge_, Row);
  switch (rateTypeList(Row)->currentIndex()) {
    case 0:
      showNumber(Row, RATE, defaults.Critical);
      break;
    case 1:
      showNumber(Row, RATE, defaults.Average);
      break;
    default:
      showNumber(Row, RATE, 0);
      // The plain text "0" replaces the shown text, so the editor opens on it.
      setCellText(*sgdIngestion, Row, RATE, QStringLiteral("0"));
      sgdIngestion->setCurrentCell(Row, RATE);
      sgdIngestion->setFocus();
      sgdIngestion->editItem(sgdIngestion->item(Row, RATE));
      break;
  }
  // A user-defined 0 stays user defined unless a default is 0 as well.
  ValidateRows();
}

// Shows the row from stored data when ticked and empties it when unticked; nothing is stored until
// StoreShownAge.
void TfrmAtmosIngestion::IncludeClick(int Row) {
  if (shownAge_ < 0) return;
  if (includeBox(Row)->isChecked())
    showRowIncluded(Row, shownAge_);
  else
    showRowExcluded(Row);
}

// Sets every ticked row to the given type and its default rate for the shown age, then validates
// so the scaled cells follow; unticked rows are skipped.
void TfrmAtmosIngestion::setAllRates(TIngRateType type) {
  if (shownAge_ < 0) return;
  for (int row = 0; row < sgdIngestion->rowCount(); ++row) {
    if (!includeBox(row)->isChecked()) continue;
    rateTypeList(row)->setCurrentIndex(static_cast<int>(type));
    showNumber(row, RATE, RateForType(type, Data.HabitData().GetDefaultIngRate(shownAge_, row), 0));
  }
  ValidateRows();
}

void TfrmAtmosIngestion::btnCriticalClick() {
  setAllRates(TIngRateType::Critical);
}

void TfrmAtmosIngestion::btnAverageClick() {
  setAllRates(TIngRateType::Average);
}

// Validates first so that shownRows reads checked values, then hands the shown receptor and those
// rows to MatchAges.
void TfrmAtmosIngestion::btnOtherAgesClick() {
  if (shownAge_ < 0) return;
  ValidateRows();
  MatchAges(Data.HabitData(), shownReceptor_, shownRows());
}

// Target is the receptor tab under the drop, or -1 when there is none, which returns at once. The
// shown values are stored first so the copy takes what is on screen. Dragged age tabs copy only
// the shown age group of the shown receptor to Target; dragged receptor tabs copy the whole shown
// receptor.
void TfrmAtmosIngestion::tabReceptorsDragDrop(bool DraggedAges, int Target) {
  if (Target < 0 || Target >= Data.Count() || shownReceptor_ < 0) return;
  StoreShownAge();
  if (DraggedAges) {
    if (shownAge_ >= 0) Data.HabitData().CopyAge(shownAge_, shownReceptor_, Target);
  } else {
    Data.HabitData().CopyReceptor(shownReceptor_, Target);
  }
}

bool TfrmAtmosIngestion::eventFilter(QObject* watched, QEvent* event) {
  auto* tabs = qobject_cast<QTabBar*>(watched);
  if (tabs != nullptr && (tabs == tabReceptors || tabs == tabAges)) {
    if (event->type() == QEvent::MouseButtonPress) {
      // The press point is kept so that a drag starts only after the mouse has moved the
      // platform's drag distance.
      dragStart_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Example: with a drag distance of 10, a move 6 right and 5 down (Manhattan length 11)
      // starts the drag.
      if ((mouse->buttons() & Qt::LeftButton) &&
          (mouse->position().toPoint() - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
        auto* mime = new QMimeData;
        mime->setData(TAB_DRAG_FORMAT, tabs == tabAges ? "ages" : "receptors");
        auto* drag = new QDrag(tabs);
        drag->setMimeData(mime);
        // exec runs the drag to its end before returning; returning true keeps the tab bar from
        // also handling this move.
        drag->exec(Qt::CopyAction);
        return true;
      }
    } else if (tabs == tabReceptors &&
               (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
      // Only the receptor tabs take drops; entering or moving is accepted only for this MIME type,
      // and the event is consumed either way.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (drag->mimeData()->hasFormat(TAB_DRAG_FORMAT)) drag->acceptProposedAction();
      return true;
    } else if (tabs == tabReceptors && event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!drop->mimeData()->hasFormat(TAB_DRAG_FORMAT)) return false;
      // The payload "ages" marks a drag from the age tabs; tabAt gives -1 when the drop is off
      // every tab.
      tabReceptorsDragDrop(drop->mimeData()->data(TAB_DRAG_FORMAT) == "ages",
                           tabReceptors->tabAt(drop->position().toPoint()));
      drop->acceptProposedAction();
      return true;
    }
  }
  return TfrmReqTemplate::eventFilter(watched, event);
}

// The shown age is stored before the template's OK runs, so the last edits are kept.
void TfrmAtmosIngestion::btnOKClick() {
  StoreShownAge();
  TfrmReqTemplate::btnOKClick();
}

}  // namespace velta::atmos
