// Facades of nuclides, decay chains and elements. Each tests the connection first; not connected it
// answers without touching the database: -1 for GetNuclideID, an empty text for GetNuclideName and
// GetElementCode, an empty chain or list where one is returned, False otherwise.
//
// Missing values: the nuclide-column readers give -1 (with a warning naming the column and the
// nuclide) for a value the database does not hold; callers must not pass -1 on as a number.
#pragma once

#include <string>

#include "velta_types.h"

namespace velta::db {

int GetNuclideID(const std::string& Name);
std::string GetNuclideName(int NucID);
bool NuclideExists(const std::string& Name);
// -1 lists every nuclide.
bool GetModelNuclides(int TypeID, TStringArray& Names);
bool GetNuclideDaughters(int NucID, int& Daughter1, int& Daughter2);
// The nuclide and its daughter_1 descendants by name.
TStringArray GetDaughterChain(int NucID);
// Chains of the names found, per the run type's family: see nuclide_queries.h.
TNuclideChain GetNuclideChain(int TypeID, const TStringArray& Nuclides);
bool GetRunNuclideChains(TNuclideChain& Chains, int AmtID);
bool GetBranchRatio(const std::string& Parent, const std::string& Daughter, double& Ratio);
// The short-lived daughters that follow a nuclide along daughter_1 up to the next long-lived one
// (horizon 365 days), in chain order; none for an unknown name.
TStringArray GetSecularDaughters(const std::string& Nuclide);

// Each name in turn to its nuclide_id (-1 when not found); True when every name was found.
bool NuclideNamesToIDs(const TStringArray& Names, TIntArray& IDs);

// Columns of the nuclide table per nuclide name; -1 and one warning for each value not held.
bool GetMEGValues(const TStringArray& Nuclides, TDoubleArray& Values);             // [MeV]
bool GetMEBValues(const TStringArray& Nuclides, TDoubleArray& Values);             // [MeV]
bool GetSkinBetaCFValues(const TStringArray& Nuclides, TDoubleArray& Values);      // [(Sv/y)/(Bq/m2)]
bool GetCloudBetaCFValues(const TStringArray& Nuclides, TDoubleArray& Values);     // [(Sv/y)/(Bq/m3)]
bool GetDecayRates(const TStringArray& Nuclides, TDoubleArray& Values);            // [1/d]
bool GetDepositionVelocities(const TStringArray& Nuclides, TDoubleArray& Values);  // [m/s]
bool GetWashoutCoefficients(const TStringArray& Nuclides, TDoubleArray& Values);   // [1/s]
// True for a nuclide whose ispct is 1 (specific-activity model).
bool GetISPCTFlags(const TStringArray& Nuclides, TBoolArray& Flags);
// True when the nuclide's deposition velocity is above 0.
bool HasDepositionVelocity(const std::string& Nuclide);

// Element columns per nuclide name; False at the first value not held.
bool GetF1Values(const TStringArray& Nuclides, TDoubleArray& Values);
bool GetMilkProdFactors(const TStringArray& Nuclides, TDoubleArray& Values);  // [d/l]
// One element column; False when the element has no value.
bool GetBioHLMeat(int ElementID, double& Value);   // [y]
bool GetBioHLLiver(int ElementID, double& Value);  // [y]
bool GetFracInhIng(int ElementID, double& Value);

// Element as "Name (Code)" with its identifier.
bool GetNuclideElement(const std::string& Nuclide, TIDPairing& Element);
// The element's chemical symbol (cleared first).
void GetElementCode(int ElementID, std::string& Code);
bool IsTransuranicElement(int ElementID);
bool IsNobleGas(const std::string& Element);
bool IsNobleGasElement(int ElementID);
bool GetTranslocationType(int ElementID, std::string& TranslocationType);

}  // namespace velta::db
