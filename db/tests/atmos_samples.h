// Small atmospheric assessments for tests of the stores, readers and viewers: every dose is a number
// that names its own indices, so a value read back shows where it came from.
#pragma once

#include <cmath>

#include "velta_db/atmos_dose_records.h"

namespace velta::db::testing {

// Two stacks ("East" discharging Cs-137 and Sr-90, "West" Sr-90 only), receptors "Farm" and
// "Village", age groups "Infant" and "Adult", pathways "Inhalation" and "Resuspension", foods "Cow
// milk" and "Grain", output times 1 and 50 years. Ba-137m comes through the plume model, Y-90 through
// the food-chain and resuspension models. "Village" is not considered for "Infant" (occupancy -1).
// Ingestion: Farm/Infant 100 kg/y of milk, Village/Adult 240 kg/y (the critical rate) of milk, half
// local; Village/Adult grain with a local fraction of 0 (no row).
struct IndiSample {
  AtmosNuclideNames nuclides;
  AtmosIndiDoseRecord run;
};

// Dose of [slot][age][nuclide][column][time][receptor]: four significant digits that name the slot,
// age, nuclide and column, scaled by the time and receptor, so every cell differs.
inline double IndiDose(int block, std::size_t s, std::size_t a, std::size_t n, std::size_t c, std::size_t t,
                       std::size_t r) {
  const double code = 1000.0 * (s + 1) + 100.0 * (a + 1) + 10.0 * (n + 1) + static_cast<double>(c + 1);
  return code * std::pow(10.0, -static_cast<double>(block)) * std::pow(10.0, -2.0 * static_cast<double>(t)) *
         std::pow(10.0, -static_cast<double>(r) * 5.0);
}

inline IndiSample MakeIndiSample(bool variable) {
  IndiSample s;
  auto& n = s.nuclides;
  n.Discharged = {"Cs-137", "Sr-90"};
  n.VirevDaughters = {"Ba-137m"};
  n.VirevParents = {"Cs-137"};
  n.AgrimoDaughters = n.AerolDaughters = {"Y-90"};
  n.AgrimoParents = n.AerolParents = {"Sr-90"};
  auto& r = s.run;
  r.SiteName = "Example Inland Site";
  r.OutputTimes = {1, 50};
  r.ReceptorNames = {"Farm", "Village"};
  r.StackNames = {"East", "West"};
  r.AgeGroups = {"Infant", "Adult"};
  r.Foods = {"Cow milk", "Grain"};
  r.Pathways = {"Inhalation", "Resuspension"};
  r.ReceptorDistances = {500, 2000};
  r.ReceptorBearings = {90, 180};
  r.StackDistances = {0, 50};
  r.StackBearings = {0, 270};
  r.StackHeights = {30, 60.5};
  r.InhalationRates = {1900, 8100};
  r.Occupancy = {{8760.5, 0}, {-1, 4000}};  // [receptor][age]
  r.TimeIndoors = {{0.9, 0.8}, {0.5, 0.5}};
  r.CG = {{0.2, 0.2}, {0.3, 0.3}};
  r.DG = {{0.1, 0.1}, {0.1, 0.15}};
  r.CldBeta = {{0, 0}, {0, 0}};
  r.DepBeta = {{0, 0}, {0, 0.05}};
  r.LocInh = {{1, 1}, {1, 0.9}};
  r.IngestionRates = {{{100, 0}, {0, 240}}, {{0, 0}, {0, 20}}};  // [food][receptor][age]
  r.LocalFractions = {{{1, 0}, {0, 0.5}}, {{0, 0}, {0, 0}}};
  if (variable) {
    r.StackNuclides = {{"Cs-137", "Cs-137"}, {"Sr-90", "Sr-90"}};
    r.YearsOfDischarge = 3;  // the last year has no discharge at all
    r.YearlyNuclides = {{{"Cs-137", "Cs-137", ""}, {"", "", ""}},
                        {{"Sr-90", "", ""}, {"Sr-90", "Sr-90", ""}}};
    r.YearlyRates = {{{1e10, 2e10, 0}, {0, 0, 0}}, {{3e9, 0, 0}, {4e9, 5e9, 0}}};
  } else {
    r.StackNuclides = {{"Cs-137", "Sr-90"}, {"Sr-90", ""}};  // [entry][stack]
    r.StackRates = {{1e10, 4e9}, {3e9, 0}};
  }
  const std::size_t S = 3, A = 2, T = 2, R = 2, P = 2, F = 2;
  const auto six = [&](int block, std::size_t nuclides, std::size_t columns) {
    TSixDimDynArray d(
        S, TFiveDimDynArray(
               A, TFourDimDynArray(nuclides,
                                   TThreeDimDynArray(columns, TTwoDimDoubleArray(T, TDoubleArray(R))))));
    for (std::size_t a0 = 0; a0 < S; ++a0)
      for (std::size_t a1 = 0; a1 < A; ++a1)
        for (std::size_t a2 = 0; a2 < nuclides; ++a2)
          for (std::size_t a3 = 0; a3 < columns; ++a3)
            for (std::size_t a4 = 0; a4 < T; ++a4)
              for (std::size_t a5 = 0; a5 < R; ++a5)
                d[a0][a1][a2][a3][a4][a5] = IndiDose(block, a0, a1, a2, a3, a4, a5);
    return d;
  };
  r.Doses = six(0, 2, P + F);
  r.Doses_P = six(1, 1, P + F);
  r.Doses_F = six(2, 1, F);
  r.Doses_R.assign(S, TFourDimDynArray(A, TThreeDimDynArray(1, TTwoDimDoubleArray(T, TDoubleArray(R)))));
  for (std::size_t a0 = 0; a0 < S; ++a0)
    for (std::size_t a1 = 0; a1 < A; ++a1)
      for (std::size_t t = 0; t < T; ++t)
        for (std::size_t rr = 0; rr < R; ++rr) r.Doses_R[a0][a1][0][t][rr] = IndiDose(3, a0, a1, 0, 0, t, rr);
  return s;
}

// Collective: Cs-137 (with Ba-137m through the plume model) and Sr-90 (with Y-90 through the
// food-chain and resuspension models); foods milk and grain; bands 500 m and 12345 m (stored as
// 12350 m with four significant digits); truncation times 1 and 50 years; occupancy 2.5 h/y.
struct CollSample {
  AtmosNuclideNames nuclides;
  AtmosCollDoseRecord run;
};

// Dose of [nuclide][column][band][time] of block 0 to 3: digits that name the indices.
inline double CollDose(int block, std::size_t d, std::size_t c, std::size_t b, std::size_t t) {
  const double code = 1000.0 * (block + 1) + 100.0 * (d + 1) + 10.0 * (c + 1) + static_cast<double>(b + 1);
  return code * std::pow(10.0, -3.0 * static_cast<double>(t));
}

inline CollSample MakeCollSample(bool variable) {
  CollSample s;
  auto& n = s.nuclides;
  n.Discharged = {"Cs-137", "Sr-90"};
  n.VirevDaughters = {"Ba-137m"};
  n.VirevParents = {"Cs-137"};
  n.AgrimoDaughters = n.AerolDaughters = {"Y-90"};
  n.AgrimoParents = n.AerolParents = {"Sr-90"};
  auto& r = s.run;
  r.TruncationTimes = {1, 50};
  r.Bands = {500, 12345};
  r.FoodCodes = {"MLK", "GRN"};
  r.Occupancy = {2.5, 0.9, 0.2, 0.1, 0.0, 0.05, 1.0, false, {}};
  const std::size_t B = 2, T = 2, C = COLLECTIVE_PATHWAYS + 2;
  const auto four = [&](int block, std::size_t nuclides, std::size_t columns) {
    TFourDimDynArray d(nuclides, TThreeDimDynArray(columns, TTwoDimDoubleArray(B, TDoubleArray(T))));
    for (std::size_t i = 0; i < nuclides; ++i)
      for (std::size_t c = 0; c < columns; ++c)
        for (std::size_t b = 0; b < B; ++b)
          for (std::size_t t = 0; t < T; ++t) d[i][c][b][t] = CollDose(block, i, c, b, t);
    return d;
  };
  r.TotalDoses = four(0, 2, C);
  r.FirstDaughterDoses = four(1, 1, C);
  r.AgrimoDoses = four(2, 1, 2);
  r.AerolDoses.assign(1, TTwoDimDoubleArray(B, TDoubleArray(T)));
  for (std::size_t b = 0; b < B; ++b)
    for (std::size_t t = 0; t < T; ++t) r.AerolDoses[0][b][t] = CollDose(3, 0, 0, b, t);
  if (variable) {
    r.YearsOfDischarge = 2;
    r.YearlyNuclides = {{{"Cs-137", "Cs-137"}}, {{"", "Sr-90"}}};
    r.YearlyRates = {{{1e10, 2e10}}, {{0, 3e9}}};
  }
  return s;
}

}  // namespace velta::db::testing
