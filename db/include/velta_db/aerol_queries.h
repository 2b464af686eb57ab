// Query routines of the resuspension (AEROL) family: the store of a finished run with its result text,
// the reading of that text, and the readers of stored runs for the viewers and the dose assessments.
// Each takes the shared query object first and is called by the facade of the same name without
// "Internal" (aerol_interface.h).
//
// Chains are [chain][4] member names: 0 the deposited nuclide, 1 and 2 its fast daughters, 3 its slow
// daughter, an empty name (in the text "-1") for an absent member. Results are [chain][member][time] per
// unit deposition rate.
#pragma once

#include <string>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// The result text: the run id, the chains, the output times (written as whole years), in the variable
// form the years of discharge and the result times [d], then one line of values per present member.
// YearsDischarge and ResultTimes are null for the fixed form.
std::string AerolResultText(int RunID, const TTwoDimStringArray& Chains, const TDoubleArray& OutputTimes,
                            const int* YearsDischarge, const TDoubleArray* ResultTimes,
                            const TThreeDimDynArray& Results);

// Both stores refuse, before writing anything, results that do not fit the chains and times, and give
// False when an output time or a chain's nuclide adds no row. They run inside the caller's transaction.
bool StoreAerolRunInternal(VeltaQuery& query, int RunID, const TTwoDimStringArray& Chains,
                           const TDoubleArray& OutputTimes, double DepositionRate,
                           const TThreeDimDynArray& Results);
// ResultTimes [d]; Results are given at the result times.
bool StoreVarAerolRunInternal(VeltaQuery& query, int RunID, const TTwoDimStringArray& Chains,
                              const TDoubleArray& OutputTimes, int YearsDischarge,
                              const TDoubleArray& ResultTimes, double DepositionRate,
                              const TThreeDimDynArray& Results, bool IsIndividual);

// Parse a result text file and delete it. A text of another run or a damaged text (cut short, counts that
// ask for more values than it holds, values after its last) raises DamagedResultText.
// Absent members read back as "-1"; result times come back in whole years (halves to even).
bool ReadAerolResultFile(const std::string& FileName, int RunID, TTwoDimStringArray& Chains,
                         TIntArray& OutputTimes, TThreeDimDynArray& Results);
bool ReadVarAerolResultFile(const std::string& FileName, int RunID, TTwoDimStringArray& Chains,
                            TIntArray& OutputTimes, int& YearsDischarge, TIntArray& ResultTimes,
                            TThreeDimDynArray& Results);

// One row per present chain member, captioned "name", "name (parent) (FD)" or "name (parent) (SD)";
// Values [time][row] scaled by the run's deposition rate. False when the text cannot be read or the run
// has no aerol_amt row.
bool ReadAerolForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowCaptions, TIntArray& Times,
                                TTwoDimDoubleArray& Values, double& DepositionRate,
                                const std::string& WorkFolder);
// Times are the result times in whole years.
bool ReadVarAerolForViewerInternal(VeltaQuery& query, int RunID, TStringArray& RowCaptions,
                                   int& YearsDischarge, TIntArray& Times, TTwoDimDoubleArray& Values,
                                   double& DepositionRate, const std::string& WorkFolder);

// Values per unit deposition rate at the requested times [y]: NuclideValues [time][nuclide] from the
// first chain whose member 0, 1 or 2 bears the name (0 when none does); DaughterValues [time][entry] from
// the slow daughter of the chain of each parent. A missing time raises "Time (t years) not found in Aerol
// results."; a parent whose chain has another slow daughter raises the mismatch text.
bool ReadAerolForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Nuclides,
                                const TStringArray& Parents, const TStringArray& Daughters,
                                const TIntArray& Times, TTwoDimDoubleArray& NuclideValues,
                                TTwoDimDoubleArray& DaughterValues, const std::string& WorkFolder);
// The same over the result times in whole years; RunTimes is accepted and not read.
bool ReadVarAerolForEvalorInternal(VeltaQuery& query, int RunID, const TStringArray& Nuclides,
                                   const TStringArray& Parents, const TStringArray& Daughters,
                                   const TTwoDimInt64Array& RunTimes, const TInt64Array& Times,
                                   TTwoDimDoubleArray& NuclideValues, TTwoDimDoubleArray& DaughterValues,
                                   const std::string& WorkFolder);

}  // namespace velta::db
