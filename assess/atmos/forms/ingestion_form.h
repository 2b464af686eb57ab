// "Ingestion data": for every receptor and age group, which foods are eaten, at which rate and how much
// of it is produced locally. The decisions sit in ingestion_rules.h; this form shows and reads them.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <array>
#include <optional>
#include <vector>

#include "ingestion_rules.h"
#include "receptors.h"
#include "req_template.h"

class QComboBox;

namespace velta::atmos {

class TfrmAtmosIngestion : public TfrmReqTemplate {
 public:
  enum Column { FOOD = 0, RATE_TYPE = 1, RATE = 2, FRACTION = 3, SCALED = 4, INCLUDE = 5 };
  explicit TfrmAtmosIngestion(TRequester* AOwner);

  TIntArray SelectedAgeTabs;  // the age tab last shown, per receptor
  TReceptors Data;

  QLabel* pnlNoPathways;
  QWidget* receptorArea;  // the receptor tabs with their ages and grid
  QTabBar* tabReceptors;
  std::array<QCheckBox*, 3> chkAge{};
  QTabBar* tabAges;
  QLabel* pnlNoAges;
  QTableWidget* sgdIngestion;  // one row per food
  QWidget* panelPercent;
  QPushButton *btnCritical, *btnAverage, *btnOtherAges;

  void SetUpForm(bool FoodModelSelected, bool FoodPathSelected);

  // The age shown: the selected age tab's position among the age names (0 when none).
  int ShownAge() const;
  QComboBox* rateTypeList(int Row) const;
  QCheckBox* includeBox(int Row) const;

  void tabReceptorsChange();
  void tabAgesChange();
  void chkAgeClick(int Age);
  void ValidateRows();
  void StoreShownAge();
  void RateTypeChange(int Row);
  void IncludeClick(int Row);
  void btnCriticalClick();
  void btnAverageClick();
  void btnOtherAgesClick();
  // A receptor tab (DraggedAges False) or the age tabs (True) dropped on receptor tab Target.
  void tabReceptorsDragDrop(bool DraggedAges, int Target);
  void btnOKClick() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadReceptor();
  void showAge();
  void showRowIncluded(int Row, int Age);
  void showRowExcluded(int Row);
  void showNumber(int Row, int Column, double Value);
  std::optional<double> keptNumber(int Row, int Column) const;
  double heldNumber(int Row, int Column, double Stored) const;
  void setAllRates(TIngRateType type);
  std::vector<IngestionRow> shownRows() const;
  int receptor() const { return tabReceptors->currentIndex(); }

  bool loading_ = true;
  int shownReceptor_ = -1;  // the receptor and age whose habits the grid holds (age -1: none)
  int shownAge_ = -1;
  QPoint dragStart_;
};

}  // namespace velta::atmos
