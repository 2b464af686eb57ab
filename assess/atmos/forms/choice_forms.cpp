// "MET Data", "Populations" and "Delay times".
#include "choice_forms.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <stdexcept>

#include "enter_commits.h"
#include "grid_controls.h"
#include "grid_utilities.h"
#include "leave_checks.h"
#include "number_format.h"
#include "shown_number.h"
#include "user_messages.h"
#include "velta_db/atmos_interface.h"

namespace velta::atmos {
namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8.
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// Builds an empty table with one column per pair, headed by the pair's text and given the pair's
// width in pixels. The grid starts with no rows, a fixed-height header, no row numbers and single
// selection, so currentRow names at most one row for the Enter handlers.
QTableWidget* makeGrid(QWidget* parent, const std::vector<std::pair<const char*, int>>& columns) {
  auto* grid = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  CommitTypedValueOnEnter(*grid);
  QStringList headings;
  for (const auto& c : columns) headings << QString::fromLatin1(c.first);
  grid->setHorizontalHeaderLabels(headings);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) grid->setColumnWidth(c, columns[c].second);
  grid->horizontalHeader()->setFixedHeight(25);
  grid->verticalHeader()->hide();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  return grid;
}

// Each row's box shows the choice; no box fires while it is set.
void showBoxes(QTableWidget& grid, int column, int checked) {
  for (int r = 0; r < grid.rowCount(); ++r) {
    auto* box = qobject_cast<QCheckBox*>(gridControl(grid, r, column));
    // A row with no check box placed in that column is passed over.
    if (box == nullptr) continue;
    const QSignalBlocker block(box);
    box->setChecked(r == checked);
  }
}

}  // namespace

// ---- MET Data ----------------------------------------------------------------------------------------

TfrmAtmosMET::TfrmAtmosMET(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("MET Data"));
  auto* layout = new QVBoxLayout(clientArea());
  pnlMain = new QWidget(clientArea());
  auto* panel = new QVBoxLayout(pnlMain);
  // Four columns; the fourth holds each row's check box, which rowBox reads back at column 3.
  sgdMET = makeGrid(
      pnlMain, {{"Scheme", 170}, {"Description", 550}, {"Number of sectors", 130}, {"Use this file", 100}});
  // Cells are never edited; the grid only selects rows.
  sgdMET->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Enter on the grid toggles the current row's choice through sgdMETEnter.
  RunOnEnter(*sgdMET, AfterEnter::KeyUsed, [this] { sgdMETEnter(); });
  panel->addWidget(sgdMET);
  layout->addWidget(pnlMain, 1);
  resize(980, 320);
}

// Rebuilds the grid from the met files of the site and plume run. Earlier rows, IDs and choice are
// dropped first, then each file adds one row, with its ID in MetIDs at the same index. The row
// whose ID equals SavedMetID becomes the checked one; should several match, the last wins, and
// with none no row is checked. Example: files with IDs 4, 7, 9 and SavedMetID 7 check row 1.
void TfrmAtmosMET::SetUpForm(const std::string& Site, int VirevID, int SavedMetID) {
  sgdMET->setRowCount(0);
  MetIDs.clear();
  choice_ = {};
  TMetFiles files;
  db::GetVirevMetFiles(Site, VirevID, files);
  sgdMET->setRowCount(static_cast<int>(files.size()));
  for (int r = 0; r < static_cast<int>(files.size()); ++r) {
    const TMetFile& f = files[r];
    MetIDs.push_back(f.ID);
    setCellText(*sgdMET, r, 0, qs(f.Scheme));
    setCellText(*sgdMET, r, 1, qs(f.Description));
    // Shown as 180 / StartAngle, e.g. 22.5 gives "8"; blank for an angle of 0 or less.
    setCellText(*sgdMET, r, 2, qs(SectorCountText(f.StartAngle)));
    auto* box = new QCheckBox;
    placeGridControl(*sgdMET, r, 3, box);
    // The lambda captures r by value, so each box reports its own row after the loop has moved on.
    connect(box, &QCheckBox::clicked, this, [this, r] { BoxClick(r); });
    if (f.ID == SavedMetID) choice_.checked = r;
  }
  // Copies the choice to RowChecked and sets every box to match it.
  showChoice();
}

// Null when the row has no check box in column 3.
QCheckBox* TfrmAtmosMET::rowBox(int Index) const {
  return qobject_cast<QCheckBox*>(gridControl(*sgdMET, Index, 3));
}

// The ID of the checked row, or -1 when none is checked or RowChecked falls outside MetIDs;
// FormCompleted is true just when this is not -1.
int TfrmAtmosMET::MetID() const {
  return RowChecked >= 0 && RowChecked < static_cast<int>(MetIDs.size()) ? MetIDs[RowChecked] : -1;
}

