// Facades of the resuspension family.
#include "velta_db/aerol_interface.h"

#include "velta_db/aerol_queries.h"
#include "velta_db/facade_patterns.h"

namespace velta::db {

bool StoreAerolRun(int RunID, const TTwoDimStringArray& Chains, const TDoubleArray& OutputTimes,
                   double DepositionRate, const TThreeDimDynArray& Results) {
  return transactionFacade([&](VeltaQuery& q) {
    return StoreAerolRunInternal(q, RunID, Chains, OutputTimes, DepositionRate, Results);
  });
}

bool StoreVarAerolRun(int RunID, const TTwoDimStringArray& Chains, const TDoubleArray& OutputTimes,
                      int YearsDischarge, const TDoubleArray& ResultTimes, double DepositionRate,
                      const TThreeDimDynArray& Results, bool IsIndividual) {
  return transactionFacade([&](VeltaQuery& q) {
    return StoreVarAerolRunInternal(q, RunID, Chains, OutputTimes, YearsDischarge, ResultTimes,
                                    DepositionRate, Results, IsIndividual);
  });
}

bool ReadAerolForViewer(int RunID, TStringArray& RowCaptions, TIntArray& Times, TTwoDimDoubleArray& Values,
                        double& DepositionRate, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAerolForViewerInternal(q, RunID, RowCaptions, Times, Values, DepositionRate, WorkFolder);
  });
}

bool ReadVarAerolForViewer(int RunID, TStringArray& RowCaptions, int& YearsDischarge, TIntArray& Times,
                           TTwoDimDoubleArray& Values, double& DepositionRate, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadVarAerolForViewerInternal(q, RunID, RowCaptions, YearsDischarge, Times, Values, DepositionRate,
                                         WorkFolder);
  });
}

bool ReadAerolForEvalor(int RunID, const TStringArray& Nuclides, const TStringArray& Parents,
                        const TStringArray& Daughters, const TIntArray& Times,
                        TTwoDimDoubleArray& NuclideValues, TTwoDimDoubleArray& DaughterValues,
                        const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadAerolForEvalorInternal(q, RunID, Nuclides, Parents, Daughters, Times, NuclideValues,
                                      DaughterValues, WorkFolder);
  });
}

bool ReadVarAerolForEvalor(int RunID, const TStringArray& Nuclides, const TStringArray& Parents,
                           const TStringArray& Daughters, const TTwoDimInt64Array& RunTimes,
                           const TInt64Array& Times, TTwoDimDoubleArray& NuclideValues,
                           TTwoDimDoubleArray& DaughterValues, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadVarAerolForEvalorInternal(q, RunID, Nuclides, Parents, Daughters, RunTimes, Times,
                                         NuclideValues, DaughterValues, WorkFolder);
  });
}

}  // namespace velta::db
