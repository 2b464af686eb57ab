// TRiverData: the discharged nuclides of one river model run, the elements they belong to, and per
// element the general coefficients (Kd, K prime, fish CF) and the water-treatment factors, each with
// the database default taken when the element was added. A coefficient the database lacks is -1.
#pragma once

#include <string>

#include "velta_types.h"

namespace velta::models {

class TRiverData {
 public:
  // The available lists: 0 every nuclide of the database, 1 the common nuclides of the run type.
  explicit TRiverData(int AmtTypeID);

  TIntArray TypeIDs;               // -1 and the run type: the filters of the two available lists
  TTwoDimStringArray AvailableNucs;  // [list] nuclides that can still be added, ascending
  std::vector<TRiverNuclide> Nuclides;  // discharged, ascending by name
  std::vector<TIDPairing> Elements;     // of the discharged nuclides, ascending by display name
  TIntArray ElementCount;               // discharged nuclides per element
  TTwoDimDoubleArray GeneralParams, DefaultGeneralParams;      // [element][parameter]
  TTwoDimDoubleArray TreatmentParams, DefaultTreatmentParams;  // [element][parameter]
  TStringArray GeneralParamHeadings{"Kd (m3/t)", "K prime (1/m)", "Fish CF (m3/t)"};
  TStringArray TreatmentParamHeadings{"Coag", "Sand"};

  int NuclideCount() const { return static_cast<int>(Nuclides.size()); }
  // The indexed properties raise "Nuclide index out of bounds." outside 0 .. NuclideCount - 1.
  const std::string& NuclideName(int i) const;
  int NuclideID(int i) const;
  double DischargeRate(int i) const;  // [Bq/y]
  const std::string& NuclideElement(int i) const;
  // Raises "Negative discharge rate not allowed." for a negative rate (checked before the index).
  void SetDischargeRate(int i, double Rate);

  TStringArray GetAvailableNuclides(int Index) const;
  // Raises "Nuclide already discharged." for a name already listed.
  void AddNuclide(const std::string& Name);
  void RemoveNuclide(const std::string& Name);
  void RemoveAllNuclides();
  int GetNuclideIndex(const std::string& Name) const;
  TStringArray GetElementsInArray() const;
  TIntArray GetElementIDsInArray() const;
  TTwoDimStringArray GetIsotopeList() const;  // per element, its nuclides in nuclide order
  // The tables transposed: Values[parameter][element].
  TTwoDimDoubleArray GetGeneralParams() const;
  TTwoDimDoubleArray GetDefaultGeneralParams() const;
  TTwoDimDoubleArray GetTreatmentParams() const;
  TTwoDimDoubleArray GetDefaultTreatmentParams() const;
  // Takes Values[parameter][element] into the current table, which keeps its own size.
  void SetGeneralParams(const TTwoDimDoubleArray& Values);
  void SetTreatmentParams(const TTwoDimDoubleArray& Values);

  static void Copy(const TRiverData& CopyFrom, TRiverData& CopyTo) { CopyTo = CopyFrom; }

 private:
  void addElement(const std::string& Name, int ID);
  void releaseElement(const std::string& Name);
};

}  // namespace velta::models
