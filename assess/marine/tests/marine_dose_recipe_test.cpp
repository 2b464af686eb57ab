// The marine dose assessments as recipes, offscreen, on a copy of the bundled database: the set-up
// window makes and re-opens all four types; whole individual and collective assessments on a stored
// marine compartment run, stored, re-opened and run again equal; the requesters' refusals; a failing
// calculation that stores nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "assess_marine_recipes.h"
#include "collective_forms.h"
#include "evx_discharges_form.h"
#include "exchange_test_support.h"
#include "exter_spray_form.h"
#include "factory_recipe.h"
#include "grid_utilities.h"
#include "gui_test_application.h"
#include "mar_act_conc_form.h"
#include "marine_dose_recipes.h"
#include "marine_recipes.h"
#include "pelago_run.h"
#include "program_state.h"
#include "recipe_setup_form.h"
#include "recording_host.h"
#include "results_table.h"
#include "seafood_ingestion_form.h"
#include "stored_pelago_run.h"
#include "temp_database.h"
#include "velta_db/catalogue.h"
#include "velta_db/marine_dose_interface.h"
#include "velta_db/nuclides.h"
#include "velta_db/reference_data.h"
#include "warning_list_dialog.h"
#include "xml_document.h"

namespace velta::marine {
namespace {

namespace fs = std::filesystem;

// The marine compartment runs that feed the assessments, and the assessments themselves.
void registerMarineRuns(RecipeFactory& factory) {
  registerMarineRecipes(factory);
  registerAssessMarineRecipes(factory);
}

class MarineDoseRecipeTest : public testing::StoredPelagoRunTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    CurrentProjectID = GLOBAL_PROJECT;
    fs::create_directories(installation.root() / "temp");
    fs::create_directories(installation.root() / "debug" / "pelago");
  }
  void TearDown() override { CurrentProjectID = NO_PROJECT; }

  template <typename Recipe>
  std::unique_ptr<Recipe> newRecipe(int type) {
    return velta::testing::MakeRecipe<Recipe>(registerMarineRuns, type, false, &host);
  }
  // The supporting run, its times and (individual) its location as the picker hands them over.
  bool pick(TMarineDoses& run, int model, TIntArray times, const std::string& location = "") {
    auto* picker = run.ReqMarActConcs();
    picker->FormChoice = {model, std::move(times), location};
    return picker->Process();
  }
  bool discharge(TMarineDoses& run, TDischarges listed) {
    run.ReqDischarges()->FormListed = std::move(listed);
    return run.ReqDischarges()->Process();
  }
  bool runPass(TRecipe& run) { return velta::testing::RunPass(run, manager); }
  std::string localWaters() {
    TMarineLocalandRegional site;
    EXPECT_TRUE(db::GetMarineLocalandRegional(model, site));
    return site.LocalCompartment;
  }
  // A variable marine compartment run solved by the solver: Cs-137 at the example site, output at 1
  // and 10 years, Years years of discharge.
  int solvedVariableRun(int Years) {
    const char* build = std::getenv("VELTA_BUILD_DIR");
    EXPECT_NE(build, nullptr);
    if (build == nullptr) return -1;
    fs::create_symlink(fs::path(build) / "VELTA" / "bin" / "COMPSIMEXE", installation.root() / "bin" / "COMPSIMEXE");
    auto pelago = newRecipe<TPelagoModel>(VAR_PELAGO_RUN_TYPE);
    pelago->ModelData->SetSiteName("Example Coastal Site");
    pelago->ModelNucs->AddNuclide("Cs-137");
    pelago->ModelNucs->SetDischargeRate(0, 1e12);
    auto& times = pelago->outputTimesRequester()->Times;
    times.Clear();
    times.Add(1);
    times.Add(10);
    pelago->yearsRequester()->YearsDisch = Years;
    host.name = QStringLiteral("Variable sea run");
    EXPECT_TRUE(runPass(*pelago)) << messages.texts().join(" | ").toStdString();
    host.name = QStringLiteral("Test run");
    return pelago->AmtID;
  }
  // A marine compartment run solved by the solver: each of Nuclides at 1E+12 Bq/y from the example site,
  // output at 1 and 10 years.
  int solvedRun(const TStringArray& Nuclides) {
    const char* build = std::getenv("VELTA_BUILD_DIR");
    EXPECT_NE(build, nullptr);
    if (build == nullptr) return -1;
    const auto solver = installation.root() / "bin" / "COMPSIMEXE";
    if (!fs::exists(solver)) fs::create_symlink(fs::path(build) / "VELTA" / "bin" / "COMPSIMEXE", solver);
    auto pelago = newRecipe<TPelagoModel>(PELAGO_RUN_TYPE);
    pelago->ModelData->SetSiteName("Example Coastal Site");
    for (std::size_t n = 0; n < Nuclides.size(); ++n) {
      pelago->ModelNucs->AddNuclide(Nuclides[n]);
      pelago->ModelNucs->SetDischargeRate(static_cast<int>(n), 1e12);
    }
    auto& times = pelago->outputTimesRequester()->Times;
    times.Clear();
    times.Add(1);
    times.Add(10);
    host.name = QStringLiteral("Solved sea run");
    EXPECT_TRUE(runPass(*pelago)) << messages.texts().join(" | ").toStdString();
    host.name = QStringLiteral("Test run");
    return pelago->AmtID;
  }
  long long runsOfType(int type) { return count("select count(*) from amt where amt_type_id = " + std::to_string(type)); }

  velta::testing::TempInstallation installation;
  velta::testing::RecordingManager manager;
  velta::testing::RecordingHost host{&manager};
  int model = storeExamplePelagoRun({db::Fish, db::Seabed, db::Unfiltered});
};

