// The food-chain result text: written by the store, read back by the result readers.
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "result_text_tokens.h"
#include "velta_db/agrimo_queries.h"

namespace velta::db {
namespace {

// Each chain holds exactly four member slots, with -1 marking an empty one.
constexpr std::size_t MEMBERS = 4;
// Written for every time of an empty series. On reading, a series whose values all equal it is
// left empty.
constexpr double MISSING = -1.0;

std::string general(double value) {
  return format::formatGeneral(value);
}

// Example: times {1, 2.5} write "2 1 2.5" and then CRLF.
void timeLine(std::ostringstream& out, const TDoubleArray& times) {
  out << times.size();
  for (double t : times) out << ' ' << general(t);
  out << CRLF;
}

// First result time of the food at the first reported time, compared exactly; 0 when none is.
std::size_t firstReported(const TDoubleArray& resultTimes, double first) {
  for (std::size_t i = 0; i < resultTimes.size(); ++i)
    if (resultTimes[i] == first) return i;
  return 0;
}

// Every shape is checked before any text is built, so a malformed record throws invalid_argument
// instead of giving partial text.
void checkShapes(const AgrimoRunRecord& r, std::size_t reported) {
  const std::size_t foods = r.Foods.size();
  if (r.Results.size() != foods || r.ResultTimes.size() != foods)
    throw std::invalid_argument("food-chain results: one entry per food expected");
  for (const auto& chain : r.Chains)
    if (chain.size() != MEMBERS)
      throw std::invalid_argument("food-chain results: chains of four members expected");
  for (std::size_t f = 0; f < foods; ++f) {
    if (r.Results[f].size() != r.Chains.size())
      throw std::invalid_argument("food-chain results: one entry per chain expected for " + r.Foods[f]);
    for (const auto& chain : r.Results[f])
      if (chain.size() != MEMBERS)
        throw std::invalid_argument("food-chain results: four members per chain expected");
  }
  if (r.OtherRatios.size() != r.OtherNuclides.size())
    throw std::invalid_argument("food-chain results: one ratio row per other nuclide expected");
  for (const auto& row : r.OtherRatios)
    if (row.size() != foods) throw std::invalid_argument("food-chain results: one ratio per food expected");
  if (reported == 0) throw std::invalid_argument("food-chain results: at least one output time expected");
}

// Sections are read in the order AgrimoResultText writes them. In variable runs, the years and two
// discharge-time lines come between the output times and the foods.
bool read(const std::string& File, int RunID, bool variable, AgrimoResultContent& c) {
  RemoveOnExit removal{File};
  std::ifstream file(File, std::ios::binary);
  if (!file) return false;
  Tokens in(file);
  RequireRunId(in, RunID);
  const auto n = in.count();
  in.shape(c.Chains, {n, MEMBERS});
  for (std::size_t ch = 0; ch < n; ++ch) {
    for (auto& member : c.Chains[ch]) member = static_cast<std::int32_t>(in.integer());
    // A chain whose four slots are all -1 throws.
    if (std::count(c.Chains[ch].begin(), c.Chains[ch].end(), -1) == MEMBERS) throw ChainWithoutMembers(ch);
  }
  const auto m = in.count();
  in.skipLine();
  c.OtherNuclides.assign(m, "");
  for (auto& name : c.OtherNuclides) name = in.line();
  const auto k = in.count();
  TDoubleArray times(k);
  ReadReals(in, times);
  c.OutputTimes.clear();
  // Times are rounded up, so 2.1 is stored as 3.
  for (double t : times) c.OutputTimes.push_back(static_cast<std::int32_t>(std::ceil(t)));
  std::size_t perSeries = k;
  if (variable) {
    const auto years = in.integer();
    const auto d = in.count();
    c.YearsDischarge = static_cast<int>(years);
    c.DischargeTimes.assign(d, 0.0);
    ReadReals(in, c.DischargeTimes);
    const auto d2 = in.count();
    c.SecondDischargeTimes.assign(d2, 0.0);
    ReadReals(in, c.SecondDischargeTimes);
    // In variable runs each series holds one value per discharge time instead of one per output
    // time.
    perSeries = d;
  }
  const auto foods = in.count();
  in.skipLine();
  c.Foods.assign(foods, "");
  for (auto& food : c.Foods) {
    const auto line = in.line();
    const auto first = line.find_first_not_of(' ');
    // Leading and trailing spaces are trimmed; a line of spaces becomes an empty name.
    food = first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(' ') - first + 1);
  }
  // Each food holds a series per chain member that is present and a line end after each chain, then
  // its ratios; the rows of absent members stay empty.
  std::size_t absent = 0;
  for (const auto& chain : c.Chains)
    absent += static_cast<std::size_t>(std::count(chain.begin(), chain.end(), -1));
  in.requireRoomFor({foods, n});
  // Example: 2 chains with one -1 between them make absent 1, so each food must hold 7 series of
  // perSeries values.
  in.requireRoomFor({foods, n * MEMBERS - absent, perSeries});
  in.requireEmptyRows({foods, absent});
  Tokens::ShapeNested(c.Results, {foods, n, MEMBERS});
  for (auto& food : c.Results)
    for (std::size_t ch = 0; ch < n; ++ch)
      for (std::size_t j = 0; j < MEMBERS; ++j) {
        if (c.Chains[ch][j] == -1) continue;
        TDoubleArray series(perSeries);
        ReadReals(in, series);
        // A series made only of MISSING values, as the writer emits for an empty one, comes back
        // empty.
        const bool missing = std::all_of(series.begin(), series.end(), [](double v) { return v == MISSING; });
        if (!missing) food[ch][j] = std::move(series);
      }
  in.shape(c.Ratios, {foods, m});
  for (auto& row : c.Ratios) ReadReals(in, row);
  in.requireEnd();
  return true;
}

}  // namespace

