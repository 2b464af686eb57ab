// Readers of a stored resuspension run: rows for the viewers, values per unit deposition for the dose
// assessments, both from the run's result text.
#include <stdexcept>

#include "velta_db/aerol_queries.h"
#include "velta_db/blob_helpers.h"

namespace velta::db {
namespace {

struct StoredAerol {
  TTwoDimStringArray chains;
  TIntArray outputTimes, resultTimes;
  int years = 0;
  TThreeDimDynArray results;
  const TIntArray& times(bool variable) const { return variable ? resultTimes : outputTimes; }
};

bool readStored(VeltaQuery& query, int runId, bool variable, const std::string& workFolder, StoredAerol& s) {
  std::string file = workFolder;
  if (!ExtractRunOutput(query, runId, file)) return false;
  return variable ? ReadVarAerolResultFile(file, runId, s.chains, s.outputTimes, s.years, s.resultTimes,
                                           s.results)
                  : ReadAerolResultFile(file, runId, s.chains, s.outputTimes, s.results);
}

bool depositionRate(VeltaQuery& query, int runId, double& rate) {
  query.clear();
  query.add("select deposition_rate from aerol_amt where amt_id = :Amt_ID");
  query.setParam("Amt_ID", runId);
  query.open();
  if (CountRecords(query) != 1) return false;
  rate = query.asDouble("deposition_rate");
  return true;
}

bool forViewer(VeltaQuery& query, int runId, bool variable, TStringArray& captions, int* years,
               TIntArray& times, TTwoDimDoubleArray& values, double& rate, const std::string& workFolder) {
  captions.clear();
  times.clear();
  values.clear();
  StoredAerol s;
  if (!readStored(query, runId, variable, workFolder, s)) return false;
  if (!depositionRate(query, runId, rate)) return false;
  if (years) *years = s.years;
  times = s.times(variable);
  values.assign(times.size(), {});
  for (std::size_t c = 0; c < s.chains.size(); ++c) {
    const auto& chain = s.chains[c];
    for (std::size_t m = 0; m < chain.size(); ++m) {
      if (chain[m] == "-1") continue;
      captions.push_back(m == 0   ? chain[0]
                         : m == 3 ? chain[m] + " (" + chain[0] + ")" + " (SD)"
                                  : chain[m] + " (" + chain[0] + ")" + " (FD)");
      for (std::size_t t = 0; t < times.size(); ++t) values[t].push_back(s.results[c][m][t] * rate);
    }
  }
  return true;
}

template <typename TimeList>
bool forEvalor(VeltaQuery& query, int runId, bool variable, const TStringArray& nuclides,
               const TStringArray& parents, const TStringArray& daughters, const TimeList& requested,
               TTwoDimDoubleArray& nuclideValues, TTwoDimDoubleArray& daughterValues,
               const std::string& workFolder) {
  StoredAerol s;
  if (!readStored(query, runId, variable, workFolder, s)) return false;
  const auto& stored = s.times(variable);
  std::vector<std::size_t> timeIndex;
  for (const auto t : requested) {
    std::size_t k = 0;
    while (k < stored.size() && stored[k] != t) ++k;
    if (k == stored.size())
      throw std::runtime_error("Time (" + std::to_string(t) + " years) not found in Aerol results.");
    timeIndex.push_back(k);
  }
  nuclideValues.assign(requested.size(), TDoubleArray(nuclides.size(), 0.0));
  for (std::size_t n = 0; n < nuclides.size(); ++n)
    for (std::size_t c = 0; c < s.chains.size(); ++c) {
      std::size_t m = 0;
      while (m < 3 && s.chains[c][m] != nuclides[n]) ++m;
      if (m == 3) continue;
      for (std::size_t i = 0; i < timeIndex.size(); ++i) nuclideValues[i][n] = s.results[c][m][timeIndex[i]];
      break;
    }
  daughterValues.assign(requested.size(), TDoubleArray(daughters.size(), 0.0));
  for (std::size_t d = 0; d < daughters.size() && d < parents.size(); ++d) {
    const TTwoDimDoubleArray* chosen = nullptr;
    for (std::size_t c = 0; c < s.chains.size(); ++c) {
      if (s.chains[c][0] != parents[d]) continue;
      if (s.chains[c][3] != daughters[d])
        throw std::runtime_error("Daughter nuclide " + daughters[d] + " (" + parents[d] + ")" +
                                 " does not match Aerol daughter nuclide (" + s.chains[c][3] + ").");
      chosen = &s.results[c];
    }
    if (chosen)
      for (std::size_t i = 0; i < timeIndex.size(); ++i) daughterValues[i][d] = (*chosen)[3][timeIndex[i]];
  }
  return true;
}

}  // namespace

bool ReadAerolForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowCaptions, TIntArray& Times,
                                TTwoDimDoubleArray& Values, double& DepositionRate,
                                const std::string& WorkFolder) {
  return forViewer(query, RunID, false, RowCaptions, nullptr, Times, Values, DepositionRate, WorkFolder);
}

bool ReadVarAerolForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowCaptions,
                                   int& YearsDischarge, TIntArray& Times, TTwoDimDoubleArray& Values,
                                   double& DepositionRate, const std::string& WorkFolder) {
  return forViewer(query, RunID, true, RowCaptions, &YearsDischarge, Times, Values, DepositionRate,
                   WorkFolder);
}

bool ReadAerolForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Nuclides,
                                const TStringArray& Parents, const TStringArray& Daughters,
                                const TIntArray& Times, TTwoDimDoubleArray& NuclideValues,
                                TTwoDimDoubleArray& DaughterValues, const std::string& WorkFolder) {
  return forEvalor(query, RunID, false, Nuclides, Parents, Daughters, Times, NuclideValues, DaughterValues,
                   WorkFolder);
}

bool ReadVarAerolForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Nuclides,
                                   const TStringArray& Parents, const TStringArray& Daughters,
                                   const TTwoDimInt64Array& /*RunTimes*/, const TInt64Array& Times,
                                   TTwoDimDoubleArray& NuclideValues, TTwoDimDoubleArray& DaughterValues,
                                   const std::string& WorkFolder) {
  return forEvalor(query, RunID, true, Nuclides, Parents, Daughters, Times, NuclideValues, DaughterValues,
                   WorkFolder);
}

}  // namespace velta::db
