// Food-chain runs of both types end to end, offscreen, with the build's COMPSIMGX in an installation of
// the test's own: set up from an input file, run through both calculators, stored with every row and the
// result text, read by the results viewer, and re-opened with the same inputs.
#include <gtest/gtest.h>

#include "agrimo_model_forms.h"
#include "agrimo_run.h"
#include "database_viewer_data.h"
#include "element_dep_params_form.h"
#include "recipe_setup_form.h"
#include "recipe_test_support.h"
#include "solver_installation.h"
#include "velta_db/agrimo_interface.h"

namespace velta::models {
namespace {

namespace fs = std::filesystem;

std::string inputFile(int type, const std::string& outputYears = "<years>1</years><years>10</years>") {
  std::string text =
      "<input><name>Food run</name><description>from a file</description><type>Agrimo</type><moduledata>"
      "<foodmodels><foodmodel>Grain</foodmodel><foodmodel> cow </foodmodel></foodmodels>"
      "<discharge><deposition>2</deposition>"
      "<nuclide><name>Cs-137</name></nuclide><nuclide><name>Co-60</name></nuclide>"
      "<nuclide><name>H-3</name></nuclide></discharge>"
      "<plantdependent><plant><name>grain</name><yield>700000</yield><pintercept>0.3</pintercept>"
      "<fintercept>0.05</fintercept><weatherplant>14</weatherplant><weatherseed>14</weatherseed>"
      "<soilcont>0.1</soilcont><preploss>0.2</preploss><dryweight>85</dryweight><soildensity>1.3</"
      "soildensity>"
      "<aerol>1e-9</aerol><depvel>0.001</depvel><biohalflife>7300</biohalflife></plant></plantdependent>"
      "<plantconc><conc><food>Grain</food><element>caesium</element><concratio>0.05</concratio></conc></"
      "plantconc>"
      "<outputtimes>" +
      outputYears + "</outputtimes>";
  if (type == VAR_AGRIMO_RUN_TYPE) text += "<evxtypeflag>1</evxtypeflag><yearsdisch>2</yearsdisch>";
  return text + "</moduledata></input>";
}

class AgrimoRecipeTest : public testing::RecipeTest {
 protected:
  void SetUp() override {
    RecipeTest::SetUp();
    installation = testing::solverInstallation();
    if (!installation) GTEST_SKIP() << "COMPSIMGX is not part of this build";
  }
  void TearDown() override {
    installation.reset();
    RecipeTest::TearDown();
  }
  std::unique_ptr<velta::testing::TempInstallation> installation;
};

TEST_F(AgrimoRecipeTest, FixedAndVariableRunsFromAFileAreStoredAndReopened) {
  for (int type : {AGRIMO_RUN_TYPE, VAR_AGRIMO_RUN_TYPE}) {
    SCOPED_TRACE(type);
    messages.clear();
    auto run = newRun<TAgrimoRun>(type);
    ASSERT_EQ(run->NumRequestors, type == AGRIMO_RUN_TYPE ? 8 : 9);
    const auto doc = document(inputFile(type));
    run->LoadFromXMLFile(*doc);
    const auto& data = run->AgrimoData;
    EXPECT_TRUE(data.PlantModels[2].IsUsed);  // the cow brings the pasture
    EXPECT_FALSE(data.PlantModels[0].IsUsed);
    EXPECT_EQ(data.NuclideCount(), 2);
    EXPECT_EQ(data.CopyofOtherNuclides(), TStringArray{"H-3"});
    EXPECT_EQ(data.PlantModels[1].Yield, 700000);

    ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
    const int id = run->AmtID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(count("select count(*) from amt where amt_id = " + std::to_string(id) +
                    " and amt_type_id = " + std::to_string(type)),
              1);
    EXPECT_EQ(count("select count(*) from agrimo_amt_plants where amt_id = " + std::to_string(id)), 2);
    EXPECT_EQ(count("select count(*) from agrimo_amt_other_nuclides where amt_id = " + std::to_string(id)),
              1);

    // The results viewer's table of the grain.
    viewers::DatabaseViewerData viewerData;
    TStringArray rows;
    TTwoDimDoubleArray values;
    double deposition = 0;
    if (type == AGRIMO_RUN_TYPE) {
      TIntArray times;
      ASSERT_TRUE(viewerData.ReadAgrimoForViewer(id, "Grain", rows, times, values, deposition));
      EXPECT_EQ(times, (TIntArray{1, 10}));
    } else {
      TDoubleArray days;
      ASSERT_TRUE(viewerData.ReadVarAgrimoForViewer(id, "Grain", rows, days, values, deposition));
      EXPECT_EQ(days.front(), 365);
    }
    EXPECT_EQ(deposition, 2);
    // The chains in name order, then the specific-activity nuclide under its two caption rows.
    EXPECT_EQ(rows, (TStringArray{"Co-60", "Cs-137", "Ba-137m (Cs-137)(FD)", "SAM ratios", "(Bq/kg)/(Bq/m3)",
                                  "H-3"}));
    EXPECT_GT(values.back()[1], 0.0);  // Cs-137 in grain at the last time
    EXPECT_EQ(values.back()[3], -1.0);

    // Re-opened: the same inputs in a fresh recipe of the same type, straight after its constructor.
    std::unique_ptr<TAgrimoRun> reopened(type == AGRIMO_RUN_TYPE ? new TAgrimoRun(&host, type)
                                                                 : new TVarAgrimoRun(&host, type));
    reopened->LoadAssessment(id);
    for (int i = 0; i < reopened->RecipeCompCount; ++i) EXPECT_NE(reopened->RecipeComps[i], nullptr) << i;
    const auto& back = reopened->AgrimoData;
    EXPECT_EQ(back.NuclideCount(), 2);
    EXPECT_EQ(back.GetDischargeInfo(0, 0), "Co-60");
    EXPECT_EQ(back.CopyofOtherNuclides(), TStringArray{"H-3"});
    EXPECT_EQ(back.DepositionRate(), 2);
    EXPECT_TRUE(back.AnimalModels[0].IsUsed);
    EXPECT_FALSE(back.AnimalModels[1].IsUsed);
    EXPECT_TRUE(back.PlantModels[1].IsUsed);
    EXPECT_EQ(back.PlantModels[1].Yield, 700000);
    const auto settings = reopened->agrimoSettings();
    EXPECT_EQ(settings.OutputYears, (TDoubleArray{1, 10}));
    if (type == VAR_AGRIMO_RUN_TYPE) {
      EXPECT_EQ(settings.EvxTypeFlag, 1);
      EXPECT_EQ(settings.YearsDischarge, 2);
    }
    EXPECT_EQ(back.ElementMobility, data.ElementMobility);
    EXPECT_EQ(back.ConcRatios, data.ConcRatios);
    EXPECT_EQ(reopened->RecipeCompCount, reopened->NumRequestors + 2);
  }
}

// The forms' longest output time, 1E+8 years (3.65E+10 d, beyond a 32-bit count of days), is computed
// and stored for both types (the variable one with two years of discharge, whose report times at 1E+8
// years lie one year apart). Cs-137 (half-life 30 years) has gone from every compartment long before:
// the grain's value, made of the time integrals, is the same at 1E+8 years as at 1000 years.
TEST_F(AgrimoRecipeTest, OutputTimesOfAHundredMillionYearsAreComputed) {
  for (int type : {AGRIMO_RUN_TYPE, VAR_AGRIMO_RUN_TYPE}) {
    SCOPED_TRACE(type);
    auto run = newRun<TAgrimoRun>(type);
    run->LoadFromXMLFile(
        *document(inputFile(type, "<years>1</years><years>1000</years><years>100000000</years>")));
    ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
    viewers::DatabaseViewerData viewerData;
    TStringArray rows;
    TTwoDimDoubleArray values;  // [time][row]
    double deposition = 0;
    if (type == AGRIMO_RUN_TYPE) {
      TIntArray times;
      ASSERT_TRUE(viewerData.ReadAgrimoForViewer(run->AmtID, "Grain", rows, times, values, deposition));
      EXPECT_EQ(times, (TIntArray{1, 1000, 100000000}));
    } else {
      TDoubleArray days;
      ASSERT_TRUE(viewerData.ReadVarAgrimoForViewer(run->AmtID, "Grain", rows, days, values, deposition));
      EXPECT_EQ(days.back(), 3.65e10);
    }
    ASSERT_GE(values.size(), 3u);
    ASSERT_EQ(rows[1], "Cs-137");
    const double atThousand = values[values.size() - 2][1];
    EXPECT_GT(values.front()[1], 0.0);
    EXPECT_NEAR(values.back()[1], atThousand, 1e-3 * std::fabs(atThousand) + 1e-9 * values.front()[1]);
  }
}

TEST_F(AgrimoRecipeTest, RequestersRefuseWhatCannotRun) {
  auto run = newRun<TAgrimoRun>(AGRIMO_RUN_TYPE);
  auto* models = static_cast<TReqAgrimoModels*>(run->RecipeComps[0]);
  auto& form = *static_cast<TfrmAgrimoModels*>(models->Form);
  for (int i = 0; i < 6; ++i) form.SetByIndex(i, false);
  EXPECT_FALSE(models->Process());
  EXPECT_EQ(messages.texts(), QStringList{"At least 1 model must be selected."});
  form.SetByIndex(0, true);  // the cow alone brings the pasture
  ASSERT_TRUE(models->Process());
  EXPECT_TRUE(run->AgrimoData.PlantModels[2].IsUsed);
  EXPECT_FALSE(run->AgrimoData.PlantModels[1].IsUsed);

  messages.clear();
  auto* nuclides = run->nuclidesRequester();
  EXPECT_FALSE(nuclides->Process());
  EXPECT_EQ(messages.texts(), QStringList{"At least one nuclide must be selected."});

  // An element without a mobility is asked for; an unknown plant in a file stops the plant nodes.
  messages.clear();
  run->AgrimoData.AddNuclide("Sr-90");
  auto* elements = static_cast<TReqAgrimoElementDep*>(run->RecipeComps[6]);
  elements->Activate();
  auto& f = *static_cast<TfrmElementDepParams*>(elements->Form);
  f.Mobility[0] = MOBILITY_UNKNOWN;
  messages.clear();
  EXPECT_FALSE(elements->Process());
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts()[0].startsWith("Element mobility missing for "))
      << messages.texts()[0].toStdString();

