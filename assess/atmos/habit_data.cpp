// Habits per receptor and age group.
#include "habit_data.h"

#include <stdexcept>

#include "velta_db/atmos_interface.h"
#include "velta_db/reference_data.h"

namespace velta::atmos {
namespace {

// Marked noreturn so check() can end on it from a void function. Every range failure in the
// accessors below goes through this one exception and message.
[[noreturn]] void outOfBounds() {
  throw std::out_of_range("Index out of bounds.");
}

// Half-open check: with count 3, the indices 0, 1 and 2 pass and -1 or 3 throw. A count of 0 makes
// every index throw.
void check(int index, int count) {
  if (index < 0 || index >= count) outOfBounds();
}

// Returns the record field for an OccupancyIndex by reference, so one switch serves both reads and
// writes. Index 6 (InhalationLF) reaches LocInh through the default branch, and so would any other
// value; the callers range-check first, so only 0..6 arrive here.
double& occupancyField(THabitRecord& r, int index) {
  switch (index) {
    case CloudGammaLF: return r.CG;
    case DepGammaLF: return r.DG;
    case TimeAtReceptor: return r.TimeAtX;
    case FractionIndoors: return r.FractionIndoors;
    case CloudBetaLF: return r.CldBeta;
    case DepBetaLF: return r.DepBeta;
    default: return r.LocInh;
  }
}

}  // namespace

THabitData::THabitData() {
  loadReferenceData();
}

void THabitData::loadReferenceData() {
  // Clears the three lists before they are refilled, so a reload does not append to the entries
  // from an earlier read.
  Ages.clear(), Foods.clear(), DefaultIngestionRates.clear();
  db::GetAges(Ages);
  db::GetAtmosFoods(Foods);
  // The ingestion query gets copies of the age and food lists, so whatever it does to its
  // arguments leaves Ages and Foods as read above.
  TStringArray ages = Ages, foods = Foods;
  // A failed query leaves no partial rows behind. The resize below then fills the table with
  // default-constructed rates.
  if (!db::GetIngestionRates("Atmospheric", ages, foods, DefaultIngestionRates)) DefaultIngestionRates.clear();
  // Pads or trims the table to one row per age and one entry per food. GetDefaultIngRate and
  // AddReceptor can then index [age][food] for any age below AgeCount and any food below
  // FoodCount.
  DefaultIngestionRates.resize(Ages.size());
  for (auto& byFood : DefaultIngestionRates) byFood.resize(Foods.size());
  DefaultInhalationRates.clear();
  TStringArray inhalationAges;
  // The age names from the inhalation query replace Ages only when they pair one to one with the
  // returned rates. Otherwise the names from GetAges stay.
  if (db::GetInhalationRates(inhalationAges, DefaultInhalationRates) &&
      inhalationAges.size() == DefaultInhalationRates.size()) {
    Ages = inhalationAges;  // the same age groups in the same order
  }
  // Keeps exactly one breathing rate per age group, and groups with no rate read 0. For example, 3
  // rates for 5 ages leaves the last two at 0.
  DefaultInhalationRates.resize(Ages.size(), 0.0);
  // The editable rates start as a copy of the defaults. SetInhalationRate later changes only this
  // copy.
  InhalationRates = DefaultInhalationRates;
  double occupancy = 0, indoors = 0, cg = 0, dg = 0, cldBeta = 0, depBeta = 0, inh = 0;
  if (db::GetOccupancyDefaults(occupancy, indoors, cg, dg, cldBeta, depBeta, inh)) {
    // The values are listed in OccupancyIndex order. If the query fails, DefaultOccupancy keeps
    // its previous values, which are zeros right after construction.
    DefaultOccupancy = {cg, dg, occupancy, indoors, cldBeta, depBeta, inh};
  }
}

void THabitData::AddReceptor() {
  // Sized from the current Ages, so the new receptor's row length matches AgeCount at the time it
  // is added.
  std::vector<THabitRecord> byAge(Ages.size());
  for (int a = 0; a < AgeCount(); ++a) {
    THabitRecord& r = byAge[a];
    r.Is_Used = true;
    // Copies each default occupancy value into the record through occupancyField, index by index.
    for (int k = 0; k < OCCUPANCY_VALUES; ++k) occupancyField(r, k) = DefaultOccupancy[k];
    for (int f = 0; f < FoodCount(); ++f) {
      // One entry per food, in Foods order, so entry f of a record matches GetFood(f).
      r.IngestionData.push_back({TIngRateType::Critical, DefaultIngestionRates[a][f].Critical, 1.0, true});
    }
  }
  HabitData.push_back(std::move(byAge));
}

void THabitData::DeleteReceptor(int Index) {
  // Erasing shifts every later receptor down by one index.
  if (Index >= 0 && Index < ReceptorCount()) HabitData.erase(HabitData.begin() + Index);
}

void THabitData::Clear() {
  Ages.clear();
  DefaultIngestionRates.clear();
  Foods.clear();
  HabitData.clear();
}

void THabitData::FillifEmpty() {
  // Only an empty habit set is refilled. Existing receptors keep the ages and foods they were
  // built with.
  if (!HabitData.empty()) return;
  Reloaded = false;
  loadReferenceData();
}

void THabitData::CopyAge(int AgeIndex, int ReceptorFrom, int ReceptorTo) {
  // Any out-of-range index makes the copy do nothing silently, unlike the accessors below, which
  // throw.
  if (AgeIndex < 0 || AgeIndex >= AgeCount() || ReceptorFrom < 0 || ReceptorFrom >= ReceptorCount() ||
      ReceptorTo < 0 || ReceptorTo >= ReceptorCount()) {
    return;
  }
  const THabitRecord& from = HabitData[ReceptorFrom][AgeIndex];
  THabitRecord& to = HabitData[ReceptorTo][AgeIndex];
  // Replaces the whole food list, so the target takes the source's entry count and order.
  to.IngestionData = from.IngestionData;
  to.Is_Used = from.Is_Used;
}

void THabitData::CopyReceptor(int ReceptorFrom, int ReceptorTo) {
  // Goes age by age through CopyAge, so the target's occupancy values stay as they were.
  for (int a = 0; a < AgeCount(); ++a) CopyAge(a, ReceptorFrom, ReceptorTo);
}

// Copies every member except Reloaded, so CopyTo keeps its own load flag.
void THabitData::Copy(const THabitData& CopyFrom, THabitData& CopyTo) {
  CopyTo.Ages = CopyFrom.Ages;
  CopyTo.Foods = CopyFrom.Foods;
  CopyTo.DefaultIngestionRates = CopyFrom.DefaultIngestionRates;
  CopyTo.DefaultInhalationRates = CopyFrom.DefaultInhalationRates;
  CopyTo.DefaultOccupancy = CopyFrom.DefaultOccupancy;
  CopyTo.InhalationRates = CopyFrom.InhalationRates;
  CopyTo.HabitData = CopyFrom.HabitData;
}

const TIngestionRate& THabitData::GetDefaultIngRate(int Age, int Food) const {
  check(Age, AgeCount());
  check(Food, FoodCount());
  return DefaultIngestionRates[Age][Food];
}

double THabitData::GetDefaultInhRate(int Age) const {
  // Checked against the rate list's own length, which loadReferenceData sized to the age count.
  check(Age, static_cast<int>(DefaultInhalationRates.size()));
  return DefaultInhalationRates[Age];
}

const std::string& THabitData::GetAge(int Index) const {
  check(Index, AgeCount());
  return Ages[Index];
}

const std::string& THabitData::GetFood(int Index) const {
  check(Index, FoodCount());
  return Foods[Index];
}

const THabitRecord& THabitData::Record(int Receptor, int Age) const {
  check(Receptor, ReceptorCount());
  // The age is checked against this receptor's own row length rather than AgeCount, so a receptor
  // built under a different age list is still bounded by its own records.
  check(Age, static_cast<int>(HabitData[Receptor].size()));
  return HabitData[Receptor][Age];
}

THabitRecord& THabitData::Record(int Receptor, int Age) {
  // Routes through the const overload so both overloads share one set of range checks.
  return const_cast<THabitRecord&>(static_cast<const THabitData&>(*this).Record(Receptor, Age));
}

const TIngRecord& THabitData::food(int Receptor, int Age, int Food) const {
  const THabitRecord& r = Record(Receptor, Age);
  // The food index is checked against this record's own entries, not FoodCount.
  check(Food, static_cast<int>(r.IngestionData.size()));
  return r.IngestionData[Food];
}

TIngRecord& THabitData::food(int Receptor, int Age, int Food) {
  return const_cast<TIngRecord&>(static_cast<const THabitData&>(*this).food(Receptor, Age, Food));
}

TIngRateType THabitData::GetIngRateType(int Receptor, int Age, int Food) const {
  return food(Receptor, Age, Food).Rate_Type;
}
void THabitData::SetIngRateType(int Receptor, int Age, int Food, TIngRateType Value) {
  food(Receptor, Age, Food).Rate_Type = Value;
}
double THabitData::GetIngRate(int Receptor, int Age, int Food) const {
  return food(Receptor, Age, Food).Rate;
}
void THabitData::SetIngRate(int Receptor, int Age, int Food, double Value) {
  food(Receptor, Age, Food).Rate = Value;
}
double THabitData::GetRateFraction(int Receptor, int Age, int Food) const {
  return food(Receptor, Age, Food).Local_Fraction;
}
void THabitData::SetRateFraction(int Receptor, int Age, int Food, double Value) {
  food(Receptor, Age, Food).Local_Fraction = Value;
}
bool THabitData::GetIngestedFlag(int Receptor, int Age, int Food) const {
  return food(Receptor, Age, Food).Include;
}
void THabitData::SetIngestedFlag(int Receptor, int Age, int Food, bool Value) {
  food(Receptor, Age, Food).Include = Value;
}
double THabitData::GetScaledIngRate(int Receptor, int Age, int Food) const {
  const TIngRecord& f = food(Receptor, Age, Food);
  // For example, a rate of 100 with a local fraction of 0.25 gives 25.
  return f.Rate * f.Local_Fraction;
}

double THabitData::GetInhalationRate(int Age) const {
  check(Age, static_cast<int>(InhalationRates.size()));
  return InhalationRates[Age];
}

void THabitData::SetInhalationRate(int Age, double Value) {
  check(Age, static_cast<int>(InhalationRates.size()));
  // Written as !(Value >= 0) so that NaN is refused along with negative values. Zero is accepted.
  if (!(Value >= 0)) throw std::invalid_argument("Inhalation rate not valid.");
  InhalationRates[Age] = Value;
}

bool THabitData::GetRecordUsed(int Receptor, int Age) const {
  return Record(Receptor, Age).Is_Used;
}
void THabitData::SetRecordUsed(int Receptor, int Age, bool IsUsed) {
  Record(Receptor, Age).Is_Used = IsUsed;
}

double THabitData::GetOccupancyData(int Receptor, int Age, int Index) const {
  const THabitRecord& r = Record(Receptor, Age);
  // The record is fetched first, so a bad receptor or age throws even when Index is also out of
  // range.
  if (Index < 0 || Index >= OCCUPANCY_VALUES) return 0;
  return occupancyField(const_cast<THabitRecord&>(r), Index);
}

void THabitData::SetOccupancyData(int Receptor, int Age, int Index, double Value) {
  THabitRecord& r = Record(Receptor, Age);
  // As in the getter, receptor and age are checked first (and throw). An occupancy index outside
  // 0..6 then writes nothing.
  if (Index >= 0 && Index < OCCUPANCY_VALUES) occupancyField(r, Index) = Value;
}

double THabitData::GetDefaultOccupancy(int Index) const {
  return Index >= 0 && Index < OCCUPANCY_VALUES ? DefaultOccupancy[Index] : 0;
}

void THabitData::SetDefaultOccupancy(int Index, double Value) {
  if (Index >= 0 && Index < OCCUPANCY_VALUES) DefaultOccupancy[Index] = Value;
}

}  // namespace velta::atmos
