// The resuspension runs end to end, offscreen, on a copy of the bundled database: a fixed run stepped in
// run mode, stored, read back and re-opened; a variable run from an input file; the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "aerol_run.h"
#include "installation_paths.h"
#include "recipe_test_support.h"
#include "temp_database.h"
#include "velta_db/aerol_interface.h"
#include "velta_db/nuclides.h"

namespace velta::models {
namespace {

class AerolRecipeTest : public testing::RecipeTest {
 protected:
  double decayRate(const std::string& name) {
    TDoubleArray rates;
    EXPECT_TRUE(db::GetDecayRates({name}, rates));
    return rates.at(0);
  }
  static void setTimes(TAerolRun& run, std::initializer_list<double> years) {
    auto& times = run.outputTimesRequester()->Times;
    times.Clear();
    for (double t : years) times.Add(t);
  }
  static std::string input(const std::string& type, const std::string& extra) {
    return "<input><name>x</name><description>d</description><type>" + type +
           "</type><moduledata><discharge><deposition>3</deposition>"
           "<nuclide><name>Sr-90</name></nuclide><nuclide><name>Cs-137</name></nuclide></discharge>"
           "<outputtimes><years>1</years><years>2</years></outputtimes>" +
           extra + "</moduledata></input>";
  }
};

TEST_F(AerolRecipeTest, FixedRunIsStoredReadBackAndReopened) {
  auto run = newRun<TAerolRun>(AEROL_RUN_TYPE);
  EXPECT_EQ(run->NumRequestors, 2);
  EXPECT_EQ(run->RecipeCompCount, 3);
  auto& nuclides = run->nuclidesRequester()->NucData;
  nuclides.AddNuclide("Cs-137");
  nuclides.setDepositionRate(2.0);
  setTimes(*run, {1, 10});
  const auto listing = debugFolder("aerol") / "results.txt";
  std::filesystem::remove(listing);
  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(host.status, "Run Complete");
  EXPECT_FALSE(std::filesystem::exists(listing));  // no listing without the debug switch

  TStringArray captions;
  TIntArray times;
  TTwoDimDoubleArray values;
  double rate = 0;
  ASSERT_TRUE(db::ReadAerolForViewer(run->AmtID, captions, times, values, rate, workFolder()));
  EXPECT_EQ(times, (TIntArray{1, 10}));
  EXPECT_EQ(rate, 2.0);
  ASSERT_GE(captions.size(), 1u);
  EXPECT_EQ(captions[0], "Cs-137");
  // The stored value is the closed form for Cs-137 at ten years, scaled by the rate, to four digits.
  const double expected = 2.0 * ResuspensionIntegral(decayRate("Cs-137"), 3650);
  EXPECT_NEAR(values[1][0], expected, 5e-4 * expected);

  // Re-opened: the discharged nuclide alone, the rate and the times.
  auto reopened = newRun<TAerolRun>(AEROL_RUN_TYPE);
  reopened->LoadAssessment(run->AmtID);
  const auto& loaded = reopened->nuclidesRequester()->NucData;
  ASSERT_EQ(loaded.Count(), 1);
  EXPECT_EQ(loaded.GetNuclideInfo(0, 0), "Cs-137");
  EXPECT_EQ(loaded.DepositionRate(), 2.0);
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(reopened->outputTimesRequester()->Times), (TDoubleArray{1, 10}));

  // With the debug switch the listing is written.
  DebugModelFiles = true;
  ASSERT_TRUE(runPass(*reopened));
  EXPECT_TRUE(std::filesystem::exists(listing));
}

TEST_F(AerolRecipeTest, VariableRunFromAnInputFile) {
  const auto doc = document(input("Variable Aerol model", "<yearsdisch>2</yearsdisch>"));
  EXPECT_EQ(xml::validateAgainstSchema(*doc, velta::testing::stagedInstallation() / "XML Schema" /
                                                 "Variable_Aerol.xsd"),
            "");
  auto run = newRun<TVarAerolRun>(VAR_AEROL_RUN_TYPE);
  EXPECT_EQ(run->AmtTypeName, "Variable Aerol model");
  EXPECT_EQ(run->RecipeCompCount, 4);
  run->LoadFromXMLFile(*doc);
  EXPECT_TRUE(run->nuclidesRequester()->IsIndividual);  // no assessment type given: individual
  EXPECT_EQ(run->nuclidesRequester()->NucData.DepositionRate(), 3.0);
  EXPECT_EQ(run->YearsDischarge(), 2);
  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  const auto* calc = run->varCalculator();
  EXPECT_EQ(calc->DischTimes, (TDoubleArray{365, 730}));
  const int id = run->AmtID;
  EXPECT_EQ(count("select evx_type_flag from aerol_amt where amt_id = " + std::to_string(id)), 1);
  EXPECT_EQ(count("select years_discharge from aerol_amt where amt_id = " + std::to_string(id)), 2);

  // The second discharge time holds the increase over the first year.
  TStringArray captions;
  TIntArray times;
  TTwoDimDoubleArray values;
  double rate = 0;
  int years = 0;
  ASSERT_TRUE(db::ReadVarAerolForViewer(id, captions, years, times, values, rate, workFolder()));
  const auto row = std::find(captions.begin(), captions.end(), "Cs-137") - captions.begin();
  const double lambda = decayRate("Cs-137");
  const double increase = 3.0 * (ResuspensionIntegral(lambda, 730) - ResuspensionIntegral(lambda, 365));
  EXPECT_NEAR(values[1][row], increase, 5e-4 * increase);

  auto reopened = newRun<TVarAerolRun>(VAR_AEROL_RUN_TYPE);
  reopened->LoadAssessment(id);
  EXPECT_EQ(reopened->nuclidesRequester()->NucData.Count(), 2);
  EXPECT_TRUE(reopened->nuclidesRequester()->IsIndividual);
  EXPECT_EQ(reopened->YearsDischarge(), 2);

  // "false" gives a collective assessment; without years of discharge the run stores one year.
  auto collective = newRun<TVarAerolRun>(VAR_AEROL_RUN_TYPE);
  collective->LoadFromXMLFile(*document(input("Variable Aerol model", "<evxtypeflag>false</evxtypeflag>")));
  EXPECT_FALSE(collective->nuclidesRequester()->IsIndividual);
  ASSERT_TRUE(runPass(*collective));
  EXPECT_EQ(count("select years_discharge from aerol_amt where amt_id = " + std::to_string(collective->AmtID)), 1);
  EXPECT_EQ(count("select evx_type_flag from aerol_amt where amt_id = " + std::to_string(collective->AmtID)), 0);
}

TEST_F(AerolRecipeTest, RefusedInputs) {
  // An unknown nuclide is a load error naming it; a deposition that is no number is warned about.
  auto run = newRun<TAerolRun>(AEROL_RUN_TYPE);
  try {
    run->LoadFromXMLFile(*document(
        "<input><moduledata><discharge><deposition>1</deposition><nuclide><name>Xx-1</name></nuclide>"
        "</discharge></moduledata></input>"));
    ADD_FAILURE() << "an unknown nuclide was loaded";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "The input file names an unknown nuclide: Xx-1.");
  }
  auto other = newRun<TAerolRun>(AEROL_RUN_TYPE);
  other->nuclidesRequester()->LoadFromXML(*document(
      "<input><moduledata><discharge><deposition>abc</deposition></discharge></moduledata></input>"));
  EXPECT_TRUE(messages.texts().contains("Error in reading deposition"));
  EXPECT_EQ(other->nuclidesRequester()->NucData.DepositionRate(), 1.0);

