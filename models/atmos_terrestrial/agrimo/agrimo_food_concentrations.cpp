// Food concentrations from the inventories and time integrals of a food-chain solver run.
#include "agrimo_food_concentrations.h"

#include <cmath>
#include <functional>

namespace velta::models {
namespace {

// Dividing a time integral by 365 days turns it into the mean over one year.
constexpr double DAYS_PER_YEAR = 365;

// Number of chain members, read from kind 0; an empty Results gives 0, so every member loop is
// skipped.
std::size_t members(const TFourDimDynArray& results) {
  return results.empty() ? 0 : results[0].size();
}

// After the year end: V for an individual assessment of a variable run (the harvest value S at 365 days for
// crops), else the yearly value with the first year replaced by the harvest value: V - T + S.
double yearEndRule(double V, double T, double S, double time, bool variable, int evx, bool plant) {
  // Example: V = 10, T = 4, S = 3 gives 9 outside the individual variable case. With variable and
  // evx 1, a time of 400 returns V unchanged. A time of 365 (within 0.01) returns S for a crop,
  // but for soil it still falls through to V - T + S.
  if (variable && evx == 1) {
    if (std::fabs(time - DAYS_PER_YEAR) >= 0.01) return V;
    if (plant) return S;
  }
  return V - T + S;
}

using ValueFunction = std::function<double(std::size_t kind, std::size_t member, std::size_t time)>;

// Returns false with both tables untouched when Times lacks the harvest day or 364.9, or when N
// exceeds the number of times (which keeps Times[t] in range below). Food gets N zeroed entries
// per member. Only entries after the year-end slot are written, so earlier times and the year-end
// slot itself stay 0.
bool cropConcentrations(int N, const CropInputs& In, const TDoubleArray& Times,
                        const TFourDimDynArray& Results, const ValueFunction& F, TTwoDimDoubleArray& Food,
                        TTwoDimDoubleArray& Soil) {
  const auto idx = FindHarvestIndexes(Times, In.HarvestDay);
  if (idx.I1 == 0 || idx.I2 == 0 || N > static_cast<int>(Times.size())) return false;
  const std::size_t m = members(Results);
  if (In.WithSoil) {
    // Soil gets one column more than Food; SoilConcentrations writes only the year-end slot and
    // the times after it.
    Soil.assign(m, TDoubleArray(static_cast<std::size_t>(N) + 1, 0.0));
    SoilConcentrations(N, idx.I2, Times, Results, In.SoilDensity, In.SoilDepth, In.IsVariable, In.EvxTypeFlag,
                       Soil);
  }
  Food.assign(m, TDoubleArray(static_cast<std::size_t>(N), 0.0));
  const double M = In.Yield;
  for (std::size_t i = 0; i < m; ++i) {
    // Harvest value: the kind 0 inventory at the 0-based harvest slot, per yield; for example, I1
    // = 3 reads time index 2.
    const double S = F(0, i, static_cast<std::size_t>(idx.I1 - 1)) / M;
    // Year-end integral per yield and per year; yearEndRule subtracts it so that the harvest value
    // S replaces the first year's share.
    const double T = F(1, i, static_cast<std::size_t>(idx.I2 - 1)) / (M * DAYS_PER_YEAR);
    // j counts 1-based from I2 + 1 to N, so t runs 0-based from I2 to N - 1.
    for (int j = idx.I2 + 1; j <= N; ++j) {
      const auto t = static_cast<std::size_t>(j - 1);
      const double V = F(1, i, t) / (M * DAYS_PER_YEAR);
      Food[i][t] = yearEndRule(V, T, S, Times[t], In.IsVariable, In.EvxTypeFlag, true);
    }
  }
  return true;
}

// Positions of the output-compartment list summed by a crop: those eaten as they are, those whose
// surface is partly lost in preparation.
ValueFunction cropSum(const TFourDimDynArray& r, std::initializer_list<std::size_t> whole,
                      std::initializer_list<std::size_t> prepared, double keep) {
  // The initializer lists are copied into vectors because their backing arrays end with this call
  // while the returned function lives on. Results is held by reference and must outlive the
  // function.
  const std::vector<std::size_t> w(whole), p(prepared);
  return [&r, w, p, keep](std::size_t kind, std::size_t i, std::size_t t) {
    double sum = 0, surface = 0;
    for (auto pos : w) sum += r[kind][i][pos][t];
    for (auto pos : p) surface += r[kind][i][pos][t];
    // Example: whole positions summing to 5, prepared ones summing to 10 and keep 0.8 give 5 + 8 =
    // 13.
    return sum + keep * surface;
  };
}

}  // namespace

// Times are compared exactly, so a harvest day of 100 matches only a time of 100.0, and only the
// first match of each counts. Example: Times {0, 100, 364.9, 365} and day 100 give I1 = 2 and I2 =
// 3.
HarvestIndexes FindHarvestIndexes(const TDoubleArray& Times, int HarvestDay) {
  HarvestIndexes idx;
  for (std::size_t t = 0; t < Times.size(); ++t) {
    if (idx.I1 == 0 && Times[t] == static_cast<double>(HarvestDay)) idx.I1 = static_cast<int>(t) + 1;
    if (idx.I2 == 0 && Times[t] == YEAR_END_DAY) idx.I2 = static_cast<int>(t) + 1;
  }
  return idx;
}

void SoilConcentrations(int N, int I2, const TDoubleArray& Times, const TFourDimDynArray& Results,
                        double SoilDensity, double SoilDepth, bool IsVariable, int EvxTypeFlag,
                        TTwoDimDoubleArray& Soil) {
  // Soil mass per km2 in kg: g/cm3 times 1000 gives kg/m3, cm over 100 gives m, and times 1e6
  // takes m2 to km2, matching the yield's kg/km2. Example: 1.5 g/cm3 and 20 cm give 3e8.
  const double D = SoilDensity * 1000 * (SoilDepth / 100) * 1000000;
  // Variable runs use the inventory after the year end, and other runs use the time integral; S
  // always comes from the inventory.
  const std::size_t kind = IsVariable ? 0 : 1;
  const auto yearEnd = static_cast<std::size_t>(I2 - 1);
  for (std::size_t i = 0; i < members(Results); ++i) {
    const auto& r = Results;
    const double S = r[0][i][0][yearEnd] / D;
    const double T = r[kind][i][0][yearEnd] / (D * DAYS_PER_YEAR);
    for (int j = I2 + 1; j <= N; ++j) {
      const auto t = static_cast<std::size_t>(j - 1);
      const double V = r[kind][i][0][t] / (D * DAYS_PER_YEAR);
      Soil[i][t] = yearEndRule(V, T, S, Times[t], IsVariable, EvxTypeFlag, false);
    }
    // The year-end slot holds the year-end inventory per soil mass and is set after the later
    // times.
    Soil[i][yearEnd] = S;
  }
}

bool GreenVegConcentrations(int N, const CropInputs& In, const TDoubleArray& Times,
                            const TFourDimDynArray& Results, TTwoDimDoubleArray& Food,
                            TTwoDimDoubleArray& Soil) {
  // Green vegetables: positions 3 and 4 count whole, and positions 1 and 2 are scaled by the keep
  // fraction.
  return cropConcentrations(N, In, Times, Results, cropSum(Results, {3, 4}, {1, 2}, In.Keep), Food, Soil);
}

bool GrainConcentrations(int N, const CropInputs& In, const TDoubleArray& Times,
                         const TFourDimDynArray& Results, TTwoDimDoubleArray& Food,
                         TTwoDimDoubleArray& Soil) {
  // Grain: positions 3 and 4 count whole, and positions 5 and 6 are scaled by keep.
  return cropConcentrations(N, In, Times, Results, cropSum(Results, {3, 4}, {5, 6}, In.Keep), Food, Soil);
}

bool RootVegConcentrations(int N, const CropInputs& In, const TDoubleArray& Times,
                           const TFourDimDynArray& Results, TTwoDimDoubleArray& Food,
                           TTwoDimDoubleArray& Soil) {
  // Root vegetables have no whole positions; only positions 4 and 5 count, scaled by keep.
  return cropConcentrations(N, In, Times, Results, cropSum(Results, {}, {4, 5}, In.Keep), Food, Soil);
}

bool FruitConcentrations(int N, const CropInputs& In, const TDoubleArray& Times,
                         const TIntArray& OutputCompartments, TFourDimDynArray& Results,
                         TTwoDimDoubleArray& Food, TTwoDimDoubleArray& Soil) {
  const auto idx = FindHarvestIndexes(Times, In.HarvestDay);
  if (idx.I1 == 0 || idx.I2 == 0) return false;
  // Results is changed in place: position 3 of every kind and member is scaled for the first N
  // times, capped by that series' length, so a second call scales it again. The scaling comes
  // after the harvest check, so a call refused for a missing harvest day or year end leaves
  // Results as it was.
  for (auto& kind : Results)
    for (auto& member : kind)
      if (member.size() > 3)
        for (int t = 0; t < N && t < static_cast<int>(member[3].size()); ++t)
          member[3][static_cast<std::size_t>(t)] *= In.Keep;
  std::vector<std::size_t> positions;
  // Each entry after the first, minus one, becomes a summed position; none of them is scaled by
  // keep here.
  for (std::size_t c = 1; c < OutputCompartments.size(); ++c)
    positions.push_back(static_cast<std::size_t>(OutputCompartments[c] - 1));
  const ValueFunction F = [&Results, positions](std::size_t kind, std::size_t i, std::size_t t) {
    double sum = 0;
    for (auto p : positions) sum += Results[kind][i][p][t];
    return sum;
  };
  // A copy forces the soil table for fruit whatever the caller's WithSoil, and leaves In
  // unchanged.
  CropInputs withSoil = In;
  withSoil.WithSoil = true;
  return cropConcentrations(N, withSoil, Times, Results, F, Food, Soil);
}

void PastureConcentrations(double PastureYield, int N, const TFourDimDynArray& Results,
                           TTwoDimDoubleArray& Totals, TTwoDimDoubleArray& Concentrations) {
  const std::size_t m = members(Results);
  Totals.assign(m, TDoubleArray(static_cast<std::size_t>(N), 0.0));
  // Concentrations takes the zeroed shape of Totals. Unlike the crop routines, this one writes
  // every time from 0 to N - 1.
  Concentrations = Totals;
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t t = 0; t < static_cast<std::size_t>(N); ++t) {
      double sum = 0;
      // Only positions 5 to 9, 11 and 12 are summed; position 10 is left out.
      for (std::size_t p : {5, 6, 7, 8, 9, 11, 12}) sum += Results[0][i][p][t];
      Totals[i][t] = sum;
      Concentrations[i][t] = sum / PastureYield;
    }
  }
}

