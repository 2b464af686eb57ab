// The plume run end to end, offscreen, on a copy of the bundled database: a run with the defaults
// stepped through in run mode, stored as one type-2 run, listed, its results read back equal to the
// library's output; a re-opened run with the same inputs; an XML input; failures that store nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "atmos_terrestrial_recipes.h"
#include "database_fixture.h"
#include "gui_test_application.h"
#include "program_state.h"
#include "recipe_setup_form.h"
#include "recording_host.h"
#include "temp_database.h"
#include "velta_db/catalogue.h"
#include "velta_db/virev_interface.h"
#include "virev_forms.h"
#include "virev_run.h"
#include "xml_document.h"

namespace velta::models {
namespace {

class VirevRecipeTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    CurrentProjectID = GLOBAL_PROJECT;
    host.name = QStringLiteral("Plume defaults");
    host.description = QStringLiteral("plume run with defaults");
  }
  void TearDown() override { CurrentProjectID = NO_PROJECT; }

  // A recipe made as the factory makes it: constructor, then BlankCalculators.
  std::unique_ptr<TVirevRun> newRun() {
    RecipeFactory factory;
    registerAtmosTerrestrialRecipes(factory);
    RecipeFactory::Outcome outcome;
    std::unique_ptr<TRecipe> recipe(factory.create(VIREV_RUN_TYPE, false, &host, outcome));
    EXPECT_EQ(outcome, RecipeFactory::Outcome::Created);
    auto* run = dynamic_cast<TVirevRun*>(recipe.release());
    run->AmtModel = VIREV_RUN_TYPE;
    return std::unique_ptr<TVirevRun>(run);
  }
  void runPass(TVirevRun& run) {
    run.BlankCalculators();
    run.Mode = 2;
    run.Index = 0;
    manager.saved = false;
    run.Next();
  }
  long long runsOfType2() { return count("select count(*) from amt where amt_type_id = 2"); }

  testing::RecordingManager manager;
  testing::RecordingHost host{&manager};
};

