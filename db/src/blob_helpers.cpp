// Files into and out of blob columns, and the SQL list texts.
#include "velta_db/blob_helpers.h"

#include <QFile>
#include <QString>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace velta::db {
namespace {

std::string trimmedLower(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return QString::fromStdString(text.substr(first, last - first + 1)).toLower().toStdString();
}

// The table and column names come from a fixed list, never from the caller's text.
std::pair<std::string, std::string> blobColumn(const std::string& table, const std::string& column) {
  const auto t = trimmedLower(table);
  const auto c = trimmedLower(column);
  if (t == RUN_OUTPUT_TABLE && c == RUN_OUTPUT_COLUMN) return {RUN_OUTPUT_TABLE, RUN_OUTPUT_COLUMN};
  if (t == BOX_OUTPUT_TABLE && c == BOX_OUTPUT_COLUMN) return {BOX_OUTPUT_TABLE, BOX_OUTPUT_COLUMN};
  throw DbError("no blob column " + column + " in table " + table);
}

bool extract(VeltaQuery& query, int amtId, std::string& folder, const char* table, const char* column) {
  std::error_code ignored;  // a folder that cannot be made shows when the file is written
  std::filesystem::create_directory(std::filesystem::path(folder), ignored);
  folder = (std::filesystem::path(folder) / (std::to_string(amtId) + ".txt")).string();
  return WriteBlobToFile(query, amtId, table, folder, column);
}

bool insertBlob(VeltaQuery& query, int amtId, const std::string& table, const std::string& column,
                const QByteArray& bytes) {
  const auto [t, c] = blobColumn(table, column);
  query.clear();
  query.add("insert into " + t);
  query.add("(amt_id, " + c + ")");
  query.add("values (:amtid, :opt)");
  query.setParam("amtid", amtId);
  query.setBlobParam("opt", bytes);
  return query.execute() == 1;
}

}  // namespace

void RequireWholeResultText(std::string_view text) {
  if (text.empty()) return;
  const char last = text.back();
  if (last != '\n' && last != '\r' && last != ' ')
    throw DamagedResultText("the text is cut short inside its last value.");
}

bool ExtractRunOutput(VeltaQuery& query, int amtId, std::string& folder) {
  if (!extract(query, amtId, folder, RUN_OUTPUT_TABLE, RUN_OUTPUT_COLUMN))
    throw DamagedResultText("the run has no stored result text.");
  return true;
}

bool ExtractBoxOutput(VeltaQuery& query, int amtId, std::string& folder) {
  return extract(query, amtId, folder, BOX_OUTPUT_TABLE, BOX_OUTPUT_COLUMN);
}

bool WriteBlobToFile(VeltaQuery& query, int amtId, const std::string& table, const std::string& path,
                     const std::string& column) {
  const auto [t, c] = blobColumn(table, column);
  query.clear();
  query.add("select " + c + " from " + t);
  query.add(" where amt_id = :Amt_ID");
  query.setParam("Amt_ID", amtId);
  query.open();
  if (query.eof()) return false;
  const QByteArray bytes = query.asBlob(c);
  if (t == RUN_OUTPUT_TABLE) RequireWholeResultText(std::string_view(bytes.constData(), bytes.size()));
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot create file \"" + path + "\"");
  out.write(bytes.constData(), bytes.size());
  if (!out) throw std::runtime_error("Cannot write file \"" + path + "\"");
  return true;
}

bool StoreFileAsBlob(VeltaQuery& query, int amtId, const std::string& table, const std::string& path,
                     const std::string& column) {
  QFile in(QString::fromStdString(path));
  if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot open file \"" + path + "\"");
  return insertBlob(query, amtId, table, column, in.readAll());
}

// The text goes into the row as it is: a result text of tens of megabytes is not written to a work file
// and read back first, nor copied. Its bytes are lent to the one statement, and the query lets go of the
// parameter before the caller's text can go, whether the insert succeeds or fails.
bool StoreTextAsRunOutput(VeltaQuery& query, int amtId, const std::string& text) {
  struct LetGo {
    VeltaQuery& query;
    ~LetGo() { query.clear(); }
  } letGo{query};
  return insertBlob(query, amtId, RUN_OUTPUT_TABLE, RUN_OUTPUT_COLUMN,
                    QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
}

std::string IntListText(const TIntArray& values) {
  std::string text = "(";
  for (const auto value : values) text += std::to_string(value) + ",";
  text.back() = ')';
  return text;
}

std::string QuotedListText(const TStringArray& values) {
  std::string text = "(";
  for (const auto& value : values) {
    text += '\'';
    for (const char ch : value) {
      text += ch;
      if (ch == '\'') text += '\'';
    }
    text += "',";
  }
  text.back() = ')';
  return text;
}

std::string ParameterListText(VeltaQuery& query, const std::string& prefix, const TStringArray& values) {
  if (values.empty()) return "(NULL)";
  std::string text = "(";
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto name = prefix + std::to_string(i);
    query.setParam(name, values[i]);
    text += (i == 0 ? ":" : ",:") + name;
  }
  return text + ")";
}

int CountRecords(VeltaQuery& query) {
  query.first();
  return static_cast<int>(query.recordCount());
}

}  // namespace velta::db
