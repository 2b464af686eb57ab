// The river model runs end to end, offscreen, on a copy of the bundled database: screening and dynamic
// runs stepped through in run mode and stored, re-opened with the same inputs, XML inputs, runs that
// stop and store nothing, and the rules of the input forms.
#include <gtest/gtest.h>

#include "database_fixture.h"
#include "element_dep_params_form.h"
#include "factory_recipe.h"
#include "gui_test_application.h"
#include "installation_paths.h"
#include "program_state.h"
#include "recording_host.h"
#include "river_model_forms.h"
#include "river_model_run.h"
#include "river_recipes.h"
#include "temp_database.h"
#include "velta_db/river_interface.h"
#include "xml_document.h"

namespace velta::models {
namespace {

using velta::testing::RecordingHost;
using velta::testing::RecordingManager;
using DialogResult = ui::DialogResult;

class RiverModelRecipeTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    setProgramBinFolder(velta::testing::stagedInstallation() / "bin");
    CurrentProjectID = GLOBAL_PROJECT;
  }
  void TearDown() override { CurrentProjectID = NO_PROJECT; }

  template <typename Run>
  std::unique_ptr<Run> newRun(int type, bool forLoad = false) {
    auto run = velta::testing::MakeRecipe<Run>(registerRiverRecipes, type, forLoad, &host);
    if (run) run->AmtModel = type;
    return run;
  }
  std::unique_ptr<xml::XmlDocument> document(const std::string& text, const char* schema) {
    std::string error;
    auto doc = xml::XmlDocument::loadText(text, error);
    EXPECT_TRUE(doc) << error;
    EXPECT_EQ(xml::validateAgainstSchema(*doc, velta::testing::stagedInstallation() / "XML Schema" / schema),
              "");
    return doc;
  }
  long long runsOfType(int type) {
    return count("select count(*) from amt where amt_type_id = " + std::to_string(type));
  }
  std::string temp() const { return (database.folder() / "temp").string(); }

  void runPass(TRecipe& run) { velta::testing::RunPass(run, manager); }

  RecordingManager manager;
  RecordingHost host{&manager};
};

TEST_F(RiverModelRecipeTest, SimpleScreeningRunIsStoredAndReopened) {
  auto run = newRun<TRiverScreening>(6);
  run->NucData.AddNuclide("Sr-90");
  run->NucData.AddNuclide("Cs-137");
  run->NucData.SetDischargeRate(0, 1.234567e12);  // kept whole, not as shown
  auto* params = run->paramsRequester();
  params->FlowRate = 1;
  params->SSL = 1e-5;
  runPass(*run);
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(runsOfType(6), 1);

  // Cs-137 with the database's Kd: U = 1/(Q c), F = U/(1 + 1e-5 * 2000).
  const auto& concs = run->screeningCalculator()->Concs;
  EXPECT_NEAR(concs.UnfiltConc[0], 1 / 3.1536e7, 1e-15);
  const double kd = run->NucData.GetGeneralParams()[0][0];
  EXPECT_DOUBLE_EQ(concs.FiltConc[0], concs.UnfiltConc[0] / (1 + 1e-5 * kd));
  TStringArray nuclides, media;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(db::ReadRiverScreeningForViewer(run->AmtID, temp(), nuclides, values, media));
  EXPECT_EQ(nuclides[0], "Cs-137 (1.23E+12 Bq/y)");
  EXPECT_NEAR(values[1][0], concs.FiltConc[0] * 1.234567e12, 5e-4 * concs.FiltConc[0] * 1.234567e12);

  auto reopened = newRun<TRiverScreening>(6, true);
  reopened->LoadAssessment(run->AmtID);
  EXPECT_EQ(reopened->NucData.NuclideCount(), 2);
  EXPECT_EQ(reopened->NucData.DischargeRate(0), 1.234567e12);
  EXPECT_EQ(reopened->paramsRequester()->ModelType, 0);
  EXPECT_EQ(reopened->paramsRequester()->Depth, -1);
  EXPECT_EQ(reopened->paramsRequester()->DilutionFactor, -1);
  EXPECT_EQ(reopened->NucData.GetGeneralParams()[0], run->NucData.GetGeneralParams()[0]);
}

