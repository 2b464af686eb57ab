// The meteorological data, populations and delays forms, offscreen on a copy of the bundled database:
// sector counts, one checked row, the refused OK, the missing grids and the delay cells.
#include "choice_forms.h"

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "grid_utilities.h"
#include "gui_test_application.h"

namespace velta::atmos {
namespace {

class ChoiceFormsTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override { ui::guiTestApplication(); }
  int plumeRun() {  // a plume run of the Pasquill scheme, whose bundled file (1) has 12 sectors
    const int run = makeRun("plume", 2);
    exec("update virev_amt set scheme_id = 1 where amt_id = " + std::to_string(run));
    exec(
        "insert into met_data_files (met_id, scheme_id, description, start_angle) values (901, 1, 'Fine', "
        "7.5)");
    exec(
        "insert into met_data_files (met_id, scheme_id, description, start_angle) values (902, 1, 'Broken', "
        "0)");
    return run;
  }
};

TEST(ChoiceRules, SectorsDelaysAndOneCheckedRow) {
  EXPECT_EQ(SectorCountText(15), "12");
  EXPECT_EQ(SectorCountText(7.5), "24");
  EXPECT_EQ(SectorCountText(0), "");  // no division by zero
  struct Row {
    const char* typed;
    const char* cell;
    bool readable;
  } rows[] = {{"2", "2.0", true},
              {" 1.25 ", "1.3", true},
              {"abc", "7.0", false},
              {"1E400", "7.0", false},
              {"-3", "7.0", false}};  // refused: the 7 days held
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    EXPECT_EQ(CheckDelayCell(r.typed, 7.0), r.cell);
    EXPECT_EQ(ReadDelay(r.typed).days.has_value(), r.readable);
  }
  EXPECT_EQ(ReadDelay("abc").error, "'abc' is not a valid floating point value");

  SingleChoice choice;
  choice.enter(2);
  EXPECT_EQ(choice.checked, 2);
  choice.enter(2);
  EXPECT_EQ(choice.checked, -1);
  choice.click(1, true);
  choice.enter(3);
  EXPECT_EQ(choice.checked, 3);
  choice.click(3, false);
  EXPECT_EQ(choice.checked, -1);
}

TEST_F(ChoiceFormsTest, MetFormChecksTheSavedFileAndNeedsOneOnOK) {
  const int run = plumeRun();
  TfrmAtmosMET form(nullptr);
  form.SetUpForm("", run, 901);
  ASSERT_EQ(form.sgdMET->rowCount(), 3);
  EXPECT_EQ(cellText(*form.sgdMET, 0, 2), "12");
  EXPECT_EQ(cellText(*form.sgdMET, 1, 2), "24");
  EXPECT_EQ(cellText(*form.sgdMET, 2, 2), "");
  EXPECT_TRUE(form.FormCompleted());  // the saved file, without a click
  EXPECT_EQ(form.MetID(), 901);
  EXPECT_TRUE(form.rowBox(1)->isChecked());

  form.rowBox(0)->click();
  EXPECT_EQ(form.MetID(), form.MetIDs[0]);
  EXPECT_FALSE(form.rowBox(1)->isChecked());

  // Enter twice on one row: checked, then unchecked.
  form.sgdMET->setCurrentCell(2, 0);
  form.sgdMETEnter();
  EXPECT_EQ(form.MetID(), 902);
  EXPECT_FALSE(form.rowBox(0)->isChecked());
  form.sgdMETEnter();
  EXPECT_EQ(form.MetID(), -1);
  EXPECT_FALSE(form.FormCompleted());
  form.btnOKClick();
  EXPECT_EQ(messages.texts().back(), "Please choose a MET file.");
}

TEST_F(ChoiceFormsTest, PopulationsFormNeedsASiteWithGrids) {
  TfrmAtmosPopulations form(nullptr);
  form.SetUpForm("", {});
  EXPECT_FALSE(form.grpGridBox->isVisibleTo(&form));
  EXPECT_TRUE(form.pnlMain->isVisibleTo(&form));

  exec("insert into sites (site_id, name) values (901, 'Bare Site')");
  form.SetUpForm("Bare Site", {});
  EXPECT_TRUE(form.NoGrids->isVisibleTo(&form));
  EXPECT_FALSE(form.btnOK->isEnabled());
  EXPECT_EQ(form.lbSiteMessage->text().toStdString(), NoPopulationGridsText("Bare Site"));
  EXPECT_EQ(
      NoPopulationGridsText("X"),
      "There aren't any population grids stored for site 'X'.  Use the New Grids menu item to import a new "
      "population grid.");

  form.SetUpForm("Example Inland Site", {TPopulationGridType::Other, 1});
  EXPECT_TRUE(form.btnOK->isEnabled());
  ASSERT_EQ(form.sgdPopulations->rowCount(), 1);
  EXPECT_TRUE(form.FormCompleted());
  TPopulationGrid chosen;
  form.GetSelectedPopulation(chosen);
  EXPECT_EQ(chosen, (TPopulationGrid{TPopulationGridType::Other, 1}));
  form.rowBox(0)->click();
  EXPECT_FALSE(form.FormCompleted());
  EXPECT_THROW(
      {
        try {
          form.GetSelectedPopulation(chosen);
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "No populations have been selected.");
          throw;
        }
      },
      std::runtime_error);
  // A grid of another type is not this site's own grid: nothing checked.
  form.SetUpForm("Example Inland Site", {TPopulationGridType::UK, 1});
  EXPECT_FALSE(form.FormCompleted());
}

