// Stepping a recipe of two requesters and one calculator through the modes, with a stand-in manager
// that applies the real CheckUp and FinishUp rules and a stand-in set-up window.
#include <gtest/gtest.h>

#include "gui_test_application.h"
#include "program_state.h"
#include "recipe.h"
#include "recipe_factory.h"
#include "recording_user_messages.h"
#include "test_recipe.h"

namespace velta {
namespace {

using testing::TestRecipe;

class FakeManager : public CalcManagerLink {
 public:
  void CheckUp(QObject* Sender) override {
    ++checkUps;
    CheckUpRecipe(Sender);
  }
  void FinishUp(QObject* sender) override {
    ++finishUps;
    saved = FinishUpRecipe(*dynamic_cast<TRecipe*>(sender));
  }
  void DeleteRecipes() override {}
  void NameChanged(QWidget*, const QString&, const QString&) override {}
  int checkUps = 0;
  int finishUps = 0;
  bool saved = false;
};

class FakeHost : public RecipeHost {
 public:
  explicit FakeHost(FakeManager* manager) : manager_(manager) {}
  void UpdateStatus(const QString& Caption) override { status = Caption; }
  void SetProgress(int, int maximum, int position) override {
    progressMax = maximum;
    progress = position;
  }
  void ColourButtons() override { ++colourings; }
  void EnableButtons() override { ++enablings; }
  void ShowSetUpNormal() override {}
  void PassFinished() override { ++passesFinished; }
  void RecipeIdle() override { ++idles; }
  void RunStored(const QString& text) override { stored = text; }
  QString RunName() const override { return QStringLiteral("run"); }
  QString RunDescription() const override { return QStringLiteral("a run"); }
  CalcManagerLink* Manager() const override { return manager_; }
  QString status;
  QString stored;  // where the saved run is
  int progress = -1, progressMax = -1, colourings = 0, enablings = 0, passesFinished = 0, idles = 0;

 private:
  FakeManager* manager_;
};

class RecipeSteppingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    CurrentProjectID = 5;
    recipe = new TestRecipe(&host, 2);
    recipe->BlankCalculators();  // second phase, as the factory does
  }
  void TearDown() override {
    delete recipe;
    CurrentProjectID = NO_PROJECT;
  }
  void startPass(int mode) {
    recipe->BlankCalculators();
    recipe->Mode = mode;
    recipe->Index = 0;
    recipe->Next();
  }
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages scoped{messages};
  FakeManager manager;
  FakeHost host{&manager};
  TestRecipe* recipe = nullptr;
};

TEST_F(RecipeSteppingTest, StepThroughShowsEachFormThenRunsTheCalculatorAndSaves) {
  startPass(1);
  EXPECT_TRUE(recipe->first->form()->isVisible());
  EXPECT_FALSE(recipe->second->form()->isVisible());
  EXPECT_FALSE(recipe->first->form()->tbtnBack->isEnabled());  // no earlier requester

  recipe->first->form()->btnOKClick();
  EXPECT_FALSE(recipe->first->form()->isVisible());
  EXPECT_EQ(recipe->first->ButtonColour, REQUESTER_ACCEPTED);
  EXPECT_TRUE(recipe->second->form()->isVisible());
  EXPECT_TRUE(recipe->second->form()->tbtnBack->isEnabled());
  EXPECT_EQ(recipe->Index, 1);
  EXPECT_EQ(recipe->calculatorActivations, 0);

  recipe->second->form()->btnOKClick();
  EXPECT_EQ(recipe->calculatorActivations, 1);
  EXPECT_EQ(recipe->saves, 1);
  EXPECT_EQ(manager.finishUps, 1);  // exactly once past the last component
  EXPECT_TRUE(recipe->Done);
  EXPECT_TRUE(manager.saved);
  EXPECT_EQ(host.status, "Run Complete");
  EXPECT_EQ(host.passesFinished, 1);
  EXPECT_EQ(host.progressMax, 3);
}

TEST_F(RecipeSteppingTest, RunPressesEveryOkWithoutShowingTheForms) {
  startPass(2);
  EXPECT_EQ(recipe->first->processed, 1);
  EXPECT_EQ(recipe->second->processed, 1);
  EXPECT_FALSE(recipe->first->form()->isVisible());
  EXPECT_FALSE(recipe->second->form()->isVisible());
  EXPECT_EQ(recipe->saves, 1);
  EXPECT_EQ(host.status, "Run Complete");
  EXPECT_FALSE(recipe->Busy());
  EXPECT_EQ(host.idles, 1);  // the outermost step returned once
}

