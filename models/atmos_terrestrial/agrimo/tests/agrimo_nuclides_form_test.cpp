// The food-chain discharge form offscreen on a copy of the bundled database: the chosen nuclides' grid
// with its warnings, removing a row, the summary and the deposition rate's bounds.
#include "agrimo_nuclides_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "database_fixture.h"
#include "gui_test_application.h"

namespace velta::models {
namespace {

class AgrimoNuclidesFormTest : public db::testing::OpenDatabaseTest {
 protected:
  AgrimoNuclidesFormTest() { ui::guiTestApplication(); }
};

TEST_F(AgrimoNuclidesFormTest, GridRowsWarningsAndRemove) {
  TfrmAgrimoNuclides form(nullptr);
  form.RefreshAvailableNuclides();
  form.RefreshSelectedGrid();
  EXPECT_EQ(form.sgdNuclidesSelected->rowCount(), 2);  // one empty data row
  EXPECT_EQ(form.lblSummary->text(), "0 discharge nuclides selected   ");
  form.sgdNuclidesSelectedMouseMove(5, 1);  // no nuclide: no hand over the empty row
  EXPECT_EQ(form.sgdNuclidesSelected->viewport()->cursor().shape(), Qt::ArrowCursor);

  form.Data.AddNuclide("I-131");  // Xe-131m, a noble gas, deposited and ingrown
  form.Data.AddNuclide("Sr-90");
  form.RefreshAvailableNuclides();
  form.RefreshSelectedGrid();
  const auto* grid = form.sgdNuclidesSelected;
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(grid->item(0, 3)->text(), "Slow Daughter");
  EXPECT_EQ(grid->item(1, 0)->text(), "I-131");
  EXPECT_EQ(grid->item(1, 1)->text(), "Xe-131m");
  EXPECT_EQ(grid->item(1, 3)->text(), "Xe-131m");
  EXPECT_EQ(grid->item(2, 5)->text(), "Remove");
  ASSERT_EQ(form.warningButtons.size(), 1u);
  EXPECT_TRUE(form.warningButtons[0]->toolTip().contains("noble gas"));
  EXPECT_FALSE(form.warningButtons[0]->icon().isNull());
  EXPECT_EQ(form.lblSummary->text(), "2 discharge nuclides selected   ");

  // The hand shows over "Remove" of a data row only; the grid's own mouse moves drive it.
  const auto pointerAt = [&](int col, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, col));
    QMouseEvent move(QEvent::MouseMove, QPointF(cell.center()),
                     grid->viewport()->mapToGlobal(QPointF(cell.center())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    return grid->viewport()->cursor().shape();
  };
  EXPECT_EQ(pointerAt(5, 2), Qt::PointingHandCursor);
  EXPECT_EQ(pointerAt(4, 2), Qt::ArrowCursor);
  EXPECT_EQ(pointerAt(5, 0), Qt::ArrowCursor);
  EXPECT_EQ(pointerAt(5, 1), Qt::PointingHandCursor);

  // Pressed on another cell and released on "Remove": nothing; pressed and released there: removed.
  form.sgdNuclidesSelectedMouseDown(0, 2);
  form.sgdNuclidesSelectedMouseUp(5, 2);
  EXPECT_EQ(form.Data.NuclideCount(), 2);
  form.sgdNuclidesSelectedMouseDown(5, 2);
  form.sgdNuclidesSelectedMouseUp(5, 2);
  ASSERT_EQ(form.Data.NuclideCount(), 1);
  EXPECT_EQ(form.Data.GetDischargeInfo(0, 0), "I-131");
  EXPECT_EQ(form.lblSummary->text(), "1 discharge nuclide selected   ");
}

TEST_F(AgrimoNuclidesFormTest, DepositionRateStrictlyWithinItsBounds) {
  TfrmAgrimoNuclides form(nullptr);
  form.Data.SetDepositionRate(2.5);
  struct Row {
    const char* typed;
    double stored;
    bool warned;
  } rows[] = {{"3e-5", 3e-5, false}, {"1E-30", 3e-5, false}, {"1E+30", 3e-5, false},
              {"0", 3e-5, true},     {"-4", 3e-5, true},     {"abc", 3e-5, true}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    messages.clear();
    form.txtDeposition->setText(QString::fromUtf8(r.typed));
    form.txtDepositionExit();
    EXPECT_EQ(form.Data.DepositionRate(), r.stored);
    EXPECT_EQ(form.txtDeposition->text(), "3.00E-5");
    EXPECT_EQ(messages.texts().size(), r.warned ? 1 : 0);
  }
  form.SetType("Variable Agrimo model");
  EXPECT_FALSE(form.txtDeposition->isEnabled());
  EXPECT_TRUE(form.rdgEvxType->isVisibleTo(&form));
}

}  // namespace
}  // namespace velta::models
