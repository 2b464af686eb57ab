// The result text of a marine compartment run: writing it, parsing it back, and the solver output that a
// variable run keeps.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "number_format.h"
#include "pelago_text_reading.h"
#include "result_text_tokens.h"
#include "velta_db/pelago_queries.h"

namespace velta::db {
namespace {

constexpr const char* EOL = "\r\n";

void requireSized(const TFourDimDynArray& values, const TTwoDimStringArray& chains, std::size_t compartments,
                  std::size_t series, const std::string& medium) {
  bool fits = values.size() == chains.size();
  for (std::size_t c = 0; fits && c < chains.size(); ++c) {
    fits = values[c].size() == chains[c].size();
    for (std::size_t m = 0; fits && m < chains[c].size(); ++m) {
      fits = values[c][m].size() == compartments;
      for (std::size_t k = 0; fits && k < compartments; ++k) fits = values[c][m][k].size() == series;
    }
  }
  if (!fits) throw std::invalid_argument("The " + medium + " results do not match the chains, compartments and times");
}

}  // namespace

TTwoDimStringArray readResultTextChains(Tokens& in) {
  // Each counted item takes a line of its own: a count beyond the lines left is a damaged text, refused
  // before it sizes anything. A chain begins with its discharged nuclide: one without members holds
  // nothing of the run.
  const std::size_t count = in.countIn(in.line(), "a count");
  TTwoDimStringArray chains;  // grown as the chains are read
  for (std::size_t c = 0; c < count; ++c) {
    const std::size_t members = in.countIn(in.line(), "a count");
    if (members == 0) throw ChainWithoutMembers(c);
    chains.emplace_back();
    for (std::size_t k = 0; k < members; ++k) chains.back().push_back(in.line());
  }
  return chains;
}

const std::array<std::string, PELAGO_MEDIA>& PelagoMediumNames() {
  static const std::array<std::string, PELAGO_MEDIA> names = {
      "Unfiltered seawater", "Filtered seawater", "Suspended sediment", "Seabed sediment",
      "Fish",                "Crustaceans",       "Molluscs",           "Seaweed"};
  return names;
}

const std::array<std::string, PELAGO_MEDIA>& PelagoMediumColumns() {
  static const std::array<std::string, PELAGO_MEDIA> columns = {
      "unfiltered", "filtered", "suspended", "seabed", "fish", "crustaceans", "molluscs", "seaweed"};
  return columns;
}

std::size_t PelagoSeriesLength(const PelagoResultText& Text, bool Variable) {
  if (!Variable) return Text.Times.size();
  for (int m = 0; m < PELAGO_MEDIA; ++m) {
    if (!Text.Media[m]) continue;
    const auto& a = Text.Concentrations[m];
    if (a.empty() || a[0].empty() || a[0][0].empty()) return 0;
    return a[0][0][0].size();
  }
  return 0;
}

std::string PelagoResultTextOf(const PelagoResultText& Text, bool LocalIsOutput, std::size_t SeriesLength) {
  for (int m = 0; m < PELAGO_MEDIA; ++m)
    if (Text.Media[m])
      requireSized(Text.Concentrations[m], Text.Chains, Text.Compartments.size(), SeriesLength,
                   PelagoMediumNames()[m]);
  std::string out;
  out += std::to_string(Text.Chains.size()) + EOL;
  for (const auto& chain : Text.Chains) {
    out += std::to_string(chain.size()) + EOL;
    for (const auto& name : chain) out += name + EOL;
  }
  out += std::to_string(Text.Times.size()) + " ";
  for (int t : Text.Times) out += std::to_string(t) + " ";
  out += EOL;
  out += std::to_string(Text.Compartments.size()) + " ";
  for (std::size_t k = 0; k < Text.Compartments.size(); ++k) {
    out += std::to_string(Text.Compartments[k]);
    // The local compartment, listed last, carries no blank after its id.
    if (!(LocalIsOutput && k + 1 == Text.Compartments.size())) out += " ";
  }
  out += EOL;
  for (bool present : Text.Media) out += present ? "1 " : "0 ";
  out += EOL;
  for (int m = 0; m < PELAGO_MEDIA; ++m) {
    if (!Text.Media[m]) continue;
    for (const auto& chain : Text.Concentrations[m])
      for (const auto& member : chain)
        for (const auto& series : member) {
          for (double v : series) out += format::formatPattern(v, "0.00E+0") + "  ";
          out += EOL;
        }
  }
  return out;
}

void ReadPelagoResultValues(const std::filesystem::path& FileName, int SeriesLength,
                            PelagoResultValues& Text) {
  const RemovedOnExit removed{FileName};  // however the reading ends
  std::ifstream in(FileName, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file \"" + FileName.string() + "\"");

  PelagoResultValues read;
  Tokens numbers(in);
  read.Chains = readResultTextChains(numbers);
  read.Times.assign(numbers.count(), 0);
  for (int& t : read.Times) t = static_cast<int>(numbers.integer());
  read.Compartments.assign(numbers.count(), 0);
  for (int& k : read.Compartments) k = static_cast<int>(numbers.integer());
  for (auto& flag : read.Media) flag = numbers.integer() == 1;
  read.SeriesLength = SeriesLength < 0 ? read.Times.size() : static_cast<std::size_t>(SeriesLength);
  // Every medium present holds [chain][member][compartment][time], one line per compartment.
  std::size_t members = 0;
  for (const auto& chain : read.Chains) members += chain.size();
  const auto media = static_cast<std::size_t>(std::count(read.Media.begin(), read.Media.end(), true));
  numbers.requireRoomFor({media, members, read.Compartments.size(), read.SeriesLength});
  for (int m = 0; m < PELAGO_MEDIA; ++m) {
    if (!read.Media[m]) continue;
    read.Values[m].resize(members * read.Compartments.size() * read.SeriesLength);
    for (double& v : read.Values[m]) v = numbers.realValue();
  }
  numbers.requireEnd();
  Text = std::move(read);
}

void ParsePelagoResultText(const std::filesystem::path& FileName, int SeriesLength, PelagoResultText& Text) {
  PelagoResultValues read;
  ReadPelagoResultValues(FileName, SeriesLength, read);
  PelagoResultText parsed;
  const std::size_t compartments = read.Compartments.size();
  for (int m = 0; m < PELAGO_MEDIA; ++m) {
    if (!read.Media[m]) continue;
    auto& values = parsed.Concentrations[m];
    values.resize(read.Chains.size());
    std::size_t member = 0;
    for (std::size_t c = 0; c < read.Chains.size(); ++c) {
      Tokens::ShapeNested(values[c], {read.Chains[c].size(), compartments, read.SeriesLength});
      for (auto& inCompartments : values[c]) {
        for (std::size_t k = 0; k < compartments; ++k) {
          const auto series = read.series(m, member, k);
          std::copy(series.begin(), series.end(), inCompartments[k].begin());
        }
        ++member;
      }
    }
    TDoubleArray().swap(read.Values[m]);  // copied: let go before the next medium is shaped
  }
  parsed.Chains = std::move(read.Chains);
  parsed.Times = std::move(read.Times);
  parsed.Compartments = std::move(read.Compartments);
  parsed.Media = read.Media;
  Text = std::move(parsed);
}

}  // namespace velta::db
