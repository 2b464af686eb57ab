// Rate constants of the five plant models: pasture, green vegetables, grain, root vegetables and fruit.
#include <cmath>

#include "agrimo_rate_constants.h"
#include "number_format.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/nuclides.h"

namespace velta::models {
namespace {

// Converts per-second values to per-day values. It is also stored directly as a rate, as D, in
// several rows.
constexpr double SECONDS_PER_DAY = 86400.0;

// What one plant model needs of the run.
struct PlantContext {
  // Writes through data go straight into the run. k is the plant's index into every per-plant
  // slot, and problems collects messages across all plants.
  TAgrimoData& data;
  std::size_t k;
  const TAgrimoPlantModel& plant;
  std::size_t elements;
  Problems& problems;
};

// Builds the element-dependent record with P periods, all rates 0.
TMultiArrayTransferRateRecord depRecord(int from, int to, std::size_t periods, std::size_t elements) {
  // Rates is indexed [period][element]. Every rate starts at 0, so any rate that is never set
  // stays 0.
  return {from, to, TTwoDimDoubleArray(periods, TDoubleArray(elements, 0.0))};
}

// A negative concentration ratio is clamped to 0. Example: ratio 0.1, Yield 1e6, SoilDensity 1.5,
// layer 30 gives 0.1·1e6/(1e7·1.5·30)·86400 = 19.2.
double uptake(const PlantContext& c, std::size_t e, double layer) {
  const double ratio = c.data.ConcRatios[e][c.k];
  const double positive = ratio > 0 ? ratio : 0.0;
  return positive * c.plant.Yield / (std::pow(10.0, 7) * c.plant.SoilDensity * layer) * SECONDS_PER_DAY;
}

// Named derived quantities of plant k (see the model tables).
struct Derived {
  // W1 and W2 are ln2 divided by the two weathering half-lives, S is ln2 divided by the soil
  // half-life, and H is CropsYear divided by 365.
  double R1, R2, W1, W2, S, C, H;
};

// Example: a WeatheringHL of 14 gives W1 = 0.6931/14 ≈ 0.0495. R1 and R2 differ only in which
// interception factor multiplies ResuspensionCoef·DepVel·86400.
Derived derived(const TAgrimoPlantModel& p) {
  const double ln2 = std::log(2.0);
  const double e7 = std::pow(10.0, 7);
  return {
      p.ResuspensionCoef * p.DepVel * p.Interception * SECONDS_PER_DAY,
      p.ResuspensionCoef * p.DepVel * p.Interception2 * SECONDS_PER_DAY,
      ln2 / p.WeatheringHL,
      ln2 / p.WeatheringHL2,
      ln2 / p.SoilHL,
      (p.DryWeight / 100 * p.Yield * p.SoilContamination * SECONDS_PER_DAY) / (e7 * p.SoilDensity * 30 * 100),
      p.CropsYear / 365};
}

std::string numberText(double v) {
  // Uses round-trip text so a problem message shows the exact value that failed.
  return format::formatRoundTrip(v);
}

// Parameters the plant's formulas divide by must be above zero.
void requirePositive(const PlantContext& c, std::initializer_list<std::pair<const char*, double>> values) {
  // The !(value > 0) test also catches NaN. A failing value only adds a message; the calculation
  // that follows still runs.
  for (const auto& [name, value] : values)
    if (!(value > 0))
      c.problems.push_back(c.plant.Name + ": " + name + " must be greater than zero (it is " +
                           numberText(value) + ").");
}

// Period 0 of every translocation row (rows 1 … last) from the plant's three typed rates, chosen by each
// element's mobility class.
void translocations(const PlantContext& c, std::vector<TMultiArrayTransferRateRecord>& rows) {
  // The loop starts at 1 because row 0 is root uptake and is filled separately. If the database
  // has no rates for a compartment pair, a problem is recorded and that row stays all zero.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    double immobile = 0, semi = 0, mobile = 0;
    if (!db::GetPlantTransRate(c.plant.ID, rows[i].CompFrom, rows[i].CompTo, immobile, semi, mobile)) {
      c.problems.push_back(c.plant.Name +
                           ": the database does not hold the three translocation rates from "
                           "compartment " +
                           std::to_string(rows[i].CompFrom) + " to compartment " +
                           std::to_string(rows[i].CompTo) + ".");
      continue;
    }
    for (std::size_t e = 0; e < c.elements; ++e) {
      // Each element takes the rate for its own mobility class. Any class outside the three known
      // ones gets 0.
      switch (c.data.ElementMobility[e]) {
        case MOBILITY_IMMOBILE:
          rows[i].Rates[0][e] = immobile;
          break;
        case MOBILITY_SEMI_MOBILE:
          rows[i].Rates[0][e] = semi;
          break;
        case MOBILITY_MOBILE:
          rows[i].Rates[0][e] = mobile;
          break;
        default:
          rows[i].Rates[0][e] = 0;
          break;
      }
    }
  }
}

// Periods 1 and 2 of a translocation row: the period-0 rate where the pattern holds 1, else 0.
void spreadPeriods(TMultiArrayTransferRateRecord& row, bool period1, bool period2) {
  // The row needs at least three periods. A pattern of 1 copies the whole period-0 vector, and 0
  // fills that period with zeros.
  row.Rates[1] = period1 ? row.Rates[0] : TDoubleArray(row.Rates[0].size(), 0.0);
  row.Rates[2] = period2 ? row.Rates[0] : TDoubleArray(row.Rates[0].size(), 0.0);
}

// Root uptake into the crop in periods 0 and 2 (U(30) or the fruit form), none while fallow.
TMultiArrayTransferRateRecord uptakeRow(const PlantContext& c, int from, int to,
                                        const std::function<double(std::size_t)>& rate) {
  // Period 1 is left at 0, so there is no uptake then.
  auto row = depRecord(from, to, 3, c.elements);
  for (std::size_t e = 0; e < c.elements; ++e) row.Rates[0][e] = row.Rates[2][e] = rate(e);
  return row;
}

// A translocation row of a crop and whether its period-0 rate holds in periods 1 and 2.
struct Translocation {
  int from, to;
  bool period1, period2;
};

// The element-dependent rows of green vegetables, grain and root vegetables: root uptake U(30) from the
// soil into compartment uptakeTo (none while fallow), then the translocations by mobility class.
std::vector<TMultiArrayTransferRateRecord> cropElementDep(const PlantContext& c, int uptakeTo,
                                                          std::initializer_list<Translocation> rows) {
  // Because dep[0] is the uptake row, the translocation rows take indices 1 onward in the order
  // given. The running index i in the period loop relies on that order.
  std::vector<TMultiArrayTransferRateRecord> dep{
      uptakeRow(c, 1, uptakeTo, [&](std::size_t e) { return uptake(c, e, 30); })};
  for (const auto& r : rows) dep.push_back(depRecord(r.from, r.to, 3, c.elements));
  translocations(c, dep);
  std::size_t i = 1;
  for (const auto& r : rows) spreadPeriods(dep[i++], r.period1, r.period2);
  return dep;
}

// The parameters the formulas of pasture and the crops divide by, and a model's own.
void requirePlantParameters(const PlantContext& c,
                            std::initializer_list<std::pair<const char*, double>> own = {}) {
  const auto& p = c.plant;
  // Four checks are shared by all these models. own adds a model's extra ones, and an empty list
  // adds nothing.
  requirePositive(c, {{"Yield", p.Yield},
                      {"Soil density", p.SoilDensity},
                      {"Weathering half-life", p.WeatheringHL},
                      {"Soil half-life", p.SoilHL}});
  requirePositive(c, own);
}

using Indep = TSingleArrayTransferRateRecord;
using Source = std::vector<TCompsimSource>;

Source source(int compartment, std::initializer_list<double> strengths) {
  // Makes one source per strength, all aimed at the same compartment, one per period. For example,
  // source(1, {0.7, 1, 0}) gives three entries.
  Source s;
  for (double v : strengths) s.push_back({compartment, v});
  return s;
}

void storeCommon(const PlantContext& c, TDoubleArray changeTimes, std::vector<Source> sources,
                 TResetInventory reset, TDoubleArray extraTimes, TIntArray outputs, int compartments) {
  // Slot k must already exist, which BuildRateConstants ensures by sizing every per-plant vector
  // before any model runs.
  c.data.ChangeTransferTimes[c.k] = std::move(changeTimes);
  c.data.Sources[c.k] = std::move(sources);
  c.data.ResetComp[c.k] = std::move(reset);
  c.data.ExtraTimes[c.k] = std::move(extraTimes);
  c.data.OutputCompartments[c.k] = std::move(outputs);
  c.data.PlantModels[c.k].CompartmentCount = static_cast<std::int16_t>(compartments);
}

// Pasture uses a single period. Caesium is routed through compartments 11 to 13, and other
// elements use the plain uptake depths.
void pasture(const PlantContext& c) {
  const auto& p = c.plant;
  requirePlantParameters(c);
  const auto d = derived(p);
  std::vector<TMultiArrayTransferRateRecord> dep;
  // The order of these eleven pairs fixes dep[0] to dep[10], which the element loop below
  // addresses by index.
  for (auto [from, to] : {std::pair{1, 7},
                          {2, 8},
                          {3, 9},
                          {11, 12},
                          {12, 11},
                          {13, 11},
                          {11, 11},
                          {1, 11},
                          {2, 2},
                          {9, 3},
                          {1, 2}})
    dep.push_back(depRecord(from, to, 1, c.elements));
  for (std::size_t e = 0; e < c.elements; ++e) {
    const int id = c.data.GetElementID(static_cast<int>(e));
    std::string code;
    db::GetElementCode(id, code);
    const bool caesium = id == CAESIUM_ELEMENT_ID;
    // Strontium uses a fixed ratio of 0.2 at a 1 cm layer instead of the database concentration
    // ratio.
    dep[0].Rates[0][e] = code == "Sr"
                             ? 0.2 * p.Yield / (std::pow(10.0, 7) * p.SoilDensity * 1) * SECONDS_PER_DAY
                             : uptake(c, e, 1);
    dep[1].Rates[0][e] = uptake(c, e, 4);
    dep[2].Rates[0][e] = caesium ? 0 : uptake(c, e, 10);
    dep[3].Rates[0][e] = caesium ? d.R1 : 0;
    dep[4].Rates[0][e] = caesium ? d.W1 : 0;
    dep[5].Rates[0][e] = caesium ? SECONDS_PER_DAY : 0;
    dep[6].Rates[0][e] = caesium ? 0.000665 : 0;
    dep[7].Rates[0][e] = caesium ? d.S : 0;
    dep[8].Rates[0][e] = caesium ? d.S : 0;
    dep[9].Rates[0][e] = caesium ? 0 : SECONDS_PER_DAY;
    // Iodine gets 0.00127 on the 1→2 row, and every other element gets 0.000664.
    dep[10].Rates[0][e] = id == IODINE_ELEMENT_ID ? 0.00127 : 0.000664;
  }
  c.data.ElementDep[c.k] = std::move(dep);
  c.data.ElementIndep[c.k] = {
      Indep{2, 3, {0.000172}},        Indep{3, 4, {0.000107}},        Indep{4, 3, {0.00000403}},
      Indep{4, 5, {0.000038}},        Indep{1, 10, {d.R1}},           Indep{10, 1, {d.W1}},
      Indep{6, 1, {SECONDS_PER_DAY}}, Indep{7, 1, {SECONDS_PER_DAY}}, Indep{8, 2, {SECONDS_PER_DAY}}};
  // With no change times there is a single period. Deposit is split between compartment 1 (1 −
  // Interception) and compartment 10 (Interception). The compartment count is written back
  // unchanged.
  storeCommon(c, {}, {source(1, {1 - p.Interception}), source(10, {p.Interception})}, {-1.0, {}}, {},
              {1, 2, 3, 4, 5}, c.data.PlantModels[c.k].CompartmentCount);
}

// Three periods split at days 120 and 365. Period-1 uptake and interception are zero. Inventories
// of compartments 2 to 5 are reset at day 365.
void greenVegetables(const PlantContext& c) {
  const auto& p = c.plant;
  requirePlantParameters(c);
  const auto d = derived(p);
  auto dep = cropElementDep(c, 5, {{2, 4, true, true}, {3, 4, true, true}, {4, 1, false, true}});
  c.data.ElementDep[c.k] = std::move(dep);
  const double D = SECONDS_PER_DAY;
  c.data.ElementIndep[c.k] = {Indep{1, 1, {d.S, d.S, d.S}}, Indep{1, 2, {d.R1, 0, 0}},
                              Indep{2, 1, {d.W1, 0, 0}},    Indep{1, 3, {d.C, 0, d.C}},
                              Indep{3, 1, {D, 0, D}},       Indep{5, 1, {D, 0, D}},
                              Indep{2, 2, {0, 0, d.H}},     Indep{3, 3, {0, 0, d.H}},
                              Indep{4, 4, {0, 0, d.H}},     Indep{5, 5, {0, 0, d.H}}};
  // Example: an Interception of 0.3 gives compartment 1 the strengths {0.7, 1, 0} and compartment
  // 2 {0.3, 0, 0}.
  storeCommon(c, {120, 365}, {source(1, {1 - p.Interception, 1, 0}), source(2, {p.Interception, 0, 0})},
              {365, {2, 3, 4, 5}}, {120, 364.9}, {1, 2, 3, 4, 5}, 5);
}

void grain(const PlantContext& c) {
  const auto& p = c.plant;
  // The seed weathering half-life is checked as well because W2 divides by it.
  requirePlantParameters(c, {{"Seed weathering half-life", p.WeatheringHL2}});
  const auto d = derived(p);
  auto dep = cropElementDep(c, 5, {{2, 3, true, true}, {3, 4, true, true}, {4, 1, false, true}});
  c.data.ElementDep[c.k] = std::move(dep);
  const double D = SECONDS_PER_DAY;
  c.data.ElementIndep[c.k] = {
      Indep{1, 1, {d.S, d.S, d.S}}, Indep{1, 2, {d.R1, 0, 0}}, Indep{2, 1, {d.W1, D, 0}},
      Indep{5, 1, {D, 0, D}},       Indep{1, 6, {d.R2, 0, 0}}, Indep{6, 1, {d.W2, 0, 0}},
      Indep{1, 7, {d.C, 0, d.C}},   Indep{7, 1, {D, 0, D}},    Indep{5, 5, {0, 0, d.H}},
      Indep{7, 7, {0, 0, d.H}},     Indep{3, 1, {0, D, 0}}};
  storeCommon(c, {120, 365},
              {source(1, {1 - (p.Interception + p.Interception2), 1, 0}), source(2, {p.Interception, 0, 0}),
               source(6, {p.Interception2, 0, 0})},
              {365, {2, 3, 4, 5, 6, 7}}, {120, 364.9}, {1, 2, 3, 4, 5, 6, 7}, 7);
}

void rootVegetables(const PlantContext& c) {
  const auto& p = c.plant;
  requirePlantParameters(c);
  const auto d = derived(p);
  // Uptake goes into compartment 6 here. The 2→4 row holds in period 1 but not in period 2.
  auto dep = cropElementDep(
      c, 6, {{5, 1, false, true}, {2, 4, true, false}, {3, 4, true, true}, {4, 5, true, true}});
  c.data.ElementDep[c.k] = std::move(dep);
  const double D = SECONDS_PER_DAY;
  c.data.ElementIndep[c.k] = {
      Indep{1, 1, {d.S, d.S, d.S}}, Indep{1, 2, {d.R1, 0, 0}}, Indep{2, 1, {d.W1, D, 0}},
      Indep{1, 3, {d.C, 0, d.C}},   Indep{3, 1, {D, D, D}},    Indep{4, 1, {0, D, 0}},
      Indep{6, 1, {D, 0, D}},       Indep{5, 5, {0, 0, d.H}},  Indep{6, 6, {0, 0, d.H}}};
  storeCommon(c, {120, 365}, {source(1, {1 - p.Interception, 1, 0}), source(2, {p.Interception, 0, 0})},
              {365, {2, 3, 4, 5, 6}}, {120, 364.9}, {1, 2, 3, 4, 5, 6}, 6);
}

// Unlike the other models, fruit converts three parameters into per-plant arrays supplied by the
// caller. Example: a DepVel of 0.001 m/s becomes 0.001·100·86400 = 8640.
void fruit(const PlantContext& c, TDoubleArray& yield, TDoubleArray& depVel, TDoubleArray& aerolCoef) {
  const auto& p = c.plant;
  requirePositive(c, {{"Soil density", p.SoilDensity},
                      {"Soil depth", p.SoilDepth},
                      {"Weathering half-life", p.WeatheringHL},
                      {"Fruit weathering half-life", p.WeatheringHL2},
                      {"Soil half-life", p.SoilHL}});
  const auto d = derived(p);
  yield[c.k] = 1e-7 * p.Yield;
  depVel[c.k] = p.DepVel * 100 * 60 * 60 * 24;
  aerolCoef[c.k] = 0.01 * p.ResuspensionCoef;
  const double Yf = yield[c.k], vdf = depVel[c.k], RCf = aerolCoef[c.k], EQ = p.EquilibriumFactor;
  std::vector<TMultiArrayTransferRateRecord> dep{
      uptakeRow(
          c, 1, 3,
          [&](std::size_t e) { return c.data.ConcRatios[e][c.k] * Yf * EQ / (p.SoilDepth * p.SoilDensity); }),
      depRecord(6, 7, 3, c.elements), depRecord(7, 5, 3, c.elements), depRecord(5, 1, 3, c.elements)};
  translocations(c, dep);
  // All fruit translocations are zero in periods 1 and 2.
  for (std::size_t i = 1; i < dep.size(); ++i) spreadPeriods(dep[i], false, false);
  c.data.ElementDep[c.k] = std::move(dep);
  const double soil =
      (p.SoilContamination / 100 * Yf * p.DryWeight / 100 * EQ) / (p.SoilDensity * p.SoilDepth);
  // The value is 1/365.
  const double year = 0.0027397260273972603;
  // Interception2 feeds compartment 2 and Interception feeds compartment 6, the reverse of the
  // grain model.
  c.data.ElementIndep[c.k] = {Indep{1, 2, {RCf * vdf * p.Interception2, 0, 0}},
                              Indep{1, 6, {RCf * vdf * p.Interception, 0, 0}},
                              Indep{2, 1, {d.W2, 0, 0}},
                              Indep{6, 1, {d.W1, EQ, 0}},
                              Indep{3, 1, {EQ, 0, EQ}},
                              Indep{1, 4, {soil, 0, soil}},
                              Indep{4, 1, {EQ, 0, EQ}},
                              Indep{2, 2, {0, EQ, year}},
                              Indep{3, 3, {0, EQ, year}},
                              Indep{4, 4, {0, EQ, year}},
                              Indep{5, 5, {0, EQ, year}},
                              Indep{7, 7, {0, EQ, year}},
                              Indep{1, 1, {d.S, d.S, d.S}}};
  // The period boundaries come from the model's EndGrowing and EndFallow. Inventories are reset
  // the day after EndGrowing.
  const double EG = p.EndGrowing, EF = p.EndFallow;
  storeCommon(c, {EG, EF},
              {source(1, {1 - p.Interception2 - p.Interception, 1 - p.Interception, 0}),
               source(2, {p.Interception2, 0, 0}), source(6, {p.Interception, p.Interception, 0})},
              {EG + 1, {2, 3, 4, 5}}, {EG, 364.9}, {1, 2, 3, 4, 5}, 7);
}

}  // namespace

