// The input viewer window.
#include "input_viewer_form.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPrinter>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>

#include "clipboard_text.h"
#include "column_sizing.h"
#include "export_files.h"
#include "file_dialogs.h"
#include "hourglass_cursor.h"
#include "input_table_builders.h"
#include "run_identification.h"
#include "string_grid_printing.h"
#include "user_messages.h"
#include "viewer_text.h"
#include "viewer_widgets.h"
#include "window_size.h"

namespace velta::viewers {
namespace {

constexpr int MAX_COLUMN_WIDTH = 115;       // [pixels] longer texts wrap
constexpr int LARGEST_SCREEN_WIDTH = 1600;  // [pixels] the widest screen the viewer opens for

}  // namespace

TfrmInputViewer::TfrmInputViewer(int AssessmentID, std::shared_ptr<ViewerData> data, QWidget* owner)
    : QWidget(owner, Qt::Window), giAssessmentID(AssessmentID), data_(std::move(data)) {
  setObjectName(QStringLiteral("frmInputViewer"));
  setWindowTitle(QStringLiteral("Input Viewer"));
  resize(741, 503);
  auto* top = new QVBoxLayout(this);
  gbxInfo = new QGroupBox;
  gbxInfo->setObjectName(QStringLiteral("gbxInfo"));
  auto* info = new QGridLayout(gbxInfo);
  lblAssessName = valueLabel("lblAssessName");
  lblAssessDescription = valueLabel("lblAssessDescription");
  lblAssessSite = valueLabel("lblAssessSite");
  lblAssessType = valueLabel("lblAssessType");
  lblAssessDoseType = valueLabel("lblAssessDoseType");
  lblAssessDateChanged = valueLabel("lblAssessDateChanged");
  lblLabelSite = captionLabel(QStringLiteral("Site:"));
  lblLabelSite->setObjectName(QStringLiteral("lblLabelSite"));
  lblVelta = captionLabel(QStringLiteral("VELTA Version:"));
  lblVelta->setObjectName(QStringLiteral("lblVelta"));
  lblVelta->setStyleSheet(QStringLiteral("color: blue"));
  lblDatabase = captionLabel(QStringLiteral("Database Version:"));
  lblDatabase->setObjectName(QStringLiteral("lblDatabase"));
  lblDatabase->setStyleSheet(QStringLiteral("color: blue"));
  info->addWidget(captionLabel(QStringLiteral("Name:")), 0, 0);
  info->addWidget(lblAssessName, 0, 1);
  info->addWidget(captionLabel(QStringLiteral("Description:")), 1, 0);
  info->addWidget(lblAssessDescription, 1, 1);
  info->addWidget(lblLabelSite, 2, 0);
  info->addWidget(lblAssessSite, 2, 1);
  info->addWidget(captionLabel(QStringLiteral("Type:")), 0, 2);
  info->addWidget(lblAssessType, 0, 3);
  info->addWidget(lblAssessDoseType, 1, 3);
  info->addWidget(captionLabel(QStringLiteral("Date:")), 2, 2);
  info->addWidget(lblAssessDateChanged, 2, 3);
  info->addWidget(lblVelta, 0, 4);
  info->addWidget(lblDatabase, 1, 4);
  info->setColumnStretch(1, 2);
  info->setColumnStretch(3, 1);
  top->addWidget(gbxInfo);

  sgdInputs = new QTableWidget;
  sgdInputs->setObjectName(QStringLiteral("sgdInputs"));
  sgdInputs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgdInputs->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgdInputs->setWordWrap(true);
  sgdInputs->horizontalHeader()->hide();
  sgdInputs->verticalHeader()->hide();
  sgdInputs->horizontalHeader()->setDefaultSectionSize(75);
  sgdInputs->verticalHeader()->setDefaultSectionSize(40);
  sgdInputs->installEventFilter(this);
  new ColumnSizing(*sgdInputs, 2);  // a column's border in the two fixed rows is dragged to size it
  top->addWidget(sgdInputs, 1);

  gbxButtons = new QGroupBox;
  gbxButtons->setObjectName(QStringLiteral("gbxButtons"));
  auto* buttons = new QHBoxLayout(gbxButtons);
  btnCloseViewer = new QPushButton(QStringLiteral("Close Viewer"));
  btnCloseViewer->setObjectName(QStringLiteral("btnCloseViewer"));
  btnPrintTable = new QPushButton(QStringLiteral("Print"));
  btnPrintTable->setObjectName(QStringLiteral("btnPrintTable"));
  btnSaveCSV = new QPushButton(QStringLiteral("Save as .CSV"));
  btnSaveCSV->setObjectName(QStringLiteral("btnSaveCSV"));
  buttons->addWidget(btnCloseViewer);
  buttons->addWidget(btnPrintTable);
  buttons->addStretch();
  buttons->addWidget(btnSaveCSV);
  top->addWidget(gbxButtons);
  connect(btnCloseViewer, &QPushButton::clicked, this, &QWidget::close);
  connect(btnPrintTable, &QPushButton::clicked, this, &TfrmInputViewer::btnPrintTableClick);
  connect(btnSaveCSV, &QPushButton::clicked, this, &TfrmInputViewer::btnSaveCSVClick);
}

void TfrmInputViewer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  if (!FormShow()) QTimer::singleShot(0, this, [this] { close(); });
}

