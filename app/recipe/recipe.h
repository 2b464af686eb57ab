// The calculation framework: a recipe is one model run or dose assessment, an ordered list of
// components (requesters first, each owning one input form, then calculators, each one computation
// step). The set-up window owns the recipe, the recipe its components, a requester its form; the
// calculation manager advances the recipe through CheckUp and ends it through FinishUp.
//
// Stepping is nested and synchronous on the one GUI thread:
//   Mode 0 idle, 1 step through (forms shown in order, Back possible), 2 run (each requester's OK is
//   pressed for the user), 3 one form opened on its own (accepting it does not advance the recipe).
//
// Two-phase set-up: a concrete recipe's constructor only sets NumRequestors and creates its requesters
// into RecipeComps; whoever creates it (the recipe factory) then calls BlankCalculators(), which the
// concrete recipe overrides to create its calculators. (Virtual calls made during construction would
// not reach the concrete class.)
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QLabel;
class QWidget;

namespace velta::xml {
class XmlDocument;  // a loaded, validated XML input file (platform/xml)
}

namespace velta {

class TRecipe;
class TRecipeComp;

// The calculation manager as the recipes see it.
class CalcManagerLink {
 public:
  virtual ~CalcManagerLink() = default;
  // A recipe component reports (completed, asked to go back, or a calculator finished).
  virtual void CheckUp(QObject* Sender) = 0;
  // A recipe has passed its last component: the manager saves it.
  virtual void FinishUp(QObject* sender) = 0;
  // Removes every calculation whose recipe has DeleteMePlease set.
  virtual void DeleteRecipes() = 0;
  // The set-up window's name or description changed: the manager's row shows them.
  virtual void NameChanged(QWidget* setUpWindow, const QString& name, const QString& description) = 0;
};

// The set-up window as its recipe and the recipe's components see it.
class RecipeHost {
 public:
  virtual ~RecipeHost() = default;
  virtual void UpdateStatus(const QString& Caption) = 0;  // status line, repainted at once
  virtual void SetProgress(int minimum, int maximum, int position) = 0;
  virtual void ColourButtons() = 0;    // requester buttons take their requesters' colours
  virtual void EnableButtons() = 0;    // every requester button enabled again
  virtual void ShowSetUpNormal() = 0;  // the set-up window shown in normal size
  virtual void PassFinished() = 0;     // after a save: "&Step Through" and the progress bar at its minimum
  virtual void RecipeIdle() = 0;       // the outermost step of the recipe has returned
  virtual QString RunName() const = 0;
  virtual QString RunDescription() const = 0;
  virtual CalcManagerLink* Manager() const = 0;  // nullptr when the window belongs to no manager
  // The warning line under the status (a run-time estimate); nullptr when the window has none.
  virtual QLabel* WarningLabel() const { return nullptr; }
  // After a Save that committed: where the run was stored ("Stored as <name> in <project> ...").
  virtual void RunStored(const QString& /*text*/) {}
};

// Button colours of a requester: not yet accepted, accepted.
inline const QColor REQUESTER_PENDING = QColor(128, 0, 0);   // maroon
inline const QColor REQUESTER_ACCEPTED = QColor(0, 0, 255);  // blue

class TRecipe : public QObject {
 public:
  // Done and DeleteMePlease False, Index 0, Mode 0, AmtID -1, AmtTypeID := TypeID.
  TRecipe(RecipeHost* AOwner, int TypeID);
  ~TRecipe() override;

  int NumRequestors = 0;  // the first NumRequestors entries of RecipeComps are requesters
  int Mode = 0;           // 0 idle, 1 step through, 2 run, 3 one form
  bool Done = false;      // the last component was passed; Save sets it to its own outcome
  bool DeleteMePlease = false;
  int Index = 0;                          // the current component
  int RecipeCompCount = 0;                // requesters and calculators together
  std::vector<TRecipeComp*> RecipeComps;  // owned by the recipe (QObject children)
  int AmtID = -1;                         // the end point (new calculation) or stored type (re-opened run)
  int AmtTypeID = -1;                     // run type given to the constructor
  QString AmtTypeName;
  int AmtModel = -1;    // the method (new) or stored type (re-opened); the type most recipes store
  QString RecipeImage;  // picture shown by the set-up window

