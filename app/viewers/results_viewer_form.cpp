// The results viewer window: identification, selectors, the table tab and its exports.
#include "results_viewer_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPrinter>
#include <QSaveFile>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "action_boundary.h"
#include "clipboard_text.h"
#include "column_sizing.h"
#include "file_dialogs.h"
#include "frozen_column.h"
#include "hourglass_cursor.h"
#include "run_identification.h"
#include "string_grid_printing.h"
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/velta_query.h"
#include "viewer_text.h"
#include "viewer_widgets.h"
#include "widest_text.h"

namespace velta::viewers {
namespace {

constexpr const char* GROUP_CAPTIONS[SELECTOR_COUNT] = {
    "Select Age Group",     "Select Population", "Select Stack", "Select Receptor", "Select Integration Time",
    "Select River Section", "Constraint1",       "Constraint2",  "Constraint3"};
constexpr const char* LIST_NAMES[SELECTOR_COUNT] = {"cboAge",
                                                    "cboPopulation",
                                                    "cboStack",
                                                    "cboReceptor",
                                                    "cboTime",
                                                    "cboRiverSection",
                                                    "cboTableConstraint1",
                                                    "cboTableConstraint2",
                                                    "cboTableConstraint3"};
constexpr const char* GROUP_NAMES[SELECTOR_COUNT] = {"gbxAge",
                                                     "gbxPopulation",
                                                     "gbxStack",
                                                     "gbxReceptor",
                                                     "gbxTime",
                                                     "gbxRiverSection",
                                                     "gbxTableConstraint1",
                                                     "gbxTableConstraint2",
                                                     "gbxTableConstraint3"};
// Stacked from the top in this order (the third type-specific selector above the second).
constexpr Selector PANEL_ORDER[SELECTOR_COUNT] = {
    Selector::Age,          Selector::Population, Selector::Stack, Selector::Receptor, Selector::Time,
    Selector::RiverSection, Selector::First,      Selector::Third, Selector::Second};

QLabel* versionLabel(const char* name, const QString& caption) {
  auto* label = captionLabel(caption);
  label->setObjectName(name);
  label->setStyleSheet(QStringLiteral("color: blue"));
  return label;
}

// The headers of a table without updates while it lives, drawn anew when it goes.
class HeldHeaders {
 public:
  explicit HeldHeaders(QTableView& table) : headers_{table.horizontalHeader(), table.verticalHeader()} {
    for (QHeaderView* header : headers_) header->setUpdatesEnabled(false);
  }
  ~HeldHeaders() {
    for (QHeaderView* header : headers_) header->setUpdatesEnabled(true);
  }
  HeldHeaders(const HeldHeaders&) = delete;
  HeldHeaders& operator=(const HeldHeaders&) = delete;