TEST_F(VirevRecipeTest, DefaultRunIsStoredWithTheLibrarysResults) {
  auto run = newRun();
  // The discharges form starts from the recipe's list: two nuclides chosen there.
  run->recipeNuclides.Add("Cs-137");
  run->recipeNuclides.Add("I-131");
  run->recipeNuclides.SetDischargeRate(0, 2.5e9);
  runPass(*run);
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(host.status, "Run Complete");
  EXPECT_EQ(runsOfType2(), 1);

  // Listed in the global project.
  const int amtId = run->AmtID;
  EXPECT_EQ(
      count("select count(*) from amt_projects where project_id = 1 and amt_id = " + std::to_string(amtId)),
      1);
  TAssessment stored;
  ASSERT_TRUE(db::GetAssessment(amtId, stored));
  EXPECT_EQ(stored.Name, "Plume defaults");
  EXPECT_EQ(stored.TypeID, 2);

  // Results read back equal the library's output within the result text's four significant digits.
  const auto& results = run->callCalculator()->Results;
  const auto& data = run->nucDataCalculator()->Data;
  TIntArray heights;
  ASSERT_TRUE(db::GetReleaseHeights(amtId, heights));
  TFourDimDynArray air, dep, gamma, dAir, dDep, dGamma;
  TDoubleArray distances;
  TIntArray categories;
  ASSERT_TRUE(db::ReadVirevResults(amtId, heights, data.DischargedNucs, data.ParentNucs, data.DaughterNucs,
                                   air, dep, gamma, dAir, dDep, dGamma, distances, categories,
                                   (database.folder() / "temp").string()));
  const auto nd = data.DischargedNucs.size();
  ASSERT_EQ(air.size(), distances.size());
  for (std::size_t d = 0; d < distances.size(); ++d)
    for (std::size_t c = 0; c < categories.size(); ++c)
      for (std::size_t h = 0; h < heights.size(); ++h) {
        for (std::size_t n = 0; n < nd; ++n) {
          const double expected = results.calcAirConc[n][d][c][h];
          EXPECT_NEAR(air[d][c][n][h], expected, 5e-4 * std::fabs(expected));
        }
        for (std::size_t m = 0; m < data.DaughterNucs.size(); ++m) {
          const double expected = results.calcCloudGamma[nd + m][d][c][h];
          EXPECT_NEAR(dGamma[d][c][m][h], expected, 5e-4 * std::fabs(expected));
        }
      }
  TDoubleArray rates, vg, wash;
  ASSERT_TRUE(db::ReadNuclideRates(amtId, {55}, rates, vg, wash));
  EXPECT_EQ(rates[0], 2.5e9);

  // Re-opened: the same inputs come back.
  auto reopened = newRun();
  reopened->LoadAssessment(amtId);
  EXPECT_EQ(TModelNuclides::GetDischargedNucs(reopened->recipeNuclides), data.DischargedNucs);
  EXPECT_EQ(reopened->recipeNuclides.GetDischargeRate(0), 2.5e9);
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(reopened->distancesRequester()->Distances),
            TDefaultOrderedList::GetValuesInArray(run->distancesRequester()->Distances));
  EXPECT_EQ(reopened->roughnessRequester()->Roughness.ID, run->roughnessRequester()->Roughness.ID);
  EXPECT_EQ(reopened->metRequester()->MET, run->metRequester()->MET);
  EXPECT_EQ(reopened->metRequester()->WindSpeed, run->metCalculator()->Met.WindSpeed);

  // Re-opened in its set-up window and run again under a new name: a second run, the first unchanged.
  registerAtmosTerrestrialRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Load(amtId, nullptr, &manager));
  ASSERT_TRUE(window->Implemented());
  auto* loaded = dynamic_cast<TVirevRun*>(window->Recipe);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->recipeNuclides.GetDischargeRate(0), 2.5e9);
  window->setRunTexts(QStringLiteral("Plume again"), QStringLiteral("re-run"));
  manager.saved = false;
  window->btnRunClick();
  EXPECT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(runsOfType2(), 2);
  EXPECT_NE(loaded->AmtID, amtId);
  EXPECT_EQ(count("select count(*) from amt_nuclides where amt_id = " + std::to_string(amtId)),
            count("select count(*) from amt_nuclides where amt_id = " + std::to_string(loaded->AmtID)));
  window.reset();

  // Saved again under the same name: refused, nothing more stored.
  runPass(*reopened);
  EXPECT_FALSE(manager.saved);
  EXPECT_EQ(runsOfType2(), 2);
  EXPECT_TRUE(messages.texts().contains("Error saving"));
}

TEST_F(VirevRecipeTest, LibraryStatusStopsTheRunAndStoresNothing) {
  auto run = newRun();
  run->recipeNuclides.Add("Kr-85");
  // 51 distances: the distances form refuses them before any calculation.
  run->distancesRequester()->Distances.Clear();
  for (int k = 1; k <= 51; ++k) run->distancesRequester()->Distances.Add(100.0 * k);
  runPass(*run);
  EXPECT_FALSE(manager.saved);
  EXPECT_EQ(runsOfType2(), 0);
  EXPECT_TRUE(messages.texts().contains(
      "No more than 50 distances can be calculated at once.  Please select fewer."));

  // A status from the library itself: the text names the code, and nothing is stored.
  messages.clear();
  auto statusRun = newRun();
  statusRun->recipeNuclides.Add("Kr-85");
  statusRun->BlankCalculators();
  statusRun->Mode = 0;  // each requester copies into its form and accepts it, without stepping
  // Run the requesters and the preparing calculators, then call the library without its Hosker coefficients.
  for (int k = 0; k < 5; ++k) {
    auto* requester = static_cast<TRequester*>(statusRun->RecipeComps[k]);
    requester->Activate();
    ASSERT_TRUE(requester->Process());
  }
  statusRun->nucDataCalculator()->Data = {};
  ASSERT_TRUE(
      GatherVirevNuclideData(statusRun->recipeNuclides, statusRun->nucDataCalculator()->Data).empty());
  auto& met = statusRun->metCalculator()->Met;
  const auto* metReq = statusRun->metRequester();
  ASSERT_TRUE(GatherVirevMetParameters(metReq->MET.ID, metReq->MET.Name, 4, metReq->WindSpeed,
                                       metReq->MixingDepth, met)
                  .empty());
  met.HoskerA.clear();  // the library needs its six coefficients: a missing array is its status 15
  statusRun->callCalculator()->Activate();
  EXPECT_EQ(statusRun->callCalculator()->ifail, 15);
  EXPECT_TRUE(messages.texts().contains("Virev iFail = 15"));
  EXPECT_EQ(runsOfType2(), 0);
}

