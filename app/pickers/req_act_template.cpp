// The model-run picker base form.
#include "req_act_template.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "enter_commits.h"
#include "program_state.h"
#include "recipe.h"
#include "velta_db/run_types.h"

namespace velta {
namespace {

// Each grid has six columns, filled by tbtnRefreshClick in this order: ID, name, site, model type,
// description and date.
constexpr int COLUMNS = 6;
constexpr int PIXELS_PER_CHARACTER = 8;
constexpr int COLUMN_MARGIN = 10;

// Row 0 is the heading and row 1 starts empty. The rest of the code keeps at least these two rows
// and never treats row 0 as data.
QTableWidget* makeRunGrid(QWidget* parent) {
  auto* grid = new QTableWidget(2, COLUMNS, parent);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return grid;
}

// Widths only grow, at 8 pixels per character plus 10. A 12-character cell asks for 106 pixels,
// and a column already wider is left alone.
void widenToFit(QTableWidget& grid, int col, const QString& text) {
  const int wanted = PIXELS_PER_CHARACTER * static_cast<int>(text.size()) + COLUMN_MARGIN;
  if (wanted > grid.columnWidth(col)) grid.setColumnWidth(col, wanted);
}

// A row counts as empty when column 0 has no item or no text; this is how the trailing blank row
// is recognised.
bool rowIsEmpty(const QTableWidget& grid, int row) {
  const auto* item = grid.item(row, 0);
  return item == nullptr || item->text().isEmpty();
}

// Data rows selected in a grid, top to bottom, empty rows and the heading left out.
std::vector<int> selectedDataRows(const QTableWidget& grid) {
  std::vector<int> rows;
  for (const auto& range : grid.selectedRanges()) {
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
      if (row > 0 && !rowIsEmpty(grid, row)) rows.push_back(row);
    }
  }
  // Overlapping selection ranges can list a row twice, so the rows are sorted and made unique.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

// Compares the integer in column 0 of each non-empty data row, skipping the heading, and returns
// -1 when no row holds the ID.
int rowOfId(const QTableWidget& grid, int id) {
  for (int row = 1; row < grid.rowCount(); ++row) {
    if (!rowIsEmpty(grid, row) && grid.item(row, 0)->text().toInt() == id) return row;
  }
  return -1;
}

}  // namespace

// Day and month are zero padded to two digits and the year to four, so day 3 of month 7 gives
// "03/07/" followed by the year.
QString runDateText(TDateTime date) {
  const auto d = decodeDate(date);
  return QString("%1/%2/%3")
      .arg(d.day, 2, 10, QChar('0'))
      .arg(d.month, 2, 10, QChar('0'))
      .arg(d.year, 4, 10, QChar('0'));
}

// The form is its own top-level window. The owner, when given, is kept in the veltaRequester
// property.
TfrmReqActTemplate::TfrmReqActTemplate(TRequester* AOwner, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmReqActTemplate");
  resize(DESIGN_SCREEN_WIDTH, 560);
  if (AOwner != nullptr) setProperty("veltaRequester", QVariant::fromValue(static_cast<QObject*>(AOwner)));

  ToolBar1 = new QToolBar(this);
  ToolBar1->setGeometry(0, 0, 200, 26);
  const auto toolButton = [this](const char* name, const QString& hint) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(hint);
    button->setToolTip(hint);
    ToolBar1->addWidget(button);
    return button;
  };
  tbtnBack = toolButton("tbtnBack", "Back");
  tbtnRefresh = toolButton("tbtnRefresh", "Refresh");
  tbtnSelect = toolButton("tbtnSelect", "Select");
  tbtnDelete = toolButton("tbtnDelete", "Delete");

  lblModel = new QLabel("Model", this);
  lblModel->setGeometry(10, 30, 60, 20);
  cbxModel = new QComboBox(this);
  cbxModel->setGeometry(70, 28, 190, 24);

