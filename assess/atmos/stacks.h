// The stacks of an atmospheric assessment: each stack's discharged nuclides with their annual rates
// (TStackDischarge), and the stack set (TStacks) with the assessment's supporting runs, site and
// meteorological data file. TYearStack holds one stack's yearly discharge tabs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "polar_locations.h"
#include "tab_data_storage.h"
#include "velta_types.h"

namespace velta::atmos {

class TStackDischarge {
 public:
  int Count() const { return static_cast<int>(Discharges.size()); }
  // The trimmed nuclide goes in at its place in ordinal order; a nuclide already listed keeps its rate.
  void AddDischarge(const std::string& Nuclide, double Rate);
  void Remove(const std::string& Nuclide);  // trimmed, exact; absent: nothing
  void Remove(int Index);                   // an index out of range is ignored
  bool IsDischarged(const std::string& Nuclide) const;
  void Clear() { Discharges.clear(); }
  static void Copy(const TStackDischarge& CopyFrom, TStackDischarge& CopyTo);
  // Adds the source's entry; when the target holds the nuclide at another rate the user is asked
  // whether to replace it. An index out of range does nothing.
  static void CopyDischarge(const TStackDischarge& CopyFrom, TStackDischarge& CopyTo, int NuclideIndex);
  static void CopyAllDischarges(const TStackDischarge& CopyFrom, TStackDischarge& CopyTo);
  // Throw std::out_of_range "Index out of bounds." for an index out of range.
  const std::string& GetNuclide(int Index) const;
  double GetDischargeRate(int Index) const;  // [Bq/y]
  // Ignored for an index out of range or a negative rate.
  void SetDischargeRate(int Index, double Rate);
  const TDischarges& All() const { return Discharges; }

 private:
  int find(const std::string& trimmedName) const;
  TDischarges Discharges;  // ordinal order of Nuclide, one entry per nuclide
};

// One stack's yearly discharge tabs, one per year of discharge.
using TYearStack = std::vector<std::unique_ptr<TTabDataStorage>>;

class TStacks : public TPolarLocations {
 public:
  // One stack "Stack 1" at the reference point; the supporting model types of the individual end point
  // (fixed for types 11 and 12, variable otherwise) with no run chosen; no site; no met file.
  explicit TStacks(int TypeID = 11);

  void Add() override;
  void Delete(int Index) override;
  void Clear() override;
  // Locations, discharges, run choices, site and met file; model type names are not copied (both sets
  // belong to one end point).
  static void Copy(const TStacks& CopyFrom, TStacks& CopyTo);

  // Throws std::out_of_range for an index out of range.
  TStackDischarge& GetDischargeObject(int StackIndex);
  const TStackDischarge& GetDischargeObject(int StackIndex) const;

  TStringArray GetDischargedNuclides() const;
  // The nuclides of every chosen run (or those offered for the individual-dose type when none is
  // chosen), with the plume run's rates cached for GetModelNucQuants; asks the database every time.
  TStringArray GetAllowableNuclides();
  TStringArray GetUnusedNuclides();
  TStringArray GetUnusedNuclides(int StackIndex);
  bool IsNuclideInModel(const std::string& NucName);
  double GetModelNucQuants(const std::string& NucName) const;

  int Modelcount() const { return static_cast<int>(ModelTypes.size()); }
  // The chosen run of a model type; 0 when none is chosen, -2 when no model type has that name.
  int GetModelID(const std::string& EnvType) const;
  // Chooses a run; discharged nuclides the new choice no longer allows are removed after the user's OK
  // (Cancel puts the old run back).
  void SetModelID(const std::string& EnvType, int Value);
  // Throw std::out_of_range "Index out of bounds." for a position out of range.
  const std::string& GetModelTypeName(int InOrder) const;
  int GetModelTypeID(int InOrder) const;
  const TIntArray& ModelIDList() const { return ModelIDs; }

  // Output times common to the chosen runs other than the plume run; empty when none is chosen.
  TIntArray GetTimes() const;

  const std::string& Site() const { return Site_Name; }
  // A chosen met file that does not belong to the site and plume run is dropped (MetFileIsValid False).
  void SetSite(const std::string& Value);
  int MetID() const { return Met_ID; }
  void SetMetID(int Value) { Met_ID = Value; }
  bool MetFileIsValid() const { return MetValid; }
  void SetMetFileIsValid(bool Value) { MetValid = Value; }

  // Removes the nuclide from every stack, after a warning when ShowWarning and some stack discharges it
  // (Cancel: False, nothing removed).
  bool RemoveNuclide(const std::string& Nuclide, bool ShowWarning);
  // Every stack discharges something and every rate lies in 1E-30..1E+30 Bq/y; with Verbose the first
  // failure is shown.
  bool DischargesValid(bool Verbose) const;

  // Called when a change of run removed discharges, so that the discharge requesters are accepted again.
  std::function<void()> onDischargesRemoved;

 private:
  std::vector<std::unique_ptr<TStackDischarge>> Disch;
  TStringArray ModelTypes;
  TIntArray ModelTypeIDs;
  TIntArray ModelIDs;  // 0 (or below) means none chosen
  std::string Site_Name;
  int Met_ID = -1;
  bool MetValid = true;
  TStringArray AllowableNucNames;
  TDoubleArray AllowableNucQuantities;
};

}  // namespace velta::atmos
