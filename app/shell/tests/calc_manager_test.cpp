// The calculation manager with set-up windows made from the tree: a recipe of two requesters and one
// calculator stepped through modes 1, 2 and 3 and saved, at most ten calculations, names checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWindow>
#include <functional>

#include "recipe_factory.h"
#include "recipe_setup_form.h"
#include "shell_fixture.h"
#include "test_recipe.h"
#include "xml_document.h"

namespace velta {
namespace {

using testing::TestRecipe;
using Kind = ui::RecordingUserMessages::Kind;

class CalcManagerTest : public testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The plume model's row of the factory gets the test recipe; its Save stores a run record.
    recipeFactory().registerRecipe(2, [this](RecipeHost* owner, int type) -> TRecipe* {
      auto* recipe = new TestRecipe(owner, type);
      recipe->saver = [](TestRecipe& r) {
        int id = -1;
        return db::CreateRun(id, r.Host()->RunName().toStdString(), r.Host()->RunDescription().toStdString(),
                             CurrentProjectID, r.AmtModel, ProgramVersionText());
      };
      recipe->loadFailure = loadFailure;
      made.push_back(recipe);
      return recipe;
    });
    buildWindows();
  }
  void TearDown() override {
    recipeFactory().clearMakers();
    ShellFixture::TearDown();
  }
  TfrmRecipeSetUp* startVirev() {
    const int before = manager->CalculationCount();
    dataList->StartTreeNode(QStringLiteral("Virev model"));
    if (manager->CalculationCount() != before + 1) return nullptr;
    return manager->setUpWindow(manager->CalculationCount() - 1);
  }
  static TestRecipe* recipeOf(TfrmRecipeSetUp* window) { return dynamic_cast<TestRecipe*>(window->Recipe); }

  std::vector<QPointer<TestRecipe>> made;
  std::string loadFailure;  // given to every recipe made: its re-opening fails with this text
};

TEST_F(CalcManagerTest, StepThroughRunAndOneFormEndInSaveAndTheDataWindowListsTheRun) {
  TfrmRecipeSetUp* window = startVirev();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle().isEmpty(), false);
  TestRecipe* recipe = recipeOf(window);
  EXPECT_EQ(recipe->AmtID, 51);                     // the end point "Atmospheric dispersion"
  EXPECT_EQ(recipe->AmtModel, 2);                   // the method "Virev model"
  EXPECT_EQ(window->sgdParameters->rowCount(), 2);  // one button per requester

  window->setRunTexts(QStringLiteral("first"), QStringLiteral("stepped through"));
  EXPECT_EQ(manager->sgdRecipes->item(0, 1)->text(), "first");  // the manager's row follows the name

  // Mode 3: one form on its own, accepted without advancing anything.
  window->reqButtonClicked(1);
  EXPECT_EQ(recipe->Mode, 3);
  EXPECT_TRUE(recipe->second->form()->isVisible());
  recipe->second->form()->btnOKClick();
  EXPECT_EQ(recipe->second->ButtonColour, REQUESTER_ACCEPTED);
  EXPECT_EQ(recipe->calculatorActivations, 0);
  EXPECT_TRUE(window->sgdParameters->cellWidget(0, 0)->isEnabled());  // buttons given back

  // Mode 1: step through, both forms accepted by the user. The progress bar is a standard one, its
  // percentage shown from the start (an empty bar without text looks like a text box).
  EXPECT_TRUE(window->pgbrCalc->isTextVisible());
  EXPECT_EQ(window->pgbrCalc->text(), "0%");
  window->btnStepClick();
  EXPECT_EQ(window->btnStep->text(), "&Continue");
  EXPECT_TRUE(recipe->first->form()->isVisible());
  recipe->first->form()->btnOKClick();
  EXPECT_EQ(window->pgbrCalc->text(), "33%");  // step 2 of the two forms and the calculator
  recipe->second->form()->btnOKClick();
  EXPECT_EQ(recipe->saves, 1);
  EXPECT_EQ(window->lblCalcStatus->text(), "Run Complete");
  EXPECT_EQ(window->btnStep->text(), "&Step Through");
  EXPECT_EQ(window->pgbrCalc->text(), "0%");

  dataList->tvwDataList->setCurrentItem(dataList->tvwDataList->currentItem());  // the "Virev model" node
  EXPECT_EQ(dataList->DataWindow()->rowRunName(0), "first");

  // Mode 2: run; the same name is refused, a new one is saved.
  window->btnRunClick();
  EXPECT_EQ(messages.texts().back(),
            "An assessment with this name already exists, please try a different name.");
  EXPECT_EQ(recipe->saves, 1);
  window->setRunTexts(QStringLiteral("second"), QStringLiteral("run"));
  window->btnRunClick();
  EXPECT_EQ(recipe->saves, 2);
  EXPECT_EQ(recipe->calculatorActivations, 2);
  EXPECT_TRUE(window->btnRun->isEnabled() && window->btnCancel->isEnabled());
  EXPECT_EQ(dataList->DataWindow()->rowRunName(1), "second");

  // A new pass stepped through no longer shows the last pass's "Run Complete".
  EXPECT_EQ(window->lblCalcStatus->text(), "Run Complete");
  window->setRunTexts(QStringLiteral("third"), QStringLiteral("stepped again"));
  ASSERT_TRUE(recipe->Done);  // from the last Save
  window->btnStepClick();
  EXPECT_TRUE(recipe->first->form()->isVisible());
  EXPECT_FALSE(recipe->Done);  // a new pass
  EXPECT_EQ(window->btnStep->text(), "&Continue");
  EXPECT_EQ(window->lblCalcStatus->text(), "");
}

