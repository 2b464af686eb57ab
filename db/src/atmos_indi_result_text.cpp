// The individual dose result text: written by the individual dose stores, read back by the viewers.
#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "atmos_nuclide_lists_text.h"
#include "result_text_tokens.h"
#include "velta_db/atmos_queries.h"

namespace velta::db {
namespace {

// "n a b c " (count, then each id followed by one blank); a count of 0 gives "0 ".
void idsTrailing(std::ostringstream& out, const TIntArray& ids) {
  out << ids.size() << ' ';
  for (auto id : ids) out << id << ' ';
  out << CRLF;
}

void entries(std::ostringstream& out, const TIntArray& ids) {
  for (auto id : ids) out << ' ' << id;
  out << CRLF;
}

void readFixed(Tokens& tokens, std::size_t n, TIntArray& ids) {
  ids.assign(n, 0);
  for (auto& id : ids) id = static_cast<std::int32_t>(tokens.integer());
}

}  // namespace

std::string IndiDoseText(const IndiDoseLists& L, const IndiDoseBlocks& B) {
  std::ostringstream out;
  out << L.RunID << CRLF;
  WriteCountedIds(out, L.OutputTimes);
  idsTrailing(out, L.FoodIds);
  idsTrailing(out, L.PathwayIds);
  idsTrailing(out, L.AgeIds);
  out << L.Receptors << CRLF << L.StackSlots << CRLF;
  const std::size_t A = L.AgeIds.size(), R = static_cast<std::size_t>(L.Receptors);
  for (std::size_t a = 0; a < A; ++a)
    for (std::size_t r = 0; r < R; ++r) {
      const auto& pathways = L.PathwaysOf.at(a * R + r);
      if (pathways.empty())
        out << '0' << CRLF;
      else
        idsTrailing(out, pathways);
      if (L.FoodsWritten)
        idsTrailing(out, L.FoodsOf.at(a * R + r));
      else
        out << '0' << CRLF;
    }
  const auto& n = L.Nuclides;
  WriteNuclideLists(out, n);
  for (const auto& year : L.YearStackIds)
    for (const auto& stack : year) entries(out, stack);
  for (const auto& stack : L.StackIds) entries(out, stack);

  const std::size_t S = static_cast<std::size_t>(L.StackSlots), T = L.OutputTimes.size();
  const std::size_t P = L.PathwayIds.size(), F = L.FoodIds.size();
  // The dose blocks hold nearly every number of the text: written straight into one buffer, made once.
  ResultTextWriter text(out.str());
  text.reserve(
      ResultTextWriter::linesRoom(S * A * T * R * (n.Discharged.size() + n.VirevDaughters.size()), P + F) +
      ResultTextWriter::linesRoom(S * A * T * R * n.AgrimoDaughters.size(), F) +
      ResultTextWriter::linesRoom(S * A * R * n.AerolDaughters.size(), T) +
      ResultTextWriter::linesRoom(3, 0));
  // A table too small for the lists raises std::out_of_range, as at() does.
  const auto row = [&](const TDoubleArray& values) -> const double* {
    if (values.size() < R) throw std::out_of_range("a dose row holds fewer values than receptors");
    return values.data();
  };
  std::vector<const double*> columns;  // [c][r] of one time
  const auto block = [&](const TSixDimDynArray& doses, std::size_t nuclides, std::size_t firstColumn,
                         std::size_t count) {
    for (std::size_t s = 0; s < S; ++s)
      for (std::size_t a = 0; a < A; ++a)
        for (std::size_t d = 0; d < nuclides; ++d) {
          const TThreeDimDynArray& entry = doses.at(s).at(a).at(d);  // [c][t][r]
          for (std::size_t t = 0; t < T; ++t) {
            columns.clear();
            for (std::size_t c = firstColumn; c < firstColumn + count; ++c)
              columns.push_back(row(entry.at(c).at(t)));
            for (std::size_t r = 0; r < R; ++r)
              text.line(count, [&](std::size_t c) { return columns[c][r]; });
          }
        }
    text.lineEnd();
  };
  block(B.Doses, n.Discharged.size(), 0, P + F);
  block(B.Doses_P, n.VirevDaughters.size(), 0, P + F);
  block(B.Doses_F, n.AgrimoDaughters.size(), 0, F);
  std::vector<const double*> times;  // [t][r] of one entry
  for (std::size_t s = 0; s < S; ++s)
    for (std::size_t a = 0; a < A; ++a)
      for (std::size_t d = 0; d < n.AerolDaughters.size(); ++d) {
        const TTwoDimDoubleArray& entry = B.Doses_R.at(s).at(a).at(d);  // [t][r]
        times.clear();
        for (std::size_t t = 0; t < T; ++t) times.push_back(row(entry.at(t)));
        for (std::size_t r = 0; r < R; ++r) text.line(T, [&](std::size_t t) { return times[t][r]; });
      }
  return std::move(text).text();
}

bool ReadIndiDoseText(std::istream& In, int Years, IndiDoseLists& L, IndiDoseBlocks& B) {
  Tokens tokens(In);
  L.RunID = static_cast<int>(tokens.integer());
  for (TIntArray* list : {&L.OutputTimes, &L.FoodIds, &L.PathwayIds, &L.AgeIds})
    ReadCountedIds(tokens, *list);
  const auto receptors = tokens.count(), stackSlots = tokens.count();
  if (stackSlots < 1) return false;
  L.Receptors = static_cast<int>(receptors);
  L.StackSlots = static_cast<int>(stackSlots);
  const std::size_t A = L.AgeIds.size(), R = receptors, S = stackSlots;
  tokens.requireRoomFor({A, R, 2});  // two lists of each age group and receptor
  L.PathwaysOf.assign(A * R, {});
  L.FoodsOf.assign(A * R, {});
  for (std::size_t k = 0; k < A * R; ++k) {
    ReadCountedIds(tokens, L.PathwaysOf[k]);
    ReadCountedIds(tokens, L.FoodsOf[k]);
  }
  L.FoodsWritten = !L.FoodIds.empty();
  auto& n = L.Nuclides;
  if (!ReadNuclideLists(tokens, n)) return false;
  const std::size_t N = n.Discharged.size();
  tokens.requireRoomFor({static_cast<std::size_t>(std::max(0, Years)) + 1, S - 1, N});
  L.YearStackIds.assign(static_cast<std::size_t>(std::max(0, Years)), TTwoDimIntArray(S - 1));
  for (auto& year : L.YearStackIds)
    for (auto& stack : year) readFixed(tokens, N, stack);
  L.StackIds.assign(S - 1, {});
  for (auto& stack : L.StackIds) readFixed(tokens, N, stack);

  const std::size_t T = L.OutputTimes.size(), P = L.PathwayIds.size(), F = L.FoodIds.size();
  // Every assessment has a pathway or a food: dose lines of neither would read as zero doses.
  if (P + F == 0 && T > 0 && R > 0 && A > 0 && N + n.VirevDaughters.size() > 0)
    throw DamagedResultText("its dose lines hold no values: it lists no pathway and no food.");
  // Blocks 1 to 3, one line of columns per time and receptor. Without output times they hold no line and
  // stay empty; lines without columns (the food lines of a text without foods) are not stepped through.
  const auto block = [&](TSixDimDynArray& doses, std::size_t nuclides, std::size_t columns) {
    doses.clear();
    if (T == 0) return;
    tokens.shape(doses, {S, A, nuclides, columns, T, R});
    if (columns == 0) return;
    TDoubleArray line(columns);
    for (std::size_t s = 0; s < S; ++s)
      for (std::size_t a = 0; a < A; ++a)
        for (std::size_t d = 0; d < nuclides; ++d)
          for (std::size_t t = 0; t < T; ++t)
            for (std::size_t r = 0; r < R; ++r) {
              ReadReals(tokens, line);
              for (std::size_t c = 0; c < columns; ++c) doses[s][a][d][c][t][r] = line[c];
            }
  };
  block(B.Doses, N, P + F);
  block(B.Doses_P, n.VirevDaughters.size(), P + F);
  block(B.Doses_F, n.AgrimoDaughters.size(), F);
  // Block 4, one line of times per receptor.
  tokens.shape(B.Doses_R, {S, A, n.AerolDaughters.size(), T, R});
  TDoubleArray line(T);
  if (T > 0)
    for (std::size_t s = 0; s < S; ++s)
      for (std::size_t a = 0; a < A; ++a)
        for (std::size_t d = 0; d < n.AerolDaughters.size(); ++d)
          for (std::size_t r = 0; r < R; ++r) {
            ReadReals(tokens, line);
            for (std::size_t t = 0; t < T; ++t) B.Doses_R[s][a][d][t][r] = line[t];
          }
  tokens.requireEnd();
  return true;
}

}  // namespace velta::db
