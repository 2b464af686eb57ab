// The set-up window's "&Load" command with the load dialog installed, offscreen on a fresh database: the
// file is chosen through the scripted file dialog and the dialog's OK is pressed while it is open.
#include "xml_input_command.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "gui_test_application.h"
#include "installation_paths.h"
#include "load_from_file_form.h"
#include "program_state.h"
#include "program_version.h"
#include "recipe_factory.h"
#include "recipe_setup_form.h"
#include "recording_user_messages.h"
#include "scripted_file_dialogs.h"
#include "temp_database.h"
#include "test_recipe.h"
#include "velta_db/catalogue.h"
#include "velta_db/database_connection.h"
#include "xml_input_test_support.h"

namespace velta {
namespace {

namespace fs = std::filesystem;

// The test recipe, recording what its XML loading was given. Its requesters set their forms up once
// loaded (Activate), as those of the dose assessments do.
class XmlTestRecipe : public testing::TestRecipe {
 public:
  using TestRecipe::TestRecipe;
  void LoadFromXMLFile(const xml::XmlDocument& XMLdoc) override {
    ++xmlLoads;
    roughness = XMLdoc.selectSingleNode("moduledata/roughness").text();
    first->Activate();
    second->Activate();
  }
  int xmlLoads = 0;
  std::string roughness;
};

std::string virevInput(const std::string& moduledata) {
  return "<?xml version=\"1.0\"?>\n<input><name>From file</name><description>loaded inputs</description>"
         "<type>Virev model</type><moduledata>" +
         moduledata + "</moduledata></input>\n";
}

class XmlLoadCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* build = std::getenv("VELTA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    setProgramBinFolder(fs::path(build) / "VELTA" / "bin");
    ASSERT_TRUE(db::OpenDatabase(database.path().string(), ProgramVersionText(), 2, 0));
    CurrentProjectID = db::CreateProject("Sellafield", "test project");
    DebugShowXMLLoad = true;
    // The plume model's row of the factory makes the test recipe.
    recipeFactory().registerRecipe(2, [this](RecipeHost* owner, int type) -> TRecipe* {
      return recipe = new XmlTestRecipe(owner, type);
    });
    installXmlInputLoader();
    window = TfrmRecipeSetUp::Make(nullptr, nullptr, 51, 2);  // "Atmospheric dispersion", "Virev model"
    ASSERT_TRUE(window->Implemented());
    ASSERT_EQ(window->Recipe, recipe);
    ASSERT_TRUE(window->BitBtnLoad->isVisibleTo(window));
  }
  void TearDown() override {
    delete window;
    setXmlInputLoader(nullptr);
    recipeFactory().clearMakers();
    DebugShowXMLLoad = false;
    db::CloseDatabase();
    CurrentProjectID = NO_PROJECT;
  }
  // Presses "&Load", chooses file through Browse in the open dialog and presses its OK.
  void loadThroughDialog(const fs::path& file) {
    ui::ScriptedFileDialogs dialogs;
    dialogs.scriptFiles({QString::fromStdString(file.string())});
    ui::ScopedFileDialogs scopedDialogs(dialogs);
    bool dialogSeen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<TfrmLoadFromFile*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        if (auto* other = QApplication::activeModalWidget()) other->close();
        return;
      }
      dialogSeen = true;
      EXPECT_EQ(dialog->parentWidget(), window);
      EXPECT_EQ(dialog->AmtTypeID, 2);
      dialog->btnBrowse->click();
      dialog->btnOK->click();
    });
    window->BitBtnLoad->click();
    EXPECT_TRUE(dialogSeen) << "the load dialog was not shown modally";
    EXPECT_EQ(window->findChild<TfrmLoadFromFile*>(), nullptr) << "the dialog is freed";
  }

  QApplication& application = ui::guiTestApplication();  // before any widget
  testing::TempDatabase database;
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages scopedMessages{messages};
  XmlTestRecipe* recipe = nullptr;
  TfrmRecipeSetUp* window = nullptr;
};

TEST_F(XmlLoadCommand, AValidFileReachesTheRecipeWithItsNameAndDescription) {
  const auto file =
      testing::writeInput(database.folder() / "run.xml", virevInput("<roughness>Grass</roughness>"));
  recipe->first->ButtonColour = REQUESTER_ACCEPTED;
  recipe->Done = true;
  loadThroughDialog(file);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
  EXPECT_EQ(recipe->xmlLoads, 1);
  EXPECT_EQ(recipe->roughness, "Grass");
  EXPECT_FALSE(recipe->Done);
  EXPECT_EQ(recipe->first->ButtonColour, REQUESTER_PENDING);
  EXPECT_EQ(window->RunName(), "From file");
  EXPECT_EQ(window->RunDescription(), "loaded inputs");
}

TEST_F(XmlLoadCommand, AnInvalidFileIsReportedAndLeavesTheRecipeAlone) {
  const auto file = testing::writeInput(database.folder() / "bad.xml", virevInput("<stacks/>"));
  window->setRunTexts(QStringLiteral("typed"), QStringLiteral("by hand"));
  recipe->first->ButtonColour = REQUESTER_ACCEPTED;
  recipe->Done = true;
  loadThroughDialog(file);
  ASSERT_EQ(messages.entries().size(), 1u);
  EXPECT_TRUE(messages.texts()[0].contains("stacks")) << messages.texts()[0].toStdString();
  EXPECT_EQ(recipe->xmlLoads, 0);
  EXPECT_TRUE(recipe->Done);
  EXPECT_EQ(recipe->first->ButtonColour, REQUESTER_ACCEPTED);
  EXPECT_EQ(window->RunName(), "typed");
  EXPECT_EQ(window->RunDescription(), "by hand");
}

// A file loaded while a pass is under way is read into a new, idle calculation made as the window made
// its first: nothing of the earlier one remains, no form's OK is pressed for the user, no form shows
// out of turn, and a step-through starts again at the first form, which shows what was loaded.
TEST_F(XmlLoadCommand, ALoadDuringAPassPressesNothingAndShowsTheFormsInTurn) {
  const auto file =
      testing::writeInput(database.folder() / "run.xml", virevInput("<roughness>Grass</roughness>"));
  const struct {
    const char* name;
    bool stepping;  // a step-through, else a run, is under way
  } cases[] = {{"step through", true}, {"run", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->setRunTexts(QStringLiteral("typed"), QStringLiteral("by hand"));
    c.stepping ? window->btnStepClick() : window->btnRunClick();
    ASSERT_EQ(recipe->Mode, c.stepping ? 1 : 2);
    const QPointer<XmlTestRecipe> earlier(recipe);
    loadThroughDialog(file);
    EXPECT_TRUE(earlier.isNull());
    ASSERT_EQ(window->Recipe, recipe);
    EXPECT_EQ(recipe->xmlLoads, 1);
    EXPECT_EQ(recipe->AmtID, 51);  // the end point and method the window was made for
    EXPECT_EQ(recipe->AmtModel, 2);
    EXPECT_EQ(recipe->first->processed + recipe->second->processed, 0);
    EXPECT_EQ(recipe->calculatorActivations, 0);
    EXPECT_EQ(recipe->Mode, c.stepping ? 1 : 0);
    EXPECT_EQ(recipe->first->form()->isVisible(), c.stepping);
    EXPECT_FALSE(recipe->second->form()->isVisible());
    EXPECT_EQ(window->btnStep->text(), c.stepping ? "&Continue" : "&Step Through");
    EXPECT_EQ(window->RunName(), "From file");
    recipe->first->form()->hide();
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join("|").toStdString();
}

}  // namespace
}  // namespace velta
