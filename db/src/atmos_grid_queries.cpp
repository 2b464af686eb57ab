// The population grid of a collective assessment and the food-production grids of its site on the
// same sectors and rings, read in one call for the collective-dose program.
#include <algorithm>

#include "velta_db/atmos_queries.h"

namespace velta::db {
namespace {

// For each sector with a value other than 0: the lowest and highest ring number holding one. Sectors
// without any keep 1 and 1. Rings and sectors beyond the grid's extent have no place and are skipped.
template <typename Store>
void populatedRings(VeltaQuery& query, Store store, std::size_t sectors) {
  // Each row holds a sector, its first ring and its last ring. Rows whose sector lies outside
  // 1..sectors are dropped, so store only receives an index below sectors. The ring numbers are
  // passed on unchecked.
  for (query.open(); !query.eof(); query.next()) {
    const int sector = query.asInteger(std::size_t{0});
    if (sector < 1 || static_cast<std::size_t>(sector) > sectors) continue;
    store(static_cast<std::size_t>(sector - 1), query.asInteger(std::size_t{1}),
          query.asInteger(std::size_t{2}));
  }
}

// Both numbers are 1-based, so a true result lets callers index with sector - 1 and ring - 1. For
// example, with 16 sectors and 10 rings, (16, 10) passes while (0, 3) and (17, 1) fail.
bool inGrid(int sector, int ring, std::size_t sectors, std::size_t rings) {
  return sector >= 1 && ring >= 1 && static_cast<std::size_t>(sector) <= sectors &&
         static_cast<std::size_t>(ring) <= rings;
}

}  // namespace

// Returns false only when no pop_grids row has this id. Every later read fills the local g, and
// Grids is assigned only at the end, so a false result leaves the caller's Grids as it was.
bool GetCollectiveGridsInternal(VeltaQuery& query, int PopGridID, CollectiveGrids& Grids) {
  query.clear();
  query.add("select sector_set_id, distance_set_id, site_id from pop_grids where pop_grid_id = :Grid");
  query.setParam("Grid", PopGridID);
  query.open();
  if (query.eof()) return false;
  const int sectorSet = query.asInteger(std::size_t{0});
  const int distanceSet = query.asInteger(std::size_t{1});
  const int site = query.asInteger(std::size_t{2});

  query.clear();
  query.add("select max(sector_number), max(distance_number) from pop_grid_populations");
  query.add(" where pop_grid_id = :Grid");
  query.setParam("Grid", PopGridID);
  query.open();
  // The extent is taken from the highest sector and ring numbers in the populations, not from the
  // sector or distance sets. A maximum below zero is clamped to 0, so it gives empty arrays rather
  // than a huge size from casting a negative.
  const std::size_t S = static_cast<std::size_t>(std::max(0, query.asInteger(std::size_t{0})));
  const std::size_t D = static_cast<std::size_t>(std::max(0, query.asInteger(std::size_t{1})));

  CollectiveGrids g;
  query.clear();
  query.add("select distance from pop_grid_distances where distance_set_id = :Set order by distance");
  query.setParam("Set", distanceSet);
  // The distances come from the distance set in ascending order, and their count need not equal D.
  for (query.open(); !query.eof(); query.next()) g.RingDistances.push_back(query.asDouble(std::size_t{0}));

  // Every cell starts at 0, so a sector and ring without a row reads as zero population.
  g.Populations.assign(S, TDoubleArray(D, 0.0));
  query.clear();
  query.add("select sector_number, distance_number, population from pop_grid_populations");
  query.add(" where pop_grid_id = :Grid order by sector_number, distance_number");
  query.setParam("Grid", PopGridID);
  for (query.open(); !query.eof(); query.next()) {
    const int s = query.asInteger(std::size_t{0}), r = query.asInteger(std::size_t{1});
    if (inGrid(s, r, S, D)) g.Populations[s - 1][r - 1] = query.asDouble(std::size_t{2});
  }

  // A sector with no nonzero population keeps the range 1..1.
  g.FirstPopulatedRing.assign(S, 1);
  g.LastPopulatedRing.assign(S, 1);
  query.clear();
  query.add("select sector_number, min(distance_number), max(distance_number) from pop_grid_populations");
  query.add(" where pop_grid_id = :Grid and population <> 0 group by sector_number");
  query.setParam("Grid", PopGridID);
  // Only nonzero rows are grouped. A sector with population at rings 3 and 7 and zero at ring 5
  // gets first 3 and last 7.
  populatedRings(
      query,
      [&](std::size_t s, int first, int last) {
        g.FirstPopulatedRing[s] = first;
        g.LastPopulatedRing[s] = last;
      },
      S);

  TIntArray gridIds;
  query.clear();
  // Food grids are matched to the population grid by site, sector set and distance set. Ordering
  // by fortran_order, then grid_id, makes position k the same food in gridIds, FoodCodes and the
  // third index of ProductionAmounts.
  query.add("select g.grid_id, f.food_code from agrimo_grids g, atmos_food f");
  query.add(" where g.food_id = f.food_id and g.site_id = :Site and g.sector_set_id = :Sectors");
  query.add(" and g.distance_set_id = :Distances order by f.fortran_order, g.grid_id");
  query.setParam("Site", site);
  query.setParam("Sectors", sectorSet);
  query.setParam("Distances", distanceSet);
  for (query.open(); !query.eof(); query.next()) {
    gridIds.push_back(query.asInteger(std::size_t{0}));
    g.FoodCodes.push_back(query.asString(std::size_t{1}));
  }
  const std::size_t G = gridIds.size();

  // The amounts are indexed [sector][ring][food] and zero-filled. Each sector and food starts with
  // the ring range 1..1, as the populations do.
  g.ProductionAmounts.assign(S, TTwoDimDoubleArray(D, TDoubleArray(G, 0.0)));
  g.FirstProducingRing.assign(S, TIntArray(G, 1));
  g.LastProducingRing.assign(S, TIntArray(G, 1));
  // Each food grid takes two queries: its amounts, clipped to the population extent, and then its
  // range of nonzero rings.
  for (std::size_t k = 0; k < G; ++k) {
    query.clear();
    query.add("select sector_number, distance_number, amount from agrimo_grid_values");
    query.add(" where grid_id = :Grid order by sector_number, distance_number");
    query.setParam("Grid", gridIds[k]);
    for (query.open(); !query.eof(); query.next()) {
      const int s = query.asInteger(std::size_t{0}), r = query.asInteger(std::size_t{1});
      if (inGrid(s, r, S, D)) g.ProductionAmounts[s - 1][r - 1][k] = query.asDouble(std::size_t{2});
    }
    query.clear();
    query.add("select sector_number, min(distance_number), max(distance_number) from agrimo_grid_values");
    query.add(" where grid_id = :Grid and amount <> 0 group by sector_number");
    query.setParam("Grid", gridIds[k]);
    populatedRings(
        query,
        [&](std::size_t s, int first, int last) {
          g.FirstProducingRing[s][k] = first;
          g.LastProducingRing[s][k] = last;
        },
        S);
  }
  Grids = std::move(g);
  return true;
}

}  // namespace velta::db