namespace {

enum class Family { Strontium, IodineCaesium, Actinide, Other };

Family familyOf(const std::string& nuclide) {
  // Only the first two characters count. A shorter name is compared whole, and an empty one gives
  // Other.
  const std::string two = nuclide.substr(0, 2);
  if (two == "Sr") return Family::Strontium;
  if (two == "I-" || two == "Cs") return Family::IodineCaesium;
  for (const char* actinide : {"Pu", "Am", "Cm", "Np", "Bk", "Cf", "Es", "Fm", "Md"})
    if (two == actinide) return Family::Actinide;
  return Family::Other;
}

}  // namespace

void CowProductConcentrations(const AnimalInputs& In, int N, const TFourDimDynArray& Results,
                              TTwoDimDoubleArray& Liver, TTwoDimDoubleArray& Meat, TTwoDimDoubleArray& Milk,
                              TTwoDimDoubleArray& PastureTotals, TTwoDimDoubleArray& PastureConc) {
  PastureConcentrations(In.PastureYield, N, Results, PastureTotals, PastureConc);
  const std::size_t m = members(Results);
  Liver.assign(m, TDoubleArray(static_cast<std::size_t>(N), 0.0));
  // Meat and Milk start as copies of the zeroed Liver table.
  Meat = Milk = Liver;
  const double G = In.GrazingDens;
  const Family family = familyOf(In.Nuclide);
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t t = 0; t < static_cast<std::size_t>(N); ++t) {
      auto v = [&](std::size_t p) { return Results[0][i][p][t]; };
      switch (family) {
        case Family::Strontium:
          // For strontium, meat and liver get the same value per element carcass mass, and milk is
          // position 16 times 4.
          Meat[i][t] = Liver[i][t] = v(17) / (G * In.CarcassForElement);
          Milk[i][t] = v(16) * 4.0 / (G * In.MilkProduction);
          break;
        case Family::IodineCaesium:
          // Iodine and caesium add position 18 to the shared meat and liver numerator.
          Meat[i][t] = Liver[i][t] = (v(17) + v(18)) / (G * In.CarcassForElement);
          Milk[i][t] = v(16) * 4.0 / (G * In.MilkProduction);
          break;
        case Family::Actinide:
          // Example: v(17) = 5000, G = 10 and MassCarcass = 250 give a meat value of 2.
          Meat[i][t] = v(17) / (G * In.MassCarcass);
          Liver[i][t] = v(18) / (G * In.MassLiver);
          Milk[i][t] = v(16) / (G * In.MilkProduction);
          break;
        case Family::Other:
          Meat[i][t] = v(17) / (G * In.MassCarcass);
          Liver[i][t] = v(18) / (G * In.MassLiver);
          // Milk here is the flow from positions 13 and 20 at each member's rates. .at throws
          // std::out_of_range when a rate array is shorter than the member count.
          Milk[i][t] = (v(13) * In.Rate14To17.at(i) + v(20) * In.Rate21To17.at(i)) / (G * In.MilkProduction);
          break;
      }
    }
  }
}

