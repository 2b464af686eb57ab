// The marine compartment runs end to end, offscreen, on a copy of the bundled database with the real
// COMPSIMEXE: a fixed run stepped through in run mode, stored and read back by the viewer reader and
// re-opened; a variable run with its solver output; XML input; a failed solver run that stores nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "database_fixture.h"
#include "exchange_test_support.h"
#include "factory_recipe.h"
#include "gui_test_application.h"
#include "marine_recipes.h"
#include "pelago_run.h"
#include "program_state.h"
#include "recording_host.h"
#include "velta_db/catalogue.h"
#include "velta_db/pelago_interface.h"
#include "xml_document.h"

namespace velta::marine {
namespace {

namespace fs = std::filesystem;
using velta::testing::readFile;

// Each test gets its own temporary installation, a recording manager and a host built on that
// manager. The host is declared after the manager so that the pointer it takes refers to a member
// that is already constructed.
class PelagoRecipeTest : public db::testing::OpenDatabaseTest {
 protected:
  // A fatal assertion here stops the test before its body runs, so every test needs
  // VELTA_BUILD_DIR naming a build that holds the solver.
  void SetUp() override {
    ui::guiTestApplication();
    CurrentProjectID = GLOBAL_PROJECT;
    const char* build = std::getenv("VELTA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    // The solver is linked into the installation's bin folder rather than copied, so
    // FailedSolverRunStoresNothing can make it missing by removing the link alone.
    fs::create_symlink(fs::path(build) / "VELTA" / "bin" / "COMPSIMEXE", installation.root() / "bin" / "COMPSIMEXE");
    // Debug listings of a run go to debug/pelago, which DebugListingsOfARun reads. The temp folder
    // is the work folder that the viewer readers are given.
    fs::create_directories(installation.root() / "debug" / "pelago");
    fs::create_directories(installation.root() / "temp");
  }
  // CurrentProjectID is global state, so it is put back after each test to keep SetUp's
  // GLOBAL_PROJECT from carrying over to other tests.
  void TearDown() override { CurrentProjectID = NO_PROJECT; }

  std::unique_ptr<TPelagoModel> newRun(int type) {
    return velta::testing::MakeRecipe<TPelagoModel>(registerMarineRecipes, type, false, &host);
  }
  // The example site, Co-60 at 2e9 Bq/y and Cs-137 at 1e12 Bq/y, output at 1 and 10 years.
  void exampleInputs(TPelagoModel& run) {
    // Rates are set by position, and nuclides keep library order, not the order they were added.
    // Co-60 is therefore position 0 (2e9 Bq/y) and Cs-137 position 1 (1e12 Bq/y), as the stored
    // caption "Co-60 (2.00E+9 Bq/y)" confirms.
    run.ModelData->SetSiteName("Example Coastal Site");
    run.ModelNucs->AddNuclide("Co-60");
    run.ModelNucs->AddNuclide("Cs-137");
    run.ModelNucs->SetDischargeRate(0, 2e9);
    run.ModelNucs->SetDischargeRate(1, 1e12);
    auto& times = run.outputTimesRequester()->Times;
    // The times list is cleared first, so the run outputs exactly {1, 10} years and no earlier
    // entries.
    times.Clear();
    times.Add(1);
    times.Add(10);
  }
  // The pass goes through the recording manager, whose saved flag tells the tests whether results
  // reached the database.
  void runPass(TPelagoModel& run) { velta::testing::RunPass(run, manager); }
  std::string workFolder() const { return (installation.root() / "temp").string(); }

  velta::testing::TempInstallation installation;
  velta::testing::RecordingManager manager;
  velta::testing::RecordingHost host{&manager};
};

TEST_F(PelagoRecipeTest, FixedRunIsStoredReadBackAndReopened) {
  auto run = newRun(PELAGO_RUN_TYPE);
  exampleInputs(*run);
  runPass(*run);
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(host.status, "Run Complete");
  // The status line names each medium of the run's choice as its concentrations are computed.
  const auto first = host.statuses.indexOf("Calculating activity concentrations");
  ASSERT_GE(first, 0) << host.statuses.join(" | ").toStdString();
  // The nine statuses from the first "Calculating activity concentrations" run in a fixed order:
  // one per chosen medium, then the save.
  EXPECT_EQ(host.statuses.mid(first, 9),
            (QStringList{"Calculating activity concentrations",
                         "Calculating activity concentrations in unfiltered seawater.",
                         "Calculating activity concentrations in filtered seawater.",
                         "Calculating activity concentrations in bed sediment.",
                         "Calculating activity concentrations in fish.",
                         "Calculating activity concentrations in crustaceans.",
                         "Calculating activity concentrations in molluscs.",
                         "Calculating activity concentrations in seaweed.", "Saving results to database"}));
  const int amtId = run->AmtID;
  EXPECT_EQ(count("select amt_type_id from marine_amt where amt_id = " + std::to_string(amtId)), 1);
  EXPECT_EQ(count("select count(*) from amt_times where amt_id = " + std::to_string(amtId)), 2);

  // The fish table of the local compartment: the stored concentrations times the discharge rates.
  const auto& fish = run->concentrationCalculator()->Results[db::Fish];
  // Water compartments list the regional ones first and the local one last. All regional
  // compartments are output compartments here, so the local one is the last output water box.
  const int local = run->compartmentsCalculator()->Compartments.OutputWaterBoxCount - 1;
  TIntArray times;
  TStringArray captions;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(db::ReadPelagoForViewer(amtId, "Fish", "Example Coastal Site (local compartment)", times, captions,
                                      values, workFolder()));
  EXPECT_EQ(times, (TIntArray{1, 10}));
  EXPECT_EQ(captions[0], "Co-60 (2.00E+9 Bq/y)");
  for (int t = 0; t < 2; ++t) {
    EXPECT_GT(fish[0][0][local][t], 0);
    // The viewer's value is the stored per-unit concentration times the nuclide's discharge rate.
    // For example, Co-60 at 1 year is fish[0][0][local][0] × 2e9, checked within 0.5% of that
    // product.
    EXPECT_NEAR(values[t][0], fish[0][0][local][t] * 2e9, 5e-3 * fish[0][0][local][t] * 2e9);
    EXPECT_NEAR(values[t][1], fish[1][0][local][t] * 1e12, 5e-3 * fish[1][0][local][t] * 1e12);
  }
  // Steady discharge: the local concentration grows towards its equilibrium.
  EXPECT_GE(values[1][1], values[0][1]);

  // A fresh run of the same type is loaded from the stored assessment number, so every check below
  // reads back from the database, not from the first run's memory.
  auto reopened = newRun(PELAGO_RUN_TYPE);
  reopened->LoadAssessment(amtId);
  EXPECT_EQ(reopened->ModelData->SiteName(), "Example Coastal Site");
  ASSERT_EQ(reopened->ModelNucs->Count(), 2);
  EXPECT_EQ(reopened->ModelNucs->DischargeRate(reopened->ModelNucs->GetIndex("Cs-137")), 1e12);
  EXPECT_EQ(reopened->ModelNucs->DischargeRate(reopened->ModelNucs->GetIndex("Co-60")), 2e9);
  for (const auto& c : reopened->ModelData->RegionalCompartments) EXPECT_TRUE(c.OutputCompartment);
  EXPECT_EQ(reopened->materialsRequester()->Media(), run->materialsRequester()->Media());
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(reopened->outputTimesRequester()->Times), (TDoubleArray{1, 10}));
  // Unchanged defaults are stored as the database's values.
  EXPECT_EQ(reopened->ModelData->LocalCompartment.Volume, reopened->ModelData->DefaultLocalCompartment.Volume);
}

// The forms' longest output time, 1E+8 years (3.65E+10 d, beyond a 32-bit count of days), is computed
// and stored: under the steady discharge every compartment has long reached its equilibrium, which both
// nuclides (half-lives of 5.3 and 30 years) reach well within 1000 years.
TEST_F(PelagoRecipeTest, SteadyDischargeHoldsItsEquilibriumAtAHundredMillionYears) {
  auto run = newRun(PELAGO_RUN_TYPE);
  exampleInputs(*run);
  auto& times = run->outputTimesRequester()->Times;
  times.Clear();
  times.Add(1000);
  times.Add(1e8);
  // Output times of 1000 and 1e8 years replace exampleInputs' 1 and 10. Their stored integer
  // years, 1000 and 100000000, both fit in an int.
  runPass(*run);
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  TIntArray stored;
  TStringArray captions;
  TTwoDimDoubleArray values;  // [time][nuclide]
  ASSERT_TRUE(db::ReadPelagoForViewer(run->AmtID, "Fish", "Example Coastal Site (local compartment)", stored,
                                      captions, values, workFolder()));
  EXPECT_EQ(stored, (TIntArray{1000, 100000000}));
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(captions[n]);
    EXPECT_GT(values[0][n], 0);
    // Both nuclides must agree between the two times to within 0.1%, the sign that equilibrium was
    // held.
    EXPECT_NEAR(values[1][n], values[0][n], 1e-3 * values[0][n]);
  }