// RowChecked is the public copy of choice_.checked that MetID and btnOKClick read, so every change
// to choice_ must pass through here to reach them.
void TfrmAtmosMET::showChoice() {
  RowChecked = choice_.checked;
  showBoxes(*sgdMET, 3, RowChecked);
}

// The box has already toggled itself when clicked arrives, so its state tells click what the user
// did: checking row 2 while row 0 was checked makes 2 the choice and showChoice unchecks row 0;
// unchecking row 2 leaves none.
void TfrmAtmosMET::BoxClick(int Index) {
  choice_.click(Index, rowBox(Index)->isChecked());
  showChoice();
}

// Ignored with no current row; otherwise Enter toggles that row, e.g. Enter on the checked row 1
// leaves none, Enter on row 3 checks 3.
void TfrmAtmosMET::sgdMETEnter() {
  if (sgdMET->currentRow() < 0) return;
  choice_.enter(sgdMET->currentRow());
  showChoice();
}

// With no row checked an error is shown and the form stays open; the template's OK runs only once
// a file is chosen.
void TfrmAtmosMET::btnOKClick() {
  if (RowChecked < 0) {
    ui::userMessages().showError(QStringLiteral("Please choose a MET file."));
    return;
  }
  TfrmReqTemplate::btnOKClick();
}

// ---- Populations ---------------------------------------------------------------------------------------

TfrmAtmosPopulations::TfrmAtmosPopulations(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Populations"));
  auto* layout = new QVBoxLayout(clientArea());
  // The prompt shown on its own while no site is given.
  pnlMain = new QLabel(QStringLiteral("A site must be chosen before an exposure group can be selected."),
                       clientArea());
  pnlMain->setAlignment(Qt::AlignCenter);
  layout->addWidget(pnlMain);
  grpGridBox = new QGroupBox(QStringLiteral("Populations Grids"), clientArea());
  auto* group = new QVBoxLayout(grpGridBox);
  // The third, heading-less column has a width of 0.
  sgdPopulations = makeGrid(grpGridBox, {{"Name", 350}, {"Use this file", 100}, {"", 0}});
  sgdPopulations->setEditTriggers(QAbstractItemView::NoEditTriggers);
  RunOnEnter(*sgdPopulations, AfterEnter::KeyUsed, [this] { sgdPopulationsEnter(); });
  group->addWidget(sgdPopulations);
  // A panel shown in place of the grid when the site has no population grids.
  NoGrids = new QWidget(grpGridBox);
  auto* noGrids = new QVBoxLayout(NoGrids);
  lbSiteMessage = new QLabel(NoGrids);
  lbSiteMessage->setAlignment(Qt::AlignCenter);
  lbSiteMessage->setWordWrap(true);
  noGrids->addWidget(lbSiteMessage);
  NoGrids->hide();
  group->addWidget(NoGrids);
  layout->addWidget(grpGridBox, 1);
  resize(520, 320);
}

// Shows one of three states. With an empty Site only the prompt is shown and the grid group is
// hidden. With a site but no stored grids, the message panel replaces the grid and OK is disabled.
// Otherwise the grid gets one row per grid ID. OK is enabled again at the start of each call, so a
// site with grids recovers after one without.
void TfrmAtmosPopulations::SetUpForm(const std::string& Site, const TPopulationGrid& PopGrid) {
  btnOK->setEnabled(true);
  pnlMain->show();
  if (Site.empty()) {
    grpGridBox->hide();
    return;
  }
  grpGridBox->show();
  pnlMain->hide();
  sgdPopulations->setRowCount(0);
  GridIDs.clear();
  choice_ = {};
  TStringArray names;
  // Fills GridIDs and names from the database; the rows follow GridIDs.
  db::GetPopulationGrids(Site, GridIDs, names);
  if (GridIDs.empty()) {
    lbSiteMessage->setText(qs(NoPopulationGridsText(Site)));
    NoGrids->show();
    sgdPopulations->hide();
    btnOK->setEnabled(false);
    return;
  }
  NoGrids->hide();
  sgdPopulations->show();
  sgdPopulations->setRowCount(static_cast<int>(GridIDs.size()));
  for (int r = 0; r < static_cast<int>(GridIDs.size()); ++r) {
    // A row is left blank when names is shorter than GridIDs.
    setCellText(*sgdPopulations, r, 0, r < static_cast<int>(names.size()) ? qs(names[r]) : QString());
    auto* box = new QCheckBox;
    placeGridControl(*sgdPopulations, r, 1, box);
    connect(box, &QCheckBox::clicked, this, [this, r] { BoxClick(r); });
    // Only a grid of type Other can be preselected, and only the first row with its ID, since
    // choice_.checked must still be -1.
    if (PopGrid.GridType == TPopulationGridType::Other && PopGrid.ID == GridIDs[r] && choice_.checked < 0)
      choice_.checked = r;
  }
  // Makes row 0 the current row, in the zero-width third column, so Enter before any move toggles
  // the first grid.
  sgdPopulations->setCurrentCell(0, 2);
  showChoice();
}

