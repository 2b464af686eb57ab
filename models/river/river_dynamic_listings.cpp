// Debug listings of the dynamic river run, in the C formats "%-16.4e", "%-12.0f" and "%-15s".
#include "river_dynamic_listings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>

#include "number_format.h"

namespace velta::models {
namespace {

std::string left(const std::string& text, std::size_t width) {
  return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}
// "%.4e": four decimals, lower-case e, at least two exponent digits.
std::string e4(double value) {
  auto text = format::formatExponent(value, 4, 2);
  std::replace(text.begin(), text.end(), 'E', 'e');
  return text;
}
std::string starred(const std::string& title) {
  const std::string stars(title.size(), '*');
  return stars + "\r\n" + title + "\r\n" + stars + "\r\n\r\n";
}

void writeResults(std::ofstream& out, const RiverDynamicInputs& in, const RiverDynamicConcs& c) {
  const std::pair<const char*, const TThreeDimDynArray*> blocks[] = {{"Filtered water", &c.FiltConc},
                                                                     {"Suspended sediment", &c.SuspConc},
                                                                     {"Sediment", &c.SedConc},
                                                                     {"Fish", &c.FishConc},
                                                                     {"Treated water", &c.TreatConc}};
  for (const auto& [title, values] : blocks) {
    out << starred(title);
    for (std::size_t n = 0; n < values->size(); ++n) {
      out << "Nuclide: " << in.NuclideNames[n] << "\r\n\r\n" << std::string(12, ' ');
      for (std::size_t s = 0; s < in.Sections.size(); ++s)
        out << left("Section " + std::to_string(s + 1), 16);
      out << "\r\n";
      for (std::size_t t = 0; t < in.OutputTimes.size(); ++t) {
        out << left(format::formatFixed(in.OutputTimes[t], 0), 12);
        for (std::size_t s = 0; s < in.Sections.size(); ++s) out << left(e4((*values)[n][s][t]), 16);
        out << "\r\n";
      }
      out << "\r\n\r\n";
    }
  }
}

void writeParams(std::ofstream& out, const RiverDynamicInputs& in, int treatment) {
  out << starred("River characteristics");
  for (const char* h : {"Section", "Vel Flow", "Bed Vel", "SSL", "Length", "Width", "Depth", "Sed Depth"})
    out << left(h, 15);
  out << "\r\n\r\n";
  constexpr double SECONDS_PER_YEAR = 3.1536e7;
  for (std::size_t s = 0; s < in.Sections.size(); ++s) {
    const auto& r = in.Sections[s];
    const double v = r.WCV * SECONDS_PER_YEAR / (r.Width * r.Depth);      // [m/y]
    const double vb = r.BSV * SECONDS_PER_YEAR / (r.Width * r.SedDepth);  // [m/y]
    out << left("Section " + std::to_string(s + 1), 15);
    for (double x : {v, vb, r.SSL, r.Length, r.Width, r.Depth, r.SedDepth}) out << left(e4(x), 15);
    out << "\r\n";
  }
  out << "\r\nSediment density: " << left(e4(in.Density), 12) << "\r\n\r\n";
  const char* treatments[] = {"No water treatment selected", "Coagulation - sedimentation - filtration",
                              "Slow sand filtration"};
  out << "Water treatment: " << treatments[std::clamp(treatment, 0, 2)] << "\r\n\r\n";
  out << starred("Nuclide & element dependent parameters");
  for (const char* h : {"Nuclide", "Kd", "K prime", "Fish CF", "Treat Fac", "Decay rate"}) out << left(h, 15);
  out << "\r\n\r\n";
  const auto& c = in.Coefficients;
  for (std::size_t n = 0; n < in.NuclideNames.size(); ++n) {
    out << left(in.NuclideNames[n], 15);
    for (double x : {c.KD_ByNuc[n], c.KPrime_ByNuc[n], c.FishCF_ByNuc[n], in.TreatmentFactors[n], c.DecayRate[n]})
      out << left(e4(x), 15);
    out << "\r\n";
  }
  out << "\r\n" << starred("Transfer rates");
  out << left("Nuclide", 15) << left("From", 8) << left("To", 8) << left("Rate", 15) << "\r\n";
  const auto transfers = BuildRiverTransfers(in.Sections, c.KD_ByNuc, c.KPrime_ByNuc);
  for (std::size_t n = 0; n < in.NuclideNames.size(); ++n) {
    for (std::size_t k = 0; k < transfers.CompFrom.size(); ++k) {
      out << (k == 0 ? left(in.NuclideNames[n], 15) : std::string(15, ' '))
          << left(std::to_string(transfers.CompFrom[k]), 8) << left(std::to_string(transfers.CompTo[k]), 8)
          << left(e4(transfers.Rate[k][n]), 15) << "\r\n";
    }
  }
}

}  // namespace

void WriteRiverDynamicListings(const std::filesystem::path& Folder, const RiverDynamicInputs& Inputs,
                               int Treatment, const RiverDynamicConcs& Concs) {
  std::filesystem::create_directories(Folder);
  std::ofstream results(Folder / "dynamic_results.txt", std::ios::binary | std::ios::trunc);
  writeResults(results, Inputs, Concs);
  std::ofstream params(Folder / "dynamic_params.txt", std::ios::binary | std::ios::trunc);
  writeParams(params, Inputs, Treatment);
}

}  // namespace velta::models
