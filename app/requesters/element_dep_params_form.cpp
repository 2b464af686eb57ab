// The element-dependent parameters form.
#include "element_dep_params_form.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <algorithm>

#include "enter_commits.h"
#include "grid_controls.h"
#include "grid_utilities.h"
#include "leave_checks.h"
#include "standard_icons.h"
#include "user_messages.h"

namespace velta {
namespace {

constexpr int ROW_HEIGHT = 18;  // [px] rows of the pop-up list
constexpr int VISIBLE_ROWS = 15;
constexpr int MIN_HEADING_WIDTH = 400;  // [px] a narrow grid does not squeeze its explanation
constexpr int HEADING_GAP = 6;          // [px] between the explanation and the grid
const char* const MOBILITY[] = {"Immobile", "Semi-mobile", "Mobile"};
const QString K_PRIME = QStringLiteral("K prime (1/m)");

}  // namespace

TfrmElementDepParams::TfrmElementDepParams(TRequester* AOwner, QWidget* parent)
    : TfrmReqTemplate(AOwner, parent) {
  setObjectName("frmElementDepParams");
  setWindowTitle(QStringLiteral("Concentration ratios"));
  auto* area = clientArea();
  lblHeading = new QLabel(
      QStringLiteral(
          "Enter soil to plant equilibrium concentration ratios for each element-model combination:"),
      area);
  lblHeading->setObjectName("lblHeading");
  lblHeading->move(8, 4);
  lblNoModels = new QLabel(QStringLiteral("No models have been selected."), area);
  lblNoModels->setObjectName("lblNoModels");
  lblNoModels->move(40, 60);
  lblNoNuclides = new QLabel(QStringLiteral("No nuclides have been selected."), area);
  lblNoNuclides->setObjectName("lblNoNuclides");
  lblNoNuclides->move(40, 60);
  pnlMain = new QWidget(area);
  pnlMain->setObjectName("pnlMain");
  pnlMain->move(8, 24);
  sgdConcRatios = new QTableWidget(pnlMain);
  sgdConcRatios->setObjectName("sgdConcRatios");
  sgdConcRatios->verticalHeader()->hide();
  sgdConcRatios->horizontalHeader()->hide();
  sgdConcRatios->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  sgdConcRatios->setEditTriggers(QAbstractItemView::AllEditTriggers);
  CommitTypedValueOnEnter(*sgdConcRatios);
  RunOnEnter(*sgdConcRatios, AfterEnter::KeyUsed,
             [this] { ui::answerLeave([this] { sgdConcRatiosKeyPress(); }); });
  ui::checkAreaLeave(*sgdConcRatios, [this] { sgdConcRatiosExit(); });
  sgdIsotopes = new QTableWidget(area);
  sgdIsotopes->setObjectName("sgdIsotopes");
  sgdIsotopes->setColumnCount(1);
  sgdIsotopes->verticalHeader()->hide();
  sgdIsotopes->horizontalHeader()->hide();
  sgdIsotopes->setShowGrid(false);
  sgdIsotopes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgdIsotopes->hide();

  // While the rows are rebuilt the grid moves its current cell over emptied cells: nothing typed is there
  // to commit.
  connect(sgdConcRatios, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
    if (!building_) ui::answerLeave([this, row, col] { sgdConcRatiosSelectCell(col, row); });
  });
  connect(sgdConcRatios, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!building_ && item->row() == PreviousRow && item->column() == PreviousCol)
      ui::answerLeave([this] { CommitCell(PreviousCol, PreviousRow); });
  });
}

int TfrmElementDepParams::ParameterIndex(int Col) const {
  const int index = Col - 2;
  return index >= 0 && index < static_cast<int>(Headings.size()) ? index : -1;
}

bool TfrmElementDepParams::editableRow(int Row) const {
  return Row >= 1 && Row <= static_cast<int>(Elements.size()) &&
         !(static_cast<std::size_t>(Row - 1) < ReadOnlyElement.size() && ReadOnlyElement[Row - 1]);
}

