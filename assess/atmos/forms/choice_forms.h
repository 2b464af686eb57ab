// "MET Data", "Populations" and "Delay times": the small choice forms of the atmospheric assessments.
// The decisions sit in choice_rules.h; these forms show and read them.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>

#include "atmos_records.h"
#include "choice_rules.h"
#include "req_template.h"
#include "velta_types.h"

namespace velta::atmos {

// The meteorological data file of the chosen plume run's scheme.
class TfrmAtmosMET : public TfrmReqTemplate {
 public:
  explicit TfrmAtmosMET(TRequester* AOwner);
  TIntArray MetIDs;
  int RowChecked = -1;
  QWidget* pnlMain;
  QTableWidget* sgdMET;  // one row per file

  void SetUpForm(const std::string& Site, int VirevID, int SavedMetID);
  bool FormCompleted() const { return MetID() != -1; }
  int MetID() const;
  QCheckBox* rowBox(int Index) const;
  void BoxClick(int Index);
  void sgdMETEnter();  // Enter on the current row
  void btnOKClick() override;

 private:
  void showChoice();
  SingleChoice choice_;
};

// The population grid of the site (collective assessments).
class TfrmAtmosPopulations : public TfrmReqTemplate {
 public:
  explicit TfrmAtmosPopulations(TRequester* AOwner);
  TIntArray GridIDs;
  QLabel* pnlMain;  // "A site must be chosen before an exposure group can be selected."
  QGroupBox* grpGridBox;
  QTableWidget* sgdPopulations;  // one row per grid
  QWidget* NoGrids;
  QLabel* lbSiteMessage;

  void SetUpForm(const std::string& Site, const TPopulationGrid& PopGrid);
  // Throws std::runtime_error "No populations have been selected." when no row is checked.
  void GetSelectedPopulation(TPopulationGrid& PopGrid) const;
  bool FormCompleted() const;
  QCheckBox* rowBox(int Index) const;
  void BoxClick(int Index);
  void sgdPopulationsEnter();

 private:
  void showChoice();
  SingleChoice choice_;
};

// The delay between production and consumption of each food [days].
class TfrmAtmosDelays : public TfrmReqTemplate {
 public:
  // Individual: every food with its individual delay; otherwise the collective foods.
  TfrmAtmosDelays(TRequester* AOwner, bool Individual);
  TStringArray FoodCodes;
  TStringArray FoodNames;
  TDoubleArray FoodDelays;
  QTableWidget* sgdDelays;  // one row per food
  QPushButton* BitBtnDefaults;

  void SetUpForm(const TStringArray& Foods, const TDoubleArray& Delays);
  void CheckGridValues();
  void sgdDelayEnter();
  void BitBtnDefaultsClick();
  void btnOKClick() override;

 private:
  bool individual_;
  QTableWidgetItem& delayCell(int Row);
  std::string typedDelay(int Row);  // the cell's text, or its kept delay in full while still shown
  bool checkDelayCell(int Row);     // false when letters were refused
};

}  // namespace velta::atmos
