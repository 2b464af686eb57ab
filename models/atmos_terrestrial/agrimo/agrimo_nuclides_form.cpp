// The food-chain run's discharge form.
#include "agrimo_nuclides_form.h"

#include <QKeyEvent>
#include <QLocale>
#include <QScrollBar>
#include <cmath>

#include "discharge_rules.h"
#include "hourglass_cursor.h"
#include "leave_checks.h"
#include "number_format.h"
#include "refused_number.h"
#include "standard_icons.h"
#include "user_messages.h"

namespace velta::models {
namespace {

// Columns 0 to 3 show the discharged nuclide and its daughters; 4 holds the warning button and 5
// the Remove text.
constexpr int WARNING_COLUMN = 4, REMOVE_COLUMN = 5;

// The table is shown only; adding and removing go through Data and a refresh.
QTableWidgetItem* readOnlyItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// Formats the rate with two decimals in scientific form. The deposition edit both shows this text
// and compares with it.
QString rateText(double rate) {
  return QString::fromStdString(format::formatPattern(rate, "0.00E+0"));
}

// Keeps the list's scroll position over a change of its items.
struct KeepTop {
  // Saves the scroll position at construction and restores it at destruction, after the list has
  // been cleared and refilled.
  explicit KeepTop(QListWidget* list) : list_(list), value_(list->verticalScrollBar()->value()) {}
  ~KeepTop() { list_->verticalScrollBar()->setValue(value_); }
  QListWidget* list_;
  int value_;
};

}  // namespace

TfrmAgrimoNuclides::TfrmAgrimoNuclides(TRequester* AOwner) : TfrmReqNuclidesTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Discharge Information"));
  QWidget* area = clientArea();
  lblDeposition = new QLabel(QStringLiteral("Initial continuous deposition (Bq/m2/s)"), area);
  txtDeposition = new QLineEdit(area);
  // Under the grid, left of the summary; the label four pixels lower than the edit.
  txtDeposition->setGeometry(476, CLIENT_HEIGHT - 66, 90, 22);
  lblDeposition->setGeometry(236, CLIENT_HEIGHT - 62, 235, 18);
  // Every leave of the edit runs the check, which also receives whether the typed value was taken.
  ui::checkEveryLeave(*txtDeposition, [this] { return txtDepositionExit(); });
  connect(btnRemoveAll, &QPushButton::clicked, this, [this] { btnRemoveAllClick(); });
  // A double-click adds the one nuclide, then refreshes both lists at the same scroll position.
  connect(lstAvailableNuclides, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    KeepTop keep(lstAvailableNuclides);
    Data.AddNuclide(item->text().toStdString());
    RefreshAvailableNuclides();
    RefreshSelectedGrid();
  });
  // The pressed cell goes to MouseDown and the clicked cell to MouseUp. MouseUp removes only when
  // the clicked cell matches MDownX and MDownY.
  connect(sgdNuclidesSelected, &QTableWidget::cellPressed, this,
          [this](int row, int col) { sgdNuclidesSelectedMouseDown(col, row); });
  connect(sgdNuclidesSelected, &QTableWidget::cellClicked, this,
          [this](int row, int col) { sgdNuclidesSelectedMouseUp(col, row); });
  connect(tabAvailableNuclides, &QTabBar::currentChanged, this, [this] { RefreshAvailableNuclides(); });
  // Lets eventFilter see the grid's key presses for the Delete key.
  sgdNuclidesSelected->installEventFilter(this);
}

void TfrmAgrimoNuclides::SetType(const QString& AssessmentType) {
  // Only the variable model shows the assessment choice and locks the deposition edit.
  const bool variable = AssessmentType == QStringLiteral("Variable Agrimo model");
  rdgEvxType->setVisible(variable);
  txtDeposition->setEnabled(!variable);
}

// Example: 1 gives "1 discharge nuclide selected", 3 gives "3 discharge nuclides selected", each
// followed by trailing spaces.
QString TfrmAgrimoNuclides::SummaryText(int count) {
  return QString::number(count) + (count == 1 ? QStringLiteral(" discharge nuclide selected   ")
                                              : QStringLiteral(" discharge nuclides selected   "));
}

void TfrmAgrimoNuclides::RefreshAvailableNuclides() {
  lstAvailableNuclides->clear();
  // With no current tab, currentIndex is -1 and the first tab's nuclides are listed.
  const int tab = std::max(0, tabAvailableNuclides->currentIndex());
  for (const auto& name : Data.GetAvailableNuclides(tab))
    lstAvailableNuclides->addItem(QString::fromStdString(name));
  lblSummary->setText(SummaryText(Data.NuclideCount()));
}

