// The nuclide picker base form.
#include "req_nuclides_template.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <vector>

#include "enter_commits.h"
#include "velta_db/dose_values.h"
#include "velta_db/nuclides.h"

namespace velta {
namespace {

constexpr int COMMON_NUCLIDES_TAB = 1;

std::string cell(const QTableWidget& grid, int row, int col) {
  const auto* item = grid.item(row, col);
  return item ? item->text().toStdString() : std::string();
}

}  // namespace

TNuclideFacts TNuclideFacts::database() {
  TNuclideFacts facts;
  facts.hasDepositionVelocity = [](const std::string& n) { return db::HasDepositionVelocity(n); };
  facts.isSpecificActivity = [](const std::string& n) { return db::GetISPCT(n); };
  facts.elementText = [](const std::string& n) {
    TIDPairing element;
    return db::GetNuclideElement(n, element) ? element.Name : std::string();
  };
  facts.isNobleGas = [](const std::string& e) { return db::IsNobleGas(e); };
  return facts;
}

bool NuclideRowWarning(std::string& Warning, const QTableWidget& Grid, int Row, const TNuclideFacts& facts) {
  Warning.clear();
  const std::string discharged = cell(Grid, Row, 0);
  bool notDepositing = false, specificActivity = false;
  if (!discharged.empty()) {
    notDepositing = !facts.hasDepositionVelocity(discharged);
    specificActivity = facts.isSpecificActivity(discharged);
  }
  std::vector<std::string> nobleGases;  // fast daughters in columns 1 and 2 only
  for (int col = 1; col <= 2; ++col) {
    const std::string daughter = cell(Grid, Row, col);
    if (daughter.empty()) continue;
    const std::string element = facts.elementText(daughter);
    if (!element.empty() && facts.isNobleGas(element)) nobleGases.push_back(daughter);
  }
  if (specificActivity) {
    Warning = "The doses from " + discharged + " will be calculated using the specific actvity model.  ";
  } else if (notDepositing) {
    Warning = "The dose from " + discharged + " will be set to zero because it doesn't deposit.  ";
  }
  if (nobleGases.size() == 1) {
    Warning += "The dose from " + nobleGases[0] + " " + "will be " + "set to zero because it's a noble gas";
  } else if (nobleGases.size() == 2) {
    Warning += "The doses from " + nobleGases[0] + " and " + nobleGases[1] +
               " will be set to zero because they are noble gases.";
  }
  return !Warning.empty();
}

TfrmReqNuclidesTemplate::TfrmReqNuclidesTemplate(TRequester* AOwner, QWidget* parent)
    : TfrmReqTemplate(AOwner, parent) {
  setObjectName("frmReqNuclidesTemplate");
  setWindowTitle("Discharge information");
  QWidget* area = clientArea();
  area->setMinimumSize(CLIENT_WIDTH, CLIENT_HEIGHT - 40);

  tabAvailableNuclides = new QTabBar(area);
  tabAvailableNuclides->setShape(QTabBar::RoundedNorth);
  tabAvailableNuclides->addTab("All nuclides");
  tabAvailableNuclides->addTab("Common nuclides");
  tabAvailableNuclides->setGeometry(8, 8, 220, 26);
  lstAvailableNuclides = new QListWidget(area);
  lstAvailableNuclides->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstAvailableNuclides->setGeometry(8, 36, 220, 250);
  btnAddSelected = new QPushButton("Add selected", area);
  btnAddSelected->setGeometry(8, 292, 105, 26);
  btnRemoveAll = new QPushButton("Remove all nuclides", area);
  btnRemoveAll->setGeometry(118, 292, 110, 26);
  pgrsAddingNucs = new QProgressBar(area);
  pgrsAddingNucs->setGeometry(8, 324, 220, 16);
  pgrsAddingNucs->setValue(0);

  sgdNuclidesSelected = new QTableWidget(2, 4, area);
  CommitTypedValueOnEnter(*sgdNuclidesSelected);
  sgdNuclidesSelected->horizontalHeader()->hide();
  sgdNuclidesSelected->verticalHeader()->hide();
  sgdNuclidesSelected->setSelectionMode(QAbstractItemView::SingleSelection);
  sgdNuclidesSelected->setGeometry(236, 8, 560, 332);

  rdgEvxType = new QGroupBox("Assessment Type", area);
  rdgEvxType->setGeometry(804, 8, 137, 70);
  rbCollective = new QRadioButton("Collective", rdgEvxType);
  rbCollective->setGeometry(10, 20, 110, 20);
  rbIndividual = new QRadioButton("Individual", rdgEvxType);
  rbIndividual->setGeometry(10, 42, 110, 20);
  rbIndividual->setChecked(true);

  lblSummary = new QLabel(area);
  lblSummary->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Six pixels below the main panel.
  lblSummary->setGeometry(236, sgdNuclidesSelected->geometry().bottom() + 6, 560, 18);

  connect(tabAvailableNuclides, &QTabBar::currentChanged, this, [this] { tabAvailableNuclidesChange(); });
  connect(rbCollective, &QRadioButton::toggled, this, [this] { rdgEvxTypeClick(); });
  connect(btnAddSelected, &QPushButton::clicked, this, [this] { btnAddSelectedClick(); });
  connect(sgdNuclidesSelected, &QTableWidget::cellPressed, this,
          [this](int row, int col) { sgdNuclidesSelectedMouseDown(col, row); });
  sgdNuclidesSelected->viewport()->setMouseTracking(true);
  sgdNuclidesSelected->viewport()->installEventFilter(this);
  connect(sgdNuclidesSelected, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int previousRow, int previousCol) {
            if (reverting_ || row < 0 || col < 0) return;
            if (!sgdNuclidesSelectedSelectCell(col, row)) {
              reverting_ = true;
              sgdNuclidesSelected->setCurrentCell(previousRow, previousCol);
              reverting_ = false;
            }
          });
}

