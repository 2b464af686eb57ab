// Stack and receptor locations.
#include "polar_locations.h"

#include <stdexcept>

#include "user_messages.h"
#include "xml_input_values.h"

namespace velta::atmos {

// Each location is one row across four parallel arrays that grow and shrink together. Count()
// reads Names only, so an append or erase that skipped one array would put the others out of step.
// At MaxNum (64) rows the call returns with nothing added.
void TPolarLocations::Add() {
  if (Count() >= MaxNum) return;
  Names.emplace_back();
  Bearings.push_back(0);
  Distances.push_back(0);
  Heights.push_back(0);
}

// An index out of range returns before any array is touched, so an erase never happens in some
// arrays and not in others.
void TPolarLocations::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  Names.erase(Names.begin() + Index);
  Bearings.erase(Bearings.begin() + Index);
  Distances.erase(Distances.begin() + Index);
  Heights.erase(Heights.begin() + Index);
}

void TPolarLocations::Clear() {
  Names.clear();
  Bearings.clear();
  Distances.clear();
  Heights.clear();
}

// CopyTo.Add() is virtual, so a derived target runs its own Add for each row. Each row is then
// filled at the last index, the one just added.
void TPolarLocations::CopyLocation(const TPolarLocations& CopyFrom, TPolarLocations& CopyTo) {
  CopyTo.Clear();
  for (int i = 0; i < CopyFrom.Count(); ++i) {
    CopyTo.Add();
    const int at = CopyTo.Count() - 1;
    CopyTo.Names[at] = CopyFrom.Names[i];
    CopyTo.Distances[at] = CopyFrom.Distances[i];
    CopyTo.Bearings[at] = CopyFrom.Bearings[i];
    CopyTo.Heights[at] = CopyFrom.Heights[i];
  }
}

// Only the argument is trimmed. Stored names are compared as they are held, so a name stored with
// surrounding spaces never matches.
bool TPolarLocations::LocationExists(const std::string& LocationName) const {
  const std::string name = xmlinput::trimmed(LocationName);
  for (const auto& n : Names)
    if (n == name) return true;
  return false;
}

// Every pair is compared once, with exact floating-point equality. For example, (100 m, 90°) and
// (100 m, 90°) are duplicates whatever their names, while 100 m and 100.0001 m are not.
bool TPolarLocations::Duplicated() const {
  for (int i = 0; i < Count(); ++i)
    for (int j = i + 1; j < Count(); ++j)
      if (Distances[i] == Distances[j] && Bearings[i] == Bearings[j]) return true;
  return false;
}

bool TPolarLocations::RemoveDuplicates() {
  // Each pass finds the first row i with a later match j, asks the user, deletes j and rescans,
  // because the indices have shifted. Example: A, B and C at one point lose B, then C (now at
  // index 1), and then Duplicated() is false. Cancel returns false and keeps the earlier removals.
  // With no duplicates the result is true at once.
  while (Duplicated()) {
    for (int i = 0; i < Count(); ++i) {
      int j = i + 1;
      while (j < Count() && !(Distances[i] == Distances[j] && Bearings[i] == Bearings[j])) ++j;
      if (j == Count()) continue;
      const std::string text = Names[j] + " is a duplicate of " + Names[i] + ". " + Names[j] +
                               " will be removed (click Cancel to edit manually).";
      if (ui::userMessages().messageDlg(QString::fromStdString(text), ui::DialogType::Information,
                                        ui::DialogButtons::OkCancel) == ui::DialogResult::Cancel) {
        return false;
      }
      Delete(j);  // the derived set's own Delete, so a stack's discharges go with it
      break;
    }
  }
  return true;
}

void TPolarLocations::checkIndex(int Index) const {
  if (Index < 0 || Index >= Count()) {
    throw std::out_of_range("Index out of bounds (" + std::to_string(Index) + ").");
  }
}

const std::string& TPolarLocations::GetName(int Index) const {
  checkIndex(Index);
  return Names[Index];
}

void TPolarLocations::SetName(int Index, const std::string& Value) {
  checkIndex(Index);
  // The new name must differ exactly from every other row's name. Giving a row its own name again
  // is allowed. The message carries Index, the row being renamed.
  for (int i = 0; i < Count(); ++i) {
    if (i != Index && Names[i] == Value) {
      throw std::invalid_argument("Name already exists (" + std::to_string(Index) + ").");
    }
  }
  Names[Index] = Value;
}

double TPolarLocations::GetDistance(int Index) const {
  checkIndex(Index);
  return Distances[Index];
}

void TPolarLocations::SetDistance(int Index, double Value) {
  checkIndex(Index);
  Distances[Index] = Value;
}

double TPolarLocations::GetBearing(int Index) const {
  checkIndex(Index);
  return Bearings[Index];
}

void TPolarLocations::SetBearing(int Index, double Value) {
  checkIndex(Index);
  Bearings[Index] = Value;
}

std::int32_t TPolarLocations::GetHeight(int Index) const {
  checkIndex(Index);
  return Heights[Index];
}

void TPolarLocations::SetHeight(int Index, std::int32_t Value) {
  checkIndex(Index);
  Heights[Index] = Value;
}

}  // namespace velta::atmos
