// The plume result text: written by the plume store, read back by the plume result readers.
#include <fstream>
#include <optional>
#include <sstream>

#include "result_text_tokens.h"
#include "velta_db/virev_queries.h"

namespace velta::db {
namespace {

void countedReals(std::ostringstream& out, const TDoubleArray& values) {
  out << values.size() << ' ';
  for (double v : values) out << ResultReal(v) << ' ';
  out << CRLF;
}

void countedIds(std::ostringstream& out, const TIntArray& values, bool trailingBlank) {
  out << values.size();
  if (trailingBlank) out << ' ';
  for (auto v : values) {
    if (!trailingBlank) out << ' ';
    out << v;
    if (trailingBlank) out << ' ';
  }
  out << CRLF;
}

void block(std::ostringstream& out, const TFourDimDynArray& values, std::size_t nuclides,
           std::size_t distances, std::size_t categories, std::size_t heights) {
  for (std::size_t n = 0; n < nuclides; ++n)
    for (std::size_t d = 0; d < distances; ++d)
      for (std::size_t c = 0; c < categories; ++c) {
        for (std::size_t h = 0; h < heights; ++h) out << ResultReal(values.at(n).at(d).at(c).at(h)) << ' ';
        out << CRLF;
      }
}

void readCountedReals(Tokens& tokens, TDoubleArray& values) {
  values.assign(tokens.count(), 0.0);
  ReadReals(tokens, values);
}

// The sizes have passed requireRoomFor.
void readBlock(Tokens& tokens, TFourDimDynArray& values, std::uint64_t nuclides, std::uint64_t distances,
               std::uint64_t categories, std::uint64_t heights) {
  Tokens::ShapeNested(values, {nuclides, distances, categories, heights});
  for (auto& byDistance : values)
    for (auto& byCategory : byDistance)
      for (auto& byHeight : byCategory)
        for (auto& v : byHeight) v = tokens.realValue();
}

}  // namespace

std::string VirevResultText(int RunID, const TDoubleArray& Distances, const TDoubleArray& Heights,
                            const TIntArray& Categories, const TIntArray& Discharged,
                            const TIntArray& Parents, const TIntArray& Daughters,
                            const TFourDimDynArray& AirConc, const TFourDimDynArray& DepRate,
                            const TFourDimDynArray& CloudGamma) {
  std::ostringstream out;
  out << RunID << CRLF;
  countedReals(out, Distances);
  countedReals(out, Heights);
  countedIds(out, Categories, true);
  countedIds(out, Discharged, false);
  countedIds(out, Parents, false);
  countedIds(out, Daughters, false);
  const std::size_t n = Discharged.size() + Daughters.size();
  const std::size_t d = Distances.size(), c = Categories.size(), h = Heights.size();
  block(out, AirConc, n, d, c, h);
  out << CRLF;
  block(out, DepRate, n, d, c, h);
  out << CRLF;
  block(out, CloudGamma, n, d, c, h);
  return out.str();
}

bool ReadVirevResultFile(const std::filesystem::path& File, int RunID, TIntArray& Categories,
                         TDoubleArray& Heights, TDoubleArray& Distances, TIntArray& Discharged,
                         TIntArray& Parents, TIntArray& Daughters, TFourDimDynArray& AirConc,
                         TFourDimDynArray& DepRate, TFourDimDynArray& CloudGamma) {
  const RemoveOnExit removal{File};
  std::ifstream in(File, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot open file \"" + File.string() + "\"");
  Tokens tokens(in);
  RequireRunId(tokens, RunID);
  readCountedReals(tokens, Distances);
  readCountedReals(tokens, Heights);
  for (TIntArray* list : {&Categories, &Discharged, &Parents, &Daughters}) ReadCountedIds(tokens, *list);
  if (Parents.size() != Daughters.size())
    throw DamagedResultText("its lists of parents and daughters differ in length.");
  const std::size_t n = Discharged.size() + Daughters.size();
  const std::size_t d = Distances.size(), c = Categories.size(), h = Heights.size();
  tokens.requireRoomFor({3, n, d, c, h});  // three blocks of [nuclide][distance][category][height]
  readBlock(tokens, AirConc, n, d, c, h);
  readBlock(tokens, DepRate, n, d, c, h);
  readBlock(tokens, CloudGamma, n, d, c, h);
  tokens.requireEnd();
  return true;
}

}  // namespace velta::db