  grpRadionuclides = new QGroupBox("Radionuclides", this);
  grpRadionuclides->setGeometry(10, 60, 250, 450);
  lblAvailable = new QLabel("Available", grpRadionuclides);
  lblAvailable->setGeometry(10, 20, 110, 18);
  lbxAvailable = new QListWidget(grpRadionuclides);
  lbxAvailable->setGeometry(10, 40, 110, 400);
  lbxAvailable->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lblSelectedNuclides = new QLabel("Selected", grpRadionuclides);
  lblSelectedNuclides->setGeometry(130, 20, 110, 18);
  lbxSelected = new QListWidget(grpRadionuclides);
  lbxSelected->setGeometry(130, 40, 110, 400);
  lbxSelected->setSelectionMode(QAbstractItemView::ExtendedSelection);

  tabModelTypes = new QTabWidget(this);
  tabModelTypes->setGeometry(270, 60, 420, 250);
  auto* page = new QWidget;
  lblActConc = new QLabel("Activity Concentrations", page);
  lblActConc->setGeometry(5, 5, 200, 18);
  sgdActConc = makeRunGrid(page);
  sgdActConc->setGeometry(5, 25, 405, 190);
  tabModelTypes->addTab(page, "Models");

  lblSelected = new QLabel("Selected", this);
  lblSelected->setGeometry(270, 315, 200, 18);
  sgdSelected = makeRunGrid(this);
  sgdSelected->setGeometry(270, 335, 420, 175);

  lblTimes = new QLabel("Times (years)", this);
  lblTimes->setGeometry(705, 60, 200, 18);
  clbxTimes = new QListWidget(this);
  clbxTimes->setGeometry(705, 80, 214, 430);
  // Enter in the times list toggles the check of the current time.
  RunOnEnter(*clbxTimes, AfterEnter::KeyUsed, [this] { toggleCurrentTime(); });
  // Dragging with the left mouse button between the two lists and between the two grids.
  for (QAbstractItemView* view :
       {static_cast<QAbstractItemView*>(lbxAvailable), static_cast<QAbstractItemView*>(lbxSelected),
        static_cast<QAbstractItemView*>(sgdActConc), static_cast<QAbstractItemView*>(sgdSelected)}) {
    view->setDragEnabled(true);
    view->setAcceptDrops(true);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    // IgnoreAction as the default stops the views from moving items themselves; the event filter
    // installed on each viewport does the moving.
    view->setDefaultDropAction(Qt::IgnoreAction);
    view->viewport()->installEventFilter(this);
  }

  btnOK = new QPushButton("&OK", this);
  btnOK->setGeometry(759, 520, 75, 28);
  btnCancel = new QPushButton("&Cancel", this);
  btnCancel->setGeometry(844, 520, 75, 28);

  // Refresh fetches runs only through supportingRuns, so the database query lives in this one
  // lambda.
  supportingRuns = [](int typeId, int projectId, const std::string& model, const TStringArray& nuclides) {
    TModelSummaries runs;
    db::GetSupportingModelRuns(runs, typeId, projectId, nuclides, model);
    return runs;
  };

  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
  connect(tbtnBack, &QToolButton::clicked, this, [this] { tbtnBackClick(); });
  connect(tbtnRefresh, &QToolButton::clicked, this, [this] { tbtnRefreshClick(); });
  connect(tbtnSelect, &QToolButton::clicked, this, [this] { tbtnSelectClick(); });
  connect(tbtnDelete, &QToolButton::clicked, this, [this] { tbtnDeleteClick(); });
  // Double-clicking a run acts as Select in the available grid and as Delete in the selected grid.
  connect(sgdActConc, &QTableWidget::cellDoubleClicked, this, [this] { tbtnSelectClick(); });
  connect(sgdSelected, &QTableWidget::cellDoubleClicked, this, [this] { tbtnDeleteClick(); });
  connect(lbxAvailable, &QListWidget::itemDoubleClicked, this, [this] { lbxAvailableDblClick(); });
  connect(lbxSelected, &QListWidget::itemDoubleClicked, this, [this] { lbxSelectedDblClick(); });

  // FormCreate: tool bar hidden; one unchecked entry per time, every time unchecked.
  ToolBar1->hide();
  // The list was just created with no items, so oldTimes starts empty. btnOKClick and AddTimes
  // size it later.
  oldTimes.assign(static_cast<std::size_t>(clbxTimes->count()), false);
  for (int i = 0; i < clbxTimes->count(); ++i) clbxTimes->item(i)->setCheckState(Qt::Unchecked);
}