// Every per-plant slot is reset and sized to the plant count first, so unused plants keep empty
// slots and storeCommon can index any k. Plants are dispatched by exact Name, and unmatched names
// are skipped without a message. Problems from all models, including the animal ones, are returned
// together.
Problems BuildRateConstants(TAgrimoData& Data, const StatusSink& status) {
  auto say = [&](const std::string& text) {
    // status may be empty, in which case the messages are dropped.
    if (status) status(text);
  };
  say("Calculating rate constants");
  const std::size_t plants = Data.PlantModels.size();
  Data.ChangeTransferTimes.assign(plants, {});
  Data.ElementDep.assign(plants, {});
  Data.ElementIndep.assign(plants, {});
  Data.Sources.assign(plants, {});
  Data.ResetComp.assign(plants, {});
  Data.ExtraTimes.assign(plants, {});
  Data.OutputCompartments.assign(plants, {});
  TDoubleArray yield(plants, 0.0), depVel(plants, 0.0), aerolCoef(plants, 0.0);
  Problems problems;
  const auto elements = static_cast<std::size_t>(Data.ElementTally());
  for (std::size_t k = 0; k < plants; ++k) {
    // The plant is copied, so PlantContext refers to this local copy, not to the entry in Data.
    const auto plant = Data.PlantModels[k];
    if (!plant.IsUsed) continue;
    PlantContext c{Data, k, plant, elements, problems};
    if (plant.Name == "Green vegetables") {
      say("Calculating rate constants (GVG)");
      greenVegetables(c);
    } else if (plant.Name == "Grain") {
      say("Calculating rate constants (GRN)");
      grain(c);
    } else if (plant.Name == "Pasture") {
      say("Calculating rate constants (PST)");
      pasture(c);
      // AnimalRC is reassigned, as animals × elements, each time a pasture plant is processed. The
      // pasture's index k is passed to the cow and sheep calculations.
      Data.AnimalRC.assign(Data.AnimalModels.size(), std::vector<TAnimalRC>(elements));
      for (std::size_t a = 0; a < Data.AnimalModels.size(); ++a) {
        if (!Data.AnimalModels[a].IsUsed) continue;
        Problems animal;
        if (Data.AnimalModels[a].Name == "Cow")
          animal = CowRateConstants(Data, a, k);
        else if (Data.AnimalModels[a].Name == "Sheep")
          animal = SheepRateConstants(Data, a, k);
        problems.insert(problems.end(), animal.begin(), animal.end());
      }
    } else if (plant.Name == "Root vegetables") {
      say("Calculating rate constants (RVG)");
      rootVegetables(c);
    } else if (plant.Name == "Fruit") {
      say("Calculating rate constants (FRT)");
      fruit(c, yield, depVel, aerolCoef);
    }
  }
  return problems;
}

}  // namespace velta::models
