// The steps of an atmospheric dose assessment, each one calculator of the recipe: the inputs gathered
// from the recipe and the stored supporting runs, then the dose.
#pragma once

namespace velta::atmos {

enum class TAtmosStep {
  DischargeInfo,  // discharged nuclides, daughters, discharges, nuclide values, dose coefficients
  ReceptorInfo,   // receptor positions, habits, pathway and food codes (individual)
  ReadGridFiles,  // met frequencies (and the population grid of a collective assessment)
  VirevData,      // the plume run's tables
  AgrimoData,     // food concentrations of the food-chain run
  RiskFactor,     // (collective)
  TerradData,     // deposited-gamma results
  AerolData,      // resuspension results
  CollOccLoc,     // the adult's occupancy at the collective receptor (collective)
  IndiDose,       // the individual dose call
  CollDose,       // the collective-dose program
};

}  // namespace velta::atmos
