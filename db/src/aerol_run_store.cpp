// The store of a finished resuspension run and its result text, written and read here.
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "result_text_io.h"
#include "velta_db/aerol_queries.h"
#include "velta_db/blob_helpers.h"

namespace velta::db {
namespace {

constexpr std::size_t MEMBERS = 4;

bool fits(const TTwoDimStringArray& chains, std::size_t times, const TThreeDimDynArray& results) {
  if (results.size() != chains.size()) return false;
  for (std::size_t c = 0; c < chains.size(); ++c) {
    if (chains[c].size() != MEMBERS || chains[c][0].empty() || results[c].size() != MEMBERS) return false;
    for (const auto& member : results[c])
      if (member.size() != times) return false;
  }
  return true;
}

void timeLine(std::ostringstream& out, const TDoubleArray& times) {
  out << times.size();
  for (double t : times) out << ' ' << roundedTimeText(t);
  out << CRLF;
}

bool storeCommon(VeltaQuery& query, int runId, const TTwoDimStringArray& chains, const TDoubleArray& times,
                 const std::string& text) {
  for (double t : times) {
    query.clear();
    query.add("insert into amt_times (amt_id, output_time) values (:Amt_ID, :Time)");
    query.setParam("Amt_ID", runId);
    query.setParam("Time", t);
    if (query.execute() != 1) return false;
  }
  for (const auto& chain : chains)
    if (!InsertDischargedNuclide(query, runId, chain[0])) return false;
  return StoreTextAsRunOutput(query, runId, text);
}

// The chains' names, four lines to a chain. They are stepped over first, each checked, and read only once
// the counts that follow them are checked against the rest of the text: a count backed by short names alone
// would otherwise hold four names of 32 bytes for every few bytes of the text before the text ran out (40 MB
// of one-letter names took 917 MB).
class ChainNames {
 public:
  explicit ChainNames(Tokens& in) : count_(in.count()) {
    in.skipLine();
    at_ = in.position();
    // Every member line holds a name or "-1", so an empty line is damage, told at once.
    for (std::size_t k = 0; k < count_; ++k)
      for (std::size_t m = 0; m < MEMBERS; ++m)
        if (in.line().empty())
          throw DamagedResultText("chain " + std::to_string(k + 1) + " has a member without a name.");
  }
  std::size_t count() const { return count_; }
  // The names stepped over, read where they stand; the reading then goes on where it stood.
  void read(Tokens& in, TTwoDimStringArray& chains) const {
    const auto back = in.position();
    in.goTo(at_);
    chains.assign(count_, TStringArray(MEMBERS));
    for (auto& chain : chains)
      for (auto& name : chain) name = in.line();
    in.goTo(back);
  }

