// "Enter stack discharges": for every stack the discharged nuclides, chosen from those the supporting
// runs allow, with an annual rate each; for the variable assessments one tab per year of discharge. The
// decisions sit in stack_discharges_rules.h; this form shows and reads them.
#pragma once

#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <optional>

#include "assessment_inputs.h"
#include "req_template.h"
#include "stack_discharges_rules.h"

namespace velta::atmos {

class TfrmAtmosStackDischarges : public TfrmReqTemplate {
 public:
  // Individual: "Copy to all stacks" is offered. Variable: a rate per year in yearly tabs.
  TfrmAtmosStackDischarges(TRequester* AOwner, bool Individual, bool Variable);

  std::int32_t Years = 1;
  std::int32_t MDownX = -1, MDownY = -1;  // grid column and row of the last press
  TYearsStacksDisch DischHistory;         // per stack, one tab per year
  bool initial = true;                    // until the tab array is built
  TStacks Stacks;

  QTabBar* tabYears;
  QTabBar* tabStacks;
  QTableWidget* sgdDischarges;  // row 0 holds the headers; shown nuclide k is row k + 1
  QListWidget* lstNuclides;
  QWidget* pnlButtons;
  QPushButton* btnAdd;
  QPushButton* BtnRemoveAll;
  QPushButton* btnOtherStacks;
  QPushButton* btnYearMatch;

  int YearsOfDischarge() const { return Years; }
  void setYearsOfDischarge(int Value) { Years = Value; }
  bool IsVariable() const { return variable_; }

  void SetUpForm();
  void UpdateDischarges();
  void initTabArray();
  // Brings the form's tabs in line with the recipe's (ReconcileDischargeHist), warning when fewer years
  // drop discharges; before the tab array is built, the recipe's tabs are taken whole.
  void SetDischargeHist(const TYearsStacksDisch& Value);
  // Copies of the form's tabs, built on the nuclides the runs allow.
  void GetDischargeHist(TYearsStacksDisch& Value);

  // The nuclides the grid shows, in row order.
  const TStringArray& ShownNuclides() const { return shown_; }
  int CurrentStack() const { return std::max(0, tabStacks->currentIndex()); }
  int CurrentYear() const { return std::max(0, tabYears->currentIndex()); }

  void FormatRateCells();  // every nuclide row; what is refused is said once the cells are rewritten
  void CommitGrid();       // the rates shown into the stack list or the current year's tab
  void sgdDischargesKeyEnter();
  void sgdDischargesOnExit();
  void cmdAddClick();
  void cmdAddAllClick();
  void cmdRemoveClick();  // the current row
  void cmdRemoveAllClick();
  void lstNuclidesDblClick();
  void RemoveCellReleased(int ARow, int ACol);  // the mouse released in the "Remove" column
  void tabStacksDragDrop(int TargetStack);      // copies the current stack's discharges there
  // Items dragged onto the grid: only the nuclide list's are taken, and dropping them adds the selected
  // nuclides as "Add selected nuclides" does.
  bool sgdDischargesDragOver(const QObject* Source) const;
  void sgdDischargesDragDrop(const QObject* Source);
  void btnYearMatchClick();
  void btnStackMatchClick();
  void btnOKClick() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addNuclides(const TStringArray& names);
  void sizeColumns();
  // Before another stack or year is shown: the stack and year shown keep what was typed; what is refused
  // is given back, to be said with the form staying where it is.
  QStringList tabsChanging();
  bool refusedTabPress();        // a press on a tab: true when it is refused, and said so
  QStringList checkRateCells();  // every nuclide row; gives what is refused, a line per rate
  void showRefusals(const QStringList& Refusals);
  // Rewrites the rate cell of a nuclide row from what it shows (CheckRateCell); gives the refusal to show.
  QString checkRateCell(int ARow);
  HeldRate heldRate(int ARow) const;  // the rate a cell held before it was typed over
  void showCheckedCell(int ARow, const std::string& Typed, const RateCellCheck& Checked, HeldRate Held);
  void showRateCell(int ARow, const std::string& Typed, const std::string& Shown);
  std::optional<double> keptRate(int ARow) const;  // the rate a cell holds while it shows it
  void redrawAndSync();                            // after a removal
  TTabDataStorage& currentTab();
  bool individual_;
  bool variable_;
  TStringArray allowable_;  // the nuclides the chosen runs allow, as the list box offers them
  TStringArray shown_;
  int shownStack_ = 0, shownYear_ = 0;
  int dragFromTab_ = -1;
};

}  // namespace velta::atmos
