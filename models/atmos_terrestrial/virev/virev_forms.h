// Input forms of the plume run's requesters. Each keeps its decisions in plain methods that tests call;
// the widgets only show and read values.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

#include "model_nuclides.h"
#include "req_template.h"

namespace velta::models {

// "Discharges": available nuclides, the chosen ones with rate and parameters in a grid.
class TfrmVirevNuclides : public TfrmReqTemplate {
 public:
  explicit TfrmVirevNuclides(TRequester* AOwner);
  TModelNuclides Nuclides{2};
  QListWidget* lstAvailableNucs;
  QPushButton* cmdAddSelected;
  QPushButton* cmdRemoveAll;
  QTableWidget* sgdSelected;
  QLabel* lblSummary;

  void RefreshNuclideGrid();
  void cmdAddSelectedClick();
  // A typed cell of the grid (row from 1, column as in the grid): False, with the dialog shown, when
  // the value is refused; the cell then shows the list's value again.
  bool CommitCell(int ACol, int ARow, const QString& text);
  static QString SummaryText(const TModelNuclides& nuclides);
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

// "MET sampling scheme": the schemes, and the wind speed and mixing layer height of each category.
class TfrmVirevMET : public TfrmReqTemplate {
 public:
  explicit TfrmVirevMET(TRequester* AOwner);
  TIntArray IDs;
  TStringArray Schemes;
  TIntArray CategoryID, Raining;
  TStringArray CategoryName;
  TDoubleArray Def_WindSpeed, Def_MixingDepth, WindSpeed, MixingDepth, Load_WS, Load_ML;
  int Min_ML = 0;          // [m] the largest release height
  int Max_ML = 3000;       // [m]
  TIntArray MaxWindSpeed;  // [m/s] per category
  QButtonGroup* rgpSchemes;
  QLabel *lblRainHosker, *lblRainDoury, *lblMLMin50, *lblMLConst1, *lblMLConst2;
  QTableWidget* sgdCategories;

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
  void showValues();
  // A typed wind speed (column 1) or mixing layer height (column 2) of a displayed category: kept
  // within the category's limits (wind speed 0.5 m/s to its largest, mixing layer the largest release
  // height or 50 m to 3000 m). False when the text is not a number.
  bool CommitValue(int row, int column, const QString& typed);

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velta::models