// The parameter is not used here, and oldTimes is not cleared along with the list.
void TfrmReqActTemplate::InitialState(int) {
  // The nuclides offered come from the derived form's environment; the output times start empty.
  clbxTimes->clear();
}

// Always returns six cells, with an empty string for a missing item, so insertRow can rebuild any
// row.
QStringList TfrmReqActTemplate::rowCells(const QTableWidget& grid, int row) const {
  QStringList cells;
  for (int col = 0; col < COLUMNS; ++col)
    cells << (grid.item(row, col) ? grid.item(row, col)->text() : QString());
  return cells;
}

void TfrmReqActTemplate::insertRow(QTableWidget& grid, int before, const QStringList& cells) {
  grid.insertRow(before);
  for (int col = 0; col < COLUMNS; ++col) {
    // value() gives an empty string past the end of a short list.
    grid.setItem(before, col, new QTableWidgetItem(cells.value(col)));
    widenToFit(grid, col, cells.value(col));
  }
}

// At the end of the available grid (before its empty row, which then goes).
void TfrmReqActTemplate::appendAvailable(const QStringList& cells) {
  // With only the heading and the blank row (2 rows), the run goes in at row 1, ahead of the
  // blank. ID gets its entry at the same index, keeping ID parallel to the grid rows with ID[0]
  // for the heading.
  int at = sgdActConc->rowCount();
  if (at > 1 && rowIsEmpty(*sgdActConc, at - 1)) --at;
  insertRow(*sgdActConc, at, cells);
  ID.insert(ID.begin() + std::min<std::size_t>(static_cast<std::size_t>(at), ID.size()),
            cells.value(0).toInt());
  const int last = sgdActConc->rowCount() - 1;
  // After that first insert there are 3 rows with the blank one last, and it is removed. Once a
  // data row is last, nothing is removed.
  if (sgdActConc->rowCount() > 2 && rowIsEmpty(*sgdActConc, last)) sgdActConc->removeRow(last);
}

// Asks only for runs matching the selected nuclides, the model in cbxModel, AMTTypeID and the
// current project.
void TfrmReqActTemplate::tbtnRefreshClick() {
  TStringArray nuclides;
  for (int i = 0; i < lbxSelected->count(); ++i)
    nuclides.push_back(lbxSelected->item(i)->text().toStdString());
  // Resets to the heading plus one blank row. ID restarts with 0 for the heading, so ID[row] names
  // the run on that row.
  sgdActConc->setRowCount(2);
  for (int col = 0; col < COLUMNS; ++col) sgdActConc->setItem(1, col, nullptr);
  ID = {0};
  const auto runs =
      supportingRuns(AMTTypeID, CurrentProjectID, cbxModel->currentText().toStdString(), nuclides);
  for (const auto& run : runs) {
    const QStringList cells = {QString::number(run.ID),
                               QString::fromStdString(run.Name),
                               QString::fromStdString(run.Site_Name),
                               QString::fromStdString(run.ModelType),
                               QString::fromStdString(run.Description),
                               runDateText(run.Date_Changed)};
    // Each run goes in before the last row, so the blank row stays at the bottom until it is
    // removed below.
    insertRow(*sgdActConc, sgdActConc->rowCount() - 1, cells);
    ID.push_back(run.ID);
  }
  // With no runs the blank row stays, keeping two rows. With 3 runs the grid has 5 rows and the
  // blank fifth row goes.
  if (sgdActConc->rowCount() > 2) sgdActConc->removeRow(sgdActConc->rowCount() - 1);
}

