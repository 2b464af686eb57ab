// Input forms of the river model runs: discharges, screening characteristics, the sections of a
// dynamic river and the water treatment. Each keeps its decisions in plain methods that tests call;
// the widgets only show and read values. -1 means "not entered" and shows as an empty cell or box.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <array>
#include <string>

#include "req_template.h"
#include "river_data.h"

namespace velta::models {

// "Discharge information": the common nuclides of the run type, the discharged ones with their rates.
class TfrmRiverNuclides : public TfrmReqTemplate {
 public:
  explicit TfrmRiverNuclides(TRequester* AOwner);
  TRiverData NuclideInfo{6};
  QTabBar* tabAvailableNucs;
  QListWidget* lstNuclides;
  QPushButton* cmdAddSelected;
  QPushButton* cmdRemoveAll;
  QProgressBar* pgrsAdding;
  QTableWidget* sgdNuclides;

  void FillList();
  void RebuildGrid();
  void AddNuclides(const QStringList& names);
  void cmdAddSelectedClick();
  void cmdRemoveAllClick();
  // "Remove" of a nuclide row (from 1).
  void RemoveRow(int Row);
  // A typed rate of a nuclide row: a rate from 1e-30 to 1e30 is kept whole and shown "0.00E+0"; anything
  // else gives the previous text back, with the range warning for a number (one too large for a double
  // included) and without a message for text that is not a number.
  void CommitRate(int Row, const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool building_ = false;
};

// "River characteristics" of the screening model: the model and its seven values.
class TfrmRiverScreeningParams : public TfrmReqTemplate {
 public:
  enum Value { FLOW_RATE, SSL, DEPTH, WIDTH, DISTANCE, DILUTION, EFFLUENT, VALUE_COUNT };
  explicit TfrmRiverScreeningParams(TRequester* AOwner);
  std::array<double, VALUE_COUNT> Values;  // -1 not entered
  static const std::array<double, VALUE_COUNT> Min_, Max_;
  QButtonGroup* rgpModelType;
  std::array<QLineEdit*, VALUE_COUNT> edits;
  std::array<QLabel*, VALUE_COUNT> labels;

  int ModelType() const;
  void setModelType(int type);
  void rgpModelTypeClick();
  // A typed value (every leave of its box, and Enter in it): outside its range the user is asked to take
  // the bound (Yes) or leave it empty (No); text that is no number keeps the value, without a message.
  // The box then shows the value; true when the number typed is taken.
  bool CommitValue(Value which, const QString& text);
  void ShowValues();
  bool FormIsValid() const;
};

// The ranges the two characteristics forms hold their values to, for the loaders of input files too:
// empty when the form takes the value, else the reason (the forms offer the bound instead).
std::string RiverDischargeRateProblem(double rate);  // [Bq/y]
std::string ScreeningValueProblem(TfrmRiverScreeningParams::Value which, double value);
std::string SectionValueProblem(double TRiverSection::*field, double value);
std::string SedimentDensityProblem(double value);  // [t/m3]

// "River characteristics" of the dynamic model: up to ten sections on three tabs and the bed density.
class TfrmRiverDynamicParams : public TfrmReqTemplate {
 public:
  static constexpr int MaxNumSections = 10;
  explicit TfrmRiverDynamicParams(TRequester* AOwner);
  TRiverSections Params;  // MaxNumSections entries; -1 not entered
  TBoolArray SectionUsage;
  double SedimentDensity = -1;  // [t/m3]
  TDefaultRivers DefaultRivers;
  int FirstUserRiverIndex = -1;
  QSpinBox* updnNumSections;
  QLineEdit* txtDensity;
  QPushButton* btnBlank;
  QButtonGroup* rgpRemoveSections;  // 0 first, 1 last
  QTabBar* tabRiverChars;
  QTableWidget* sgdParams;
  QComboBox* cbxRivers;
  QCheckBox* chkDefaultRivers;
  QCheckBox* chkUserRivers;
  QPushButton* cmdLoadRiver;

  int SectionCount() const { return updnNumSections->value(); }
  void BuildGrid();
  // A typed cell of the tab the grid shows (column from 1, row = section from 1); the bounds are offered,
  // and text that is not a number gives the previous text back without a message.
  void StoreCell(int Col, int Row, const QString& text);
  // Adding a section, or removing the last (or, with "Remove first section", the first) one.
  void ChangeSectionCount(int count);
  // The density typed (every leave of its box, and Enter in it); true when it is taken.
  bool CommitDensity(const QString& text);
  void btnBlankClick();
  void BuildRiverList();
  void cmdLoadRiverClick();
  void SetRiverCharacteristics(const TRiverSections& NewParams, double Density);
  void GetRiverCharacteristics(TRiverSections& NewParams, double& Density) const;
  bool GridIsComplete() const;
  bool SedimentDensityIsValid() const { return SedimentDensity > 0; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool building_ = false;
  int oldPosition_ = 1;
  int shownTab_ = 0;  // the tab whose columns the grid shows: the current one, but while the tab changes
};

// "Water treatment": the method and, for coagulation or slow sand filtration, the factor per element.
class TfrmRiverWaterTreatment : public TfrmReqTemplate {
 public:
  explicit TfrmRiverWaterTreatment(TRequester* AOwner);
  TStringArray Elements;
  TTwoDimStringArray Isotopes;
  TTwoDimDoubleArray GridValues, DefaultValues;  // [treatment][element]
  TStringArray Headings;
  QButtonGroup* rgpTreatment;
  QTableWidget* sgdParams;
  QLabel* lblNoElements;

  int Treatment() const;
  void setTreatment(int method);
  void ShowMethod();
  // A typed factor of an element row (from 1): a number >= 0 is stored; anything else is ignored, without
  // a message, and the cell shows the factor held again.
  void CommitCell(int Row, const QString& text);
  void ReloadDefault(int Row);
  bool GridIsValid() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool building_ = false;
};

}  // namespace velta::models
