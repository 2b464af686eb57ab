// The met sampling scheme form: scheme choice and the wind-speed and mixing-layer bars.
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "number_format.h"
#include "velta_db/virev_interface.h"
#include "virev_forms.h"
#include "window_size.h"

namespace velta::models {
namespace {

QString text(const std::string& s) {
  return QString::fromStdString(s);
}
// One decimal with a spaced unit ("3.5 m/s"), while depthText writes whole metres with no space
// ("1250m").
QString speedText(double speed) {
  return text(format::formatFixed(speed, 1)) + QStringLiteral(" m/s");
}
QString depthText(double depth) {
  return text(format::formatFixed(depth, 0)) + QStringLiteral("m");
}
// Limits loops to the six panels: 7 categories give 6 and 4 give 4.
int shownCount(const TDoubleArray& values) {
  return static_cast<int>(std::min<std::size_t>(TfrmVirevMET::SHOWN_CATEGORIES, values.size()));
}

}  // namespace

// The scheme buttons come from the database and use their index in IDs and Schemes as the button
// id; the defaults are loaded once before the bars exist (LoadSchemeDefaults skips missing bars)
// and once more after, when it fills them.
TfrmVirevMET::TfrmVirevMET(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("MET sampling scheme"));
  auto* layout = new QVBoxLayout(clientArea());
  auto* top = new QHBoxLayout;
  auto* schemes = new QGroupBox(QStringLiteral(" Met Schemes "), clientArea());
  auto* schemeLayout = new QVBoxLayout(schemes);
  rgpSchemes = new QButtonGroup(this);
  db::GetVirevSchemes(Schemes, IDs);
  for (std::size_t k = 0; k < IDs.size(); ++k) {
    auto* button = new QRadioButton(text(Schemes[k]), schemes);
    rgpSchemes->addButton(button, static_cast<int>(k));
    schemeLayout->addWidget(button);
  }
  top->addWidget(schemes);
  auto* notes = new QVBoxLayout;
  for (const char* fixed : {"Change the values for each category by dragging the slider up or down.",
                            "Click on reset to load the default values for a particular category. ",
                            "A minimum wind speed of 0.5m/s is required for each category."})
    notes->addWidget(new QLabel(QString::fromUtf8(fixed), clientArea()));
  lblRainHosker = new QLabel(QStringLiteral("Rain will be considered in categories C & D."), clientArea());
  lblRainDoury =
      new QLabel(QStringLiteral("Rain will be considered in the three normal categories."), clientArea());
  notes->addWidget(lblRainHosker);
  notes->addWidget(lblRainDoury);
  notes->addStretch(1);
  top->addLayout(notes, 1);
  layout->addLayout(top);

  grpWS = new QGroupBox(QStringLiteral(" Wind speed "), clientArea());
  grpML = new QGroupBox(QStringLiteral(" Mixing layer height "), clientArea());
  auto* wsLayout = new QHBoxLayout(grpWS);
  auto* mlLayout = new QHBoxLayout(grpML);
  for (QHBoxLayout* row : {wsLayout, mlLayout}) row->setAlignment(Qt::AlignLeft);
  layout->addWidget(grpWS);
  layout->addWidget(grpML);
  lblMLMin50 = new QLabel(QStringLiteral("The minimum mixing layer height is 50m."), clientArea());
  lblMLConst1 =
      new QLabel(QStringLiteral("The minimum mixing layer height is being constrained by release height."),
                 clientArea());
  lblMLConst2 =
      new QLabel(QStringLiteral("To specify a lower mixing layer height ensure the maximum release height is "
                                "lower than the desired mixing layer height."),
                 clientArea());
  lblLimited = new QLabel(clientArea());
  lblLimited->setWordWrap(true);
  lblLimited->setStyleSheet(QStringLiteral("color: #a00000"));
  lblLimited->hide();
  for (QLabel* label : {lblMLMin50, lblMLConst1, lblMLConst2, lblLimited}) layout->addWidget(label);

