// The deposited-gamma runs end to end, offscreen, on a copy of the bundled database: fixed and variable
// runs through the real solver program and dose library, checked against the one-compartment closed
// form; a run from a soil-concentration file; the requesters' rules and refusals.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "installation_paths.h"
#include "recipe_test_support.h"
#include "temp_database.h"
#include "terrad_run.h"
#include "velta_db/nuclides.h"
#include "velta_db/statement_count.h"
#include "velta_db/terrad_interface.h"

namespace velta::models {
namespace {

class TerradRecipeTest : public testing::RecipeTest {
 protected:
  static void setTimes(TTerradRun& run, std::initializer_list<double> years) {
    auto& times = run.outputTimesRequester()->Times;
    times.Clear();
    for (double t : years) times.Add(t);
  }
  static void fillBoxes(TReqTerradMaterials& materials, const std::string& name, int boxes) {
    materials.SoilBoxMaterials.assign(boxes + 1, name);
    materials.SoilBoxMaterials[0] = "Air";
  }
  // The materials form of a new run, opened on its own and shown.
  static TfrmTerradMaterials* showMaterialsForm(TTerradRun& run) {
    run.Mode = 3;
    run.materialsRequester()->Activate();
    auto* form = run.materialsRequester()->form();
    form->show();
    return form;
  }
  std::filesystem::path writeFile(const std::string& text) {
    const auto file = database.folder() / "soil.txt";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // The names of the database's nuclides, by identifier from 1.
  static TStringArray nuclideNames() {
    TStringArray names;
    for (int id = 1;; ++id) {
      const auto name = db::GetNuclideName(id);
      if (name.empty()) return names;
      names.push_back(name);
    }
  }
  double decay(const std::string& name) {
    TDoubleArray rates;
    EXPECT_TRUE(db::GetDecayRates({name}, rates));
    return rates.at(0);
  }
};

// Every test that starts the solver is here: they share the solver's run folder.
TEST_F(TerradRecipeTest, SolverRunsAreStoredAndReopened) {
  auto run = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  EXPECT_EQ(run->RecipeCompCount, 5);
  EXPECT_FALSE(run->nuclidesRequester()->IsIndividual);
  auto& nuclides = run->nuclidesRequester()->NucData;
  nuclides.AddNuclide("Cs-137");
  nuclides.setDepositionRate(2.0);
  fillBoxes(*run->materialsRequester(), "Generic wet soil", 5);
  setTimes(*run, {1, 5, 50});
  DebugModelFiles = true;
  const auto listing = debugFolder("terrad") / "terrad_dll_params.txt";
  std::filesystem::remove(listing);
  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  EXPECT_TRUE(std::filesystem::exists(listing));
  EXPECT_TRUE(host.statuses.contains("Calling COMPSIM for Cs-137"));

  // The top layer of a unit deposition during the first year, leaving by decay and by migration k:
  // A(t) = S/(lambda + k) (1 - exp(-(lambda + k) t)) up to 365 d, then falling as exp(-(lambda + k) t).
  const auto* solver = run->compsimCalculator();
  ASSERT_GE(solver->DecayChain.size(), 1u);
  EXPECT_EQ(solver->DecayChain[0][0], "Cs-137");
  EXPECT_EQ(solver->ParentNuclides[0], "Cs-137");
  const double loss = decay("Cs-137") + 0.002;
  const double atOneYear = 86400.0 / loss * (1 - std::exp(-loss * 365));
  const double atFive = atOneYear * std::exp(-loss * (1825 - 365));
  const auto& top = solver->Concentrations[0][0][0];  // [time][member] of the top layer
  EXPECT_NEAR(top[0][0], atOneYear, 1e-3 * atOneYear);
  EXPECT_NEAR(top[1][0], atFive, 2e-3 * atFive);
  EXPECT_EQ(solver->DischargeTimes, (TDoubleArray{365, 1825, 18250}));  // the output times in days
  const auto& doses = run->libraryCalculator()->Call;
  EXPECT_EQ(doses.Nmat, 2);  // the air and the one soil
  EXPECT_EQ(doses.Material, (TIntArray{2, 2, 2, 2, 2}));
  EXPECT_GT(doses.doseratesum_set[0][0][0], 0.0);

  // Stored: the viewer shows the top layer scaled by the rate, the doses by organ.
  TStringArray captions;
  TIntArray times;
  TTwoDimDoubleArray values;
  double rate = 0;
  ASSERT_TRUE(
      db::ReadTerradForViewer(run->AmtID, true, "Cs-137", true, captions, times, values, rate, workFolder()));
  EXPECT_EQ(times, (TIntArray{1, 5, 50}));
  EXPECT_EQ(captions[5], "0m - 0.01m");
  EXPECT_NEAR(values[0][5], 2 * atOneYear, 2e-3 * 2 * atOneYear);

  // Re-opened: nuclides, rate, soil model, boxes and times come back.
  auto reopened = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  reopened->LoadAssessment(run->AmtID);
  EXPECT_EQ(reopened->nuclidesRequester()->NucData.Count(), 1);
  EXPECT_EQ(reopened->nuclidesRequester()->NucData.DepositionRate(), 2.0);
  EXPECT_EQ(reopened->materialsRequester()->SoilModel, "Undisturbed");
  EXPECT_EQ(reopened->materialsRequester()->SoilBoxMaterials[5], "Generic wet soil");
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(reopened->outputTimesRequester()->Times),
            (TDoubleArray{1, 5, 50}));
  DebugModelFiles = false;