QCheckBox* TfrmAtmosPopulations::rowBox(int Index) const {
  return qobject_cast<QCheckBox*>(gridControl(*sgdPopulations, Index, 1));
}

// Unlike the MET form, no public copy of the choice is kept; FormCompleted and
// GetSelectedPopulation read choice_ directly.
void TfrmAtmosPopulations::showChoice() {
  showBoxes(*sgdPopulations, 1, choice_.checked);
}

// Same rule as the MET form: the box's new state decides whether its row becomes the choice or
// none is chosen.
void TfrmAtmosPopulations::BoxClick(int Index) {
  choice_.click(Index, rowBox(Index)->isChecked());
  showChoice();
}

// Enter toggles the current row, as in the MET form; nothing happens with no current row.
void TfrmAtmosPopulations::sgdPopulationsEnter() {
  if (sgdPopulations->currentRow() < 0) return;
  choice_.enter(sgdPopulations->currentRow());
  showChoice();
}

bool TfrmAtmosPopulations::FormCompleted() const {
  return choice_.checked >= 0;
}

// Only the type and ID are written into PopGrid; the check against GridIDs' size makes a checked
// index with no grid behind it throw as well.
void TfrmAtmosPopulations::GetSelectedPopulation(TPopulationGrid& PopGrid) const {
  if (choice_.checked < 0 || choice_.checked >= static_cast<int>(GridIDs.size()))
    throw std::runtime_error("No populations have been selected.");
  PopGrid.GridType = TPopulationGridType::Other;
  PopGrid.ID = GridIDs[choice_.checked];
}

// ---- Delay times ---------------------------------------------------------------------------------------

TfrmAtmosDelays::TfrmAtmosDelays(TRequester* AOwner, bool Individual)
    : TfrmReqTemplate(AOwner), individual_(Individual) {
  setWindowTitle(QStringLiteral("Delay times"));
  auto* layout = new QVBoxLayout(clientArea());
  // Two columns: the food name, which is not editable, and its delay, headed Individual or
  // Collective.
  sgdDelays =
      makeGrid(clientArea(),
               {{"Food", 160}, {Individual ? "Individual Delay (days)" : "Collective Delay (days)", 145}});
  // Enter in the grid, and leaving a cell for another, check the delays.
  RunOnEnter(*sgdDelays, AfterEnter::KeyPassedOn, [this] { ui::answerLeave([this] { sgdDelayEnter(); }); });
  // Moving to another cell checks every row, not just the one left.
  connect(sgdDelays, &QTableWidget::currentCellChanged, this,
          [this](int, int, int, int) { ui::answerLeave([this] { CheckGridValues(); }); });
  layout->addWidget(sgdDelays, 1);
  BitBtnDefaults = new QPushButton(QStringLiteral("Defaults"), clientArea());
  layout->addWidget(BitBtnDefaults, 0, Qt::AlignLeft);
  connect(BitBtnDefaults, &QPushButton::clicked, this, [this] { BitBtnDefaultsClick(); });
  resize(360, 320);
  // Fills the grid with the database defaults at once, so the grid has its rows before any
  // SetUpForm call; SetUpForm matches by the names these rows hold.
  BitBtnDefaultsClick();
}

// Rebuilds every row from the default delays of the individual or collective foods, then shows
// those delays through SetUpForm. The grid's signals stay blocked until the end, so no cell change
// runs the delay checks on half-built rows.
void TfrmAtmosDelays::BitBtnDefaultsClick() {
  TStringArray codes;
  TDoubleArray delays;
  db::GetFoodDelays(individual_, codes, delays);
  const QSignalBlocker block(sgdDelays);
  sgdDelays->setRowCount(static_cast<int>(codes.size()));
  for (int r = 0; r < static_cast<int>(codes.size()); ++r) {
    auto* food = new QTableWidgetItem(qs(db::GetFoodName(codes[r])));
    food->setFlags(food->flags() & ~Qt::ItemIsEditable);
    sgdDelays->setItem(r, 0, food);
  }
  SetUpForm(codes, delays);
}

