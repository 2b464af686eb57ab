// "Inhalation and External Pathways": the external exposure and sea-spray form.
#include "exter_spray_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

#include "habit_box_rules.h"
#include "leave_checks.h"
#include "recipe.h"
#include "seafood_ingestion_rules.h"
#include "user_messages.h"

namespace velta::marine {
namespace {

QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// Compares case-insensitively against the three INGESTION_AGES entries and returns the first
// match; -1 tells SetPaths to skip a pathway of an unknown age.
int ageIndex(const std::string& age) {
  for (int a = 0; a < 3; ++a)
    if (QString::fromStdString(age).compare(QString::fromUtf8(INGESTION_AGES[a]), Qt::CaseInsensitive) == 0)
      return a;
  return -1;
}

// The index follows EXTERNAL_PATHWAY_NAMES, which has the same order as sourceBoxes (beach beta,
// beach gamma, fishing beta, fishing gamma), so index 0 or 1 means a beach pathway and 2 or 3 a
// fishing one; -1 means no name matched.
int externalIndex(const std::string& name) {
  for (int n = 0; n < 4; ++n)
    if (QString::fromStdString(name).compare(QString::fromUtf8(EXTERNAL_PATHWAY_NAMES[n]),
                                             Qt::CaseInsensitive) == 0)
      return n;
  return -1;
}

// Positions in AgeControls::boxes and saved_ are ExterBox values, so every array indexed this way
// must keep the enum's order.
constexpr int index(ExterBox box) {
  return static_cast<int>(box);
}

// The form is laid out 760 pixels high for a screen 800 pixels high; smaller screens shrink it.
constexpr int DESIGN_SCREEN_HEIGHT = 800;
// showEvent scales this height down on short screens: a 600-pixel screen gives lround(760 × 600 /
// 800) = 570.
constexpr int DESIGN_FORM_HEIGHT = 760;
// The page content never gets shorter than this, so the scroll area shows a vertical bar once its
// viewport is shorter than 740 pixels.
constexpr int PAGE_HEIGHT = 740;  // the scroll range of an age's page

}  // namespace

TfrmMarineEvxExterSpray::TfrmMarineEvxExterSpray(TRequester* AOwner) : TfrmMarineHabitTemplate(AOwner) {
  setObjectName("frmMarineEvxExterSpray");
  // FormCreate: the requester's type name as caption.
  QString caption = QStringLiteral("Inhalation and External Pathways");
  // Falls back to the fixed caption when there is no owner or its type name is empty.
  if (AOwner != nullptr && !AOwner->TypeName.isEmpty()) caption = AOwner->TypeName;
  setWindowTitle(caption);

  // Each of the three ages gets its own page from the template, holding a scroll area with the
  // beach, spray and fishing panels and its own set of controls in Ages[a].
  for (int a = 0; a < 3; ++a) {
    const QString age = QString::fromUtf8(INGESTION_AGES[a]);
    AgeControls& c = Ages[a];
    auto* pageLayout = new QVBoxLayout(agePage(a));
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(agePage(a));
    // A resizable scroll widget lets the content follow the viewport's width, while PAGE_HEIGHT
    // keeps its height.
    scroll->setWidgetResizable(true);
    pageLayout->addWidget(scroll);
    auto* content = new QWidget;
    content->setMinimumHeight(PAGE_HEIGHT);
    auto* column = new QVBoxLayout(content);
    scroll->setWidget(content);

    const auto check = [&](QWidget* parent, const QString& name, const char* text) {
      auto* box = new QCheckBox(QString::fromUtf8(text), parent);
      box->setObjectName(name);
      return box;
    };
    const auto label = [](QWidget* parent, const char* text) {
      return new QLabel(QString::fromUtf8(text), parent);
    };
    // One row of a number box: its caption, the box, its unit and, when it has one, its Default box.
    const auto numberRow = [&](QWidget* parent, QGridLayout* grid, int row, ExterBox which,
                               const QString& name, const char* text, const char* unit, bool withDefault) {
      // The slot is picked by the enum value and not by build order, so boxes[] stays in ExterBox
      // order. labels[0] is the caption and labels[1] the unit; setBoxEnabled toggles both.
      NumberBox& box = c.boxes[index(which)];
      box.labels = {label(parent, text), label(parent, unit)};
      box.ed = new QLineEdit(parent);
      box.ed->setObjectName("ed" + age + name);
      grid->addWidget(box.labels[0], row, 0);
      grid->addWidget(box.ed, row, 1);
      grid->addWidget(box.labels[1], row, 2);
      // Only boxes with a default get a ckDefault. The others keep nullptr, which setBoxEnabled,
      // DefaultRefresh and the constructor's connect loop test before use.
      if (withDefault) {
        box.ckDefault = check(parent, "ck" + age + name, "Default");
        grid->addWidget(box.ckDefault, row, 3);
      }
    };
    // The beach and the fishing gear panels: a caption, beta and gamma, and a pair of hour boxes.
    const auto sourcePanel = [&](const QString& panelName, const char* panelCaption, const QString& item,
                                 const char* timesCaption, ExterBox local, ExterBox regional,
                                 QLabel*& caption, QCheckBox*& beta, QCheckBox*& gamma, QLabel*& times) {
      // The reference parameters receive the panel's caption, beta and gamma ticks and hours
      // caption into AgeControls, so RefreshEnabled can reach them later.
      auto* panel = new QFrame(content);
      panel->setObjectName(panelName);
      panel->setFrameShape(QFrame::StyledPanel);
      auto* grid = new QGridLayout(panel);
      caption = label(panel, panelCaption);
      grid->addWidget(caption, 0, 0, 1, 4);
      beta = check(panel, "ck" + age + item + "Beta", "External beta");
      gamma = check(panel, "ck" + age + item + "Gamma", "External gamma");
      grid->addWidget(beta, 1, 0);
      grid->addWidget(gamma, 1, 1);
      times = label(panel, timesCaption);
      times->setObjectName("lb" + age + item + "Times");
      grid->addWidget(times, 2, 0, 1, 4);
      // Both hour rows carry a Default box; ExterDefault gives the local one a database or fixed
      // value and the regional one 0.
      numberRow(panel, grid, 3, local, item + "Local", "in the local compartment", "hours/y", true);
      numberRow(panel, grid, 4, regional, item + "Regional", "in the regional compartment", "hours/y", true);
      column->addWidget(panel);
      return panel;
    };
    // Panels go into the column in this order: beach, then spray, then fishing.
    c.plExternal = sourcePanel("pl" + age + "External", "Exposure to Beach Sediment", "Beach",
                               "Time Spent on the Beach", ExterBox::BeachLocal, ExterBox::BeachRegional,
                               c.lbExternalCaption, c.ckBeachBeta, c.ckBeachGamma, c.lbBeachTimes);

    c.plSpray = new QFrame(content);
    c.plSpray->setObjectName(a == 0 ? QStringLiteral("plAdultSpray") : "pl" + age + "Inhalation");
    c.plSpray->setFrameShape(QFrame::StyledPanel);
    auto* spray = new QGridLayout(c.plSpray);
    c.ckSpray = check(c.plSpray, "ck" + age + "Spray", "Inhalation of Sea Spray");
    spray->addWidget(c.ckSpray, 0, 0, 1, 4);
    // The spray time and inhalation rate rows have Default boxes. The distance has none, since
    // ExterDefault gives -1 for it.
    numberRow(c.plSpray, spray, 1, ExterBox::SprayTime, "SprayTime", "Time Spent near the Sea", "hours/y",
              true);
    numberRow(c.plSpray, spray, 2, ExterBox::SprayDistance, "SprayDistance", "Distance from the Sea", "m",
              false);
    numberRow(c.plSpray, spray, 3, ExterBox::SprayRate, "SprayRate", "Inhalation Rate", "m3/y", true);
    c.ckSprayLocal = check(c.plSpray, "ck" + age + "SprayLocal", "In the local compartment");
    c.ckSprayRegional = check(c.plSpray, "ck" + age + "SprayRegional", "In the regional compartment");
    // Local starts ticked; SetLocation and SetPaths overwrite both ticks later.
    c.ckSprayLocal->setChecked(true);
    spray->addWidget(c.ckSprayLocal, 4, 0, 1, 2);
    spray->addWidget(c.ckSprayRegional, 4, 2, 1, 2);
    column->addWidget(c.plSpray);

    c.plFishing = sourcePanel("pl" + age + "Fishing", "Exposure to Fishing Equipment", "Fishing",
                              "Time Spent Handling Fishing Equipment", ExterBox::FishingLocal,
                              ExterBox::FishingRegional, c.lbFishingCaption, c.ckFishingBeta,
                              c.ckFishingGamma, c.lbFishingTimes);
    column->addStretch(1);

    // All four source ticks start ticked. A user click on any of them reruns RefreshEnabled, so
    // the hours boxes follow which ticks are set.
    for (QCheckBox* source : sourceBoxes(a)) {
      source->setChecked(true);
      connect(source, &QCheckBox::clicked, this, [this] { RefreshEnabled(); });
    }
    connect(c.ckSpray, &QCheckBox::clicked, this, [this] { RefreshEnabled(); });
    // The two click handlers keep local and regional mutually exclusive. They use setChecked,
    // which emits no clicked signal, so the handlers do not call each other.
    connect(c.ckSprayLocal, &QCheckBox::clicked, this, [this, a] { ckSprayLocalClick(a); });
    connect(c.ckSprayRegional, &QCheckBox::clicked, this, [this, a] { ckSprayRegionalClick(a); });
    for (int b = 0; b < EXTER_BOX_COUNT; ++b) {
      const auto which = static_cast<ExterBox>(b);
      // Every number box gets the leave check, with or without a Default box. a and which are
      // captured by value, so each lambda checks its own box.
      ui::checkEveryLeave(*c.boxes[b].ed, [this, a, which] { return CheckNumber(a, which); });
      if (c.boxes[b].ckDefault != nullptr)
        connect(c.boxes[b].ckDefault, &QCheckBox::clicked, this,
                [this, a, which] { DefaultClick(a, which); });
    }
  }
  // Only the first age is ticked when the form opens.
  ckAge[0]->setChecked(true);
  ckAge[1]->setChecked(false);
  ckAge[2]->setChecked(false);
  // FormCreate: nothing saved, every beta and gamma tick remembered as ticked.
  for (auto& age : saved_) age.fill(-1);
  for (auto& age : rememberedTicks_) age.fill(true);
  // The design size; showEvent shrinks the height on screens shorter than 800 pixels.
  resize(640, DESIGN_FORM_HEIGHT);
}

// The order matches EXTERNAL_PATHWAY_NAMES and the columns of rememberedTicks_.
std::array<QCheckBox*, 4> TfrmMarineEvxExterSpray::sourceBoxes(int Age) const {
  const AgeControls& c = Ages[Age];
  return {c.ckBeachBeta, c.ckBeachGamma, c.ckFishingBeta, c.ckFishingGamma};
}

// A requester callback that is not set counts as -1 (no database value). ExterDefault passes that
// value straight through for BeachLocal, SprayTime and SprayRate, and HabitBoxText then shows an
// empty text.
double TfrmMarineEvxExterSpray::defaultFor(int Age, ExterBox Which) const {
  const std::string age = INGESTION_AGES[Age];
  return ExterDefault(Which, Age, GetBeachhy ? GetBeachhy(age) : -1, GetInHalRates ? GetInHalRates(age) : -1);
}

// Sets the box, its labels and its Default box enabled or disabled together, then lets RefreshBox
// move the number in or out of saved_. For example, disabling a box holding "120" saves 120 and
// empties it; enabling it while still empty puts "120" back. The text is rewritten only when it
// differs.
void TfrmMarineEvxExterSpray::setBoxEnabled(int Age, ExterBox Which, bool Enabled) {
  NumberBox& box = Ages[Age].boxes[index(Which)];
  box.ed->setEnabled(Enabled);
  for (QLabel* label : box.labels) label->setEnabled(Enabled);
  if (box.ckDefault != nullptr) box.ckDefault->setEnabled(Enabled);
  const BoxRefresh refresh = RefreshBox(Enabled, box.ed->text().toStdString(), saved_[Age][index(Which)]);
  if (box.ed->text().toStdString() != refresh.text) box.ed->setText(qs(refresh.text));
  // Only changes on an age page that AgeShown reports count, so CheckForChanges ignores pages that
  // are not shown.
  if (refresh.changed && AgeShown(Age)) ChangeFlaged = true;
}

// Per age: a source's hours boxes are enabled only when its panel is enabled and beta or gamma is
// ticked, and the local box also needs IsLocalComp. For example, with the beach enabled, beta
// unticked, gamma ticked and IsLocalComp false, the regional box is enabled and the local box is
// disabled, saving and emptying its number.
void TfrmMarineEvxExterSpray::RefreshEnabled() {
  for (int a = 0; a < 3; ++a) {
    AgeControls& c = Ages[a];
    const auto source = [&](bool enabled, QLabel* caption, QCheckBox* beta, QCheckBox* gamma, QLabel* times,
                            ExterBox local, ExterBox regional) {
      beta->setEnabled(enabled);
      gamma->setEnabled(enabled);
      caption->setEnabled(enabled);
      const bool hours = enabled && (beta->isChecked() || gamma->isChecked());
      times->setEnabled(hours);
      setBoxEnabled(a, regional, hours);
      setBoxEnabled(a, local, hours && IsLocalComp);
    };
    source(FishingEnabled, c.lbFishingCaption, c.ckFishingBeta, c.ckFishingGamma, c.lbFishingTimes,
           ExterBox::FishingLocal, ExterBox::FishingRegional);
    source(BeachEnabled, c.lbExternalCaption, c.ckBeachBeta, c.ckBeachGamma, c.lbBeachTimes,
           ExterBox::BeachLocal, ExterBox::BeachRegional);
    // SprayEnabled only enables the tick. The three spray boxes follow whether the tick is
    // checked, and UnfilteredAvailable unticks it when spray is unavailable.
    c.ckSpray->setEnabled(SprayEnabled);
    const bool spray = c.ckSpray->isChecked();
    for (ExterBox which : {ExterBox::SprayTime, ExterBox::SprayDistance, ExterBox::SprayRate})
      setBoxEnabled(a, which, spray);
    c.ckSprayLocal->setEnabled(spray && IsLocalComp);
    // The regional tick mirrors whether the local tick is enabled.
    c.ckSprayRegional->setEnabled(c.ckSprayLocal->isEnabled());
  }
}

// The flag is cleared first, so it returns true only when this refresh emptied or refilled a box
// on a shown age.
bool TfrmMarineEvxExterSpray::CheckForChanges() {
  ChangeFlaged = false;
  RefreshEnabled();
  return ChangeFlaged;
}

void TfrmMarineEvxExterSpray::BeachSedimentsAvailable(bool Status) {
  // An unchanged status returns early, so ticks are remembered only when the status really goes
  // from enabled to disabled. This method does not rerun RefreshEnabled, and setChecked emits no
  // clicked signal.
  if (Status == BeachEnabled) return;
  // The fishing panel always follows the beach panel.
  BeachEnabled = FishingEnabled = Status;
  for (int a = 0; a < 3; ++a) {
    const auto boxes = sourceBoxes(a);
    for (int s = 0; s < 4; ++s) {
      if (!Status) {
        // On disable, each of the four ticks is stored before it is cleared; on enable, the stored
        // state is put back.
        rememberedTicks_[a][s] = boxes[s]->isChecked();
        boxes[s]->setChecked(false);
      } else {
        boxes[s]->setChecked(rememberedTicks_[a][s]);
      }
    }
  }
}

void TfrmMarineEvxExterSpray::UnfilteredAvailable(bool Status) {
  if (Status == SprayEnabled) return;
  SprayEnabled = Status;
  // Every age's spray tick takes the new status, replacing the user's earlier choice.
  for (AgeControls& c : Ages) c.ckSpray->setChecked(Status);
}

// RefreshEnabled later reads IsLocalComp to decide whether local hours boxes and spray ticks can
// be enabled.
void TfrmMarineEvxExterSpray::SetLocation(bool LocalComp) {
  IsLocalComp = LocalComp;
  for (AgeControls& c : Ages) {
    c.ckSprayLocal->setChecked(LocalComp);
    c.ckSprayRegional->setChecked(!LocalComp);
  }
}

void TfrmMarineEvxExterSpray::ckSprayLocalClick(int Age) {
  Ages[Age].ckSprayRegional->setChecked(!Ages[Age].ckSprayLocal->isChecked());
}

void TfrmMarineEvxExterSpray::ckSprayRegionalClick(int Age) {
  Ages[Age].ckSprayLocal->setChecked(!Ages[Age].ckSprayRegional->isChecked());
}

// Age index a is cast to the a-th TAgeGroups value, in the same order as INGESTION_AGES.
TSelectedAgeGroups TfrmMarineEvxExterSpray::AgeButtons() const {
  TSelectedAgeGroups groups;
  for (int a = 0; a < 3; ++a)
    if (ckAge[a]->isChecked()) groups.include(static_cast<TAgeGroups>(a));
  return groups;
}

void TfrmMarineEvxExterSpray::SetAgeButtons(TSelectedAgeGroups Groups) {
  for (int a = 0; a < 3; ++a)
    if (Groups.contains(static_cast<TAgeGroups>(a))) ckAge[a]->setChecked(true);
}

// Every age is reset first: age, source and spray unticked, and local or regional following
// IsLocalComp. Each pathway that matches then ticks its age and fills its boxes, so ages without a
// pathway stay unticked. Pathways with an unknown name or age are skipped and left as they are.
void TfrmMarineEvxExterSpray::SetPaths(TExternalPathways& ExtPaths, TSeasprayPathways& SprayPaths) {
  ShowMainFor(Location ? Location() : std::string());
  for (int a = 0; a < 3; ++a) {
    AgeControls& c = Ages[a];
    ckAge[a]->setChecked(false);
    for (QCheckBox* source : sourceBoxes(a)) source->setChecked(false);
    c.ckSpray->setChecked(false);
    c.ckSprayLocal->setChecked(IsLocalComp);
    c.ckSprayRegional->setChecked(!IsLocalComp);
  }
  const auto fill = [this](int a, ExterBox which, double value) {
    // A value of -1 becomes an empty box through HabitBoxText.
    Box(a, which)->setText(qs(HabitBoxText(value)));
  };
  for (TExternalPathway& path : ExtPaths) {
    const int n = externalIndex(path.Name);
    const int a = ageIndex(path.Age);
    if (n < 0 || a < 0) continue;
    // Matching ignores case, and the pathway is rewritten with the canonical spelling: "external
    // gamma from beaches" becomes index 1 and the text "External gamma from beaches".
    path.Name = EXTERNAL_PATHWAY_NAMES[n];
    path.Age = INGESTION_AGES[a];
    ckAge[a]->setChecked(true);
    // Beta and gamma of one source share the same two hours boxes, so a later pathway of that
    // source overwrites the hours an earlier one filled in.
    const bool beach = n < 2;
    fill(a, beach ? ExterBox::BeachLocal : ExterBox::FishingLocal, path.TimeLocal);
    fill(a, beach ? ExterBox::BeachRegional : ExterBox::FishingRegional, path.TimeRegional);
    sourceBoxes(a)[n]->setChecked(path.UserSelected);
  }
  for (TSeasprayPathway& path : SprayPaths) {
    const int a = ageIndex(path.Age);
    if (a < 0) continue;
    path.Age = INGESTION_AGES[a];
    ckAge[a]->setChecked(true);
    AgeControls& c = Ages[a];
    // The stored pathway's choice overrides the reset from IsLocalComp.
    c.ckSprayLocal->setChecked(path.UserSelLocal);
    c.ckSprayRegional->setChecked(!path.UserSelLocal);
    c.ckSpray->setChecked(path.UserSelected);
    fill(a, ExterBox::SprayTime, path.ExposureTime);
    fill(a, ExterBox::SprayDistance, path.InLandDistance);
    fill(a, ExterBox::SprayRate, path.InhalationRate);
  }
}

// Hours boxes go through ReadHours, which adds the 8784 cap and a strict non-negative check; other
// boxes go through ReadNonNegative. On failure Value is left untouched, the box gets the focus
// (its tab comes to the front unless showTab is false) and the message is shown.
bool TfrmMarineEvxExterSpray::readBox(int Age, ExterBox Which, bool Hours, double& Value) {
  QLineEdit* edit = Box(Age, Which);
  const std::string text = edit->text().toStdString();
  const NumberField field = ExterBoxField(Age, Which);
  const ExterRead read = Hours ? ReadHours(text, field) : ReadNonNegative(text, field);
  if (read.value) {
    Value = *read.value;
    return true;
  }
  focusBox(edit, read.showTab ? Age : -1);
  ui::userMessages().showMessage(qs(read.message));
  return false;
}

bool TfrmMarineEvxExterSpray::readHoursPair(int Age, ExterBox Local, ExterBox Regional, double& TimeLocal,
                                            double& TimeRegional) {
  // Disabled boxes are not read: regional stays -1 and local stays 0. Local is enabled only when
  // regional is too, so a disabled pair sums to -1 and passes CheckHoursSum.
  TimeRegional = -1;
  TimeLocal = 0;
  if (Box(Age, Regional)->isEnabled() && !readBox(Age, Regional, true, TimeRegional)) return false;
  if (Box(Age, Local)->isEnabled() && !readBox(Age, Local, true, TimeLocal)) return false;
  // Both boxes enabled with 5000 and 4000 gives 9000 > 8784, so the message appears and the
  // regional box takes the focus.
  const std::string message = CheckHoursSum(TimeLocal, TimeRegional);
  if (message.empty()) return true;
  focusBox(Box(Age, Regional));
  ui::userMessages().showMessage(qs(message));
  return false;
}

// Each ticked age yields all four pathways, and both pathways of a source read the same pair of
// boxes, so beta and gamma carry identical hours. The result is built in a local list and moved
// into Ps only when every read succeeds; on the first failure Ps is unchanged.
bool TfrmMarineEvxExterSpray::GetPaths(TExternalPathways& Ps) {
  TExternalPathways read;
  for (int a = 0; a < 3; ++a) {
    if (!ckAge[a]->isChecked()) continue;
    const auto sources = sourceBoxes(a);
    for (int n = 0; n < 4; ++n) {
      TExternalPathway path;
      path.Name = EXTERNAL_PATHWAY_NAMES[n];
      path.Age = INGESTION_AGES[a];
      // A pathway counts as selected only when its tick is both checked and enabled.
      path.UserSelected = sources[n]->isChecked() && sources[n]->isEnabled();
      const bool beach = n < 2;
      if (!readHoursPair(a, beach ? ExterBox::BeachLocal : ExterBox::FishingLocal,
                         beach ? ExterBox::BeachRegional : ExterBox::FishingRegional, path.TimeLocal,
                         path.TimeRegional))
        return false;
      read.push_back(path);
    }
  }
  Ps = std::move(read);
  return true;
}

bool TfrmMarineEvxExterSpray::GetPaths(TSeasprayPathways& Ps) {
  TSeasprayPathways read;
  for (int a = 0; a < 3; ++a) {
    if (!ckAge[a]->isChecked()) continue;
    const AgeControls& c = Ages[a];
    TSeasprayPathway path;
    path.Age = INGESTION_AGES[a];
    path.UserSelected = c.ckSpray->isChecked() && c.ckSpray->isEnabled();
    path.UserSelLocal = c.ckSprayLocal->isChecked();
    // The location name comes from Location or Region depending on the local tick, and is empty
    // when that callback is not set.
    const auto name = path.UserSelLocal ? Location : Region;
    path.Location = name ? name() : std::string();
    // An unselected spray pathway stores -1 for all three values and reads no boxes. When
    // selected, the reads stop at the first failing box and the whole call returns false without
    // touching Ps.
    if (!path.UserSelected) {
      path.InhalationRate = path.ExposureTime = path.InLandDistance = -1;
    } else if (!readBox(a, ExterBox::SprayTime, true, path.ExposureTime) ||
               !readBox(a, ExterBox::SprayDistance, false, path.InLandDistance) ||
               !readBox(a, ExterBox::SprayRate, false, path.InhalationRate)) {
      return false;
    }
    read.push_back(path);
  }
  Ps = std::move(read);
  return true;
}

// Returns true only when there is no message and the text is unchanged. An empty box becomes "0"
// but returns false; "abc" keeps its text, shows the conversion error and returns false; a
// distance of "20000" is emptied with a message. The Default ticks are then re-derived from the
// new text.
bool TfrmMarineEvxExterSpray::CheckNumber(int Age, ExterBox Which) {
  QLineEdit* edit = Box(Age, Which);
  const ExterLeaveCheck check = CheckExterBox(edit->text().toStdString(), Which, ExterBoxName(Age, Which));
  if (!check.message.empty()) showLeaveMessage(edit, check.message, false, check.focus);
  const bool stands = check.message.empty() && edit->text().toStdString() == check.text;
  if (edit->text().toStdString() != check.text) edit->setText(qs(check.text));
  DefaultRefresh();
  return stands;
}

void TfrmMarineEvxExterSpray::DefaultClick(int Age, ExterBox Which) {
  // Ticking writes the default into the box; unticking leaves the text as it is. DefaultRefresh
  // then recomputes the ticks from the texts, so unticking a box that still holds its default
  // ticks it again.
  if (DefaultBox(Age, Which)->isChecked()) Box(Age, Which)->setText(qs(HabitBoxText(defaultFor(Age, Which))));
  DefaultRefresh();
}

void TfrmMarineEvxExterSpray::DefaultRefresh() {
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < EXTER_BOX_COUNT; ++b) {
      const NumberBox& box = Ages[a].boxes[b];
      // Boxes without a Default box and disabled boxes are skipped. When the text is not a number,
      // DefaultTicked gives nothing and the tick stays as it is.
      if (box.ckDefault == nullptr || !box.ed->isEnabled()) continue;
      if (const auto ticked =
              DefaultTicked(box.ed->text().toStdString(), defaultFor(a, static_cast<ExterBox>(b))))
        box.ckDefault->setChecked(*ticked);
    }
}

void TfrmMarineEvxExterSpray::showEvent(QShowEvent* event) {
  TfrmMarineHabitTemplate::showEvent(event);
  if (const QScreen* screen = this->screen(); screen != nullptr) {
    const int screenHeight = screen->availableGeometry().height();
    // Only the height shrinks, in proportion to the available screen height: 720 gives 684. The
    // width stays.
    if (screenHeight < DESIGN_SCREEN_HEIGHT)
      resize(width(), static_cast<int>(std::lround(DESIGN_FORM_HEIGHT * static_cast<double>(screenHeight) /
                                                   DESIGN_SCREEN_HEIGHT)));
  }
  // The Default ticks are re-derived from the box texts each time the form is shown.
  DefaultRefresh();
}

}  // namespace velta::marine
