// Plants, animals and transfer rates of the food-chain model.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "arrays.h"

namespace velta {

// One plant food.
struct TAgrimoPlantModel {
  // Every field starts at zero, false or empty, so a TAgrimoPlantModels vector grown by resize()
  // gets blank plants that compare equal to TAgrimoPlantModel{}.
  std::string Name;
  std::string Code;
  std::int32_t ID = 0;
  bool IsUsed = false;
  double Yield = 0;
  double Interception = 0;
  double Interception2 = 0;
  double WeatheringHL = 0;
  double WeatheringHL2 = 0;
  double SoilContamination = 0;
  double PrepLoss = 0;
  double DryWeight = 0;
  double SoilDensity = 0;
  double ResuspensionCoef = 0;
  double DepVel = 0;
  double CropsYear = 0;
  double SoilHL = 0;
  double SoilDepth = 0;
  // These three are 16-bit signed, so they hold only -32768 to 32767; a larger int32 assigned to
  // them does not keep its value.
  std::int16_t EndGrowing = 0;
  std::int16_t EndFallow = 0;
  std::int16_t CompartmentCount = 0;
  double EquilibriumFactor = 0;
  // The defaulted comparison checks every field in declaration order, doubles by exact value, so
  // two plants that differ only by rounding compare unequal.
  bool operator==(const TAgrimoPlantModel&) const = default;
};
using TAgrimoPlantModels = std::vector<TAgrimoPlantModel>;

// One animal.
struct TAgrimoAnimalModel {
  std::string Name;
  std::string Code;
  std::int32_t ID = 0;
  bool IsUsed = false;
  double PastureWeight = 0;
  double SoilIngest = 0;
  double InhRate = 0;
  double LifeSpan = 0;
  double GrazingDens = 0;
  double MassCarcass = 0;
  double MassLiver = 0;
  double MilkProduction = 0;
  double MassCarcassFitted = 0;
  double MassLiverFitted = 0;
  double MassCarcassTrans = 0;
  double MassLiverTrans = 0;
  bool operator==(const TAgrimoAnimalModel&) const = default;
};
using TAgrimoAnimalModels = std::vector<TAgrimoAnimalModel>;

// Transfer rates from compartment CompFrom to compartment CompTo.
struct TSingleTransferRateRecord {
  // One scalar rate per pair of compartments; the two array forms below keep the same pair with a
  // series of rates instead.
  std::int32_t CompFrom = 0;
  std::int32_t CompTo = 0;
  double Rate = 0;
  bool operator==(const TSingleTransferRateRecord&) const = default;
};

struct TSingleArrayTransferRateRecord {
  std::int32_t CompFrom = 0;
  std::int32_t CompTo = 0;
  // Vector equality needs equal length and equal elements, so records whose rate arrays differ in
  // size never compare equal.
  TDoubleArray Rate;
  bool operator==(const TSingleArrayTransferRateRecord&) const = default;
};

struct TMultiArrayTransferRateRecord {
  std::int32_t CompFrom = 0;
  std::int32_t CompTo = 0;
  // Rows may differ in length, and equality compares each row's length and contents.
  TTwoDimDoubleArray Rates;
  bool operator==(const TMultiArrayTransferRateRecord&) const = default;
};

using TAnimalRC = std::vector<TSingleTransferRateRecord>;
using TMultiAnimalRC = std::vector<std::vector<std::vector<TSingleTransferRateRecord>>>;
using TSingleTransferRate = std::vector<std::vector<TSingleArrayTransferRateRecord>>;
using TMultiTransferRate = std::vector<std::vector<TMultiArrayTransferRateRecord>>;

}  // namespace velta