// Matches each grid row to the given foods by the name db::GetFoodName gives for each code, so the
// rows stay as BitBtnDefaultsClick built them. Foods and Delays are paired by index up to the
// shorter of the two, and the first match for a row wins. A row with no match gets an empty code
// and name and a delay of 0 in the lists, and its delay cell is left as it was. Example: rows
// Milk, Beef with Foods {beef, milk} and Delays {2, 0.5} give Milk 0.5 and Beef 2.
void TfrmAtmosDelays::SetUpForm(const TStringArray& Foods, const TDoubleArray& Delays) {
  const int rows = sgdDelays->rowCount();
  FoodCodes.assign(rows, {});
  FoodNames.assign(rows, {});
  FoodDelays.assign(rows, 0);
  for (int r = 0; r < rows; ++r) {
    const std::string rowName = cellText(*sgdDelays, r, 0).toStdString();
    for (int i = 0; i < static_cast<int>(Foods.size()) && i < static_cast<int>(Delays.size()); ++i) {
      if (db::GetFoodName(Foods[i]) != rowName) continue;
      ShowKeptNumber(delayCell(r), Delays[i], DelayText);
      FoodCodes[r] = Foods[i];
      FoodNames[r] = rowName;
      FoodDelays[r] = Delays[i];
      break;
    }
  }
}

// Creates the delay item on first use, so the reference returned never points at null.
QTableWidgetItem& TfrmAtmosDelays::delayCell(int Row) {
  if (sgdDelays->item(Row, 1) == nullptr) sgdDelays->setItem(Row, 1, new QTableWidgetItem);
  return *sgdDelays->item(Row, 1);
}

// A cell shows its delay to one decimal and keeps the delay itself: a delay typed as 1.25 d stays 1.25 d,
// and one stored with more decimals is not rounded by opening the form and pressing OK.
std::string TfrmAtmosDelays::typedDelay(int Row) {
  QTableWidgetItem& cell = delayCell(Row);
  // Once the cell has been typed over, its raw text goes on to CheckedDelay as typed.
  if (const auto kept = KeptNumber(cell, DelayText)) return format::formatRoundTrip(*kept);
  return cell.text().toStdString();
}

bool TfrmAtmosDelays::checkDelayCell(int Row) {
  QTableWidgetItem& cell = delayCell(Row);
  // What the cell held: its kept delay, which stays with it while it is typed over.
  const QVariant kept = cell.data(Qt::UserRole);
  // With no kept delay the cell falls back to FoodDelays, which SetUpForm sized to the grid's
  // rows; at() throws for a row beyond them.
  const double held = kept.isValid() ? kept.toDouble() : FoodDelays.at(Row);
  std::string refusal;
  // A refused entry, letters or a negative delay, gives back held, so the cell is rewritten with
  // the value it had; an accepted one is kept in full and shown to one decimal.
  const double delay =
      CheckedDelay(typedDelay(Row), held, cellText(*sgdDelays, Row, 0).toStdString(), refusal);
  ShowKeptNumber(cell, delay, DelayText);
  if (!refusal.empty()) ui::userMessages().showWarning(qs(refusal));
  // True when the entry was accepted; any warning has already been shown.
  return refusal.empty();
}

void TfrmAtmosDelays::sgdDelayEnter() {
  const int r = sgdDelays->currentRow();
  if (r >= 0) checkDelayCell(r);
}

// Checks every row with the grid's signals blocked, so the cell rewrites raise no further grid
// signals while the loop runs.
void TfrmAtmosDelays::CheckGridValues() {
  const QSignalBlocker block(sgdDelays);
  for (int r = 0; r < sgdDelays->rowCount(); ++r) checkDelayCell(r);
}

void TfrmAtmosDelays::btnOKClick() {
  // Letters typed as a delay are refused and the cell shows what it held; the form stays open.
  bool readable = true;
  {
    const QSignalBlocker block(sgdDelays);
    // checkDelayCell is called before && so every row is checked and warned about even after an
    // earlier one fails; the other order would stop checking at the first refusal.
    for (int r = 0; r < sgdDelays->rowCount(); ++r) readable = checkDelayCell(r) && readable;
  }
  if (!readable) return;
  // Every delay is read before any is kept, so that a refused OK changes nothing.
  TDoubleArray read(FoodDelays.size(), 0);
  // Runs over the rows present both in FoodDelays and in the grid.
  for (int r = 0; r < static_cast<int>(FoodDelays.size()) && r < sgdDelays->rowCount(); ++r) {
    const DelayRead delay = ReadDelay(typedDelay(r));
    // An unreadable or negative value shows its error and returns before either list changes.
    if (!delay.days) {
      ui::userMessages().showError(qs(delay.error));
      return;
    }
    read[r] = *delay.days;
  }
  // FoodNames and FoodDelays are written only now; FoodCodes keeps what SetUpForm matched.
  for (int r = 0; r < static_cast<int>(FoodDelays.size()) && r < sgdDelays->rowCount(); ++r) {
    FoodNames[r] = cellText(*sgdDelays, r, 0).toStdString();
    FoodDelays[r] = read[r];
  }
  TfrmReqTemplate::btnOKClick();
}

}  // namespace velta::atmos
