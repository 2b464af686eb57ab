// What each form does with a number box or cell left holding text that is not a number: the boxes it
// shows (their words and how many), what the box or cell shows afterwards, whether it has the focus back,
// and what the form keeps. Each row types "abc" into one form's number field as the user does and leaves
// it (Tab, Enter or OK): on the shown form with real keys wherever leaving the field is what answers,
// and every box shown meanwhile takes the focus from the form and gives it back as a real one does, so
// that a form answering one leave twice shows a second box. Nothing unreadable is ever kept as a number.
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
#include "evx_discharges_form.h"
#include "exter_spray_form.h"
#include "grid_utilities.h"
#include "gui_test_application.h"
#include "ingestion_form.h"
#include "marine_form_rules.h"
#include "new_site_marine_form.h"
#include "occupancy_form.h"
#include "occupancy_rules.h"
#include "pelago_forms.h"
#include "pelago_model_data.h"
#include "polar_locations_form.h"
#include "recording_user_messages.h"
#include "river_dose_forms.h"
#include "river_model_forms.h"
#include "seafood_ingestion_form.h"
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

// The boxes shown meanwhile behave as real ones towards the focus (they take it from the form and give
// it back), so that a form which checks a box again when a box takes its focus shows a second one.
class ModalBoxes {
 public:
  explicit ModalBoxes(ui::RecordingUserMessages& messages) : messages_(messages) { messages_.setModal(true); }
  ~ModalBoxes() { messages_.setModal(false); }
  ModalBoxes(const ModalBoxes&) = delete;
  ModalBoxes& operator=(const ModalBoxes&) = delete;

 private:
  ui::RecordingUserMessages& messages_;
};

