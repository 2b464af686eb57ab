// "Supporting Model": the stored marine compartment run a marine dose assessment takes its activity
// concentrations from, the output times to assess and, for the individual doses, the compartment the
// assessment is made in. The run picker base lists the runs; this form keeps one chosen run in the
// selection row and asks before the choice changes, since the discharges follow the run.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <string>

#include "req_act_template.h"

namespace velta::marine {

class TfrmMarActConc : public TfrmReqActTemplate {
 public:
  explicit TfrmMarActConc(TRequester* AOwner);

  std::string CalcType;  // the assessment type's screen name
  int oldModelID = -1;   // the run chosen last
  QLabel* lbLocation;
  QComboBox* cbxLocation;

  // The chosen run; -1 when none.
  int SelectedModelId() const { return SelectedID.empty() ? -1 : SelectedID.front(); }
  bool LocationShown() const { return !cbxLocation->isHidden(); }

  void SetType(const std::string& AssessmentType);
  // The run's output compartments offered, NewLoc chosen when it is one of them (individual types only).
  void SetLocation(const std::string& NewLoc, int EnvModelID);
  // Chooses the run (-1 or a run not listed: none); a change of run needs the user's confirmation.
  void SelectModel(int RunID);
  void ClearModel();
  void ActivateForm();
  void FillSiteList(int RunID);
  void FillAvailableNuclides();
  void tbtnSelectClick() override;
  void tbtnDeleteClick() override;
  void cbxModelChange();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitNuclideLists();
  void setSelectionRow(const QStringList& cells);
  bool filling_ = false;  // the site list is being filled: no refresh per entry
};

}  // namespace velta::marine