TEST_F(RecipeSteppingTest, RunStopsAtAFormThatRefusesAndContinuesWhenTheUserPressesOk) {
  recipe->second->accept = false;
  startPass(2);
  EXPECT_TRUE(recipe->second->form()->isVisible());  // shown to the user, the pass waits
  EXPECT_EQ(recipe->saves, 0);
  recipe->second->accept = true;
  recipe->second->form()->btnOKClick();
  EXPECT_EQ(recipe->saves, 1);
}

TEST_F(RecipeSteppingTest, CancelDuringRunReturnsToIdleAtTheFirstComponent) {
  recipe->second->accept = false;
  startPass(2);
  recipe->second->form()->btnCancelClick();
  EXPECT_EQ(recipe->Mode, 0);
  EXPECT_EQ(recipe->Index, 0);
  EXPECT_FALSE(recipe->second->form()->isVisible());
}

TEST_F(RecipeSteppingTest, OneFormOnItsOwnColoursItsButtonButStartsNothing) {
  recipe->Mode = 3;
  recipe->Index = 0;
  recipe->second->Activate();
  EXPECT_TRUE(recipe->second->form()->isVisible());
  recipe->second->form()->btnOKClick();
  EXPECT_EQ(recipe->second->ButtonColour, REQUESTER_ACCEPTED);
  EXPECT_TRUE(recipe->second->Done);  // kept in Mode 3
  EXPECT_EQ(recipe->Index, 0);
  EXPECT_EQ(recipe->calculatorActivations, 0);
  EXPECT_GE(host.enablings, 1);  // closing the form gives the buttons back
}

TEST_F(RecipeSteppingTest, BackFromTheSecondRequesterShowsTheFirstAgain) {
  startPass(1);
  recipe->first->form()->btnOKClick();
  recipe->second->form()->tbtnBackClick();
  EXPECT_EQ(recipe->Index, 0);
  EXPECT_TRUE(recipe->first->form()->isVisible());
  EXPECT_FALSE(recipe->second->form()->isVisible());
}

TEST_F(RecipeSteppingTest, BackFromTheFirstComponentNeverStepsBelowIt) {
  startPass(1);
  recipe->first->Back = true;
  manager.CheckUp(recipe->first);
  EXPECT_EQ(recipe->Index, 0);
  EXPECT_TRUE(recipe->first->form()->isVisible());
}

TEST_F(RecipeSteppingTest, AFailingCalculatorStopsThePassAndNothingIsSaved) {
  recipe->calculatorSucceeds = false;
  startPass(2);
  EXPECT_EQ(recipe->calculatorActivations, 1);
  EXPECT_EQ(recipe->saves, 0);
  EXPECT_EQ(recipe->Index, 2);
  EXPECT_FALSE(recipe->Done);
}

