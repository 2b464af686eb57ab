// "Occupancy  & Inhalation Rates": per age group one row per receptor with its occupancy, the time spent
// indoors and the location factors, and the age group's inhalation rate. The decisions sit in
// occupancy_rules.h; this form shows and reads them.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>

#include "occupancy_rules.h"
#include "receptors.h"
#include "req_template.h"

namespace velta::atmos {

class TfrmAtmosOccupancy : public TfrmReqTemplate {
 public:
  // Collective: one "Adult" tab, the occupancy fixed and the inhalation rate not editable.
  TfrmAtmosOccupancy(TRequester* AOwner, bool Collective);

  bool IsInhalationType = false;
  bool IsDepGammaType = false;
  std::int32_t DefaultGridButtonIndex = 7;
  TReceptors Receptors;

  QLabel* pnlMain;  // shows its caption when the age tabs are hidden
  QTabBar* tabAges;
  QTableWidget* sgdOccupancy;  // row 0 holds the headers; receptor k is row k + 1
  QLabel* lblInhalation;
  QLineEdit* txtInhalationRate;
  QPushButton* cmdDefaultInhalation;

  void SetUpForm(bool InhalationPathway, bool DepGammaPathway, bool AnyPathway);
  // The age group shown (its index in the habit data; the adult group on the collective form).
  int ShownAge() const { return shownAge_; }
  bool IsCollective() const { return collective_; }
  bool CellEditable(int ACol, int ARow) const;

  void CheckGrid();
  void StoreAge();
  // The inhalation rate typed (each leave of its box, Enter in it, and storing the age group); true when
  // the rate typed is stored.
  bool CommitInhalationRate();
  void cmdDefaultInhalationClick();
  void DefaultCellClick(int ARow);  // the mouse released over a row's "Default"
  void btnOKClick() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showAge();
  void showValue(int ARow, int Column, double Value);              // Column: index into the value columns
  double shownValue(int ARow, int Column, double Stored) const;  // the value a cell holds
  std::vector<OccupancyColumn> columns_;
  bool collective_;
  int shownAge_ = 0;
  bool shown_ = false;  // set up with at least one pathway
};

}  // namespace velta::atmos
