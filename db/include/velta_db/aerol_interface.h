// Facades of the resuspension (AEROL) family (query routines in aerol_queries.h). Not connected: False.
// The stores run in the one transaction, so a failed store leaves nothing; the readers run without.
#pragma once

#include <string>

#include "velta_types.h"

namespace velta::db {

bool StoreAerolRun(int RunID, const TTwoDimStringArray& Chains, const TDoubleArray& OutputTimes,
                   double DepositionRate, const TThreeDimDynArray& Results);
bool StoreVarAerolRun(int RunID, const TTwoDimStringArray& Chains, const TDoubleArray& OutputTimes,
                      int YearsDischarge, const TDoubleArray& ResultTimes, double DepositionRate,
                      const TThreeDimDynArray& Results, bool IsIndividual);

bool ReadAerolForViewer(int RunID, TStringArray& RowCaptions, TIntArray& Times, TTwoDimDoubleArray& Values,
                        double& DepositionRate, const std::string& WorkFolder);
bool ReadVarAerolForViewer(int RunID, TStringArray& RowCaptions, int& YearsDischarge, TIntArray& Times,
                           TTwoDimDoubleArray& Values, double& DepositionRate, const std::string& WorkFolder);
bool ReadAerolForEvalor(int RunID, const TStringArray& Nuclides, const TStringArray& Parents,
                        const TStringArray& Daughters, const TIntArray& Times,
                        TTwoDimDoubleArray& NuclideValues, TTwoDimDoubleArray& DaughterValues,
                        const std::string& WorkFolder);
bool ReadVarAerolForEvalor(int RunID, const TStringArray& Nuclides, const TStringArray& Parents,
                           const TStringArray& Daughters, const TTwoDimInt64Array& RunTimes,
                           const TInt64Array& Times, TTwoDimDoubleArray& NuclideValues,
                           TTwoDimDoubleArray& DaughterValues, const std::string& WorkFolder);

}  // namespace velta::db
