// Growable, zero-based arrays that own their elements by value. An array of arrays is ragged: each
// inner array has its own length; code that needs a rectangular table sizes every row itself.
// resize() grows with zero, empty text or false, and shrinks by dropping the tail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velta {

using TIntArray = std::vector<std::int32_t>;
using TSmallIntArray = std::vector<std::int16_t>;
using TInt64Array = std::vector<std::int64_t>;
using TSingleArray = std::vector<float>;
using TDoubleArray = std::vector<double>;
using TBoolArray = std::vector<bool>;
using TStringArray = std::vector<std::string>;  // texts in UTF-8

using TTwoDimIntArray = std::vector<TIntArray>;
using TTwoDimInt64Array = std::vector<TInt64Array>;
using TTwoDimDoubleArray = std::vector<TDoubleArray>;
using TThreeDimDynArray = std::vector<TTwoDimDoubleArray>;
using TFourDimDynArray = std::vector<TThreeDimDynArray>;
using TFiveDimDynArray = std::vector<TFourDimDynArray>;
using TSixDimDynArray = std::vector<TFiveDimDynArray>;
using TTwoDimStringArray = std::vector<TStringArray>;
using TThreeDimStringArray = std::vector<TTwoDimStringArray>;

}  // namespace velta