  // A variable run from an input file: strontium in a well-mixed soil of a user material.
  const auto doc =
      document(R"(<input><name>x</name><description>d</description><type>Variable Terrad model</type>
<moduledata><discharge><deposition>1</deposition><nuclide><name>Sr-90</name></nuclide></discharge>
<soilmodel><id>2</id></soilmodel>
<materialtypes><material><name>Loam</name><density>1.4</density>
 <elements><element>oxygen</element><massfrac>0.6</massfrac></elements>
 <elements><element>Silicon</element><massfrac>0.4</massfrac></elements></material></materialtypes>
<soillayers><layer>Loam</layer></soillayers>
<outputtimes><years>1</years><years>2</years></outputtimes><yearsdisch>2</yearsdisch></moduledata></input>)");
  EXPECT_EQ(xml::validateAgainstSchema(
                *doc, velta::testing::stagedInstallation() / "XML Schema" / "Variable_Terrad.xsd"),
            "");
  auto variable = newRun<TTerradRun>(VAR_TERRAD_RUN_TYPE);
  EXPECT_EQ(variable->AmtTypeName, "Variable Terrad model");
  EXPECT_EQ(variable->RecipeCompCount, 6);
  EXPECT_TRUE(variable->nuclidesRequester()->IsIndividual);
  variable->LoadFromXMLFile(*doc);
  EXPECT_FALSE(variable->nuclidesRequester()->IsIndividual);  // no flag in the file: collective
  EXPECT_EQ(variable->materialsRequester()->SoilModel, "Well mixed");
  ASSERT_TRUE(runPass(*variable)) << messages.texts().join(" | ").toStdString();
  const int id = variable->AmtID;
  EXPECT_EQ(count("select years_discharge from terrad_amt where amt_id = " + std::to_string(id)), 2);
  // Strontium leaves the well-mixed layer at its own rate.
  const auto* varSolver = variable->compsimCalculator();
  const double srLoss = decay("Sr-90") + 0.00015;
  const double sr = 86400.0 / srLoss * (1 - std::exp(-srLoss * 365));
  ASSERT_FALSE(varSolver->DischargeTimes.empty());
  EXPECT_NEAR(varSolver->Concentrations[0][0][0][0][0], sr, 1e-3 * sr);
  auto reopenedVariable = newRun<TTerradRun>(VAR_TERRAD_RUN_TYPE);
  reopenedVariable->LoadAssessment(id);
  EXPECT_EQ(reopenedVariable->yearsRequester()->YearsDisch, 2);
  EXPECT_EQ(reopenedVariable->materialsRequester()->SoilBoxMaterials, (TStringArray{"Air", "Loam"}));

  // The forms' longest output time, 1E+8 years (3.65E+10 d, beyond a 32-bit count of days), is computed
  // and stored: the first year is as above, and by then Cs-137 has long gone from every layer.
  auto longest = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  longest->nuclidesRequester()->NucData.AddNuclide("Cs-137");
  longest->nuclidesRequester()->NucData.setDepositionRate(2.0);
  fillBoxes(*longest->materialsRequester(), "Generic wet soil", 5);
  setTimes(*longest, {1, 1e8});
  ASSERT_TRUE(runPass(*longest)) << messages.texts().join(" | ").toStdString();
  const auto* longSolver = longest->compsimCalculator();
  EXPECT_EQ(longSolver->DischargeTimes, (TDoubleArray{365, 3.65e10}));
  const auto& layers = longSolver->Concentrations[0][0];  // [box][time][member]
  EXPECT_NEAR(layers[0][0][0], atOneYear, 1e-3 * atOneYear);
  for (const auto& layer : layers) EXPECT_NEAR(layer[1][0], 0.0, 1e-6 * atOneYear);
  const auto& doseRates = longest->libraryCalculator()->Call.doseratesum_set[0];  // [time][organ]
  for (std::size_t organ = 0; organ < doseRates[0].size(); ++organ)
    EXPECT_NEAR(doseRates[1][organ], 0.0, 1e-6 * doseRates[0][organ]);
  ASSERT_TRUE(db::ReadTerradForViewer(longest->AmtID, true, "Cs-137", true, captions, times, values, rate,
                                      workFolder()));
  EXPECT_EQ(times, (TIntArray{1, 100000000}));

