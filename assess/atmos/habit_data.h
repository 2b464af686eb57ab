// Habits of the people at each receptor, per age group: occupancy and location factors, the breathing
// rate of each age group and what they eat. Reference values (ages, foods, default rates and occupancy)
// come from the database when the set is made.
#pragma once

#include <array>
#include <string>

#include "atmos_records.h"
#include "reference_records.h"
#include "velta_types.h"

namespace velta::atmos {

// The seven occupancy values of a habit record by their index.
enum OccupancyIndex : int {
  CloudGammaLF = 0,
  DepGammaLF = 1,
  TimeAtReceptor = 2,  // [h/y]
  FractionIndoors = 3,
  CloudBetaLF = 4,
  DepBetaLF = 5,
  InhalationLF = 6,
};
inline constexpr int OCCUPANCY_VALUES = 7;

class THabitData {
 public:
  THabitData();  // reads the reference data; no receptors

  int AgeCount() const { return static_cast<int>(Ages.size()); }
  int FoodCount() const { return static_cast<int>(Foods.size()); }
  int ReceptorCount() const { return static_cast<int>(HabitData.size()); }
  bool FromLoad() const { return Reloaded; }
  void SetFromLoad(bool Value) { Reloaded = Value; }

  // One record per age group: used, default occupancy, every food eaten at the critical rate, all local.
  void AddReceptor();
  void DeleteReceptor(int Index);  // an index out of range does nothing
  // Empties ages, foods, default ingestion rates and habits (not the breathing rates or occupancy).
  void Clear();
  // With no habits held: not from a load, and the reference data read again.
  void FillifEmpty();
  // The food entries and the used flag of one age group; occupancy is not copied.
  void CopyAge(int AgeIndex, int ReceptorFrom, int ReceptorTo);
  void CopyReceptor(int ReceptorFrom, int ReceptorTo);
  static void Copy(const THabitData& CopyFrom, THabitData& CopyTo);

  // Every indexed access below throws std::out_of_range "Index out of bounds." for an index out of range.
  const TIngestionRate& GetDefaultIngRate(int Age, int Food) const;
  double GetDefaultInhRate(int Age) const;  // [m3/y]
  const std::string& GetAge(int Index) const;
  const std::string& GetFood(int Index) const;
  TIngRateType GetIngRateType(int Receptor, int Age, int Food) const;
  void SetIngRateType(int Receptor, int Age, int Food, TIngRateType Value);
  double GetIngRate(int Receptor, int Age, int Food) const;
  void SetIngRate(int Receptor, int Age, int Food, double Value);
  double GetRateFraction(int Receptor, int Age, int Food) const;
  void SetRateFraction(int Receptor, int Age, int Food, double Value);
  bool GetIngestedFlag(int Receptor, int Age, int Food) const;
  void SetIngestedFlag(int Receptor, int Age, int Food, bool Value);
  // Rate x local fraction.
  double GetScaledIngRate(int Receptor, int Age, int Food) const;
  double GetInhalationRate(int Age) const;  // [m3/y]
  // Throws std::invalid_argument "Inhalation rate not valid." for a negative rate (after the age check).
  void SetInhalationRate(int Age, double Value);
  bool GetRecordUsed(int Receptor, int Age) const;
  void SetRecordUsed(int Receptor, int Age, bool IsUsed);
  // An occupancy index outside 0..6 reads 0 and writes nothing.
  double GetOccupancyData(int Receptor, int Age, int Index) const;
  void SetOccupancyData(int Receptor, int Age, int Index, double Value);
  double GetDefaultOccupancy(int Index) const;
  void SetDefaultOccupancy(int Index, double Value);

  const THabitRecord& Record(int Receptor, int Age) const;
  THabitRecord& Record(int Receptor, int Age);

 private:
  void loadReferenceData();
  const TIngRecord& food(int Receptor, int Age, int Food) const;
  TIngRecord& food(int Receptor, int Age, int Food);

  TStringArray Foods;
  TStringArray Ages;
  bool Reloaded = false;
  std::vector<std::vector<THabitRecord>> HabitData;  // by receptor, then age group
  TIngestionRates DefaultIngestionRates;            // by age group, then food
  TDoubleArray DefaultInhalationRates;
  TDoubleArray InhalationRates;
  std::array<double, OCCUPANCY_VALUES> DefaultOccupancy{};
};

}  // namespace velta::atmos
