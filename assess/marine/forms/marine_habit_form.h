// The frame shared by the habit forms of the marine individual dose: the Adult, Child and Infant boxes
// above a page of one tab per age, the no-model panel shown in their place while no model run is chosen,
// and the OK that leaves the requester unaccepted while that panel shows.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <array>
#include <string>

#include "req_template.h"

namespace velta::marine {

class TfrmMarineHabitTemplate : public TfrmReqTemplate {
 public:
  explicit TfrmMarineHabitTemplate(TRequester* AOwner);

  QWidget* pnlmain;
  QLabel* pnlNoModel;
  std::array<QCheckBox*, 3> ckAge{};  // ckAdult, ckChild, ckInfant
  QTabWidget* pclAdultChildInfa;
  std::array<QWidget*, 3> tbsAge{};  // tbsAdult, tbsChild, tbsInfant
  QLineEdit* FocusedBox = nullptr;   // the box last given the focus by a check

  // The age's tab stays in the page control while its box is ticked.
  void ckAgeClick(int Age);
  bool AgeShown(int Age) const { return ckAge[Age]->isChecked(); }
  // pnlmain for a chosen model run's location, the no-model panel for none ("" or "error").
  void ShowMainFor(const std::string& LocationName);
  bool NoModelShowing() const { return !pnlNoModel->isHidden(); }
  // OK; with the no-model panel showing, the requester's button goes back to maroon.
  void btnOKClick() override;

 protected:
  // The tab of Age in front (ShowTab) and the box focused.
  void focusBox(QLineEdit* Box, int Age = -1);
  // The message of a box's leave check, in a warning box or a plain one, the box focused first when
  // Focus is set.
  void showLeaveMessage(QLineEdit* Box, const std::string& Text, bool Warning, bool Focus);
  // The page of an age tab, where a derived form lays out its controls.
  QWidget* agePage(int Age) const { return tbsAge[Age]; }
};

}  // namespace velta::marine
