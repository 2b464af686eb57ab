// Input forms of the river individual dose: the river run picker, the discharge rates and the habits
// per section and age group. Decisions live in plain methods that tests call; the widgets only show.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <array>

#include "req_template.h"
#include "velta_types.h"

namespace velta::models {

// "Model information": stored river runs filtered by kind and by nuclides; a run picked by a
// double-click, its nuclides kept in the filter and, for a dynamic run, its output times ticked.
class TfrmRiverEvxModelPicker : public TfrmReqTemplate {
 public:
  explicit TfrmRiverEvxModelPicker(TRequester* AOwner);
  int SelectedModelID = -1;
  std::vector<TIDPairing> SelectedNuclides;  // the filter, ascending by name
  TStringArray AvailableNuclides;            // every nuclide of the library
  TIntArray ModelIDs;                        // run of grid row i + 1
  TIntArray Times;                           // [y]
  TStringArray HandedNuclides;               // set by the requester before showing
  int Tag = 0;                               // 1: keep the times handed in

  QButtonGroup* rgpModelType;  // 0 screening, 1 dynamic, 2 show all
  QListWidget* lstAvailableNucs;
  QListWidget* lstSelectedNucs;
  QPushButton* cmdAddNuclides;
  QPushButton* cmdRemoveNuclides;
  QLabel *lblNucGroupUnselected, *lblNucGroupSelected;
  QLabel *lblModelName, *lblModelDate, *lblModelType;
  QPushButton* cmdClearModel;
  QTableWidget* sgdModels;
  QLabel *lblTimesNotSelected, *lblTimesScreeningSelected, *lblTimesDynamicSelected;
  QListWidget* chklstOutputTimes;

  void RefreshGrid();
  void ResetAvailable();
  void AddToFilter(const QStringList& names);
  void RemoveFromFilter(const QString& name);
  void cmdRemoveNuclidesClick();
  // Picks the run of a grid row (from 1); nothing happens below the heading or without runs.
  void PickRow(int Row);
  void cmdClearModelClick();
  void UpdateHints();
  TIntArray TickedTimes() const;
  QStringList KeptNuclides() const;
  // What showing does: the filter and the picked run and times handed in restored.
  void Restore();

 protected:
  void showEvent(QShowEvent* event) override;
};

// "Discharge information": the picked run's nuclides chosen for the assessment, with rates [Bq/y].
class TfrmRiverEvxNuclides : public TfrmReqTemplate {
 public:
  explicit TfrmRiverEvxNuclides(TRequester* AOwner);
  TStringArray SelectedNuclides;
  TDoubleArray Discharges;  // -1 not given
  TStringArray DischargeNucNames;
  TDoubleArray DischargeNucAmounts;
  QLabel* pnlNoModel;
  QListWidget* lstAvailable;
  QPushButton* cmdAddSelected;
  QPushButton* cmdRemoveAll;
  QTableWidget* sgdNuclides;

  void ClearNucs();
  void AddNuc(const std::string& NucName, double NucDisRate);
  void SetDischargeRate(int NucIndex, double DischargeRate);
  void cmdAddSelectedClick();
  void cmdRemoveAllClick();
  void RemoveRow(int Row);
  // A typed rate of a nuclide row (from 1): 1e-30 to 1e30 is kept whole; anything else gives the previous
  // rate back without a message, or, with none, the warning and an empty cell.
  void CommitRate(int Row, const QString& text);
  void BuildGrid();

 private:
  double GetDisRate(const std::string& NucName) const;
  bool building_ = false;
};

// "Habit data & exposure pathways": per river section and age group the pathways and their values.
class TfrmRiverEvxHabits : public TfrmReqTemplate {
 public:
  enum Box { OCCUPANCY, FISH, WATER };
  explicit TfrmRiverEvxHabits(TRequester* AOwner);
  TRiverHabits HabitData;  // [section][age]
  int TreatmentType = 0;
  std::array<double, 3> OccupancyCritical{}, OccupancyAverage{};   // [h/y] per age
  std::array<double, 3> IngRateFishCritical{}, IngRateFishAverage{};  // [kg/y]
  std::array<double, 3> IngRateWaterDefault{};                     // [l/y]

  QLabel* pnlNoModel;
  QTabBar* tabSections;
  struct AgeControls {
    QGroupBox* group;
    QCheckBox *used, *extBeta, *extGamma, *fish, *water;
    QLineEdit *occupancy, *fishRate, *waterRate;
    QRadioButton *occupancyAvg, *occupancyCrit, *fishAvg, *fishCrit, *untreated, *treated;
    QCheckBox* waterDefault;
  };
  std::array<AgeControls, 3> ages;

  int CurrentSection() const { return std::max(0, tabSections->currentIndex()); }
  void ResetHabitData(int SectionIndex, TRiverHabits& Data) const;
  void ShowSections();
  void ShowSection();
  void EnableControls();
  // A typed value of one box of an age group in the section shown (rules of the habits form), on every
  // leave of the box, Enter in it, and a choice of a typical value; true when the value typed is taken.
  bool CommitBox(int Age, Box Which, const QString& text);
  // Before another section shows: a number typed and not yet left goes into the section it was typed for.
  void tabSectionsChanging();
  void SetFlag(int Age, bool TRiverHabit::*Field, bool value);
  void CopySection(int From, int To);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool building_ = false;
  int pressedTab_ = -1;
  int shownSection_ = 0;  // the section the boxes show: the current one, but while the tab changes
};

}  // namespace velta::models
