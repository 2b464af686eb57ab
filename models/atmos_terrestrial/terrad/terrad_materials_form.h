// "Soil model and material composition": the soil model, the material of each soil box and an editor
// of the run's materials (name, density, element mass fractions), with materials loaded from earlier
// runs. The decisions are plain methods; the widgets only show and read values.
#pragma once

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <array>

#include "req_template.h"
#include "terrad_material.h"

namespace velta::models {

inline constexpr int MAX_TERRAD_BOXES = 5;
inline constexpr int MAX_TERRAD_MATERIALS = 6;  // tabs of the editor
inline constexpr const char* UNDISTURBED_MODEL = "Undisturbed";
inline constexpr const char* WELL_MIXED_MODEL = "Well mixed";

// A soil box's depth range from its top to its bottom [m]: "0.01 - 0.03m".
QString BoxDepthText(double top, double bottom);

class TfrmTerradMaterials : public TfrmReqTemplate {
 public:
  explicit TfrmTerradMaterials(TRequester* AOwner);

  TIntArray SavedTerradIDs, SavedMaterialIDs;
  TTerradMaterials Materials;  // working copies
  bool FixedModelMode = false;
  int NumBoxes = 5;
  QString UndisturbedPic, WellMixedPic;  // the soil-model pictures of the installation

  QButtonGroup* rgpModel;
  QRadioButton* rbUndisturbed;
  QRadioButton* rbWellMixed;
  QLabel* imgModel;  // the chosen model's picture; the box lists lie over its boxes
  std::array<QLabel*, MAX_TERRAD_BOXES> lblBox{}, lblBoxLayers{};  // "Box k:" and its depth range
  std::array<QComboBox*, MAX_TERRAD_BOXES> cbxCompartment{};
  QTabBar* tabMaterials;
  QLineEdit* txtMaterialName;
  QLineEdit* txtMaterialDensity;
  QListWidget* lstAvailable;
  QTableWidget* sgdSelected;
  QLabel* imgMaterialValidation;  // tick or cross
  QLabel* lblMaterialValidation;
  QLabel* lblFraction;
  QPushButton* cmdNew;
  QPushButton* cmdClear;
  QComboBox* cbxLoadAmt;
  QComboBox* cbxLoadMaterial;
  QPushButton* cmdLoadMaterial;

  // The material shown on the editor (the current tab), or -1.
  int CurrentMaterial() const;
  void ShowMaterial(int index);
  void RebuildTabs();
  // The box lists offer every material but the air (item i is material i + 1).
  void RefillBoxLists();
  void rgpModelClick();
  // The boxes in use: NumBoxes with a file's boxes, else 5 or 1 by the chosen model.
  int BoxesInUse() const;
  bool MaterialsSelected() const;
  bool UsedMaterialsAreValid() const;
  void SwitchToInvalidMaterial();
  // The material of a box list (empty when none is chosen).
  std::string BoxMaterial(int box) const;
  void setBoxMaterial(int box, const std::string& name);

  // Editor commits: a fraction of 0 to 1 (rounded to two decimals, ties to even) of the current
  // material's selected element at row - 1; a unique name of at most 20 characters; a density of at
  // least 0.001 and below 1000 (another number is warned about). A fraction that is not a number from 0
  // to 1, and a density that is not a number, change nothing without a word.
  void CommitFraction(int row, const QString& text);
  // Before another tab shows: the name and density typed and not yet left go into the material shown.
  void tabMaterialsChanging();
  // Leaving the name or the density box (and Enter in it); true when the text typed stands as the
  // material's name or density, false when it was refused and the box shows the material's again.
  bool CommitName(const QString& text);
  bool CommitDensity(const QString& text);
  void AddAvailableElement(int row);
  void RemoveSelectedElement(int row);
  // The pointer turns into a hand over the "Remove" cell of an element of the material shown.
  void sgdSelectedMouseMove(int col, int row);
  void cmdNewClick();
  void cmdClearClick();
  void cbxLoadAmtChange();
  void cmdLoadMaterialClick();
  // Appends a material of a stored run (name, density, composition) and shows it.
  void LoadMaterial(int amtId, int materialNumber);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // True when the name or density is taken.
  bool storeName(int index, const QString& text);
  bool storeDensity(int index, const QString& text);
  bool filling_ = false;
  int shownMaterial_ = -1;  // the material the editor shows and commits into
};

}  // namespace velta::models
