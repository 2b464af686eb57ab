// The discharged nuclides of a marine compartment run with their decay chains, the elements the used
// chain members belong to, and each element's six parameters (deep and coastal Kd, four concentration
// factors). The nuclide library is read once; a nuclide's chain is fetched the first time it is
// discharged. Failures raise std::runtime_error with the texts the forms show.
#pragma once

#include <string>

#include "velta_types.h"

namespace velta::marine {

class TPelagoNuclides {
 public:
  // Reads the nuclide library; a continuous source.
  TPelagoNuclides();
  // A library given by the caller (no database).
  explicit TPelagoNuclides(TNucLibrary Library);

  // Parameter positions.
  static constexpr int DeepKD = 0, CoastalKD = 1, FishCF = 2, CrustCF = 3, MollCF = 4, SeaweedCF = 5;
  static constexpr double MaxDischargeRate = 1e30;
  static constexpr double MinDischargeRate = 1e-30;

  int Count() const { return static_cast<int>(SelectedNuclides.size()); }
  int ElementDepParamCount() const { return static_cast<int>(GeneralParamHeadings.size()); }
  int ElementsUsed() const { return static_cast<int>(Elements.size()); }
  bool SourceIsContinuous() const { return IsContinuousSource; }
  void SetSourceIsContinuous(bool value) { IsContinuousSource = value; }

  void AddNuclide(const std::string& NucName);
  void RemoveNuclide(int NucIndex);
  void RemoveNuclide(const std::string& NucName);
  void RemoveAllNuclides();
  void SetNuclideChainLengthUsed(int NucIndex, int Value);

  std::string NuclideName(int NucIndex, int ChainIndex) const;
  int NuclideID(int NucIndex, int ChainIndex) const;
  std::string SecularDaughters(int NucIndex, int ChainIndex) const;
  int NuclideChainTotal(int NucIndex) const;
  int NuclideChainUsed(int NucIndex) const;
  double DischargeRate(int NucIndex) const;
  // Out-of-range rates ask whether to take the limit; others are held to three significant figures.
  void SetDischargeRate(int NucIndex, double Rate);
  int GetIndex(const std::string& NucName) const;

  // [nuclide][used member]: the position of the member's element.
  TTwoDimIntArray GetNuclideIndexes() const;
  // [parameter][element].
  void GetElementDepParamValues(TTwoDimDoubleArray& ParamValues) const;
  void GetElementDepParamValueDefaults(TTwoDimDoubleArray& ParamValues) const;
  void SetElementDepParamValues(const TTwoDimDoubleArray& ParamValues);
  // 0 every nuclide not discharged, 1 the common ones; another index leaves Nuclides as it is.
  void GetAvailableNuclides(int Index, TStringArray& Nuclides) const;
  // Per element: its used chain members, daughters as "name (parent)".
  void GetIsotopeList(TTwoDimStringArray& Isotopes) const;
  void GetElementsInArray(TStringArray& ElementArray) const;
  std::string ElementParamName(int ParamIndex) const;
  std::string ElementName(int ElementIndex) const;
  int ElementID(int ElementIndex) const;

 private:
  void BuildAvailableNuclides();
  void AddElementWithDefaults(const std::string& Name, int ElementID);
  void ReleaseElement(const std::string& Name);
  void checkNuc(int NucIndex) const;
  const TNucLibraryNuclide& entry(int NucIndex) const;

  TNucLibrary NuclideLibrary;
  std::vector<TPelagoSelectedNuclide> SelectedNuclides;
  TIntArray AvailableNuclides[2];
  std::vector<TIDPairing> Elements;
  TIntArray ElementCount;
  TTwoDimDoubleArray GeneralParams;         // [element][parameter]
  TTwoDimDoubleArray DefaultGeneralParams;  // [element][parameter]
  TStringArray GeneralParamHeadings{"Deep KD", "Coastal KD", "Fish CF", "Crustaceans CF", "Molluscs CF",
                                    "Seaweed CF"};
  bool IsContinuousSource = true;
};

}  // namespace velta::marine
