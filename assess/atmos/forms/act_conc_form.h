// "Library files": the first step of every atmospheric assessment. For each supporting model type the
// user chooses one stored run, the nuclides to assess and the output times; the collective assessments
// add the plume release height, the variable-discharge ones the years of discharge. The form edits its
// own stack set, which its requester copies from and back to the recipe.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <memory>
#include <string>

#include "act_conc_rules.h"
#include "req_act_template.h"
#include "stacks.h"

namespace velta::atmos {

class TfrmAtmosActConc : public TfrmReqActTemplate {
 public:
  // TypeID chooses the supporting model types the stack set offers (fixed for 11 and 12, variable for
  // 41 and 42), as the recipe's own stack set was made.
  explicit TfrmAtmosActConc(TRequester* AOwner, int TypeID = 11);

  bool IsFormForIndividual = true;
  // The stack set edited here. Its onDischargesRemoved is the requester's to set: a change of run that
  // removed discharges marks the discharge requesters as not accepted.
  std::unique_ptr<TStacks> Discharges;

  QLabel* lblVirev;
  QComboBox* cbxVirevHeights;  // the chosen plume run's release heights [m]
  QLabel* lblYears;
  QSpinBox* UpDownYears;  // 1 up to the years the chosen runs allow
  QLineEdit* edtYears;    // the years box of UpDownYears

  void SetUpForm(bool IsIndividual, bool IsVariable);

  // The runs of the selected tab's model type, for the site and selected nuclides.
  void tbtnRefreshClick() override;
  void tbtnSelectClick() override { sgdActConcDblClick(); }
  void tbtnDeleteClick() override { sgdSelectedDblClick(); }
  void tabModelTypesChange();
  // Chooses the current run of the run grid for the selected tab's model type (double click, Enter, drop).
  void sgdActConcDblClick();
  // Gives back the run of the current row of the chosen-run grid (double click, drop).
  void sgdSelectedDblClick();
  void lbxAvailableDblClick() override;
  // A selected nuclide goes back only when no stack discharges it or the user agrees to lose those.
  void lbxSelectedDblClick() override;

  // A restored or loaded assessment's output times: the times common to the chosen runs, those among
  // Times checked (and kept by a later Cancel).
  void ShowOutputTimes(const TIntArray& Times);
  // The years box and its up-down control show Years (a restored or loaded assessment's years).
  void ShowYearsOfDischarge(int Years);
  int ChosenReleaseHeight() const;  // the selected height, -1 when none
  TStringArray SelectedNuclides() const;

 private:
  void showChosenRun(int Row, int RunID, const QString& YearsText);
  void fillReleaseHeights(int PlumeRun);
  void selectReleaseHeight(int Height);
  void refreshTimes();
  void refreshAvailableNuclides();
  void refreshYears();
  void setTimesHeight(int Height);
  void sortLists();
  QWidget* runPage_;  // the run grid with its label, shown on the selected tab
};

}  // namespace velta::atmos
