// Input forms of the plume run.
#include "virev_forms.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "discharge_rules.h"
#include "enter_commits.h"
#include "hourglass_cursor.h"
#include "leave_checks.h"
#include "list_entry.h"
#include "number_format.h"
#include "user_messages.h"
#include "velta_db/virev_interface.h"
#include "window_size.h"

namespace velta::models {
namespace {

QString text(const std::string& s) {
  return QString::fromStdString(s);
}
QString rateText(double v) {
  return text(format::formatPattern(v, "0.00E+0"));
}

const char* const ROUGHNESS_DESCRIPTIONS[] = {
    "Sea, very short grass", "Open grassland",       "Low lying crops, e.g. root crops",
    "Agricultural areas",    "Parks, open suburbia", "Cities, woodlands",
    "Cities, woodlands"};

}  // namespace

// ---- Discharges ------------------------------------------------------------------------------------

TfrmVirevNuclides::TfrmVirevNuclides(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Discharges"));
  auto* layout = new QHBoxLayout(clientArea());
  auto* left = new QVBoxLayout;
  tabNuclides = new QTabBar(clientArea());
  tabNuclides->addTab(QStringLiteral("All nuclides"));
  tabNuclides->addTab(QStringLiteral("Common nuclides"));
  tabNuclides->setCurrentIndex(COMMON_NUCLIDES);
  lstAvailableNucs = new QListWidget(clientArea());
  lstAvailableNucs->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cmdAddSelected = new QPushButton(QStringLiteral("Add selected"), clientArea());
  cmdRemoveAll = new QPushButton(QStringLiteral("Remove all nuclides"), clientArea());
  pgrsAddSelected = new QProgressBar(clientArea());
  pgrsAddSelected->setTextVisible(false);
  pgrsAddSelected->setValue(0);
  left->addWidget(tabNuclides);
  left->addWidget(lstAvailableNucs);
  left->addWidget(cmdAddSelected);
  left->addWidget(cmdRemoveAll);
  left->addWidget(pgrsAddSelected);
  auto* right = new QVBoxLayout;
  sgdSelected = new QTableWidget(clientArea());
  CommitTypedValueOnEnter(*sgdSelected);
  // Row 0 keeps the column texts so that entry k is row k + 1; the grid's own header shows them, sized
  // to the texts and resizable.
  sgdSelected->verticalHeader()->hide();
  sgdSelected->verticalHeader()->setDefaultSectionSize(18);
  sgdSelected->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  sgdSelected->horizontalHeader()->setMinimumHeight(25);
  sgdSelected->viewport()->setMouseTracking(true);
  sgdSelected->viewport()->installEventFilter(this);
  lblSummary = new QLabel(clientArea());
  right->addWidget(sgdSelected);
  right->addWidget(lblSummary);
  layout->addLayout(left);
  layout->addLayout(right, 1);
  connect(tabNuclides, &QTabBar::currentChanged, this, [this](int) { tabNuclidesChange(); });
  connect(lstAvailableNucs, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    const int first = lstAvailableNucs->indexAt(QPoint(1, 1)).row();
    Nuclides.Add(item->text().toStdString());
    RefreshNuclideGrid();
    if (first >= 0 && first < lstAvailableNucs->count())
      lstAvailableNucs->scrollToItem(lstAvailableNucs->item(first), QAbstractItemView::PositionAtTop);
  });
  connect(cmdAddSelected, &QPushButton::clicked, this, [this] { cmdAddSelectedClick(); });
  connect(cmdRemoveAll, &QPushButton::clicked, this, [this] {
    if (ui::userMessages().confirm(QStringLiteral("Remove all nuclides?"))) {
      Nuclides.RemoveAllNuclides();
      RefreshNuclideGrid();
    }
  });
  connect(sgdSelected, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int previousRow, int previousCol) {
            // Names and "Remove" cannot be the current cell: the one before stays (an edit in it is
            // committed).
            if (row > 0 && (col == 0 || col == sgdSelected->columnCount() - 1)) {
              const QSignalBlocker blocker(sgdSelected);
              sgdSelected->setCurrentCell(previousRow, previousCol);
              return;
            }
            PreviousCol = col;
            PreviousRow = row;
            PreviousValue = sgdSelected->item(row, col) ? sgdSelected->item(row, col)->text() : QString();
          });
  connect(sgdSelected, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (auto* item = sgdSelected->item(row, col); item && sgdSelected->signalsBlocked() == false)
      ui::answerLeave([this, row, col, item] { CommitCell(col, row, item->text()); });
  });
  RefreshNuclideGrid();
}

void TfrmVirevNuclides::showEvent(QShowEvent* event) {
  tabNuclidesChange();
  // Wide enough for every column of the grid where the screen allows it.
  if (!sized_) ui::fitWindowToContent(*this, QSize(886, 450), {sgdSelected});
  sized_ = true;
  TfrmReqTemplate::showEvent(event);
}

void TfrmVirevNuclides::tabNuclidesChange() {
  // The full list is never offered: choosing it brings the common list back.
  const QSignalBlocker blocker(tabNuclides);
  tabNuclides->setCurrentIndex(COMMON_NUCLIDES);
  RefreshAvailableList();
}