TEST_F(MarineDoseRecipeTest, SetUpWindowMakesAndReopensTheFourTypes) {
  registerMarineRuns(recipeFactory());
  struct Case {
    int type;
    const char* name;
    const char* third;  // the caption of requester 2
  } cases[] = {{9, "Marine individual dose", "Ingestion Pathways"},
               {10, "Marine collective dose", "Populations"},
               {39, "Variable Marine Individual Dose", "Ingestion Pathways"},
               {40, "Variable Marine Collective Dose", "Populations"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    std::unique_ptr<TfrmRecipeSetUp> made(TfrmRecipeSetUp::Make(nullptr, &manager, c.type, 0));
    ASSERT_TRUE(made->Implemented());
    EXPECT_EQ(made->Recipe->AmtTypeID, c.type);
    EXPECT_EQ(made->Recipe->AmtTypeName, c.name);
    ASSERT_EQ(made->Recipe->NumRequestors, 4);
    EXPECT_EQ(static_cast<TRequester*>(made->Recipe->RecipeComps[2])->TypeName, c.third);

    const int stored = makeRun(std::string("stored ") + c.name, c.type);
    std::unique_ptr<TfrmRecipeSetUp> loaded(TfrmRecipeSetUp::Load(stored, nullptr, &manager));
    ASSERT_TRUE(loaded->Implemented());
    EXPECT_EQ(loaded->Recipe->AmtTypeID, c.type);
    for (const auto& text : messages.texts()) EXPECT_FALSE(text.contains("not available")) << text.toStdString();
  }
}

TEST_F(MarineDoseRecipeTest, IndividualAssessmentIsStoredReopenedAndRunAgainEqual) {
  auto run = newRecipe<TMarineIndividDose>(MARINE_INDIVID_TYPE);
  const std::string local = localWaters();
  ASSERT_TRUE(pick(*run, model, {10}, local));
  EXPECT_EQ(run->Location, local);
  EXPECT_EQ(run->Region, run->Site.RegionalCompartment);  // the local compartment takes its region's share
  EXPECT_EQ(run->ReqDischarges()->FromEnvModel().GetConc("Cs-137"), 2e12);
  ASSERT_TRUE(discharge(*run, {{"Cs-137", 1e6}}));
  auto* foods = run->ReqIngestionPaths()->PathsForm();
  foods->Rows[2][0].ck->setChecked(false);  // infants eat no fish
  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  // The run has fish but no shellfish or seaweed: the form hands over adult and child fish.
  const auto eaten = run->ReqIngestionPaths()->GetSelectedPaths();
  ASSERT_EQ(eaten.size(), 2u);
  for (const auto& p : eaten) EXPECT_EQ(p.Food, "fish");
  EXPECT_EQ(host.status, "Run Complete");
  const int amtId = run->AmtID;
  EXPECT_EQ(count("select amt_type_id from amt where amt_id = " + std::to_string(amtId)), MARINE_INDIVID_TYPE);

  TStringArray pathways, captions;
  TTwoDimDoubleArray v;
  ASSERT_TRUE(db::ReadMarineIndividDoseForViewer(amtId, 10, "Adult", pathways, captions, v));
  ASSERT_EQ(pathways.front(), "fish");
  // Adult fish: the critical rate 100 kg/y, 0.1 caught locally (4E-9 per unit discharge at 10 years in
  // the local waters) and 0.9 regionally (2E-9 in the Irish Sea):
  // 1e6 Bq/y x 100 x (0.1 x 4e-9 + 0.9 x 2e-9) x 1.3e-8 Sv/Bq x 1e6 uSv/Sv = 2.86e-3 uSv/y.
  EXPECT_NEAR(v[0][0], 1e6 * 100 * (0.1 * 4e-9 + 0.9 * 2e-9) * 1.3e-8 * 1e6, 1e-7);
  const auto before = v;

  // Re-opened in its set-up window with the same inputs, and run again under a new name: equal doses.
  registerMarineRuns(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Load(amtId, nullptr, &manager));
  ASSERT_TRUE(window->Implemented());
  auto* reopened = dynamic_cast<TMarineIndividDose*>(window->Recipe);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->ReqMarActConcs()->ModelDB_ID(), model);
  EXPECT_EQ(reopened->ReqMarActConcs()->Times, TIntArray{10});
  EXPECT_EQ(reopened->Location, local);
  EXPECT_EQ(reopened->ReqDischarges()->ForMarineDoseSave().GetConc("Cs-137"), 1e6);
  EXPECT_EQ(reopened->ReqIngestionPaths()->GetSelectedPaths(), eaten);
  EXPECT_TRUE(reopened->ReqIngestionPaths()->PathsForm()->Rows[0][0].ck->isChecked());
  EXPECT_FALSE(reopened->ReqIngestionPaths()->PathsForm()->Rows[2][0].ck->isChecked());
  TExternalPathways external, externalBefore;
  TSeasprayPathways spray, sprayBefore;
  reopened->ReqExternandInhalPaths()->GetSelectedPaths(external, spray);
  run->ReqExternandInhalPaths()->GetSelectedPaths(externalBefore, sprayBefore);
  EXPECT_EQ(external, externalBefore);
  EXPECT_EQ(spray, sprayBefore);
  window->setRunTexts(QStringLiteral("Marine again"), QStringLiteral("re-run"));
  manager.saved = false;
  window->btnRunClick();
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  ASSERT_NE(reopened->AmtID, amtId);
  ASSERT_TRUE(db::ReadMarineIndividDoseForViewer(reopened->AmtID, 10, "Adult", pathways, captions, v));
  EXPECT_EQ(v, before);
  EXPECT_EQ(runsOfType(MARINE_INDIVID_TYPE), 2);
}

