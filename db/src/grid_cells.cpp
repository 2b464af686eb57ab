// Grid cells inserted in blocks.
#include "grid_cells.h"

#include <QVariant>
#include <memory>
#include <string>

#include "batch_insert.h"
#include "failed_commits.h"
#include "velta_db/velta_query.h"

namespace velta::db {
namespace {

// The block's own parameters before the values: grid, distance set, sector set, sector count, first cell.
constexpr int LEADING_PARAMETERS = 5;

}  // namespace

// "execute block(g integer=?,...,v0 double precision=?,...)as begin insert into t(...)values(: g,
// (: c+0)/: n+1,mod(: c+0,: n)+1,: ds,: ss,: v0); ... end". The blank after each colon keeps the driver
// from taking the block's own variables for parameters of the statement (it rewrites ":name" into "?").
std::string gridCellBlockText(const GridCellTable& into, int cells) {
  std::string text = "execute block(g integer=?,ds integer=?,ss integer=?,n integer=?,c integer=?";
  for (int k = 0; k < cells; ++k) text += ",v" + std::to_string(k) + " double precision=?";
  text += ")as begin\n";
  const std::string insert = std::string("insert into ") + into.table + "(" + into.gridColumn +
                             ",distance_number,sector_number,distance_set_id,sector_set_id," +
                             into.valueColumn + ")values(: g,";
  for (int k = 0; k < cells; ++k) {
    const std::string cell = ": c+" + std::to_string(k);
    text +=
        insert + "(" + cell + ")/: n+1,mod(" + cell + ",: n)+1,: ds,: ss,: v" + std::to_string(k) + ");\n";
  }
  return text + "end";
}

void insertGridCells(const GridCellTable& into, int GridID, int DistanceSetID, int SectorSetID,
                     int SectorCount, int DistanceCount, const TTwoDimDoubleArray& Values,
                     const std::function<void(std::int64_t)>& cellsStored) {
  const std::int64_t total = static_cast<std::int64_t>(SectorCount) * DistanceCount;
  std::unique_ptr<QSqlQuery> full;
  for (std::int64_t first = 0; first < total; first += GRID_BLOCK_CELLS) {
    const int cells = static_cast<int>(std::min<std::int64_t>(GRID_BLOCK_CELLS, total - first));
    std::unique_ptr<QSqlQuery> last;
    if (cells == GRID_BLOCK_CELLS && !full) full = preparedStatement(gridCellBlockText(into, cells));
    if (cells < GRID_BLOCK_CELLS) last = preparedStatement(gridCellBlockText(into, cells));
    QSqlQuery& statement = cells == GRID_BLOCK_CELLS ? *full : *last;
    statement.bindValue(0, GridID);
    statement.bindValue(1, DistanceSetID);
    statement.bindValue(2, SectorSetID);
    statement.bindValue(3, SectorCount);
    statement.bindValue(4, static_cast<int>(first));
    for (int k = 0; k < cells; ++k) {
      const std::int64_t cell = first + k;
      statement.bindValue(LEADING_PARAMETERS + k, Values[cell % SectorCount][cell / SectorCount]);
    }
    executeStatement(statement);
    if (cellsStored) cellsStored(first + cells);
  }
}

}  // namespace velta::db
