// Points of an atmospheric assessment placed by distance and bearing from the reference stack (the first
// stack, at distance 0 and bearing 0): the common container of stacks and receptors.
#pragma once

#include <cstdint>
#include <string>

#include "velta_types.h"

namespace velta::atmos {

class TPolarLocations {
 public:
  TPolarLocations() = default;
  virtual ~TPolarLocations() = default;
  TPolarLocations(const TPolarLocations&) = delete;
  TPolarLocations& operator=(const TPolarLocations&) = delete;

  int Max() const { return MaxNum; }
  int Count() const { return static_cast<int>(Names.size()); }

  // Appends an unnamed location at distance 0, bearing 0, height 0; at capacity nothing happens.
  virtual void Add();
  // Removes the location (later ones move down); an index out of range is ignored.
  virtual void Delete(int Index);
  virtual void Clear();
  // Clears CopyTo, then adds every location of CopyFrom with its name, distance, bearing and height.
  static void CopyLocation(const TPolarLocations& CopyFrom, TPolarLocations& CopyTo);

  // Exact, case-sensitive comparison with the trimmed name.
  bool LocationExists(const std::string& LocationName) const;
  // True when the stack x receptor product exceeds 700.
  bool LimitLocations(int otherNumber) const { return otherNumber * Count() >= 701; }
  // Two locations at exactly the same distance and bearing, whatever their names.
  bool Duplicated() const;
  // Offers to remove each duplicate in turn (OK removes it, Cancel stops with False); True when none
  // remain.
  bool RemoveDuplicates();

  // Indexed access throws std::out_of_range "Index out of bounds (i)." for an index out of range.
  const std::string& GetName(int Index) const;
  // Throws std::invalid_argument "Name already exists (i)." when another location has the name.
  void SetName(int Index, const std::string& Value);
  double GetDistance(int Index) const;  // [m]
  void SetDistance(int Index, double Value);
  double GetBearing(int Index) const;  // [degrees]
  void SetBearing(int Index, double Value);
  std::int32_t GetHeight(int Index) const;  // release height [m]
  void SetHeight(int Index, std::int32_t Value);

 protected:
  void checkIndex(int Index) const;

 private:
  static constexpr int MaxNum = 64;
  TStringArray Names;
  TDoubleArray Bearings;
  TDoubleArray Distances;
  TIntArray Heights;
};

}  // namespace velta::atmos