  // The variable run, two years of discharge: the two report times at 1E+8 years lie one year apart.
  auto longVariable = newRun<TTerradRun>(VAR_TERRAD_RUN_TYPE);
  longVariable->nuclidesRequester()->NucData.AddNuclide("Cs-137");
  longVariable->nuclidesRequester()->NucData.setDepositionRate(2.0);
  fillBoxes(*longVariable->materialsRequester(), "Generic wet soil", 5);
  setTimes(*longVariable, {1, 1e8});
  longVariable->yearsRequester()->YearsDisch = 2;
  ASSERT_TRUE(runPass(*longVariable)) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(longVariable->compsimCalculator()->DischargeTimes, (TDoubleArray{365, 36499999640, 3.65e10}));
}

TEST_F(TerradRecipeTest, RunFromASoilConcentrationFile) {
  auto run = newRun<TTerradRunFromFile>(TERRAD_FROM_FILE_RUN_TYPE);
  EXPECT_EQ(run->RecipeCompCount, 3);
  auto* file = run->fileRequester();
  file->form()->txtURL->setText(QString::fromStdString(
      writeFile("1 2 1 5\n3 0 0.05 0.2\n2 rest of the line\n2\n\tCs-137\x1b\r\n Ba-137m \n"
                "10 8  6 4  1 1  2 2\n"
                "5 4  3 2  1 1  2 2\n")
          .string()));
  ASSERT_TRUE(file->Process());
  const auto& contents = file->Contents;
  // Names are held without the blanks and control characters at their ends, as the store looks them up.
  EXPECT_EQ(contents.DecayChain, (TTwoDimStringArray{{"Cs-137", "Ba-137m"}}));
  EXPECT_EQ(contents.Values[0][0][0][0][1], 2.5);  // 5 at a deposition rate of 2
  EXPECT_EQ(contents.Values[1][0][1][1][0], 1.0);
  fillBoxes(*run->materialsRequester(), "Generic dry soil", 2);
  run->Mode = 3;
  run->materialsRequester()->Activate();
  auto* form = run->materialsRequester()->form();
  EXPECT_TRUE(form->FixedModelMode);
  EXPECT_EQ(form->NumBoxes, 2);
  EXPECT_EQ(form->lblBoxLayers[1]->text(), "0.05 - 0.20m");
  // A file's boxes are no model: no picture, the lists stacked under their labels.
  form->show();
  EXPECT_FALSE(form->imgModel->isVisible());
  EXPECT_TRUE(form->lblBox[1]->isVisible());
  EXPECT_TRUE(form->lblBoxLayers[1]->isVisible());
  EXPECT_FALSE(form->lblBoxLayers[2]->isVisible());
  EXPECT_GT(form->cbxCompartment[1]->y(), form->lblBox[1]->y());
  form->hide();
  ASSERT_TRUE(runPass(*run)) << messages.texts().join(" | ").toStdString();
  const auto id = std::to_string(run->AmtID);
  EXPECT_EQ(count("select count(*) from terrad_amt_soil_layers where amt_id = " + id), 3);
  EXPECT_EQ(count("select count(*) from amt_times where amt_id = " + id), 2);
  EXPECT_EQ(count("select count(*) from amt_nuclides where amt_id = " + id), 1);

  // A stored run of this type is not re-opened.
  RecipeFactory factory;
  registerAtmosTerrestrialRecipes(factory);
  RecipeFactory::Outcome outcome;
  EXPECT_EQ(factory.create(TERRAD_FROM_FILE_RUN_TYPE, true, &host, outcome), nullptr);
}

TEST_F(TerradRecipeTest, SoilConcentrationFilesRefused) {
  const std::string good = "1 1 1 2 0 0.1 2\n1\nCs-137\n5 6\n";
  const std::string NOT_VALID = "The selected file does not appear to be valid.\r\n";
  const std::string DEPTHS =
      "The depths must be 2 to 6 numbers, each deeper than the one before and within the soil the dose "
      "library models.";
  std::string times1000;
  for (int t = 1; t <= 1000; ++t) times1000 += std::to_string(t) + " ";
  // A thousand chains of a hundred members, within every limit of the dose library (1.2 MB), headed by
  // the database's nuclides in turn: the first to come round again heads a second chain.
  const auto nuclides = nuclideNames();
  ASSERT_GT(nuclides.size(), 2u);
  ASSERT_LT(nuclides.size(), 1000u);
  std::string thousandChains = "1000 1 1 2 0 0.1 2\n";
  for (std::size_t c = 0; c < 1000; ++c) {
    thousandChains += "100\n" + nuclides[c % nuclides.size()] + "\n";
    for (int m = 1; m < 100; ++m) thousandChains += "Ba-137m\n";
    for (int v = 0; v < 200; ++v) thousandChains += "1 ";
    thousandChains += "\n";
  }
  const std::string ONE_CHAIN_EACH = " does: a run keeps one chain for each deposited nuclide.";
  const std::string secondOfAHead = "Chain " + std::to_string(nuclides.size() + 1) + " begins with " +
                                    nuclides[0] + ", as chain 1" + ONE_CHAIN_EACH;
  // Room for n more numbers, without a name among them.
  const auto room = [](int n) {
    std::string ones;
    for (int k = 0; k < n; ++k) ones += "1 ";
    return ones;
  };
  struct Row {
    const char* name;
    std::string text, message;
  } rows[] = {
      {"a chain without members", "1 1 1 2 0 0.1 2\n0\n", "No Nuclides listed in file"},
      {"a misspelt nuclide", "1 1 1 2 0 0.1 2\n1\nCs-13x\n5 6\n", "Invalid nuclide: Cs-13x"},
      {"a name longer than any nuclide's", "1 1 1 2 0 0.1 2\n1\n" + std::string(8192, 'X') + "\n5 6\n",
       "Invalid nuclide: " + std::string(37, 'X') + "..."},
      {"a rate of 0", "1 1 1 2 0 0.1 0\n1\nCs-137\n5 6\n",
       NOT_VALID + "The deposition rate must be a number above 0."},
      {"a negative rate", "1 1 1 2 0 0.1 -2\n1\nCs-137\n5 6\n",
       NOT_VALID + "The deposition rate must be a number above 0."},
      {"a file that ends early", good.substr(0, good.size() - 3),
       NOT_VALID + "A value of chain 1 is missing or not a number."},
      {"depths not ascending", "1 1 1 2 0.1 0.1 2\n1\nCs-137\n5 6\n", NOT_VALID + DEPTHS},
      {"seven depths", "1 1 1 7 0 1 2 3 4 5 6 2\n1\nCs-137\n1 1 1 1 1 1 1 1 1 1 1 1\n", NOT_VALID + DEPTHS},
      {"deeper than the dose library reaches", "1 1 1 2 0 10 2\n1\nCs-137\n5 6\n", NOT_VALID + DEPTHS},
      {"a number that is none", "1 1 x 2 0 0.1 2\n1\nCs-137\n5 6\n",
       NOT_VALID + "An output time is missing or not a number."},
      {"a repeated output time", "1 4 1 2 5 5 2 0 0.1 2\n1\nCs-137\n1 2 5 5 1 2 5 5\n",
       NOT_VALID + "The output time 5 is listed twice."},
      // Declared counts that the rest of the file cannot hold are refused before they size anything.
      {"a million chains in a few bytes", "1000000 1 1 2 0 0.1 2\n1\nCs-137\n5 6\n",
       NOT_VALID + "The number of chains is missing, below 1 or more than the file holds."},
      {"a million chains of a thousand times", "1000000 1000 " + times1000 + " 2 0 0.1 2\n1\nCs-137\n",
       NOT_VALID + "The number of chains is missing, below 1 or more than the file holds."},
      {"more times than the file holds", "1 1000000 1 2 0 0.1 2\n1\nCs-137\n5 6\n",
       NOT_VALID + "The number of output times is missing, below 1 or more than the file holds."},
      {"a million members", "1 1 1 2 0 0.1 2\n1000000\nCs-137\n5 6\n",
       NOT_VALID + "The file ends before the 2000000 values of chain 1 (1000000 members)."},
      // Values a run cannot use.
      {"a negative activity", "1 1 1 2 0 0.1 2\n1\nCs-137\n-5 6\n",
       NOT_VALID + "The activity of Cs-137 in box 1 at output time 1 is negative."},
      {"a negative time integral", "1 1 1 2 0 0.1 2\n1\nCs-137\n5 -6\n",
       NOT_VALID + "The time integral of Cs-137 in box 1 at output time 1 is negative."},
      {"a negative output time", "1 1 -1 2 0 0.1 2\n1\nCs-137\n5 6\n",
       NOT_VALID + "The output time -1 y is below 1 year."},
      {"an output time no run can show", "1 1 1e300 2 0 0.1 2\n1\nCs-137\n5 6\n",
       NOT_VALID + "The output time 1E300 y is above 1E+08 years."},
      {"a fractional output time", "1 1 2.5 2 0 0.1 2\n1\nCs-137\n5 6\n",
       NOT_VALID + "The output time 2.5 y is not a whole number of years."},
      // Members: at least one a chain, each a nuclide of the database; the first unknown one is named.
      {"a chain of -1 members", "1 1 1 2 0 0.1 2\n-1\nCs-137\n5 6\n", "No Nuclides listed in file"},
      {"a second chain without members", "2 1 1 2 0 0.1 2\n1\nCs-137\n5 6\n0\n",
       "No Nuclides listed in file"},
      {"the first of two unknown names", "2 1 1 2 0 0.1 2\n2\nCs-137\nXx-1\n1 1 1 1\n1\nYy-2\n1 1\n",
       "Invalid nuclide: Xx-1"},
      {"a name in another case", "1 1 1 2 0 0.1 2\n1\nCS-137\n5 6\n", "Invalid nuclide: CS-137"},
      {"a name quoted as printable text", "1 1 1 2 0 0.1 2\n1\nCs\u202e-137\x01\u2028\n5 6\n",
       "Invalid nuclide: Cs\\u202e-137\\x01\\u2028"},
      {"a negative activity of a name with a control character", "1 1 1 2 0 0.1 2\n1\nCs\x1b-137\n-5 6\n",
       NOT_VALID + "The activity of Cs\\x1b-137 in box 1 at output time 1 is negative."},
      // Counts beyond what the dose library takes are refused on the count itself, though the file has room
      // for their values: no name is read, so a chain of a million members is refused at once.
      {"a chain of a million members", "1 1 1 2 0 0.1 2\n1000000\n" + room(2000000),
       NOT_VALID + "Chain 1 lists 1000000 members, more than the 100 the dose library takes."},
      {"a second chain of 101 members", "2 1 1 2 0 0.1 2\n1\nCs-137\n5 6\n101\n" + room(202),
       NOT_VALID + "Chain 2 lists 101 members, more than the 100 the dose library takes."},
      {"1001 chains", "1001 1 1 2 0 0.1 2\n" + room(1001),
       NOT_VALID + "The file lists 1001 chains, more than the 1000 the dose library takes."},
      {"100001 output times", "1 100001 " + room(100001),
       NOT_VALID + "The file lists 100001 output times, more than the 100000 the dose library takes."},
      // Each chain's first member is stored as its deposited nuclide, once a run. A second chain of it is
      // refused on its names: the values of that chain are not numbers, and are never read.
      {"two chains with the same head", "2 1 1 2 0 0.1 2\n1\nCs-137\n5 6\n2\nCs-137\nBa-137m\nx x x x\n",
       NOT_VALID + "Chain 2 begins with Cs-137, as chain 1" + ONE_CHAIN_EACH},
      {"the same head between blanks and control characters",
       "3 1 1 2 0 0.1 2\n1\nCo-60\n5 6\n1\nCs-137\n5 6\n1\n\t Cs-137\x1b\r\n5 6\n",
       NOT_VALID + "Chain 3 begins with Cs-137, as chain 2" + ONE_CHAIN_EACH},
      {"a repeat among a thousand chains of a hundred members", thousandChains, NOT_VALID + secondOfAHead},
  };
  SoilConcentrationFile contents;
  EXPECT_EQ(ReadSoilConcentrationFile(writeFile(good), contents), "");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ReadSoilConcentrationFile(writeFile(row.text), contents), row.message);
  }
  auto run = newRun<TTerradRunFromFile>(TERRAD_FROM_FILE_RUN_TYPE);
  auto* file = run->fileRequester();
  EXPECT_FALSE(file->Process());
  EXPECT_EQ(messages.texts().back(), "A file containing soil concentrations must be selected.");
  file->form()->cmdCheckClick();
  EXPECT_EQ(messages.texts().back(), "A file must be selected.");
  file->form()->txtURL->setText(QString::fromStdString(writeFile(good).string()));
  file->form()->cmdCheckClick();
  EXPECT_EQ(messages.texts().back(), "The file appears to be valid");