// The warnings of a pass are listed once at its end, headed by what became of it: a pass that a
// calculator stopped, or whose Save failed, saved nothing and its list says so; the set-up window then
// says it stopped and its progress bar no longer stands at the failing step. A pass that saved its run
// lists its warnings under the usual heading.
TEST_F(RecipeSteppingTest, TheWarningsOfAStoppedPassAreListedAsSuch) {
  const QString warning =
      QStringLiteral("MEG not found in the database for Po-218, value to set to zero for that nuclide.");
  const QString stopped =
      QStringLiteral(
          "The calculation stopped and nothing was saved. These warnings came before it stopped:\n") +
      warning;
  const struct {
    const char* name;
    int mode;
    bool calculatorSucceeds, saveSucceeds;
    QString list, status;
    int progress;
  } cases[] = {
      {"a calculator fails in a run", 2, false, true, stopped, "Calculation stopped: nothing was saved", 0},
      {"a calculator fails stepping through", 1, false, true, stopped,
       "Calculation stopped: nothing was saved", 0},
      {"the Save fails", 2, true, false, stopped, "Error saving results", 2},
      {"the run is saved", 2, true, true, warning, "Run Complete", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    recipe->calculatorWarning = warning.toStdString();
    recipe->calculatorSucceeds = c.calculatorSucceeds;
    recipe->saveSucceeds = c.saveSucceeds;
    startPass(c.mode);
    if (c.mode == 1) {
      recipe->first->form()->btnOKClick();
      recipe->second->form()->btnOKClick();
    }
    EXPECT_EQ(messages.texts(), QStringList{c.list});
    EXPECT_EQ(host.status, c.status);
    EXPECT_EQ(host.progress, c.progress);
    EXPECT_EQ(recipe->Index, c.calculatorSucceeds ? 3 : 2);  // a stopped pass stays at its step
  }
}

TEST_F(RecipeSteppingTest, ASecondPassRunsOnFreshCalculatorsAndKeepsTheRequesters) {
  startPass(2);
  QPointer<QObject> firstCalculator = recipe->RecipeComps[2];
  auto* firstRequester = recipe->RecipeComps[0];
  startPass(2);
  EXPECT_TRUE(firstCalculator.isNull());
  EXPECT_EQ(recipe->RecipeComps[0], firstRequester);
  EXPECT_EQ(recipe->saves, 2);
}

// After a Save that committed the window says where the run is; after a failed one, nothing.
TEST_F(RecipeSteppingTest, ASavedRunIsNamedWithItsProjectAndIdentifier) {
  CurrentProjectName = "Harbour study";
  recipe->saver = [](TestRecipe& r) {
    r.AmtID = 42;
    return true;
  };
  startPass(2);
  EXPECT_EQ(host.stored, "Stored as run in Harbour study: ID 42 in the data window.");
  EXPECT_EQ(storedRunText("run", "Harbour study", 42), host.stored);
  CurrentProjectName.clear();
}

TEST_F(RecipeSteppingTest, AFailingSaveReportsAnError) {
  recipe->saveSucceeds = false;
  startPass(2);
  EXPECT_FALSE(recipe->Done);
  EXPECT_EQ(host.status, "Error saving results");
  EXPECT_TRUE(host.stored.isEmpty());
}

// A Save that another user's transaction defeated raises its message: the status does not stay at
// "Saving results to database", the recipe is not done, and the message goes on to the action's boundary.
TEST_F(RecipeSteppingTest, ASaveThatRaisesLeavesTheStatusAtTheError) {
  recipe->saver = [this](TestRecipe& r) -> bool {
    r.UpdateStatus();
    EXPECT_EQ(host.status, "Saving results to database");
    throw std::runtime_error("Another user is saving to this database; the run was not saved. Try again.");
  };
  EXPECT_THROW(startPass(2), std::runtime_error);
  EXPECT_FALSE(recipe->Done);
  EXPECT_EQ(host.status, "Error saving results");
  EXPECT_EQ(host.passesFinished, 0);
}

TEST_F(RecipeSteppingTest, NoSaveWhileNoProjectIsOpen) {
  CurrentProjectID = NO_PROJECT;
  startPass(2);
  EXPECT_EQ(recipe->saves, 0);
  EXPECT_EQ(host.status, "Error saving results");
}

TEST(RecipeFactoryTest, EveryListedTypeAnswersUntilItsRecipeIsRegistered) {
  ui::guiTestApplication();
  RecipeFactory factory;
  RecipeFactory::Outcome outcome;
  EXPECT_EQ(factory.create(2, false, nullptr, outcome), nullptr);
  EXPECT_EQ(outcome, RecipeFactory::Outcome::NotBuilt);
  EXPECT_EQ(factory.create(8, false, nullptr, outcome), nullptr);
  EXPECT_EQ(outcome, RecipeFactory::Outcome::NotListed);
  // River individual dose: a new one under end point 13, a stored one through type 19; a TERRAD run
  // from file cannot be re-opened.
  EXPECT_EQ(factory.create(19, false, nullptr, outcome), nullptr);
  EXPECT_EQ(outcome, RecipeFactory::Outcome::NotListed);
  EXPECT_EQ(factory.create(7, true, nullptr, outcome), nullptr);
  EXPECT_EQ(outcome, RecipeFactory::Outcome::NotListed);
  EXPECT_FALSE(factory.registerRecipe(8, [](RecipeHost*, int) -> TRecipe* { return nullptr; }));

  int typeGiven = 0;
  ASSERT_TRUE(factory.registerRecipe(9, [&](RecipeHost* owner, int type) -> TRecipe* {
    typeGiven = type;
    return new TestRecipe(owner, type);
  }));
  std::unique_ptr<TRecipe> recipe(factory.create(9, true, nullptr, outcome));
  ASSERT_NE(recipe, nullptr);
  EXPECT_EQ(outcome, RecipeFactory::Outcome::Created);
  EXPECT_EQ(typeGiven, -1);               // the marine dose classes set their type themselves
  EXPECT_EQ(recipe->RecipeCompCount, 3);  // BlankCalculators ran after construction
  EXPECT_NE(recipe->RecipeComps[2], nullptr);
}

}  // namespace
}  // namespace velta
