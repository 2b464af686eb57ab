// The shared query object over Qt SQL: named parameters turned into bound positional ones.
#include "velta_db/velta_query.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "failed_commits.h"
#include "prepared_statements.h"
#include "velta_db/save_conflict.h"
#include "velta_db/statement_count.h"

namespace velta::db {
namespace {

bool countingStatements = false;
long long statementsRun = 0;

void countStatement() {
  if (countingStatements) ++statementsRun;
}

std::string upper(const std::string& text) {
  std::string result = text;
  for (auto& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

bool isNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// A text parameter typed by its own length, not by the column it meets, so that one longer than the column
// compares unequal (as a literal would) instead of failing as a truncation. The declared length is no
// longer than the text needs: the engine's work for a parameter grows with its declared length (at the
// widest, a list of twenty nuclide names took tens of milliseconds to compare). It goes in three steps, so
// that a statement run again with other texts is mostly the one prepared before; a text too long for the
// widest fails as a truncation.
const char* textParameter(const QString& text) {
  // A character of the database's UTF8 is one or two UTF-16 units, so the units bound the characters.
  if (text.size() <= 32) return "cast(? as varchar(32))";
  if (text.size() <= 512) return "cast(? as varchar(512))";
  return "cast(? as varchar(8191))";  // the widest text UTF8 allows
}

// The first whole number of a value read from the database (counts arrive as 64-bit integers).
std::int32_t toInt32(const QVariant& value) {
  if (value.isNull()) return 0;
  bool ok = false;
  const auto whole = value.toLongLong(&ok);
  if (ok) return static_cast<std::int32_t>(whole);
  const double real = value.toDouble(&ok);
  if (ok && std::isfinite(real)) return static_cast<std::int32_t>(std::trunc(real));
  throw DbError("not a whole number: " + value.toString().toStdString());
}

// Statements prepared while the one explicit transaction is open, by connection and text: a Save runs
// the same insert in its loops many times, and on a server each preparation is a round trip. They live
// until the transaction ends (the driver ties a prepared statement to the transaction it was prepared
// in).
struct StatementCache {
  bool active = false;
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> byText;
};

StatementCache& statementCache() {
  static StatementCache cache;
  return cache;
}

std::unique_ptr<QSqlQuery> preparedStatement(const QString& connectionName, const QString& text) {
  auto statement = std::make_unique<QSqlQuery>(QSqlDatabase::database(connectionName, false));
  statement->setForwardOnly(true);
  if (!statement->prepare(text)) throw DbError(statementErrorText(statement->lastError()));
  return statement;
}

// The texts with which Firebird reports that another transaction holds what a statement needs.
constexpr std::array<const char*, 4> CONFLICT_TEXTS = {
    "update conflicts with concurrent update",
    "lock time-out on wait transaction",
    "lock conflict on no wait transaction",
    "deadlock",
};

const char* const SAVE_CONFLICT_RUN =
    "Another user is saving to this database; the run was not saved. Try again.";
const char* const SAVE_CONFLICT_CHANGE =
    "Another user is saving to this database; the change was not saved. Try again.";

// The statement for the text with the parameters bound: while a transaction is open the one prepared
// for it earlier in the transaction, otherwise a new one (held by fresh).
QSqlQuery& boundStatement(const QString& connectionName, const QString& text,
                          const std::vector<std::string>& names,
                          const std::map<std::string, QVariant>& params, std::unique_ptr<QSqlQuery>& fresh) {
  QSqlQuery* statement = nullptr;
  auto& cache = statementCache();
  if (cache.active) {
    auto& slot = cache.byText[connectionName + QLatin1Char('\n') + text];
    if (!slot) slot = preparedStatement(connectionName, text);
    statement = slot.get();
  } else {
    fresh = preparedStatement(connectionName, text);
    statement = fresh.get();
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto found = params.find(names[i]);
    if (found == params.end()) throw DbError("the parameter " + names[i] + " has no value");
    statement->bindValue(static_cast<int>(i), found->second);
  }
  return *statement;
}

}  // namespace

void beginStatementReuse() {
  auto& cache = statementCache();
  cache.byText.clear();
  cache.active = true;
}

void endStatementReuse() {
  auto& cache = statementCache();
  cache.byText.clear();
  cache.active = false;
}

bool isConcurrencyConflict(const std::string& message) {
  for (const char* text : CONFLICT_TEXTS)
    if (message.find(text) != std::string::npos) return true;
  return false;
}

bool refersToMissingProject(const std::string& message) {
  // The key of a run's amt_projects row to its project (database/schema/10_catalogue.sql).
  return message.find("violation of FOREIGN KEY constraint") != std::string::npos &&
         message.find("\"FK_AMT_PROJECTS_PROJECT\"") != std::string::npos;
}

SaveConflict::SaveConflict(const std::string& cause, Subject subject)
    : DbError(cause, std::string(subject == Subject::Run ? SAVE_CONFLICT_RUN : SAVE_CONFLICT_CHANGE) +
                         "\r\n" + cause),
      cause_(cause) {}

// The text as the driver takes it (":name" replaced by "?") with the parameter names in order.
struct VeltaQuery::Prepared {
  QString text;
  std::vector<std::string> names;  // upper-cased
};

VeltaQuery::VeltaQuery(QString connectionName) : connectionName_(std::move(connectionName)) {}

void VeltaQuery::clear() {
  sql_.clear();
  params_.clear();
  close();
}

void VeltaQuery::add(const std::string& line) {
  if (!sql_.empty()) sql_ += "\n";
  sql_ += line;
}

void VeltaQuery::setSql(const std::string& text) {
  clear();
  sql_ = text;
}

void VeltaQuery::setParam(const std::string& name, std::int32_t value) {
  params_[upper(name)] = QVariant(value);
}
void VeltaQuery::setParam(const std::string& name, double value) {
  params_[upper(name)] = QVariant(value);
}
void VeltaQuery::setParam(const std::string& name, const std::string& value) {
  params_[upper(name)] = QVariant(QString::fromStdString(value));
}
void VeltaQuery::setDateParam(const std::string& name, int year, int month, int day) {
  params_[upper(name)] = QVariant(QDate(year, month, day));
}
void VeltaQuery::setBlobParam(const std::string& name, const QByteArray& bytes) {
  params_[upper(name)] = QVariant(bytes);
}
void VeltaQuery::setNullParam(const std::string& name) {
  params_[upper(name)] = QVariant();
}

VeltaQuery::Prepared VeltaQuery::prepare() const {
  Prepared prepared;
  std::string out;
  const std::string& s = sql_;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\'' || c == '"') {  // quoted text or identifier: copied as it stands
      const auto end = s.find(c, i + 1);
      const auto stop = end == std::string::npos ? s.size() : end + 1;
      out.append(s, i, stop - i);
      i = stop;
    } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {  // line comment
      const auto end = s.find('\n', i);
      const auto stop = end == std::string::npos ? s.size() : end;
      out.append(s, i, stop - i);
      i = stop;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {  // block comment
      const auto end = s.find("*/", i + 2);
      const auto stop = end == std::string::npos ? s.size() : end + 2;
      out.append(s, i, stop - i);
      i = stop;
    } else if (c == ':' && i + 1 < s.size() && isNameStart(s[i + 1])) {
      std::size_t j = i + 1;
      while (j < s.size() && isNameChar(s[j])) ++j;
      const auto name = upper(s.substr(i + 1, j - i - 1));
      prepared.names.push_back(name);
      const auto found = params_.find(name);
      const bool text = found != params_.end() && found->second.typeId() == QMetaType::QString;
      out += text ? textParameter(found->second.toString()) : "?";
      i = j;
    } else {
      out += c;
      ++i;
    }
  }
  // The statements are written as the interactive tool takes them; the driver takes no closing ";".
  while (!out.empty() && (std::isspace(static_cast<unsigned char>(out.back())) || out.back() == ';'))
    out.pop_back();
  prepared.text = QString::fromStdString(out);
  return prepared;
}

void VeltaQuery::open() {
  close();
  const auto prepared = prepare();
  std::unique_ptr<QSqlQuery> fresh;
  QSqlQuery& query = boundStatement(connectionName_, prepared.text, prepared.names, params_, fresh);
  countStatement();
  executeStatement(query);
  const auto record = query.record();
  for (int f = 0; f < record.count(); ++f) fieldNames_.push_back(upper(record.fieldName(f).toStdString()));
  while (query.next()) {
    std::vector<QVariant> values;
    values.reserve(fieldNames_.size());
    for (int f = 0; f < record.count(); ++f) values.push_back(query.value(f));
    rows_.push_back(std::move(values));
  }
  if (query.lastError().isValid()) throw DbError(statementErrorText(query.lastError()));
  row_ = 0;
}

void VeltaQuery::next() {
  if (row_ < rows_.size()) ++row_;
}

void VeltaQuery::close() {
  fieldNames_.clear();
  rows_.clear();
  row_ = 0;
}

int VeltaQuery::execute() {
  close();
  rowsAffected_ = 0;
  const auto prepared = prepare();
  std::unique_ptr<QSqlQuery> fresh;
  QSqlQuery& query = boundStatement(connectionName_, prepared.text, prepared.names, params_, fresh);
  countStatement();
  executeStatement(query);
  rowsAffected_ = query.numRowsAffected();
  return rowsAffected_;
}

std::size_t VeltaQuery::fieldIndex(const std::string& field) const {
  const auto name = upper(field);
  for (std::size_t f = 0; f < fieldNames_.size(); ++f) {
    if (fieldNames_[f] == name) return f;
  }
  throw DbError("Field '" + field + "' not found");
}

const QVariant& VeltaQuery::cell(std::size_t index) const {
  if (eof()) throw DbError("no current row");
  if (index >= rows_[row_].size()) throw DbError("field index out of range");
  return rows_[row_][index];
}

bool VeltaQuery::isNull(const std::string& field) const {
  return cell(fieldIndex(field)).isNull();
}
bool VeltaQuery::isNull(std::size_t index) const {
  return cell(index).isNull();
}
std::int32_t VeltaQuery::asInteger(const std::string& field) const {
  return toInt32(cell(fieldIndex(field)));
}
std::int32_t VeltaQuery::asInteger(std::size_t index) const {
  return toInt32(cell(index));
}

double VeltaQuery::asDouble(const std::string& field) const {
  return asDouble(fieldIndex(field));
}
double VeltaQuery::asDouble(std::size_t index) const {
  const auto& v = cell(index);
  if (v.isNull()) return 0.0;
  bool ok = false;
  const double value = v.toDouble(&ok);
  if (!ok) throw DbError("not a number: " + v.toString().toStdString());
  return value;
}

std::string VeltaQuery::asString(const std::string& field) const {
  return asString(fieldIndex(field));
}
std::string VeltaQuery::asString(std::size_t index) const {
  const auto& v = cell(index);
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray().toStdString();
  return v.toString().toStdString();
}

QVariant VeltaQuery::value(const std::string& field) const {
  return cell(fieldIndex(field));
}
QVariant VeltaQuery::value(std::size_t index) const {
  return cell(index);
}

QByteArray VeltaQuery::asBlob(const std::string& field) const {
  const auto& v = cell(fieldIndex(field));
  if (v.typeId() == QMetaType::QString) return v.toString().toUtf8();
  return v.toByteArray();
}

void CountStatements(bool On) {
  countingStatements = On;
  statementsRun = 0;
}

long long StatementsRun() {
  return statementsRun;
}

}  // namespace velta::db