  // Any click on a scheme reloads that scheme's defaults and drops every value changed on the
  // bars.
  connect(rgpSchemes, &QButtonGroup::idClicked, this, [this](int) { LoadSchemeDefaults(); });
  // The scheme first, so that the panels find its categories when they are made.
  const auto hosker = std::find(Schemes.begin(), Schemes.end(), "Hosker - Smith");
  // With no scheme of this name, no button is checked and SelectedID gives 0 to the first load.
  if (hosker != Schemes.end()) {
    rgpSchemes->button(static_cast<int>(hosker - Schemes.begin()))->setChecked(true);
    LoadSchemeDefaults();
  }
  // The wind-speed bar's range is set later by LoadSchemeDefaults to twice the category's largest
  // speed; the mixing-layer bar has 60 steps of 50 m, so the top (position 0) reads 3000 m.
  for (int i = 0; i < SHOWN_CATEGORIES; ++i) {
    auto* ws = new TTrackBarPanel(grpWS);
    ws->Index = i;
    ws->Bar->setTickInterval(2);
    wsLayout->addWidget(ws);
    WS_Bars[i] = ws;
    connect(ws->Bar, &QSlider::valueChanged, this, [this, i](int) { WindSpeedBarChange(i); });
    connect(ws->Button, &QPushButton::clicked, this, [this, i] { ResetWindSpeedClick(i); });

    auto* ml = new TTrackBarPanel(grpML);
    ml->Index = i;
    ml->Bar->setRange(0, ML_STEPS);
    ml->Bar->setTickInterval(10);
    ml->MaxValue->setText(QString::number(Max_ML) + QStringLiteral("m"));
    ml->MinValue->setText(QStringLiteral("0m"));
    mlLayout->addWidget(ml);
    ML_Bars[i] = ml;
    connect(ml->Bar, &QSlider::valueChanged, this, [this, i](int) { MixingDepthBarChange(i); });
    connect(ml->Button, &QPushButton::clicked, this, [this, i] { ResetMixingDepthClick(i); });
  }
  LoadSchemeDefaults();
}

int TfrmVirevMET::SelectedID() const {
  const int k = rgpSchemes->checkedId();
  return k >= 0 && k < static_cast<int>(IDs.size()) ? IDs[k] : 0;
}

// Choosing the scheme that is already selected does not reload it, so edited values are kept.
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

// Only the first six values count: {812.5, 1200} gives 813, because llround rounds halves away
// from zero.
int TfrmVirevMET::MinMixingDepth() const {
  if (MixingDepth.empty()) return 0;
  const auto shown = shownCount(MixingDepth);
  return static_cast<int>(std::llround(*std::min_element(MixingDepth.begin(), MixingDepth.begin() + shown)));
}

// Two positions per m/s, measured down from the top: for maximum 20, a speed of 3.2 gives
// lround(13.6) = 14, which reads back as (20 − 14) / 2 = 3.0; a speed of 12 gives −4, which is
// held at 0.
int TfrmVirevMET::WindSpeedPosition(double speed, int maximum) {
  return std::clamp(static_cast<int>(std::lround(maximum - 2 * speed)), 0, std::max(0, maximum));
}

double TfrmVirevMET::WindSpeedReading(int position, int maximum) {
  return (maximum - position) / 2.0;
}

// A depth of 1275 gives 60 − 25.5 = 34.5, rounded to 35, which reads back as 1250 m; 4000 m gives
// −20, which is held at the top, 0.
int TfrmVirevMET::MixingDepthPosition(double depth) {
  return std::clamp(static_cast<int>(std::lround(ML_STEPS - depth / ML_STEP)), 0, ML_STEPS);
}

double TfrmVirevMET::MixingDepthReading(int position) {
  return (ML_STEPS - position) * ML_STEP;
}

