// The river individual dose end to end, offscreen, on a copy of the bundled database: doses of stored
// screening and dynamic runs against the pathway formulas with the database's coefficients, the
// assessment stored as type 19 and re-opened, and the rules of its requesters and forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "assess_river_recipes.h"
#include "database_fixture.h"
#include "factory_recipe.h"
#include "gui_test_application.h"
#include "installation_paths.h"
#include "program_state.h"
#include "recording_host.h"
#include "results_table.h"
#include "river_dose_forms.h"
#include "river_dose_run.h"
#include "temp_database.h"
#include "velta_db/catalogue.h"
#include "velta_db/database_connection.h"
#include "velta_db/nuclides.h"
#include "velta_db/reference_data.h"
#include "velta_db/river_interface.h"
#include "xml_document.h"

namespace velta::models {
namespace {

using DialogResult = ui::DialogResult;
constexpr int CS137 = 55, SR90 = 22;

class RiverDoseRecipeTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    // Work files go to a temp folder of this test's own.
    const auto bin = database.folder() / "bin";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(database.folder() / "temp");
    setProgramBinFolder(bin);
    CurrentProjectID = GLOBAL_PROJECT;
  }
  void TearDown() override { CurrentProjectID = NO_PROJECT; }

  std::unique_ptr<TRiverEvx> newRun(int type = RIVER_DOSE_TYPE) {
    const bool forLoad = type == RIVER_DOSE_STORED_TYPE;
    return velta::testing::MakeRecipe<TRiverEvx>(registerAssessRiverRecipes, type, forLoad, &host);
  }
  // A stored screening run of Cs-137 and Sr-90 with concentrations exact in the text's four digits.
  int screeningModel() {
    db::RiverScreeningRunRecord r;
    r.Inputs.NuclideIDs = {CS137, SR90};
    r.Inputs.DischargeRates = {1, 1};
    r.FlowRate = 1;
    r.SSL = 1e-5;
    r.Unfiltered = {3e-8, 3e-8};
    r.Filtered = {2.5e-8, 2e-8};
    r.BedSediment = {1.5e-8, 1e-8};
    r.Fish = {5e-7, 4e-7};
    const int id = makeRun("screening model", 6);
    EXPECT_TRUE(db::StoreRiverScreeningRun(id, r));
    return id;
  }
  int dynamicModel() {
    db::RiverDynamicRunRecord r;
    r.Inputs.NuclideIDs = {CS137};
    r.Inputs.DischargeRates = {1};
    r.WaterTreatment = 1;
    r.SedimentDensity = 2.6;
    r.Sections = {{50, 1e-4, 5e-5, 5000, 2, 50, 0.1}, {60, 1e-4, 5e-5, 5000, 2, 50, 0.1}};
    r.OutputTimes = {1, 10};
    const TThreeDimDynArray filtered{{{2e-8, 4e-8}, {1e-8, 3e-8}}};
    const TThreeDimDynArray treated{{{1e-8, 2e-8}, {5e-9, 1.5e-8}}};
    r.Filtered = filtered;
    r.Suspended = r.BedSediment = r.Fish = filtered;
    r.Treated = treated;
    const int id = makeRun("dynamic model", 14);
    EXPECT_TRUE(db::StoreRiverDynamicRun(id, r));
    return id;
  }
  double dcIng(int age, const std::string& nuclide) {
    TTwoDimDoubleArray table;
    EXPECT_TRUE(db::GetIngestionDoseCoefficients({"Adult", "Child", "Infant"}, {nuclide}, table));
    return table[age][0];
  }
  void pick(TRiverEvx& run, int model, const TStringArray& nuclides, const TIntArray& times) {
    auto* picker = run.pickerRequester();
    picker->ModelID = model;
    picker->SelectedNuclides = nuclides;
    picker->Times = times;
  }

  // A new assessment of 1e9 Bq/y of Cs-137 on the dynamic run at 10 y, its output time already ticked.
  std::unique_ptr<TRiverEvx> caesiumAtTenYears(int model) {
    auto run = newRun();
    pick(*run, model, {"Cs-137"}, {10});
    static_cast<TfrmRiverEvxModelPicker*>(run->pickerRequester()->Form)->Tag = 1;
    run->nuclidesRequester()->SelectedNuclides = {"Cs-137"};
    run->nuclidesRequester()->Discharges = {1e9};
    run->nuclidesRequester()->OldModelID = model;
    return run;
  }

  testing::RecordingManager manager;
  testing::RecordingHost host{&manager};
};

