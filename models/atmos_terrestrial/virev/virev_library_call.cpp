// The plume library call: checks, argument block, VIREV, reshaping and the debug listing.
#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "array_conversions.h"
#include "number_format.h"
#include "virev.h"
#include "virev_calculation.h"

namespace velta::models {
namespace {

// Gives the library a null pointer for an empty array, because data() of an empty vector is not
// required to be null.
template <typename T>
const T* data(const std::vector<T>& v) {
  return v.empty() ? nullptr : v.data();
}

}  // namespace

// Collects every problem as a message instead of stopping at the first one, so an empty result
// means none of these checks failed; the distance and wind-speed checks report once each, while
// the mixing-layer check reports once per offending category.
Problems CheckVirevCall(const VirevNuclideData& Data, const VirevMetParameters& Met,
                        const TDoubleArray& Distances, const TDoubleArray& Heights) {
  Problems problems;
  const auto n = Data.DischargedNucs.size() + Data.DaughterNucs.size();
  // Discharged and daughter nuclides are counted together, so both lists empty gives this message
  // and 100 discharged plus 60 daughters goes over the limit.
  if (n == 0) problems.push_back("At least one nuclide must be selected.");
  if (n > static_cast<std::size_t>(virev::MAX_NUCLIDES))
    problems.push_back("No more than 150 nuclides can be calculated at once.");
  if (Distances.empty() || Distances.size() > static_cast<std::size_t>(virev::MAX_DISTANCES))
    problems.push_back("The plume model takes from 1 to 50 distances.");
  // Distances must rise strictly: {100, 100, 500} fails at k = 1 because 100 <= 100, and the break
  // keeps it to one message.
  for (std::size_t k = 0; k < Distances.size(); ++k)
    if (Distances[k] <= 0 || (k > 0 && Distances[k] <= Distances[k - 1])) {
      problems.push_back("Distances must be above 0 m and ascending.");
      break;
    }
  if (Heights.empty()) problems.push_back("At least 1 release height must be chosen.");
  if (Met.CategoryID.empty() || Met.CategoryID.size() > static_cast<std::size_t>(virev::MAX_CATEGORIES))
    problems.push_back("The meteorological scheme has no usable categories.");
  // The mixing layer must lie at or above every release height, in every category.
  const double highest = Heights.empty() ? 0.0 : *std::max_element(Heights.begin(), Heights.end());
  // With no heights, highest is 0, so only a negative depth is reported; heights {10, 80} with
  // depth 60 in a category named D give one message naming D and 80 m, and a category without a
  // name is numbered from 1.
  for (std::size_t c = 0; c < Met.MixingDepth.size(); ++c)
    if (Met.MixingDepth[c] < highest) {
      const std::string name = c < Met.CategoryName.size() ? Met.CategoryName[c] : std::to_string(c + 1);
      problems.push_back("The mixing layer height of category " + name + " is below the release height of " +
                         format::formatFixed(highest, 0) + " m.");
    }
  for (std::size_t c = 0; c < Met.WindSpeed.size(); ++c)
    if (Met.WindSpeed[c] <= 0) {
      problems.push_back("Every category needs a wind speed above 0 m/s.");
      break;
    }
  return problems;
}

// Copies the checked inputs into the block field by field and converts counts to int, without
// checking anything itself; the three output arrays are sized for the library and zeroed.
VirevArgumentBlock BuildVirevArguments(const VirevNuclideData& Data, const VirevMetParameters& Met,
                                       const TDoubleArray& Distances, const TDoubleArray& Heights,
                                       double Z0) {
  VirevArgumentBlock b;
  // NTable is the length of the energy table and is also the row width used when flattening ENEGY
  // and BRANCH below.
  b.NTable = static_cast<int>(Data.Energy.size());
  b.AENGY = Data.Energy;
  b.DPERFL = Data.KD;
  b.ZAMUS = Data.Attenuation;
  b.PAR1 = Data.Param_A;
  b.PAR2 = Data.Param_B;
  b.FTODS = Data.EA;
  b.HITE = Heights;
  b.NHITE = static_cast<int>(Heights.size());
  b.NDISTS = static_cast<int>(Distances.size());
  b.DOSPT = Distances;
  b.Z0 = Z0;
  b.UCOR = Met.RoughCoeff;
  // NCAT is taken from the wind speeds, so CallVirev refuses the block unless IKAT, HLID and IRAIN
  // have the same length.
  b.NCAT = static_cast<int>(Met.WindSpeed.size());
  b.A1 = Met.HoskerA;
  b.A2 = Met.HoskerC;
  b.B1 = Met.HoskerB;
  b.B2 = Met.HoskerD;
  b.C1 = Met.HoskerF;
  b.C2 = Met.HoskerH;
  b.D1 = Met.HoskerG;
  b.D2 = Met.HoskerI;
  b.DSTMAX = Data.MaxDistances;
  b.Discharge = Data.Discharges;
  b.NumDisch = static_cast<int>(Data.DischargedNucs.size());
  b.NumDaugh = static_cast<int>(Data.DaughterNucs.size());
  const int n = b.NumDisch + b.NumDaugh;
  // Each name becomes NAME_LENGTH character codes; parent names are written NumDaugh times, one
  // for each daughter.
  StringsToCharCodes(Data.DischargedNucs, b.NumDisch, virev::NAME_LENGTH, b.DischNuc);
  StringsToCharCodes(Data.DaughterNucs, b.NumDaugh, virev::NAME_LENGTH, b.DaughNuc);
  StringsToCharCodes(Data.ParentNucs, b.NumDaugh, virev::NAME_LENGTH, b.ParentNuc);
  b.NGAMMA = Data.EnergyCount;
  FlattenDoubleArray2D(Data.NucEnergy, n, b.NTable, b.ENEGY);
  FlattenDoubleArray2D(Data.NucIntensity, n, b.NTable, b.BRANCH);
  b.DischDec = Data.Decay_Dis;
  b.DaughDec = Data.Decay_Dau;
  b.DaughBRAT = Data.BranchRatio;
  b.DischVG = Data.DepVel_Dis;
  b.DaughVG = Data.DepVel_Dau;
  b.DischWash = Data.Washout_Dis;
  b.DaughWash = Data.Washout_Dau;
  b.WIND = Met.WindSpeed;
  b.IKAT = Met.HardwiredDLL_IKAT;
  b.HLID = Met.MixingDepth;
  b.IRAIN = Met.IsRaining;
  // One cell per nuclide, distance, category and height: 3 nuclides, 10 distances, 6 categories
  // and 2 heights give 360 entries in each output array.
  const auto size = static_cast<std::size_t>(n) * b.NDISTS * b.NCAT * b.NHITE;
  b.AIRCONC.assign(size, 0.0);
  b.DEPRATE.assign(size, 0.0);
  b.FINDOSE.assign(size, 0.0);
  b.ifail = 0;
  return b;
}

// Throws before the call if the per-category arrays do not match NCAT; returns the library's
// nonzero ifail and leaves Results untouched, or returns 0 after reshaping the three output arrays
// into Results.
int CallVirev(VirevArgumentBlock& b, VirevResults& Results) {
  // Per-category arrays must hold NCAT entries, or the library reads past them.
  const auto ncat = static_cast<std::size_t>(b.NCAT);
  if (b.IKAT.size() != ncat || b.HLID.size() != ncat || b.IRAIN.size() != ncat)
    throw std::invalid_argument("plume call: per-category arrays do not hold one entry per category");
  b.ifail = 0;
  // Counts and single reals go by address and arrays by their first element; A1 to B2 are arrays,
  // but C1 to D2 are single values.
  VIREV(&b.NTable, data(b.AENGY), data(b.DPERFL), data(b.ZAMUS), data(b.PAR1), data(b.PAR2), data(b.FTODS),
        data(b.HITE), &b.NHITE, &b.NDISTS, data(b.DOSPT), &b.Z0, &b.UCOR, &b.NCAT, data(b.A1), data(b.A2),
        data(b.B1), data(b.B2), &b.C1, &b.C2, &b.D1, &b.D2, data(b.DSTMAX), data(b.Discharge),
        data(b.DischNuc), data(b.DaughNuc), data(b.ParentNuc), data(b.NGAMMA), data(b.ENEGY), data(b.BRANCH),
        data(b.DischDec), data(b.DaughDec), data(b.DaughBRAT), data(b.DischVG), data(b.DaughVG),
        data(b.DischWash), data(b.DaughWash), &b.NumDisch, &b.NumDaugh, data(b.WIND), data(b.IKAT),
        data(b.HLID), data(b.IRAIN), b.AIRCONC.empty() ? nullptr : b.AIRCONC.data(),
        b.DEPRATE.empty() ? nullptr : b.DEPRATE.data(), b.FINDOSE.empty() ? nullptr : b.FINDOSE.data(),
        &b.ifail);
  if (b.ifail != 0) return b.ifail;
  const int n = b.NumDisch + b.NumDaugh;
  // Each flat array is split back into nuclide × distance × category × height, in the same order
  // as the size computed in BuildVirevArguments.
  UnflattenDoubleArray4D(b.AIRCONC, n, b.NDISTS, b.NCAT, b.NHITE, Results.calcAirConc);
  UnflattenDoubleArray4D(b.DEPRATE, n, b.NDISTS, b.NCAT, b.NHITE, Results.calcDepRate);
  UnflattenDoubleArray4D(b.FINDOSE, n, b.NDISTS, b.NCAT, b.NHITE, Results.calcCloudGamma);
  return 0;
}

std::string VirevFailureText(int ifail) {
  return "Virev iFail = " + std::to_string(ifail);
}

// Truncates any existing file and writes CRLF line ends in binary mode, so they are not
// translated; the listing shows whatever the block holds, so output arrays are zeros before
// CallVirev and the library's values after it.
void WriteVirevCallListing(const std::filesystem::path& File, const VirevArgumentBlock& b) {
  std::ofstream out(File, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot create file \"" + File.string() + "\"");
  // Every real value uses the same exponent format; NHITE and NDISTS are printed through it too,
  // while NTable, NCAT and the other counts are printed as integers.
  const auto real = [](double v) { return format::formatExponent(v, 6, 3); };
  const char* crlf = "\r\n";
  out << "Breakdown of the variables passed to the plume library" << crlf << crlf;
  out << "NTable_DB," << b.NTable << crlf << "NHITE_DB," << real(b.NHITE) << crlf << "NDISTS_DB,"
      << real(b.NDISTS) << crlf << "Z0_DB," << real(b.Z0) << crlf << "UCOR_DB," << real(b.UCOR) << crlf
      << "NCAT_DB," << b.NCAT << crlf << "C1_DB," << real(b.C1) << crlf << "C2_DB," << real(b.C2) << crlf
      << "D1_DB," << real(b.D1) << crlf << "D2_DB," << real(b.D2) << crlf << "NumDisch," << b.NumDisch << crlf
      << "NumDaugh," << b.NumDaugh << crlf << "ifail," << b.ifail << crlf;
  // Each array is a blank line and a header with its length, followed by one "label[k], value"
  // line per element.
  const auto reals = [&](const std::string& label, const TDoubleArray& values) {
    out << crlf << label << ", " << values.size() << crlf;
    for (std::size_t k = 0; k < values.size(); ++k)
      out << label << '[' << k << "], " << real(values[k]) << crlf;
  };
  const auto ints = [&](const std::string& label, const TIntArray& values) {
    out << crlf << label << ", " << values.size() << crlf;
    for (std::size_t k = 0; k < values.size(); ++k) out << label << '[' << k << "], " << values[k] << crlf;
  };
  reals("VELTA_AENGY_DB", b.AENGY);
  reals("VELTA_DPERFL_DB", b.DPERFL);
  reals("VELTA_ZAMUS_DB", b.ZAMUS);
  reals("VELTA_PAR1_DB", b.PAR1);
  reals("VELTA_PAR2_DB", b.PAR2);
  reals("VELTA_FTODS_DB", b.FTODS);
  reals("VELTA_HITE_DB", b.HITE);
  reals("VELTA_DOSPT_DB", b.DOSPT);
  reals("VELTA_A1_DB", b.A1);
  reals("VELTA_A2_DB", b.A2);
  reals("VELTA_B1_DB", b.B1);
  reals("VELTA_B2_DB", b.B2);
  reals("VELTA_DSTMAX", b.DSTMAX);
  reals("VELTA_Discharge", b.Discharge);
  ints("VELTAFLAT_DischNuc", b.DischNuc);
  ints("VELTAFLAT_DaughNuc", b.DaughNuc);
  ints("VELTAFLAT_ParentNuc", b.ParentNuc);
  ints("VELTA_NGAMMA_DB", b.NGAMMA);
  reals("VELTAFLAT_ENEGY", b.ENEGY);
  reals("VELTAFLAT_BRANCH", b.BRANCH);
  reals("VELTA_DischDec", b.DischDec);
  reals("VELTA_DaughDec", b.DaughDec);
  reals("VELTA_DaughBRAT", b.DaughBRAT);
  reals("VELTA_DischVG", b.DischVG);
  reals("VELTA_DaughVG", b.DaughVG);
  reals("VELTA_DischWash", b.DischWash);
  reals("VELTA_DaughWash", b.DaughWash);
  reals("VELTA_WIND_DB", b.WIND);
  ints("VELTA_IKAT_DB", b.IKAT);
  reals("VELTA_HLID_DB", b.HLID);
  ints("VELTA_IRAIN_DB", b.IRAIN);
  reals("VELTAFLAT_AIRCONC", b.AIRCONC);
  reals("VELTAFLAT_DEPRATE", b.DEPRATE);
  reals("VELTAFLAT_FINDOSE", b.FINDOSE);
  // The stream state is checked only here, so a write that failed anywhere above is reported as
  // one error at the end.
  if (!out) throw std::runtime_error("Cannot write file \"" + File.string() + "\"");
}

}  // namespace velta::models
