// The supporting-run form of the marine dose assessments.
#include "mar_act_conc_form.h"

#include <QEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>

#include "enter_commits.h"
#include "grid_controls.h"
#include "grid_utilities.h"
#include "marine_form_rules.h"
#include "user_messages.h"
#include "velta_db/pelago_interface.h"
#include "velta_db/run_lists.h"
#include "velta_db/run_types.h"

namespace velta::marine {
namespace {

constexpr int COLUMNS = 6;
struct RunColumn {
  const char* title;
  int width;  // [px]
};
// Row 0 of each grid carries these titles; data rows start at 1.
constexpr RunColumn RUN_COLUMNS[COLUMNS] = {{"ID", 30},         {"Name", 150},        {"Site", 100},
                                            {"Model Type", 70}, {"Description", 100}, {"Date", 70}};

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// At least two rows keep row 0 for the titles and row 1 for the first run or for the selected run.
void setColumns(QTableWidget& grid) {
  grid.setColumnCount(COLUMNS);
  if (grid.rowCount() < 2) grid.setRowCount(2);
  for (int col = 0; col < COLUMNS; ++col) {
    setCellText(grid, 0, col, QString::fromUtf8(RUN_COLUMNS[col].title));
    grid.setColumnWidth(col, RUN_COLUMNS[col].width);
  }
}

}  // namespace

TfrmMarActConc::TfrmMarActConc(TRequester* AOwner) : TfrmReqActTemplate(AOwner) {
  setObjectName("frmMarActConc");
  setWindowTitle(QStringLiteral("Supporting Model"));
  lblModel->setText(QStringLiteral("Site Name"));
  tbtnSelect->setToolTip(QStringLiteral("Select Model"));
  tbtnDelete->setToolTip(QStringLiteral("Delete Model"));
  lblSelectedNuclides->setText(QStringLiteral("Filter by"));

  // The location label and combo sit at a fixed position; SetType shows or hides them.
  lbLocation = new QLabel(QStringLiteral("Location of Assessment"), this);
  lbLocation->setGeometry(10, 60, 250, 20);
  cbxLocation = new QComboBox(this);
  cbxLocation->setGeometry(10, 82, 250, 24);

  // FormCreate: no times; both combos drop-down lists (not editable); the locations sorted.
  clbxTimes->clear();
  cbxModel->setEditable(false);
  cbxLocation->setEditable(false);
  // -1 means no run chosen yet, so SelectModel warns only once a run has been chosen.
  oldModelID = -1;
  RunOnEnter(*sgdActConc, AfterEnter::KeyUsed, [this] {
    const int row = sgdActConc->currentRow();
    // Row 0 is the heading, and ID is indexed by grid row.
    if (row > 0 && row < static_cast<int>(ID.size())) SelectModel(ID[row]);
  });
  grpRadionuclides->installEventFilter(this);
  connect(cbxModel, &QComboBox::currentIndexChanged, this, [this] {
    // filling_ is set while FillSiteList clears and refills the combo, so that rebuild does not
    // trigger a refresh.
    if (!filling_) cbxModelChange();
  });
  // The template moves the nuclide first (its connection comes first), then the runs follow the filter.
  connect(lbxAvailable, &QListWidget::itemDoubleClicked, this, [this] { tbtnRefreshClick(); });
  connect(lbxSelected, &QListWidget::itemDoubleClicked, this, [this] { tbtnRefreshClick(); });
  // The nuclide box is placed as if the location row were shown until SetType says otherwise;
  // eventFilter refits its lists on the resize.
  const auto place = NuclideBoxPlacement(true);  // until SetType names a collective type
  grpRadionuclides->setGeometry(grpRadionuclides->x(), place.top, grpRadionuclides->width(), place.height);
}

void TfrmMarActConc::SetType(const std::string& AssessmentType) {
  CalcType = AssessmentType;
  AMTTypeID = db::GetRunTypeID(AssessmentType);
  // Only individual marine types show the location row, and the nuclide box moves to match.
  const bool location = IsIndividualMarineType(AssessmentType);
  cbxLocation->setHidden(!location);
  lbLocation->setHidden(!location);
  const auto place = NuclideBoxPlacement(location);
  grpRadionuclides->setGeometry(grpRadionuclides->x(), place.top, grpRadionuclides->width(), place.height);
}

void TfrmMarActConc::SetLocation(const std::string& NewLoc, int EnvModelID) {
  // Does nothing while the location row is hidden.
  if (!LocationShown()) return;
  TStringArray compartments;
  db::ReadPelagoOutputCompartments(EnvModelID, compartments);
  cbxLocation->clear();
  for (const auto& name : compartments) cbxLocation->addItem(qs(name));
  cbxLocation->model()->sort(0);
  // findText gives -1 when NewLoc is not among the compartments, which leaves the combo without a
  // selection.
  cbxLocation->setCurrentIndex(cbxLocation->findText(qs(NewLoc), Qt::MatchExactly));
}

void TfrmMarActConc::setSelectionRow(const QStringList& cells) {
  if (sgdSelected->rowCount() < 2) sgdSelected->setRowCount(2);
  // QStringList::value gives an empty string past the end, so an empty list blanks all six cells
  // of row 1.
  for (int col = 0; col < COLUMNS; ++col) setCellText(*sgdSelected, 1, col, cells.value(col));
}

void TfrmMarActConc::SelectModel(int RunID) {
  int row = -1;
  for (int r = 1; r < sgdActConc->rowCount() && r < static_cast<int>(ID.size()); ++r)
    if (ID[r] == RunID && !cellText(*sgdActConc, r, 0).isEmpty()) row = r;
  const int chosen = row < 1 ? -1 : RunID;
  // The warning appears only when a run was chosen before and the new choice differs, including a
  // choice of none. Anything but OK returns at once, leaving everything as it was.
  if (oldModelID != -1 && chosen != oldModelID &&
      ui::userMessages().messageDlg(QStringLiteral("Changing the model selected will reset the discharges."),
                                    ui::DialogType::Warning,
                                    ui::DialogButtons::OkCancel) != ui::DialogResult::Ok) {
    return;  // the run chosen before stays, with its times and locations
  }
  if (row < 1) {
    SelectedID.clear();
    setSelectionRow({});
  } else {
    SelectedID = {RunID};
    oldModelID = RunID;
    QStringList cells;
    for (int col = 0; col < COLUMNS; ++col) cells << cellText(*sgdActConc, row, col);
    setSelectionRow(cells);
  }
  TIntArray times;
  // With no run chosen the time list is empty, the site list falls back to all sites, and the
  // location is derived from the combo's first entry.
  if (chosen != -1) db::GetRunOutputTimes(times, chosen);
  AddTimes(times);
  FillSiteList(chosen);
  SetLocation(DefaultLocation(cbxModel->currentText().toStdString()), chosen);
  FillAvailableNuclides();
  tbtnRefreshClick();
}

void TfrmMarActConc::FillSiteList(int RunID) {
  filling_ = true;
  cbxModel->clear();
  std::string site;
  // A run with a site name gets a combo holding only that name. Otherwise the combo holds an empty
  // entry and then each overview site once; findText skips duplicates.
  if (RunID != -1 && db::GetRunSiteName(site, RunID) && !site.empty()) {
    cbxModel->addItem(qs(site));
  } else {
    cbxModel->addItem(QString());
    TPelagoSiteOverview overview;
    db::ReadPelagoSiteOverview(overview);
    for (const auto& entry : overview)
      if (cbxModel->findText(qs(entry.Name), Qt::MatchExactly) < 0) cbxModel->addItem(qs(entry.Name));
  }
  cbxModel->setCurrentIndex(0);
  filling_ = false;
}

void TfrmMarActConc::FillAvailableNuclides() {
  bool number = false;
  // The run comes from the selected row's ID cell; an empty or non-numeric cell gives -1.
  int run = cellText(*sgdSelected, 1, 0).toInt(&number);
  if (!number) run = -1;
  // The combo is created without a parent and owned here, so it is deleted when the method
  // returns.
  std::unique_ptr<TNucCombo> offered(TNucCombo::Make(nullptr, run, 1));
  QStringList filter;
  for (int i = 0; i < lbxSelected->count(); ++i) filter << lbxSelected->item(i)->text();
  lbxAvailable->clear();
  // Nuclides already in the filter list are not offered again.
  for (int i = 0; i < offered->count(); ++i)
    if (!filter.contains(offered->itemText(i))) lbxAvailable->addItem(offered->itemText(i));
}

// The selection row is blanked before FillAvailableNuclides runs, so it reads run -1.
void TfrmMarActConc::ClearModel() {
  SelectedID.clear();
  setSelectionRow({});
  FillSiteList(-1);
  cbxLocation->clear();
  tbtnRefreshClick();
  FillAvailableNuclides();
}

void TfrmMarActConc::ActivateForm() {
  setColumns(*sgdActConc);
  setColumns(*sgdSelected);
  tbtnRefreshClick();
}

// Takes the bottom-most selected row, or the current row when nothing is selected. It ignores the
// heading, rows past ID and rows whose ID cell is empty.
void TfrmMarActConc::tbtnSelectClick() {
  int row = -1;
  for (const auto& range : sgdActConc->selectedRanges()) row = std::max(row, range.bottomRow());
  if (row < 1 && sgdActConc->currentRow() > 0) row = sgdActConc->currentRow();
  if (row < 1 || row >= static_cast<int>(ID.size()) || cellText(*sgdActConc, row, 0).isEmpty()) return;
  SelectModel(ID[row]);
}

void TfrmMarActConc::tbtnDeleteClick() {
  ClearModel();
}

void TfrmMarActConc::cbxModelChange() {
  tbtnRefreshClick();
  FillAvailableNuclides();
}

void TfrmMarActConc::showEvent(QShowEvent* event) {
  TfrmReqActTemplate::showEvent(event);
  ActivateForm();
}

void TfrmMarActConc::fitNuclideLists() {
  constexpr int MARGIN = 10;  // [px] below the lists inside their box
  for (QListWidget* list : {lbxAvailable, lbxSelected})
    list->resize(list->width(), std::max(0, grpRadionuclides->height() - MARGIN - list->y()));
}

bool TfrmMarActConc::eventFilter(QObject* watched, QEvent* event) {
  // The box is moved and sized by the location and by the window; its lists stay inside it.
  if (watched == grpRadionuclides && event->type() == QEvent::Resize) fitNuclideLists();
  // A drop onto either list's viewport is noted before the template's filter moves the nuclide,
  // and the runs are refreshed after it.
  const bool nuclideDrop = event->type() == QEvent::Drop &&
                           (watched == lbxAvailable->viewport() || watched == lbxSelected->viewport());
  const bool handled = TfrmReqActTemplate::eventFilter(watched, event);
  if (nuclideDrop) tbtnRefreshClick();  // the runs follow the nuclide filter
  return handled;
}

}  // namespace velta::marine
