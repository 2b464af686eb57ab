// Stacks, their discharges and the assessment's choice of supporting runs.
#include "stacks.h"

#include <algorithm>
#include <stdexcept>

#include "number_format.h"
#include "user_messages.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/nuclides.h"
#include "velta_db/run_types.h"
#include "xml_input_values.h"

namespace velta::atmos {
namespace {

// SetSite uses this model type to find the plume run whose met files it checks.
constexpr const char* PLUME_MODEL = "Virev model";
constexpr int INDIVIDUAL_TYPE = 11;

// True only when the user answers Ok.
bool askOkCancel(const std::string& text, ui::DialogType type) {
  return ui::userMessages().messageDlg(QString::fromStdString(text), type, ui::DialogButtons::OkCancel) ==
         ui::DialogResult::Ok;
}

bool contains(const TStringArray& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// ---- TStackDischarge -------------------------------------------------------------------------------

int TStackDischarge::find(const std::string& trimmedName) const {
  // Exact, linear match on a name the caller has already trimmed; -1 when the nuclide is absent.
  for (int i = 0; i < Count(); ++i)
    if (Discharges[i].Nuclide == trimmedName) return i;
  return -1;
}

// Names are trimmed, and a nuclide already present keeps its old rate. New entries go before the
// first greater name, keeping the list sorted by std::string order. For example, "Cs-137" goes
// between "Co-60" and "I-131", since 's' > 'o' and 'C' < 'I'. The rate is not range-checked here.
void TStackDischarge::AddDischarge(const std::string& Nuclide, double Rate) {
  const std::string name = xmlinput::trimmed(Nuclide);
  if (find(name) >= 0) return;
  const auto at = std::find_if(Discharges.begin(), Discharges.end(),
                               [&](const TDischarge& d) { return d.Nuclide > name; });
  Discharges.insert(at, TDischarge{name, Rate});
}

void TStackDischarge::Remove(const std::string& Nuclide) {
  // An absent nuclide is ignored.
  const int at = find(xmlinput::trimmed(Nuclide));
  if (at >= 0) Discharges.erase(Discharges.begin() + at);
}

void TStackDischarge::Remove(int Index) {
  // An out-of-range index is ignored.
  if (Index >= 0 && Index < Count()) Discharges.erase(Discharges.begin() + Index);
}

bool TStackDischarge::IsDischarged(const std::string& Nuclide) const {
  return find(xmlinput::trimmed(Nuclide)) >= 0;
}

void TStackDischarge::Copy(const TStackDischarge& CopyFrom, TStackDischarge& CopyTo) {
  // A self-copy returns early because Clear would empty the source. The copy goes through
  // AddDischarge, so names are trimmed again and the order is kept.
  if (&CopyFrom == &CopyTo) return;
  CopyTo.Clear();
  for (const auto& d : CopyFrom.Discharges) CopyTo.AddDischarge(d.Nuclide, d.Discharge);
}

void TStackDischarge::CopyDischarge(const TStackDischarge& CopyFrom, TStackDischarge& CopyTo, int NuclideIndex) {
  // A nuclide the target lacks is added. An equal rate changes nothing. A different rate asks the
  // user, and Cancel keeps the target's rate.
  if (NuclideIndex < 0 || NuclideIndex >= CopyFrom.Count()) return;
  const TDischarge& source = CopyFrom.Discharges[NuclideIndex];
  const int at = CopyTo.find(source.Nuclide);
  if (at < 0) {
    CopyTo.AddDischarge(source.Nuclide, source.Discharge);
    return;
  }
  double& target = CopyTo.Discharges[at].Discharge;
  if (target == source.Discharge) return;
  const std::string text = source.Nuclide + " is already discharged with a rate of " +
                           format::formatPattern(target, "0.00E+00") +
                           " Bq/y. Replace with a discharge rate of " +
                           format::formatPattern(source.Discharge, "0.00E+00") + " Bq/y?";
  if (askOkCancel(text, ui::DialogType::Information)) target = source.Discharge;
}

void TStackDischarge::CopyAllDischarges(const TStackDischarge& CopyFrom, TStackDischarge& CopyTo) {
  // Each conflicting nuclide asks separately.
  for (int i = 0; i < CopyFrom.Count(); ++i) CopyDischarge(CopyFrom, CopyTo, i);
}

const std::string& TStackDischarge::GetNuclide(int Index) const {
  // The getters throw on a bad index, while the setters and removers ignore one.
  if (Index < 0 || Index >= Count()) throw std::out_of_range("Index out of bounds.");
  return Discharges[Index].Nuclide;
}

double TStackDischarge::GetDischargeRate(int Index) const {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("Index out of bounds.");
  return Discharges[Index].Discharge;
}

void TStackDischarge::SetDischargeRate(int Index, double Rate) {
  // A bad index or a negative rate is ignored. A rate of 0 is accepted here, though
  // DischargesValid rejects it.
  if (Index >= 0 && Index < Count() && Rate >= 0) Discharges[Index].Discharge = Rate;
}

// ---- TStacks -------------------------------------------------------------------------------------------

TStacks::TStacks(int TypeID) {
  Add();
  SetName(0, "Stack 1");
  // Types 11 and 12 take the constant endpoint's input types; every other type takes the variable
  // endpoint's.
  const bool fixed = TypeID == 11 || TypeID == 12;
  db::GetEndpointInputTypes(fixed ? "Atmospheric individual dose" : "Variable atmospheric individual dose", true,
                            true, true, ModelTypes, ModelTypeIDs);
  // Lists of unequal length are both emptied, so the type, type ID and run arrays stay parallel.
  if (ModelTypeIDs.size() != ModelTypes.size()) ModelTypes.clear(), ModelTypeIDs.clear();
  // Every model slot starts at 0, meaning no run is chosen.
  ModelIDs.assign(ModelTypes.size(), 0);
  SetSite("");
  Met_ID = -1;
  MetValid = true;
}

void TStacks::Add() {
  if (Count() >= Max()) return;
  // Disch stays parallel to the locations. At Max, nothing is added to either.
  Disch.push_back(std::make_unique<TStackDischarge>());
  TPolarLocations::Add();
}

void TStacks::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  Disch.erase(Disch.begin() + Index);
  TPolarLocations::Delete(Index);
}

void TStacks::Clear() {
  while (Count() > 0) Delete(0);
}

void TStacks::Copy(const TStacks& CopyFrom, TStacks& CopyTo) {
  if (&CopyFrom == &CopyTo) return;
  CopyTo.Clear();
  for (int i = 0; i < CopyFrom.Count(); ++i) {
    CopyTo.Add();
    CopyTo.SetName(i, CopyFrom.GetName(i));
    CopyTo.SetDistance(i, CopyFrom.GetDistance(i));
    CopyTo.SetBearing(i, CopyFrom.GetBearing(i));
    CopyTo.SetHeight(i, CopyFrom.GetHeight(i));
    TStackDischarge::Copy(*CopyFrom.Disch[i], *CopyTo.Disch[i]);
  }
  // The run IDs are copied before SetSite, so its plume-run lookup sees the source's runs.
  CopyTo.ModelIDs = CopyFrom.ModelIDs;
  CopyTo.ModelTypeIDs = CopyFrom.ModelTypeIDs;
  CopyTo.SetSite(CopyFrom.Site_Name);
  CopyTo.Met_ID = CopyFrom.Met_ID;  // the source's choice stands, whatever the site lookup found
  CopyTo.MetValid = CopyFrom.MetValid;
}

TStackDischarge& TStacks::GetDischargeObject(int StackIndex) {
  checkIndex(StackIndex);
  return *Disch[StackIndex];
}

const TStackDischarge& TStacks::GetDischargeObject(int StackIndex) const {
  checkIndex(StackIndex);
  return *Disch[StackIndex];
}

TStringArray TStacks::GetDischargedNuclides() const {
  TStringArray names;
  // Names across all stacks, each once, in the order first seen.
  for (const auto& stack : Disch)
    for (const auto& d : stack->All())
      if (!contains(names, d.Nuclide)) names.push_back(d.Nuclide);
  return names;
}

// Refreshes the cached names and quantities that GetModelNucQuants reads. Unlike GetTimes, slot 0
// counts here. With no run chosen, the individual model's nuclides are used with zero quantities.
// Otherwise the quantities are padded or cut to the length of the names.
TStringArray TStacks::GetAllowableNuclides() {
  TIntArray chosen;
  for (const int id : ModelIDs)
    if (id > 0) chosen.push_back(id);
  AllowableNucNames.clear();
  AllowableNucQuantities.clear();
  if (chosen.empty()) {
    db::GetModelNuclides(INDIVIDUAL_TYPE, AllowableNucNames);
    AllowableNucQuantities.assign(AllowableNucNames.size(), 0.0);
  } else {
    db::GetCommonNuclides(chosen, AllowableNucNames, AllowableNucQuantities);
    AllowableNucQuantities.resize(AllowableNucNames.size(), 0.0);
  }
  return AllowableNucNames;
}

TStringArray TStacks::GetUnusedNuclides() {
  // The nuclides that no stack discharges.
  const TStringArray discharged = GetDischargedNuclides();
  TStringArray unused;
  for (const auto& name : GetAllowableNuclides())
    if (!contains(discharged, name)) unused.push_back(name);
  return unused;
}

TStringArray TStacks::GetUnusedNuclides(int StackIndex) {
  const TStackDischarge& stack = GetDischargeObject(StackIndex);
  TStringArray unused;
  for (const auto& name : GetAllowableNuclides())
    if (!stack.IsDischarged(name)) unused.push_back(name);
  return unused;
}

bool TStacks::IsNuclideInModel(const std::string& NucName) {
  return contains(GetAllowableNuclides(), NucName);
}

// Reads the cache from the last GetAllowableNuclides call. A name not in the cache gives 0.
double TStacks::GetModelNucQuants(const std::string& NucName) const {
  double quantity = 0;
  for (std::size_t i = 0; i < AllowableNucNames.size(); ++i)
    if (AllowableNucNames[i] == NucName) quantity = AllowableNucQuantities[i];
  return quantity;
}

int TStacks::GetModelID(const std::string& EnvType) const {
  // Searches from the end, so the last slot of that type wins; -2 means the type is not listed, as
  // opposed to 0 for a slot with no run chosen.
  for (int i = Modelcount() - 1; i >= 0; --i)
    if (ModelTypes[i] == EnvType) return ModelIDs[i];
  return -2;
}

void TStacks::SetModelID(const std::string& EnvType, int Value) {
  // An unknown type is ignored. Otherwise the allowable list is recomputed for the new choice, and
  // discharged nuclides it no longer contains are listed in a warning.
  int at = Modelcount() - 1;
  while (at >= 0 && ModelTypes[at] != EnvType) --at;
  if (at < 0) return;
  const int old = ModelIDs[at];
  ModelIDs[at] = Value;
  const TStringArray allowable = GetAllowableNuclides();
  TStringArray lost;
  for (const auto& name : GetDischargedNuclides())
    if (!contains(allowable, name)) lost.push_back(name);
  if (lost.empty()) return;
  std::string names;
  for (const auto& name : lost) names += (names.empty() ? "" : ", ") + name;
  if (askOkCancel("Nuclides [" + names + "] have discharges associated with them " +
                      "but are no longer compatible with the models selected so will be deleted.",
                  ui::DialogType::Warning)) {
    // Ok removes those nuclides from every stack without asking per nuclide, then notifies the
    // callback when one is set.
    for (const auto& name : lost) RemoveNuclide(name, false);
    if (onDischargesRemoved) onDischargesRemoved();
  } else {
    // Cancel puts the old run back.
    ModelIDs[at] = old;
    GetAllowableNuclides();  // the cache follows the run put back
  }
}

const std::string& TStacks::GetModelTypeName(int InOrder) const {
  if (InOrder < 0 || InOrder >= Modelcount()) throw std::out_of_range("Index out of bounds.");
  return ModelTypes[InOrder];
}

int TStacks::GetModelTypeID(int InOrder) const {
  if (InOrder < 0 || InOrder >= Modelcount()) throw std::out_of_range("Index out of bounds.");
  return ModelTypeIDs[InOrder];
}

TIntArray TStacks::GetTimes() const {
  TIntArray chosen;
  // Slot 0 is skipped. With no other run chosen, the result is empty and the database is not
  // asked.
  for (std::size_t i = 1; i < ModelIDs.size(); ++i)
    if (ModelIDs[i] > 0) chosen.push_back(ModelIDs[i]);
  TIntArray times;
  if (!chosen.empty()) db::GetCommonOutputTimes(chosen, times);
  return times;
}

void TStacks::SetSite(const std::string& Value) {
  // The check runs only when a met file is chosen. The files come from the plume run at the
  // trimmed site; with no plume run the list is empty, so the met file is dropped and MetValid
  // becomes false. Site_Name keeps the untrimmed value.
  if (Met_ID != -1) {
    TMetFiles files;
    const int plumeRun = GetModelID(PLUME_MODEL);
    if (plumeRun > 0) db::GetVirevMetFiles(xmlinput::trimmed(Value), plumeRun, files);
    const bool offered =
        std::any_of(files.begin(), files.end(), [&](const TMetFile& f) { return f.ID == Met_ID; });
    MetValid = offered;
    if (!offered) Met_ID = -1;
  }
  Site_Name = Value;
}

bool TStacks::RemoveNuclide(const std::string& Nuclide, bool ShowWarning) {
  if (ShowWarning) {
    // The prompt appears only when some stack discharges the nuclide. Cancel returns false with
    // nothing removed; without a warning, removal always happens and returns true.
    const bool discharged =
        std::any_of(Disch.begin(), Disch.end(), [&](const auto& s) { return s->IsDischarged(Nuclide); });
    if (discharged &&
        !askOkCancel("Removing " + Nuclide + " will remove all discharges associated with it.",
                     ui::DialogType::Warning)) {
      return false;
    }
  }
  for (auto& stack : Disch) stack->Remove(Nuclide);
  return true;
}

// Stops at the first failing stack. A stack with no nuclides fails, and so does a rate outside
// 1.0E-30 to 1.0E+30; the negated test also fails a NaN. For example, a rate of 0 fails.
bool TStacks::DischargesValid(bool Verbose) const {
  for (int s = 0; s < Count(); ++s) {
    const TStackDischarge& stack = *Disch[s];
    if (stack.Count() == 0) {
      if (Verbose)
        ui::userMessages().showInformation(
            QString::fromStdString("No nuclides have been discharged from " + GetName(s) + "."));
      return false;
    }
    for (const auto& d : stack.All()) {
      if (!(d.Discharge >= 1.0e-30 && d.Discharge <= 1.0e30)) {
        if (Verbose)
          ui::userMessages().showWarning(QString::fromStdString("Discharge rate for " + d.Nuclide + " (" +
                                                                GetName(s) +
                                                                ") must be between 1.0E-30 and 1.0E+30."));
        return false;
      }
    }
  }
  return true;
}

}  // namespace velta::atmos
