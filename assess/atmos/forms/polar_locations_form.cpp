// The stacks' and receptors' locations form.
#include "polar_locations_form.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "enter_commits.h"
#include "leave_checks.h"
#include "list_entry.h"
#include "number_format.h"
#include "polar_locations_rules.h"
#include "shown_number.h"
#include "user_messages.h"

namespace velta::atmos {
namespace {
QString qs(const std::string& s) {
  return QString::fromStdString(s);
}
}  // namespace

// Tabs are only built by SetUpForm, and the panels stay hidden until setEnvModelReady(true).
TfrmPolarLocations::TfrmPolarLocations(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  auto* layout = new QVBoxLayout(clientArea());
  tabLocations = new QTabBar(clientArea());
  tabLocations->setExpanding(false);
  tabLocations->setUsesScrollButtons(true);
  layout->addWidget(tabLocations);

  pnlNotSelected = new QWidget(clientArea());
  auto* notSelected = new QVBoxLayout(pnlNotSelected);
  // The box starts ticked. Unticking it on an empty tab adds a location, and chkUsedClick ticks it
  // again.
  chkUsed = new QCheckBox(QStringLiteral("Un-check box to use"), pnlNotSelected);
  chkUsed->setChecked(true);
  notSelected->addWidget(chkUsed);
  notSelected->addStretch();
  layout->addWidget(pnlNotSelected);

  pnlInfo = new QWidget(clientArea());
  auto* info = new QGridLayout(pnlInfo);
  lblName = new QLabel(QStringLiteral("Name:"), pnlInfo);
  txtName = new QLineEdit(pnlInfo);
  txtName->setMaxLength(16);
  lblDistance = new QLabel(QStringLiteral("Distance (m):"), pnlInfo);
  txtDistance = new QLineEdit(QStringLiteral("1.0"), pnlInfo);
  lblBearing = new QLabel(QStringLiteral("Bearing (degrees):"), pnlInfo);
  txtBearing = new QLineEdit(QStringLiteral("0.0"), pnlInfo);
  lblHeight = new QLabel(QStringLiteral("Release Height (m):"), pnlInfo);
  cbxHeight = new QComboBox(pnlInfo);
  cmdRemove = new QPushButton(QStringLiteral("Remove"), pnlInfo);
  lblNote1 = new QLabel(QStringLiteral("Note:"), pnlInfo);
  // QLabel shows an ampersand as it stands when it has no buddy.
  lblNote2 = new QLabel(QStringLiteral("This is the reference stack so distance & bearing are set to zero."),
                        pnlInfo);
  lblNote3 =
      new QLabel(QStringLiteral("Distance & bearing are in relation to the reference stack."), pnlInfo);
  info->addWidget(lblName, 0, 0);
  info->addWidget(txtName, 0, 1);
  info->addWidget(lblDistance, 1, 0);
  info->addWidget(txtDistance, 1, 1);
  info->addWidget(lblBearing, 2, 0);
  info->addWidget(txtBearing, 2, 1);
  info->addWidget(lblHeight, 3, 0);
  info->addWidget(cbxHeight, 3, 1);
  info->addWidget(cmdRemove, 0, 2);
  info->addWidget(lblNote1, 4, 0);
  info->addWidget(lblNote2, 4, 1, 1, 2);
  info->addWidget(lblNote3, 5, 1, 1, 2);
  info->setRowStretch(6, 1);
  layout->addWidget(pnlInfo, 1);

  // storeTab must run while shownTab_ still names the tab left; loadTab then moves shownTab_ to
  // the new tab.
  connect(tabLocations, &QTabBar::currentChanged, this, [this](int) {
    // The tab left behind keeps what was typed on it.
    if (shownTab_ >= 0 && shownTab_ < tabLocations->count()) storeTab(shownTab_);
    tabLocationsChange();
  });
  ui::checkEveryLeave(*txtDistance, [this] { return txtDistanceExit(); });
  ui::checkEveryLeave(*txtBearing, [this] { return txtBearingExit(); });
  // Only unticking acts. A click that re-ticks the box does nothing.
  connect(chkUsed, &QCheckBox::clicked, this, [this](bool checked) {
    if (!checked) chkUsedClick();
  });
  RunOnEnter(*chkUsed, AfterEnter::KeyUsed, [this] { chkUsed->click(); });
  connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemoveClick(); });
  // textEdited fires only on typing, not on setText, so loadTab does not retitle the tab.
  connect(txtName, &QLineEdit::textEdited, this, [this] { txtNameKeyUp(); });
}