TfrmReqNuclidesTemplate::CellChoice TfrmReqNuclidesTemplate::cellChoice(int ACol, int ARow) const {
  if (ARow < 1) return {false, false};
  if (ACol == 0) return {true, false};
  if (ACol == 1 && !cell(*sgdNuclidesSelected, ARow, 0).empty()) return {true, true};
  return {false, false};
}

bool TfrmReqNuclidesTemplate::sgdNuclidesSelectedSelectCell(int ACol, int ARow) {
  const auto choice = cellChoice(ACol, ARow);
  if (!choice.selectable) return false;
  PrevCol = ACol;
  PrevRow = ARow;
  sgdNuclidesSelected->setEditTriggers(choice.editing ? QAbstractItemView::AllEditTriggers
                                                      : QAbstractItemView::NoEditTriggers);
  return true;
}

void TfrmReqNuclidesTemplate::sgdNuclidesSelectedMouseDown(int ACol, int ARow) {
  MDownX = ACol;
  MDownY = ARow;
}

void TfrmReqNuclidesTemplate::sgdNuclidesSelectedMouseMove(int ACol, int ARow) {
  sgdNuclidesSelected->viewport()->setCursor(IsRemoveCell(ACol, ARow) ? Qt::PointingHandCursor
                                                                      : Qt::ArrowCursor);
}

bool TfrmReqNuclidesTemplate::IsRemoveCell(int, int) const {
  return false;
}

bool TfrmReqNuclidesTemplate::eventFilter(QObject* watched, QEvent* event) {
  if (watched == sgdNuclidesSelected->viewport() && event->type() == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    sgdNuclidesSelectedMouseMove(sgdNuclidesSelected->columnAt(at.x()), sgdNuclidesSelected->rowAt(at.y()));
  }
  return TfrmReqTemplate::eventFilter(watched, event);
}

void TfrmReqNuclidesTemplate::tabAvailableNuclidesChange() {
  if (tabAvailableNuclides->currentIndex() != COMMON_NUCLIDES_TAB) {
    tabAvailableNuclides->setCurrentIndex(COMMON_NUCLIDES_TAB);
  }
}

void TfrmReqNuclidesTemplate::rdgEvxTypeClick() {
  IsIndividual = rbIndividual->isChecked();
}

void TfrmReqNuclidesTemplate::btnAddSelectedClick() {
  pgrsAddingNucs->setMaximum(static_cast<int>(lstAvailableNuclides->selectedItems().size()));
  pgrsAddingNucs->setValue(0);
}

void TfrmReqNuclidesTemplate::showEvent(QShowEvent* event) {
  PrevCol = 0;
  PrevRow = 0;
  sgdNuclidesSelected->setRowCount(1);  // heading row kept, every chosen nuclide gone
  sgdNuclidesSelected->setRowCount(2);
  tabAvailableNuclides->setCurrentIndex(COMMON_NUCLIDES_TAB);
  TfrmReqTemplate::showEvent(event);
}

}  // namespace velta
