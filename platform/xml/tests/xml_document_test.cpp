// XML documents: nodes by path, schema validation, and input files that try to reach outside themselves.
#include "xml_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace velta::xml {
namespace {

namespace fs = std::filesystem;

class XmlDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("velta-xml-" + std::to_string(std::random_device()()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name, std::ios::binary) << text;
    return folder_ / name;
  }

  fs::path folder_;
};

const char* const INPUT = R"(<?xml version="1.0"?>
<input>
  <name>Run A</name>
  <description>two models</description>
  <type>Plume model</type>
  <moduledata><models>
    <model><type> Plume model </type><id>12</id></model>
    <model><type>AGRIMO</type><id>13</id></model>
  </models></moduledata>
</input>)";

const char* const SCHEMA = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="input">
    <xs:complexType><xs:sequence>
      <xs:element name="name" type="xs:string"/>
      <xs:element name="description" type="xs:string"/>
      <xs:element name="type" type="xs:string"/>
      <xs:element name="moduledata" minOccurs="0"><xs:complexType><xs:sequence>
        <xs:element name="models"><xs:complexType><xs:sequence>
          <xs:element name="model" minOccurs="0" maxOccurs="unbounded"><xs:complexType><xs:sequence>
            <xs:element name="type" type="xs:string"/><xs:element name="id" type="xs:integer"/>
          </xs:sequence></xs:complexType></xs:element>
        </xs:sequence></xs:complexType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence></xs:complexType>
  </xs:element>
</xs:schema>)";

TEST_F(XmlDocumentTest, NodesByPathRelativeToTheDocumentElement) {
  std::string error;
  const auto doc = XmlDocument::load(write("a.xml", INPUT), error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(doc->documentElement().name(), "input");
  EXPECT_EQ(doc->selectSingleNode("name").text(), "Run A");
  EXPECT_TRUE(doc->selectSingleNode("nothing").isNull());
  EXPECT_EQ(doc->selectSingleNode("nothing").text(), "");
  const auto models = doc->selectNodes("moduledata/models/model");
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0].selectSingleNode("type").text(), " Plume model ");
  EXPECT_EQ(models[1].selectSingleNode("id").text(), "13");
}

TEST_F(XmlDocumentTest, SchemaValidationAcceptsAndGivesTheReasonOfARefusal) {
  const auto schema = write("a.xsd", SCHEMA);
  std::string error;
  const auto good = XmlDocument::load(write("a.xml", INPUT), error);
  ASSERT_TRUE(good);
  EXPECT_EQ(validateAgainstSchema(*good, schema), "");

  std::string bad = INPUT;
  bad.replace(bad.find("<id>13"), 6, "<id>x3");
  const auto refused = XmlDocument::loadText(bad, error);
  ASSERT_TRUE(refused);
  const auto reason = validateAgainstSchema(*refused, schema);
  EXPECT_NE(reason.find("id"), std::string::npos) << reason;

  EXPECT_NE(validateAgainstSchema(*good, folder_ / "missing.xsd"), "");
}

TEST_F(XmlDocumentTest, NotXmlOrMissingFileGivesTheReason) {
  std::string error;
  EXPECT_FALSE(XmlDocument::load(write("b.xml", "this is <not xml"), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(XmlDocument::load(folder_ / "none.xml", error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos);
}

// A document type declaration is refused before any entity in it is read or expanded: an external
// file named there, and an internal entity referenced many times (a 60 KB file that would expand to
// hundreds of megabytes of text).
TEST_F(XmlDocumentTest, DocumentTypeDeclarationsAreRefusedBeforeAnythingIsRead) {
  const auto secret = write("secret.txt", "SECRET-CONTENT");
  const auto dtd = write("external.dtd", "<!ENTITY inner \"FROM-DTD\">");
  std::string manyReferences;
  for (int i = 0; i < 20000; ++i) manyReferences += "&big;";
  const struct {
    const char* name;
    std::string text;
  } rows[] = {
      {"external entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE input [<!ENTITY x SYSTEM \"file://" +
                              secret.string() + "\">]>\n<input><name>&x;</name></input>"},
      {"external document type", "<?xml version=\"1.0\"?>\n<!DOCTYPE input SYSTEM \"file://" + dtd.string() +
                                     "\">\n<input><name>&inner;</name></input>"},
      {"internal entity", "<!DOCTYPE input [<!ENTITY big \"" + std::string(5000, 'x') +
                              "\">]><input><name>" + manyReferences + "</name></input>"},
      {"empty internal subset", "<!DOCTYPE input []><input><name>a</name></input>"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_FALSE(XmlDocument::loadText(row.text, error));
    EXPECT_NE(error.find("document type declaration"), std::string::npos) << error;
    EXPECT_EQ(error.find("SECRET"), std::string::npos);
    EXPECT_FALSE(XmlDocument::load(write("input.xml", row.text), error));
    EXPECT_NE(error.find("document type declaration"), std::string::npos) << error;
  }
  // The five predefined entities and character references need no declaration.
  std::string error;
  const auto plain = XmlDocument::loadText("<input><name>a &amp; b &#65;</name></input>", error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->selectSingleNode("name").text(), "a & b A");
}

TEST_F(XmlDocumentTest, InputsBeyondTheSizeCapAndFoldersAreRefused) {
  const std::string large = "<input><name>" + std::string(MAX_INPUT_BYTES, 'x') + "</name></input>";
  std::string error;
  EXPECT_FALSE(XmlDocument::loadText(large, error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  EXPECT_FALSE(XmlDocument::load(write("large.xml", large), error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  fs::create_directories(folder_ / "folder.xml");
  EXPECT_FALSE(XmlDocument::load(folder_ / "folder.xml", error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

}  // namespace
}  // namespace velta::xml