  // No nuclide chosen, or more than 150.
  EXPECT_EQ(NuclideChoiceProblem(TNuclideHandler(AEROL_RUN_TYPE)), "At least one nuclide must be selected.");
  for (int k = 0; k < 20; ++k) testNuclide("Tq-" + std::to_string(k));
  TNuclideHandler many(AEROL_RUN_TYPE);
  for (const auto& name : many.GetAvailableNucs(0))
    if (many.Count() < 151) many.AddNuclide(name);
  ASSERT_EQ(many.Count(), 151);
  EXPECT_EQ(NuclideChoiceProblem(many),
            "No more than 150 discharged nuclides can be calculated at once.  Please select fewer.");

  // A nuclide without a decay rate stops the calculation: nothing is stored.
  auto missing = newRun<TAerolRun>(AEROL_RUN_TYPE);
  missing->nuclidesRequester()->NucData.AddNuclide("Tq-0");
  const auto before = count("select count(*) from amt");
  EXPECT_FALSE(runPass(*missing));
  EXPECT_TRUE(messages.texts().join("|").contains("There is no decay rate for Tq-0."));
  EXPECT_EQ(count("select count(*) from amt"), before);
}

TEST_F(AerolRecipeTest, NuclideFormShowsChainsAndTakesTheRate) {
  auto run = newRun<TVarAerolRun>(VAR_AEROL_RUN_TYPE);
  auto* requester = run->nuclidesRequester();
  requester->NucData.AddNuclide("Sr-90");
  run->Mode = 3;
  requester->Activate();
  auto* form = requester->form();
  EXPECT_EQ(form->SgdColCount, 6);
  EXPECT_EQ(form->sgdNuclidesSelected->item(0, 3)->text(), "Slow daughter");
  EXPECT_EQ(form->sgdNuclidesSelected->item(1, 0)->text(), "Sr-90");
  EXPECT_FALSE(form->txtDeposition->isEnabled());  // variable runs keep the loaded rate
  EXPECT_TRUE(form->rdgEvxType->isVisibleTo(form));
  EXPECT_EQ(form->lblSummary->text(), "1 nuclide selected");

  // The rate box of a fixed run: 1E-30 is taken, 1E+30 refused.
  auto fixed = newRun<TAerolRun>(AEROL_RUN_TYPE);
  fixed->Mode = 3;
  fixed->nuclidesRequester()->Activate();
  auto* fixedForm = fixed->nuclidesRequester()->form();
  EXPECT_FALSE(fixedForm->rdgEvxType->isVisibleTo(fixedForm));
  fixedForm->txtDeposition->setText("1E-30");
  fixedForm->txtDepositionExit();
  EXPECT_EQ(fixedForm->NucData.DepositionRate(), 1e-30);
  fixedForm->txtDeposition->setText("1E+30");
  fixedForm->txtDepositionExit();
  EXPECT_TRUE(messages.texts().contains("Deposition rate must be between 1.0E-30 Bq/m2/s and 1.0E+30 Bq/m2/s"));
  EXPECT_EQ(fixedForm->txtDeposition->text(), "1.00E-30");

  // A warning names only the members that do not deposit, without a leading comma.
  EXPECT_EQ(TfrmTerradNuclides::DepositWarning({"Kr-85"}),
            "The nuclides Kr-85 do not deposit on the ground so their results will be set to zero");
  EXPECT_EQ(TfrmTerradNuclides::DepositWarning({}), "");
}

}  // namespace
}  // namespace velta::models
