// The results viewer's "with MET" tab: plume results weighted by a met data file of the run's scheme.
#include <QBoxLayout>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>

#include "export_files.h"
#include "file_dialogs.h"
#include "met_weighting.h"
#include "number_format.h"
#include "plume_results_builder.h"
#include "results_viewer_form.h"
#include "string_grid_printing.h"
#include "user_messages.h"
#include "viewer_widgets.h"

namespace velta::viewers {

// Builds the "with MET" tab from top to bottom: the met file chooser, the title label, the
// read-only grid with both headers hidden, and the CSV and print buttons. Each control is wired to
// its handler here.
QWidget* TfrmResultsViewer::buildMetTab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("tabViewMET"));
  auto* layout = new QVBoxLayout(tab);
  auto* chooser = new QHBoxLayout;
  chooser->addWidget(new QLabel(QStringLiteral("Select Met data:")));
  cbxMetData = new QComboBox;
  cbxMetData->setObjectName(QStringLiteral("cbxMetData"));
  cbxMetData->setMinimumWidth(350);
  chooser->addWidget(cbxMetData);
  chooser->addStretch();
  layout->addLayout(chooser);
  // activated is emitted only when the user picks an item, not on setCurrentIndex. That is why
  // cbxMetDataShow calls cbMetDataOnChange itself after choosing the first item.
  connect(cbxMetData, &QComboBox::activated, this, [this](int) { cbMetDataOnChange(); });
  lblMetTitle = tableTitleLabel("lblMetTitle");
  layout->addWidget(lblMetTitle);
  sgdVirevMET = new QTableWidget;
  sgdVirevMET->setObjectName(QStringLiteral("sgdVirevMET"));
  sgdVirevMET->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgdVirevMET->setWordWrap(true);
  sgdVirevMET->horizontalHeader()->hide();
  sgdVirevMET->verticalHeader()->hide();
  // The grid's events also reach this form's eventFilter.
  sgdVirevMET->installEventFilter(this);
  layout->addWidget(sgdVirevMET, 1);
  auto* buttons = new QHBoxLayout;
  btnVirevMETCSV = new QPushButton(QStringLiteral("Save as .CSV"));
  btnVirevMETCSV->setObjectName(QStringLiteral("btnVirevMETCSV"));
  btnMETPrint = new QPushButton(QStringLiteral("Print"));
  btnMETPrint->setObjectName(QStringLiteral("btnMETPrint"));
  buttons->addWidget(btnVirevMETCSV);
  buttons->addWidget(btnMETPrint);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(btnVirevMETCSV, &QPushButton::clicked, this, &TfrmResultsViewer::btnVirevMETCSVClick);
  connect(btnMETPrint, &QPushButton::clicked, this, &TfrmResultsViewer::btnMETPrintClick);
  return tab;
}

// The met file list is read once per viewer. Later visits only redraw the table for the current
// choice, because the selectors on the table tab may have changed since. While the read fails,
// metListFilled_ stays false and the list stays empty, so the next visit tries again.
void TfrmResultsViewer::cbxMetDataShow() {
  if (metListFilled_) {
    if (cbxMetData->currentIndex() >= 0) cbMetDataOnChange();
    return;
  }
  cbxMetData->clear();
  TIntArray ids;
  TStringArray descriptions;
  TDoubleArray angles;
  if (!data_->ReadVirevSchemeMetFiles(giAssessmentID, ids, descriptions, angles))
    return;  // tried again next visit
  // The description and angle arrays may be shorter than the ID array. Missing entries become an
  // empty text and 0, so three IDs with two descriptions still give three items.
  for (std::size_t i = 0; i < ids.size(); ++i)
    cbxMetData->addItem(qs(MetFileItem(ids[i], i < descriptions.size() ? descriptions[i] : std::string(),
                                       i < angles.size() ? angles[i] : 0)));
  metListFilled_ = true;
  if (cbxMetData->count() > 0) {
    cbxMetData->setCurrentIndex(0);
    cbMetDataOnChange();
  }
}

