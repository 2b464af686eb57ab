// The populations and beach occupancy forms of the marine collective dose.
#include "collective_forms.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "enter_commits.h"
#include "grid_utilities.h"
#include "leave_checks.h"
#include "marine_form_rules.h"
#include "number_format.h"
#include "user_messages.h"
#include "velta_db/reference_data.h"

namespace velta::marine {
namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

// ---- Populations -----------------------------------------------------------------------------------

TfrmCountries::TfrmCountries(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setObjectName("frmCountries");
  setWindowTitle(QStringLiteral("Populations"));
  setMinimumSize(207, 200);
  setMaximumSize(400, 600);
  resize(300, 400);
  auto* layout = new QVBoxLayout(clientArea());
  CLBCountries = new QListWidget(clientArea());
  CLBCountries->setObjectName("CLBCountries");
  // Two columns: the items run down the first column, then down the second.
  CLBCountries->setFlow(QListView::TopToBottom);
  CLBCountries->setWrapping(true);
  CLBCountries->setResizeMode(QListView::Adjust);
  CLBCountries->setUniformItemSizes(true);
  CLBCountries->viewport()->setMouseTracking(true);
  CLBCountries->viewport()->installEventFilter(this);
  layout->addWidget(CLBCountries, 1);
  auto* buttons = new QHBoxLayout;
  btnSelectAll = new QPushButton(QStringLiteral("&Select All"), clientArea());
  btnRemoveAll = new QPushButton(QStringLiteral("&Remove All"), clientArea());
  buttons->addWidget(btnSelectAll);
  buttons->addWidget(btnRemoveAll);
  layout->addLayout(buttons);
  connect(btnSelectAll, &QPushButton::clicked, this, [this] { btnSelectAllClick(); });
  connect(btnRemoveAll, &QPushButton::clicked, this, [this] { btnRemoveAllClick(); });

  // FormCreate: the countries shown for the marine environment, groups first, "World" at the front.
  prevIndex = -1;
  db::GetCountries(CountryList, "marine");
  for (const auto& country : CountryList) {
    auto* item = new QListWidgetItem(qs(country.Name), CLBCountries);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  CLBCountries->setGridSize(QSize(std::max(90, CLBCountries->sizeHintForColumn(0) + 30), 20));
}

std::optional<TCountry> TfrmCountries::GetCountry(const std::string& Name) const {
  const auto at =
      std::find_if(CountryList.begin(), CountryList.end(), [&](const TCountry& c) { return c.Name == Name; });
  if (at == CountryList.end()) return std::nullopt;
  return *at;
}

TStringArray TfrmCountries::CheckedCountries() const {
  TStringArray names;
  for (int i = 0; i < CLBCountries->count(); ++i)
    if (CLBCountries->item(i)->checkState() == Qt::Checked)
      names.push_back(CLBCountries->item(i)->text().toStdString());
  return names;
}

void TfrmCountries::CheckCountries(const TStringArray& Names) {
  for (int i = 0; i < CLBCountries->count(); ++i) {
    auto* item = CLBCountries->item(i);
    const bool named = std::find(Names.begin(), Names.end(), item->text().toStdString()) != Names.end();
    item->setCheckState(named ? Qt::Checked : Qt::Unchecked);
  }
}

void TfrmCountries::btnSelectAllClick() {
  for (int i = 0; i < CLBCountries->count(); ++i) CLBCountries->item(i)->setCheckState(Qt::Checked);
}

void TfrmCountries::btnRemoveAllClick() {
  for (int i = 0; i < CLBCountries->count(); ++i) CLBCountries->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmCountries::ShowEUHint(int Index) {
  const bool item = Index >= 0 && Index < CLBCountries->count();
  const std::string hint =
      item ? GroupMembersHint(CountryList, CLBCountries->item(Index)->text().toStdString()) : "";
  if (Index != prevIndex) QToolTip::hideText();  // the new item's hint is shown, not the old one
  prevIndex = Index;
  CLBCountries->setToolTip(qs(hint));
}

bool TfrmCountries::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CLBCountries->viewport() && event->type() == QEvent::MouseMove) {
    const auto index = CLBCountries->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    ShowEUHint(index.isValid() ? index.row() : -1);
  }
  return TfrmReqTemplate::eventFilter(watched, event);
}

// ---- Beach occupancy -------------------------------------------------------------------------------

TfrmBeachOccupancy::TfrmBeachOccupancy(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setObjectName("frmBeachOccupancy");
  setWindowTitle(QStringLiteral("Beach Occupancy near the Site"));
  resize(760, 160);
  auto* layout = new QVBoxLayout(clientArea());
  pnlNoModel =
      new QLabel(QStringLiteral("A model must be selected before habits can be defined"), clientArea());
  pnlNoModel->setAlignment(Qt::AlignCenter);
  sgdBeachOccupancy = new QTableWidget(1, 3, clientArea());
  CommitTypedValueOnEnter(*sgdBeachOccupancy);
  sgdBeachOccupancy->setObjectName("sgdBeachOccupancy");
  sgdBeachOccupancy->horizontalHeader()->hide();
  sgdBeachOccupancy->verticalHeader()->hide();
  sgdBeachOccupancy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgdBeachOccupancy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgdBeachOccupancy->setEditTriggers(QAbstractItemView::AllEditTriggers);
  sgdBeachOccupancy->setSelectionMode(QAbstractItemView::SingleSelection);
  sgdBeachOccupancy->setColumnWidth(0, 210);
  sgdBeachOccupancy->setColumnWidth(1, 60);
  sgdBeachOccupancy->setColumnWidth(2, 450);
  auto* caption = new QTableWidgetItem(QStringLiteral("Beach Occupancy near the Site"));
  caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  sgdBeachOccupancy->setItem(0, 0, caption);
  sgdBeachOccupancy->setItem(0, 1, new QTableWidgetItem(QStringLiteral("0")));
  auto* unit = new QTableWidgetItem(QStringLiteral("man h y-1 m-1"));
  unit->setFlags(Qt::ItemIsEnabled);  // the unit column cannot be selected
  sgdBeachOccupancy->setItem(0, 2, unit);
  sgdBeachOccupancy->setCurrentCell(0, 1);
  sgdBeachOccupancy->setFixedHeight(sgdBeachOccupancy->rowHeight(0) + 2 * sgdBeachOccupancy->frameWidth());
  // The window is never narrower than the grid: the unit stays in view.
  sgdBeachOccupancy->setMinimumWidth(210 + 60 + 450 + 2 * sgdBeachOccupancy->frameWidth());
  layout->addWidget(pnlNoModel);
  layout->addWidget(sgdBeachOccupancy);
  layout->addStretch(1);
  // Leaving the grid (its editor included) shows the value again as a number.
  ui::checkAreaLeave(*sgdBeachOccupancy, [this] {
    if (!BlockingPanelShown()) sgdBeachOccupancyExit();
  });
  // Enter checks the value at once, as every grid does, not only when the grid is left or on OK.
  RunOnEnter(*sgdBeachOccupancy, AfterEnter::KeyUsed,
             [this] { ui::answerLeave([this] { sgdBeachOccupancyExit(); }); });
  RemoveBlockingPanel(false);
}

void TfrmBeachOccupancy::RemoveBlockingPanel(bool ToRemove) {
  pnlNoModel->setHidden(ToRemove);
  sgdBeachOccupancy->setHidden(!ToRemove);
  if (ToRemove) {
    sgdBeachOccupancy->raise();
  } else {
    pnlNoModel->raise();
  }
}

void TfrmBeachOccupancy::ShowOccupancy(double Occupancy) {
  shownText_ = qs(format::formatGeneral(Occupancy));
  shownValue_ = Occupancy;
  setCellText(*sgdBeachOccupancy, 0, 1, shownText_);
}

std::optional<double> TfrmBeachOccupancy::ReadTheOccupancy() {
  const QString text = cellText(*sgdBeachOccupancy, 0, 1);
  auto reading = ReadBeachOccupancy(text.toStdString());
  if (reading.value && !shownText_.isEmpty() && text == shownText_) reading.value = shownValue_;
  if (reading.notANumber) {  // the cell gets back what it held, not a made-up 50; the grid takes the focus
    setCellText(*sgdBeachOccupancy, 0, 1, shownText_);
    sgdBeachOccupancy->setCurrentCell(0, 1);
    sgdBeachOccupancy->setFocus();
    ui::userMessages().showMessage(qs(reading.message));
  } else if (!reading.value) {
    ui::userMessages().showMessage(qs(reading.message));
  }
  return reading.value;
}

void TfrmBeachOccupancy::sgdBeachOccupancyExit() {
  if (const auto value = ReadTheOccupancy()) ShowOccupancy(*value);
}

void TfrmBeachOccupancy::btnOKClick() {
  TfrmReqTemplate::btnOKClick();
  if (BlockingPanelShown()) requesterFormPending(*this);
}

}  // namespace velta::marine
