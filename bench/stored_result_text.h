// The stored result text of an assessment, compared with a text (or, for texts of megabytes, its SHA-256
// digest and length) kept beside its benchmark: a faster calculation must store the same doses to the
// last digit. With VELTA_WRITE_REFERENCE_TEXTS=1 (or the older VELTA_WRITE_MARINE_REFERENCE=1) the kept
// text or digest is written instead.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "velta_db/blob_helpers.h"
#include "velta_db/data_module.h"

namespace velta::bench {

// The stored result text of a run without its first line (the run's id).
inline std::string storedResultText(int amtId) {
  QTemporaryDir folder;
  std::string path = folder.path().toStdString();
  if (!db::ExtractRunOutput(db::SharedQuery(), amtId, path)) return {};
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string whole = text.str();
  const auto firstLine = whole.find('\n');
  return firstLine == std::string::npos ? std::string() : whole.substr(firstLine + 1);
}

inline bool writingKeptTexts() {
  return std::getenv("VELTA_WRITE_REFERENCE_TEXTS") != nullptr ||
         std::getenv("VELTA_WRITE_MARINE_REFERENCE") != nullptr;
}

// Compares the text with the kept one at Path (or writes it); the difference, or empty.
inline std::string compareWithKeptText(const std::string& text, const std::filesystem::path& Path) {
  if (writingKeptTexts()) {
    std::ofstream(Path, std::ios::binary) << text;
    return {};
  }
  std::ifstream in(Path, std::ios::binary);
  std::stringstream kept;
  kept << in.rdbuf();
  if (!text.empty() && kept.str() == text) return {};
  return "the stored result text differs from " + Path.string();
}

// "sha256 <hex digest>" and "bytes <length>" of the text, one a line.
inline std::string textDigest(const std::string& text) {
  const QByteArray digest = QCryptographicHash::hash(
      QByteArray::fromRawData(text.data(), static_cast<int>(text.size())), QCryptographicHash::Sha256);
  return "sha256 " + digest.toHex().toStdString() + "\nbytes " + std::to_string(text.size()) + "\n";
}

// Compares the text's digest with the one kept at Path (or writes it); the difference, or empty.
inline std::string compareWithKeptDigest(const std::string& text, const std::filesystem::path& Path) {
  if (text.empty()) return "no stored result text";
  return compareWithKeptText(textDigest(text), Path);
}

}  // namespace velta::bench
