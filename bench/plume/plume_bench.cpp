// A whole plume run: 15 discharged nuclides and 5 daughters (2 of them integrated), 30 distances,
// 8 categories (2 raining), 4 release heights, 12 energy groups and gamma lines on every nuclide.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "virev.h"

namespace {

std::vector<int> codes(const std::string& name) {
  std::vector<int> c(8, 32);
  for (size_t k = 0; k < name.size() && k < 8; ++k) c[k] = static_cast<unsigned char>(name[k]);
  return c;
}

void BM_PlumeRun(benchmark::State& state) {
  const int ndisch = 15, ndaugh = 5, nn = ndisch + ndaugh, ntable = 12, nhite = 4, ndists = 30, ncat = 8;
  std::vector<double> energy(ntable), dperfl(ntable, 1.0), zamus(ntable), par1(ntable, 1.0),
      par2(ntable, 0.05), ftods(ntable);
  for (int g = 0; g < ntable; ++g) {
    energy[g] = 0.01 * std::pow(1.6, g);                // 0.01 … 1.8 MeV
    zamus[g] = 0.02 / std::sqrt(1.0 + 10 * energy[g]);  // [1/m]
    ftods[g] = 1e-12 * energy[g];
  }
  std::vector<double> heights{10.0, 30.0, 60.0, 120.0}, distances;
  for (int d = 1; d <= ndists; ++d) distances.push_back(100.0 * std::pow(1.2, d));
  const double z0 = 0.3, ucor = 0.2, c1 = 1.5, c2 = 0.01, d1 = 0.3, d2 = 0.7;
  std::vector<double> a1{0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, a2(6, 1e-3), b1(6, 0.9), b2(6, 0.5);
  std::vector<double> dstmax(nn, 3000001.0), discharge(ndisch, 1.0);
  std::vector<int> dischNames, daughNames, parentNames;
  for (int i = 0; i < ndisch; ++i) {
    const auto c = codes("N" + std::to_string(i));
    dischNames.insert(dischNames.end(), c.begin(), c.end());
  }
  for (int j = 0; j < ndaugh; ++j) {
    const auto c = codes("D" + std::to_string(j)), p = codes("N" + std::to_string(j));
    daughNames.insert(daughNames.end(), c.begin(), c.end());
    parentNames.insert(parentNames.end(), p.begin(), p.end());
  }
  std::vector<int> ngamma(nn, 3);
  std::vector<double> lineEnergy(static_cast<size_t>(nn) * ntable, 0.0),
      lineIntensity(lineEnergy.size(), 0.0);
  for (int i = 0; i < nn; ++i)
    for (int j = 0; j < 3; ++j) {
      lineEnergy[i + nn * j] = 0.05 + 0.1 * ((i + 3 * j) % 15);
      lineIntensity[i + nn * j] = 0.3;
    }
  std::vector<double> dischDec(ndisch, 0.5), daughDec(ndaugh, 20.0), brat(ndaugh, 1.0);
  std::vector<double> dischVG(ndisch, 0.001), daughVG{0.001, 0.001, 0.001, 0.002, 0.0},
      dischWash(ndisch, 1e-4), daughWash(ndaugh, 1e-4);
  std::vector<double> wind{1, 2, 3, 5, 5, 3, 2, 4};
  std::vector<int> ikat{1, 2, 3, 4, 5, 6, 4, 4}, irain{0, 0, 0, 0, 0, 0, 1, 1};
  std::vector<double> hlid{1300, 900, 850, 800, 400, 200, 800, 800};  // above every release height
  const size_t outputs = static_cast<size_t>(nn) * ndists * ncat * nhite;
  std::vector<double> air(outputs), deposition(outputs), dose(outputs);
  int ifail = 0;
  for (auto _ : state) {
    ifail = 0;
    VIREV(&ntable, energy.data(), dperfl.data(), zamus.data(), par1.data(), par2.data(), ftods.data(),
          heights.data(), &nhite, &ndists, distances.data(), &z0, &ucor, &ncat, a1.data(), a2.data(),
          b1.data(), b2.data(), &c1, &c2, &d1, &d2, dstmax.data(), discharge.data(), dischNames.data(),
          daughNames.data(), parentNames.data(), ngamma.data(), lineEnergy.data(), lineIntensity.data(),
          dischDec.data(), daughDec.data(), brat.data(), dischVG.data(), daughVG.data(), dischWash.data(),
          daughWash.data(), &ndisch, &ndaugh, wind.data(), ikat.data(), hlid.data(), irain.data(), air.data(),
          deposition.data(), dose.data(), &ifail);
    benchmark::DoNotOptimize(dose.data());
  }
  if (ifail != 0) state.SkipWithError(("VIREV ifail " + std::to_string(ifail)).c_str());
}
// The call runs its units on several threads: wall time, with the CPU time of the whole process.
BENCHMARK(BM_PlumeRun)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
