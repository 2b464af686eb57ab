// One rule for every number a user types, across the forms: text that is not a number is refused with
// one line naming the field and what it takes, and the field keeps what it held; nothing unreadable is
// taken as 0 or 1. Each row types "abc" into one form's number field as the user does and leaves it.
// The seafood ingestion form words its own leave checks (seafood_ingestion_form_test.cpp): a rate box is
// emptied, a fraction box keeps the text, and neither takes it as a number.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "agrimo_model_forms.h"
#include "agrimo_nuclides_form.h"
#include "cell_typing.h"
#include "choice_forms.h"
#include "collective_forms.h"
#include "database_fixture.h"
#include "element_dep_params_form.h"
#include "exter_spray_form.h"
#include "grid_utilities.h"
#include "gui_test_application.h"
#include "ingestion_form.h"
#include "new_site_marine_form.h"
#include "occupancy_form.h"
#include "occupancy_rules.h"
#include "pelago_forms.h"
#include "pelago_model_data.h"
#include "polar_locations_form.h"
#include "recording_user_messages.h"
#include "river_dose_forms.h"
#include "river_model_forms.h"
#include "stack_discharges_form.h"
#include "terrad_materials_form.h"
#include "terrad_nuclides_form.h"
#include "velta_db/user_data_interface.h"
#include "virev_forms.h"
#include "years_of_discharge_form.h"

