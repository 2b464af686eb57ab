// The collective dose result text: written by the collective dose stores, read back by the viewer.
#include <sstream>

#include "atmos_nuclide_lists_text.h"
#include "result_text_tokens.h"
#include "velta_db/atmos_queries.h"

namespace velta::db {

// Writes the run id, the counted truncation times, the food count and codes, the band count and
// bands, and the nuclide lists, followed by four dose blocks. ReadCollDoseText reads in this same
// order, so the two must change together.
std::string WriteCollDoseText(const CollDoseText& t) {
  std::ostringstream out;
  out << t.RunID << CRLF;
  WriteCountedIds(out, t.TruncationTimes);
  out << t.FoodCodes.size() << ' ';
  for (const auto& code : t.FoodCodes) out << code << ' ';
  out << CRLF << t.Bands.size() << ' ';
  for (double band : t.Bands) out << ResultReal(band) << ' ';
  out << CRLF;
  const auto& n = t.Nuclides;
  WriteNuclideLists(out, n);
  const std::size_t B = t.Bands.size(), T = t.TruncationTimes.size(), F = t.FoodCodes.size();
  const std::size_t columns = COLLECTIVE_PATHWAYS + F;
  // One line per nuclide, band and time, holding width values. The at() calls throw
  // std::out_of_range when the arrays are smaller than the counts, and storeColl turns that into a
  // refused store.
  const auto block = [&](const TFourDimDynArray& doses, std::size_t nuclides, std::size_t width) {
    for (std::size_t d = 0; d < nuclides; ++d)
      for (std::size_t b = 0; b < B; ++b)
        for (std::size_t k = 0; k < T; ++k) {
          for (std::size_t c = 0; c < width; ++c) out << ResultReal(doses.at(d).at(c).at(b).at(k)) << ' ';
          out << CRLF;
        }
  };
  block(t.TotalDoses, n.Discharged.size(), columns);
  block(t.FirstDaughterDoses, n.VirevDaughters.size(), columns);
  // The food-chain block holds only the F food columns, not the pathway columns.
  block(t.AgrimoDoses, n.AgrimoDaughters.size(), F);
  // Block 4 has no columns: one line of T values per resuspension daughter and band.
  for (std::size_t d = 0; d < n.AerolDaughters.size(); ++d)
    for (std::size_t b = 0; b < B; ++b) {
      for (std::size_t k = 0; k < T; ++k) out << ResultReal(t.AerolDoses.at(d).at(b).at(k)) << ' ';
      out << CRLF;
    }
  return out.str();
}

bool ReadCollDoseText(std::istream& In, CollDoseText& t) {
  Tokens tokens(In);
  t.RunID = static_cast<int>(tokens.integer());
  ReadCountedIds(tokens, t.TruncationTimes);
  const auto foods = tokens.count();
  t.FoodCodes.clear();
  // Only the first three characters of each code are kept, matching the three-character codes that
  // storeColl requires.
  for (std::size_t f = 0; f < foods; ++f) t.FoodCodes.push_back(tokens.word().substr(0, 3));
  const auto bands = tokens.count();
  // The vector is sized to the band count before ReadReals is given it.
  t.Bands.assign(bands, 0.0);
  ReadReals(tokens, t.Bands);
  auto& n = t.Nuclides;
  if (!ReadNuclideLists(tokens, n)) return false;
  const std::size_t B = t.Bands.size(), T = t.TruncationTimes.size(), F = t.FoodCodes.size();
  // Blocks 1 to 3, one line of columns per band and time. Without truncation times they hold no line and
  // stay empty; lines without columns (block 3 of a text without foods) are not stepped through.
  const auto block = [&](TFourDimDynArray& doses, std::size_t nuclides, std::size_t width) {
    doses.clear();
    if (T == 0) return;
    tokens.shape(doses, {nuclides, width, B, T});
    if (width == 0) return;
    TDoubleArray line(width);
    for (std::size_t d = 0; d < nuclides; ++d)
      for (std::size_t b = 0; b < B; ++b)
        for (std::size_t k = 0; k < T; ++k) {
          ReadReals(tokens, line);
          for (std::size_t c = 0; c < width; ++c) doses[d][c][b][k] = line[c];
        }
  };
  block(t.TotalDoses, n.Discharged.size(), COLLECTIVE_PATHWAYS + F);
  block(t.FirstDaughterDoses, n.VirevDaughters.size(), COLLECTIVE_PATHWAYS + F);
  block(t.AgrimoDoses, n.AgrimoDaughters.size(), F);
  // Block 4, one line of times per band.
  tokens.shape(t.AerolDoses, {n.AerolDaughters.size(), B, T});
  for (auto& byBand : t.AerolDoses)
    for (auto& line : byBand) ReadReals(tokens, line);
  tokens.requireEnd();
  return true;
}

}  // namespace velta::db
