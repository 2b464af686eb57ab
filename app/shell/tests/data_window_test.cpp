// Renaming and deleting stored runs from the data window change the database.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidgetItem>

#include "run_management.h"
#include "shell_fixture.h"

namespace velta {
namespace {

class DataWindowTest : public testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    first = storeRun("First run", 2, projectID);
    second = storeRun("Second run", 2, projectID);
    buildWindows();
    auto* models = dataList->tvwDataList->topLevelItem(0);
    for (int i = 0; i < models->childCount(); ++i) {
      if (models->child(i)->text(0) == "Atmospheric dispersion")
        dataList->tvwDataList->setCurrentItem(models->child(i)->child(0));
    }
    window = dataList->DataWindow();
  }
  TAssessment stored(int id) {
    TAssessment run;
    EXPECT_TRUE(db::GetAssessment(id, run));
    return run;
  }
  int first = -1, second = -1;
  TfrmDataWindow* window = nullptr;
};

TEST_F(DataWindowTest, DeletingAfterConfirmationRemovesTheRunAndKeepsTheSelectionOnTheLastRow) {
  ASSERT_EQ(window->sgdDataWindow->rowCount(), 2);
  window->sgdDataWindow->selectRow(1);
  messages.scriptAnswers({ui::DialogResult::Cancel});
  window->RequestAssessmentDelete(second);
  TAssessment run;
  EXPECT_TRUE(db::GetAssessment(second, run));  // Cancel keeps it
  window->RequestAssessmentDelete(second);
  EXPECT_EQ(messages.texts().back(), "This will permanently delete the assessment 'Second run' Continue?");
  EXPECT_FALSE(db::GetAssessment(second, run));
  EXPECT_EQ(window->sgdDataWindow->rowCount(), 1);
  EXPECT_EQ(window->sgdDataWindow->currentRow(), 0);
}

TEST_F(DataWindowTest, RenameChecksItsInputAndStoresTheNewNameAndDescription) {
  const struct {
    const char* name;
    const char* description;
    const char* message;  // the last message shown
    const char* storedName;
  } rows[] = {
      {"", "d", "Unable to continue without Assessment Name and Description.", "First run"},
      {"    ", "d", "Unable to continue without Assessment Name and Description.", "First run"},
      {"Blank description", "  ", "Unable to continue without Assessment Name and Description.", "First run"},
      {"\u200B\u00A0\uFEFF", "d", "Unable to continue without Assessment Name and Description.", "First run"},
      {"FIRST RUN", "Stored for a test", "No Change in Name or Description", "First run"},
      {"First run\u200B", "Stored for a test", "No Change in Name or Description", "First run"},
      {"\u2060second run", "d", "An assessment with this name already exists, please try a different name.",
       "First run"},
      {"second run\x01", "d", "An assessment with this name already exists, please try a different name.",
       "First run"},
      {"\x01\u0085", "d", "Unable to continue without Assessment Name and Description.", "First run"},
      {"second RUN", "d", "An assessment with this name already exists, please try a different name.",
       "First run"},
      {"first RUN", "new description", "Assessment renamed.", "first RUN"},  // its own name in other case
      {"A run name of forty-five characters, cut off!", "d", "Assessment renamed.",
       "A run name of forty-five characters, cut"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TfrmRename* rename = window->CreateNewRenameForm(first, QString::fromStdString(stored(first).Name));
    ASSERT_NE(rename, nullptr);
    rename->setTexts(row.name, row.description);
    rename->btnOKClick();
    EXPECT_EQ(messages.texts().back(), row.message);
    EXPECT_EQ(stored(first).Name, row.storedName);
    rename->close();
  }
  EXPECT_EQ(window->rowRunName(0), "A run name of forty-five characters, cut");
}

TEST_F(DataWindowTest, TheManageDialogOffersLoadOnlyForTypesTheSetUpCanReopen) {
  const int fromFile = storeRun("From file", 7, projectID);
  TfrmManageResults loadable(dataList.get(), first, QStringLiteral("First run"));
  EXPECT_TRUE(loadable.btnLoad->isEnabled());
  EXPECT_EQ(loadable.windowTitle(), "Manage Calculation 'First run'");
  TfrmManageResults notLoadable(dataList.get(), fromFile,
                                QStringLiteral("A rather long calculation name here"));
  EXPECT_FALSE(notLoadable.btnLoad->isEnabled());
  EXPECT_EQ(notLoadable.lblOpening->text(), "Opening Calculation 'A rather long ...'");

  // Delete from the dialog, and re-opening a run whose recipe is not built.
  loadable.btnLoadClick();
  EXPECT_EQ(manager->CalculationCount(), 0);
  EXPECT_TRUE(messages.texts().back().endsWith("is not available in this version."));
  loadable.btnDeleteClick();
  TAssessment run;
  EXPECT_FALSE(db::GetAssessment(first, run));
}

TEST_F(DataWindowTest, RowCommandsFindTheRunWhateverTheColumnOrder) {
  window->sgdDataWindow->horizontalHeader()->moveSection(0, 2);
  EXPECT_EQ(window->FieldOrder, (std::vector<int>{1, 2, 0, 3}));
  EXPECT_EQ(window->rowRunID(0), first);
  EXPECT_EQ(window->rowRunName(1), "Second run");
}

}  // namespace
}  // namespace velta