void TfrmReqActTemplate::tbtnSelectClick() {
  std::vector<int> ids;
  // IDs are collected first because removing rows shifts the row numbers of the later ones.
  for (const int row : selectedDataRows(*sgdActConc)) ids.push_back(sgdActConc->item(row, 0)->text().toInt());
  for (const int id : ids) {
    // One run at a time: the one chosen before goes back to the end of the available runs.
    if (!SelectedID.empty()) {
      // When several runs are selected, each one sends the previous back, so only the last one
      // remains chosen.
      const int chosenRow = rowOfId(*sgdSelected, SelectedID.front());
      if (chosenRow > 0) {
        const auto cells = rowCells(*sgdSelected, chosenRow);
        sgdSelected->removeRow(chosenRow);
        appendAvailable(cells);
      }
    }
    // Looked up by ID after the earlier run went back, because appendAvailable may have shifted
    // rows.
    const int row = rowOfId(*sgdActConc, id);
    if (row < 0) continue;
    SelectedID = {id};
    const auto cells = rowCells(*sgdActConc, row);
    int emptyRow = sgdSelected->rowCount() - 1;
    // A blank last data row is kept at the bottom by inserting above it; otherwise the run is
    // appended.
    if (emptyRow < 1 || !rowIsEmpty(*sgdSelected, emptyRow)) emptyRow = sgdSelected->rowCount();
    insertRow(*sgdSelected, emptyRow, cells);
    sgdActConc->removeRow(row);
    // ID shrinks with the grid so it stays aligned by row.
    if (row < static_cast<int>(ID.size())) ID.erase(ID.begin() + row);
    // Removing the last run would leave only the heading, so the blank row is restored.
    if (sgdActConc->rowCount() < 2) sgdActConc->setRowCount(2);
  }
  sgdActConc->clearSelection();
}

void TfrmReqActTemplate::tbtnDeleteClick() {
  std::vector<int> ids;
  for (const int row : selectedDataRows(*sgdSelected))
    ids.push_back(sgdSelected->item(row, 0)->text().toInt());
  for (const int id : ids) {
    const int row = rowOfId(*sgdSelected, id);
    if (row < 0) continue;
    // SelectedID loses the ID, so the next Select does not try to send this run back.
    SelectedID.erase(std::remove(SelectedID.begin(), SelectedID.end(), id), SelectedID.end());
    const auto cells = rowCells(*sgdSelected, row);
    sgdSelected->removeRow(row);
    appendAvailable(cells);
  }
  sgdSelected->clearSelection();
}

// checkedAtOk holds the texts checked at the last OK rather than the current checks, so ticks made
// since then are dropped.
void TfrmReqActTemplate::AddTimes(const TIntArray& MyTimes) {
  std::vector<QString> checkedAtOk;
  for (int i = 0; i < clbxTimes->count(); ++i) {
    if (i < static_cast<int>(oldTimes.size()) && oldTimes[i])
      checkedAtOk.push_back(clbxTimes->item(i)->text());
  }
  clbxTimes->clear();
  oldTimes.resize(MyTimes.size(), false);
  for (const int time : MyTimes) {
    auto* item = new QListWidgetItem(QString::number(time), clbxTimes);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // A time keeps its check only if the same text was checked at OK. With 10 checked then,
    // AddTimes({1, 10, 100}) checks only 10.
    const bool wasChecked =
        std::find(checkedAtOk.begin(), checkedAtOk.end(), item->text()) != checkedAtOk.end();
    item->setCheckState(wasChecked ? Qt::Checked : Qt::Unchecked);
  }
}

void TfrmReqActTemplate::btnOKClick() {
  // The snapshot is taken before the requester is told, so a later Cancel or AddTimes sees these
  // checks.
  oldTimes.resize(static_cast<std::size_t>(clbxTimes->count()), false);
  for (int i = 0; i < clbxTimes->count(); ++i) oldTimes[i] = clbxTimes->item(i)->checkState() == Qt::Checked;
  requesterFormOK(*this);
}

void TfrmReqActTemplate::btnCancelClick() {
  // Restores each time's check from the OK snapshot by position, then tells the requester.
  for (int i = 0; i < clbxTimes->count() && i < static_cast<int>(oldTimes.size()); ++i) {
    clbxTimes->item(i)->setCheckState(oldTimes[i] ? Qt::Checked : Qt::Unchecked);
  }
  requesterFormCancel(*this);
}

void TfrmReqActTemplate::tbtnBackClick() {
  requesterFormBack(*this);
}

// The selected items are listed first, and each is found by row again when taken, since every take
// shifts the rest. They are appended at the end of the target.
void TfrmReqActTemplate::moveNuclides(QListWidget& from, QListWidget& to) {
  const auto selected = from.selectedItems();
  for (auto* item : selected) to.addItem(from.takeItem(from.row(item)));
}

