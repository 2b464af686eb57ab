// The pathways form, offscreen on a copy of the bundled database: missing models, set up twice, and the
// check boxes written back.
#include "pathways_form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "database_fixture.h"
#include "grid_utilities.h"
#include "gui_test_application.h"

namespace velta::atmos {
namespace {

class PathwaysFormTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override { ui::guiTestApplication(); }
};

TEST_F(PathwaysFormTest, OnlyPathwaysWithAllTheirModelsCanBeChosen) {
  TAtmosPathways pathways;
  pathways.AddModel("Virev model");
  ASSERT_GT(pathways.PathwayCount(), 0);
  TfrmAtmosPathways form(nullptr);
  form.SetUpForm(pathways);
  form.SetUpForm(pathways);  // twice: still one row and at most one box per pathway
  ASSERT_EQ(form.sgdPathways->rowCount(), pathways.PathwayCount() + 1);
  EXPECT_EQ(cellText(*form.sgdPathways, 0, 1), "Models required to complete calculation");
  int available = 0, missing = 0;
  for (int i = 0; i < pathways.PathwayCount(); ++i) {
    SCOPED_TRACE(pathways.GetPathwayName(i));
    EXPECT_EQ(cellText(*form.sgdPathways, i + 1, 0).toStdString(), pathways.GetPathwayName(i));
    const bool plumeOnly = pathways.RequiredModelSet(i) == TAtmosModels{TAtmosModel::Virev};
    if (plumeOnly) {
      ++available;
      ASSERT_NE(form.pathwayBox(i), nullptr);
      EXPECT_TRUE(form.pathwayBox(i)->isChecked());
      EXPECT_EQ(cellText(*form.sgdPathways, i + 1, 2), "");
    } else {
      ++missing;
      EXPECT_EQ(form.pathwayBox(i), nullptr);
      const QString text = cellText(*form.sgdPathways, i + 1, 2);
      EXPECT_TRUE(text.startsWith("Missing models [")) << text.toStdString();
      EXPECT_TRUE(text.endsWith("]"));
      EXPECT_NE(text, "Missing models []");
    }
  }
  EXPECT_GT(available, 0);
  EXPECT_GT(missing, 0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the grid drops old boxes later
  EXPECT_EQ(form.sgdPathways->findChildren<QCheckBox*>().size(), static_cast<qsizetype>(available));

  // An unticked box and every pathway with missing models come back not selected.
  int first = 0;
  while (form.pathwayBox(first) == nullptr) ++first;
  form.pathwayBox(first)->setChecked(false);
  form.ReadForm(pathways);
  for (int i = 0; i < pathways.PathwayCount(); ++i) {
    SCOPED_TRACE(pathways.GetPathwayName(i));
    EXPECT_EQ(pathways.GetPathwaySelected(i), i != first && form.pathwayBox(i) != nullptr);
  }
}

}  // namespace
}  // namespace velta::atmos