void TfrmVirevNuclides::RefreshAvailableList() {
  lstAvailableNucs->clear();
  for (const auto& name : Nuclides.GetAvailableNuclides(tabNuclides->currentIndex() == ALL_NUCLIDES))
    lstAvailableNucs->addItem(text(name));
}

bool TfrmVirevNuclides::IsRemoveCell(int ACol, int ARow) const {
  return ARow > 0 && ACol == sgdSelected->columnCount() - 1 && Nuclides.Count() > 0 &&
         ARow - 1 < Nuclides.Count() && Nuclides.IsDischargedByPosn(ARow - 1);
}

void TfrmVirevNuclides::sgdSelectedMouseDown(int ACol, int ARow) {
  MDownX = ACol;
  MDownY = ARow;
}

void TfrmVirevNuclides::sgdSelectedMouseUp(int ACol, int ARow) {
  if (ACol != MDownX || ARow != MDownY || !IsRemoveCell(ACol, ARow)) return;
  const int top = sgdSelected->rowAt(0);
  Nuclides.Remove(Nuclides.GetNuclideName(ARow - 1));
  RefreshNuclideGrid();
  if (top >= 0 && top < sgdSelected->rowCount())
    sgdSelected->scrollToItem(sgdSelected->item(top, 0), QAbstractItemView::PositionAtTop);
}

bool TfrmVirevNuclides::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgdSelected->viewport()) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
        event->type() == QEvent::MouseButtonRelease) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      const int col = sgdSelected->columnAt(at.x());
      const int row = sgdSelected->rowAt(at.y());
      if (event->type() == QEvent::MouseMove)
        sgdSelected->viewport()->setCursor(IsRemoveCell(col, row) ? Qt::PointingHandCursor : Qt::ArrowCursor);
      else if (event->type() == QEvent::MouseButtonPress)
        sgdSelectedMouseDown(col, row);
      else
        sgdSelectedMouseUp(col, row);
    } else if (event->type() == QEvent::Wheel && sgdSelected->currentColumn() > 1) {
      // Scrolling ends an edit of a parameter cell first: the typed value is committed, the cell stays.
      const int row = sgdSelected->currentRow(), col = sgdSelected->currentColumn();
      sgdSelected->setCurrentCell(row, 0);
      sgdSelected->setCurrentCell(row, col);
    }
  }
  return TfrmReqTemplate::eventFilter(watched, event);
}

QString TfrmVirevNuclides::SummaryText(const TModelNuclides& n) {
  if (n.Count() == 0) return QStringLiteral("No nuclides selected.");
  QString s = n.Count() == 1 ? QStringLiteral("1 nuclide will be considered ")
                             : QString::number(n.Count()) + QStringLiteral(" nuclides will be considered ");
  s += n.ParentCount() == 1
           ? QStringLiteral("(1 parent, ")
           : QStringLiteral("(") + QString::number(n.ParentCount()) + QStringLiteral(" parents, ");
  s += n.DaughterCount() == 1 ? QStringLiteral("1 daughter)")
                              : QString::number(n.DaughterCount()) + QStringLiteral(" daughters)");
  return s;
}

void TfrmVirevNuclides::RefreshNuclideGrid() {
  RefreshAvailableList();
  const QSignalBlocker blocker(sgdSelected);
  const int columns = Nuclides.ParamCount() + 3;
  sgdSelected->setColumnCount(columns);
  sgdSelected->setRowCount(1 + std::max(1, Nuclides.Count()));
  QStringList headers{QStringLiteral("Nuclides"), QStringLiteral("Discharge rate (Bq/y)")};
  for (int p = 0; p < Nuclides.ParamCount(); ++p) headers << text(Nuclides.GetParams(p));
  headers << QString();
  for (int c = 0; c < columns; ++c) {
    auto* header = new QTableWidgetItem(headers[c]);
    header->setFlags(Qt::ItemIsEnabled);
    sgdSelected->setItem(0, c, header);
  }
  sgdSelected->setHorizontalHeaderLabels(headers);
  sgdSelected->setRowHidden(0, true);
  // Each column at least as wide as its header text, so the units stay visible.
  const QFontMetrics metrics(sgdSelected->horizontalHeader()->font());
  for (int c = 0; c < columns; ++c) {
    const int least = c == 0 ? 120 : c == 1 ? 130 : c == columns - 1 ? 80 : 150;
    sgdSelected->setColumnWidth(c, std::max(least, metrics.horizontalAdvance(headers[c]) + 24));
  }
  for (int r = 1; r < sgdSelected->rowCount(); ++r)
    for (int c = 0; c < columns; ++c) {
      // Editable: a discharged entry's rate and every parameter.
      const bool editable = r - 1 < Nuclides.Count() && c > 0 && c < columns - 1 &&
                            (c > 1 || Nuclides.IsDischargedByPosn(r - 1));
      auto* item = new QTableWidgetItem();
      if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      sgdSelected->setItem(r, c, item);
    }
  for (int k = 0; k < Nuclides.Count(); ++k) {
    const bool discharged = Nuclides.IsDischargedByPosn(k);
    const int row = k + 1;
    sgdSelected->item(row, 0)->setText((discharged ? QString() : QStringLiteral("   ")) +
                                       text(Nuclides.GetNuclideName(k)));
    sgdSelected->item(row, 1)->setText(discharged ? rateText(Nuclides.GetDischargeRate(k))
                                                  : text(Nuclides.GetParent(k)));
    for (int p = 0; p < Nuclides.ParamCount(); ++p) {
      const double v = Nuclides.GetParamValues(p, k);
      sgdSelected->item(row, 2 + p)->setText(v == -1.0 ? QString() : rateText(v));
    }
    sgdSelected->item(row, columns - 1)->setText(discharged ? QStringLiteral("Remove") : QString());
  }
  lblSummary->setText(SummaryText(Nuclides));
}

