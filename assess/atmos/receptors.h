// The receptors of an atmospheric assessment: locations (heights unused) with the habits held for each.
#pragma once

#include "habit_data.h"
#include "polar_locations.h"

namespace velta::atmos {

class TReceptors : public TPolarLocations {
 public:
  TReceptors();  // one receptor "Receptor 1" at 100 m, bearing 0, with default habits

  void Add() override;
  void Delete(int Index) override;
  void Clear() override;
  static void Copy(const TReceptors& CopyFrom, TReceptors& CopyTo);

  THabitData& HabitData() { return Data; }
  const THabitData& HabitData() const { return Data; }

 private:
  THabitData Data;
};

}  // namespace velta::atmos