  messages.clear();
  const auto doc = document(
      "<input><name/><description/><type/><moduledata><plantdependent><plant><name>Cabbage</name></plant>"
      "</plantdependent></moduledata></input>");
  static_cast<TReqAgrimoPlantDep*>(run->RecipeComps[2])->LoadFromXML(*doc);
  EXPECT_EQ(messages.texts(), QStringList{"Plant type not found."});
}

TEST_F(AgrimoRecipeTest, XmlValuesTheFormsRefuseAreRefused) {
  const std::string deposition =
      "The input file's deposition rate (%1) is refused: Deposition rate must be "
      "between 1.0E-30 Bq/m2/s and 1.0E+30 Bq/m2/s";
  const struct {
    const char* name;
    std::string from, to, message;
  } rows[] = {
      {"a negative deposition rate", "<deposition>2</deposition>", "<deposition>-1</deposition>",
       QString::fromStdString(deposition).arg("-1").toStdString()},
      {"a deposition rate of 0", "<deposition>2</deposition>", "<deposition>0</deposition>",
       QString::fromStdString(deposition).arg("0").toStdString()},
      {"a plant yield of 0", "<yield>700000</yield>", "<yield>0</yield>",
       "The input file's grain yield (0) is refused: Parameter value must be between 1E-30 and 1E30"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text = inputFile(AGRIMO_RUN_TYPE);
    const auto at = text.find(row.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, row.from.size(), row.to);
    auto run = newRun<TAgrimoRun>(AGRIMO_RUN_TYPE);
    try {
      run->LoadFromXMLFile(*document(text));
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), row.message);
    }
  }
}

}  // namespace
}  // namespace velta::models