TEST_F(VirevRecipeTest, InputsFromAnXmlFile) {
  const std::string text = R"(<?xml version="1.0"?>
<input><name>x</name><description>d</description><type>Virev model</type><moduledata>
<discharge>
 <nuclide><name>Cs-137</name><isdischarged>true</isdischarged><amount>3.5E+10</amount><deposition>0.002</deposition><washout>0.0002</washout></nuclide>
 <nuclide><name>Ba-137m</name><isdischarged>false</isdischarged><deposition>0.003</deposition><washout>0.0003</washout></nuclide>
</discharge>
<distances><distance>100</distance><distance>200</distance><distance>500</distance><distance>1000</distance><distance>2000</distance></distances>
<releaseheights><height>0</height><height>25</height></releaseheights>
<roughness>0.4</roughness>
<metinfo><scheme>Doury</scheme>
 <met><category>Normal</category><windspeed>2</windspeed><mixlayer>800</mixlayer></met>
 <met><category>Normal</category><windspeed>5</windspeed><mixlayer>900</mixlayer></met>
 <met><category>Normal</category><windspeed>8</windspeed><mixlayer>1000</mixlayer></met>
 <met><category>Poor</category><windspeed>1</windspeed><mixlayer>200</mixlayer></met>
 <met><category>Poor</category><windspeed>2</windspeed><mixlayer>300</mixlayer></met>
 <met><category>Poor</category><windspeed>3</windspeed><mixlayer>400</mixlayer></met>
</metinfo></moduledata></input>)";
  std::string error;
  const auto document = xml::XmlDocument::loadText(text, error);
  ASSERT_TRUE(document) << error;
  EXPECT_EQ(xml::validateAgainstSchema(*document,
                                       velta::testing::stagedInstallation() / "XML Schema" / "Virev.xsd"),
            "");
  // The schema refuses what the discharge form refuses, before any loader reads the file.
  for (const auto& [given, refused] : {std::pair{"<amount>3.5E+10</amount>", "<amount>-1</amount>"},
                                       std::pair{"<washout>0.0002</washout>", "<washout>11</washout>"}}) {
    SCOPED_TRACE(refused);
    std::string changed = text;
    changed.replace(changed.find(given), std::string(given).size(), refused);
    const auto outOfRange = xml::XmlDocument::loadText(changed, error);
    ASSERT_TRUE(outOfRange) << error;
    EXPECT_NE(xml::validateAgainstSchema(*outOfRange,
                                         velta::testing::stagedInstallation() / "XML Schema" / "Virev.xsd"),
              "");
  }
  auto run = newRun();
  run->LoadFromXMLFile(*document);
  run->LoadFromXMLFile(*document);  // twice: one entry per discharged nuclide, the second load's values
  EXPECT_EQ(TModelNuclides::GetDischargedNucs(run->recipeNuclides), TStringArray{"Cs-137"});
  EXPECT_EQ(run->recipeNuclides.GetDischargeRate(0), 3.5e10);
  EXPECT_EQ(run->recipeNuclides.GetParamValues(0, 1), 0.003);
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(run->heightsRequester()->Heights), (TDoubleArray{0, 25}));
  EXPECT_EQ(run->roughnessRequester()->Roughness.ID, 4);
  EXPECT_EQ(run->metRequester()->MET.Name, "Doury");
  EXPECT_EQ(run->metRequester()->MixingDepth, (TDoubleArray{800, 900, 1000, 200, 300, 400, 100, 100, 100}));

  runPass(*run);
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(run->metCalculator()->Met.MixingDepth,
            (TDoubleArray{800, 900, 1000, 200, 300, 400, 800, 900, 1000}));
  EXPECT_EQ(runsOfType2(), 1);

  // A roughness length that is no class, and a missing node, are load errors naming them.
  const auto bad = xml::XmlDocument::loadText(
      "<input><moduledata><roughness>0.123</roughness><metinfo><scheme>Doury</scheme></metinfo></"
      "moduledata></input>",
      error);
  auto other = newRun();
  EXPECT_THROW(other->roughnessRequester()->LoadFromXML(*bad), std::runtime_error);
  const auto missing = xml::XmlDocument::loadText("<input><moduledata/></input>", error);
  EXPECT_THROW(other->metRequester()->LoadFromXML(*missing), std::runtime_error);
}

