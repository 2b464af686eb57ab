// Facades of nuclides, decay chains and elements.
#include "velta_db/nuclides.h"

#include <cmath>

#include "query_values.h"
#include "velta_db/facade_patterns.h"
#include "velta_db/nuclide_queries.h"

namespace velta::db {
namespace {

bool nuclideValues(const TStringArray& Nuclides, const char* Column, TDoubleArray& Values) {
  return readingFacade(
      false, [&](VeltaQuery& query) { return GetNuclideValuesInternal(query, Nuclides, Column, Values); });
}

bool elementValues(const TStringArray& Nuclides, const char* Column, TDoubleArray& Values) {
  return readingFacade(
      false, [&](VeltaQuery& query) { return GetElementValuesInternal(query, Nuclides, Column, Values); });
}

bool elementValue(int ElementID, const char* Column, double& Value) {
  return readingFacade(
      false, [&](VeltaQuery& query) { return GetElementValueInternal(query, ElementID, Column, Value); });
}

}  // namespace

int GetNuclideID(const std::string& Name) {
  return readingFacade(-1, [&](VeltaQuery& query) { return GetNuclideIDInternal(query, Name); });
}

std::string GetNuclideName(int NucID) {
  return readingFacade(std::string(), [&](VeltaQuery& query) {
    std::string name;
    GetNuclideNameInternal(query, NucID, name);
    return name;
  });
}

bool NuclideExists(const std::string& Name) {
  return readingFacade(false, [&](VeltaQuery& query) { return NuclideExistsInternal(query, Name); });
}

bool GetModelNuclides(int TypeID, TStringArray& Names) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return GetModelNuclidesInternal(query, TypeID, Names); });
}

bool GetNuclideDaughters(int NucID, int& Daughter1, int& Daughter2) {
  return readingFacade(false, [&](VeltaQuery& query) {
    return GetNuclideDaughtersInternal(query, NucID, Daughter1, Daughter2);
  });
}

TStringArray GetDaughterChain(int NucID) {
  return readingFacade(TStringArray(), [&](VeltaQuery& query) {
    TStringArray list;
    GetDaughterChainInternal(query, NucID, list);
    return list;
  });
}

TNuclideChain GetNuclideChain(int TypeID, const TStringArray& Nuclides) {
  return readingFacade(TNuclideChain(), [&](VeltaQuery& query) {
    TNuclideChain chains;
    GetNuclideChainInternal(query, TypeID, Nuclides, chains);
    return chains;
  });
}

bool GetRunNuclideChains(TNuclideChain& Chains, int AmtID) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return GetRunNuclideChainsInternal(query, Chains, AmtID); });
}

bool GetBranchRatio(const std::string& Parent, const std::string& Daughter, double& Ratio) {
  return readingFacade(
      false, [&](VeltaQuery& query) { return GetBranchRatioInternal(query, Parent, Daughter, Ratio); });
}

TStringArray GetSecularDaughters(const std::string& Nuclide) {
  return readingFacade(TStringArray(), [&](VeltaQuery& query) {
    TStringArray daughters;
    const int id = GetNuclideIDInternal(query, Nuclide);
    if (id == -1) return daughters;
    const std::string mark = " (S)";
    const auto listed = ListDecayChainInternal(query, id, false, LONG_HORIZON, {});
    for (std::size_t i = 1; i < listed.size(); ++i) {
      const auto& entry = listed[i];
      if (entry.size() <= mark.size() || entry.compare(entry.size() - mark.size(), mark.size(), mark) != 0) break;
      daughters.push_back(entry.substr(0, entry.size() - mark.size()));
    }
    return daughters;
  });
}

bool NuclideNamesToIDs(const TStringArray& Names, TIntArray& IDs) {
  IDs.assign(Names.size(), -1);
  if (!IsConnected()) return false;
  bool allFound = true;
  for (std::size_t i = 0; i < Names.size(); ++i) {
    IDs[i] = GetNuclideID(Names[i]);
    if (IDs[i] == -1) allFound = false;
  }
  return allFound;
}

bool GetMEGValues(const TStringArray& Nuclides, TDoubleArray& Values) {
  return nuclideValues(Nuclides, "MEG", Values);
}
bool GetMEBValues(const TStringArray& Nuclides, TDoubleArray& Values) {
  return nuclideValues(Nuclides, "MEB", Values);
}
bool GetSkinBetaCFValues(const TStringArray& Nuclides, TDoubleArray& Values) {
  return nuclideValues(Nuclides, "SKIN_BETA_CF", Values);
}
bool GetCloudBetaCFValues(const TStringArray& Nuclides, TDoubleArray& Values) {
  return nuclideValues(Nuclides, "CLOUD_BETA_CF", Values);
}
bool GetDecayRates(const TStringArray& Nuclides, TDoubleArray& Values) {
  return nuclideValues(Nuclides, "Decay_rate", Values);
}
bool GetDepositionVelocities(const TStringArray& Nuclides, TDoubleArray& Values) {
  return nuclideValues(Nuclides, "dep_vel", Values);
}
bool GetWashoutCoefficients(const TStringArray& Nuclides, TDoubleArray& Values) {
  return nuclideValues(Nuclides, "washout_coef", Values);
}

bool GetISPCTFlags(const TStringArray& Nuclides, TBoolArray& Flags) {
  TDoubleArray values;
  const bool ok = nuclideValues(Nuclides, "ispct", values);
  Flags.assign(values.size(), false);
  for (std::size_t i = 0; i < values.size(); ++i) Flags[i] = std::trunc(values[i]) == 1.0;
  return ok;
}

bool HasDepositionVelocity(const std::string& Nuclide) {
  TDoubleArray values;
  return nuclideValues({trimmed(Nuclide)}, "dep_vel", values) && values.size() == 1 && values[0] > 0.0;
}

bool GetF1Values(const TStringArray& Nuclides, TDoubleArray& Values) {
  return elementValues(Nuclides, "F1", Values);
}
bool GetMilkProdFactors(const TStringArray& Nuclides, TDoubleArray& Values) {
  return elementValues(Nuclides, "milk_prod_factor", Values);
}
bool GetBioHLMeat(int ElementID, double& Value) {
  return elementValue(ElementID, "bio_hl_meat", Value);
}
bool GetBioHLLiver(int ElementID, double& Value) {
  return elementValue(ElementID, "bio_hl_liver", Value);
}
bool GetFracInhIng(int ElementID, double& Value) {
  return elementValue(ElementID, "frac_inh_ing", Value);
}

bool GetNuclideElement(const std::string& Nuclide, TIDPairing& Element) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return GetNuclideElementInternal(query, Nuclide, Element); });
}

void GetElementCode(int ElementID, std::string& Code) {
  Code.clear();
  readingFacade(false, [&](VeltaQuery& query) {
    GetElementCodeInternal(query, ElementID, Code);
    return true;
  });
}

bool IsTransuranicElement(int ElementID) {
  return readingFacade(false,
                       [&](VeltaQuery& query) { return IsTransuranicElementInternal(query, ElementID); });
}

bool IsNobleGas(const std::string& Element) {
  return readingFacade(false, [&](VeltaQuery& query) { return IsNobleGasInternal(query, Element); });
}

bool IsNobleGasElement(int ElementID) {
  if (!IsConnected()) return false;
  std::string code;
  GetElementCode(ElementID, code);
  return IsNobleGas(code);
}

bool GetTranslocationType(int ElementID, std::string& TranslocationType) {
  return readingFacade(false, [&](VeltaQuery& query) {
    return GetTranslocationTypeInternal(query, ElementID, TranslocationType);
  });
}

}  // namespace velta::db
