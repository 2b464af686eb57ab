// The stacks' and receptors' locations form: one tab per point (name, distance, bearing and, for
// stacks, release height). The decisions sit in polar_locations_rules.h; this form shows and reads them.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <vector>

#include "receptors.h"
#include "req_template.h"
#include "stacks.h"

namespace velta::atmos {

class TfrmPolarLocations : public TfrmReqTemplate {
 public:
  explicit TfrmPolarLocations(TRequester* AOwner);

  bool IsReceptorType = false;
  std::vector<bool> TabUsed;  // one per tab; the used tabs are always the first ones
  TReceptors Receptors;
  TStacks Stacks;

  QTabBar* tabLocations;
  QWidget* pnlNotSelected;
  QCheckBox* chkUsed;  // "Un-check box to use"
  QWidget* pnlInfo;
  QLabel *lblName, *lblDistance, *lblBearing, *lblHeight;
  QLineEdit *txtName, *txtDistance, *txtBearing;
  QComboBox* cbxHeight;  // whole release heights [m], filled by the stacks' requester
  QPushButton* cmdRemove;
  QLabel *lblNote1, *lblNote2, *lblNote3;

  void SetUpForm(bool IsReceptor);
  bool DistanceinRange(double Min, double Max);
  void setEnvModelReady(bool Value);

  // The list the form edits: the receptors or the stacks.
  TPolarLocations& Locations();

  void tabLocationsChange();
  // Leaving the distance or the bearing box (each time, and Enter in it); true when the number typed is
  // taken as it stands.
  bool txtDistanceExit();
  bool txtBearingExit();
  void chkUsedClick();
  void cmdRemoveClick();
  void txtNameKeyUp();
  void btnOKClick() override;

 private:
  void loadTab();            // the current tab's fields, then the panel state
  void storeTab(int Index);  // a used tab's fields into the list
  void panelState();
  std::string typedDistance() const;  // the edit's text, or its kept value in full while still shown
  std::string typedBearing() const;
  double heldNumber(const QLineEdit& edit, double (TPolarLocations::*stored)(int) const);
  void selectTab(int Index);  // selects without storing the tab shown before
  int shownTab_ = -1;         // the tab whose fields the edits hold
  bool envModelReady_ = true;
};

}  // namespace velta::atmos