TEST_F(VirevRecipeTest, XmlValuesTheDischargeFormRefusesAreRefused) {
  const struct {
    const char* name;
    const char* amount;
    const char* deposition;
    const char* message;
  } rows[] = {
      {"a negative amount", "-1", "0.002",
       "The input file's amount of Cs-137 (-1) is refused: Discharge rate must be between 1E-30 Bq/y and "
       "1E+30 Bq/y"},
      {"an amount of 0", "0", "0.002",
       "The input file's amount of Cs-137 (0) is refused: Discharge rate must be between 1E-30 Bq/y and "
       "1E+30 Bq/y"},
      {"a deposition velocity above 10", "1E+10", "11",
       "The input file's deposition of Cs-137 (11) is refused: Parameter value must be between 0.0E+00 and "
       "1.0E+01 "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    const auto document = xml::XmlDocument::loadText(
        std::string(
            "<input><moduledata><discharge><nuclide><name>Cs-137</name><isdischarged>true</isdischarged>"
            "<amount>") +
            row.amount + "</amount><deposition>" + row.deposition +
            "</deposition><washout>0.0002</washout></nuclide></discharge></moduledata></input>",
        error);
    ASSERT_TRUE(document) << error;
    auto run = newRun();
    try {
      run->nuclidesRequester()->LoadFromXML(*document);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), row.message);
    }
  }
}

TEST_F(VirevRecipeTest, FormsKeepValuesWithinTheirLimits) {
  auto run = newRun();
  auto* roughness = static_cast<TfrmVirevRoughness*>(run->roughnessRequester()->Form);
  EXPECT_EQ(roughness->SelectedID(), 4);  // the fourth class when nothing was chosen
  EXPECT_EQ(roughness->SelectedRoughness(), "0.4");
  EXPECT_LE(roughness->height(), roughness->sizeHint().height());  // no empty space below the choices

  auto* discharges = static_cast<TfrmVirevNuclides*>(run->nuclidesRequester()->Form);
  discharges->Nuclides.AddParam(DEPOSITION_VELOCITY_PARAM);
  discharges->Nuclides.Add("Cs-137");
  discharges->Nuclides.Add("I-131");
  struct Case {
    const char* name;
    int column;
    const char* text;
    bool accepted;
  };
  const Case cases[] = {{"rate 1E-30", 1, "1E-30", true}, {"rate 1E+30", 1, "1E+30", true},
                        {"rate 0", 1, "0", false},        {"rate 2E+30", 1, "2E+30", false},
                        {"parameter 10", 2, "10", true},  {"parameter 10.5", 2, "10.5", false},
                        {"letters", 1, "abc", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(discharges->CommitCell(c.column, 1, QString::fromUtf8(c.text)), c.accepted);
  }
  EXPECT_EQ(discharges->Nuclides.GetDischargeRate(0), 1E+30);
  EXPECT_FALSE(discharges->CommitCell(1, 2, "5"));  // a daughter's row has no rate
  EXPECT_EQ(TfrmVirevNuclides::SummaryText(discharges->Nuclides).toStdString().substr(0, 30),
            std::to_string(discharges->Nuclides.Count()) + " nuclides will be considered ");
}

}  // namespace
}  // namespace velta::models