TEST_F(RiverModelRecipeTest, DynamicRunThroughTheSolverIsStoredAndReopened) {
  auto run = newRun<TRiverDynamic>(14);
  run->NucData.AddNuclide("Cs-137");
  run->NucData.SetDischargeRate(0, 1e9);
  run->paramsRequester()->Characteristics = {{50, 1e-4, 5e-5, 5000, 2, 50, 0.1},
                                             {60, 2e-4, 6e-5, 6000, 2.5, 60, 0.2}};
  run->paramsRequester()->Density = 2.6;
  run->treatmentRequester()->ChosenTreatment = 1;
  run->timesRequester()->Times.Clear();
  run->timesRequester()->Times.Add(1);
  run->timesRequester()->Times.Add(10);
  runPass(*run);
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  const auto& concs = run->dynamicCalculator()->Concs;
  const double coag = run->NucData.GetTreatmentParams()[0][0];
  EXPECT_DOUBLE_EQ(concs.TreatConc[0][1][1], coag * concs.FiltConc[0][1][1]);
  EXPECT_GT(concs.SedConc[0][1][1], 0);

  auto reopened = newRun<TRiverDynamic>(14, true);
  reopened->LoadAssessment(run->AmtID);
  EXPECT_EQ(reopened->paramsRequester()->Characteristics, run->paramsRequester()->Characteristics);
  EXPECT_EQ(reopened->paramsRequester()->Density, 2.6);
  EXPECT_EQ(reopened->treatmentRequester()->ChosenTreatment, 1);
  EXPECT_EQ(reopened->NucData.GetTreatmentParams()[0][0], coag);
  EXPECT_EQ(reopened->NucData.GetTreatmentParams()[1][0], 0);  // the method not chosen
  EXPECT_EQ(reopened->NucData.GetGeneralParams(), run->NucData.GetGeneralParams());
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(reopened->timesRequester()->Times), (TDoubleArray{1, 10}));
}

TEST_F(RiverModelRecipeTest, RunsThatCannotBeComputedStoreNothing) {
  // A nuclide without a decay rate would grow instead of decay.
  exec("update nuclide set decay_rate = null where name = 'Cs-137'");
  auto run = newRun<TRiverScreening>(6);
  run->NucData.AddNuclide("Cs-137");
  run->paramsRequester()->FlowRate = 1;
  run->paramsRequester()->SSL = 1e-5;
  runPass(*run);
  EXPECT_FALSE(manager.saved);
  EXPECT_TRUE(messages.texts().contains(QStringLiteral("Error while getting decay rate for Cs-137")));

  // A river section of zero depth is refused before the solver runs.
  auto dynamic = newRun<TRiverDynamic>(14);
  dynamic->NucData.AddNuclide("Sr-90");
  dynamic->paramsRequester()->Characteristics = {{50, 1e-4, 5e-5, 5000, 0, 50, 0.1}};
  dynamic->paramsRequester()->Density = 2.6;
  runPass(*dynamic);
  EXPECT_FALSE(manager.saved);
  EXPECT_EQ(runsOfType(6) + runsOfType(14), 0);
}

