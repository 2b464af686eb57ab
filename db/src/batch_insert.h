// Many rows of one table inserted through one prepared statement per block of rows: an execute block of
// up to blockRows() inserts, bound afresh for every full block, so that a grid of millions of cells is
// tens of thousands of statements, not millions. Table and column names come from the caller's fixed
// text; every value travels as a parameter. The rows go in on the one connection, inside its open
// transaction, so that a failure of the caller's import stores none of them.
#pragma once

#include <QSqlQuery>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

namespace velta::db {

struct BatchColumn {
  const char* name;
  const char* type;  // the parameter's type in the block, e.g. "integer", "double precision"
};

// A statement prepared on the one connection, to be run many times; a refusal raises DbError.
std::unique_ptr<QSqlQuery> preparedStatement(const std::string& text);

class BatchInsert {
 public:
  BatchInsert(std::string table, std::vector<BatchColumn> columns);
  // One row, its values in the order of the columns; a full block is inserted at once. A failure of the
  // database raises DbError.
  void add(std::initializer_list<QVariant> row);
  // Inserts the rows still waiting.
  void finish();
  // The rows of a full block: as many as the statement text of the block holds.
  std::size_t blockRows() const { return blockRows_; }

 private:
  std::string blockText(std::size_t rows) const;
  void run(QSqlQuery& statement, std::size_t rows);

  std::string table_;
  std::vector<BatchColumn> columns_;
  std::size_t blockRows_ = 0;
  std::vector<QVariant> waiting_;    // row after row
  std::unique_ptr<QSqlQuery> full_;  // prepared on the first full block
};

}  // namespace velta::db
