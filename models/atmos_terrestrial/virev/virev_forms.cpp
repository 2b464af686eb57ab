// Input forms of the plume run.
#include "virev_forms.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "number_format.h"
#include "user_messages.h"
#include "velta_db/virev_interface.h"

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
  lstAvailableNucs = new QListWidget(clientArea());
  lstAvailableNucs->setSelectionMode(QAbstractItemView::ExtendedSelection);
  cmdAddSelected = new QPushButton(QStringLiteral("Add selected"), clientArea());
  cmdRemoveAll = new QPushButton(QStringLiteral("Remove all nuclides"), clientArea());
  left->addWidget(lstAvailableNucs);
  left->addWidget(cmdAddSelected);
  left->addWidget(cmdRemoveAll);
  auto* right = new QVBoxLayout;
  sgdSelected = new QTableWidget(clientArea());
  // Row 0 of the grid is its header row, as the column texts are rebuilt with the list.
  sgdSelected->horizontalHeader()->hide();
  sgdSelected->verticalHeader()->hide();
  lblSummary = new QLabel(clientArea());
  right->addWidget(sgdSelected);
  right->addWidget(lblSummary);
  layout->addLayout(left);
  layout->addLayout(right, 1);
  connect(cmdAddSelected, &QPushButton::clicked, this, [this] { cmdAddSelectedClick(); });
  connect(cmdRemoveAll, &QPushButton::clicked, this, [this] {
    if (ui::userMessages().confirm(QStringLiteral("Remove all nuclides?"))) {
      Nuclides.RemoveAllNuclides();
      RefreshNuclideGrid();
    }
  });
  connect(sgdSelected, &QTableWidget::cellChanged, this, [this](int row, int col) {
    if (auto* item = sgdSelected->item(row, col); item && sgdSelected->signalsBlocked() == false)
      CommitCell(col, row, item->text());
  });
  connect(sgdSelected, &QTableWidget::cellClicked, this, [this](int row, int col) {
    if (row >= 1 && col == sgdSelected->columnCount() - 1 && Nuclides.Count() > 0 &&
        Nuclides.IsDischargedByPosn(row - 1)) {
      Nuclides.Remove(Nuclides.GetNuclideName(row - 1));
      RefreshNuclideGrid();
    }
  });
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
  lstAvailableNucs->clear();
  for (const auto& name : Nuclides.GetAvailableNuclides(false)) lstAvailableNucs->addItem(text(name));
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
  for (int r = 1; r < sgdSelected->rowCount(); ++r)
    for (int c = 0; c < columns; ++c) sgdSelected->setItem(r, c, new QTableWidgetItem());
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
  for (auto* item : lstAvailableNucs->selectedItems()) Nuclides.Add(item->text().toStdString());
  RefreshNuclideGrid();
}

