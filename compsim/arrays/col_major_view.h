// Non-owning views of column-major arrays with 1-based (or other lower-bound) indices.
//
// The numerical code of the solvers addresses vectors and matrices as the formulas write them: v(i) from 1,
// A(i, j) with the first index running fastest and a leading dimension between the starts of two columns.
// These views hold that index arithmetic in one place. They own nothing and allocate nothing.
//
// Bounds: with VELTA_ARRAYS_CHECKED defined as 1 (the default when NDEBUG is not defined, i.e. in debug
// builds) every access is checked against the view's extents and a violation stops the process with a
// message naming the view's extents and the index; in release builds access is a plain multiply-add.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#ifndef VELTA_ARRAYS_CHECKED
#ifdef NDEBUG
#define VELTA_ARRAYS_CHECKED 0
#else
#define VELTA_ARRAYS_CHECKED 1
#endif
#endif

namespace velta::arrays {

// Called on an out-of-range index in checked builds; never returns.
[[noreturn]] inline void indexOutOfRange(const char* what, long index, long low, long high) {
  std::fprintf(stderr, "velta::arrays: %s index %ld outside [%ld, %ld]\n", what, index, low, high);
  std::abort();
}

// One-dimensional view: v(i) for i = base … base + size − 1 (base 1 unless stated).
template <typename T>
class VectorView {
 public:
  VectorView() = default;
  VectorView(T* data, int size, int base = 1) : data_(data), size_(size), base_(base) {}

  T& operator()(int i) const {
#if VELTA_ARRAYS_CHECKED
    if (i < base_ || i - static_cast<long>(base_) >= size_)
      indexOutOfRange("vector", i, base_, static_cast<long>(base_) + size_ - 1);
#endif
    return data_[static_cast<std::ptrdiff_t>(i) - base_];
  }

  int size() const {
    return size_;
  }
  int base() const {
    return base_;
  }
  T* data() const {
    return data_;
  }  // the element with index base()

 private:
  T* data_ = nullptr;
  int size_ = 0;
  int base_ = 1;
};

// Two-dimensional column-major view: A(i, j) lies at position (j − colBase)·ld + (i − rowBase).
// rows is the number of rows that may be addressed (at most ld), cols the number of columns.
template <typename T>
class ColMajorView {
 public:
  ColMajorView() = default;
  ColMajorView(T* data, int rows, int cols, int ld, int rowBase = 1, int colBase = 1)
      : data_(data), rows_(rows), cols_(cols), ld_(ld), rowBase_(rowBase), colBase_(colBase) {
#if VELTA_ARRAYS_CHECKED
    if (rows > ld && cols > 1) indexOutOfRange("leading dimension below rows:", ld, rows, rows);
#endif
  }

  T& operator()(int i, int j) const {
#if VELTA_ARRAYS_CHECKED
    if (i < rowBase_ || i - static_cast<long>(rowBase_) >= rows_)
      indexOutOfRange("row", i, rowBase_, static_cast<long>(rowBase_) + rows_ - 1);
    if (j < colBase_ || j - static_cast<long>(colBase_) >= cols_)
      indexOutOfRange("column", j, colBase_, static_cast<long>(colBase_) + cols_ - 1);
#endif
    return data_[offset(i, j)];
  }

  // Position of A(i, j) from the start of the data, in 64-bit arithmetic whatever the extents.
  std::ptrdiff_t offset(int i, int j) const {
    return (static_cast<std::ptrdiff_t>(j) - colBase_) * ld_ + (static_cast<std::ptrdiff_t>(i) - rowBase_);
  }

  // Column j as a vector view with the same row numbering.
  VectorView<T> column(int j) const {
    return VectorView<T>(&(*this)(rowBase_, j), rows_, rowBase_);
  }

  int rows() const {
    return rows_;
  }
  int cols() const {
    return cols_;
  }
  int ld() const {
    return ld_;
  }
  T* data() const {
    return data_;
  }

 private:
  T* data_ = nullptr;
  int rows_ = 0;
  int cols_ = 0;
  int ld_ = 0;
  int rowBase_ = 1;
  int colBase_ = 1;
};

}  // namespace velta::arrays