TEST_F(CalcManagerTest, NameAndDescriptionAreRequiredAndTheNameIsCutTo23Characters) {
  TfrmRecipeSetUp* window = startVirev();
  ASSERT_NE(window, nullptr);
  window->btnStepClick();
  EXPECT_EQ(messages.texts().back(), "Please complete Assessment Name and Description");
  window->btnRunClick();
  EXPECT_EQ(messages.texts().back(), "Unable to continue without Assessment Name and Description.");
  // Typing stops at the limits: 23 characters in the name row, 150 in the description row.
  for (int row = 0; row < 2; ++row) {
    window->sgdComment->editItem(window->sgdComment->item(row, 1));
    auto* editor = window->sgdComment->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), row == 0 ? 23 : 150);
    window->sgdComment->closePersistentEditor(window->sgdComment->item(row, 1));
    window->sgdComment->setCurrentCell(row, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  window->setRunTexts(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QString(200, QLatin1Char('d')));
  EXPECT_EQ(window->RunName(), "abcdefghijklmnopqrstuvw");
  EXPECT_EQ(window->RunDescription().size(), 150);
  // A character of two units across the cut is left out whole, never cut into half of one.
  const QString wave = QString::fromUtf8("\xF0\x9F\x8C\x8A");
  window->setRunTexts(QString(22, QLatin1Char('a')) + wave + wave, QStringLiteral("d"));
  EXPECT_EQ(window->RunName(), QString(22, QLatin1Char('a')));
  window->setRunTexts(QString(21, QLatin1Char('a')) + wave + wave, QStringLiteral("d"));
  EXPECT_EQ(window->RunName(), QString(21, QLatin1Char('a')) + wave);
  // A name or description of blanks only is none, as the project dialog holds: zero-width and other
  // invisible characters count as blanks.
  for (const auto& [name, description] : {std::pair{"   ", "d"}, std::pair{"n", " \t "},
                                          std::pair{"\u200B\u2060", "d"}, std::pair{"n", "\u3000 \uFEFF"}}) {
    window->setRunTexts(QString::fromUtf8(name), QString::fromUtf8(description));
    window->btnRunClick();
    EXPECT_EQ(messages.texts().back(), "Unable to continue without Assessment Name and Description.");
  }
  EXPECT_EQ(recipeOf(window)->saves, 0);
}

