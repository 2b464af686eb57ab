// The atmospheric dose recipes: components by position, the requesters' checks, a pass through the
// calculators on a stored plume run with its Save, and the set-up window making and re-opening them.
#include <gtest/gtest.h>

#include <QPointer>
#include <fstream>
#include <sstream>
#include <QTemporaryDir>
#include <memory>
#include <typeinfo>

#include "assess_atmos_recipes.h"
#include "atmos_calculators.h"
#include "atmos_recipes.h"
#include "atmos_requesters.h"
#include "atmos_var_recipes.h"
#include "choice_forms.h"
#include "gui_test_application.h"
#include "pathways_form.h"
#include "polar_locations_form.h"
#include "program_state.h"
#include "recipe_factory.h"
#include "recipe_setup_form.h"
#include "stack_discharges_form.h"
#include "recording_host.h"
#include "indi_assessment_fixture.h"
#include "recipe_stepping.h"
#include "velta_db/atmos_interface.h"
#include "xml_document.h"

namespace velta::atmos {
namespace {

using namespace velta::atmos::testing;

class AtmosRecipeTest : public RecipeStepping<IndiAssessmentFixture> {};

TEST_F(AtmosRecipeTest, IndividualRecipeHoldsItsComponentsByPosition) {
  for (const bool forLoad : {false, true}) {
    SCOPED_TRACE(forLoad ? "load" : "make");
    auto recipe = make<TAtmosIndiDose>(ATMOS_INDI_TYPE, forLoad);
    ASSERT_EQ(recipe->NumRequestors, 9);
    ASSERT_EQ(recipe->RecipeCompCount, 17);
    ASSERT_EQ(recipe->RecipeComps.size(), 17u);
    const std::vector<TComponentAt> positions = {
        {typeid(TReqAtmosConcentration), "Supporting Models"},
        {typeid(TReqStacks), "Stack Details"},
        {typeid(TReqAtmosStackDischarges), "Stack Discharges"},
        {typeid(TReqReceptors), "Receptor Points"},
        {typeid(TReqAtmosPathways), "External, Inhalation && Ingestion Pathways"},
        {typeid(TReqAtmosIngestion), "Ingestion Data"},
        {typeid(TReqAtmosOccupancy), "Occupancy && Inhalation rates"},
        {typeid(TReqDelays), "Delay Times"},
        {typeid(TReqAtmosMET), "Met data"},
        {typeid(TCalcDischargeInfo), nullptr},
        {typeid(TCalcReceptorInfo), nullptr},
        {typeid(TCalcTerradData), nullptr},
        {typeid(TCalcAerolData), nullptr},
        {typeid(TCalcAgrimoData), nullptr},
        {typeid(TCalcReadGridFiles), nullptr},
        {typeid(TCalcVirevData), nullptr},
        {typeid(TCalcAtmosIndiDose), nullptr},
    };
    ExpectComponents(*recipe, positions);
    // Every pass starts on new calculators at the same positions; the requesters stay.
    std::vector<QPointer<TRecipeComp>> before(recipe->RecipeComps.begin(), recipe->RecipeComps.end());
    recipe->BlankCalculators();
    ASSERT_EQ(recipe->RecipeComps.size(), 17u);
    for (int i = 0; i < 17; ++i) {
      EXPECT_EQ(before[i].isNull(), i >= 9);  // the old calculators are gone
      EXPECT_EQ(typeid(*recipe->RecipeComps[i]), positions[i].type);
    }
  }
}

TEST_F(AtmosRecipeTest, SupportingModelsAreCheckedBeforeTheyAreKept) {
  const int plumeRun = storePlumeRun();
  const int foodRun = makeRun("food", 3);
  auto recipe = make<TAtmosIndiDose>(ATMOS_INDI_TYPE);
  recipe->recipeTimes() = {7};
  const struct {
    const char* name;
    std::string site;
    int plume, food;
    TIntArray checked;
    const char* message;  // empty: accepted
    TIntArray times;      // the recipe's output times afterwards
  } rows[] = {
      {"no site", "", plumeRun, 0, {}, "A valid site must be selected.", {7}},
      {"no plume run", "Example Inland Site", 0, 0, {}, "A Virev model is required for all atmospheric assessments.", {7}},
      {"food-chain run, no time checked", "Example Inland Site", plumeRun, foodRun, {}, "At least 1 time must be selected.", {7}},
      {"plume run only: year 1 whatever is checked", "Example Inland Site", plumeRun, 0, {5}, "", {1}},
      {"food-chain run with checked times", "Example Inland Site", plumeRun, foodRun, {1, 10}, "", {1, 10}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    messages.clear();
    TStacks chosen(ATMOS_INDI_TYPE);
    if (row.plume > 0) chosen.SetModelID("Virev model", row.plume);
    if (row.food > 0) chosen.SetModelID("Agrimo model", row.food);
    TSupportingModelsChoice choice{row.site, &chosen, row.checked, std::nullopt, 1};
    const bool accepted = AcceptSupportingModels(*recipe, choice);
    EXPECT_EQ(accepted, std::string(row.message).empty());
    EXPECT_EQ(messages.texts().join("|").toStdString(), row.message);
    EXPECT_EQ(recipe->recipeTimes(), row.times);
    if (accepted) {
      EXPECT_EQ(recipe->recipeStacks().GetModelID("Virev model"), row.plume);
      EXPECT_EQ(recipe->recipeStacks().Site(), "Example Inland Site");
      EXPECT_EQ(recipe->recipePathways().GetModelTypeUsed(TAtmosModel::Agrimo), row.food > 0);
      // Without a food-chain run the ingestion step asks for attention again.
      auto* ingestion = static_cast<TRequester*>(recipe->RecipeComps[INDI_POSITIONS.Ingestion]);
      EXPECT_EQ(ingestion->ButtonColour == REQUESTER_PENDING, row.food <= 0);
      ingestion->ButtonColour = REQUESTER_ACCEPTED;
    }
  }
}

TEST_F(AtmosRecipeTest, LocationsPathwaysAndMetRequestersRefuseWhatCannotBeCalculated) {
  auto recipe = make<TAtmosIndiDose>(ATMOS_INDI_TYPE);
  // 35 stacks: 20 receptors are accepted, 21 are not (735 > 700).
  while (recipe->recipeStacks().Count() < 35) recipe->recipeStacks().Add();
  auto* receptors = static_cast<TReqReceptors*>(recipe->RecipeComps[INDI_POSITIONS.Receptors]);
  auto* form = static_cast<TfrmPolarLocations*>(receptors->Form);
  for (const int count : {20, 21}) {
    SCOPED_TRACE(count);
    messages.clear();
    form->Receptors.Clear();
    for (int r = 0; r < count; ++r) {
      form->Receptors.Add();
      form->Receptors.SetName(r, "R" + std::to_string(r));
      form->Receptors.SetDistance(r, 1000 + 10 * r);
    }
    EXPECT_EQ(receptors->Process(), count == 20);
    EXPECT_EQ(recipe->recipeReceptors().Count(), 20);
    if (count == 21) {
      EXPECT_EQ(messages.texts().join("|"), "Number of locations (stacks x receptors) is above limit (700)");
    }
  }

  // No pathway selected: refused, and the recipe keeps its own choice.
  auto* pathways = static_cast<TReqAtmosPathways*>(recipe->RecipeComps[INDI_POSITIONS.Pathways]);
  recipe->recipePathways().AddModel("Virev model");
  pathways->Activate();
  auto* pathwaysForm = static_cast<TfrmAtmosPathways*>(pathways->Form);
  for (int p = 0; p < recipe->recipePathways().PathwayCount(); ++p)
    if (auto* box = pathwaysForm->pathwayBox(p)) box->setChecked(false);
  messages.clear();
  EXPECT_FALSE(pathways->Process());
  EXPECT_EQ(messages.texts().join("|"), "At least 1 pathway must be selected.");
  EXPECT_TRUE(recipe->recipePathways().InhalationPathwaySelected());
  // Inhalation alone: accepted, and the occupancy step (inhalation rates) asks for attention.
  for (int p = 0; p < recipe->recipePathways().PathwayCount(); ++p)
    if (auto* box = pathwaysForm->pathwayBox(p)) box->setChecked(recipe->recipePathways().GetPathwayCode(p) == "INH");
  auto* occupancy = static_cast<TRequester*>(recipe->RecipeComps[INDI_POSITIONS.Occupancy]);
  occupancy->ButtonColour = REQUESTER_ACCEPTED;
  EXPECT_TRUE(pathways->Process());
  EXPECT_FALSE(recipe->recipePathways().ExternalPathwaySelected());
  EXPECT_EQ(occupancy->ButtonColour, REQUESTER_PENDING);
  // With a food-chain run, a selected ingestion pathway asks for the ingestion habits again.
  recipe->recipePathways().AddModel("Agrimo model");
  pathways->Activate();
  for (int p = 0; p < recipe->recipePathways().PathwayCount(); ++p)
    if (auto* box = pathwaysForm->pathwayBox(p)) box->setChecked(recipe->recipePathways().GetIsIngPath(p));
  auto* ingestion = static_cast<TRequester*>(recipe->RecipeComps[INDI_POSITIONS.Ingestion]);
  ingestion->ButtonColour = REQUESTER_ACCEPTED;
  EXPECT_TRUE(pathways->Process());
  EXPECT_TRUE(recipe->recipePathways().IngestionPathwaySelected());
  EXPECT_EQ(ingestion->ButtonColour, REQUESTER_PENDING);

  // No met file chosen (no site, no plume run: the form offers none).
  auto* met = static_cast<TReqAtmosMET*>(recipe->RecipeComps[INDI_POSITIONS.MET]);
  met->Activate();
  messages.clear();
  EXPECT_FALSE(met->Process());
  EXPECT_EQ(messages.texts().join("|"), "Please choose a MET file.");
}

TEST_F(AtmosRecipeTest, YearlyTabsFollowTheStacksByNameAndRefusedDischargesChangeNothing) {
  auto recipe = make<TAtmosIndiDose>(ATMOS_INDI_TYPE);
  TAtmosDoseInputs& inputs = recipe->Inputs();
  inputs.recipeStacks.Add();
  inputs.recipeStacks.SetName(1, "Second");
  inputs.recipeStacks.SetDistance(1, 500);
  inputs.SetVariableStackArraySize();
  inputs.VariableStackDis[1][0]->AddDischarge("Cs-137", 5e9);

  // The first stack is removed: the second keeps its yearly discharges under its name.
  auto* stacks = static_cast<TReqStacks*>(recipe->RecipeComps[INDI_POSITIONS.Stacks]);
  auto& shown = static_cast<TfrmPolarLocations*>(stacks->Form)->Stacks;
  TStacks::Copy(inputs.recipeStacks, shown);
  shown.Delete(0);
  ASSERT_TRUE(stacks->Process());
  ASSERT_EQ(inputs.VariableStackDis.size(), 1u);
  ASSERT_EQ(inputs.VariableStackDis[0].size(), 1u);
  EXPECT_TRUE(inputs.VariableStackDis[0][0]->IsDischarged("Cs-137"));
  // A stack added later starts with an empty tab.
  shown.Add();
  shown.SetName(1, "Third");
  shown.SetDistance(1, 900);
  ASSERT_TRUE(stacks->Process());
  ASSERT_EQ(inputs.VariableStackDis.size(), 2u);
  EXPECT_TRUE(inputs.VariableStackDis[0][0]->IsDischarged("Cs-137"));
  EXPECT_EQ(inputs.VariableStackDis[1][0]->propertyNumDischarges(), 0);

  // Discharges refused on OK leave the recipe's stacks as they were.
  inputs.recipeStacks.GetDischargeObject(0).AddDischarge("Cs-137", 1e9);
  auto* discharges = static_cast<TReqAtmosStackDischarges*>(recipe->RecipeComps[INDI_POSITIONS.StackDischarges]);
  discharges->Activate();
  auto& edited = static_cast<TfrmAtmosStackDischarges*>(discharges->Form)->Stacks;
  edited.GetDischargeObject(0).Clear();
  messages.clear();
  EXPECT_FALSE(discharges->Process());
  EXPECT_FALSE(messages.texts().isEmpty());
  EXPECT_TRUE(inputs.recipeStacks.GetDischargeObject(0).IsDischarged("Cs-137"));
}

TEST_F(AtmosRecipeTest, CalculatorsRunTheAssessmentAndSaveItAsOneRun) {
  const int plumeRun = storePlumeRun();
  auto recipe = make<TAtmosIndiDose>(ATMOS_INDI_TYPE);
  setUp(recipe->Assessment, plumeRun);
  const long long runsBefore = count("select count(*) from amt");
  ASSERT_TRUE(runCalculators(*recipe)) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(host.status, "Run Complete");
  for (const char* caption : {"Gathering discharge information", "Reading Virev results", "Calculating individual doses"})
    EXPECT_TRUE(host.statuses.contains(caption)) << caption;
  EXPECT_EQ(count("select count(*) from amt"), runsBefore + 1);
  const int stored = recipe->AmtID;
  EXPECT_EQ(count("select amt_type_id from amt where amt_id = " + std::to_string(stored)), ATMOS_INDI_TYPE);

  // The stored doses are the pass's: the adult inhalation dose at the receptor, read back for the viewer.
  QTemporaryDir work;
  TStringArray rows, columns;
  TTwoDimDoubleArray values;
  const THabitData& h = recipe->recipeReceptors().HabitData();
  ASSERT_TRUE(db::ReadAtmosIndiDoseForViewer(stored, rows, columns, 1, h.GetAge(0), "Receptor 1", "Stack 1", values,
                                             work.path().toStdString()));
  const double adult = recipe->Calc->doses.Doses[1][0][0][0][0][0];
  ASSERT_GT(adult, 0);
  EXPECT_NEAR(values[0][0], adult, 1e-3 * adult);

  // A step that fails shows its problem, and the pass stops there with nothing stored. Its warnings
  // (Ba-137m, the plume's daughter, has no inhalation coefficients of its own) are listed as those of a
  // calculation that stopped, and the status says it stopped instead of naming the step.
  const QString stoppedWarnings =
      "The calculation stopped and nothing was saved. These warnings came before it stopped:\n"
      "No adult inhalation dose coefficient found for Ba-137m.\n"
      "No child inhalation dose coefficient found for Ba-137m.\n"
      "No infant inhalation dose coefficient found for Ba-137m.";
  recipe->recipeStacks().SetMetID(-1);
  messages.clear();
  host.statuses.clear();
  EXPECT_FALSE(runCalculators(*recipe));
  EXPECT_EQ(messages.texts(),
            (QStringList{"A problem occured when reading the meteorological data.", stoppedWarnings}));
  EXPECT_EQ(host.statuses.mid(host.statuses.size() - 2),
            (QStringList{"Reading grid and MET data", "Calculation stopped: nothing was saved"}));
  EXPECT_EQ(count("select count(*) from amt"), runsBefore + 1);

  // A store the database refuses is reported, and the pass ends with "Error saving results".
  recipe->recipeStacks().SetMetID(1);
  recipe->recipeStacks().SetSite("Nowhere");
  host.name = QStringLiteral("Refused");
  messages.clear();
  EXPECT_FALSE(runCalculators(*recipe));
  EXPECT_FALSE(recipe->Done);
  EXPECT_EQ(messages.texts(), (QStringList{"An error occured while storing the doses.", stoppedWarnings}));
  EXPECT_EQ(host.status, "Error saving results");
  EXPECT_EQ(count("select count(*) from amt"), runsBefore + 1);
}

TEST_F(AtmosRecipeTest, SetUpWindowMakesTheAssessmentAndEveryRequesterButtonOpensItsForm) {
  registerAssessAtmosRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, ATMOS_INDI_TYPE, 2));
  ASSERT_TRUE(window->Implemented()) << messages.texts().join(" | ").toStdString();
  EXPECT_FALSE(messages.texts().join("|").contains("not available"));
  auto* recipe = dynamic_cast<TAtmosIndiDose*>(window->Recipe);
  ASSERT_NE(recipe, nullptr);
  ExpectEveryButtonOpensItsForm(*window);
}

// Type 41: the requesters of the constant form at the same positions, its own last calculator; made in
// the set-up window with every requester's form (the discharges form with its yearly tabs); a pass with
// two years of discharge stored as one type-41 run with its yearly discharges.
TEST_F(AtmosRecipeTest, VariableIndividualRecipeDiffersInItsDoseStepAndStoresYearlyDischarges) {
  auto constant = make<TAtmosIndiDose>(ATMOS_INDI_TYPE);
  for (const bool forLoad : {false, true}) {
    SCOPED_TRACE(forLoad ? "load" : "make");
    auto recipe = make<TAtmosVarIndiDose>(ATMOS_VAR_INDI_TYPE, forLoad);
    ASSERT_EQ(recipe->RecipeComps.size(), constant->RecipeComps.size());
    ASSERT_EQ(recipe->NumRequestors, constant->NumRequestors);
    const std::size_t last = recipe->RecipeComps.size() - 1;
    for (std::size_t i = 0; i < last; ++i)
      EXPECT_EQ(typeid(*recipe->RecipeComps[i]), typeid(*constant->RecipeComps[i])) << i;
    EXPECT_EQ(typeid(*recipe->RecipeComps[last]), typeid(TCalcAtmosVarIndiDose));
    EXPECT_EQ(typeid(*constant->RecipeComps[last]), typeid(TCalcAtmosIndiDose));
  }

  registerAssessAtmosRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, ATMOS_VAR_INDI_TYPE, 2));
  ASSERT_TRUE(window->Implemented()) << messages.texts().join(" | ").toStdString();
  EXPECT_FALSE(messages.texts().join("|").contains("not available"));
  auto* made = dynamic_cast<TAtmosVarIndiDose*>(window->Recipe);
  ASSERT_NE(made, nullptr);
  ExpectEveryButtonOpensItsForm(*window);
  auto* discharges = static_cast<TRequester*>(made->RecipeComps[INDI_POSITIONS.StackDischarges]);
  auto* form = static_cast<TfrmAtmosStackDischarges*>(discharges->Form);
  EXPECT_TRUE(form->IsVariable());
  EXPECT_EQ(form->tabYears->tabText(0), "Year 1");

  const int plumeRun = storePlumeRun();
  auto recipe = make<TAtmosVarIndiDose>(ATMOS_VAR_INDI_TYPE);
  setUp(recipe->Assessment, plumeRun);
  TAtmosDoseInputs& inputs = recipe->Inputs();
  inputs.recipeTimes = {1, 2};
  inputs.setYearsDischarge(2);
  inputs.SetVariableStackArraySize();
  inputs.VariableStackDis[0][0]->AddDischarge("Cs-137", DISCHARGE);
  inputs.VariableStackDis[0][1]->AddDischarge("Cs-137", 2 * DISCHARGE);
  ASSERT_TRUE(runCalculators(*recipe)) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(host.status, "Run Complete");
  EXPECT_TRUE(host.statuses.contains("Calculating individual doses from yearly discharges"));
  const std::string stored = std::to_string(recipe->AmtID);
  EXPECT_EQ(count("select amt_type_id from amt where amt_id = " + stored), ATMOS_VAR_INDI_TYPE);
  EXPECT_EQ(count("select count(*) from amt_variable_discharges where amt_id = " + stored), 2);
  // Inhalation of the plume: each output time takes its own year's discharge.
  const TSixDimDynArray& doses = recipe->Calc->doses.Doses;
  ASSERT_GT(doses[1][0][0][0][0][0], 0);
  EXPECT_NEAR(doses[1][0][0][0][1][0], 2 * doses[1][0][0][0][0][0], 1e-9 * doses[1][0][0][0][0][0]);

  // Re-opened in the set-up window with its years and yearly discharges, and run again from there through
  // every requester (the discharges form settles its yearly tabs on OK): the same doses, a new run.
  std::unique_ptr<TfrmRecipeSetUp> reopened(TfrmRecipeSetUp::Load(recipe->AmtID, nullptr, &manager));
  ASSERT_TRUE(reopened->Implemented()) << messages.texts().join(" | ").toStdString();
  auto* loaded = dynamic_cast<TAtmosVarIndiDose*>(reopened->Recipe);
  ASSERT_NE(loaded, nullptr);
  const TAtmosIndiAssessment& a = loaded->Assessment;
  EXPECT_EQ(a.NoYearsDischarge(), 2);
  ASSERT_EQ(a.VariableStackDis.size(), 1u);
  ASSERT_EQ(a.VariableStackDis[0].size(), 2u);
  EXPECT_EQ(a.VariableStackDis[0][1]->propertyDischarges(), (TDischarges{{"Cs-137", 2 * DISCHARGE}}));
  reopened->setRunTexts(QStringLiteral("Variable again"), QStringLiteral("re-opened"));
  manager.saved = false;
  reopened->btnRunClick();
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  EXPECT_NE(loaded->AmtID, recipe->AmtID);
  // With only a plume run chosen the supporting-models requester keeps the single output time 1.
  ASSERT_EQ(a.recipeTimes, TIntArray{1});
  EXPECT_EQ(loaded->Calc->doses.Doses[1][0][0][0][0][0], doses[1][0][0][0][0][0]);
}

