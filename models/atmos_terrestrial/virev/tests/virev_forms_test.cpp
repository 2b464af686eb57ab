// The plume run's forms, offscreen on a copy of the bundled database: the met form's bars (scales, the
// least wind speed and mixing layer, the release-height limit, Reset, loaded values brought within the
// limits) and the discharges form's tabs, grid header and mouse removal.
#include "virev_forms.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>

#include "database_fixture.h"
#include "gui_test_application.h"

namespace velta::models {
namespace {

class VirevFormsTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override { ui::guiTestApplication(); }
};

TEST_F(VirevFormsTest, BarScalesReadFromTheTop) {
  // Largest wind speed 10 m/s: the bar runs 0 to 20; 2.3 m/s sits at 20 - 4.6 rounded = 15, read as 2.5.
  EXPECT_EQ(TfrmVirevMET::WindSpeedPosition(2.3, 20), 15);
  EXPECT_EQ(TfrmVirevMET::WindSpeedReading(15, 20), 2.5);
  EXPECT_EQ(TfrmVirevMET::WindSpeedPosition(-1, 20), 20);  // kept within the bar
  EXPECT_EQ(TfrmVirevMET::WindSpeedPosition(50, 20), 0);
  // Mixing layer: 60 - value / 50; 3000 m at the top, 0 m at the bottom.
  EXPECT_EQ(TfrmVirevMET::MixingDepthPosition(800), 44);
  EXPECT_EQ(TfrmVirevMET::MixingDepthReading(44), 800.0);
  EXPECT_EQ(TfrmVirevMET::MixingDepthPosition(3000), 0);
  EXPECT_EQ(TfrmVirevMET::MixingDepthPosition(-50), 60);
}

TEST_F(VirevFormsTest, MetBarsKeepTheirLimitsAndResetRestoresTheSchemesValue) {
  TfrmVirevMET form(nullptr);
  ASSERT_EQ(form.SelectedScheme(), "Hosker - Smith");  // selected at creation
  ASSERT_GE(form.CategoryName.size(), 6u);
  auto* ws = form.WS_Bars[0];
  EXPECT_EQ(ws->Header1->text().toStdString(), form.CategoryName[0]);
  EXPECT_EQ(ws->Bar->maximum(), 2 * form.MaxWindSpeed[0]);
  EXPECT_EQ(ws->Bar->orientation(), Qt::Vertical);

  // Dragged to the bottom: one step back, 0.5 m/s.
  ws->Bar->setValue(ws->Bar->maximum());
  EXPECT_EQ(ws->Bar->value(), ws->Bar->maximum() - 1);
  EXPECT_EQ(form.WindSpeed[0], 0.5);
  EXPECT_EQ(ws->Header2->text(), "0.5 m/s");
  ws->Bar->setValue(0);
  EXPECT_EQ(form.WindSpeed[0], form.MaxWindSpeed[0]);
  EXPECT_FALSE(ws->Button->icon().isNull());
  ws->Button->click();  // Reset: the scheme's value exactly, not the bar's reading
  EXPECT_EQ(form.WindSpeed[0], form.Def_WindSpeed[0]);
  EXPECT_EQ(ws->Bar->value(), TfrmVirevMET::WindSpeedPosition(form.Def_WindSpeed[0], ws->Bar->maximum()));

  // Largest release height 200 m: a mixing layer bar set to 150 m stores 200 m, and cannot go below.
  form.setMinMixingDepth(200);
  form.LoadSchemeDefaults();
  EXPECT_FALSE(form.lblMLMin50->isVisibleTo(&form));
  EXPECT_TRUE(form.lblMLConst1->isVisibleTo(&form));
  auto* ml = form.ML_Bars[5];
  ml->Bar->setValue(TfrmVirevMET::MixingDepthPosition(150));
  EXPECT_EQ(form.MixingDepth[5], 200.0);
  EXPECT_EQ(ml->Header2->text(), "200m");
  EXPECT_EQ(ml->Bar->value(), 57);  // the bar stays where it was put
  ml->Bar->setValue(60);
  EXPECT_EQ(ml->Bar->value(), 59);
  EXPECT_EQ(form.MixingDepth[5], 200.0);
  EXPECT_EQ(form.MinMixingDepth(), 200);
  ml->Button->click();
  EXPECT_EQ(form.MixingDepth[5], std::max(200.0, form.Def_MixingDepth[5]));

  // Without a release-height limit the bottom is 50 m.
  form.setMinMixingDepth(0);
  form.LoadSchemeDefaults();
  EXPECT_TRUE(form.lblMLMin50->isVisibleTo(&form));
  ml->Bar->setValue(60);
  EXPECT_EQ(form.MixingDepth[5], 50.0);
}

TEST_F(VirevFormsTest, LoadedValuesAreBroughtWithinTheLimitsWithOneLineSayingSo) {
  TfrmVirevMET form(nullptr);
  form.setMinMixingDepth(0);
  TDoubleArray speeds = form.Def_WindSpeed, depths = form.Def_MixingDepth;
  speeds[0] = 0.1;
  speeds[1] = 2.3;  // held exactly although the bar shows a step of 0.5 m/s
  depths[2] = -50;
  form.SetWindSpeeds(speeds);
  form.SetMixingDepth(depths);
  form.show();
  EXPECT_EQ(form.WindSpeed[0], 0.5);
  EXPECT_EQ(form.WindSpeed[1], 2.3);
  EXPECT_EQ(form.WS_Bars[1]->Header2->text(), "2.3 m/s");
  EXPECT_EQ(form.MixingDepth[2], 50.0);
  EXPECT_TRUE(form.lblLimited->isVisible());
  EXPECT_TRUE(form.lblLimited->text().contains(
      "wind speed of " + QString::fromStdString(form.CategoryName[0]) + " 0.1 m/s to 0.5 m/s"))
      << form.lblLimited->text().toStdString();
  EXPECT_TRUE(form.lblLimited->text().contains("-50 m to 50m")) << form.lblLimited->text().toStdString();
  form.close();

  form.SetWindSpeeds(form.Def_WindSpeed);
  form.SetMixingDepth(form.Def_MixingDepth);
  form.show();
  EXPECT_FALSE(form.lblLimited->isVisible());
  form.close();
}

TEST_F(VirevFormsTest, DischargesTabsHeaderAndMouseRemoval) {
  TfrmVirevNuclides form(nullptr);
  form.Nuclides.AddParam(DEPOSITION_VELOCITY_PARAM);
  form.Nuclides.Add("Cs-137");  // brings Ba-137m
  form.Nuclides.Add("I-131");
  form.RefreshNuclideGrid();

  // "All nuclides" cannot stay chosen: the common list comes back, unchanged.
  QStringList before;
  for (int k = 0; k < form.lstAvailableNucs->count(); ++k) before << form.lstAvailableNucs->item(k)->text();
  form.tabNuclides->setCurrentIndex(TfrmVirevNuclides::ALL_NUCLIDES);
  EXPECT_EQ(form.tabNuclides->currentIndex(), TfrmVirevNuclides::COMMON_NUCLIDES);
  QStringList after;
  for (int k = 0; k < form.lstAvailableNucs->count(); ++k) after << form.lstAvailableNucs->item(k)->text();
  EXPECT_EQ(after, before);

  // Headers in the grid's own header, wide enough for their texts and resizable.
  auto* header = form.sgdSelected->horizontalHeader();
  EXPECT_FALSE(header->isHidden());
  EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Interactive);
  const QFontMetrics metrics(header->font());
  for (int c = 0; c < form.sgdSelected->columnCount(); ++c) {
    const QString text = form.sgdSelected->horizontalHeaderItem(c)->text();
    EXPECT_GE(form.sgdSelected->columnWidth(c), metrics.horizontalAdvance(text)) << text.toStdString();
  }
  EXPECT_EQ(form.sgdSelected->horizontalHeaderItem(1)->text(), "Discharge rate (Bq/y)");
  EXPECT_TRUE(form.sgdSelected->isRowHidden(0));