TEST_F(RiverDoseRecipeTest, ScreeningAssessmentWithDefaultHabits) {
  const int model = screeningModel();
  auto run = newRun();
  pick(*run, model, {"Cs-137"}, {});
  run->nuclidesRequester()->SelectedNuclides = {"Cs-137"};
  run->nuclidesRequester()->Discharges = {2e9};
  run->nuclidesRequester()->OldModelID = model;
  ASSERT_TRUE(testing::RunPass(*run, manager)) << messages.texts().join(" | ").toStdString();
  EXPECT_TRUE(run->pickerRequester()->IsScreening);
  EXPECT_TRUE(run->pickerRequester()->Times.empty());
  EXPECT_EQ(run->habitsRequester()->HabitData.size(), 1u);

  // Default habits: every pathway, critical occupancy and fish rate, average water rate (database rows).
  const auto& h = run->habitsRequester()->HabitData[0][0];
  EXPECT_EQ(h.FishIngRate, 20);
  EXPECT_EQ(h.WaterIngRate, 350);
  const auto* doses = run->dosesCalculator();
  EXPECT_NEAR(doses->FishScr[0][0], dcIng(0, "Cs-137") * 5e-7 * 2e9 * 20 * 1e6, 1e-9 * doses->FishScr[0][0]);
  EXPECT_NEAR(doses->WaterScr[0][2], dcIng(2, "Cs-137") * 2.5e-8 * 2e9 * 150 * 1e6 * 1e-3,
              1e-9 * doses->WaterScr[0][2]);
  TDoubleArray beta;
  ASSERT_TRUE(db::GetSkinBetaCFValues({"Cs-137"}, beta));
  ASSERT_GT(beta[0], 0);
  // Skin weighting 0.01 of the bundled row; critical adult occupancy 500 h/y.
  const double betaDose = beta[0] * (1.5e-8 * 2e9 * 1500 * 0.01) * 0.01 * 500 * 1e6 / 8760;
  EXPECT_NEAR(doses->BetaScr[0][0], betaDose, 1e-9 * betaDose);
  EXPECT_TRUE(doses->FishDyn.empty());

  EXPECT_EQ(count("select count(*) from amt where amt_type_id = 19"), 1);
  auto reopened = newRun(RIVER_DOSE_STORED_TYPE);
  reopened->LoadAssessment(run->AmtID);
  EXPECT_EQ(reopened->pickerRequester()->ModelID, model);
  EXPECT_EQ(reopened->nuclidesRequester()->Discharges, (TDoubleArray{2e9}));
  ASSERT_EQ(reopened->habitsRequester()->HabitData.size(), 1u);
  EXPECT_EQ(reopened->habitsRequester()->HabitData[0][0].FishIngRate, 20);  // adult (age id 3) at index 0
  EXPECT_EQ(reopened->habitsRequester()->HabitData[0][2].Occupancy, 30);    // infant's stored occupancy
}

TEST_F(RiverDoseRecipeTest, DynamicAssessmentUsesTreatedWaterWhereTheHabitSaysSo) {
  const int model = dynamicModel();
  auto run = caesiumAtTenYears(model);
  run->pickerRequester()->NumberOfSections = 2;
  ASSERT_TRUE(testing::RunPass(*run, manager)) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(run->pickerRequester()->TreatmentType, 1);
  const auto& habits = run->habitsRequester()->HabitData;
  ASSERT_EQ(habits.size(), 2u);
  EXPECT_TRUE(habits[1][0].WaterTreated);  // a run with treatment starts from treated water
  const auto* doses = run->dosesCalculator();
  // Section 2, time 10 y: treated water 1.5e-8 Bq/m3 per Bq/y.
  const double treated = dcIng(0, "Cs-137") * 1.5e-8 * 1e9 * 350 * 1e-3 * 1e6;
  EXPECT_NEAR(doses->WaterDyn[0][0][1][0], treated, 1e-12 * treated);
  EXPECT_EQ(count("select count(*) from amt_times where amt_id = " + std::to_string(run->AmtID)), 1);

  // The same habits with untreated water take the filtered water, 3e-8.
  auto untreated = caesiumAtTenYears(model);
  auto* kept = untreated->habitsRequester();
  kept->ModelID = model;
  kept->ResetHabitData = false;
  kept->HabitData = habits;
  for (auto& section : kept->HabitData)
    for (auto& h : section) h.WaterTreated = false;
  host.name = QStringLiteral("untreated");
  ASSERT_TRUE(testing::RunPass(*untreated, manager)) << messages.texts().join(" | ").toStdString();
  ASSERT_EQ(untreated->dosesCalculator()->WaterDyn.size(), 1u) << messages.texts().join(" | ").toStdString();
  EXPECT_NEAR(untreated->dosesCalculator()->WaterDyn[0][0][1][0], 2 * treated, 1e-12 * treated);
}