void TfrmAgrimoNuclides::RefreshSelectedGrid() {
  // Old buttons are deleted later, since they still sit in cells that clearContents clears next.
  for (auto* button : warningButtons) button->deleteLater();
  warningButtons.clear();
  auto* grid = sgdNuclidesSelected;
  grid->clearContents();
  grid->setColumnCount(6);
  // Always at least one row below the header, even with no nuclides.
  grid->setRowCount(std::max(2, Data.NuclideCount() + 1));
  const QStringList headers{"Discharged", "Fast daughter 1", "Fast daughter 2", "Slow Daughter", "", ""};
  for (int c = 0; c < 6; ++c) {
    grid->setColumnWidth(c, c == WARNING_COLUMN ? 30 : c == REMOVE_COLUMN ? 60 : 100);
    grid->setItem(0, c, readOnlyItem(headers[c]));
  }
  grid->setRowHeight(0, 25);
  for (int n = 0; n < Data.NuclideCount(); ++n) {
    const int row = n + 1;
    for (int kind = 0; kind < 4; ++kind)
      grid->setItem(row, kind, readOnlyItem(QString::fromStdString(Data.GetDischargeInfo(n, kind))));
    grid->setItem(row, REMOVE_COLUMN, readOnlyItem(QStringLiteral("Remove")));
    std::string warning;
    // Only rows with a warning get a button. The button's property keeps the nuclide's index.
    if (!NuclideRowWarning(warning, *grid, row)) continue;
    auto* button = new QToolButton(grid);
    button->setIcon(warningIcon());
    button->setToolTip(QString::fromStdString(warning));
    button->setProperty("nuclideIndex", n);
    button->setFixedHeight(20);
    grid->setCellWidget(row, WARNING_COLUMN, button);
    warningButtons.push_back(button);
  }
}

void TfrmAgrimoNuclides::RemoveNuclideRow(int Row) {
  const auto* item = sgdNuclidesSelected->item(Row, 0);
  // The header row, an empty row or a row without an item removes nothing.
  if (item == nullptr || item->text().isEmpty()) return;
  KeepTop keep(lstAvailableNuclides);
  Data.RemoveNuclide(item->text().toStdString());
  RefreshAvailableNuclides();
  RefreshSelectedGrid();
}

void TfrmAgrimoNuclides::btnAddSelectedClick() {
  KeepTop keep(lstAvailableNuclides);
  const auto selected = lstAvailableNuclides->selectedItems();
  pgrsAddingNucs->setRange(0, static_cast<int>(selected.size()));
  pgrsAddingNucs->setValue(0);
  {
    ui::HourglassCursor cursor;
    int done = 0;
    // Walks the list in order and stops once every selected item has been added.
    for (int row = 0; row < lstAvailableNuclides->count() && done < selected.size(); ++row) {
      const auto* item = lstAvailableNuclides->item(row);
      if (!item->isSelected()) continue;
      Data.AddNuclide(item->text().toStdString());
      pgrsAddingNucs->setValue(++done);
    }
  }
  // The progress bar returns to empty once the adding ends.
  pgrsAddingNucs->setValue(0);
  RefreshAvailableNuclides();
  RefreshSelectedGrid();
}

void TfrmAgrimoNuclides::btnRemoveAllClick() {
  if (ui::userMessages().messageDlg(QStringLiteral("Remove all nuclides?"), ui::DialogType::Confirmation,
                                    ui::DialogButtons::OkCancel) != ui::DialogResult::Ok)
    return;
  Data.RemoveAllNuclides();
  RefreshAvailableNuclides();
  RefreshSelectedGrid();
}

bool TfrmAgrimoNuclides::IsRemoveCell(int ACol, int ARow) const {
  // Only Remove cells in rows 1 to the nuclide count qualify, never the header or the spare row.
  return ACol == REMOVE_COLUMN && ARow >= 1 && ARow <= Data.NuclideCount();
}

void TfrmAgrimoNuclides::sgdNuclidesSelectedMouseUp(int ACol, int ARow) {
  // Removes only when the press and the release fall on the same Remove cell.
  if (!IsRemoveCell(ACol, ARow) || ACol != MDownX || ARow != MDownY) return;
  RemoveNuclideRow(ARow);
}

bool TfrmAgrimoNuclides::txtDepositionExit() {
  const QString typed = txtDeposition->text().trimmed();
  // Not typed over: the rate, not as it shows.
  if (typed == rateText(Data.DepositionRate())) return true;
  // An empty result means the text was refused as a number between the two bounds.
  const auto value = TypedNumberOrRefusal(typed, {lblDeposition->text().toStdString(), 1.0E-30, 1.0E+30});
  // A parsed value is taken only when the deposition rule finds no problem with it.
  const bool taken = value && AgrimoDepositionRateProblem(*value).empty();
  if (taken) {
    Data.SetDepositionRate(*value);
  } else if (value && !(*value == 1.0E-30 || *value == 1.0E+30)) {
    // the bounds themselves are only not taken
    ui::userMessages().showWarning(QString::fromStdString(AgrimoDepositionRateProblem(*value)));
  }
  // The edit always ends up showing the stored rate, whether or not the typed value was taken.
  txtDeposition->setText(rateText(Data.DepositionRate()));
  return taken;
}

void TfrmAgrimoNuclides::showEvent(QShowEvent* event) {
  TfrmReqNuclidesTemplate::showEvent(event);
  // Every show opens the second tab of available nuclides and rebuilds both lists and the edit.
  tabAvailableNuclides->setCurrentIndex(1);
  RefreshAvailableNuclides();
  RefreshSelectedGrid();
  txtDeposition->setText(rateText(Data.DepositionRate()));
}

bool TfrmAgrimoNuclides::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgdNuclidesSelected && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    // With no current row, row -1 has no item and nothing is removed. The key is consumed either
    // way.
    RemoveNuclideRow(sgdNuclidesSelected->currentRow());
    return true;
  }
  return TfrmReqNuclidesTemplate::eventFilter(watched, event);
}

}  // namespace velta::models