TEST_F(CalcManagerTest, DuplicateNamesOfTheTypeAreRefusedInTheProjectAndTheGlobalProject) {
  storeRun("Existing", 2, projectID);
  storeRun("Global run", 2, GLOBAL_PROJECT);
  storeRun("Agrimo run", 3, projectID);
  const struct {
    const char* name;
    bool free;
  } rows[] = {
      {"existing", false}, {"EXISTING", false}, {"global RUN", false}, {"Agrimo run", true}, {"New", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(checkRunNameAndDescription(PassKind::Run, row.name, "d", 2).isEmpty(), row.free);
  }
}

TEST_F(CalcManagerTest, TheEleventhCalculationIsRefusedAndRemovingOneMovesTheLaterRowsUp) {
  for (int i = 0; i < MAX_CALCULATIONS; ++i) {
    TfrmRecipeSetUp* window = startVirev();
    ASSERT_NE(window, nullptr);
    window->setRunTexts(QStringLiteral("calc %1").arg(i), QStringLiteral("d"));
  }
  messages.clear();
  dataList->StartTreeNode(QStringLiteral("Virev model"));
  EXPECT_EQ(manager->CalculationCount(), MAX_CALCULATIONS);
  EXPECT_EQ(messages.texts(),
            QStringList{"Please close some existing recipes \r\nbefore starting a new one."});
  TAssessment stored;
  stored.ID = storeRun("stored", 2, projectID);
  stored.Name = "stored";
  manager->LoadRecipe(stored);
  EXPECT_EQ(messages.texts().back(),
            "Please close some existing calculations \r\nbefore starting a new one.");

  QPointer<TfrmRecipeSetUp> middle = manager->setUpWindow(1);
  ASSERT_NE(qobject_cast<QPushButton*>(manager->sgdRecipes->cellWidget(1, 3)), nullptr);
  EXPECT_FALSE(qobject_cast<QPushButton*>(manager->sgdRecipes->cellWidget(1, 3))->icon().isNull());
  manager->deleteButtonClicked(manager->sgdRecipes->cellWidget(1, 3));  // confirmation answered OK
  EXPECT_EQ(manager->CalculationCount(), MAX_CALCULATIONS - 1);
  EXPECT_EQ(manager->sgdRecipes->item(1, 1)->text(), "calc 2");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(middle.isNull());
  EXPECT_NE(startVirev(), nullptr);  // the free row takes the next one

  manager->DeleteAll();
  EXPECT_EQ(manager->CalculationCount(), 0);
}

TEST_F(CalcManagerTest, CancelOnLosingAnOpenFormKeepsItAndStopsTheNewCalculation) {
  TfrmRecipeSetUp* window = startVirev();
  ASSERT_NE(window, nullptr);
  window->reqButtonClicked(0);
  messages.scriptAnswers({ui::DialogResult::Cancel});
  dataList->StartTreeNode(QStringLiteral("Virev model"));
  EXPECT_EQ(manager->CalculationCount(), 1);
  EXPECT_TRUE(recipeOf(window)->first->form()->isVisible());
  EXPECT_TRUE(window->isVisible());
  // OK closes the form and hides its window; the new calculation starts.
  dataList->StartTreeNode(QStringLiteral("Virev model"));
  EXPECT_EQ(manager->CalculationCount(), 2);
  EXPECT_FALSE(recipeOf(window)->first->form()->isVisible());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(CalcManagerTest, ACalculationWhoseStepIsRunningIsNotClosedUnderIt) {
  TfrmRecipeSetUp* window = startVirev();
  ASSERT_NE(window, nullptr);
  TestRecipe* recipe = recipeOf(window);
  window->setRunTexts(QStringLiteral("busy"), QStringLiteral("d"));
  QPointer<TfrmRecipeSetUp> guard(window);
  int attempts = 0;
  // The second requester's check is where the user closes everything while the step runs.
  recipe->second->accept = true;
  recipe->saver = [&](TestRecipe&) {
    ++attempts;
    window->requestClose();                                               // refused with a message
    manager->deleteButtonClicked(manager->sgdRecipes->cellWidget(0, 3));  // refused too
    manager->DeleteAll();  // deferred: the window is hidden and goes when the step returns
    EXPECT_EQ(manager->CalculationCount(), 1);
    return true;
  };
  window->btnRunClick();
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(messages.count(Kind::Information), 2);
  ASSERT_FALSE(guard.isNull());  // still there right after the step
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(manager->CalculationCount(), 0);
  EXPECT_TRUE(guard.isNull());
}

TEST_F(CalcManagerTest, AStoredRunIsReopenedWithItsNameAndInputs) {
  const int id = storeRun("Stored plume", 2, projectID);
  TAssessment run;
  ASSERT_TRUE(db::GetAssessment(id, run));
  manager->LoadRecipe(run);
  ASSERT_EQ(manager->CalculationCount(), 1);
  TfrmRecipeSetUp* window = manager->setUpWindow(0);
  EXPECT_EQ(window->windowTitle(), "Loaded (Stored plume)");
  EXPECT_EQ(window->RunName(), "Stored plume");
  EXPECT_EQ(manager->sgdRecipes->item(0, 0)->text(), "Loaded (Stored plume)");
  EXPECT_EQ(recipeOf(window)->loadedID, id);
  EXPECT_EQ(recipeOf(window)->AmtModel, 2);
  EXPECT_EQ(recipeOf(window)->AmtID, 2);
  // Saving it again under its own name is refused: the stored run holds the name.
  window->btnRunClick();
  EXPECT_EQ(messages.texts().back(),
            "An assessment with this name already exists, please try a different name.");
}

// A stored run whose inputs cannot be read back: the reason is shown as an error, and the window stays
// open with the run's name for the user to close.
TEST_F(CalcManagerTest, AStoredRunWhoseInputsCannotBeReadShowsTheReason) {
  const int id = storeRun("Unreadable plume", 2, projectID);
  TAssessment run;
  ASSERT_TRUE(db::GetAssessment(id, run));
  loadFailure = "The nuclides of run " + std::to_string(id) + " could not be read.";
  messages.clear();
  manager->LoadRecipe(run);
  ASSERT_EQ(manager->CalculationCount(), 1);
  EXPECT_EQ(messages.count(Kind::Error), 1);
  ASSERT_FALSE(messages.texts().isEmpty());
  EXPECT_EQ(messages.texts().back().toStdString(), loadFailure);
  TfrmRecipeSetUp* window = manager->setUpWindow(0);
  EXPECT_EQ(recipeOf(window)->loadedID, id);
  EXPECT_EQ(window->RunName(), "Unreadable plume");
}

// A key pressed where the focus is, as Qt delivers it: the shortcut override first, then the key itself,
// each passed on to the parents while the widget leaves it.
void pressKey(QWidget& focus, Qt::Key key) {
  QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
  override.ignore();
  QApplication::sendEvent(&focus, &override);
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&focus, &press);
}

// F1 ... F9 open the forms of their rows wherever the focus is in the set-up window; in the name grid F2
// would otherwise start editing the cell.
TEST_F(CalcManagerTest, FunctionKeysOpenTheRequesterFormsOfTheirRowsWhereverTheFocusIs) {
  const struct {
    const char* name;
    std::function<QWidget*(TfrmRecipeSetUp&)> focus;  // where the key is pressed
  } places[] = {
      {"the window", [](TfrmRecipeSetUp& w) { return &w; }},
      {"the name cell", [](TfrmRecipeSetUp& w) { return w.sgdComment; }},
      {"the description being typed",
       [](TfrmRecipeSetUp& w) -> QWidget* {
         w.sgdComment->setCurrentCell(1, 1);
         w.sgdComment->editItem(w.sgdComment->item(1, 1));
         return w.sgdComment->findChild<QLineEdit*>();
       }},
      {"a requester button", [](TfrmRecipeSetUp& w) { return w.sgdParameters->cellWidget(0, 0); }},
      {"Run", [](TfrmRecipeSetUp& w) { return w.btnRun; }},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    TfrmRecipeSetUp* window = startVirev();
    ASSERT_NE(window, nullptr);
    window->sgdComment->setCurrentCell(0, 1);
    QWidget* focus = place.focus(*window);
    ASSERT_NE(focus, nullptr);
    const bool typing = window->sgdComment->findChild<QLineEdit*>() != nullptr;
    pressKey(*focus, Qt::Key_F9);  // beyond the last row: nothing
    EXPECT_EQ(recipeOf(window)->Mode, 0);
    pressKey(*focus, Qt::Key_F2);
    EXPECT_EQ(recipeOf(window)->Mode, 3);
    EXPECT_EQ(window->OpenFormIndex, 1);
    EXPECT_TRUE(recipeOf(window)->second->form()->isVisible());
    EXPECT_FALSE(window->sgdParameters->cellWidget(0, 0)->isEnabled());
    // No cell editing was started by the keys.
    EXPECT_EQ(window->sgdComment->findChild<QLineEdit*>() != nullptr, typing);
    recipeOf(window)->second->form()->btnOKClick();
  }
}

// Owned by the main window, the set-up windows and their forms stay above it when another of the
// program's windows (the data window, a viewer) is clicked or closes.
TEST_F(CalcManagerTest, SetUpWindowsAndTheirFormsAreWindowsOfTheMainWindow) {
  QWidget mainWindow;  // owns the manager and the navigation window, as the program's main window does
  auto* owned = new TfrmCalcManager(&mainWindow);
  auto* navigation = new TfrmDataList(&mainWindow, owned);
  mainWindow.show();
  navigation->StartTreeNode(QStringLiteral("Virev model"));
  ASSERT_EQ(owned->CalculationCount(), 1);
  QPointer<TfrmRecipeSetUp> window = owned->setUpWindow(0);
  window->reqButtonClicked(1);
  QPointer<QWidget> form = recipeOf(window)->second->form();
  for (QWidget* shown : {static_cast<QWidget*>(window.data()), form.data()}) {
    SCOPED_TRACE(shown->objectName().toStdString());
    ASSERT_TRUE(shown->isVisible());
    EXPECT_TRUE(shown->isWindow());
    EXPECT_EQ(shown->parentWidget(), &mainWindow);
    ASSERT_NE(shown->windowHandle(), nullptr);
    EXPECT_EQ(shown->windowHandle()->transientParent(), mainWindow.windowHandle());
  }
  // A file loaded again makes the recipe anew: its forms are the main window's as well.
  setXmlInputLoader([](QWidget&, int, XmlInputChoice& choice) {
    std::string error;
    choice.document = xml::XmlDocument::loadText("<inputs/>", error);
    return choice.document != nullptr;
  });
  window->BitBtnLoadClick();
  setXmlInputLoader(nullptr);
  EXPECT_TRUE(form.isNull());  // the first recipe's form went with it
  form = recipeOf(window)->second->form();
  EXPECT_EQ(form->parentWidget(), &mainWindow);
  // They live no longer than the manager that lists them and that they report to.
  delete navigation;
  delete owned;
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(form.isNull());
}

TEST_F(CalcManagerTest, ATypeWhoseRecipeIsNotBuiltAnswersNotAvailable) {
  dataList->StartTreeNode(QStringLiteral("Agrimo model"));
  EXPECT_EQ(manager->CalculationCount(), 0);
  ASSERT_FALSE(messages.texts().isEmpty());
  EXPECT_TRUE(messages.texts().back().endsWith("is not available in this version."));
}

}  // namespace
}  // namespace velta
