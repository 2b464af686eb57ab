// Rows inserted in blocks through one prepared statement.
#include "batch_insert.h"

#include <QSqlDatabase>
#include <QSqlError>

#include "failed_commits.h"
#include "velta_db/data_module.h"
#include "velta_db/velta_query.h"

namespace velta::db {
namespace {

// Rows of a block at most (fewer when the block's text would pass the database's limit on a statement):
// past a few dozen rows a block saves no more time, as the engine's own work on each row then dominates.
constexpr std::size_t MOST_BLOCK_ROWS = 64;
constexpr std::size_t STATEMENT_TEXT_LIMIT = 65'000;  // [bytes] (the engine takes 64 KB)

}  // namespace

std::unique_ptr<QSqlQuery> preparedStatement(const std::string& text) {
  auto statement = std::make_unique<QSqlQuery>(Connection());
  statement->setForwardOnly(true);
  if (!statement->prepare(QString::fromStdString(text)))
    throw DbError(statementErrorText(statement->lastError()));
  return statement;
}

BatchInsert::BatchInsert(std::string table, std::vector<BatchColumn> columns)
    : table_(std::move(table)), columns_(std::move(columns)) {
  blockRows_ = MOST_BLOCK_ROWS;
  while (blockRows_ > 1 && blockText(blockRows_).size() > STATEMENT_TEXT_LIMIT) blockRows_ /= 2;
  waiting_.reserve(blockRows_ * columns_.size());
}

// "execute block(p0 integer=?,...)as begin insert into t(a,...)values(: p0,...); ... end". The blank
// after each colon keeps the driver from taking the block's own variables for parameters of the statement
// (it rewrites ":name" into "?"); the database reads ": p0" as the variable p0.
std::string BatchInsert::blockText(std::size_t rows) const {
  std::string names;
  for (const auto& column : columns_) names += std::string(names.empty() ? "" : ",") + column.name;
  const std::string insert = "insert into " + table_ + "(" + names + ")values(";
  std::string parameters, body;
  std::size_t p = 0;
  for (std::size_t r = 0; r < rows; ++r) {
    body += insert;
    for (std::size_t c = 0; c < columns_.size(); ++c, ++p) {
      const std::string parameter = "p" + std::to_string(p);
      parameters += (p == 0 ? "" : ",") + parameter + " " + columns_[c].type + "=?";
      body += (c == 0 ? ": " : ",: ") + parameter;
    }
    body += ");\n";
  }
  return "execute block(" + parameters + ")as begin\n" + body + "end";
}

void BatchInsert::run(QSqlQuery& statement, std::size_t rows) {
  const std::size_t values = rows * columns_.size();
  for (std::size_t i = 0; i < values; ++i) statement.bindValue(static_cast<int>(i), waiting_[i]);
  executeStatement(statement);
  waiting_.clear();
}

void BatchInsert::add(std::initializer_list<QVariant> row) {
  waiting_.insert(waiting_.end(), row.begin(), row.end());
  if (waiting_.size() < blockRows_ * columns_.size()) return;
  if (!full_) full_ = preparedStatement(blockText(blockRows_));
  run(*full_, blockRows_);
}

void BatchInsert::finish() {
  const std::size_t rows = waiting_.size() / columns_.size();
  if (rows == 0) return;
  run(*preparedStatement(blockText(rows)), rows);
}

}  // namespace velta::db
