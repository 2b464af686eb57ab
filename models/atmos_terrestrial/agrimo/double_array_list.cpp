// The list of arrays of reals.
#include "double_array_list.h"

#include <stdexcept>

namespace velta::models {

double TDoubleArrayObj::OutVal(int index) const {
  // Any index outside 0 … size - 1 gives OUT_OF_RANGE_VALUE instead of throwing; with three
  // values, index 3 gives it.
  if (index < 0 || index >= ArraySizeCount()) return OUT_OF_RANGE_VALUE;
  return value[static_cast<std::size_t>(index)];
}

int TDoubleArrayList::Add(const TDoubleArray& Value) {
  items_.emplace_back(Value);
  return Count() - 1;
}

TDoubleArray TDoubleArrayList::Get(int Index) const {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("List index out of bounds.");
  const auto& item = items_[static_cast<std::size_t>(Index)];
  // The copy is filled through OutVal with every index in range, so it never holds the marker, and
  // editing it leaves the stored entry unchanged.
  TDoubleArray copy(static_cast<std::size_t>(item.ArraySizeCount()));
  for (int i = 0; i < item.ArraySizeCount(); ++i) copy[static_cast<std::size_t>(i)] = item.OutVal(i);
  return copy;
}

}  // namespace velta::models