 private:
  QHeaderView* headers_[2];
};

QPushButton* button(const char* name, const QString& caption) {
  auto* b = new QPushButton(caption);
  b->setObjectName(name);
  return b;
}

}  // namespace

TfrmResultsViewer::TfrmResultsViewer(int AssessmentID, std::shared_ptr<ViewerData> data, QWidget* owner)
    : QWidget(owner, Qt::Window), giAssessmentID(AssessmentID), data_(std::move(data)) {
  setObjectName(QStringLiteral("frmResultsViewer"));
  setWindowTitle(QStringLiteral("Results Viewer"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  buildControls();
}

TfrmResultsViewer::~TfrmResultsViewer() = default;

void TfrmResultsViewer::buildControls() {
  auto* top = new QVBoxLayout(this);
  gbxTopPane = new QGroupBox;
  gbxTopPane->setObjectName(QStringLiteral("gbxTopPane"));
  auto* info = new QGridLayout(gbxTopPane);
  lblAssessmentName = valueLabel("lblAssessmentName");
  lblAssessmentDescription = valueLabel("lblAssessmentDescription");
  lblAssessmentSite = valueLabel("lblAssessmentSite");
  lblAssessmentType = valueLabel("lblAssessmentType");
  lblAssessmentDoseType = valueLabel("lblAssessmentDoseType");
  lblAssessmentDateChanged = valueLabel("lblAssessmentDateChanged");
  lblLabelSite = captionLabel(QStringLiteral("Site:"));
  lblLabelSite->setObjectName(QStringLiteral("lblLabelSite"));
  lblVelta = versionLabel("lblVelta", QStringLiteral("VELTA version:"));
  lblDatabase = versionLabel("lblDatabase", QStringLiteral("Database version:"));
  info->addWidget(captionLabel(QStringLiteral("Name:")), 0, 0);
  info->addWidget(lblAssessmentName, 0, 1);
  info->addWidget(captionLabel(QStringLiteral("Description:")), 1, 0);
  info->addWidget(lblAssessmentDescription, 1, 1);
  info->addWidget(lblLabelSite, 2, 0);
  info->addWidget(lblAssessmentSite, 2, 1);
  info->addWidget(captionLabel(QStringLiteral("Type:")), 0, 2);
  info->addWidget(lblAssessmentType, 0, 3);
  info->addWidget(lblAssessmentDoseType, 1, 3);
  info->addWidget(captionLabel(QStringLiteral("Date:")), 2, 2);
  info->addWidget(lblAssessmentDateChanged, 2, 3);
  info->addWidget(lblVelta, 0, 4);
  info->addWidget(lblDatabase, 1, 4);
  info->setColumnStretch(1, 2);
  info->setColumnStretch(3, 1);
  info->setColumnStretch(4, 1);
  top->addWidget(gbxTopPane);

  auto* body = new QHBoxLayout;
  auto* panel = new QWidget;
  panel->setObjectName(QStringLiteral("Panel4"));
  panel->setFixedWidth(230);
  auto* panelLayout = new QVBoxLayout(panel);
  for (Selector s : PANEL_ORDER) {
    const int i = static_cast<int>(s);
    groups_[i] = new QGroupBox(QString::fromLatin1(GROUP_CAPTIONS[i]));
    groups_[i]->setObjectName(QString::fromLatin1(GROUP_NAMES[i]));
    lists_[i] = new QComboBox;
    lists_[i]->setObjectName(QString::fromLatin1(LIST_NAMES[i]));
    auto* layout = new QVBoxLayout(groups_[i]);
    layout->addWidget(lists_[i]);
    panelLayout->addWidget(groups_[i]);
    HideSelector(s);
    if (s == Selector::First) {
      connect(lists_[i], &QComboBox::activated, this, [this](int) { cboTableConstraint1Select(); });
    } else {
      connect(lists_[i], &QComboBox::activated, this, [this](int) { pagResultsViewerChange(); });
    }
  }
  panelLayout->addStretch();
  auto* closeGroup = new QGroupBox;
  closeGroup->setObjectName(QStringLiteral("gbxCloseViewer"));
  auto* closeLayout = new QVBoxLayout(closeGroup);
  btnCloseViewer = button("btnCloseViewer", QStringLiteral("&Close Viewer"));
  closeLayout->addWidget(btnCloseViewer);
  panelLayout->addWidget(closeGroup);
  connect(btnCloseViewer, &QPushButton::clicked, this, &QWidget::close);
  body->addWidget(panel);

  pagResultsViewer = new QTabWidget;
  pagResultsViewer->setObjectName(QStringLiteral("pagResultsViewer"));
  tabViewTable = new QWidget;
  tabViewTable->setObjectName(QStringLiteral("tabViewTable"));
  auto* tableLayout = new QVBoxLayout(tabViewTable);
  lblTableTitle = tableTitleLabel("lblTableTitle");
  tableLayout->addWidget(lblTableTitle);
  sgdResultsTable = new ResultsGrid;
  sgdResultsTable->setObjectName(QStringLiteral("sgdResultsTable"));
  sgdResultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgdResultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgdResultsTable->setShowGrid(false);
  sgdResultsTable->setWordWrap(true);
  sgdResultsTable->horizontalHeader()->hide();
  sgdResultsTable->verticalHeader()->hide();
  sgdResultsTable->installEventFilter(this);
  frozenColumn_ = new FrozenFirstColumn(*sgdResultsTable);  // the row headings stay in view
  // The user sizes a column by dragging its border in the caption and heading rows, the frozen first
  // column's border included.
  columnSizing_ = new ColumnSizing(*sgdResultsTable, 3, {frozenColumn_->view()});
  tableLayout->addWidget(sgdResultsTable);
  auto* tableButtons = new QHBoxLayout;
  btnSaveTableCSV = button("btnSaveTableCSV", QStringLiteral("&Save as .CSV"));
  btnPrintTable = button("btnPrintTable", QStringLiteral("&Print"));
  btnSaveAll = button("btnSaveAll", QStringLiteral("Save &All"));
  tableButtons->addWidget(btnSaveTableCSV);
  tableButtons->addWidget(btnPrintTable);
  tableButtons->addStretch();
  tableButtons->addWidget(btnSaveAll);
  tableButtons->addSpacing(8);
  tableLayout->addLayout(tableButtons);
  connect(btnSaveTableCSV, &QPushButton::clicked, this, &TfrmResultsViewer::btnSaveTableCSVClick);
  connect(btnPrintTable, &QPushButton::clicked, this, &TfrmResultsViewer::btnPrintTableClick);
  connect(btnSaveAll, &QPushButton::clicked, this, &TfrmResultsViewer::btnSaveAllClick);
  pagResultsViewer->addTab(tabViewTable, QStringLiteral("View Table"));
  tabViewChart = buildChartTab();
  pagResultsViewer->addTab(tabViewChart, QStringLiteral("View Chart"));
  tabViewMET = buildMetTab();
  pagResultsViewer->addTab(tabViewMET, QStringLiteral("with MET"));
  connect(pagResultsViewer, &QTabWidget::currentChanged, this, [this](int) { pagResultsViewerChange(); });
  body->addWidget(pagResultsViewer, 1);
  top->addLayout(body, 1);
}

void TfrmResultsViewer::ShowSelector(Selector s) {
  QGroupBox* group = selectorGroup(s);
  group->setVisible(true);
  group->setEnabled(true);
  QFont font = group->font();
  font.setItalic(false);
  group->setFont(font);
  selectorList(s)->setEnabled(true);
}

void TfrmResultsViewer::HideSelector(Selector s) {
  QGroupBox* group = selectorGroup(s);
  group->setVisible(false);
  QFont font = group->font();
  font.setItalic(true);
  group->setFont(font);
  selectorList(s)->setEnabled(false);
}

void TfrmResultsViewer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  bool showing = false;
  if (!guarded([this, &showing] { showing = FormShow(); }) || !showing) closeLater();
}

void TfrmResultsViewer::closeLater() {
  QTimer::singleShot(0, this, [this] { close(); });
}

bool TfrmResultsViewer::FormShow() {
  try {
    return showStoredRun();
  } catch (const db::DbError&) {
    throw;  // the database's own words, shown by the boundary
  } catch (const db::DamagedResultText& damaged) {
    ui::userMessages().showError(qs(damaged.what()));
    return false;
  } catch (const std::exception& error) {
    // A stored result text that its reader cannot follow.
    ui::userMessages().showError(
        QStringLiteral("The stored results of this run are damaged and cannot be shown.\r\n") +
        qs(error.what()));
    return false;
  }
}

bool TfrmResultsViewer::showStoredRun() {
  shown_ = true;
  ui::HourglassCursor hourglass;
  if (!data_->GetAssessment(giAssessmentID, run_)) {
    ui::userMessages().showWarning(QStringLiteral(
        "Unable to find the chosen assessment in the database.\r\nCan't display Results Viewer."));
    return false;
  }
  giAssessmentTypeID = ResultsViewerRunType(run_.TypeID, run_.Type_Name, run_.Type_Env);
  lblVelta->setText(QStringLiteral("VELTA version: ") + qs(run_.ExeVersion));
  std::string version, description;
  if (data_->GetVersionInfo(version, description))
    lblDatabase->setText(QStringLiteral("Database version: ") + qs(version) + " " + qs(description));

  const SelectorSet selectors = ResultsSelectorsFor(giAssessmentTypeID);
  if (!selectors.known) {
    ui::userMessages().showWarning(
        QStringLiteral("Unable to find chosen assessment in the database.\r\nCan't show Results Viewer."));
    return false;
  }
  builder_ = resultsTableBuilder(giAssessmentTypeID);
  if (builder_ == nullptr) {
    ui::userMessages().showInformation(qs(ResultsNotAvailableText()));
    return false;
  }
  lblAssessmentDoseType->setText(
      qs(selectors.doseTypeLabel.empty() ? run_.Type_Name : selectors.doseTypeLabel));
  if (selectors.timeCaptionedOutputTime)
    selectorGroup(Selector::Time)->setTitle(QStringLiteral("Select Output Time"));
  const bool inUse[SELECTOR_COUNT] = {selectors.age,      selectors.population, selectors.stack,
                                      selectors.receptor, selectors.time,       selectors.riverSection,
                                      selectors.first,    selectors.second,     selectors.third};
  for (int i = 0; i < SELECTOR_COUNT; ++i)
    if (inUse[i]) ShowSelector(static_cast<Selector>(i));
  fillSelectors();

  dateText_ = DateTimeText(run_.Date_Changed);
  lblAssessmentName->setText(qs(run_.Name));
  lblAssessmentDescription->setText(qs(run_.Description));
  lblAssessmentDateChanged->setText(qs(dateText_));
  lblAssessmentType->setText(qs(run_.Type_Env));
  std::string site;
  const bool siteShown = !selectors.hidesSite && data_->GetRunSiteName(giAssessmentID, site);
  lblAssessmentSite->setText(qs(site));
  lblAssessmentSite->setVisible(siteShown);
  lblLabelSite->setVisible(siteShown);

  pagResultsViewer->setTabVisible(pagResultsViewer->indexOf(tabViewChart), HasChartTab(giAssessmentTypeID));
  pagResultsViewer->setTabVisible(pagResultsViewer->indexOf(tabViewMET), HasMetTab(giAssessmentTypeID));
  {
    const QSignalBlocker block(pagResultsViewer);
    pagResultsViewer->setCurrentWidget(tabViewTable);
  }
  showOutput();  // a damaged text ends the showing with its message
  return true;
}

void TfrmResultsViewer::fillSelectors() {
  const SelectorFill fill = builder_->fillSelectors(*data_, giAssessmentID);
  for (int i = 0; i < SELECTOR_COUNT; ++i) {
    const Selector s = static_cast<Selector>(i);
    if (!selectorList(s)->isEnabled()) continue;
    const auto found = fill.find(s);
    if (found == fill.end() || !found->second.ok) {
      HideSelector(s);  // its reader failed: withdrawn, and read as no value from now on
      continue;
    }
    fillList(s, found->second);
  }
  if (giAssessmentTypeID == 12 || giAssessmentTypeID == 42) {
    std::string grid;
    data_->GetRunPopulationGridName(giAssessmentID, grid);
    AtmosCollect = std::make_unique<TAtmosCollectResults>(giAssessmentID, grid,
                                                          ss(selectorList(Selector::First)->currentText()));
  }
}

void TfrmResultsViewer::fillList(Selector s, const SelectorContents& contents) {
  if (!contents.caption.empty()) selectorGroup(s)->setTitle(qs(contents.caption));
  QComboBox* list = selectorList(s);
  list->clear();
  for (const auto& item : contents.items) list->addItem(qs(item));
  list->setCurrentIndex(contents.chosen.empty() ? (list->count() > 0 ? 0 : -1)
                                                : list->findText(qs(contents.chosen)));
}

void TfrmResultsViewer::refillSelectors() {
  for (const auto& [selector, contents] : builder_->refillBeforeRead(
           *data_, giAssessmentID, currentSelection(), selectorItems(), AtmosCollect.get()))
    if (selectorList(selector)->isEnabled()) fillList(selector, contents);
  if (!AtmosCollect) return;
  // The user's band or region is remembered, and the pathway breakdown is offered for bands only.
  const std::string chosen = ss(selectorList(Selector::Second)->currentText());
  if (!chosen.empty()) AtmosCollect->SetPopulation(chosen);
  speDrawPathwayChart->setEnabled(AtmosCollect->PathwayChartEnabled());
}

ResultsSelection TfrmResultsViewer::currentSelection() const {
  const auto text = [this](Selector s) {
    const QComboBox* list = selectorList(s);
    return list->isEnabled() ? ss(list->currentText()) : std::string();
  };
  ResultsSelection s;
  s.age = text(Selector::Age);
  s.population = text(Selector::Population);
  s.stack = text(Selector::Stack);
  s.receptor = text(Selector::Receptor);
  s.time = text(Selector::Time);
  s.riverSection = text(Selector::RiverSection);
  s.first = text(Selector::First);
  s.second = text(Selector::Second);
  s.third = text(Selector::Third);
  if (AtmosCollect) s.region = AtmosCollect->GetPopulation();
  return s;
}

SelectorItems TfrmResultsViewer::selectorItems() const {
  SelectorItems items;
  for (int i = 0; i < SELECTOR_COUNT; ++i) {
    const QComboBox* list = lists_[i];
    if (!list->isEnabled()) continue;
    for (int k = 0; k < list->count(); ++k) items[i].push_back(ss(list->itemText(k)));
  }
  return items;
}

void TfrmResultsViewer::selectItems(const ResultsSelection& s) {
  const std::pair<Selector, const std::string*> texts[] = {
      {Selector::Age, &s.age},     {Selector::Population, &s.population},
      {Selector::Stack, &s.stack}, {Selector::Receptor, &s.receptor},
      {Selector::Time, &s.time},   {Selector::RiverSection, &s.riverSection},
      {Selector::First, &s.first}, {Selector::Second, &s.second},
      {Selector::Third, &s.third}};
  for (const auto& [selector, text] : texts) {
    QComboBox* list = selectorList(selector);
    const int index = list->findText(qs(*text));
    if (list->isEnabled() && index >= 0) list->setCurrentIndex(index);
  }
}

void TfrmResultsViewer::SwitchOutput() {
  try {
    showOutput();
  } catch (const db::DamagedResultText& damaged) {
    // Not "No results": the run has results, but their stored text cannot be followed.
    showNoTable(damaged.what());
  }
}

void TfrmResultsViewer::showOutput() {
  if (builder_ == nullptr) return showNoTable();
  refillSelectors();
  BuiltTable built =
      BuildResultsTable(*builder_, *data_, giAssessmentID, giAssessmentTypeID, currentSelection());
  if (!built.ok) return showNoTable();
  showTable(std::make_shared<const ResultsTable>(std::move(built.table)));
}

// A failed read shows no stale table: the grid is emptied and the exports wait for the next table.
void TfrmResultsViewer::showNoTable(const std::string& why) {
  sgdResultsTable->clearSpans();
  sgdResultsTable->showMessage(qs(why));
  showTitleAboveTable(*lblTableTitle, *sgdResultsTable, QString(), 1);
  frozenColumn_->sync();
  sgdResultsTable->setColumnWidth(0, why.size() > 30 ? 600 : 300);
  btnSaveTableCSV->setEnabled(false);
  btnPrintTable->setEnabled(false);
}

void TfrmResultsViewer::showTable(std::shared_ptr<const ResultsTable> table) {
  // While the table's columns and rows are sized one by one, its headers only record each size: updating,
  // each would make its header find every section's place anew, and a table of a hundred thousand columns
  // would take minutes.
  const HeldHeaders held(*sgdResultsTable);
  sgdResultsTable->clearSpans();
  const QString title = qs(table->title);
  const int columns = table->gridColumnCount();
  sgdResultsTable->showTable(std::move(table));
  QFont bold = sgdResultsTable->font();
  bold.setBold(true);
  QFont titleFont = bold;
  titleFont.setPointSize(10);
  // The title is read above the table, whole with its unit, however narrow the window; the column-group
  // caption reads across row 1 from column 1.
  showTitleAboveTable(*lblTableTitle, *sgdResultsTable, title, 1);
  frozenColumn_->sync();
  if (columns > 2) sgdResultsTable->setSpan(1, 1, 1, columns - 1);
  FitResultsColumns(title);
  columnSizing_->keepInView();  // a first column fitted to long headings leaves the others room
  sgdResultsTable->fitRowsToContents();
  // Spanned rows are measured by their first column only: they are one line high.
  sgdResultsTable->setRowHeight(0, QFontMetrics(titleFont).height() + 6);
  sgdResultsTable->setRowHeight(1, QFontMetrics(bold).height() + 6);
  btnSaveTableCSV->setEnabled(true);
  btnPrintTable->setEnabled(true);
}

void TfrmResultsViewer::FitResultsColumns(const QString& title) {
  const ResultsTable& table = *sgdResultsTable->table();
  const std::size_t rows = static_cast<std::size_t>(table.gridRowCount());
  QFont bold = sgdResultsTable->font();
  bold.setBold(true);
  WidestText headings(bold);
  int first = std::max(
      QFontMetrics(bold).horizontalAdvance(qs(table.gridText(0, 1))) + 4,
      headings.of(rows - 3, [&](std::size_t r) { return table.gridText(0, static_cast<int>(r) + 3); }));
  // A cell draws its text inside the view's margins on both sides.
  const int margins =
      2 * (sgdResultsTable->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, sgdResultsTable) + 1);
  first += margins;
  sgdResultsTable->setColumnWidth(0, first + 4);
  // The canvas font stays bold (the headings in row 2 are drawn bold); only its size changes.
  QFont ten = bold;
  ten.setPointSize(10);
  WidestText values(ten);
  int sum = first + 4;
  for (int c = 1; c < table.gridColumnCount(); ++c) {
    const int widest = values.of(rows - 2, [&](std::size_t r) {
      return table.gridText(c, static_cast<int>(r) + 2);
    }) + margins;
    sgdResultsTable->setColumnWidth(c, widest + 4);
    sum += widest + 4;
  }
  const int titleWidth = QFontMetrics(ten).horizontalAdvance(title);
  const int last = sgdResultsTable->columnCount() - 1;
  if (sum < titleWidth)
    sgdResultsTable->setColumnWidth(last, sgdResultsTable->columnWidth(last) + titleWidth - sum + 10);
}

bool TfrmResultsViewer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const auto* grid = qobject_cast<const QTableView*>(watched);
    // Ctrl+C with no other modifier copies the whole grid: tabs between cells, CR between rows.
    if (grid != nullptr && key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
      ui::setClipboardText(GridText(*grid));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

ExportHeader TfrmResultsViewer::exportHeader() const {
  return {ss(lblVelta->text()), ss(lblDatabase->text()), run_.Name, run_.Description, dateText_};
}

bool TfrmResultsViewer::saveTableLines(const TStringArray& lines) {
  const auto file =
      ui::fileDialogs().saveFile({QStringLiteral("Save table in CSV format"), QString(),
                                  QStringLiteral("CSV (Comma delimited) (*.csv)"), QStringLiteral("csv")},
                                 this);
  if (!file) return false;
  // Written to a temporary file that replaces the chosen one only when complete.
  QSaveFile out(*file);
  const QByteArray text = QByteArray::fromStdString(TableCsvFileText(exportHeader(), lines));
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
    ui::userMessages().showWarning(
        QStringLiteral("Can't save CSV file.\r\nIt may be open in another application, e.g. EXCEL"));
    return false;
  }
  ui::userMessages().showInformation(QStringLiteral("File saved: ") + *file);
  return true;
}

TStringArray TfrmResultsViewer::tableCsvLines() const {
  const ResultsTable* shown = sgdResultsTable->table();
  return shown ? shown->csvLines() : TStringArray();
}

void TfrmResultsViewer::btnSaveTableCSVClick() {
  if (sgdResultsTable->table() == nullptr) return;  // no table shown: nothing to save
  saveTableLines(tableCsvLines());
}

void TfrmResultsViewer::btnPrintTableClick() {
  if (sgdResultsTable->table() == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  if (!ui::fileDialogs().choosePrinter(printer, this)) return;
  const QString heading = sgdResultsTable->text(0, 0);
  PrintStringGrid(
      printer, *sgdResultsTable, QStringLiteral("RESULTS, ") + lblVelta->text() + ", " + lblDatabase->text(),
      QStringLiteral("Assessment name: ") + qs(run_.Name) + "        Description: " + qs(run_.Description) +
          "        Last updated: " + qs(dateText_),
      heading, 3);
}

void TfrmResultsViewer::btnSaveAllClick() {
  if (builder_ == nullptr) {
    ui::userMessages().showWarning(QStringLiteral("Error in finding assessment."));
    return;
  }
  ui::HourglassCursor hourglass;
  const SaveAllResult result = SaveAllTables(*builder_, *data_, giAssessmentID, giAssessmentTypeID,
                                             selectorItems(), currentSelection());
  if (result.ok) {
    saveTableLines(result.lines);
  } else {
    if (!result.failure.text.empty()) {
      if (result.failure.warning)
        ui::userMessages().showWarning(qs(result.failure.text));
      else
        ui::userMessages().showMessage(qs(result.failure.text));
    }
    ui::userMessages().showWarning(QStringLiteral("Error in saving."));
  }
  // A list that follows another selector's choice is refilled for it before its own item is chosen.
  selectItems(result.last);
  refillSelectors();
  selectItems(result.last);
  SwitchOutput();
}

void TfrmResultsViewer::cboTableConstraint1Select() {
  pagResultsViewerChange();
}

void TfrmResultsViewer::pagResultsViewerChange() {
  ui::HourglassCursor hourglass;
  QWidget* active = pagResultsViewer->currentWidget();
  if (active == tabViewTable) {
    SwitchOutput();
  } else if (active == tabViewChart) {
    speDrawChartClick(chartByNuclide_);
  } else if (active == tabViewMET) {
    cbxMetDataShow();
  }
}

void TfrmResultsViewer::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (closed_) return;
  closed_ = true;
  if (onClosed) onClosed(this);
}

}  // namespace velta::viewers