// Draws the met-weighted table for the stack height and the two selector texts chosen on the table
// tab. The plume read gives the table's rows, the chosen met file gives its frequencies, and the
// weighting combines them into text rows.
void TfrmResultsViewer::cbMetDataOnChange() {
  const ResultsSelection selection = currentSelection();
  // A stack text that is not a whole number, or an empty second selection, leaves the previous
  // table in place and only repaints the grid.
  const auto height = format::parseInteger(selection.stack);
  TTwoDimDoubleArray plume;
  TStringArray categories, rows;
  double discharge = 0;
  if (!height || selection.second.empty() ||
      !data_->ReadVirevForViewer(giAssessmentID, selection.second, static_cast<int>(*height), selection.first,
                                 plume, categories, rows, discharge)) {
    sgdVirevMET->viewport()->update();
    return;
  }
  const std::string title =
      MetTabTitle(PlumeTitleVariant(selection.first), selection.second, selection.stack, discharge);
  double startAngle = 0;
  TTwoDimDoubleArray frequencies;
  // The met ID is recovered from the item's text, so MetIDOfItem must read back what MetFileItem
  // wrote.
  const int metID = MetIDOfItem(ss(cbxMetData->currentText()));
  const bool read = data_->GetMetFrequencies(metID, startAngle, frequencies);
  // Without frequencies the grid keeps only its caption rows.
  const MetWeightedTable table = read ? WeightByMetData(title, ss(cbxMetData->currentText()), rows, plume,
                                                        frequencies, SectorCount(startAngle))
                                      : MetCaptionRows(title, ss(cbxMetData->currentText()));
  // A weighting error is shown as a warning, but the table it returned is still drawn.
  if (!table.error.empty()) ui::userMessages().showWarning(qs(table.error));

  // Spans are kept apart from items and survive clear(), so they are removed first.
  sgdVirevMET->clearSpans();
  sgdVirevMET->clear();
  sgdVirevMET->setRowCount(static_cast<int>(table.rows.size()));
  // Every row is read to the width of row 0, so each table row must have at least that many cells.
  sgdVirevMET->setColumnCount(table.rows.empty() ? 0 : static_cast<int>(table.rows[0].size()));
  QFont bold = sgdVirevMET->font();
  bold.setBold(true);
  for (int r = 0; r < sgdVirevMET->rowCount(); ++r)
    for (int c = 0; c < sgdVirevMET->columnCount(); ++c) {
      auto* item = new QTableWidgetItem(qs(table.rows[r][c]));
      // The first four rows and the first column are the captions, drawn bold and blue.
      if (r <= 3 || c == 0) {
        item->setFont(bold);
        item->setForeground(Qt::blue);
      }
      sgdVirevMET->setItem(r, c, item);
    }
  // A one-column grid needs no span.
  if (sgdVirevMET->columnCount() > 1) {
    sgdVirevMET->setSpan(0, 0, 1, sgdVirevMET->columnCount());
    sgdVirevMET->setSpan(1, 0, 1, sgdVirevMET->columnCount());
  }
  sgdVirevMET->resizeColumnsToContents();
  // Column 0 is fixed after the fit and before the row heights are computed, so long captions wrap
  // within its 78 pixels.
  sgdVirevMET->setColumnWidth(0, 78);
  sgdVirevMET->resizeRowsToContents();
  // The title and scheme rows span the grid and are one line high; they are read whole above it.
  QFont ten = bold;
  ten.setPointSize(10);
  // This overrides resizeRowsToContents for the two spanning rows.
  for (int r = 0; r < 2 && r < sgdVirevMET->rowCount(); ++r) {
    if (QTableWidgetItem* item = sgdVirevMET->item(r, 0)) item->setFont(ten);
    sgdVirevMET->setRowHeight(r, QFontMetrics(ten).height() + 6);
  }
  if (table.rows.size() >= 2)
    showTitleAboveTable(*lblMetTitle, *sgdVirevMET, qs(table.rows[0][0] + "\n" + table.rows[1][0]), 2);
}

// Saves one CSV line per grid row, taken from the texts shown, with an empty field for a cell that
// has no item. An empty grid opens no dialog.
void TfrmResultsViewer::btnVirevMETCSVClick() {
  TStringArray lines;
  for (int r = 0; r < sgdVirevMET->rowCount(); ++r) {
    TStringArray cells;
    for (int c = 0; c < sgdVirevMET->columnCount(); ++c)
      cells.push_back(sgdVirevMET->item(r, c) ? ss(sgdVirevMET->item(r, c)->text()) : std::string());
    lines.push_back(JoinCellsAsFields(cells));
  }
  if (lines.empty()) return;
  saveTableLines(lines);
}

// Prints only when the grid has rows and a printer was chosen. The heading carries the run's name,
// description and last update, and the grid's top-left cell is passed as well.
void TfrmResultsViewer::btnMETPrintClick() {
  if (sgdVirevMET->rowCount() == 0) return;
  QPrinter printer(QPrinter::HighResolution);
  if (!ui::fileDialogs().choosePrinter(printer, this)) return;
  PrintStringGrid(printer, *sgdVirevMET,
                  QStringLiteral("Virev with Met Data, ") + lblVelta->text() + ", " + lblDatabase->text(),
                  QStringLiteral("Assessment name: ") + qs(run_.Name) + "        Description: " +
                      qs(run_.Description) + "        Last updated: " + qs(dateText_),
                  sgdVirevMET->item(0, 0) ? sgdVirevMET->item(0, 0)->text() : QString(), 3);
}

}  // namespace velta::viewers