void SheepProductConcentrations(const AnimalInputs& In, int N, const TFourDimDynArray& Results,
                                TTwoDimDoubleArray& Meat, TTwoDimDoubleArray& Liver,
                                TTwoDimDoubleArray& PastureTotals, TTwoDimDoubleArray& PastureConc) {
  PastureConcentrations(In.PastureYield, N, Results, PastureTotals, PastureConc);
  const std::size_t m = members(Results);
  Meat.assign(m, TDoubleArray(static_cast<std::size_t>(N), 0.0));
  Liver = Meat;
  const double G = In.GrazingDens;
  const Family family = familyOf(In.Nuclide);
  for (std::size_t i = 0; i < m; ++i) {
    for (std::size_t t = 0; t < static_cast<std::size_t>(N); ++t) {
      // Sheep read positions 15 and 16 where the cow reads 17 and 18, and produce no milk.
      auto v = [&](std::size_t p) { return Results[0][i][p][t]; };
      if (family == Family::Strontium) {
        Meat[i][t] = Liver[i][t] = v(15) / (G * In.CarcassForElement);
      } else if (family == Family::IodineCaesium) {
        Meat[i][t] = Liver[i][t] = (v(15) + v(16)) / (G * In.CarcassForElement);
      } else {
        Meat[i][t] = v(15) / (G * In.MassCarcass);
        Liver[i][t] = v(16) / (G * In.MassLiver);
      }
    }
  }
}

}  // namespace velta::models
