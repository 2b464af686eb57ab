// What each form does with a number box or cell left holding text that is not a number: the boxes it
// shows (their words and how many), what the box or cell shows afterwards, whether it has the focus back,
// and what the form keeps. Each row types "abc" into one form's number field as the user does and leaves
// it (Tab, Enter or OK). Nothing unreadable is ever kept as a number.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "agrimo_model_forms.h"
#include "agrimo_nuclides_form.h"
#include "cell_typing.h"
#include "choice_forms.h"
#include "collective_forms.h"
#include "database_fixture.h"
#include "default_list_form.h"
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

// What a field is left as; each row reads what its form has to show.
struct Outcome {
  std::optional<double> stored;  // what the form keeps for the field
  std::optional<QString> shown;  // what the box or cell shows
  std::optional<bool> focused;   // whether the box has the focus back
};

std::string describe(const Outcome& outcome) {
  std::string text;
  if (outcome.stored) text += "keeps " + QString::number(*outcome.stored, 'g', 17).toStdString() + "; ";
  if (outcome.shown) text += "shows \"" + outcome.shown->toStdString() + "\"; ";
  if (outcome.focused) text += *outcome.focused ? "has the focus" : "has not the focus";
  return text;
}

Outcome keeps(double value) {
  return {value, std::nullopt, std::nullopt};
}
Outcome shows(const QString& text) {
  return {std::nullopt, text, std::nullopt};
}
Outcome keepsAndShows(double value, const QString& text) {
  return {value, text, std::nullopt};
}

struct FieldRow {
  const char* form;
  // Types "abc" into the field as the user does and leaves it (or presses Enter or OK); gives what the
  // field is left as.
  std::function<Outcome()> typeLetters;
  std::vector<std::string> said;  // every box shown, in order; none where the form says nothing
  Outcome left;
};

std::vector<std::string> shownTexts(const ui::RecordingUserMessages& messages) {
  std::vector<std::string> texts;
  for (const QString& text : messages.texts()) texts.push_back(text.toStdString());
  return texts;
}

// The one-line refusal of "abc" in a field: its name and what it takes.
std::string notANumber(const std::string& field, const std::string& takes) {
  return "\"abc\" is not a number: " + field + " takes " + takes + ".";
}

class NumberCellsTest : public db::testing::OpenDatabaseTest {
 protected:
  NumberCellsTest() { ui::guiTestApplication(); }
};

void typeInto(QLineEdit* edit, const QString& text = QStringLiteral("abc")) {
  velta::testing::TypeIntoEdit(*edit, text);
}