namespace velta {
namespace {

struct FieldRow {
  const char* form;
  std::string field;  // the name the refusal gives the field
  // Types "abc" into the field as the user does and leaves it (or presses Enter or OK); gives the value
  // the field holds afterwards.
  std::function<double()> typeLetters;
  double held;  // the value before
};

class NumberCellsTest : public db::testing::OpenDatabaseTest {
 protected:
  NumberCellsTest() { ui::guiTestApplication(); }
};

void typeInto(QLineEdit* edit, const QString& text = QStringLiteral("abc")) {
  velta::testing::TypeIntoEdit(*edit, text);
}

TEST_F(NumberCellsTest, LettersInANumberFieldAreRefusedWithOneLineAndTheFieldKeepsItsValue) {
  TfrmElementDepParams elements(nullptr);
  elements.Elements = {"Caesium (Cs)"};
  elements.Isotopes = {{"Cs-137"}};
  elements.Headings = {"Grain"};
  elements.GridValues = elements.DefaultValues = {{0.05}};
  elements.OwnerKind = ElementParamsOwner::FoodChain;

  models::TfrmAgrimoPlantDep plants(nullptr);
  plants.PlantModels.resize(1);
  plants.PlantModels[0].Name = "Grain", plants.PlantModels[0].IsUsed = true,
  plants.PlantModels[0].Yield = 6e5;
  models::TfrmAgrimoAnimalDep animals(nullptr);
  animals.AnimalModels.resize(1);
  animals.AnimalModels[0].Name = "Cow", animals.AnimalModels[0].IsUsed = true;
  animals.AnimalModels[0].LifeSpan = 5;
  models::TfrmAgrimoNuclides agrimoDischarge(nullptr);
  agrimoDischarge.Data.SetDepositionRate(2.5);
  models::TfrmTerradNuclides terradDischarge(nullptr, 5);
  terradDischarge.NucData.setDepositionRate(2.5);
  TfrmYearsOfDischarge years(nullptr);
  years.txtYears->setText(QStringLiteral("3"));
  years.previousNumber = 3;

  atmos::TfrmAtmosDelays delays(nullptr, false);  // the collective delays
  const double firstDelay = delays.FoodDelays.at(0);
  atmos::TfrmAtmosOccupancy occupancy(nullptr, false);
  occupancy.SetUpForm(true, false, true);
  const double hours = occupancy.Receptors.HabitData().GetOccupancyData(0, 0, atmos::TimeAtReceptor);
  atmos::TfrmAtmosStackDischarges stack(nullptr, true, false);
  stack.SetUpForm();
  stack.lstNuclides->item(0)->setSelected(true);
  stack.lstNuclides->item(1)->setSelected(true);
  stack.cmdAddClick();
  stack.sgdDischarges->setCurrentCell(1, 1);
  setCellText(*stack.sgdDischarges, 1, 1, QStringLiteral("5E+9"));
  stack.sgdDischarges->setCurrentCell(2, 1);

  marine::TfrmPelagoNuclides pelagoDischarge(nullptr);
  pelagoDischarge.SetType(QStringLiteral("Pelago Model"));
  pelagoDischarge.AddNuclides({"Co-60"});
  pelagoDischarge.sgdNuclidesSelected->item(1, 1)->setText(QStringLiteral("4E+9"));
  marine::TfrmPelagoLocalCompartment pelagoDepth(nullptr);
  marine::TPelagoModelData marineData;
  marineData.SetSiteName("Example Coastal Site");
  pelagoDepth.SetParameterRanges(marineData.MinCompartmentValues, marineData.MaxCompartmentValues);
  pelagoDepth.LocalCompartment = marineData.LocalCompartment;
  pelagoDepth.DefaultLocalCompartment = marineData.DefaultLocalCompartment;
  pelagoDepth.LocalCompartment.Depth = 35;
  pelagoDepth.FormShow();

  atmos::TfrmAtmosIngestion ingestion(nullptr);
  ingestion.SetUpForm(true, true);
  const auto& habits = ingestion.Data.HabitData();
  const int age = ingestion.ShownAge();
  constexpr int FOOD = 1;
  setCellText(*ingestion.sgdIngestion, FOOD, atmos::TfrmAtmosIngestion::RATE, QStringLiteral("7.125"));
  setCellText(*ingestion.sgdIngestion, FOOD, atmos::TfrmAtmosIngestion::FRACTION, QStringLiteral("0.25"));
  ingestion.ValidateRows();
  const auto typeIntoIngestion = [&](int column) {
    setCellText(*ingestion.sgdIngestion, FOOD, column, QStringLiteral("abc"));
    ingestion.btnOKClick();
  };

  atmos::TfrmPolarLocations receptors(nullptr);
  receptors.Receptors.SetDistance(0, 250);
  receptors.Receptors.SetBearing(0, 45);
  receptors.SetUpForm(true);
  atmos::TfrmPolarLocations stacks(nullptr);
  stacks.Stacks.Add();
  stacks.Stacks.SetName(1, "Stack 2");
  stacks.Stacks.SetDistance(1, 300);
  stacks.SetUpForm(false);
  stacks.tabLocations->setCurrentIndex(1);

  marine::TfrmBeachOccupancy beach(nullptr);
  beach.RemoveBlockingPanel(true);
  beach.ShowOccupancy(120);
  marine::TfrmMarineEvxExterSpray exterSpray(nullptr);
  exterSpray.Box(1, marine::ExterBox::SprayDistance)->setText(QStringLiteral("250"));
  exterSpray.Box(1, marine::ExterBox::BeachLocal)->setText(QStringLiteral("300"));
  const auto leftAs = [](const QLineEdit* edit) { return edit->text().toDouble(); };

  models::TfrmVirevNuclides plume(nullptr);
  plume.Nuclides.Add("Co-60");
  plume.RefreshNuclideGrid();
  plume.CommitCell(1, 1, QStringLiteral("5E+9"));
  models::TfrmRiverNuclides riverDischarge(nullptr);
  riverDischarge.AddNuclides({QStringLiteral("Co-60")});
  riverDischarge.CommitRate(1, QStringLiteral("5E+9"));
  models::TfrmRiverScreeningParams screening(nullptr);
  screening.CommitValue(models::TfrmRiverScreeningParams::FLOW_RATE, QStringLiteral("20"));
  models::TfrmRiverDynamicParams dynamic(nullptr);
  dynamic.SetRiverCharacteristics({{10, 1e-4, 5e-5, 1000, 2, 20, 0.1}}, 2.6);
  dynamic.tabRiverChars->setCurrentIndex(1);  // dimensions: length first
  models::TfrmRiverWaterTreatment treatment(nullptr);
  treatment.Elements = {"Caesium (Cs)"};
  treatment.GridValues = treatment.DefaultValues = {{0.3}, {0.4}};
  treatment.setTreatment(1);
  models::TfrmRiverEvxNuclides riverDoseDischarge(nullptr);
  riverDoseDischarge.SelectedNuclides = {"Co-60"};
  riverDoseDischarge.Discharges = {5e9};
  riverDoseDischarge.BuildGrid();
  models::TfrmRiverEvxHabits riverHabits(nullptr);
  riverHabits.HabitData.assign(1, std::vector<TRiverHabit>(3));
  riverHabits.HabitData[0][0].Occupancy = 500;
  riverHabits.ShowSections();
  models::TfrmTerradMaterials soil(nullptr);
  soil.show();
  soil.cmdNewClick();
  const int material = soil.CurrentMaterial();
  soil.AddAvailableElement(0);
  soil.CommitFraction(1, QStringLiteral("0.25"));
  soil.CommitDensity(QStringLiteral("1.5"));
  soil.hide();
  TNewSite coastal{3, "Harbour", 33, "Spain", "X00", 0, true};
  ASSERT_TRUE(db::CreateSiteWithDummyPopGrid(coastal, 1, 1));
  TfrmNewSiteMarine newSite(nullptr);
  newSite.LabelWithNewSiteInfo(coastal);
  newSite.frmNewSiteMarineOnShow();
  newSite.chkUseDefaults->setChecked(false);
  newSite.chkUseDefaultsClick();
  QLineEdit* newSiteDepth = newSite.edits[TfrmNewSiteMarine::Depth];
  newSiteDepth->setText(QStringLiteral("35"));
  newSite.editExit(TfrmNewSiteMarine::Depth);

  const std::vector<FieldRow> rows = {
      {"element parameters (Enter in the cell)", "Grain of Caesium (Cs)",
       [&] {
         elements.show();  // the cell's editor opens in a shown grid
         EXPECT_TRUE(velta::testing::TypeIntoCell(*elements.sgdConcRatios, 1, 2, "abc", Qt::Key_Return));
         elements.hide();
         return elements.GridValues[0][0];
       },
       0.05},
      {"plant parameters", "Yield fresh weight (kg/km2)",
       [&] {
         plants.FormShow();
         typeInto(plants.controls.edits.at("txtYeildWeight"));
         plants.EditExit("txtYeildWeight");
         return plants.PlantModels[0].Yield;
       },
       6e5},
      {"animal parameters", "Mean life span (y)",
       [&] {
         animals.FormShow();
         typeInto(animals.controls.edits.at("txtLifeSpan"));
         animals.EditExit("txtLifeSpan");
         return animals.AnimalModels[0].LifeSpan;
       },
       5},
      {"food-chain deposition", "Initial continuous deposition (Bq/m2/s)",
       [&] {
         typeInto(agrimoDischarge.txtDeposition);
         agrimoDischarge.txtDepositionExit();
         return agrimoDischarge.Data.DepositionRate();
       },
       2.5},
      {"deposited-gamma deposition", "Deposition rate (Bq/m2/s)",
       [&] {
         typeInto(terradDischarge.txtDeposition);
         terradDischarge.txtDepositionExit();
         return terradDischarge.NucData.DepositionRate();
       },
       2.5},
      {"years of discharge (OK)", "Years of Discharge",
       [&] {
         typeInto(years.txtYears);
         years.btnOKClick();
         return years.txtYears->text().toDouble();
       },
       3},
      {"collective delays (OK)", "The delay (days) of " + delays.FoodNames.at(0),
       [&] {
         setCellText(*delays.sgdDelays, 0, 1, QStringLiteral("abc"));
         delays.btnOKClick();
         return delays.FoodDelays.at(0);
       },
       firstDelay},
      {"occupancy", "Occupancy (h/y)",
       [&] {
         setCellText(*occupancy.sgdOccupancy, 1, 1, QStringLiteral("abc"));
         occupancy.btnOKClick();
         return occupancy.Receptors.HabitData().GetOccupancyData(0, 0, atmos::TimeAtReceptor);
       },
       hours},
      {"stack discharges", "The discharge rate (Bq/y) of " + stack.ShownNuclides()[0],
       [&] {
         stack.sgdDischarges->setCurrentCell(1, 1);
         setCellText(*stack.sgdDischarges, 1, 1, QStringLiteral("abc"));
         stack.sgdDischarges->setCurrentCell(2, 1);
         stack.CommitGrid();
         return stack.Stacks.GetDischargeObject(0).GetDischargeRate(0);
       },
       5e9},
      {"marine discharge rate", "The discharge rate (Bq/y)",
       [&] {
         pelagoDischarge.sgdNuclidesSelected->item(1, 1)->setText(QStringLiteral("abc"));
         return pelagoDischarge.NuclideData.DischargeRate(0);
       },
       4e9},
      {"marine local depth", "depth",
       [&] {
         typeInto(pelagoDepth.Edits[1]);
         pelagoDepth.EditExit(1);
         return pelagoDepth.LocalCompartment.Depth;
       },
       35},
      {"ingestion rate (OK)", "The ingestion rate (kg/y) of " + habits.GetFood(FOOD),
       [&] {
         typeIntoIngestion(atmos::TfrmAtmosIngestion::RATE);
         return habits.GetIngRate(0, age, FOOD);
       },
       7.125},
      {"ingestion local fraction (OK)", "The local fraction of " + habits.GetFood(FOOD),
       [&] {
         typeIntoIngestion(atmos::TfrmAtmosIngestion::FRACTION);
         return habits.GetRateFraction(0, age, FOOD);
       },
       0.25},
      {"receptor distance", "Distance (m)",
       [&] {
         typeInto(receptors.txtDistance);
         receptors.txtDistanceExit();
         receptors.btnOKClick();
         return receptors.Receptors.GetDistance(0);
       },
       250},
      {"receptor bearing (OK)", "Bearing (degrees)",
       [&] {
         typeInto(receptors.txtBearing);
         receptors.btnOKClick();  // refused: the form stays open with the bearing it held
         receptors.btnOKClick();
         return receptors.Receptors.GetBearing(0);
       },
       45},
      {"stack distance (OK)", "Distance (m)",
       [&] {
         typeInto(stacks.txtDistance);
         stacks.btnOKClick();
         stacks.btnOKClick();
         return stacks.Stacks.GetDistance(1);
       },
       300},
      {"sea-spray distance", "Distance from the sea (m) (Child)",
       [&] {
         typeInto(exterSpray.Box(1, marine::ExterBox::SprayDistance));
         exterSpray.CheckNumber(1, marine::ExterBox::SprayDistance);
         return leftAs(exterSpray.Box(1, marine::ExterBox::SprayDistance));
       },
       250},
      {"beach hours", "Time on the beach in the local compartment (hours/y) (Child)",
       [&] {
         typeInto(exterSpray.Box(1, marine::ExterBox::BeachLocal));
         exterSpray.CheckNumber(1, marine::ExterBox::BeachLocal);
         return leftAs(exterSpray.Box(1, marine::ExterBox::BeachLocal));
       },
       300},
      {"beach occupancy (collective dose)", "Beach occupancy near the site (man h y-1 m-1)",
       [&] {
         setCellText(*beach.sgdBeachOccupancy, 0, 1, QStringLiteral("abc"));
         beach.sgdBeachOccupancyExit();
         return cellText(*beach.sgdBeachOccupancy, 0, 1).toDouble();
       },
       120},
      {"plume discharge rate", "Discharge rate (Bq/y) of Co-60",
       [&] {
         plume.CommitCell(1, 1, QStringLiteral("abc"));
         return plume.Nuclides.GetDischargeRate(0);
       },
       5e9},
      {"river discharge rate", "The discharge rate (Bq/y)",
       [&] {
         riverDischarge.CommitRate(1, QStringLiteral("abc"));
         return riverDischarge.NuclideInfo.DischargeRate(0);
       },
       5e9},
      {"river screening value", "Mean flow rate over a year (m3/s)",
       [&] {
         screening.CommitValue(models::TfrmRiverScreeningParams::FLOW_RATE, QStringLiteral("abc"));
         return screening.Values[models::TfrmRiverScreeningParams::FLOW_RATE];
       },
       20},
      {"river section cell", "Length (m) of Section 1",
       [&] {
         dynamic.StoreCell(1, 1, QStringLiteral("abc"));
         return dynamic.Params[0].Length;
       },
       1000},
      {"river bed density", "Density of river bed sediments (t/m3)",
       [&] {
         dynamic.CommitDensity(QStringLiteral("abc"));
         return dynamic.SedimentDensity;
       },
       2.6},
      {"water treatment", "The treatment parameter of Caesium (Cs)",
       [&] {
         treatment.CommitCell(1, QStringLiteral("abc"));
         return treatment.GridValues[0][0];
       },
       0.3},
      {"river dose discharge rate", "The discharge rate (Bq/y)",
       [&] {
         riverDoseDischarge.CommitRate(1, QStringLiteral("abc"));
         return riverDoseDischarge.Discharges[0];
       },
       5e9},
      {"river habits", "Occupancy (h/y) (Adult)",
       [&] {
         riverHabits.CommitBox(0, models::TfrmRiverEvxHabits::OCCUPANCY, QStringLiteral("abc"));
         return riverHabits.HabitData[0][0].Occupancy;
       },
       500},
      {"soil material fraction", "The mass fraction of " + soil.Materials[material].Selected(0).Name,
       [&] {
         soil.CommitFraction(1, QStringLiteral("abc"));
         return soil.Materials[material].Selected(0).Fraction;
       },
       0.25},
      {"new coastal site depth", "Depth (m)",
       [&] {
         typeInto(newSiteDepth);
         EXPECT_FALSE(newSite.editExit(TfrmNewSiteMarine::Depth));
         return newSiteDepth->text().toDouble();
       },
       35},
      {"soil material density", "Density (g/cm3)",
       [&] {
         soil.CommitDensity(QStringLiteral("abc"));
         return soil.Materials[material].MaterialDensity();
       },
       1.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.form);
    messages.clear();
    EXPECT_EQ(row.typeLetters(), row.held);
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(" | ").toStdString();
    EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("\"abc\" is not a number: ") +
                                               QString::fromStdString(row.field) + " takes "))
        << messages.texts()[0].toStdString();
  }
}