TPolarLocations& TfrmPolarLocations::Locations() {
  if (IsReceptorType) return Receptors;
  return Stacks;
}

void TfrmPolarLocations::SetUpForm(bool IsReceptor) {
  IsReceptorType = IsReceptor;
  lblHeight->setVisible(!IsReceptor);
  cbxHeight->setVisible(!IsReceptor);
  TPolarLocations& list = Locations();
  // One tab per place up to Max, and the first Count places are in use. Example: Max 5 and Count 2
  // give two named tabs and three EMPTY_TAB tabs.
  TabUsed.assign(list.Max(), false);
  for (int i = 0; i < list.Count(); ++i) TabUsed[i] = true;
  // The blocker keeps tab building from storing the old edits into the new list. shownTab_ is
  // cleared before loadTab.
  const QSignalBlocker block(tabLocations);
  while (tabLocations->count() > 0) tabLocations->removeTab(0);
  for (int i = 0; i < list.Max(); ++i)
    tabLocations->addTab(i < list.Count() ? qs(list.GetName(i)) : QString::fromLatin1(EMPTY_TAB));
  tabLocations->setCurrentIndex(0);
  shownTab_ = -1;
  loadTab();
}

void TfrmPolarLocations::selectTab(int Index) {
  {
    const QSignalBlocker block(tabLocations);
    tabLocations->setCurrentIndex(Index);
  }
  loadTab();
}

void TfrmPolarLocations::tabLocationsChange() {
  loadTab();
}

void TfrmPolarLocations::loadTab() {
  const int i = tabLocations->currentIndex();
  shownTab_ = i;
  if (i < 0) return;
  // An unused tab only gets its empty title back. panelState then shows the add box in place of
  // the edits.
  if (!TabUsed[i]) {
    tabLocations->setTabText(i, QString::fromLatin1(EMPTY_TAB));
  } else {
    TPolarLocations& list = Locations();
    txtName->setText(qs(list.GetName(i)));
    ShowKeptNumber(*txtDistance, list.GetDistance(i), DistanceText);
    ShowKeptNumber(*txtBearing, list.GetBearing(i), BearingText);
    // Picks the combo entry whose integer equals the stored height, or the first entry when none
    // matches.
    if (!IsReceptorType && cbxHeight->count() > 0) {
      int chosen = 0;
      for (int k = 0; k < cbxHeight->count(); ++k) {
        if (cbxHeight->itemText(k).trimmed().toInt() == list.GetHeight(i)) {
          chosen = k;
          break;
        }
      }
      cbxHeight->setCurrentIndex(chosen);
    }
  }
  panelState();
}

void TfrmPolarLocations::storeTab(int Index) {
  // Unused tabs and places past the list's count are not written.
  if (Index < 0 || Index >= static_cast<int>(TabUsed.size()) || !TabUsed[Index]) return;
  TPolarLocations& list = Locations();
  if (Index >= list.Count()) return;
  // The tab is titled with the name StoreUniqueName returns, not with the raw text typed.
  const std::string name = StoreUniqueName(list, Index, txtName->text().toStdString());
  // Unreadable distance or bearing text leaves the stored value unchanged.
  if (const auto d = ReadUserNumber(typedDistance())) list.SetDistance(Index, *d);
  if (const auto b = ReadUserNumber(typedBearing())) list.SetBearing(Index, *b);
  if (!IsReceptorType && cbxHeight->currentIndex() >= 0)
    list.SetHeight(Index, cbxHeight->currentText().trimmed().toInt());
  tabLocations->setTabText(Index, qs(name));
  panelState();
}