  // Moves on to the component at Index; past the last one: Done and the manager's FinishUp.
  virtual void Next();
  // Stores the run and sets Done to the outcome. Called only by the manager's FinishUp.
  virtual void Save() = 0;
  // Every pass starts on fresh calculators: a concrete recipe sets RecipeCompCount, calls this base
  // version (which frees the old calculators) and creates its calculators from NumRequestors on.
  virtual void BlankCalculators();
  // Refills the requesters from a stored run / from a validated XML input; recipes that cannot be
  // re-opened keep these (they raise, and the set-up window never calls them for such a recipe).
  virtual void LoadAssessment(int ID);
  virtual void LoadFromXMLFile(const xml::XmlDocument& XMLdoc);

  // Resizes RecipeComps to RecipeCompCount and frees every calculator from NumRequestors on.
  void FreeCalculators();
  void UpdateStatus();  // "Saving results to database"
  void UpdateStatus(const QString& Caption);

  RecipeHost* Host() const { return host_; }
  CalcManagerLink* Manager() const { return host_ == nullptr ? nullptr : host_->Manager(); }
  bool IsRequester(int index) const;
  // True while a step of this recipe is running (a chain of nested calls from Next has not returned):
  // the recipe must not be freed then.
  bool Busy() const { return activeDepth_ > 0; }

 private:
  // A calculator stopped the pass: its warnings are listed as those of a calculation that saved nothing,
  // the status line says so and the progress bar is back at its minimum.
  void passStopped();

  RecipeHost* host_;
  int activeDepth_ = 0;
};

class TRecipeComp : public QObject {
 public:
  explicit TRecipeComp(TRecipe* AOwner);  // Done and Back False
  bool Done = false;                      // has just completed; the recipe may advance
  bool Back = false;                      // the user asked to go back from this component
  virtual void Activate() = 0;
  TRecipe* Recipe() const;
};

class TRequester : public TRecipeComp {
 public:
  explicit TRequester(TRecipe* AOwner);  // ButtonColour maroon
  ~TRequester() override;                // frees the form
  QWidget* Form = nullptr;               // the input form, owned by the requester
  QString TypeName;                      // caption of its button in the set-up window
  QColor ButtonColour = REQUESTER_PENDING;

  // Mode 1 or 3: the form is shown in normal size; Mode 2: the form's OK is pressed; Mode 0: nothing.
  // A concrete requester first copies what it holds into its form, then calls this.
  void Activate() override;
  // Validates the form and copies it into the requester; shows its own message and gives False when
  // the input is not acceptable.
  virtual bool Process() = 0;

 protected:
  // Makes Form the requester's form (call from the concrete constructor); the form learns its owner.
  void setForm(QWidget* form);
};

class TCalculator : public TRecipeComp {
 public:
  explicit TCalculator(TRecipe* AOwner);
  // The base only reports to the manager. A concrete calculator computes and calls this only when it
  // succeeded; a failing one shows its own message and does not report (the pass stops there).
  void Activate() override;
  void UpdateStatus(const QString& Caption);
};

// The stepping rules of the calculation manager's CheckUp (see CalcManagerLink).
void CheckUpRecipe(QObject* Sender);
// The manager's FinishUp without its windows: Save, then "Run Complete" or "Error saving results" in
// the status line. No Save while no project is open. Gives True when the run was saved.
bool FinishUpRecipe(TRecipe& recipe);
// The line that tells where a saved run is: its name, its project and its identifier in the data window.
QString storedRunText(const QString& name, const QString& project, int runId);

}  // namespace velta
