// The ingestion habits form, offscreen on a copy of the bundled database: a row's rate, type and local
// fraction, cow milk and its products, the age boxes, storing and copying habits between receptors.
#include "ingestion_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include "database_fixture.h"
#include "grid_utilities.h"
#include "gui_test_application.h"

namespace velta::atmos {
namespace {

class IngestionFormTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override { ui::guiTestApplication(); }
  static int foodRow(const TfrmAtmosIngestion& form, const std::string& food) {
    for (int f = 0; f < form.Data.HabitData().FoodCount(); ++f)
      if (form.Data.HabitData().GetFood(f) == food) return f;
    return -1;
  }
};

TEST(IngestionRules, RowRatesFractionsAndTypes) {
  const TIngestionRate defaults{95.0, 240.0};               // average, critical [kg/y]
  const IngestionHeld held{"Green vegetables", 12.5, 0.8};  // what the cells held before the typing
  struct Row {
    const char* name;
    const char* rate;
    const char* fraction;
    const char* rateShown;
    const char* fractionShown;
    const char* scaled;
    TIngRateType type;
    const char* warning;  // the first line shown; "" for none
  };
  const Row rows[] = {
      {"typed average default", "95", "0.5", "95.00", "0.50", "47.50", TIngRateType::Average, ""},
      {"typed critical default", "240.0", "1", "240.00", "1.00", "240.00", TIngRateType::Critical, ""},
      {"own rate", "12.345", "0.2", "12.35", "0.20", "2.47", TIngRateType::UserDefined, ""},
      {"zero rate", "0", "1", "0.00", "1.00", "0.00", TIngRateType::UserDefined, ""},
      {"fraction above 1", "100", "1.5", "100.00", "0.80", "80.00", TIngRateType::UserDefined,
       "The local fraction of Green vegetables must be between 0 and 1."},
      {"negative fraction", "100", "-0.1", "100.00", "0.80", "80.00", TIngRateType::UserDefined,
       "The local fraction of Green vegetables must be between 0 and 1."},
      {"fraction not a number", "100", "most", "100.00", "0.80", "80.00", TIngRateType::UserDefined,
       "\"most\" is not a number: The local fraction of Green vegetables takes a number from 0 to 1."},
      {"rate above the range", "2E30", "0.5", "240.00", "0.50", "120.00", TIngRateType::Critical,
       "Ingestion rate must be between 0.0E+00 and 1.0E+30"},
      {"negative rate", "-1", "0.5", "240.00", "0.50", "120.00", TIngRateType::Critical,
       "Ingestion rate must be between 0.0E+00 and 1.0E+30"},
      {"rate not a number", "lots", "0.5", "12.50", "0.50", "6.25", TIngRateType::UserDefined,
       "\"lots\" is not a number: The ingestion rate (kg/y) of Green vegetables takes a number from 0 to "
       "1E30."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const IngestionRowCheck c = CheckIngestionRow(r.rate, r.fraction, defaults, held);
    EXPECT_EQ(c.rate, r.rateShown);
    EXPECT_EQ(c.fraction, r.fractionShown);
    EXPECT_EQ(c.scaled, r.scaled);
    EXPECT_EQ(c.type, r.type);
    EXPECT_EQ(c.warnings.empty() ? "" : c.warnings.front(), r.warning);
    EXPECT_LE(c.warnings.size(), 1U);
  }
  // Letters in both cells: one line for each, and the row keeps what it held.
  const IngestionRowCheck both = CheckIngestionRow("x", "y", defaults, held);
  EXPECT_EQ(both.warnings.size(), 2U);
  EXPECT_EQ(both.rateValue, 12.5);
  EXPECT_EQ(both.fractionValue, 0.8);
  // A held rate equal to a default keeps naming that default.
  EXPECT_EQ(CheckIngestionRow("x", "1", defaults, {"Milk", 95.0, 1}).type, TIngRateType::Average);
  // A default with three decimals keeps its type once shown with two.
  EXPECT_EQ(CheckIngestionRow("2.75", "1", TIngestionRate{0.5, 2.745}, held).type, TIngRateType::Critical);
}

TEST(IngestionRules, PanelTextWhenIngestionCannotBeChosen) {
  EXPECT_EQ(NoIngestionText(true, true), "");
  EXPECT_EQ(NoIngestionText(true, false),
            "To include ingestion select the ingestion pathway on the pathways form");
  EXPECT_EQ(NoIngestionText(false, true),
            "A agrimo model must be chosen if you want to consider ingestion pathways");
  EXPECT_EQ(NoIngestionText(false, false),
            "A agrimo model must be chosen if you want to consider ingestion pathways");
}

TEST_F(IngestionFormTest, WithoutAFoodModelOnlyThePanelShows) {
  TfrmAtmosIngestion form(nullptr);
  form.SetUpForm(false, false);
  EXPECT_TRUE(form.pnlNoPathways->isVisibleTo(&form));
  EXPECT_FALSE(form.receptorArea->isVisibleTo(&form));
  EXPECT_FALSE(form.panelPercent->isVisibleTo(&form));
}

// The receptor and age tabs are filled while the form is hidden, before the requester shows it: once
// shown, both bars stand in the form at their full height with every tab, on the first showing and on
// a later one with more receptors.
TEST_F(IngestionFormTest, BothTabBarsShowWithTheirTabsOnceTheFormIsShown) {
  TfrmAtmosIngestion form(nullptr);
  const struct {
    const char* name;
    QStringList receptors;
  } showings[] = {{"first showing", {"Receptor 1", "Farm"}},
                  {"shown again", {"Receptor 1", "Farm", "Village"}}};
  for (const auto& showing : showings) {
    SCOPED_TRACE(showing.name);
    for (int r = form.Data.Count(); r < showing.receptors.size(); ++r) {
      form.Data.Add();
      form.Data.SetName(r, showing.receptors[r].toStdString());
    }
    form.SetUpForm(true, true);
    form.show();
    QApplication::processEvents();
    for (QTabBar* bar : {form.tabReceptors, form.tabAges}) {
      EXPECT_TRUE(bar->isVisible());
      EXPECT_GE(bar->height(), bar->sizeHint().height());
      for (int t = 0; t < bar->count(); ++t) EXPECT_TRUE(bar->rect().contains(bar->tabRect(t))) << t;
    }
    ASSERT_EQ(form.tabReceptors->count(), showing.receptors.size());
    for (int r = 0; r < showing.receptors.size(); ++r)
      EXPECT_EQ(form.tabReceptors->tabText(r), showing.receptors[r]);
    EXPECT_EQ(form.tabAges->count(), 3);
    form.hide();
  }
}

TEST_F(IngestionFormTest, TypedRatesNameTheirTypeAndAreStoredOnLeavingTheAge) {
  TfrmAtmosIngestion form(nullptr);
  form.SetUpForm(true, true);
  ASSERT_EQ(form.tabAges->count(), 3);
  const int age = form.ShownAge();
  const THabitData& h = form.Data.HabitData();
  const TIngestionRate defaults = h.GetDefaultIngRate(age, 0);
  ASSERT_NE(defaults.Average, defaults.Critical);

  // "User Defined" writes 0; the average default typed in switches the list to "Average".
  form.rateTypeList(0)->setCurrentIndex(2);
  form.RateTypeChange(0);
  EXPECT_EQ(cellText(*form.sgdIngestion, 0, TfrmAtmosIngestion::RATE), "0.00");
  EXPECT_EQ(form.rateTypeList(0)->currentIndex(), 2);
  setCellText(*form.sgdIngestion, 0, TfrmAtmosIngestion::RATE, QString::number(defaults.Average));
  const QString heldFraction = cellText(*form.sgdIngestion, 0, TfrmAtmosIngestion::FRACTION);
  setCellText(*form.sgdIngestion, 0, TfrmAtmosIngestion::FRACTION, "1.5");
  form.ValidateRows();
  EXPECT_EQ(form.rateTypeList(0)->currentText(), "Average");
  EXPECT_EQ(cellText(*form.sgdIngestion, 0, TfrmAtmosIngestion::FRACTION), heldFraction);
  EXPECT_EQ(cellText(*form.sgdIngestion, 0, TfrmAtmosIngestion::SCALED),
            QString::fromStdString(IngestionNumberText(defaults.Average)));

  // An own rate on row 1 is stored when another age tab is chosen.
  setCellText(*form.sgdIngestion, 1, TfrmAtmosIngestion::RATE, "7.5");
  setCellText(*form.sgdIngestion, 1, TfrmAtmosIngestion::FRACTION, "0.4");
  form.tabAges->setCurrentIndex(1);
  EXPECT_EQ(h.GetIngRateType(0, age, 0), TIngRateType::Average);
  EXPECT_EQ(h.GetIngRate(0, age, 0), defaults.Average);
  EXPECT_EQ(h.GetIngRateType(0, age, 1), TIngRateType::UserDefined);
  EXPECT_EQ(h.GetIngRate(0, age, 1), 7.5);
  EXPECT_EQ(h.GetRateFraction(0, age, 1), 0.4);
  EXPECT_EQ(form.SelectedAgeTabs[0], 1);

  // Back on the first age the stored values show again.
  form.tabAges->setCurrentIndex(0);
  EXPECT_EQ(cellText(*form.sgdIngestion, 1, TfrmAtmosIngestion::RATE), "7.50");
  EXPECT_EQ(cellText(*form.sgdIngestion, 1, TfrmAtmosIngestion::SCALED), "3.00");
  EXPECT_EQ(form.rateTypeList(1)->currentText(), "User Defined");
}

// Typed numbers are shown with two decimals but stored as typed, and a value kept from one age group
// never passes to another whose own value shows alike.
TEST_F(IngestionFormTest, TypedNumbersStoredAsTypedNotAsShown) {
  TfrmAtmosIngestion form(nullptr);
  form.SetUpForm(true, true);
  const THabitData& h = form.Data.HabitData();
  const int first = form.ShownAge();
  setCellText(*form.sgdIngestion, 1, TfrmAtmosIngestion::RATE, "7.125");
  setCellText(*form.sgdIngestion, 1, TfrmAtmosIngestion::FRACTION, "0.125");
  form.ValidateRows();
  EXPECT_EQ(cellText(*form.sgdIngestion, 1, TfrmAtmosIngestion::FRACTION), "0.13");
  form.ValidateRows();  // checked again: still the typed values
  form.tabAges->setCurrentIndex(1);
  EXPECT_EQ(h.GetIngRate(0, first, 1), 7.125);
  EXPECT_EQ(h.GetRateFraction(0, first, 1), 0.125);

  // The next age group's row shows its own stored values; they stay as stored.
  const int second = form.ShownAge();
  const double rate = h.GetIngRate(0, second, 1), fraction = h.GetRateFraction(0, second, 1);
  setCellText(*form.sgdIngestion, 1, TfrmAtmosIngestion::FRACTION, "0.13");
  form.btnOKClick();
  EXPECT_EQ(h.GetIngRate(0, second, 1), rate);
  EXPECT_EQ(h.GetRateFraction(0, second, 1), 0.13);
  EXPECT_NE(fraction, 0.125);
  EXPECT_EQ(h.GetRateFraction(0, first, 1), 0.125);
}

TEST_F(IngestionFormTest, CowMilkTakesItsProductsAlongButNotTheOtherWay) {
  TfrmAtmosIngestion form(nullptr);
  form.SetUpForm(true, true);
  const int milk = foodRow(form, COW_MILK);
  const int products = foodRow(form, COW_MILK_PRODUCTS);
  ASSERT_GE(milk, 0);
  ASSERT_GE(products, 0);
  form.includeBox(products)->click();
  EXPECT_FALSE(form.includeBox(products)->isChecked());
  EXPECT_TRUE(form.includeBox(milk)->isChecked());
  form.includeBox(products)->click();
  form.includeBox(milk)->click();
  EXPECT_FALSE(form.includeBox(milk)->isChecked());
  EXPECT_FALSE(form.includeBox(products)->isChecked());
  EXPECT_FALSE(form.rateTypeList(products)->isEnabled());
  EXPECT_EQ(cellText(*form.sgdIngestion, products, TfrmAtmosIngestion::RATE), "");
  form.btnOKClick();
  EXPECT_FALSE(form.Data.HabitData().GetIngestedFlag(0, form.ShownAge(), products));
}

TEST_F(IngestionFormTest, UntickingEveryAgeShowsTheNoAgesPanel) {
  TfrmAtmosIngestion form(nullptr);
  form.SetUpForm(true, true);
  for (QCheckBox* box : form.chkAge) box->click();
  EXPECT_EQ(form.tabAges->count(), 0);
  EXPECT_TRUE(form.pnlNoAges->isVisibleTo(&form));
  EXPECT_FALSE(form.sgdIngestion->isVisibleTo(&form));
  for (int a = 0; a < 3; ++a) EXPECT_FALSE(form.Data.HabitData().GetRecordUsed(0, a));
  form.chkAge[2]->click();
  EXPECT_EQ(form.tabAges->count(), 1);
  EXPECT_EQ(form.tabAges->tabText(0), form.chkAge[2]->text());
  EXPECT_EQ(form.ShownAge(), 2);
  EXPECT_TRUE(form.sgdIngestion->isVisibleTo(&form));
}

TEST_F(IngestionFormTest, DroppingTheAgeTabCopiesTheShownAgeWithUnstoredEdits) {
  TfrmAtmosIngestion form(nullptr);
  form.Data.Add();
  form.Data.SetName(1, "Farm");
  form.SetUpForm(true, true);
  const int age = form.ShownAge();
  const int other = (age + 1) % 3;
  const THabitData& h = form.Data.HabitData();
  setCellText(*form.sgdIngestion, 2, TfrmAtmosIngestion::RATE, "3.25");
  form.includeBox(3)->click();  // excluded, not yet stored

  const double otherAgeRate = h.GetIngRate(1, other, 2);
  form.tabReceptorsDragDrop(true, 1);
  EXPECT_EQ(h.GetIngRate(1, age, 2), 3.25);
  EXPECT_FALSE(h.GetIngestedFlag(1, age, 3));
  EXPECT_EQ(h.GetIngRate(1, other, 2), otherAgeRate);  // only the shown age

  form.tabReceptors->setCurrentIndex(1);
  EXPECT_EQ(cellText(*form.sgdIngestion, 2, TfrmAtmosIngestion::RATE), "3.25");
  EXPECT_FALSE(form.includeBox(3)->isChecked());
}

TEST_F(IngestionFormTest, MatchAgesGivesEveryUsedAgeThePatternWithItsOwnDefaults) {
  TfrmAtmosIngestion form(nullptr);
  form.SetUpForm(true, true);
  const THabitData& h = form.Data.HabitData();
  form.chkAge[1]->click();  // the second age is not used and keeps its habits
  const int age = form.ShownAge();
  const int unused = 1;
  ASSERT_NE(age, unused);
  form.btnAverageClick();
  form.rateTypeList(0)->setCurrentIndex(2);
  form.RateTypeChange(0);
  setCellText(*form.sgdIngestion, 0, TfrmAtmosIngestion::RATE, "11");
  form.includeBox(4)->click();
  const double unusedRate = h.GetIngRate(0, unused, 1);
  form.btnOtherAgesClick();
  for (int a : {0, 2}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(h.GetIngRateType(0, a, 0), TIngRateType::UserDefined);
    EXPECT_EQ(h.GetIngRate(0, a, 0), 11);
    EXPECT_EQ(h.GetIngRateType(0, a, 1), TIngRateType::Average);
    EXPECT_EQ(h.GetIngRate(0, a, 1), h.GetDefaultIngRate(a, 1).Average);
    EXPECT_FALSE(h.GetIngestedFlag(0, a, 4));
  }
  EXPECT_EQ(h.GetIngRate(0, unused, 1), unusedRate);
  EXPECT_TRUE(h.GetIngestedFlag(0, unused, 4));
}

}  // namespace
}  // namespace velta::atmos