TEST_F(MarineDoseRecipeTest, CollectiveAssessmentIsStoredAndReopenedEqual) {
  auto run = newRecipe<TMarineCollectDose>(MARINE_COLLECT_TYPE);
  EXPECT_EQ(run->ReqCountries()->Selected.front().Name, "World");  // the single default population
  ASSERT_TRUE(pick(*run, model, {1, 10}));
  ASSERT_TRUE(discharge(*run, {{"Cs-137", 1e6}}));
  TCountries marine;
  db::GetCountries(marine, "marine");
  auto uk = std::find_if(marine.begin(), marine.end(), [](const TCountry& c) { return c.Name == "United Kingdom"; });
  ASSERT_NE(uk, marine.end());
  run->ReqCountries()->FormChecked = {run->ReqCountries()->Selected.front(), *uk};
  ASSERT_TRUE(run->ReqCountries()->Process());
  // The site's own beach occupancy is the default; the form's value replaces it.
  EXPECT_EQ(run->ReqOccupancy()->SiteBeachOccu(), run->Site.BeachOccupancy);
  run->ReqOccupancy()->FormValue = 0.75;
  ASSERT_TRUE(run->ReqOccupancy()->Process());

  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  for (const char* part : {"Calculating ingestion doses", "Calculating beach sediment doses",
                           "Calculating global circulation doses"})
    EXPECT_TRUE(host.statuses.contains(part)) << part;
  const int amtId = run->AmtID;
  TStringArray pathways, captions;
  TTwoDimDoubleArray v;
  ASSERT_TRUE(db::ReadMarineCollectDoseForViewer(amtId, 10, "United Kingdom", pathways, captions, v));
  ASSERT_EQ(pathways.size(), 6u);  // five pathways and the total
  EXPECT_GT(v[0][0], 0);         // fish
  EXPECT_EQ(v[1][0], -1);        // crustaceans: no results in the run
  EXPECT_EQ(v[4][0], 0);         // Cs-137 has no global-circulation dose
  double occupancy = 0;
  ASSERT_TRUE(db::GetBeachOccupancy(amtId, occupancy));
  EXPECT_EQ(occupancy, 0.75);

  auto reopened = newRecipe<TMarineCollectDose>(MARINE_COLLECT_TYPE);
  reopened->LoadAssessment(amtId);
  const auto names = [](const TCountries& countries) {
    TStringArray list;
    for (const auto& c : countries) list.push_back(c.Name);
    return list;
  };
  EXPECT_EQ(names(reopened->ReqCountries()->Selected), (TStringArray{"World", "United Kingdom"}));
  EXPECT_EQ(reopened->ReqOccupancy()->SiteBeachOccu(), 0.75);
  EXPECT_EQ(reopened->ReqMarActConcs()->Times, (TIntArray{1, 10}));
  host.name = QStringLiteral("Collective again");
  ASSERT_TRUE(runPass(*reopened)) << messages.texts().join(" | ").toStdString();
  TTwoDimDoubleArray again;
  ASSERT_TRUE(db::ReadMarineCollectDoseForViewer(reopened->AmtID, 10, "United Kingdom", pathways, captions, again));
  EXPECT_EQ(again, v);
}

TEST_F(MarineDoseRecipeTest, VariableAssessmentsKeepTheirYearsAndRepeatEqual) {
  const int variableRun = solvedVariableRun(3);
  ASSERT_GT(variableRun, 0);
  auto run = newRecipe<TMarineIndividDose>(MARINE_VAR_INDIVID_TYPE);
  ASSERT_TRUE(pick(*run, variableRun, {10}, localWaters()));
  EXPECT_EQ(run->NoYearsDischarge(), 3);
  // Discharged in the first and third year only.
  run->ReqDischarges()->FormYears = {{{"Cs-137", 1e6}}, {}, {{"Cs-137", 3e6}}};
  ASSERT_TRUE(run->ReqDischarges()->Process());
  EXPECT_EQ(run->ReqDischarges()->ForMarineDoseSave().GetConc("Cs-137"), 1.0);  // the rates are by year
  const TVariableDischarges years = {{{"Cs-137", 1e6}}, {{"Cs-137", 0}}, {{"Cs-137", 3e6}}};
  EXPECT_EQ(run->VariableDischarges, years);

  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  const int first = run->AmtID;
  TVariableDischarges stored;
  ASSERT_TRUE(db::ReadVariableDischarges(first, stored));
  EXPECT_EQ(stored, years);
  // Saving again starts from the stored run, not from the scaled one: the same doses.
  host.name = QStringLiteral("Variable again");
  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  TStringArray pathways, captions;
  TTwoDimDoubleArray once, twice;
  ASSERT_TRUE(db::ReadMarineIndividDoseForViewer(first, 10, "Adult", pathways, captions, once));
  ASSERT_TRUE(db::ReadMarineIndividDoseForViewer(run->AmtID, 10, "Adult", pathways, captions, twice));
  EXPECT_GT(once.back().back(), 0);
  EXPECT_EQ(once, twice);

  // Re-opened: the years come back into the discharge tables, the not-discharged year empty.
  auto reopened = newRecipe<TMarineIndividDose>(MARINE_VAR_INDIVID_TYPE);
  reopened->LoadAssessment(first);
  EXPECT_EQ(reopened->VariableDischarges, years);
  EXPECT_EQ(reopened->ReqDischarges()->FormYears, (TVariableDischarges{{{"Cs-137", 1e6}}, {}, {{"Cs-137", 3e6}}}));

  // The collective form on the same run, marked as a run for collective assessments (the picker offers
  // a variable collective assessment only such runs), stores its years too.
  exec("update marine_amt set evx_type_flag = 2, local_output_compartment = 1 where amt_id = " +
       std::to_string(variableRun));
  auto collective = newRecipe<TMarineCollectDose>(MARINE_VAR_COLLECT_TYPE);
  ASSERT_TRUE(pick(*collective, variableRun, {1, 10}));
  collective->ReqDischarges()->FormYears = {{{"Cs-137", 2e6}}, {{"Cs-137", 2e6}}, {{"Cs-137", 2e6}}};
  ASSERT_TRUE(collective->ReqDischarges()->Process());
  host.name = QStringLiteral("Variable collective");
  ASSERT_TRUE(runPass(*collective)) << messages.texts().join(" | ").toStdString();
  ASSERT_TRUE(db::ReadVariableDischarges(collective->AmtID, stored));
  EXPECT_EQ(stored.size(), 3u);
  EXPECT_EQ(runsOfType(MARINE_VAR_COLLECT_TYPE), 1);
}

