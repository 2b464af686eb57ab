// The grids where a name and a description are typed beside their labels ("Create New Project", the
// project details, every set-up window and "Rename Run"): Tab goes from the name to the description and
// back past the labels, and nothing typed is dropped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>

#include "cell_typing.h"
#include "project_dialogs.h"
#include "recipe_factory.h"
#include "recipe_setup_form.h"
#include "run_management.h"
#include "shell_fixture.h"
#include "test_recipe.h"

namespace velta {
namespace {

// The open editor of the grid's current cell; nullptr when none is open.
QLineEdit* openEditor(QTableWidget& grid) {
  return qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
}

// Types text key by key into the widget that has the keys (an editor, or the grid itself).
void typeKeys(QWidget& target, const QString& text) {
  for (const QChar character : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(&target, &press);
  }
}

void pressKey(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&target, &press);
  QApplication::processEvents();
}

class NameDescriptionGridsTest : public testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    recipeFactory().registerRecipe(2, [](RecipeHost* owner, int type) -> TRecipe* {
      return new velta::testing::TestRecipe(owner, type);
    });
  }
  void TearDown() override {
    recipeFactory().clearMakers();
    ShellFixture::TearDown();
  }
};

TEST_F(NameDescriptionGridsTest, TabGoesBetweenNameAndDescriptionAndKeepsWhatIsTyped) {
  TfrmNewProject newProject(nullptr);
  TProject project;
  project.ID = projectID;
  project.Name = "Sellafield";
  TfrmProject details(nullptr);
  details.LoadProjDetails(project);
  std::unique_ptr<TfrmRecipeSetUp> setUp(TfrmRecipeSetUp::Make(nullptr, nullptr, 51, 2));  // a plume run
  ASSERT_TRUE(setUp->Implemented());
  TAssessment run;
  run.Name = "First run";
  TfrmRename rename(nullptr, run);

  struct Case {
    const char* form;
    QTableWidget* grid;
    int descriptionRow;  // the name is in row 0, column 1
    std::function<QString()> name;
    std::function<QString()> description;
  } cases[] = {
      {"Create New Project", newProject.sgdNewProject, 1, [&] { return newProject.input().name; },
       [&] { return newProject.input().description; }},
      // The time between them cannot be changed: Tab passes it as it passes the labels.
      {"project details", details.sgdProjDetails, 2,
       [&] { return details.sgdProjDetails->item(0, 1)->text(); },
       [&] { return details.sgdProjDetails->item(2, 1)->text(); }},
      {"set-up window", setUp->sgdComment, 1, [&] { return setUp->RunName(); },
       [&] { return setUp->RunDescription(); }},
      {"Rename Run", rename.sgdNames, 1, [&] { return rename.sgdNames->item(0, 1)->text(); },
       [&] { return rename.sgdNames->item(1, 1)->text(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    QTableWidget& grid = *c.grid;
    // Tab after the name opens the description's cell, which takes the typing.
    ASSERT_TRUE(velta::testing::TypeIntoCell(grid, 0, 1, "Hinkley", Qt::Key_Tab));
    EXPECT_EQ(grid.currentRow(), c.descriptionRow);
    EXPECT_EQ(grid.currentColumn(), 1);
    QLineEdit* editor = openEditor(grid);
    ASSERT_NE(editor, nullptr);
    typeKeys(*editor, "new site");
    // Tab from the description comes round to the name, the typed description kept.
    pressKey(*editor, Qt::Key_Tab);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.currentColumn(), 1);
    EXPECT_EQ(c.name(), "Hinkley");
    EXPECT_EQ(c.description(), "new site");
    // Shift+Tab from the name goes back to the description.
    editor = openEditor(grid);
    ASSERT_NE(editor, nullptr);
    pressKey(*editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid.currentRow(), c.descriptionRow);
    EXPECT_EQ(grid.currentColumn(), 1);
    if (QLineEdit* open = openEditor(grid)) pressKey(*open, Qt::Key_Return);

    // Keys typed while a label is current (clicked, or reached with the arrow keys) go into the cell
    // beside it.
    grid.setCurrentCell(c.descriptionRow, 0);
    typeKeys(grid, "c");
    editor = openEditor(grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(grid.currentColumn(), 1);
    typeKeys(*editor, "oast");  // the editor, open now, has the keys
    pressKey(*editor, Qt::Key_Return);
    EXPECT_EQ(c.description(), "coast");
    EXPECT_EQ(c.name(), "Hinkley");
    EXPECT_EQ(grid.item(c.descriptionRow, 0)->text(), "Description");  // the label is untouched
  }
}

TEST_F(NameDescriptionGridsTest, ThePromptOfANewProjectShowsWhatWasTypedBefore) {
  QString shownName;
  QString shownDescription;
  const auto answer = askNewProjectIn(nullptr, {"Sellafield", "the second one"}, [&](QDialog& prompt) {
    auto& grid = *static_cast<TfrmNewProject&>(prompt).sgdNewProject;
    shownName = grid.item(0, 1)->text();
    shownDescription = grid.item(1, 1)->text();
    grid.item(0, 1)->setText("Sellafield 2");
    return static_cast<int>(QDialog::Accepted);
  });
  EXPECT_EQ(shownName, "Sellafield");
  EXPECT_EQ(shownDescription, "the second one");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->name, "Sellafield 2");
  EXPECT_EQ(answer->description, "the second one");
  EXPECT_FALSE(askNewProjectIn(nullptr, {}, [](QDialog&) { return static_cast<int>(QDialog::Rejected); }));
}

}  // namespace
}  // namespace velta
