// The positions of a list's ids, each handed out once: a reader that gives each entry of a stored text one
// row finds an id's entries by a lookup instead of a pass over the list, and a text that lists an id many
// times, or asks for it many times, still gives no more rows than entries.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "velta_types.h"

namespace velta::db {

class PositionsOnce {
 public:
  explicit PositionsOnce(const TIntArray& ids) {
    for (std::size_t k = 0; k < ids.size(); ++k) positions_.emplace(ids[k], k);
  }
  // The positions that hold id, in list order, at the first call for id; none at a later one.
  std::vector<std::size_t> take(int id) {
    std::vector<std::size_t> taken;
    const auto [first, last] = positions_.equal_range(id);
    for (auto k = first; k != last; ++k) taken.push_back(k->second);
    positions_.erase(first, last);
    return taken;
  }

 private:
  std::multimap<int, std::size_t> positions_;  // equal ids stay in list order
};

}  // namespace velta::db
