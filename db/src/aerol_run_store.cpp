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

bool readChains(Tokens& in, TTwoDimStringArray& chains) {
  const auto c = in.count();
  in.skipLine();
  // The chains grow as they are read: a count the text does not back sizes nothing. Every member line holds
  // a name or "-1", so an empty line is damage, told at once: a count backed only by line ends would
  // otherwise hold four names for each few bytes of the text before the text ran out.
  chains.clear();
  for (std::size_t k = 0; k < c; ++k) {
    TStringArray chain(MEMBERS);
    for (auto& name : chain) {
      name = in.line();
      if (name.empty())
        throw DamagedResultText("chain " + std::to_string(k + 1) + " has a member without a name.");
    }
    chains.push_back(std::move(chain));
  }
  return true;
}

bool readWholeTimes(Tokens& in, TIntArray& times) {
  const auto n = in.count();
  times.assign(n, 0);
  for (auto& t : times) t = static_cast<std::int32_t>(in.integer());
  return true;
}

// The results [chain][member][time], zero for an absent member; the text must end with them.
void readResults(Tokens& in, const TTwoDimStringArray& chains, std::size_t times,
                 TThreeDimDynArray& results) {
  in.shape(results, {chains.size(), MEMBERS, times});
  for (std::size_t c = 0; c < chains.size(); ++c)
    for (std::size_t m = 0; m < MEMBERS; ++m) {
      if (chains[c][m] == "-1") continue;
      for (auto& v : results[c][m]) v = in.realValue();
    }
  in.requireEnd();
}

// The run id, the chains and the output times; another run's text raises DamagedResultText.
bool readHead(Tokens& in, int runId, TTwoDimStringArray& chains, TIntArray& outputTimes) {
  RequireRunId(in, runId);
  in.skipLine();
  return readChains(in, chains) && readWholeTimes(in, outputTimes);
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
  if (!readHead(in, RunID, Chains, OutputTimes)) return false;
  readResults(in, Chains, OutputTimes.size(), Results);
  return true;
}

bool ReadVarAerolResultFile(const std::string& FileName, int RunID, TTwoDimStringArray& Chains,
                            TIntArray& OutputTimes, int& YearsDischarge, TIntArray& ResultTimes,
                            TThreeDimDynArray& Results) {
  RemoveOnExit remove{FileName};
  std::ifstream file(FileName, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot open file \"" + FileName + "\"");
  Tokens in(file);
  if (!readHead(in, RunID, Chains, OutputTimes)) return false;
  const auto years = in.integer();
  const auto n = in.count();
  YearsDischarge = static_cast<int>(years);
  ResultTimes.assign(n, 0);
  for (auto& t : ResultTimes) {
    const auto days = in.realValue();
    t = static_cast<std::int32_t>(std::nearbyint(days / 365.0));  // halves to the even neighbour
  }
  readResults(in, Chains, ResultTimes.size(), Results);
  return true;
}

}  // namespace velta::db