TEST_F(MarineDoseRecipeTest, PathwayButtonsOpenTheirForms) {
  registerMarineRuns(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, MARINE_INDIVID_TYPE, 0));
  auto* run = dynamic_cast<TMarineIndividDose*>(window->Recipe);
  ASSERT_NE(run, nullptr);
  window->reqButtonClicked(2);
  auto* foods = dynamic_cast<TfrmMarineEvxIngestion*>(run->ReqIngestionPaths()->Form);
  ASSERT_NE(foods, nullptr);
  EXPECT_TRUE(foods->isVisible());
  EXPECT_TRUE(foods->NoModelShowing());  // no run chosen yet: OK accepts without reading
  EXPECT_TRUE(run->ReqIngestionPaths()->Process());
  foods->hide();
  window->reqButtonClicked(3);
  auto* external = dynamic_cast<TfrmMarineEvxExterSpray*>(run->ReqExternandInhalPaths()->Form);
  ASSERT_NE(external, nullptr);
  EXPECT_TRUE(external->isVisible());
  external->hide();

  // A run chosen while the ingestion form is open takes away the foods it has no results for: the
  // user is told once and confirms the form again.
  window->reqButtonClicked(2);
  ASSERT_TRUE(pick(*run, model, {10}, localWaters()));
  EXPECT_FALSE(foods->NoModelShowing());
  EXPECT_FALSE(foods->Rows[0][3].ck->isChecked());  // adult seaweed
  EXPECT_FALSE(run->ReqIngestionPaths()->Process());
  EXPECT_EQ(messages.texts().back(),
            "You have changed the envirnomental model which affected which ingestion paths are selected.");
  EXPECT_TRUE(run->ReqIngestionPaths()->Process());
  EXPECT_EQ(run->ReqIngestionPaths()->GetSelectedPaths().size(), 3u);  // fish for each age
}

// An input file of a marine dose assessment on run Model; Extra goes into "moduledata".
std::string marineInput(const char* type, int model, const std::string& extra, const char* site = "Example Coastal Site") {
  return std::string("<?xml version=\"1.0\"?>\n<input><name>from file</name><description>d</description><type>") +
         type + "</type><moduledata><sitename>" + site +
         "</sitename>\n<models><model><type>Pelago model</type><id>" + std::to_string(model) +
         "</id></model></models>\n<outputtimes><years>1</years><years>10</years><years>7</years></outputtimes>\n"
         "<discharge><nuclide><name>Cs-137</name><amount>2.5E+6</amount></nuclide>"
         "<nuclide><name>Co-60</name><amount>1</amount></nuclide></discharge>\n" +
         extra + "</moduledata></input>";
}

TEST_F(MarineDoseRecipeTest, InputFilesOfEachTypeAreCheckedAndLoaded) {
  const int variableRun = solvedVariableRun(2);
  ASSERT_GT(variableRun, 0);
  const std::string individual =
      "<amtlocation> " + localWaters() + " </amtlocation>\n"
      "<ingestion><food><name>fish</name><age>adult</age><ingrate>50.5</ingrate><fractionlocal>0.25</fractionlocal>"
      "<fractionregional>0.75</fractionregional></food></ingestion>\n"
      "<externalpathways><pathway><name>External gamma from beaches</name><age>Child</age><localocc>300</localocc>"
      "<regionalocc>0</regionalocc></pathway></externalpathways>\n"
      "<inhalation><group><age>Infant</age><inhrate>1000</inhrate><distancetosea>50</distancetosea>"
      "<timenearsea>200</timenearsea><islocal>Yes</islocal></group></inhalation>\n";
  const std::string collective =
      "<populations><population>United Kingdom</population><population>Atlantis</population></populations>"
      "<beach>0.25</beach>\n";
  const std::string years =
      "<vardisch><yearnumber>2</yearnumber><yeardisch><nuclide><name>Cs-137</name><amount>4E+6</amount></nuclide>"
      "</yeardisch><yeardisch/></vardisch>\n";
  struct Case {
    int type;
    const char* name;
    const char* schema;
    int model;
    std::string extra;
  } cases[] = {{9, "Marine individual dose", "MarIndi.xsd", model, individual},
               {10, "Marine collective dose", "MarColl.xsd", model, collective},
               {39, "Variable Marine Individual Dose", "MarIndi_Variable.xsd", variableRun, individual + years},
               {40, "Variable Marine Collective Dose", "MarColl_Variable.xsd", variableRun, collective + years}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    // The supporting-run form offers a variable collective assessment only runs made for one.
    if (c.type == MARINE_VAR_COLLECT_TYPE)
      exec("update marine_amt set evx_type_flag = 2, local_output_compartment = 1 where amt_id = " +
           std::to_string(variableRun));
    std::string error;
    const auto schema = velta::testing::stagedInstallation() / "XML Schema" / c.schema;
    const auto document = xml::XmlDocument::loadText(marineInput(c.name, c.model, c.extra), error);
    ASSERT_TRUE(document) << error;
    ASSERT_EQ(xml::validateAgainstSchema(*document, schema), "");
    // A misspelt element is refused by the schema before any loader sees it.
    std::string misspelt = marineInput(c.name, c.model, c.extra);
    misspelt.replace(misspelt.find("<amount>2.5E+6</amount>"), 23, "<amout>2.5E+6</amout>");
    EXPECT_NE(xml::validateAgainstSchema(*xml::XmlDocument::loadText(misspelt, error), schema), "");

    auto run = newRecipe<TMarineDoses>(c.type);
    run->LoadFromXMLFile(*document);
    EXPECT_EQ(run->ReqMarActConcs()->ModelDB_ID(), c.model);
    EXPECT_EQ(run->ReqMarActConcs()->Times, (TIntArray{1, 10}));  // 7 is no output time of the run
    // Co-60 is no nuclide of the run: said once and left out.
    EXPECT_TRUE(messages.texts().contains("Co-60 is not in the marine model and will not be discharged."));
    const auto& discharged = run->ReqDischarges()->ForMarineDoseSave();
    ASSERT_EQ(discharged.ParentCount(), 1);
    EXPECT_EQ(discharged.GetConc("Cs-137"), run->IsVariable() ? 1.0 : 2.5e6);
    if (run->IsVariable()) {
      EXPECT_EQ(run->VariableDischarges, (TVariableDischarges{{{"Cs-137", 4e6}}, {{"Cs-137", 0}}}));
    }
    if (auto* indi = dynamic_cast<TMarineIndividDose*>(run.get())) {
      EXPECT_EQ(indi->Location, localWaters());
      EXPECT_EQ(indi->ReqIngestionPaths()->GetSelectedPaths(),
                (TIngestionPathways{{"fish", "Adult", 50.5, 0.75, 0.25, true}}));
      TExternalPathways external;
      TSeasprayPathways spray;
      indi->ReqExternandInhalPaths()->GetSelectedPaths(external, spray);
      EXPECT_EQ(external, (TExternalPathways{{"External gamma from beaches", "Child", 300, 0, true}}));
      ASSERT_EQ(spray.size(), 1u);
      EXPECT_EQ(spray[0].InLandDistance, 50);
      EXPECT_TRUE(spray[0].UserSelLocal);
    } else {
      auto* coll = dynamic_cast<TMarineCollectDose*>(run.get());
      ASSERT_EQ(coll->ReqCountries()->NumSelected(), 1);
      EXPECT_EQ(coll->ReqCountries()->CountrybyInt(0), "United Kingdom");
      EXPECT_TRUE(messages.texts().contains(
          "Atlantis is not a population of the marine assessments and will not be used."));
      EXPECT_EQ(coll->ReqOccupancy()->SiteBeachOccu(), 0.25);
    }
    host.name = QString::fromUtf8(c.name);
    EXPECT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(runsOfType(c.type), 1);
  }

  // A site the database does not hold: nothing is loaded; a history of other length than the run's.
  auto run = newRecipe<TMarineDoses>(MARINE_COLLECT_TYPE);
  std::string error;
  run->LoadFromXMLFile(*xml::XmlDocument::loadText(marineInput("Marine collective dose", model, "", "Nowhere"), error));
  EXPECT_EQ(messages.texts().back(), "Site name not in database.");
  EXPECT_EQ(run->ReqMarActConcs()->ModelDB_ID(), -1);
  auto variable = newRecipe<TMarineDoses>(MARINE_VAR_COLLECT_TYPE);
  std::string threeYears = years;
  threeYears.replace(threeYears.find("<yearnumber>2"), 13, "<yearnumber>3");
  const auto longer = xml::XmlDocument::loadText(marineInput("Variable Marine Collective Dose", variableRun, threeYears), error);
  ASSERT_TRUE(longer) << error;
  variable->LoadFromXMLFile(*longer);
  EXPECT_TRUE(messages.texts().contains("Error loading discharge history"));
}