  // The variable run, two years of discharge: each output time is reported for both years, the two at
  // 1E+8 years one year apart.
  auto variable = newRun(VAR_PELAGO_RUN_TYPE);
  exampleInputs(*variable);
  variable->outputTimesRequester()->Times.Clear();
  variable->outputTimesRequester()->Times.Add(1000);
  variable->outputTimesRequester()->Times.Add(1e8);
  variable->yearsRequester()->YearsDisch = 2;
  // The flag is reset so that the assertion below reflects the variable run's save, not the fixed
  // run's earlier one.
  manager.saved = false;
  runPass(*variable);
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  int noOut = 0, noOutTime = 0;
  TInt64Array solverTimes, toTimes;
  ASSERT_TRUE(db::ReadVarPelagoOutput(variable->AmtID, workFolder(), noOut, noOutTime, solverTimes, toTimes));
  // Each output time appears twice, once per discharge year, giving four solver times for two
  // output times and two years.
  EXPECT_EQ(solverTimes, (TInt64Array{364635, 365000, 36499999640, 36500000000}));  // ten digits in the file
  ASSERT_TRUE(db::ReadVarPelagoForViewer(variable->AmtID, "Unfiltered seawater", "All", stored, captions,
                                         values, workFolder()));
  EXPECT_EQ(values.size(), solverTimes.size());
}

TEST_F(PelagoRecipeTest, DebugListingsOfARun) {
  // Both debug flags are global and are cleared right after the pass, so later tests write no
  // listings.
  DebugModelFiles = DebugResultFiles = true;
  auto run = newRun(PELAGO_RUN_TYPE);
  exampleInputs(*run);
  runPass(*run);
  DebugModelFiles = DebugResultFiles = false;
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  const auto folder = installation.root() / "debug" / "pelago";
  // Returns the text up to, but not including, the count-th CRLF. With count 2 on "a\r\nb\r\nc"
  // the result is "a\r\nb". When the text has fewer line ends, find gives npos and substr returns
  // the whole text.
  const auto firstLines = [&](const char* name, std::size_t count) {
    const std::string text = readFile(folder / name);
    std::size_t end = 0;
    for (std::size_t i = 0; i < count && end != std::string::npos; ++i) end = text.find("\r\n", end + 2);
    return text.substr(0, end);
  };
  EXPECT_EQ(firstLines("compartments.csv", 2), "Compartment index,Compartment name\r\n0,North East Atlantic");
  // rfind with position 0 matches only at the start, making this a prefix test for the header.
  EXPECT_EQ(firstLines("transfers.csv", 1).rfind("Compartment from,Compartment to,", 0), 0u);
  EXPECT_EQ(firstLines("compsim_results_concs.csv", 5),
            "******\r\nCo-60\r\n******\r\n\r\nSequence 1: Co-60,");
  EXPECT_EQ(firstLines("processing params.csv", 2),
            "Compartment index,Volume,Depth,SSL,SedDepth,SedDensity,Porosity\r\n"
            "1,3.00E+16,3.00E+3,1.00E-6,1.00E-1,2.60E+0,7.00E-1");
}

TEST_F(PelagoRecipeTest, VariableRunKeepsItsYearsAndSolverOutput) {
  auto run = newRun(VAR_PELAGO_RUN_TYPE);
  EXPECT_EQ(run->AmtTypeID, VAR_PELAGO_RUN_TYPE);
  // A variable run carries nine requesters. The years requester reached here is one of them.
  EXPECT_EQ(run->NumRequestors, 9);
  exampleInputs(*run);
  run->yearsRequester()->YearsDisch = 3;
  // Flag 2 is set directly. The stored evx_type_flag of 2 is then checked to show the value passes
  // through the run into marine_amt.
  run->nuclidesRequester()->EvxTypeFlag = 2;
  // The form's choice decides the flag when the pass accepts it: "Collective".
  runPass(*run);
  ASSERT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
  const int amtId = run->AmtID;
  EXPECT_EQ(count("select years_discharge from marine_amt where amt_id = " + std::to_string(amtId)), 3);
  EXPECT_EQ(count("select ntimes from marine_amt_variable where amt_id = " + std::to_string(amtId)),
            run->compsimCalculator()->NumTimes);
  EXPECT_EQ(count("select evx_type_flag from marine_amt where amt_id = " + std::to_string(amtId)), 2);
  int noOut = 0, noOutTime = 0;
  TInt64Array solverTimes, toTimes;
  ASSERT_TRUE(db::ReadVarPelagoOutput(amtId, workFolder(), noOut, noOutTime, solverTimes, toTimes));
  // Two output times, 1000 and 10 years here, give noOutTime 2. The solver's time count equals the
  // calculator's NumTimes, which is also stored as ntimes.
  EXPECT_EQ(noOutTime, 2);
  EXPECT_EQ(static_cast<int>(solverTimes.size()), run->compsimCalculator()->NumTimes);
  TIntArray times;
  TStringArray captions;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(db::ReadVarPelagoForViewer(amtId, "Unfiltered seawater", "All", times, captions, values, workFolder()));
  EXPECT_EQ(values.size(), solverTimes.size());
}

TEST_F(PelagoRecipeTest, XmlInputAndItsRefusals) {
  const auto file = installation.root() / "pelago.xml";
  // Writes one input file with the extra text spliced in after regioninfo and before outmaterials.
  // Tests can add elements such as exchanges without repeating the rest.
  const auto write = [&](const std::string& extra) {
    velta::testing::writeFile(file,
                       "<input><name>x</name><description>d</description><type>Pelago II</type><moduledata>"
                       "<site>Example Coastal Site</site>"
                       "<discharge><nuclide><name>Cs-137</name><amount>1.5E+10</amount><daughter>0</daughter>"
                       "</nuclide></discharge>"
                       "<localcomp><volume>2e9</volume></localcomp>"
                       "<regioninfo><comp><name>north east atlantic</name><volume>1e16</volume><depth>3000</depth>"
                       "<ssl>1e-6</ssl><rate>5e-5</rate><density>2.6</density><diffusion>0.03</diffusion></comp>"
                       "</regioninfo>" +
                           extra +
                           "<outmaterials><output>Seabed Sediments</output><output>Sediment</output></outmaterials>"
                           "</moduledata></input>");
  };
  write("");
  std::string error;
  auto doc = xml::XmlDocument::load(file, error);
  ASSERT_TRUE(doc) << error;
  // The file passes the schema of its run type; a nuclide without its daughter count does not.
  const fs::path schemas = fs::path(std::getenv("VELTA_BUILD_DIR")) / "VELTA" / "XML Schema";
  EXPECT_EQ(xml::validateAgainstSchema(*doc, schemas / "Pelago.xsd"), "");
  EXPECT_EQ(xml::validateAgainstSchema(*doc, schemas / "Variable_Pelago.xsd"), "");
  auto run = newRun(PELAGO_RUN_TYPE);
  run->LoadFromXMLFile(*doc);
  EXPECT_EQ(run->ModelNucs->DischargeRate(0), 1.5e10);
  EXPECT_EQ(run->ModelData->LocalCompartment.Volume, 2e9);
  // The name in the file is lower case, yet it fills the first regional compartment. Regional
  // compartments the file leaves out stay UNSET.
  EXPECT_EQ(run->ModelData->RegionalCompartments[0].Volume, 1e16);
  EXPECT_EQ(run->ModelData->RegionalCompartments[1].Volume, UNSET);
  db::PelagoMediaFlags seabedOnly{};
  seabedOnly[db::Seabed] = true;
  // Of the two outputs asked for, only "Seabed Sediments" is known. It alone is set, and the
  // unknown "Sediment" is reported by message.
  EXPECT_EQ(run->materialsRequester()->Media(), seabedOnly);
  EXPECT_TRUE(messages.texts().contains("Sediment not found."));

  // Removes the 22-character "<daughter>0</daughter>" from the file written above, leaving a
  // nuclide without its daughter count.
  velta::testing::writeFile(file, readFile(file).replace(readFile(file).find("<daughter>0</daughter>"), 22, ""));
  auto incomplete = xml::XmlDocument::load(file, error);
  ASSERT_TRUE(incomplete) << error;
  EXPECT_NE(xml::validateAgainstSchema(*incomplete, schemas / "Pelago.xsd"), "");

  // More exchanges than the model has are refused rather than written past its list.
  std::string exchanges = "<volumetric_flux>";
  // Eleven copies of one exchange, more rows than the model's exchange list holds. Loading must
  // throw instead of writing beyond that list.
  for (int k = 0; k < 11; ++k)
    exchanges += "<exchange><compfrom>Irish Sea</compfrom><compto>North East Atlantic</compto><rate>1</rate></exchange>";
  write(exchanges + "</volumetric_flux>");
  auto longer = xml::XmlDocument::load(file, error);
  ASSERT_TRUE(longer) << error;
  auto second = newRun(PELAGO_RUN_TYPE);
  EXPECT_THROW(second->LoadFromXMLFile(*longer), std::runtime_error);
}

TEST_F(PelagoRecipeTest, FailedSolverRunStoresNothing) {
  // With the linked solver removed the run cannot launch COMPSIM. It must then save nothing, leave
  // marine_amt empty and report a message starting "COMPSIM Failed.".
  fs::remove(installation.root() / "bin" / "COMPSIMEXE");
  auto run = newRun(PELAGO_RUN_TYPE);
  exampleInputs(*run);
  runPass(*run);
  EXPECT_FALSE(manager.saved);
  EXPECT_EQ(count("select count(*) from marine_amt"), 0);
  bool failed = false;
  for (const auto& text : messages.texts()) failed = failed || text.startsWith("COMPSIM Failed.");
  EXPECT_TRUE(failed) << messages.texts().join(" | ").toStdString();
}

}  // namespace
}  // namespace velta::marine