  // The files that once ended the program (a shape that cannot be allocated, a name longer than a
  // statement takes, a repeated time the Save refused), through the form's own button and its OK: each
  // ends in its message and nothing is taken.
  const auto named = [&rows](const std::string& name) {
    return &*std::find_if(std::begin(rows), std::end(rows), [&](const Row& row) { return row.name == name; });
  };
  for (const Row* crash : {&rows[13], &rows[2], &rows[10]}) {
    SCOPED_TRACE(crash->name);
    file->form()->txtURL->setText(QString::fromStdString(writeFile(crash->text).string()));
    file->form()->cmdCheck->click();
    EXPECT_EQ(messages.texts().back().toStdString(), crash->message);
    EXPECT_FALSE(file->Process());
    EXPECT_EQ(messages.texts().back().toStdString(), crash->message);
    EXPECT_FALSE(file->ValidFileSelected);
  }

  // The files whose run once computed and then failed to store a repeated nuclide are refused as the
  // others are, by the form's own button and its OK, without a look-up of their names.
  for (const Row* repeat : {named("two chains with the same head"),
                            named("a repeat among a thousand chains of a hundred members")}) {
    SCOPED_TRACE(repeat->name);
    file->form()->txtURL->setText(QString::fromStdString(writeFile(repeat->text).string()));
    db::CountStatements(true);
    file->form()->cmdCheck->click();
    EXPECT_EQ(messages.texts().back().toStdString(), repeat->message);
    EXPECT_FALSE(file->Process());
    EXPECT_EQ(db::StatementsRun(), 0);
    db::CountStatements(false);
    EXPECT_EQ(messages.texts().back().toStdString(), repeat->message);
    EXPECT_FALSE(file->ValidFileSelected);
  }
}