// Replaces the held values with the scheme's defaults, then shows the rain and minimum-height
// notes and, for each existing panel, its name, limits and range; a panel with no category is
// disabled and has an empty header.
void TfrmVirevMET::LoadSchemeDefaults() {
  db::GetMetCategories(SelectedID(), CategoryID, CategoryName, Def_WindSpeed, MaxWindSpeed, MinWindSpeed,
                       Def_MixingDepth, Raining);
  WindSpeed = Def_WindSpeed;
  MixingDepth = Def_MixingDepth;
  // The scheme is told by its name, not by its place in the list.
  const bool doury = SelectedScheme() == "Doury";
  lblRainDoury->setVisible(doury);
  lblRainHosker->setVisible(!doury);
  // A largest release height of 50 m or more takes over as the floor, so the two "constrained"
  // lines replace the 50 m note.
  const bool constrained = Min_ML >= LEAST_MIXING;
  lblMLConst1->setVisible(constrained);
  lblMLConst2->setVisible(constrained);
  lblMLMin50->setVisible(!constrained);
  for (int i = 0; i < SHOWN_CATEGORIES; ++i) {
    if (!WS_Bars[i]) continue;
    const bool known = i < static_cast<int>(CategoryName.size());
    const QString name = known ? text(CategoryName[i]) : QString();
    WS_Bars[i]->Header1->setText(name);
    ML_Bars[i]->Header1->setText(name);
    const int largest = i < static_cast<int>(MaxWindSpeed.size()) ? MaxWindSpeed[i] : 0;
    const int smallest = i < static_cast<int>(MinWindSpeed.size()) ? MinWindSpeed[i] : 0;
    WS_Bars[i]->MaxValue->setText(QString::number(largest) + QStringLiteral(" m/s"));
    WS_Bars[i]->MinValue->setText(QString::number(smallest) + QStringLiteral(" m/s"));
    {
      // setRange can move the bar and signal a change, which would store the bar's rounded reading
      // in WindSpeed before showCategory draws the held value.
      const QSignalBlocker blocker(WS_Bars[i]->Bar);
      WS_Bars[i]->Bar->setRange(0, 2 * largest);
    }
    WS_Bars[i]->setEnabled(known);
    ML_Bars[i]->setEnabled(known);
    showCategory(i);
  }
}

// Bars are set with their signals blocked, so the exact held values are not replaced by rounded
// readings; the headers show the held values themselves.
void TfrmVirevMET::showCategory(int Index) {
  if (!WS_Bars[Index]) return;
  const auto k = static_cast<std::size_t>(Index);
  if (k < WindSpeed.size()) {
    auto* bar = WS_Bars[Index]->Bar;
    const QSignalBlocker blocker(bar);
    bar->setValue(WindSpeedPosition(WindSpeed[k], bar->maximum()));
    WS_Bars[Index]->Header2->setText(speedText(WindSpeed[k]));
  }
  if (k < MixingDepth.size()) {
    auto* bar = ML_Bars[Index]->Bar;
    const QSignalBlocker blocker(bar);
    bar->setValue(MixingDepthPosition(MixingDepth[k]));
    ML_Bars[Index]->Header2->setText(depthText(MixingDepth[k]));
  }
}

void TfrmVirevMET::WindSpeedBarChange(int Index) {
  auto* bar = WS_Bars[Index]->Bar;
  const auto k = static_cast<std::size_t>(Index);
  if (k >= WindSpeed.size()) return;
  // The bottom of the bar would be 0 m/s: one step up is the least wind speed.
  if (bar->value() >= bar->maximum() && bar->maximum() > 0) {
    const QSignalBlocker blocker(bar);
    bar->setValue(bar->maximum() - 1);
  }
  WindSpeed[k] = WindSpeedReading(bar->value(), bar->maximum());
  WS_Bars[Index]->Header2->setText(speedText(WindSpeed[k]));
}

void TfrmVirevMET::MixingDepthBarChange(int Index) {
  auto* bar = ML_Bars[Index]->Bar;
  const auto k = static_cast<std::size_t>(Index);
  if (k >= MixingDepth.size()) return;
  // The bottom position would read 0 m, so it becomes 59, which reads 50 m.
  if (bar->value() >= ML_STEPS) {
    const QSignalBlocker blocker(bar);
    bar->setValue(ML_STEPS - 1);
  }
  // Never below the largest release height; the bar itself stays where it was put.
  MixingDepth[k] = std::max(MixingDepthReading(bar->value()), static_cast<double>(Min_ML));
  ML_Bars[Index]->Header2->setText(depthText(MixingDepth[k]));
}

void TfrmVirevMET::ResetWindSpeedClick(int Index) {
  const auto k = static_cast<std::size_t>(Index);
  if (k >= Def_WindSpeed.size() || k >= WindSpeed.size()) return;
  WindSpeed[k] = Def_WindSpeed[k];
  showCategory(Index);
}