bool TfrmVirevNuclides::CommitCell(int ACol, int ARow, const QString& typed) {
  const int entry = ARow - 1;
  if (entry < 0 || entry >= Nuclides.Count()) return false;
  const auto value = format::parseReal(typed.toStdString());
  bool accepted = false;
  if (value && ACol >= 2 && ACol < Nuclides.ParamCount() + 2) {
    if (*value > 10 || *value < 0) {
      ui::userMessages().showWarning(QStringLiteral("Parameter value must be between 0.0E+00 and 1.0E+01 "));
    } else {
      Nuclides.SetParamValues(ACol - 2, entry, *value);
      accepted = true;
    }
  } else if (value && ACol == 1 && Nuclides.IsDischargedByPosn(entry)) {
    if (*value > 1E+30 || *value < 1E-30) {
      ui::userMessages().showWarning(
          QStringLiteral("Discharge rate must be between 1E-30 Bq/y and 1E+30 Bq/y"));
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
  layout->addStretch(1);
  setSelectedID(-1);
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

// ---- Met sampling scheme ---------------------------------------------------------------------------

TfrmVirevMET::TfrmVirevMET(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("MET sampling scheme"));
  auto* layout = new QVBoxLayout(clientArea());
  layout->addWidget(new QLabel(QStringLiteral(" Met Schemes "), clientArea()));
  rgpSchemes = new QButtonGroup(this);
  db::GetVirevSchemes(Schemes, IDs);
  for (std::size_t k = 0; k < IDs.size(); ++k) {
    auto* button = new QRadioButton(text(Schemes[k]), clientArea());
    rgpSchemes->addButton(button, static_cast<int>(k));
    layout->addWidget(button);
  }
  sgdCategories = new QTableWidget(clientArea());
  layout->addWidget(sgdCategories);
  for (const char* fixed : {"Change the values for each category by typing them into the table.",
                            "A minimum wind speed of 0.5m/s is required for each category."})
    layout->addWidget(new QLabel(QString::fromUtf8(fixed), clientArea()));
  lblRainHosker = new QLabel(QStringLiteral("Rain will be considered in categories C & D."), clientArea());
  lblRainDoury =
      new QLabel(QStringLiteral("Rain will be considered in the three normal categories."), clientArea());
  lblMLMin50 = new QLabel(QStringLiteral("The minimum mixing layer height is 50m."), clientArea());
  lblMLConst1 =
      new QLabel(QStringLiteral("The minimum mixing layer height is being constrained by release height."),
                 clientArea());
  lblMLConst2 =
      new QLabel(QStringLiteral("To specify a lower mixing layer height ensure the maximum release height is "
                                "lower than the desired mixing layer height."),
                 clientArea());
  for (QLabel* label : {lblRainHosker, lblRainDoury, lblMLMin50, lblMLConst1, lblMLConst2})
    layout->addWidget(label);
  connect(sgdCategories, &QTableWidget::cellChanged, this, [this](int row, int column) {
    if (auto* item = sgdCategories->item(row, column)) CommitValue(row, column, item->text());
  });
  connect(rgpSchemes, &QButtonGroup::idClicked, this, [this](int) {
    LoadSchemeDefaults();
    showValues();
  });
  const auto hosker = std::find(Schemes.begin(), Schemes.end(), "Hosker - Smith");
  if (hosker != Schemes.end()) {
    rgpSchemes->button(static_cast<int>(hosker - Schemes.begin()))->setChecked(true);
    LoadSchemeDefaults();
  }
}

int TfrmVirevMET::SelectedID() const {
  const int k = rgpSchemes->checkedId();
  return k >= 0 && k < static_cast<int>(IDs.size()) ? IDs[k] : 0;
}

void TfrmVirevMET::setSelectedID(int id) {
  const auto it = std::find(IDs.begin(), IDs.end(), id);
  if (it == IDs.end()) return;
  const int k = static_cast<int>(it - IDs.begin());
  if (rgpSchemes->checkedId() == k) return;
  rgpSchemes->button(k)->setChecked(true);
  LoadSchemeDefaults();
}

std::string TfrmVirevMET::SelectedScheme() const {
  const int k = rgpSchemes->checkedId();
  return k >= 0 && k < static_cast<int>(Schemes.size()) ? Schemes[k] : std::string();
}

int TfrmVirevMET::MinMixingDepth() const {
  if (MixingDepth.empty()) return 0;
  const auto shown = std::min<std::size_t>(6, MixingDepth.size());
  return static_cast<int>(std::llround(*std::min_element(MixingDepth.begin(), MixingDepth.begin() + shown)));
}

void TfrmVirevMET::LoadSchemeDefaults() {
  TIntArray minWind;
  db::GetMetCategories(SelectedID(), CategoryID, CategoryName, Def_WindSpeed, MaxWindSpeed, minWind,
                       Def_MixingDepth, Raining);
  WindSpeed = Def_WindSpeed;
  MixingDepth = Def_MixingDepth;
}

void TfrmVirevMET::SetWindSpeeds(const TDoubleArray& speeds) {
  if (!speeds.empty()) Load_WS = speeds;
}

void TfrmVirevMET::SetMixingDepth(const TDoubleArray& depths) {
  if (!depths.empty()) Load_ML = depths;
}

void TfrmVirevMET::SetFromLoad(const TDoubleArray& speeds, const TDoubleArray& depths) {
  if (!speeds.empty()) WindSpeed = speeds;
  if (!depths.empty()) MixingDepth = depths;
}

bool TfrmVirevMET::CommitValue(int row, int column, const QString& typed) {
  QString cleaned = typed;
  cleaned.remove(QStringLiteral("m/s")).remove(QLatin1Char('m'));
  const auto value = format::parseReal(cleaned.toStdString());
  const auto k = static_cast<std::size_t>(row);
  bool accepted = false;
  if (value && row >= 0 && k < std::min<std::size_t>(6, CategoryName.size())) {
    if (column == 1) {
      const double largest =
          k < MaxWindSpeed.size() ? std::max(0.5, static_cast<double>(MaxWindSpeed[k])) : 0.5;
      WindSpeed[k] = std::clamp(*value, 0.5, largest);
      accepted = true;
    } else if (column == 2) {
      const double lowest = std::max(50.0, static_cast<double>(Min_ML));
      MixingDepth[k] = std::clamp(*value, lowest, std::max(lowest, static_cast<double>(Max_ML)));
      accepted = true;
    }
  }
  showValues();
  return accepted;
}

void TfrmVirevMET::showValues() {
  const QSignalBlocker blocker(sgdCategories);
  // The scheme is told by its name, not by its place in the list.
  const bool doury = SelectedScheme() == "Doury";
  lblRainDoury->setVisible(doury);
  lblRainHosker->setVisible(!doury);
  const bool constrained = Min_ML >= 50;
  lblMLConst1->setVisible(constrained);
  lblMLConst2->setVisible(constrained);
  lblMLMin50->setVisible(!constrained);
  sgdCategories->setColumnCount(3);
  sgdCategories->setHorizontalHeaderLabels(
      {QStringLiteral("Category"), QStringLiteral(" Wind speed "), QStringLiteral(" Mixing layer height ")});
  const auto shown = std::min<std::size_t>(6, CategoryName.size());
  sgdCategories->setRowCount(static_cast<int>(shown));
  for (std::size_t k = 0; k < shown; ++k) {
    auto* name = new QTableWidgetItem(text(CategoryName[k]));
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    sgdCategories->setItem(static_cast<int>(k), 0, name);
    sgdCategories->setItem(
        static_cast<int>(k), 1,
        new QTableWidgetItem(text(format::formatFixed(WindSpeed[k], 1)) + QStringLiteral(" m/s")));
    sgdCategories->setItem(
        static_cast<int>(k), 2,
        new QTableWidgetItem(text(format::formatFixed(MixingDepth[k], 0)) + QStringLiteral("m")));
  }
}

void TfrmVirevMET::showEvent(QShowEvent* event) {
  // Shown values: the scheme's defaults, or the values loaded or accepted before; a mixing layer below
  // the largest release height is raised to it.
  LoadSchemeDefaults();
  if (Load_WS.size() == WindSpeed.size()) WindSpeed = Load_WS;
  if (Load_ML.size() == MixingDepth.size()) MixingDepth = Load_ML;
  for (std::size_t k = 0; k < std::min<std::size_t>(6, MixingDepth.size()); ++k)
    MixingDepth[k] = std::max(MixingDepth[k], static_cast<double>(Min_ML));
  showValues();
  TfrmReqTemplate::showEvent(event);
}

}  // namespace velta::models
