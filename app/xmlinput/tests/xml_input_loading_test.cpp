// The checks of an XML input file against the installation's schemas, with a table for the catalogue.
#include "xml_input_loading.h"

#include <gtest/gtest.h>

#include <random>

#include "xml_input_test_support.h"

namespace velta {
namespace {

namespace fs = std::filesystem;
using testing::plumeInput;

const fs::path SCHEMAS = VELTA_SCHEMA_SOURCE;

class XmlInputLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("velta-xmlinput-" + std::to_string(std::random_device()()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  TXmlLoad load(const std::string& text, int amtType = 2) {
    return TempLoadFromFile(testing::writeInput(folder / "input.xml", text), amtType, catalogue, SCHEMAS);
  }

  fs::path folder;
  testing::TableCatalogue catalogue;
};

TEST_F(XmlInputLoading, AValidFileIsAcceptedWithItsNameDescriptionAndDocument) {
  const auto accepted =
      load(plumeInput("<distances><distance>100</distance><distance>1E3</distance></distances>"));
  ASSERT_TRUE(accepted.accepted) << accepted.errorText;
  EXPECT_EQ(accepted.sName, "Run A");
  EXPECT_EQ(accepted.sDescription, "from a file");
  ASSERT_TRUE(accepted.XMLdoc);
  EXPECT_EQ(accepted.XMLdoc->selectNodes("moduledata/distances/distance").size(), 2u);
  // Stored runs named with blanks around their type, and no runs at all.
  const auto dose = load(testing::doseInput("<model><type> Plume model </type><id>12</id></model>"
                                            "<model><type>AGRIMO</type><id> 13 </id></model>"),
                         11);
  EXPECT_TRUE(dose.accepted) << dose.errorText;
  EXPECT_TRUE(load(testing::doseInput(""), 11).accepted);
}

TEST_F(XmlInputLoading, TheFirstFailureEndsTheChecksWithItsMessage) {
  struct Row {
    const char* name;
    std::string text;
    int amtType;
    std::string message;  // the start of the message
    bool parserReason;
  } const rows[] = {
      {"a plume input for an AGRIMO calculation", plumeInput(""), 3, "Wrong assessment type.", false},
      {"an unknown type", "<input><name/><description/><type>Nothing</type><moduledata/></input>", 2,
       "Wrong assessment type.", false},
      {"an element the schema does not know", plumeInput("<sitename>X01</sitename>"), 2, "line ", true},
      {"an identifier that is not a number",
       testing::doseInput("<model><type>Plume model</type><id>twelve</id></model>"), 11, "line ", true},
      {"a run under the wrong type",
       testing::doseInput("<model><type>Plume model</type><id>12</id></model>"
                          "<model><type>Plume model</type><id>13</id></model>"),
       11, "ID = 13 for Plume model not found", false},
      {"a run type that turns the text around",
       testing::doseInput("<model><type>Plume\u202e model</type><id>12</id></model>"), 11,
       "ID = 12 for Plume\\u202e model not found", false},
      {"not XML", "this is not <xml", 2, "", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto refused = load(row.text, row.amtType);
    EXPECT_FALSE(refused.accepted);
    EXPECT_FALSE(refused.XMLdoc);
    EXPECT_EQ(refused.errorText.rfind(row.message, 0), 0u) << refused.errorText;
    EXPECT_EQ(refused.errorIsParserReason, row.parserReason);
  }
  const auto notXml = load("this is not <xml");
  EXPECT_NE(notXml.errorText.find("\n\rInput/Ouput error, make sure input is a XML file."),
            std::string::npos);
}

TEST_F(XmlInputLoading, AStoredRiverIndividualDoseUsesTheRiverIndividualDoseSchema) {
  EXPECT_EQ(SchemaFileName(19), "RivIndi.xsd");
  EXPECT_EQ(SchemaFileName(7), "");
  const std::string river =
      "<input><name>R</name><description/><type>River individual dose</type><moduledata>"
      "<outputtimes><years>1</years></outputtimes></moduledata></input>";
  EXPECT_TRUE(load(river, 19).accepted);
}

TEST_F(XmlInputLoading, EveryRunTypeHasItsSchemaAndEachSchemaIsValid) {
  const std::string empty = "<input><name/><description/><type/><moduledata/></input>";
  std::string error;
  const auto doc = xml::XmlDocument::loadText(empty, error);
  ASSERT_TRUE(doc);
  for (int type : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 31, 33, 34, 35, 39, 40, 41, 42}) {
    SCOPED_TRACE(type);
    ASSERT_FALSE(SchemaFileName(type).empty());
    const auto reason = xml::validateAgainstSchema(*doc, SCHEMAS / SchemaFileName(type));
    // A schema that cannot be read gives its own reason; the dose assessments and the marine
    // compartment runs require their site, the deposition and food-chain models their discharge and
    // output times.
    const bool needsNodes = type == 9 || type == 10 || type == 11 || type == 12 || type >= 39 || type == 4 ||
                            type == 5 || type == 34 || type == 35 || type == 1 || type == 31 || type == 3 ||
                            type == 33;
    EXPECT_EQ(reason.empty(), !needsNodes) << reason;
  }
}

}  // namespace
}  // namespace velta
