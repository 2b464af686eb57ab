// The input forms of a marine compartment run, offscreen on a copy of the bundled database: decay-chain
// ticks, discharge-rate entry by run type, the compartment and exchange prompts, and the site note.
#include "pelago_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

#include "compartment_map.h"
#include "database_fixture.h"
#include "gui_test_application.h"

namespace velta::marine {
namespace {

TEST(PelagoChainTicks, RunFromTheTop) {
  struct Case {
    std::vector<bool> ticks;  // after the click
    int usedBefore;
    std::vector<bool> expected;
    int used;
  };
  const Case cases[] = {
      {{true, false, true}, 1, {true, true, true}, 3},    // ticking the third ticks the second
      {{true, false, true}, 3, {true, false, false}, 1},  // unticking the second unticks the third
      {{false, true, false}, 2, {true, true, false}, 2},  // the nuclide itself stays ticked
      {{true, true, false, true}, 2, {true, true, true, true}, 4},
  };
  for (const auto& c : cases) {
    auto ticks = c.ticks;
    EXPECT_EQ(NormaliseChainTicks(ticks, c.usedBefore), c.used);
    EXPECT_EQ(ticks, c.expected);
  }
}

class PelagoFormsTest : public db::testing::OpenDatabaseTest {
 protected:
  PelagoFormsTest() { ui::guiTestApplication(); }
  std::string lastMessage() const {
    return messages.texts().isEmpty() ? std::string() : messages.texts().back().toStdString();
  }
};

// An offscreen picture of a widget for looking at, when VELTA_SHOTS names a folder.
void saveShot(QWidget& widget, const char* name) {
  const QString folder = qEnvironmentVariable("VELTA_SHOTS");
  if (!folder.isEmpty()) widget.grab().save(folder + "/" + name);
}

// The chosen map lies whole inside the picture area, scaled down when it is larger than the area; at
// full size it is drawn pixel for pixel and scrolls.
void expectShownWholeAndAtFullSizeOnDemand(TfrmPelagoFluxes& form) {
  QApplication::processEvents();
  const QSize natural = diagramPixmap(form.ChosenModelMap()).size();
  const QSize area = form.scrModelPic->viewport()->size();
  const QSize shown = form.imgModelPic->pixmap().size();
  EXPECT_LE(shown.width(), area.width());
  EXPECT_LE(shown.height(), area.height());
  // Scaled as a whole, never cut: one side fills the area or the map is shown as drawn.
  EXPECT_TRUE(shown == natural || shown.width() == area.width() || shown.height() == area.height())
      << shown.width() << "x" << shown.height() << " in " << area.width() << "x" << area.height();
  EXPECT_NEAR(shown.height(), double(natural.height()) * shown.width() / natural.width(), 1.0);  // [pixels]
  form.btnZoomModelPic->setChecked(true);
  EXPECT_EQ(form.imgModelPic->pixmap().size(), natural);
  form.btnZoomModelPic->setChecked(false);
  EXPECT_EQ(form.imgModelPic->pixmap().size(), shown);
}

int markedBoxes(const Diagram& map) {
  int marked = 0;
  for (const auto& box : map.Boxes) marked += box.Marked ? 1 : 0;
  return marked;
}

const DiagramArrow* arrowOf(const Diagram& map, const std::string& from, const std::string& to) {
  for (const auto& arrow : map.Arrows)
    if (arrow.From == from && arrow.To == to) return &arrow;
  return nullptr;
}

TEST_F(PelagoFormsTest, ModelMapsAreDrawnFromTheRunsDataAndTheDatabase) {
  TPelagoModelData data;
  data.SetSiteName("Example Coastal Site");
  TfrmPelagoFluxes form(nullptr);
  form.Fluxes = data.TransferRates;
  form.DefaultFluxes = data.DefaultTransferRates;
  form.ModelID = data.ModelID();
  form.RegionalCompartments = data.DefaultRegionalCompartments;
  form.LocalCompartment = data.LocalCompartment;
  form.DefaultLocalCompartment = data.DefaultLocalCompartment;
  form.SetUpForm(true);
  form.resize(900, 560);
  form.show();

  // One map per regional model, the run's own chosen.
  ASSERT_EQ(form.cbxModelPics->count(), 2);
  EXPECT_EQ(form.cbxModelPics->itemText(0), "North Europe");
  EXPECT_EQ(form.cbxModelPics->itemText(1), "Mediterranean");
  EXPECT_EQ(form.cbxModelPics->currentIndex(), 0);

  // The run's map: its six compartments, its site's local compartment marked, every exchange row and the
  // local exchange both ways, with the rates in force; a rate typed on the grid is on the map.
  form.sgdFluxes->item(0, 2)->setText(QStringLiteral("6.5E+12"));
  form.tabViewOptions->setCurrentIndex(1);
  auto map = form.ChosenModelMap();
  EXPECT_EQ(map.Title, "Volumetric exchange rates (m3/y)");
  ASSERT_EQ(map.Boxes.size(), 7u);
  EXPECT_EQ(map.Boxes[1].Label, "[2] Irish Sea");
  EXPECT_EQ(map.Boxes[6].Label, "Example Coastal Site (local compartment)");
  EXPECT_EQ(markedBoxes(map), 1);
  EXPECT_TRUE(map.Boxes[6].Marked);
  ASSERT_EQ(map.Arrows.size(), data.TransferRates.size() + 2);
  ASSERT_NE(arrowOf(map, "1", "2"), nullptr);
  EXPECT_EQ(arrowOf(map, "1", "2")->Label, "6.50E+12");
  ASSERT_NE(arrowOf(map, "2", "1"), nullptr);
  EXPECT_EQ(arrowOf(map, "2", "1")->Label, "5.00E+12");
  ASSERT_NE(arrowOf(map, map.Boxes[6].Key, "2"), nullptr);
  EXPECT_EQ(arrowOf(map, map.Boxes[6].Key, "2")->Label, "5.00E+10");
  EXPECT_NE(arrowOf(map, "2", map.Boxes[6].Key), nullptr);
  ASSERT_FALSE(form.imgModelPic->pixmap().isNull());
  EXPECT_TRUE(form.pnlPictures->isVisible());
  expectShownWholeAndAtFullSizeOnDemand(form);
  saveShot(*form.pnlPictures, "pelago_view_model_tab.png");
  saveShot(*form.imgModelPic, "pelago_map_north_europe.png");

  // Another model comes from the database, without a local compartment.
  form.cbxModelPics->setCurrentIndex(1);
  map = form.ChosenModelMap();
  ASSERT_EQ(map.Boxes.size(), 6u);
  EXPECT_EQ(map.Boxes[2].Label, "[3] Alboran Sea");
  EXPECT_EQ(markedBoxes(map), 0);
  EXPECT_EQ(map.Arrows.size(), 10u);
  ASSERT_FALSE(form.imgModelPic->pixmap().isNull());
  expectShownWholeAndAtFullSizeOnDemand(form);
  saveShot(*form.pnlPictures, "pelago_map_mediterranean.png");
}

TEST_F(PelagoFormsTest, DischargeRatesByRunType) {
  TfrmPelagoNuclides form(nullptr);
  form.SetType(QStringLiteral("Pelago Model"));
  EXPECT_TRUE(form.NuclideData.SourceIsContinuous());
  form.show();
  EXPECT_TRUE(form.rdgEvxType->isHidden());
  EXPECT_TRUE(form.lblYearlyAmounts->isHidden());
  form.AddNuclides({"Co-60"});
  ASSERT_EQ(form.NuclideData.Count(), 1);
  EXPECT_EQ(form.sgdNuclidesSelected->item(1, 0)->text(), "Co-60");
  EXPECT_EQ(form.lblSummary->text(), "1 nuclide selected");
  // A rate beyond what a double holds offers the maximum.
  messages.scriptAnswers({ui::DialogResult::Ok});
  form.sgdNuclidesSelected->item(1, 1)->setText(QStringLiteral("1E+400"));
  EXPECT_EQ(lastMessage(), "Discharge rate too large, use 1.00E+30 instead?");
  EXPECT_EQ(form.NuclideData.DischargeRate(0), 1e30);
  EXPECT_EQ(form.sgdNuclidesSelected->item(1, 1)->text(), "1.00E+30");
  form.sgdNuclidesSelected->item(1, 1)->setText(QStringLiteral("1.5E+40"));
  EXPECT_EQ(lastMessage(), "Discharge rate too large, use 1.00E+30 instead?");
  form.sgdNuclidesSelected->item(1, 1)->setText(QStringLiteral("2.345E+9"));
  EXPECT_EQ(form.NuclideData.DischargeRate(0), 2.35e9);
  // Letters write nothing, without a message: the cell shows the rate in force again.
  messages.clear();
  form.sgdNuclidesSelected->item(1, 1)->setText(QStringLiteral("abc"));
  EXPECT_TRUE(messages.texts().isEmpty());
  EXPECT_EQ(form.NuclideData.DischargeRate(0), 2.35e9);
  EXPECT_EQ(form.sgdNuclidesSelected->item(1, 1)->text(), "2.35E+9");
  // The pointer is a hand over the "Remove" cell of a nuclide row only.
  const struct {
    int row, col;
    Qt::CursorShape pointer;
  } cells[] = {{1, 3, Qt::PointingHandCursor},
               {0, 3, Qt::ArrowCursor},
               {2, 3, Qt::ArrowCursor},
               {1, 1, Qt::ArrowCursor}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.row * 10 + c.col);
    form.sgdNuclidesSelectedMouseMove(c.col, c.row);
    EXPECT_EQ(form.sgdNuclidesSelected->viewport()->cursor().shape(), c.pointer);
  }
  form.RemoveRow(1);
  EXPECT_EQ(form.NuclideData.Count(), 0);
  EXPECT_EQ(form.lblSummary->text(), "No nuclides selected");