// Chains of any length up to the dose library's hundred members are taken when every member is a nuclide of
// the database and no two chains begin with the same one, whatever the decay data say of them; each
// distinct name is looked up once, never once a chain.
TEST_F(TerradRecipeTest, SoilConcentrationChainsOfKnownNamesAreTaken) {
  std::string hundredMembers = "1 1 1 2 0 0.1 2\n100\n";
  for (int m = 0; m < 100; ++m) hundredMembers += "Cs-137\n";
  for (int v = 0; v < 200; ++v) hundredMembers += "1 ";
  const auto nuclides = nuclideNames();
  ASSERT_GT(nuclides.size(), 2u);
  std::string chainPerNuclide = std::to_string(nuclides.size()) + " 1 1 2 0 0.1 2\n";
  for (const auto& name : nuclides) chainPerNuclide += "2\n" + name + "\nCs-137\n1 1 1 1\n";
  const struct {
    const char* name;
    std::string text;
    std::size_t chains, lastMembers;
    long long lookups;  // statements run while the file is read and checked
  } rows[] = {
      {"three members headed by Cs-137",
       "2 1 1 2 0 0.1 2\n1\nBa-137m\n5 6\n3\nCs-137\nBa-137m\nCs-137\n1 1 1 1 1 1\n", 2, 3, 2},
      {"one chain of a hundred members, as many as the dose library takes", hundredMembers, 1, 100, 1},
      {"a chain headed by each nuclide of the database", chainPerNuclide, nuclides.size(), 2,
       static_cast<long long>(nuclides.size())},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SoilConcentrationFile contents;
    db::CountStatements(true);
    EXPECT_EQ(ReadSoilConcentrationFile(writeFile(row.text), contents), "");
    EXPECT_EQ(db::StatementsRun(), row.lookups);
    db::CountStatements(false);
    ASSERT_EQ(contents.DecayChain.size(), row.chains);
    EXPECT_EQ(contents.DecayChain.back().size(), row.lastMembers);
    for (const auto& kind : contents.Values) {
      ASSERT_EQ(kind.size(), row.chains);
      EXPECT_EQ(kind.back()[0][0], TDoubleArray(row.lastMembers, 0.5));  // 1 at a deposition rate of 2
    }
  }
}

