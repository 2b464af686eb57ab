// The discharged nuclides and element coefficients of a river model run.
#include "river_data.h"

#include <QString>
#include <algorithm>
#include <stdexcept>

#include "velta_db/nuclides.h"
#include "velta_db/river_interface.h"

namespace velta::models {
namespace {

TTwoDimDoubleArray transposed(const TTwoDimDoubleArray& table, std::size_t columns) {
  TTwoDimDoubleArray out(columns, TDoubleArray(table.size(), -1.0));
  for (std::size_t e = 0; e < table.size(); ++e)
    for (std::size_t p = 0; p < columns && p < table[e].size(); ++p) out[p][e] = table[e][p];
  return out;
}

void takeTransposed(const TTwoDimDoubleArray& values, TTwoDimDoubleArray& table) {
  for (std::size_t e = 0; e < table.size(); ++e)
    for (std::size_t p = 0; p < table[e].size(); ++p)
      if (p < values.size() && e < values[p].size()) table[e][p] = values[p][e];
}

TDoubleArray elementValues(int elementId, const TStringArray& headings) {
  TDoubleArray values;
  for (const auto& heading : headings) {
    double value = -1;
    if (!db::GetRiverElementValue(elementId, heading, value)) value = -1;
    values.push_back(value);
  }
  return values;
}

}  // namespace

TRiverData::TRiverData(int AmtTypeID) : TypeIDs{-1, AmtTypeID}, AvailableNucs(2) {
  db::GetModelNuclides(-1, AvailableNucs[0]);
  db::GetModelNuclides(AmtTypeID, AvailableNucs[1]);
  for (auto& list : AvailableNucs) std::sort(list.begin(), list.end());
}

const std::string& TRiverData::NuclideName(int i) const {
  if (i < 0 || i >= NuclideCount()) throw std::out_of_range("Nuclide index out of bounds.");
  return Nuclides[i].Name;
}
int TRiverData::NuclideID(int i) const {
  if (i < 0 || i >= NuclideCount()) throw std::out_of_range("Nuclide index out of bounds.");
  return Nuclides[i].ID;
}
double TRiverData::DischargeRate(int i) const {
  if (i < 0 || i >= NuclideCount()) throw std::out_of_range("Nuclide index out of bounds.");
  return Nuclides[i].Discharge;
}
const std::string& TRiverData::NuclideElement(int i) const {
  if (i < 0 || i >= NuclideCount()) throw std::out_of_range("Nuclide index out of bounds.");
  return Nuclides[i].Element;
}
void TRiverData::SetDischargeRate(int i, double Rate) {
  if (Rate < 0) throw std::invalid_argument("Negative discharge rate not allowed.");
  if (i < 0 || i >= NuclideCount()) throw std::out_of_range("Nuclide index out of bounds.");
  Nuclides[i].Discharge = Rate;
}

TStringArray TRiverData::GetAvailableNuclides(int Index) const {
  return AvailableNucs.at(static_cast<std::size_t>(Index));
}

void TRiverData::AddNuclide(const std::string& Name) {
  if (GetNuclideIndex(Name) >= 0) throw std::invalid_argument("Nuclide already discharged.");
  TRiverNuclide nuclide;
  nuclide.Name = Name;
  nuclide.ID = db::GetNuclideID(Name);
  nuclide.Discharge = 1.0;
  TIDPairing element{-1, ""};
  if (!db::GetNuclideElement(Name, element)) element = {-1, ""};
  nuclide.Element = element.Name;
  const auto at = std::find_if(Nuclides.begin(), Nuclides.end(), [&](const auto& n) { return n.Name > Name; });
  Nuclides.insert(at, nuclide);
  addElement(element.Name, element.ID);
  for (auto& list : AvailableNucs) list.erase(std::remove(list.begin(), list.end(), Name), list.end());
}

void TRiverData::addElement(const std::string& Name, int ID) {
  for (std::size_t e = 0; e < Elements.size(); ++e)
    if (Elements[e].Name == Name) {
      ++ElementCount[e];
      return;
    }
  const auto at = std::find_if(Elements.begin(), Elements.end(), [&](const auto& e) { return e.Name > Name; });
  const auto position = at - Elements.begin();
  Elements.insert(at, TIDPairing{ID, Name});
  ElementCount.insert(ElementCount.begin() + position, 1);
  const auto general = elementValues(ID, GeneralParamHeadings);
  const auto treatment = elementValues(ID, TreatmentParamHeadings);
  GeneralParams.insert(GeneralParams.begin() + position, general);
  DefaultGeneralParams.insert(DefaultGeneralParams.begin() + position, general);
  TreatmentParams.insert(TreatmentParams.begin() + position, treatment);
  DefaultTreatmentParams.insert(DefaultTreatmentParams.begin() + position, treatment);
}

void TRiverData::releaseElement(const std::string& Name) {
  const std::string name = QString::fromStdString(Name).trimmed().toStdString();
  if (name.empty()) return;
  for (std::size_t e = 0; e < Elements.size(); ++e) {
    if (Elements[e].Name != name) continue;
    if (--ElementCount[e] > 0) return;
    Elements.erase(Elements.begin() + e);
    ElementCount.erase(ElementCount.begin() + e);
    GeneralParams.erase(GeneralParams.begin() + e);
    DefaultGeneralParams.erase(DefaultGeneralParams.begin() + e);
    TreatmentParams.erase(TreatmentParams.begin() + e);
    DefaultTreatmentParams.erase(DefaultTreatmentParams.begin() + e);
    return;
  }
}

void TRiverData::RemoveNuclide(const std::string& NameRef) {
  const std::string Name = NameRef;  // the caller may pass a name held by the row removed here
  const int i = GetNuclideIndex(Name);
  if (i < 0) return;
  releaseElement(Nuclides[i].Element);
  Nuclides.erase(Nuclides.begin() + i);
  for (std::size_t k = 0; k < AvailableNucs.size(); ++k) {
    TStringArray model;
    db::GetModelNuclides(TypeIDs[k], model);
    if (std::find(model.begin(), model.end(), Name) == model.end()) continue;
    auto& list = AvailableNucs[k];
    list.insert(std::upper_bound(list.begin(), list.end(), Name), Name);
  }
}

void TRiverData::RemoveAllNuclides() {
  while (!Nuclides.empty()) RemoveNuclide(Nuclides.front().Name);
}

int TRiverData::GetNuclideIndex(const std::string& Name) const {
  for (std::size_t i = 0; i < Nuclides.size(); ++i)
    if (Nuclides[i].Name == Name) return static_cast<int>(i);
  return -1;
}

TStringArray TRiverData::GetElementsInArray() const {
  TStringArray names;
  for (const auto& e : Elements) names.push_back(e.Name);
  return names;
}

TIntArray TRiverData::GetElementIDsInArray() const {
  TIntArray ids;
  for (const auto& e : Elements) ids.push_back(e.ID);
  return ids;
}

TTwoDimStringArray TRiverData::GetIsotopeList() const {
  TTwoDimStringArray lists(Elements.size());
  for (std::size_t e = 0; e < Elements.size(); ++e)
    for (const auto& n : Nuclides)
      if (n.Element == Elements[e].Name) lists[e].push_back(n.Name);
  return lists;
}

TTwoDimDoubleArray TRiverData::GetGeneralParams() const {
  return transposed(GeneralParams, GeneralParamHeadings.size());
}
TTwoDimDoubleArray TRiverData::GetDefaultGeneralParams() const {
  return transposed(DefaultGeneralParams, GeneralParamHeadings.size());
}
TTwoDimDoubleArray TRiverData::GetTreatmentParams() const {
  return transposed(TreatmentParams, TreatmentParamHeadings.size());
}
TTwoDimDoubleArray TRiverData::GetDefaultTreatmentParams() const {
  return transposed(DefaultTreatmentParams, TreatmentParamHeadings.size());
}
void TRiverData::SetGeneralParams(const TTwoDimDoubleArray& Values) {
  takeTransposed(Values, GeneralParams);
}
void TRiverData::SetTreatmentParams(const TTwoDimDoubleArray& Values) {
  takeTransposed(Values, TreatmentParams);
}

}  // namespace velta::models