void TfrmPolarLocations::panelState() {
  const int i = tabLocations->currentIndex();
  const bool used = i >= 0 && TabUsed[i];
  pnlInfo->setVisible(used && envModelReady_);
  pnlNotSelected->setVisible(!used && envModelReady_);
  // Tab 0 is the reference location. For stacks its distance and bearing are fixed, and it cannot
  // be removed.
  const bool reference = i == 0;
  cmdRemove->setVisible(!reference && envModelReady_);
  lblNote3->setVisible(!reference && !IsReceptorType && envModelReady_);
  lblNote2->setVisible(reference && !IsReceptorType && envModelReady_);
  lblNote1->setVisible(!IsReceptorType && envModelReady_);
  const bool editable = !reference || IsReceptorType;
  txtDistance->setEnabled(editable);
  txtBearing->setEnabled(editable);
}

// The edits show distance and bearing rounded and keep the value itself: while an edit still shows its
// kept value that value counts, in full; once typed over, the typed text does.
std::string TfrmPolarLocations::typedDistance() const {
  // formatRoundTrip lets ReadUserNumber read back the full kept value, not the rounded text shown.
  if (const auto kept = KeptNumber(*txtDistance, DistanceText)) return format::formatRoundTrip(*kept);
  return txtDistance->text().toStdString();
}

std::string TfrmPolarLocations::typedBearing() const {
  if (const auto kept = KeptNumber(*txtBearing, BearingText)) return format::formatRoundTrip(*kept);
  return txtBearing->text().toStdString();
}

// What an edit held before it was typed over: its kept value, else the shown location's.
double TfrmPolarLocations::heldNumber(const QLineEdit& edit, double (TPolarLocations::*stored)(int) const) {
  // Otherwise falls back to the shown location's stored value, or 0 when the tab holds no
  // location.
  if (const auto held = HeldNumber(edit)) return *held;
  const int i = tabLocations->currentIndex();
  TPolarLocations& list = Locations();
  return i >= 0 && i < list.Count() ? (list.*stored)(i) : 0;
}

bool TfrmPolarLocations::txtDistanceExit() {
  const std::string typed = typedDistance();
  const double held = heldNumber(*txtDistance, &TPolarLocations::GetDistance);
  // The stack check is told whether this is the reference stack.
  const LocationFieldCheck check = IsReceptorType
                                       ? CheckReceptorDistance(typed, held)
                                       : CheckStackDistance(typed, tabLocations->currentIndex() == 0, held);
  if (!check.warning.empty()) ui::userMessages().showWarning(qs(check.warning));
  ShowKeptNumber(*txtDistance, check.value, DistanceText);
  // True only without a warning, so the leave check knows the value was accepted.
  return check.warning.empty();
}

bool TfrmPolarLocations::txtBearingExit() {
  const LocationFieldCheck check =
      CheckBearing(typedBearing(), heldNumber(*txtBearing, &TPolarLocations::GetBearing));
  if (!check.warning.empty()) ui::userMessages().showWarning(qs(check.warning));
  if (!check.information.empty()) ui::userMessages().showInformation(qs(check.information));
  ShowKeptNumber(*txtBearing, check.value, BearingText);
  return check.warning.empty() && check.information.empty();
}