// Values no real assessment has are refused with the limit named: a fraction above 1, more hours in a
// year than a leap year has, a negative treatment factor.
TEST_F(NumberCellsTest, FractionsAndHoursPerYearAreHeldToTheirLimits) {
  models::TfrmAgrimoPlantDep plants(nullptr);
  plants.PlantModels.resize(1);
  plants.PlantModels[0].Name = "Grain", plants.PlantModels[0].IsUsed = true;
  plants.PlantModels[0].Interception = 0.3;
  plants.FormShow();
  typeInto(plants.controls.edits.at("txtInterception1"), QStringLiteral("1.5"));
  plants.EditExit("txtInterception1");
  EXPECT_EQ(plants.PlantModels[0].Interception, 0.3);
  EXPECT_EQ(messages.texts(), QStringList{"Parameter value must be between 1E-30 and 1"});

  messages.clear();
  atmos::TfrmAtmosOccupancy occupancy(nullptr, false);
  occupancy.SetUpForm(true, false, true);
  const double hours = occupancy.Receptors.HabitData().GetOccupancyData(0, 0, atmos::TimeAtReceptor);
  setCellText(*occupancy.sgdOccupancy, 1, 1, QStringLiteral("9000"));
  occupancy.btnOKClick();
  EXPECT_EQ(occupancy.Receptors.HabitData().GetOccupancyData(0, 0, atmos::TimeAtReceptor), hours);
  EXPECT_EQ(messages.texts(), QStringList{"Occupancy (h/y) must be between 0 and 8784."});
  messages.clear();
  setCellText(*occupancy.sgdOccupancy, 1, 1, QStringLiteral("8784"));
  occupancy.btnOKClick();
  EXPECT_EQ(occupancy.Receptors.HabitData().GetOccupancyData(0, 0, atmos::TimeAtReceptor), 8784);

  messages.clear();
  marine::TfrmMarineEvxExterSpray exterSpray(nullptr);
  QLineEdit* sprayHours = exterSpray.Box(0, marine::ExterBox::SprayTime);
  sprayHours->setText(QStringLiteral("500"));
  typeInto(sprayHours, QStringLiteral("9000"));
  exterSpray.CheckNumber(0, marine::ExterBox::SprayTime);
  EXPECT_EQ(sprayHours->text(), "500");
  EXPECT_EQ(messages.texts(), QStringList{"The maximum number of hours in a year is 8784."});

  messages.clear();
  models::TfrmRiverWaterTreatment treatment(nullptr);
  treatment.Elements = {"Caesium (Cs)"};
  treatment.GridValues = treatment.DefaultValues = {{0.3}, {0.4}};
  treatment.setTreatment(1);
  treatment.CommitCell(1, QStringLiteral("-0.5"));
  EXPECT_EQ(treatment.GridValues[0][0], 0.3);
  EXPECT_EQ(messages.texts(),
            QStringList{"The treatment parameter of Caesium (Cs) cannot be negative: enter 0 or more."});
}

}  // namespace
}  // namespace velta