// The set-up window's buttons open the supporting-run, discharges, populations and beach occupancy
// forms; what the user does in them reaches the requesters through their OK.
TEST_F(MarineDoseRecipeTest, RunDischargePopulationAndBeachButtonsOpenTheirForms) {
  registerMarineRuns(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, MARINE_COLLECT_TYPE, 0));
  auto* run = dynamic_cast<TMarineCollectDose*>(window->Recipe);
  ASSERT_NE(run, nullptr);

  window->reqButtonClicked(1);  // no run yet: the discharges form asks for one first
  auto* discharges = dynamic_cast<TfrmEvxDischarges*>(run->ReqDischarges()->Form);
  ASSERT_NE(discharges, nullptr);
  EXPECT_TRUE(discharges->isVisible());
  EXPECT_FALSE(discharges->EnvModelReady());
  discharges->btnOKClick();
  EXPECT_EQ(run->ReqDischarges()->ButtonColour, REQUESTER_PENDING);
  window->reqButtonClicked(3);
  auto* beach = dynamic_cast<TfrmBeachOccupancy*>(run->ReqOccupancy()->Form);
  ASSERT_NE(beach, nullptr);
  EXPECT_TRUE(beach->BlockingPanelShown());
  beach->btnOKClick();

  window->reqButtonClicked(0);
  auto* picker = dynamic_cast<TfrmMarActConc*>(run->ReqMarActConcs()->Form);
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(picker->isVisible());
  EXPECT_FALSE(picker->LocationShown());  // a collective dose has no location
  picker->SelectModel(model);
  ASSERT_EQ(picker->SelectedModelId(), model);
  ASSERT_EQ(picker->clbxTimes->count(), 2);
  picker->clbxTimes->item(1)->setCheckState(Qt::Checked);
  picker->btnOKClick();
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(run->ReqMarActConcs()->ModelDB_ID(), model);
  EXPECT_EQ(run->ReqMarActConcs()->Times, TIntArray{10});

  window->reqButtonClicked(1);
  EXPECT_TRUE(discharges->EnvModelReady());
  discharges->lstAvailable->findItems("Cs-137", Qt::MatchExactly).front()->setSelected(true);
  discharges->cmdAddSelectedClick();
  ASSERT_EQ(discharges->GetNuclide(0), "Cs-137");
  discharges->sgdNuclides->item(1, 1)->setText("3e6");
  discharges->btnOKClick();
  EXPECT_EQ(run->ReqDischarges()->ForMarineDoseSave().GetConc("Cs-137"), 3e6);
  EXPECT_EQ(run->ReqDischarges()->ButtonColour, REQUESTER_ACCEPTED);

  window->reqButtonClicked(2);
  auto* countries = dynamic_cast<TfrmCountries*>(run->ReqCountries()->Form);
  ASSERT_NE(countries, nullptr);
  EXPECT_EQ(countries->CheckedCountries(), TStringArray{"World"});
  countries->CheckCountries({"World", "United Kingdom"});
  countries->btnOKClick();
  ASSERT_EQ(run->ReqCountries()->NumSelected(), 2);
  EXPECT_TRUE(run->ReqCountries()->GetCountry("United Kingdom").ForMarine);

  // Letters as beach occupancy: refused, the form stays open, nothing invented.
  window->reqButtonClicked(3);
  EXPECT_FALSE(beach->BlockingPanelShown());
  EXPECT_EQ(run->ReqOccupancy()->SiteBeachOccu(), run->Site.BeachOccupancy);
  run->ReqOccupancy()->ButtonColour = REQUESTER_PENDING;
  const QString held = cellText(*beach->sgdBeachOccupancy, 0, 1);
  setCellText(*beach->sgdBeachOccupancy, 0, 1, QStringLiteral("lots"));
  messages.clear();
  beach->btnOKClick();
  EXPECT_EQ(messages.texts(), (QStringList{"\"lots\" is not a number: Beach occupancy near the site "
                                           "(man h y-1 m-1) takes a number from 0 to 1000000.\nBeach "
                                           "occupancy must be a number greater than or equal to zero"}));
  EXPECT_EQ(cellText(*beach->sgdBeachOccupancy, 0, 1), held);  // what it held
  EXPECT_TRUE(beach->isVisible());
  EXPECT_EQ(run->ReqOccupancy()->ButtonColour, REQUESTER_PENDING);
  EXPECT_EQ(run->ReqOccupancy()->SiteBeachOccu(), run->Site.BeachOccupancy);
  setCellText(*beach->sgdBeachOccupancy, 0, 1, QStringLiteral("0.5"));
  beach->btnOKClick();
  EXPECT_FALSE(beach->isVisible());
  EXPECT_EQ(run->ReqOccupancy()->SiteBeachOccu(), 0.5);
  EXPECT_EQ(run->ReqOccupancy()->ButtonColour, REQUESTER_ACCEPTED);
}

