// Discharged nuclides, their chains and the element parameters of a marine compartment run.
#include "pelago_nuclides.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "number_format.h"
#include "pelago_model_data.h"
#include "user_messages.h"
#include "velta_db/pelago_interface.h"

namespace velta::marine {
namespace {

bool askYes(const std::string& text) {
  return ui::userMessages().messageDlg(QString::fromStdString(text), ui::DialogType::Information,
                                       ui::DialogButtons::OkCancel) == ui::DialogResult::Ok;
}

// upper_bound keeps the list ascending, so a library index returned by RemoveNuclide goes back
// into its place in order.
void insertSorted(TIntArray& list, int value) {
  list.insert(std::upper_bound(list.begin(), list.end(), value), value);
}

// Only the first occurrence is removed, and a value that is absent is ignored.
void erase(TIntArray& list, int value) {
  const auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

}  // namespace

TPelagoNuclides::TPelagoNuclides() {
  db::ReadPelagoNuclides(NuclideLibrary);
  BuildAvailableNuclides();
}

TPelagoNuclides::TPelagoNuclides(TNucLibrary Library) : NuclideLibrary(std::move(Library)) {
  BuildAvailableNuclides();
}

// List 0 gets every library position and list 1 the common ones, both ascending. This is the state
// with nothing discharged, which RemoveAllNuclides restores.
void TPelagoNuclides::BuildAvailableNuclides() {
  AvailableNuclides[0].clear();
  AvailableNuclides[1].clear();
  for (int i = 0; i < static_cast<int>(NuclideLibrary.size()); ++i) {
    AvailableNuclides[0].push_back(i);
    if (NuclideLibrary[i].IsCommonNuclide) AvailableNuclides[1].push_back(i);
  }
}

// NucIndex is a position in SelectedNuclides (the discharged nuclides), not in the library.
void TPelagoNuclides::checkNuc(int NucIndex) const {
  if (NucIndex < 0 || NucIndex >= Count()) throw std::runtime_error("Nuclide index out of bounds.");
}

const TNucLibraryNuclide& TPelagoNuclides::entry(int NucIndex) const {
  checkNuc(NucIndex);
  return NuclideLibrary[SelectedNuclides[NucIndex].LibraryIndex];
}

void TPelagoNuclides::AddNuclide(const std::string& NucName) {
  // A duplicate is rejected by its parent name before the library is searched.
  if (GetIndex(NucName) >= 0) throw std::runtime_error("Nuclide already discharged.");
  int index = -1;
  // Library entries are matched by the name of their chain's first member, which is the parent.
  for (int i = 0; i < static_cast<int>(NuclideLibrary.size()); ++i)
    if (NuclideLibrary[i].Chain[0].NuclideName == NucName) {
      index = i;
      break;
    }
  if (index < 0) throw std::runtime_error("Nuclide not found in library.");
  auto& lib = NuclideLibrary[index];
  // A chain with daughters is fetched from the database while FetchedChain is false. ChainLength
  // is read after the fetch, so it counts the daughters.
  if (lib.HasDaughters && !lib.FetchedChain) db::GetPelagoNuclideDetails(lib);
  TPelagoSelectedNuclide s;
  s.LibraryIndex = index;
  s.ChainLength = static_cast<int>(lib.Chain.size());
  // A new discharge starts at rate 1.0 and uses its whole chain.
  s.DischargeRate = 1.0;
  // The entry is inserted before the first one with a larger LibraryIndex, which keeps
  // SelectedNuclides in library order. Adding library entry 2 to [1, 5] gives [1, 2, 5], so the
  // nuclide formerly at position 1 moves to position 2.
  const auto at = std::find_if(SelectedNuclides.begin(), SelectedNuclides.end(),
                               [index](const TPelagoSelectedNuclide& n) { return n.LibraryIndex > index; });
  SelectedNuclides.insert(at, s);
  // Every chain member registers its element, matching the full ChainLength set above.
  for (const auto& member : lib.Chain) AddElementWithDefaults(member.ElementName, member.ElementID);
  if (lib.IsCommonNuclide) erase(AvailableNuclides[1], index);
  erase(AvailableNuclides[0], index);
}

void TPelagoNuclides::AddElementWithDefaults(const std::string& Name, int ElementID) {
  // Elements are reference-counted: each used chain member adds one, and a name already present
  // only raises its count.
  for (std::size_t e = 0; e < Elements.size(); ++e)
    if (Elements[e].Name == Name) {
      ++ElementCount[e];
      return;
    }
  // This position keeps Elements sorted by name. The four parallel arrays below are inserted at
  // the same position, which keeps them aligned.
  const auto at = static_cast<std::size_t>(
      std::find_if(Elements.begin(), Elements.end(), [&](const TIDPairing& p) { return p.Name > Name; }) -
      Elements.begin());
  TDoubleArray row(GeneralParamHeadings.size(), UNSET);
  for (int p = 0; p < static_cast<int>(GeneralParamHeadings.size()); ++p) {
    const std::string& heading = GeneralParamHeadings[p];
    // The Kd positions are looked up by heading and element ID, and a failed lookup leaves -1.
    if (p == DeepKD || p == CoastalKD) {
      double kd = UNSET;
      if (!db::GetElementKd(heading, ElementID, kd)) kd = UNSET;
      row[p] = kd;
    } else {
      TDoubleArray factors;
      // A factor's food is the first word of its heading, so "Fish CF" gives "Fish". Any result
      // other than exactly one factor leaves -1.
      const std::string food = heading.substr(0, heading.find(' '));
      row[p] = db::GetMarineConcFactor(food, {Name}, factors) && factors.size() == 1 ? factors[0] : UNSET;
    }
  }
  Elements.insert(Elements.begin() + at, TIDPairing{ElementID, Name});
  ElementCount.insert(ElementCount.begin() + at, 1);
  // The same row goes into both the current and the default tables, so a new element starts with
  // its values equal to the defaults.
  GeneralParams.insert(GeneralParams.begin() + at, row);
  DefaultGeneralParams.insert(DefaultGeneralParams.begin() + at, row);
}

void TPelagoNuclides::ReleaseElement(const std::string& Name) {
  for (std::size_t e = 0; e < Elements.size(); ++e)
    if (Elements[e].Name == Name) {
      // The element and its parameters, including user edits, are dropped only when the last chain
      // member using it is released.
      if (--ElementCount[e] == 0) {
        Elements.erase(Elements.begin() + e);
        ElementCount.erase(ElementCount.begin() + e);
        GeneralParams.erase(GeneralParams.begin() + e);
        DefaultGeneralParams.erase(DefaultGeneralParams.begin() + e);
      }
      return;
    }
  throw std::runtime_error("Element " + Name + " not found.");
}

void TPelagoNuclides::RemoveNuclide(int NucIndex) {
  // Unlike the accessors, which throw, an out-of-range index is silently ignored here.
  if (NucIndex < 0 || NucIndex >= Count()) return;
  // The entry is copied because it is erased at the end, after its chain data has been used.
  const auto s = SelectedNuclides[NucIndex];
  const auto& lib = NuclideLibrary[s.LibraryIndex];
  insertSorted(AvailableNuclides[0], s.LibraryIndex);
  if (lib.IsCommonNuclide) insertSorted(AvailableNuclides[1], s.LibraryIndex);
  // Only the used members are released, matching the count that AddNuclide and
  // SetNuclideChainLengthUsed registered.
  for (int m = 0; m < s.ChainLength; ++m) ReleaseElement(lib.Chain[m].ElementName);
  SelectedNuclides.erase(SelectedNuclides.begin() + NucIndex);
}

void TPelagoNuclides::RemoveNuclide(const std::string& NucName) {
  const int index = GetIndex(NucName);
  if (index >= 0) RemoveNuclide(index);
}

void TPelagoNuclides::RemoveAllNuclides() {
  // This restores the nothing-discharged state. Every element and every edited parameter is
  // dropped.
  BuildAvailableNuclides();
  SelectedNuclides.clear();
  Elements.clear();
  ElementCount.clear();
  GeneralParams.clear();
  DefaultGeneralParams.clear();
}

void TPelagoNuclides::SetNuclideChainLengthUsed(int NucIndex, int Value) {
  checkNuc(NucIndex);
  const auto& lib = entry(NucIndex);
  // Value may run from 1 to the full chain length; a chain of 3 accepts 1 to 3.
  if (Value < 1 || Value > static_cast<int>(lib.Chain.size())) throw std::runtime_error("Invalid length nuclide chain.");
  auto& s = SelectedNuclides[NucIndex];
  // At most one of these loops runs. Going from 3 to 1 releases members 2 and then 1 (0-based);
  // going from 1 to 3 adds members 1 and 2.
  for (int m = s.ChainLength - 1; m >= Value; --m) ReleaseElement(lib.Chain[m].ElementName);
  for (int m = s.ChainLength; m < Value; ++m) AddElementWithDefaults(lib.Chain[m].ElementName, lib.Chain[m].ElementID);
  s.ChainLength = Value;
}

std::string TPelagoNuclides::NuclideName(int NucIndex, int ChainIndex) const {
  const auto& lib = entry(NucIndex);
  if (ChainIndex < 0 || ChainIndex >= static_cast<int>(lib.Chain.size()))
    throw std::runtime_error("ChainIndex out of bounds.");
  return lib.Chain[ChainIndex].NuclideName;
}

int TPelagoNuclides::NuclideID(int NucIndex, int ChainIndex) const {
  const auto& lib = entry(NucIndex);
  if (ChainIndex < 0 || ChainIndex >= static_cast<int>(lib.Chain.size()))
    throw std::runtime_error("ChainIndex out of bounds.");
  return lib.Chain[ChainIndex].NuclideID;
}

std::string TPelagoNuclides::SecularDaughters(int NucIndex, int ChainIndex) const {
  // Unlike NuclideName, bad indexes here yield an empty string instead of throwing.
  if (NucIndex < 0 || NucIndex >= Count()) return {};
  const auto& lib = NuclideLibrary[SelectedNuclides[NucIndex].LibraryIndex];
  if (ChainIndex < 0 || ChainIndex >= static_cast<int>(lib.SecularDaughters.size())) return {};
  return lib.SecularDaughters[ChainIndex];
}

int TPelagoNuclides::NuclideChainTotal(int NucIndex) const {
  return static_cast<int>(entry(NucIndex).Chain.size());
}

int TPelagoNuclides::NuclideChainUsed(int NucIndex) const {
  checkNuc(NucIndex);
  return SelectedNuclides[NucIndex].ChainLength;
}

double TPelagoNuclides::DischargeRate(int NucIndex) const {
  checkNuc(NucIndex);
  return SelectedNuclides[NucIndex].DischargeRate;
}

void TPelagoNuclides::SetDischargeRate(int NucIndex, double Rate) {
  checkNuc(NucIndex);
  auto& s = SelectedNuclides[NucIndex];
  // NaN is treated as too small. On Cancel, either limit prompt leaves the rate unchanged.
  if (std::isnan(Rate) || Rate < MinDischargeRate) {
    if (askYes("Discharge rate too small, use " + format::formatPattern(MinDischargeRate, "0.00E+0") + " instead?"))
      s.DischargeRate = MinDischargeRate;
  } else if (Rate > MaxDischargeRate) {
    if (askYes("Discharge rate too large, use " + format::formatPattern(MaxDischargeRate, "0.00E+0") + " instead?"))
      s.DischargeRate = MaxDischargeRate;
  } else {
    s.DischargeRate = ThreeFigures(Rate);
  }
}

int TPelagoNuclides::GetIndex(const std::string& NucName) const {
  // Matches by parent name and returns the position in SelectedNuclides, or -1 when the nuclide is
  // not discharged.
  for (int i = 0; i < Count(); ++i)
    if (NuclideLibrary[SelectedNuclides[i].LibraryIndex].Chain[0].NuclideName == NucName) return i;
  return -1;
}

TTwoDimIntArray TPelagoNuclides::GetNuclideIndexes() const {
  TTwoDimIntArray indexes(SelectedNuclides.size());
  for (int n = 0; n < Count(); ++n) {
    const auto& lib = entry(n);
    for (int m = 0; m < SelectedNuclides[n].ChainLength; ++m) {
      // The element is found by ID. The position returned is in the name-sorted Elements list, so
      // these indexes shift whenever an element is added or removed and must be recomputed after
      // each change.
      const auto it = std::find_if(Elements.begin(), Elements.end(),
                                   [&](const TIDPairing& e) { return e.ID == lib.Chain[m].ElementID; });
      if (it == Elements.end())
        throw std::runtime_error(
            "Error occured while looking for nuclide indexes in TPelagoNuclides.GetNuclideIndexes.");
      indexes[n].push_back(static_cast<int>(it - Elements.begin()));
    }
  }
  return indexes;
}

namespace {
TTwoDimDoubleArray transposed(const TTwoDimDoubleArray& byElement, std::size_t params) {
  // Stored rows are [element][parameter], while callers use [parameter][element]: 3 elements with
  // 6 parameters give 6 rows of 3.
  TTwoDimDoubleArray out(params, TDoubleArray(byElement.size()));
  for (std::size_t e = 0; e < byElement.size(); ++e)
    for (std::size_t p = 0; p < params; ++p) out[p][e] = byElement[e][p];
  return out;
}
}  // namespace

void TPelagoNuclides::GetElementDepParamValues(TTwoDimDoubleArray& ParamValues) const {
  ParamValues = transposed(GeneralParams, GeneralParamHeadings.size());
}

void TPelagoNuclides::GetElementDepParamValueDefaults(TTwoDimDoubleArray& ParamValues) const {
  ParamValues = transposed(DefaultGeneralParams, GeneralParamHeadings.size());
}

void TPelagoNuclides::SetElementDepParamValues(const TTwoDimDoubleArray& ParamValues) {
  // Every size is checked before any value is written, so a mismatched array changes nothing.
  if (ParamValues.size() != GeneralParamHeadings.size())
    throw std::runtime_error("Element parameters do not match the elements in use.");
  for (const auto& row : ParamValues)
    if (row.size() != Elements.size()) throw std::runtime_error("Element parameters do not match the elements in use.");
  // Only the current values are replaced; the defaults keep their database values.
  for (std::size_t e = 0; e < Elements.size(); ++e)
    for (std::size_t p = 0; p < ParamValues.size(); ++p) GeneralParams[e][p] = ParamValues[p][e];
}

void TPelagoNuclides::GetAvailableNuclides(int Index, TStringArray& Nuclides) const {
  // An index other than 0 or 1 returns without clearing Nuclides.
  if (Index != 0 && Index != 1) return;
  Nuclides.clear();
  for (int i : AvailableNuclides[Index]) Nuclides.push_back(NuclideLibrary[i].Chain[0].NuclideName);
}

void TPelagoNuclides::GetIsotopeList(TTwoDimStringArray& Isotopes) const {
  // One list is created per element in Elements order, and GetNuclideIndexes files each used
  // member under its element.
  Isotopes.assign(Elements.size(), {});
  const auto indexes = GetNuclideIndexes();
  for (int n = 0; n < Count(); ++n)
    for (int m = 0; m < SelectedNuclides[n].ChainLength; ++m) {
      std::string name = NuclideName(n, m);
      // A daughter X of parent P is listed as "X (P)"; a parent is listed under its name alone.
      if (m > 0) name += " (" + NuclideName(n, 0) + ")";
      Isotopes[indexes[n][m]].push_back(name);
    }
}

void TPelagoNuclides::GetElementsInArray(TStringArray& ElementArray) const {
  ElementArray.clear();
  for (const auto& e : Elements) ElementArray.push_back(e.Name);
}

std::string TPelagoNuclides::ElementParamName(int ParamIndex) const {
  // ParamIndex is one of the positions DeepKD through SeaweedCF.
  if (ParamIndex < 0 || ParamIndex >= ElementDepParamCount()) throw std::runtime_error("Parameter index out of bounds.");
  return GeneralParamHeadings[ParamIndex];
}

std::string TPelagoNuclides::ElementName(int ElementIndex) const {
  if (ElementIndex < 0 || ElementIndex >= ElementsUsed()) throw std::runtime_error("Element index out of bounds.");
  return Elements[ElementIndex].Name;
}

int TPelagoNuclides::ElementID(int ElementIndex) const {
  if (ElementIndex < 0 || ElementIndex >= ElementsUsed()) throw std::runtime_error("Element index out of bounds.");
  return Elements[ElementIndex].ID;
}

}  // namespace velta::marine
