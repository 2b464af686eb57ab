// An individual assessment set up from scratch in the set-up window, one requester form after another
// as a user fills them, run, saved and re-opened. With VELTA_SHOTS_DIR set, each form is also saved as a
// picture there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "act_conc_form.h"
#include "atmos_recipes.h"
#include "choice_forms.h"
#include "coll_assessment_fixture.h"
#include "grid_utilities.h"
#include "indi_assessment_fixture.h"
#include "ingestion_form.h"
#include "pathways_form.h"
#include "polar_locations_form.h"
#include "recipe_setup_form.h"
#include "recipe_stepping.h"
#include "stack_discharges_form.h"
#include "velta_db/met_frequencies.h"
#include "velta_db/reference_data.h"

namespace velta::atmos {
namespace {

using namespace velta::atmos::testing;

template <typename Fixture>
class WindowSteps : public RecipeStepping<Fixture> {
 protected:
  // The widget as a picture, when pictures are asked for.
  static void shot(QWidget& widget, const char* name) {
    const char* folder = std::getenv("VELTA_SHOTS_DIR");
    if (folder == nullptr) return;
    QDir().mkpath(QString::fromUtf8(folder));
    widget.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromUtf8(name) + ".png");
  }
  // Opens the form of the requester at Position from its button.
  template <typename Form>
  Form& open(TfrmRecipeSetUp& window, int Position) {
    window.reqButtonClicked(Position);
    auto* form = dynamic_cast<Form*>(static_cast<TRequester*>(window.Recipe->RecipeComps[Position])->Form);
    EXPECT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    return *form;
  }
  // The stored run Run chosen on the supporting-models form's tab Tab.
  static void chooseRun(TfrmAtmosActConc& models, int Tab, int Run) {
    models.tabModelTypes->setCurrentIndex(Tab);
    models.tbtnRefreshClick();
    int row = 0;
    while (row < static_cast<int>(models.ID.size()) && models.ID[row] != Run) ++row;
    ASSERT_LT(row, static_cast<int>(models.ID.size())) << "run " << Run << " is not offered";
    models.sgdActConc->setCurrentCell(row, 0);
    models.sgdActConcDblClick();
    EXPECT_EQ(models.Discharges->GetModelID(models.Discharges->GetModelTypeName(Tab)), Run);
  }
  // Cs-137 added to the first stack on the discharges form at Position (at the plume run's rate), accepted.
  void addCs137(TfrmRecipeSetUp& window, int Position, const char* picture) {
    auto& discharges = open<TfrmAtmosStackDischarges>(window, Position);
    const auto items = discharges.lstNuclides->findItems("Cs-137", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    items[0]->setSelected(true);
    discharges.cmdAddClick();
    shot(discharges, picture);
    accept(window, discharges, Position);
  }
  // Met file 1 chosen on the met data form at Position, accepted.
  void chooseMetFile1(TfrmRecipeSetUp& window, int Position, const char* picture) {
    auto& met = open<TfrmAtmosMET>(window, Position);
    int row = 0;
    while (row < static_cast<int>(met.MetIDs.size()) && met.MetIDs[row] != 1) ++row;
    ASSERT_LT(row, static_cast<int>(met.MetIDs.size()));
    met.rowBox(row)->click();
    shot(met, picture);
    accept(window, met, Position);
  }
  // OK pressed on the form of the requester at Position: the requester is accepted.
  static void accept(TfrmRecipeSetUp& window, TRequesterForm& form, int Position) {
    form.btnOKClick();
    EXPECT_EQ(static_cast<TRequester*>(window.Recipe->RecipeComps[Position])->ButtonColour, REQUESTER_ACCEPTED)
        << Position;
  }
};

using AtmosWindowTest = WindowSteps<IndiAssessmentFixture>;

TEST_F(AtmosWindowTest, IndividualAssessmentSetUpInTheWindowRunsSavesAndReopens) {
  const int plumeRun = storePlumeRun();
  registerAssessAtmosRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, ATMOS_INDI_TYPE, 2));
  ASSERT_TRUE(window->Implemented());
  window->setRunTexts(QStringLiteral("Window run"), QStringLiteral("set up in the window"));
  window->show();
  shot(*window, "01_setup_window");
  auto* recipe = dynamic_cast<TAtmosIndiDose*>(window->Recipe);
  ASSERT_NE(recipe, nullptr);
  const TAtmosPositions& at = INDI_POSITIONS;

  // The site and the stored plume run.
  auto& models = open<TfrmAtmosActConc>(*window, at.Concentration);
  models.cbxModel->setCurrentIndex(models.cbxModel->findText("Example Inland Site"));
  chooseRun(models, 0, plumeRun);
  shot(models, "02_supporting_models");
  accept(*window, models, at.Concentration);
  EXPECT_EQ(recipe->recipeStacks().GetModelID("Virev model"), plumeRun);