TEST_F(RiverModelRecipeTest, InputsFromXmlFiles) {
  auto dynamic = newRun<TRiverDynamic>(14);
  dynamic->LoadFromXMLFile(*document(R"(<?xml version="1.0"?>
<input><name>x</name><description>d</description><type>Dynamic river model</type><moduledata>
<discharge><nuclide><name>Cs-137</name><amount>2.5E+10</amount></nuclide>
 <nuclide><name>Sr-90</name><amount>1E+9</amount></nuclide></discharge>
<rivchar><density>2.5</density>
 <rivsection><flowrate>50</flowrate><bedsediment>0.0001</bedsediment><ssl>5E-5</ssl><length>5000</length>
  <width>50</width><depth>2</depth><depthbed>0.1</depthbed></rivsection></rivchar>
<treatment><method> slow sand FILTRATION </method><elementtreat><name>caesium</name><treat>0.25</treat></elementtreat></treatment>
<elementdepend><element><name>Strontium</name><kd>123</kd><fishcf>45</fishcf><schaeffer>0.5</schaeffer></element></elementdepend>
<outputtimes><years>1</years><years>50</years></outputtimes>
</moduledata></input>)",
                                     "RivDyn.xsd"));
  const auto& data = dynamic->NucData;
  EXPECT_EQ(data.DischargeRate(0), 2.5e10);
  EXPECT_EQ(dynamic->paramsRequester()->Characteristics.size(), 1u);
  EXPECT_EQ(dynamic->paramsRequester()->Characteristics[0].SedDepth, 0.1);
  EXPECT_EQ(dynamic->treatmentRequester()->ChosenTreatment, 2);
  const auto treatment = data.GetTreatmentParams();
  EXPECT_EQ(treatment[1][0], 0.25);  // Caesium's sand factor
  EXPECT_EQ(treatment[0][0], 0);     // the other method's factors become 0
  const auto general = data.GetGeneralParams();
  EXPECT_EQ(general[0][1], 123);
  EXPECT_EQ(general[1][1], 0.5);
  EXPECT_EQ(general[0][0], data.GetDefaultGeneralParams()[0][0]);  // Caesium left out: database values
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(dynamic->timesRequester()->Times), (TDoubleArray{1, 50}));

  auto screening = newRun<TRiverScreening>(6);
  screening->LoadFromXMLFile(
      *document(R"(<input><name>x</name><description>d</description><type>t</type><moduledata>
<discharge><nuclide><name>Cs-137</name><amount>1E+9</amount></nuclide></discharge>
<scrmodel>Extended screening model</scrmodel>
<rivchar><flowrate>10</flowrate><ssl>1E-5</ssl><depth>2</depth><width>abc</width></rivchar>
</moduledata></input>)",
                "RivScreen.xsd"));
  EXPECT_EQ(screening->paramsRequester()->ModelType, 2);
  EXPECT_EQ(screening->paramsRequester()->FlowRate, 10);
  EXPECT_EQ(screening->paramsRequester()->Width, -1);  // not a number: the form will ask for it
  EXPECT_EQ(screening->paramsRequester()->EffluentFlow, -1);
  std::string error;
  const auto unknown = xml::XmlDocument::loadText(
      "<input><moduledata><scrmodel>Extended model</scrmodel></moduledata></input>", error);
  EXPECT_THROW(screening->paramsRequester()->LoadFromXML(*unknown), std::runtime_error);
}

