// "Discharged Nuclides": the nuclides a marine dose assessment discharges, chosen from the chain heads
// of its supporting run, with their rates [Bq/y]. A discharge history has one tab per year, each with
// its own table; otherwise the one tab "Continuous". The grid shows the current tab; rows 1 to
// row count - 2 are nuclides and the last row stays blank.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <string>

#include "contamination.h"
#include "req_template.h"
#include "tab_data_storage.h"
#include "velta_types.h"

namespace velta::marine {

class TfrmEvxDischarges : public TfrmReqTemplate {
 public:
  explicit TfrmEvxDischarges(TRequester* AOwner);

  int PrevRow = 0;                              // the grid row selected last
  int nYears = 1;                               // years of discharge
  arrayOfTabPages tabPagesData;                 // one table per tab
  arrayOfTabPages tabPagesReserve;              // the tables as they were when the form was shown
  const TContamination* AllNuclides = nullptr;  // the run's chain heads with its own rates; not owned
  bool ErrorButtonhit = false;   // a rate was just refused: the next press on the tabs drags nothing
  int MDownX = -1, MDownY = -1;  // grid cell of the last mouse press
  int Tag = 0;                   // 1 while "Remove all nuclides" empties the grid
  std::string CalcType;          // the assessment type when the form belongs to no recipe

  QLabel* pnlNoModel;
  QTabBar* TabControlInstance;
  QWidget* pnlTab;  // what the tab control holds
  QListWidget* lstAvailable;
  QTableWidget* sgdNuclides;
  QPushButton* cmdAddSelected;
  QPushButton* cmdRemoveAll;
  QPushButton* btnYearsMatch;

  // ---- Used by the requester ----
  void setEnvModelReady(bool Ready);
  bool EnvModelReady() const { return pnlNoModel->isHidden(); }
  void SetAllNuclides(const TContamination* Input) { AllNuclides = Input; }
  void SetAvailable(const TStringArray& Names);  // the list of nuclides offered
  TStringArray Available() const;
  int ParentCount() const { return sgdNuclides->rowCount() - 2; }
  int nYearsOfDischarges() const { return nYears; }
  void setNYearsOfDischarges(int Years) { nYears = Years; }
  const arrayOfTabPages& tabPagesRecords() const { return tabPagesData; }
  bool IsVariable() const;
  void RemoveAll();
  void addTabSheets();
  void initArrayOfTabRecords(int numberOfYears);
  void SelectNuclide(const std::string& Name, double Quantity);
  void OpenFirstTab();
  void LoadOldDischarges(const TVariableDischarges& OldDischarges,
                         const TContamination& AllDischargesFromEnvModel);
  std::string GetNuclide(int Index) const;  // nuclide row Index + 1; empty outside
  // The rate of the nuclide's row (the rate given, exactly, while the row shows it untouched); -1 below 1e-30
  // and -3 not a number (both after a message), -2 no row.
  double GetConc(const std::string& name);
  void SetConc(const std::string& name, double Value);

  // ---- The user's commands ----
  void FormShow();
  void btnOKClick() override;
  void btnCancelClick() override;
  void cmdAddSelectedClick();
  void cmdRemoveAllClick();
  void RemoveNuclideRow(int ARow);
  // The rate typed into a nuclide row: taken by the current tab's table, or refused and shown as before.
  void CommitRow(int ARow);
  void tabPageChange();  // the grid and the list show the current tab
  // The current tab dropped onto tab Target: its table is copied there after the user agrees.
  void DropTabOnto(int Target);
  void btnYearsMatchClick();
  void SortGridRows();
  void FocusNuclideRow(const std::string& Name);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TTabDataStorage* currentTable();  // the table of the year the grid shows
  int rowOf(const QString& name) const;
  void clearGrid();
  void insertNuclideRow(int Row, const QString& Name, double Rate);
  void finishEditing();
  void syncUnSelected(TTabDataStorage& table);
  void copyTable(int From, int To);
  bool building_ = false;
  int pressedTab_ = -1;
  int shownTab_ = -1;  // the tab whose year the grid shows: the current tab, but while a tab change
                       // commits the year left
};

}  // namespace velta::marine