// Cs-137 itself emits no gamma line: the 662 keV line comes from Ba-137m, its short-lived daughter,
// which the river run does not hold. The bank-sediment gamma dose counts it at Cs-137's concentration.
TEST_F(RiverDoseRecipeTest, SedimentGammaOfCaesiumCountsItsShortLivedDaughter) {
  const auto run = caesiumAtTenYears(dynamicModel());
  ASSERT_TRUE(testing::RunPass(*run, manager)) << messages.texts().join(" | ").toStdString();
  const auto& habits = run->habitsRequester()->HabitData;
  ASSERT_EQ(habits.size(), 2u);
  ASSERT_TRUE(habits[1][0].ExternalGamma);
  const double occupancy = habits[1][0].Occupancy;  // [h/y]
  ASSERT_GT(occupancy, 0);

  // ICRP-107: the 0.661657 MeV line, 0.8499 photons per Cs-137 decay (94.399 % of the decays feed
  // Ba-137m, which emits it in 90.03 % of its own). Bed sediment of section 2 at 10 y: 3e-8 Bq/kg per
  // Bq/y, discharge 1e9 Bq/y. Bundled river constants: dry density 1.0 and wet 1.5 [t/m3], dose rate
  // over wet sediment 0.0005 [(uGy/h)/(Bq/kg) per MeV] (x 0.001 for the units), 0.7 Sv/Gy.
  const double energyPerDecay = 0.661657 * 0.8499;    // [MeV]
  const double wetSediment = 3e-8 * 1e9 * 1.0 / 1.5;  // [Bq/kg]
  const double expected = energyPerDecay * wetSediment * 0.0005 * 0.001 * occupancy * 0.7;
  const auto* doses = run->dosesCalculator();
  ASSERT_EQ(doses->GammaDyn.size(), 1u);
  EXPECT_NEAR(doses->GammaDyn[0][0][1][0], expected, 1e-9 * expected);
  // The other sections and ages follow the same arithmetic: nothing is left at 0.
  for (const auto& byAge : doses->GammaDyn[0])
    for (const auto& bySection : byAge)
      for (double dose : bySection) EXPECT_GT(dose, 0);
}

