// The project dialogs: listing, opening, creating with the name checks, deleting with its refusals,
// and the details of the open project.
#include "project_dialogs.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace velta {
namespace {

class ProjectDialogsTest : public testing::ShellFixture {};

TEST_F(ProjectDialogsTest, NewProjectRefusesEmptyAndRepeatedNamesThenCreatesAndOpensIt) {
  TfrmOpenProject dialog(nullptr);
  // A name of invisible characters only is no name.
  std::vector<NewProjectInput> answers{
      {"", "d"}, {"\u200B\u3000", "d"}, {"sellafield", "d"}, {"Hinkley", "new site"}};
  std::size_t asked = 0;
  QStringList shown;  // name and description in the prompt as it opened
  dialog.askNewProject = [&](QWidget*, const NewProjectInput& typed) -> std::optional<NewProjectInput> {
    shown << typed.name + "|" + typed.description;
    if (asked >= answers.size()) return std::nullopt;
    return answers[asked++];
  };
  dialog.btnNewProjClick();
  EXPECT_EQ(messages.texts(),
            (QStringList{"No name entered for new Project", "No name entered for new Project",
                         "A Project of that name already exists"}));
  // After each refusal the prompt comes back with what the user typed, the refused name included.
  EXPECT_EQ(shown, (QStringList{"|", "|d", "\u200B\u3000|d", "sellafield|d"}));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(CurrentProjectName, "Hinkley");
  TProjects projects;
  db::GetProjects(projects);
  EXPECT_TRUE(std::any_of(projects.begin(), projects.end(),
                          [](const TProject& p) { return p.ID == CurrentProjectID && p.Name == "Hinkley"; }));
}

// Another user stored the name after the list was read (or at the same moment, when the database refuses
// the second one): the dialog says the name is used, as for a name it lists, and asks again.
TEST_F(ProjectDialogsTest, NewProjectRefusesANameAnotherUserStoredSinceTheListWasRead) {
  TfrmOpenProject dialog(nullptr);
  ASSERT_GT(db::CreateProject("Hinkley", "another user's"), 0);
  std::vector<NewProjectInput> answers{{"HINKLEY", "mine"}, {"Hinkley Point", "mine"}};
  std::size_t asked = 0;
  dialog.askNewProject = [&](QWidget*, const NewProjectInput&) -> std::optional<NewProjectInput> {
    if (asked >= answers.size()) return std::nullopt;
    return answers[asked++];
  };
  dialog.btnNewProjClick();
  EXPECT_EQ(messages.texts(), QStringList{"A Project of that name already exists"});
  EXPECT_EQ(asked, 2u);
  EXPECT_EQ(CurrentProjectName, "Hinkley Point");
  TProjects projects;
  db::GetProjects(projects);
  EXPECT_EQ(
      std::count_if(projects.begin(), projects.end(),
                    [](const TProject& p) { return QString::fromStdString(p.Name).toUpper() == "HINKLEY"; }),
      1);
}

TEST_F(ProjectDialogsTest, OpenTakesIdentifierAndNameFromTheSameRow) {
  TfrmOpenProject dialog(nullptr);
  ASSERT_GE(dialog.sgdProject->rowCount(), 2);
  EXPECT_TRUE(dialog.btnOpen->isEnabled());
  const int row = dialog.sgdProject->rowCount() - 1;
  dialog.sgdProject->setCurrentCell(row, 0);
  dialog.btnOpenClick();
  EXPECT_EQ(CurrentProjectID, dialog.ProjectID[row]);
  EXPECT_EQ(QString::fromStdString(CurrentProjectName), dialog.ProjectNameList[row]);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ProjectDialogsTest, DeleteRefusesTheCurrentAndGlobalProjectsAndNamesAtMostTwelveRuns) {
  const int other = db::CreateProject("Other", "with runs");
  for (int i = 0; i < 20; ++i) storeRun("run " + std::to_string(i), 2, other);
  TfrmOpenProject dialog(nullptr);
  const auto rowOf = [&](int id) {
    return static_cast<int>(std::find(dialog.ProjectID.begin(), dialog.ProjectID.end(), id) -
                            dialog.ProjectID.begin());
  };
  dialog.sgdProject->setCurrentCell(rowOf(projectID), 0);
  dialog.btnDeleteClick();
  EXPECT_EQ(messages.texts().back(), "You can't delete the current project");
  dialog.sgdProject->setCurrentCell(rowOf(GLOBAL_PROJECT), 0);
  dialog.btnDeleteClick();
  EXPECT_EQ(messages.texts().back(), "You can't delete the global project");

  dialog.sgdProject->setCurrentCell(rowOf(other), 0);
  messages.scriptAnswers({ui::DialogResult::Cancel});
  dialog.btnDeleteClick();
  const QString question = messages.texts().back();
  EXPECT_TRUE(question.startsWith(
      "This will perminently delete project 'Other'\r\nand assessments:\r\n    run 0\r\n"));
  EXPECT_TRUE(question.contains("    run 11\r\n"));
  EXPECT_FALSE(question.contains("run 12"));
  EXPECT_TRUE(question.endsWith("\r\n\r\nDo you want to continue?"));
  const int listed = dialog.sgdProject->rowCount();
  dialog.btnDeleteClick();  // OK
  EXPECT_EQ(dialog.sgdProject->rowCount(), listed - 1);
  EXPECT_EQ(rowOf(other), static_cast<int>(dialog.ProjectID.size()));
}

TEST_F(ProjectDialogsTest, DetailsStoreNameAndDescriptionTogetherAndRefuseAnotherProjectsName) {
  db::CreateProject("Dounreay", "north");
  TProjects projects;
  db::GetProjects(projects);
  const auto project =
      *std::find_if(projects.begin(), projects.end(), [&](const TProject& p) { return p.ID == projectID; });

  TfrmProject details(nullptr);
  details.LoadProjDetails(project);
  details.setTexts("SELLAFIELD", "TEST PROJECT");  // letter case only: nothing stored
  details.btnOKClick();
  EXPECT_EQ(details.result(), QDialog::Rejected);

  TfrmProject clash(nullptr);
  clash.LoadProjDetails(project);
  clash.setTexts("dounreay", "changed");
  clash.btnOKClick();
  EXPECT_EQ(messages.texts().back(), "A Project of that name already exists");

  TfrmProject renamed(nullptr);
  renamed.LoadProjDetails(project);
  renamed.setTexts("Sellafield West", "changed");
  renamed.btnOKClick();
  EXPECT_EQ(renamed.result(), QDialog::Accepted);
  EXPECT_EQ(CurrentProjectName, "Sellafield West");
  db::GetProjects(projects);
  const auto stored =
      *std::find_if(projects.begin(), projects.end(), [&](const TProject& p) { return p.ID == projectID; });
  EXPECT_EQ(stored.Name, "Sellafield West");
  EXPECT_EQ(stored.Description, "changed");
}

}  // namespace
}  // namespace velta
