// The data window.
#include "data_window_form.h"

#include <QContextMenuEvent>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "data_list_form.h"
#include "enter_commits.h"
#include "grid_utilities.h"
#include "program_state.h"
#include "run_management.h"
#include "side_window_layout.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"

namespace velta {
namespace {

constexpr int RUN_ID_ROLE = Qt::UserRole + 10;
constexpr int RUN_NAME_ROLE = Qt::UserRole + 11;

// The width [px] a column needs to show text whole in the grid's font, with the cell's margins.
int widthFor(const QTableWidget& grid, const QString& text) {
  constexpr int CELL_MARGINS = 12;  // [px] both sides of a cell's text and the grid line
  return std::max(8 * static_cast<int>(text.size()), grid.fontMetrics().horizontalAdvance(text)) + CELL_MARGINS;
}

}  // namespace

QString dateTimeText(TDateTime value) {
  const CalendarDate date = decodeDate(value);
  const QDate qdate(date.year, date.month, date.day);
  const double fraction = value - std::floor(value);
  const int milliseconds = static_cast<int>(std::lround(fraction * 86400000.0));
  const QLocale locale;
  QString text = locale.toString(qdate, QLocale::ShortFormat);
  if (milliseconds > 0 && milliseconds < 86400000)
    text += QLatin1Char(' ') + locale.toString(QTime(0, 0).addMSecs(milliseconds), QLocale::LongFormat);
  return text;
}

TfrmDataWindow::TfrmDataWindow(TfrmDataList* owner) : QWidget(owner, Qt::Window), dataList_(owner) {
  setObjectName("frmDataWindow");
  setWindowTitle(QStringLiteral("Data Window"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  sgdDataWindow = new QTableWidget(1, 1, this);
  sgdDataWindow->setObjectName("sgdDataWindow");
  sgdDataWindow->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgdDataWindow->setSelectionMode(QAbstractItemView::SingleSelection);
  sgdDataWindow->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgdDataWindow->verticalHeader()->hide();
  sgdDataWindow->horizontalHeader()->setSectionsMovable(true);
  sgdDataWindow->setContextMenuPolicy(Qt::DefaultContextMenu);
  sgdDataWindow->installEventFilter(this);
  RunOnEnter(*sgdDataWindow, AfterEnter::KeyUsed, [this] { manageRow(sgdDataWindow->currentRow()); });
  sgdDataWindow->viewport()->installEventFilter(this);
  connect(sgdDataWindow, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { manageRow(row); });
  // Column moves: the field at position F is taken out and inserted at T.
  connect(sgdDataWindow->horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
    if (from < 0 || to < 0 || from >= static_cast<int>(FieldOrder.size()) ||
        to >= static_cast<int>(FieldOrder.size()))
      return;
    const int field = FieldOrder[from];
    FieldOrder.erase(FieldOrder.begin() + from);
    FieldOrder.insert(FieldOrder.begin() + to, field);
  });
  layout->addWidget(sgdDataWindow);
  setGeometry(sideWindowLayout().dataWindow);
  showManageDialog = [](TfrmManageResults& dialog) { dialog.exec(); };
}

void TfrmDataWindow::RefreshGrid() {
  // The open project may have changed since the node was chosen.
  setWindowTitle(QString::fromStdString(CurrentProjectName) + QStringLiteral(": ") + FormTitle);
  auto* grid = sgdDataWindow;
  grid->clear();
  grid->setColumnCount(1);
  grid->setRowCount(1);
  grid->setHorizontalHeaderLabels({QString()});
  bool listed = false;
  if (Endpoint > 0 && Method > 0) {
    Assessment.clear();
    // The runs of the open project, and those of the global project, which every project offers.
    TAssessments own;
    TAssessments global;
    const bool ownFound = db::GetProjectRuns(CurrentProjectID, Endpoint, Method, own);
    const bool globalFound = CurrentProjectID != GLOBAL_PROJECT && CurrentProjectID != NO_PROJECT &&
                             db::GetProjectRuns(GLOBAL_PROJECT, Endpoint, Method, global);
    if (ownFound || globalFound) {
      Assessment = own;
      for (const auto& run : global) {
        if (std::none_of(own.begin(), own.end(), [&](const TAssessment& a) { return a.ID == run.ID; }))
          Assessment.push_back(run);
      }
      std::sort(Assessment.begin(), Assessment.end(),
                [](const TAssessment& a, const TAssessment& b) { return a.ID < b.ID; });
      listed = true;
      grid->setColumnCount(FieldNo);
      QStringList headings;
      for (int field = 0; field < FieldNo; ++field) {
        headings << SnakeCaseToTitle(FieldNames[field]);
        grid->setColumnWidth(field, widthFor(*grid, SnakeCaseToTitle(FieldNames[field])));
      }
      grid->setHorizontalHeaderLabels(headings);
      grid->setRowCount(0);
      for (const auto& run : Assessment) {
        const int row = grid->rowCount();
        grid->insertRow(row);
        const QString texts[4] = {QString::number(run.ID), QString::fromStdString(run.Name),
                                  QString::fromStdString(run.Description), dateTimeText(run.Date_Changed)};
        for (int col = 0; col < 4; ++col) {
          auto* item = new QTableWidgetItem(texts[col]);
          item->setData(RUN_ID_ROLE, run.ID);
          item->setData(RUN_NAME_ROLE, QString::fromStdString(run.Name));
          grid->setItem(row, col, item);
          grid->setColumnWidth(col, std::max(grid->columnWidth(col), widthFor(*grid, texts[col])));
        }
      }
      if (grid->rowCount() == 0) grid->setRowCount(1);  // headings and one empty row
    }
  }
  if (!listed) {
    setCellText(*grid, 0, 0, QStringLiteral("<NONE>"));
    grid->setColumnWidth(0, std::max(grid->columnWidth(0), widthFor(*grid, QStringLiteral("<NONE>"))));
  }
  if (!Implemented) {
    grid->setColumnWidth(0, 130);
    setCellText(*grid, 0, 0, QStringLiteral(" "));
  }
}

int TfrmDataWindow::rowRunID(int row) const {
  const auto* item = sgdDataWindow->item(row, 0);
  if (item == nullptr || !item->data(RUN_ID_ROLE).isValid()) return -1;
  return item->data(RUN_ID_ROLE).toInt();
}

QString TfrmDataWindow::rowRunName(int row) const {
  const auto* item = sgdDataWindow->item(row, 0);
  return item == nullptr ? QString() : item->data(RUN_NAME_ROLE).toString();
}

void TfrmDataWindow::manageRow(int row) {
  const int id = rowRunID(row);
  if (id < 0 || dataList_ == nullptr) return;
  TfrmManageResults dialog(dataList_, id, rowRunName(row));
  showManageDialog(dialog);
}

void TfrmDataWindow::RequestAssessmentDelete(int AssessmentID) {
  TAssessment run;
  if (!db::GetAssessment(AssessmentID, run)) {
    ui::userMessages().showMessage(QStringLiteral("Unable to find the chosen assessment in the database."));
    return;
  }
  if (!ui::userMessages().confirm(QStringLiteral("This will permanently delete the assessment '") +
                                  QString::fromStdString(run.Name) + QStringLiteral("' Continue?")))
    return;
  if (!db::DeleteRun(AssessmentID)) {
    ui::userMessages().showMessage(QStringLiteral("Could not delete the selected assessment."));
    return;
  }
  const int row = std::max(sgdDataWindow->currentRow(), 0);
  RefreshGrid();
  sgdDataWindow->selectRow(std::min(row, sgdDataWindow->rowCount() - 1));
}

TfrmRename* TfrmDataWindow::CreateNewRenameForm(int AssessmentID, const QString& Name) {
  TAssessment run;
  if (!db::GetAssessment(AssessmentID, run)) {
    ui::userMessages().showMessage(QStringLiteral("Unable to find the chosen assessment in the database."));
    return nullptr;
  }
  if (Name != QString::fromStdString(run.Name)) {
    ui::userMessages().showMessage(QStringLiteral("Error with assessment Name."));
    return nullptr;
  }
  auto* rename = new TfrmRename(this, run);
  rename->show();
  return rename;
}

bool TfrmDataWindow::selectRun(int runId) {
  for (int row = 0; row < sgdDataWindow->rowCount(); ++row) {
    if (rowRunID(row) != runId) continue;
    sgdDataWindow->selectRow(row);
    sgdDataWindow->scrollToItem(sgdDataWindow->item(row, 0));
    return true;
  }
  return false;
}

void TfrmDataWindow::focusGrid() {
  activateWindow();
  sgdDataWindow->setFocus();
}

bool TfrmDataWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgdDataWindow && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int row = sgdDataWindow->currentRow();
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
      if (rowRunID(row) >= 0) RequestAssessmentDelete(rowRunID(row));
      return true;
    }
  }
  if (watched == sgdDataWindow->viewport() && event->type() == QEvent::ContextMenu) {
    const auto* menu = static_cast<QContextMenuEvent*>(event);
    const int row = sgdDataWindow->rowAt(menu->pos().y());
    if (row >= 0) {
      sgdDataWindow->selectRow(row);
      manageRow(row);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velta
