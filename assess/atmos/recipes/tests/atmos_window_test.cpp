// An individual assessment set up from scratch in the set-up window, one requester form after another
// as a user fills them, run, saved and re-opened. With VELTA_SHOTS_DIR set, each form is also saved as a
// picture there.
#include <gtest/gtest.h>

#include <QDir>
#include <QTableWidget>
#include <cstdlib>
#include <memory>

#include "act_conc_form.h"
#include "atmos_recipes.h"
#include "choice_forms.h"
#include "indi_assessment_fixture.h"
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

class AtmosWindowTest : public RecipeStepping<IndiAssessmentFixture> {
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
  // OK pressed on the form of the requester at Position: the requester is accepted.
  static void accept(TfrmRecipeSetUp& window, TRequesterForm& form, int Position) {
    form.btnOKClick();
    EXPECT_EQ(static_cast<TRequester*>(window.Recipe->RecipeComps[Position])->ButtonColour, REQUESTER_ACCEPTED)
        << Position;
  }
};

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
  models.tabModelTypes->setCurrentIndex(0);
  models.tbtnRefreshClick();
  int row = 0;
  while (row < static_cast<int>(models.ID.size()) && models.ID[row] != plumeRun) ++row;
  ASSERT_LT(row, static_cast<int>(models.ID.size())) << "the plume run is not offered";
  models.sgdActConc->setCurrentCell(row, 0);
  models.sgdActConcDblClick();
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
  auto& discharges = open<TfrmAtmosStackDischarges>(*window, at.StackDischarges);
  const auto items = discharges.lstNuclides->findItems("Cs-137", Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1);
  items[0]->setSelected(true);
  discharges.cmdAddClick();
  shot(discharges, "04_stack_discharges");
  accept(*window, discharges, at.StackDischarges);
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

  auto& met = open<TfrmAtmosMET>(*window, at.MET);
  int metRow = 0;
  while (metRow < static_cast<int>(met.MetIDs.size()) && met.MetIDs[metRow] != 1) ++metRow;
  ASSERT_LT(metRow, static_cast<int>(met.MetIDs.size()));
  met.rowBox(metRow)->click();
  shot(met, "10_met_data");
  accept(*window, met, at.MET);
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
  const double expected = AIR_AT_1000_M * weight * DISCHARGE * rates[0] * coefficients[0][0] * 8766.0 / 8760.0 * 1e6;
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

}  // namespace
}  // namespace velta::atmos