namespace velta::models {
namespace {

// The set-up window re-opens stored runs of both types with their recipes and runs them again.
TEST_F(AgrimoRecipeTest, SetUpWindowReopensStoredRunsOfBothTypes) {
  registerAtmosTerrestrialRecipes(recipeFactory());
  for (int type : {AGRIMO_RUN_TYPE, VAR_AGRIMO_RUN_TYPE}) {
    SCOPED_TRACE(type);
    auto run = newRun<TAgrimoRun>(type);
    run->LoadFromXMLFile(*document(inputFile(type)));
    ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
    const int stored = run->AmtID;

    std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Load(stored, nullptr, &manager));
    ASSERT_TRUE(window->Implemented());
    auto* loaded = dynamic_cast<TAgrimoRun*>(window->Recipe);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->isVariable(), type == VAR_AGRIMO_RUN_TYPE);
    EXPECT_EQ(loaded->AgrimoData.NuclideCount(), run->AgrimoData.NuclideCount());
    window->setRunTexts(QStringLiteral("Food run again %1").arg(type), QStringLiteral("re-run"));
    manager.saved = false;
    window->btnRunClick();
    EXPECT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
    EXPECT_NE(loaded->AmtID, stored);
    EXPECT_EQ(
        count("select count(*) from agrimo_amt_plants where amt_id = " + std::to_string(stored)),
        count("select count(*) from agrimo_amt_plants where amt_id = " + std::to_string(loaded->AmtID)));
  }
}

}  // namespace
}  // namespace velta::models
