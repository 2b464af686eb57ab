// Input forms of the food-chain requesters that choose the food models and edit the plant- and
// animal-dependent parameters. The decisions (which rows show, where Enter moves, what a typed value
// becomes) are plain methods that tests call; the widgets only show and read values.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <map>
#include <string>

#include "agrimo_parameter_rows.h"
#include "req_template.h"

namespace velta::models {

// "Models": six check boxes, all checked at creation. Property indexes: 0 Cow, 1 Sheep, 2 GreenVeg,
// 3 RootVeg, 4 Fruit, 5 Grain.
class TfrmAgrimoModels : public TfrmReqTemplate {
 public:
  explicit TfrmAgrimoModels(TRequester* AOwner);
  QCheckBox *chkCOW, *chkSHP, *chkFRT, *chkGRN, *chkGVG, *chkRVG;
  bool GetByIndex(int Index) const;
  void SetByIndex(int Index, bool Value);
};

// The widgets of one parameter form by control name. OK commits every edit the user changed and has
// not left yet, as leaving it would.
struct ParameterControls {
  std::map<std::string, QLineEdit*> edits;
  std::map<std::string, QLabel*> labels;
  std::map<std::string, QToolButton*> restores;
};

// "Plant dependent model parameters": one tab per used plant model.
class TfrmAgrimoPlantDep : public TfrmReqTemplate {
 public:
  explicit TfrmAgrimoPlantDep(TRequester* AOwner);
  TAgrimoPlantModels PlantModels;
  QTabBar* tabModels;
  QWidget* page;  // the parameter rows under the tabs
  QLabel *Label1, *Label2, *lblContCropNum;
  ParameterControls controls;

  void SetDefaults(const TAgrimoPlantModels& Defaults);
  void FormShow();
  // Before another tab shows: the edits typed and not yet left go into the model shown until now.
  void tabModelsChanging();
  void tabModelsChange();
  void EditExit(const std::string& edit);
  void RestoreClick(const std::string& button);
  // The edit the Enter key moves to from an edit.
  std::string NextEdit(const std::string& edit) const;
  void ShowPlantModel(int Model);
  int currentModel() const;  // index into PlantModels of the current tab, -1 without tabs
  void btnOKClick() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TIntArray TabIndexes;
  TAgrimoPlantModels DefaultPlantModels;
  int shownModel_ = -1;  // the model the edits show and commit into
  bool shown(const std::string& name) const;
};

// "Animal dependent model parameters": one tab per used animal model.
class TfrmAgrimoAnimalDep : public TfrmReqTemplate {
 public:
  explicit TfrmAgrimoAnimalDep(TRequester* AOwner);
  TAgrimoAnimalModels AnimalModels;
  QTabBar* tabAnimals;
  QWidget* page;
  QLabel *Label1, *Label2;
  ParameterControls controls;

  void SetDefaults(const TAgrimoAnimalModels& Defaults);
  void FormShow();
  void tabAnimalsChanging();
  void tabAnimalsChange();
  void EditExit(const std::string& edit);
  void RestoreClick(const std::string& button);
  std::string NextEdit(const std::string& edit) const;
  void ShowAnimalModel(int Model);
  int currentModel() const;
  void btnOKClick() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TIntArray TabIndexes;
  TAgrimoAnimalModels DefaultAnimalModels;
  int shownModel_ = -1;  // the model the edits show and commit into
};

}  // namespace velta::models
