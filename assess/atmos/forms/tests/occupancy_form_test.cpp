// The occupancy form, offscreen on a copy of the bundled database: columns with and without deposited
// gamma, typed cells checked against stored values, the inhalation rate, the defaults and the collective
// form.
#include "occupancy_form.h"

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "grid_utilities.h"
#include "gui_test_application.h"

namespace velta::atmos {
namespace {

class OccupancyFormTest : public db::testing::OpenDatabaseTest {
 protected:
  // Every test here builds widgets, so SetUp creates the GUI test application before any form is
  // constructed.
  void SetUp() override { ui::guiTestApplication(); }
};

// These checks need no form: a typed cell is shown in its column's format when it is readable and
// in range, and otherwise the stored value is shown again. For example, fraction indoors typed as
// 1.5 with 0.9 stored shows "0.90", while occupancy 8784 is accepted and shown to three figures as
// "8.78E+3".
TEST(OccupancyRules, CellsKeepTheStoredValueUnlessTypedWithinRange) {
  // Without deposited gamma there are six columns, with occupancy first and fraction indoors
  // second; the deposited-gamma set has seven, and "Deposited Gamma" is at index 3.
  const auto columns = OccupancyColumns(false);
  const OccupancyColumn& occupancy = columns[0];
  const OccupancyColumn& indoors = columns[1];
  struct Row {
    const char* name;
    // The reference is valid only while columns lives; it outlives the loop below.
    const OccupancyColumn& column;
    const char* typed;
    double stored;
    const char* shown;
  };
  const Row rows[] = {
      {"fraction 1.5 refused", indoors, "1.5", 0.9, "0.90"},
      {"fraction typed", indoors, "0.25", 0.9, "0.25"},
      {"fraction negative", indoors, "-0.1", 0.9, "0.90"},
      {"fraction unreadable", indoors, "half", 0.9, "0.90"},
      {"occupancy a leap year's hours", occupancy, "8784", 8766, "8.78E+3"},
      {"occupancy above a year", occupancy, "9000", 8766, "9.00E+3"},
      {"occupancy negative", occupancy, "-5", 8766, "8.77E+3"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(CheckOccupancyCell(r.column, r.typed, r.stored), r.shown);
  }
  // CheckedOccupancyValue returns the number that is kept, not the text: 4383.5 stays 4383.5 even
  // though it is shown as "4.38E+3". Occupancy has no upper bound, so 9000 and 1E+30 both pass.
  EXPECT_EQ(CheckedOccupancyValue(occupancy, "9000", 8760), 9000);
  EXPECT_EQ(CheckedOccupancyValue(occupancy, "1E+30", 8760), 1E+30);    // no upper limit
  EXPECT_EQ(CheckedOccupancyValue(occupancy, "4383.5", 8760), 4383.5);  // as typed, not as shown
  EXPECT_EQ(CheckedOccupancyValue(indoors, "half", 0.9), 0.9);
  EXPECT_EQ(columns.size(), 6u);
  EXPECT_EQ(OccupancyColumns(true).size(), 7u);
  EXPECT_STREQ(OccupancyColumns(true)[3].header, "Deposited Gamma");

  // An out-of-range rate keeps the held 8100 and returns a warning, while letters keep it without
  // a warning. When the text equals the held rate's formatted text, the exact held value survives:
  // 8123 shows as "8.12E+3", so that text returns 8123, but "8.10E+3" is read as a new 8100.
  const InhalationCommit high = CommitInhalationRate("2E5", 8100);
  EXPECT_EQ(high.rate, 8100);
  EXPECT_EQ(high.warning, "Inhalation rate must be between 0 and 1E5");
  EXPECT_EQ(CommitInhalationRate("abc", 8100).rate, 8100);
  EXPECT_TRUE(CommitInhalationRate("abc", 8100).warning.empty());
  EXPECT_EQ(CommitInhalationRate("5000", 8100).rate, 5000);
  EXPECT_EQ(CommitInhalationRate("5000", 8100).text, "5.00E+3");
  EXPECT_EQ(CommitInhalationRate("8.10E+3", 8123).rate, 8100);  // typed over
  EXPECT_EQ(CommitInhalationRate("8.12E+3", 8123).rate, 8123);  // untouched, kept exactly
}

TEST_F(OccupancyFormTest, WithoutPathwaysOnlyThePanelShows) {
  TfrmAtmosOccupancy form(nullptr, false);
  // With all three flags false, only the panel explaining that no pathways are chosen is visible.
  form.SetUpForm(false, false, false);
  EXPECT_TRUE(form.pnlMain->isVisibleTo(&form));
  EXPECT_EQ(form.pnlMain->text(), "No external or inhalation pathways have been selected.");
  EXPECT_FALSE(form.tabAges->isVisibleTo(&form));
  EXPECT_FALSE(form.sgdOccupancy->isVisibleTo(&form));
}

TEST_F(OccupancyFormTest, DepositedGammaAddsAColumnBeforeDefault) {
  TfrmAtmosOccupancy form(nullptr, false);
  form.Receptors.Add();
  // The second flag adds the deposited gamma column, which moves the Default button column from 7
  // to 8. In CellEditable, the first argument is the column and the second is the row: the button
  // column and header row 0 are never editable.
  form.SetUpForm(true, true, true);
  EXPECT_EQ(form.sgdOccupancy->columnCount(), 9);
  EXPECT_EQ(form.DefaultGridButtonIndex, 8);
  EXPECT_EQ(cellText(*form.sgdOccupancy, 0, 4), "Deposited Gamma");
  EXPECT_EQ(cellText(*form.sgdOccupancy, 2, 8), "Default");
  EXPECT_EQ(form.sgdOccupancy->rowCount(), 3);
  form.SetUpForm(true, false, true);
  EXPECT_EQ(form.sgdOccupancy->columnCount(), 8);
  EXPECT_EQ(form.DefaultGridButtonIndex, 7);
  EXPECT_EQ(cellText(*form.sgdOccupancy, 0, 4), "Cloud Beta");
  EXPECT_EQ(cellText(*form.sgdOccupancy, 1, 7), "Default");
  EXPECT_FALSE(form.CellEditable(7, 1));
  EXPECT_TRUE(form.CellEditable(1, 1));
  EXPECT_FALSE(form.CellEditable(1, 0));
}

TEST_F(OccupancyFormTest, TypedValuesAreCheckedAndKeptPerAgeGroup) {
  TfrmAtmosOccupancy form(nullptr, false);
  form.SetUpForm(true, false, true);
  const THabitData& h = form.Receptors.HabitData();
  const double indoors = h.GetOccupancyData(0, 0, FractionIndoors);
  const double occupancy = h.GetOccupancyData(0, 0, TimeAtReceptor);
  // Unreadable or out-of-range cells get the stored values back, without a word.
  setCellText(*form.sgdOccupancy, 1, 2, "1.5");
  setCellText(*form.sgdOccupancy, 1, 1, "lots");
  // Moving the current cell checks the grid. Both bad cells get their stored values back and no
  // message is recorded.
  form.sgdOccupancy->setCurrentCell(1, 3);
  EXPECT_EQ(cellText(*form.sgdOccupancy, 1, 2).toStdString(),
            OccupancyText(OccupancyColumns(false)[1], indoors));
  EXPECT_EQ(cellText(*form.sgdOccupancy, 1, 1).toStdString(),
            OccupancyText(OccupancyColumns(false)[0], occupancy));
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();

  setCellText(*form.sgdOccupancy, 1, 3, "0.3");  // cloud gamma
  form.txtInhalationRate->setText("7000");
  // Switching the age tab stores the shown age: the typed cloud gamma and inhalation rate are
  // saved, while untouched cells keep their exact stored values rather than their rounded text.
  form.tabAges->setCurrentIndex(1);
  EXPECT_EQ(h.GetOccupancyData(0, 0, CloudGammaLF), 0.3);
  EXPECT_EQ(h.GetOccupancyData(0, 0, TimeAtReceptor), occupancy);  // untouched, not the rounded text
  EXPECT_EQ(h.GetOccupancyData(0, 0, FractionIndoors), indoors);
  EXPECT_EQ(h.GetInhalationRate(0), 7000);
  form.tabAges->setCurrentIndex(0);
  EXPECT_EQ(cellText(*form.sgdOccupancy, 1, 3), "0.30");
  EXPECT_EQ(form.txtInhalationRate->text(), "7.00E+3");
  EXPECT_TRUE(form.cmdDefaultInhalation->isEnabled());

  // The default rate again: "Use default" is no longer offered.
  form.cmdDefaultInhalationClick();
  EXPECT_FALSE(form.cmdDefaultInhalation->isEnabled());
  // After "Use default", committing stores the default inhalation rate itself.
  form.CommitInhalationRate();
  EXPECT_EQ(h.GetInhalationRate(0), h.GetDefaultInhRate(0));

  form.txtInhalationRate->setText("2E5");
  // A rate of 2E5 is above the 1E5 limit, so the default rate stored just before is kept and one
  // warning is recorded.
  form.CommitInhalationRate();
  EXPECT_EQ(messages.texts().back(), "Inhalation rate must be between 0 and 1E5");
  EXPECT_EQ(h.GetInhalationRate(0), h.GetDefaultInhRate(0));

  // "Default" writes the default occupancy into the row; it is stored on OK.
  setCellText(*form.sgdOccupancy, 1, 3, "0.9");
  // DefaultCellClick replaces the typed 0.9 with the default occupancy values for row 1; they
  // reach the habit data only when OK is clicked.
  form.DefaultCellClick(1);
  form.btnOKClick();
  EXPECT_EQ(h.GetOccupancyData(0, 0, CloudGammaLF), h.GetDefaultOccupancy(CloudGammaLF));
}

// A typed value is shown in the column's format but stored as typed: 4383 h shows "4.38E+3" and is
// stored as 4383, also after the grid was checked again or the age group changed in between.
TEST_F(OccupancyFormTest, TypedValueStoredAsTypedNotAsShown) {
  TfrmAtmosOccupancy form(nullptr, false);
  form.SetUpForm(true, false, true);
  const THabitData& h = form.Receptors.HabitData();
  const double indoors = h.GetOccupancyData(0, 0, FractionIndoors);
  setCellText(*form.sgdOccupancy, 1, 1, "4383");
  setCellText(*form.sgdOccupancy, 1, 3, "0.125");
  form.sgdOccupancy->setCurrentCell(1, 4);
  EXPECT_EQ(cellText(*form.sgdOccupancy, 1, 1), "4.38E+3");
  EXPECT_EQ(cellText(*form.sgdOccupancy, 1, 3), "0.13");
  // Checking the grid again must not turn the typed 4383 into the shown 4.38E+3.
  form.CheckGrid();
  form.tabAges->setCurrentIndex(1);
  EXPECT_EQ(h.GetOccupancyData(0, 0, TimeAtReceptor), 4383);
  EXPECT_EQ(h.GetOccupancyData(0, 0, CloudGammaLF), 0.125);
  EXPECT_EQ(h.GetOccupancyData(0, 0, FractionIndoors), indoors);

  // Typed over again in the other age group, then OK.
  setCellText(*form.sgdOccupancy, 1, 1, "1234.5");
  // OK stores only the shown age group (1); group 0 keeps the 4383 stored when its tab was left.
  form.btnOKClick();
  EXPECT_EQ(h.GetOccupancyData(0, 1, TimeAtReceptor), 1234.5);
  EXPECT_EQ(h.GetOccupancyData(0, 0, TimeAtReceptor), 4383);
}

TEST_F(OccupancyFormTest, CollectiveFormShowsTheAdultOnlyWithTheOccupancyFixed) {
  // Passing true to the constructor makes this the collective form: only the Adult tab is shown,
  // the occupancy column is fixed, and the inhalation rate cannot be edited or reset.
  TfrmAtmosOccupancy form(nullptr, true);
  form.SetUpForm(true, false, true);
  ASSERT_EQ(form.tabAges->count(), 1);
  EXPECT_EQ(form.tabAges->tabText(0), "Adult");
  EXPECT_FALSE(form.CellEditable(1, 1));
  EXPECT_TRUE(form.CellEditable(2, 1));
  EXPECT_FALSE(form.sgdOccupancy->item(1, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_FALSE(form.txtInhalationRate->isEnabled());
  EXPECT_FALSE(form.cmdDefaultInhalation->isVisibleTo(&form));
  EXPECT_EQ(form.Receptors.HabitData().GetAge(form.ShownAge()), "Adult");
}

}  // namespace
}  // namespace velta::atmos