TEST_F(RiverModelRecipeTest, XmlValuesTheFormsRefuseAreRefused) {
  const auto refusal = [](TRequester& requester, const std::string& moduledata) {
    std::string error;
    const auto doc =
        xml::XmlDocument::loadText("<input><moduledata>" + moduledata + "</moduledata></input>", error);
    EXPECT_TRUE(doc) << error;
    try {
      if (auto* r = dynamic_cast<TReqRiverScreeningParams*>(&requester)) r->LoadFromXML(*doc);
      if (auto* r = dynamic_cast<TReqRiverDynamicParams*>(&requester)) r->LoadFromXML(*doc);
      if (auto* r = dynamic_cast<TReqRiverNuclides*>(&requester)) r->LoadFromXML(*doc);
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
    return std::string("accepted");
  };
  auto screening = newRun<TRiverScreening>(6);
  auto dynamic = newRun<TRiverDynamic>(14);
  const std::string section =
      "<bedsediment>0.0001</bedsediment><ssl>5E-5</ssl><width>50</width><depth>2</depth><depthbed>0.1</"
      "depthbed>";
  const struct {
    const char* name;
    TRequester* requester;
    std::string moduledata, message;
  } rows[] = {
      {"a screening flow rate of 0", screening->paramsRequester(),
       "<scrmodel>Extended screening model</scrmodel><rivchar><flowrate>0</flowrate></rivchar>",
       "The input file's flowrate (0) is refused: The annual flow rate must be between 0.001 and 1000000."},
      {"a negative depth", screening->paramsRequester(),
       "<scrmodel>Extended screening "
       "model</scrmodel><rivchar><flowrate>10</flowrate><depth>-2</depth></rivchar>",
       "The input file's depth (-2) is refused: The depth must be between 0.1 and 100."},
      {"a section of negative length", dynamic->paramsRequester(),
       "<rivchar><density>2.5</density><rivsection><flowrate>50</flowrate><length>-5</length>" + section +
           "</rivsection></rivchar>",
       "The input file's section 1 length (-5) is refused: The Length (m) must be between 100 and 1000000."},
      {"a bed density of 0", dynamic->paramsRequester(), "<rivchar><density>0</density></rivchar>",
       "The input file's density (0) is refused: The density of river bed sediments must be above 0 t/m3 and "
       "at "
       "most 1.0E+30 t/m3."},
      {"a negative discharge", dynamic->nuclidesRequester(),
       "<discharge><nuclide><name>Cs-137</name><amount>-1</amount></nuclide></discharge>",
       "The input file's amount of Cs-137 (-1) is refused: The discharge rate must be between 1.0E-30 Bq/y "
       "and "
       "1.0E+30 Bq/y"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(refusal(*row.requester, row.moduledata), row.message);
  }
}

TEST_F(RiverModelRecipeTest, RequestersRefuseIncompleteInput) {
  for (int k = 0; k < 160; ++k) testNuclide("Tt-" + std::to_string(100 + k));
  auto run = newRun<TRiverScreening>(6);
  auto* nuclides = run->nuclidesRequester();
  EXPECT_FALSE(nuclides->Process());
  EXPECT_EQ(messages.texts().back(), "At least one nuclide must be selected.");
  auto& form = nuclides->FormData();
  const auto all = form.AvailableNucs[0];
  for (int k = 0; k < 151; ++k) form.AddNuclide(all[k]);
  ASSERT_EQ(form.NuclideCount(), 151);
  EXPECT_FALSE(nuclides->Process());
  EXPECT_EQ(messages.texts().back(),
            "No more than 150 discharged nuclides can be calculated at once.  Please select fewer.");
  form.RemoveNuclide(form.NuclideName(0));
  EXPECT_TRUE(nuclides->Process());

  EXPECT_FALSE(run->paramsRequester()->Process());
  EXPECT_EQ(messages.texts().back(),
            "River characteristics for the selected model must be chosen before continuing.");
}

TEST_F(RiverModelRecipeTest, ScreeningFormOffersTheBounds) {
  auto run = newRun<TRiverScreening>(6);
  auto* form = static_cast<TfrmRiverScreeningParams*>(run->paramsRequester()->Form);
  using F = TfrmRiverScreeningParams;
  messages.scriptAnswers({DialogResult::Yes});
  form->CommitValue(F::FLOW_RATE, "2e6");
  EXPECT_EQ(form->Values[F::FLOW_RATE], 1e6);
  EXPECT_EQ(messages.texts().back(),
            "The maximum value for annual flow rate is 1000000 use this value instead?");
  messages.scriptAnswers({DialogResult::No});
  form->CommitValue(F::SSL, "1e-8");
  EXPECT_EQ(form->Values[F::SSL], -1);
  // A small bound shows its exponent as every other number does.
  EXPECT_EQ(messages.texts().back(),
            "The minimum value for suspended sediment load is 1E-6 use this value instead?");
  EXPECT_FALSE(form->FormIsValid());
  const auto asked = messages.texts().size();
  form->CommitValue(F::SSL, "0.001");  // the maximum itself: no question
  form->CommitValue(F::SSL, "abc");    // no number: the value stays, without a message
  EXPECT_EQ(messages.texts().size(), asked);
  EXPECT_EQ(form->Values[F::SSL], 0.001);
  EXPECT_EQ(form->edits[F::SSL]->text(), "1.00e-3");
  EXPECT_TRUE(form->FormIsValid());
  form->setModelType(1);
  EXPECT_FALSE(form->FormIsValid());
}

TEST_F(RiverModelRecipeTest, DynamicFormSectionsAndBounds) {
  auto run = newRun<TRiverDynamic>(14);
  auto* form = static_cast<TfrmRiverDynamicParams*>(run->paramsRequester()->Form);
  TRiverSections three;
  for (int s = 1; s <= 3; ++s) three.push_back({10.0 * s, 1e-4, 5e-5, 1000, 2, 20, 0.1});
  form->SetRiverCharacteristics(three, 2.6);
  // The density box, in a crowded row, still shows a whole value, the widest it takes included.
  form->show();
  form->txtDensity->setText(QStringLiteral("1.00E+30"));
  EXPECT_LE(form->txtDensity->fontMetrics().horizontalAdvance(form->txtDensity->text()),
            form->txtDensity->contentsRect().width() - 4);
  form->tabRiverChars->setCurrentIndex(1);  // dimensions: Length, Width, Depth
  messages.scriptAnswers({DialogResult::No});
  form->StoreCell(1, 2, "50");
  EXPECT_EQ(form->Params[1].Length, 1000);
  messages.scriptAnswers({DialogResult::Yes});
  form->StoreCell(1, 2, "50");
  EXPECT_EQ(form->Params[1].Length, 100);
  EXPECT_EQ(messages.texts().back(),
            "The minimum value for this parameter is 1.00E+2, use this value instead?");

  // "Remove first section": section 1 goes, 2 and 3 move up.
  form->rgpRemoveSections->button(0)->setChecked(true);
  form->updnNumSections->setValue(2);
  TRiverSections kept;
  double density = 0;
  form->GetRiverCharacteristics(kept, density);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0].WCV, 20);
  EXPECT_EQ(kept[1].WCV, 30);
  EXPECT_TRUE(form->GridIsComplete());

  form->CommitDensity("-3");
  EXPECT_EQ(messages.texts().back(),
            "The density of river bed sediments must be between 0 t/m3 and 1.0E+30 t/m3");
  EXPECT_EQ(form->SedimentDensity, 2.6);
  form->CommitDensity("0");
  EXPECT_FALSE(form->SedimentDensityIsValid());  // a density of 0 would divide by zero

  // Loading the default river: its three sections and density.
  form->cbxRivers->setCurrentIndex(1);
  messages.scriptAnswers({DialogResult::Ok});
  form->setProperty("tag", 0);
  form->cmdLoadRiverClick();
  form->GetRiverCharacteristics(kept, density);
  EXPECT_EQ(kept.size(), 3u);
  EXPECT_EQ(density, 2.6);
}

