// A warning that would repeat for every row of a stored text that lacks something (a discharge rate, a
// nuclide's name): the rows' items are gathered, each distinct one once in the order met, and the warning
// is given once for all of them.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "text_excerpt.h"

namespace velta::db {

class OnceTold {
 public:
  void add(const std::string& item) {
    if (seen_.insert(item).second) items_.push_back(item);
  }
  // Hands warn the items as one printable list that names each of them, once, when there are any.
  template <typename Warn>
  void tell(Warn&& warn) const {
    if (!items_.empty()) warn(format::printableList(items_));
  }

 private:
  std::set<std::string> seen_;
  std::vector<std::string> items_;
};

}  // namespace velta::db
