// The flat, first-index-fastest blocks that the dose library and the collective call file take, built
// from the gathered arrays; an extent of 0 gives an empty block (nothing is read from the source).
#pragma once

#include "array_conversions.h"

namespace velta::atmos {

inline constexpr int NAME_WIDTH = 8;  // character codes per nuclide name
inline constexpr int CODE_WIDTH = 3;  // per pathway, food or grid code

inline TIntArray CharCodes(const TStringArray& list, int width = NAME_WIDTH) {
  TIntArray codes;
  StringsToCharCodes(list, static_cast<int>(list.size()), width, codes);
  return codes;
}

inline TIntArray FlatInt2(const TTwoDimIntArray& a, int d1, int d2) {
  TIntArray flat;
  if (d1 > 0 && d2 > 0) FlattenIntArray2D(a, d1, d2, flat);
  return flat;
}

inline TDoubleArray Flat2(const TTwoDimDoubleArray& a, int d1, int d2) {
  TDoubleArray flat;
  if (d1 > 0 && d2 > 0) FlattenDoubleArray2D(a, d1, d2, flat);
  return flat;
}

inline TDoubleArray Flat3(const TThreeDimDynArray& a, int d1, int d2, int d3) {
  TDoubleArray flat;
  if (d1 > 0 && d2 > 0 && d3 > 0) FlattenDoubleArray3D(a, d1, d2, d3, flat);
  return flat;
}

inline TDoubleArray Flat4(const TFourDimDynArray& a, int d1, int d2, int d3, int d4) {
  TDoubleArray flat;
  if (d1 > 0 && d2 > 0 && d3 > 0 && d4 > 0) FlattenDoubleArray4D(a, d1, d2, d3, d4, flat);
  return flat;
}

}  // namespace velta::atmos