void TfrmVirevNuclides::cmdAddSelectedClick() {
  QStringList names;
  for (int k = 0; k < lstAvailableNucs->count(); ++k)  // in list order
    if (lstAvailableNucs->item(k)->isSelected()) names << lstAvailableNucs->item(k)->text();
  const int first = lstAvailableNucs->indexAt(QPoint(1, 1)).row();
  ui::HourglassCursor hourglass;
  pgrsAddSelected->setRange(0, std::max(1, static_cast<int>(names.size())));
  pgrsAddSelected->setValue(0);
  for (const QString& name : names) {
    Nuclides.Add(name.toStdString());
    pgrsAddSelected->setValue(pgrsAddSelected->value() + 1);
  }
  RefreshNuclideGrid();
  pgrsAddSelected->setValue(0);
  const int top = std::min(first, lstAvailableNucs->count() - 1);
  if (top >= 0) lstAvailableNucs->scrollToItem(lstAvailableNucs->item(top), QAbstractItemView::PositionAtTop);
}

bool TfrmVirevNuclides::CommitCell(int ACol, int ARow, const QString& typed) {
  const int entry = ARow - 1;
  if (entry < 0 || entry >= Nuclides.Count()) return false;
  // Text that is not a number gives the previous value back, without a word: the refresh below shows it.
  std::optional<double> value;
  if (ACol > 1 || Nuclides.IsDischargedByPosn(entry)) value = ReadUserNumber(typed.toStdString());
  bool accepted = false;
  if (value && ACol >= 2 && ACol < Nuclides.ParamCount() + 2) {
    if (const auto problem = PlumeParameterProblem(*value); !problem.empty()) {
      ui::userMessages().showWarning(QString::fromStdString(problem));
    } else {
      Nuclides.SetParamValues(ACol - 2, entry, *value);
      accepted = true;
    }
  } else if (value && ACol == 1 && Nuclides.IsDischargedByPosn(entry)) {
    if (const auto problem = PlumeDischargeRateProblem(*value); !problem.empty()) {
      ui::userMessages().showWarning(QString::fromStdString(problem));
    } else {
      Nuclides.SetDischargeRate(entry, *value);
      accepted = true;
    }
  }
  RefreshNuclideGrid();
  return accepted;
}

// ---- Roughness ---------------------------------------------------------------------------------------

TfrmVirevRoughness::TfrmVirevRoughness(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Roughness length"));
  auto* layout = new QVBoxLayout(clientArea());
  layout->addWidget(new QLabel(QStringLiteral(" Roughness lengths (m) "), clientArea()));
  rgpRoughness = new QButtonGroup(this);
  db::GetSurfaceRoughnesses(Roughness, IDs);
  for (std::size_t k = 0; k < IDs.size(); ++k) {
    const char* description = k < std::size(ROUGHNESS_DESCRIPTIONS) ? ROUGHNESS_DESCRIPTIONS[k] : "";
    auto* button = new QRadioButton(
        text(format::formatFixed(Roughness[k], 2)) + QStringLiteral(" - ") + QString::fromUtf8(description),
        clientArea());
    rgpRoughness->addButton(button, static_cast<int>(k));
    layout->addWidget(button);
  }
  setSelectedID(-1);
  // A short list of choices: the window is as large as its content, without empty space below.
  ui::fitWindowToContent(*this);
}

int TfrmVirevRoughness::SelectedID() const {
  const int k = rgpRoughness->checkedId();
  return k >= 0 && k < static_cast<int>(IDs.size()) ? IDs[k] : 0;
}

void TfrmVirevRoughness::setSelectedID(int id) {
  auto it = std::find(IDs.begin(), IDs.end(), id);
  int k = it != IDs.end() ? static_cast<int>(it - IDs.begin()) : 3;
  if (k >= static_cast<int>(IDs.size())) k = static_cast<int>(IDs.size()) - 1;
  if (auto* button = rgpRoughness->button(k)) button->setChecked(true);
}

std::string TfrmVirevRoughness::SelectedRoughness() const {
  const int k = rgpRoughness->checkedId();
  return k >= 0 && k < static_cast<int>(Roughness.size()) ? format::formatRoundTrip(Roughness[k])
                                                          : std::string();
}

}  // namespace velta::models
