// Building the database file again from the scripts gives the same rows in every table.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>

#include "hang_guard.h"
#include "reference_database.h"

namespace velta::database::testing {
namespace {

using Rebuild = ReferenceDatabaseTest;

std::string orderedSelect(const std::string& table, size_t columns) {
  std::string sql = "select * from " + table + " order by 1";
  for (size_t i = 2; i <= columns; ++i) sql += ", " + std::to_string(i);
  return sql;
}

void compareTable(const std::vector<std::vector<QVariant>>& mine,
                  const std::vector<std::vector<QVariant>>& theirs, const std::vector<std::string>& columns) {
  ASSERT_EQ(mine.size(), theirs.size());
  for (size_t r = 0; r < mine.size(); ++r) {
    for (size_t c = 0; c < mine[r].size(); ++c) {
      EXPECT_EQ(mine[r][c].toString(), theirs[r][c].toString()) << "row " << r << " column " << columns[c];
    }
  }
}

TEST_F(Rebuild, SameContentsEveryTime) {
  // The rebuilt file's folder goes however the test ends.
  const QTemporaryDir work(QDir::tempPath() + QStringLiteral("/velta-rebuild-XXXXXX"));
  ASSERT_TRUE(work.isValid());
  const std::filesystem::path folder = work.path().toStdString();
  const auto rebuilt = folder / "VELTA.fdb";
  QProcess build;
  build.start(QStringLiteral("bash"), {QStringLiteral(VELTA_DATABASE_SOURCE_DIR "/build_db.sh"),
                                       QString::fromStdString(rebuilt.string())});
  ASSERT_TRUE(build.waitForFinished(velta::testing::HANG_GUARD_MS));
  ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();

  const auto inventory = readSchemaInventory(connection());
  {
    const OtherFile other(rebuilt.string());
    std::map<std::string, size_t> columnCounts;
    for (const auto& row : other.rows("select trim(f.rdb$relation_name), count(*) from rdb$relation_fields f"
                                      " join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name"
                                      " where f.rdb$system_flag = 0 and r.rdb$view_blr is null group by 1")) {
      columnCounts[row[0].toString().toLower().toStdString()] = row[1].toULongLong();
    }
    ASSERT_EQ(columnCounts.size(), inventory.size());
    for (const auto& [table, columns] : inventory) {
      SCOPED_TRACE(table);
      ASSERT_EQ(columnCounts.count(table), 1u);
      EXPECT_EQ(columnCounts.at(table), columns.size());
      if (table == "amt_output" || table == "marine_amt_variable") continue;  // blobs; empty when delivered
      compareTable(rows(orderedSelect(table, columns.size())),
                   other.rows(orderedSelect(table, columns.size())), columns);
    }
  }
}

}  // namespace
}  // namespace velta::database::testing
