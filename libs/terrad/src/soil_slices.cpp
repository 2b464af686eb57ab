// Cutting the soil column into slices.
#include "soil_slices.h"

#include <algorithm>

namespace velta::terrad {

namespace {

// Depths where the slice thickness changes and the thicknesses themselves [m]; the values are the
// published tables' single-precision constants widened to double, which decides the slice counts
// (a column from 0 to 2 m gives 50 + 96 + 10 slices).
constexpr double FINE_UNTIL = static_cast<double>(0.05f);
constexpr double MEDIUM_UNTIL = 1.0;
constexpr double FINE_STEP = static_cast<double>(0.001f);
constexpr double MEDIUM_STEP = static_cast<double>(0.01f);
constexpr double COARSE_STEP = static_cast<double>(0.1f);

double sliceThickness(double top) {
  if (top < FINE_UNTIL) return FINE_STEP;
  if (top < MEDIUM_UNTIL) return MEDIUM_STEP;
  return COARSE_STEP;
}

}  // namespace

bool cutSoilColumn(arrays::VectorView<const double> depth, arrays::VectorView<const int> boxMaterial,
                   int nbox, int maxSlices, SoilSlices& slices) {
  slices.boundaries.assign(1, depth(1));
  slices.material.clear();
  for (int b = 1; b <= nbox; ++b) {
    const double boxBottom = depth(b + 1);
    const int material = boxMaterial.data() ? boxMaterial(b) : 0;
    // A box whose bottom does not lie below the column cut so far gets no slice.
    while (slices.boundaries.back() < boxBottom) {
      if (slices.count() >= maxSlices) return false;
      const double top = slices.boundaries.back();
      slices.boundaries.push_back(std::min(top + sliceThickness(top), boxBottom));
      slices.material.push_back(material);
    }
  }
  return true;
}

}  // namespace velta::terrad