  // The variable run shows the assessment type and keeps its rates.
  TfrmPelagoNuclides variable(nullptr);
  variable.SetType(QStringLiteral("Variable Pelago model"));
  EXPECT_FALSE(variable.NuclideData.SourceIsContinuous());
  variable.show();
  EXPECT_TRUE(variable.rdgEvxType->isVisible());
  // It says where the yearly amounts go, in full, below the grid.
  EXPECT_TRUE(variable.lblYearlyAmounts->isVisible());
  EXPECT_TRUE(variable.lblYearlyAmounts->text().contains("variable marine dose assessments"));
  EXPECT_GT(variable.lblYearlyAmounts->geometry().top(), variable.lblSummary->geometry().bottom());
  EXPECT_GE(variable.lblYearlyAmounts->height(),
            variable.lblYearlyAmounts->heightForWidth(variable.lblYearlyAmounts->width()));
  EXPECT_LE(variable.lblYearlyAmounts->geometry().bottom(), variable.clientArea()->height());
  variable.AddNuclides({"Co-60"});
  variable.sgdNuclidesSelected->setCurrentCell(1, 1);
  EXPECT_EQ(variable.sgdNuclidesSelected->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Every heading of the regional compartments reads whole: its column is at least as wide as it.
TEST_F(PelagoFormsTest, RegionalHeadingsReadWhole) {
  TPelagoModelData data;
  data.SetSiteName("Example Coastal Site");
  TfrmPelagoRegionalCompartments regional(nullptr);
  regional.RegionalCompartments = data.DefaultRegionalCompartments;
  regional.DefaultRegionalCompartments = data.DefaultRegionalCompartments;
  regional.show();
  const QHeaderView& header = *regional.sgdRegional->horizontalHeader();
  ASSERT_EQ(header.count(), 7);
  for (int c = 0; c < header.count(); ++c) {
    SCOPED_TRACE(regional.sgdRegional->horizontalHeaderItem(c)->text().toStdString());
    EXPECT_GE(regional.sgdRegional->columnWidth(c), header.sectionSizeHint(c));
  }
  EXPECT_EQ(regional.sgdRegional->horizontalHeaderItem(3)->text(), "Suspended sediment load (t/m3)");
}

TEST_F(PelagoFormsTest, CompartmentAndExchangePrompts) {
  TfrmPelagoLocalCompartment local(nullptr);
  local.show();
  EXPECT_TRUE(local.pnlNoSite->isVisible());
  EXPECT_FALSE(local.pnlValues->isVisible());

  TPelagoModelData data;
  data.SetSiteName("Example Coastal Site");
  local.SetParameterRanges(data.MinCompartmentValues, data.MaxCompartmentValues);
  local.LocalCompartment = data.LocalCompartment;
  local.DefaultLocalCompartment = data.DefaultLocalCompartment;
  local.FormShow();
  EXPECT_TRUE(local.pnlValues->isVisible());
  EXPECT_EQ(local.Edits[1]->text(), "2.00E+1");  // the default depth
  local.Edits[1]->setText(QStringLiteral("35"));
  local.EditExit(1);
  EXPECT_EQ(local.LocalCompartment.Depth, 35);
  local.Edits[1]->setText(QStringLiteral("20"));  // the default again: not set
  local.EditExit(1);
  EXPECT_EQ(local.LocalCompartment.Depth, UNSET);
  EXPECT_EQ(local.Edits[1]->text(), "2.00E+1");

  TfrmPelagoFluxes fluxes(nullptr);
  fluxes.Fluxes = data.TransferRates;
  fluxes.DefaultFluxes = data.DefaultTransferRates;
  fluxes.SetUpForm(true);
  fluxes.FormShow();
  EXPECT_EQ(fluxes.sgdFluxes->item(0, 0)->text(), "[1] North East Atlantic");
  messages.scriptAnswers({ui::DialogResult::Ok});
  fluxes.sgdFluxes->item(0, 2)->setText(QStringLiteral("-5"));
  EXPECT_EQ(lastMessage(),
            "The minimum value for volumetric exchange rate is 0.00E+0; use this value instead?");
  EXPECT_EQ(fluxes.Fluxes[0].Rate, 0);

  TfrmPelagoMaterials materials(nullptr);
  materials.cmdLoadVeltaClick();
  EXPECT_TRUE(materials.chkUnfiltered->isChecked());
  EXPECT_FALSE(materials.chkFiltered->isChecked());
  EXPECT_TRUE(materials.AMaterialIsSelected());
}

}  // namespace
}  // namespace velta::marine
