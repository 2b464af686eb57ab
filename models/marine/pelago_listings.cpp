// Debug listings of a marine compartment run.
#include "pelago_listings.h"

#include <cctype>
#include <fstream>

#include "number_format.h"
#include "velta_db/pelago_interface.h"

namespace velta::marine {
namespace {

// Every listing line ends in CR LF. The stream is opened in binary mode, so the pair is written
// unchanged on any platform.
constexpr const char* EOL = "\r\n";

// Three significant figures in the same "0.00E+0" pattern that ThreeFigures rounds to. The
// listings use it for times and parameter values.
std::string e2(double value) {
  return format::formatPattern(value, "0.00E+0");
}

// "0.000e+00": four digits, lower-case exponent letter, at least two exponent digits.
std::string lowerExponent(double value) {
  // The pattern writes an upper-case exponent letter, and the loop below turns it to lower case
  // for the inventory columns.
  std::string text = format::formatPattern(value, "0.000E+00");
  for (char& c : text)
    if (c == 'E') c = 'e';
  return text;
}

std::ofstream create(const std::filesystem::path& file) {
  // Missing parent folders are created first, so a listing can go into a debug folder that does
  // not exist yet.
  std::filesystem::create_directories(file.parent_path());
  // Trunc replaces any earlier listing of the same name. A stream that fails to open raises
  // std::runtime_error naming the path.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot create file \"" + file.string() + "\"");
  return out;
}

// Volume, depth, SSL, upper sediment depth, density and porosity of output water compartment k.
TDoubleArray boxValues(const TPelagoModelData& Data, const PelagoCompartmentList& c, int k) {
  // OutputCompartments holds 1-based compartment numbers, so number 3 gives j = 2. A j equal to
  // LocalCompartmentIndex selects the local compartment; any other j indexes the regional and
  // default regional arrays at the same position.
  const int j = c.OutputCompartments[k] - 1;
  // Each user value falls back to the database value through ValueOrDefault, except the upper
  // sediment depth, which is always the default's.
  const auto values = [](const auto& u, const auto& d) {
    return TDoubleArray{ValueOrDefault(u.Volume, d.Volume),           ValueOrDefault(u.Depth, d.Depth),
                        ValueOrDefault(u.SSL, d.SSL),                 d.DepthSedUpper,
                        ValueOrDefault(u.SedimentDensity, d.SedimentDensity), ValueOrDefault(u.SedPorosity, d.SedPorosity)};
  };
  if (j == c.LocalCompartmentIndex) return values(Data.LocalCompartment, Data.DefaultLocalCompartment);
  return values(Data.RegionalCompartments[j], Data.DefaultRegionalCompartments[j]);
}

}  // namespace

void WriteCompsimResultsListing(const std::filesystem::path& File, const TPelagoNuclides& Nucs,
                                const PelagoCompartmentList& Compartments, const TDoubleArray& OutputTimes,
                                const TFourDimDynArray& Inventories) {
  auto out = create(File);
  // Both loops stop at the shorter of the nuclide data and the Inventories array, so a smaller
  // array shortens the listing instead of being read past its end.
  for (int n = 0; n < Nucs.Count() && n < static_cast<int>(Inventories.size()); ++n) {
    out << "******" << EOL << Nucs.NuclideName(n, 0) << EOL << "******" << EOL << EOL;
    for (int m = 0; m < Nucs.NuclideChainUsed(n) && m < static_cast<int>(Inventories[n].size()); ++m) {
      out << "Sequence " << m + 1 << ": " << Nucs.NuclideName(n, m) << "," << EOL << EOL << "Times (y),";
      for (double t : OutputTimes) out << e2(t) << ",";
      out << EOL;
      // Rows follow the order of the output compartments. A compartment's name is found at its
      // number minus one.
      for (std::size_t k = 0; k < Inventories[n][m].size() && k < Compartments.OutputCompartments.size(); ++k) {
        out << Compartments.CompartmentNames[Compartments.OutputCompartments[k] - 1] << ",";
        for (double v : Inventories[n][m][k]) out << lowerExponent(v) << "  ,";
        out << EOL;
      }
      out << EOL;
    }
  }
}

void WriteProcessingParamsListing(const std::filesystem::path& File, const TPelagoModelData& Data,
                                  const TPelagoNuclides& Nucs, const PelagoCompartmentList& Compartments,
                                  const TKDArray& KDs) {
  auto out = create(File);
  out << "Compartment index,Volume,Depth,SSL,SedDepth,SedDensity,Porosity" << EOL;
  // Only the first OutputWaterBoxCount output compartments are listed here, and the Kd table below
  // covers the same ones.
  for (int k = 0; k < Compartments.OutputWaterBoxCount; ++k) {
    out << Compartments.OutputCompartments[k];
    for (double v : boxValues(Data, Compartments, k)) out << "," << e2(v);
    out << EOL;
  }
  out << EOL << EOL;
  const auto indexes = Nucs.GetNuclideIndexes();
  for (int n = 0; n < Nucs.Count(); ++n)
    for (int m = 0; m < Nucs.NuclideChainUsed(n); ++m) out << Nucs.NuclideName(n, m) << ",";
  out << EOL;
  for (int k = 0; k < Compartments.OutputWaterBoxCount; ++k) {
    // Position 1 of boxValues is the depth. A depth of 200 or more picks each element's deep Kd;
    // 150, for example, picks the coastal one.
    const bool deep = boxValues(Data, Compartments, k)[1] >= 200;
    for (int n = 0; n < Nucs.Count(); ++n)
      for (int m = 0; m < Nucs.NuclideChainUsed(n); ++m) {
        // indexes gives the element position of each used chain member, so members of the same
        // element print the same Kd.
        const auto& kd = KDs[indexes[n][m]];
        out << e2(deep ? kd.Deep : kd.Coastal) << ",";
      }
    out << EOL;
  }
  out << EOL << EOL << "Element,Fish,Crustaceans,Molluscs,Seaweed" << EOL;
  for (int e = 0; e < Nucs.ElementsUsed(); ++e) {
    out << Nucs.ElementName(e);
    // The lower-case food names go straight to the database lookup. A lookup that yields no factor
    // is written as -1.
    for (const char* food : {"fish", "crustaceans", "molluscs", "seaweed"}) {
      TDoubleArray factors;
      db::GetMarineConcFactor(food, {Nucs.ElementName(e)}, factors);
      out << "," << e2(factors.empty() ? -1.0 : factors[0]);
    }
    out << EOL;
  }
}

}  // namespace velta::marine