  // Letters in a rate or parameter cell: the previous value back, without a word.
  const QString rate = form.sgdSelected->item(1, 1)->text(), velocity = form.sgdSelected->item(1, 2)->text();
  EXPECT_FALSE(form.CommitCell(1, 1, "abc"));
  EXPECT_FALSE(form.CommitCell(2, 1, "abc"));
  EXPECT_EQ(form.sgdSelected->item(1, 1)->text(), rate);
  EXPECT_EQ(form.sgdSelected->item(1, 2)->text(), velocity);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();

  const int last = form.sgdSelected->columnCount() - 1;
  // A name or a "Remove" cell cannot become the current cell.
  form.sgdSelected->setCurrentCell(1, 2);
  form.sgdSelected->setCurrentCell(1, 0);
  EXPECT_EQ(form.sgdSelected->currentColumn(), 2);
  form.sgdSelected->setCurrentCell(3, last);
  EXPECT_EQ(form.sgdSelected->currentRow(), 1);
  EXPECT_EQ(form.sgdSelected->currentColumn(), 2);

  const int count = form.Nuclides.Count();
  ASSERT_FALSE(form.Nuclides.IsDischargedByPosn(1));  // Ba-137m under Cs-137
  EXPECT_FALSE(form.IsRemoveCell(last, 2));
  form.sgdSelectedMouseDown(last, 2);  // a daughter's row: nothing
  form.sgdSelectedMouseUp(last, 2);
  form.sgdSelectedMouseDown(last, 1);  // pressed on one "Remove", released on another: nothing
  form.sgdSelectedMouseUp(last, 3);
  EXPECT_EQ(form.Nuclides.Count(), count);
  form.sgdSelectedMouseDown(last, 1);  // Cs-137 with its daughter
  form.sgdSelectedMouseUp(last, 1);
  EXPECT_EQ(form.Nuclides.Count(), count - 2);
  EXPECT_EQ(form.Nuclides.GetNuclideName(0), "I-131");
}

}  // namespace
}  // namespace velta::models