TEST_F(AtmosRecipeTest, StoredAssessmentReopensInTheSetUpWindowAndRunsAgain) {
  const int plumeRun = storePlumeRun();
  auto first = make<TAtmosIndiDose>(ATMOS_INDI_TYPE);
  setUp(first->Assessment, plumeRun);
  ASSERT_TRUE(runCalculators(*first)) << messages.texts().join(" | ").toStdString();
  const int stored = first->AmtID;
  const double adult = first->Calc->doses.Doses[1][0][0][0][0][0];

  registerAssessAtmosRecipes(recipeFactory());
  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Load(stored, nullptr, &manager));
  ASSERT_TRUE(window->Implemented()) << messages.texts().join(" | ").toStdString();
  auto* loaded = dynamic_cast<TAtmosIndiDose*>(window->Recipe);
  ASSERT_NE(loaded, nullptr);
  const TAtmosIndiAssessment& a = loaded->Assessment;
  EXPECT_EQ(a.recipeStacks.Site(), "Example Inland Site");
  EXPECT_EQ(a.recipeStacks.GetModelID("Virev model"), plumeRun);
  EXPECT_EQ(a.recipeStacks.MetID(), 1);
  ASSERT_EQ(a.recipeStacks.Count(), 1);
  EXPECT_EQ(a.recipeStacks.GetDischargeObject(0).GetDischargeRate(0), DISCHARGE);
  ASSERT_EQ(a.recipeReceptors.Count(), 1);
  EXPECT_EQ(a.recipeReceptors.GetDistance(0), 1000);
  EXPECT_EQ(a.recipeTimes, TIntArray{1});
  EXPECT_TRUE(a.recipePathways.InhalationPathwaySelected());
  EXPECT_FALSE(a.recipePathways.ExternalPathwaySelected());

  // Run from the window: every requester's form is accepted as restored, the doses come out the same
  // and are stored under the new name.
  window->setRunTexts(QStringLiteral("Run again"), QStringLiteral("re-opened"));
  manager.saved = false;
  window->btnRunClick();
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  EXPECT_NE(loaded->AmtID, stored);
  EXPECT_NEAR(loaded->Calc->doses.Doses[1][0][0][0][0][0], adult, 1e-12 * adult);

  // A stored run of another type is refused, not read as an individual assessment.
  const int other = makeRun("not an assessment", ATMOS_COLL_TYPE);
  messages.clear();
  TAtmosIndiDose fresh(&host, ATMOS_INDI_TYPE);
  fresh.BlankCalculators();
  EXPECT_THROW(fresh.LoadAssessment(other), std::runtime_error);
}