std::string AgrimoResultText(int RunID, const AgrimoRunRecord& Run, bool Variable) {
  // In variable runs the series follow the discharge times, otherwise the output times.
  const TDoubleArray& reported = Variable ? Run.DischargeTimes : Run.OutputTimes;
  checkShapes(Run, reported.size());
  // front() is reached only after checkShapes has refused an empty reported list. For fixed runs,
  // an output time of 1 gives 365 as the first time to look for.
  const double first = Variable ? Run.DischargeTimes.front() : Run.OutputTimes.front() * 365;
  std::ostringstream out;
  out << RunID << CRLF << Run.Chains.size() << CRLF;
  for (const auto& chain : Run.Chains) {
    for (int id : chain) out << id << ' ';
    out << CRLF;
  }
  out << Run.OtherNuclides.size() << CRLF;
  for (const auto& name : Run.OtherNuclides) out << name << CRLF;
  out << CRLF;
  timeLine(out, Run.OutputTimes);
  out << CRLF;
  if (Variable) {
    out << Run.YearsDischarge << CRLF << CRLF;
    timeLine(out, Run.DischargeTimes);
    out << CRLF;
    // The discharge times are written twice, and the reader loads the second copy into
    // SecondDischargeTimes.
    timeLine(out, Run.DischargeTimes);
    out << CRLF;
  }
  out << Run.Foods.size() << CRLF;
  for (const auto& food : Run.Foods) out << food << CRLF;
  out << CRLF;
  for (std::size_t f = 0; f < Run.Foods.size(); ++f) {
    // Example: result times {0, 365, 730} with first 365 give s 1, so a three-value series passes
    // only if two times are reported and is written from index 1.
    const std::size_t s = firstReported(Run.ResultTimes[f], first);
    for (std::size_t c = 0; c < Run.Chains.size(); ++c) {
      for (std::size_t j = 0; j < MEMBERS; ++j) {
        if (Run.Chains[c][j] == -1) continue;
        const auto& series = Run.Results[f][c][j];
        if (series.empty()) {
          // An empty series is written as MISSING at every reported time, which keeps the line
          // count the reader expects.
          for (std::size_t t = 0; t < reported.size(); ++t) out << ' ' << general(MISSING);
        } else {
          if (series.size() < s || series.size() - s != reported.size())
            throw std::invalid_argument("food-chain results: the series of " + Run.Foods[f] +
                                        " do not stand at the reported times");
          for (std::size_t t = s; t < series.size(); ++t) out << ' ' << general(series[t]);
        }
        out << CRLF;
      }
      out << CRLF;
    }
  }
  // Ratios are written food by food, each food listing every other nuclide, which matches the
  // reader's Ratios[food][nuclide].
  for (std::size_t f = 0; f < Run.Foods.size(); ++f)
    for (const auto& row : Run.OtherRatios) out << general(row[f]) << CRLF;
  return out.str();
}

bool ReadAgrimoResultFile(const std::string& File, int RunID, AgrimoResultContent& Content) {
  return read(File, RunID, false, Content);
}

bool ReadVarAgrimoResultFile(const std::string& File, int RunID, AgrimoResultContent& Content) {
  return read(File, RunID, true, Content);
}

}  // namespace velta::db
