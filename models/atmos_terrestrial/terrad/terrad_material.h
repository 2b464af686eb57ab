// One material of the deposited-gamma soil column: a name, a density and the mass fractions of the
// elements it is made of, chosen from every element that may make up a soil material.
#pragma once

#include <string>
#include <vector>

#include "velta_types.h"

namespace velta::models {

class TTerradMaterial {
 public:
  static constexpr int MAX_NAME_LENGTH = 20;

  // Every element from the database, none selected; the default soil density (0 when there is none).
  explicit TTerradMaterial(const std::string& NewMaterialName);
  // The same with the elements and density given (tests and copies).
  TTerradMaterial(const std::string& NewMaterialName, const TTerradElements& elements, double density);

  bool IsReadOnly = false;

  int CountSelected() const { return static_cast<int>(SelectedIndexes.size()); }
  int CountAvailable() const { return static_cast<int>(AvailableIndexes.size()); }
  // The accessor behind both counts: 0 selected, 1 available; anything else raises "Index out of bounds.".
  int Count(int Index) const;
  // The selected fractions' sum rounded to the nearest 0.00001 (ties to even).
  double TotalFraction() const;
  // Total fraction exactly 1, a name and a positive density.
  bool IsValidMaterial() const;
  const std::string& MaterialName() const { return Name; }
  void setMaterialName(const std::string& name);  // kept only up to 20 characters
  double MaterialDensity() const { return SoilDensity; }
  void setMaterialDensity(double density);  // kept only when above 0
  int MaxMaterialNameLength() const { return MAX_NAME_LENGTH; }

  // The first unselected element of that name (any case) is selected; otherwise nothing changes.
  void AddElement(const std::string& ElementName);
  // Position in the selected list; outside it nothing happens.
  void RemoveElement(int Index);
  // The first selected element of exactly that name.
  void RemoveElement(const std::string& ElementName);
  void SetFraction(int ElementIndex, double Fraction);
  void SetFraction(const std::string& ElementName, double Fraction);  // name in any case
  // No element selected, no name, the default density again.
  void Reset();
  static void Copy(const TTerradMaterial& CopyFrom, TTerradMaterial& CopyTo) { CopyTo = CopyFrom; }

  // The selected (Index 0) or available (1) element at ElementIndex; another Index raises
  // "Index out of bounds.".
  TTerradElement GetSelectedElementDetails(int ElementIndex, int Index) const;
  TTerradElement Selected(int ElementIndex) const { return GetSelectedElementDetails(ElementIndex, 0); }
  TTerradElement Available(int ElementIndex) const { return GetSelectedElementDetails(ElementIndex, 1); }

 private:
  void select(std::size_t position);
  void unselect(std::size_t position);

  TTerradElements Elements;
  std::vector<int> SelectedIndexes;
  std::vector<int> AvailableIndexes;
  std::string Name;
  double SoilDensity = 0;
  double DefaultDensity = 0;
};

using TTerradMaterials = std::vector<TTerradMaterial>;

}  // namespace velta::models
