// The libxml2 side of XML documents.
#include "xml_document.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>

#include <fstream>
#include <sstream>

namespace velta::xml {
namespace {

// Parser options: no network, no entity substitution and no DTD loading (XML_PARSE_NOENT and
// XML_PARSE_DTDLOAD are deliberately absent); errors are collected, not printed.
constexpr int PARSE_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// While alive, every external entity or DTD that libxml2 would read is refused.
class NoExternalEntities {
 public:
  NoExternalEntities() : previous_(xmlGetExternalEntityLoader()) { xmlSetExternalEntityLoader(refuse); }
  ~NoExternalEntities() { xmlSetExternalEntityLoader(previous_); }
  NoExternalEntities(const NoExternalEntities&) = delete;
  NoExternalEntities& operator=(const NoExternalEntities&) = delete;

 private:
  static xmlParserInputPtr refuse(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }
  xmlExternalEntityLoader previous_;
};

// Collects libxml2's structured errors as lines of text.
void collect(void* sink, xmlError* error) {
  if (!error || !error->message) return;
  auto& text = *static_cast<std::string*>(sink);
  std::string message = error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  if (!text.empty()) text += '\n';
  if (error->line > 0) text += "line " + std::to_string(error->line) + ": ";
  text += message;
}
// While alive, the parser's errors go to the sink instead of the error stream.
class CollectedErrors {
 public:
  explicit CollectedErrors(std::string& sink) { xmlSetStructuredErrorFunc(&sink, collect); }
  ~CollectedErrors() { xmlSetStructuredErrorFunc(nullptr, nullptr); }
  CollectedErrors(const CollectedErrors&) = delete;
  CollectedErrors& operator=(const CollectedErrors&) = delete;
};

// Called by the parser at a document type declaration: input files never need one, and its entity
// declarations are the way to make a small file expand into gigabytes, so parsing stops there.
void refuseDocumentType(void* parserContext, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* context = static_cast<xmlParserCtxtPtr>(parserContext);
  context->_private = context;  // marks the refusal for loadText
  xmlStopParser(context);
}

std::string textOf(xmlChar* content) {
  if (!content) return {};
  std::string text(reinterpret_cast<const char*>(content));
  xmlFree(content);
  return text;
}

std::string tooLargeText() {
  return "The file is larger than " + std::to_string(MAX_INPUT_BYTES / (1024 * 1024)) +
         " MB, more than any input file holds.";
}

}  // namespace

XmlDocument::~XmlDocument() {
  xmlFreeDoc(static_cast<xmlDocPtr>(document_));
}

std::unique_ptr<XmlDocument> XmlDocument::load(const std::filesystem::path& file, std::string& error) {
  std::error_code sizeError;
  const bool regular = std::filesystem::is_regular_file(file, sizeError);
  std::ifstream in(file, std::ios::binary);
  if (!regular || !in) {
    error = "The file " + file.string() + " cannot be opened.";
    return nullptr;
  }
  if (std::filesystem::file_size(file, sizeError) > MAX_INPUT_BYTES) {
    error = tooLargeText();
    return nullptr;
  }
  std::stringstream whole;
  whole << in.rdbuf();
  return loadText(whole.str(), error);
}

std::unique_ptr<XmlDocument> XmlDocument::loadText(const std::string& text, std::string& error) {
  NoExternalEntities guard;
  error.clear();
  if (text.size() > MAX_INPUT_BYTES) {
    error = tooLargeText();
    return nullptr;
  }
  xmlParserCtxtPtr context = xmlNewParserCtxt();
  if (!context) {
    error = "No memory for the XML parser.";
    return nullptr;
  }
  context->sax->internalSubset = refuseDocumentType;
  context->_private = nullptr;
  CollectedErrors errors(error);
  xmlDocPtr doc = xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), "input.xml", nullptr,
                                    PARSE_OPTIONS);
  const bool documentType = context->_private != nullptr;
  xmlFreeParserCtxt(context);
  if (documentType || (doc && (doc->intSubset || doc->extSubset))) {
    if (doc) xmlFreeDoc(doc);
    error = "The file holds a document type declaration (<!DOCTYPE ...>), which input files may not have.";
    return nullptr;
  }
  if (!doc || !xmlDocGetRootElement(doc)) {
    if (doc) xmlFreeDoc(doc);
    if (error.empty()) error = "The file is not an XML document.";
    return nullptr;
  }
  return std::unique_ptr<XmlDocument>(new XmlDocument(doc));
}

XmlNode XmlDocument::documentElement() const {
  return XmlNode(xmlDocGetRootElement(static_cast<xmlDocPtr>(document_)), this);
}

std::string XmlNode::name() const {
  return node_ ? reinterpret_cast<const char*>(static_cast<xmlNodePtr>(node_)->name) : "";
}

std::string XmlNode::text() const {
  return node_ ? textOf(xmlNodeGetContent(static_cast<xmlNodePtr>(node_))) : "";
}

std::vector<XmlNode> XmlNode::selectNodes(const std::string& path) const {
  std::vector<XmlNode> nodes;
  if (!node_) return nodes;
  auto* doc = static_cast<xmlDocPtr>(document_->handle());
  xmlXPathContextPtr context = xmlXPathNewContext(doc);
  if (!context) return nodes;
  context->node = static_cast<xmlNodePtr>(node_);
  xmlXPathObjectPtr result = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(path.c_str()), context);
  if (result && result->type == XPATH_NODESET && result->nodesetval) {
    for (int i = 0; i < result->nodesetval->nodeNr; ++i) {
      xmlNodePtr found = result->nodesetval->nodeTab[i];
      if (found->type == XML_ELEMENT_NODE) nodes.push_back(XmlNode(found, document_));
    }
  }
  xmlXPathFreeObject(result);
  xmlXPathFreeContext(context);
  return nodes;
}

XmlNode XmlNode::selectSingleNode(const std::string& path) const {
  auto nodes = selectNodes(path);
  return nodes.empty() ? XmlNode() : nodes.front();
}

std::string validateAgainstSchema(const XmlDocument& document, const std::filesystem::path& schemaFile) {
  NoExternalEntities guard;
  std::string reasons;
  std::ifstream in(schemaFile, std::ios::binary);
  if (!in) return "The schema " + schemaFile.string() + " cannot be opened.";
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string schemaText = whole.str();
  xmlSchemaParserCtxtPtr parser =
      xmlSchemaNewMemParserCtxt(schemaText.data(), static_cast<int>(schemaText.size()));
  if (!parser) return "The schema " + schemaFile.string() + " cannot be read.";
  xmlSchemaSetParserStructuredErrors(parser, collect, &reasons);
  xmlSchemaPtr schema = xmlSchemaParse(parser);
  xmlSchemaFreeParserCtxt(parser);
  if (!schema) return reasons.empty() ? "The schema " + schemaFile.string() + " is not valid." : reasons;
  xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(validator, collect, &reasons);
  const int outcome = xmlSchemaValidateDoc(validator, static_cast<xmlDocPtr>(document.handle()));
  xmlSchemaFreeValidCtxt(validator);
  xmlSchemaFree(schema);
  if (outcome == 0) return {};
  return reasons.empty() ? "The document does not follow its schema." : reasons;
}

}  // namespace velta::xml
