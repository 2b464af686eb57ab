// An ordered list of arrays of reals that owns copies of what it is given: the solver step keeps one
// array of output times [d] per food result row in it.
#pragma once

#include <vector>

#include "arrays.h"

namespace velta::models {

// The value OutVal gives for a position outside the held array.
inline constexpr double OUT_OF_RANGE_VALUE = -1.23456789e308;

class TDoubleArrayObj {
 public:
  explicit TDoubleArrayObj(const TDoubleArray& AValue) : value(AValue) {}
  int ArraySizeCount() const { return static_cast<int>(value.size()); }
  double OutVal(int index) const;
  TDoubleArray value;
};

class TDoubleArrayList {
 public:
  // Appends a copy; gives its index.
  int Add(const TDoubleArray& Value);
  // A copy of entry Index; std::out_of_range ("List index out of bounds.") outside 0 … Count - 1.
  TDoubleArray Get(int Index) const;
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<TDoubleArrayObj> items_;
};

}  // namespace velta::models
