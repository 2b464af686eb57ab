// Receptors and their habits, kept in step.
#include "receptors.h"

namespace velta::atmos {

// Add() here is the override, so the first receptor gets its habit row along with its location.
TReceptors::TReceptors() {
  Add();
  SetName(0, "Receptor 1");
  SetDistance(0, 100);
}

void TReceptors::Add() {
  // Capacity is checked before either part grows. Without this check the base Add would do nothing
  // at 64 rows while a habit row was still added.
  if (Count() >= Max()) return;
  TPolarLocations::Add();
  Data.AddReceptor();
}

void TReceptors::Delete(int Index) {
  // The range check guards both removals, so habit row i always belongs to receptor i.
  if (Index < 0 || Index >= Count()) return;
  TPolarLocations::Delete(Index);
  Data.DeleteReceptor(Index);
}

void TReceptors::Clear() {
  Data.Clear();
  TPolarLocations::Clear();
}

void TReceptors::Copy(const TReceptors& CopyFrom, TReceptors& CopyTo) {
  // Without this guard, Clear() would empty the source before it was read.
  if (&CopyFrom == &CopyTo) return;
  CopyTo.Clear();
  for (int i = 0; i < CopyFrom.Count(); ++i) {
    // The base Add is used so that no habit rows are added here; THabitData::Copy brings them
    // afterwards. Heights are not copied.
    CopyTo.TPolarLocations::Add();
    CopyTo.SetName(i, CopyFrom.GetName(i));
    CopyTo.SetDistance(i, CopyFrom.GetDistance(i));
    CopyTo.SetBearing(i, CopyFrom.GetBearing(i));
  }
  THabitData::Copy(CopyFrom.Data, CopyTo.Data);  // one habit row per receptor copied
}

}  // namespace velta::atmos