TEST_F(RiverModelRecipeTest, DischargeAndTreatmentFormsKeepValidValuesOnly) {
  auto run = newRun<TRiverDynamic>(14);
  auto* nuclides = static_cast<TfrmRiverNuclides*>(run->nuclidesRequester()->Form);
  nuclides->AddNuclides({"Sr-90", "Cs-137"});
  EXPECT_EQ(nuclides->sgdNuclides->item(1, 0)->text(), "Cs-137");
  // A number out of range, also one too large for a double, is refused with the range; text that is not a
  // number gives the previous text back without a message.
  const char* const range = "The discharge rate must be between 1.0E-30 Bq/y and 1.0E+30 Bq/y";
  const struct {
    const char* typed;
    const char* warning;  // none for ""
    double rate;
    const char* shown;
  } rates[] = {{"0", range, 1.0, "1.00E+0"},
               {"1E+400", range, 1.0, "1.00E+0"},
               {"abc", "", 1.0, "1.00E+0"},
               {"1.0E-30", "", 1e-30, "1.00E-30"}};
  for (const auto& r : rates) {
    SCOPED_TRACE(r.typed);
    messages.clear();
    nuclides->CommitRate(1, r.typed);
    EXPECT_EQ(messages.texts(), *r.warning ? QStringList{r.warning} : QStringList());
    EXPECT_EQ(nuclides->NuclideInfo.DischargeRate(0), r.rate);
    EXPECT_EQ(nuclides->sgdNuclides->item(1, 1)->text(), r.shown);
  }
  nuclides->RemoveRow(2);
  EXPECT_EQ(nuclides->NuclideInfo.NuclideCount(), 1);

  auto* treatment = static_cast<TfrmRiverWaterTreatment*>(run->treatmentRequester()->Form);
  treatment->Elements = {"Caesium (Cs)"};
  treatment->GridValues = {{0.3}, {0.4}};
  treatment->DefaultValues = {{0.3}, {0.4}};
  treatment->setTreatment(1);
  messages.clear();
  treatment->CommitCell(1, "-0.5");  // ignored, without a message
  EXPECT_EQ(treatment->GridValues[0][0], 0.3);
  EXPECT_EQ(treatment->sgdParams->item(1, 2)->text(), "3.00E-1");
  EXPECT_TRUE(messages.texts().isEmpty());
  treatment->CommitCell(1, "0");
  EXPECT_EQ(treatment->GridValues[0][0], 0);
  treatment->CommitCell(1, "0.7");
  EXPECT_EQ(treatment->GridValues[0][0], 0.7);
  treatment->ReloadDefault(1);
  EXPECT_EQ(treatment->GridValues[0][0], 0.3);
  treatment->GridValues[0][0] = -1;
  EXPECT_FALSE(treatment->GridIsValid());
  EXPECT_EQ(messages.texts().back(), "Value(s) missing for Caesium (Cs).");
}

}  // namespace
}  // namespace velta::models
