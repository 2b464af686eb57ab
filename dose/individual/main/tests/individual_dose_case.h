// A complete ATMINDMAIN argument block built from named vectors, for tests and the benchmark.
//
// Counts follow from the vectors where they can; names are given as texts and turned into the integer
// character codes the main program passes (8 per nuclide name, 3 per pathway code, blank-padded).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "atmindmain.h"

namespace velta::dose::testing {

inline std::vector<std::int32_t> toCodes(const std::vector<std::string>& names, std::size_t width) {
  std::vector<std::int32_t> codes;
  for (const std::string& name : names)
    for (std::size_t j = 0; j < width; ++j)
      codes.push_back(j < name.size() ? static_cast<unsigned char>(name[j]) : 32);
  return codes;
}

struct IndividualDoseCase {
  // Geometry [m], [degrees].
  std::vector<double> receptorBearings, stackBearings, receptorDistances, stackDistances;
  std::int32_t nsect = 4;
  double metStartAngle = 0.0;
  std::vector<double> metValues;  // (ncat, nsect)
  std::int32_t ncat = 1;
  // Nuclides and their lists.
  // When not empty, passed as DepNucDB, DepNucG (deposited gamma) and DepNucR (resuspension) in place of
  // depNuclides, which is always the food-chain list DepNucF.
  std::vector<std::string> depBetaNuclides, depGammaNuclides, depResuspensionNuclides;
  std::vector<std::string> discharged, depNuclides, cloudNuclides, virevDaughters, virevParents,
      agrimoParents, aerolParents;
  std::vector<std::vector<std::string>> stackNuclides;  // each stack's own list
  std::vector<std::vector<double>> stackDischarges;     // [Bq per year], by position in the stack's own list
  // Plume tables per unit discharge (ndists, ncat, entries, NHITE).
  std::vector<double> distances, airConc, depRate, clGamma, airConcDau, depRateDau, clGammaDau;
  std::vector<std::int32_t> stackHeightIndices;
  std::int32_t nhite = 1;
  // Model outputs.
  std::vector<double> cloudBeta, aerol, aerolDau, terrad, depBeta, delay, depositedDecayRate, agrimoDecayRate,
      foodContam, foodContamDau, milkProdDep, milkProdDau;
  std::vector<std::int32_t> specActNuc;
  std::vector<std::string> nonFoodPath, foodPath;
  std::int32_t ntim = 1, nage = 1;
  // Habits and dose coefficients.
  std::vector<double> ingestionRate, inhalationRate, dcIng, dcInh, dcInhAerol, dcIngVirev, dcIngAgrimo,
      dcInhDaughters, occupancy, indoorFrac, cloudLF, depositedLF, cloudBetaLF, depBetaLF, inhaleLF;
  std::vector<std::int32_t> recipeTimes;
  // Outputs [µSv], filled with a marker before the call so that untouched arrays show.
  std::vector<double> doses, dosesP, dosesF, dosesR;
  static constexpr double UNTOUCHED = -123.0;

  std::int32_t nRec() const { return static_cast<std::int32_t>(receptorDistances.size()); }
  std::int32_t nStack() const { return static_cast<std::int32_t>(stackDistances.size()); }
  std::int32_t fullnum() const { return static_cast<std::int32_t>(discharged.size()); }
  std::int32_t numDep() const { return static_cast<std::int32_t>(depNuclides.size()); }
  std::int32_t numDepG() const {
    return depGammaNuclides.empty() ? numDep() : static_cast<std::int32_t>(depGammaNuclides.size());
  }
  std::int32_t numDepR() const {
    return depResuspensionNuclides.empty() ? numDep()
                                           : static_cast<std::int32_t>(depResuspensionNuclides.size());
  }
  std::int32_t numDaugh() const { return static_cast<std::int32_t>(virevDaughters.size()); }
  std::int32_t numDaughF() const { return static_cast<std::int32_t>(agrimoParents.size()); }
  std::int32_t numDaughR() const { return static_cast<std::int32_t>(aerolParents.size()); }
  std::int32_t ndists() const { return static_cast<std::int32_t>(distances.size()); }
  std::int32_t npath() const { return static_cast<std::int32_t>(nonFoodPath.size()); }
  std::int32_t npathf() const { return static_cast<std::int32_t>(foodPath.size()); }

  // Sizes every habit, coefficient and model array from the counts with the given value, where empty.
  void fillDefaults() {
    // A negative count (a case built to be refused) sizes nothing.
    const std::size_t a = std::max(0, nage), r = nRec(), t = std::max(0, ntim), f = npathf();
    auto fill = [](std::vector<double>& v, std::size_t size, double value) {
      if (v.empty()) v.assign(size, value);
    };
    fill(metValues, static_cast<std::size_t>(ncat) * nsect, 1.0 / (ncat * nsect));
    fill(cloudBeta, cloudNuclides.size(), 0.0);
    fill(aerol, t * numDepR(), 0.0);
    fill(aerolDau, t * numDaughR(), 0.0);
    fill(terrad, t * numDepG(), 0.0);
    fill(depBeta, t * numDep(), 0.0);
    fill(delay, f, 0.0);
    fill(depositedDecayRate, numDep(), 0.0);
    fill(agrimoDecayRate, numDaughF(), 0.0);
    fill(foodContam, f * t * numDep(), 0.0);
    fill(foodContamDau, f * t * numDaughF(), 0.0);
    fill(milkProdDep, numDep(), 0.0);
    fill(milkProdDau, numDaughF(), 0.0);
    fill(ingestionRate, a * f * r, 0.0);
    fill(inhalationRate, a, 1.0);
    fill(dcIng, a * fullnum(), 0.0);
    fill(dcInh, a * fullnum(), 0.0);
    fill(dcInhAerol, a * numDaughR(), 0.0);
    fill(dcIngVirev, a * numDaugh(), 0.0);
    fill(dcIngAgrimo, a * numDaughF(), 0.0);
    fill(dcInhDaughters, a * numDaugh(), 0.0);
    fill(occupancy, a * r, 8760.0);
    for (auto* v : {&indoorFrac, &cloudLF, &depositedLF, &cloudBetaLF, &depBetaLF, &inhaleLF})
      fill(*v, a * r, 0.0);
    const std::size_t plumeDau = static_cast<std::size_t>(ndists()) * ncat * numDaugh() * nhite;
    fill(airConcDau, plumeDau, 0.0);
    fill(depRateDau, plumeDau, 0.0);
    fill(clGammaDau, plumeDau, 0.0);
    if (specActNuc.empty()) specActNuc.assign(fullnum(), 0);
    if (stackHeightIndices.empty()) stackHeightIndices.assign(nStack(), 1);
    if (recipeTimes.empty())
      for (int k = 1; k <= ntim; ++k) recipeTimes.push_back(k);
  }