  // The stack at the plume run's release height.
  auto& stacks = open<TfrmPolarLocations>(*window, at.Stacks);
  stacks.cbxHeight->setCurrentIndex(stacks.cbxHeight->findText("30"));
  shot(stacks, "03_stacks");
  accept(*window, stacks, at.Stacks);
  EXPECT_EQ(recipe->recipeStacks().GetHeight(0), 30);

  // Cs-137 at the plume run's rate.
  addCs137(*window, at.StackDischarges, "04_stack_discharges");
  ASSERT_TRUE(recipe->recipeStacks().GetDischargeObject(0).IsDischarged("Cs-137"));
  EXPECT_EQ(recipe->recipeStacks().GetDischargeObject(0).GetDischargeRate(0), DISCHARGE);

  // One receptor 1000 m away in the middle of the first sector of met file 1.
  TTwoDimDoubleArray frequencies;
  double start = 0;
  db::GetMetFrequencies(frequencies, start, 1);
  const double bearing = start + 180.0 / frequencies[0].size();
  auto& receptors = open<TfrmPolarLocations>(*window, at.Receptors);
  receptors.txtDistance->setText("1000");
  receptors.txtDistanceExit();
  receptors.txtBearing->setText(QString::number(bearing));
  receptors.txtBearingExit();
  shot(receptors, "05_receptors");
  accept(*window, receptors, at.Receptors);
  EXPECT_EQ(recipe->recipeReceptors().GetDistance(0), 1000);

  // Inhalation only.
  auto& pathways = open<TfrmAtmosPathways>(*window, at.Pathways);
  for (int p = 0; p < recipe->recipePathways().PathwayCount(); ++p)
    if (auto* box = pathways.pathwayBox(p)) box->setChecked(recipe->recipePathways().GetPathwayCode(p) == "INH");
  shot(pathways, "06_pathways");
  accept(*window, pathways, at.Pathways);

  for (const auto& [position, name] : {std::pair{at.Ingestion, "07_ingestion"}, std::pair{at.Occupancy, "08_occupancy"},
                                       std::pair{at.Delays, "09_delays"}}) {
    auto& form = open<TfrmReqTemplate>(*window, position);
    shot(form, name);
    accept(*window, form, position);
  }

  chooseMetFile1(*window, at.MET, "10_met_data");
  EXPECT_EQ(recipe->recipeStacks().MetID(), 1);

  // Run: the adult's inhalation dose by hand, as in the assessment's own test.
  manager.saved = false;
  window->btnRunClick();
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  shot(*window, "11_run_complete");
  TStringArray ages;
  TDoubleArray rates;
  db::GetInhalationRates(ages, rates);
  TTwoDimDoubleArray coefficients;
  db::GetInhalationDoseCoefficients(ages, {"Cs-137"}, coefficients);
  double weight = 0;
  for (const auto& category : frequencies) weight += category[0] * frequencies[0].size();
  const double expected = AIR_AT_1000_M * weight * DISCHARGE * rates[0] * coefficients[0][0] * 1e6;
  EXPECT_NEAR(recipe->Calc->doses.Doses[1][0][0][0][0][0], expected, 1e-6 * expected);

  // Re-opened: the same inputs.
  const int stored = recipe->AmtID;
  std::unique_ptr<TfrmRecipeSetUp> reopened(TfrmRecipeSetUp::Load(stored, nullptr, &manager));
  ASSERT_TRUE(reopened->Implemented());
  auto* loaded = dynamic_cast<TAtmosIndiDose*>(reopened->Recipe);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->recipeStacks().GetModelID("Virev model"), plumeRun);
  EXPECT_EQ(loaded->recipeStacks().GetHeight(0), 30);
  EXPECT_EQ(loaded->recipeStacks().GetDischargeObject(0).GetDischargeRate(0), DISCHARGE);
  EXPECT_EQ(loaded->recipeReceptors().GetDistance(0), 1000);
  EXPECT_NEAR(loaded->recipeReceptors().GetBearing(0), bearing, 0.05);
  EXPECT_EQ(loaded->recipeStacks().MetID(), 1);
  EXPECT_TRUE(loaded->recipePathways().InhalationPathwaySelected());
  reopened->show();
  shot(*reopened, "12_reopened");
}

