// Input forms of the plume run's requesters. Each keeps its decisions in plain methods that tests call;
// the widgets only show and read values.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTabBar>
#include <QTableWidget>
#include <array>

#include "model_nuclides.h"
#include "req_template.h"
#include "track_bar_panel.h"

namespace velta::models {

// "Discharges": available nuclides, the chosen ones with rate and parameters in a grid.
class TfrmVirevNuclides : public TfrmReqTemplate {
 public:
  enum Tab { ALL_NUCLIDES = 0, COMMON_NUCLIDES = 1 };
  explicit TfrmVirevNuclides(TRequester* AOwner);
  TModelNuclides Nuclides{2};
  QTabBar* tabNuclides;  // "All nuclides" / "Common nuclides": the common list stays selected
  QListWidget* lstAvailableNucs;
  QPushButton* cmdAddSelected;
  QPushButton* cmdRemoveAll;
  QProgressBar* pgrsAddSelected;
  QTableWidget* sgdSelected;  // row 0 holds the column texts (shown in the grid's header)
  QLabel* lblSummary;
  int PreviousCol = 0, PreviousRow = 0;
  QString PreviousValue;
  int MDownX = -1, MDownY = -1;  // grid cell (column, row) under the mouse when a button was pressed

  void RefreshAvailableList();
  void RefreshNuclideGrid();
  void cmdAddSelectedClick();
  void tabNuclidesChange();
  // A typed cell of the grid (row from 1, column as in the grid): False when the value is not taken,
  // with the range dialog for a number out of range and without a word for text that is not a number;
  // the cell then shows the list's value again.
  bool CommitCell(int ACol, int ARow, const QString& text);
  // Mouse on the grid: the pointing hand over a discharged row's "Remove"; pressing and releasing on
  // the same "Remove" removes that nuclide with its daughters.
  bool IsRemoveCell(int ACol, int ARow) const;
  void sgdSelectedMouseDown(int ACol, int ARow);
  void sgdSelectedMouseUp(int ACol, int ARow);
  static QString SummaryText(const TModelNuclides& nuclides);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool sized_ = false;  // sized to the content once, at the first show
};

// "Roughness length": one radio button per roughness class.
class TfrmVirevRoughness : public TfrmReqTemplate {
 public:
  explicit TfrmVirevRoughness(TRequester* AOwner);
  TIntArray IDs;
  TDoubleArray Roughness;  // [m], ascending
  QButtonGroup* rgpRoughness;

  int SelectedID() const;
  void setSelectedID(int id);  // an id not in the list selects the fourth class
  // Every digit of the selected length, so that the library gets exactly the class's value.
  std::string SelectedRoughness() const;
};

// "MET sampling scheme": the schemes, and a wind-speed and a mixing-layer bar for each of the first six
// categories. Values are held exactly (defaults, loaded or accepted values); a value becomes a bar's
// reading only when its bar moves.
class TfrmVirevMET : public TfrmReqTemplate {
 public:
  static constexpr int SHOWN_CATEGORIES = 6;
  static constexpr int ML_STEPS = 60;         // mixing-layer bar range 0 to 60
  static constexpr double ML_STEP = 50;       // [m] per position
  static constexpr double LEAST_WIND = 0.5;   // [m/s]
  static constexpr double LEAST_MIXING = 50;  // [m]

  explicit TfrmVirevMET(TRequester* AOwner);
  TIntArray IDs;
  TStringArray Schemes;
  TIntArray CategoryID, Raining;
  TStringArray CategoryName;
  TDoubleArray Def_WindSpeed, Def_MixingDepth, WindSpeed, MixingDepth, Load_WS, Load_ML;
  int Min_ML = 0;          // [m] the largest release height
  int Max_ML = 3000;       // [m]
  TIntArray MaxWindSpeed;  // [m/s] per category, whole
  TIntArray MinWindSpeed;  // [m/s] per category, whole
  QButtonGroup* rgpSchemes;
  QGroupBox *grpWS, *grpML;
  std::array<TTrackBarPanel*, SHOWN_CATEGORIES> WS_Bars{};
  std::array<TTrackBarPanel*, SHOWN_CATEGORIES> ML_Bars{};
  QLabel *lblRainHosker, *lblRainDoury, *lblMLMin50, *lblMLConst1, *lblMLConst2;
  QLabel* lblLimited;  // one line naming loaded values that were brought within the limits

  int SelectedID() const;
  void setSelectedID(int id);  // an id not in the list changes nothing
  std::string SelectedScheme() const;
  // The smallest of the six displayed mixing layer heights, rounded to whole metres.
  int MinMixingDepth() const;
  void setMinMixingDepth(int metres) { Min_ML = metres; }
  void LoadSchemeDefaults();
  void SetWindSpeeds(const TDoubleArray& speeds);
  void SetMixingDepth(const TDoubleArray& depths);
  void SetFromLoad(const TDoubleArray& speeds, const TDoubleArray& depths);
  TDoubleArray GetWindSpeeds() const { return WindSpeed; }
  TDoubleArray GetMixingDepths() const { return MixingDepth; }

  // Bar scales: a vertical bar reads from the top. Positions are rounded to whole numbers and kept
  // within the bar.
  static int WindSpeedPosition(double speed, int maximum);
  static double WindSpeedReading(int position, int maximum);
  static int MixingDepthPosition(double depth);
  static double MixingDepthReading(int position);
  // Change handlers of the bars of category Index (the bar's position is already set) and the Reset
  // buttons (the scheme's value again, exactly).
  void WindSpeedBarChange(int Index);
  void MixingDepthBarChange(int Index);
  void ResetWindSpeedClick(int Index);
  void ResetMixingDepthClick(int Index);
  // Values that arrive from a stored run or an input file, or were accepted before, brought within the
  // limits of the displayed categories (wind speed 0.5 m/s to the category's largest, mixing layer the
  // largest release height or 50 m up to 3000 m); returns one text naming what was changed, or empty.
  QString LimitShownValues();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showCategory(int Index);  // bar positions and headers from the held values
  bool sized_ = false;           // sized to the content once, at the first show
};

}  // namespace velta::models