void TfrmElementDepParams::writeCell(int Col, int Row) {
  const int parameter = ParameterIndex(Col);
  if (parameter < 0 || Row < 1) return;
  const double value = GridValues[parameter][Row - 1];
  const bool readOnly = !editableRow(Row);
  const QScopedValueRollback building(building_, true);  // also inside a rebuild, which goes on after it
  auto* item = sgdConcRatios->item(Row, Col);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    sgdConcRatios->setItem(Row, Col, item);
  }
  item->setText(QString::fromStdString(ParameterText(value, readOnly)));
  if (readOnly) {
    item->setFlags(Qt::ItemIsEnabled);
    item->setForeground(QColor(Qt::gray));
  } else {
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  }
}

void TfrmElementDepParams::showEvent(QShowEvent* event) {
  TfrmReqTemplate::showEvent(event);
  FormShow();
}

void TfrmElementDepParams::resizeEvent(QResizeEvent* event) {
  TfrmReqTemplate::resizeEvent(event);
  if (laidOutWindow_.isEmpty() || building_) return;
  // What the window gained or lost goes to the grid; a few rows and columns stay in view.
  const QSize grid = (laidOutGrid_ + (size() - laidOutWindow_)).expandedTo(QSize(120, 60));
  pnlMain->resize(grid);
  sgdConcRatios->resize(grid);
}

