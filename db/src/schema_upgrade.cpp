// The sequence upgrade of an older database, run from the same script that builds the delivered file.
#include "schema_upgrade.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "sequence_upgrade_script.h"
#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {
namespace {

std::string trimmedLine(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

std::string upgradeFailure(const std::string& cause) {
  return "This database was built by an earlier version of VELTA and must be upgraded to schema 2.1.0 "
         "(new identifiers from sequences, so that several users can save at once) before it can be "
         "used. The upgrade failed and the database is unchanged:\r\n" +
         readableDatabaseText(cause) +  // a damaged file says so and names gfix
         "\r\nClose every other program that has this database open and open it again, or rebuild it "
         "with this version's database/build_db.sh.";
}

}  // namespace

std::vector<std::string> scriptStatements(const std::string& script) {
  std::vector<std::string> statements;
  std::string statement;
  std::size_t start = 0;
  while (start <= script.size()) {
    auto end = script.find('\n', start);
    if (end == std::string::npos) end = script.size();
    const std::string line = trimmedLine(script.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.rfind("--", 0) == 0) continue;
    if (!statement.empty()) statement += "\n";
    statement += line;
    if (line.back() == ';') {
      statement.pop_back();
      statements.push_back(statement);
      statement.clear();
    }
  }
  if (!trimmedLine(statement).empty()) statements.push_back(statement);
  return statements;
}

bool needsSequenceUpgrade(QSqlDatabase& database) {
  QSqlQuery query(database);
  if (!query.exec(
          QStringLiteral("select count(*) from rdb$generators where rdb$generator_name = 'AMT_ID_SEQ'")) ||
      !query.next()) {
    throw DbError(query.lastError().text().toStdString());
  }
  return query.value(0).toLongLong() == 0;
}

void upgradeToSequences(QSqlDatabase& database) {
  if (!database.transaction()) throw EVersion(upgradeFailure(database.lastError().text().toStdString()));
  for (const auto& statement : scriptStatements(SEQUENCE_UPGRADE_SCRIPT)) {
    QSqlQuery query(database);
    // A select (the steps that move a sequence forward) does its work as its row is fetched.
    if (!query.exec(QString::fromStdString(statement)) || (query.isSelect() && !query.next())) {
      const std::string cause = query.lastError().text().toStdString();
      query = QSqlQuery();
      database.rollback();
      throw EVersion(upgradeFailure(cause));
    }
  }
  if (!database.commit()) {
    const std::string cause = database.lastError().text().toStdString();
    database.rollback();
    throw EVersion(upgradeFailure(cause));
  }
}

}  // namespace velta::db