void TfrmVirevMET::ResetMixingDepthClick(int Index) {
  const auto k = static_cast<std::size_t>(Index);
  if (k >= Def_MixingDepth.size() || k >= MixingDepth.size()) return;
  // Wind speed goes back to the default exactly, but the mixing layer default is still raised to
  // the largest release height.
  MixingDepth[k] = std::max(Def_MixingDepth[k], static_cast<double>(Min_ML));
  showCategory(Index);
}

// Only stored; showEvent uses it when its length equals the scheme's category count, and an empty
// array keeps what was stored before.
void TfrmVirevMET::SetWindSpeeds(const TDoubleArray& speeds) {
  if (!speeds.empty()) Load_WS = speeds;
}

void TfrmVirevMET::SetMixingDepth(const TDoubleArray& depths) {
  if (!depths.empty()) Load_ML = depths;
}

// Replaces the held values at once, without limiting them or redrawing the bars; an empty array
// leaves the current values in place.
void TfrmVirevMET::SetFromLoad(const TDoubleArray& speeds, const TDoubleArray& depths) {
  if (!speeds.empty()) WindSpeed = speeds;
  if (!depths.empty()) MixingDepth = depths;
}

// Only the first six categories are checked: wind speed is held between 0.5 and that category's
// largest (0.5 if none is listed), so 7.3 with a largest of 6 becomes 6.0; the depth floor is
// max(50, Min_ML), and the ceiling is 3000 or that floor if it is higher.
QString TfrmVirevMET::LimitShownValues() {
  QStringList changed;
  const double lowestMixing = std::max(LEAST_MIXING, static_cast<double>(Min_ML));
  for (int i = 0; i < shownCount(WindSpeed); ++i) {
    const double largest = std::max(
        LEAST_WIND, i < static_cast<int>(MaxWindSpeed.size()) ? double(MaxWindSpeed[i]) : LEAST_WIND);
    const double limited = std::clamp(WindSpeed[i], LEAST_WIND, largest);
    const QString name = i < static_cast<int>(CategoryName.size()) ? text(CategoryName[i]) : QString();
    if (limited != WindSpeed[i])
      changed << QStringLiteral("wind speed of %1 %2 m/s to %3")
                     .arg(name, text(format::formatRoundTrip(WindSpeed[i])), speedText(limited));
    WindSpeed[i] = limited;
  }
  for (int i = 0; i < shownCount(MixingDepth); ++i) {
    const double limited =
        std::clamp(MixingDepth[i], lowestMixing, std::max(lowestMixing, static_cast<double>(Max_ML)));
    const QString name = i < static_cast<int>(CategoryName.size()) ? text(CategoryName[i]) : QString();
    if (limited != MixingDepth[i])
      changed << QStringLiteral("mixing layer of %1 %2 m to %3")
                     .arg(name, text(format::formatRoundTrip(MixingDepth[i])), depthText(limited));
    MixingDepth[i] = limited;
  }
  if (changed.isEmpty()) return {};
  return QStringLiteral(
             "Brought within the limits (wind speed 0.5 m/s to the category's largest, mixing layer "
             "the largest release height or 50 m up to 3000 m): ") +
         changed.join(QStringLiteral("; ")) + QStringLiteral(".");
}

// The order matters: the scheme's defaults first, then the stored loaded values where their length
// matches, then the limits, the message and the bar positions drawn from the held values.
void TfrmVirevMET::showEvent(QShowEvent* event) {
  // The scheme's defaults, or the values loaded or accepted before, each within its bar's limits.
  LoadSchemeDefaults();
  if (Load_WS.size() == WindSpeed.size()) WindSpeed = Load_WS;
  if (Load_ML.size() == MixingDepth.size()) MixingDepth = Load_ML;
  const QString limited = LimitShownValues();
  lblLimited->setText(limited);
  lblLimited->setVisible(!limited.isEmpty());
  for (int i = 0; i < SHOWN_CATEGORIES; ++i) showCategory(i);
  // Sized only at the first show, so a size the user sets later is kept.
  if (!sized_) ui::fitWindowToContent(*this);  // all twelve bars, within the screen
  sized_ = true;
  TfrmReqTemplate::showEvent(event);
}

}  // namespace velta::models