// Sr-90 without its mean gamma energy and skin beta factor, and without the infant's ingestion
// coefficient: those doses are missing (-1), stored so, an empty cell in the table and left out of the
// totals; each lack is warned of once, and Cs-137's doses are computed.
TEST_F(RiverDoseRecipeTest, AReferenceValueTheDatabaseLacksLeavesThatDoseMissing) {
  exec("update nuclide set meg = null, skin_beta_cf = null where nuclide_id = " + std::to_string(SR90));
  exec("update dose_coefficients set ingestion = null where nuclide_id = " + std::to_string(SR90) +
       " and age_id = 1");
  const int model = screeningModel();
  auto run = newRun();
  pick(*run, model, {"Cs-137", "Sr-90"}, {});
  run->nuclidesRequester()->SelectedNuclides = {"Cs-137", "Sr-90"};
  run->nuclidesRequester()->Discharges = {2e9, 2e9};
  run->nuclidesRequester()->OldModelID = model;
  ASSERT_TRUE(testing::RunPass(*run, manager)) << messages.texts().join(" | ").toStdString();
  const QString warned = messages.texts().join("\n");
  for (const char* text : {"MEG not found in the database for Sr-90, value to set to zero for that nuclide.",
                           "SKIN_BETA_CF not found in the database for Sr-90, value to set to zero for that "
                           "nuclide.",
                           "No infant ingestion dose coefficient found for Sr-90."})
    EXPECT_EQ(warned.count(QString::fromLatin1(text)), 1) << text << "\n" << warned.toStdString();

  constexpr std::size_t CS = 0, SR = 1, ADULT = 0, INFANT = 2;
  const auto* doses = run->dosesCalculator();
  for (std::size_t age = ADULT; age <= INFANT; ++age) {
    SCOPED_TRACE(age);
    EXPECT_EQ(doses->GammaScr[SR][age], -1.0);
    EXPECT_EQ(doses->BetaScr[SR][age], -1.0);
    EXPECT_GT(doses->GammaScr[CS][age], 0.0);
    EXPECT_GT(doses->BetaScr[CS][age], 0.0);
  }
  EXPECT_EQ(doses->FishScr[SR][INFANT], -1.0);
  EXPECT_EQ(doses->WaterScr[SR][INFANT], -1.0);
  EXPECT_NEAR(doses->FishScr[SR][ADULT], dcIng(0, "Sr-90") * 4e-7 * 2e9 * 20 * 1e6,
              1e-9 * doses->FishScr[SR][ADULT]);

  // The infant's table as stored: rows beta, gamma, fish, water and total; columns the nuclides and
  // their total.
  bool noPathways = true;
  TTwoDimDoubleArray v;
  TStringArray pathways, nuclides;
  ASSERT_TRUE(db::ReadRiverEvalorForViewer(run->AmtID, tempFolder().string(), false, noPathways, v, pathways,
                                           nuclides, 1, -1, "Infant"));
  ASSERT_EQ(v.size(), 5u);
  ASSERT_EQ(nuclides.size(), 3u);
  constexpr std::size_t TOTAL = 2;
  for (std::size_t p = 0; p < 4; ++p) {
    SCOPED_TRACE(pathways[p]);
    EXPECT_EQ(v[p][SR], -1.0);
    EXPECT_GT(v[p][CS], 0.0);
    EXPECT_DOUBLE_EQ(v[p][TOTAL], v[p][CS]);  // the missing dose left out
  }
  EXPECT_DOUBLE_EQ(v[4][CS], v[0][CS] + v[1][CS] + v[2][CS] + v[3][CS]);
  const auto table = viewers::FillResultsTable(RIVER_DOSE_STORED_TYPE, 0, {}, pathways, nuclides, v, 0);
  EXPECT_EQ(table.gridText(2, 3 + static_cast<int>(SR)), "");  // gamma of Sr-90: an empty cell
  EXPECT_NE(table.gridText(2, 3 + static_cast<int>(CS)), "");
}

// A failed read of the coefficients stops the assessment at the first lookup it needs, in the order beta
// factors, gamma energies, ingestion dose coefficients; a value no habit asks for is not looked up, so an
// assessment without a pathway reads nothing and goes on.
TEST_F(RiverDoseRecipeTest, AFailedCoefficientReadNamesTheFirstValueNeeded) {
  testing::RecordingHost alone{nullptr};  // nothing steps on after the calculator
  const auto run =
      velta::testing::MakeRecipe<TRiverEvx>(registerAssessRiverRecipes, RIVER_DOSE_TYPE, false, &alone);
  run->nuclidesRequester()->SelectedNuclides = {"Cs-137"};
  auto* params = run->paramsCalculator();
  ASSERT_TRUE(db::CloseDatabase());  // every read fails
  const struct {
    bool beta, gamma, fish, water;
    const char* error;  // none for ""
  } rows[] = {
      {true, true, true, true, "Error retrieving BetaCF from database. Aborting run."},
      {false, true, true, true, "Error retrieving Gamma energy from database. Aborting run."},
      {false, false, false, true,
       "Error retrieving dose coefficients for ingestion from database. Aborting run."},
      {false, false, true, false,
       "Error retrieving dose coefficients for ingestion from database. Aborting run."},
      {false, false, false, false, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.error);
    TRiverHabit child;
    child.ExternalBeta = r.beta;
    child.ExternalGamma = r.gamma;
    child.FishIng = r.fish;
    child.WaterIng = r.water;
    run->habitsRequester()->HabitData = {{TRiverHabit{}, child, TRiverHabit{}}};
    messages.clear();
    params->Activate();
    EXPECT_EQ(messages.texts(), *r.error ? QStringList{r.error} : QStringList());
    EXPECT_EQ(params->Done, !*r.error);
  }
}