// A variable assessment's discharges form has one tab per year of the run's history; a year copied to
// the others by the form reaches the recipe's yearly table on OK.
TEST_F(MarineDoseRecipeTest, VariableDischargesFormHasAYearTabEach) {
  const int variableRun = solvedVariableRun(3);
  ASSERT_GT(variableRun, 0);
  registerMarineRuns(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(
      TfrmRecipeSetUp::Make(nullptr, &manager, MARINE_VAR_INDIVID_TYPE, 0));
  auto* run = dynamic_cast<TMarineIndividDose*>(window->Recipe);
  ASSERT_NE(run, nullptr);
  ASSERT_TRUE(pick(*run, variableRun, {10}, localWaters()));
  window->reqButtonClicked(1);
  auto* form = dynamic_cast<TfrmEvxDischarges*>(run->ReqDischarges()->Form);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->TabControlInstance->count(), 3);
  EXPECT_EQ(form->TabControlInstance->tabText(2), "Year 3");
  EXPECT_FALSE(form->btnYearsMatch->isHidden());
  form->TabControlInstance->setCurrentIndex(1);
  form->lstAvailable->findItems("Cs-137", Qt::MatchExactly).front()->setSelected(true);
  form->cmdAddSelectedClick();
  form->sgdNuclides->item(1, 1)->setText("5e6");
  form->btnYearsMatchClick();
  form->btnOKClick();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(run->VariableDischarges,
            (TVariableDischarges{{{"Cs-137", 5e6}}, {{"Cs-137", 5e6}}, {{"Cs-137", 5e6}}}));
  EXPECT_EQ(run->ReqDischarges()->ForMarineDoseSave().GetConc("Cs-137"), 1.0);

  // Shown again: the years come back from the recipe, the first tab in front.
  window->reqButtonClicked(1);
  EXPECT_EQ(form->TabControlInstance->currentIndex(), 0);
  EXPECT_EQ(form->GetNuclide(0), "Cs-137");
  EXPECT_EQ(form->GetConc("Cs-137"), 5e6);
}

// The individual dose's supporting-run form offers the run's compartments; the one chosen becomes the
// assessment's location.
TEST_F(MarineDoseRecipeTest, SupportingRunFormGivesTheLocation) {
  registerMarineRuns(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, MARINE_INDIVID_TYPE, 0));
  auto* run = dynamic_cast<TMarineIndividDose*>(window->Recipe);
  ASSERT_NE(run, nullptr);
  window->reqButtonClicked(0);
  auto* picker = dynamic_cast<TfrmMarActConc*>(run->ReqMarActConcs()->Form);
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(picker->LocationShown());
  picker->SelectModel(model);
  picker->clbxTimes->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(picker->cbxLocation->currentText().toStdString(), localWaters());  // the site's local compartment
  picker->cbxLocation->setCurrentIndex(-1);
  messages.clear();
  picker->btnOKClick();  // no location chosen
  EXPECT_EQ(messages.texts(), QStringList{"You must select a location for the assessment."});
  EXPECT_TRUE(picker->isVisible());
  const std::string local = localWaters();
  picker->cbxLocation->setCurrentIndex(picker->cbxLocation->findText(QString::fromStdString(local)));
  picker->btnOKClick();
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(run->Location, local);
  EXPECT_EQ(run->ReqMarActConcs()->Times, TIntArray{1});
}