  std::int32_t run() {
    fillDefaults();
    const std::int32_t nr = nRec(), ns = nStack(), full = fullnum(), nDep = numDep(), nD = numDaugh(),
                       nDR = numDaughR(), nDF = numDaughF(),
                       nCB = static_cast<std::int32_t>(cloudNuclides.size()), nd = ndists(), np = npath(),
                       npf = npathf();
    std::vector<std::int32_t> counts;
    std::vector<std::string> indiNames;
    std::vector<double> indiDischarges;
    for (int s = 0; s < ns; ++s) {
      counts.push_back(static_cast<std::int32_t>(stackNuclides[s].size()));
      for (int i = 0; i < full; ++i) {
        indiNames.push_back(i < counts.back() ? stackNuclides[s][i] : "");
        indiDischarges.push_back(i < counts.back() ? stackDischarges[s][i] : 0.0);
      }
    }
    const auto indi = toCodes(indiNames, 8), dis = toCodes(discharged, 8), dep = toCodes(depNuclides, 8),
               cloud = toCodes(cloudNuclides, 8), vd = toCodes(virevDaughters, 8),
               vp = toCodes(virevParents, 8), ap = toCodes(agrimoParents, 8), rp = toCodes(aerolParents, 8),
               nonFood = toCodes(nonFoodPath, 3),
               depDB = depBetaNuclides.empty() ? dep : toCodes(depBetaNuclides, 8),
               depG = depGammaNuclides.empty() ? dep : toCodes(depGammaNuclides, 8),
               depR = depResuspensionNuclides.empty() ? dep : toCodes(depResuspensionNuclides, 8),
               food = toCodes(foodPath, 3);
    const std::size_t slots = ns + 1, all = np + npf, a = std::max(0, nage), t = std::max(0, ntim);
    doses.assign(slots * a * full * all * t * nr, UNTOUCHED);
    dosesP.assign(slots * a * nD * all * t * nr, UNTOUCHED);
    dosesF.assign(slots * a * nDF * npf * t * nr, UNTOUCHED);
    dosesR.assign(slots * a * nDR * t * nr, UNTOUCHED);
    const std::int32_t nDepDB =
        depBetaNuclides.empty() ? nDep : static_cast<std::int32_t>(depBetaNuclides.size());
    const std::int32_t nDepG = numDepG(), nDepR = numDepR();
    std::int32_t iFail = -1;
    ATMINDMAIN(&iFail, &nr, &ns, receptorBearings.data(), stackBearings.data(), receptorDistances.data(),
               stackDistances.data(), &nsect, &metStartAngle, &full, counts.data(), &nDep, &nD, &nDR, &nDF,
               &nDepG, &nDepR, &nDepDB, &nCB, indi.data(), dis.data(), dep.data(), depG.data(), depR.data(),
               depDB.data(), cloud.data(), vd.data(), vp.data(), ap.data(), rp.data(), &nd, &ncat, &np, &npf,
               &ntim, metValues.data(), airConc.data(), depRate.data(), clGamma.data(), airConcDau.data(),
               depRateDau.data(), clGammaDau.data(), stackHeightIndices.data(), &nhite, distances.data(),
               cloudBeta.data(), aerol.data(), aerolDau.data(), terrad.data(), depBeta.data(), delay.data(),
               depositedDecayRate.data(), agrimoDecayRate.data(), foodContam.data(), foodContamDau.data(),
               specActNuc.data(), indiDischarges.data(), nonFood.data(), food.data(), milkProdDep.data(),
               milkProdDau.data(), &nage, ingestionRate.data(), inhalationRate.data(), dcIng.data(),
               dcInh.data(), dcInhAerol.data(), dcIngVirev.data(), dcIngAgrimo.data(), dcInhDaughters.data(),
               occupancy.data(), indoorFrac.data(), cloudLF.data(), depositedLF.data(), doses.data(),
               dosesP.data(), dosesF.data(), dosesR.data(), cloudBetaLF.data(), depBetaLF.data(),
               inhaleLF.data(), recipeTimes.data());
    return iFail;
  }

  // Doses(s, a, n, p, t, r) with s from 0 and the rest from 1.
  double dose(int s, int a, int n, int p, int t, int r) const {
    const std::size_t slots = nStack() + 1, all = npath() + npathf();
    return doses[((((static_cast<std::size_t>(r - 1) * ntim + t - 1) * all + p - 1) * fullnum() + n - 1) *
                      nage +
                  a - 1) *
                     slots +
                 s];
  }
};

}  // namespace velta::dose::testing