bool TfrmInputViewer::FormShow() {
  shown_ = true;
  ui::HourglassCursor hourglass;
  if (!data_->GetAssessment(giAssessmentID, Amt)) {
    ui::userMessages().showWarning(QStringLiteral(
        "Unable to find the chosen assessment in the database.\r\nCan't display Input Viewer."));
    return false;
  }
  giAssessmentTypeID = InputViewerRunType(Amt.TypeID, Amt.Type_Name, Amt.Type_Env);
  lblAssessName->setText(qs(Amt.Name));
  lblAssessDescription->setText(qs(Amt.Description));
  lblAssessDateChanged->setText(qs(DateTimeText(Amt.Date_Changed)));
  lblAssessType->setText(qs(Amt.Type_Env));
  std::string site;
  const bool hasSite = data_->GetRunSiteName(giAssessmentID, site);
  lblAssessSite->setText(qs(site));
  lblAssessSite->setVisible(hasSite);
  lblLabelSite->setVisible(hasSite);
  std::string version, description;
  lblVelta->setText(QStringLiteral("VELTA Version: ") + qs(Amt.ExeVersion));
  if (data_->GetVersionInfo(version, description))
    lblDatabase->setText(QStringLiteral("Database Version: ") + qs(version) + " " + qs(description));

  std::string label;
  table_ = InputTable();
  if (!BuildInputTable(*data_, Amt, giAssessmentTypeID, table_, label)) {
    ui::userMessages().showWarning(
        IsInputViewerType(giAssessmentTypeID)
            ? qs(InputsNotAvailableText())
            : QStringLiteral("Unable to find chosen assessment type.\r\nCan't show Inputs Viewer."));
    return false;
  }
  lblAssessDoseType->setText(qs(label));
  fillGrid();
  // As large as the table needs (at least the first size), within the screen and never wider than a
  // 1600-pixel screen holds: a wider table scrolls.
  ui::fitWindowToContent(*this, QSize(741, 503), {sgdInputs}, QSize(LARGEST_SCREEN_WIDTH, QWIDGETSIZE_MAX));
  return true;
}

void TfrmInputViewer::fillGrid() {
  sgdInputs->clear();
  sgdInputs->setRowCount(table_.rowCount());
  sgdInputs->setColumnCount(table_.columnCount());
  QFont bold = sgdInputs->font();
  bold.setBold(true);
  for (int r = 0; r < table_.rowCount(); ++r)
    for (int c = 0; c < table_.columnCount(); ++c) {
      const std::string text = table_.cell(c, r);
      if (text.empty()) continue;
      auto* item = new QTableWidgetItem(qs(text));
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (r <= 1 || c == 0) {
        item->setFont(bold);
        item->setForeground(Qt::blue);
      }
      sgdInputs->setItem(r, c, item);
    }
  // The title runs across the whole top row, the site line of cell (0, 1) into the row below.
  if (sgdInputs->columnCount() > 1) sgdInputs->setSpan(0, 0, 1, sgdInputs->columnCount());
  if (sgdInputs->item(0, 0)) {
    QFont title = bold;
    title.setPointSize(10);
    sgdInputs->item(0, 0)->setFont(title);
  }
  FitColumnWidths();
  sgdInputs->resizeRowsToContents();
  // The spanned title row is measured by its first column only: it is one line high.
  QFont title = bold;
  title.setPointSize(10);
  sgdInputs->setRowHeight(0, QFontMetrics(title).height() + 6);
}

void TfrmInputViewer::FitColumnWidths() {
  const QFontMetrics metrics(sgdInputs->font());
  for (int c = 0; c < sgdInputs->columnCount(); ++c) {
    int widest = 20;
    for (int r = 1; r < sgdInputs->rowCount(); ++r)
      if (const QTableWidgetItem* item = sgdInputs->item(r, c))
        widest = std::max(widest, metrics.horizontalAdvance(item->text()));
    sgdInputs->setColumnWidth(c, c > 0 && widest > MAX_COLUMN_WIDTH ? MAX_COLUMN_WIDTH : widest + 10);
  }
}

bool TfrmInputViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgdInputs && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
      ui::setClipboardText(qs(table_.ClipboardText()));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TfrmInputViewer::btnPrintTableClick() {
  QPrinter printer(QPrinter::HighResolution);
  if (!ui::fileDialogs().choosePrinter(printer, this)) return;
  PrintStringGrid(
      printer, *sgdInputs, QStringLiteral("INPUTS, ") + lblVelta->text() + ", " + lblDatabase->text(),
      QStringLiteral("Assessment name: ") + qs(Amt.Name) + "        Description: " + qs(Amt.Description) +
          "        Last updated: " + lblAssessDateChanged->text(),
      qs(table_.cell(0, 0)), 2);
}

void TfrmInputViewer::btnSaveCSVClick() {
  const auto file =
      ui::fileDialogs().saveFile({QStringLiteral("Save as .CSV"), QString(),
                                  QStringLiteral("CSV (Comma delimited) (*.csv)"), QStringLiteral("CSV")},
                                 this);
  if (!file) return;
  const ExportHeader header{lblVelta->text().toStdString(), lblDatabase->text().toStdString(), Amt.Name,
                            Amt.Description, lblAssessDateChanged->text().toStdString()};
  const QByteArray text = QByteArray::fromStdString(TableCsvFileText(header, table_.CsvLines()));
  QSaveFile out(*file);
  if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
    ui::userMessages().showWarning(
        QStringLiteral("Can't save CSV file.\r\nIt may be open in another application, e.g. EXCEL"));
    return;
  }
  ui::userMessages().showInformation(QStringLiteral("File saved: ") + *file);
}

void TfrmInputViewer::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (closed_) return;
  closed_ = true;
  if (onClosed) onClosed(this);
}

}  // namespace velta::viewers