// The ingestion form of an assessment on a plume and a food-chain run with two receptors, as the
// requester opens it: both tab bars stand in the form with all their tabs, on the first opening, on
// reopening and in a re-opened calculation, and a rate typed for the second receptor's child is stored.
TEST_F(AtmosWindowTest, IngestionFormShowsEveryReceptorAndAgeAndStoresTheSecondReceptorsDiet) {
  // Cs-137 deposits (Ba-137m a million millionth of it), so that the stored ingestion doses bring the
  // pathway back when re-opened.
  db::VirevRunRecord plume = CsPlumeRecord({100, 1000, 10000});
  for (std::size_t n = 0; n < 2; ++n)
    for (std::size_t d = 0; d < plume.Distances.size(); ++d)
      for (std::size_t c = 0; c < plume.Categories.size(); ++c) {
        const double air = (n == 0 ? 1.0 : 1e-12) * AIR_AT_1000_M;
        plume.AirConc[n][d][c][0] = air;
        plume.DepRate[n][d][c][0] = 1e-3 * air;
      }
  const int plumeRun = StorePlumeRecord(plume);
  registerAssessAtmosRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, ATMOS_INDI_TYPE, 2));
  ASSERT_TRUE(window->Implemented());
  auto* recipe = dynamic_cast<TAtmosIndiDose*>(window->Recipe);
  ASSERT_NE(recipe, nullptr);
  TAtmosIndiAssessment& a = recipe->Assessment;
  setUp(a, plumeRun);
  a.recipeStacks.SetModelID("Agrimo model", StoreFoodChainRun());
  a.recipePathways.AddModel("Agrimo model");
  for (int p = 0; p < a.recipePathways.PathwayCount(); ++p)
    a.recipePathways.SetPathwaySelected(
        p, a.recipePathways.GetPathwayCode(p) == "INH" || a.recipePathways.GetPathwayCode(p) == "ING");
  a.recipeReceptors.Add();
  a.recipeReceptors.SetName(1, "Farm");
  a.recipeReceptors.SetDistance(1, 100);  // another place: receptors at one place are one receptor
  a.recipeReceptors.SetBearing(1, a.recipeReceptors.GetBearing(0));
  // Year 1, which both runs hold, checked on the supporting-models form.
  auto& models = open<TfrmAtmosActConc>(*window, INDI_POSITIONS.Concentration);
  for (int i = 0; i < models.clbxTimes->count(); ++i)
    if (models.clbxTimes->item(i)->text().trimmed() == "1")
      models.clbxTimes->item(i)->setCheckState(Qt::Checked);
  accept(*window, models, INDI_POSITIONS.Concentration);
  ASSERT_EQ(a.recipeTimes, TIntArray{1});
  const int at = INDI_POSITIONS.Ingestion;

  const auto openShown = [&](TfrmRecipeSetUp& setUp) -> TfrmAtmosIngestion& {
    auto& form = open<TfrmAtmosIngestion>(setUp, at);
    QApplication::processEvents();
    for (QTabBar* bar : {form.tabReceptors, form.tabAges}) {
      EXPECT_TRUE(bar->isVisible());
      EXPECT_GE(bar->height(), bar->sizeHint().height());
      for (int t = 0; t < bar->count(); ++t) EXPECT_TRUE(bar->rect().contains(bar->tabRect(t))) << t;
    }
    EXPECT_EQ(form.tabReceptors->count(), 2);
    EXPECT_EQ(form.tabReceptors->tabText(1), "Farm");
    EXPECT_EQ(form.tabAges->count(), 3);
    return form;
  };
  {
    SCOPED_TRACE("first opening");
    openShown(*window).close();
  }
  int food = -1, child = -1;
  {
    SCOPED_TRACE("reopening");
    auto& form = openShown(*window);
    const THabitData& h = form.Data.HabitData();
    for (int f = 0; f < h.FoodCount(); ++f)
      if (h.GetFood(f) == "Grain") food = f;
    ASSERT_GE(food, 0);
    form.tabReceptors->setCurrentIndex(1);
    for (int t = 0; t < form.tabAges->count(); ++t)
      if (form.tabAges->tabText(t) == "Child") form.tabAges->setCurrentIndex(t);
    child = form.ShownAge();
    ASSERT_EQ(h.GetAge(child), "Child");
    if (!form.includeBox(food)->isChecked()) form.includeBox(food)->click();
    setCellText(*form.sgdIngestion, food, TfrmAtmosIngestion::RATE, "12.5");
    shot(form, "ingestion_second_receptor");
    accept(*window, form, at);
  }
  EXPECT_EQ(a.recipeReceptors.HabitData().GetIngRate(1, child, food), 12.5);

  window->setRunTexts(QStringLiteral("Two diets"), QStringLiteral("second receptor's child"));
  manager.saved = false;
  window->btnRunClick();
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();

  std::unique_ptr<TfrmRecipeSetUp> reopened(TfrmRecipeSetUp::Load(recipe->AmtID, nullptr, &manager));
  ASSERT_TRUE(reopened->Implemented());
  auto* loaded = dynamic_cast<TAtmosIndiDose*>(reopened->Recipe);
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->recipeReceptors().Count(), 2);
  const THabitData& stored = loaded->recipeReceptors().HabitData();
  EXPECT_EQ(stored.GetIngRate(1, child, food), 12.5);
  EXPECT_EQ(stored.GetIngRateType(1, child, food), TIngRateType::UserDefined);
  EXPECT_NE(stored.GetIngRate(0, child, food), 12.5);  // the first receptor's child keeps its own
  SCOPED_TRACE("a re-opened calculation");
  openShown(*reopened).close();
}

