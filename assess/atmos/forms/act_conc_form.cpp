// "Library files": the supporting-models form.
#include "act_conc_form.h"

#include <QLineEdit>
#include <algorithm>

#include "enter_commits.h"
#include "grid_utilities.h"
#include "program_state.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/run_lists.h"
#include "velta_db/run_types.h"
#include "velta_db/site_names.h"
#include "velta_db/virev_interface.h"
#include "xml_input_values.h"

namespace velta::atmos {
namespace {

constexpr int FIRST_VARIABLE_TYPE = 32;  // run types from here on have yearly discharges
constexpr const char* SITES_FAILED = "Error getting sites from database.";

// The widths vector needs one entry per heading. Row 0 holds the headings, so the grid keeps at
// least one more row for the first data line.
void setHeadings(QTableWidget& grid, const QStringList& headings, const std::vector<int>& widths) {
  grid.setColumnCount(static_cast<int>(headings.size()));
  if (grid.rowCount() < 2) grid.setRowCount(2);
  for (int c = 0; c < headings.size(); ++c) {
    setCellText(grid, 0, c, headings[c]);
    grid.setColumnWidth(c, widths[c]);
  }
  grid.setRowHeight(0, 25);
}

void widen(QTableWidget& grid, int col, const QString& text) {
  // Columns only ever grow here, because RunColumnWidth never returns less than the current width.
  grid.setColumnWidth(col, RunColumnWidth(grid.columnWidth(col), text.toStdString()));
}

// On failure the message is shown and the box is left cleared, holding only the blank entry when
// blankFirst is set.
bool fillSites(QComboBox& box, bool blankFirst) {
  box.clear();
  if (blankFirst) box.addItem(QString());
  TStringArray sites;
  if (!db::GetSiteNames(sites)) {
    ui::userMessages().showMessage(SITES_FAILED);
    return false;
  }
  for (const auto& site : sites) box.addItem(QString::fromStdString(site));
  return true;
}

}  // namespace

TfrmAtmosActConc::TfrmAtmosActConc(TRequester* AOwner, int TypeID) : TfrmReqActTemplate(AOwner) {
  setObjectName("frmAtmosActConc");
  setWindowTitle("Library files");
  Discharges = std::make_unique<TStacks>(TypeID);
  lblModel->setText("Site:");

  setHeadings(*sgdSelected, {"Model type:", "Name:", "Date:", "Description:", "Years:"},
              {110, 120, 70, 210, 60});
  setHeadings(*sgdActConc, {"Name:", "Date:", "Description:", "Years:"}, {100, 60, 250, 60});
  sgdSelected->setSelectionMode(QAbstractItemView::SingleSelection);
  sgdActConc->setSelectionMode(QAbstractItemView::SingleSelection);
  // Enter on the run grid chooses the current run, the same as a double click.
  RunOnEnter(*sgdActConc, AfterEnter::KeyUsed, [this] { sgdActConcDblClick(); });

  lblVirev = new QLabel("Virev Release Height:", this);
  cbxVirevHeights = new QComboBox(this);
  lblYears = new QLabel("Years of Discharge", this);
  UpDownYears = new QSpinBox(this);
  UpDownYears->setRange(1, NO_YEARS_LIMIT);
  UpDownYears->setValue(1);
  edtYears = UpDownYears->findChild<QLineEdit*>();
  // A height of 337 is the individual layout, which matches the default of IsFormForIndividual;
  // SetUpForm changes it later.
  setTimesHeight(337);

  refreshAvailableNuclides();
  fillSites(*cbxModel, false);

  // One tab per model type; the run grid moves to the selected tab's page.
  runPage_ = sgdActConc->parentWidget();
  while (tabModelTypes->count() > 0) tabModelTypes->removeTab(0);
  // The run page is detached so it survives being moved onto the new first tab; removeTab only
  // takes the old pages off the tab bar.
  runPage_->setParent(nullptr);
  // Row 0 is the heading row, so row i + 1 shows model type i.
  sgdSelected->setRowCount(Discharges->Modelcount() + 1);
  for (int i = 0; i < Discharges->Modelcount(); ++i) {
    const QString type = QString::fromStdString(Discharges->GetModelTypeName(i));
    tabModelTypes->addTab(new QWidget, type);
    setCellText(*sgdSelected, i + 1, 0, type);
  }
  // With no model types, one unnamed tab still gives the run grid a page.
  if (tabModelTypes->count() == 0) tabModelTypes->addTab(new QWidget, QString());
  runPage_->setParent(tabModelTypes->widget(0));
  runPage_->show();
  // The signal is connected only after the tabs are built, so adding them triggers no refresh; the
  // grid is filled once, just below.
  connect(tabModelTypes, &QTabWidget::currentChanged, this, [this] { tabModelTypesChange(); });
  tbtnRefreshClick();
}

void TfrmAtmosActConc::setTimesHeight(int Height) {
  clbxTimes->setGeometry(clbxTimes->x(), clbxTimes->y(), clbxTimes->width(), Height);
  int top = clbxTimes->geometry().bottom() + 10;
  lblVirev->setGeometry(clbxTimes->x(), top, 150, 20);
  cbxVirevHeights->setGeometry(clbxTimes->x(), top + 20, 100, 24);
  // isHidden is used rather than isVisible so the layout is right before the form is shown. The
  // years controls move down 50 pixels only when the height box is not hidden, so this must run
  // after SetUpForm sets visibility.
  if (!cbxVirevHeights->isHidden()) top += 50;
  lblYears->setGeometry(clbxTimes->x(), top, 150, 20);
  UpDownYears->setGeometry(clbxTimes->x(), top + 20, 70, 24);
}

void TfrmAtmosActConc::tabModelTypesChange() {
  // currentIndex is -1 when there are no tabs, so it is clamped to the first page.
  const int tab = std::max(0, tabModelTypes->currentIndex());
  if (QWidget* page = tabModelTypes->widget(tab); page != nullptr && runPage_->parentWidget() != page) {
    runPage_->setParent(page);
    runPage_->show();
  }
  tbtnRefreshClick();
}

void TfrmAtmosActConc::tbtnRefreshClick() {
  // Shrinking to one row and growing back to two empties every data row and leaves a blank row 1.
  sgdActConc->setRowCount(1);
  sgdActConc->setRowCount(2);
  // ID[0] stands for the heading row, so ID[row] matches grid row row.
  ID = {0};
  const int tab = tabModelTypes->currentIndex();
  if (tab < 0 || tab >= Discharges->Modelcount()) return;
  const int typeId = Discharges->GetModelTypeID(tab);
  TModelSummaries runs = supportingRuns(
      typeId, CurrentProjectID, xmlinput::trimmed(cbxModel->currentText().toStdString()), SelectedNuclides());
  if (typeId >= FIRST_VARIABLE_TYPE)
    db::FilterRunsByEvxTypeFlag(typeId, runs, IsFormForIndividual, CurrentProjectID);
  for (const auto& run : runs) {
    ID.push_back(run.ID);
    int years = 1;
    db::GetYearsOfDischarge(run.ID, years);
    const QStringList cells = {QString::fromStdString(run.Name), runDateText(run.Date_Changed),
                               QString::fromStdString(run.Description),
                               tab == 0 ? QStringLiteral("-") : QString::number(years)};
    // Each run fills the last, empty row and then adds a new one. The trailing empty row is
    // dropped at the end unless it is row 1; for example, 3 runs grow the grid to 5 rows, which is
    // trimmed to 4.
    const int row = sgdActConc->rowCount() - 1;
    for (int c = 0; c < cells.size(); ++c) {
      setCellText(*sgdActConc, row, c, cells[c]);
      widen(*sgdActConc, c, cells[c]);
    }
    sgdActConc->setRowCount(row + 2);
  }
  if (sgdActConc->rowCount() > 2) sgdActConc->setRowCount(sgdActConc->rowCount() - 1);
}

void TfrmAtmosActConc::sgdActConcDblClick() {
  const int row = sgdActConc->currentRow();
  const int tab = tabModelTypes->currentIndex();
  // Row 0 is the heading, and ID has no entry past the listed runs.
  if (row < 1 || row >= static_cast<int>(ID.size()) || tab < 0 || tab >= Discharges->Modelcount()) return;
  const std::string type = Discharges->GetModelTypeName(tab);
  const int run = ID[row];
  Discharges->SetModelID(type, run);
  if (Discharges->GetModelID(type) != run) return;  // refused: the previous run stays chosen
  QString years = QStringLiteral("-");
  if (tab == 0)
    fillReleaseHeights(run);
  else
    years = cellText(*sgdActConc, row, 3);
  showChosenRun(tab + 1, run, years);
  refreshTimes();
  refreshAvailableNuclides();
  refreshYears();
}

void TfrmAtmosActConc::sgdSelectedDblClick() {
  const int row = sgdSelected->currentRow();
  if (row < 1 || row > Discharges->Modelcount()) return;
  // Column 0 keeps the model type's name; only the run's name, date, description and years are
  // blanked.
  for (int c = 1; c <= 4; ++c) setCellText(*sgdSelected, row, c, QString());
  // -1 means no run chosen for that type; clearing row 1, the plume type, also empties the height
  // box.
  Discharges->SetModelID(Discharges->GetModelTypeName(row - 1), -1);
  if (row == 1) fillReleaseHeights(-1);
  refreshTimes();
  refreshAvailableNuclides();
  refreshYears();
}

void TfrmAtmosActConc::showChosenRun(int Row, int RunID, const QString& YearsText) {
  if (Row >= sgdSelected->rowCount()) return;
  TAssessment header;
  // Without a run, the header keeps its default values. The date is shown only when the name is
  // not blank.
  if (RunID > 0) db::GetAssessment(RunID, header);
  const QString name = QString::fromStdString(header.Name);
  setCellText(*sgdSelected, Row, 1, name);
  setCellText(*sgdSelected, Row, 2, name.trimmed().isEmpty() ? QString() : runDateText(header.Date_Changed));
  setCellText(*sgdSelected, Row, 3, QString::fromStdString(header.Description));
  setCellText(*sgdSelected, Row, 4, YearsText);
  for (int c = 1; c <= 4; ++c) widen(*sgdSelected, c, cellText(*sgdSelected, Row, c));
}

void TfrmAtmosActConc::fillReleaseHeights(int PlumeRun) {
  if (PlumeRun <= 0) {
    cbxVirevHeights->clear();
    return;
  }
  // The height kept is the selected one if any, else the first stack's height, else 0. If the new
  // run lacks it, nothing is selected.
  int keep = Discharges->Count() > 0 ? Discharges->GetHeight(0) : 0;
  if (cbxVirevHeights->currentIndex() >= 0) keep = cbxVirevHeights->currentText().toInt();
  TIntArray heights;
  db::GetReleaseHeights(PlumeRun, heights);
  cbxVirevHeights->clear();
  for (const int h : heights) cbxVirevHeights->addItem(QString::number(h));
  selectReleaseHeight(keep);
}

void TfrmAtmosActConc::selectReleaseHeight(int Height) {
  TIntArray heights;
  for (int i = 0; i < cbxVirevHeights->count(); ++i) heights.push_back(cbxVirevHeights->itemText(i).toInt());
  // An index of -1 leaves the box with no selection, which makes ChosenReleaseHeight give -1.
  cbxVirevHeights->setCurrentIndex(ReleaseHeightIndex(heights, Height));
}

int TfrmAtmosActConc::ChosenReleaseHeight() const {
  return cbxVirevHeights->currentIndex() < 0 ? -1 : cbxVirevHeights->currentText().toInt();
}

void TfrmAtmosActConc::refreshTimes() {
  AddTimes(Discharges->GetTimes());
}

void TfrmAtmosActConc::refreshAvailableNuclides() {
  const TStringArray selected = SelectedNuclides();
  lbxAvailable->clear();
  for (const auto& name : Discharges->GetAllowableNuclides())
    if (std::find(selected.begin(), selected.end(), name) == selected.end())
      lbxAvailable->addItem(QString::fromStdString(name));
  sortLists();
}

void TfrmAtmosActConc::refreshYears() {
  std::vector<std::string> cells;
  for (int row = 2; row < sgdSelected->rowCount(); ++row)
    cells.push_back(cellText(*sgdSelected, row, 4).toStdString());
  const int limit = DischargeYearsLimit(cells);
  UpDownYears->setMaximum(limit);
  UpDownYears->setValue(DischargeYearsShown(limit));
}

void TfrmAtmosActConc::ShowOutputTimes(const TIntArray& Times) {
  // oldTimes is emptied before the list is rebuilt. It is then refilled with one flag per listed
  // time, which is the checked state a later Cancel keeps.
  oldTimes.clear();
  refreshTimes();
  oldTimes.assign(static_cast<std::size_t>(clbxTimes->count()), false);
  for (int i = 0; i < clbxTimes->count(); ++i) {
    // A time is checked when the whole-number value of its text is among Times.
    const bool chosen =
        std::find(Times.begin(), Times.end(), clbxTimes->item(i)->text().toInt()) != Times.end();
    clbxTimes->item(i)->setCheckState(chosen ? Qt::Checked : Qt::Unchecked);
    oldTimes[i] = chosen;
  }
}

void TfrmAtmosActConc::ShowYearsOfDischarge(int Years) {
  // The maximum is raised first so that Years is not clamped to a lower limit.
  UpDownYears->setMaximum(std::max(UpDownYears->maximum(), Years));
  UpDownYears->setValue(Years);
}

TStringArray TfrmAtmosActConc::SelectedNuclides() const {
  TStringArray names;
  for (int i = 0; i < lbxSelected->count(); ++i) names.push_back(lbxSelected->item(i)->text().toStdString());
  return names;
}

void TfrmAtmosActConc::sortLists() {
  lbxAvailable->sortItems();
  lbxSelected->sortItems();
}

void TfrmAtmosActConc::lbxAvailableDblClick() {
  for (auto* item : lbxAvailable->selectedItems())
    lbxSelected->addItem(lbxAvailable->takeItem(lbxAvailable->row(item)));
  sortLists();
  // The run list depends on the selected nuclides, so it is refreshed after every move.
  tbtnRefreshClick();
}

void TfrmAtmosActConc::lbxSelectedDblClick() {
  for (auto* item : lbxSelected->selectedItems())
    if (Discharges->RemoveNuclide(item->text().toStdString(), true))
      lbxAvailable->addItem(lbxSelected->takeItem(lbxSelected->row(item)));
  sortLists();
  tbtnRefreshClick();
}

void TfrmAtmosActConc::SetUpForm(bool IsIndividual, bool IsVariable) {
  IsFormForIndividual = IsIndividual;
  // The chosen runs with the years they were stored with, so that the years box keeps its limit.
  for (int i = 0; i < Discharges->Modelcount(); ++i) {
    const int run = Discharges->ModelIDList()[i];
    int years = 1;
    // Years are looked up only for chosen non-plume runs. The plume row shows "-", and a row
    // without a run shows an empty cell.
    if (i > 0 && run > 0) db::GetYearsOfDischarge(run, years);
    showChosenRun(i + 1, run, run <= 0 ? QString() : i == 0 ? QStringLiteral("-") : QString::number(years));
  }
  const bool heights = !IsIndividual;
  lblVirev->setVisible(heights);
  cbxVirevHeights->setVisible(heights);
  lblYears->setVisible(IsVariable);
  UpDownYears->setVisible(IsVariable);
  // The times list is 213 pixels high for variable, 337 for individual and 289 for fixed
  // collective assessments, leaving room for the controls placed below it.
  setTimesHeight(IsVariable ? 213 : IsIndividual ? 337 : 289);
  if (heights) {
    fillReleaseHeights(Discharges->GetModelID("Virev model"));
    // The first stack's height is selected when the plume run offers it; with no stacks the
    // selection is cleared.
    selectReleaseHeight(Discharges->Count() > 0 ? Discharges->GetHeight(0) : -1);
  }
  // The years box keeps what it shows within what the chosen runs allow.
  std::vector<std::string> cells;
  for (int row = 2; row < sgdSelected->rowCount(); ++row)
    cells.push_back(cellText(*sgdSelected, row, 4).toStdString());
  // Only the maximum is set here, unlike refreshYears, so years already shown stay unless they
  // exceed the new limit.
  UpDownYears->setMaximum(DischargeYearsLimit(cells));

  // If the sites cannot be read, the nuclide and time lists are not refreshed.
  if (!fillSites(*cbxModel, true)) return;
  const QString site = QString::fromStdString(xmlinput::trimmed(Discharges->Site()));
  // A site that is not listed falls back to index 0, the blank entry.
  cbxModel->setCurrentIndex(std::max(0, cbxModel->findText(site, Qt::MatchExactly)));
  refreshAvailableNuclides();
  refreshTimes();
}

}  // namespace velta::atmos