TEST_F(NumberCellsTest, LettersInANumberFieldAreAnsweredAsEachFormWordsIt) {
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
  TfrmDefaultList outputTimes(nullptr);
  outputTimes.SetupForm("output_times", 1, 1e8, 65);
  const int timesListed = outputTimes.TheList.Count();
  TfrmYearsOfDischarge years(nullptr);
  years.txtYears->setText(QStringLiteral("3"));
  years.previousNumber = 3;

  atmos::TfrmAtmosDelays delays(nullptr, false);  // the collective delays
  const double firstDelay = delays.FoodDelays.at(0);
  atmos::TfrmAtmosOccupancy occupancy(nullptr, false);
  occupancy.SetUpForm(true, false, true);
  const double hours = occupancy.Receptors.HabitData().GetOccupancyData(0, 0, atmos::TimeAtReceptor);
  const QString hoursShown = cellText(*occupancy.sgdOccupancy, 1, 1);
  const double breathing = occupancy.Receptors.HabitData().GetInhalationRate(0);
  const QString breathingShown = occupancy.txtInhalationRate->text();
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
  newSite.show();  // shown, so that its depth edit can take the focus back
  newSite.chkUseDefaults->setChecked(false);
  newSite.chkUseDefaultsClick();
  QLineEdit* newSiteDepth = newSite.edits[TfrmNewSiteMarine::Depth];
  newSiteDepth->setText(QStringLiteral("35"));
  newSite.editExit(TfrmNewSiteMarine::Depth);
  const QString defaultDepth = marineDisplayText(newSite.defaultOf(TfrmNewSiteMarine::Depth));

  const std::vector<FieldRow> rows = {
      {"element parameters (Enter in the cell)",
       [&] {
         elements.show();  // the cell's editor opens in a shown grid
         EXPECT_TRUE(velta::testing::TypeIntoCell(*elements.sgdConcRatios, 1, 2, "abc", Qt::Key_Return));
         elements.hide();
         return keepsAndShows(elements.GridValues[0][0], cellText(*elements.sgdConcRatios, 1, 2));
       },
       {},
       keepsAndShows(0.05, QStringLiteral("5.00E-2"))},
      {"output times (Add)",
       [&] {
         typeInto(outputTimes.txtAdd);
         outputTimes.cmdAddClick();
         // What the list keeps: the number of times listed.
         return keepsAndShows(outputTimes.TheList.Count(), outputTimes.txtAdd->text());
       },
       {},
       keepsAndShows(timesListed, QString())},
      {"plant parameters",
       [&] {
         plants.FormShow();
         typeInto(plants.controls.edits.at("txtYeildWeight"));
         plants.EditExit("txtYeildWeight");
         return keepsAndShows(plants.PlantModels[0].Yield,
                              plants.controls.edits.at("txtYeildWeight")->text());
       },
       {},
       keepsAndShows(6e5, QStringLiteral("6.00e+05"))},
      {"animal parameters",
       [&] {
         animals.FormShow();
         typeInto(animals.controls.edits.at("txtLifeSpan"));
         animals.EditExit("txtLifeSpan");
         return keepsAndShows(animals.AnimalModels[0].LifeSpan,
                              animals.controls.edits.at("txtLifeSpan")->text());
       },
       {},
       keepsAndShows(5, QStringLiteral("5.00"))},
      {"food-chain deposition",
       [&] {
         typeInto(agrimoDischarge.txtDeposition);
         agrimoDischarge.txtDepositionExit();
         return keeps(agrimoDischarge.Data.DepositionRate());
       },
       {notANumber("Initial continuous deposition (Bq/m2/s)", "a number from 1E-30 to 1E30")},
       keeps(2.5)},
      {"deposited-gamma deposition",
       [&] {
         typeInto(terradDischarge.txtDeposition);
         terradDischarge.txtDepositionExit();
         return keeps(terradDischarge.NucData.DepositionRate());
       },
       {notANumber("Deposition rate (Bq/m2/s)", "a number from 1E-30 to 1E30")},
       keeps(2.5)},
      {"years of discharge (OK)",
       [&] {
         typeInto(years.txtYears);
         years.btnOKClick();
         return shows(years.txtYears->text());
       },
       {notANumber("Years of Discharge", "a whole number from 1 to 100")},
       shows(QStringLiteral("3"))},
      {"collective delays (OK)",
       [&] {
         setCellText(*delays.sgdDelays, 0, 1, QStringLiteral("abc"));
         delays.btnOKClick();
         return keeps(delays.FoodDelays.at(0));
       },
       {notANumber("The delay (days) of " + delays.FoodNames.at(0), "a number of at least 0")},
       keeps(firstDelay)},
      {"occupancy",
       [&] {
         setCellText(*occupancy.sgdOccupancy, 1, 1, QStringLiteral("abc"));
         occupancy.btnOKClick();
         return keepsAndShows(occupancy.Receptors.HabitData().GetOccupancyData(0, 0, atmos::TimeAtReceptor),
                              cellText(*occupancy.sgdOccupancy, 1, 1));
       },
       {},
       keepsAndShows(hours, hoursShown)},
      {"occupancy inhalation rate",
       [&] {
         typeInto(occupancy.txtInhalationRate);
         occupancy.CommitInhalationRate();
         return keepsAndShows(occupancy.Receptors.HabitData().GetInhalationRate(0),
                              occupancy.txtInhalationRate->text());
       },
       {},
       keepsAndShows(breathing, breathingShown)},
      {"stack discharges",
       [&] {
         stack.sgdDischarges->setCurrentCell(1, 1);
         setCellText(*stack.sgdDischarges, 1, 1, QStringLiteral("abc"));
         stack.sgdDischarges->setCurrentCell(2, 1);
         stack.CommitGrid();
         return keeps(stack.Stacks.GetDischargeObject(0).GetDischargeRate(0));
       },
       {notANumber("The discharge rate (Bq/y) of " + stack.ShownNuclides()[0],
                   "a number from 1E-30 to 1E30")},
       keeps(5e9)},
      {"marine discharge rate",
       [&] {
         pelagoDischarge.sgdNuclidesSelected->item(1, 1)->setText(QStringLiteral("abc"));
         return keeps(pelagoDischarge.NuclideData.DischargeRate(0));
       },
       {notANumber("The discharge rate (Bq/y)", "a number from 1E-30 to 1E30")},
       keeps(4e9)},
      {"marine local depth",
       [&] {
         typeInto(pelagoDepth.Edits[1]);
         pelagoDepth.EditExit(1);
         return keeps(pelagoDepth.LocalCompartment.Depth);
       },
       {notANumber("depth", "a number from 1E-30 to 5000")},
       keeps(35)},
      {"ingestion rate (OK)",
       [&] {
         typeIntoIngestion(atmos::TfrmAtmosIngestion::RATE);
         return keeps(habits.GetIngRate(0, age, FOOD));
       },
       {notANumber("The ingestion rate (kg/y) of " + habits.GetFood(FOOD), "a number from 0 to 1E30")},
       keeps(7.125)},
      {"ingestion local fraction (OK)",
       [&] {
         typeIntoIngestion(atmos::TfrmAtmosIngestion::FRACTION);
         return keeps(habits.GetRateFraction(0, age, FOOD));
       },
       {notANumber("The local fraction of " + habits.GetFood(FOOD), "a number from 0 to 1")},
       keeps(0.25)},
      {"receptor distance",
       [&] {
         typeInto(receptors.txtDistance);
         receptors.txtDistanceExit();
         receptors.btnOKClick();
         return keeps(receptors.Receptors.GetDistance(0));
       },
       {notANumber("Distance (m)", "a number")},
       keeps(250)},
      {"receptor bearing (OK)",
       [&] {
         typeInto(receptors.txtBearing);
         receptors.btnOKClick();  // refused: the form stays open with the bearing it held
         receptors.btnOKClick();
         return keeps(receptors.Receptors.GetBearing(0));
       },
       {notANumber("Bearing (degrees)", "a number")},
       keeps(45)},
      {"stack distance (OK)",
       [&] {
         typeInto(stacks.txtDistance);
         stacks.btnOKClick();
         stacks.btnOKClick();
         return keeps(stacks.Stacks.GetDistance(1));
       },
       {notANumber("Distance (m)", "a number from 1 to 5000")},
       keeps(300)},
      {"sea-spray distance",
       [&] {
         typeInto(exterSpray.Box(1, marine::ExterBox::SprayDistance));
         exterSpray.CheckNumber(1, marine::ExterBox::SprayDistance);
         return shows(exterSpray.Box(1, marine::ExterBox::SprayDistance)->text());
       },
       {notANumber("Distance from the sea (m) (Child)", "a number from 0 to 10000")},
       shows(QStringLiteral("250"))},
      {"beach hours",
       [&] {
         typeInto(exterSpray.Box(1, marine::ExterBox::BeachLocal));
         exterSpray.CheckNumber(1, marine::ExterBox::BeachLocal);
         return shows(exterSpray.Box(1, marine::ExterBox::BeachLocal)->text());
       },
       {notANumber("Time on the beach in the local compartment (hours/y) (Child)",
                   "a number from 0 to 8784")},
       shows(QStringLiteral("300"))},
      {"beach occupancy (collective dose)",
       [&] {
         setCellText(*beach.sgdBeachOccupancy, 0, 1, QStringLiteral("abc"));
         beach.sgdBeachOccupancyExit();
         return shows(cellText(*beach.sgdBeachOccupancy, 0, 1));
       },
       {notANumber("Beach occupancy near the site (man h y-1 m-1)", "a number from 0 to 1000000")},
       shows(QStringLiteral("120"))},
      {"plume discharge rate",
       [&] {
         plume.CommitCell(1, 1, QStringLiteral("abc"));
         return keepsAndShows(plume.Nuclides.GetDischargeRate(0), plume.sgdSelected->item(1, 1)->text());
       },
       {},
       keepsAndShows(5e9, QStringLiteral("5.00E+9"))},
      {"river discharge rate",
       [&] {
         riverDischarge.CommitRate(1, QStringLiteral("abc"));
         return keeps(riverDischarge.NuclideInfo.DischargeRate(0));
       },
       {notANumber("The discharge rate (Bq/y)", "a number from 1E-30 to 1E30")},
       keeps(5e9)},
      {"river screening value",
       [&] {
         screening.CommitValue(models::TfrmRiverScreeningParams::FLOW_RATE, QStringLiteral("abc"));
         return keeps(screening.Values[models::TfrmRiverScreeningParams::FLOW_RATE]);
       },
       {notANumber("Mean flow rate over a year (m3/s)", "a number from 0.001 to 1000000")},
       keeps(20)},
      {"river section cell",
       [&] {
         dynamic.StoreCell(1, 1, QStringLiteral("abc"));
         return keeps(dynamic.Params[0].Length);
       },
       {notANumber("Length (m) of Section 1", "a number from 100 to 1000000")},
       keeps(1000)},
      {"river bed density",
       [&] {
         dynamic.CommitDensity(QStringLiteral("abc"));
         return keeps(dynamic.SedimentDensity);
       },
       {notANumber("Density of river bed sediments (t/m3)", "a number from 0 to 1E30")},
       keeps(2.6)},
      {"water treatment",
       [&] {
         treatment.CommitCell(1, QStringLiteral("abc"));
         return keeps(treatment.GridValues[0][0]);
       },
       {notANumber("The treatment parameter of Caesium (Cs)", "a number of at least 0")},
       keeps(0.3)},
      {"river dose discharge rate",
       [&] {
         riverDoseDischarge.CommitRate(1, QStringLiteral("abc"));
         return keeps(riverDoseDischarge.Discharges[0]);
       },
       {notANumber("The discharge rate (Bq/y)", "a number from 1E-30 to 1E30")},
       keeps(5e9)},
      {"river habits",
       [&] {
         riverHabits.CommitBox(0, models::TfrmRiverEvxHabits::OCCUPANCY, QStringLiteral("abc"));
         return keeps(riverHabits.HabitData[0][0].Occupancy);
       },
       {notANumber("Occupancy (h/y) (Adult)", "a number from 0 to 8784")},
       keeps(500)},
      {"soil material fraction",
       [&] {
         soil.CommitFraction(1, QStringLiteral("abc"));
         return keepsAndShows(soil.Materials[material].Selected(0).Fraction,
                              soil.sgdSelected->item(0, 2)->text());
       },
       {},
       keepsAndShows(0.25, QStringLiteral("0.25"))},
      {"new coastal site depth",
       [&] {
         newSite.activateWindow();
         QApplication::processEvents();
         newSite.chkUseDefaults->setFocus();  // the depth edit was left
         typeInto(newSiteDepth);
         EXPECT_FALSE(newSite.editExit(TfrmNewSiteMarine::Depth));
         const Outcome left{std::nullopt, newSiteDepth->text(), QApplication::focusWidget() == newSiteDepth};
         newSite.hide();
         return left;
       },
       {"Conversion error\n" + notANumber("Depth (m)", "a number from 1E-30 to 5000")},
       {std::nullopt, defaultDepth, true}},
      {"soil material density",
       [&] {
         soil.CommitDensity(QStringLiteral("abc"));
         return keepsAndShows(soil.Materials[material].MaterialDensity(), soil.txtMaterialDensity->text());
       },
       {},
       keepsAndShows(1.5, QStringLiteral("1.500E+0"))},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.form);
    messages.clear();
    const Outcome left = row.typeLetters();
    EXPECT_EQ(shownTexts(messages), row.said);
    EXPECT_EQ(describe(left), describe(row.left));
  }
}

// Values no real assessment has are refused: a fraction above 1, more hours in a year than a leap year
// has (the occupancy grid gives the stored value back without a word), a negative treatment factor.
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
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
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
