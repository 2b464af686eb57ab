// The navigation window: the tree of end points and methods of the bundled database, the data window
// caption and listing by node, starting a calculation from a node's text, and the viewer list.
#include <gtest/gtest.h>

#include <QTreeWidgetItem>
#include <functional>

#include "shell_fixture.h"
#include "tree_content.h"

namespace velta {
namespace {

using Kind = ui::RecordingUserMessages::Kind;

class NavigationTest : public testing::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    buildWindows();
  }
  QTreeWidgetItem* root(int i) const { return dataList->tvwDataList->topLevelItem(i); }
  static QStringList childTexts(const QTreeWidgetItem* node) {
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i) texts << node->child(i)->text(0);
    return texts;
  }
  static const QTreeWidgetItem* child(const QTreeWidgetItem* node, const QString& text) {
    for (int i = 0; i < node->childCount(); ++i)
      if (node->child(i)->text(0) == text) return node->child(i);
    return nullptr;
  }
};

TEST_F(NavigationTest, TheTreeHoldsTheEndPointsAndMethodsOfTheBundledDatabase) {
  // Rows of database/data/10_catalogue.sql: model end points 51-56 with their model run types.
  ASSERT_EQ(dataList->tvwDataList->topLevelItemCount(), 2);
  EXPECT_EQ(root(0)->text(0), "Models");
  EXPECT_EQ(root(1)->text(0), "EVALOR");
  const QStringList models = childTexts(root(0));
  for (const char* endpoint : {"Atmospheric dispersion", "Food chain", "Resuspension", "Deposited gamma",
                               "Marine dispersion", "River dispersion"}) {
    SCOPED_TRACE(endpoint);
    EXPECT_TRUE(models.contains(endpoint));
  }
  EXPECT_EQ(models.size(), 6);
  const struct {
    const char* endpoint;
    QStringList methods;
  } rows[] = {{"Atmospheric dispersion", {"Virev model"}},
              {"Food chain", {"Agrimo model", "Variable Agrimo model"}},
              {"Deposited gamma", {"Terrad model", "Variable Terrad model", "Terrad model from file"}},
              {"Marine dispersion", {"Pelago model", "Variable Pelago model"}},
              {"River dispersion", {"Screening model", "Dynamic model"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.endpoint);
    const auto* endpoint = child(root(0), row.endpoint);
    ASSERT_NE(endpoint, nullptr);
    QStringList methods = childTexts(endpoint);
    QStringList expected = row.methods;
    methods.sort();
    expected.sort();
    EXPECT_EQ(methods, expected);
  }
  const QStringList assessments = childTexts(root(1));
  for (const char* endpoint :
       {"Marine individual dose", "Marine collective dose", "Atmospheric individual dose",
        "Atmospheric collective dose", "River individual dose", "Variable atmospheric collective dose"}) {
    SCOPED_TRACE(endpoint);
    EXPECT_TRUE(assessments.contains(endpoint));
  }
  const auto* virev = child(child(root(0), "Atmospheric dispersion"), "Virev model");
  EXPECT_EQ(virev->data(0, Qt::UserRole + 1).toInt(), 51);
  EXPECT_EQ(virev->data(0, Qt::UserRole + 2).toInt(), 2);
}

TEST_F(NavigationTest, SelectingANodeCaptionsAndFillsTheDataWindow) {
  const int own = storeRun("own run", 2, projectID);
  const int global = storeRun("global run", 2, GLOBAL_PROJECT);
  storeRun("other project", 2, db::CreateProject("Other", "x"));
  auto* endpoint = const_cast<QTreeWidgetItem*>(child(root(0), "Atmospheric dispersion"));
  auto* method = endpoint->child(0);
  TfrmDataWindow* window = dataList->DataWindow();

  dataList->tvwDataList->setCurrentItem(method);
  EXPECT_EQ(window->windowTitle(), "Sellafield: Atmospheric dispersion - Virev model");
  EXPECT_EQ(dataList->SelectedNode, (QStringList{"Models", "Atmospheric dispersion", "Virev model", ""}));
  ASSERT_EQ(window->sgdDataWindow->rowCount(), 2);  // the project's run and the global project's
  EXPECT_EQ(window->rowRunID(0), own);
  EXPECT_EQ(window->rowRunID(1), global);
  EXPECT_EQ(window->sgdDataWindow->horizontalHeaderItem(0)->text(), "Id");

  dataList->tvwDataList->setCurrentItem(endpoint);  // an end point lists nothing
  EXPECT_EQ(window->windowTitle(), "Sellafield: Atmospheric dispersion");
  EXPECT_EQ(window->sgdDataWindow->item(0, 0)->text(), "<NONE>");
  EXPECT_GT(window->sgdDataWindow->columnWidth(0),
            window->sgdDataWindow->fontMetrics().horizontalAdvance("<NONE>") + 6);  // shown whole
  EXPECT_EQ(window->rowRunID(0), -1);

  dataList->tvwDataList->setCurrentItem(root(1));  // a root empties the window
  EXPECT_FALSE(window->Implemented);
  EXPECT_EQ(window->windowTitle(), "Sellafield: ");
  EXPECT_EQ(window->sgdDataWindow->item(0, 0)->text(), " ");
}

TEST(TreeCaption, RunTypeNamesInOneStyle) {
  const struct {
    const char* name;
    const char* caption;
  } rows[] = {{"Variable Marine Collective Dose", "Variable marine collective dose"},
              {"Variable Marine Individual Dose", "Variable marine individual dose"},
              {"Variable atmospheric collective dose", "Variable atmospheric collective dose"},
              {"Variable Pelago model", "Variable Pelago model"},
              {"Terrad model from file", "Terrad model from file"},
              {"Variable AGRIMO Model", "Variable AGRIMO model"},  // capitals kept
              {"EVALOR", "EVALOR"},
              {"", ""}};
  for (const auto& row : rows) EXPECT_EQ(TreeCaption(row.name), row.caption) << row.name;
}

// Every calculation type the tree shows is written in one style: its first word capitalised, every
// later word in lower case but the model names; the names behind the captions stay the keys.
TEST_F(NavigationTest, EveryCalculationTypeShowsInOneStyle) {
  const QStringList models{"Agrimo", "Aerol", "Pelago", "Terrad", "Virev"};
  int shown = 0;
  std::function<void(QTreeWidgetItem*)> check = [&](QTreeWidgetItem* node) {
    for (int i = 0; i < node->childCount(); ++i) {
      const QString caption = node->child(i)->text(0);
      SCOPED_TRACE(caption.toStdString());
      const QStringList words = caption.split(' ');
      ASSERT_FALSE(words.isEmpty());
      EXPECT_TRUE(words[0].at(0).isUpper());
      for (qsizetype w = 1; w < words.size(); ++w)
        EXPECT_TRUE(words[w] == words[w].toLower() || models.contains(words[w])) << words[w].toStdString();
      ++shown;
      check(node->child(i));
    }
  };
  check(root(0));
  check(root(1));
  EXPECT_GE(shown, 27);  // every end point and method of the bundled database

  const auto* variable = child(root(1), "Variable marine collective dose");
  ASSERT_NE(variable, nullptr);
  EXPECT_NE(child(root(1), "Variable atmospheric collective dose"), nullptr);
  EXPECT_NE(child(root(1), "Variable marine individual dose"), nullptr);
  dataList->tvwDataList->setCurrentItem(const_cast<QTreeWidgetItem*>(variable));
  EXPECT_EQ(dataList->SelectedNode[1], "Variable Marine Collective Dose");  // the stored name
  EXPECT_EQ(dataList->DataWindow()->windowTitle(), "Sellafield: Variable marine collective dose");
}

TEST_F(NavigationTest, StartTreeNodeWithoutAMatchOrOnAnEndPointWithoutMethodsStartsNothing) {
  dataList->StartTreeNode(QStringLiteral("No such node"));
  dataList->StartTreeNode(
      QStringLiteral("Resuspension"));  // starts its first method, whose recipe is not built
  EXPECT_EQ(manager->CalculationCount(), 0);
  EXPECT_EQ(dataList->tvwDataList->currentItem()->text(0), "Aerol model");
}

TEST_F(NavigationTest, AtMostTenViewersAndClosingOneFreesARow) {
  dataList->CreateNewResultViewer(1, QStringLiteral("x"));
  EXPECT_EQ(messages.texts().back(), "The results viewer is not available in this version.");
  EXPECT_EQ(dataList->ViewerCount(), 0);
  setViewerMaker([](ViewerKind, int, QWidget* owner) { return new QWidget(owner, Qt::Window); });
  for (int i = 0; i < MAX_VIEWERS; ++i) dataList->CreateNewInputViewer(i, QStringLiteral("run %1").arg(i));
  EXPECT_EQ(dataList->ViewerCount(), MAX_VIEWERS);
  messages.clear();
  dataList->CreateNewResultViewer(11, QStringLiteral("eleventh"));
  EXPECT_EQ(messages.texts(),
            QStringList{"Please close some existing viewers \r\nbefore opening a new one."});
  dataList->closeViewerButtonClicked(dataList->sgdResults->cellWidget(3, 1));
  EXPECT_EQ(dataList->ViewerCount(), MAX_VIEWERS - 1);
  EXPECT_EQ(dataList->sgdResults->item(3, 0)->text(), "run 4");
  dataList->CreateNewResultViewer(11, QStringLiteral("eleventh"));
  EXPECT_EQ(dataList->ViewerCount(), MAX_VIEWERS);
  setViewerMaker({});
}

}  // namespace
}  // namespace velta
