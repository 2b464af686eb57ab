// Nuclide data and meteorological parameters of the plume library call, from the database.
#include <algorithm>

#include "velta_db/nuclides.h"
#include "velta_db/virev_interface.h"
#include "virev_calculation.h"

namespace velta::models {
namespace {

bool isMissing(double x) {
  return -x > 0.9999999 && -x < 1.0000001;
}

// A missing value stops the calculation: the library would take -1 as a real rate.
void refuseMissing(const TStringArray& names, const TDoubleArray& values, const std::string& what,
                   Problems& problems) {
  for (std::size_t k = 0; k < names.size(); ++k)
    if (k >= values.size() || isMissing(values[k]) || values[k] < 0)
      problems.push_back("No " + what + " for " + names[k] + ".");
}

}  // namespace

Problems GatherVirevNuclideData(const TModelNuclides& Nuclides, VirevNuclideData& Data) {
  Problems problems;
  Data = VirevNuclideData{};
  Data.DischargedNucs = TModelNuclides::GetDischargedNucs(Nuclides);
  Data.DaughterNucs = TModelNuclides::GetDaughterNucs(Nuclides);
  Data.ParentNucs = TModelNuclides::GetParentNucs(Nuclides);
  Data.DepVel_Dis = TModelNuclides::GetDischParamValues(Nuclides, DEPOSITION_VELOCITY_PARAM);
  Data.DepVel_Dau = TModelNuclides::GetDauParamValues(Nuclides, DEPOSITION_VELOCITY_PARAM);
  Data.Washout_Dis = TModelNuclides::GetDischParamValues(Nuclides, WASHOUT_COEFFICIENT_PARAM);
  Data.Washout_Dau = TModelNuclides::GetDauParamValues(Nuclides, WASHOUT_COEFFICIENT_PARAM);
  refuseMissing(Data.DischargedNucs, Data.DepVel_Dis, "deposition velocity", problems);
  refuseMissing(Data.DaughterNucs, Data.DepVel_Dau, "deposition velocity", problems);
  refuseMissing(Data.DischargedNucs, Data.Washout_Dis, "washout coefficient", problems);
  refuseMissing(Data.DaughterNucs, Data.Washout_Dau, "washout coefficient", problems);
  Data.Discharges.assign(Data.DischargedNucs.size(), 1.0);

  db::GetGammaEnergies(Data.Energy, Data.Attenuation, Data.Param_A, Data.Param_B, Data.KD, Data.EA);
  const auto groups = static_cast<int>(Data.Energy.size());
  if (groups != VIREV_ENERGY_GROUPS)
    problems.push_back("The gamma energy table holds " + std::to_string(groups) +
                       " groups; the plume model needs " + std::to_string(VIREV_ENERGY_GROUPS) + ".");

  db::GetDecayRates(Data.DischargedNucs, Data.Decay_Dis);
  db::GetDecayRates(Data.DaughterNucs, Data.Decay_Dau);
  refuseMissing(Data.DischargedNucs, Data.Decay_Dis, "decay rate", problems);
  refuseMissing(Data.DaughterNucs, Data.Decay_Dau, "decay rate", problems);

  const std::size_t nd = Data.DischargedNucs.size(), n = nd + Data.DaughterNucs.size();
  Data.MaxDistances.assign(n, 3000001.0);
  Data.NucEnergy.assign(n, TDoubleArray(static_cast<std::size_t>(groups), 0.0));
  Data.NucIntensity.assign(n, TDoubleArray(static_cast<std::size_t>(groups), 0.0));
  Data.EnergyCount.assign(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& name = i < nd ? Data.DischargedNucs[i] : Data.DaughterNucs[i - nd];
    int count = 0;
    db::GetGammaLines(name, Data.NucEnergy[i], Data.NucIntensity[i], count);
    Data.EnergyCount[i] = count;
    if (count > groups)
      problems.push_back(name + " has more gamma lines than the plume model's energy groups.");
  }
  Data.BranchRatio.assign(Data.DaughterNucs.size(), -1.0);
  for (std::size_t i = 0; i < Data.DaughterNucs.size(); ++i) {
    double ratio = -1.0;
    if (db::GetBranchRatio(Data.ParentNucs[i], Data.DaughterNucs[i], ratio) && ratio >= 0)
      Data.BranchRatio[i] = ratio;
    else
      problems.push_back("No branch ratio for " + Data.DaughterNucs[i] + " grown in from " +
                         Data.ParentNucs[i] + ".");
  }
  return problems;
}

TIntArray DispersionFormulaCodes(const std::string& SchemeName, std::size_t Categories) {
  if (SchemeName == "Pasquill" && Categories == 8) return {1, 2, 3, 4, 5, 6, 3, 4};
  if (SchemeName == "Hosker - Smith" && Categories == 8) return {7, 8, 9, 10, 11, 12, 9, 10};
  if (SchemeName == "Doury" && Categories == 9) return {13, 13, 13, 14, 14, 14, 13, 13, 13};
  return {};
}

void FillRainCategories(TDoubleArray& Values) {
  if (Values.size() == 8) {
    Values[6] = Values[2];
    Values[7] = Values[3];
  } else if (Values.size() == 9) {
    Values[6] = Values[0];
    Values[7] = Values[1];
    Values[8] = Values[2];
  }
}

Problems GatherVirevMetParameters(int SchemeID, const std::string& SchemeName, int RoughnessID,
                                  const TDoubleArray& WindSpeeds, const TDoubleArray& MixingDepths,
                                  VirevMetParameters& Met) {
  Problems problems;
  Met = VirevMetParameters{};
  TIntArray maxWind, minWind;
  TDoubleArray defaultWind, defaultMixing;
  if (!db::GetMetCategories(SchemeID, Met.CategoryID, Met.CategoryName, defaultWind, maxWind, minWind,
                            defaultMixing, Met.IsRaining))
    problems.push_back("No meteorological categories for the scheme " + SchemeName + ".");
  if (!db::GetHoskerCoefficients(RoughnessID, Met.HoskerA, Met.HoskerB, Met.HoskerC, Met.HoskerD, Met.HoskerF,
                                 Met.HoskerG, Met.HoskerH, Met.HoskerI))
    problems.push_back("No Hosker coefficients for the roughness class.");
  else if (Met.HoskerA.size() != 6)
    problems.push_back("The Hosker coefficients need six dry categories.");
  if (!db::GetRoughnessIndex(RoughnessID, Met.RoughCoeff))
    problems.push_back("No roughness index for the roughness class.");
  Met.WindSpeed = WindSpeeds;
  Met.MixingDepth = MixingDepths;
  if (Met.WindSpeed.size() != Met.CategoryID.size() || Met.MixingDepth.size() != Met.CategoryID.size()) {
    problems.push_back("Wind speeds and mixing layer heights are needed for every category of " + SchemeName +
                       ".");
    return problems;
  }
  FillRainCategories(Met.WindSpeed);
  FillRainCategories(Met.MixingDepth);
  Met.HardwiredDLL_IKAT = DispersionFormulaCodes(SchemeName, Met.CategoryID.size());
  if (Met.HardwiredDLL_IKAT.empty())
    problems.push_back("The scheme " + SchemeName + " with " + std::to_string(Met.CategoryID.size()) +
                       " categories is not one the plume model knows.");
  return problems;
}

}  // namespace velta::models