TEST_F(AtmosRecipeTest, InputFileLoadsOnlyForASiteInTheDatabase) {
  const int plumeRun = storePlumeRun();
  std::ifstream in(std::string(VELTA_ATMOS_XML_SAMPLES) + "/individual.xml");
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  xml.replace(xml.find("<id>9001</id>"), 13, "<id>" + std::to_string(plumeRun) + "</id>");
  const auto load = [](const std::string& content) {
    std::string error;
    auto doc = xml::XmlDocument::loadText(content, error);
    EXPECT_TRUE(doc) << error;
    return doc;
  };

  auto recipe = make<TAtmosIndiDose>(ATMOS_INDI_TYPE);
  std::string elsewhere = xml;
  elsewhere.replace(elsewhere.find(" Example Inland Site "), 21, "Atlantis");
  recipe->LoadFromXMLFile(*load(elsewhere));
  EXPECT_EQ(messages.texts().join("|"), "Site name not in database.");
  EXPECT_EQ(recipe->recipeStacks().GetModelID("Virev model"), 0);
  EXPECT_EQ(recipe->recipeStacks().Count(), 1);

  messages.clear();
  recipe->LoadFromXMLFile(*load(xml));
  EXPECT_EQ(recipe->recipeStacks().Site(), "Example Inland Site");
  EXPECT_EQ(recipe->recipeStacks().GetModelID("Virev model"), plumeRun);
  EXPECT_EQ(recipe->recipeStacks().Count(), 2);
  EXPECT_EQ(recipe->recipeStacks().GetName(1), "Second stack");
  EXPECT_EQ(recipe->recipeTimes(), (TIntArray{1, 50}));
  EXPECT_EQ(recipe->recipeReceptors().GetName(0), "Farm");
}

}  // namespace
}  // namespace velta::atmos
