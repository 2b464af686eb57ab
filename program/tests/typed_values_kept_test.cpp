// Nothing typed is lost to a click that takes no focus. A tab bar takes no focus on a click, so the cell
// editor or box being typed into is still open when another age group, receptor, stack, material,
// section, parameter page or the map shows: what was typed goes into the place it was typed for first.
// And Enter refuses at once what a cell cannot take, the cell keeping what it held.
#include <gtest/gtest.h>

#include <functional>

#include "cell_typing.h"
#include "choice_forms.h"
#include "collective_forms.h"
#include "database_fixture.h"
#include "grid_utilities.h"
#include "gui_test_application.h"
#include "ingestion_form.h"
#include "occupancy_form.h"
#include "occupancy_rules.h"
#include "pelago_forms.h"
#include "pelago_model_data.h"
#include "recording_user_messages.h"
#include "river_dose_forms.h"
#include "river_model_forms.h"
#include "stack_discharges_form.h"
#include "terrad_materials_form.h"

namespace velta {
namespace {

using velta::testing::TypeIntoCell;
using velta::testing::TypeWithoutLeaving;

class TypedValuesKeptTest : public db::testing::OpenDatabaseTest {
 protected:
  TypedValuesKeptTest() { ui::guiTestApplication(); }
};

struct TabRow {
  const char* form;
  // Types into the form as the user does, leaves the editor or box open and clicks another tab; gives
  // what is stored afterwards for the place the value was typed.
  std::function<double()> typeThenChangeTab;
  double typed;
};

TEST_F(TypedValuesKeptTest, AValueStillBeingTypedSurvivesATabChange) {
  atmos::TfrmAtmosOccupancy occupancy(nullptr, false);
  occupancy.SetUpForm(true, false, true);
  const auto& hours = occupancy.Receptors.HabitData();
  const double childHours = hours.GetOccupancyData(0, 1, atmos::TimeAtReceptor);

  atmos::TfrmAtmosIngestion ingestion(nullptr);
  ingestion.SetUpForm(true, true);
  const auto& habits = ingestion.Data.HabitData();
  const int age = ingestion.ShownAge();
  constexpr int FOOD = 1;

  atmos::TfrmAtmosStackDischarges stack(nullptr, true, false);
  stack.Stacks.Add();
  stack.Stacks.SetName(1, "Stack 2");
  stack.SetUpForm();
  stack.lstNuclides->item(0)->setSelected(true);
  stack.cmdAddClick();

  models::TfrmTerradMaterials soil(nullptr);
  soil.show();
  soil.cmdNewClick();
  soil.cmdNewClick();  // a second material, shown
  const int material = soil.CurrentMaterial();
  soil.AddAvailableElement(0);
  soil.CommitFraction(1, QStringLiteral("0.5"));

  models::TfrmRiverEvxHabits riverHabits(nullptr);
  riverHabits.HabitData.assign(2, std::vector<TRiverHabit>(3));
  riverHabits.HabitData[0][0].Occupancy = 500;
  riverHabits.HabitData[1][0].Occupancy = 700;
  riverHabits.ShowSections();

  models::TfrmRiverDynamicParams sections(nullptr);
  sections.SetRiverCharacteristics({{10, 1e-4, 5e-5, 1000, 2, 20, 0.1}}, 2.6);
  sections.tabRiverChars->setCurrentIndex(1);  // dimensions: length first

  marine::TPelagoModelData marineData;
  marineData.SetSiteName("Example Coastal Site");
  marine::TfrmPelagoFluxes fluxes(nullptr);
  fluxes.Fluxes = marineData.TransferRates;
  fluxes.DefaultFluxes = marineData.DefaultTransferRates;
  fluxes.ModelID = marineData.ModelID();
  fluxes.SetUpForm(true);
  fluxes.FormShow();

  const std::vector<TabRow> rows = {
      {"occupancy (age tab)",
       [&] {
         EXPECT_NE(TypeWithoutLeaving(*occupancy.sgdOccupancy, 1, 1, QStringLiteral("5000")), nullptr);
         occupancy.tabAges->setCurrentIndex(1);
         EXPECT_EQ(hours.GetOccupancyData(0, 1, atmos::TimeAtReceptor), childHours);
         occupancy.tabAges->setCurrentIndex(0);
         EXPECT_EQ(cellText(*occupancy.sgdOccupancy, 1, 1), "5.00E+3");
         return hours.GetOccupancyData(0, 0, atmos::TimeAtReceptor);
       },
       5000},
      {"ingestion rate (age tab)",
       [&] {
         EXPECT_GE(ingestion.tabAges->count(), 2);
         EXPECT_NE(TypeWithoutLeaving(*ingestion.sgdIngestion, FOOD, atmos::TfrmAtmosIngestion::RATE,
                                      QStringLiteral("7.125")),
                   nullptr);
         ingestion.tabAges->setCurrentIndex(1);
         return habits.GetIngRate(0, age, FOOD);
       },
       7.125},
      {"stack discharge rate (stack tab)",
       [&] {
         EXPECT_NE(TypeWithoutLeaving(*stack.sgdDischarges, 1, 1, QStringLiteral("3.5E+08")), nullptr);
         stack.tabStacks->setCurrentIndex(1);
         EXPECT_EQ(stack.Stacks.GetDischargeObject(1).Count(), 0);
         return stack.Stacks.GetDischargeObject(0).GetDischargeRate(0);
       },
       3.5e8},
      {"soil material fraction (material tab)",
       [&] {
         EXPECT_NE(TypeWithoutLeaving(*soil.sgdSelected, 0, 2, QStringLiteral("0.25")), nullptr);
         soil.tabMaterials->setCurrentIndex(0);
         EXPECT_EQ(soil.CurrentMaterial(), 0);  // the tab clicked stays chosen
         EXPECT_EQ(soil.Materials[0].CountSelected(), 0);
         return soil.Materials[material].Selected(0).Fraction;
       },
       0.25},
      {"river habits (section tab)",
       [&] {
         velta::testing::TypeIntoEdit(*riverHabits.ages[0].occupancy, QStringLiteral("600"));
         riverHabits.tabSections->setCurrentIndex(1);
         EXPECT_EQ(riverHabits.HabitData[1][0].Occupancy, 700);
         EXPECT_EQ(riverHabits.ages[0].occupancy->text(), "700.00");  // the section chosen
         return riverHabits.HabitData[0][0].Occupancy;
       },
       600},
      {"river sections (parameter tab)",
       [&] {
         EXPECT_NE(TypeWithoutLeaving(*sections.sgdParams, 1, 1, QStringLiteral("1500")), nullptr);
         sections.tabRiverChars->setCurrentIndex(2);
         return sections.Params[0].Length;
       },
       1500},
      {"marine exchange rate (map tab)",
       [&] {
         EXPECT_NE(TypeWithoutLeaving(*fluxes.sgdFluxes, 0, 2, QStringLiteral("6.5E+12")), nullptr);
         fluxes.tabViewOptions->setCurrentIndex(1);
         return fluxes.Fluxes[0].Rate;
       },
       6.5e12},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.form);
    messages.clear();
    EXPECT_EQ(row.typeThenChangeTab(), row.typed);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
  }
  soil.hide();
}

TEST_F(TypedValuesKeptTest, EnterRefusesAtOnceWhatACellCannotTake) {
  atmos::TfrmAtmosDelays delays(nullptr, false);  // the collective delays
  const QString food = cellText(*delays.sgdDelays, 0, 0);
  const QString delayHeld = cellText(*delays.sgdDelays, 0, 1);
  marine::TfrmBeachOccupancy beach(nullptr);
  beach.RemoveBlockingPanel(true);
  beach.ShowOccupancy(120);

  struct Row {
    const char* form;
    QTableWidget* grid;
    int row, col;
    const char* typed;
    QString refusal;  // the start of the one message shown
    QString held;     // what the cell shows afterwards
  };
  const Row rows[] = {
      {"collective delay", delays.sgdDelays, 0, 1, "-2",
       "The delay (days) of " + food + " cannot be negative: enter 0 or more.", delayHeld},
      {"beach occupancy", beach.sgdBeachOccupancy, 0, 1, "abc", "\"abc\" is not a number: Beach occupancy",
       "120"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.form);
    messages.clear();
    ASSERT_TRUE(TypeIntoCell(*r.grid, r.row, r.col, QString::fromUtf8(r.typed), Qt::Key_Return));
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(" | ").toStdString();
    EXPECT_TRUE(messages.texts().value(0).startsWith(r.refusal)) << messages.texts().value(0).toStdString();
    EXPECT_EQ(cellText(*r.grid, r.row, r.col), r.held);
  }
}

}  // namespace
}  // namespace velta