TEST_F(TerradRecipeTest, SoilModelPicturesCarryTheBoxLists) {
  auto run = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  auto* form = showMaterialsForm(*run);
  ASSERT_TRUE(form->rbUndisturbed->isChecked());

  // Each model's picture is found in the installation; the lists of the boxes in use lie over it.
  const struct {
    const char* name;
    QRadioButton* model;
    int boxes;
  } rows[] = {{"undisturbed", form->rbUndisturbed, 5}, {"well mixed", form->rbWellMixed, 1}};
  QImage previous;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.model->click();
    ASSERT_TRUE(form->imgModel->isVisible());
    ASSERT_FALSE(form->imgModel->pixmap().isNull());
    EXPECT_NE(form->imgModel->pixmap().toImage(), previous);  // the other model's picture
    previous = form->imgModel->pixmap().toImage();
    for (int b = 0; b < MAX_TERRAD_BOXES; ++b) {
      EXPECT_EQ(form->cbxCompartment[b]->isVisible(), b < row.boxes) << b;
      if (b < row.boxes) {
        EXPECT_TRUE(form->imgModel->geometry().contains(form->cbxCompartment[b]->geometry())) << b;
      }
    }
  }
  if (const QString shots = qEnvironmentVariable("VELTA_SHOTS"); !shots.isEmpty()) {
    form->rbUndisturbed->click();
    form->grab().save(shots + "/terrad_soil_model.png");
  }

  // The validity of the material shown: a tick or a cross beside its text.
  ASSERT_GE(form->CurrentMaterial(), 0);
  EXPECT_EQ(form->lblMaterialValidation->text(), "Material is valid");
  ASSERT_FALSE(form->imgMaterialValidation->pixmap().isNull());
  const QImage valid = form->imgMaterialValidation->pixmap().toImage();
  form->cmdNewClick();  // a new material has no elements yet
  EXPECT_EQ(form->lblMaterialValidation->text(), "Material is invalid");
  ASSERT_FALSE(form->imgMaterialValidation->pixmap().isNull());
  EXPECT_NE(form->imgMaterialValidation->pixmap().toImage(), valid);
  form->hide();
}

// A new run's boxes start without a material, so OK is refused until each box in use has one; the boxes
// of a soil model show no depth range.
TEST_F(TerradRecipeTest, SoilBoxesStartEmptyAndShowNoDepths) {
  const QString REFUSED = "All boxes in the soil model must have a material associated with them.";
  auto run = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  auto* materials = run->materialsRequester();
  EXPECT_EQ(materials->SoilBoxMaterials, (TStringArray{"Air", "", "", "", "", ""}));
  auto* form = showMaterialsForm(*run);
  const struct {
    QRadioButton* model;
    int boxes;
  } cases[] = {{form->rbUndisturbed, 5}, {form->rbWellMixed, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boxes);
    c.model->click();
    for (int b = 0; b < MAX_TERRAD_BOXES; ++b) {
      SCOPED_TRACE(b + 1);
      EXPECT_EQ(form->cbxCompartment[b]->isVisible(), b < c.boxes);
      EXPECT_FALSE(form->lblBoxLayers[b]->isVisible());
      if (b < c.boxes) {
        EXPECT_EQ(form->BoxMaterial(b), "");
      }
    }
    messages.clear();
    EXPECT_FALSE(materials->Process());
    EXPECT_EQ(messages.texts(), QStringList{REFUSED});
  }
  // One box chosen of the five is still refused; all five are taken.
  form->rbUndisturbed->click();
  form->setBoxMaterial(0, "Generic wet soil");
  EXPECT_FALSE(materials->Process());
  for (int b = 1; b < MAX_TERRAD_BOXES; ++b) form->setBoxMaterial(b, "Generic dry soil");
  EXPECT_TRUE(materials->Process());
  EXPECT_EQ(materials->SoilBoxMaterials[1], "Generic wet soil");
  form->hide();
}