void TfrmElementDepParams::FormShow() {
  const int n = static_cast<int>(Elements.size());
  const int h = static_cast<int>(Headings.size());
  building_ = true;
  // The cell remembered from the last showing belongs to the old rows.
  PreviousCol = 0;
  PreviousRow = 0;
  if (n > 0 && (h > 0 || !Mobility.empty())) {
    if (static_cast<int>(ReadOnlyElement.size()) != n) ReadOnlyElement.assign(n, false);
    pnlMain->show();
    lblHeading->show();
    ComboBoxCount = Mobility.empty() ? 0 : 1;

    // Old rows go with their controls.
    for (int row = sgdConcRatios->rowCount() - 1; row >= 1; --row) DeleteGridRow(*sgdConcRatios, row);
    sgdConcRatios->clear();
    sgdConcRatios->setRowCount(n + 1);
    sgdConcRatios->setColumnCount(h + ComboBoxCount + 3);
    const int last = h + ComboBoxCount + 2;
    sgdConcRatios->setColumnWidth(0, 150);
    sgdConcRatios->setColumnWidth(1, 30);
    sgdConcRatios->setRowHeight(0, 25);
    setCellText(*sgdConcRatios, 0, 0, QStringLiteral("Elements"));
    setCellText(*sgdConcRatios, 0, 1, QStringLiteral("A"));
    sgdConcRatios->item(0, 1)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int p = 0; p < h; ++p) {
      setCellText(*sgdConcRatios, 0, p + 2, QString::fromStdString(Headings[p]));
      sgdConcRatios->setColumnWidth(p + 2, ParameterColumnWidth(OwnerKind, Headings[p]));
    }
    if (ComboBoxCount == 1) {
      setCellText(*sgdConcRatios, 0, h + 2, QStringLiteral("Element mobility"));
      sgdConcRatios->setColumnWidth(h + 2, ParameterColumnWidth(OwnerKind, "Element mobility"));
    }
    sgdConcRatios->setColumnWidth(last, 30);

    if (OwnerKind == ElementParamsOwner::RiverScreening) {
      for (int p = 0; p < h; ++p) {
        if (QString::fromStdString(Headings[p]) != K_PRIME) continue;
        sgdConcRatios->setColumnWidth(p + 2, 0);
        sgdConcRatios->setColumnHidden(p + 2, true);
        std::fill(GridValues[p].begin(), GridValues[p].end(), 1.0);
      }
    }

    for (int r = 1; r <= n; ++r) {
      const auto& element = Elements[r - 1];
      setCellText(*sgdConcRatios, r, 0, QString::fromStdString(element));
      sgdConcRatios->item(r, 0)->setFlags(Qt::ItemIsEnabled);
      auto* isotopes = new TGridButton(this);
      isotopes->setText(QStringLiteral("..."));
      QFont bold = isotopes->font();
      bold.setBold(true);
      bold.setPointSize(12);
      isotopes->setFont(bold);
      isotopes->setCursor(Qt::PointingHandCursor);
      isotopes->setProperty("tag", r);
      connect(isotopes, &QPushButton::pressed, this, [this, r] { ShowIsotopes(r); });
      connect(isotopes, &QPushButton::released, this, [this] { HideIsotopes(); });
      placeGridControl(*sgdConcRatios, r, 1, isotopes);
      if (!(ReadOnlyElement[r - 1] && Mobility.empty())) {
        auto* reload = new QPushButton(this);
        reload->setIcon(importIcon());
        reload->setToolTip(QStringLiteral("Reloads default values for ") + QString::fromStdString(element));
        reload->setProperty("tag", r);
        connect(reload, &QPushButton::clicked, this, [this, r] { ReloadRowDefaults(r); });
        placeGridControl(*sgdConcRatios, r, last, reload);
      }
      for (int p = 0; p < h; ++p) writeCell(p + 2, r);
      if (ComboBoxCount == 1) {
        auto* combo = new TGridCombo(this);
        for (const char* item : MOBILITY) combo->addItem(QString::fromLatin1(item));
        combo->setCurrentIndex(Mobility[r - 1]);
        combo->setEnabled(!ReadOnlyElement[r - 1]);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, r](int index) {
          if (index >= 0) Mobility[r - 1] = index;
        });
        placeGridControl(*sgdConcRatios, r, h + 2, combo);
      }
    }

    // Size: at most 15 rows visible, a scroll bar beyond.
    int width = 0;
    for (int c = 0; c < sgdConcRatios->columnCount(); ++c) width += sgdConcRatios->columnWidth(c);
    int height = 0;
    for (int r = 0; r < std::min(VISIBLE_ROWS, n + 1); ++r) height += sgdConcRatios->rowHeight(r);
    const int extra = sgdConcRatios->rowCount() > VISIBLE_ROWS ? 30 : 0;
    pnlMain->resize(width + extra, height + 25);
    sgdConcRatios->resize(width + extra, height + 25);
    // The explanation may run over several lines (the marine model's advice on Kd): it wraps at the
    // grid's width and the grid starts below its last line.
    lblHeading->setWordWrap(true);
    lblHeading->setFixedWidth(std::max(width + extra, MIN_HEADING_WIDTH));
    lblHeading->setFixedHeight(lblHeading->heightForWidth(lblHeading->width()));
    const int top = lblHeading->y() + lblHeading->height() + HEADING_GAP;
    pnlMain->move(pnlMain->x(), top);
    laidOutGrid_ = pnlMain->size();
    laidOutWindow_ = QSize(std::max(width + extra, MIN_HEADING_WIDTH) + 25, top + pnlMain->height() + 116);
    resize(laidOutWindow_);
    lblNoModels->hide();
    lblNoNuclides->hide();
  } else {
    pnlMain->hide();
    lblHeading->hide();
    lblNoNuclides->setVisible(n == 0);
    lblNoModels->setVisible(n != 0);
    resize(btnCancel->width() * 2 + 135, 170 + btnOK->height() + 40);
  }
  // No cell is current: the first one the user selects is remembered, so what is typed there is committed.
  sgdConcRatios->setCurrentCell(-1, -1);
  building_ = false;
  HideIsotopes();
  if (const auto* screen = QApplication::primaryScreen()) {
    const auto area = screen->geometry();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
  }
}

bool TfrmElementDepParams::sgdConcRatiosSelectCell(int Col, int Row) {
  CommitCell(PreviousCol, PreviousRow);
  if (ParameterIndex(Col) < 0 || !editableRow(Row)) return false;
  PreviousCol = Col;
  PreviousRow = Row;
  return true;
}