TEST_F(RiverDoseRecipeTest, PickerAndHabitsRefuseWhatCannotBeAssessed) {
  const int model = screeningModel();
  auto run = newRun();
  auto* picker = run->pickerRequester();
  EXPECT_FALSE(picker->Process());
  EXPECT_EQ(messages.texts().back(), "Please select a model.");

  // Changing the run after discharges were given asks first; Cancel keeps everything.
  auto* form = static_cast<TfrmRiverEvxModelPicker*>(picker->Form);
  form->SelectedModelID = model;
  run->nuclidesRequester()->OldModelID = 424242;
  messages.scriptAnswers({DialogResult::Cancel});
  EXPECT_FALSE(picker->Process());
  EXPECT_EQ(messages.texts().back(), "Changing the model will reset the discharge information entered.");
  EXPECT_EQ(picker->ModelID, -1);

  run->nuclidesRequester()->OldModelID = -1;
  ASSERT_TRUE(picker->Process());
  EXPECT_EQ(picker->NumberOfSections, 1);
  EXPECT_TRUE(picker->IsScreening);

  auto* habits = run->habitsRequester();
  habits->Activate();
  auto* habitsForm = static_cast<TfrmRiverEvxHabits*>(habits->Form);
  for (auto& h : habitsForm->HabitData[0]) h.ExternalBeta = h.ExternalGamma = h.FishIng = h.WaterIng = false;
  EXPECT_FALSE(habits->Process());
  EXPECT_EQ(messages.texts().back(), "At least one pathway must be selected.");
  habitsForm->HabitData[0][1].FishIng = true;
  habitsForm->HabitData[0][1].FishIngRate = -1;
  habitsForm->HabitData[0][0].WaterIng = true;
  messages.scriptAnswers({DialogResult::Ok});
  ASSERT_TRUE(habits->Process());
  EXPECT_FALSE(habits->HabitData[0][1].FishIng);  // the pathway without a value is deselected
  EXPECT_FALSE(habits->HabitData[0][1].IsUsed);
  EXPECT_TRUE(picker->HabitDataChanged);
}

// A rate that cannot be taken: a nuclide that had a rate shows it again without a message, one without a
// rate is told the range and its cell emptied.
TEST_F(RiverDoseRecipeTest, DischargeRatesRefusedGiveThePreviousRateBack) {
  TfrmRiverEvxNuclides form(nullptr);
  const char* const range = "Discharge rate must be between 1.0E-30 Bq/y and 1.0E30 Bq/y";
  const struct {
    const char* typed;
    double before;
    const char* warning;  // none for ""
    double after;
    const char* shown;
  } rows[] = {
      {"0", -1, range, -1, ""},
      {"0", 5e9, "", 5e9, "5.00E+9"},
      {"abc", -1, range, -1, ""},
      {"abc", 5e9, "", 5e9, "5.00E+9"},
      {"1E+400", 5e9, "", 5e9, "5.00E+9"},
      {"1.0E-30", -1, "", 1e-30, "1.00E-30"},
      {"1E30", 5e9, "", 1e30, "1.00E+30"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.typed) + (r.before == -1 ? " without a rate" : " with a rate"));
    form.SelectedNuclides = {"Co-60"};
    form.Discharges = {r.before};
    form.BuildGrid();
    messages.clear();
    form.CommitRate(1, r.typed);
    EXPECT_EQ(messages.texts(), *r.warning ? QStringList{r.warning} : QStringList());
    EXPECT_EQ(form.Discharges, TDoubleArray{r.after});
    EXPECT_EQ(form.sgdNuclides->item(1, 1)->text(), r.shown);
  }
}

// A dynamic run's output times are listed, all ticked, and the user chooses among them; a screening
// run has none.
TEST_F(RiverDoseRecipeTest, PickerOffersTheOutputTimesOfADynamicRun) {
  const int dynamic = dynamicModel();
  const int screening = screeningModel();
  auto run = newRun();
  auto* form = static_cast<TfrmRiverEvxModelPicker*>(run->pickerRequester()->Form);
  form->RefreshGrid();
  const auto rowOf = [&](int id) {
    const auto at = std::find(form->ModelIDs.begin(), form->ModelIDs.end(), id);
    return static_cast<int>(at - form->ModelIDs.begin()) + 1;
  };
  form->PickRow(rowOf(dynamic));
  EXPECT_EQ(form->lblModelType->text(), "Dynamic");
  EXPECT_FALSE(form->lblTimesDynamicSelected->isHidden());
  EXPECT_FALSE(form->chklstOutputTimes->isHidden());
  EXPECT_GE(form->chklstOutputTimes->minimumHeight(), 3 * form->chklstOutputTimes->fontMetrics().height());
  ASSERT_EQ(form->chklstOutputTimes->count(), 2);
  EXPECT_EQ(form->chklstOutputTimes->item(0)->text(), "1 year");
  EXPECT_EQ(form->chklstOutputTimes->item(1)->text(), "10 years");
  form->chklstOutputTimes->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(form->TickedTimes(), TIntArray{10});

  form->PickRow(rowOf(screening));
  EXPECT_EQ(form->lblModelType->text(), "Screening");
  EXPECT_FALSE(form->lblTimesScreeningSelected->isHidden());
  EXPECT_TRUE(form->chklstOutputTimes->isHidden());
}