// Whether the focus is in the widget (a grid's cell editor included).
bool hasFocusIn(const QWidget* widget) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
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
  exterSpray.ckAge[1]->setChecked(true);  // the child's tab, its sea spray chosen
  exterSpray.Ages[1].ckSpray->setChecked(true);
  exterSpray.Box(1, marine::ExterBox::SprayTime)->setText(QStringLiteral("300"));
  exterSpray.Box(1, marine::ExterBox::SprayDistance)->setText(QStringLiteral("250"));
  exterSpray.Box(1, marine::ExterBox::SprayRate)->setText(QStringLiteral("5600"));
  exterSpray.Box(1, marine::ExterBox::BeachLocal)->setText(QStringLiteral("300"));
  marine::TfrmMarineEvxIngestion seafood(nullptr);
  seafood.SetLocationDidPathsChange("Bay local", true);
  seafood.Rows[0][0].ed->setText(QStringLiteral("100"));  // adult fish
  seafood.Rows[0][0].edLocal->setText(QStringLiteral("0.1"));
  marine::TContamination runRates;
  runRates.DaughterLessIncrease("Cs-137", 2e12);
  marine::TfrmEvxDischarges marineDoseDischarge(nullptr);
  marineDoseDischarge.CalcType = marine::MARINE_COLLECTIVE_DOSE;
  marineDoseDischarge.setEnvModelReady(true);
  marineDoseDischarge.SetAllNuclides(&runRates);
  marineDoseDischarge.SetAvailable({"Cs-137"});
  marineDoseDischarge.setNYearsOfDischarges(1);
  marineDoseDischarge.addTabSheets();
  marineDoseDischarge.initArrayOfTabRecords(1);
  marineDoseDischarge.lstAvailable->item(0)->setSelected(true);
  marineDoseDischarge.cmdAddSelectedClick();
  const auto marineDoseRate = [&] {
    for (const auto& d : marineDoseDischarge.tabPagesRecords()[0].propertyDischarges())
      if (d.Nuclide == "Cs-137") return d.Discharge;
    return -99.0;
  };
  // "abc" typed into a box of a shown form as the user types it, then Tab: what the box shows, and
  // whether it has the focus back.
  const auto leaveWithTab = [&](QWidget& form, QLineEdit* box) {
    form.show();
    velta::testing::TypeAndPress(*box, QStringLiteral("abc"), Qt::Key_Tab);
    return Outcome{std::nullopt, box->text(), box->hasFocus()};
  };
  // "abc" typed into a cell of a shown form through the cell's editor, then Enter.
  const auto enterInCell = [&](QWidget& form, QTableWidget& grid, int row, int col) {
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(velta::testing::TypeIntoCell(grid, row, col, QStringLiteral("abc"), Qt::Key_Return));
  };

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
  models::TfrmRiverWaterTreatment treatment(nullptr);
  treatment.Elements = {"Caesium (Cs)"};
  treatment.GridValues = treatment.DefaultValues = {{0.3}, {0.4}};
  treatment.setTreatment(1);
  models::TfrmRiverEvxNuclides riverDoseDischarge(nullptr);
  riverDoseDischarge.SelectedNuclides = {"Co-60", "Cs-137"};
  riverDoseDischarge.Discharges = {5e9, -1};  // Cs-137 without a rate yet
  riverDoseDischarge.BuildGrid();
  models::TfrmRiverEvxHabits riverHabits(nullptr);
  riverHabits.HabitData.assign(1, std::vector<TRiverHabit>(3));
  riverHabits.HabitData[0][0].Occupancy = 500;
  riverHabits.HabitData[0][0].IsUsed = riverHabits.HabitData[0][0].ExternalBeta = true;  // the box typed into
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
         leaveWithTab(plants, plants.controls.edits.at("txtYeildWeight"));
         plants.hide();
         return keepsAndShows(plants.PlantModels[0].Yield,
                              plants.controls.edits.at("txtYeildWeight")->text());
       },
       {},
       keepsAndShows(6e5, QStringLiteral("6.00e+05"))},
      {"animal parameters",
       [&] {
         leaveWithTab(animals, animals.controls.edits.at("txtLifeSpan"));
         animals.hide();
         return keepsAndShows(animals.AnimalModels[0].LifeSpan,
                              animals.controls.edits.at("txtLifeSpan")->text());
       },
       {},
       keepsAndShows(5, QStringLiteral("5.00"))},
      {"food-chain deposition",
       [&] {
         leaveWithTab(agrimoDischarge, agrimoDischarge.txtDeposition);
         agrimoDischarge.hide();
         return keeps(agrimoDischarge.Data.DepositionRate());
       },
       {notANumber("Initial continuous deposition (Bq/m2/s)", "a number from 1E-30 to 1E30")},
       keeps(2.5)},
      {"deposited-gamma deposition",
       [&] {
         leaveWithTab(terradDischarge, terradDischarge.txtDeposition);
         terradDischarge.hide();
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
         leaveWithTab(occupancy, occupancy.txtInhalationRate);
         occupancy.hide();
         return keepsAndShows(occupancy.Receptors.HabitData().GetInhalationRate(0),
                              occupancy.txtInhalationRate->text());
       },
       {},
       keepsAndShows(breathing, breathingShown)},
      {"stack discharges",
       [&] {
         enterInCell(stack, *stack.sgdDischarges, 1, 1);
         stack.CommitGrid();
         stack.hide();
         return keeps(stack.Stacks.GetDischargeObject(0).GetDischargeRate(0));
       },
       {notANumber("The discharge rate (Bq/y) of " + stack.ShownNuclides()[0],
                   "a number from 1E-30 to 1E30")},
       keeps(5e9)},
      {"marine discharge rate",
       [&] {
         enterInCell(pelagoDischarge, *pelagoDischarge.sgdNuclidesSelected, 1, 1);
         pelagoDischarge.hide();
         return Outcome{pelagoDischarge.NuclideData.DischargeRate(0),
                        pelagoDischarge.sgdNuclidesSelected->item(1, 1)->text(), std::nullopt};
       },
       {},  // text that does not convert writes nothing
       {4e9, QStringLiteral("4.00E+9"), std::nullopt}},
      {"marine local depth",
       [&] {
         leaveWithTab(pelagoDepth, pelagoDepth.Edits[1]);
         pelagoDepth.hide();
         return Outcome{pelagoDepth.LocalCompartment.Depth, pelagoDepth.Edits[1]->text(), std::nullopt};
       },
       {},
       {35, QStringLiteral("3.50E+1"), std::nullopt}},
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
         leaveWithTab(receptors, receptors.txtDistance);
         receptors.hide();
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
      // The sea-spray and beach boxes keep the text and get the focus back; OK refuses it again.
      {"sea-spray distance",
       [&] {
         exterSpray.pclAdultChildInfa->setCurrentIndex(1);
         return leaveWithTab(exterSpray, exterSpray.Box(1, marine::ExterBox::SprayDistance));
       },
       {"Conversion error\n" + notANumber("Distance from the sea (m) (Child)", "a number from 0 to 10000")},
       {std::nullopt, QStringLiteral("abc"), true}},
      {"sea-spray distance (OK)",
       [&] {
         QLineEdit* distance = exterSpray.Box(1, marine::ExterBox::SprayDistance);
         exterSpray.activateWindow();
         QApplication::processEvents();
         // Another tab chosen while the box holds the letters leaves it: that leave is answered too.
         exterSpray.pclAdultChildInfa->setCurrentIndex(0);
         EXPECT_EQ(messages.texts().size(), 1);
         EXPECT_EQ(exterSpray.pclAdultChildInfa->currentIndex(), 0);
         exterSpray.pclAdultChildInfa->setFocus();
         messages.clear();
         TSeasprayPathways spray;
         const bool read = exterSpray.GetPaths(spray);
         // Refused: the box's tab in front, the box focused.
         const Outcome left{
             std::nullopt, distance->text(),
             !read && exterSpray.pclAdultChildInfa->currentIndex() == 1 && distance->hasFocus()};
         distance->setText(QStringLiteral("250"));  // a number again before the next box is typed into
         return left;
       },
       {"Conversion error\n" + notANumber("Distance from the sea (m) (Child)", "a number from 0 to 10000")},
       {std::nullopt, QStringLiteral("abc"), true}},
      {"beach hours",
       [&] {
         exterSpray.pclAdultChildInfa->setCurrentIndex(1);
         return leaveWithTab(exterSpray, exterSpray.Box(1, marine::ExterBox::BeachLocal));
       },
       {"Conversion error\n" + notANumber("Time on the beach in the local compartment (hours/y) (Child)",
                                          "a number from 0 to 8784")},
       {std::nullopt, QStringLiteral("abc"), true}},
      // The seafood rate box is emptied and the fraction box keeps the text, each with the focus back.
      {"seafood rate",
       [&] { return leaveWithTab(seafood, seafood.Rows[0][0].ed); },
       {"Error converting into floating point number"},
       {std::nullopt, QString(), true}},
      {"seafood local fraction",
       [&] { return leaveWithTab(seafood, seafood.Rows[0][0].edLocal); },
       {notANumber("Fraction of fish caught in the local compartment (Adult)", "a number from 0 to 1") +
        "\nEnter a number between zero and one"},
       {std::nullopt, QStringLiteral("abc"), true}},
      {"beach occupancy (collective dose)",
       [&] {
         enterInCell(beach, *beach.sgdBeachOccupancy, 0, 1);
         return Outcome{std::nullopt, cellText(*beach.sgdBeachOccupancy, 0, 1),
                        hasFocusIn(beach.sgdBeachOccupancy)};
       },
       {notANumber("Beach occupancy near the site (man h y-1 m-1)", "a number from 0 to 1000000") +
        "\nBeach occupancy must be a number greater than or equal to zero"},
       {std::nullopt, QStringLiteral("120"), true}},  // what it held, not a made-up 50
      {"marine dose discharge rate",
       [&] {
         enterInCell(marineDoseDischarge, *marineDoseDischarge.sgdNuclides, 1, 1);
         marineDoseDischarge.hide();
         return Outcome{marineDoseRate(), marineDoseDischarge.sgdNuclides->item(1, 1)->text(), std::nullopt};
       },
       {"Discharge rate must be between 1.0E-30 Bq/y and 1.0E+30 Bq/y"},
       {2e12, QStringLiteral("2.00E+12"), std::nullopt}},  // the rate it held, not a made-up 1.00E+0
      {"plume discharge rate",
       [&] {
         enterInCell(plume, *plume.sgdSelected, 1, 1);
         plume.hide();
         return keepsAndShows(plume.Nuclides.GetDischargeRate(0), plume.sgdSelected->item(1, 1)->text());
       },
       {},
       keepsAndShows(5e9, QStringLiteral("5.00E+9"))},
      // The river forms say nothing: the cell or box shows what it held again.
      {"river discharge rate",
       [&] {
         enterInCell(riverDischarge, *riverDischarge.sgdNuclides, 1, 1);
         riverDischarge.hide();
         return Outcome{riverDischarge.NuclideInfo.DischargeRate(0),
                        cellText(*riverDischarge.sgdNuclides, 1, 1), std::nullopt};
       },
       {},
       {5e9, QStringLiteral("5.00E+9"), std::nullopt}},
      {"river screening value",
       [&] {
         using F = models::TfrmRiverScreeningParams;
         leaveWithTab(screening, screening.edits[F::FLOW_RATE]);
         screening.hide();
         return Outcome{screening.Values[F::FLOW_RATE], screening.edits[F::FLOW_RATE]->text(), std::nullopt};
       },
       {},
       {20, QStringLiteral("2.00e+1"), std::nullopt}},
      {"river section cell",
       [&] {
         dynamic.show();
         dynamic.tabRiverChars->setCurrentIndex(1);  // dimensions: length first
         enterInCell(dynamic, *dynamic.sgdParams, 1, 1);
         return Outcome{dynamic.Params[0].Length, cellText(*dynamic.sgdParams, 1, 1), std::nullopt};
       },
       {},
       {1000, QStringLiteral("1.00E+3"), std::nullopt}},
      {"river bed density",
       [&] {
         leaveWithTab(dynamic, dynamic.txtDensity);
         dynamic.hide();
         return Outcome{dynamic.SedimentDensity, dynamic.txtDensity->text(), std::nullopt};
       },
       {},
       {2.6, QStringLiteral("2.60E+0"), std::nullopt}},
      {"water treatment",
       [&] {
         enterInCell(treatment, *treatment.sgdParams, 1, 2);
         treatment.hide();
         return Outcome{treatment.GridValues[0][0], cellText(*treatment.sgdParams, 1, 2), std::nullopt};
       },
       {},
       {0.3, QStringLiteral("3.00E-1"), std::nullopt}},
      {"river dose discharge rate",
       [&] {
         enterInCell(riverDoseDischarge, *riverDoseDischarge.sgdNuclides, 1, 1);
         return Outcome{riverDoseDischarge.Discharges[0], cellText(*riverDoseDischarge.sgdNuclides, 1, 1),
                        std::nullopt};
       },
       {},
       {5e9, QStringLiteral("5.00E+9"), std::nullopt}},
      {"river dose discharge rate never given",
       [&] {
         enterInCell(riverDoseDischarge, *riverDoseDischarge.sgdNuclides, 2, 1);
         riverDoseDischarge.hide();
         return Outcome{riverDoseDischarge.Discharges[1], cellText(*riverDoseDischarge.sgdNuclides, 2, 1),
                        std::nullopt};
       },
       {"Discharge rate must be between 1.0E-30 Bq/y and 1.0E30 Bq/y"},
       {-1, QString(), std::nullopt}},
      {"river habits",
       [&] {
         leaveWithTab(riverHabits, riverHabits.ages[0].occupancy);
         riverHabits.hide();
         return Outcome{riverHabits.HabitData[0][0].Occupancy, riverHabits.ages[0].occupancy->text(),
                        std::nullopt};
       },
       {},
       {500, QStringLiteral("500.00"), std::nullopt}},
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
         const Outcome left = leaveWithTab(newSite, newSiteDepth);
         newSite.hide();
         return left;
       },
       {"Conversion error\n" + notANumber("Depth (m)", "a number from 1E-30 to 5000")},
       {std::nullopt, defaultDepth, true}},
      {"soil material density",
       [&] {
         leaveWithTab(soil, soil.txtMaterialDensity);
         soil.hide();
         return keepsAndShows(soil.Materials[material].MaterialDensity(), soil.txtMaterialDensity->text());
       },
       {},
       keepsAndShows(1.5, QStringLiteral("1.500E+0"))},
  };
  const ModalBoxes modal(messages);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.form);
    messages.clear();
    const Outcome left = row.typeLetters();
    EXPECT_EQ(shownTexts(messages), row.said);
    EXPECT_EQ(describe(left), describe(row.left));
  }
}

