// One material of the deposited-gamma soil column.
#include "terrad_material.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "velta_db/terrad_interface.h"

namespace velta::models {
namespace {

// Gives 0 when the database has no soil density; Reset then keeps whatever density the material
// has, since it only restores a default above 0.
double defaultDensity() {
  double density = 0;
  return db::GetSoilDensity(density) ? density : 0.0;
}

// The positions in this list are what SelectedIndexes and AvailableIndexes hold, so both index
// lists follow the database's element order.
TTerradElements databaseElements() {
  TTerradElements elements;
  db::ReadTerradMaterialElements(elements);
  return elements;
}

// Compared through QString, so the case folding is Qt's and not limited to ASCII letters.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// upper_bound keeps the list ascending, so an element moved back or forth returns to its database
// place. For example, putting 3 into {1, 4} gives {1, 3, 4}.
void insertAscending(std::vector<int>& list, int value) {
  list.insert(std::upper_bound(list.begin(), list.end(), value), value);
}

}  // namespace

TTerradMaterial::TTerradMaterial(const std::string& NewMaterialName)
    : TTerradMaterial(NewMaterialName, databaseElements(), defaultDensity()) {}

TTerradMaterial::TTerradMaterial(const std::string& NewMaterialName, const TTerradElements& elements,
                                 double density)
    : Elements(elements), Name(NewMaterialName), SoilDensity(density), DefaultDensity(density) {
  // A fraction of -1 marks an element as unselected. select sets it to 0 and unselect back to -1,
  // and AddElement finds unselected elements by this mark.
  for (auto& e : Elements) e.Fraction = -1;
  for (std::size_t k = 0; k < Elements.size(); ++k) AvailableIndexes.push_back(static_cast<int>(k));
}

int TTerradMaterial::Count(int Index) const {
  if (Index == 0) return CountSelected();
  if (Index == 1) return CountAvailable();
  throw std::out_of_range("Index out of bounds.");
}

double TTerradMaterial::TotalFraction() const {
  double sum = 0;
  for (int k : SelectedIndexes) sum += Elements[k].Fraction;
  // Rounding absorbs floating-point sums so IsValidMaterial can compare exactly. For example, 0.3
  // + 0.6 + 0.1 gives 0.9999999999999999; times 100000 that is 99999.99999999999, nearbyint makes
  // it 100000, and dividing gives 1.0.
  return std::nearbyint(sum * 100000.0) / 100000.0;
}

bool TTerradMaterial::IsValidMaterial() const {
  // Only selected elements are summed, so the -1 of unselected ones never lowers the total.
  return TotalFraction() == 1.0 && !Name.empty() && SoilDensity > 0;
}

void TTerradMaterial::setMaterialName(const std::string& name) {
  // A longer name is ignored whole, not cut; the form cuts a typed name to this length before
  // storing it.
  if (static_cast<int>(name.size()) <= MAX_NAME_LENGTH) Name = name;
}

void TTerradMaterial::setMaterialDensity(double density) {
  // Zero, negative and NaN densities all fail the test and leave the density as it was.
  if (density > 0) SoilDensity = density;
}

// The position must be an available one; AddElement ensures this through the -1 mark.
void TTerradMaterial::select(std::size_t position) {
  Elements[position].Fraction = 0;
  AvailableIndexes.erase(std::find(AvailableIndexes.begin(), AvailableIndexes.end(), static_cast<int>(position)));
  insertAscending(SelectedIndexes, static_cast<int>(position));
}

void TTerradMaterial::unselect(std::size_t position) {
  Elements[position].Fraction = -1;
  SelectedIndexes.erase(std::find(SelectedIndexes.begin(), SelectedIndexes.end(), static_cast<int>(position)));
  insertAscending(AvailableIndexes, static_cast<int>(position));
}

void TTerradMaterial::AddElement(const std::string& ElementName) {
  for (std::size_t k = 0; k < Elements.size(); ++k)
    if (sameIgnoringCase(Elements[k].Name, ElementName) && Elements[k].Fraction == -1) {
      // The first match in database order wins.
      select(k);
      return;
    }
}

void TTerradMaterial::RemoveElement(int Index) {
  if (Index < 0 || Index >= CountSelected()) return;
  // Index counts within the selected list, so it is mapped to the element's database position
  // first.
  unselect(SelectedIndexes[Index]);
}

void TTerradMaterial::RemoveElement(const std::string& ElementName) {
  // Unlike AddElement and SetFraction by name, the name must match in case as well.
  for (int position : SelectedIndexes)
    if (Elements[position].Name == ElementName && Elements[position].Fraction != -1) {
      unselect(position);
      return;
    }
}

void TTerradMaterial::SetFraction(int ElementIndex, double Fraction) {
  if (ElementIndex < 0 || ElementIndex >= CountSelected()) return;
  // The fraction is stored unchecked; the form limits it to 0 to 1 and rounds it to two decimals
  // before calling here.
  Elements[SelectedIndexes[ElementIndex]].Fraction = Fraction;
}

void TTerradMaterial::SetFraction(const std::string& ElementName, double Fraction) {
  for (int position : SelectedIndexes)
    if (sameIgnoringCase(Elements[position].Name, ElementName)) {
      Elements[position].Fraction = Fraction;
      return;
    }
}

void TTerradMaterial::Reset() {
  SelectedIndexes.clear();
  AvailableIndexes.clear();
  for (std::size_t k = 0; k < Elements.size(); ++k) {
    Elements[k].Fraction = -1;
    AvailableIndexes.push_back(static_cast<int>(k));
  }
  Name.clear();
  // With no default density above 0, the current density stays.
  if (DefaultDensity > 0) SoilDensity = DefaultDensity;
}

TTerradElement TTerradMaterial::GetSelectedElementDetails(int ElementIndex, int Index) const {
  if (Index != 0 && Index != 1) throw std::out_of_range("Index out of bounds.");
  const auto& list = Index == 0 ? SelectedIndexes : AvailableIndexes;
  // at() raises out_of_range for an ElementIndex outside the chosen list.
  return Elements.at(list.at(ElementIndex));
}

}  // namespace velta::models
