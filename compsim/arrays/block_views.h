// Three- and four-index column-major views over the caller's flat arrays, built on the 1-based matrix view.
//
// An array A(n1, n2, n3) is the matrix of n1 rows whose column (j, k) is j + n2·(k − 1); a fourth index
// extends the same rule. Indices from 1; in checked builds each index is tested against its own extent.
#pragma once

#include <cstddef>

#include "col_major_view.h"

namespace velta::arrays {

// Offsets are formed in 64-bit arithmetic: the extents are ints, but their products may not be.
template <typename T>
class View3 {
 public:
  View3(T* data, int n1, int n2, int n3) : data_(data), n1_(n1), n2_(n2), n3_(n3) {}

  T& operator()(int i, int j, int k) const {
#if VELTA_ARRAYS_CHECKED
    if (i < 1 || i > n1_) indexOutOfRange("row", i, 1, n1_);
    if (j < 1 || j > n2_) indexOutOfRange("second", j, 1, n2_);
    if (k < 1 || k > n3_) indexOutOfRange("third", k, 1, n3_);
#endif
    return data_[offset(i, j, k)];
  }

  // Position of A(i, j, k) from the start of the data.
  std::ptrdiff_t offset(int i, int j, int k) const {
    return (i - 1) + n1_ * ((j - 1) + n2_ * (static_cast<std::ptrdiff_t>(k) - 1));
  }

 private:
  T* data_;
  std::ptrdiff_t n1_, n2_, n3_;
};

template <typename T>
class View4 {
 public:
  View4(T* data, int n1, int n2, int n3, int n4) : data_(data), n1_(n1), n2_(n2), n3_(n3), n4_(n4) {}

  T& operator()(int i, int j, int k, int l) const {
#if VELTA_ARRAYS_CHECKED
    if (i < 1 || i > n1_) indexOutOfRange("row", i, 1, n1_);
    if (j < 1 || j > n2_) indexOutOfRange("second", j, 1, n2_);
    if (k < 1 || k > n3_) indexOutOfRange("third", k, 1, n3_);
    if (l < 1 || l > n4_) indexOutOfRange("fourth", l, 1, n4_);
#endif
    return data_[offset(i, j, k, l)];
  }

  // Position of A(i, j, k, l) from the start of the data.
  std::ptrdiff_t offset(int i, int j, int k, int l) const {
    return (i - 1) + n1_ * ((j - 1) + n2_ * ((k - 1) + n3_ * (static_cast<std::ptrdiff_t>(l) - 1)));
  }

 private:
  T* data_;
  std::ptrdiff_t n1_, n2_, n3_, n4_;
};

}  // namespace velta::arrays
