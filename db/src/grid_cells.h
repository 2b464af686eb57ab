// The cells of one grid inserted through one prepared execute block of up to 250 cells. Only the cell
// values are bound cell by cell; the grid, its two sets, the sector count and the number of the block's
// first cell are bound once per block, and the block works out each cell's distance and sector number
// from them. Millions of cells so cost one bound value each instead of six.
#pragma once

#include <cstdint>
#include <functional>

#include "velta_types.h"

namespace velta::db {

// Where the cells of a grid go: a table with the grid's key, the two set columns and the value column.
// Names come from the fixed text of the caller.
struct GridCellTable {
  const char* table;
  const char* gridColumn;
  const char* valueColumn;
};

// Inserts Values [sector][distance] of the grid in the order of the table's key (distance, then
// sector), so that its index grows at its end. cellsStored(n) is called after each block with the cells
// stored so far; it may raise to stop the insert. A failure of the database raises DbError. Runs on the
// one connection, inside its open transaction.
void insertGridCells(const GridCellTable& into, int GridID, int DistanceSetID, int SectorSetID,
                     int SectorCount, int DistanceCount, const TTwoDimDoubleArray& Values,
                     const std::function<void(std::int64_t)>& cellsStored);

// The cells of a full block: as many as the engine takes in one request (each insert of a block is one
// of its at most 255 contexts) and well within its 64 KB limit on a statement's text.
constexpr int GRID_BLOCK_CELLS = 250;

// The text of a block of cells inserting cells first, first + 1, ... (the number of a cell counts
// distance after distance from 0, sector fastest).
std::string gridCellBlockText(const GridCellTable& into, int cells);

}  // namespace velta::db
