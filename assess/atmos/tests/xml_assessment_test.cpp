// Reading atmospheric assessments from hand-written input files of each type: the files pass their
// schemas and a misspelt element is refused; every section read in the recipe's order, on a copy of the
// database with a stored plume run standing for the file's run 9001.
#include "xml_assessment.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "indi_assessment_fixture.h"
#include "restore_assessment.h"

namespace velta::atmos {
namespace {

namespace fs = std::filesystem;

// Both directories are fixed when the tests are built, and every sample file and schema is read
// from them at run time.
const fs::path SCHEMAS = VELTA_SCHEMA_SOURCE;
const fs::path SAMPLES = VELTA_ATMOS_XML_SAMPLES;

// Binary mode keeps the file's own line endings, which later replacements match exactly; the
// ingestion check searches for a newline followed by fixed indentation.
std::string fileText(const std::string& name) {
  std::ifstream in(SAMPLES / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces only the first occurrence. Text that is not found is reported as a failure naming it,
// and the text comes back unchanged so the remaining checks still run.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A parse failure is reported with the parser's error and gives null, which every caller checks
// with ASSERT_TRUE before use.
std::unique_ptr<xml::XmlDocument> parse(const std::string& text) {
  std::string error;
  auto doc = xml::XmlDocument::loadText(text, error);
  EXPECT_TRUE(doc) << error;
  return doc;
}

// Each row loads one sample, optionally changes one piece of text, and validates the result
// against the schema of that file type.
TEST(AtmosXmlSchemas, HandWrittenFilesPassAndMisspeltElementsAreRefusedByName) {
  // The height row keeps the element's spelling: 30.5 is refused because the schema takes a whole
  // number there, and the reason still names releaseheight. The variable-stack row inserts a fixed
  // discharge element ahead of vardisch, which that schema refuses.
  struct Row {
    const char* name;
    const char* file;
    const char* schema;
    std::string from, to;  // a spelling changed, or nothing
    const char* refused;   // the element the reason names; nullptr when valid
  } const rows[] = {
      {"individual", "individual.xml", "AtmInd.xsd", "", "", nullptr},
      {"collective", "collective.xml", "AtmColl.xsd", "", "", nullptr},
      {"variable individual", "individual_variable.xml", "AtmInd_Variable.xsd", "", "", nullptr},
      {"variable collective", "collective_variable.xml", "AtmColl_Variable.xsd", "", "", nullptr},
      {"stack distance", "individual.xml", "AtmInd.xsd", "<distance>120.5</distance>",
       "<distanse>120.5</distanse>", "distanse"},
      {"receptor bearing", "individual.xml", "AtmInd.xsd", "<bearing>190</bearing>", "<bearng>190</bearng>",
       "bearng"},
      {"food of a consumer", "individual.xml", "AtmInd.xsd", "<localfraction>0.25</localfraction>",
       "<localfracton>0.25</localfracton>", "localfracton"},
      {"stack height not whole", "individual.xml", "AtmInd.xsd", "<releaseheight>30</releaseheight>",
       "<releaseheight>30.5</releaseheight>", "releaseheight"},
      {"collective occupant", "collective.xml", "AtmColl.xsd", "<fractionindoors>0.8</fractionindoors>",
       "<fractionindoor>0.8</fractionindoor>", "fractionindoor"},
      {"yearly nuclide", "individual_variable.xml", "AtmInd_Variable.xsd", "<amount>7E9</amount>",
       "<amout>7E9</amout>", "amout"},
      {"fixed discharges in a variable stack", "individual_variable.xml", "AtmInd_Variable.xsd", "<vardisch>",
       "<discharge/><vardisch>", "discharge"},
      {"inhalation rate", "collective_variable.xml", "AtmColl_Variable.xsd", "<met>",
       "<inhalation><rate><age>Adult</age><valeu>1</valeu></rate></inhalation><met>", "valeu"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string text = fileText(row.file);
    // An empty from marks an unchanged file, which must validate.
    if (!row.from.empty()) text = replaced(text, row.from, row.to);
    const auto doc = parse(text);
    ASSERT_TRUE(doc);
    // An empty reason means the document passed.
    const std::string reason = xml::validateAgainstSchema(*doc, SCHEMAS / row.schema);
    if (row.refused == nullptr) {
      EXPECT_EQ(reason, "");
    } else {
      // Only the element's name in single quotes is checked, so the rest of the validator's
      // wording is free to change.
      EXPECT_NE(reason.find(std::string("'") + row.refused + "'"), std::string::npos) << reason;
    }
  }
}

// Each test gets a fresh fixture, so the plume run is stored at most once per test, and only when
// a sample is first loaded.
class XmlAssessmentTest : public testing::IndiAssessmentFixture {
 protected:
  // The sample file with the stored plume run in place of run 9001, and one text changed when given.
  std::unique_ptr<xml::XmlDocument> load(const std::string& name, const std::string& from = "",
                                         const std::string& to = "") {
    // Zero marks a run not yet stored in this test.
    if (plume == 0) plume = storePlumeRun();
    // The files name run 9001. Only its first occurrence is swapped for the stored run's id, and
    // the caller's change is then applied to that result.
    std::string text = replaced(fileText(name), "<id>9001</id>", "<id>" + std::to_string(plume) + "</id>");
    return parse(from.empty() ? text : replaced(text, from, to));
  }
  int plume = 0;
};

TEST_F(XmlAssessmentTest, AnIndividualFileFillsEverySection) {
  QLocale::setDefault(QLocale(QLocale::German));  // numbers in files keep the full stop
  const auto doc = load("individual.xml");
  ASSERT_TRUE(doc);
  TAtmosIndiAssessment a;
  // Two Adds give the recipe three receptors; reading the file must replace them, leaving only its
  // two.
  a.recipeReceptors.Add();  // a recipe that held three receptors keeps only the file's
  a.recipeReceptors.Add();
  // Supporting models are read first because they set the run that later readers check against;
  // I-131 is dropped because the plume run lacks it. They also set the number of years.
  ReadSupportingModelsXML(*doc, a, &a.recipePathways);
  EXPECT_EQ(a.NoYearsDischarge(), 1);
  ReadStacksXML(*doc, a);
  ReadIndiDischargesXML(*doc, a.recipeStacks);
  ReadReceptorsXML(*doc, a.recipeReceptors);
  ReadPathwaysXML(*doc, a.recipePathways);
  ReadIngestionXML(*doc, a.recipeReceptors);
  ReadOccupancyXML(*doc, a.recipeReceptors);
  ReadDelaysXML(*doc, true, a.trdCodes, a.trdDelays);
  ReadMetXML(*doc, a.recipeStacks);
  // The C locale is restored before the checks, so later reads and tests do not see the German
  // default.
  QLocale::setDefault(QLocale::c());

  const TStacks& s = a.recipeStacks;
  EXPECT_EQ(s.Site(), "Example Inland Site");  // trimmed, as the met and grid lookups compare it
  EXPECT_EQ(s.GetModelID("Virev model"), plume);
  EXPECT_TRUE(a.recipePathways.GetModelTypeUsed(TAtmosModel::Virev));
  EXPECT_EQ(a.recipeTimes, (TIntArray{1, 50}));
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.GetName(1), "Second stack");
  EXPECT_EQ(s.GetDistance(1), 120.5);
  EXPECT_EQ(s.GetBearing(1), 45);
  EXPECT_EQ(s.GetHeight(1), 30);
  // I-131 is not in the plume run: shown and left out.
  EXPECT_EQ(s.GetDischargeObject(0).All(), (TDischarges{{"Cs-137", 1.5e9}}));
  EXPECT_EQ(s.GetDischargeObject(1).All(), (TDischarges{{"Cs-137", 3.0e9}}));
  EXPECT_TRUE(messages.texts().contains("I-131 is not in the models and will not be discharged."));

  const TReceptors& r = a.recipeReceptors;
  ASSERT_EQ(r.Count(), 2);
  EXPECT_EQ(r.GetName(1), "Village");
  EXPECT_EQ(r.GetDistance(1), 2500);
  EXPECT_EQ(r.GetBearing(0), 7.5);
  // Only inhalation and cloud gamma are selected in the file, and every other pathway must end
  // unselected.
  for (int p = 0; p < a.recipePathways.PathwayCount(); ++p) {
    const std::string name = a.recipePathways.GetPathwayName(p);
    EXPECT_EQ(a.recipePathways.GetPathwaySelected(p), name == "Inhalation" || name == "Cloud gamma") << name;
  }

  const THabitData& h = r.HabitData();
  EXPECT_TRUE(h.FromLoad());
  // Finds a food's index by name, giving -1 when it is absent, so the checks below do not depend
  // on the order of the food list.
  const auto food = [&](const char* name) {
    for (int f = 0; f < h.FoodCount(); ++f)
      if (h.GetFood(f) == name) return f;
    return -1;
  };
  const int milk = food("Cow milk"), grain = food("Grain");
  ASSERT_GE(milk, 0);
  ASSERT_GE(grain, 0);
  ASSERT_EQ(h.GetAge(0), "Adult");
  ASSERT_EQ(h.GetAge(1), "Child");
  // Each row checks receptor 0 for one age (0 adult, 1 child, as asserted above) and one food. It
  // checks the rate type, the rate, the local fraction and whether the food is eaten.
  struct Food {
    const char* name;
    int age, food;
    TIngRateType type;
    double rate, fraction;
    bool include;
  } const foods[] = {
      {"adult milk, user's rate", 0, milk, TIngRateType::UserDefined, 123.5, 0.5, true},
      {"adult grain, average rate, not eaten", 0, grain, TIngRateType::Average, 25, 1, false},
      {"child grain, critical rate", 1, grain, TIngRateType::Critical, 45, 0.25, true},
  };
  for (const Food& f : foods) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(h.GetIngRateType(0, f.age, f.food), f.type);
    EXPECT_EQ(h.GetIngRate(0, f.age, f.food), f.rate);
    EXPECT_EQ(h.GetRateFraction(0, f.age, f.food), f.fraction);
    EXPECT_EQ(h.GetIngestedFlag(0, f.age, f.food), f.include);
  }
  // The occupant "adult" stores its factors under the adult group, in occupancy order.
  const double factors[OCCUPANCY_VALUES] = {0.2, 0.1, 8000, 0.9, 0.3, 0.4, 0.5};
  // All OCCUPANCY_VALUES factors of receptor 0, age 0 are compared in index order against the
  // file's values.
  for (int k = 0; k < OCCUPANCY_VALUES; ++k) EXPECT_EQ(h.GetOccupancyData(0, 0, k), factors[k]) << k;
  EXPECT_EQ(h.GetInhalationRate(1), 5000);
  // The individual delays keep fruit.
  EXPECT_EQ(a.trdCodes, (TStringArray{"MLK", "FRT"}));
  EXPECT_EQ(a.trdDelays, (TDoubleArray{2, 10}));
  EXPECT_EQ(s.MetID(), 1);
}

TEST_F(XmlAssessmentTest, ACollectiveFileFillsEverySection) {
  const auto doc = load("collective.xml");
  ASSERT_TRUE(doc);
  TAtmosCollAssessment a;
  // A collective assessment has no pathway list to fill, so none is passed. Its single release
  // height is read and checked here, as the height test below shows.
  ReadSupportingModelsXML(*doc, a, nullptr);
  EXPECT_EQ(a.NoYearsDischarge(), 1);
  // The collective discharge reader drops Xx-999, which the plume run lacks, and shows a message.
  // Cs-137 is kept.
  ReadCollDischargesXML(*doc, a.recipeStacks);
  ReadOccupancyXML(*doc, a.recipeColReceptor);
  ReadDelaysXML(*doc, false, a.trdCodes, a.trdDelays);
  ReadMetXML(*doc, a.recipeStacks);
  // The populations reader is given the site read from the file and returns a row index, which is
  // only checked to be non-negative.
  const int row = ReadPopulationsXML(*doc, a.recipeStacks.Site(), a.Populations);

  EXPECT_EQ(a.recipeStacks.GetModelID("Virev model"), plume);
  EXPECT_EQ(a.recipeStacks.GetHeight(0), 30);
  EXPECT_EQ(a.recipeTimes, (TIntArray{1}));
  EXPECT_EQ(a.recipeStacks.GetDischargeObject(0).All(), (TDischarges{{"Cs-137", 1e9}}));
  EXPECT_TRUE(messages.texts().contains("Xx-999 is not in the models and will not be discharged."));
  const THabitData& h = a.recipeColReceptor.HabitData();
  EXPECT_EQ(h.GetOccupancyData(0, 0, TimeAtReceptor), 6000);
  EXPECT_EQ(h.GetOccupancyData(0, 0, InhalationLF), 0.6);
  EXPECT_EQ(h.GetInhalationRate(0), 9000);
  // Fruit between two foods gives two delays in file order.
  EXPECT_EQ(a.trdCodes, (TStringArray{"MLK", "GRN"}));
  EXPECT_EQ(a.trdDelays, (TDoubleArray{3, 150}));
  EXPECT_EQ(a.recipeStacks.MetID(), 1);
  EXPECT_GE(row, 0);
  EXPECT_EQ(a.Populations, (TPopulationGrid{TPopulationGridType::Other, 1}));
}

TEST_F(XmlAssessmentTest, YearsOfVariableFilesAreLimitedByTheChosenRuns) {
  const auto doc = load("individual_variable.xml");
  ASSERT_TRUE(doc);
  {
    SCOPED_TRACE("three stacks, fifteen yearly elements, only a plume run");
    // With only a plume run chosen, all five years of the file are kept.
    TAtmosIndiAssessment a(41);
    ReadSupportingModelsXML(*doc, a, &a.recipePathways);
    EXPECT_EQ(a.NoYearsDischarge(), 5);
    ReadStacksXML(*doc, a);
    ReadVarDischargesXML(*doc, a);
    // VariableStackDis is indexed [stack][year] and holds one discharge object per year.
    const TYearsStacksDisch& yearly = a.VariableStackDis;
    ASSERT_EQ(yearly.size(), 3u);
    ASSERT_EQ(yearly[0].size(), 5u);
    EXPECT_EQ(yearly[0][2]->propertyDischarges(),
              (TDischarges{{"Cs-137", 3e9}}));            // I-131: not in the plume run
    EXPECT_EQ(yearly[1][0]->propertyNumDischarges(), 0);  // an amount of 0 is no discharge
    EXPECT_EQ(yearly[1][4]->propertyDischarges(), (TDischarges{{"Cs-137", 9e9}}));
    // Each stack's discharge list takes the first amount read.
    EXPECT_EQ(a.recipeStacks.GetDischargeObject(1).All(), (TDischarges{{"Cs-137", 7e9}}));
    EXPECT_EQ(a.recipeStacks.GetDischargeObject(2).All(), (TDischarges{{"Cs-137", 1e10}}));
  }
  {
    SCOPED_TRACE("a variable deposited-gamma run of three years");
    // A deposited-gamma run limited to three years. The update sets the limit on an existing
    // terrad_amt row, and the insert adds the row when makeRun made none, so either way one row
    // holds three years.
    const int terrad = makeRun("deposited gamma", 35);
    exec("update terrad_amt set years_discharge = 3 where amt_id = " + std::to_string(terrad));
    if (count("select count(*) from terrad_amt where amt_id = " + std::to_string(terrad)) == 0)
      exec("insert into terrad_amt (amt_id, amt_type_id, years_discharge) values (" + std::to_string(terrad) +
           ", 35, 3)");
    // The raw file text is used so the plume id can be written in by hand next to a second model
    // element naming the new run.
    const std::string text = replaced(fileText("individual_variable.xml"), "<id>9001</id></model>",
                                      "<id>" + std::to_string(plume) +
                                          "</id></model><model><type>Variable Terrad model</type><id>" +
                                          std::to_string(terrad) + "</id></model>");
    const auto limited = parse(text);
    ASSERT_TRUE(limited);
    TAtmosIndiAssessment a(41);
    ReadSupportingModelsXML(*limited, a, &a.recipePathways);
    // The shorter run caps the years at three, so every stack keeps three years and the year-5
    // entries are dropped.
    EXPECT_EQ(a.NoYearsDischarge(), 3);
    ReadStacksXML(*limited, a);
    ReadVarDischargesXML(*limited, a);
    ASSERT_EQ(a.VariableStackDis.size(), 3u);
    for (const auto& stack : a.VariableStackDis) EXPECT_EQ(stack.size(), 3u);
    EXPECT_TRUE(a.recipeStacks.GetDischargeObject(2).All().empty());  // its only discharge is in year 5
  }
  {
    SCOPED_TRACE("two yearly elements of a collective file");
    const auto collective = load("collective_variable.xml");
    ASSERT_TRUE(collective);
    // A collective variable file carries one stack and two years.
    TAtmosCollAssessment a(42);
    ReadSupportingModelsXML(*collective, a, nullptr);
    EXPECT_EQ(a.NoYearsDischarge(), 2);
    ReadVarDischargesXML(*collective, a);
    ASSERT_EQ(a.VariableStackDis.size(), 1u);
    ASSERT_EQ(a.VariableStackDis[0].size(), 2u);
    EXPECT_EQ(a.VariableStackDis[0][1]->propertyDischarges(), (TDischarges{{"Cs-137", 3e9}}));
    // As in individual files, the stack's list takes the first amount read.
    EXPECT_EQ(a.recipeStacks.GetDischargeObject(0).All(), (TDischarges{{"Cs-137", 1e9}}));
  }
}

// Each row spoils one value of the individual sample and reads the sections in recipe order. It
// expects the first exception's message to begin with the given text.
TEST_F(XmlAssessmentTest, BadValuesEndTheLoadWithTheirMessage) {
  // The height row deletes the second stack's padded releaseheight element outright, so the stack
  // reader reports it missing.
  struct Row {
    const char* name;
    std::string from, to;
    const char* message;  // the start of the message
  } const rows[] = {
      {"an amount that is not a number", "<amount>1.5E9</amount>", "<amount>1,5E9</amount>",
       "\"1,5E9\" is not a number"},
      {"a distance that is not a number", "<distance>2500</distance>", "<distance>far</distance>",
       "\"far\" is not a number"},
      {"a negative breathing rate", "<value>5000</value>", "<value>-1</value>", "Inhalation rate not valid."},
      {"an unknown food delay", "<food>Fruit</food>", "<food>Cake</food>",
       "The input file names an unknown food: Cake."},
      {"a stack without its height", "<releaseheight> 30 </releaseheight>", "",
       "The input file lacks \"releaseheight\"."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto doc = parse(replaced(fileText("individual.xml"), row.from, row.to));
    ASSERT_TRUE(doc);
    TAtmosIndiAssessment a;
    std::string message;
    try {
      ReadSupportingModelsXML(*doc, a, &a.recipePathways);
      ReadStacksXML(*doc, a);
      ReadIndiDischargesXML(*doc, a.recipeStacks);
      ReadReceptorsXML(*doc, a.recipeReceptors);
      ReadOccupancyXML(*doc, a.recipeReceptors);
      ReadDelaysXML(*doc, true, a.trdCodes, a.trdDelays);
    } catch (const std::exception& e) {
      message = e.what();
    }
    // rfind at position 0 tests for a prefix. If nothing threw, the empty message fails the check.
    EXPECT_EQ(message.rfind(row.message, 0), 0u) << message;
  }

  // An unknown age ends the reading of ingestion data; what was read before stays.
  const auto doc = parse(replaced(fileText("individual.xml"), "<age>Child</age>\n            <foodstuffs>",
                                  "<age>Teenager</age>\n            <foodstuffs>"));
  ASSERT_TRUE(doc);
  TAtmosIndiAssessment a;
  ReadIngestionXML(*doc, a.recipeReceptors);
  const THabitData& h = a.recipeReceptors.HabitData();
  int grain = 0;
  while (h.GetFood(grain) != "Grain") ++grain;
  EXPECT_FALSE(h.GetIngestedFlag(0, 0, grain));                                  // the adult's grain was read
  // The child's grain keeps the default critical rate and a fraction of 1, so nothing after the
  // unknown age was applied.
  EXPECT_EQ(h.GetIngRate(0, 1, grain), h.GetDefaultIngRate(1, grain).Critical);  // the child's was not
  EXPECT_EQ(h.GetRateFraction(0, 1, grain), 1.0);
}

// A release height is one of the chosen plume run's release heights (30 m here), as the stack form and the
// plume-height list offer them: any other, -1 among them, ends the load naming the stack and the heights.
TEST_F(XmlAssessmentTest, AReleaseHeightThePlumeRunLacksIsRefused) {
  // The shared tail of each message; each row puts the stack name, where there is one, and the
  // refused height in front of it.
  const std::string RULE =
      ") is refused: Release height must be one of the release heights of the plume run (30 m)";
  const struct {
    const char* name;
    const char* file;
    std::string from, to, message;
  } rows[] = {
      {"a stack below the ground", "individual.xml", "<releaseheight>30</releaseheight>",
       "<releaseheight>-1</releaseheight>", "The input file's release height of Main stack (-1" + RULE},
      {"a stack the plume run does not hold", "individual.xml", "<releaseheight> 30 </releaseheight>",
       "<releaseheight>20</releaseheight>", "The input file's release height of Second stack (20" + RULE},
      {"a collective release below the ground", "collective.xml", "<releaseheight> 30 </releaseheight>",
       "<releaseheight>-1</releaseheight>", "The input file's release height (-1" + RULE},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto doc = load(row.file, row.from, row.to);
    ASSERT_TRUE(doc);
    // Both kinds of assessment are built, but only the one matching the file is read into.
    TAtmosIndiAssessment individual;
    TAtmosCollAssessment collective;
    std::string message;
    try {
      // For a collective file the height is checked by the supporting-model reader alone; for an
      // individual file it is checked by the stack reader.
      if (std::string(row.file) == "collective.xml") {
        ReadSupportingModelsXML(*doc, collective, nullptr);
      } else {
        ReadSupportingModelsXML(*doc, individual, &individual.recipePathways);
        ReadStacksXML(*doc, individual);
      }
    } catch (const std::exception& e) {
      message = e.what();
    }
    // The full message must match, including the stack name and the run's list of heights.
    EXPECT_EQ(message, row.message);
  }
}

// A file with more receptors than the list takes loads the first 64 and says the limit is reached.
TEST_F(XmlAssessmentTest, ReceptorsBeyondTheListLimitAreReported) {
  // Builds 65 receptors, one more than the list holds, each with its own bearing.
  std::string receptors;
  for (int k = 1; k <= 65; ++k)
    receptors += "<receptor><name>R" + std::to_string(k) + "</name><distance>1000</distance><bearing>" +
                 std::to_string(k) + "</bearing></receptor>";
  const auto doc = parse("<input><moduledata><receptors>" + receptors + "</receptors></moduledata></input>");
  ASSERT_TRUE(doc);
  TAtmosIndiAssessment a;
  // Earlier messages are cleared, so exactly one message from the reader is expected.
  messages.clear();
  ReadReceptorsXML(*doc, a.recipeReceptors);
  // The 65th receptor is dropped, and the last one kept is R64.
  EXPECT_EQ(a.recipeReceptors.Count(), 64);
  EXPECT_EQ(a.recipeReceptors.GetName(63), "R64");
  EXPECT_EQ(messages.texts(),
            QStringList{"Reached list limit. Only the first 64 locations of the file were loaded."});
}

// File-based deposited-gamma type names map to the plain deposited-gamma type whatever their case,
// and other types pass through unchanged.
TEST(SupportingModelTypes, ADepositedGammaRunFromAFileStandsForADepositedGammaRun) {
  EXPECT_EQ(SupportingModelType("Terrad from concentration file"), "Terrad model");
  EXPECT_EQ(SupportingModelType("TERRAD MODEL FROM FILE"), "Terrad model");
  EXPECT_EQ(SupportingModelType("Agrimo model"), "Agrimo model");
}

}  // namespace
}  // namespace velta::atmos