// An input file's layers give the boxes their materials: a layer naming a material the run does not
// hold, or a file with fewer layers than the soil model has boxes, leaves a box empty and OK refuses it.
TEST_F(TerradRecipeTest, InputFileLayersMustNameAHeldMaterialForEveryBox) {
  const auto layers = [](std::initializer_list<const char*> names) {
    std::string xml =
        "<input><name>x</name><description>d</description><type>Terrad model</type><moduledata>"
        "<discharge><deposition>1</deposition><nuclide><name>Cs-137</name></nuclide></discharge>"
        "<soilmodel><id>1</id></soilmodel><materialtypes><material><name>Loam</name><density>1.4</density>"
        "<elements><element>Oxygen</element><massfrac>1</massfrac></elements></material></materialtypes>"
        "<soillayers>";
    for (const char* name : names) xml += std::string("<layer>") + name + "</layer>";
    return xml + "</soillayers><outputtimes><years>1</years></outputtimes></moduledata></input>";
  };
  const struct {
    const char* name;
    std::string xml;
    bool taken;
  } rows[] = {
      {"five held materials", layers({"Loam", "Generic wet soil", "Loam", "Generic dry soil", " Loam "}),
       true},
      {"a misspelt material", layers({"Loam", "Generic wet soil", "Loam", "Generic wet siol", "Loam"}),
       false},
      {"a user material in another case", layers({"Loam", "Loam", "loam", "Loam", "Loam"}), false},
      {"four layers", layers({"Loam", "Loam", "Loam", "Loam"}), false},
      {"one layer", layers({"Loam"}), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto doc = document(row.xml);
    EXPECT_EQ(
        xml::validateAgainstSchema(*doc, velta::testing::stagedInstallation() / "XML Schema" / "Terrad.xsd"),
        "");
    auto run = newRun<TTerradRun>(TERRAD_RUN_TYPE);
    run->LoadFromXMLFile(*doc);
    auto* form = showMaterialsForm(*run);
    messages.clear();
    EXPECT_EQ(run->materialsRequester()->Process(), row.taken);
    if (row.taken) {
      EXPECT_EQ(run->materialsRequester()->SoilBoxMaterials,
                (TStringArray{"Air", "Loam", "Generic wet soil", "Loam", "Generic dry soil", "Loam"}));
      EXPECT_TRUE(messages.texts().isEmpty());
    } else {
      EXPECT_EQ(messages.texts(),
                QStringList{"All boxes in the soil model must have a material associated with them."});
    }
    form->hide();
  }
}

// The pointer is a hand over the "Remove" cell of an element row only, as the mouse moves over the grid.
TEST_F(TerradRecipeTest, HandOverTheRemoveCellOfAnElement) {
  auto run = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  auto* form = showMaterialsForm(*run);
  form->cmdNewClick();  // no elements yet: the one row is empty
  auto* grid = form->sgdSelected;
  const auto pointerAt = [&](int row, int col) {
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &move);
    return grid->viewport()->cursor().shape();
  };
  EXPECT_EQ(pointerAt(0, 3), Qt::ArrowCursor);
  form->AddAvailableElement(0);
  EXPECT_EQ(pointerAt(0, 3), Qt::PointingHandCursor);
  EXPECT_EQ(pointerAt(0, 2), Qt::ArrowCursor);
  form->hide();
}

TEST_F(TerradRecipeTest, MaterialsRequesterAndForm) {
  auto run = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  auto* materials = run->materialsRequester();
  ASSERT_FALSE(materials->Materials.empty());
  EXPECT_EQ(materials->Materials[0].MaterialName(), "Air");
  for (const auto& m : materials->Materials) EXPECT_TRUE(m.IsValidMaterial()) << m.MaterialName();

  run->Mode = 3;
  materials->SoilModel = "Unknown";  // a stored unknown model opens as "Well mixed" with one box
  materials->Activate();
  auto* form = materials->form();
  EXPECT_TRUE(form->rbWellMixed->isChecked());
  EXPECT_EQ(form->NumBoxes, 1);
  EXPECT_FALSE(materials->Process());
  EXPECT_EQ(messages.texts().back(),
            "All boxes in the soil model must have a material associated with them.");
  form->setBoxMaterial(0, "Generic wet soil");
  ASSERT_TRUE(materials->Process());
  EXPECT_EQ(materials->SoilModel, "Well mixed");
  EXPECT_EQ(materials->SoilBoxMaterials, (TStringArray{"Air", "Generic wet soil"}));

  // The editor: a new material, its fraction rounded to two decimals, its density within limits.
  materials->Activate();
  form->show();
  form->cmdNewClick();
  const int current = form->CurrentMaterial();
  ASSERT_GE(current, 0);
  form->AddAvailableElement(0);
  form->CommitFraction(1, "0.333");
  EXPECT_EQ(form->Materials[current].Selected(0).Fraction, 0.33);
  // A fraction that is not a number from 0 to 1, and a density that is not a number, change nothing and
  // say nothing.
  messages.clear();
  for (const char* fraction : {"1.5", "-0.1", "abc"}) form->CommitFraction(1, fraction);
  EXPECT_EQ(form->Materials[current].Selected(0).Fraction, 0.33);
  EXPECT_EQ(form->sgdSelected->item(0, 2)->text(), "0.33");
  form->CommitDensity("1.5");
  form->CommitDensity("abc");
  EXPECT_EQ(form->Materials[current].MaterialDensity(), 1.5);
  EXPECT_EQ(form->txtMaterialDensity->text(), "1.500E+0");
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
  form->CommitDensity("1000");
  EXPECT_EQ(messages.texts().back(), "Density must be between 1e-3 g/cm and 1e3 g/cm");
  form->CommitDensity("0.001");
  EXPECT_EQ(form->Materials[current].MaterialDensity(), 0.001);
  form->CommitName("Air");
  EXPECT_EQ(messages.texts().back(),
            "Material names must be unique. Please choose a different name for this material.");
  // An invalid material in a box is refused and shown.
  form->CommitName("Mix");
  form->setBoxMaterial(0, "Mix");
  EXPECT_FALSE(materials->Process());
  EXPECT_EQ(messages.texts().back(), "All materials used in the soil model must be valid.");
  form->hide();

  // An input file with six layers is refused.
  auto other = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  EXPECT_THROW(
      other->materialsRequester()->LoadFromXML(*document(
          "<input><moduledata><soillayers><layer>a</layer><layer>a</layer><layer>a</layer><layer>a</layer>"
          "<layer>a</layer><layer>a</layer></soillayers></moduledata></input>")),
      std::runtime_error);
  // One naming more materials than the dose library holds is refused before any is read.
  std::string materials31;
  for (int m = 0; m < 31; ++m) materials31 += "<material><name>M" + std::to_string(m) + "</name></material>";
  try {
    other->materialsRequester()->LoadFromXML(*document("<input><moduledata><materialtypes>" + materials31 +
                                                       "</materialtypes></moduledata></input>"));
    ADD_FAILURE() << "31 materials were read";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(),
                 "The input file names 31 soil materials (moduledata/materialtypes/material): the soil model "
                 "holds at most 30.");
  }
}

