// XML input documents over libxml2: loading a file as data (no network access, no document type
// declaration and so no entity but the five predefined ones, no external file ever read, at most
// MAX_INPUT_BYTES), nodes by path, and validation against an XSD schema file.
//
// Order of use: XmlDocument::load → validateAgainstSchema → documentElement / selectSingleNode /
// selectNodes → XmlNode::text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velta::xml {

// Largest input accepted [bytes]; input files are a few kilobytes.
inline constexpr std::uintmax_t MAX_INPUT_BYTES = 16u * 1024u * 1024u;

class XmlDocument;

// A node of a loaded document; valid while its document lives. A null node stands for "not found".
class XmlNode {
 public:
  XmlNode() = default;
  bool isNull() const { return node_ == nullptr; }
  std::string name() const;
  // The text of the node and of everything below it; "" for null.
  std::string text() const;
  // XPath paths relative to this node ("moduledata/models/model"); the first match or a null node.
  XmlNode selectSingleNode(const std::string& path) const;
  // Every element matching the path, in document order.
  std::vector<XmlNode> selectNodes(const std::string& path) const;

 private:
  friend class XmlDocument;
  XmlNode(void* node, const XmlDocument* document) : node_(node), document_(document) {}
  void* node_ = nullptr;
  const XmlDocument* document_ = nullptr;
};

class XmlDocument {
 public:
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  // Parses the file; null with `error` set to the reason when it is missing, not a plain file, larger
  // than MAX_INPUT_BYTES, holds a document type declaration or is not well-formed.
  static std::unique_ptr<XmlDocument> load(const std::filesystem::path& file, std::string& error);
  static std::unique_ptr<XmlDocument> loadText(const std::string& text, std::string& error);

  XmlNode documentElement() const;
  // Paths relative to the document element.
  XmlNode selectSingleNode(const std::string& path) const { return documentElement().selectSingleNode(path); }
  std::vector<XmlNode> selectNodes(const std::string& path) const {
    return documentElement().selectNodes(path);
  }

  void* handle() const { return document_; }  // the libxml2 document, for this layer's own use

 private:
  explicit XmlDocument(void* document) : document_(document) {}
  void* document_;
};

// Validates the document against the schema file. Gives "" when it is valid, otherwise the reasons (the
// schema's or the document's, one per line). The schema may neither include nor import other files.
std::string validateAgainstSchema(const XmlDocument& document, const std::filesystem::path& schemaFile);

}  // namespace velta::xml
