// A set-up window and calculation manager for tests of a room's recipes: the manager steps with the
// framework's rules and saves through FinishUpRecipe; the host records the status line.
#pragma once

#include <QString>

#include "recipe.h"

namespace velta::testing {

class FakeManager : public CalcManagerLink {
 public:
  void CheckUp(QObject* Sender) override { CheckUpRecipe(Sender); }
  void FinishUp(QObject* sender) override { saved = FinishUpRecipe(*dynamic_cast<TRecipe*>(sender)); }
  void DeleteRecipes() override {}
  void NameChanged(QWidget*, const QString&, const QString&) override {}
  bool saved = false;
};

class FakeHost : public RecipeHost {
 public:
  explicit FakeHost(FakeManager* manager) : manager_(manager) {}
  void UpdateStatus(const QString& Caption) override { status = Caption; }
  void SetProgress(int, int, int) override {}
  void ColourButtons() override {}
  void EnableButtons() override {}
  void ShowSetUpNormal() override {}
  void PassFinished() override {}
  void RecipeIdle() override {}
  QString RunName() const override { return name; }
  QString RunDescription() const override { return description; }
  CalcManagerLink* Manager() const override { return manager_; }
  QString status;
  QString name = QStringLiteral("test run");
  QString description = QStringLiteral("made by a test");

 private:
  FakeManager* manager_;
};

// Steps a recipe through one whole pass in run mode, as "Run" does: fresh calculators, every form's OK
// pressed for the user, Save at the end when every component completed.
inline void runPass(TRecipe& recipe, FakeManager& manager) {
  recipe.BlankCalculators();
  recipe.Mode = 2;
  recipe.Index = 0;
  manager.saved = false;
  recipe.Next();
}

}  // namespace velta::testing