void TfrmPolarLocations::chkUsedClick() {
  // Finds the first unused place. Example: TabUsed {T,T,F,F} gives first = 2 and
  // AddNamedLocation(…, 3).
  int first = 0;
  while (first < static_cast<int>(TabUsed.size()) && TabUsed[first]) ++first;
  TPolarLocations& list = Locations();
  const int at =
      first < static_cast<int>(TabUsed.size()) ? AddNamedLocation(list, IsReceptorType, first + 1) : -1;
  if (at >= 0) {
    TabUsed[first] = true;
    tabLocations->setTabText(first, qs(list.GetName(at)));
    // The add box shows only on an unused tab, so there is no typing to store before moving.
    selectTab(first);
  } else {
    // Every place of the list is taken: nothing was added, and the user is told so.
    ui::userMessages().showInformation(QStringLiteral("Reached list limit."));
  }
  // Ticked again so the box is ready for the next add.
  chkUsed->setChecked(true);
}

void TfrmPolarLocations::cmdRemoveClick() {
  const int i = tabLocations->currentIndex();
  // The reference tab and empty tabs cannot be removed.
  if (i <= 0 || !TabUsed[i]) return;
  const int last = tabLocations->count() - 1;
  // Tab titles and used flags shift one left to mirror Delete. Example: removing tab 1 of
  // {A,B,C,empty} gives {A,C,empty,empty}.
  for (int k = i; k < last; ++k) {
    tabLocations->setTabText(k, tabLocations->tabText(k + 1));
    TabUsed[k] = TabUsed[k + 1];
  }
  tabLocations->setTabText(last, QString::fromLatin1(EMPTY_TAB));
  TabUsed[last] = false;
  Locations().Delete(i);
  // Shows what now sits at the removed place without storing, because the removed entry's typing
  // is gone.
  loadTab();
}

void TfrmPolarLocations::txtNameKeyUp() {
  const int i = tabLocations->currentIndex();
  // The tab is retitled live; the name is stored by storeTab.
  if (i >= 0) tabLocations->setTabText(i, txtName->text().trimmed());
}

void TfrmPolarLocations::btnOKClick() {
  // With the tabs hidden (model not ready), nothing is checked or stored before closing.
  if (tabLocations->isVisibleTo(this)) {
    const std::string typed = typedDistance();
    // Letters in distance or bearing are refused with their line and the form stays open.
    const bool distanceRead = ReadUserNumber(typed).has_value();
    const bool bearingRead = ReadUserNumber(typedBearing()).has_value();
    // The exit handlers show the refusal text for the unreadable field.
    if (!distanceRead) txtDistanceExit();
    if (!bearingRead) txtBearingExit();
    if (!distanceRead || !bearingRead) return;
    const int i = tabLocations->currentIndex();
    // An out-of-range stack distance is only warned. The tab is still stored and the form still
    // closes.
    if (!IsReceptorType && i > 0 && TabUsed[i] && StackDistanceOutOfRange(typed))
      ui::userMessages().showWarning(QStringLiteral("The distance must be between 1m and 5000m"));
    storeTab(i);
  }
  TfrmReqTemplate::btnOKClick();
}

bool TfrmPolarLocations::DistanceinRange(double Min, double Max) {
  TPolarLocations& list = Locations();
  // The shown tab is stored first, because the loop selects other tabs through selectTab, which
  // does not store.
  if (shownTab_ >= 0) storeTab(shownTab_);
  for (int i = 0; i < static_cast<int>(TabUsed.size()); ++i) {
    if (!TabUsed[i]) continue;
    // Each used tab is loaded into the edits and stored back, so the list holds what the edits
    // read. The first distance outside Min..Max stops the loop with that tab shown and the
    // distance focused.
    selectTab(i);
    storeTab(i);
    const double d = list.GetDistance(i);
    if (d < Min || d > Max) {
      ui::userMessages().showMessage(qs(DistanceRangeMessage(Min, Max)));
      txtDistance->setFocus();
      return false;
    }
  }
  return true;
}

void TfrmPolarLocations::setEnvModelReady(bool Value) {
  envModelReady_ = Value;
  // The tab bar and panels hide while the model is not ready, and btnOKClick then skips its
  // checks.
  tabLocations->setVisible(Value);
  panelState();
}

}  // namespace velta::atmos
