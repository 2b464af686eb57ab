// Checks of counts, capacities, addresses and values of the argument block, made before any output is
// written.
#include <algorithm>
#include <cmath>
#include <vector>

#include "col_major_view.h"
#include "virev.h"
#include "virev_arguments.h"

namespace velta::virev {

namespace {

bool missing(const void* array, long elements) {
  return elements > 0 && array == nullptr;
}

// False for NaN too.
bool positive(double value) {
  return value > 0.0;
}
bool nonNegative(double value) {
  return value >= 0.0;
}

int checkAddresses(const VirevArguments& a, int ntable, int nhite, int ndists, int ncat, int ndisch,
                   int ndaugh) {
  const long nn = static_cast<long>(ndisch) + ndaugh;
  const long outputs = nn * ndists * ncat * nhite;
  const double* groupTables[] = {a.AENGY, a.DPERFL, a.ZAMUS, a.PAR1, a.PAR2, a.FTODS};
  for (const double* table : groupTables)
    if (missing(table, ntable)) return VIREV_MISSING_ARGUMENT;
  if (missing(a.HITE, nhite) || missing(a.DOSPT, ndists)) return VIREV_MISSING_ARGUMENT;
  if (missing(a.A1, ncat > 0 ? 6 : 0) || missing(a.A2, ncat > 0 ? 6 : 0) || missing(a.B1, ncat > 0 ? 6 : 0) ||
      missing(a.B2, ncat > 0 ? 6 : 0))
    return VIREV_MISSING_ARGUMENT;
  if (missing(a.DSTMAX, nn) || missing(a.NGAMMA, nn) || missing(a.ENEGY, nn * ntable) ||
      missing(a.BRANCH, nn * ntable))
    return VIREV_MISSING_ARGUMENT;
  const void* dischargeArrays[] = {a.Discharge, a.DischNuc, a.DischDec, a.DischVG, a.DischWash};
  for (const void* array : dischargeArrays)
    if (missing(array, ndisch)) return VIREV_MISSING_ARGUMENT;
  const void* daughterArrays[] = {a.DaughNuc, a.ParentNuc, a.DaughDec, a.DaughBRAT, a.DaughVG, a.DaughWash};
  for (const void* array : daughterArrays)
    if (missing(array, ndaugh)) return VIREV_MISSING_ARGUMENT;
  const void* categoryArrays[] = {a.WIND, a.IKAT, a.HLID, a.IRAIN};
  for (const void* array : categoryArrays)
    if (missing(array, ncat)) return VIREV_MISSING_ARGUMENT;
  if (missing(a.AIRCONC, outputs) || missing(a.DEPRATE, outputs) || missing(a.FINDOSE, outputs))
    return VIREV_MISSING_ARGUMENT;
  return VIREV_SUCCESS;
}

// Distinct gamma-line energies over all nuclides (exact equality), up to one beyond the capacity.
int distinctLineEnergies(const VirevArguments& a, int nn, int ntable) {
  if (ntable < 1) return 0;
  const arrays::VectorView<const int> lineCount(a.NGAMMA, nn);
  const arrays::ColMajorView<const double> energy(a.ENEGY, nn, ntable, nn);
  std::vector<double> seen;
  for (int i = 1; i <= nn; ++i)
    for (int j = 1; j <= lineCount(i); ++j) {
      if (std::find(seen.begin(), seen.end(), energy(i, j)) != seen.end()) continue;
      seen.push_back(energy(i, j));
      if (static_cast<int>(seen.size()) > MAX_DISTINCT_LINE_ENERGIES) return static_cast<int>(seen.size());
    }
  return static_cast<int>(seen.size());
}

bool allOf(const double* values, int count, bool (*test)(double)) {
  for (int i = 0; i < count; ++i)
    if (!test(values[i])) return false;
  return true;
}

bool finite(double value) {
  return std::isfinite(value);
}

// Every real value the model reads is finite: a NaN compares false everywhere, so a loop bounded by one
// (the images in the mixing lid) would never end, and an infinity gives NaN results with status 0.
bool allFinite(const VirevArguments& a, int ntable, int nhite, int ndists, int ncat, int ndisch, int ndaugh) {
  const int nn = ndisch + ndaugh;
  const struct {
    const double* values;
    long count;
  } arrays[] = {
      {a.AENGY, ntable},   {a.DPERFL, ntable},   {a.ZAMUS, ntable},  {a.PAR1, ntable},
      {a.PAR2, ntable},    {a.FTODS, ntable},    {a.HITE, nhite},    {a.DOSPT, ndists},
      {a.Z0, 1},           {a.UCOR, 1},          {a.C1, 1},          {a.C2, 1},
      {a.D1, 1},           {a.D2, 1},            {a.A1, ncat > 0 ? 6 : 0},
      {a.A2, ncat > 0 ? 6 : 0},                  {a.B1, ncat > 0 ? 6 : 0},
      {a.B2, ncat > 0 ? 6 : 0},                  {a.DSTMAX, nn},     {a.Discharge, ndisch},
      {a.DischDec, ndisch}, {a.DischVG, ndisch}, {a.DischWash, ndisch}, {a.DaughDec, ndaugh},
      {a.DaughBRAT, ndaugh}, {a.DaughVG, ndaugh}, {a.DaughWash, ndaugh}, {a.WIND, ncat},
      {a.HLID, ncat},
  };
  for (const auto& array : arrays)
    for (long i = 0; i < array.count; ++i)
      if (!finite(array.values[i])) return false;
  // Only the first NGAMMA(i) lines of a nuclide's row are read.
  const arrays::VectorView<const int> lineCount(a.NGAMMA, nn);
  const arrays::ColMajorView<const double> energy(a.ENEGY, nn, ntable, nn);
  const arrays::ColMajorView<const double> branch(a.BRANCH, nn, ntable, nn);
  for (int i = 1; i <= nn; ++i)
    for (int j = 1; j <= lineCount(i); ++j)
      if (!finite(energy(i, j)) || !finite(branch(i, j))) return false;
  return true;
}

bool strictlyAscending(const double* values, int count) {
  for (int i = 1; i < count; ++i)
    if (!(values[i] > values[i - 1])) return false;
  return true;
}

}  // namespace

int checkVirevArguments(const VirevArguments& a) {
  const int* counts[] = {a.NTable, a.NHITE, a.NDISTS, a.NCAT, a.NumDisch, a.NumDaugh};
  for (const int* count : counts)
    if (count == nullptr) return VIREV_MISSING_ARGUMENT;
  const double* scalars[] = {a.Z0, a.UCOR, a.C1, a.C2, a.D1, a.D2};
  for (const double* scalar : scalars)
    if (scalar == nullptr) return VIREV_MISSING_ARGUMENT;

  const int ntable = *a.NTable, nhite = *a.NHITE, ndists = *a.NDISTS, ncat = *a.NCAT;
  const int ndisch = *a.NumDisch, ndaugh = *a.NumDaugh;
  if (ndisch < 0 || ndaugh < 0) return VIREV_BEYOND_CAPACITY;
  if (ndisch + ndaugh > MAX_NUCLIDES) return VIREV_TOO_MANY_NUCLIDES;
  if (ntable < 0 || ntable > MAX_ENERGY_GROUPS || ndists < 0 || ndists > MAX_DISTANCES || ncat < 0 ||
      ncat > MAX_CATEGORIES)
    return VIREV_BEYOND_CAPACITY;

  if (const int status = checkAddresses(a, ntable, nhite, ndists, ncat, ndisch, ndaugh);
      status != VIREV_SUCCESS)
    return status;

  const int nn = ndisch + ndaugh;
  // A nuclide's lines are read from its row of ENEGY and BRANCH, which hold NTable columns.
  for (int i = 0; i < nn; ++i)
    if (a.NGAMMA[i] < 0 || a.NGAMMA[i] > ntable) return VIREV_BEYOND_CAPACITY;
  if (distinctLineEnergies(a, nn, ntable) > MAX_DISTINCT_LINE_ENERGIES) return VIREV_BEYOND_CAPACITY;

  if (nhite < 0) return VIREV_BEYOND_CAPACITY;
  if (!allFinite(a, ntable, nhite, ndists, ncat, ndisch, ndaugh)) return VIREV_VALUE_REFUSED;
  // Values that would give divisions by zero, logarithms of non-positive numbers or growth instead of loss.
  if (!allOf(a.AENGY, ntable, positive) || !strictlyAscending(a.AENGY, ntable)) return VIREV_VALUE_REFUSED;
  if (!allOf(a.DOSPT, ndists, positive) || !strictlyAscending(a.DOSPT, ndists)) return VIREV_VALUE_REFUSED;
  if (!allOf(a.WIND, ncat, positive)) return VIREV_VALUE_REFUSED;
  if (!allOf(a.DischDec, ndisch, nonNegative) || !allOf(a.DischVG, ndisch, nonNegative) ||
      !allOf(a.DischWash, ndisch, nonNegative))
    return VIREV_VALUE_REFUSED;
  if (!allOf(a.DaughDec, ndaugh, nonNegative) || !allOf(a.DaughVG, ndaugh, nonNegative) ||
      !allOf(a.DaughWash, ndaugh, nonNegative) || !allOf(a.DaughBRAT, ndaugh, nonNegative))
    return VIREV_VALUE_REFUSED;
  return VIREV_SUCCESS;
}

}  // namespace velta::virev
