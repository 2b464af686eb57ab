// Checks of an XML input file, in order, stopping at the first failure.
#include "xml_input_loading.h"

#include <map>

#include "number_format.h"
#include "text_excerpt.h"

namespace velta {
namespace {

constexpr int RIVER_INDIVIDUAL_DOSE = 13;
constexpr int STORED_RIVER_INDIVIDUAL_DOSE = 19;

const std::map<int, std::string>& schemaFiles() {
  static const std::map<int, std::string> files = {{1, "Pelago.xsd"},
                                                   {2, "Virev.xsd"},
                                                   {3, "Agrimo.xsd"},
                                                   {4, "Aerol.xsd"},
                                                   {5, "Terrad.xsd"},
                                                   {6, "RivScreen.xsd"},
                                                   {9, "MarIndi.xsd"},
                                                   {10, "MarColl.xsd"},
                                                   {11, "AtmInd.xsd"},
                                                   {12, "AtmColl.xsd"},
                                                   {13, "RivIndi.xsd"},
                                                   {14, "RivDyn.xsd"},
                                                   {31, "Variable_Pelago.xsd"},
                                                   {33, "Variable_Agrimo.xsd"},
                                                   {34, "Variable_Aerol.xsd"},
                                                   {35, "Variable_Terrad.xsd"},
                                                   {39, "MarIndi_Variable.xsd"},
                                                   {40, "MarColl_Variable.xsd"},
                                                   {41, "AtmInd_Variable.xsd"},
                                                   {42, "AtmColl_Variable.xsd"}};
  return files;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

const char* const WRONG_TYPE = "Wrong assessment type.";

}  // namespace

int XmlRunType(int runTypeId) {
  return runTypeId == STORED_RIVER_INDIVIDUAL_DOSE ? RIVER_INDIVIDUAL_DOSE : runTypeId;
}

std::string SchemaFileName(int runTypeId) {
  const auto found = schemaFiles().find(XmlRunType(runTypeId));
  return found == schemaFiles().end() ? std::string() : found->second;
}

std::string ValidXML(const xml::XmlDocument& document, const std::string& typeName,
                     TRunTypeCatalogue& catalogue, const std::filesystem::path& schemaFolder) {
  const std::string schema = SchemaFileName(catalogue.runTypeID(typeName));
  if (schema.empty()) return WRONG_TYPE;
  return xml::validateAgainstSchema(document, schemaFolder / schema);
}

TXmlLoad TempLoadFromFile(const std::filesystem::path& file, int amtTypeId, TRunTypeCatalogue& catalogue,
                          const std::filesystem::path& schemaFolder) {
  TXmlLoad load;
  std::string error;
  auto document = xml::XmlDocument::load(file, error);
  if (!document) {
    load.errorText = error + "\n\r" + "Input/Ouput error, " + "make sure input is a XML file.";
    return load;
  }
  load.sName = document->selectSingleNode("name").text();
  load.sDescription = document->selectSingleNode("description").text();

  const std::string typeName = document->selectSingleNode("type").text();
  if (XmlRunType(catalogue.runTypeID(typeName)) != XmlRunType(amtTypeId)) {
    load.errorText = WRONG_TYPE;
    return load;
  }
  const std::string reason = ValidXML(*document, typeName, catalogue, schemaFolder);
  if (!reason.empty()) {
    load.errorText = reason;
    load.errorIsParserReason = reason != WRONG_TYPE;
    return load;
  }
  // The schema has made every "id" a whole number.
  for (const auto& model : document->selectNodes("moduledata/models/model")) {
    const std::string idText = trimmed(model.selectSingleNode("id").text());
    const std::string modelType = trimmed(model.selectSingleNode("type").text());
    const auto id = format::parseInteger(idText);
    if (!id || !catalogue.runIsOfModel(static_cast<int>(*id), modelType)) {
      load.errorText = "ID = " + format::printableExcerpt(idText) + " for " +
                       format::printableExcerpt(modelType) + " not found";
      return load;
    }
  }
  load.XMLdoc = std::move(document);
  load.accepted = true;
  return load;
}

}  // namespace velta