TEST_F(ChoiceFormsTest, DelaysFormRewritesCellsAndRefusesUnreadableOrNegativeDelays) {
  TfrmAtmosDelays individual(nullptr, true);
  TfrmAtmosDelays collective(nullptr, false);
  EXPECT_EQ(individual.sgdDelays->horizontalHeaderItem(1)->text(), "Individual Delay (days)");
  EXPECT_EQ(collective.sgdDelays->horizontalHeaderItem(1)->text(), "Collective Delay (days)");
  EXPECT_LT(collective.sgdDelays->rowCount(), individual.sgdDelays->rowCount());  // collective foods only
  ASSERT_GE(individual.FoodCodes.size(), 2u);
  EXPECT_EQ(individual.FoodCodes[0], "MLK");
  EXPECT_EQ(individual.FoodNames[0], "Cow milk");
  EXPECT_EQ(cellText(*individual.sgdDelays, 0, 1), "1.0");
  EXPECT_EQ(cellText(*collective.sgdDelays, 0, 1), "2.0");

  setCellText(*individual.sgdDelays, 0, 1, "abc");
  setCellText(*individual.sgdDelays, 1, 1, "12.25");
  individual.sgdDelays->setCurrentCell(1, 1);               // selecting a cell rewrites every delay
  EXPECT_EQ(cellText(*individual.sgdDelays, 0, 1), "1.0");  // letters refused: the delay it held
  EXPECT_EQ(
      messages.texts(),
      QStringList{"\"abc\" is not a number: The delay (days) of Cow milk takes a number of at least 0."});
  messages.clear();
  EXPECT_EQ(cellText(*individual.sgdDelays, 1, 1), "12.3");

  // A negative delay is refused at Enter, in one line naming the food; the cell keeps what it held.
  individual.sgdDelays->setCurrentCell(1, 1);
  setCellText(*individual.sgdDelays, 1, 1, "-4");
  individual.sgdDelayEnter();
  EXPECT_EQ(messages.texts(), QStringList{"The delay (days) of " + cellText(*individual.sgdDelays, 1, 0) +
                                          " cannot be negative: enter 0 or more."});
  EXPECT_EQ(cellText(*individual.sgdDelays, 1, 1), "12.3");
  messages.clear();
  setCellText(*individual.sgdDelays, 1, 1, "-4");
  individual.btnOKClick();  // refused on OK as well: the form stays open, nothing kept
  EXPECT_EQ(messages.texts().size(), 1);
  EXPECT_EQ(individual.FoodDelays[1], 30.0);
  setCellText(*individual.sgdDelays, 1, 1, "4.5");
  individual.btnOKClick();
  EXPECT_EQ(individual.FoodDelays[0], 1.0);
  EXPECT_EQ(individual.FoodDelays[1], 4.5);

  individual.BitBtnDefaultsClick();
  EXPECT_EQ(cellText(*individual.sgdDelays, 1, 1), "30.0");
  EXPECT_EQ(individual.FoodDelays[1], 30.0);
}

// A delay is shown to one decimal but kept as typed or stored: 12.25 d typed shows "12.3" and is kept
// as 12.25 d through the checks on every cell selection; a stored 2.75 d survives opening and OK.
TEST_F(ChoiceFormsTest, DelaysStoredAsTypedNotAsShown) {
  TfrmAtmosDelays form(nullptr, true);
  ASSERT_GE(form.FoodCodes.size(), 3u);
  const TStringArray codes(form.FoodCodes);
  TDoubleArray stored(form.FoodDelays);
  stored[2] = 2.75;
  form.SetUpForm(codes, stored);
  EXPECT_EQ(cellText(*form.sgdDelays, 2, 1), "2.8");

  setCellText(*form.sgdDelays, 1, 1, "12.25");
  form.sgdDelays->setCurrentCell(1, 1);
  form.sgdDelayEnter();
  form.sgdDelays->setCurrentCell(0, 1);
  EXPECT_EQ(cellText(*form.sgdDelays, 1, 1), "12.3");
  form.btnOKClick();
  EXPECT_EQ(form.FoodDelays[1], 12.25);
  EXPECT_EQ(form.FoodDelays[2], 2.75);
  EXPECT_EQ(form.FoodDelays[0], stored[0]);

  // A negative delay is refused when the cells are checked; the cell and OK keep the 12.25 d held.
  setCellText(*form.sgdDelays, 1, 1, "-0.25");
  form.CheckGridValues();
  EXPECT_EQ(messages.count(ui::RecordingUserMessages::Kind::Warning), 1);
  EXPECT_EQ(cellText(*form.sgdDelays, 1, 1), "12.3");
  form.btnOKClick();
  EXPECT_EQ(form.FoodDelays[1], 12.25);
}

}  // namespace
}  // namespace velta::atmos
