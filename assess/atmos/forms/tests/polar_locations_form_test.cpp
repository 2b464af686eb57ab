// The locations form, offscreen on a copy of the bundled database: distance and bearing rules, unique
// names, adding and removing tabs, the reference stack and the receptor distance check.
#include "polar_locations_form.h"

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "gui_test_application.h"
#include "polar_locations_rules.h"

namespace velta::atmos {
namespace {

using Kind = ui::RecordingUserMessages::Kind;

class PolarLocationsFormTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override { ui::guiTestApplication(); }
};

TEST(PolarLocationRules, DistancesAndBearings) {
  struct Row {
    const char* name;
    LocationFieldCheck check;
    const char* text;
    bool warns;
    bool informs;
  };
  const Row rows[] = {
      {"stack above the range", CheckStackDistance("6000", false, 300), "5.00E+03", true, false},
      {"stack below the range", CheckStackDistance("0.5", false, 300), "1.00E+00", true, false},
      {"stack not a number", CheckStackDistance("far", false, 300), "3.00E+02", true, false},
      {"stack in range", CheckStackDistance("250", false, 300), "2.50E+02", false, false},
      {"reference stack not a number", CheckStackDistance("far", true, 0), "0.00E+00", true, false},
      // Only the first stack may stand at the site.
      {"reference stack at the site", CheckStackDistance("0", true, 0), "0.00E+00", false, false},
      {"another stack at the site", CheckStackDistance("0", false, 300), "1.00E+00", true, false},
      {"receptor any distance", CheckReceptorDistance("12000", 500), "1.20E+04", false, false},
      {"receptor not a number", CheckReceptorDistance("x", 500), "5.00E+02", true, false},
      {"bearing below 0", CheckBearing("-30", 45), "330.0", false, true},
      {"bearing two turns", CheckBearing("725", 45), "5.0", false, true},
      {"bearing 360 stays", CheckBearing("360", 45), "360.0", false, false},
      {"bearing not a number", CheckBearing("north", 45), "45.0", true, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.check.text, r.text);
    EXPECT_EQ(r.check.warning.empty(), !r.warns);
    EXPECT_EQ(r.check.information.empty(), !r.informs);
  }
  EXPECT_EQ(CheckStackDistance("6000", false, 300).warning, "The distance must be between 1m and 5000m");
  // Letters are refused with the field and what it takes, never with a range warning besides.
  EXPECT_EQ(CheckStackDistance("far", false, 300).warning,
            "\"far\" is not a number: Distance (m) takes a number from 1 to 5000.");
  EXPECT_EQ(CheckStackDistance("far", false, 300).value, 300);
  EXPECT_EQ(CheckReceptorDistance("x", 500).warning, "\"x\" is not a number: Distance (m) takes a number.");
  EXPECT_EQ(CheckBearing("north", 45).warning,
            "\"north\" is not a number: Bearing (degrees) takes a number.");
  EXPECT_EQ(CheckBearing("-30", 45).information, "Bearing will be converted to be between 0 and 360 degrees");
  EXPECT_EQ(DistanceRangeMessage(10, 20000),
            "The receptor distance must be between 10 and 20000 m, enter a different distance.");
}

TEST_F(PolarLocationsFormTest, DuplicateNamesGetABracketedCounter) {
  TfrmPolarLocations form(nullptr);
  form.Receptors.Add();
  form.Receptors.SetName(1, "Receptor 2");
  form.SetUpForm(true);
  EXPECT_FALSE(form.cbxHeight->isVisibleTo(&form));
  form.txtName->setText("Farm");
  form.tabLocations->setCurrentIndex(1);  // leaving tab 1 stores it
  EXPECT_EQ(form.Receptors.GetName(0), "Farm");
  EXPECT_EQ(form.tabLocations->tabText(0), "Farm");
  form.txtName->setText("  Farm ");
  form.tabLocations->setCurrentIndex(0);
  EXPECT_EQ(form.Receptors.GetName(1), "Farm [2]");
  EXPECT_EQ(form.tabLocations->tabText(1), "Farm [2]");
  EXPECT_EQ(form.tabLocations->tabText(2), "<Empty>");
  EXPECT_EQ(form.txtName->text(), "Farm");  // tab 1 loaded again
}

TEST_F(PolarLocationsFormTest, AddingOnTheFirstUnusedTabNamesItByTheTab) {
  TfrmPolarLocations form(nullptr);
  form.Receptors.Add();
  form.Receptors.SetName(1, "Receptor 2");
  form.SetUpForm(true);
  ASSERT_EQ(form.tabLocations->count(), 64);
  form.tabLocations->setCurrentIndex(10);  // any unused tab adds on the first unused one
  EXPECT_TRUE(form.pnlNotSelected->isVisibleTo(&form));
  EXPECT_FALSE(form.pnlInfo->isVisibleTo(&form));
  form.chkUsed->click();
  EXPECT_EQ(form.tabLocations->currentIndex(), 2);
  EXPECT_EQ(form.Receptors.Count(), 3);
  EXPECT_EQ(form.Receptors.GetName(2), "Receptor 3");
  EXPECT_EQ(form.txtName->text(), "Receptor 3");
  EXPECT_TRUE(form.chkUsed->isChecked());
  EXPECT_TRUE(form.pnlInfo->isVisibleTo(&form));
  EXPECT_EQ(form.Receptors.HabitData().ReceptorCount(), 3);  // the habits follow the receptors

  // "Receptor 4" already taken by the first receptor: the fourth is "Receptor 4 [1]".
  form.tabLocations->setCurrentIndex(0);
  form.txtName->setText("Receptor 4");
  form.tabLocations->setCurrentIndex(5);
  form.chkUsed->click();
  EXPECT_EQ(form.Receptors.GetName(3), "Receptor 4 [1]");
  EXPECT_EQ(form.tabLocations->tabText(3), "Receptor 4 [1]");
}

// With every place of the list taken, adding says so and adds nothing.
TEST_F(PolarLocationsFormTest, AddingBeyondTheListLimitSaysSo) {
  TfrmPolarLocations form(nullptr);
  while (form.Receptors.Count() < form.Receptors.Max()) {
    form.Receptors.Add();
    form.Receptors.SetName(form.Receptors.Count() - 1, "R" + std::to_string(form.Receptors.Count()));
  }
  form.SetUpForm(true);
  messages.clear();
  form.chkUsedClick();
  EXPECT_EQ(form.Receptors.Count(), 64);
  EXPECT_EQ(messages.texts(), QStringList{"Reached list limit."});
  EXPECT_EQ(messages.entries()[0].kind, Kind::Information);
}

TEST_F(PolarLocationsFormTest, ReferenceStackAndRemovingMovesLaterTabsDown) {
  TfrmPolarLocations form(nullptr);
  form.cbxHeight->addItems({"0", "10", "50"});
  form.Stacks.Add();
  form.Stacks.SetName(1, "Stack 2");
  form.Stacks.SetDistance(1, 300);
  form.Stacks.SetHeight(1, 50);
  form.Stacks.Add();
  form.Stacks.SetName(2, "Stack 3");
  form.Stacks.SetDistance(2, 700);
  form.SetUpForm(false);

  // First tab: the reference stack cannot move and says so.
  EXPECT_FALSE(form.txtDistance->isEnabled());
  EXPECT_FALSE(form.txtBearing->isEnabled());
  EXPECT_TRUE(form.lblNote2->isVisibleTo(&form));
  EXPECT_FALSE(form.lblNote3->isVisibleTo(&form));
  EXPECT_FALSE(form.cmdRemove->isVisibleTo(&form));

  form.tabLocations->setCurrentIndex(1);
  EXPECT_TRUE(form.txtDistance->isEnabled());
  EXPECT_TRUE(form.lblNote3->isVisibleTo(&form));
  EXPECT_FALSE(form.lblNote2->isVisibleTo(&form));
  EXPECT_EQ(form.txtDistance->text(), "3.00E+02");
  EXPECT_EQ(form.cbxHeight->currentText(), "50");

  // 6000 m on the second tab: warned and brought to 5000 m.
  form.txtDistance->setText("6000");
  form.txtDistanceExit();
  EXPECT_EQ(form.txtDistance->text(), "5.00E+03");
  EXPECT_EQ(messages.texts().back(), "The distance must be between 1m and 5000m");

  form.cmdRemoveClick();
  EXPECT_EQ(form.Stacks.Count(), 2);
  EXPECT_EQ(form.tabLocations->tabText(1), "Stack 3");
  EXPECT_EQ(form.tabLocations->tabText(2), "<Empty>");
  EXPECT_EQ(form.txtDistance->text(), "7.00E+02");  // the third stack now shown on the second tab
  EXPECT_FALSE(form.TabUsed[2]);
  EXPECT_EQ(form.Stacks.GetDischargeObject(1).Count(), 0);
}

TEST_F(PolarLocationsFormTest, DistanceCheckStopsOnTheFirstReceptorOutOfRange) {
  TfrmPolarLocations form(nullptr);
  form.Receptors.Add();
  form.Receptors.SetName(1, "Near");
  form.Receptors.SetDistance(1, 20);
  form.Receptors.Add();
  form.Receptors.SetName(2, "Far");
  form.Receptors.SetDistance(2, 50000);
  form.SetUpForm(true);
  form.txtDistance->setText("150");  // typed on the first tab, not yet stored
  EXPECT_FALSE(form.DistanceinRange(50, 20000));
  EXPECT_EQ(form.Receptors.GetDistance(0), 150);
  EXPECT_EQ(form.tabLocations->currentIndex(), 1);
  EXPECT_EQ(messages.texts().back(),
            "The receptor distance must be between 50 and 20000 m, enter a different distance.");
  form.txtDistance->setText("60");
  form.tabLocations->setCurrentIndex(2);
  form.txtDistance->setText("19999");
  EXPECT_TRUE(form.DistanceinRange(50, 20000));
  // Shown as 2.00E+04 since, yet kept exactly: an untouched rounded text never changes the stored value.
  EXPECT_EQ(form.txtDistance->text(), "2.00E+04");
  EXPECT_EQ(form.Receptors.GetDistance(2), 19999);
}

// Distance and bearing are shown rounded ("1.23E+03", "12.3") but stored as typed, also after the edit
// was left (and rewritten) more than once; a kept value never passes to another tab showing alike.
TEST_F(PolarLocationsFormTest, TypedDistanceAndBearingStoredAsTypedNotAsShown) {
  TfrmPolarLocations form(nullptr);
  form.Receptors.SetDistance(0, 500);
  form.Receptors.Add();
  form.Receptors.SetName(1, "Farm");
  form.Receptors.SetDistance(1, 1230);
  form.Receptors.SetBearing(1, 12.25);
  form.SetUpForm(true);
  form.txtDistance->setText("1234");
  form.txtDistanceExit();
  form.txtDistanceExit();
  form.txtBearing->setText("-30.04");
  form.txtBearingExit();
  EXPECT_EQ(form.txtDistance->text(), "1.23E+03");
  EXPECT_EQ(form.txtBearing->text(), "330.0");
  form.tabLocations->setCurrentIndex(1);
  EXPECT_EQ(form.Receptors.GetDistance(0), 1234);
  EXPECT_DOUBLE_EQ(form.Receptors.GetBearing(0), 329.96);

  // The second tab shows the same rounded distance; untouched, it stays as stored.
  EXPECT_EQ(form.txtDistance->text(), "1.23E+03");
  form.txtBearing->setText("45.67");
  form.txtBearingExit();
  form.btnOKClick();
  EXPECT_EQ(form.Receptors.GetDistance(1), 1230);
  EXPECT_EQ(form.Receptors.GetBearing(1), 45.67);
  EXPECT_EQ(form.Receptors.GetDistance(0), 1234);

  // A stack distance out of range is still brought to the limit, exactly.
  TfrmPolarLocations stacks(nullptr);
  stacks.Stacks.Add();
  stacks.Stacks.SetName(1, "Stack 2");
  stacks.SetUpForm(false);
  stacks.tabLocations->setCurrentIndex(1);
  stacks.txtDistance->setText("6000.5");
  stacks.txtDistanceExit();
  stacks.txtDistanceExit();
  stacks.btnOKClick();
  EXPECT_EQ(stacks.Stacks.GetDistance(1), 5000);
}

TEST_F(PolarLocationsFormTest, EnvModelReadyHidesTheControls) {
  TfrmPolarLocations form(nullptr);
  form.SetUpForm(false);
  form.setEnvModelReady(false);
  EXPECT_FALSE(form.tabLocations->isVisibleTo(&form));
  EXPECT_FALSE(form.pnlInfo->isVisibleTo(&form));
  EXPECT_FALSE(form.pnlNotSelected->isVisibleTo(&form));
  form.setEnvModelReady(true);
  EXPECT_TRUE(form.pnlInfo->isVisibleTo(&form));
  EXPECT_FALSE(form.cmdRemove->isVisibleTo(&form));  // stays hidden on the reference stack
}

}  // namespace
}  // namespace velta::atmos
