// The calculation manager "Calculations in Progress": the strip along the bottom of the screen that
// lists the calculations in progress (at most ten), each with its set-up window, name, description
// and a delete button. It starts new calculations and re-opens stored runs, and it is the hub of the
// stepping: every recipe component reports to CheckUp, every finished recipe ends in FinishUp.
#pragma once

#include <QTableWidget>
#include <QWidget>

#include "recipe.h"
#include "velta_types.h"

namespace velta {

class TfrmDataList;
class TfrmRecipeSetUp;

inline constexpr int MAX_CALCULATIONS = 10;

class TfrmCalcManager : public QWidget, public CalcManagerLink {
 public:
  explicit TfrmCalcManager(QWidget* owner);
  ~TfrmCalcManager() override;  // with the set-up windows it lists

  // The navigation window, whose data window is refreshed after a save.
  void setDataList(TfrmDataList* dataList) { dataList_ = dataList; }

  // A new calculation of the end point and method chosen in the navigation window Sender.
  void MakeNewRecipe(TfrmDataList* Sender);
  // A stored run re-opened in a new set-up window.
  void LoadRecipe(const TAssessment& ToLoad);

  void CheckUp(QObject* Sender) override;
  void FinishUp(QObject* sender) override;
  void DeleteRecipes() override;
  void NameChanged(QWidget* setUpWindow, const QString& name, const QString& description) override;
  // Removes every calculation. One whose step is running is hidden and removed once the step returns.
  void DeleteAll();

  // Before a new calculation: open requester forms are closed after the user agrees to lose them,
  // and their set-up windows hidden. False when the user said Cancel.
  bool ConfirmCloseOpenForms();
  // The delete button of a row: confirmation, then the row goes (refused while its step runs).
  void deleteButtonClicked(QWidget* button);
  // Double click on a row.
  void rowDoubleClicked(int row);

  int CalculationCount() const { return sgdRecipes->rowCount(); }
  TfrmRecipeSetUp* setUpWindow(int row) const;

  bool Implemented = false;
  int RecipeRow = -1;
  int EndPointID = -1;
  int MethodID = -1;
  QTableWidget* sgdRecipes;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The owner of the set-up windows and their forms: the manager's own owner, the main window, so that
  // they stay above it as a program's own windows do (the manager itself without an owner).
  QWidget* windowsOwner();
  bool addCalculation(TfrmRecipeSetUp* window, const QString& caption);
  void DeleteRecipeRow(int row);
  int rowOf(const QWidget* setUpWindow) const;

  TfrmDataList* dataList_ = nullptr;
};

}  // namespace velta