 private:
  const std::size_t count_;
  std::istream::pos_type at_;  // where the first name stands
};

bool readWholeTimes(Tokens& in, TIntArray& times) {
  const auto n = in.count();
  times.assign(n, 0);
  for (auto& t : times) t = static_cast<std::int32_t>(in.integer());
  return true;
}

// The chains, then the results [chain][member][time], zero for an absent member; the text must end with
// them.
void readResults(Tokens& in, const ChainNames& names, std::size_t times, TTwoDimStringArray& chains,
                 TThreeDimDynArray& results) {
  in.requireRoomFor({names.count(), MEMBERS, times});
  names.read(in, chains);
  Tokens::ShapeNested(results, {chains.size(), MEMBERS, times});
  for (std::size_t c = 0; c < chains.size(); ++c)
    for (std::size_t m = 0; m < MEMBERS; ++m) {
      if (chains[c][m] == "-1") continue;
      for (auto& v : results[c][m]) v = in.realValue();
    }
  in.requireEnd();
}

// The run id, the chains stepped over and the output times; another run's text raises DamagedResultText.
ChainNames readHead(Tokens& in, int runId, TIntArray& outputTimes) {
  RequireRunId(in, runId);
  in.skipLine();
  ChainNames names(in);
  readWholeTimes(in, outputTimes);
  return names;
}

}  // namespace

std::string AerolResultText(int RunID, const TTwoDimStringArray& Chains, const TDoubleArray& OutputTimes,
                            const int* YearsDischarge, const TDoubleArray* ResultTimes,
                            const TThreeDimDynArray& Results) {
  std::ostringstream out;
  out << RunID << CRLF << Chains.size() << CRLF;
  for (const auto& chain : Chains)
    for (std::size_t m = 0; m < MEMBERS; ++m)
      out << (chain[m].empty() ? std::string("-1") : chain[m]) << CRLF;
  timeLine(out, OutputTimes);
  if (YearsDischarge) out << *YearsDischarge << CRLF;
  if (ResultTimes) timeLine(out, *ResultTimes);
  for (std::size_t c = 0; c < Chains.size(); ++c)
    for (std::size_t m = 0; m < MEMBERS; ++m) {
      if (Chains[c][m].empty()) continue;
      for (double v : Results[c][m]) out << resultValueField(v);
      out << CRLF;
    }
  out << CRLF;
  return out.str();
}

bool StoreAerolRunInternal(VeltaQuery& query, int RunID, const TTwoDimStringArray& Chains,
                           const TDoubleArray& OutputTimes, double DepositionRate,
                           const TThreeDimDynArray& Results) {
  if (!fits(Chains, OutputTimes.size(), Results)) return false;
  query.clear();
  query.add("update aerol_amt set deposition_rate = :Rate where amt_id = :Amt_ID");
  query.setParam("Rate", DepositionRate);
  query.setParam("Amt_ID", RunID);
  if (query.execute() != 1) return false;
  return storeCommon(query, RunID, Chains, OutputTimes,
                     AerolResultText(RunID, Chains, OutputTimes, nullptr, nullptr, Results));
}

bool StoreVarAerolRunInternal(VeltaQuery& query, int RunID, const TTwoDimStringArray& Chains,
                              const TDoubleArray& OutputTimes, int YearsDischarge,
                              const TDoubleArray& ResultTimes, double DepositionRate,
                              const TThreeDimDynArray& Results, bool IsIndividual) {
  if (!fits(Chains, ResultTimes.size(), Results)) return false;
  query.clear();
  query.add("update aerol_amt set deposition_rate = :Rate, years_discharge = :Years,");
  query.add(" evx_type_flag = :Flag where amt_id = :Amt_ID");
  query.setParam("Rate", DepositionRate);
  query.setParam("Years", YearsDischarge);
  query.setParam("Flag", IsIndividual ? 1 : 0);
  query.setParam("Amt_ID", RunID);
  if (query.execute() != 1) return false;
  return storeCommon(query, RunID, Chains, OutputTimes,
                     AerolResultText(RunID, Chains, OutputTimes, &YearsDischarge, &ResultTimes, Results));
}

bool ReadAerolResultFile(const std::string& FileName, int RunID, TTwoDimStringArray& Chains,
                         TIntArray& OutputTimes, TThreeDimDynArray& Results) {
  RemoveOnExit remove{FileName};
  std::ifstream file(FileName, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot open file \"" + FileName + "\"");
  Tokens in(file);
  const ChainNames names = readHead(in, RunID, OutputTimes);
  readResults(in, names, OutputTimes.size(), Chains, Results);
  return true;
}

bool ReadVarAerolResultFile(const std::string& FileName, int RunID, TTwoDimStringArray& Chains,
                            TIntArray& OutputTimes, int& YearsDischarge, TIntArray& ResultTimes,
                            TThreeDimDynArray& Results) {
  RemoveOnExit remove{FileName};
  std::ifstream file(FileName, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot open file \"" + FileName + "\"");
  Tokens in(file);
  const ChainNames names = readHead(in, RunID, OutputTimes);
  const auto years = in.integer();
  const auto n = in.count();
  YearsDischarge = static_cast<int>(years);
  ResultTimes.assign(n, 0);
  for (auto& t : ResultTimes) {
    const auto days = in.realValue();
    t = static_cast<std::int32_t>(std::nearbyint(days / 365.0));  // halves to the even neighbour
  }
  readResults(in, names, ResultTimes.size(), Chains, Results);
  return true;
}

}  // namespace velta::db
