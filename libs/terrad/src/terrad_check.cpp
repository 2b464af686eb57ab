// Consistency and capacity checks of the argument block, shared by the entry and by callers.
#include <algorithm>
#include <cmath>

#include "col_major_view.h"

#include "soil_slices.h"
#include "terrad.h"

namespace velta::terrad {

namespace {

bool missing(const void* array, long elements) {
  return elements > 0 && array == nullptr;
}

bool allFinite(const double* values, long count) {
  for (long i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

}  // namespace

const TerradCheckRow& terradCheckRow(TerradCheck code) {
  for (const auto& row : TERRAD_CHECK_TABLE)
    if (row.code == code) return row;
  return TERRAD_CHECK_TABLE[0];
}

int terradSliceCount(const double* depth, int nbox) {
  if (depth == nullptr || nbox < 1) return 0;
  SoilSlices slices;
  // Counting stops one beyond the capacity: that is enough to refuse.
  cutSoilColumn(arrays::VectorView<const double>(depth, nbox + 1), {}, nbox, MAX_SLICES + 1, slices);
  return slices.count();
}

TerradCheck checkTerradArguments(const TerradArguments& a) {
  const int* scalars[] = {a.Nset,  a.mdaut, a.Nbox,  a.norg, a.Nmat,
                          a.Nnair, a.ntim,  a.nelem, a.nns,  a.nenergy};
  for (const int* scalar : scalars)
    if (scalar == nullptr) return TerradCheck::MissingArgument;
  if (a.hh == nullptr) return TerradCheck::MissingArgument;

  const int nset = *a.Nset, mdaut = *a.mdaut, nbox = *a.Nbox, norg = *a.norg, nmat = *a.Nmat;
  const int ntim = *a.ntim, nelem = *a.nelem, nns = *a.nns, nenergy = *a.nenergy;
  if (nset < 1 || ntim < 1) return TerradCheck::NothingToCompute;

  // Counts first: the arrays are read by them, and a count beyond what the library holds (a caller's
  // slip, or a hostile block) must be refused before any array is read as if it were that long.
  if (mdaut < 1 || norg < 1 || nmat < 1 || nelem < 0 || nns < 0 || nenergy < 1)
    return TerradCheck::CountOutOfRange;
  // Every box of positive thickness is at least one slice.
  if (nset > MAX_CHAINS || mdaut > MAX_CHAIN_MEMBERS || nbox > MAX_SLICES || norg > MAX_ORGANS ||
      nmat > MAX_MATERIALS || ntim > MAX_TIMES || nelem > MAX_ELEMENTS || nns > MAX_BUILDUP_POINTS ||
      nenergy > MAX_ENERGY_GROUPS)
    return TerradCheck::BeyondCapacity;

  // Sizes of every array; an array of no elements may be a null address.
  const long outputs = static_cast<long>(nset) * ntim * norg;
  const long boxes = std::max(nbox, 0);
  const long layerValues = static_cast<long>(nset) * boxes * ntim * mdaut;
  if (missing(a.dosesum_set, outputs) || missing(a.doseratesum_set, outputs))
    return TerradCheck::MissingArgument;
  if (missing(a.Ndaut, nset) || missing(a.Depth, boxes > 0 ? boxes + 1 : 0) || missing(a.Material, boxes))
    return TerradCheck::MissingArgument;
  if (missing(a.Densty, nmat) || missing(a.Nel, nmat) || missing(a.Nz, static_cast<long>(nmat) * nelem) ||
      missing(a.Pc, static_cast<long>(nmat) * nelem))
    return TerradCheck::MissingArgument;
  if (missing(a.ngz, nelem) || missing(a.xsect, static_cast<long>(nelem) * nenergy))
    return TerradCheck::MissingArgument;
  if (missing(a.bbdist, nns) || missing(a.build, static_cast<long>(nenergy) * nns))
    return TerradCheck::MissingArgument;
  if (missing(a.hcf, static_cast<long>(norg) * nenergy) ||
      missing(a.nuclide_en, static_cast<long>(nset) * mdaut * nenergy) || missing(a.user_conc, layerValues) ||
      missing(a.user_integ, layerValues))
    return TerradCheck::MissingArgument;

  for (int i = 0; i < nset; ++i)
    if (a.Ndaut[i] < 0 || a.Ndaut[i] > mdaut) return TerradCheck::CountOutOfRange;

  if (!allFinite(a.Depth, boxes > 0 ? boxes + 1 : 0)) return TerradCheck::ValueOutOfRange;
  for (int b = 0; b < nbox; ++b)
    if (!(a.Depth[b + 1] > a.Depth[b])) return TerradCheck::DepthsNotAscending;
  if (terradSliceCount(a.Depth, nbox) > MAX_SLICES) return TerradCheck::BeyondCapacity;

  if (*a.Nnair < 1 || *a.Nnair > nmat) return TerradCheck::MaterialOutOfRange;
  for (int b = 0; b < nbox; ++b)
    if (a.Material[b] < 1 || a.Material[b] > nmat) return TerradCheck::MaterialOutOfRange;
  for (int m = 0; m < nmat; ++m)
    if (a.Nel[m] < 0 || a.Nel[m] > nelem) return TerradCheck::MaterialOutOfRange;

  if (nns < 2) return TerradCheck::BuildupTableInvalid;
  if (!allFinite(a.bbdist, nns)) return TerradCheck::ValueOutOfRange;
  for (int i = 0; i + 1 < nns; ++i)
    if (!(a.bbdist[i + 1] > a.bbdist[i])) return TerradCheck::BuildupTableInvalid;

  if (!(*a.hh >= 0.0) || !std::isfinite(*a.hh)) return TerradCheck::ValueOutOfRange;
  for (int m = 0; m < nmat; ++m)
    if (!(a.Densty[m] >= 0.0) || !std::isfinite(a.Densty[m])) return TerradCheck::ValueOutOfRange;
  // Every other real the computation reads is finite: a NaN or an infinity would give NaN doses.
  const arrays::ColMajorView<const double> massFraction(a.Pc, nmat, std::max(nelem, 1), nmat);
  for (int m = 1; m <= nmat; ++m)
    for (int e = 1; e <= a.Nel[m - 1]; ++e)
      if (!std::isfinite(massFraction(m, e))) return TerradCheck::ValueOutOfRange;
  if (!allFinite(a.xsect, static_cast<long>(nelem) * nenergy) ||
      !allFinite(a.build, static_cast<long>(nenergy) * nns) || !allFinite(a.hcf, static_cast<long>(norg) * nenergy))
    return TerradCheck::ValueOutOfRange;
  // Members beyond a chain's length are not read.
  for (int i = 0; i < nset; ++i) {
    for (int m = 0; m < a.Ndaut[i]; ++m) {
      for (int k = 0; k < nenergy; ++k)
        if (!std::isfinite(a.nuclide_en[i + static_cast<long>(nset) * (m + static_cast<long>(mdaut) * k)]))
          return TerradCheck::ValueOutOfRange;
      for (long bt = 0; bt < boxes * ntim; ++bt) {
        const long at = i + nset * (bt + boxes * ntim * m);
        if (!std::isfinite(a.user_conc[at]) || !std::isfinite(a.user_integ[at])) return TerradCheck::ValueOutOfRange;
      }
    }
  }
  return TerradCheck::Ok;
}

}  // namespace velta::terrad