using AtmosCollWindowTest = WindowSteps<CollAssessmentFixture>;

// A collective assessment needs a run of every supporting model: plume, food chain, deposited gamma and
// resuspension, all of Cs-137 with Ba-137m.
TEST_F(AtmosCollWindowTest, CollectiveAssessmentSetUpInTheWindowRunsSavesAndReopens) {
  const int plumeRun = storePlumeRun(DEPOSITION);
  const int foodRun = StoreFoodChainRun();
  const int aerolRun = StoreResuspensionRun(), terradRun = StoreDepositedGammaRun();

  registerAssessAtmosRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, ATMOS_COLL_TYPE, 2));
  ASSERT_TRUE(window->Implemented());
  window->setRunTexts(QStringLiteral("Collective window run"), QStringLiteral("set up in the window"));
  window->show();
  auto* recipe = dynamic_cast<TAtmosCollDose*>(window->Recipe);
  ASSERT_NE(recipe, nullptr);
  const TAtmosPositions& at = COLL_POSITIONS;

  auto& models = open<TfrmAtmosActConc>(*window, at.Concentration);
  models.cbxModel->setCurrentIndex(models.cbxModel->findText("Example Inland Site"));
  for (int tab = 0; tab < models.Discharges->Modelcount(); ++tab) {
    const std::string type = models.Discharges->GetModelTypeName(tab);
    SCOPED_TRACE(type);
    const int wanted = type == "Virev model"    ? plumeRun
                       : type == "Agrimo model" ? foodRun
                       : type == "Terrad model" ? terradRun
                                                : aerolRun;
    chooseRun(models, tab, wanted);
  }
  // Year 1, the only time every chosen run holds; the plume run's release height.
  ASSERT_EQ(models.clbxTimes->count(), 1);
  models.clbxTimes->item(0)->setCheckState(Qt::Checked);
  models.cbxVirevHeights->setCurrentIndex(models.cbxVirevHeights->findText("30"));
  shot(models, "c02_supporting_models");
  accept(*window, models, at.Concentration);
  EXPECT_EQ(recipe->recipeTimes(), TIntArray{1});
  EXPECT_EQ(recipe->recipeStacks().GetHeight(0), 30);

  addCs137(*window, at.StackDischarges, "c03_stack_discharges");

  auto& populations = open<TfrmAtmosPopulations>(*window, at.Populations);
  ASSERT_FALSE(populations.GridIDs.empty());
  populations.rowBox(0)->click();
  shot(populations, "c04_populations");
  accept(*window, populations, at.Populations);
  EXPECT_EQ(recipe->Populations().ID, populations.GridIDs[0]);

  for (const int position : {at.Delays, at.Occupancy}) {
    auto& form = open<TfrmReqTemplate>(*window, position);
    accept(*window, form, position);
  }
  chooseMetFile1(*window, at.MET, "c05_met_data");

  manager.saved = false;
  window->btnRunClick();
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  shot(*window, "c06_run_complete");
  ASSERT_FALSE(recipe->Calc->calcTDoses.empty());
  EXPECT_GT(recipe->Calc->calcTDoses[0][2][0][0], 0);  // inhalation of the plume in the first band

  std::unique_ptr<TfrmRecipeSetUp> reopened(TfrmRecipeSetUp::Load(recipe->AmtID, nullptr, &manager));
  ASSERT_TRUE(reopened->Implemented());
  auto* loaded = dynamic_cast<TAtmosCollDose*>(reopened->Recipe);
  ASSERT_NE(loaded, nullptr);
  for (const int run : {plumeRun, foodRun, terradRun, aerolRun})
    EXPECT_NE(std::find(loaded->recipeStacks().ModelIDList().begin(), loaded->recipeStacks().ModelIDList().end(), run),
              loaded->recipeStacks().ModelIDList().end());
  EXPECT_EQ(loaded->Populations().ID, recipe->Populations().ID);
  EXPECT_EQ(loaded->recipeStacks().GetDischargeObject(0).GetDischargeRate(0),
            recipe->recipeStacks().GetDischargeObject(0).GetDischargeRate(0));
}

}  // namespace
}  // namespace velta::atmos