// Values no real assessment has are refused: a fraction above 1 with the limit named, more hours in a
// year than a leap year has on the sea-spray form (refused on OK, not on leaving the box); a negative
// treatment factor is ignored without a message. The occupancy grid takes any number of hours from 0 and
// gives a negative one the stored value back without a word.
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
  setCellText(*occupancy.sgdOccupancy, 1, 1, QStringLiteral("-5"));
  occupancy.btnOKClick();
  EXPECT_EQ(occupancy.Receptors.HabitData().GetOccupancyData(0, 0, atmos::TimeAtReceptor), hours);
  setCellText(*occupancy.sgdOccupancy, 1, 1, QStringLiteral("9000"));
  occupancy.btnOKClick();
  EXPECT_EQ(occupancy.Receptors.HabitData().GetOccupancyData(0, 0, atmos::TimeAtReceptor), 9000);
  EXPECT_EQ(cellText(*occupancy.sgdOccupancy, 1, 1), "9.00E+3");
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();

  messages.clear();
  marine::TfrmMarineEvxExterSpray exterSpray(nullptr);
  for (const auto box :
       {marine::ExterBox::BeachLocal, marine::ExterBox::FishingLocal, marine::ExterBox::FishingRegional})
    exterSpray.Box(0, box)->setText(QStringLiteral("0"));
  QLineEdit* beachHours = exterSpray.Box(0, marine::ExterBox::BeachRegional);
  typeInto(beachHours, QStringLiteral("9000"));
  exterSpray.CheckNumber(0, marine::ExterBox::BeachRegional);
  EXPECT_EQ(beachHours->text(), "9000");
  EXPECT_TRUE(messages.texts().isEmpty());
  TExternalPathways external;
  EXPECT_FALSE(exterSpray.GetPaths(external));
  EXPECT_EQ(messages.texts(), QStringList{"The maximum number of hours in a year is 8784."});
  EXPECT_EQ(exterSpray.FocusedBox, beachHours);

  messages.clear();
  models::TfrmRiverWaterTreatment treatment(nullptr);
  treatment.Elements = {"Caesium (Cs)"};
  treatment.GridValues = treatment.DefaultValues = {{0.3}, {0.4}};
  treatment.setTreatment(1);
  treatment.CommitCell(1, QStringLiteral("-0.5"));
  EXPECT_EQ(treatment.GridValues[0][0], 0.3);
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
}  // namespace velta