void TfrmElementDepParams::sgdConcRatiosExit() {
  CommitCell(PreviousCol, PreviousRow);
}

void TfrmElementDepParams::CommitCell(int Col, int Row) {
  const int parameter = ParameterIndex(Col);
  if (parameter < 0 || Row < 1 || Row > static_cast<int>(Elements.size())) return;
  const auto text = cellText(*sgdConcRatios, Row, Col).toStdString();
  const auto outcome = CommitParameterText(text, OwnerKind, GridValues[parameter][Row - 1]);
  if (!outcome.warning.empty()) ui::userMessages().showWarning(QString::fromStdString(outcome.warning));
  writeCell(Col, Row);
}

void TfrmElementDepParams::sgdConcRatiosKeyPress() {
  if (ParameterIndex(PreviousCol) < 0) return;
  CommitCell(PreviousCol, PreviousRow);
  const auto next =
      NextParameterCell({PreviousCol, PreviousRow}, static_cast<int>(Headings.size()), ReadOnlyElement);
  if (!next) return;
  PreviousCol = next->col;
  PreviousRow = next->row;
  const QScopedValueRollback building(building_, true);
  sgdConcRatios->setCurrentCell(next->row, next->col);
}

void TfrmElementDepParams::ReloadRowDefaults(int Row) {
  if (Row < 1 || Row > static_cast<int>(Elements.size())) return;
  for (std::size_t p = 0; p < Headings.size(); ++p) {
    GridValues[p][Row - 1] = DefaultValues[p][Row - 1];
    writeCell(static_cast<int>(p) + 2, Row);
  }
  if (!Mobility.empty()) {
    Mobility[Row - 1] = DefaultMobility[Row - 1];
    if (auto* combo = dynamic_cast<QComboBox*>(
            gridControl(*sgdConcRatios, Row, static_cast<int>(Headings.size()) + 2))) {
      combo->setCurrentIndex(Mobility[Row - 1]);
    }
  }
}

void TfrmElementDepParams::ShowIsotopes(int Row) {
  if (Row < 1 || static_cast<std::size_t>(Row - 1) >= Isotopes.size()) return;
  const auto& names = Isotopes[Row - 1];
  sgdIsotopes->setRowCount(static_cast<int>(names.size()));
  int longest = 0;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    sgdIsotopes->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(names[i])));
    sgdIsotopes->setRowHeight(i, ROW_HEIGHT);
    longest = std::max(longest, static_cast<int>(names[i].size()));
  }
  const int width = std::max(70, 7 * longest);
  sgdIsotopes->setColumnWidth(0, width);
  sgdIsotopes->resize(width, static_cast<int>(names.size()) * ROW_HEIGHT + 5);
  int top = pnlMain->y() + 5;
  for (int r = sgdConcRatios->rowAt(0); r >= 0 && r < Row; ++r) top += sgdConcRatios->rowHeight(r) + 1;
  if (top + sgdIsotopes->height() > clientArea()->height() - 40) {
    top = std::max(0, clientArea()->height() - 40 - sgdIsotopes->height());
  }
  sgdIsotopes->move(pnlMain->x() + sgdConcRatios->columnWidth(0) + sgdConcRatios->columnWidth(1) + 5, top);
  sgdIsotopes->show();
  sgdIsotopes->raise();
}

void TfrmElementDepParams::btnOKClick() {
  CommitCell(PreviousCol, PreviousRow);
  const auto missing = MissingParameterMessage(GridValues, Headings, Elements, ReadOnlyElement);
  if (!missing.empty()) {
    ui::userMessages().showError(QString::fromStdString(missing));
    return;
  }
  TfrmReqTemplate::btnOKClick();
}

void TfrmElementDepParams::HideIsotopes() {
  sgdIsotopes->hide();
}

}  // namespace velta