// A name and a density typed on one material and left only after another tab was clicked go into that
// material; densities shown to four figures and never typed stay exact however often their box is left.
TEST_F(TerradRecipeTest, MaterialEditsSurviveATabChangeAndUntouchedDensitiesStayExact) {
  auto run = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  auto* materials = run->materialsRequester();
  run->Mode = 3;
  materials->Activate();
  auto* form = materials->form();
  form->cmdNewClick();
  form->cmdNewClick();
  const int first = static_cast<int>(form->Materials.size()) - 2, second = first + 1;
  form->Materials[first].setMaterialDensity(1.23456789);
  form->Materials[second].setMaterialDensity(2.71828182);
  form->ShowMaterial(first);
  auto densities = [&] {
    TDoubleArray d;
    for (const auto& m : form->Materials) d.push_back(m.MaterialDensity());
    return d;
  };
  const auto before = densities();

  form->txtMaterialName->setText(QStringLiteral("Clay"));
  form->txtMaterialName->setModified(true);
  form->txtMaterialDensity->setText(QStringLiteral("1.5"));
  form->txtMaterialDensity->setModified(true);
  form->tabMaterials->setCurrentIndex(second);      // the focus still in the density box
  form->CommitName(form->txtMaterialName->text());  // and then both boxes are left
  form->CommitDensity(form->txtMaterialDensity->text());
  EXPECT_EQ(form->Materials[first].MaterialName(), "Clay");
  EXPECT_EQ(form->Materials[first].MaterialDensity(), 1.5);
  EXPECT_EQ(form->Materials[second].MaterialName(), "Material " + std::to_string(second + 1));
  EXPECT_EQ(form->tabMaterials->tabText(first), "Clay");

  for (int tab = 0; tab < form->tabMaterials->count(); ++tab) {
    form->tabMaterials->setCurrentIndex(tab);
    form->CommitName(form->txtMaterialName->text());
    form->CommitDensity(form->txtMaterialDensity->text());
  }
  auto expected = before;
  expected[first] = 1.5;
  EXPECT_EQ(densities(), expected);
}

TEST_F(TerradRecipeTest, LibraryBlockNumbersMaterialsByFirstUse) {
  const TTerradElements elements{{"Oxygen", 8, 0, 8}, {"Silicon", 14, 0, 14}};
  TTerradMaterial air("Air", elements, 0.0012), sand("Sand", elements, 1.5), upper("SAND", elements, 1.6);
  for (auto* m : {&air, &sand, &upper}) {
    m->AddElement("Oxygen");
    m->SetFraction("Oxygen", 1.0);
  }
  const TTwoDimStringArray chains{{"Cs-137", "Ba-137m"}};
  const TFiveDimDynArray values(
      2, TFourDimDynArray(1, TThreeDimDynArray(3, TTwoDimDoubleArray(1, TDoubleArray(2, 1.0)))));
  TerradLibraryCall call;
  ASSERT_TRUE(BuildTerradLibraryCall({0, 0.1, 0.2, 0.3}, {"Air", "Sand", "SAND", "Sand"}, {air, sand, upper},
                                     chains, values, 1, call)
                  .empty());
  EXPECT_EQ(call.Nmat, 3);  // names differing only in case are two materials
  EXPECT_EQ(call.Material, (TIntArray{2, 3, 2}));
  EXPECT_EQ(call.MaterialName, (TStringArray{"Air", "Sand", "SAND"}));
  EXPECT_TRUE(CallTerrad(call).empty());
  EXPECT_GT(call.doseratesum_set[0][0][0], 0.0);
  // A block the library refuses stops with its text, nothing computed.
  TerradLibraryCall flat;
  ASSERT_TRUE(BuildTerradLibraryCall({0, 0.1, 0.1, 0.3}, {"Air", "Sand", "Sand", "Sand"}, {air, sand}, chains,
                                     values, 1, flat)
                  .empty());
  const auto problems = CallTerrad(flat);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "The dose library refused its input: the box boundaries are not ascending.");
}

TEST_F(TerradRecipeTest, NuclideFormOfTheFixedAndVariableRuns) {
  auto fixed = newRun<TTerradRun>(TERRAD_RUN_TYPE);
  fixed->Mode = 3;
  fixed->nuclidesRequester()->Activate();
  auto* form = fixed->nuclidesRequester()->form();
  EXPECT_FALSE(form->rdgEvxType->isVisibleTo(form));
  EXPECT_EQ(form->SgdColCount, 5);
  EXPECT_TRUE(form->txtDeposition->isEnabled());
  auto variable = newRun<TTerradRun>(VAR_TERRAD_RUN_TYPE);
  variable->Mode = 3;
  variable->nuclidesRequester()->Activate();
  auto* varForm = variable->nuclidesRequester()->form();
  EXPECT_TRUE(varForm->rdgEvxType->isVisibleTo(varForm));
  EXPECT_TRUE(varForm->rbIndividual->isChecked());
  EXPECT_FALSE(varForm->txtDeposition->isEnabled());
}

}  // namespace
}  // namespace velta::models
