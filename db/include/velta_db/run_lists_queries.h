// Query routines of the lists every stored run keeps in shared tables: its nuclides with discharge
// rates and chain lengths, output times, countries, and the foods, age groups and pathways of an
// assessment's habits; a run's site and years of discharge. Each takes the shared query object first
// and is called by the facade of the same name without "Internal" (run_lists.h). They show no
// messages; database errors pass to the caller except where noted.
#pragma once

#include <string>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// The kind of assessment a run is (all False for a model run and for type 40).
void GetRunAssessmentKindInternal(VeltaQuery& query, int AmtID, bool& IsAtmosIndividual,
                                  bool& IsAtmosCollective, bool& IsMarine, bool& IsRiver);

// Writes (or updates) one amt_nuclides row; False for a run type without run nuclides (7, 19, …) or
// when the statement changed no row. An unchanged row gives True without writing.
bool StoreRunNuclideInternal(VeltaQuery& query, int AmtID, int NucID, int NumDaughters, bool IsDischarged);
// Each identifier as a discharged nuclide with its chain length; stops at the first failure.
bool StoreRunNuclidesInternal(VeltaQuery& query, int AmtID, const TIntArray& NucIDs,
                              const TIntArray& NumDaughters);
// Rates [Bq/y] of the run's nuclides; False (not raised) when a nuclide has no row or the database fails.
bool UpdateDischargeRatesInternal(VeltaQuery& query, const TIntArray& NucIDs, const TDoubleArray& Rates,
                                  int AmtID);
// The named nuclides as discharged with no daughters, and their rates [Bq/y]; False before any write when
// a name is no nuclide.
bool StoreRunDischargesInternal(VeltaQuery& query, int AmtID, const TStringArray& Nuclides,
                                const TDoubleArray& Rates);
TStringArray GetDischargedNuclidesInternal(VeltaQuery& query, int AmtID);
// Every nuclide row of the run in identifier order: name, rate (-1 when not held) and chain length.
void GetRunDischargesInternal(VeltaQuery& query, int AmtID, TStringArray& Names, TDoubleArray& Rates,
                              TIntArray& NumDaughters);

bool StoreOutputTimesInternal(VeltaQuery& query, const TIntArray& Times, int AmtID);
bool StoreOutputTimeValuesInternal(VeltaQuery& query, const TDoubleArray& Times, int AmtID);
// Times ascending; no row gives False and leaves Times as it was.
bool GetRunOutputTimesInternal(VeltaQuery& query, TIntArray& Times, int AmtID);
// Times ascending; Times always becomes what was found.
bool ReadRunOutputTimesInternal(VeltaQuery& query, int AmtID, TIntArray& Times);

// False before any write when a name repeats; False (not raised) when a name is no country.
bool StoreRunCountriesInternal(VeltaQuery& query, const TStringArray& Countries, int AmtID);
bool GetRunCountriesInternal(VeltaQuery& query, int AmtID, TStringArray& Countries);

bool GetRunFoodsInternal(VeltaQuery& query, int AmtID, TStringArray& Foods);
bool GetRunAgesInternal(VeltaQuery& query, TStringArray& Ages, int AmtID);
bool GetRunPathwaysInternal(VeltaQuery& query, int AmtID, TStringArray& Pathways);
bool GetRunSiteNameInternal(VeltaQuery& query, std::string& SiteName, int AmtID);

// 1 and True for a run with fixed discharges; a variable marine assessment takes the years of its
// marine compartment run.
bool GetYearsOfDischargeInternal(VeltaQuery& query, int AmtID, int& Years);
// Family "terrad" only.
bool SetYearsOfDischargeInternal(const std::string& Family, VeltaQuery& query, int AmtID, int Years);

}  // namespace velta::db