TEST_F(MarineDoseRecipeTest, RequestersRefuseWhatCannotBeAssessed) {
  auto run = newRecipe<TMarineIndividDose>(MARINE_INDIVID_TYPE);
  struct Case {
    int model;
    TIntArray times;
    std::string location;
    const char* message;
  } cases[] = {{-1, {10}, "x", "No Model has been selected"},
               {model, {}, "x", "No times have been selected"},
               {model, {10}, "", "You must select a location for the assessment."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(pick(*run, c.model, c.times, c.location));
    EXPECT_EQ(messages.texts().back(), c.message);
  }
  // Discharges: none listed, or a rate the form refused.
  EXPECT_FALSE(discharge(*run, {}));
  EXPECT_EQ(messages.texts().back(), "At least 1 nuclide must be chosen.");
  EXPECT_FALSE(discharge(*run, {{"Cs-137", -1}}));

  auto collective = newRecipe<TMarineCollectDose>(MARINE_COLLECT_TYPE);
  EXPECT_TRUE(collective->ReqOccupancy()->Process());  // no site yet: nothing to check
  ASSERT_TRUE(pick(*collective, model, {10}));
  struct Occupancy {
    double value;
    bool accepted;
    const char* message;
  } occupancies[] = {{-0.5, false, "Beach occupancy must be a number greater than or equal to zero"},
                     {1.01e30, false, "Beach occupancy must be a number less than 1.0E+30"},
                     {1e31, false, "Beach occupancy must be a number less than 1.0E+30"},
                     {0, true, ""},
                     {2e6, true, ""},  // above the form's own limit, which its OK has checked
                     {1e30, true, ""},
                     {1e6, true, ""}};
  for (const auto& o : occupancies) {
    SCOPED_TRACE(o.value);
    messages.clear();
    collective->ReqOccupancy()->FormValue = o.value;
    EXPECT_EQ(collective->ReqOccupancy()->Process(), o.accepted);
    if (!o.accepted) {
      EXPECT_EQ(messages.texts().back(), o.message);
    }
  }
  EXPECT_EQ(collective->ReqOccupancy()->SiteBeachOccu(), 1e6);

  // The same run confirmed again keeps the discharges; another run reloads and resets them.
  ASSERT_TRUE(discharge(*collective, {{"Cs-137", 5e6}}));
  ASSERT_TRUE(pick(*collective, model, {1}));
  EXPECT_EQ(collective->ReqDischarges()->ForMarineDoseSave().GetConc("Cs-137"), 5e6);
  const int other = storeExamplePelagoRun({db::Fish}, "Other sea run");
  ASSERT_TRUE(pick(*collective, other, {1}));
  EXPECT_EQ(collective->EnviroData->EnvModelDB_ID, other);
  EXPECT_EQ(collective->ReqDischarges()->ForMarineDoseSave().ParentCount(), 0);
  EXPECT_EQ(collective->ReqDischarges()->ButtonColour, REQUESTER_PENDING);
  collective->ReqCountries()->FormChecked.clear();
  EXPECT_FALSE(collective->ReqCountries()->Process());
  EXPECT_EQ(messages.texts().back(), "At least one Country must be selected");
}

TEST_F(MarineDoseRecipeTest, FailingCalculationStoresNothing) {
  auto run = newRecipe<TMarineIndividDose>(MARINE_INDIVID_TYPE);
  ASSERT_TRUE(pick(*run, model, {10}, localWaters()));
  ASSERT_TRUE(discharge(*run, {{"Cs-137", 1e6}}));
  // Seaweed eaten although the run has no seaweed results (as an input file can ask): the whole
  // assessment fails when it is saved.
  for (auto& p : run->ReqIngestionPaths()->Paths) p.UserSelected = p.Food == "seaweed" && p.Age == "Adult";
  run->Done = true;
  EXPECT_FALSE(FinishUpRecipe(*run));
  EXPECT_TRUE(messages.texts().contains("Error calculating ingestion doses"));
  EXPECT_EQ(host.status, "Error saving results");

  // No pathway at all: refused before anything is computed, both pathway buttons maroon.
  for (auto& p : run->ReqIngestionPaths()->Paths) p.UserSelected = false;
  for (auto& p : run->ReqExternandInhalPaths()->ExternalPaths) p.UserSelected = false;
  for (auto& p : run->ReqExternandInhalPaths()->SeaSprayPaths) p.UserSelected = false;
  run->ReqIngestionPaths()->ButtonColour = REQUESTER_ACCEPTED;
  EXPECT_FALSE(FinishUpRecipe(*run));
  EXPECT_EQ(messages.texts().back(), "You must select at least one exposure pathway");
  EXPECT_EQ(run->ReqIngestionPaths()->ButtonColour, REQUESTER_PENDING);
  EXPECT_EQ(runsOfType(MARINE_INDIVID_TYPE), 0);
  EXPECT_EQ(count("select count(*) from marine_amt_ingestion_pathways"), 0);
}

// Cs-137 without its mean gamma and beta energies, skin beta factor and adult ingestion coefficient:
// each of its doses that needs one is missing (-1) in the stored results, an empty cell in the table,
// and left out of the totals, while Ba-137m's external doses are computed. Ba-137m, a daughter the run
// does not mark secular, has no ingestion coefficient of its own: its seafood doses are missing as well,
// not 0. Each lack is warned of once for each age group.
TEST_F(MarineDoseRecipeTest, AReferenceValueTheDatabaseLacksLeavesThatDoseMissing) {
  exec("update nuclide set meg = null, meb = null, skin_beta_cf = null where name = 'Cs-137'");
  exec(
      "update dose_coefficients set ingestion = null where age_id = 3 and nuclide_id = "
      "(select nuclide_id from nuclide where name = 'Cs-137')");
  auto run = newRecipe<TMarineIndividDose>(MARINE_INDIVID_TYPE);
  ASSERT_TRUE(pick(*run, model, {10}, localWaters()));
  ASSERT_TRUE(discharge(*run, {{"Cs-137", 1e6}}));
  for (auto& p : run->ReqIngestionPaths()->Paths)
    p.UserSelected = p.Food == "fish" && (p.Age == "Adult" || p.Age == "Child");
  for (auto& p : run->ReqExternandInhalPaths()->ExternalPaths) {
    p.UserSelected = p.Age == "Adult";
    p.TimeLocal = 500;  // [h/y]
    p.TimeRegional = 100;
  }
  for (auto& p : run->ReqExternandInhalPaths()->SeaSprayPaths) p.UserSelected = false;
  messages.clear();
  run->Done = true;
  ASSERT_TRUE(FinishUpRecipe(*run)) << messages.texts().join(" | ").toStdString();
  const QString warned = messages.texts().join("\n");
  for (const char* text :
       {"No adult ingestion dose coefficient found for Cs-137. Dose set to zero.",
        "No adult ingestion dose coefficient found for Ba-137m. Dose set to zero.",
        "No child ingestion dose coefficient found for Ba-137m. Dose set to zero.",
        "MEG not found in the database for Cs-137, dose to set to zero for that nuclide.",
        "MEB not found in the database for Cs-137, dose to set to zero for that nuclide.",
        "SKIN_BETA_CF not found in the database for Cs-137, value to set to zero for that nuclide."})
    EXPECT_EQ(warned.count(QString::fromLatin1(text)), 1) << text << "\n" << warned.toStdString();

  TStringArray pathways, captions;
  TTwoDimDoubleArray v;  // [pathway][entry], the last of each its total
  ASSERT_TRUE(db::ReadMarineIndividDoseForViewer(run->AmtID, 10, "Adult", pathways, captions, v));
  ASSERT_EQ(captions.size(), 3u);  // Cs-137, Ba-137m, Total
  constexpr std::size_t CS = 0, BA = 1, TOTAL = 2;
  const std::size_t rows = pathways.size() - 1;  // the last row is the total
  ASSERT_EQ(rows, 5u) << "fish and the four external pathways";
  for (std::size_t p = 0; p < rows; ++p) {
    SCOPED_TRACE(pathways[p]);
    EXPECT_EQ(v[p][CS], -1);
    if (pathways[p] == "fish") {
      EXPECT_EQ(v[p][BA], -1);
      EXPECT_EQ(v[p][TOTAL], 0);  // nothing but missing doses
      continue;
    }
    EXPECT_GE(v[p][BA], 0);
    EXPECT_EQ(v[p][TOTAL], v[p][BA]);  // the missing dose left out
  }
  EXPECT_EQ(v[rows][CS], 0);  // missing on every pathway: nothing to add
  // Ba-137m on the beach: bed sediment at 10 y of 8E-9 (local) and 4E-9 (regional) per unit discharge.
  TDoubleArray meg;
  ASSERT_TRUE(db::GetMEGValues({"Ba-137m"}, meg));
  const double beachGamma = 1e6 * (8e-9 * 500 + 4e-9 * 100) * 8.95752e-5 * meg[0];
  const auto gamma = std::find(pathways.begin(), pathways.end(), "External gamma from beaches");
  ASSERT_NE(gamma, pathways.end());
  const auto g = static_cast<std::size_t>(gamma - pathways.begin());
  EXPECT_NEAR(v[g][BA], beachGamma, 5e-4 * beachGamma);  // the stored text keeps four digits
  double column = 0;
  for (std::size_t p = 0; p < rows; ++p)
    if (v[p][BA] != -1) column += v[p][BA];
  EXPECT_DOUBLE_EQ(v[rows][BA], column);

  const auto table = viewers::FillResultsTable(MARINE_INDIVID_TYPE, 0, {}, pathways, captions, v, 0);
  EXPECT_EQ(table.gridText(static_cast<int>(g) + 1, 3 + static_cast<int>(CS)), "");  // Cs-137: empty
  EXPECT_EQ(table.gridText(static_cast<int>(rows) + 1, 3 + static_cast<int>(CS)), "0.00E+00");  // its total
  EXPECT_NE(table.gridText(static_cast<int>(g) + 1, 3 + static_cast<int>(BA)), "");
}

// Pu-239's chain runs to Tl-207: short-lived members without dose coefficients of their own (their dose
// is in their parent's coefficient), alpha emitters without skin beta factors, radon in the sea spray.
// The individual assessment of every pathway finishes with at most one list of warnings, and every
// pathway has doses, sea spray included. With VELTA_SHOTS_DIR set, the list is also saved as a picture.
TEST_F(MarineDoseRecipeTest, PlutoniumIndividualDoseShowsOneWarningListAndFillsEveryPathway) {
  const int plutonium = solvedRun({"Pu-239"});
  ASSERT_GT(plutonium, 0);
  auto run = newRecipe<TMarineIndividDose>(MARINE_INDIVID_TYPE);
  ASSERT_TRUE(pick(*run, plutonium, {10}, localWaters()));
  ASSERT_TRUE(discharge(*run, {{"Pu-239", 1e9}}));
  messages.clear();
  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  ASSERT_LE(messages.entries().size(), 1u) << messages.texts().join(" | ").toStdString();
  for (const auto& shown : messages.entries())
    EXPECT_EQ(shown.kind, ui::RecordingUserMessages::Kind::Warning);

  TStringArray pathways, captions;
  TTwoDimDoubleArray v;
  ASSERT_TRUE(db::ReadMarineIndividDoseForViewer(run->AmtID, 10, "Adult", pathways, captions, v));
  EXPECT_TRUE(std::find(pathways.begin(), pathways.end(), "Sea spray inhalation") != pathways.end());
  for (std::size_t p = 0; p + 1 < pathways.size(); ++p) {
    SCOPED_TRACE(pathways[p]);
    EXPECT_GE(v[p].back(), 0);  // the pathway's total is a dose, not missing
  }
  EXPECT_GT(v.back().back(), 0);

  const char* shots = std::getenv("VELTA_SHOTS_DIR");
  if (shots != nullptr && !messages.entries().empty()) {
    ui::WarningListDialog dialog(messages.texts().front().split(QLatin1Char('\n')));
    dialog.show();
    dialog.grab().save(QString::fromUtf8(shots) + "/pu239_warning_list.png");
  }
}

// The seafood catches of every compartment of the example site's sea model: the collective doses of
// Co-60, Cs-137 and Pu-239 (with its chain) have fish, crustaceans, molluscs and beach gamma for every
// population that fishes or has a coast; none of those pathways is left missing.
TEST_F(MarineDoseRecipeTest, CollectiveSeafoodAndBeachDosesAreFilledForEveryPopulation) {
  const int sea = solvedRun({"Co-60", "Cs-137", "Pu-239"});
  ASSERT_GT(sea, 0);
  auto run = newRecipe<TMarineCollectDose>(MARINE_COLLECT_TYPE);
  ASSERT_TRUE(pick(*run, sea, {10}));
  ASSERT_TRUE(discharge(*run, {{"Co-60", 1e9}, {"Cs-137", 1e9}, {"Pu-239", 1e9}}));
  TCountries marine;
  ASSERT_TRUE(db::GetCountries(marine, "marine"));
  run->ReqCountries()->FormChecked = marine;
  ASSERT_TRUE(run->ReqCountries()->Process());
  messages.clear();
  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  ASSERT_LE(messages.entries().size(), 1u) << messages.texts().join(" | ").toStdString();

  const TStringArray filled{"fish", "crustaceans", "molluscs", "Beach Sediment Gammas"};
  for (const auto& population : marine) {
    SCOPED_TRACE(population.Name);
    TStringArray pathways, captions;
    TTwoDimDoubleArray v;
    ASSERT_TRUE(db::ReadMarineCollectDoseForViewer(run->AmtID, 10, population.Name, pathways, captions, v));
    for (const auto& name : filled) {
      const auto at = std::find(pathways.begin(), pathways.end(), name);
      ASSERT_NE(at, pathways.end()) << name;
      const double total = v[static_cast<std::size_t>(at - pathways.begin())].back();
      EXPECT_GE(total, 0) << name;  // a dose, not missing
      if (population.Name == "World" || population.Name == "EU27" || population.Name == "United Kingdom") {
        EXPECT_GT(total, 0) << name;
      }
    }
  }
}

}  // namespace
}  // namespace velta::marine