void TfrmReqActTemplate::lbxAvailableDblClick() {
  moveNuclides(*lbxAvailable, *lbxSelected);
}

void TfrmReqActTemplate::lbxSelectedDblClick() {
  moveNuclides(*lbxSelected, *lbxAvailable);
}

void TfrmReqActTemplate::toggleCurrentTime() {
  // An empty list does nothing; with no current row, the first time is toggled.
  if (clbxTimes->count() == 0) return;
  if (clbxTimes->currentRow() < 0) clbxTimes->setCurrentRow(0);
  auto* item = clbxTimes->currentItem();
  item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// A drop between partners does what the matching double-click or button does, moving the source's
// selection. Any other pair returns false.
bool TfrmReqActTemplate::dropOnto(QWidget* target, QObject* source) {
  if (target == lbxSelected && source == lbxAvailable) {
    lbxAvailableDblClick();
  } else if (target == lbxAvailable && source == lbxSelected) {
    lbxSelectedDblClick();
  } else if (target == sgdSelected && source == sgdActConc) {
    tbtnSelectClick();
  } else if (target == sgdActConc && source == sgdSelected) {
    tbtnDeleteClick();
  } else {
    return false;
  }
  return true;
}

// The filter sits on viewports, so the view is the watched widget's parent.
bool TfrmReqActTemplate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
      event->type() == QEvent::Drop) {
    auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
    auto* drop = static_cast<QDropEvent*>(event);
    if (view != nullptr && view->viewport() == watched) {
      const bool partner = (view == lbxSelected && drop->source() == lbxAvailable) ||
                           (view == lbxAvailable && drop->source() == lbxSelected) ||
                           (view == sgdSelected && drop->source() == sgdActConc) ||
                           (view == sgdActConc && drop->source() == sgdSelected);
      // Drags from any other source, including the same view, are ignored and swallowed, so the
      // view shows no drop.
      if (!partner) {
        event->ignore();
        return true;
      }
      // Accepting on enter and move lets the drag go on to Drop.
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      // The move is done here, not by the view, so nothing is copied twice.
      if (event->type() == QEvent::Drop) dropOnto(view, drop->source());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Scales only once, and only on screens narrower than the design width. At a ratio of 0.8 the
// 420-pixel tab becomes 336 with its right edge at 270 + 336 - 1 = 605; the times list moves to
// 605 + 12 = 617 and fills the width less 16.
void TfrmReqActTemplate::fitToScreen(int screenWidth) {
  if (screenWidth < DESIGN_SCREEN_WIDTH && !fitted_) {
    fitted_ = true;
    const double x = static_cast<double>(screenWidth) / DESIGN_SCREEN_WIDTH;
    for (QWidget* w : {static_cast<QWidget*>(tabModelTypes), static_cast<QWidget*>(sgdActConc),
                       static_cast<QWidget*>(sgdSelected)}) {
      w->resize(static_cast<int>(std::lround(w->width() * x)), w->height());
    }
    const int left = static_cast<int>(std::lround(15 * x)) + tabModelTypes->geometry().right();
    clbxTimes->move(left, clbxTimes->y());
    lblTimes->move(left, lblTimes->y());
    clbxTimes->resize(width() - static_cast<int>(std::lround(20 * x)) - left, clbxTimes->height());
  }
  // This runs on every show and stretches the group down to the OK button's bottom: 547 - 60 = 487
  // before any scaling.
  grpRadionuclides->resize(grpRadionuclides->width(), btnOK->geometry().bottom() - grpRadionuclides->y());
}

void TfrmReqActTemplate::showEvent(QShowEvent* event) {
  // With no screen at all the design width is passed, which is not narrower, so nothing is scaled.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  fitToScreen(screen ? screen->geometry().width() : DESIGN_SCREEN_WIDTH);
  // The requester decides on each show whether Back is enabled.
  tbtnBack->setEnabled(requesterFormBackEnabled(*this));
  QWidget::showEvent(event);
}

void TfrmReqActTemplate::closeEvent(QCloseEvent* event) {
  // The requester is told before the base class handles the close.
  requesterFormClosed(*this);
  QWidget::closeEvent(event);
}

}  // namespace velta