TEST_F(RiverDoseRecipeTest, HabitBoxesKeepTheirBounds) {
  auto run = newRun();
  auto* form = static_cast<TfrmRiverEvxHabits*>(run->habitsRequester()->Form);
  form->HabitData.assign(1, std::vector<TRiverHabit>(3));
  form->ShowSections();
  using F = TfrmRiverEvxHabits;
  struct Case {
    int age;
    F::Box box;
    const char* typed;
    double stored;
    const char* warning;  // empty: none
  } cases[] = {{0, F::OCCUPANCY, "8784", 8784, ""},
               {0, F::OCCUPANCY, "8784.5", 8784, "Parameter value must be between 0 and 8784"},
               {1, F::FISH, "0", 0, "Parameter value must be between 1E-30 and 1E30"},
               {1, F::FISH, "0.001", 0.001, ""},
               {0, F::WATER, "2000", 2000, ""},
               {1, F::WATER, "1201", 0, "Parameter value must be between 0 and 1200"},
               {2, F::WATER, "901", 0, "Parameter value must be between 0 and 900"},
               // Text that is not a number, or a negative number: the value stays, without a message.
               {2, F::OCCUPANCY, "abc", 0, ""},
               {2, F::OCCUPANCY, "-5", 0, ""},
               {1, F::FISH, "-5", 0.001, ""},
               {2, F::OCCUPANCY, " ", 0, ""},
               {2, F::OCCUPANCY, "1.234", 1.234, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    messages.clear();
    form->CommitBox(c.age, c.box, c.typed);
    const auto& h = form->HabitData[0][c.age];
    EXPECT_EQ(c.box == F::OCCUPANCY ? h.Occupancy
              : c.box == F::FISH    ? h.FishIngRate
                                    : h.WaterIngRate,
              c.stored);
    EXPECT_EQ(messages.texts().join(""), QString::fromUtf8(c.warning));
  }
  form->HabitData.resize(3, std::vector<TRiverHabit>(3));
  form->ShowSections();
  form->HabitData[0][1].FishIngRate = 7;
  form->CopySection(0, 2);
  EXPECT_EQ(messages.texts().back(), "Copy all data from section 1 to section 3?");
  EXPECT_EQ(form->HabitData[2], form->HabitData[0]);
}

}  // namespace
}  // namespace velta::models

namespace velta::models {
namespace {

TEST_F(RiverDoseRecipeTest, InputsFromAnXmlFile) {
  const int model = screeningModel();
  const std::string text =
      "<?xml version=\"1.0\"?><input><name>x</name><description>d</description><type>t</type>"
      "<moduledata><models><model><type>River screening model</type><id>" +
      std::to_string(model) +
      "</id></model></models>"
      "<outputtimes><years>1</years><years>5</years></outputtimes>"
      "<discharge><nuclide><name>Cs-137</name><amount>3E+9</amount></nuclide>"
      "<nuclide><name>Co-60</name><amount>1E+9</amount></nuclide></discharge>"
      "<riversections><sections><groups><group><age>adult</age><exbeta>1</exbeta>"
      "<occupancy>100</occupancy></group></groups></sections></riversections>"
      "</moduledata></input>";
  std::string error;
  const auto doc = xml::XmlDocument::loadText(text, error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(
      xml::validateAgainstSchema(*doc, velta::testing::stagedInstallation() / "XML Schema" / "RivIndi.xsd"),
      "");
  auto run = newRun();
  run->LoadFromXMLFile(*doc);
  EXPECT_EQ(run->pickerRequester()->ModelID, model);
  EXPECT_EQ(run->pickerRequester()->Times, (TIntArray{5, 1}));  // the last node first
  EXPECT_EQ(run->pickerRequester()->SelectedNuclides, (TStringArray{"Cs-137"}));
  EXPECT_TRUE(messages.texts().contains(
      QStringLiteral("Co-60 is not in the river model and will not be discharged.")));
  EXPECT_TRUE(messages.texts().contains(
      QStringLiteral("1 sections are given in file but 0 are in the model and will be shown")));
  EXPECT_EQ(run->nuclidesRequester()->Discharges, (TDoubleArray{3e9}));
  EXPECT_TRUE(run->habitsRequester()->HabitData.empty());  // a screening run has no sections to fill
}

}  // namespace
}  // namespace velta::models
